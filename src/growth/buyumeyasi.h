#pragma once
// Ages on the growth charts: the true age in months between two dates, the stored
// months-plus-days/100 age read as true months, the age corrected for prematurity, and the
// five age views of the charts.

#include <QDate>
#include <QList>
#include <optional>

namespace pedivo::growth {

class BuyumeYasi {
public:
    // Days in an average month (365.25 / 12): ages on the charts are days / 30.4375.
    static constexpr double kAyGun = 30.4375;
    // A birth before 37 weeks is preterm; the charts then use the corrected age until the
    // second birthday.
    static constexpr int kMiadGun = 37 * 7;
    static constexpr int kTerimGun = 40 * 7;

    static double gundenAy(qint64 gun) { return double(gun) / kAyGun; }
    // The stored `yas` (whole months plus days / 100: 29.13 is 29 months 13 days) as true
    // months: 29.13 → 29.43, 5.30 → 5.99.
    static double yasAyGundenAy(double yas);

    // The age in days corrected for a birth at `hafta` weeks and `gun` days of gestation:
    // the weeks missing to term (40 weeks) are taken off while the child is under two years
    // old. No correction at 37 weeks or later, or when the gestation is not known.
    static qint64 duzeltilmisGun(qint64 yasGun, std::optional<int> hafta, int gun = 0);
    static bool duzeltilir(std::optional<int> hafta, int gun, qint64 yasGun);

    // The views of the two large charts.
    struct Gorunum {
        int ay = 36;          // age axis maximum (months)
        int ayAdimi = 3;      // its step
        double kiloUst = 18;  // weight axis maximum
        double kiloAdimi = 2; // its step
        double boyUst = 105;  // length axis maximum (step 5)
    };
    static const QList<Gorunum> &gorunumler();
    static Gorunum gorunum(int ay);
    // The view for an age counted in months only, days ignored: up to 36 months → 36, up to
    // 60 → 60, up to 120 → 120, up to 180 → 180, older → 240.
    static int gorunumSec(int aylar);
    static int gorunumSec(QDate dogum, QDate calismaTarihi);
    // "Boyut Değiştir": 36 → 60 → 120 → 180 → 240 → 36.
    static int sonrakiGorunum(int ay);
};

} // namespace pedivo::growth
