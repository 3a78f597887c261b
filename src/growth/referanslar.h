#pragma once
// The growth references the charts read: the WHO Child Growth Standards (birth to 5 years) and
// the CDC/NCHS 2000 growth charts (birth to 20 years), which one applies at which age under the
// practice's choice, and the parameters of a measurement there.

#include "growth/referanstablosu.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace pedivo::growth {

enum class Kaynak { WHO, CDC };

// The measures: weight, length/height and head circumference for age, BMI for age, and
// weight for length/height.
enum class Olcu { Kilo, Boy, Bas, Vki, BoyaGoreKilo };

// The practice's choice: WHO under two years and CDC after (the default), WHO up to five years
// (CDC after), or CDC throughout.
enum class ReferansSecimi { Otomatik, WHO, CDC };

class Referanslar {
    Q_DECLARE_TR_FUNCTIONS(Referanslar)
public:
    // The tables compiled into the program, read once. Throws data::VeriHatasi when a
    // resource is damaged.
    static const Referanslar &hepsi();

    // Which reference applies to a measure at an age (months) under a choice; nullopt where
    // none covers it (CDC has no BMI under two years, no head circumference after three).
    static std::optional<Kaynak> kaynak(ReferansSecimi secim, Olcu olcu, double yasAy);

    // The age ranges over which each reference is drawn, in order.
    struct Bolum {
        Kaynak kaynak;
        double bas = 0; // months
        double son = 0;
    };
    static QList<Bolum> bolumler(ReferansSecimi secim, Olcu olcu);

    // "Kaynak: WHO Child Growth Standards", "Kaynak: CDC/NCHS 2000", or both with their ages.
    static QString kaynakSatiri(const QList<Bolum> &bolumler);
    static QString kaynakAdi(Kaynak k);

    // The table of a measure in a reference at an age: WHO reads length (lying) under two
    // years and height (standing) from two years on, the 0.7 cm apart that WHO publishes; CDC
    // reads its infant tables under three years and its 2–20 year tables after, as its
    // charts do. Null where the reference has none.
    const ReferansTablosu *tablo(Kaynak k, Olcu o, double yasAy) const;

    // The parameters for a sex at an age; for weight for length/height `boy` is the key.
    std::optional<Lms> lms(Kaynak k, Olcu o, int cinsiyet, double yasAy, double boy = 0) const;

    // WHO restricts the z-scores of the weight-based measures beyond ±3.
    static bool kisitli(Kaynak k, Olcu o);

private:
    Referanslar();

    ReferansTablosu m_whoKilo, m_whoBoyYatarak, m_whoBoyAyakta, m_whoBas, m_whoVkiYatarak,
        m_whoVkiAyakta, m_whoBoyaGoreKiloYatarak, m_whoBoyaGoreKiloAyakta;
    ReferansTablosu m_cdcKiloBebek, m_cdcKilo, m_cdcBoyBebek, m_cdcBoy, m_cdcBas, m_cdcVki;
};

} // namespace pedivo::growth
