#pragma once
// The one definition of every table and column of the practice's databases. The DDL of both
// engines, the text-length limits, the indexes and the column white lists of the data layer all
// come from here.

#include "data/lehce.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pedivo::data {

// The database file (SQLite) or schema (PostgreSQL) a table lives in.
enum class Dosya {
    Ana,      // Data/Pedivo.db: the clinical database
    Kasa,     // AnaData/Kasa.db and the yearly cash files
    CekSenet, // AnaData/CekSenet.db
};

enum class SutunTuru {
    OtomatikSayi, // 32-bit key assigned by the engine, never reused
    Tamsayi,      // 32-bit signed integer
    KisaTamsayi,  // 16-bit signed integer
    Ondalik,      // double
    Metin,        // text of at most `uzunluk` characters
    UzunMetin,    // unbounded text
    TarihSaat,    // date and time in the canonical stored form
    Ikili,        // binary (pictures)
};

struct Sutun {
    QString ad;
    SutunTuru tur;
    int uzunluk = 0; // Metin only
};

struct Indeks {
    QStringList sutunlar;
    bool benzersiz = false; // UNIQUE
    int surum = 1;          // the schema version that added it (see Tablo::surum)
};

struct Tablo {
    QString ad;
    Dosya dosya;
    QList<Sutun> sutunlar;
    QList<Indeks> indeksler;
    // The schema version that added the table. The practice's own tables are version 1; tables
    // of our own that later versions add carry the version whose migration creates them.
    int surum = 1;
    // A list shows it a page at a time in the order of any indexed column, rows of equal value
    // in key order. SQLite ends every index with the row's key of itself; on PostgreSQL the key
    // is named at the end of each plain index, so that such a page is read from the index in
    // its order instead of sorting every row that shares the first value (since version 8).
    bool sayfali = false;

    const Sutun *sutun(const QString &ad) const;
    QStringList sutunAdlari() const;
};

namespace sema {

// The version of the schema this program writes and knows; migrations lead up to it.
constexpr int kSurum = 10;

const QList<Tablo> &tablolar();
QList<Tablo> tablolar(Dosya dosya);
const Tablo *tablo(const QString &ad);

// The column name as the engine stores it: PostgreSQL keeps the lower-case form so that
// unquoted names in SQL text work on both engines.
QString motordakiAd(Motor motor, const QString &ad);

// An identifier for SQL text (quoted when it is a reserved word such as `not`).
QString tanimlayici(Motor motor, const QString &ad);

// CREATE TABLE and CREATE INDEX statements of one file, in order.
QStringList ddl(Motor motor, Dosya dosya);

// The statements that take one file from version `surum - 1` to `surum`: the tables added at
// that version with their indexes, and the indexes added at that version to older tables.
QStringList ddl(Motor motor, Dosya dosya, int surum);

// Every index of one file up to version `surum`, each created only where the database lacks it
// (a database whose indexes were taken away for a bulk insert and not all put back). Tables and
// indexes of later versions are left to their own migrations.
QStringList eksikIndeksler(Motor motor, Dosya dosya, int surum = kSurum);

// True when `tablo` has a column `sutun` (case as in the definition); the white list for
// column names that come from anywhere but the source code.
bool sutunVar(const QString &tablo, const QString &sutun);

} // namespace sema
} // namespace pedivo::data
