#pragma once
// The random numbers of the demo practice: xoshiro256** seeded through splitmix64, with our own
// distributions, so that one seed gives the same practice on every machine and with every
// standard library (the std:: distributions are not fixed by the standard).

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pedivo::demo {

class Rastgele {
public:
    explicit Rastgele(quint64 tohum)
    {
        quint64 x = tohum;
        for (quint64 &s : m_s)
            s = splitmix(x);
    }

    // An independent stream for one part of the practice (patients, visits, cash book), so
    // that a change in one part leaves the others as they were.
    Rastgele dal(quint64 etiket) const
    {
        return Rastgele(m_s[0] ^ (etiket * 0x9E3779B97F4A7C15ULL));
    }

    quint64 sonraki()
    {
        const quint64 sonuc = rotl(m_s[1] * 5, 7) * 9;
        const quint64 t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return sonuc;
    }

    // [0, 1)
    double birim() { return double(sonraki() >> 11) * (1.0 / 9007199254740992.0); }

    // alt..ust, both included.
    int aralik(int alt, int ust)
    {
        if (ust <= alt)
            return alt;
        return alt + int(sonraki() % quint64(ust - alt + 1));
    }

    bool olasilik(double p) { return birim() < p; }

    // Standard normal (Box–Muller).
    double normal()
    {
        if (m_yedekVar) {
            m_yedekVar = false;
            return m_yedek;
        }
        double u = birim();
        while (u <= 0)
            u = birim();
        const double v = birim();
        const double r = std::sqrt(-2.0 * std::log(u));
        m_yedek = r * std::sin(2 * M_PI * v);
        m_yedekVar = true;
        return r * std::cos(2 * M_PI * v);
    }

    double ustel(double ortalama) { return -std::log(1.0 - birim()) * ortalama; }

    // Poisson with a small mean (a day's new patients, a visit's prescription lines).
    int poisson(double ortalama)
    {
        if (ortalama > 60)
            return std::max(0, int(std::lround(ortalama + std::sqrt(ortalama) * normal())));
        const double sinir = std::exp(-ortalama);
        int k = 0;
        double p = birim();
        while (p > sinir) {
            ++k;
            p *= birim();
        }
        return k;
    }

    template <class T> const T &sec(const QList<T> &l)
    {
        return l.at(aralik(0, int(l.size()) - 1));
    }

    // An index chosen by weight; the weights need not add up to one.
    int agirlikli(const double *agirliklar, int n)
    {
        double toplam = 0;
        for (int i = 0; i < n; ++i)
            toplam += agirliklar[i];
        double x = birim() * toplam;
        for (int i = 0; i < n; ++i) {
            if (x < agirliklar[i])
                return i;
            x -= agirliklar[i];
        }
        return n - 1;
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    static quint64 splitmix(quint64 &x)
    {
        quint64 z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_s[4];
    double m_yedek = 0;
    bool m_yedekVar = false;
};

} // namespace pedivo::demo
