/*
 * Builds the nine centile curves of a chart as point lists. lmsEgrileri samples a reference table
 * from its LMS parameters at the clipped start, at each row strictly inside, and at the clipped
 * end. satirEgrileri does the same over the practice's precomputed centile rows, interpolating the
 * two ends. kur takes each age range from Referanslar::bolumler and chooses which builder to use.
 * Where a range crosses a table change (WHO at 24 months, CDC at 36), kur appends the lower piece
 * as its own EgriBolumu, so the two pieces are drawn unjoined.
 */
#include "growth/egriler.h"

#include <cmath>

namespace pedivo::growth {

namespace {

// Converts the parameters into the nine centile values at x. A value is skipped when deger gives
// NaN (1 + L·S·z ≤ 0) or infinity, so one centile's list can hold fewer points than another's.
void ekle(std::array<QList<QPointF>, 9> &e, double x, const Lms &p)
{
    for (int i = 0; i < 9; ++i) {
        const double y = p.deger(Lms::yuzdelikZleri()[i]);
        if (std::isfinite(y))
            e[i].append(QPointF(x, y));
    }
}

} // namespace

std::array<QList<QPointF>, 9> Egriler::lmsEgrileri(const ReferansTablosu &t, int cinsiyet,
                                                   double bas, double son)
{
    std::array<QList<QPointF>, 9> e;
    const auto &satirlar = t.satirlar(cinsiyet);
    if (satirlar.isEmpty())
        return e;
    // The requested range is clipped to the table's first and last keys, so both end points fall
    // inside what lms accepts.
    bas = std::max(bas, t.ilk(cinsiyet));
    son = std::min(son, t.son(cinsiyet));
    if (const auto p = t.lms(cinsiyet, bas))
        ekle(e, bas, *p);
    // The 1e-9 margins keep a row that lies exactly on an end from being added twice.
    for (const auto &s : satirlar)
        if (s.anahtar > bas + 1e-9 && s.anahtar < son - 1e-9)
            ekle(e, s.anahtar, s.lms);
    // A range of zero width gives only the starting point.
    if (son > bas)
        if (const auto p = t.lms(cinsiyet, son))
            ekle(e, son, *p);
    return e;
}

std::array<QList<QPointF>, 9> Egriler::satirEgrileri(const QList<data::BuyumeSatiri> &satirlar,
                                                     double bas, double son)
{
    std::array<QList<QPointF>, 9> e;
    if (satirlar.isEmpty())
        return e;
    // The value of every centile at an age inside the rows, linearly between two rows.
    auto aradaki = [&](double yas) -> std::optional<std::array<double, 9>> {
        for (int i = 0; i < satirlar.size(); ++i) {
            const auto &s = satirlar.at(i);
            if (std::abs(s.yas - yas) < 1e-9)
                return s.yuzdelikler;
            if (s.yas > yas) {
                if (i == 0)
                    return std::nullopt;
                const auto &o = satirlar.at(i - 1);
                // For rows at 12 and 13 and an age of 12.25, t = 0.25, so each centile moves a
                // quarter of the way toward the next row.
                const double t = (yas - o.yas) / (s.yas - o.yas);
                std::array<double, 9> d;
                for (int k = 0; k < 9; ++k)
                    d[k] = o.yuzdelikler[k] + (s.yuzdelikler[k] - o.yuzdelikler[k]) * t;
                return d;
            }
        }
        return std::nullopt;
    };
    auto noktaEkle = [&](double x, const std::array<double, 9> &d) {
        for (int k = 0; k < 9; ++k)
            e[k].append(QPointF(x, d[k]));
    };
    // An end outside the rows adds no point, so the curve starts at the first row inside the
    // range.
    if (const auto d = aradaki(bas))
        noktaEkle(bas, *d);
    for (const auto &s : satirlar)
        if (s.yas > bas + 1e-9 && s.yas < son - 1e-9)
            noktaEkle(s.yas, s.yuzdelikler);
    if (son > bas)
        if (const auto d = aradaki(son))
            noktaEkle(son, *d);
    return e;
}

QList<EgriBolumu> Egriler::kur(Olcu olcu, int cinsiyet, ReferansSecimi secim,
                               const QList<data::BuyumeSatiri> &cdcSatirlari, double yasAy)
{
    QList<EgriBolumu> l;
    // Only sex codes 1 and 2 give curves; any other code gives an empty list.
    if (cinsiyet != 1 && cinsiyet != 2)
        return l;
    const Referanslar &r = Referanslar::hepsi();
    if (olcu == Olcu::BoyaGoreKilo) {
        // Weight for length covers the whole table along length in cm. yasAy only picks the lying
        // or standing table.
        const ReferansTablosu *t = r.tablo(Kaynak::WHO, olcu, yasAy);
        l.append({Kaynak::WHO, lmsEgrileri(*t, cinsiyet, t->ilk(cinsiyet), t->son(cinsiyet))});
        return l;
    }
    for (const Referanslar::Bolum &b : Referanslar::bolumler(secim, olcu)) {
        EgriBolumu e{b.kaynak, {}};
        // CDC BMI is built from its LMS table; the practice's rows are used for weight, length and
        // head only.
        if (b.kaynak == Kaynak::CDC && olcu != Olcu::Vki) {
            e.yuzdelikler = satirEgrileri(cdcSatirlari, b.bas, b.son);
        } else if (b.kaynak == Kaynak::WHO && (olcu == Olcu::Boy || olcu == Olcu::Vki) &&
                   b.son > 24) {
            // Lying length under two years, standing height after: two pieces 0.7 cm apart.
            auto alt = lmsEgrileri(*r.tablo(b.kaynak, olcu, 0), cinsiyet, b.bas, 24);
            l.append({b.kaynak, alt});
            e.yuzdelikler = lmsEgrileri(*r.tablo(b.kaynak, olcu, 24), cinsiyet, 24, b.son);
        } else {
            // The CDC tables change from infants to 2–20 years at 36 months.
            const ReferansTablosu *t = r.tablo(b.kaynak, olcu, b.bas);
            // The source check below keeps WHO's 0–24 range on the lying table, even though tablo
            // at 24 returns the standing one. For CDC, t2 differs only when the range crosses 36
            // months.
            const ReferansTablosu *t2 = r.tablo(b.kaynak, olcu, b.son);
            if (t2 != t && b.kaynak == Kaynak::CDC) {
                l.append({b.kaynak, lmsEgrileri(*t, cinsiyet, b.bas, 36)});
                e.yuzdelikler = lmsEgrileri(*t2, cinsiyet, 36, b.son);
            } else {
                e.yuzdelikler = lmsEgrileri(*t, cinsiyet, b.bas, b.son);
            }
        }
        // The main piece is appended after any lower piece, so the list stays ordered by age.
        l.append(e);
    }
    return l;
}

} // namespace pedivo::growth
