#pragma once
// The demo practice's working days and hours. Days are Julian day numbers and times are
// minutes after midnight, so the generator can count them cheaply.
//
// Weekdays 09:00–12:30 and 13:30–18:00, Saturdays 09:00–13:00; closed on Sundays and on the
// fixed public holidays. The last day of the demo ("today") is always a working day, so that
// the front desk's board has something on it.

#include <QDate>
#include <QList>

namespace pedivo::demo {

struct Aralik {
    int bas = 0; // first minute
    int son = 0; // minute after the last
    int uzunluk() const { return son - bas; }
};

class Takvim {
public:
    explicit Takvim(QDate bugun) : m_bugun(bugun.toJulianDay()) {}

    bool acik(qint64 gun) const;
    // The opening hours of a working day (empty on a closed day).
    QList<Aralik> saatler(qint64 gun) const;
    int acikDakika(qint64 gun) const;
    // The working day on or after `gun`.
    qint64 acikGun(qint64 gun) const;
    // The minute of the opening hours that lies at `oran` (0..1) of the day's working time.
    int dakika(qint64 gun, double oran) const;
    // The minute as a working-hours minute: one inside the lunch break moves to its end.
    int calismaSaatine(qint64 gun, int dakika) const;

    static bool cumartesi(qint64 gun) { return QDate::fromJulianDay(gun).dayOfWeek() == 6; }

private:
    qint64 m_bugun;
};

} // namespace pedivo::demo
