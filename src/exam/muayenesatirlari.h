#pragma once
// The lines of one examination as a window edits them (the prescription's drugs, the
// laboratory results), without the window: the examination the window was opened for and what
// is read of it for the header and the print (the examination row, the patient, the last
// weight), following the examination chosen in the same patient's history, and a new
// examination stored first (after the question) before its first line. The lines themselves,
// with the one pending until "Sakla", are BekleyenSatirModeli's.

#include "common/raportanimi.h"
#include "exam/muayenebaglami.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>

namespace pedivo::common {
class Mesajlar;
struct Kullanici;
} // namespace pedivo::common

namespace pedivo::exam {

class MuayeneSatirlari : public QAbstractTableModel {
    Q_OBJECT
public:
    using MuayeneKaydedici = MuayeneBaglami::Kaydedici;

    // How a new examination is stored before its first line (the examination screen's Kaydet).
    void setMuayeneKaydedici(MuayeneKaydedici f) { m_kaydedici = std::move(f); }

    // The window opens on an examination: its lines and what the window shows of it are read.
    virtual void ac(const MuayeneBaglami &baglam) = 0;
    const MuayeneBaglami &baglam() const { return m_baglam; }
    const BaglamBilgisi &bilgi() const { return m_bilgi; }
    // Another examination of the same patient chosen in the history: a pending line is settled
    // (the closing question), then that examination is opened. False when the window stays
    // where it is (another patient, the same examination, a line that could not be stored,
    // or the examination being stored by this window itself).
    bool izle(const MuayeneBaglami &secilen);

    // What the window does with the lines (BekleyenSatirModeli).
    virtual int bekleyenSatir() const = 0;
    virtual bool satirdanCikildi(int satir) = 0;
    virtual int ekle() = 0;
    virtual bool sakla() = 0;
    virtual void satirSil(int satir) = 0;
    virtual bool kapatilirken() = 0;
    // The print of the window's examination.
    virtual common::RaporTanimi rapor(const common::Kullanici &kullanici) const = 0;

signals:
    // The header changed (another examination opened, the examination stored, its data read
    // again).
    void baglamDegisti();

protected:
    MuayeneSatirlari(QSqlDatabase db, common::Mesajlar &mesajlar, QObject *parent);

    // A new examination is stored first, after the question; true when the examination is
    // stored.
    bool muayeneKayitli();
    // The window's warning when the examination screen no longer holds its new examination.
    virtual QString ekrandaYokMesaji() const = 0;
    // Reads the examination, the patient and the weight again, then tells the header.
    void bilgiyiOku();
    // What the window works out of what was read, before the header is told.
    virtual void bilgiOkundu() {}

    QSqlDatabase m_db;
    common::Mesajlar &m_mesajlar;
    MuayeneBaglami m_baglam;
    BaglamBilgisi m_bilgi;

private:
    MuayeneKaydedici m_kaydedici;
    bool m_muayeneKaydediliyor = false; // the screen stores this window's new examination
};

} // namespace pedivo::exam
