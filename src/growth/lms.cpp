/*
 * Implements the LMS formulas in both directions, WHO's restricted z-score built on top of z and
 * deger, the z-to-centile conversion, and the interpolation of parameters between table rows.
 */
#include "growth/lms.h"

#include <cmath>
#include <limits>

namespace pedivo::growth {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSifirL = 1e-9; // |L| below this counts as L = 0
} // namespace

double Lms::z(double x) const
{
    // The negated comparisons also send NaN inputs to NaN.
    if (!(x > 0) || !(M > 0) || !(S > 0))
        return kNaN;
    // Near L = 0 the log limit form is used, which avoids dividing by an almost-zero L·S.
    if (std::abs(L) < kSifirL)
        return std::log(x / M) / S;
    return (std::pow(x / M, L) - 1.0) / (L * S);
}

double Lms::deger(double zs) const
{
    if (std::abs(L) < kSifirL)
        return M * std::exp(S * zs);
    const double taban = 1.0 + L * S * zs;
    if (!(taban > 0))
        return kNaN;
    return M * std::pow(taban, 1.0 / L);
}

double Lms::kisitliZ(double x) const
{
    const double zs = z(x);
    if (std::isnan(zs))
        return zs;
    if (zs > 3) {
        const double sd3 = deger(3);
        const double aralik = sd3 - deger(2);
        // With deger(3) = 20, deger(2) = 18 and x = 22, the result is 3 + 2/2 = 4.
        return 3 + (x - sd3) / aralik;
    }
    if (zs < -3) {
        const double sd3 = deger(-3);
        const double aralik = deger(-2) - sd3;
        return -3 + (x - sd3) / aralik;
    }
    return zs;
}

double Lms::yuzdelik(double zs)
{
    // This is 100·Φ(z) written through erfc: z = 0 gives 50, and z ≈ 1.88 gives about 97.
    return 50.0 * std::erfc(-zs / std::sqrt(2.0));
}

const std::array<double, 9> &Lms::yuzdelikZleri()
{
    // Φ⁻¹(p) for p = 0.03, 0.05, 0.10, 0.25, 0.50 and their mirrors.
    static const std::array<double, 9> z{
        -1.880793608151251, -1.644853626951472, -1.281551565544601, -0.674489750196082, 0.0,
        0.674489750196082,  1.281551565544601,  1.644853626951472,  1.880793608151251};
    return z;
}

Lms aradeger(const Lms &a, const Lms &b, double t)
{
    // A t outside 0–1 extrapolates the parameters.
    return {a.L + (b.L - a.L) * t, a.M + (b.M - a.M) * t, a.S + (b.S - a.S) * t};
}

} // namespace pedivo::growth
