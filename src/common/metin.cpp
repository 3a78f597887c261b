/*
 * Implements Turkish letter case, the number reader, the general-number formatter and helpers
 * built on them. kKucukOzel and kBuyukOzel pair letters by position: a case function looks the
 * letter up in one string, takes the same index from the other, and falls back to plain ASCII
 * arithmetic. sonrakiProtokolNo combines sayiyaCevirDene and genelSayi, while trKatla and
 * trOnekYazilislari build on the letter-wise lowering.
 */
#include "common/metin.h"

#include <algorithm>

#include <QCoreApplication>

namespace pedivo::common {

namespace {

// Both strings must keep the same length and order, since index i in one is the case partner of
// index i in the other ("i" with "İ", "ı" with "I").
const QString kKucukOzel = QStringLiteral("iıçğöşü");
const QString kBuyukOzel = QStringLiteral("İIÇĞÖŞÜ");

QChar trKucukHarf(QChar harf)
{
    // The special table is checked before the ASCII range, so "I" lowers to "ı", not "i".
    const qsizetype i = kBuyukOzel.indexOf(harf);
    if (i >= 0)
        return kKucukOzel.at(i);
    if (harf >= u'A' && harf <= u'Z')
        return QChar(harf.unicode() + (u'a' - u'A'));
    return harf;
}

} // namespace

QChar trBuyukHarf(QChar harf)
{
    const qsizetype i = kKucukOzel.indexOf(harf);
    if (i >= 0)
        return kBuyukOzel.at(i);
    if (harf >= u'a' && harf <= u'z')
        return QChar(harf.unicode() - (u'a' - u'A'));
    return harf;
}

QString trBuyuk(const QString &metin)
{
    // Trimming happens first, so the result can be shorter than the input.
    QString sonuc = metin.trimmed();
    for (QChar &c : sonuc)
        c = trBuyukHarf(c);
    return sonuc;
}

QString trKucuk(const QString &metin)
{
    QString sonuc = metin.trimmed();
    for (QChar &c : sonuc)
        c = trKucukHarf(c);
    return sonuc;
}

std::optional<double> sayiyaCevirDene(const QString &metin)
{
    // Keep the sign standing first, the digits and the commas, in their order.
    QString isaret;
    QString tam;
    QString kesir;
    int virgul = 0;
    // For example "-1,5" gives sign "-", whole part "1" and fraction "5", and "A12B3" gives whole
    // part "123"; a sign anywhere after the first character is dropped.
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (i == 0 && (c == u'+' || c == u'-'))
            isaret = c;
        else if (c == u',')
            ++virgul;
        else if (c >= u'0' && c <= u'9')
            (virgul == 0 ? tam : kesir) += c;
    }
    // Only text with no sign, no comma and no digit gets here, for example "abc", which reads 0.
    if (isaret.isEmpty() && virgul == 0 && tam.isEmpty())
        return 0.0;
    // A number has at most one comma and at least one digit ("12," and ",5" are numbers).
    if (virgul > 1 || (tam.isEmpty() && kesir.isEmpty()))
        return std::nullopt;
    const QString sade = isaret + (tam.isEmpty() ? QStringLiteral("0") : tam) + u'.' +
                         (kesir.isEmpty() ? QStringLiteral("0") : kesir);
    return sade.toDouble();
}

double sayiyaCevir(const QString &metin, bool *tamam)
{
    const std::optional<double> sayi = sayiyaCevirDene(metin);
    if (tamam)
        *tamam = sayi.has_value();
    return sayi.value_or(0.0);
}

QString sayiDegilMesaji(const QString &metin)
{
    return QCoreApplication::translate("pedivo::common", "\"%1\" geçerli bir sayı değil!")
        .arg(metin);
}

QString genelSayi(double sayi)
{
    // Because -0.0 == 0.0, negative zero also prints "0" instead of "-0".
    if (sayi == 0.0)
        return QStringLiteral("0"); // also for -0
    // For example 123.5 gives "123.5", then "123,5"; 1.5e20 gives "1.5e+20", whose exponent 20
    // becomes "1,5E20".
    QString metin = QString::number(sayi, 'g', 15);
    const qsizetype e = metin.indexOf(u'e');
    if (e >= 0) {
        // "1.5e+20" → "1,5E20", "1e-05" → "1E-5"
        const int us = metin.mid(e + 1).toInt();
        metin = metin.left(e) + u'E' + QString::number(us);
    }
    metin.replace(u'.', u',');
    return metin;
}

std::optional<QString> sonrakiProtokolNo(const QString &sonKod)
{
    // A number of digits only is counted on exactly, however long (a general number would turn
    // 17 digits into "2,6E16").
    const QString t = sonKod.trimmed();
    // Up to 18 digits, the value plus one still fits in an unsigned 64-bit integer; "00099" reads
    // 99 and gives "100".
    if (!t.isEmpty() && t.size() <= 18 && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return QString::number(t.toULongLong() + 1);
    // Other text goes through the general reader: in "P-15" the "-" is not the first character and
    // is dropped, so it reads 15 and gives "16".
    const std::optional<double> sayi = sayiyaCevirDene(sonKod);
    if (!sayi)
        return std::nullopt;
    return genelSayi(*sayi + 1);
}

QChar ilkHarfBuyut(QChar yazilan, const QString &solundakiMetin)
{
    // Only the last character to the left matters: non-empty text that does not end in a blank
    // leaves the letter as typed.
    if (!solundakiMetin.isEmpty() && !solundakiMetin.endsWith(u' '))
        return yazilan;
    return trBuyukHarf(yazilan);
}

namespace {
QString harfKatla(QChar c)
{
    const QString k = trKucuk(QString(c));
    // trKucuk trims, so a single blank comes back empty; the fallback keeps it, which is how
    // trKatla preserves spaces.
    return k.isEmpty() ? QString(c) : k;
}
} // namespace

QString trKatla(const QString &metin)
{
    QString s;
    s.reserve(metin.size());
    for (QChar c : metin)
        s += harfKatla(c);
    return s;
}

QStringList trOnekYazilislari(const QString &onek, int n)
{
    // Starts from one empty prefix, and each letter multiplies the list by its spellings: "ış"
    // gives {ı, I}, then {ış, ıŞ, Iş, IŞ}. The count can double per letter, which `n` limits.
    QStringList l{QString()};
    for (QChar c : onek.left(n)) {
        const QString kucuk = harfKatla(c);
        // Holds the letter as typed plus its folded and upper forms, without repeats; a non-letter
        // such as "5" yields just itself.
        QStringList harfler{QString(c)};
        for (const QString &h : {kucuk, QString(trBuyukHarf(kucuk.at(0)))})
            if (!harfler.contains(h))
                harfler << h;
        QStringList yeni;
        for (const QString &bas : l)
            for (const QString &h : harfler)
                yeni << bas + h;
        l = yeni;
    }
    l.removeDuplicates();
    return l;
}

} // namespace pedivo::common
