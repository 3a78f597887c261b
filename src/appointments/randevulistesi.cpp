/*
 * Lists the open appointments of a date range through a paged model, and builds the same condition
 * again for the grid, the printout and the spreadsheet, so all three show the same rows in the
 * same order. sorgula checks the dates, opens the model and only then remembers the condition.
 * yenile, tumSatirlar, rapor and xlsxYaz all work from that remembered condition, so before the
 * first successful query they list nothing. Deleting and handing an appointment over both read the
 * row again by key through ZiyaretDeposu, because it may have been closed or removed on another
 * computer since the list was read.
 */
#include "appointments/randevulistesi.h"

#include "common/mesajlar.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/hastadeposu.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "data/ziyaretdeposu.h"
#include "reports/tabloaktarimi.h"

namespace pedivo::appointments {

namespace {

using common::Cevap;
using common::Dugmeler;
using common::Simge;
using patients::SayfaliModel;

// Passed to satirlariOku together with the query when every row is read for the printout and the
// export.
const QString kYer = QStringLiteral("randevu listesi");
// rid, the model's key, comes last to break ties between appointments at the same date and time,
// so the grid's pages and the full read for printing agree on the order.
const QString kSiralama = QStringLiteral("randevutarihi, randevusaati, rid");

// The open state: no examination, arrival or closing recorded.
const QString kAcik = QStringLiteral("(muayenekodu IS NULL OR muayenekodu < 1)");

// Worked case: a range of the single day D gives D 00:00 <= randevutarihi < (D+1) 00:00. The
// open-state test comes first and every value is bound as a parameter; no user text goes into the
// SQL.
patients::ListeSorgusu listeSorgusu(const RandevuKosulu &k)
{
    // From the first day 00:00 up to, not including, the day after the last day: a stored
    // date with a time part on the last day is still in.
    patients::ListeSorgusu s;
    s.kosul = kAcik + QStringLiteral(" AND randevutarihi >= :ilk AND randevutarihi < :son");
    s.degerler.insert(QStringLiteral(":ilk"), data::tarihdegeri::yaz(k.ilk.startOfDay()));
    s.degerler.insert(QStringLiteral(":son"),
                      data::tarihdegeri::yaz(k.son.addDays(1).startOfDay()));
    // Without a doctor the date range alone decides; with one, the stored value must equal it
    // exactly.
    if (k.doktor) {
        s.kosul += QStringLiteral(" AND doktoru = :doktor");
        s.degerler.insert(QStringLiteral(":doktor"), *k.doktor);
    }
    s.siralama = kSiralama;
    return s;
}

// Uses the class's own translation context, so these free helpers share the translations of
// RandevuListesi's tr.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::appointments::RandevuListesi", s);
}

// What became of an appointment that is no longer open.
QString kapaliMesaji(data::ZiyaretDeposu::AcikSilme d)
{
    using D = data::ZiyaretDeposu::AcikSilme;
    // Silindi gets an empty text. sil calls this only when the result is not Silindi, and devir
    // only with Yok.
    switch (d) {
    case D::Yok:
        return tr("Bu randevu başka bir bilgisayarda silinmiş; liste yenilendi.");
    case D::Geldi:
        return tr("Bu randevunun hastası başka bir bilgisayarda gelmiş olarak kaydedildi; "
                  "randevu silinmedi.");
    case D::Muayene:
        return tr("Bu randevunun muayenesi yapıldı; randevu silinmedi.");
    case D::Gerceklesti:
        return tr("Bu randevu başka bir bilgisayarda gerçekleşti olarak kapatıldı; randevu "
                  "silinmedi.");
    case D::Silindi:
        break;
    }
    return {};
}

// nullopt means the row exists and is still open. For example, no row gives Yok, NULL or 0 gives
// open, kGeldi or kMuayenede give Geldi, kGerceklesti gives Gerceklesti, and any other value of 1
// or more gives Muayene. The specific states are tested before that fallback, so their order
// matters.
std::optional<data::ZiyaretDeposu::AcikSilme> kapaliDurum(const std::optional<QSqlRecord> &k)
{
    using D = data::ZiyaretDeposu::AcikSilme;
    if (!k)
        return D::Yok;
    const QVariant d = k->value(QStringLiteral("muayenekodu"));
    // The same test as kAcik in the SQL, so a row the query listed as open is also judged open
    // here.
    if (d.isNull() || d.toInt() < 1)
        return std::nullopt;
    if (d.toInt() == data::durum::kGeldi || d.toInt() == data::durum::kMuayenede)
        return D::Geldi;
    if (d.toInt() == data::durum::kGerceklesti)
        return D::Gerceklesti;
    return D::Muayene;
}

} // namespace

// One row for printing or export. tumSatirlar fills it from the column positions it reads.
struct RandevuListesi::Satir {
    QDate tarih;
    QTime saat;
    QString adi, soyadi, sikayet, not_, doktor, evTel, cepTel;
    QDateTime kayitTarihi;
};

// The column order given to the model must match the Sutun enum in the header. "not" is quoted
// because NOT is an SQL keyword.
RandevuListesi::RandevuListesi(QSqlDatabase db, common::Mesajlar &mesajlar,
                               data::Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_db(std::move(db)), m_mesajlar(mesajlar), m_bildirici(&bildirici)
{
    using B = SayfaliModel::Bicim;
    m_model = new SayfaliModel(m_db, QStringLiteral("randevu"), QStringLiteral("rid"),
                               {{QStringLiteral("hastaadi"), tr("Adı"), B::Metin},
                                {QStringLiteral("hastasoyadi"), tr("Soyadı"), B::Metin},
                                {QStringLiteral("randevutarihi"), tr("Randevu Tarihi"), B::Tarih},
                                {QStringLiteral("randevusaati"), tr("Saati"), B::Saat},
                                {QStringLiteral("kayittarihi"), tr("Kayit Tarihi"), B::Tarih},
                                {QStringLiteral("sikayeti"), tr("Şikayeti"), B::Metin},
                                {QStringLiteral("\"not\""), tr("Not"), B::Metin},
                                {QStringLiteral("doktoru"), tr("Doktoru"), B::Metin},
                                {QStringLiteral("evtelefonu"), tr("Ev Telefonu"), B::Metin},
                                {QStringLiteral("ceptel"), tr("Cep Telefonu"), B::Metin}},
                               this);
    // Appointments booked, changed or deleted anywhere in the program show up at once.
    connect(m_bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        // Other notice kinds are ignored, so changes that touch no appointment do not re-query the
        // list.
        if (t == data::Bildirici::Tur::Randevu || t == data::Bildirici::Tur::TumVeriler)
            yenile();
    });
}

QString RandevuListesi::tarihSirasiMesaji()
{
    return tr("İlk tarih son tarihten sonra olamaz!");
}

QString RandevuListesi::bosListeMesaji()
{
    return tr("Listede randevu yok.");
}

// Invalid or reversed dates are refused before the model is touched. m_kosul changes only after ac
// succeeds, so after a failed query the printout and export still use the previous condition.
bool RandevuListesi::sorgula(const RandevuKosulu &k)
{
    if (!k.ilk.isValid() || !k.son.isValid() || k.ilk > k.son) {
        m_mesajlar.uyari(tarihSirasiMesaji());
        return false;
    }
    try {
        m_model->ac(listeSorgusu(k));
        m_kosul = k;
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

void RandevuListesi::yenile()
{
    // Before the first query there is nothing to refresh.
    if (!m_model->acik())
        return;
    data::dene(m_mesajlar, [&] { m_model->yenile(); });
}

bool RandevuListesi::sil(int satir)
{
    const int rid = m_model->anahtar(satir);
    if (rid < 0)
        return false; // an empty list: nothing happens
    if (m_mesajlar.sor(tr("Kayıt silinsin mi?"), Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet)
        return false;
    // The second question asks whether to stop the deletion, so it is Hayir that lets the deletion
    // go on.
    if (m_mesajlar.sor(tr("Kayıt silinirse bir daha bu kayda ulaşamayacaksınız?Silme işlemini "
                          "kesmek istermisiniz?"),
                       Dugmeler::EvetHayir, Simge::Yok) != Cevap::Hayir)
        return false;
    data::ZiyaretDeposu::AcikSilme sonuc;
    if (!data::dene(m_mesajlar,
                    [&] { sonuc = data::ZiyaretDeposu(m_db, *m_bildirici).acikRandevuyuSil(rid); }))
        return false;
    // The list is refreshed whatever the outcome: a row found closed or already gone is stale in
    // the grid too.
    yenile();
    // Any outcome other than Silindi gives false, so the window does not move the cursor as it
    // does after a real deletion.
    if (sonuc != data::ZiyaretDeposu::AcikSilme::Silindi) {
        m_mesajlar.uyari(kapaliMesaji(sonuc));
        return false;
    }
    return true;
}

std::optional<RandevuDevri> RandevuListesi::devir(int satir)
{
    const int rid = m_model->anahtar(satir);
    if (rid < 0)
        return std::nullopt; // an empty list: nothing happens
    try {
        // Read fresh by key rather than taken from the grid, so a change made elsewhere since the
        // listing counts.
        const auto k =
            data::ZiyaretDeposu(m_db, *m_bildirici).oku(data::ZiyaretTablosu::Randevu, rid);
        // A vanished appointment gets its specific message. Every other closed state gets one
        // general refusal.
        if (const auto kapali = kapaliDurum(k)) {
            yenile();
            m_mesajlar.uyari(*kapali == data::ZiyaretDeposu::AcikSilme::Yok
                                 ? kapaliMesaji(*kapali)
                                 : tr("Bu randevu artık açık değil; değiştirilemez. Liste "
                                      "yenilendi."));
            return std::nullopt;
        }
        // k is dereferenced only here, after kapaliDurum returned nullopt, which happens only when
        // the row exists.
        auto metin = [&k](const char *sutun) {
            return k->value(QString::fromLatin1(sutun)).toString();
        };
        RandevuDevri d;
        d.rid = rid;
        // Trimmed before the register lookup. An empty code means the appointment was given
        // without a protocol number.
        d.hastaKodu = metin("hasta_kodu").trimmed();
        d.tarih = data::tarihdegeri::gunOku(k->value(QStringLiteral("randevutarihi")));
        d.saat = data::tarihdegeri::saatOku(k->value(QStringLiteral("randevusaati")));
        // The appointment's own telephone column. For a patient who is not registered, the same
        // column also fills evTel.
        d.randevuTel = metin("evtelefonu");
        d.sikayet = metin("sikayeti");
        d.doktor = metin("doktoru");
        const auto hasta = data::HastaDeposu::okumaIcin(m_db).kodla(d.hastaKodu);
        if (!hasta && !d.hastaKodu.isEmpty()) {
            // The patient was deleted from the register (or never was under this number):
            // nothing goes to the front desk, the list stays as it is.
            m_mesajlar.uyari(tr("Bu kodla kayıtlı protokol bulunamadı! "));
            return std::nullopt;
        }
        if (hasta) {
            d.kayitli = true;
            d.hastaKodu = hasta->hastaKodu; // as the register keeps it
            d.adi = hasta->adi;
            d.adi2 = hasta->adi2;
            d.soyadi = hasta->soyadi;
            d.evTel = hasta->evtel;
            d.isTel = hasta->istel;
            d.cepTel = hasta->ceptel;
            d.dogumTarihi = hasta->dogumTarihi;
        } else {
            // An appointment given without a protocol number, to a person not in the
            // register: the appointment's own name and telephones.
            d.adi = metin("hastaadi");
            d.soyadi = metin("hastasoyadi");
            d.evTel = metin("evtelefonu");
            d.cepTel = metin("ceptel");
        }
        return d;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return std::nullopt;
    }
}

// An empty list before any query. Otherwise every row is read with the grid's own condition and
// order.
QList<RandevuListesi::Satir> RandevuListesi::tumSatirlar() const
{
    QList<Satir> l;
    if (!m_kosul)
        return l;
    const patients::ListeSorgusu q = listeSorgusu(*m_kosul);
    // Through the list store, as the grid's pages: the same condition and order.
    patients::SayfaliModel::satirlariOku(
        m_db, QStringLiteral("randevu"),
        {QStringLiteral("randevutarihi"), QStringLiteral("randevusaati"),
         QStringLiteral("hastaadi"), QStringLiteral("hastasoyadi"), QStringLiteral("sikayeti"),
         QStringLiteral("\"not\""), QStringLiteral("doktoru"), QStringLiteral("evtelefonu"),
         QStringLiteral("ceptel"), QStringLiteral("kayittarihi")},
        q, kYer, [&l](const QVariantList &d) {
            Satir r;
            // The positions d.at(0) to d.at(9) follow the column list given above, and the two
            // must change together.
            r.tarih = data::tarihdegeri::gunOku(d.at(0));
            r.saat = data::tarihdegeri::saatOku(d.at(1));
            r.adi = d.at(2).toString();
            r.soyadi = d.at(3).toString();
            r.sikayet = d.at(4).toString();
            r.not_ = d.at(5).toString();
            r.doktor = d.at(6).toString();
            r.evTel = d.at(7).toString();
            r.cepTel = d.at(8).toString();
            // Read with its time part, unlike the appointment date, because the export writes this
            // column as date and time.
            r.kayitTarihi = data::tarihdegeri::oku(d.at(9));
            l << r;
            return true;
        });
    return l;
}

// The three fixed columns keep their widths; ADI, SOYADI and ŞİKAYETİ share the rest in the ratio
// 1 : 1 : 1.6. Only the home telephone is printed. Before any query there are no filter lines, no
// rows and a total of 0.
common::RaporTanimi RandevuListesi::rapor(const common::RaporBasligi &firma) const
{
    common::RaporTanimi r(tr("RANDEVU LİSTESİ"), firma);
    r.konu = tr("Randevu Takip Kartları");
    r.sabitSutun(tr("TARİH"), 26);
    r.sabitSutun(tr("SAAT"), 13);
    r.sutun(tr("ADI"), 1);
    r.sutun(tr("SOYADI"), 1);
    // Long complaints wrap inside their column instead of being cut off.
    r.sutun(tr("ŞİKAYETİ"), 1.6).kaydir = true;
    r.sabitSutun(tr("TELEFONU"), 32);
    if (m_kosul) {
        r.ekSatir(tr("Tarih Aralığı"), common::tarihMetni(m_kosul->ilk) + QStringLiteral(" - ") +
                                           common::tarihMetni(m_kosul->son));
        if (m_kosul->doktor)
            r.ekSatir(tr("Doktoru"), *m_kosul->doktor);
    }
    const QList<Satir> l = tumSatirlar();
    for (const Satir &s : l)
        r.satir({common::tarihMetni(s.tarih), common::saatMetni(s.saat), s.adi, s.soyadi, s.sikayet,
                 s.evTel});
    r.ozet(tr("Toplam Randevu"), QString::number(l.size()));
    return r;
}

// tumSatirlar can throw, and that is caught here and turned into false plus the engine's message,
// whereas rapor lets the exception reach its caller. Dates and times stay typed values so the
// Tarih, Saat and TarihSaat columns can write them as such.
bool RandevuListesi::xlsxYaz(const QString &yol, QString *hata) const
{
    using T = reports::AktarimSayfasi::Tur;
    reports::AktarimSayfasi s;
    s.ad = tr("Randevular");
    s.sutunlar = {{tr("Adı"), T::Metin, 16},
                  {tr("Soyadı"), T::Metin, 16},
                  {tr("Randevu Tarihi"), T::Tarih, 14},
                  {tr("Saati"), T::Saat, 8},
                  {tr("Kayit Tarihi"), T::TarihSaat, 17},
                  {tr("Şikayeti"), T::Metin, 30},
                  {tr("Not"), T::Metin, 20},
                  {tr("Doktoru"), T::Metin, 20},
                  {tr("Ev Telefonu"), T::Metin, 17},
                  {tr("Cep Telefonu"), T::Metin, 17}};
    try {
        const QList<Satir> l = tumSatirlar();
        for (const Satir &r : l)
            s.satirlar.append(QVariantList{r.adi, r.soyadi, r.tarih, r.saat, r.kayitTarihi,
                                           r.sikayet, r.not_, r.doktor, r.evTel, r.cepTel});
        // The totals line: a label in the first column and the row count in the second.
        s.toplamlar.append(QVariantList{tr("Toplam Randevu"), int(l.size())});
    } catch (const data::VeriHatasi &e) {
        if (hata)
            *hata = e.motorMesaji();
        return false;
    }
    return reports::TabloAktarimi::yaz({s}, yol, hata);
}

} // namespace pedivo::appointments
