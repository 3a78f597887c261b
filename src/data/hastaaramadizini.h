#pragma once
// The register's name index for the step-through search: for every patient the Turkish
// lower-case form of "adi soyadi adi2", so that a search for a part of a name finds its
// patients without reading the register. The folding is written in SQL with exactly the
// rules of common::trKucuk (trimmed; İ→i, I→ı, Ç Ğ Ö Ş Ü, the other ASCII capitals), so the
// engine keeps the index in step inside the very transaction that writes a patient, whoever
// writes it (the patient store, the demo generator's bulk insert, a restore of an older file
// through its migration).
//  - SQLite: a full-text table of letter triples (`hastaarama`, every three letters in a row
//    are a key), kept by triggers on hastasicil;
//  - PostgreSQL: a trigram index over the folded names where the server has the pg_trgm
//    extension; without it the search reads the names through.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pedivo::data {

enum class Motor;

class HastaAramaDizini {
public:
    // The shortest search text the index answers; shorter texts are looked for by reading
    // the names.
    static constexpr int kEnKisa = 3;

    // The indexed text of a patient: the three names, each trimmed and Turkish lower-case,
    // joined by one blank (an empty name leaves its blank).
    static QString metin(const QString &adi, const QString &soyadi, const QString &adi2);
    // The same text in SQL over the columns of hastasicil, prefixed by `onek` ("new." in a
    // trigger).
    static QString sqlMetni(Motor motor, const QString &onek = {});

    // The statements that make the index with the schema (SQLite: the table and its
    // triggers; PostgreSQL: none, see olustur()). Each leaves an existing object as it is.
    static QStringList ddl(Motor motor);
    // Makes what the schema's statements cannot: PostgreSQL's trigram index, when the server
    // has the extension. Inside the caller's transaction.
    static void olustur(const QSqlDatabase &db);
    // The statements of olustur() for the server of `db`, in the schema of the statement's
    // search path (a restore runs them where no connection of the program is).
    static QStringList pgKomutlari(const QSqlDatabase &db);
    // Rebuilds the index from the register, inside the caller's transaction.
    static void doldur(const QSqlDatabase &db);

    // A condition on hastasicil that holds for the patients whose indexed text contains
    // `aranan` (already Turkish lower-case, at least kEnKisa letters), with its bound values.
    struct Kosul {
        QString sql;
        QVariantMap degerler;
    };
    static Kosul iceren(const QSqlDatabase &db, const QString &aranan);
    // The protocol list's exact search: the patients whose protocol number is `metin` as
    // the register reads a typed number (HastaDeposu::yazilislari; exactly, when it is no
    // number) or one of whose names (first, second, surname, father's, mother's) is `metin`
    // as typed or upper-cased.
    // A union of lookups on each column's index ("hid IN (… UNION …)"), so that the register
    // is never read through.
    static Kosul tamEslesen(const QString &metin);
};

} // namespace pedivo::data
