#pragma once
// The Box-Cox (LMS) parameters of a growth reference at one age (or length): L the power, M the
// median, S the coefficient of variation. A measurement X has the z-score
//     z = ((X / M)^L − 1) / (L·S),  or ln(X / M) / S when L = 0,
// and the value at a z-score is M·(1 + L·S·z)^(1/L), or M·exp(S·z) when L = 0.

#include <array>

namespace pedivo::growth {

struct Lms {
    double L = 1;
    double M = 0;
    double S = 0;

    // The plain z-score of a measurement (the formula above). NaN for a value ≤ 0.
    double z(double x) const;
    // The value at a z-score; NaN where the formula has none (1 + L·S·z ≤ 0).
    double deger(double z) const;
    // WHO's restricted z-score of the weight-based indicators: beyond ±3 the scale is
    // extended linearly by the distance between the ±2 and ±3 SD values, so that very heavy or
    // very light children are not pulled back towards the median by the skew of the curve.
    double kisitliZ(double x) const;

    // The centile (0–100) of a z-score.
    static double yuzdelik(double z);

    // The nine centiles the charts draw (P3 … P97) and their z-scores.
    static constexpr std::array<int, 9> kYuzdelikler{3, 5, 10, 25, 50, 75, 90, 95, 97};
    static const std::array<double, 9> &yuzdelikZleri();
};

// Linear interpolation of the parameters between two rows (t = 0: `a`, t = 1: `b`).
Lms aradeger(const Lms &a, const Lms &b, double t);

} // namespace pedivo::growth
