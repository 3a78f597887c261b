#pragma once
// What the examination screen reads and writes: a patient's examinations (the history, by
// the indexed protocol number and date), one examination, and the save that stores an
// examination together with its appointment link and the removal of its waiting entry.

#include "exam/muayenekaydi.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::exam {

class MuayeneDeposu {
    Q_DECLARE_TR_FUNCTIONS(MuayeneDeposu)
public:
    explicit MuayeneDeposu(QSqlDatabase db, data::Bildirici &bildirici);
    // A store for reading only (no notifier): a write through it throws std::logic_error.
    static MuayeneDeposu okumaIcin(QSqlDatabase db)
    {
        return MuayeneDeposu(std::move(db), nullptr);
    }

    // The patient's examinations by date and time, newest first unless `artan`.
    // Throws data::VeriHatasi.
    QList<MuayeneKaydi> gecmis(const QString &hastaKodu, bool artan = false) const;
    std::optional<MuayeneKaydi> oku(int mid) const;
    // The birth date of a registered patient (null when unknown).
    QDate dogumTarihi(const QString &hastaKodu) const;
    // `muayenekodu` of an appointment as it reads now; nullopt when there is no such row.
    std::optional<QVariant> randevuDurumu(int rid) const;
    // The newest weight of the patient measured up to `sinir` (inclusive), by the indexed
    // (hastakodu, tarih); nullopt when none was measured.
    std::optional<double> sonKilo(const QString &hastaKodu, const QDateTime &sinir) const;

    struct Kayit {
        MuayeneKaydi yeni;                  // mid -1: a new examination is appended
        std::optional<MuayeneKaydi> okunan; // an edited row as it was read
        // The appointment whose `muayenekodu` becomes the examination's number, with the value
        // it held when it was read (the link never overwrites someone else's change).
        std::optional<int> randevuNo;
        QVariant randevuOkunan;
        std::optional<int> bekleyenNo; // the waiting entry deleted with the save
    };
    struct Sonuc {
        int mid = -1;
        bool yazildi = false;
        QString mesaj; // not written: why (the row changed or vanished elsewhere)
        bool satirSilinmis = false;
        QString randevuUyarisi; // written, but the appointment was changed elsewhere
    };

    // Stores the examination, links the appointment and deletes the waiting entry in one
    // transaction: all of it is stored, or (on a database error, thrown as VeriHatasi) none.
    // Announces the kinds of rows written after the commit.
    Sonuc kaydet(const Kayit &k);

    // Deletes the examination only; account, test and appointment rows referring to it stay.
    bool sil(int mid);

private:
    MuayeneDeposu(QSqlDatabase db, data::Bildirici *bildirici)
        : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    void yazabilirMi() const;

    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::exam
