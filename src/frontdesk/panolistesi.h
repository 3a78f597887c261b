#pragma once
// The three lists of the daily board as table models: their columns and titles, the text
// forms of dates and times, and the row colours. The grids are read-only.

#include "frontdesk/panodeposu.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace pedivo::frontdesk {

class PanoListesi : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Tur {
        Bekleyen, // "BEKLEYEN MUAYENELER": the under-examination rows in bold red
        Randevu,  // "GÜNÜN RANDEVULARI": odd rows light yellow
        Muayene,  // "YAPILAN MUAYENELER": odd rows light yellow
    };

    // The background of rows 1, 3, 5, ... of the appointment and examination lists.
    static QColor tekSatirRengi() { return QColor(255, 255, 192); }

    explicit PanoListesi(Tur tur, QObject *parent = nullptr);

    Tur tur() const { return m_tur; }
    // Columns the grid keeps but does not show ("Rand. Tarihi").
    QList<int> gizliSutunlar() const;

    void setKayitlar(const QList<PanoKaydi> &kayitlar);              // waiting, appointments
    void setMuayeneler(const QList<YapilanMuayeneSatiri> &satirlar); // examinations
    void temizle();

    const QList<PanoKaydi> &kayitlar() const { return m_kayitlar; }
    const QList<YapilanMuayeneSatiri> &muayeneler() const { return m_muayeneler; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString metin(int satir, int sutun) const;

    Tur m_tur;
    QList<PanoKaydi> m_kayitlar;
    QList<YapilanMuayeneSatiri> m_muayeneler;
};

} // namespace pedivo::frontdesk
