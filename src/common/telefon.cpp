/*
 * Keeps only the digits of a phone text, then regroups them as 3, 3, 2 and 2 digits in the mask's
 * shape.
 */
#include "common/telefon.h"

namespace pedivo::common {

QString telefonMaskesi()
{
    return QStringLiteral("(999) 999 99 99;_");
}

QString telefonRakamlari(const QString &metin)
{
    QString r;
    for (QChar c : metin)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString telefonMetni(const QString &metin)
{
    QString r = telefonRakamlari(metin);
    if (r.isEmpty())
        return {};
    // "02125550101" has eleven digits starting with 0 and becomes "2125550101".
    if (r.size() == 11 && r.front() == QLatin1Char('0'))
        r.remove(0, 1);
    // Groups of 3, 3, 2 and 2 digits: "(212) 555 01 01".
    static constexpr int kGruplar[] = {3, 3, 2, 2};
    QString sonuc;
    qsizetype i = 0;
    // The loop stops when the digits run out, so "12345" gives "(123) 45".
    for (int g = 0; g < 4 && i < r.size(); ++g) {
        const QString parca = r.mid(i, kGruplar[g]);
        i += parca.size();
        // A first group shorter than three digits is left open: "12" gives "(12".
        if (g == 0)
            sonuc +=
                QLatin1Char('(') + parca + (parca.size() == 3 ? QStringLiteral(")") : QString());
        else
            sonuc += QLatin1Char(' ') + parca;
    }
    // Digits beyond ten follow in one group: "123456789012" gives "(123) 456 78 90 12".
    if (i < r.size())
        sonuc += QLatin1Char(' ') + r.mid(i);
    return sonuc;
}

} // namespace pedivo::common
