#pragma once
// Replays the statements one of our operations ran on a bare PostgreSQL connection (libpq),
// so that a benchmark on a practice kept on a server can report our time beside the time of
// the same statements without QtSql and without our code around them.
//
// The statements go to the server as QtSql's PostgreSQL driver sends them: the `:name`
// placeholders become $1, $2, … (each occurrence its own number, bound to the name's value),
// a statement with its own prepared plan per run, executed once and deallocated again (three
// round trips), the row reader's statements as one unnamed statement with their values (one
// round trip), and the transaction and session statements as plain queries. Unlike the
// driver, the replay gets each result whole (the driver fetches a forward-only result row by
// row) and reads every column of every row as the text the server sent.

#include "data/baglantiayari.h"
#include "data/sorgu.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct pg_conn;

namespace pedivo::bench {

class PgMotorKiyasi {
public:
    // A statement ready for the server: its text with $n placeholders and its values as text.
    struct PgSorgu {
        QByteArray sql;
        bool hazirlanir = true; // false: sent as a plain query (BEGIN, COMMIT, SET, …)
        bool tekAdimda = false; // sent as one unnamed statement with its values
        QList<QByteArray> degerler;
        QList<bool> bos; // NULL
    };

    // Connects to the server and schema of `dosya` in `ayar`, with the session settings of the
    // program's own connections. The password comes from libpq (PGPASSWORD or ~/.pgpass) unless
    // `ayar` carries one. Throws std::runtime_error.
    PgMotorKiyasi(const data::BaglantiAyari &ayar, data::Dosya dosya);
    ~PgMotorKiyasi();
    PgMotorKiyasi(const PgMotorKiyasi &) = delete;
    PgMotorKiyasi &operator=(const PgMotorKiyasi &) = delete;

    // The statements as they go to the server (done once, outside the timing: a program written
    // on libpq alone would hold its statements in this form already).
    static QList<PgSorgu> cevir(const QList<data::SorguKaydi> &sorgular);
    // Runs the statements, reading every value of every row. Throws std::runtime_error with
    // the server's message.
    void oynat(const QList<PgSorgu> &sorgular);

    // The server's version and address, for the table's heading.
    QString sunucu() const;

private:
    void oynatIc(const QList<PgSorgu> &sorgular);

    pg_conn *m_baglanti = nullptr;
    int m_sayac = 0; // names the prepared statements
    volatile size_t m_okunan = 0;
};

} // namespace pedivo::bench
