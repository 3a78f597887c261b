#pragma once
// A server connection that was lost comes back with the next action, without a restart of the
// program.
//
// The program's own connections (Baglantilar) are known here by name with the way to open
// each again. Before a statement runs outside a transaction, `yokla` looks at the
// connection without a round trip: when libpq already knows it is gone, or the server has
// written to an idle session (a restart tells every session so and closes it), the
// connection is opened again in place and the user is told, once, in Turkish. Inside a
// transaction nothing is opened again: the transaction is lost with the session, its
// statement fails, nothing of it is stored, and the next action reconnects.
//
// A commit whose answer never came (the connection broke while it was on its way) is never
// repeated: its transaction number, taken before the COMMIT, is looked up on the server
// (`pg_xact_status`) once a connection is back. Committed: the action went through. Not
// committed: the user is told to do it again. Not known yet: the user is told so, and what
// became of it once it is known.

#include "data/veritabanihatasi.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

struct pg_conn;

namespace pedivo::data {

class YenidenBaglanma {
public:
    // A program connection that may be opened again (`ac` reopens it in place, throwing
    // VeriHatasi when it cannot), and its end (closed on purpose: it is not reopened).
    static void tanit(const QString &baglantiAdi, std::function<void()> ac);
    static void unut(const QString &baglantiAdi);

    // Before a statement on `db`: reopens a lost server connection of the program when no
    // transaction is open on it. Throws VeriHatasi (in Turkish) when the server cannot be
    // reached; does nothing for SQLite or a connection that is fine.
    static void yokla(const QSqlDatabase &db);

    // True when `db` is a server connection that is gone (after a statement failed).
    static bool koptu(const QSqlDatabase &db);
    // The same, before a statement: also a session the server closed meanwhile (a restart),
    // found without a round trip.
    static bool kopukMu(const QSqlDatabase &db);

    // The message of a statement that failed because the connection was lost: inside a
    // transaction (nothing of it stored) or outside one (a single statement: a read, or a
    // write that may or may not have reached the server).
    static QString kopmaMetni(bool islemIcinde, const QString &sql);

    // The server's number of the transaction open on `db` and the server process serving it,
    // taken before its COMMIT; empty on SQLite.
    struct IslemKimligi {
        QString numara;
        int surec = 0;
    };
    static IslemKimligi islemKimligi(const QSqlDatabase &db);
    enum class Onay { Saklandi, Saklanmadi, Bilinmiyor };
    // After a COMMIT whose answer was lost: opens the connection again when it can and asks
    // the server what became of the transaction (a session of it still waiting is ended
    // first, so that the answer is final). Bilinmiyor: it is asked again after each
    // reconnect, and the user is told once it is known.
    static Onay onayiSor(const QSqlDatabase &db, const IslemKimligi &kimlik, const QString &yer);
    // What the user is told about such a commit of the action `yer`.
    static QString onayMetni(Onay onay, const QString &yer);

    // A failed statement's error: a lost connection as kopmaMetni says (the engine's text goes
    // to the log), anything else as the engine gave it.
    static VeriHatasi hata(const QSqlDatabase &db, const QString &yer, const QSqlError &e,
                           const QString &sql);
    static VeriHatasi hata(const QSqlDatabase &db, const QString &yer, const QString &motorMetni,
                           const QString &sql);

    // libpq's connection under a QPSQL connection; null for another driver or a closed one.
    static pg_conn *tutamak(const QSqlDatabase &db);

    // Where the user is told about the connection (`onemli`: a message that must be read, a
    // commit's outcome; otherwise a passing notice). Unset: the log only.
    using Duyurucu = std::function<void(const QString &metin, bool onemli)>;
    static void setDuyurucu(Duyurucu duyurucu);

    // Called after a connection of the program was opened again (the change listener takes
    // up its LISTEN at once). Returns a key for `dinlemeyiBirak`.
    static int yenidenBaglanincaDinle(std::function<void(const QString &baglantiAdi)> f);
    static void dinlemeyiBirak(int anahtar);
};

} // namespace pedivo::data
