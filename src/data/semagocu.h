#pragma once
// Creating a database's tables and bringing an older database up to this program's schema.
// The version is kept in SQLite's user_version, and in the comment of the PostgreSQL schema,
// so that the tables stay exactly the practice's tables.

#include "data/sema.h"

#include <QSqlDatabase>

namespace pedivo::data {

class SemaGocu {
public:
    // 0 for a database without our tables.
    static int surum(const QSqlDatabase &db);

    // Creates every table and index of `dosya` in an empty database and sets the version,
    // inside the caller's transaction.
    static void olustur(const QSqlDatabase &db, Dosya dosya);

    // Runs the numbered migrations from the database's version up to sema::kSurum.
    // Refuses (VeriHatasi) a database written by a newer program or one without our tables.
    static void guncelle(const QSqlDatabase &db, Dosya dosya);

    // What the last migrations changed that the practice must hear of (renumbered patients);
    // emptied by reading.
    static QStringList notlar();

private:
    static void surumYaz(const QSqlDatabase &db, int surum);
};

} // namespace pedivo::data
