#pragma once
// Where the practice's databases are: SQLite files in the practice folder (the default), or
// schemas of a PostgreSQL database for practices with several workstations.
//
// Ayar.ini, section [veritabani]:
//   motor=sqlite | postgresql
//   sunucu=127.0.0.1  port=5432  veritabani=pedivo  kullanici=pedivo  sema_oneki=
//   tls_kipi=disable | require | verify-full   tls_sertifikasi=<CA file for verify-full>
//   sorgu_zaman_asimi=30  baglanma_zaman_asimi=10  ag_zaman_asimi=20   (seconds)
// The PostgreSQL password is never written there: libpq takes it from the user's ~/.pgpass
// (or the file PGPASSFILE names, owner-only) or from PGPASSWORD.

#include "data/lehce.h"
#include "data/sema.h"

#include <QString>

namespace pedivo::data {

struct BaglantiAyari {
    Motor motor = Motor::SQLite;
    QString klasor; // the practice folder

    QString sunucu = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString veritabani;
    QString kullanici;
    QString sifre;     // only when given by the caller (tests); never read from a file of ours
    QString semaOneki; // prefix of the schema names, so that several practices share a database
    // TLS towards the server: "disable", "require" or "verify-full" (the server's certificate
    // checked against `tlsSertifikasi`, a CA file); empty leaves libpq's own default.
    QString tlsKipi;
    QString tlsSertifikasi;
    // How long the program waits for the server, in seconds: a statement (the server cancels
    // it, and the program gives up a little later when the server says nothing at all), a
    // new connection, and the network under an open one (unanswered data and keepalives).
    int sorguZamanAsimi = 30;
    int baglanmaZamanAsimi = 10;
    int agZamanAsimi = 20;

    // Reads [veritabani] of the practice folder's Ayar.ini; SQLite when the file or key is absent.
    static BaglantiAyari pratikten(const QString &klasor);

    // The server settings of [veritabani] whatever engine is chosen there (the settings window
    // shows them); `motor` is PostgreSQL.
    static BaglantiAyari sunucuAyari(const QString &klasor);

    // Writes [veritabani] of the practice folder's Ayar.ini (the other sections stay), replacing
    // the file atomically. The password is never written. Throws VeriHatasi.
    static void pratigeYaz(const BaglantiAyari &ayar);

    // The libpq options of a server connection: the connect time-out (`zamanAsimiSaniye`, or
    // the practice's when negative), keepalives and the TCP user time-out, and the TLS
    // settings, as QPSQL's connect options take them. Throws VeriHatasi for a CA path it
    // cannot pass.
    QString pgSecenekleri(int zamanAsimiSaniye = -1) const;
    // The same options as libpq's keyword/value pairs (the change listener's connection).
    QList<QPair<QByteArray, QByteArray>> pgAgSecenekleri(int zamanAsimiSaniye = -1) const;

    // "host=… port=… dbname=… user=… password=… prefix=…", as PEDIVO_TEST_PG gives it.
    static BaglantiAyari pgMetninden(const QString &metin, const QString &klasor);

    // The SQLite file of a database, relative to the practice folder: "Data/Pedivo.db",
    // "AnaData/Kasa.db", "AnaData/Kasa2026.db", "AnaData/CekSenet.db".
    static QString goreliDosya(Dosya dosya, const QString &kasaAdi = QStringLiteral("Kasa"));

    // The PostgreSQL schema of a database: prefix + "pedivo", "kasa", "kasa2026", "ceksenet".
    QString semaAdi(Dosya dosya, const QString &kasaAdi = QStringLiteral("Kasa")) const;

    // A name that may stand unquoted in SQL text as a schema, role or channel: lower-case
    // letters, digits and '_', at most 63 characters, not starting with a digit.
    static bool guvenliAd(const QString &ad);
};

} // namespace pedivo::data
