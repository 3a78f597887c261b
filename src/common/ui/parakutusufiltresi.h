#pragma once
// The money entry box. Install it on a QLineEdit:
// `kutu->installEventFilter(new ParaKutusuFiltresi(kutu))`; the box, as parent, owns it.

#include <QObject>

namespace pedivo::common {

// The money box of a QLineEdit: every key press goes through odemeEditKeyPress (Enter moves
// the focus on; only digits, "," and Backspace are taken; thousands points regroup as the
// user types), and leaving the box rewrites an amount as "#,##0.00" (an empty box stays empty).
// Shortcuts with Ctrl, Alt or Meta (copy, paste, undo) and keys that type nothing (arrows, Delete)
// pass untouched.
class ParaKutusuFiltresi : public QObject {
    Q_OBJECT
public:
    explicit ParaKutusuFiltresi(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
};

} // namespace pedivo::common
