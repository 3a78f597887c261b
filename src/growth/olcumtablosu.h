#pragma once
// The small table under the charts: every measurement with its age (true and corrected), its
// value, centile and z-score, BMI, height velocity and the warnings of that visit.

#include "growth/buyumehesabi.h"

#include <QAbstractTableModel>

namespace pedivo::growth {

class OlcumTablosu : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun {
        Tarih,
        Yas,
        DuzeltilmisYas,
        Kilo,
        KiloP,
        Boy,
        BoyP,
        Bas,
        BasP,
        Vki,
        VkiP,
        BoyHizi,
        Uyari,
        SutunSayisi
    };

    explicit OlcumTablosu(QObject *parent = nullptr);

    void setSonuc(const BuyumeSonucu &sonuc);
    const BuyumeSonucu &sonuc() const { return m_sonuc; }

    // "2 yıl 3 ay" style ages: months with one decimal ("29,4").
    static QString ayMetni(double ay);
    // The text of a cell (also for the print).
    QString metin(int satir, int sutun) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    BuyumeSonucu m_sonuc;
};

} // namespace pedivo::growth
