#pragma once
// Every difference between the two database engines lives here.

#include <QSqlDatabase>
#include <QString>

namespace pedivo::data {

enum class Motor { SQLite, PostgreSQL };

class Lehce {
public:
    static Motor motor(const QSqlDatabase &db);

    static QString suruculAdi(Motor m)
    {
        return m == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    }

    // Statement that opens a write transaction. SQLite takes the write lock at once, so two
    // writers never deadlock into "database is locked" half-way through.
    static QString islemBaslat(Motor m)
    {
        return m == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    }

    // Appended to a SELECT inside a write transaction: the rows read stay as read until the
    // commit. SQLite's write transaction already holds every other writer off.
    static QString satirKilidi(Motor m)
    {
        return m == Motor::SQLite ? QString() : QStringLiteral(" FOR UPDATE");
    }
};

} // namespace pedivo::data
