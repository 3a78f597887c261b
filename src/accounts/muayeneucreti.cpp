/*
 * Validates the panel's fee and payment and writes them as one charge on an examination. kaydet
 * parses both amounts, refuses negatives and a double zero, and only then calls the supplied
 * callback for the examination. The caller's callback decides whether a pending examination is
 * stored first. A nullopt result or a `mid` below 0 stops the booking. The charge carries the
 * logged-in user as doctor and the current time, and it is written through the shared HesapDeposu
 * inside data::dene.
 */
#include "accounts/muayeneucreti.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "data/veritabanihatasi.h"

namespace pedivo::accounts {

MuayeneUcreti::MuayeneUcreti(HesapDeposu &depo, common::Oturum &oturum, common::Mesajlar &mesajlar)
    : m_depo(depo), m_oturum(oturum), m_mesajlar(mesajlar)
{
}

QString MuayeneUcreti::muayeneYokMesaji()
{
    return tr("Ücret ve ödeme işlemi öncesi muayene işlemi kayıt edilmelidir!");
}

QString MuayeneUcreti::muayeneKaydedilsinMiSorusu()
{
    return tr("Ücret ve ödeme işlemi öncesi muayene işlemi kayıt edilmelidir! Muayene şimdi "
              "kaydedilip ücret bu muayeneye yazılsın mı?");
}

bool MuayeneUcreti::kaydet(const UcretGirdisi &g,
                           const std::function<std::optional<UcretMuayenesi>()> &muayene)
{
    QString hata;
    // Tutar::oku fills `hata` on a text that is not an amount, and that text is shown as the
    // warning.
    const auto borcu = Tutar::oku(g.borcu, &hata);
    if (!borcu) {
        m_mesajlar.uyari(hata);
        return false;
    }
    const auto odeme = Tutar::oku(g.odeme, &hata);
    if (!odeme) {
        m_mesajlar.uyari(hata);
        return false;
    }
    if (borcu->negatif() || odeme->negatif()) {
        m_mesajlar.uyari(tr("Borcu ve Ödeme eksi olamaz!"));
        return false;
    }
    // A fee of 0 with a payment of 0 is refused. A payment with a fee of 0, or the reverse,
    // passes.
    if (borcu->sifir() && odeme->sifir()) {
        m_mesajlar.uyari(tr("Borcu ve Ödeme boş; kaydedilecek tutar yok!"));
        return false;
    }
    // The examination is asked for only after both amounts are accepted. An amount error therefore
    // never reaches the callback, which may store an examination.
    const std::optional<UcretMuayenesi> m = muayene();
    if (!m)
        return false;
    if (m->mid < 0) {
        m_mesajlar.uyari(muayeneYokMesaji());
        return false;
    }
    HesapDeposu::Ucret u;
    u.mid = m->mid;
    u.hastaKodu = m->hastaKodu;
    u.doktoru = m_oturum.kullanici().tamAdi();
    u.an = QDateTime::currentDateTime();
    u.borcu = *borcu;
    u.odeme = *odeme;
    u.aciklama = g.aciklama.trimmed();
    // A failed write is reported by dene and returns false, so the caller keeps the boxes as
    // typed.
    if (!data::dene(m_mesajlar, [&] { m_depo.ucretYaz(u); }))
        return false;
    return true;
}

} // namespace pedivo::accounts
