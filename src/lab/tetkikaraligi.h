#pragma once
// Normal ranges of a laboratory test by age and sex. A test type may carry bands: a sex
// (any, "Kız" or "Erkek"), an age span in whole months, a lower and an upper limit and a
// unit. A result entered at an examination is compared with the band that applies to the
// child's age on the examination's day; a numeric result below the lower limit is marked "L",
// above the upper limit "H" (a value equal to a limit is normal). Tests without bands keep the
// free-text normal values of the catalogue and get no mark.

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace pedivo::lab {

enum class Cinsiyet { Herhangi, Kiz, Erkek };

struct TetkikAraligi {
    int aid = -1; // -1: not stored yet
    int lid = -1; // the test type (`laborana.lid`)
    Cinsiyet cinsiyet = Cinsiyet::Herhangi;
    int yasAlt = 0;            // months, inclusive
    std::optional<int> yasUst; // months, inclusive; none: no upper age
    std::optional<double> alt; // lower limit
    std::optional<double> ust; // upper limit
    QString birim;

    bool operator==(const TetkikAraligi &) const = default;
    // True when the band applies to a child of that sex and age in whole months.
    bool uyar(Cinsiyet c, int ay) const;
    int yasGenisligi() const;
};

class TetkikAraliklari {
    Q_DECLARE_TR_FUNCTIONS(TetkikAraliklari)
public:
    // The register's `cinsiyeti` ("Kız", "KIZ", "Erkek", "E", ...); anything else is unknown
    // (Herhangi), and only bands for any sex apply then.
    static Cinsiyet cinsiyetOku(const QString &metin);
    static QString cinsiyetMetni(Cinsiyet c); // "" for any, "Kız", "Erkek"

    // The band for a child: a band of the child's sex before one for any sex, then the
    // narrowest age span, then the one entered first. Nothing when none applies or the age is
    // unknown.
    static std::optional<TetkikAraligi> sec(const QList<TetkikAraligi> &araliklar, Cinsiyet c,
                                            std::optional<int> ay);

    // A typed result as a number ("12,5", "12.5", "-3"); nothing for a text such as "pozitif"
    // or "<0,5".
    static std::optional<double> sayi(const QString &sonuc);
    // "L", "H" or "" for a result against a band.
    static QString isaret(const QString &sonuc, const std::optional<TetkikAraligi> &aralik);

    // Why a band cannot be stored beside the others of its test ("" when it can): a lower
    // age above the upper one, no limit at all, a lower limit above the upper one, or an age
    // span that overlaps another band of the same sex.
    static QString denetle(const TetkikAraligi &a, const QList<TetkikAraligi> &digerleri);

    // Limits as the screens and prints show them: "11,5" (a general number).
    static QString degerMetni(const std::optional<double> &d);
    // "0-11 ay", "12 ay ve üstü".
    static QString yasMetni(const TetkikAraligi &a);
};

} // namespace pedivo::lab
