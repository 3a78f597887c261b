/*
 * Each day in the range and each minute of the day is converted by data::tarihdegeri at most once,
 * on first request, and is then returned by reference.
 */
#include "tarihdegerleri.h"

#include "data/tarihdegeri.h"

#include <QDateTime>

namespace pedivo::demo {

TarihDegerleri::TarihDegerleri(qint64 enEski, qint64 enYeni)
    : m_enEski(enEski), m_gunler(size_t(enYeni - enEski + 1)), m_saatler(24 * 60)
{
}

const QVariant &TarihDegerleri::gun(qint64 gun)
{
    // A day outside enEski..enYeni makes at() throw std::out_of_range. A default, invalid QVariant
    // marks a slot not yet filled.
    QVariant &v = m_gunler.at(size_t(gun - m_enEski));
    if (!v.isValid())
        v = data::tarihdegeri::yaz(QDate::fromJulianDay(gun));
    return v;
}

QVariant TarihDegerleri::an(qint64 gun, int dakika, int saniye) const
{
    // UTC only spares the time-zone lookups; the stored text is the same.
    return data::tarihdegeri::yaz(
        QDateTime(QDate::fromJulianDay(gun), QTime(dakika / 60, dakika % 60, saniye), Qt::UTC));
}

const QVariant &TarihDegerleri::saat(int dakika)
{
    QVariant &v = m_saatler.at(size_t(dakika));
    if (!v.isValid())
        v = data::tarihdegeri::saatYaz(QTime(dakika / 60, dakika % 60));
    return v;
}

} // namespace pedivo::demo
