#pragma once
// Enter moves on to the next box, as Tab does: the forms of the program take Enter for Tab.
// A window installs `EnterIleIlerleme` on the boxes where Enter moves on (not on memos, lists
// or a combo box whose list is open: `setIstisna`); a window whose Enter does more in some boxes
// asks `enterBasildi` in its own filter and calls `sonrakiKutuya` where it moves on.

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace pedivo::common {

// A press of Enter or Return.
bool enterBasildi(const QEvent *olay);

// The focus to the box after the focused one in `sahip`'s tab order, as Tab would move it
// there (sahip's own rules for Tab included).
void sonrakiKutuya(QWidget *sahip);

class EnterIleIlerleme : public QObject {
    Q_OBJECT
public:
    // Moves on within `sahip`, its parent.
    explicit EnterIleIlerleme(QWidget *sahip);

    void izle(QWidget *kutu);
    // Boxes (or moments) where Enter keeps its own meaning.
    void setIstisna(std::function<bool(QObject *)> istisna) { m_istisna = std::move(istisna); }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QWidget *m_sahip;
    std::function<bool(QObject *)> m_istisna;
};

} // namespace pedivo::common
