/*
 * Implements the paged list model and the report that owns three such lists. After `ac`, a list
 * holds only the ordered keys of its rows; cells are fetched from the store a page of keys at a
 * time, converted to typed values and cached, with the least recently used page dropped once more
 * than `kTutulanSayfa` are held. `GenelRapor` builds the examination, account and vaccination
 * lists with fixed column sets, reruns them for a condition, gathers per-name counts and money
 * sums from the store, and records in `m_kosullar` the condition each list was last run with.
 * `rapor` and `aktarimSayfalari` read that record, the totals and the lists to build the printed
 * and exported output. `YapilanMuayene` also reruns the other two lists, so one call refreshes all
 * three.
 */
#include "reports/genelrapor.h"

#include "common/tarih.h"
#include "data/tarihdegeri.h"

namespace pedivo::reports {

namespace {

using common::Tutar;

// With 200-row pages, a list holds at most 1,600 converted rows; reading a ninth page evicts the
// least recently used one.
constexpr int kTutulanSayfa = 8;

// A free function has no class `tr`, so the helpers here translate under the report class's
// context explicitly.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::reports::GenelRapor", s);
}

// First name and surname, an empty part leaving the other whole.
QString adSoyad(const QVariant &adi, const QVariant &soyadi)
{
    QStringList l;
    // Parts are trimmed and blanks dropped: " Ayşe " and "" give "Ayşe", and two blanks give an
    // empty string rather than a lone space.
    for (const QVariant &v : {adi, soyadi})
        if (const QString s = v.toString().trimmed(); !s.isEmpty())
            l << s;
    return l.join(u' ');
}

// Used for the names of the counts, so a null or blank name still gets a visible label in the
// print and the export.
QString adiVeyaBelirsiz(const QVariant &v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? tr("(belirtilmemiş)") : s;
}

} // namespace

// ---- one list ---------------------------------------------------------------------------

GenelRaporListesi::GenelRaporListesi(const GenelRaporDeposu &depo, GenelRaporDeposu::Liste liste,
                                     QList<Sutun> sutunlar, QObject *parent)
    : QAbstractTableModel(parent), m_depo(depo), m_liste(liste), m_sutunlar(std::move(sutunlar))
{
}

void GenelRaporListesi::ac(const GenelRaporKosulu &k)
{
    QList<int> anahtarlar;
    // Keys go to a local first. If the store throws, the list is closed and the error rethrown, so
    // the old rows are never shown as if they matched the new condition.
    try {
        anahtarlar = m_depo.anahtarlar(m_liste, k);
    } catch (...) {
        kapat();
        throw;
    }
    beginResetModel();
    m_acik = true;
    m_anahtarlar = std::move(anahtarlar);
    // Cached pages are keyed by page number under the old key order, so they must go in the same
    // reset or the grid would show wrong rows.
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

void GenelRaporListesi::kapat()
{
    beginResetModel();
    m_acik = false;
    m_anahtarlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

// Reads keys [ilk, son) in one store call and converts each store row into cells in column order.
// The result is keyed by the row's key, so the store may return rows in any order, and a key it no
// longer has is simply absent.
QHash<int, GenelRaporListesi::Satir> GenelRaporListesi::oku(int ilk, int son) const
{
    QHash<int, Satir> satirlar;
    if (son <= ilk)
        return satirlar;
    // `yer` maps a field name to its position in the store row. A missing name gives -1, and
    // `value(-1)` is a null QVariant, so an unknown field reads as empty.
    const GenelRaporDeposu::Sayfa p = m_depo.sayfa(m_liste, m_anahtarlar.mid(ilk, son - ilk));
    const auto &yer = p.yer;
    for (const QVariantList &d : p.satirlar) {
        Satir r(m_sutunlar.size());
        for (int j = 0; j < m_sutunlar.size(); ++j) {
            const Sutun &c = m_sutunlar.at(j);
            // "adsoyad" is not a store field; it is assembled from the "adi" and "soyadi" fields
            // of the same row.
            if (c.alan == QLatin1String("adsoyad")) {
                r[j] = adSoyad(d.value(yer.value(QStringLiteral("adi"), -1)),
                               d.value(yer.value(QStringLiteral("soyadi"), -1)));
                continue;
            }
            const QVariant v = d.value(yer.value(c.alan, -1));
            switch (c.bicim) {
            case Bicim::Para:
                r[j] = QVariant::fromValue(Tutar::degerden(v));
                break;
            case Bicim::Tarih:
            case Bicim::TarihSaat:
                // A null date stays null so `bicimle` prints nothing instead of an invalid date.
                r[j] = v.isNull() ? QVariant() : QVariant(data::tarihdegeri::oku(v));
                break;
            case Bicim::Metin:
                r[j] = v.isNull() ? QString() : v.toString();
                break;
            }
        }
        // The store row's first value must be the key. `satir` and `tumSatirlar` look rows up by
        // it, matching the entries of `m_anahtarlar`.
        satirlar.insert(d.value(0).toInt(), r);
    }
    return satirlar;
}

// Row 450 falls on page 2, which covers rows 400 to 599; the read stops at the key count, so with
// 520 keys it stops at 519. The page found or read is moved to the end of `m_sayfaSirasi`, which
// keeps the order least recently used first.
const GenelRaporListesi::Satir *GenelRaporListesi::satir(int satir) const
{
    if (satir < 0 || satir >= m_anahtarlar.size())
        return nullptr;
    const int sayfa = satir / kSayfaBoyu;
    if (!m_sayfalar.contains(sayfa)) {
        try {
            const int ilk = sayfa * kSayfaBoyu;
            m_sayfalar.insert(sayfa, oku(ilk, qMin(ilk + kSayfaBoyu, int(m_anahtarlar.size()))));
        } catch (const std::exception &) {
            return nullptr; // the grid shows an empty row; the next run reports the error
        }
        m_sayfaSirasi.append(sayfa);
        while (m_sayfaSirasi.size() > kTutulanSayfa)
            m_sayfalar.remove(m_sayfaSirasi.takeFirst());
    } else if (m_sayfaSirasi.last() != sayfa) {
        m_sayfaSirasi.removeOne(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    // The page is present here because it was either found or just inserted, so `operator[]` never
    // adds an empty one.
    const auto &s = m_sayfalar[sayfa];
    const auto it = s.constFind(m_anahtarlar.at(satir));
    // nullptr when the store did not return this key, for example when the row was deleted after
    // `ac`.
    return it == s.constEnd() ? nullptr : &it.value();
}

QVariant GenelRaporListesi::deger(int satir, int sutun) const
{
    const Satir *r = this->satir(satir);
    return r && sutun >= 0 && sutun < r->size() ? r->at(sutun) : QVariant();
}

// Null and invalid values print as empty for every format; `Metin` leaves the switch and falls
// back to `toString`.
QString GenelRaporListesi::bicimle(const QVariant &deger, Bicim bicim)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    switch (bicim) {
    case Bicim::Tarih:
        return common::tarihMetni(deger.toDateTime().date());
    case Bicim::TarihSaat:
        return common::tarihSaatMetni(deger.toDateTime());
    case Bicim::Para:
        return deger.value<Tutar>().metin();
    case Bicim::Metin:
        break;
    }
    return deger.toString();
}

QString GenelRaporListesi::metin(int satir, int sutun) const
{
    if (sutun < 0 || sutun >= m_sutunlar.size())
        return {};
    return bicimle(deger(satir, sutun), m_sutunlar.at(sutun).bicim);
}

// Bypasses the page cache, so printing or exporting neither evicts nor fills the grid's pages.
// Keys the store no longer returns are skipped, so the result can be shorter than `rowCount`. With
// 1,234 keys the chunks are 0–499, 500–999 and 1000–1233.
QList<QVariantList> GenelRaporListesi::tumSatirlar() const
{
    QList<QVariantList> l;
    l.reserve(m_anahtarlar.size());
    // Larger pages than the grid's: fewer statements for a year's rows.
    constexpr int kParca = 500;
    for (int ilk = 0; ilk < m_anahtarlar.size(); ilk += kParca) {
        const int son = qMin(ilk + kParca, int(m_anahtarlar.size()));
        const QHash<int, Satir> parca = oku(ilk, son);
        for (int i = ilk; i < son; ++i) {
            const auto it = parca.constFind(m_anahtarlar.at(i));
            if (it != parca.constEnd())
                l.append(QVariantList(it->cbegin(), it->cend()));
        }
    }
    return l;
}

// A flat table: no index has children.
int GenelRaporListesi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_anahtarlar.size());
}

int GenelRaporListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

// Money is right-aligned. The tooltip carries the same formatted text as the cell, so a narrow
// column can still be read in full.
QVariant GenelRaporListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Sutun &c = m_sutunlar.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return c.bicim == Bicim::Para ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return metin(index.row(), index.column());
}

// Only horizontal display titles come from the columns; vertical headers and other roles use the
// base class's defaults.
QVariant GenelRaporListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_sutunlar.size())
        return m_sutunlar.at(section).baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- the report -------------------------------------------------------------------------

GenelRapor::GenelRapor(QSqlDatabase db, QObject *parent) : QObject(parent), m_depo(std::move(db))
{
    using B = GenelRaporListesi::Bicim;
    // Each list keeps a reference to `m_depo`, which is constructed first in the initializer list.
    // A final `false` hides a column in the grid, but it is still exported; the number before it
    // is the grid width in pixels.
    m_muayeneler = new GenelRaporListesi(
        m_depo, GenelRaporDeposu::Liste::Muayene,
        {{QStringLiteral("tarih"), tr("Tarih-Saat"), B::TarihSaat, 110},
         {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 100},
         {QStringLiteral("evtel"), tr("Ev Telefonu"), B::Metin, 90},
         {QStringLiteral("sikayetbulgu"), tr("Şikayet"), B::Metin, 170},
         {QStringLiteral("tedavi"), tr("Tedavi"), B::Metin, 190},
         {QStringLiteral("hastakodu"), tr("Protokol No"), B::Metin, 80, false},
         {QStringLiteral("ceptel"), tr("Cep Telefonu"), B::Metin, 90, false},
         {QStringLiteral("tani"), tr("Tanı"), B::Metin, 150, false},
         {QStringLiteral("doktoru"), tr("Doktoru"), B::Metin, 110, false}},
        this);
    m_hesaplar =
        new GenelRaporListesi(m_depo, GenelRaporDeposu::Liste::Hesap,
                              {{QStringLiteral("tarih"), tr("Tarih"), B::Tarih, 74},
                               {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 110},
                               {QStringLiteral("islemborcu"), tr("Borcu"), B::Para, 60},
                               {QStringLiteral("borc"), tr("Ödeme"), B::Para, 60},
                               {QStringLiteral("iade"), tr("İade"), B::Para, 60},
                               {QStringLiteral("kodu"), tr("Protokol No"), B::Metin, 80, false},
                               {QStringLiteral("doktoru"), tr("Doktoru"), B::Metin, 110, false},
                               {QStringLiteral("aciklama"), tr("Açıklama"), B::Metin, 150, false}},
                              this);
    m_asilar =
        new GenelRaporListesi(m_depo, GenelRaporDeposu::Liste::Asi,
                              {{QStringLiteral("tarih"), tr("Tarih"), B::Tarih, 74},
                               {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 110},
                               {QStringLiteral("asiadi"), tr("Aşı Adı"), B::Metin, 80},
                               {QStringLiteral("aciklama"), tr("Açıklama"), B::Metin, 100},
                               {QStringLiteral("hkodu"), tr("Protokol No"), B::Metin, 80, false}},
                              this);
}

// `Asi` leaves the switch so that every path ends in a return.
GenelRaporListesi *GenelRapor::liste(Tur t) const
{
    switch (t) {
    case Tur::Muayene:
        return m_muayeneler;
    case Tur::Hesap:
        return m_hesaplar;
    case Tur::Asi:
        break;
    }
    return m_asilar;
}

// Indexed by the enum's value: Muayene 0, Asi 1, Hesap 2.
const std::optional<GenelRaporKosulu> &GenelRapor::kosul(Tur t) const
{
    return m_kosullar[int(t)];
}

// The recorded condition is cleared first, so if the store throws, `kosul` reports the list as not
// run. An invalid condition closes the list and is still passed on, so the other two lists close
// as well.
void GenelRapor::YapilanMuayene(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Muayene)].reset();
    m_doktorMuayeneleri.clear();
    if (!k.gecerli()) {
        m_muayeneler->kapat();
    } else {
        m_muayeneler->ac(k);
        for (const auto &y : m_depo.sayimlar(GenelRaporDeposu::Liste::Muayene, k))
            m_doktorMuayeneleri.append({adiVeyaBelirsiz(y.ad), y.sayi, {}, {}, {}});
        m_kosullar[int(Tur::Muayene)] = k;
    }
    HesapRaporu(k);
    AsiRapor(k);
}

// The total is the sum of the per-doctor sums, each converted from kuruş: doctors with 15000 and
// 5050 kuruş of charges give a total charge of 200.50.
void GenelRapor::HesapRaporu(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Hesap)].reset();
    m_toplam = {};
    m_doktorHesaplari.clear();
    if (!k.gecerli()) {
        m_hesaplar->kapat();
        return;
    }
    m_hesaplar->ac(k);
    for (const auto &c : m_depo.sayimlar(GenelRaporDeposu::Liste::Hesap, k)) {
        Sayim y{adiVeyaBelirsiz(c.ad), c.sayi, Tutar::kurustan(c.borcKurus),
                Tutar::kurustan(c.odemeKurus), Tutar::kurustan(c.iadeKurus)};
        m_toplam.islemBorcu += y.borc;
        m_toplam.odeme += y.odeme;
        m_toplam.iade += y.iade;
        m_doktorHesaplari.append(y);
    }
    m_kosullar[int(Tur::Hesap)] = k;
}

void GenelRapor::AsiRapor(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Asi)].reset();
    m_asiSayilari.clear();
    if (!k.gecerli()) {
        m_asilar->kapat();
        return;
    }
    // There is no doctor condition: a dose does not record who gave it.
    m_asilar->ac(k);
    for (const auto &y : m_depo.sayimlar(GenelRaporDeposu::Liste::Asi, k))
        m_asiSayilari.append({adiVeyaBelirsiz(y.ad), y.sayi, {}, {}, {}});
    m_kosullar[int(Tur::Asi)] = k;
}

// The examination list, its condition and its counts are left as they are.
void GenelRapor::hesapVeAsiKapat()
{
    m_hesaplar->kapat();
    m_asilar->kapat();
    m_kosullar[int(Tur::Hesap)].reset();
    m_kosullar[int(Tur::Asi)].reset();
    m_toplam = {};
    m_doktorHesaplari.clear();
    m_asiSayilari.clear();
}

// Each date range ends in a space before the title, for example "01.03.2024 - 31.03.2024 Hesap
// Raporu".
QString GenelRapor::baslik(Tur t, const GenelRaporKosulu &k)
{
    const QString aralik = common::tarihMetni(k.ilk) + QStringLiteral(" - ") +
                           common::tarihMetni(k.son) + QLatin1Char(' ');
    switch (t) {
    case Tur::Muayene:
        return aralik + tr("Yapılan Muayene Raporu");
    case Tur::Hesap:
        return aralik + tr("Hesap Raporu");
    case Tur::Asi:
        break;
    }
    return aralik + tr("Aşı Raporu");
}

common::RaporTanimi GenelRapor::rapor(Tur t, const QList<YaziSutunu> &sutunlar,
                                      const common::RaporBasligi &firma) const
{
    const QString baslikMetni = t == Tur::Muayene ? tr("Muayene Raporu")
                                : t == Tur::Asi   ? tr("Aşı Raporu")
                                                  : tr("Hesap Raporu");
    common::RaporTanimi r(baslikMetni, firma);
    r.konu = tr("Hesap İşlemleri");
    r.sayfaAltiSol = tr("Vexalo Pedivo");
    const GenelRaporListesi *l = liste(t);
    const std::optional<GenelRaporKosulu> &k = kosul(t);
    // Only a list that has been run prints its range; the doctor line is left out of the
    // vaccination print.
    if (k) {
        r.ekSatir(tr("Tarih Aralığı"),
                  common::tarihMetni(k->ilk) + QStringLiteral(" - ") + common::tarihMetni(k->son));
        if (k->doktor && t != Tur::Asi)
            r.ekSatir(tr("Doktoru"), *k->doktor);
    }

    // The columns share the paper's width as they share the grid's: widening one on screen
    // widens it on paper and moves the ones right of it. Dates and amounts keep at least the
    // room their values need at the print's size.
    double toplamPiksel = 0;
    // Each width counts as at least 1, so a collapsed column still takes a share and the total
    // never divides by zero.
    for (const YaziSutunu &y : sutunlar)
        toplamPiksel += qMax(1, y.genislik);
    constexpr double kKullanilabilirMm = 186;
    for (const YaziSutunu &y : sutunlar) {
        const GenelRaporListesi::Sutun &c = l->sutunlar().at(y.sutun);
        // For grid widths 74, 110, 60, 60 and 60 the total is 364: a 60-pixel money column gets
        // 186·60/364 ≈ 30.7 mm, above its 24 mm floor, and a 74-pixel date gets ≈ 37.8 mm.
        const double payMm = kKullanilabilirMm * qMax(1, y.genislik) / qMax(1.0, toplamPiksel);
        switch (c.bicim) {
        case GenelRaporListesi::Bicim::Tarih:
            r.sabitSutun(c.baslik, qMax(payMm, 25.0));
            break;
        case GenelRaporListesi::Bicim::TarihSaat:
            r.sabitSutun(c.baslik, qMax(payMm, 38.0));
            break;
        case GenelRaporListesi::Bicim::Para:
            r.sabitSutun(c.baslik, qMax(payMm, 24.0), Qt::AlignRight);
            break;
        case GenelRaporListesi::Bicim::Metin:
            // Text columns are weighted by pixel width, not sized in millimetres. They wrap,
            // except the name column.
            r.sutun(c.baslik, qMax(1, y.genislik)).kaydir = c.alan != QLatin1String("adsoyad");
            break;
        }
    }
    // Rows are printed only for a list that has been run; `tumSatirlar` may throw here.
    if (k && !sutunlar.isEmpty()) {
        const QList<QVariantList> satirlar = l->tumSatirlar();
        for (const QVariantList &v : satirlar) {
            QStringList m;
            for (const YaziSutunu &y : sutunlar)
                m << GenelRaporListesi::bicimle(v.value(y.sutun), l->sutunlar().at(y.sutun).bicim);
            r.satir(m);
        }
    }
    // The key count can include rows the print skipped because they were deleted after the run.
    const int n = l->rowCount();
    switch (t) {
    case Tur::Muayene:
        r.ozet(tr("Toplam Muayene"), QString::number(n));
        for (const Sayim &s : m_doktorMuayeneleri)
            r.ozet(s.ad, QString::number(s.sayi));
        break;
    case Tur::Hesap:
        r.ozet(tr("Hareket Sayısı"), QString::number(n));
        r.ozet(tr("Borç"), m_toplam.islemBorcu.metin());
        r.ozet(tr("Ödeme"), m_toplam.odeme.metin());
        r.ozet(tr("İade"), m_toplam.iade.metin());
        r.ozet(tr("Kalan"), m_toplam.kalan().metin());
        // Remainder per doctor is charge − payment + refund: 100 charged, 80 paid and 10 refunded
        // leaves 30.
        for (const Sayim &s : m_doktorHesaplari)
            r.ozet(tr("%1 (%2 hareket) Borç %3 · Ödeme %4 · İade %5 · Kalan")
                       .arg(s.ad)
                       .arg(s.sayi)
                       .arg(s.borc.metin(), s.odeme.metin(), s.iade.metin()),
                   (s.borc - s.odeme + s.iade).metin());
        break;
    case Tur::Asi:
        r.ozet(tr("Toplam Aşı"), QString::number(n));
        for (const Sayim &s : m_asiSayilari)
            r.ozet(s.ad, QString::number(s.sayi));
        break;
    }
    return r;
}

// Grid pixels become spreadsheet widths at pixels/7, bounded to 8..40: 110 px gives about 15.7,
// and 40 px rises to 8.
QList<AktarimSayfasi> GenelRapor::aktarimSayfalari() const
{
    using T = AktarimSayfasi::Tur;
    QList<AktarimSayfasi> l;
    const auto sayfa = [](const QString &ad, const GenelRaporListesi *liste) {
        AktarimSayfasi s;
        s.ad = ad;
        for (const GenelRaporListesi::Sutun &c : liste->sutunlar()) {
            T tur = T::Metin;
            switch (c.bicim) {
            case GenelRaporListesi::Bicim::Tarih:
                tur = T::Tarih;
                break;
            case GenelRaporListesi::Bicim::TarihSaat:
                tur = T::TarihSaat;
                break;
            case GenelRaporListesi::Bicim::Para:
                tur = T::Para;
                break;
            case GenelRaporListesi::Bicim::Metin:
                break;
            }
            s.sutunlar.append({c.baslik, tur, qBound(8.0, c.genislik / 7.0, 40.0)});
        }
        // A closed list gives a sheet with headers but no rows; its totals still come from
        // `rowCount` and the cleared `m_toplam`, so they are zero.
        if (liste->acik())
            s.satirlar = liste->tumSatirlar();
        return s;
    };
    AktarimSayfasi m = sayfa(tr("Muayeneler"), m_muayeneler);
    m.toplamlar.append({tr("Toplam Muayene"), int(m_muayeneler->rowCount())});
    AktarimSayfasi h = sayfa(tr("Hesap Hareketleri"), m_hesaplar);
    // After the label and an empty name cell, the money totals fall under the charge, payment and
    // refund columns, matching the account list's column order.
    h.toplamlar.append({tr("Toplam"), QString(), QVariant::fromValue(m_toplam.islemBorcu),
                        QVariant::fromValue(m_toplam.odeme), QVariant::fromValue(m_toplam.iade)});
    h.toplamlar.append({tr("Kalan"), QString(), QVariant::fromValue(m_toplam.kalan())});
    AktarimSayfasi a = sayfa(tr("Aşılar"), m_asilar);
    a.toplamlar.append({tr("Toplam Aşı"), int(m_asilar->rowCount())});

    AktarimSayfasi s;
    s.ad = tr("Sayımlar");
    s.sutunlar = {{tr("Konu"), T::Metin, 18}, {tr("Ad"), T::Metin, 24},   {tr("Sayı"), T::Sayi, 10},
                  {tr("Borç"), T::Para, 14},  {tr("Ödeme"), T::Para, 14}, {tr("İade"), T::Para, 14},
                  {tr("Kalan"), T::Para, 14}};
    // Examination and vaccination counts leave the money columns empty; only account counts fill
    // them, with the remainder computed as in the print.
    for (const Sayim &y : m_doktorMuayeneleri)
        s.satirlar.append({tr("Muayene"), y.ad, y.sayi});
    for (const Sayim &y : m_doktorHesaplari)
        s.satirlar.append({tr("Hesap"), y.ad, y.sayi, QVariant::fromValue(y.borc),
                           QVariant::fromValue(y.odeme), QVariant::fromValue(y.iade),
                           QVariant::fromValue(y.borc - y.odeme + y.iade)});
    for (const Sayim &y : m_asiSayilari)
        s.satirlar.append({tr("Aşı"), y.ad, y.sayi});
    l << m << h << a << s;
    return l;
}

} // namespace pedivo::reports
