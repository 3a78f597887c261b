#pragma once
// The practice folder: everything a practice keeps beside its program. `Data/`, `AnaData/`,
// `Yedek/`, `Ayar.ini`, `Yedek.ini`, the help files and the cash template resolve against it.

#include "data/baglantiayari.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pedivo::data {

class PratikKilidi;

class PratikKlasoru {
public:
    // The help files every practice folder holds, in the help window's order.
    static QStringList yardimDosyalari();

    // --data-dir, else $PEDIVO_HOME, else the user's application-data folder; always absolute.
    static QString coz(const QString &secenek);

    explicit PratikKlasoru(QString yol);

    const QString &yol() const { return m_yol; }
    QString dosya(const QString &goreli) const;

    // The items of a complete folder that are missing (relative names); empty when complete.
    QStringList eksikler(const BaglantiAyari &ayar) const;
    bool tamamMi(const BaglantiAyari &ayar) const { return eksikler(ayar).isEmpty(); }

    // Creates whatever is missing: folders, databases with their tables and the growth
    // reference rows, the cash template, the help files, all for the owner only. A complete
    // folder is left exactly as it is. Returns what was created. Throws VeriHatasi.
    QStringList olustur(const BaglantiAyari &ayar);

    // Refuses a folder on a network file system (VeriHatasi with a Turkish message).
    void yerelMi() const;

    // True for a folder that does not exist, is empty, or already holds a practice (its Data/,
    // AnaData/ or Yedek/ folder, Ayar.ini or Yedek.ini).
    bool uygunMu() const;

    // What a running program does first with its practice folder: refuses an unrelated folder
    // or one on a network drive, creates what is missing, takes the practice lock (held until
    // the returned object goes), removes what crashed copies left behind, makes the folders the
    // owner's only and checks the database files that are in place (naming the file that is
    // wrong). Warnings the user should read (a read-only folder) go into `uyarilar`.
    // Throws VeriHatasi.
    std::shared_ptr<PratikKilidi> baslat(const BaglantiAyari &ayar,
                                         QStringList *uyarilar = nullptr);

    // Checks every database file in place fully (the engine's quick check and the program's
    // schema) without changing anything; `--init` on an existing folder. Throws VeriHatasi
    // naming the file.
    void veritabanlariniDenetle(const BaglantiAyari &ayar, bool butunluk) const;

    // Removes temporary files and folders left by copies of the program that are gone (a
    // crash or kill in the middle of a backup, restore, creation or demo), in the practice and in
    // the folders outside it where backups were written. Those of a copy that still runs stay.
    // Returns what was removed (names relative to the practice; full paths outside it).
    QStringList artiklariTemizle() const;

    // Notes a folder outside the practice where a backup is about to write its temporary
    // archive (a USB stick), so that the next start cleans up there too if it is killed.
    static void disKlasorEkle(const QString &pratik, const QString &klasor);

    // Owner-only permissions (0700) on the folder and its Data/, AnaData/ and Yedek/.
    void izinleriDuzelt() const;

    // Makes the folder the current folder of the process.
    bool gecerliYap() const;

private:
    void sqliteOlustur(const BaglantiAyari &ayar, Dosya dosya, const QString &goreli);
    void pgOlustur(const BaglantiAyari &ayar, Dosya dosya, QStringList &olusanlar);

    QString m_yol;
};

} // namespace pedivo::data
