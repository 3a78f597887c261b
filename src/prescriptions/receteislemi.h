#pragma once
// The rules of the prescription window without the window: the lines of one examination (the
// one the window was opened for, then the one chosen in the same patient's history), as an
// editable table model ("İlaç Kodu", "İlaç Adı", "Doz",
// "Süre"); adding a line ("Ekle", only to a stored examination), storing the line being typed
// ("Sakla", leaving the line), deleting a line after two answers, the question about a pending
// line when the window closes, and the print "REÇETE".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/bekleyensatirmodeli.h"
#include "exam/muayenebaglami.h"
#include "prescriptions/recetedeposu.h"

#include <functional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::prescriptions {

using ReceteSatirModeli = exam::BekleyenSatirModeli<ReceteSatiri, &ReceteSatiri::rrid>;

class ReceteIslemi : public ReceteSatirModeli {
    Q_OBJECT
public:
    enum Sutun { IlacKodu, IlacAdi, Doz, Sure, SutunSayisi };
    using MuayeneKaydedici = exam::MuayeneBaglami::Kaydedici;

    ReceteIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                 QObject *parent = nullptr);

    // How "Ekle" has a new examination stored first (the examination screen's Kaydet).
    void setMuayeneKaydedici(MuayeneKaydedici f) { m_kaydedici = std::move(f); }

    // The window opens on an examination; its lines are read.
    void ac(const exam::MuayeneBaglami &baglam);
    const exam::MuayeneBaglami &baglam() const { return m_baglam; }
    // Another examination of the same patient chosen in the history: a pending line is settled
    // (the closing question), then that examination is opened. False when the window stays
    // where it is (another patient, the same examination, a line that could not be stored,
    // or the examination being stored by this window itself).
    bool izle(const exam::MuayeneBaglami &secilen);
    const exam::BaglamBilgisi &bilgi() const { return m_bilgi; }
    QString baslikMetni() const;

    // "Ekle": the line being typed is stored first; a new examination is stored first after
    // the question (No: nothing is added). The new line's row, or -1.
    int ekle();
    // "Sakla": stores the line being typed; a blank new line is dropped. True when no line is
    // pending afterwards.
    bool sakla() override;

    // The print of the window's examination.
    common::RaporTanimi rapor(const common::Kullanici &kullanici) const;

    // QAbstractTableModel
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The longest text a column takes (0: a number).
    static int uzunluk(int sutun);

signals:
    // The header changed (the examination was stored, its data read again).
    void baglamDegisti();

private:
    void depodanSil(int rrid) override;
    bool bosYeniSatir(const ReceteSatiri &s) const override;
    bool muayeneKayitli();
    void bilgiyiOku();

    QSqlDatabase m_db;
    ReceteDeposu m_depo;
    MuayeneKaydedici m_kaydedici;
    exam::MuayeneBaglami m_baglam;
    bool m_muayeneKaydediliyor = false; // the screen stores this window's new examination
    exam::BaglamBilgisi m_bilgi;
};

} // namespace pedivo::prescriptions
