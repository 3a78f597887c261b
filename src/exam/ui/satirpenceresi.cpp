/*
 * Base of the windows over an examination's lines: a subclass calls izgaraKur once, before any
 * other call, and implements baslikGoster and optionally satirGoster. Each action first calls
 * duzenlemeyiBitir so the cell being typed is committed before the MuayeneSatirlari is asked
 * anything, then leaves the decision to the model. ac, closing and a program-made hide all go
 * through kapatilirken, whose false answer keeps the window where it is.
 */
#include "exam/ui/satirpenceresi.h"

#include "common/oturum.h"
#include "common/ui/raporonizleme.h"
#include "exam/ui/izgaragorunumu.h"

#include <QCloseEvent>
#include <QHideEvent>

namespace pedivo::exam {

SatirPenceresi::SatirPenceresi(common::Oturum &oturum, common::Mesajlar &mesajlar, QWidget *parent)
    : QWidget(parent, Qt::Window), m_oturum(oturum), m_mesajlar(mesajlar)
{
    // The locale is passed on to child widgets, so the grid's editors format numbers and dates in
    // Turkish.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

IzgaraGorunumu *SatirPenceresi::izgaraKur(MuayeneSatirlari &satirlar, const QString &izgaraAdi,
                                          const QString &onizlemeAdi)
{
    m_satirlar = &satirlar;
    m_onizlemeAdi = onizlemeAdi;
    m_izgara = new IzgaraGorunumu(this);
    m_izgara->setObjectName(izgaraAdi);
    m_izgara->setModel(&satirlar);
    connect(&satirlar, &MuayeneSatirlari::baglamDegisti, this, &SatirPenceresi::baslikGoster);
    // Both callbacks go through m_satirlar, so the grid follows the model given here.
    m_izgara->setSatirdanCikis([this](int satir) { return m_satirlar->satirdanCikildi(satir); },
                               [this] { return m_satirlar->bekleyenSatir(); });
    return m_izgara;
}

bool SatirPenceresi::ac(const MuayeneBaglami &baglam)
{
    m_izgara->duzenlemeyiBitir();
    // The pending line of the earlier examination stayed: the window does not switch.
    if (!m_satirlar->kapatilirken())
        return false;
    m_satirlar->ac(baglam);
    ilkSatiraGit();
    satirGoster();
    show();
    raise();
    activateWindow();
    return true;
}

void SatirPenceresi::izle(const MuayeneBaglami &baglam)
{
    // A hidden window ignores history moves; the next ac sets it up.
    if (!isVisible())
        return;
    m_izgara->duzenlemeyiBitir();
    if (!m_satirlar->izle(baglam))
        return;
    ilkSatiraGit();
    satirGoster();
}

void SatirPenceresi::ilkSatiraGit()
{
    // With no lines the cursor is left as it is.
    if (m_satirlar->rowCount() > 0)
        m_izgara->setCurrentIndex(m_satirlar->index(0, 0));
}

void SatirPenceresi::satirEkle()
{
    m_izgara->duzenlemeyiBitir();
    const int satir = m_satirlar->ekle();
    // A negative row means no line was added.
    if (satir < 0)
        return;
    m_izgara->setCurrentIndex(m_satirlar->index(satir, 0));
    m_izgara->setFocus();
    satirGoster();
}

void SatirPenceresi::saklaButClick()
{
    m_izgara->duzenlemeyiBitir();
    m_satirlar->sakla();
}

void SatirPenceresi::satirSilButClick()
{
    m_izgara->duzenlemeyiBitir();
    const QModelIndex i = m_izgara->currentIndex();
    // -1 is passed when no cell is current.
    m_satirlar->satirSil(i.isValid() ? i.row() : -1);
    satirGoster();
}

void SatirPenceresi::yazdirButClick()
{
    m_izgara->duzenlemeyiBitir();
    // When the pending line cannot be stored, no print is shown.
    if (!m_satirlar->sakla())
        return;
    auto *o = new common::RaporOnizleme(m_satirlar->rapor(m_oturum.kullanici()), m_mesajlar, this);
    o->setObjectName(m_onizlemeAdi);
    // The preview is a child of this window and is deleted when it closes.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void SatirPenceresi::kapatButClick()
{
    close();
}

void SatirPenceresi::closeEvent(QCloseEvent *olay)
{
    m_izgara->duzenlemeyiBitir();
    if (!m_satirlar->kapatilirken()) {
        olay->ignore();
        return;
    }
    olay->accept();
}

void SatirPenceresi::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    // Hides by the window system, such as minimizing, leave the pending line alone.
    if (olay->spontaneous())
        return;
    // Hidden by the program rather than closed: a pending line is settled all the same.
    m_izgara->duzenlemeyiBitir();
    // The answer is ignored: a program-made hide cannot be refused.
    m_satirlar->kapatilirken();
}

} // namespace pedivo::exam
