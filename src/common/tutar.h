#pragma once
// An amount of money held exactly, in kuruş. Every window that reads, adds or shows money goes
// through it: the boxes' text is read by the sayiyaCevir rule with at most two decimals, sums
// are made in kuruş, and the columns (floating point in the practice's files) get the amount
// rounded to the kuruş.
//
//     const auto borc = Tutar::oku(borcuEdit->text(), &hata);   // "1.234,5" → 1234,50
//     Tutar kalan = *borc - *odeme;
//     kalanEdit->setText(kalan.metin());                         // "1.184,50"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace pedivo::common {

class Tutar {
    Q_DECLARE_TR_FUNCTIONS(Tutar)
public:
    constexpr Tutar() = default;
    static constexpr Tutar kurustan(qint64 kurus)
    {
        Tutar t;
        t.m_kurus = kurus;
        return t;
    }
    // A floating-point amount rounded to the nearest kuruş (halves away from zero).
    static Tutar sayidan(double sayi);
    // A column's value: NULL or empty counts 0.
    static Tutar degerden(const QVariant &deger);

    // What a money box holds: a "+" or "-" standing first, the digits and the decimal comma
    // are kept, everything else (thousands points, letters) is dropped; an empty text is 0.
    // Refused, with `hata` filled, when the kept text is no number ("12,3,4", a lone sign),
    // has more than two decimals, or is beyond any amount a practice books.
    static std::optional<Tutar> oku(const QString &metin, QString *hata = nullptr);

    constexpr qint64 kurus() const { return m_kurus; }
    double sayi() const { return double(m_kurus) / 100.0; }
    // The value to bind into a money column.
    QVariant deger() const { return QVariant(sayi()); }

    constexpr bool sifir() const { return m_kurus == 0; }
    constexpr bool negatif() const { return m_kurus < 0; }

    // "#,##0.00" with Turkish separators: 1234567.5 → "1.234.567,50", 0 → "0,00",
    // -0.5 → "-0,50".
    QString metin() const;

    constexpr Tutar operator-() const { return kurustan(-m_kurus); }
    constexpr Tutar operator+(Tutar b) const { return kurustan(m_kurus + b.m_kurus); }
    constexpr Tutar operator-(Tutar b) const { return kurustan(m_kurus - b.m_kurus); }
    constexpr Tutar &operator+=(Tutar b)
    {
        m_kurus += b.m_kurus;
        return *this;
    }
    constexpr Tutar &operator-=(Tutar b)
    {
        m_kurus -= b.m_kurus;
        return *this;
    }
    constexpr auto operator<=>(const Tutar &) const = default;

    // The largest amount a box takes: 999.999.999.999,99.
    static constexpr qint64 kEnBuyukKurus = 99'999'999'999'999;

private:
    qint64 m_kurus = 0;
};

} // namespace pedivo::common

Q_DECLARE_METATYPE(pedivo::common::Tutar)
