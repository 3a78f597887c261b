/*
 * Converts the stored months-plus-days/100 age to true months, corrects a preterm child's age in
 * days, and picks among the chart views. The views come from one static list. gorunum, gorunumSec
 * and sonrakiGorunum each search that list by its age-axis maximum, and fall back to its first or
 * last entry when nothing matches.
 */
#include "growth/buyumeyasi.h"

#include <cmath>

namespace pedivo::growth {

double BuyumeYasi::yasAyGundenAy(double yas)
{
    // The sign is set aside and applied at the end, so -29.13 becomes -(29 + 13/30.4375).
    const double isaret = yas < 0 ? -1 : 1;
    const double a = std::abs(yas);
    // Rounded to whole hundredths first: 29.13 is stored as 29.129999…
    const long long yuzde = std::llround(a * 100);
    const long long ay = yuzde / 100;
    // The last two hundredths are days: 5.30 gives yuzde 530, ay 5 and gun 30, so the result is 5
    // + 30/30.4375 ≈ 5.99.
    const long long gun = yuzde % 100;
    return isaret * (double(ay) + double(gun) / kAyGun);
}

bool BuyumeYasi::duzeltilir(std::optional<int> hafta, int gun, qint64 yasGun)
{
    if (!hafta || *hafta <= 0)
        return false;
    // This is the gestation in days. For example, 32 weeks 3 days is 227, which is below kMiadGun
    // (259), so the age is corrected.
    const int gebelik = *hafta * 7 + gun;
    // The correction stops once the uncorrected age reaches 24 average months (730.5 days).
    return gebelik < kMiadGun && double(yasGun) < 24 * kAyGun;
}

qint64 BuyumeYasi::duzeltilmisGun(qint64 yasGun, std::optional<int> hafta, int gun)
{
    if (!duzeltilir(hafta, gun, yasGun))
        return yasGun;
    // The days missing to 280 are taken off. For 32+3 that is 280 − 227 = 53 days, so the result
    // falls below zero while yasGun is under 53.
    return yasGun - (kTerimGun - (*hafta * 7 + gun));
}

const QList<BuyumeYasi::Gorunum> &BuyumeYasi::gorunumler()
{
    static const QList<Gorunum> l{{36, 3, 18, 2, 105},
                                  {60, 5, 26, 3, 120},
                                  {120, 10, 52, 4, 152},
                                  {180, 15, 85, 4, 190},
                                  {240, 20, 102, 5, 192}};
    return l;
}

BuyumeYasi::Gorunum BuyumeYasi::gorunum(int ay)
{
    for (const Gorunum &g : gorunumler())
        if (g.ay == ay)
            return g;
    // An ay that matches no view gives the first view (36).
    return gorunumler().first();
}

int BuyumeYasi::gorunumSec(int aylar)
{
    for (const Gorunum &g : gorunumler())
        if (aylar <= g.ay)
            return g.ay;
    // Ages past 240 months still use the 240 view.
    return gorunumler().last().ay;
}

int BuyumeYasi::gorunumSec(QDate dogum, QDate calismaTarihi)
{
    if (!dogum.isValid() || !calismaTarihi.isValid())
        return gorunumler().first().ay;
    // Only calendar months are counted and the day of the month is ignored. Birth on 31 Jan and a
    // working date of 1 Feb give 1 month.
    const int aylar =
        (calismaTarihi.month() - dogum.month()) + 12 * (calismaTarihi.year() - dogum.year());
    return gorunumSec(aylar);
}

int BuyumeYasi::sonrakiGorunum(int ay)
{
    const auto &l = gorunumler();
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).ay == ay)
            return l.at((i + 1) % l.size()).ay;
    return l.first().ay;
}

} // namespace pedivo::growth
