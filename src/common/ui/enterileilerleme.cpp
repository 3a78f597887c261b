/*
 * Turns Enter or Return into a move to the next box. The filter is installed on each watched box
 * and swallows the key, then sends its owner a synthetic Tab, unless the exception predicate
 * claims the object the key came to.
 */
#include "common/ui/enterileilerleme.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pedivo::common {

bool enterBasildi(const QEvent *olay)
{
    if (olay->type() != QEvent::KeyPress)
        return false;
    const int tus = static_cast<const QKeyEvent *>(olay)->key();
    return tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

void sonrakiKutuya(QWidget *sahip)
{
    // The owner handles the Tab as it would the key: its focusNextPrevChild moves the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(sahip, &tab);
}

EnterIleIlerleme::EnterIleIlerleme(QWidget *sahip) : QObject(sahip), m_sahip(sahip) {}

void EnterIleIlerleme::izle(QWidget *kutu)
{
    kutu->installEventFilter(this);
}

bool EnterIleIlerleme::eventFilter(QObject *nesne, QEvent *olay)
{
    // A key that the exception accepts falls through unchanged, so the box itself handles its
    // Enter.
    if (enterBasildi(olay) && !(m_istisna && m_istisna(nesne))) {
        sonrakiKutuya(m_sahip);
        return true;
    }
    return QObject::eventFilter(nesne, olay);
}

} // namespace pedivo::common
