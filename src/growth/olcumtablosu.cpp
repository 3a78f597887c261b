/*
 * Qt table model over one BuyumeSonucu, which setSonuc replaces wholesale inside a model reset.
 * Rows run in reverse order of the noktalar list through sira, so the newest point is on top.
 * metin makes each cell's text and serves both display and tooltips; data adds the velocity
 * tooltip, the warning colour and the alignment; headerData supplies translated column titles in
 * Sutun order.
 */
#include "growth/olcumtablosu.h"

#include "common/metin.h"

#include <QColor>
#include <QLocale>

namespace pedivo::growth {

namespace {
// A negative basamak uses common::genelSayi. Otherwise the value gets that many fixed decimals in
// the Turkish locale, with a comma as the decimal mark.
QString olcuMetni(const std::optional<OlcuDegeri> &d, int basamak = -1)
{
    if (!d)
        return {};
    if (basamak >= 0)
        return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d->deger, 'f', basamak);
    return common::genelSayi(d->deger);
}

// Newest first, as the history shows them.
int sira(const BuyumeSonucu &s, int satir)
{
    // With 5 points, row 0 maps to index 4 and row 1 to index 3. A row past the end gives a
    // negative index.
    return int(s.noktalar.size()) - 1 - satir;
}
} // namespace

OlcumTablosu::OlcumTablosu(QObject *parent) : QAbstractTableModel(parent) {}

void OlcumTablosu::setSonuc(const BuyumeSonucu &sonuc)
{
    // The reset brackets make attached views drop their cached rows and counts before the new data
    // is read.
    beginResetModel();
    m_sonuc = sonuc;
    endResetModel();
}

QString OlcumTablosu::ayMetni(double ay)
{
    // Rounds to one decimal in the Turkish locale: 29.43 gives "29,4".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(ay, 'f', 1);
}

QString OlcumTablosu::metin(int satir, int sutun) const
{
    const int i = sira(m_sonuc, satir);
    // A row outside the points gives an empty cell.
    if (i < 0 || i >= m_sonuc.noktalar.size())
        return {};
    const Nokta &n = m_sonuc.noktalar.at(i);
    switch (sutun) {
    case Tarih:
        // The birth point shows a word in place of a date.
        return n.dogum ? tr("Doğum") : n.tarih.toString(QStringLiteral("dd.MM.yyyy"));
    case Yas:
        return ayMetni(n.gercekAy);
    case DuzeltilmisYas:
        return n.duzeltilmisAy ? ayMetni(*n.duzeltilmisAy) : QString();
    case Kilo:
        return olcuMetni(n.kilo);
    case KiloP:
        return BuyumeHesabi::degerMetni(n.kilo);
    case Boy:
        return olcuMetni(n.boy);
    case BoyP:
        return BuyumeHesabi::degerMetni(n.boy);
    case Bas:
        return olcuMetni(n.bas);
    case BasP:
        return BuyumeHesabi::degerMetni(n.bas);
    case Vki:
        // BMI is fixed at one decimal, while the other measures use the general number format.
        return olcuMetni(n.vki, 1);
    case VkiP:
        return BuyumeHesabi::degerMetni(n.vki);
    case BoyHizi:
        return n.boyHizi ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(*n.boyHizi, 'f', 1)
                         : QString();
    case Uyari:
        return n.uyarilar.join(QStringLiteral("; "));
    }
    return {};
}

int OlcumTablosu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sonuc.noktalar.size());
}

int OlcumTablosu::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant OlcumTablosu::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return metin(index.row(), index.column());
    // The tooltip repeats the cell text, so a narrow column can still be read in full.
    if (role == Qt::ToolTipRole && index.column() != BoyHizi)
        return metin(index.row(), index.column());
    if (role == Qt::ToolTipRole && index.column() == BoyHizi) {
        // The velocity tooltip names where the interval began: its date, or birth when
        // hizBaslangici is invalid. Without a velocity the role falls through to the empty return.
        const Nokta &n = m_sonuc.noktalar.at(sira(m_sonuc, index.row()));
        if (n.boyHizi)
            return tr("%1 tarihinden bu yana")
                .arg(n.hizBaslangici.isValid()
                         ? n.hizBaslangici.toString(QStringLiteral("dd.MM.yyyy"))
                         : tr("doğum"));
    }
    if (role == Qt::ForegroundRole && index.column() == Uyari)
        return QVariant::fromValue(QColor(Qt::darkRed));
    // Date and warning text sit left; the numeric columns sit right.
    if (role == Qt::TextAlignmentRole)
        return int(
            (index.column() == Uyari || index.column() == Tarih ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    return {};
}

QVariant OlcumTablosu::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class default.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // QT_TR_NOOP only marks the titles for translation extraction; tr below translates them at run
    // time. Their order must match the Sutun enum.
    static const char *const basliklar[] = {
        QT_TR_NOOP("Tarih"),     QT_TR_NOOP("Yaş (ay)"),   QT_TR_NOOP("Düz. yaş"),
        QT_TR_NOOP("Kilo"),      QT_TR_NOOP("Kilo P (z)"), QT_TR_NOOP("Boy"),
        QT_TR_NOOP("Boy P (z)"), QT_TR_NOOP("Baş Ç."),     QT_TR_NOOP("BÇ P (z)"),
        QT_TR_NOOP("VKİ"),       QT_TR_NOOP("VKİ P (z)"),  QT_TR_NOOP("Boy hızı cm/yıl"),
        QT_TR_NOOP("Uyarı")};
    // Sections outside the enum get no title.
    if (section < 0 || section >= SutunSayisi)
        return {};
    return tr(basliklar[section]);
}

} // namespace pedivo::growth
