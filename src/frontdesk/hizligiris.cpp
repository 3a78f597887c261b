#include "frontdesk/hizligiris.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "frontdesk/ziyaretdurumu.h"

#include <QDateTime>
#include <QSqlField>

namespace pedivo::frontdesk {

using common::Cevap;
using common::Dugmeler;
using common::sayiyaCevir;
using data::Bildirici;

namespace {

const QString kYer = QStringLiteral("hızlı giriş");
const QString kSicilSutunlari = QStringLiteral(
    "hid, hasta_kodu, adi, adi2, soyadi, evtel, istel, ceptel, ozgecmis, dogumtarihi");

QVariant bosIseNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// A telephone box's value: empty when no digit was typed, otherwise what the box shows
// without the mask's blanks ("(555) 123 45 67").
QString telefon(const QString &kutu)
{
    bool rakamVar = false;
    for (QChar c : kutu)
        rakamVar = rakamVar || c.isDigit();
    if (!rakamVar)
        return {};
    QString t = kutu;
    t.remove(u'_');
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}


int rid(const QString &gizliKutu)
{
    const double d = sayiyaCevir(gizliKutu);
    return d > 0 ? int(d) : 0;
}

} // namespace

// The columns both saves write into `randevu` or `bekleyen`.
struct HizliGiris::Ziyaret {
    QString hastaKodu;
    QString hastaAdi;
    QString hastaSoyadi;
    QDate tarih;
    QTime saat;
    QDateTime kayitTarihi;
    QString sikayeti;
    QString evTelefonu;
    QString cepTel;
    QString doktoru;
};

HizliGirisPaneli::Durum HizliGirisPaneli::durum() const
{
    if (rid(bekleyenNo) > 0)
        return Durum::BekleyenDegisiyor;
    if (rid(randevuNo) > 0)
        return Durum::RandevuDegisiyor;
    return Durum::YeniKayit;
}

void HizliGirisPaneli::temizle()
{
    const QString d = doktor;
    *this = HizliGirisPaneli();
    doktor = d;
}

HizliGiris::HizliGiris(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       data::Bildirici *bildirici)
    : m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(bildirici)
{
}

QString HizliGiris::protokolListesiYokMesaji()
{
    return tr("Protokol listesi ekranı bu sürümde henüz bulunmuyor; hasta listeden seçilemez.");
}

QString HizliGiris::sicilKartiYokMesaji()
{
    return tr("Hasta sicil ekranı bu sürümde henüz bulunmuyor; yeni hasta kaydı buradan "
              "açılamaz.");
}

QString HizliGiris::randevuListesiYokMesaji()
{
    return tr("Randevu listesi ekranı bu sürümde henüz bulunmuyor.");
}

// ---- the register --------------------------------------------------------------------

// One register row as the quick entry reads it (the columns of kSicilSutunlari, in order).
HizliGiris::SicilSatiri HizliGiris::sicilSatiri(const data::Sorgu &s)
{
    HizliGiris::SicilSatiri r;
    r.hid = s.deger(0).toInt();
    r.hastaKodu = s.deger(1).toString();
    r.adi = s.deger(2).toString();
    r.adi2 = s.deger(3).toString();
    r.soyadi = s.deger(4).toString();
    r.evtel = s.deger(5).toString();
    r.istel = s.deger(6).toString();
    r.ceptel = s.deger(7).toString();
    r.ozgecmis = s.deger(8).toString();
    r.dogumTarihi = data::tarihdegeri::gunOku(s.deger(9));
    return r;
}


std::optional<HizliGiris::SicilSatiri> HizliGiris::kodlaBul(const QString &hastaKodu) const
{
    if (hastaKodu.isEmpty())
        return std::nullopt;
    data::Sorgu s(m_db, QStringLiteral("SELECT %1 FROM hastasicil WHERE hasta_kodu = :kod "
                                       "ORDER BY hid LIMIT 1")
                            .arg(kSicilSutunlari));
    s.bagla(QStringLiteral(":kod"), hastaKodu).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return sicilSatiri(s);
}

std::optional<HizliGiris::SicilSatiri> HizliGiris::adlaBul(const QString &adi,
                                                           const QString &soyadi) const
{
    const auto hid = data::SicilImleci::adSoyadlaBul(m_db, adi, soyadi);
    if (!hid)
        return std::nullopt;
    data::Sorgu s(m_db, QStringLiteral("SELECT %1 FROM hastasicil WHERE hid = :hid").arg(kSicilSutunlari));
    s.bagla(QStringLiteral(":hid"), *hid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return sicilSatiri(s);
}

bool HizliGiris::sicilBos() const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT hid FROM hastasicil LIMIT 1"));
    s.calistir(kYer);
    return !s.sonraki();
}

void HizliGiris::doldur(HizliGirisPaneli &p, const SicilSatiri &s)
{
    p.adi = s.adi;
    p.adi2 = s.adi2;
    p.soyadi = s.soyadi;
    p.evTel = s.evtel;
    p.isTel = s.istel;
    p.cepTel = s.ceptel;
    p.dogumTarihi = common::tarihMetni(s.dogumTarihi);
}

void HizliGiris::aktar(HizliGirisPaneli &p, const SicilSatiri &s)
{
    p.adi = s.adi;
    p.adi2 = s.adi2;
    p.soyadi = s.soyadi;
    p.evTel = s.evtel;
    p.isTel = s.istel;
    p.cepTel = s.ceptel;
}

bool HizliGiris::hastayiPaneleAl(HizliGirisPaneli &p, const QString &hastaKodu)
{
    try {
        const auto s = kodlaBul(hastaKodu);
        if (!s)
            return false;
        p.kisino = s->hastaKodu;
        doldur(p, *s);
        p.ozgecmis = s->ozgecmis;
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

// ---- windows of other parts ----------------------------------------------------------

YeniHasta HizliGiris::yeniHasta(const HizliGirisPaneli &p) const
{
    YeniHasta h;
    h.doktoru = m_oturum.kullanici().tamAdi();
    h.adi = p.adi;
    h.adi2 = p.adi2;
    h.soyadi = p.soyadi;
    h.evtel = telefon(p.evTel);
    h.istel = telefon(p.isTel);
    h.ceptel = telefon(p.cepTel);
    h.ozgecmis = p.ozgecmis;
    return h;
}

void HizliGiris::sicilKartindaAc(const YeniHasta &h)
{
    if (!m_pencereler.sicilKartiYeniHasta) {
        m_mesajlar.uyari(sicilKartiYokMesaji());
        return;
    }
    m_pencereler.sicilKartiYeniHasta(h);
}

void HizliGiris::protokolListesiniGoster()
{
    if (!m_pencereler.protokolListesi) {
        m_mesajlar.uyari(protokolListesiYokMesaji());
        return;
    }
    m_pencereler.protokolListesi();
}

// ---- the checks -----------------------------------------------------------------------

bool HizliGiris::tarihKutusunuDenetle(QString &kutu)
{
    const common::KutuDenetimi d = common::tarihKutusunuDenetle(kutu);
    if (d.durum == common::KutuDenetimi::Durum::Gecersiz) {
        m_mesajlar.uyari(d.mesaj);
        kutu.clear();
        return false;
    }
    if (d.durum == common::KutuDenetimi::Durum::Gecerli)
        kutu = d.duzeltilmisMetin;
    return true;
}

bool HizliGiris::saatKutusunuDenetle(QString &kutu)
{
    const common::KutuDenetimi d = common::saatKutusunuDenetle(kutu);
    if (d.durum == common::KutuDenetimi::Durum::Gecersiz) {
        m_mesajlar.uyari(d.mesaj);
        kutu.clear();
        return false;
    }
    if (d.durum == common::KutuDenetimi::Durum::Gecerli)
        kutu = d.duzeltilmisMetin;
    return true;
}

bool HizliGiris::saatVeTarihiDenetle(HizliGirisPaneli &p)
{
    if (!saatKutusunuDenetle(p.rSaati)) {
        p.odak = HizliGirisPaneli::Kutu::RSaati;
        return false;
    }
    if (!tarihKutusunuDenetle(p.rTarihi)) {
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
        return false;
    }
    return true;
}

// The last checks of both saves, in order, then the date and time built from the boxes. A day
// the month does not have (31.02.2019) is refused here; nothing is written.
bool HizliGiris::ziyaretiHazirla(HizliGirisPaneli &p, Ziyaret &z, bool randevu)
{
    using K = HizliGirisPaneli::Kutu;
    const auto dur = [&](const QString &mesaj, K kutu) {
        m_mesajlar.uyari(mesaj);
        p.odak = kutu;
        return false;
    };
    if (p.adi.size() < 2)
        return dur(randevu ? tr("Firma Adı Girmelisiniz!") : tr("Kişi Adı Girmelisiniz!"), K::Adi);
    if (sayiyaCevir(p.rTarihi) < 110)
        return dur(randevu ? tr("Randevu Tarihi Girmelisiniz!") : tr("Geliş Tarihi Girmelisiniz!"),
                   K::RTarihi);
    if (sayiyaCevir(p.rSaati) < 1)
        return dur(randevu ? tr("Randevu Saati Girmelisiniz!") : tr("Geliş Saati Girmelisiniz!"),
                   K::RSaati);

    z.tarih = common::metindenTarih(p.rTarihi);
    if (!z.tarih.isValid()) {
        m_mesajlar.uyari(u'"' + p.rTarihi + u'"' + tr(" tarih girişiniz uygun değil!"));
        p.rTarihi.clear();
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
        return false;
    }
    z.saat = QTime(int(sayiyaCevir(p.rSaati.mid(0, 2))), int(sayiyaCevir(p.rSaati.mid(3, 2))));
    z.hastaKodu = p.kisino;
    z.hastaAdi = p.adi;
    z.hastaSoyadi = p.soyadi;
    z.sikayeti = p.sikayet;
    z.evTelefonu = sayiyaCevir(p.randevuTel) > 0 ? telefon(p.randevuTel) : telefon(p.evTel);
    z.cepTel = telefon(p.cepTel);
    z.doktoru = p.doktor;
    z.kayitTarihi = QDateTime::currentDateTime();
    return true;
}

// ---- rows being changed ---------------------------------------------------------------

std::optional<QSqlRecord> HizliGiris::kayitOku(const QString &tablo, int rid) const
{
    // `tablo` is "randevu" or "bekleyen", from this file.
    data::Sorgu s(m_db, QStringLiteral("SELECT * FROM %1 WHERE rid = :rid").arg(tablo));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    const QSqlRecord r = s.kayit();
    QSqlRecord k;
    for (int i = 0; i < r.count(); ++i) {
        QSqlField f = r.field(i);
        f.setName(f.name().toLower());
        k.append(f);
    }
    return k;
}

std::optional<QSqlRecord> HizliGiris::okunanKayit(const QString &tablo, int rid) const
{
    if (m_okunan && m_okunan->tablo == tablo && m_okunan->rid == rid)
        return m_okunan->kayit;
    return kayitOku(tablo, rid);
}

void HizliGiris::tut(HizliGirisPaneli &p, const QString &tablo, int rid)
{
    m_okunan.reset();
    try {
        if (const auto k = kayitOku(tablo, rid))
            m_okunan = Okunan{tablo, rid, *k};
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
    const QString no = QString::number(rid);
    p.randevuNo = tablo == QLatin1String("randevu") ? no : QString();
    p.bekleyenNo = tablo == QLatin1String("bekleyen") ? no : QString();
}

void HizliGiris::randevuyuTut(HizliGirisPaneli &p, int rid)
{
    tut(p, QStringLiteral("randevu"), rid);
}

void HizliGiris::bekleyeniTut(HizliGirisPaneli &p, int rid)
{
    tut(p, QStringLiteral("bekleyen"), rid);
}

int HizliGiris::kayitEkle(const QString &tablo, const Ziyaret &z)
{
    data::Sorgu s(m_db, QStringLiteral("INSERT INTO %1 (hasta_kodu, hastaadi, hastasoyadi, "
                                       "randevutarihi, randevusaati, kayittarihi, sikayeti, "
                                       "evtelefonu, ceptel, doktoru) VALUES (:kod, :adi, "
                                       ":soyadi, :tarih, :saat, :kayit, :sikayet, :evtel, "
                                       ":ceptel, :doktor) RETURNING rid")
                            .arg(tablo));
    s.bagla(QStringLiteral(":kod"), bosIseNull(z.hastaKodu))
        .bagla(QStringLiteral(":adi"), bosIseNull(z.hastaAdi))
        .bagla(QStringLiteral(":soyadi"), bosIseNull(z.hastaSoyadi))
        .bagla(QStringLiteral(":tarih"), data::tarihdegeri::yaz(z.tarih))
        .bagla(QStringLiteral(":saat"), data::tarihdegeri::saatYaz(z.saat))
        .bagla(QStringLiteral(":kayit"), data::tarihdegeri::yaz(z.kayitTarihi))
        .bagla(QStringLiteral(":sikayet"), bosIseNull(z.sikayeti))
        .bagla(QStringLiteral(":evtel"), bosIseNull(z.evTelefonu))
        .bagla(QStringLiteral(":ceptel"), bosIseNull(z.cepTel))
        .bagla(QStringLiteral(":doktor"), bosIseNull(z.doktoru))
        .calistir(kYer);
    const int yeni = s.sonraki() ? s.deger(0).toInt() : -1;
    s.ham().finish();
    return yeni;
}

// Writes the changed columns of an existing row. False (after telling the user) when the row
// was changed or deleted elsewhere since it was read.
bool HizliGiris::kayitDuzelt(const QString &tablo, int rid, const Ziyaret &z)
{
    const auto okunan = okunanKayit(tablo, rid);
    if (!okunan) {
        data::IyimserGuncelleme::Sonuc yok;
        yok.silinmis = true;
        m_mesajlar.uyari(yok.mesaj());
        return false;
    }
    using D = data::IyimserGuncelleme::Degisiklik;
    QList<D> d;
    auto metin = [&](const char *sutun, const QString &yeni) {
        const QVariant eski = okunan->value(QLatin1String(sutun));
        if (eski.toString() != yeni)
            d << D{QString::fromLatin1(sutun), eski, bosIseNull(yeni)};
    };
    auto an = [&](const char *sutun, const QDateTime &yeni) {
        const QVariant eski = okunan->value(QLatin1String(sutun));
        if (data::tarihdegeri::oku(eski) != yeni)
            d << D{QString::fromLatin1(sutun), eski, yeni};
    };
    metin("hasta_kodu", z.hastaKodu);
    metin("hastaadi", z.hastaAdi);
    metin("hastasoyadi", z.hastaSoyadi);
    an("randevutarihi", QDateTime(z.tarih, QTime(0, 0)));
    an("randevusaati", QDateTime(data::tarihdegeri::saatTarihi(), z.saat));
    an("kayittarihi", QDateTime(z.kayitTarihi.date(),
                                QTime(z.kayitTarihi.time().hour(), z.kayitTarihi.time().minute(),
                                      z.kayitTarihi.time().second())));
    metin("sikayeti", z.sikayeti);
    metin("evtelefonu", z.evTelefonu);
    metin("ceptel", z.cepTel);
    metin("doktoru", z.doktoru);
    const auto sonuc =
        data::IyimserGuncelleme::guncelle(m_db, tablo, QStringLiteral("rid"), rid, d);
    if (!sonuc.yazildi) {
        m_mesajlar.uyari(sonuc.mesaj());
        return false;
    }
    return true;
}

// ---- the register row of "Randevuya Kaydet" --------------------------------------------

bool HizliGiris::hastayiKaydet(const YeniHasta &h, HizliGirisPaneli &p)
{
    {
        data::Islem islem(m_db, kYer);
        // The number was shown in the question; if another workstation has given it to a
        // patient meanwhile, the new patient is not stored under it.
        data::Sorgu var(m_db, QStringLiteral("SELECT hid FROM hastasicil WHERE hasta_kodu = :kod "
                                             "LIMIT 1"));
        var.bagla(QStringLiteral(":kod"), h.hastaKodu).calistir(kYer);
        if (var.sonraki()) {
            m_mesajlar.uyari(tr("\"%1\" protokol numarası bu arada başka bir hastaya verildi. "
                                "Kayıt yapılmadı; lütfen yeniden kaydedin.")
                                 .arg(h.hastaKodu));
            p.kisino.clear();
            p.odak = HizliGirisPaneli::Kutu::KisiNo;
            return false;
        }
        var.ham().finish();
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, adi2, "
                                           "soyadi, evtel, istel, ceptel, ozgecmis, dogumtarihi, "
                                           "doktoru) VALUES (:kod, :adi, :adi2, :soyadi, :evtel, "
                                           ":istel, :ceptel, :ozgecmis, :dogum, :doktor)"));
        s.bagla(QStringLiteral(":kod"), h.hastaKodu)
            .bagla(QStringLiteral(":adi"), bosIseNull(h.adi))
            .bagla(QStringLiteral(":adi2"), bosIseNull(h.adi2))
            .bagla(QStringLiteral(":soyadi"), bosIseNull(h.soyadi))
            .bagla(QStringLiteral(":evtel"), bosIseNull(h.evtel))
            .bagla(QStringLiteral(":istel"), bosIseNull(h.istel))
            .bagla(QStringLiteral(":ceptel"), bosIseNull(h.ceptel))
            .bagla(QStringLiteral(":ozgecmis"), bosIseNull(h.ozgecmis))
            .bagla(QStringLiteral(":dogum"), data::tarihdegeri::yaz(h.dogumTarihi))
            .bagla(QStringLiteral(":doktor"), bosIseNull(h.doktoru))
            .calistir(kYer);
        islem.onayla();
    }
    if (m_bildirici)
        m_bildirici->bildir(Bildirici::Tur::Hasta);
    // The register's cursor stands on the new patient, as after the card's own save.
    if (data::SicilImleci *sicil = m_oturum.sicil())
        sicil->bul(h.hastaKodu);
    return true;
}

// ---- the operations -------------------------------------------------------------------

void HizliGiris::getir(HizliGirisPaneli &p)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    try {
        if (p.kisino.isEmpty()) {
            if (!p.adi.isEmpty() && p.soyadi.isEmpty())
                m_mesajlar.bilgi(tr("En azından soyadının bir harfini girmelisiniz!"));
        } else if (const auto s = kodlaBul(p.kisino)) {
            doldur(p, *s);
        } else if (m_mesajlar.sor(tr("Bu kodla kayıtlı protokol bulunamadı! Listeden aramak "
                                     "istermisiniz?")) == Cevap::Evet) {
            listedenGetir(p);
        }

        if (p.adi.isEmpty() || p.soyadi.isEmpty())
            return;
        if (const auto s = adlaBul(p.adi, p.soyadi)) {
            p.kisino = s->hastaKodu;
            doldur(p, *s);
            return;
        }
        const Cevap c = m_mesajlar.sor(tr("Bu ad ve soyadla kayıt bulunamadı! Açmak "
                                          "istermisiniz?"),
                                       Dugmeler::EvetHayirIptal);
        if (c == Cevap::Evet)
            sicilKartindaAc(yeniHasta(p));
        else if (m_mesajlar.sor(tr("Listeden aramak istermisiniz?")) == Cevap::Evet)
            listedenGetir(p);
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void HizliGiris::listedenGetir(HizliGirisPaneli &)
{
    try {
        if (sicilBos()) {
            if (m_mesajlar.sor(tr("Protokol kaydı mevcut değil! Açmak istermisiniz?"),
                               Dugmeler::EvetHayirIptal) == Cevap::Evet) {
                if (m_pencereler.yeniProtokolGirisi)
                    m_pencereler.yeniProtokolGirisi();
                else
                    m_mesajlar.uyari(sicilKartiYokMesaji());
            }
            return;
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return;
    }
    if (randevuDuzenleniyor()) {
        if (m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")) != Cevap::Evet)
            return;
        randevuDuzenlemesiBitti();
    }
    if (!m_pencereler.protokolListesi) {
        m_mesajlar.uyari(protokolListesiYokMesaji());
        return;
    }
    m_oturum.sicrapCagiran = QStringLiteral("randevu");
    m_pencereler.protokolListesi();
}

void HizliGiris::yeni(HizliGirisPaneli &p)
{
    if (randevuDuzenleniyor()) {
        if (m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")) != Cevap::Evet)
            return;
        randevuDuzenlemesiBitti();
    }
    p.temizle();
    m_okunan.reset();
}

void HizliGiris::vazgec(HizliGirisPaneli &p)
{
    if (randevuDuzenleniyor()) {
        randevuDuzenlemesiBitti();
        p.temizle();
        protokolListesiniGoster();
    }
    p.temizle();
    m_okunan.reset();
}

bool HizliGiris::randevuyaKaydet(HizliGirisPaneli &p)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    if (!saatVeTarihiDenetle(p))
        return false;
    try {
        if (!kodlaBul(p.kisino)) {
            const Cevap c = m_mesajlar.sor(tr("Girmiş olduğunuz protokolün sicil kaydı mevcut "
                                              "değil! Açmak istermisiniz?"),
                                           Dugmeler::EvetHayirIptal);
            if (c == Cevap::Evet) {
                // The next protocol number after the last registered patient.
                const QString sonKod =
                    data::Sorgu(m_db, QStringLiteral("SELECT hasta_kodu FROM hastasicil "
                                                     "ORDER BY hid DESC LIMIT 1"))
                        .tekDeger(kYer)
                        .toString();
                const auto no = common::sonrakiProtokolNo(sonKod);
                if (!no) {
                    m_mesajlar.hata(common::sayiDegilMesaji(sonKod));
                    return false;
                }
                YeniHasta h = yeniHasta(p);
                h.hastaKodu = *no;
                if (sayiyaCevir(p.dogumTarihi) > 10) {
                    h.dogumTarihi = common::metindenTarih(p.dogumTarihi);
                    if (!h.dogumTarihi.isValid()) {
                        m_mesajlar.uyari(u'"' + p.dogumTarihi + u'"' +
                                         tr(" tarih girişiniz uygun değil!"));
                        p.odak = HizliGirisPaneli::Kutu::DogumTarihi;
                        return false;
                    }
                }
                p.kisino = *no;
                const QString soru =
                    u'"' + p.adi + u' ' + p.soyadi + u' ' + p.adi2 + u'"' + QStringLiteral("\n\n") +
                    tr("isimle ") + QStringLiteral("\n\n") + u'"' + *no + u'"' +
                    QStringLiteral("\n\n") + tr("Protokol numaralı kayıt oluşturulsun mu?");
                if (m_mesajlar.sor(soru, Dugmeler::EvetHayirIptal) != Cevap::Evet) {
                    // The card stores the patient and then runs this save again.
                    if (!m_pencereler.sicilKartiYeniHasta) {
                        m_mesajlar.uyari(sicilKartiYokMesaji());
                        return false;
                    }
                    m_oturum.ozlukCagiran = QStringLiteral("RKayit");
                    m_pencereler.sicilKartiYeniHasta(h);
                    return false;
                }
                if (!hastayiKaydet(h, p))
                    return false;
            }
        }

        if (const auto s = kodlaBul(p.kisino); s && (s->adi != p.adi || s->soyadi != p.soyadi)) {
            if (m_mesajlar.sor(tr("Sicil kayıttaki Adı veya Soyadı farklı! Aktarılmasını "
                                  "istermisiniz?"),
                               Dugmeler::EvetHayirIptal) == Cevap::Evet)
                aktar(p, *s);
            return false;
        }

        Ziyaret z;
        if (!ziyaretiHazirla(p, z, true))
            return false;

        const int randevuNo = rid(p.randevuNo);
        {
            data::Islem islem(m_db, kYer);
            if (randevuNo > 0) {
                if (!kayitDuzelt(QStringLiteral("randevu"), randevuNo, z))
                    return false;
            } else {
                kayitEkle(QStringLiteral("randevu"), z);
            }
            islem.onayla();
        }
        if (m_bildirici)
            m_bildirici->bildir(Bildirici::Tur::Randevu);
        p.temizle();
        m_okunan.reset();
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool HizliGiris::bekleyeneKaydet(HizliGirisPaneli &p)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    if (!saatVeTarihiDenetle(p))
        return false;
    try {
        // A waiting entry always belongs to a registered patient.
        const auto s = kodlaBul(p.kisino);
        if (!s) {
            if (m_mesajlar.sor(tr("Girmiş olduğunuz protokolün sicil kaydı mevcut değil! Açmak "
                                  "istermisiniz?"),
                               Dugmeler::EvetHayirIptal) == Cevap::Evet)
                sicilKartindaAc(yeniHasta(p));
            return false;
        }
        if (s->adi != p.adi || s->soyadi != p.soyadi) {
            if (m_mesajlar.sor(tr("Sicil kayıttaki Adı veya Soyadı farklı! Aktarılmasını "
                                  "istermisiniz?"),
                               Dugmeler::EvetHayirIptal) == Cevap::Evet)
                aktar(p, *s);
            return false;
        }

        Ziyaret z;
        if (!ziyaretiHazirla(p, z, false))
            return false;

        const int randevuNo = rid(p.randevuNo);
        const int bekleyenNo = rid(p.bekleyenNo);
        {
            // The arrival and its waiting entry are stored together or not at all.
            data::Islem islem(m_db, kYer);
            if (randevuNo > 0) {
                const auto randevu = okunanKayit(QStringLiteral("randevu"), randevuNo);
                data::IyimserGuncelleme::Sonuc sonuc;
                if (randevu)
                    sonuc = data::IyimserGuncelleme::guncelle(
                        m_db, QStringLiteral("randevu"), QStringLiteral("rid"), randevuNo,
                        {{QStringLiteral("muayenekodu"),
                          randevu->value(QStringLiteral("muayenekodu")), durum::kGeldi}});
                else
                    sonuc.silinmis = true;
                if (!sonuc.yazildi) {
                    m_mesajlar.uyari(sonuc.mesaj());
                    return false;
                }
            }
            if (bekleyenNo > 0) {
                if (!kayitDuzelt(QStringLiteral("bekleyen"), bekleyenNo, z))
                    return false;
            } else {
                kayitEkle(QStringLiteral("bekleyen"), z);
            }
            islem.onayla();
        }
        if (m_bildirici) {
            if (randevuNo > 0)
                m_bildirici->bildir(Bildirici::Tur::Randevu);
            m_bildirici->bildir(Bildirici::Tur::Bekleyen);
        }
        p.temizle();
        m_okunan.reset();
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

void HizliGiris::bak(HizliGirisPaneli &p)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    if (!tarihKutusunuDenetle(p.rTarihi)) {
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
        return;
    }
    if (sayiyaCevir(p.rTarihi) < 110) {
        m_mesajlar.uyari(tr("Sorgu için Randevu Tarihi Girmelisiniz!"));
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
        return;
    }
    const QDate tarih = common::metindenTarih(p.rTarihi);
    if (!tarih.isValid()) {
        m_mesajlar.uyari(u'"' + p.rTarihi + u'"' + tr(" tarih girişiniz uygun değil!"));
        p.rTarihi.clear();
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
        return;
    }
    if (!m_pencereler.randevuListesi) {
        m_mesajlar.uyari(randevuListesiYokMesaji());
        return;
    }
    m_pencereler.randevuListesi(tarih);
}

} // namespace pedivo::frontdesk
