#pragma once
// Backups of a practice whose data live on a PostgreSQL server.
//
// The archive is the server's own "custom" dump of the practice's schemas (the clinical data,
// the cheque database and every cash book: prefix + pedivo, ceksenet, kasa, kasa<year>), one
// file "<name>.pgdump" that the server's pg_restore reads as it is. It is written by pg_dump
// into a temporary file beside its place, read back whole with `pg_restore --list`, synced and
// renamed into place; only then does the rotation of Yedek.ini move on. The rotation and the
// names follow the file backups: Yedek/OtoYedek1..5.pgdump at closing, OtoYedek<y><m><d>.pgdump
// before a restore, Muayenehane<yyyyMMdd>.pgdump proposed on request.
//
// A restore accepts only an archive of this practice's schemas holding tables, their data,
// sequences, keys, indexes and the schema's comment, and runs as one transaction on the server:
// the live schemas are renamed aside, the archive is loaded under the live names, the loaded
// schemas are checked (a schema version this program knows; every object compared with what
// the program itself makes at that version, built beside them in a scratch schema of the same
// transaction: tables, columns with types, nullability and defaults, constraints, indexes,
// triggers, functions, rules, sequences and their owners; the rows of each table counted
// against the archive), and the renamed old schemas are dropped. Nothing of an archive that
// would run code is loaded: the one function and the triggers it may hold are the register
// count's (SatirSayaci), which are left out of the load and made by the program from its own
// text afterwards, the count taken from the loaded rows; any other function or trigger refuses the
// archive. Any failure rolls the whole transaction back: the live data stay as they were.
// The state before the restore is kept in a safety archive, written while no other copy of the
// program is connected (the practice's SunucuKilidi held exclusively) so that nothing can commit
// between it and the swap.
//
// The tools come from the PostgreSQL client (Debian: postgresql-client), of the server's major
// version or newer. The password reaches them only through their environment (PGPASSWORD) or
// the user's ~/.pgpass, never on a command line; they run without a shell.

#include "data/baglantiayari.h"
#include "data/sunucukilidi.h"
#include "data/veritabanihatasi.h"
#include "data/ziparsivi.h"

#include <QDate>
#include <QProcessEnvironment>
#include <QStringList>

namespace pedivo::data {

class SunucuYedegi {
public:
    explicit SunucuYedegi(BaglantiAyari ayar);

    static inline const QString kUzanti = QStringLiteral(".pgdump");

    QString yedekKlasoru() const;
    QString donusumArsivi(int numara) const;
    // A second restore on the same day gets "-2", "-3", ... as the file backups do.
    QString guvenlikArsivi(const QDate &gun) const;
    QString onerilenArsiv(const QDate &gun) const;

    enum class OtomatikSonuc { Yapildi, BugunYapilmis };
    // At most once a day, into the next archive of the rotation; Yedek.ini moves on only after
    // the archive is in place. Throws VeriHatasi.
    OtomatikSonuc otomatikYedek(const QDate &bugun, const ZipArsivi::Ilerleme &ilerleme = {});

    // Dumps every schema of the practice into `arsiv`. Throws VeriHatasi; no archive and no
    // temporary file are left then.
    void yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme = {});

    // Reads the archive's table of contents and checks it (see above). The schemas it holds.
    QStringList arsiviDenetle(const QString &arsiv);

    // Restores the clinical schema of `arsiv`, and with `hepsi` every schema it holds, in one
    // transaction. No other copy of the program may be connected meanwhile: the practice is
    // taken exclusively (SunucuKilidi) unless the caller holds it (`kilit`), and refused naming
    // the others. When `guvenlik` is given, the present state is dumped there first, under the
    // lock, once the archive was read whole; it is removed again when the server refuses the
    // archive. Throws VeriHatasi; the live schemas are then as they were. The caller opens its
    // connections again afterwards.
    void geriYukle(const QString &arsiv, bool hepsi, const ZipArsivi::Ilerleme &ilerleme = {},
                   const QString &guvenlik = {}, const SunucuKilidi::Ozel *kilit = nullptr);

    // The client tools to use with this server: found, of a fitting version. Throws VeriHatasi
    // with a Turkish message naming the missing package or the versions.
    struct Araclar {
        QString pgDump, pgRestore, psql;
    };
    Araclar araclar();

    // The environment of a tool: the server settings and, only when given to the program, the
    // password (never a command-line argument).
    QProcessEnvironment ortam() const;

private:
    int sunucuSurumu();           // major version, from the server
    QStringList pratikSemalari(); // the live schemas of this practice
    bool pratikSemasiMi(const QString &ad) const;

    BaglantiAyari m_ayar;
    int m_sunucuSurumu = 0;
    QStringList m_semalar; // filled by sunucuSurumu() with the same connection
    // The statements of the register's trigram index on this server (none without the
    // extension), for the comparison of a restore.
    QStringList m_aramaKomutlari;
};

} // namespace pedivo::data
