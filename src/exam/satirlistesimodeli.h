#pragma once
// A list of rows shown as a table with fixed column titles: the vaccine and lab test type
// catalogues, the practice's vaccination schedule, a child's vaccination card, log and dose
// verdicts. The model keeps the rows; what a cell shows and what typing into it does is the
// model's own.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace pedivo::exam {

template <class Satir> class SatirListesiModeli : public QAbstractTableModel {
public:
    const QList<Satir> &satirlar() const { return m_satirlar; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_satirlar.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_basliklar.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= m_basliklar.size())
            return {};
        return m_basliklar.at(section);
    }

protected:
    // One title a column, in the order of the columns.
    SatirListesiModeli(QStringList basliklar, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_basliklar(std::move(basliklar))
    {
    }

    // The row an index stands on; none for an invalid index or one past the rows.
    const Satir *satir(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_satirlar.size())
            return nullptr;
        return &m_satirlar.at(index.row());
    }

    // The rows replaced at once (read again).
    void satirlariKoy(QList<Satir> satirlar)
    {
        beginResetModel();
        m_satirlar = std::move(satirlar);
        endResetModel();
    }

    void satirEkle(Satir s)
    {
        const int n = int(m_satirlar.size());
        beginInsertRows({}, n, n);
        m_satirlar << std::move(s);
        endInsertRows();
    }

    // Every cell of a row shows it anew.
    void satirDegisti(int satir)
    {
        emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    }

    QList<Satir> m_satirlar;

private:
    QStringList m_basliklar;
};

} // namespace pedivo::exam
