/*
 * Drives the examination screen as a state machine over Durum: Gezinme (browsing), Ekleme (a new
 * examination begun by basla()) and Duzenleme (a stored row being corrected). m_satir holds the
 * row as read or begun, m_girdi the texts in the fields, and m_degisti whether anything needs
 * storing. kaydet() checks the texts, builds a MuayeneDeposu::Kayit and returns to browsing with
 * the stored row shown. gecmisiYenile() reloads the history model from the session's register
 * cursor. m_gecmisGuncel records whose history is loaded until a Muayene notification clears it.
 */
#include "exam/muayeneislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/veritabanihatasi.h"

namespace pedivo::exam {

using common::Cevap;
using common::Dugmeler;
using common::Simge;

MuayeneIslemi::MuayeneIslemi(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                             data::Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_db(db), m_oturum(oturum), m_mesajlar(mesajlar), m_depo(db, bildirici)
{
    // An examination written anywhere marks the loaded history as stale, so vazgec() reloads it
    // rather than reusing it.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur tur) {
        if (tur == data::Bildirici::Tur::Muayene)
            m_gecmisGuncel.reset();
    });
}

std::optional<MuayeneKaydi> MuayeneIslemi::alanlardakiKayit() const
{
    if (!m_satir)
        return std::nullopt;
    MuayeneKaydi k = *m_satir;
    bool tamam = true;
    // The date is taken from the text only when it reads as valid and differs from the stored
    // row's text, so an untouched field keeps the row's full time value.
    if (const auto t = MuayeneMetinleri::tarihOku(m_girdi.tarih);
        t && t->isValid() && m_girdi.tarih != common::tarihSaatMetni(m_satir->tarih))
        k.tarih = *t;
    // Unreadable numbers are refused earlier, by kaydet(), which checks each text before calling
    // this.
    k.yas = MuayeneMetinleri::sayiOku(m_girdi.yas, &tamam);
    k.kilo = MuayeneMetinleri::sayiOku(m_girdi.kilo, &tamam);
    k.boy = MuayeneMetinleri::sayiOku(m_girdi.boy, &tamam);
    k.basc = MuayeneMetinleri::sayiOku(m_girdi.basc, &tamam);
    k.beslenme = m_girdi.beslenme;
    k.sikayetbulgu = m_girdi.sikayetbulgu;
    k.not_ = m_girdi.not_;
    k.bulgu = m_girdi.bulgu;
    k.tani = m_girdi.tani;
    k.tedavi = m_girdi.tedavi;
    return k;
}

void MuayeneIslemi::yasiYaz(QDate dogum, QDate tarih)
{
    const common::Yas yas = common::yasHesapla(dogum, tarih);
    const std::optional<double> deger =
        yas.bilinir ? std::optional<double>(yas.yasAyGun()) : std::nullopt;
    m_girdi.yas = MuayeneMetinleri::yasMetni(deger);
    m_girdi.yilAyGun = yas.yilAyGunMetni();
}

bool MuayeneIslemi::basla()
{
    m_girdi.yilAyGun.clear();
    data::SicilImleci *sicil = m_oturum.sicil();
    if (!sicil || sicil->bos())
        return false;
    // The working date keeps its day and takes the time of now.
    const QTime simdi = QTime::currentTime();
    m_calismaTarihi =
        QDateTime(m_calismaTarihi.date(), QTime(simdi.hour(), simdi.minute(), simdi.second()));
    MuayeneKaydi k;
    k.hastakodu = sicil->hastaKodu();
    k.tarih = m_calismaTarihi;
    m_baslik = HastaBasligi::hastadan(sicil->hasta());
    m_satir = k;
    m_girdi = MuayeneMetinleri::girdi(k);
    yasiYaz(m_baslik.dogum, m_calismaTarihi.date());
    // A waiting entry handed over for another patient is not this examination's.
    if (m_bekleyenNo && m_bekleyenHastaKodu != k.hastakodu)
        m_bekleyenNo.reset();
    // A new examination has no appointment yet; randevuBagla() sets both the number and its read
    // value.
    m_randevuOkunan = QVariant();
    m_durum = Durum::Ekleme;
    // A fresh examination counts as changed, so leaving the screen either asks or stores.
    m_degisti = true;
    gecmisiYenile();
    emit alanlarDegisti();
    return true;
}

void MuayeneIslemi::duzenlendi(const MuayeneGirdisi &g)
{
    if (!m_satir)
        return;
    // The year-month-day text is computed here, not typed, so incoming field texts cannot
    // overwrite it.
    const QString yilAyGun = m_girdi.yilAyGun;
    m_girdi = g;
    m_girdi.yilAyGun = yilAyGun;
    // The first edit of a browsed row opens it for correction and reads the appointment's current
    // link for the optimistic check in the save.
    if (m_durum == Durum::Gezinme) {
        m_durum = Durum::Duzenleme;
        randevuDurumunuOku();
    }
    m_degisti = true;
}

bool MuayeneIslemi::tarihtenCikildi(const MuayeneGirdisi &g)
{
    // A false result means the date text was invalid and the user has been warned; every other
    // path gives true.
    if (!m_satir || m_durum == Durum::Gezinme)
        return true;
    if (g != m_girdi)
        duzenlendi(g);
    // The focus passing through the date of a row opened for correction, with nothing changed,
    // changes nothing: an older row keeps the age it was stored with.
    if (m_durum == Durum::Duzenleme && !m_degisti &&
        m_girdi.tarih == common::tarihSaatMetni(m_satir->tarih))
        return true;
    const auto t = MuayeneMetinleri::tarihOku(m_girdi.tarih);
    // A date that does not read at all is not used for the age here; kaydet() refuses it later.
    if (!t)
        return true;
    if (!t->isValid()) {
        m_mesajlar.uyari(common::tarihUygunDegilMesaji(m_girdi.tarih));
        return false;
    }
    QDate dogum = m_baslik.dogum;
    // The register's birth date is preferred; on a read failure the header's birth date stays.
    data::dene(m_mesajlar, [&] { dogum = m_depo.dogumTarihi(m_satir->hastakodu); });
    const QString onceki = m_girdi.yas;
    yasiYaz(dogum, t->date());
    // Only an actual change of age marks the row as changed.
    if (m_girdi.yas != onceki)
        m_degisti = true;
    emit alanlarDegisti();
    return true;
}

void MuayeneIslemi::randevuDurumunuOku()
{
    m_randevuOkunan = QVariant();
    // With no linked appointment, the read value stays null.
    if (!m_satir || !m_satir->randevuno || *m_satir->randevuno <= 0)
        return;
    data::dene(m_mesajlar, [&] {
        m_randevuOkunan = m_depo.randevuDurumu(*m_satir->randevuno).value_or(QVariant());
    });
}

bool MuayeneIslemi::kaydet()
{
    // When nothing changed or no row is shown, there is nothing to store and the caller may go on.
    if (!m_degisti || !m_satir)
        return true;
    // An examination is never dropped because its date box was emptied or half typed: the
    // user is told and the typing stays.
    const auto tarih = MuayeneMetinleri::tarihOku(m_girdi.tarih);
    if (!tarih) {
        m_mesajlar.uyari(tr("Muayenenin tarih ve saatini girmelisiniz!"));
        return false;
    }
    if (!tarih->isValid()) {
        m_mesajlar.uyari(common::tarihUygunDegilMesaji(m_girdi.tarih));
        return false;
    }
    // Each number text is checked before any write; the first unreadable one stops the save and
    // keeps the typing.
    for (const QString *metin : {&m_girdi.yas, &m_girdi.kilo, &m_girdi.boy, &m_girdi.basc}) {
        bool tamam = true;
        MuayeneMetinleri::sayiOku(*metin, &tamam);
        if (!tamam) {
            m_mesajlar.uyari(common::sayiDegilMesaji(*metin));
            return false;
        }
    }

    MuayeneDeposu::Kayit istek;
    istek.yeni = *alanlardakiKayit();
    // The doctor is set to the logged-in user at save time, for a correction as well as a new row.
    istek.yeni.doktoru = m_oturum.kullanici().tamAdi();
    // Only a correction passes the row as read, so only changed columns are written; an addition
    // sends no okunan and is inserted.
    if (m_durum == Durum::Duzenleme)
        istek.okunan = m_satir;
    if (istek.yeni.randevuno && *istek.yeni.randevuno > 0) {
        istek.randevuNo = istek.yeni.randevuno;
        istek.randevuOkunan = m_randevuOkunan;
    }
    istek.bekleyenNo = m_bekleyenNo;

    MuayeneDeposu::Sonuc sonuc;
    // On a failure, the state and the typing are left as they were.
    if (!data::dene(m_mesajlar, [&] { sonuc = m_depo.kaydet(istek); }))
        return false;
    if (!sonuc.yazildi) {
        // Changed or deleted elsewhere meanwhile: the user sees the row as it now stands.
        m_mesajlar.uyari(sonuc.mesaj);
        m_durum = Durum::Gezinme;
        m_degisti = false;
        gecmisiYenile();
        std::optional<MuayeneKaydi> guncel;
        if (!sonuc.satirSilinmis) {
            // A row deleted elsewhere is not read again; the history's current row is shown in its
            // place.
            data::dene(m_mesajlar, [&] { guncel = m_depo.oku(m_satir->mid); });
        }
        satiriGoster(guncel ? guncel
                            : (m_gecmis.satir(m_gecmisSatiri)
                                   ? std::optional(*m_gecmis.satir(m_gecmisSatiri))
                                   : std::nullopt));
        return true;
    }
    if (!sonuc.randevuUyarisi.isEmpty())
        m_mesajlar.uyari(sonuc.randevuUyarisi);
    // A waiting entry is consumed by one successful save.
    if (m_bekleyenNo) {
        m_bekleyenNo.reset();
        m_bekleyenHastaKodu.clear();
    }
    m_durum = Durum::Gezinme;
    m_degisti = false;
    std::optional<MuayeneKaydi> kaydedilen;
    // The stored row is read back, so the fields show what the database holds, including a new
    // mid.
    data::dene(m_mesajlar, [&] { kaydedilen = m_depo.oku(sonuc.mid); });
    gecmisiYenile();
    const QString yilAyGun = m_girdi.yilAyGun;
    satiriGoster(kaydedilen);
    m_girdi.yilAyGun = yilAyGun;
    emit alanlarDegisti();
    return true;
}

void MuayeneIslemi::satiriGoster(const std::optional<MuayeneKaydi> &satir)
{
    // Clears the appointment read value; it is read again only when a row is opened for
    // correction.
    m_satir = satir;
    const QString yilAyGun = m_girdi.yilAyGun;
    m_girdi = satir ? MuayeneMetinleri::girdi(*satir) : MuayeneGirdisi();
    m_girdi.yilAyGun = yilAyGun;
    m_randevuOkunan = QVariant();
    emit alanlarDegisti();
}

// Drops any pending work and shows the history's current row, or empty fields when there is none.
void MuayeneIslemi::birak()
{
    m_durum = Durum::Gezinme;
    m_degisti = false;
    const MuayeneKaydi *k = m_gecmis.satir(m_gecmisSatiri);
    satiriGoster(k ? std::optional(*k) : std::nullopt);
}

void MuayeneIslemi::vazgec()
{
    m_durum = Durum::Gezinme;
    m_degisti = false;
    // Nothing was written since the history was read (at Başla): it is shown again as read.
    data::SicilImleci *sicil = m_oturum.sicil();
    if (m_gecmisGuncel && sicil && !sicil->bos() && *m_gecmisGuncel == sicil->hastaKodu()) {
        // Reuses the loaded list only while it still belongs to the register's current patient and
        // no examination was written since; only the current row goes back to the first.
        m_gecmisSatiri = m_gecmis.rowCount() > 0 ? 0 : -1;
        emit gecmisDegisti();
    } else {
        gecmisiYenile();
    }
    birak();
}

bool MuayeneIslemi::devamEdilsinMi(Soru soru)
{
    // Soru::Degisiklik asks only when something was typed; Soru::Bekleyen asks whenever bekliyor()
    // is true.
    const bool sor = soru == Soru::Degisiklik ? m_degisti : bekliyor();
    if (!sor)
        return true;
    if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilmeden çıkılsınmı?"), Dugmeler::EvetHayir,
                       Simge::Yok) != Cevap::Evet)
        return false;
    // "Yes" discards the pending work before the caller goes on.
    birak();
    return true;
}

bool MuayeneIslemi::gizlenirken()
{
    if (!bekliyor())
        return true;
    if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), Dugmeler::EvetHayir, Simge::Yok) ==
        Cevap::Evet) {
        // A failed store returns false and keeps the screen shown.
        if (!kaydet())
            return false;
        // A row opened for correction and left unchanged has nothing to store.
        if (bekliyor())
            birak();
        return true;
    }
    birak();
    return true;
}

void MuayeneIslemi::randevuBagla(int rid, std::optional<int> okunanDurum)
{
    // Only a new examination takes an appointment link; an unknown read value becomes a typed NULL
    // int.
    if (!m_satir || m_durum != Durum::Ekleme)
        return;
    m_satir->randevuno = rid;
    m_randevuOkunan = okunanDurum ? QVariant(*okunanDurum) : QVariant(QMetaType::fromType<int>());
}

void MuayeneIslemi::bekleyenBagla(int rid)
{
    m_bekleyenNo = rid;
    // The patient is remembered so that basla() can drop the entry when a different patient is
    // started.
    m_bekleyenHastaKodu = m_satir ? m_satir->hastakodu : QString();
    emit alanlarDegisti();
}

std::optional<int> MuayeneIslemi::adlaBul(const QString &adi, const QString &soyadi) const
{
    return data::SicilImleci::adSoyadlaBul(m_db, adi, soyadi);
}

MuayeneIslemi::GetirSonucu MuayeneIslemi::getir(const QString &kisino, const QString &adi,
                                                const QString &soyadi)
{
    // The number as the register reads every typed one; anything else is refused before the
    // pending examination is put at stake.
    data::ProtokolNo no;
    if (!data::dene(m_mesajlar,
                    [&] { no = data::HastaDeposu::okumaIcin(m_db).protokolNoOku(kisino); }))
        return GetirSonucu::Yok;
    if (no.durum == data::ProtokolNo::Durum::Gecersiz) {
        m_mesajlar.uyari(no.mesaj());
        return GetirSonucu::Yok;
    }
    if (!devamEdilsinMi(Soru::Degisiklik))
        return GetirSonucu::Yok;
    data::SicilImleci *sicil = m_oturum.sicil();
    if (!sicil)
        return GetirSonucu::Yok;
    // Going to the protocol list records the examination screen as the caller in the session.
    const auto listeye = [this] {
        m_oturum.sicrapCagiran = common::Cagiran::Muayene;
        return GetirSonucu::ProtokolListesi;
    };
    try {
        // A number is looked up in the register. If it is not found and the user declines the
        // list, the name fields are tried next.
        if (no.sayi()) {
            if (sicil->bul(no.yazilan))
                return GetirSonucu::Basla;
            if (m_mesajlar.sor(tr("Bu kodla kayıtlı protokol bulunamadı! Listeden aramak "
                                  "istermisiniz?")) == Cevap::Evet)
                return listeye();
        } else if (!adi.isEmpty() && soyadi.isEmpty()) {
            // A first name without a surname gets this hint, and the check below then ends the
            // search.
            m_mesajlar.bilgi(tr("En azından soyadının bir harfini girmelisiniz!"));
        }
        if (adi.isEmpty() || soyadi.isEmpty())
            return GetirSonucu::Yok;
        if (const auto hid = adlaBul(adi, soyadi)) {
            sicil->git(*hid);
            return GetirSonucu::Basla;
        }
        // Only "Evet" opens the register card; "Hayır" and "İptal" both lead to the list question.
        if (m_mesajlar.sor(tr("Bu ad ve soyadla kayıt bulunamadı! Açmak istermisiniz?"),
                           Dugmeler::EvetHayirIptal) == Cevap::Evet)
            return GetirSonucu::SicilKarti;
        if (m_mesajlar.sor(tr("Listeden aramak istermisiniz?")) == Cevap::Evet)
            return listeye();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
    return GetirSonucu::Yok;
}

void MuayeneIslemi::guncelle()
{
    data::dene(m_mesajlar, [&] {
        if (data::SicilImleci *sicil = m_oturum.sicil())
            sicil->ilk();
    });
}

void MuayeneIslemi::gecmisiYenile()
{
    QList<MuayeneKaydi> satirlar;
    data::SicilImleci *sicil = m_oturum.sicil();
    // Cleared before reading, so a failed read leaves the history marked stale and the list empty.
    m_gecmisGuncel.reset();
    data::dene(m_mesajlar, [&] {
        if (sicil && !sicil->bos()) {
            // Read in the default newest-first order.
            satirlar = m_depo.gecmis(sicil->hastaKodu());
            m_gecmisGuncel = sicil->hastaKodu();
        }
    });
    m_gecmis.setSatirlar(satirlar);
    m_gecmisSatiri = satirlar.isEmpty() ? -1 : 0;
    emit gecmisDegisti();
}

void MuayeneIslemi::basliktanSirala()
{
    // Each click flips the direction kept in the session and rereads the list in that direction.
    m_oturum.muayeneSiraYonu = !m_oturum.muayeneSiraYonu;
    m_gecmisGuncel.reset(); // shown in another order now
    data::SicilImleci *sicil = m_oturum.sicil();
    QList<MuayeneKaydi> satirlar;
    data::dene(m_mesajlar, [&] {
        if (sicil && !sicil->bos())
            satirlar = m_depo.gecmis(sicil->hastaKodu(), m_oturum.muayeneSiraYonu);
    });
    m_gecmis.setSatirlar(satirlar);
    m_gecmisSatiri = satirlar.isEmpty() ? -1 : 0;
    emit gecmisDegisti();
}

QString MuayeneIslemi::sayiMetni() const
{
    return tr("Muayene Sayısı: ") + QString::number(m_gecmis.rowCount());
}

bool MuayeneIslemi::satiriDuzelt(bool soruyla)
{
    const MuayeneKaydi *secili = m_gecmis.satir(m_gecmisSatiri);
    if (!secili)
        return false;
    // The number is copied first, because kaydet() below reloads the history, which replaces the
    // rows that secili points into.
    const int mid = secili->mid;
    // With soruyla, pending work is discarded after a "Yes". Without it, changes are stored first,
    // and a failed store stops here.
    if (soruyla) {
        if (!devamEdilsinMi(Soru::Bekleyen))
            return false;
    } else if (m_degisti) {
        if (!kaydet())
            return false;
    }
    std::optional<MuayeneKaydi> satir;
    if (!data::dene(m_mesajlar, [&] { satir = m_depo.oku(mid); }))
        return false;
    if (!satir) {
        m_mesajlar.uyari(tr("Seçili muayene kaydı başka bir yerde silinmiş."));
        gecmisiYenile();
        birak();
        return false;
    }
    // m_degisti is cleared before the row is shown and the state is set after it, so the row opens
    // unchanged in correction.
    m_degisti = false;
    satiriGoster(satir);
    m_durum = Durum::Duzenleme;
    randevuDurumunuOku();
    emit alanlarDegisti();
    return true;
}

void MuayeneIslemi::satiriSil()
{
    if (!devamEdilsinMi(Soru::Bekleyen))
        return;
    const MuayeneKaydi *secili = m_gecmis.satir(m_gecmisSatiri);
    if (!secili)
        return;
    // Copied before the questions and the deletion, since gecmisiYenile() replaces the rows that
    // secili points into.
    const int mid = secili->mid;
    if (m_mesajlar.sor(tr("Seçili ") + u'"' + common::tarihMetni(secili->tarih.date()) + u'"' +
                           tr(" tarihli kaydı silmek istediğinize eminmisiniz?"),
                       Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet)
        return;
    // The second question is worded so that "Hayır" (do not stop) confirms the deletion; any other
    // answer cancels it.
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?")) != Cevap::Hayir)
        return;
    if (!data::dene(m_mesajlar, [&] { m_depo.sil(mid); }))
        return;
    // Only when the deleted row was the one on screen are the fields cleared back to browsing.
    const bool gosterilen = m_satir && m_satir->mid == mid;
    gecmisiYenile();
    if (gosterilen)
        birak();
}

} // namespace pedivo::exam
