/*
 * Implements the band rules: whether a band matches a child's sex and age, which of several
 * matching bands wins, reading a typed result as a number and marking it against the chosen band,
 * and checking a band before it is stored. All of these functions keep no state. sec builds on
 * uyar and yasGenisligi, and isaret builds on sayi.
 */
#include "lab/tetkikaraligi.h"

#include "common/metin.h"

#include <cmath>
#include <limits>

namespace pedivo::lab {

bool TetkikAraligi::uyar(Cinsiyet c, int ay) const
{
    // A band for any sex matches every child, while a band for one sex matches only that sex. A
    // child of unknown sex (Herhangi) therefore passes only bands for any sex.
    if (cinsiyet != Cinsiyet::Herhangi && cinsiyet != c)
        return false;
    return ay >= yasAlt && (!yasUst || ay <= *yasUst);
}

int TetkikAraligi::yasGenisligi() const
{
    // A band with no upper age counts as the widest possible span, so in sec it loses to every
    // closed band of the same sex kind. For example, a band of 12–23 months has a width of 11.
    return yasUst ? *yasUst - yasAlt : std::numeric_limits<int>::max();
}

Cinsiyet TetkikAraliklari::cinsiyetOku(const QString &metin)
{
    // The text is compared after folding with common::trKatla, so the spellings accepted here must
    // be in the form that function returns.
    const QString k = common::trKatla(metin.trimmed());
    if (k == QStringLiteral("kız") || k == QStringLiteral("k") || k == QStringLiteral("kiz"))
        return Cinsiyet::Kiz;
    if (k == QStringLiteral("erkek") || k == QStringLiteral("e"))
        return Cinsiyet::Erkek;
    return Cinsiyet::Herhangi;
}

QString TetkikAraliklari::cinsiyetMetni(Cinsiyet c)
{
    switch (c) {
    case Cinsiyet::Kiz:
        return tr("Kız");
    case Cinsiyet::Erkek:
        return tr("Erkek");
    case Cinsiyet::Herhangi:
        break;
    }
    return {};
}

std::optional<TetkikAraligi> TetkikAraliklari::sec(const QList<TetkikAraligi> &araliklar,
                                                   Cinsiyet c, std::optional<int> ay)
{
    // A negative age is handled like an unknown one, and no band is chosen.
    if (!ay || *ay < 0)
        return std::nullopt;
    const TetkikAraligi *en = nullptr;
    // The lambda is true when a ranks before b: a band for one sex comes first, then the narrower
    // span, then the lower aid. Example: a girl of 18 months has the bands any 0+, Kız 0–35 and
    // Kız 12–23. Both Kız bands beat the any band, and 12–23 (width 11) beats 0–35 (width 35).
    const auto dahaIyi = [](const TetkikAraligi &a, const TetkikAraligi &b) {
        const bool aOzel = a.cinsiyet != Cinsiyet::Herhangi;
        const bool bOzel = b.cinsiyet != Cinsiyet::Herhangi;
        if (aOzel != bOzel)
            return aOzel;
        if (a.yasGenisligi() != b.yasGenisligi())
            return a.yasGenisligi() < b.yasGenisligi();
        return a.aid < b.aid;
    };
    for (const TetkikAraligi &a : araliklar)
        if (a.uyar(c, *ay) && (!en || dahaIyi(a, *en)))
            en = &a;
    return en ? std::optional(*en) : std::nullopt;
}

std::optional<double> TetkikAraliklari::sayi(const QString &sonuc)
{
    QString t = sonuc.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double d = t.toDouble(&tamam);
    // Both a failed parse and a value that is not finite give nothing. For example, "1,234.5"
    // becomes "1.234.5" and fails to parse.
    if (!tamam || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString TetkikAraliklari::isaret(const QString &sonuc, const std::optional<TetkikAraligi> &aralik)
{
    if (!aralik)
        return {};
    const auto d = sayi(sonuc);
    if (!d)
        return {};
    // The limits are strict. With a band of 11.5–15.5, "11,4" gives L, while "11,5" and "15,5"
    // give no mark. A missing limit never produces a mark.
    if (aralik->alt && *d < *aralik->alt)
        return QStringLiteral("L");
    if (aralik->ust && *d > *aralik->ust)
        return QStringLiteral("H");
    return {};
}

QString TetkikAraliklari::denetle(const TetkikAraligi &a, const QList<TetkikAraligi> &digerleri)
{
    if (a.yasAlt < 0 || (a.yasUst && *a.yasUst < a.yasAlt))
        return tr("Yaş aralığının başı sonundan büyük olamaz!");
    if (!a.alt && !a.ust)
        return tr("Aralığın alt ya da üst değerinden en az birini girmelisiniz!");
    if (a.alt && a.ust && *a.alt > *a.ust)
        return tr("Alt değer üst değerden büyük olamaz!");
    for (const TetkikAraligi &b : digerleri) {
        // The band's own stored row is skipped while that band is being edited. A new band (aid
        // -1) is compared with every band.
        if (b.aid == a.aid && a.aid >= 0)
            continue;
        if (b.cinsiyet != a.cinsiyet)
            continue;
        // Two inclusive spans overlap unless one ends before the other starts, and a missing upper
        // age reaches every later age. Example: 0–12 and 12+ overlap at month 12, while 0–11 and
        // 12+ do not.
        const bool ortusur =
            (!b.yasUst || a.yasAlt <= *b.yasUst) && (!a.yasUst || b.yasAlt <= *a.yasUst);
        if (ortusur)
            return tr("Bu yaş aralığı aynı cinsiyet için girilmiş başka bir aralıkla (%1) "
                      "çakışıyor!")
                .arg(yasMetni(b));
    }
    return {};
}

QString TetkikAraliklari::degerMetni(const std::optional<double> &d)
{
    return d ? common::genelSayi(*d) : QString();
}

QString TetkikAraliklari::yasMetni(const TetkikAraligi &a)
{
    if (!a.yasUst)
        return tr("%1 ay ve üstü").arg(a.yasAlt);
    return tr("%1-%2 ay").arg(a.yasAlt).arg(*a.yasUst);
}

} // namespace pedivo::lab
