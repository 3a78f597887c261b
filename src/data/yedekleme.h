#pragma once
// Backups of the clinical data and their restore.
//
// A backup archives a consistent snapshot of each database of `Data/` (copied by the engine
// into a temporary file and checked) into a temporary archive, synced and renamed into place;
// only then does the daily rotation in Yedek.ini move on. A restore takes only archives whose
// entries are the known database names, extracts them into a temporary folder beside `Data/`,
// checks each database, writes a safety archive of the present state, closes the connections,
// removes stale journals and renames the new files into place. Whatever fails, the live files
// stay as they were, and the user is told why.

#include "data/ziparsivi.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pedivo::data {

class Baglantilar;

// The state of the automatic backup in Yedek.ini: the day of the last one and the number of
// the archive written last.
struct YedekDurumu {
    int gun = 1;
    int ay = 1;
    int yil = 2016;
    int kac = 1;

    static YedekDurumu oku(const QString &iniYolu);
    bool yaz(const QString &iniYolu) const;

    // 1 after 5, otherwise one more (a `kac` outside 1–5 goes on from its value).
    int sonrakiNumara() const { return kac == 5 ? 1 : kac + 1; }
};

class Yedekleme {
public:
    // The databases of `Data/` that archives hold, under these bare names.
    static QStringList veritabaniAdlari();

    explicit Yedekleme(QString pratikKlasoru);

    QString yedekKlasoru() const;
    QString iniYolu() const;

    // "Yedek/OtoYedek<n>.zip" of the rotation and "Yedek/OtoYedek<y><m><d>.zip" of a restore
    // (no leading zeros), "Yedek/Muayenehane<yyyyMMdd>.zip" proposed for a backup on request.
    // A second restore on the same day never overwrites the day's first safety archive (it
    // may be the very archive the user wants to go back to): it gets "-2", "-3", ... added.
    QString donusumArsivi(int numara) const;
    QString guvenlikArsivi(const QDate &gun) const;
    QString onerilenArsiv(const QDate &gun) const;

    enum class OtomatikSonuc { Yapildi, BugunYapilmis };
    // The automatic backup at closing: at most once a day, into the next archive of the
    // rotation. Throws VeriHatasi (and leaves Yedek.ini as it was, so the next close tries again).
    OtomatikSonuc otomatikYedek(const QDate &bugun, const ZipArsivi::Ilerleme &ilerleme = {});

    // Archives the databases of `Data/` into `arsiv`. Throws VeriHatasi.
    void yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme = {});

    // Checks an archive and its databases without touching the live files; the entries found.
    QStringList arsiviDenetle(const QString &arsiv);

    // Restores `arsiv` into `Data/`: checks it first, writes the safety archive of `bugun`
    // (unless the caller wrote it already), closes `baglantilar`, swaps the files and opens
    // the connections again. Throws VeriHatasi; the live files are then untouched.
    void geriYukle(const QString &arsiv, Baglantilar &baglantilar, const QDate &bugun,
                   const ZipArsivi::Ilerleme &ilerleme = {}, bool guvenlikArsiviYaz = true);

    // Checks a database file: the engine's integrity check and a schema version this program
    // knows. Throws VeriHatasi.
    static void veritabaniniDenetle(const QString &yol, const QString &ad);

private:
    QString m_klasor;
};

} // namespace pedivo::data
