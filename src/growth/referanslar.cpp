/*
 * Holds every reference table in one singleton built on first use and answers which reference and
 * which table serve a measure at an age. kaynak decides for a single age, bolumler gives the age
 * ranges a chart draws, tablo maps a reference, measure and age to a loaded table, and lms reads
 * parameters from that table. The month limits 24, 36, 60 and 240 fix where each choice switches.
 */
#include "growth/referanslar.h"

namespace pedivo::growth {

namespace {
constexpr double kIkiYas = 24; // months: WHO length → height; the default choice → CDC
constexpr double kUcYas = 36;  // CDC infant tables → 2–20 year tables
constexpr double kBesYas = 60; // the end of the WHO standards
constexpr double kYirmiYas = 240;

QString yol(const char *ad)
{
    // The ":/" prefix names Qt's resource system, so the files are read from resources built into
    // the program.
    return QStringLiteral(":/buyume/") + QString::fromLatin1(ad);
}
} // namespace

// Reads 14 tables. The WHO length/height and BMI files are each read twice, filtered by the
// Position column into lying and standing tables. An oku failure throws out of the constructor.
Referanslar::Referanslar()
    : m_whoKilo(ReferansTablosu::oku(yol("who/weight_for_age.csv"))),
      m_whoBoyYatarak(
          ReferansTablosu::oku(yol("who/length_height_for_age.csv"), QStringLiteral("length"))),
      m_whoBoyAyakta(
          ReferansTablosu::oku(yol("who/length_height_for_age.csv"), QStringLiteral("height"))),
      m_whoBas(ReferansTablosu::oku(yol("who/head_for_age.csv"))),
      m_whoVkiYatarak(ReferansTablosu::oku(yol("who/bmi_for_age.csv"), QStringLiteral("length"))),
      m_whoVkiAyakta(ReferansTablosu::oku(yol("who/bmi_for_age.csv"), QStringLiteral("height"))),
      m_whoBoyaGoreKiloYatarak(ReferansTablosu::oku(yol("who/weight_for_length.csv"))),
      m_whoBoyaGoreKiloAyakta(ReferansTablosu::oku(yol("who/weight_for_height.csv"))),
      m_cdcKiloBebek(ReferansTablosu::oku(yol("lms/wtageinf.csv"))),
      m_cdcKilo(ReferansTablosu::oku(yol("lms/wtage.csv"))),
      // The infant length table stops at 35.5 months; its last row serves up to 36.
      m_cdcBoyBebek(ReferansTablosu::oku(yol("lms/lenageinf.csv"), {}, 0.5)),
      m_cdcBoy(ReferansTablosu::oku(yol("lms/statage.csv"))),
      m_cdcBas(ReferansTablosu::oku(yol("lms/hcageinf.csv"))),
      // The BMI table begins at 24.5 months; its first row serves from 24.
      m_cdcVki(ReferansTablosu::oku(yol("lms/bmiage.csv"), {}, 0.5))
{
}

const Referanslar &Referanslar::hepsi()
{
    // A function-local static is built once. If the constructor throws, the next call tries again.
    static const std::unique_ptr<const Referanslar> r(new Referanslar);
    return *r;
}

std::optional<Kaynak> Referanslar::kaynak(ReferansSecimi secim, Olcu olcu, double yasAy)
{
    // A negative age has no reference.
    if (yasAy < 0)
        return std::nullopt;
    // Only WHO has weight for length/height.
    if (olcu == Olcu::BoyaGoreKilo)
        return yasAy <= kBesYas ? std::optional(Kaynak::WHO) : std::nullopt;
    // CDC covers nothing after 240 months, head circumference only up to 36, and BMI only from 24.
    auto cdc = [&]() -> std::optional<Kaynak> {
        if (yasAy > kYirmiYas || (olcu == Olcu::Bas && yasAy > kUcYas) ||
            (olcu == Olcu::Vki && yasAy < kIkiYas))
            return std::nullopt;
        return Kaynak::CDC;
    };
    switch (secim) {
    case ReferansSecimi::Otomatik:
        // For example, head circumference at 30 months goes to CDC; at 40 months it gets nullopt.
        return yasAy < kIkiYas ? std::optional(Kaynak::WHO) : cdc();
    case ReferansSecimi::WHO:
        // 60 months is still WHO; 60.5 moves to CDC.
        if (yasAy <= kBesYas)
            return Kaynak::WHO;
        return cdc();
    case ReferansSecimi::CDC:
        return cdc();
    }
    return std::nullopt;
}

QList<Referanslar::Bolum> Referanslar::bolumler(ReferansSecimi secim, Olcu olcu)
{
    if (olcu == Olcu::BoyaGoreKilo)
        return {{Kaynak::WHO, 0, kBesYas}};
    // CDC ranges start at 24 months for BMI and end at 36 for head circumference.
    const double cdcBas = olcu == Olcu::Vki ? kIkiYas : 0;
    const double cdcSon = olcu == Olcu::Bas ? kUcYas : kYirmiYas;
    QList<Bolum> l;
    switch (secim) {
    case ReferansSecimi::Otomatik:
        // The default draws WHO for 0–24 and CDC from 24 on; for head circumference that CDC range
        // is 24–36.
        l.append({Kaynak::WHO, 0, kIkiYas});
        l.append({Kaynak::CDC, kIkiYas, cdcSon});
        break;
    case ReferansSecimi::WHO:
        l.append({Kaynak::WHO, 0, kBesYas});
        // Head circumference has no range after 60, since CDC's head table ends at 36.
        if (olcu != Olcu::Bas)
            l.append({Kaynak::CDC, kBesYas, cdcSon});
        break;
    case ReferansSecimi::CDC:
        l.append({Kaynak::CDC, cdcBas, cdcSon});
        break;
    }
    return l;
}

QString Referanslar::kaynakAdi(Kaynak k)
{
    return k == Kaynak::WHO ? tr("WHO Child Growth Standards") : tr("CDC/NCHS 2000");
}

QString Referanslar::kaynakSatiri(const QList<Bolum> &bolumler)
{
    if (bolumler.size() == 1)
        return tr("Kaynak: %1").arg(kaynakAdi(bolumler.first().kaynak));
    QStringList parcalar;
    for (const Bolum &b : bolumler) {
        // Months become whole years by truncation: 24 → 2, 36 → 3, 60 → 5, 240 → 20.
        const int bas = int(b.bas / 12);
        const int son = int(b.son / 12);
        parcalar << tr("%1 (%2–%3 yaş)").arg(kaynakAdi(b.kaynak)).arg(bas).arg(son);
    }
    return tr("Kaynak: %1").arg(parcalar.join(QStringLiteral(", ")));
}

bool Referanslar::kisitli(Kaynak k, Olcu o)
{
    // Restricted z-scores apply to WHO weight, BMI and weight for length/height only.
    return k == Kaynak::WHO && o != Olcu::Boy && o != Olcu::Bas;
}

const ReferansTablosu *Referanslar::tablo(Kaynak k, Olcu o, double yasAy) const
{
    // Exactly 24 months already reads the standing table.
    const bool ayakta = yasAy >= kIkiYas;
    if (k == Kaynak::WHO) {
        switch (o) {
        case Olcu::Kilo:
            return &m_whoKilo;
        case Olcu::Boy:
            return ayakta ? &m_whoBoyAyakta : &m_whoBoyYatarak;
        case Olcu::Bas:
            return &m_whoBas;
        case Olcu::Vki:
            return ayakta ? &m_whoVkiAyakta : &m_whoVkiYatarak;
        case Olcu::BoyaGoreKilo:
            // For weight for length/height, the age still chooses between the length and height
            // tables.
            return ayakta ? &m_whoBoyaGoreKiloAyakta : &m_whoBoyaGoreKiloYatarak;
        }
        return nullptr;
    }
    // Only weight and length change at 36 months; head and BMI have one CDC table each.
    const bool bebek = yasAy < kUcYas;
    switch (o) {
    case Olcu::Kilo:
        return bebek ? &m_cdcKiloBebek : &m_cdcKilo;
    case Olcu::Boy:
        return bebek ? &m_cdcBoyBebek : &m_cdcBoy;
    case Olcu::Bas:
        return &m_cdcBas;
    case Olcu::Vki:
        return &m_cdcVki;
    case Olcu::BoyaGoreKilo:
        return nullptr;
    }
    return nullptr;
}

std::optional<Lms> Referanslar::lms(Kaynak k, Olcu o, int cinsiyet, double yasAy, double boy) const
{
    const ReferansTablosu *t = tablo(k, o, yasAy);
    if (!t)
        return std::nullopt;
    // For weight for length/height the key is boy, otherwise the age. A measure with no table,
    // such as CDC weight for length, gives nullopt.
    return t->lms(cinsiyet, o == Olcu::BoyaGoreKilo ? boy : yasAy);
}

} // namespace pedivo::growth
