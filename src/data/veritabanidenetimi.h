#pragma once
// Checks a database file before the program trusts it: a backup's snapshot, a database taken
// out of a restore archive, the files an `--init` finds in place. The file is opened read-only
// with the engine's defensive settings, so a hostile file can neither change itself nor run
// anything of its own.
//
// What is checked: the file is an SQLite database in rollback-journal mode with nothing after
// its last page; its schema version is one this program knows; every object of its schema
// table (tables, indexes, triggers, views, and the engine's own objects too) is exactly one the
// program makes for that version, compared by type, name, table and SQL text (laid out alike),
// and its tables' columns and foreign keys and its indexes' columns, collations and order as the
// engine reads them; and the engine's integrity check (quick or full) finds nothing. A database
// with the engine's statistics tables (`ANALYZE`) is refused too: the program never makes them,
// and they steer every query the program runs.

#include "data/sema.h"

#include <QString>

namespace pedivo::data {

class VeritabaniDenetimi {
public:
    enum class Butunluk {
        Yok,   // header, version and schema only (start-up)
        Hizli, // PRAGMA quick_check (backups: a full check of a large file takes too long)
        Tam,   // PRAGMA integrity_check (restores)
    };

    // Throws VeriHatasi saying in Turkish what is wrong with `yol`; `ad` names the file in
    // the message ("Pedivo.db").
    static void denetle(const QString &yol, const QString &ad, Dosya dosya, Butunluk butunluk);

    // The schema of `dosya` at version `surum` as the program defines it, one line per table
    // column and per index, sorted; the comparison's reference.
    static QStringList beklenenSema(Dosya dosya, int surum);
};

} // namespace pedivo::data
