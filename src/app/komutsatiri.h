#pragma once
// The program's command line:
//   pedivo [--data-dir DIR]            start the program on a practice folder
//   pedivo --data-dir DIR --init       create a complete practice folder and exit
//   pedivo --data-dir DIR --init --demo YEARS [--seed N]
//                                      the same, filled with YEARS years of demo data
//   pedivo --data-dir DIR --move-to-server [--server H] [--port N] [--database D] [--user U]
//          [--schema-prefix P] [--tls-mode M] [--tls-ca FILE] [--retry-failed-move]
//                                      move the practice's SQLite files onto the PostgreSQL
//                                      server of Ayar.ini [veritabani] (the options override
//                                      it) and switch Ayar.ini to it; what an unfinished move of
//                                      the practice left there is cleared first when
//                                      --retry-failed-move is given or "evet" is answered
//   pedivo --help | --version

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace pedivo::app {

struct KomutSatiri {
    enum class Is { Calistir, Olustur, SunucuyaTasi, Yardim, Surum, Hata };

    Is is = Is::Calistir;
    QString klasorSecenegi; // --data-dir as given (may be empty)
    int demoYili = 0;       // --demo: years of demo data; 0 for none
    quint64 tohum = 1;      // --seed of the demo data
    // --move-to-server: the server options given, by option name ("server", "port", …).
    QHash<QString, QString> sunucuSecenekleri;
    bool yarimTasimayiTemizle = false; // --retry-failed-move
    QString yardimMetni;
    QString hataMetni;

    static KomutSatiri coz(const QStringList &argumanlar);

    // True when the work can be done without a screen.
    bool ekransiz() const { return is != Is::Calistir; }
};

// `--init`: creates what the practice folder lacks and reports it on `cikti`; 0 on success,
// 1 with a Turkish message on `hata`.
int pratikOlustur(const QString &klasorSecenegi, QTextStream &cikti, QTextStream &hata);

// `--init --demo`: creates the practice folder filled with demo data ending today and prints
// the users with their passwords, once; 0 on success, 1 with a Turkish message on `hata`.
int demoOlustur(const KomutSatiri &komut, QTextStream &cikti, QTextStream &hata);

// `--move-to-server`: moves the practice onto the server, printing each step and the tables'
// counts; 0 when every table arrived whole and Ayar.ini names the server, 1 with a Turkish
// message on `hata` otherwise (Ayar.ini then still names the files). When the server holds what
// an unfinished move of this practice left, it says what will happen and goes on only with
// --retry-failed-move or an "evet" read from `girdi`.
int sunucuyaTasi(const KomutSatiri &komut, QTextStream &cikti, QTextStream &hata,
                 QTextStream &girdi);

} // namespace pedivo::app
