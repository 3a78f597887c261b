#pragma once
// The nine centile curves (P3 … P97) a chart draws, one set per reference over the ages it is
// drawn for. CDC's weight, length and head curves are the rows of the practice's tables
// (`zkilobir`, `zuzunlukbir`, `zbas`); the WHO curves and CDC's BMI curves are worked out
// from their L, M, S parameters.

#include "data/buyumeverisi.h"
#include "growth/referanslar.h"

#include <QList>
#include <QPointF>
#include <array>

namespace pedivo::growth {

struct EgriBolumu {
    Kaynak kaynak;
    std::array<QList<QPointF>, 9> yuzdelikler; // P3 … P97, (age or length, value)
};

class Egriler {
public:
    // `cdcSatirlari`: the practice's rows of the measure for the sex (weight, length or head;
    // ignored for the others). `yasAy` chooses WHO's length or height table for weight for
    // length/height, whose curves run over length in cm.
    static QList<EgriBolumu> kur(Olcu olcu, int cinsiyet, ReferansSecimi secim,
                                 const QList<data::BuyumeSatiri> &cdcSatirlari, double yasAy = 0);

    // The curves of one table between two keys, from its L, M, S parameters.
    static std::array<QList<QPointF>, 9> lmsEgrileri(const ReferansTablosu &t, int cinsiyet,
                                                     double bas, double son);
    // The practice's rows between two ages, the ends interpolated.
    static std::array<QList<QPointF>, 9> satirEgrileri(const QList<data::BuyumeSatiri> &satirlar,
                                                       double bas, double son);
};

} // namespace pedivo::growth
