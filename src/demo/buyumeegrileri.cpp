/*
 * Loads three reference tables, for weight, height and head, into six lists split by sex and
 * sorted by age. Reading a value interpolates twice: first between the two tabulated ages around
 * the requested age, then across the nine percentile curves at the child's z position.
 */
#include "buyumeegrileri.h"

#include "data/buyumeverisi.h"

#include <algorithm>

namespace pedivo::demo {

namespace {

// The standard normal quantiles of P3 P5 P10 P25 P50 P75 P90 P95 P97.
constexpr std::array<double, 9> kZ = {-1.880794, -1.644854, -1.281552, -0.674490, 0.0,
                                      0.674490,  1.281552,  1.644854,  1.880794};

int sira(Olcu o, int cinsiyet)
{
    // The index is the measure times two, plus one for girls: `Boy` for girls gives 1*2+1 = 3. Any
    // sex other than 2 uses the boys' list.
    return int(o) * 2 + (cinsiyet == 2 ? 1 : 0);
}

} // namespace

BuyumeEgrileri::BuyumeEgrileri()
{
    const QList<data::BuyumeVerisi::Kaynak> kaynaklar = data::BuyumeVerisi::kaynaklar();
    const Olcu olculer[] = {Olcu::Kilo, Olcu::Boy, Olcu::Bas};
    // The first three sources are paired with `Kilo`, `Boy` and `Bas`, in that order.
    for (int i = 0; i < 3; ++i) {
        for (const data::BuyumeSatiri &s : data::BuyumeVerisi::oku(kaynaklar.at(i).dosya))
            m_tablolar[sira(olculer[i], s.cinsiyet)].push_back({s.yas, s.yuzdelikler});
    }
    // Sorting by age lets `deger` use `upper_bound` and treat the front and back rows as the ends
    // of the covered range.
    for (auto &t : m_tablolar)
        std::sort(t.begin(), t.end(), [](const Satir &a, const Satir &b) { return a.yas < b.yas; });
}

const std::vector<BuyumeEgrileri::Satir> &BuyumeEgrileri::tablo(Olcu olcu, int cinsiyet) const
{
    return m_tablolar[sira(olcu, cinsiyet)];
}

double BuyumeEgrileri::sonYas(Olcu olcu) const
{
    // Only the boys' table is consulted; an empty table gives 0.
    const auto &t = tablo(olcu, 1);
    return t.empty() ? 0 : t.back().yas;
}

double BuyumeEgrileri::deger(Olcu olcu, int cinsiyet, double ayYas, double z) const
{
    const auto &t = tablo(olcu, cinsiyet);
    if (t.empty())
        return 0;
    // The percentiles at this age, between the two tabulated ages around it.
    std::array<double, 9> p;
    // Ages outside the table take the nearest end row, so there is no extrapolation by age.
    if (ayYas <= t.front().yas) {
        p = t.front().p;
    } else if (ayYas >= t.back().yas) {
        p = t.back().p;
    } else {
        const auto sonraki = std::upper_bound(t.begin(), t.end(), ayYas,
                                              [](double y, const Satir &s) { return y < s.yas; });
        const auto onceki = sonraki - 1;
        // For tabulated ages 12 and 15 and `ayYas` 13, k = 1/3.
        const double k = (ayYas - onceki->yas) / (sonraki->yas - onceki->yas);
        for (int i = 0; i < 9; ++i)
            p[i] = onceki->p[i] + k * (sonraki->p[i] - onceki->p[i]);
    }
    // Then along the percentiles at the child's position.
    int i = 0;
    // `i` stops at 7 at most, so for z above `kZ[8]` the segment P95–P97 is used with k > 1, and
    // for z below `kZ[0]` k is negative. For z = 0 the loop ends at i = 3, k = 1, which gives
    // p[4], the median.
    while (i < 7 && z > kZ[i + 1])
        ++i;
    const double k = (z - kZ[i]) / (kZ[i + 1] - kZ[i]);
    return p[i] + k * (p[i + 1] - p[i]);
}

} // namespace pedivo::demo
