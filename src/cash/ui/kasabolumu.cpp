/*
 * Builds the cash section once, in dependency order: each store and window takes references to the
 * objects made before it. The unique_ptr members are destroyed in reverse order, so every window
 * goes before the stores it uses.
 */
#include "cash/ui/kasabolumu.h"

#include "cash/hareketgirisi.h"
#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasanedendeposu.h"
#include "cash/kasayillari.h"
#include "cash/odemesekilleri.h"
#include "cash/ui/tikitarihf.h"
#include "cash/ui/tkasabf.h"
#include "cash/ui/tkasarf.h"
#include "cash/ui/tnakitnedenf.h"
#include "cash/ui/todemesekillif.h"
#include "cash/ui/tresimkasaf.h"
#include "data/baglantilar.h"

#include <QDir>

namespace pedivo::cash {

KasaBolumu::KasaBolumu(data::Baglantilar &baglantilar, common::Oturum &oturum,
                       common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                       const QString &pratikKlasoru, common::TyardimF *yardim, QObject *parent)
    : QObject(parent)
{
    m_yillar = std::make_unique<KasaYillari>(baglantilar);
    m_depo = std::make_unique<KasaDeposu>(*m_yillar, bildirici);
    m_defter = std::make_unique<KasaDefteri>(*m_yillar, *m_depo, mesajlar, bildirici);
    m_giris = std::make_unique<HareketGirisi>(*m_defter);
    m_nedenler = std::make_unique<KasaNedenDeposu>(baglantilar.ceksenet());
    m_odeme = std::make_unique<OdemeSekilleri>(
        QDir(pratikKlasoru).filePath(QStringLiteral("OdemeSekli.ods")));

    // In the order of the program's windows.
    m_resimkasaF = std::make_unique<TresimkasaF>(*m_depo, mesajlar);
    m_ikitarihF = std::make_unique<TikitarihF>(*m_yillar, oturum, mesajlar);
    m_kasaRF = std::make_unique<TkasaRF>(*m_defter, oturum);
    m_nakitnedenF = std::make_unique<TnakitnedenF>(*m_nedenler, mesajlar);
    m_kasaBF = std::make_unique<TkasaBF>(*m_defter, *m_giris, *m_nedenler);
    m_odemesekliF = std::make_unique<TodemesekliF>(*m_odeme, mesajlar);

    // The report window only gets pointers to the other windows; they stay owned here.
    m_kasaRF->setPencereler(m_kasaBF.get(), m_resimkasaF.get(), m_ikitarihF.get());
    m_kasaRF->setYardim(yardim);
    m_kasaBF->setYardim(yardim);
    // The lambda uses this. m_kasaBF is declared after m_nakitnedenF and so is destroyed first,
    // which means the callback cannot outlive its target.
    m_kasaBF->setNedenPenceresi([this] { m_nakitnedenF->ac(); });
    connect(m_odeme.get(), &OdemeSekilleri::degisti, this, &KasaBolumu::OdemeSekliAyarla);
    // Called once now so the boxes show the file's list instead of the built-in one that
    // TikitarihF starts with; later changes come through degisti.
    OdemeSekliAyarla();
}

// Defined here so that unique_ptr sees the complete types the header only declares.
KasaBolumu::~KasaBolumu() = default;

void KasaBolumu::OdemeSekliAyarla()
{
    const QStringList l = m_odeme->liste();
    m_kasaBF->odemeSekliAyarla(l);
    m_kasaRF->odemeSekliAyarla(l);
    m_ikitarihF->odemeSekliAyarla(l);
}

} // namespace pedivo::cash
