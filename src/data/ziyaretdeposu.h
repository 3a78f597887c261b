#pragma once
// The visits: appointments (`randevu`) and waiting entries (`bekleyen`), with the states a
// visit goes through. The one place that reads and writes these two tables' rows for the front
// desk and the windows that book appointments.

#include "data/iyimserguncelleme.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace pedivo::data {

class Bildirici;

// The states of a visit, kept in the `muayenekodu` column of `randevu` and `bekleyen`. The
// values are stored in existing databases and compared exactly; an empty (NULL) value is the
// open appointment or the waiting patient. A positive value that is none of these is the
// number (`muayene.mid`) of the examination that answered an appointment.
namespace durum {
// The patient of the appointment has arrived and stands in the waiting list.
inline constexpr int kGeldi = 777777777;
// The examination screen has been opened for the waiting entry: still listed, in bold red.
inline constexpr int kMuayenede = 787878787;
// Closed by hand ("Randevu Gerçekleşti", "Muayene Gerçekleşti").
inline constexpr int kGerceklesti = 999999;
} // namespace durum

enum class ZiyaretTablosu { Randevu, Bekleyen };

// The columns a saved visit writes.
struct Ziyaret {
    QString hastaKodu;
    QString hastaAdi;
    QString hastaSoyadi;
    QDate tarih;           // `randevutarihi`, stored at 00:00
    QTime saat;            // `randevusaati`, stored on 30.12.1899
    QDateTime kayitTarihi; // `kayittarihi`
    QString sikayeti;
    QString evTelefonu;
    QString cepTel;
    QString doktoru;
};

class ZiyaretDeposu {
public:
    ZiyaretDeposu(QSqlDatabase db, Bildirici &bildirici);

    static QString tabloAdi(ZiyaretTablosu t);

    // The row as stored now, column names in lower case; nullopt when it is gone.
    std::optional<QSqlRecord> oku(ZiyaretTablosu t, int rid) const;
    // The state (`muayenekodu`) of a row; nullopt when the row is gone.
    std::optional<QVariant> durumu(ZiyaretTablosu t, int rid) const;

    // A new open row; its `rid`. Texts longer than their columns are cut to fit.
    int ekle(ZiyaretTablosu t, const Ziyaret &z);
    // The changed columns of a row read as `okunan`, only while each still holds that value.
    IyimserGuncelleme::Sonuc duzelt(ZiyaretTablosu t, int rid, const QSqlRecord &okunan,
                                    const Ziyaret &z);
    // The state from `okunan` to `yeni`, only while the row still holds `okunan`.
    IyimserGuncelleme::Sonuc durumYaz(ZiyaretTablosu t, int rid, const QVariant &okunan,
                                      const QVariant &yeni);

    // The patient of an appointment has come: the appointment (read as `randevu`) becomes
    // "arrived" and the waiting entry is stored (a new one, or the one read as `bekleyen` is
    // corrected), in one transaction. Nothing is written when either row changed elsewhere.
    IyimserGuncelleme::Sonuc gelipBekle(std::optional<std::pair<int, QSqlRecord>> randevu,
                                        std::optional<std::pair<int, QSqlRecord>> bekleyen,
                                        const Ziyaret &z);

    // Deletes a row by its key; false when it was already gone.
    bool sil(ZiyaretTablosu t, int rid);

    // Deletes an appointment by its key only while it is still open (`muayenekodu` empty or
    // below 1); otherwise says what became of it, so that an appointment another workstation
    // has meanwhile marked arrived, examined or closed is never deleted.
    enum class AcikSilme { Silindi, Yok, Geldi, Muayene, Gerceklesti };
    AcikSilme acikRandevuyuSil(int rid);

private:
    void bildir(ZiyaretTablosu t, int rid) const;

    QSqlDatabase m_db;
    Bildirici *m_bildirici;
};

} // namespace pedivo::data
