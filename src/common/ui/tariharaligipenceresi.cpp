/*
 * The base of the date-range main windows: it creates the strip as its child and connects a help
 * button to the help window that setYardimcilar hands over later.
 */
#include "common/ui/tariharaligipenceresi.h"

#include "common/ui/tyardimf.h"

#include <QPushButton>

namespace pedivo::common {

TarihAraligiPenceresi::TarihAraligiPenceresi(const TarihAraligiCubugu::Tasarim &tasarim,
                                             QWidget *parent)
    : QMainWindow(parent), m_cubuk(new TarihAraligiCubugu(tasarim, this))
{
}

QPushButton *TarihAraligiPenceresi::yardimDugmesi(const QString &konu)
{
    QPushButton *b = m_cubuk->yardimDugmesi();
    // konu is captured by value; while no help window has been set, a click does nothing.
    connect(b, &QPushButton::clicked, this, [this, konu] {
        if (m_yardimF)
            m_yardimF->goster(konu);
    });
    return b;
}

void TarihAraligiPenceresi::oneGetir()
{
    showMaximized();
    raise();
    activateWindow();
}

} // namespace pedivo::common
