#pragma once
// The number of rows of the register, kept by the engine in the very transaction that adds or
// deletes a patient, so that a list of the whole register knows its length without counting
// 100,000 rows at every opening.
//  - SQLite: a table of counts (`satirsayisi`) kept by triggers on hastasicil;
//  - PostgreSQL: none (the lists count the rows).
// A table without a count row is simply counted by the caller.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace pedivo::data {

enum class Motor;

class SatirSayaci {
public:
    // The statements that make the counts with the schema; each leaves an existing object as
    // it is.
    static QStringList ddl(Motor motor);
    // Sets every count from the rows as they stand, inside the caller's transaction.
    static void doldur(const QSqlDatabase &db);
    // The kept number of rows of `tablo`; nullopt when the engine keeps none for it (the
    // caller counts). Throws VeriHatasi.
    static std::optional<qint64> sayi(const QSqlDatabase &db, const QString &tablo);
};

} // namespace pedivo::data
