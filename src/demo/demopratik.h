#pragma once
// A practice filled with years of generated, plausible data, for trying the program out and
// for the benchmarks: patients, examinations, appointments and waiting entries in every state
// of a visit, prescriptions, laboratory results, vaccination cards, fees and payments, daily
// notes and the yearly cash books. The same seed and the same last day give the same rows;
// only the users' passwords are new every time.
//
//     DemoAyari a;
//     a.yil = 5;
//     a.tohum = 7;
//     a.bugun = QDate(2025, 3, 14);
//     const DemoSonucu s = DemoPratik::olustur("/tmp/deneme", a);
//     // s.kullanicilar: the doctors with their passwords, shown once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace pedivo::demo {

struct DemoAyari {
    int yil = 1;       // years of data, 1..30, ending on `bugun`
    quint64 tohum = 1; // the seed
    QDate bugun;       // "today", the last day of the data; invalid: the current date
};

struct DemoKullanici {
    int sid = 0;
    QString kullanici;
    QString adSoyad;
    QString sifre; // random; stored only as its hash
};

// Rows written, per table.
struct DemoSayilari {
    qint64 hasta = 0;
    qint64 muayene = 0;
    qint64 randevu = 0;
    qint64 bekleyen = 0;
    qint64 recete = 0;
    qint64 laboratuar = 0;
    qint64 asitakip = 0;
    qint64 asitakip2 = 0;
    qint64 cari = 0;
    qint64 kasatak = 0;
    qint64 gunluknot = 0;
    qint64 nakit = 0;
};

struct DemoSonucu {
    QList<DemoKullanici> kullanicilar;
    QString masterSifre;
    DemoSayilari sayilar;
};

class DemoPratik {
public:
    static constexpr int kEnAzYil = 1;
    static constexpr int kEnCokYil = 30;
    using Ilerleme = std::function<void(const QString &)>;

    // Creates what the practice folder lacks and fills it. Refuses a folder whose databases
    // already hold a practice's rows, and a practice kept on PostgreSQL. Every database is
    // written into a temporary file, checked and only then renamed into place, so a failure
    // leaves the folder as an empty practice. Throws VeriHatasi.
    static DemoSonucu olustur(const QString &klasor, const DemoAyari &ayar,
                              const Ilerleme &ilerleme = {});
};

} // namespace pedivo::demo
