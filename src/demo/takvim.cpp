/*
 * Decides which Julian days the practice is open and maps fractions of a day's opening time onto
 * clock minutes. saatler drives acikDakika, dakika and calismaSaatine, and the day given as today
 * is open even on a Sunday or holiday.
 */
#include "takvim.h"

namespace pedivo::demo {

namespace {

bool resmiTatil(const QDate &g)
{
    const int a = g.month();
    const int d = g.day();
    return (a == 1 && d == 1) || (a == 4 && d == 23) || (a == 5 && (d == 1 || d == 19)) ||
           (a == 7 && d == 15 && g.year() >= 2017) || (a == 8 && d == 30) || (a == 10 && d == 29);
}

} // namespace

bool Takvim::acik(qint64 gun) const
{
    if (gun == m_bugun)
        return true;
    const QDate g = QDate::fromJulianDay(gun);
    return g.dayOfWeek() != 7 && !resmiTatil(g);
}

QList<Aralik> Takvim::saatler(qint64 gun) const
{
    if (!acik(gun))
        return {};
    if (cumartesi(gun))
        return {{9 * 60, 13 * 60}};
    return {{9 * 60, 12 * 60 + 30}, {13 * 60 + 30, 18 * 60}};
}

int Takvim::acikDakika(qint64 gun) const
{
    int t = 0;
    for (const Aralik &a : saatler(gun))
        t += a.uzunluk();
    return t;
}

qint64 Takvim::acikGun(qint64 gun) const
{
    while (!acik(gun))
        ++gun;
    return gun;
}

int Takvim::dakika(qint64 gun, double oran) const
{
    const QList<Aralik> s = saatler(gun);
    if (s.isEmpty())
        return 9 * 60;
    // Counts along the intervals, skipping lunch: on a weekday, oran 0.5 is minute 240 of 480,
    // which is 30 past 13:30, so 14:00.
    int kalan = int(oran * acikDakika(gun));
    for (const Aralik &a : s) {
        if (kalan < a.uzunluk())
            return a.bas + kalan;
        kalan -= a.uzunluk();
    }
    return s.last().son - 1;
}

int Takvim::calismaSaatine(qint64 gun, int dakika) const
{
    const QList<Aralik> s = saatler(gun);
    // A minute in the lunch break such as 12:50 becomes 13:30 plus a quarter of 20 minutes, so
    // 13:35.
    for (int i = 1; i < s.size(); ++i)
        if (dakika >= s.at(i - 1).son && dakika < s.at(i).bas)
            return s.at(i).bas + (dakika - s.at(i - 1).son) / 4;
    return dakika;
}

} // namespace pedivo::demo
