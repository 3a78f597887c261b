/*
 * Stores per-sex lists of (key, LMS) rows read from a CSV resource and interpolates parameters
 * between them. oku parses and validates the file, throwing data::VeriHatasi on any bad line and
 * rejecting keys out of order, which lets lms binary-search the rows. kapsar accepts keys up to a
 * tolerance m_pay beyond either end, and lms returns the end row unchanged there.
 */
#include "growth/referanstablosu.h"

#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace pedivo::growth {

// Rows for any sex code other than 1 or 2 are dropped.
void ReferansTablosu::ekle(int cinsiyet, double anahtar, const Lms &lms)
{
    if (cinsiyet == 1 || cinsiyet == 2)
        m_satirlar[cinsiyet - 1].append({anahtar, lms});
}

const QList<ReferansTablosu::Satir> &ReferansTablosu::satirlar(int cinsiyet) const
{
    // A static empty list lets an unknown sex still get a valid reference.
    static const QList<Satir> bos;
    return cinsiyet == 1 || cinsiyet == 2 ? m_satirlar[cinsiyet - 1] : bos;
}

double ReferansTablosu::ilk(int cinsiyet) const
{
    const auto &s = satirlar(cinsiyet);
    // An empty list reports 0 as its first key, and son does the same for its last.
    return s.isEmpty() ? 0 : s.first().anahtar;
}

double ReferansTablosu::son(int cinsiyet) const
{
    const auto &s = satirlar(cinsiyet);
    return s.isEmpty() ? 0 : s.last().anahtar;
}

bool ReferansTablosu::kapsar(int cinsiyet, double anahtar) const
{
    const auto &s = satirlar(cinsiyet);
    // With a tolerance of 0.5 and a last row at 35.5, a key of 36 is accepted.
    return !s.isEmpty() && anahtar >= s.first().anahtar - m_pay - 1e-9 &&
           anahtar <= s.last().anahtar + m_pay + 1e-9;
}

std::optional<Lms> ReferansTablosu::lms(int cinsiyet, double anahtar) const
{
    if (!kapsar(cinsiyet, anahtar))
        return std::nullopt;
    const auto &s = satirlar(cinsiyet);
    // Keys within the tolerance before the first row get the first row's parameters, with no
    // extrapolation.
    if (anahtar <= s.first().anahtar)
        return s.first().lms;
    if (anahtar >= s.last().anahtar)
        return s.last().lms;
    // The rows are sorted by key: the first row at or after `anahtar`.
    const auto sonraki =
        std::lower_bound(s.cbegin(), s.cend(), anahtar,
                         [](const Satir &satir, double a) { return satir.anahtar < a; });
    // Here the key lies strictly between the first and last keys, so sonraki is never the first
    // row and onceki below is valid.
    if (std::abs(sonraki->anahtar - anahtar) < 1e-12)
        return sonraki->lms;
    const auto onceki = sonraki - 1;
    // For rows at 24.5 and 25.5 and a key of 25, t = 0.5.
    const double t = (anahtar - onceki->anahtar) / (sonraki->anahtar - onceki->anahtar);
    return aradeger(onceki->lms, sonraki->lms, t);
}

ReferansTablosu ReferansTablosu::oku(const QString &dosya, const QString &konum, double pay)
{
    const QString yer = QStringLiteral("büyüme referansları");
    // The exception carries the file and a line number: 0 when the file cannot be opened, 1 for
    // the header.
    auto bozuk = [&](int satir) {
        return data::VeriHatasi(
            yer, QCoreApplication::translate("pedivo::growth::ReferansTablosu",
                                             "Büyüme referans tablosu bozuk: %1, satır %2")
                     .arg(dosya)
                     .arg(satir));
    };
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw bozuk(0);
    const QStringList satirlar =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (satirlar.isEmpty())
        throw bozuk(1);
    const QStringList baslik = satirlar.first().trimmed().split(QLatin1Char(','));
    const int konumSutunu = int(baslik.indexOf(QStringLiteral("Position")));
    const int l = int(baslik.indexOf(QStringLiteral("L")));
    const int m = int(baslik.indexOf(QStringLiteral("M")));
    const int s = int(baslik.indexOf(QStringLiteral("S")));
    // The first column must be Sex and the second is read as the key. L must sit at column 2 or
    // later so it cannot clash with them.
    if (baslik.value(0) != QLatin1String("Sex") || l < 2 || m < 0 || s < 0)
        throw bozuk(1);

    ReferansTablosu t(pay);
    for (int i = 1; i < satirlar.size(); ++i) {
        const QStringList alan = satirlar.at(i).trimmed().split(QLatin1Char(','));
        // Every line must have the header's number of fields.
        if (alan.size() != baslik.size())
            throw bozuk(i + 1);
        // Without a Position column every row is kept. Rows for the other position are skipped
        // before any of their fields are checked.
        if (konumSutunu >= 0 && alan.at(konumSutunu) != konum)
            continue;
        bool tamam[5];
        const int cins = alan.at(0).toInt(&tamam[0]);
        const double anahtar = alan.at(1).toDouble(&tamam[1]);
        const Lms p{alan.at(l).toDouble(&tamam[2]), alan.at(m).toDouble(&tamam[3]),
                    alan.at(s).toDouble(&tamam[4])};
        for (bool b : tamam)
            if (!b)
                throw bozuk(i + 1);
        // M and S must be positive; L may take any value.
        if ((cins != 1 && cins != 2) || !(p.M > 0) || !(p.S > 0))
            throw bozuk(i + 1);
        const auto &onceki = t.satirlar(cins);
        // Keys must rise strictly within each sex, so a duplicate key is rejected. Only rows kept
        // by the position filter are compared.
        if (!onceki.isEmpty() && anahtar <= onceki.last().anahtar)
            throw bozuk(i + 1); // out of order
        t.ekle(cins, anahtar, p);
    }
    // Both sexes must have rows. The error then reports the count of non-empty lines.
    if (t.satirlar(1).isEmpty() || t.satirlar(2).isEmpty())
        throw bozuk(int(satirlar.size()));
    return t;
}

} // namespace pedivo::growth
