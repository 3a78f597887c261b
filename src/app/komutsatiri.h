#pragma once
// The program's command line:
//   pedivo [--data-dir DIR]            start the program on a practice folder
//   pedivo --data-dir DIR --init       create a complete practice folder and exit
//   pedivo --data-dir DIR --init --demo YEARS [--seed N]
//                                      the same, filled with YEARS years of demo data
//   pedivo --help | --version

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace pedivo::app {

struct KomutSatiri {
    enum class Is { Calistir, Olustur, Yardim, Surum, Hata };

    Is is = Is::Calistir;
    QString klasorSecenegi; // --data-dir as given (may be empty)
    int demoYili = 0;       // --demo: years of demo data; 0 for none
    quint64 tohum = 1;      // --seed of the demo data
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

} // namespace pedivo::app
