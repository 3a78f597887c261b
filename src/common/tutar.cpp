/*
 * Converts between money amounts held as whole kuruş and doubles, database values and
 * Turkish-formatted text. Every parse and conversion ends in kurustan. Failures give 0 for numbers
 * and values and nullopt with a message for typed text.
 */
#include "common/tutar.h"

#include "common/metin.h"

#include <cmath>

namespace pedivo::common {

Tutar Tutar::sayidan(double sayi)
{
    if (!std::isfinite(sayi))
        return {};
    // std::round takes halves away from zero: 2.675 is close to 267.5 kuruş, and the nearer
    // integer wins.
    const double kurus = std::round(sayi * 100.0);
    // Beyond about 9.2e18, the cast to qint64 would not fit.
    if (std::abs(kurus) > 9.2e18)
        return {};
    return kurustan(qint64(kurus));
}

Tutar Tutar::degerden(const QVariant &deger)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    bool tamam = false;
    const double d = deger.toDouble(&tamam);
    return tamam ? sayidan(d) : Tutar();
}

std::optional<Tutar> Tutar::oku(const QString &metin, QString *hata)
{
    // Keep the sign standing first, the digits and the commas, in their order.
    bool eksi = false;
    bool isaret = false;
    QString tam;
    QString kesir;
    int virgul = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        // A sign counts only at position 0; later signs are dropped like any other character.
        if (i == 0 && (c == u'+' || c == u'-')) {
            isaret = true;
            eksi = c == u'-';
        } else if (c == u',') {
            ++virgul;
        } else if (c >= u'0' && c <= u'9') {
            (virgul == 0 ? tam : kesir) += c;
        }
    }
    const auto red = [&](const QString &mesaj) -> std::optional<Tutar> {
        if (hata)
            *hata = mesaj;
        return std::nullopt;
    };
    // A text with no sign, comma or digit, like "abc", reads as 0.
    if (!isaret && virgul == 0 && tam.isEmpty())
        return Tutar();
    // A lone "-" or "," reaches here and is refused.
    if (virgul > 1 || (tam.isEmpty() && kesir.isEmpty()))
        return red(sayiDegilMesaji(metin));
    if (kesir.size() > 2)
        return red(tr("\"%1\" tutarında virgülden sonra en çok iki basamak olabilir!").arg(metin));
    // Leading zeros are stripped so that the length check counts only significant digits.
    while (tam.size() > 1 && tam.startsWith(u'0'))
        tam.remove(0, 1);
    // At most 13 lira digits keep lira * 100 well inside qint64.
    if (tam.size() > 13)
        return red(tr("\"%1\" tutarı çok büyük!").arg(metin));
    const qint64 lira = tam.isEmpty() ? 0 : tam.toLongLong();
    // The decimals are padded to two: "1234,5" gives 123400 + 50 = 123450 kuruş.
    const qint64 kurus = lira * 100 + (kesir + QStringLiteral("00")).left(2).toLongLong();
    if (kurus > kEnBuyukKurus)
        return red(tr("\"%1\" tutarı çok büyük!").arg(metin));
    return kurustan(eksi ? -kurus : kurus);
}

QString Tutar::metin() const
{
    const qint64 mutlak = m_kurus < 0 ? -m_kurus : m_kurus;
    QString tam = QString::number(mutlak / 100);
    // Points are put in from the right every three digits: "1234567" becomes "1234.567" and then
    // "1.234.567".
    for (qsizetype i = tam.size() - 3; i > 0; i -= 3)
        tam.insert(i, u'.');
    // The kuruş are padded to two digits, so 5 prints as "05".
    const QString kurus = QStringLiteral("%1").arg(mutlak % 100, 2, 10, QLatin1Char('0'));
    return (m_kurus < 0 ? QStringLiteral("-") : QString()) + tam + u',' + kurus;
}

} // namespace pedivo::common
