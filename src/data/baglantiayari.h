#pragma once
// Where the practice's databases are: SQLite files in the practice folder (the default), or
// schemas of a PostgreSQL database for practices with several workstations.
//
// Ayar.ini, section [veritabani]:
//   motor=sqlite | postgresql
//   sunucu=127.0.0.1  port=5432  veritabani=pedivo  kullanici=pedivo  sema_oneki=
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

    // Reads [veritabani] of the practice folder's Ayar.ini; SQLite when the file or key is absent.
    static BaglantiAyari pratikten(const QString &klasor);

    // "host=… port=… dbname=… user=… password=… prefix=…", as PEDIVO_TEST_PG gives it.
    static BaglantiAyari pgMetninden(const QString &metin, const QString &klasor);

    // The SQLite file of a database, relative to the practice folder: "Data/Pedivo.db",
    // "AnaData/Kasa.db", "AnaData/Kasa2026.db", "AnaData/CekSenet.db".
    static QString goreliDosya(Dosya dosya, const QString &kasaAdi = QStringLiteral("Kasa"));

    // The PostgreSQL schema of a database: prefix + "pedivo", "kasa", "kasa2026", "ceksenet".
    QString semaAdi(Dosya dosya, const QString &kasaAdi = QStringLiteral("Kasa")) const;
};

} // namespace pedivo::data
