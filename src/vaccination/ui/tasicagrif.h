#pragma once
// "Vexalo Pedivo - Aşı Çağrı Listeleri": the front desk's recall lists for the board date,
// "Aşısı Gelenler" (the day or the next 7 days) and "Aşısı Gecikenler" (doses that fell due
// within the last days and were not given), each printable and exported to .xlsx for the
// telephone calls. A double click opens the child's vaccination card.

#include "vaccination/asicagrisi.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::vaccination {

class CagriModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { Protokol, AdSoyad, Dogum, Yas, AnneBaba, Telefon, Asilar, SutunSayisi };
    using QAbstractTableModel::QAbstractTableModel;
    void ayarla(const QList<CagriSatiri> &satirlar, QDate gun);
    const QList<CagriSatiri> &satirlar() const { return m_satirlar; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<CagriSatiri> m_satirlar;
    QDate m_gun;
};

class TasiCagriF : public QWidget {
    Q_OBJECT
public:
    TasiCagriF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, QWidget *parent = nullptr);

    // The child's vaccination card, opened on a double click.
    void setKartAc(std::function<void(const QString &hastaKodu)> f) { m_kartAc = std::move(f); }

    // Shows the lists for the day (the board date).
    void ac(QDate gun);
    void listele();
    CagriModeli &gelenler() { return m_gelenler; }
    CagriModeli &gecikenler() { return m_gecikenler; }

    void yazdirButClick();
    void aktarButClick();

private:
    AsiCagrisi::Tur seciliTur() const;
    int gunSayisi() const;

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    AsiDeposu m_depo;
    CagriModeli m_gelenler, m_gecikenler;
    std::function<void(const QString &)> m_kartAc;

    QDateEdit *gunPicker;
    QRadioButton *seciliGunRadio, *haftaRadio;
    QSpinBox *sonGunSpin;
    QTabWidget *listeler;
    QTableView *gelenlerGrid, *gecikenlerGrid;
    QPushButton *listeleBut, *yazdirBut, *aktarBut, *kartBut, *kapatBut;
};

} // namespace pedivo::vaccination
