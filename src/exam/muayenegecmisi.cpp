/*
 * Holds the current patient's examinations for a table view and turns each row into cell texts.
 * setSatirlar() replaces the rows in one model reset. When a PersentilHesabi is set, it also
 * computes the centile strings for the same rows, so both lists stay index-aligned. data() appends
 * a row's centile to its weight, length and head cells. The model is read-only; flags() gives only
 * enabled and selectable.
 */
#include "exam/muayenegecmisi.h"

#include "common/tarih.h"

namespace pedivo::exam {

MuayeneGecmisi::MuayeneGecmisi(QObject *parent) : QAbstractTableModel(parent) {}

// Tarih gets 120, Kilo to BasC 80, Yas (the only other column before Sikayet) 50, and Sikayet
// onwards 190.
int MuayeneGecmisi::genislik(int sutun)
{
    if (sutun == Tarih)
        return 120; // "dd.mm.yyyy ss:dd"
    if (sutun >= Kilo && sutun <= BasC)
        return 80; // the value and its centile
    return sutun < Sikayet ? 50 : 190;
}

void MuayeneGecmisi::setSatirlar(const QList<MuayeneKaydi> &satirlar)
{
    beginResetModel();
    m_satirlar = satirlar;
    // The centiles are worked out once per reset, not on each paint; without a function the list
    // stays empty and the cells show the values alone.
    m_persentiller = m_persentilHesabi ? m_persentilHesabi(satirlar) : QList<Persentiller>();
    endResetModel();
}

const MuayeneKaydi *MuayeneGecmisi::satir(int i) const
{
    // Gives null for -1 (no current row) and for any out-of-range index; callers treat that as "no
    // selection".
    return i >= 0 && i < m_satirlar.size() ? &m_satirlar.at(i) : nullptr;
}

QString MuayeneGecmisi::metin(const MuayeneKaydi &k, int sutun) const
{
    switch (sutun) {
    case Tarih:
        return common::tarihSaatMetni(k.tarih);
    case Yas:
        return MuayeneMetinleri::yasMetni(k.yas);
    case Kilo:
        return MuayeneMetinleri::olcuMetni(k.kilo);
    case Boy:
        return MuayeneMetinleri::olcuMetni(k.boy);
    case BasC:
        return MuayeneMetinleri::olcuMetni(k.basc);
    case Sikayet:
        return k.sikayetbulgu;
    case Hikayesi:
        return k.not_;
    case Bulgu:
        return k.bulgu;
    case Tani:
        return k.tani;
    case Tedavi:
        return k.tedavi;
    case Beslenme:
        return k.beslenme;
    }
    // An unknown column gives an empty text.
    return {};
}

QString MuayeneGecmisi::ipucu(int satir, int sutun) const
{
    const MuayeneKaydi *k = this->satir(satir);
    // The date and the numbers get no tooltip; only the text columns Sikayet to Beslenme do.
    if (!k || sutun < Sikayet || sutun > Beslenme)
        return {};
    return metin(*k, sutun);
}

int MuayeneGecmisi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int MuayeneGecmisi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant MuayeneGecmisi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    if (role == Qt::DisplayRole) {
        QString m = metin(m_satirlar.at(index.row()), index.column());
        // Kilo, Boy and BasC map to centile slots 0, 1 and 2, so the Persentiller array must
        // follow that column order. Example: column Boy gives olcu 1, and a length of "84" with
        // centile "P45" shows "84  P45".
        const int olcu = index.column() - Kilo; // weight, length, head
        // An empty value gets no centile, and rows beyond the computed list are shown without one.
        if (olcu >= 0 && olcu < 3 && !m.isEmpty() && index.row() < m_persentiller.size() &&
            !m_persentiller.at(index.row())[olcu].isEmpty())
            m += QStringLiteral("  ") + m_persentiller.at(index.row())[olcu];
        return m;
    }
    // Columns strictly between Tarih and Sikayet (age and the three measures) are right-aligned;
    // the rest are left-aligned, all at the top.
    if (role == Qt::TextAlignmentRole && index.column() > Tarih && index.column() < Sikayet)
        return int(Qt::AlignRight | Qt::AlignTop);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignTop);
    return {};
}

QVariant MuayeneGecmisi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) // the row marker carries no text
        return role == Qt::DisplayRole
                   ? QVariant(QString())
                   : QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The order must match the Sutun enum. QT_TR_NOOP only marks the titles for translation; tr()
    // translates them when they are looked up.
    static const char *const basliklar[] = {
        QT_TR_NOOP("Tarih - Saat"), QT_TR_NOOP("Yaş"),     QT_TR_NOOP("Kilo"),
        QT_TR_NOOP("Boy"),          QT_TR_NOOP("Baş Ç."),  QT_TR_NOOP("Şikayet"),
        QT_TR_NOOP("Hikayesi"),     QT_TR_NOOP("Bulgu"),   QT_TR_NOOP("Tanı"),
        QT_TR_NOOP("Tedavi"),       QT_TR_NOOP("Beslenme")};
    if (section < 0 || section >= SutunSayisi)
        return {};
    return tr(basliklar[section]);
}

Qt::ItemFlags MuayeneGecmisi::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace pedivo::exam
