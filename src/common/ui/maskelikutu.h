#pragma once
// Boxes with an input mask (telephone, date, time) take every digit typed: a click or the focus
// into an empty box puts the cursor on the first free position, and a key typed where no free
// position follows the cursor goes into the first free position instead of being dropped.

#include <QObject>
#include <QString>

class QLineEdit;

namespace pedivo::common {

class MaskeliKutuFiltresi : public QObject {
    Q_OBJECT
public:
    explicit MaskeliKutuFiltresi(QLineEdit *kutu);

    // The first position of the box still waiting for a character; -1 when it is full.
    static int ilkBosKonum(const QLineEdit *kutu);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void imleciDuzelt(bool yazarken);

    QLineEdit *m_kutu;
};

// Sets the mask (Qt's mask syntax, e.g. "(999) 999 99 99;_") and installs the filter.
void maskeUygula(QLineEdit *kutu, const QString &maske);

} // namespace pedivo::common
