/*
 * Writes the demo cash movements into one temporary database per calendar year. hareket() opens a
 * year when a movement's date leaves the current one, closing the previous year first. bitir()
 * closes the last year and yerlestir() renames every finished file into place, so the calls must
 * come as hareket…, bitir(), yerlestir().
 */
#include "kasayazici.h"

#include "cash/kasayillari.h"
#include "data/tarihdegeri.h"

namespace pedivo::demo {

KasaYazici::KasaYazici(const data::PratikKlasoru &klasor, data::BaglantiAyari ayar, int sonYil)
    : m_klasor(klasor), m_ayar(std::move(ayar)), m_sonYil(sonYil)
{
}

// The explicit resets remove the inserter before the transaction and the transaction before
// m_acik's temporary file goes.
KasaYazici::~KasaYazici()
{
    // Unfinished work is dropped: the transaction rolls back before its file goes.
    m_nakit.reset();
    m_islem.reset();
}

void KasaYazici::yilAc(int yil)
{
    const QString hedef = m_klasor.dosya(
        data::BaglantiAyari::goreliDosya(data::Dosya::Kasa, QStringLiteral("Kasa%1").arg(yil)));
    // The template the program itself copies for a new cash year.
    m_acik = std::make_unique<GeciciVeritabani>(m_ayar, data::Dosya::Kasa,
                                                m_klasor.dosya(QStringLiteral("Kasa.db")), hedef);
    // Indexes are dropped before the transaction starts so the inserts do not maintain them;
    // GeciciVeritabani::bitir() rebuilds them.
    m_acik->indeksleriKaldir();
    // The carried-over rows go into this same transaction and are counted in m_sayi. The first
    // year written carries nothing, because m_kapanisYili is still 0.
    m_islem.emplace(m_acik->db(), QStringLiteral("deneme kasası"));
    // 1 January opens with what 31 December closed with, as in the program.
    if (m_kapanisYili > 0)
        m_sayi += cash::KasaYillari::devirleriYaz(m_acik->db(), QStringLiteral("nakit"), yil,
                                                  m_kapanis, m_kapanisYili);
    m_nakit.emplace(m_acik->db(), QStringLiteral("nakit"),
                    QStringList{QStringLiteral("islem_tarihi"), QStringLiteral("borc_tutar"),
                                QStringLiteral("alacak_tutar"), QStringLiteral("neden"),
                                QStringLiteral("doviz_cinsi"), QStringLiteral("doviz_borc"),
                                QStringLiteral("doviz_alacak"), QStringLiteral("aciklama"),
                                QStringLiteral("doviz_kuru")});
    m_yil = yil;
}

void KasaYazici::yilKapat()
{
    // With no year open, as before the first movement, this does nothing.
    if (!m_acik)
        return;
    // The inserter goes before the commit, and the closings are read after it so they include the
    // whole year; only then is the file checked.
    m_nakit.reset();
    m_islem->onayla();
    m_islem.reset();
    m_kapanis = cash::KasaYillari::kapanislar(m_acik->db(), QStringLiteral("nakit"));
    m_kapanisYili = m_yil;
    m_acik->bitir();
    // Only the last year's book also gets the copy that becomes Kasa.db.
    if (m_yil == m_sonYil)
        m_acik->kopyala(m_klasor.dosya(data::BaglantiAyari::goreliDosya(data::Dosya::Kasa)));
    m_bitenler.push_back(std::move(m_acik));
    m_yil = 0;
}

void KasaYazici::hareket(qint64 gun, double giren, double cikan, const QString &neden,
                         const QString &cinsi, const QString &aciklama)
{
    const QDate tarih = QDate::fromJulianDay(gun);
    // m_yil starts at 0, which never equals a real year, so the first movement opens its year.
    // Dates are expected not to fall back into an earlier year.
    if (tarih.year() != m_yil) {
        yilKapat();
        yilAc(tarih.year());
    }
    // Amounts of zero or less are written as an empty QVariant, not 0; the foreign-currency
    // columns repeat the amount at rate 1.0.
    const QVariant bos;
    // As the movement entry window saves it: the rate 1 and the amount times the rate.
    m_nakit->ekle({data::tarihdegeri::yaz(tarih), giren > 0 ? QVariant(giren) : bos,
                   cikan > 0 ? QVariant(cikan) : bos, neden, cinsi,
                   giren > 0 ? QVariant(giren * 1.0) : bos, cikan > 0 ? QVariant(cikan * 1.0) : bos,
                   aciklama, 1.0});
    ++m_sayi;
}

void KasaYazici::bitir()
{
    yilKapat();
}

void KasaYazici::yerlestir()
{
    for (const auto &k : m_bitenler)
        k->yerlestir();
}

} // namespace pedivo::demo
