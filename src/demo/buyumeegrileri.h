#pragma once
// Measurements that follow the growth reference curves the growth charts draw: a child keeps a
// personal position on each curve (a z value), and a measurement at any age is read off the
// curves at that position.

#include <QList>
#include <array>
#include <vector>

namespace pedivo::demo {

enum class Olcu { Kilo, Boy, Bas };

class BuyumeEgrileri {
public:
    // Reads the shipped reference tables. Throws VeriHatasi when one is damaged.
    BuyumeEgrileri();

    // The value at age `ayYas` (months) for sex `cinsiyet` (1 boys, 2 girls) at position `z`
    // (0 is the median, ±1.88 the 3rd and 97th percentiles); between the tabulated percentiles
    // the value is interpolated, beyond them extrapolated along the outermost segment.
    double deger(Olcu olcu, int cinsiyet, double ayYas, double z) const;

    // The last age (months) the curve covers: head circumference ends at 36 months.
    double sonYas(Olcu olcu) const;

private:
    struct Satir {
        double yas;
        std::array<double, 9> p;
    };
    const std::vector<Satir> &tablo(Olcu olcu, int cinsiyet) const;

    std::array<std::vector<Satir>, 6> m_tablolar;
};

} // namespace pedivo::demo
