#pragma once
// The number of rows of the register, kept by the engine in the very transaction that adds or
// deletes a patient, so that a list of the whole register knows its length without counting
// 100,000 rows at every opening.
//  - SQLite: a table of counts (`satirsayisi`) kept by row triggers on hastasicil (schema
//    version 7);
//  - PostgreSQL: the same table, kept by statement triggers that add the number of rows a
//    statement inserted or deleted (read from its transition tables), so that a bulk load
//    updates the count once and not once per row (schema version 8). The trigger function
//    names the table through the schema of the table that fired it, so a schema renamed aside
//    by a restore keeps counting its own rows.
// A table without a count row is simply counted by the caller.
//
// A server restore does not load an archive's functions and triggers (they would run code from
// a file); it loads the count table with the data and makes the triggers with `ddl()` itself.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace pedivo::data {

enum class Motor;

class SatirSayaci {
public:
    // The schema version that brought the counts to this engine.
    static int surum(Motor motor);
    // The statements that make the counts with the schema; the table and the SQLite triggers
    // are left as they are when they exist, the server's function and triggers are made anew.
    static QStringList ddl(Motor motor);
    // Sets every count from the rows as they stand, inside the caller's transaction.
    static void doldur(const QSqlDatabase &db);
    // The statement of doldur() in the schema of the connection, without bound values (for a
    // script that runs where no connection of the program is).
    static QStringList doldurmaKomutlari();
    // The kept number of rows of `tablo`; nullopt when the engine keeps none for it (the
    // caller counts). Throws VeriHatasi.
    static std::optional<qint64> sayi(const QSqlDatabase &db, const QString &tablo);

    // The names of what ddl() makes, for the checks of a restore.
    static bool tabloMu(const QString &ad);
    static bool fonksiyonMu(const QString &imza); // as the server's tools list it: "ad()"
    static bool tetikMi(const QString &tablo, const QString &ad);
    // The statements that remove everything ddl() made in schema `sema` (a checked name).
    static QStringList kaldirmaKomutlari(const QString &sema);
};

} // namespace pedivo::data
