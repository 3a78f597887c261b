#pragma once
// Money in the demo practice: prices that rise year by year, round amounts, how families pay.

#include "kelimeler.h"
#include "rastgele.h"

#include <QDate>

#include <cmath>

namespace pedivo::demo {

// Prices relative to those of 2025, rising about 22 % a year.
inline double fiyatEndeksi(qint64 gun)
{
    const QDate g = QDate::fromJulianDay(gun);
    return std::pow(1.22, g.year() + (g.dayOfYear() - 1) / 365.0 - 2025.0);
}

inline double yuvarla(double x, double adim)
{
    return std::round(x / adim) * adim;
}

// Cash mostly, card often, a bank transfer now and then.
inline QString odemeSekli(Rastgele &r)
{
    const QStringList &l = kelimeler::odemeSekilleri();
    const double x = r.birim();
    return x < 0.55 ? l.at(0) : x < 0.95 ? l.at(1) : l.at(2);
}

} // namespace pedivo::demo
