#pragma once
// The SQL script a server restore runs (what pg_restore writes out of an archive) is read
// before it reaches the server: an archive is a file from outside, and every definition in it
// is SQL text that the load would run as the practice's role. Only the statements that the
// program's own backups give are let through, each naming only the schemas being restored:
// session settings, the schema and its comment, tables, sequences and their values, indexes,
// ALTER TABLE/SEQUENCE of those, and COPY … FROM stdin with its rows (never read as SQL).
// Anything else — ending the transaction, DO blocks, functions, triggers, views, rules, DROP,
// DML, GRANT, SET ROLE, COPY to or from a program or a file, a psql command other than
// \restrict/\unrestrict, an object in another schema — refuses the whole archive before one
// statement is sent. What is let through is then compared whole with what the program makes
// (SunucuYedegi).

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace pedivo::data::pgbetik {

// Reads the script from `betik` to its end. Empty when every statement is one a backup of the
// program gives for `semalar`; otherwise a Turkish sentence naming the first statement that
// is not (shortened).
QString denetle(QIODevice &betik, const QStringList &semalar);

} // namespace pedivo::data::pgbetik
