/*
 * A read-only table model of receivables. calistir fetches the ordered row keys and two totals for
 * a condition; the rows themselves are read page by page only when a cell or the print needs them.
 * At most kTutulanSayfa pages stay in memory, and m_sayfaSirasi evicts the least recently used
 * one; a new run or kapat drops them all. rapor prints every readable row and the totals read with
 * `false`.
 */
#include "reports/alacakraporu.h"

#include "common/tarih.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>

namespace pedivo::reports {

namespace {

// The number of pages cached at once, which bounds the cached rows at kTutulanSayfa * kSayfaBoyu.
constexpr int kTutulanSayfa = 8;

} // namespace

AlacakRaporu::AlacakRaporu(QSqlDatabase db, QObject *parent)
    : QAbstractTableModel(parent), m_depo(accounts::HesapDeposu::okumaIcin(std::move(db)))
{
}

void AlacakRaporu::calistir(const AlacakKosulu &k)
{
    // All three queries run before beginResetModel, so a throw never leaves a reset half done. On
    // a throw the previous condition comes back, kapat empties the model, and the error goes on to
    // the caller.
    const AlacakKosulu onceki = m_kosul;
    m_kosul = k;
    try {
        QList<int> anahtarlar = m_depo.alacakAnahtarlari(k);
        const HesapToplami toplam = m_depo.alacakToplami(k, false);
        const HesapToplami genel = m_depo.alacakToplami(k, true);

        beginResetModel();
        m_acik = true;
        m_anahtarlar = std::move(anahtarlar);
        m_toplam = toplam;
        m_genelToplam = genel;
        // The cached pages are keyed by position in the old key list, so they are dropped with it.
        m_sayfalar.clear();
        m_sayfaSirasi.clear();
        endResetModel();
    } catch (...) {
        m_kosul = onceki;
        kapat();
        throw;
    }
}

void AlacakRaporu::kapat()
{
    beginResetModel();
    m_acik = false;
    m_anahtarlar.clear();
    m_toplam = {};
    m_genelToplam = {};
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

void AlacakRaporu::sayfaOku(int sayfa) const
{
    // Page p covers keys p*kSayfaBoyu up to the next page; son is clipped to the key count, so the
    // last page can be short.
    const int bas = sayfa * kSayfaBoyu;
    const int son = qMin(bas + kSayfaBoyu, int(m_anahtarlar.size()));
    QHash<int, Satir> satirlar;
    // Rows are stored by kid, so the page is found by key whatever order the store returns them
    // in; a key with no returned row is simply absent.
    for (const Satir &r : m_depo.alacakSatirlari(m_anahtarlar.mid(bas, son - bas)))
        satirlar.insert(r.kid, r);
    m_sayfalar.insert(sayfa, satirlar);
    // The order list runs from least to most recently used; the page just read goes to the end.
    m_sayfaSirasi.removeAll(sayfa);
    m_sayfaSirasi.append(sayfa);
    // Because the page just read is last, it is never the one evicted.
    while (m_sayfaSirasi.size() > kTutulanSayfa)
        m_sayfalar.remove(m_sayfaSirasi.takeFirst());
}

const AlacakRaporu::Satir *AlacakRaporu::satir(int satir) const
{
    if (satir < 0 || satir >= m_anahtarlar.size())
        return nullptr;
    // Row kSayfaBoyu + 3, for example, lies on page 1.
    const int sayfa = satir / kSayfaBoyu;
    if (!m_sayfalar.contains(sayfa)) {
        try {
            sayfaOku(sayfa);
        } catch (const std::exception &) {
            return nullptr; // the grid shows an empty row; the next run reports the error
        }
    } else {
        // A cache hit also moves the page to the most recently used end.
        m_sayfaSirasi.removeAll(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    const auto &s = m_sayfalar[sayfa];
    const auto it = s.constFind(m_anahtarlar.at(satir));
    // A key the store returned no row for yields null, and the grid shows an empty row.
    return it == s.constEnd() ? nullptr : &it.value();
}

int AlacakRaporu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_anahtarlar.size());
}

int AlacakRaporu::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant AlacakRaporu::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    // Alignment is answered without reading the row, so it never triggers a page load.
    if (role == Qt::TextAlignmentRole)
        return c >= Borcu && c <= Kalan ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Other roles return here, also before any page is read.
    if (role != Qt::DisplayRole && role != Qt::ForegroundRole)
        return {};
    const Satir *r = satir(index.row());
    if (!r)
        return {};
    if (role == Qt::ForegroundRole) {
        // A negative remainder is drawn in green.
        if (c == Kalan && r->kalan().negatif())
            return QBrush(QColor(0, 110, 0));
        if (c == Iade && !r->iade.sifir()) // money given back stands out
            return QBrush(QColor(170, 30, 30));
        return {};
    }
    switch (c) {
    case Tarih:
        return common::tarihMetni(r->tarih.date());
    case Protokol:
        return r->hastaKodu;
    case Adi:
        return r->adi;
    case Adi2:
        return r->adi2;
    case Soyadi:
        return r->soyadi;
    case Borcu:
        return r->borcu.metin();
    case Odeme:
        return r->odeme.metin();
    case Iade:
        return r->iade.metin();
    case Kalan:
        return r->kalan().metin();
    case Doktoru:
        return r->doktoru;
    default:
        return {};
    }
}

QVariant AlacakRaporu::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other orientations and roles go to the base, which answers vertical DisplayRole with the
    // section number plus one.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Tarih:
        return tr("Tarih");
    case Protokol:
        return tr("Protokol");
    case Adi:
        return tr("Adı");
    case Adi2:
        return tr("2.Adı");
    case Soyadi:
        return tr("Soyadı");
    case Borcu:
        return tr("Borcu");
    case Odeme:
        return tr("Ödeme");
    case Iade:
        return tr("İade");
    case Kalan:
        return tr("Kalan");
    case Doktoru:
        return tr("Doktoru");
    default:
        return {};
    }
}

common::RaporTanimi AlacakRaporu::rapor(const common::RaporBasligi &firma) const
{
    common::RaporTanimi r(tr("AYRINTILI TAHSİLAT RAPORU"), firma);
    r.konu = tr("Hesap İşlemleri");
    r.sabitSutun(tr("TARİH"), 24);
    r.sutun(tr("ADI SOYADI"), 3);
    r.sutun(tr("BORCU"), 1.3, Qt::AlignRight);
    r.sutun(tr("ÖDEME"), 1.3, Qt::AlignRight);
    r.sutun(tr("İADE"), 1.3, Qt::AlignRight);
    r.sutun(tr("KALAN"), 1.3, Qt::AlignRight);
    // Printing reads every row in turn, so it loads all pages, while the cache still holds only
    // the last kTutulanSayfa of them.
    for (int i = 0; i < rowCount(); ++i) {
        const Satir *s = satir(i);
        if (!s)
            continue;
        // Empty or whitespace-only name parts are dropped before joining: {"Ali", "", "Kaya"}
        // becomes "Ali Kaya", with no double space.
        const QString ad = QStringList{s->adi, s->adi2, s->soyadi}
                               .filter(QRegularExpression(QStringLiteral("\\S")))
                               .join(u' ');
        r.satir({common::tarihMetni(s->tarih.date()), ad, s->borcu.metin(), s->odeme.metin(),
                 s->iade.metin(), s->kalan().metin()});
    }
    // The summaries come from the totals read in calistir, not from summing the printed rows, so
    // they still include any row that failed to load. Protocol and doctor are not printed.
    r.ozet(tr("Toplam Borç"), m_toplam.islemBorcu.metin(), 5);
    r.ozet(tr("Toplam Ödeme"), m_toplam.odeme.metin(), 5);
    r.ozet(tr("Toplam İade"), m_toplam.iade.metin(), 5);
    r.ozet(tr("Toplam Kalan"), m_toplam.kalan().metin(), 5);
    return r;
}

} // namespace pedivo::reports
