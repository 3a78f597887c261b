#pragma once
// What the daily board reads and writes: for one board date (and optionally one doctor) the
// waiting patients, the open appointments and the examinations made; the doctor list; the
// day's note.

#include "frontdesk/yapilanmuayene.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::frontdesk {

// One appointment (`randevu`) or waiting entry (`bekleyen`); the two tables share columns.
struct PanoKaydi {
    int rid = -1;
    QString hastaKodu;
    QString hastaAdi;
    QString hastaSoyadi;
    QDate tarih; // randevutarihi: of the appointment, or of arrival
    QTime saat;  // randevusaati
    QDateTime kayitTarihi;
    QString sikayeti;
    QString doktoru;
    QString evTelefonu;
    QString cepTel;
    std::optional<int> muayeneKodu; // the state; empty: open or waiting
};

// The board's filter: the board date, and the doctor when "Doktoru Filtrele" is checked.
struct PanoSuzgeci {
    QDate gun;
    std::optional<QString> doktor;
};

class PanoDeposu {
    Q_DECLARE_TR_FUNCTIONS(PanoDeposu)
public:
    // A row of the doctor list (`ffQuery2`).
    struct Doktor {
        QString kullanici;
        QString firmaadi;
        QString firmatel;
        QString adsoyad; // first name, a blank, surname
    };

    // The day's note as it stood when the user entered it.
    struct GunlukNot {
        QDate gun;
        int gid = -1;    // -1: the day has no note yet; storing appends one
        QVariant okunan; // the text read, for the edit that refuses someone else's change
    };

    explicit PanoDeposu(QSqlDatabase db, data::Bildirici &bildirici);
    // A store for reading only (no notifier): storing a note through it throws
    // std::logic_error.
    static PanoDeposu okumaIcin(QSqlDatabase db) { return PanoDeposu(std::move(db), nullptr); }

    // Waiting patients of the day: waiting or under examination, by time of arrival.
    QList<PanoKaydi> bekleyenler(const PanoSuzgeci &s) const;
    // Open appointments of the day, by time.
    QList<PanoKaydi> randevular(const PanoSuzgeci &s) const;
    // Examinations of the day (YapilanMuayene over the board date alone), with what the board
    // shows and prints: the second name, diagnosis and treatment are not read.
    QList<YapilanMuayeneSatiri> muayeneler(const PanoSuzgeci &s, bool azalan) const;

    // "BEKLEYEN MUAYENELER", or with the doctor filter on "BEKLEYEN MUAYENELER (doctor)".
    static QString bekleyenBasligi(const std::optional<QString> &doktor);
    static QString randevuBasligi(const std::optional<QString> &doktor);

    // The users as doctors, by first name (Turkish alphabetical order).
    QList<Doktor> doktorlar() const;

    // The text the note memo shows for a day: the day's first note, empty without one.
    QString notMetni(QDate gun) const;
    // Entering the memo: the day's first note, or a note to be appended for the day.
    GunlukNot notaGir(QDate gun) const;
    // Leaving the memo or "Sakla": appends the day's note or writes the edited text. Empty
    // when stored; otherwise the message for the user (the note was changed, deleted or
    // created elsewhere meanwhile) and nothing was written. After storing, `not_` stands on
    // the stored row, so a second store edits the same row.
    QString notuSakla(GunlukNot &not_, const QString &metin);

private:
    PanoDeposu(QSqlDatabase db, data::Bildirici *bildirici)
        : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    QList<PanoKaydi> kayitlar(const QString &tablo, const QString &durumKosulu,
                              const PanoSuzgeci &s) const;

    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::frontdesk
