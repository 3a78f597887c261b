#pragma once
// One growth reference as LMS rows by sex: keyed by age in months (weight, length, head
// circumference, BMI for age) or by length in centimetres (weight for length/height). Between
// two rows the parameters are interpolated linearly.

#include "growth/lms.h"

#include <QList>
#include <QString>
#include <optional>

namespace pedivo::growth {

class ReferansTablosu {
public:
    struct Satir {
        double anahtar = 0; // months, or cm
        Lms lms;
    };

    ReferansTablosu() = default;
    // `pay`: how far beyond its first and last rows the table is still read (from the end
    // row); CDC's BMI table, for one, begins half a month after the second birthday.
    explicit ReferansTablosu(double pay) : m_pay(pay) {}

    void ekle(int cinsiyet, double anahtar, const Lms &lms);

    // The parameters at `anahtar` for a sex (1 boys, 2 girls); nullopt outside the table.
    std::optional<Lms> lms(int cinsiyet, double anahtar) const;
    const QList<Satir> &satirlar(int cinsiyet) const;
    bool kapsar(int cinsiyet, double anahtar) const;
    double ilk(int cinsiyet) const;
    double son(int cinsiyet) const;

    // Reads a table from a CSV file (the compiled-in resources) with a header of
    // `Sex,<key>,L,M,S[,…]` or `Sex,<key>,Position,L,M,S`; with a position column only the
    // rows of `konum` ("length", "height") are taken. Throws data::VeriHatasi when the file is
    // missing or damaged.
    static ReferansTablosu oku(const QString &dosya, const QString &konum = {}, double pay = 0);

private:
    QList<Satir> m_satirlar[2];
    double m_pay = 0;
};

} // namespace pedivo::growth
