/*
 * Carries out the daily board's actions on a selected appointment, waiting entry or examination:
 * loading it into the quick-entry panel, deleting it, setting its state, and opening the
 * examination screen. State changes and deletes go through a ZiyaretDeposu built for each call on
 * the shared connection and notifier, and database errors reach the user through Mesajlar.
 * `m_tutulan` holds the appointment whose examination was started from the board. HizliGiris is
 * told about it too, so that its panel asks before letting it go, and a notifier signal releases
 * it once that appointment is no longer open.
 */
#include "frontdesk/panoeylemleri.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/veritabanihatasi.h"
#include "data/ziyaretdeposu.h"
#include "frontdesk/ziyaretdurumu.h"

namespace pedivo::frontdesk {

using common::Cevap;
using common::Dugmeler;
using data::Bildirici;

namespace {
const QString kYer = QStringLiteral("pano işlemleri");

// A typed null int, so an entry with no state gives NULL as the expected old value for the state
// write.
QVariant durumDegeri(const std::optional<int> &d)
{
    return d ? QVariant(*d) : QVariant(QMetaType::fromType<int>());
}
} // namespace

PanoEylemleri::PanoEylemleri(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                             data::Bildirici &bildirici, HizliGiris &hizliGiris, QObject *parent)
    : QObject(parent), m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar),
      m_bildirici(&bildirici), m_hizliGiris(hizliGiris)
{
    // The notifier's type is passed on as an int and turned back into `Bildirici::Tur` inside the
    // handler.
    connect(m_bildirici, &Bildirici::degisti, this,
            [this](Bildirici::Tur t) { degisiklikGeldi(int(t)); });
}

QString PanoEylemleri::secimYokMesaji()
{
    return tr("En azından bir kayıt seçmelisiniz!");
}

QString PanoEylemleri::muayeneEkraniYokMesaji()
{
    return tr("Muayene ekranı bu sürümde henüz bulunmuyor.");
}

void PanoEylemleri::randevuyuBirak()
{
    // The board and the quick-entry panel let go together, so neither keeps asking about an
    // appointment the other has already released.
    m_tutulan.reset();
    m_hizliGiris.randevuDuzenlemesiBitti();
}

// The held appointment is let go once its examination is stored (or it left the open state
// some other way).
void PanoEylemleri::degisiklikGeldi(int tur)
{
    // Only appointment changes or a full reload can end the hold; every other notification is
    // ignored.
    if (!m_tutulan || (Bildirici::Tur(tur) != Bildirici::Tur::Randevu &&
                       Bildirici::Tur(tur) != Bildirici::Tur::TumVeriler))
        return;
    try {
        const auto d = data::ZiyaretDeposu(m_db, *m_bildirici)
                           .durumu(data::ZiyaretTablosu::Randevu, *m_tutulan);
        // An empty result (the row is gone) or a non-null state (e.g. set to visited) releases the
        // hold; a row still open keeps it.
        if (!d || !d->isNull())
            randevuyuBirak();
    } catch (const data::VeriHatasi &) {
        // The board shows database errors when it refreshes; the hold simply stays.
    }
}

bool PanoEylemleri::paneleAl(const PanoKaydi &k, HizliGirisPaneli &p, bool randevu)
{
    // Loading any row into the panel ends an examination hold first.
    if (m_tutulan)
        randevuyuBirak();
    if (!m_hizliGiris.hastayiPaneleAl(p, k.hastaKodu)) {
        // Only the protocol number goes into the panel; it is a new entry, so that a save
        // never writes this person over the row the panel held before.
        p.kisino = k.hastaKodu;
        p.randevuNo.clear();
        p.bekleyenNo.clear();
        m_mesajlar.uyari(tr("Bu kodla kayıtlı protokol bulunamadı! "));
        return false;
    }
    // Everything from here on is the visit data of this row; the patient's own fields came from
    // the register above.
    p.rTarihi = common::tarihMetni(k.tarih);
    p.rSaati = common::saatMetni(k.saat);
    p.randevuTel = k.evTelefonu;
    p.sikayet = k.sikayeti;
    p.doktor = k.doktoru;
    // The panel now names this row, and the row is remembered as it reads now, so a later save
    // refuses changes made elsewhere.
    if (randevu)
        m_hizliGiris.randevuyuTut(p, k.rid);
    else
        m_hizliGiris.bekleyeniTut(p, k.rid);
    return false;
}

bool PanoEylemleri::randevuyuPaneleAl(const PanoKaydi &randevu, HizliGirisPaneli &p)
{
    return paneleAl(randevu, p, true);
}

bool PanoEylemleri::bekleyeniPaneleAl(const PanoKaydi &bekleyen, HizliGirisPaneli &p)
{
    return paneleAl(bekleyen, p, false);
}

bool PanoEylemleri::sil(const QString &tablo, int rid)
{
    try {
        data::ZiyaretDeposu(m_db, *m_bildirici)
            .sil(tablo == QLatin1String("randevu") ? data::ZiyaretTablosu::Randevu
                                                   : data::ZiyaretTablosu::Bekleyen,
                 rid);
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool PanoEylemleri::durumYaz(const QString &tablo, const PanoKaydi &k, int durum)
{
    try {
        const auto sonuc =
            data::ZiyaretDeposu(m_db, *m_bildirici)
                .durumYaz(tablo == QLatin1String("randevu") ? data::ZiyaretTablosu::Randevu
                                                            : data::ZiyaretTablosu::Bekleyen,
                          k.rid, durumDegeri(k.muayeneKodu), durum);
        if (!sonuc.yazildi) {
            m_mesajlar.uyari(sonuc.mesaj());
            return false;
        }
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool PanoEylemleri::randevuyuSil(const PanoKaydi *randevu, HizliGirisPaneli &p)
{
    if (!randevu)
        return false;
    // The first question must be answered Evet to go on.
    if (m_mesajlar.sor(tr("Randevu kaydını silmek istediğinize eminmisiniz?"),
                       Dugmeler::EvetHayirIptal) != Cevap::Evet)
        return false;
    // This second question asks whether to stop, so Evet stops here and Hayır or İptal let the
    // delete go on.
    if (m_mesajlar.sor(tr("Bu kayda tekrar ulaşmanız mümkün olmayacaktır. İşlemi kesmek "
                          "istermisiniz?"),
                       Dugmeler::EvetHayirIptal) == Cevap::Evet)
        return false;
    // The hold is released only when it is on this very appointment, before the row disappears.
    if (m_tutulan == randevu->rid)
        randevuyuBirak();
    if (!sil(QStringLiteral("randevu"), randevu->rid))
        return false;
    // After any successful delete the panel's hidden appointment number is emptied, whether or not
    // it held this row.
    p.randevuNo.clear();
    return true;
}

bool PanoEylemleri::beklemeyiSil(const PanoKaydi *bekleyen)
{
    if (!bekleyen)
        return false;
    if (m_mesajlar.sor(tr("Bekleyen muayene kaydını silmek istediğinize eminmisiniz?"),
                       Dugmeler::EvetHayirIptal) != Cevap::Evet)
        return false;
    return sil(QStringLiteral("bekleyen"), bekleyen->rid);
}

bool PanoEylemleri::hastayiKonumla(const QString &hastaKodu)
{
    // The register cursor may be absent; then, as with an empty code, the warning below is shown.
    data::SicilImleci *sicil = m_oturum.sicil();
    try {
        if (sicil && !hastaKodu.isEmpty() && sicil->bul(hastaKodu))
            return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    // Never an examination for whichever patient the register happened to stand on.
    m_mesajlar.uyari(tr("Bu kodla kayıtlı protokol bulunamadı! "));
    return false;
}

bool PanoEylemleri::randevudanMuayene(const PanoKaydi *randevu)
{
    if (!randevu) {
        m_mesajlar.uyari(secimYokMesaji());
        return false;
    }
    if (!m_pencereler.muayeneEkrani) {
        m_mesajlar.uyari(muayeneEkraniYokMesaji());
        return false;
    }
    if (!hastayiKonumla(randevu->hastaKodu))
        return false;
    // The hold is set only after the patient was found, and before the screen opens, so
    // notifications coming from that screen can release it.
    m_tutulan = randevu->rid;
    m_hizliGiris.randevuDuzenlemesiBasladi(randevu->rid);
    m_pencereler.muayeneEkrani(
        {MuayeneDevri::Kaynak::Randevu, randevu->hastaKodu, randevu->rid, randevu->muayeneKodu});
    return false;
}

bool PanoEylemleri::bekleyendenMuayene(const PanoKaydi *bekleyen)
{
    if (!bekleyen) {
        m_mesajlar.uyari(secimYokMesaji());
        return false;
    }
    if (!m_pencereler.muayeneEkrani) {
        m_mesajlar.uyari(muayeneEkraniYokMesaji());
        return false;
    }
    if (!hastayiKonumla(bekleyen->hastaKodu))
        return false;
    // A second "Muayene Yap" on an entry under examination keeps it so.
    bool yazildi = false;
    // An entry with no state, or any state other than under examination, is set to under
    // examination first.
    if (bekleyen->muayeneKodu != durum::kMuayenede) {
        if (!durumYaz(QStringLiteral("bekleyen"), *bekleyen, durum::kMuayenede))
            return true; // changed elsewhere: the board shows it as it now stands
        yazildi = true;
    }
    m_pencereler.muayeneEkrani(
        {MuayeneDevri::Kaynak::Bekleyen, bekleyen->hastaKodu, bekleyen->rid, std::nullopt});
    return yazildi;
}

bool PanoEylemleri::randevuGerceklesti(const PanoKaydi *randevu)
{
    if (!randevu)
        return false;
    if (m_mesajlar.sor(tr("Bu randevuyu görüşme yapılanlara çıkarmak istediğinize "
                          "eminmisiniz?"),
                       Dugmeler::EvetHayirIptal) != Cevap::Evet)
        return false;
    // Any hold is released, whichever appointment it is on.
    if (m_tutulan)
        randevuyuBirak();
    // durumYaz shows its own warning or error; true is returned whether or not the state was
    // written.
    durumYaz(QStringLiteral("randevu"), *randevu, durum::kGerceklesti);
    return true;
}

bool PanoEylemleri::muayeneGerceklesti(const PanoKaydi *bekleyen)
{
    if (!bekleyen)
        return false;
    if (m_mesajlar.sor(tr("Bu bekleyen muayeneyi görüşme yapılanlara çıkarmak istediğinize "
                          "eminmisiniz?"),
                       Dugmeler::EvetHayirIptal) != Cevap::Evet)
        return false;
    durumYaz(QStringLiteral("bekleyen"), *bekleyen, durum::kGerceklesti);
    return true;
}

bool PanoEylemleri::muayeneyeBak(const YapilanMuayeneSatiri *muayene)
{
    if (!muayene) {
        m_mesajlar.uyari(secimYokMesaji());
        return false;
    }
    if (!m_pencereler.muayeneEkrani) {
        m_mesajlar.uyari(muayeneEkraniYokMesaji());
        return false;
    }
    m_pencereler.muayeneEkrani(
        {MuayeneDevri::Kaynak::YapilanMuayene, muayene->hasta_kodu, 0, std::nullopt});
    return false;
}

} // namespace pedivo::frontdesk
