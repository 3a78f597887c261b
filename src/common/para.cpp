#include "common/para.h"

#include "common/metin.h"
#include "common/tutar.h"

#include <cmath>

namespace pedivo::common {

namespace {

// The amount with two decimals and Turkish separators; `sifirYaz` writes the "0" before the
// comma of an amount below 1.
QString bicimle(double tutar, bool sifirYaz)
{
    const QString mutlak = QString::number(std::abs(tutar), 'f', 2);
    const qsizetype nokta = mutlak.indexOf(u'.');
    QString tam = mutlak.left(nokta);
    for (qsizetype i = tam.size() - 3; i > 0; i -= 3)
        tam.insert(i, u'.');
    if (tam == u"0" && !sifirYaz)
        tam.clear();
    const bool sifir = mutlak == u"0.00"; // also an amount that rounds to zero: no "-"
    return (tutar < 0 && !sifir ? QStringLiteral("-") : QString()) + tam + u',' +
           mutlak.mid(nokta + 1);
}

} // namespace

QString paraMetni(double tutar)
{
    return Tutar::sayidan(tutar).metin();
}

QString paraKutusuMetni(double tutar)
{
    return bicimle(tutar, false);
}

std::optional<double> paraOkuDene(const QString &metin)
{
    return sayiyaCevirDene(metin);
}

double paraOku(const QString &metin, bool *tamam)
{
    return sayiyaCevir(metin, tamam);
}

ParaTusKarari odemeEditKeyPress(const QString &metin, int imlec, QChar tus)
{
    ParaTusKarari karar;
    if (tus == kEnterTusu) {
        karar.yut = true;
        karar.sonrakiKontrol = true;
        return karar;
    }
    const bool rakam = tus >= u'0' && tus <= u'9';
    const bool izinli = rakam || tus == u',' || tus == kGeriSilTusu;
    if (!izinli) {
        karar.yut = true;
        return karar;
    }
    if (metin.isEmpty())
        return karar;

    // With a comma the key goes as typed, unless it is a second comma or a third decimal.
    const qsizetype virgul = metin.indexOf(u',');
    if (virgul >= 0) {
        const bool ikiOndalik = metin.size() == virgul + 3;
        karar.yut = tus == u',' || (ikiOndalik && tus != kGeriSilTusu);
        return karar;
    }
    if (tus == u',')
        return karar;

    // Regroup the thousands for the text as it will be after the key: a digit adds one place
    // at the end, Backspace takes one away.
    const std::optional<double> tutar = paraOkuDene(metin);
    if (!tutar)
        return karar; // a pasted sign alone: nothing to regroup
    QString yeni = QString::number(*tutar, 'f', 0);
    const qsizetype n = yeni.size();
    if (rakam) {
        for (qsizetype i = 3; i <= n; i += 3)
            yeni.insert(n - i + 1, u'.');
    } else {
        for (qsizetype i = 3; i <= n - 2; i += 3)
            yeni.insert(n - i - 1, u'.');
    }
    const qsizetype sondanUzaklik = metin.size() - imlec;
    karar.yeniImlec = int(std::max<qsizetype>(0, yeni.size() - sondanUzaklik));
    karar.yeniMetin = yeni;
    return karar;
}

} // namespace pedivo::common
