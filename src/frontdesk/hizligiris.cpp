#include "frontdesk/hizligiris.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/hastadeposu.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "data/ziyaretdeposu.h"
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

// A checked date or time box: refused (the message shown, the box emptied: false), corrected,
// or left as typed.
bool denetimiUygula(common::Mesajlar &mesajlar, QString &kutu, const common::KutuDenetimi &d)
{
    if (d.durum == common::KutuDenetimi::Durum::Gecersiz) {
        mesajlar.uyari(d.mesaj);
        kutu.clear();
        return false;
    }
    if (d.durum == common::KutuDenetimi::Durum::Gecerli)
        kutu = d.duzeltilmisMetin;
    return true;
}

// Opens a window of another part with `degerler`, or says that this version does not have it.
template <typename Pencere, typename... Degerler>
void pencereyiAc(common::Mesajlar &mesajlar, const Pencere &pencere, const QString &yokMesaji,
                 const Degerler &...degerler)
{
    if (!pencere) {
        mesajlar.uyari(yokMesaji);
        return;
    }
    pencere(degerler...);
}

QString sicilKaydiYokSorusu()
{
    return HizliGiris::tr("Girmiş olduğunuz protokolün sicil kaydı mevcut değil! Açmak "
                          "istermisiniz?");
}

} // namespace

// The columns both saves write into `randevu` or `bekleyen`.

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
                       data::Bildirici &bildirici)
    : m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(&bildirici)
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

std::optional<data::Hasta> HizliGiris::kodlaBul(const QString &hastaKodu) const
{
    return data::HastaDeposu::okumaIcin(m_db).kodla(hastaKodu);
}

std::optional<data::ProtokolNo> HizliGiris::protokolNoOku(HizliGirisPaneli &p)
{
    data::ProtokolNo no;
    if (!data::dene(m_mesajlar,
                    [&] { no = data::HastaDeposu::okumaIcin(m_db).protokolNoOku(p.kisino); }))
        return std::nullopt;
    if (no.durum == data::ProtokolNo::Durum::Gecersiz) {
        m_mesajlar.uyari(no.mesaj());
        p.odak = HizliGirisPaneli::Kutu::KisiNo;
        return std::nullopt;
    }
    return no;
}

std::optional<data::Hasta> HizliGiris::adlaBul(const QString &adi, const QString &soyadi) const
{
    return data::HastaDeposu::okumaIcin(m_db).adSoyadla(adi, soyadi);
}

bool HizliGiris::sicilBos() const
{
    return data::HastaDeposu::okumaIcin(m_db).bos();
}

void HizliGiris::doldur(HizliGirisPaneli &p, const data::Hasta &s)
{
    p.kisino = s.hastaKodu;
    aktar(p, s);
    p.dogumTarihi = common::tarihMetni(s.dogumTarihi);
}

void HizliGiris::aktar(HizliGirisPaneli &p, const data::Hasta &s)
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
        hastayiPaneleAl(p, *s);
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

void HizliGiris::hastayiPaneleAl(HizliGirisPaneli &p, const data::Hasta &h)
{
    doldur(p, h);
    p.ozgecmis = h.ozgecmis;
}

// ---- windows of other parts ----------------------------------------------------------

data::Hasta HizliGiris::yeniHasta(const HizliGirisPaneli &p) const
{
    data::Hasta h;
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

void HizliGiris::sicilKartindaAc(const data::Hasta &h)
{
    pencereyiAc(m_mesajlar, m_pencereler.sicilKartiYeniHasta, sicilKartiYokMesaji(), h);
}

void HizliGiris::protokolListesiniGoster()
{
    pencereyiAc(m_mesajlar, m_pencereler.protokolListesi, protokolListesiYokMesaji());
}

// The appointment held for an examination is let go only when the user agrees.
bool HizliGiris::randevuBirakilsinMi()
{
    if (!randevuDuzenleniyor())
        return true;
    if (m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")) != Cevap::Evet)
        return false;
    randevuDuzenlemesiBitti();
    return true;
}

// The panel emptied after a save or on "Yeni"/"Vazgeç"; no row is held any more.
void HizliGiris::paneliBosalt(HizliGirisPaneli &p)
{
    p.temizle();
    m_okunan.reset();
}

// ---- the checks -----------------------------------------------------------------------

bool HizliGiris::tarihKutusunuDenetle(QString &kutu)
{
    return denetimiUygula(m_mesajlar, kutu, common::tarihKutusunuDenetle(kutu));
}

bool HizliGiris::saatKutusunuDenetle(QString &kutu)
{
    return denetimiUygula(m_mesajlar, kutu, common::saatKutusunuDenetle(kutu));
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

// The date of the R.Tarihi box. A day the month does not have (31.02.2019) is refused: a null
// date, after the message, with the box emptied and the focus back in it.
QDate HizliGiris::randevuTarihiniOku(HizliGirisPaneli &p)
{
    const QDate tarih = common::metindenTarih(p.rTarihi);
    if (!tarih.isValid()) {
        m_mesajlar.uyari(common::tarihUygunDegilMesaji(p.rTarihi));
        p.rTarihi.clear();
        p.odak = HizliGirisPaneli::Kutu::RTarihi;
    }
    return tarih;
}

// Both saves: the time and the date boxes checked, the protocol number read and the register's
// patient of it looked up, then `yaz`, which writes (true) or stops on a question or a message.
// A data error is shown and stops the save.
bool HizliGiris::kaydet(HizliGirisPaneli &p, KayitYazimi yaz)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    if (!saatVeTarihiDenetle(p))
        return false;
    const auto protokol = protokolNoOku(p);
    if (!protokol)
        return false;
    bool yazildi = false;
    data::dene(m_mesajlar, [&] {
        const auto kayitli = protokol->sayi() ? kodlaBul(protokol->yazilan) : std::nullopt;
        yazildi = (this->*yaz)(p, *protokol, kayitli);
    });
    return yazildi;
}

// The register's names of the number differ from the typed ones: the save stops, the
// register's names taken over when the user wants them.
bool HizliGiris::adlarAyni(HizliGirisPaneli &p, const data::Hasta &s)
{
    if (s.adi == p.adi && s.soyadi == p.soyadi)
        return true;
    if (m_mesajlar.sor(tr("Sicil kayıttaki Adı veya Soyadı farklı! Aktarılmasını "
                          "istermisiniz?"),
                       Dugmeler::EvetHayirIptal) == Cevap::Evet)
        aktar(p, s);
    return false;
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

    z.tarih = randevuTarihiniOku(p);
    if (!z.tarih.isValid())
        return false;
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
    return ziyaretler().oku(tabloTuru(tablo), rid);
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
    data::dene(m_mesajlar, [&] {
        if (const auto k = kayitOku(tablo, rid))
            m_okunan = Okunan{tablo, rid, *k};
    });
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
    return ziyaretler().ekle(tabloTuru(tablo), z);
}

// Writes the changed columns of an existing row. False (after telling the user) when the row
// was changed or deleted elsewhere since it was read.
bool HizliGiris::kayitDuzelt(const QString &tablo, int rid, const Ziyaret &z)
{
    const auto okunan = okunanKayit(tablo, rid);
    data::IyimserGuncelleme::Sonuc sonuc;
    if (okunan)
        sonuc = ziyaretler().duzelt(tabloTuru(tablo), rid, *okunan, z);
    else
        sonuc.silinmis = true;
    if (!sonuc.yazildi) {
        m_mesajlar.uyari(sonuc.mesaj());
        return false;
    }
    return true;
}

data::ZiyaretDeposu HizliGiris::ziyaretler() const
{
    return data::ZiyaretDeposu(m_db, *m_bildirici);
}

data::ZiyaretTablosu HizliGiris::tabloTuru(const QString &tablo)
{
    return tablo == QLatin1String("randevu") ? data::ZiyaretTablosu::Randevu
                                             : data::ZiyaretTablosu::Bekleyen;
}

// ---- the register row of "Randevuya Kaydet" --------------------------------------------

bool HizliGiris::hastayiKaydet(data::Hasta h, HizliGirisPaneli &p)
{
    // The number was shown in the question; if another workstation has given it to a patient
    // meanwhile, the patient gets the next free number and the user is told so.
    data::HastaDeposu depo(m_db, *m_bildirici);
    const QString istenen = h.hastaKodu;
    for (int deneme = 0; depo.ekle(h).kodAlinmis; ++deneme) {
        const auto no = depo.sonrakiNo();
        if (!no || deneme >= 5) {
            m_mesajlar.uyari(tr("\"%1\" protokol numarası bu arada başka bir hastaya verildi. "
                                "Kayıt yapılmadı; lütfen yeniden kaydedin.")
                                 .arg(istenen));
            p.kisino.clear();
            p.odak = HizliGirisPaneli::Kutu::KisiNo;
            return false;
        }
        h.hastaKodu = *no;
    }
    if (h.hastaKodu != istenen)
        m_mesajlar.bilgi(tr("\"%1\" protokol numarası bu arada başka bir hastaya verildi; hasta "
                            "\"%2\" numarasıyla kaydedildi.")
                             .arg(istenen, h.hastaKodu));
    p.kisino = h.hastaKodu;
    // The register's cursor stands on the new patient, as after the card's own save.
    if (data::SicilImleci *sicil = m_oturum.sicil())
        sicil->bul(h.hastaKodu);
    return true;
}

// ---- the operations -------------------------------------------------------------------

void HizliGiris::getir(HizliGirisPaneli &p)
{
    p.odak = HizliGirisPaneli::Kutu::Yok;
    const auto protokol = protokolNoOku(p);
    if (!protokol)
        return;
    try {
        if (!protokol->sayi()) {
            if (!p.adi.isEmpty() && p.soyadi.isEmpty())
                m_mesajlar.bilgi(tr("En azından soyadının bir harfini girmelisiniz!"));
        } else if (const auto s = kodlaBul(protokol->yazilan)) {
            // The box shows the number as the register keeps it ("12 " and "012" are 12).
            doldur(p, *s);
        } else if (m_mesajlar.sor(tr("Bu kodla kayıtlı protokol bulunamadı! Listeden aramak "
                                     "istermisiniz?")) == Cevap::Evet) {
            listedenGetir(p);
        }

        if (p.adi.isEmpty() || p.soyadi.isEmpty())
            return;
        if (const auto s = adlaBul(p.adi, p.soyadi)) {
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
    if (!randevuBirakilsinMi())
        return;
    if (!m_pencereler.protokolListesi) {
        m_mesajlar.uyari(protokolListesiYokMesaji());
        return;
    }
    m_oturum.sicrapCagiran = common::Cagiran::Randevu;
    m_pencereler.protokolListesi();
}

void HizliGiris::yeni(HizliGirisPaneli &p)
{
    if (randevuBirakilsinMi())
        paneliBosalt(p);
}

void HizliGiris::vazgec(HizliGirisPaneli &p)
{
    if (randevuDuzenleniyor()) {
        randevuDuzenlemesiBitti();
        p.temizle();
        protokolListesiniGoster();
    }
    paneliBosalt(p);
}

bool HizliGiris::randevuyaKaydet(HizliGirisPaneli &p)
{
    return kaydet(p, &HizliGiris::randevuyuYaz);
}

bool HizliGiris::randevuyuYaz(HizliGirisPaneli &p, const data::ProtokolNo &protokol,
                              const std::optional<data::Hasta> &kayitli)
{
    // The appointment carries the number as the register keeps it; a person not in the
    // register gets the number as read.
    p.kisino = kayitli ? kayitli->hastaKodu : protokol.no;
    if (!kayitli) {
        const Cevap c = m_mesajlar.sor(sicilKaydiYokSorusu(), Dugmeler::EvetHayirIptal);
        if (c == Cevap::Evet) {
            // The next protocol number after the last registered patient.
            QString sonKod;
            const auto no = data::HastaDeposu::okumaIcin(m_db).sonrakiNo(&sonKod);
            if (!no) {
                m_mesajlar.hata(common::sayiDegilMesaji(sonKod));
                return false;
            }
            data::Hasta h = yeniHasta(p);
            h.hastaKodu = *no;
            if (sayiyaCevir(p.dogumTarihi) > 10) {
                h.dogumTarihi = common::metindenTarih(p.dogumTarihi);
                if (!h.dogumTarihi.isValid()) {
                    m_mesajlar.uyari(common::tarihUygunDegilMesaji(p.dogumTarihi));
                    p.odak = HizliGirisPaneli::Kutu::DogumTarihi;
                    return false;
                }
            }
            p.kisino = *no;
            const QString soru = u'"' + p.adi + u' ' + p.soyadi + u' ' + p.adi2 + u'"' +
                                 QStringLiteral("\n\n") + tr("isimle ") + QStringLiteral("\n\n") +
                                 u'"' + *no + u'"' + QStringLiteral("\n\n") +
                                 tr("Protokol numaralı kayıt oluşturulsun mu?");
            if (m_mesajlar.sor(soru, Dugmeler::EvetHayirIptal) != Cevap::Evet) {
                // The card stores the patient and then runs this save again.
                if (!m_pencereler.sicilKartiYeniHasta) {
                    m_mesajlar.uyari(sicilKartiYokMesaji());
                    return false;
                }
                m_oturum.ozlukCagiran = common::Cagiran::RKayit;
                m_pencereler.sicilKartiYeniHasta(h);
                return false;
            }
            if (!hastayiKaydet(h, p))
                return false;
        }
    }

    if (const auto s = kodlaBul(p.kisino); s && !adlarAyni(p, *s))
        return false;

    Ziyaret z;
    if (!ziyaretiHazirla(p, z, true))
        return false;

    const int randevuNo = rid(p.randevuNo);
    if (randevuNo > 0) {
        if (!kayitDuzelt(QStringLiteral("randevu"), randevuNo, z))
            return false;
    } else {
        kayitEkle(QStringLiteral("randevu"), z);
    }
    paneliBosalt(p);
    return true;
}

bool HizliGiris::bekleyeneKaydet(HizliGirisPaneli &p)
{
    return kaydet(p, &HizliGiris::bekleyeniYaz);
}

bool HizliGiris::bekleyeniYaz(HizliGirisPaneli &p, const data::ProtokolNo &,
                              const std::optional<data::Hasta> &kayitli)
{
    // A waiting entry always belongs to a registered patient, under the number the register
    // keeps.
    if (!kayitli) {
        if (m_mesajlar.sor(sicilKaydiYokSorusu(), Dugmeler::EvetHayirIptal) == Cevap::Evet)
            sicilKartindaAc(yeniHasta(p));
        return false;
    }
    p.kisino = kayitli->hastaKodu;
    if (!adlarAyni(p, *kayitli))
        return false;

    Ziyaret z;
    if (!ziyaretiHazirla(p, z, false))
        return false;

    // The arrival and its waiting entry are stored together or not at all, each over the
    // row as it was read; one deleted meanwhile stops the save.
    std::optional<std::pair<int, QSqlRecord>> randevu, bekleyen;
    const auto okunan = [this](const QString &tablo, const QString &gizliKutu,
                               std::optional<std::pair<int, QSqlRecord>> &satir) {
        const int no = rid(gizliKutu);
        if (no <= 0)
            return true;
        const auto k = okunanKayit(tablo, no);
        if (!k) {
            data::IyimserGuncelleme::Sonuc silinmis;
            silinmis.silinmis = true;
            m_mesajlar.uyari(silinmis.mesaj());
            return false;
        }
        satir = std::pair{no, *k};
        return true;
    };
    if (!okunan(QStringLiteral("randevu"), p.randevuNo, randevu) ||
        !okunan(QStringLiteral("bekleyen"), p.bekleyenNo, bekleyen))
        return false;
    const auto sonuc = ziyaretler().gelipBekle(randevu, bekleyen, z);
    if (!sonuc.yazildi) {
        m_mesajlar.uyari(sonuc.mesaj());
        return false;
    }
    paneliBosalt(p);
    return true;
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
    const QDate tarih = randevuTarihiniOku(p);
    if (tarih.isValid())
        pencereyiAc(m_mesajlar, m_pencereler.randevuListesi, randevuListesiYokMesaji(), tarih);
}

} // namespace pedivo::frontdesk
