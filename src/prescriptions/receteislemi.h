#pragma once
// The rules of the prescription window without the window: the lines of one examination (the
// one the window was opened for, then the one chosen in the same patient's history), as an
// editable table model ("İlaç Kodu", "İlaç Adı", "Doz",
// "Süre"); adding a line ("Ekle", only to a stored examination), storing the line being typed
// ("Sakla", leaving the line; a blank new line is dropped), deleting a line after two answers,
// the question about a pending line when the window closes, and the print "REÇETE".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/bekleyensatirmodeli.h"
#include "prescriptions/recetedeposu.h"

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::prescriptions {

using ReceteSatirModeli = exam::BekleyenSatirModeli<ReceteSatiri, &ReceteSatiri::rrid>;

class ReceteIslemi : public ReceteSatirModeli {
    Q_OBJECT
public:
    enum Sutun { IlacKodu, IlacAdi, Doz, Sure, SutunSayisi };

    ReceteIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                 QObject *parent = nullptr);

    // The examination in the window's header.
    QString baslikMetni() const;

    // The print of the window's examination.
    common::RaporTanimi rapor(const common::Kullanici &kullanici) const override;

    // QAbstractTableModel
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The longest text a column takes (0: a number).
    static int uzunluk(int sutun);

private:
    QList<ReceteSatiri> depodanOku(int mid) override;
    data::depo::YazmaSonucu depoyaEkle(int mid, const ReceteSatiri &s) override;
    data::depo::SatirYazimi<ReceteSatiri> depodaDuzelt(const ReceteSatiri &okunan,
                                                       const ReceteSatiri &yeni) override;
    void depodanSil(int rrid) override;
    bool bosYeniSatir(const ReceteSatiri &s) const override;
    QString bosSatirMesaji() const override;
    void saklamayaHazirla(ReceteSatiri &s) const override;
    QString ekrandaYokMesaji() const override;

    ReceteDeposu m_depo;
};

} // namespace pedivo::prescriptions
