#pragma once
// "Eski Muayeneler Listesi": the current patient's examinations as a read-only table model,
// with the list's columns and titles and the tooltip rule of its long texts.

#include "exam/muayenekaydi.h"

#include <QAbstractTableModel>
#include <QList>

#include <array>
#include <functional>

namespace pedivo::exam {

class MuayeneGecmisi : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun {
        Tarih,
        Yas,
        Kilo,
        Boy,
        BasC,
        Sikayet,
        Hikayesi,
        Bulgu,
        Tani,
        Tedavi,
        Beslenme,
        SutunSayisi
    };

    explicit MuayeneGecmisi(QObject *parent = nullptr);

    // The widths of the columns in pixels (100 for the date, 50 for the numbers, 190 for the
    // texts).
    static int genislik(int sutun);

    // The centiles of each row's weight, length and head circumference ("P45"), worked out by
    // the growth charts for the current patient on the practice's reference; the cells show
    // them after the values. Without one the cells show the values alone.
    using Persentiller = std::array<QString, 3>;
    using PersentilHesabi = std::function<QList<Persentiller>(const QList<MuayeneKaydi> &)>;
    void setPersentilHesabi(PersentilHesabi f) { m_persentilHesabi = std::move(f); }

    void setSatirlar(const QList<MuayeneKaydi> &satirlar);
    const QList<MuayeneKaydi> &satirlar() const { return m_satirlar; }
    const MuayeneKaydi *satir(int i) const;

    // The tooltip of a cell: the full text of a non-empty text field ("Şikayet" to
    // "Beslenme"); empty anywhere else.
    QString ipucu(int satir, int sutun) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString metin(const MuayeneKaydi &k, int sutun) const;

    QList<MuayeneKaydi> m_satirlar;
    PersentilHesabi m_persentilHesabi;
    QList<Persentiller> m_persentiller;
};

} // namespace pedivo::exam
