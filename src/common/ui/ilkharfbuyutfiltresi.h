#pragma once
// Capital initials while typing into name and text boxes. Install it on the box:
// `kutu->installEventFilter(new IlkHarfBuyutFiltresi(kutu))`; the box, as parent, owns it.

#include <QObject>

namespace pedivo::common {

// A lower-case letter typed at the start of the text or right after a blank goes in as its
// Turkish capital (ilkHarfBuyut): typing "ismail ılgaz" gives "İsmail Ilgaz". Works on
// QLineEdit (also the line edit of an editable combo box) and QPlainTextEdit.
class IlkHarfBuyutFiltresi : public QObject {
    Q_OBJECT
public:
    explicit IlkHarfBuyutFiltresi(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
};

} // namespace pedivo::common
