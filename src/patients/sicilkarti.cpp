/*
 * Holds one patient record of the register open for showing and editing, following the session's
 * shared cursor. The view reads and writes its boxes through metin and metinAyarla. m_degerler
 * holds the values as edited and m_okunan the values as loaded, so an update sends only the fields
 * that differ, each with its loaded value. The first edit moves the card from browsing (Gezinme)
 * to adding or correcting. kaydet checks the birth date, the protocol number and the required
 * names, then adds or updates and moves the cursor to the stored row.
 */
#include "patients/sicilkarti.h"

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

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <cmath>

namespace pedivo::patients {

namespace {

using common::Cevap;
using common::Dugmeler;
using common::Simge;

const QString kYer = QStringLiteral("hasta sicili");
const QString kResim = QStringLiteral("resim");
const QString kHastaKodu = QStringLiteral("hasta_kodu");
const QString kDogumTarihi = QStringLiteral("dogumtarihi");

// A stored value of the given kind that is empty, typed so that both engines take it.
QVariant bosDeger(SicilKarti::Tur tur)
{
    // Tarih, Telefon, Secim and text kinds all fall to a null QString; only Ondalik and Tamsayi
    // get null numbers.
    switch (tur) {
    case SicilKarti::Tur::Ondalik:
        return QVariant(QMetaType::fromType<double>());
    case SicilKarti::Tur::Tamsayi:
        return QVariant(QMetaType::fromType<int>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// Null and invalid count alike as empty; otherwise the values are compared as date, bytes, text or
// number, in that order, as soon as either side has that type. Example: int 12 against QString
// "12" compares texts and is equal; double 12 against QString "12.0" compares "12" with "12.0" and
// differs; int 12 against double 12.0 compares numbers and is equal.
bool esit(const QVariant &a, const QVariant &b)
{
    const bool aBos = a.isNull() || !a.isValid();
    const bool bBos = b.isNull() || !b.isValid();
    if (aBos || bBos)
        return aBos == bBos;
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// What a telephone box holds: empty when no digit was typed, otherwise what the box shows
// without the mask's blanks, as the front desk stores it ("(555) 123 45 67").
QString telefon(const QString &kutu)
{
    // Example: a box showing "(555) 12_ __ __" has digits; dropping the underscores leaves "(555)
    // 12" followed by two spaces, and cutting the trailing spaces gives "(555) 12". Inner spaces
    // stay.
    bool rakamVar = false;
    for (QChar c : kutu)
        rakamVar = rakamVar || c.isDigit();
    if (!rakamVar)
        return {};
    QString t = kutu;
    t.remove(u'*');
    t.remove(u'_');
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

} // namespace

const QList<SicilKarti::Alan> &SicilKarti::alanlar()
{
    // Built on the first call and kept for the life of the program, so the tr labels are
    // translated once, at that call. The record-number entry is skipped wherever values are
    // loaded, set or sent.
    static const QList<Alan> l = [] {
        const QStringList cinsiyet{tr("Kız"), tr("Erkek")};
        const QStringList kurum{tr("SSK"), tr("Bağ-Kur"), tr("Emekli Sandığı"), tr("Özel Sigorta"),
                                tr("Diğer")};
        return QList<Alan>{
            {QStringLiteral("hid"), tr("Kayıt No"), Tur::KayitNo},
            {QStringLiteral("hasta_kodu"), tr("Protokol No"), Tur::Metin, 16},
            {QStringLiteral("adi"), tr("Adı"), Tur::Metin, 16},
            {QStringLiteral("adi2"), tr("İkinci Adı"), Tur::Metin, 16},
            {QStringLiteral("soyadi"), tr("Soyadı"), Tur::Metin, 16},
            {QStringLiteral("anne"), tr("Anne Adı"), Tur::Metin, 16},
            {QStringLiteral("baba"), tr("Baba Adı"), Tur::Metin, 16},
            {QStringLiteral("evtel"), tr("Ev Telefonu"), Tur::Telefon, 20},
            {QStringLiteral("istel"), tr("İş Telefonu"), Tur::Telefon, 20},
            {QStringLiteral("ceptel"), tr("Cep Telefonu"), Tur::Telefon, 20},
            {QStringLiteral("dogumtarihi"), tr("Doğum Tarihi"), Tur::Tarih},
            {QStringLiteral("dogumkilo"), tr("Doğum Kilo"), Tur::Ondalik, 7, {}, tr("KG")},
            {QStringLiteral("dogumboy"), tr("Doğum Boy"), Tur::Ondalik, 7, {}, tr("CM")},
            {QStringLiteral("dogumbas"), tr("Doğum Baş Çev."), Tur::Ondalik, 7, {}, tr("CM")},
            {QStringLiteral("dogumsekli"), tr("Doğum Şekli"), Tur::Metin, 12},
            {QStringLiteral("kangrubu"), tr("Kan Grubu"), Tur::Metin, 12},
            {QStringLiteral("doktoru"), tr("Doktoru"), Tur::Metin, 40},
            {QStringLiteral("cinsiyeti"), tr("Cinsiyet"), Tur::Secim, 7, cinsiyet},
            {QStringLiteral("tckimlik"), tr("TC Kimlik No"), Tur::Ondalik, 11},
            {QStringLiteral("sosyalguvku"), tr("Sosyal Güvenlik Kurumu"), Tur::Secim, 16, kurum},
            {QStringLiteral("sosyalguv"), tr("Sosyal Güv.No:"), Tur::Ondalik, 15},
            {QStringLiteral("dogumhastahane"), tr("Doğum Yeri"), Tur::Metin, 20},
            {QStringLiteral("meslegi"), tr("Baba Meslek"), Tur::Metin, 10},
            {QStringLiteral("evadresi"), tr("Ev Adresi"), Tur::Metin, 40},
            {QStringLiteral("aciklama2"), tr("Ev Adresi Devamı"), Tur::Metin, 40},
            {QStringLiteral("ilce"), tr("Ev Adres İlçe"), Tur::Metin, 15},
            {QStringLiteral("il"), tr("Ev Adres İl"), Tur::Metin, 15},
            {QStringLiteral("evpostakodu"), tr("Ev Adres Post Kodu"), Tur::Tamsayi, 9},
            {QStringLiteral("isadresi"), tr("İş Adresi"), Tur::Metin, 40},
            {QStringLiteral("aciklama3"), tr("İş Adresi Devamı"), Tur::Metin, 40},
            {QStringLiteral("isilce"), tr("İş Adresi İlçe"), Tur::Metin, 15},
            {QStringLiteral("isil"), tr("İş Adresi İl"), Tur::Metin, 15},
            {QStringLiteral("ispostakodu"), tr("İş Adres Post Kodu"), Tur::Tamsayi, 9},
            {QStringLiteral("email"), tr("e-Mail Adresi"), Tur::Metin, 25},
            {QStringLiteral("web"), tr("web Adresi"), Tur::Metin, 30},
            {QStringLiteral("aciklama1"), tr("Açıklama"), Tur::Metin, 40},
            {QStringLiteral("alerji"), tr("Alerji"), Tur::UzunMetin},
            {QStringLiteral("ozgecmis"), tr("Özgeçmiş"), Tur::UzunMetin},
            {QStringLiteral("soygecmis"), tr("Soygeçmiş"), Tur::UzunMetin},
        };
    }();
    return l;
}

// A linear search over the static list, so the returned pointer stays valid; a name outside the
// list, such as kResim, gives nullptr, and metin and metinAyarla check for that.
const SicilKarti::Alan *SicilKarti::alan(const QString &ad)
{
    for (const Alan &a : alanlar())
        if (a.ad == ad)
            return &a;
    return nullptr;
}

QString SicilKarti::randevuKaydiYokMesaji()
{
    return tr("Randevu kaydı ekranı bu sürümde bağlı değil; randevuyu Ana Menü'den yeniden "
              "kaydedin.");
}

QString SicilKarti::muayeneEkraniYokMesaji()
{
    return tr("Muayene ekranı bu sürümde henüz bulunmuyor; muayene başlatılamadı.");
}

SicilKarti::SicilKarti(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       data::Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar),
      m_bildirici(&bildirici)
{
    Q_ASSERT(m_oturum.sicil());
    // Whoever moves the current patient (this card, the protocol list, the front desk), the
    // card shows where it stands; a change not stored here is dropped.
    connect(m_oturum.sicil(), &data::SicilImleci::konumDegisti, this, [this] { imlectenYukle(); });
    imlectenYukle();
}

data::SicilImleci &SicilKarti::sicil() const
{
    return *m_oturum.sicil();
}

void SicilKarti::imlectenYukle()
{
    // Any edit in progress is thrown away here, including a birth-date text that was never
    // checked.
    m_degerler.clear();
    m_tarihKutusu.reset();
    const data::SicilImleci &s = sicil();
    // An empty cursor leaves hid at -1 and no values; duzenlemeyeGec and sil read -1 as having no
    // current patient.
    m_hid = s.bos() ? -1 : s.hid();
    if (m_hid >= 0) {
        m_degerler.insert(QStringLiteral("hid"), m_hid);
        for (const Alan &a : alanlar()) {
            if (a.tur == Tur::KayitNo)
                continue;
            QVariant v = s.deger(a.ad);
            if (a.tur == Tur::Tarih)
                v = v.isNull() ? QVariant() : QVariant(data::tarihdegeri::gunOku(v));
            m_degerler.insert(a.ad, v);
        }
        // The photograph is not among alanlar, so it is loaded separately.
        m_degerler.insert(kResim, s.deger(kResim));
    }
    // This copy is the baseline that guncelle compares against to find the changed fields.
    m_okunan = m_degerler;
    m_durum = Durum::Gezinme;
    m_degisti = false;
    m_protokolYazilabilir = false;
    emit kayitDegisti();
    emit durumDegisti();
}

void SicilKarti::durumAyarla(Durum d, bool degisti)
{
    // Emits only when the state or the changed flag really differs.
    if (d == m_durum && degisti == m_degisti)
        return;
    m_durum = d;
    m_degisti = degisti;
    emit durumDegisti();
}

void SicilKarti::duzenlemeyeGec()
{
    // The first edit on a browsing card chooses adding when there is no current patient (hid -1)
    // and correcting otherwise; later edits keep the state and only mark it as changed.
    if (m_durum == Durum::Gezinme)
        durumAyarla(m_hid < 0 ? Durum::Ekleme : Durum::Duzenleme, true);
    else
        durumAyarla(m_durum, true);
}

QString SicilKarti::metin(const QString &ad) const
{
    const Alan *a = alan(ad);
    const QVariant v = m_degerler.value(ad);
    if (!a)
        return v.toString();
    switch (a->tur) {
    case Tur::KayitNo:
        return m_durum == Durum::Ekleme || v.isNull() ? QString() : v.toString();
    case Tur::Tarih:
        // While typed birth-date text waits for kaydet, the box shows that text rather than the
        // stored date.
        if (m_tarihKutusu)
            return *m_tarihKutusu;
        return v.isNull() ? QString() : common::tarihMetni(v.toDate());
    case Tur::Ondalik:
        // A typed null from bosDeger shows an empty box, not 0.
        return v.isNull() || !v.isValid() ? QString() : common::genelSayi(v.toDouble());
    case Tur::Tamsayi:
        return v.isNull() || !v.isValid() ? QString() : QString::number(v.toLongLong());
    default:
        return v.isNull() ? QString() : v.toString();
    }
}

void SicilKarti::metinAyarla(const QString &ad, const QString &metin)
{
    const Alan *a = alan(ad);
    // The protocol number can be written only after yeniKayit or otomatikKod has set
    // m_protokolYazilabilir; every reload clears it again.
    if (!a || a->tur == Tur::KayitNo || (ad == kHastaKodu && !m_protokolYazilabilir))
        return;
    QVariant v;
    switch (a->tur) {
    case Tur::Tarih:
        // The text is only held here; dogumTarihiniDenetle parses it when saving, so a half-typed
        // date is not rejected while it is being typed.
        m_tarihKutusu = metin;
        duzenlemeyeGec();
        return;
    case Tur::Telefon: {
        const QString t = telefon(metin);
        v = t.isEmpty() ? bosDeger(a->tur) : QVariant(t);
        break;
    }
    case Tur::Ondalik: {
        bool tamam = false;
        // A comma is read as the decimal point, so "3,25" becomes 3.25; text that still fails,
        // such as "1.234,5" turned into "1.234.5", stores a typed null.
        const double d = QString(metin).replace(u',', u'.').toDouble(&tamam);
        v = tamam ? QVariant(d) : bosDeger(a->tur);
        break;
    }
    case Tur::Tamsayi: {
        bool tamam = false;
        // An empty box, a non-digit or a number outside int's range fails, and a typed null int is
        // stored.
        const int i = metin.toInt(&tamam);
        v = tamam ? QVariant(i) : bosDeger(a->tur);
        break;
    }
    default:
        // Metin, Secim and UzunMetin land here; an empty box stores a typed null QString.
        v = metin.isEmpty() ? bosDeger(a->tur) : QVariant(metin);
    }
    m_degerler.insert(ad, v);
    duzenlemeyeGec();
}

bool SicilKarti::birakmayiSor()
{
    if (!m_degisti)
        return true;
    return m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"),
                          Dugmeler::EvetHayir, Simge::Yok) == Cevap::Evet;
}

std::optional<QString> SicilKarti::sonrakiNo()
{
    QString sonKod;
    // When no next number can be made, sonKod carries the code the repository reported, and the
    // message is built from it.
    const std::optional<QString> no = data::HastaDeposu::okumaIcin(m_db).sonrakiNo(&sonKod);
    if (!no)
        m_mesajlar.hata(common::sayiDegilMesaji(sonKod));
    return no;
}

bool SicilKarti::yeniKayit()
{
    try {
        // The question comes before the cursor moves, so a refusal leaves the card and its edits
        // untouched.
        if (!birakmayiSor())
            return false;
        if (!sicil().son())
            imlectenYukle(); // an empty register: the changes are dropped all the same
        const std::optional<QString> no = sonrakiNo();
        if (!no)
            return false;
        m_protokolYazilabilir = true;
        // Only doktoru, filled with the signed-in user's full name, and the new number are set;
        // every other field starts empty.
        m_degerler.clear();
        m_tarihKutusu.reset();
        m_degerler.insert(QStringLiteral("doktoru"), m_oturum.kullanici().tamAdi());
        m_degerler.insert(kHastaKodu, *no);
        m_durum = Durum::Ekleme;
        // Marked as changed from the start, so birakmayiSor asks before a new card is dropped.
        m_degisti = true;
        emit kayitDegisti();
        emit durumDegisti();
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool SicilKarti::yeniKayit(const data::Hasta &h)
{
    if (!yeniKayit())
        return false;
    auto koy = [this](const QString &ad, const QString &deger) {
        // Empty fields leave the card's values alone, so a front-desk record without a number or a
        // doctor keeps the generated number and the user's name.
        if (!deger.isEmpty())
            m_degerler.insert(ad, deger);
    };
    koy(kHastaKodu, h.hastaKodu);
    koy(QStringLiteral("doktoru"), h.doktoru);
    koy(QStringLiteral("adi"), h.adi);
    koy(QStringLiteral("adi2"), h.adi2);
    koy(QStringLiteral("soyadi"), h.soyadi);
    koy(QStringLiteral("evtel"), telefon(h.evtel));
    koy(QStringLiteral("istel"), telefon(h.istel));
    koy(QStringLiteral("ceptel"), telefon(h.ceptel));
    koy(QStringLiteral("ozgecmis"), h.ozgecmis);
    // An invalid date leaves the birth date empty.
    if (h.dogumTarihi.isValid())
        m_degerler.insert(kDogumTarihi, h.dogumTarihi);
    emit kayitDegisti();
    return true;
}

bool SicilKarti::otomatikKod()
{
    // Only while adding or correcting; a browsing card gets no number.
    if (m_durum == Durum::Gezinme)
        return false;
    try {
        const std::optional<QString> no = sonrakiNo();
        if (!no)
            return false;
        m_protokolYazilabilir = true;
        m_degerler.insert(kHastaKodu, *no);
        durumAyarla(m_durum, true);
        emit alanDegisti(kHastaKodu);
        emit durumDegisti();
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

std::optional<QString> SicilKarti::kodKayitli(const QString &kod) const
{
    // Another patient's: the patient on the card may keep their own number.
    return data::HastaDeposu::okumaIcin(m_db).ayniNumara(kod,
                                                         m_durum == Durum::Ekleme ? -1 : m_hid);
}

// A number already given: the card says so and proposes the next free number in its place.
void SicilKarti::mukerrerKod(const QString &kod)
{
    // The warning names the number as it came in. A replacement is proposed only when a next
    // number can be had; otherwise the box keeps the duplicate.
    QString mesaj = tr("Mükerrer hasta kodu kullanamazsınız! %1 kayıtlarda mevcut!").arg(kod);
    if (const auto no = data::HastaDeposu::okumaIcin(m_db).sonrakiNo()) {
        m_degerler.insert(kHastaKodu, *no);
        emit alanDegisti(kHastaKodu);
        mesaj += QLatin1Char('\n') + tr("Önerilen protokol numarası: %1").arg(*no);
    }
    m_mesajlar.uyari(mesaj);
}

int SicilKarti::ekle()
{
    const auto sonuc =
        data::HastaDeposu(m_db, *m_bildirici).ekle(data::Hasta::alanlardan(m_degerler), resim());
    // metin reads the refused number before mukerrerKod replaces it with the proposal; kaydet
    // stops when the returned hid is negative.
    if (sonuc.kodAlinmis) // given to another patient by another workstation since the check
        mukerrerKod(metin(kHastaKodu));
    return sonuc.hid;
}

bool SicilKarti::guncelle()
{
    QList<data::IyimserGuncelleme::Degisiklik> degisiklikler;
    // A field is added only when esit finds it differs from its loaded value. The old side is
    // replaced by the kind's typed empty when it was never loaded (invalid), and the new side when
    // it is null or invalid. Example: a field loaded null and still null sends nothing; adi
    // changed from A to B sends (adi, A, B).
    auto ekle = [&](const QString &ad, const QVariant &bos) {
        const QVariant yeni = m_degerler.value(ad);
        const QVariant okunan = m_okunan.value(ad);
        if (!esit(okunan, yeni))
            degisiklikler.append({ad, okunan.isValid() ? okunan : bos,
                                  yeni.isValid() && !yeni.isNull() ? yeni : bos});
    };
    for (const Alan &a : alanlar())
        if (a.tur != Tur::KayitNo)
            ekle(a.ad, bosDeger(a.tur));
    // The photograph is compared and sent as bytes, with a null QByteArray as its empty.
    ekle(kResim, QVariant(QMetaType::fromType<QByteArray>()));

    const auto sonuc = data::HastaDeposu(m_db, *m_bildirici).guncelle(m_hid, degisiklikler);
    if (!sonuc.yazildi) {
        // Someone else changed or deleted the patient meanwhile: the card shows the record as
        // it stands now (or the neighbouring one).
        m_mesajlar.uyari(sonuc.mesaj());
        m_protokolYazilabilir = false;
        sicil().yenile();
        // When the refresh leaves the register empty, the card is reloaded directly so that it
        // shows empty.
        if (sicil().bos())
            imlectenYukle();
        return false;
    }
    return true;
}

bool SicilKarti::kaydet()
{
    try {
        // The birth date comes first because it may rewrite the stored date from the typed text,
        // and a bad date stops the save before anything else is asked.
        if (!dogumTarihiniDenetle())
            return false;
        // A new number (a new patient's, or a renumbered one's) is read by the register's
        // rule and must not be another patient's in any spelling: "12 " and "012" cannot
        // stand beside 12. A patient kept under an older number keeps it while it is not
        // changed.
        if (m_durum == Durum::Ekleme ||
            (m_durum == Durum::Duzenleme &&
             !esit(m_okunan.value(kHastaKodu), m_degerler.value(kHastaKodu)))) {
            // The typed number is read by the register's rule; the no.no it gives back is the form
            // that is then checked for duplicates and stored.
            const data::ProtokolNo no =
                data::HastaDeposu::okumaIcin(m_db).protokolNoOku(metin(kHastaKodu));
            if (no.durum == data::ProtokolNo::Durum::Gecersiz) {
                m_mesajlar.uyari(no.mesaj());
                return false;
            }
            if (const auto kayitli = kodKayitli(no.no)) {
                mukerrerKod(*kayitli);
                return false;
            }
            m_degerler.insert(kHastaKodu, no.no);
        }
        if (m_durum == Durum::Gezinme)
            return false; // nothing changed: nothing to store
        // The number, first name and surname are required; every other field may stay empty.
        if (metin(kHastaKodu).trimmed().isEmpty() || metin(QStringLiteral("adi")).isEmpty() ||
            metin(QStringLiteral("soyadi")).isEmpty()) {
            m_mesajlar.uyari(tr("Hasta Kodu, Adı ve Soyadı kısımlarını boş geçemezsiniz!"));
            return false;
        }
        int hid = m_hid;
        if (m_durum == Durum::Ekleme) {
            hid = ekle();
            if (hid < 0)
                return false;
        } else if (!guncelle()) {
            return false;
        }
        m_protokolYazilabilir = false;
        // The cursor moves to the stored row; if it cannot, the card is reloaded from wherever the
        // cursor stands.
        if (!sicil().git(hid))
            imlectenYukle();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    // Runs only after a successful save, and only when the appointment screen opened the card; the
    // caller mark is cleared before the callback runs.
    if (m_oturum.ozlukCagiran == common::Cagiran::RKayit) {
        m_oturum.ozlukCagiran = common::Cagiran::Yok;
        if (m_randevuyaKaydet)
            m_randevuyaKaydet();
        else
            m_mesajlar.uyari(randevuKaydiYokMesaji());
    }
    return true;
}

bool SicilKarti::vazgec()
{
    // Asks even when nothing changed, unlike birakmayiSor.
    if (m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"), Dugmeler::EvetHayir,
                       Simge::Yok) != Cevap::Evet)
        return false;
    m_protokolYazilabilir = false;
    imlectenYukle();
    return true;
}

// hareket is one of SicilImleci's move methods, called on the shared cursor; its result says
// whether the cursor moved.
bool SicilKarti::git(bool (data::SicilImleci::*hareket)())
{
    try {
        if (!birakmayiSor())
            return false;
        m_protokolYazilabilir = false;
        // An edited card is first reset to the loaded record and to browsing.
        if (m_durum != Durum::Gezinme)
            imlectenYukle();
        const bool tasindi = (sicil().*hareket)();
        emit durumDegisti();
        return tasindi;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool SicilKarti::ilkKayit()
{
    return git(&data::SicilImleci::ilk);
}

bool SicilKarti::sonrakiKayit()
{
    return git(&data::SicilImleci::sonraki);
}

bool SicilKarti::oncekiKayit()
{
    return git(&data::SicilImleci::onceki);
}

bool SicilKarti::sonKayit()
{
    return git(&data::SicilImleci::son);
}

bool SicilKarti::sil()
{
    if (m_durum == Durum::Gezinme && m_hid < 0)
        return false; // an empty register: nothing to delete
    if (m_mesajlar.sor(tr("Kayıt silinsin mi?"), Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet)
        return false;
    // This second question asks whether to cancel, so only a No answer goes on to delete.
    if (m_mesajlar.sor(tr("Kayıt silinirse bir daha bu kayda ulaşamayacaksınız?Silme işlemini "
                          "kesmek istermisiniz?"),
                       Dugmeler::EvetHayir, Simge::Yok) != Cevap::Hayir)
        return false;
    m_protokolYazilabilir = false;
    // A card in Ekleme state has no stored row, so nothing reaches the repository.
    if (m_durum == Durum::Ekleme) {
        imlectenYukle(); // a patient not stored yet is simply dropped
        return true;
    }
    try {
        // The register row alone: the patient's examinations, appointments, vaccinations and
        // account lines stay under the protocol number.
        data::HastaDeposu(m_db, *m_bildirici).sil(m_hid);
        // The refreshed cursor decides which patient is shown next; an emptied register is shown
        // through a direct reload.
        sicil().yenile();
        if (sicil().bos())
            imlectenYukle();
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

bool SicilKarti::protokolListeleri(bool *birakildi)
{
    // birakildi tells the caller whether unsaved edits were dropped; false is returned only when
    // the user chooses to keep them.
    if (birakildi)
        *birakildi = false;
    if (m_degisti) {
        if (!birakmayiSor())
            return false;
        imlectenYukle();
        if (birakildi)
            *birakildi = true;
    }
    m_protokolYazilabilir = false;
    emit durumDegisti();
    return true;
}

bool SicilKarti::kapat()
{
    // Closing asks only when a name box holds text, so a card with no name typed closes without a
    // question.
    if (acik()) {
        const bool adlarBos = metin(QStringLiteral("adi")).isEmpty() &&
                              metin(QStringLiteral("adi2")).isEmpty() &&
                              metin(QStringLiteral("soyadi")).isEmpty();
        if (!adlarBos && m_mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"),
                                        Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet)
            return false;
        const bool yeniydi = m_durum == Durum::Ekleme;
        m_protokolYazilabilir = false;
        data::dene(m_mesajlar, [&] {
            // A dropped new patient leaves the last patient current; a dropped correction
            // leaves the patient that was being corrected.
            if (!yeniydi || !sicil().son())
                imlectenYukle();
        });
    }
    // Checked on every close that gets this far, also when the card was not open.
    if (m_oturum.ozlukCagiran == common::Cagiran::Muayene) {
        m_oturum.ozlukCagiran = common::Cagiran::Yok;
        if (m_muayeneyeDon)
            m_muayeneyeDon();
        else
            m_mesajlar.uyari(muayeneEkraniYokMesaji());
    }
    return true;
}

void SicilKarti::yenile()
{
    // Only while browsing, so a refresh never overwrites values being edited.
    if (m_durum != Durum::Gezinme)
        return;
    data::dene(m_mesajlar, [&] { sicil().yenile(); });
}

bool SicilKarti::resimEkle(const QString &dosya)
{
    // The size is measured in units of 5,120 bytes: up to 50 of them (256,000 bytes).
    const double birim = QFileInfo(dosya).size() / 5120.0;
    // Example: a 300,000-byte file is 58.59375 units, which is over 50; the message shows it
    // rounded to two places, 58.59. A missing file measures 0, passes this check and then fails to
    // open.
    if (birim > 50) {
        m_mesajlar.uyari(tr("Resim Boyutu ") + common::genelSayi(std::round(birim * 100) / 100) +
                         tr(" KB") + tr(" 50 KB tan büyük resim yüklemesi yapamazsınız!"));
        return false;
    }
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        m_mesajlar.hata(tr("Resim dosyası okunamadı: %1").arg(f.errorString()));
        return false;
    }
    // The file's bytes are held in the card and reach the database only through kaydet.
    m_degerler.insert(kResim, f.readAll());
    duzenlemeyeGec();
    emit alanDegisti(kResim);
    return true;
}

void SicilKarti::resimSil()
{
    // A typed null QByteArray rather than a removed key, so guncelle sees a change from a stored
    // photograph and sends a typed empty.
    m_degerler.insert(kResim, QVariant(QMetaType::fromType<QByteArray>()));
    duzenlemeyeGec();
    emit alanDegisti(kResim);
}

QDate SicilKarti::dogumTarihiOku(const QString &kutu, bool *bos)
{
    auto rakamlar = [&kutu](int bas, int uzunluk) {
        QString r;
        for (QChar c : kutu.mid(bas, uzunluk))
            if (c.isDigit())
                r += c;
        return r;
    };
    // Fixed places of a dd.mm.yyyy mask: the day at 0–1, the month at 3–4 and the year at 6–9;
    // only the digits of each slot are kept.
    const QString gun = rakamlar(0, 2);
    const QString ay = rakamlar(3, 2);
    const QString yil = rakamlar(6, 4);
    // bos is true only when no slot holds a digit, which dogumTarihiniDenetle treats as a cleared
    // date.
    if (bos)
        *bos = gun.isEmpty() && ay.isEmpty() && yil.isEmpty();
    // The year needs all four places, except that a year below 100 is read as 20xx.
    if (gun.isEmpty() || ay.isEmpty() || yil.isEmpty() || yil.size() == 3)
        return {};
    int y = yil.toInt();
    if (y < 100)
        y += 2000;
    // Example: "05.03.24__" gives 05, 03 and 24, read as 2024, and "05.03.2024" is parsed;
    // "05.03.198_" has a three-digit year and gives an invalid date. Whether the day and month are
    // in range is left to metindenTarih.
    return common::metindenTarih(QStringLiteral("%1.%2.%3")
                                     .arg(gun.toInt(), 2, 10, QLatin1Char('0'))
                                     .arg(ay.toInt(), 2, 10, QLatin1Char('0'))
                                     .arg(y, 4, 10, QLatin1Char('0')));
}

bool SicilKarti::dogumTarihiniDenetle()
{
    if (!m_tarihKutusu)
        return true;
    bool bos = false;
    const QDate tarih = dogumTarihiOku(*m_tarihKutusu, &bos);
    // The text is used up here whatever the outcome; an invalid date is stored as null, so after
    // the warning the box shows empty.
    m_tarihKutusu.reset();
    m_degerler.insert(kDogumTarihi, tarih.isValid() ? QVariant(tarih) : QVariant());
    emit alanDegisti(kDogumTarihi);
    if (!bos && !tarih.isValid()) {
        m_mesajlar.uyari(tr("Doğum tarihi geçerli formatta değil"));
        return false;
    }
    return true;
}

} // namespace pedivo::patients
