#pragma once
// The one way dates reach and leave a column. SQLite stores the text YYYY-MM-DD HH:MM:SS,
// PostgreSQL a timestamp; a date is stored at 00:00, a time of day on 30.12.1899.
// QtSql's own binding of QDateTime (with "T" and milliseconds) never reaches a column.

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <optional>

namespace pedivo::data::tarihdegeri {

// The date every time-of-day column carries.
inline QDate saatTarihi()
{
    return QDate(1899, 12, 30);
}

// Values to bind. An invalid date or time gives NULL.
QVariant yaz(const QDateTime &an);
QVariant yaz(const QDate &gun);
QVariant saatYaz(const QTime &saat);

// Reads a column value of either engine; NULL or unreadable text gives an invalid QDateTime.
QDateTime oku(const QVariant &deger);
// The day alone; the stored text is read by position without a time zone look-up, as the
// vaccination recall lists read hundreds of thousands of these.
QDate gunOku(const QVariant &deger);
inline QTime saatOku(const QVariant &deger)
{
    return oku(deger).time();
}

// The stored form "YYYY-MM-DD HH:MM:SS" read by position from the engine's bytes, without a
// text in between; nullopt for any other form. Either part may still be invalid (a month 13).
struct Parcalar {
    QDate gun;
    QTime saat;
};
std::optional<Parcalar> kaliptan(QByteArrayView t);

// The stored text form (also what yaz() binds).
QString metin(const QDateTime &an);

// Called once at start, before any thread: without TZ in the environment the C library looks
// at /etc/localtime again (a file status call) at every local-time conversion, and a QDateTime
// in local time makes one whenever it is built, i.e. for every stored date a list reads. With
// TZ=":/etc/localtime" (the same zone) the file is read once; a change of the machine's zone
// is then seen at the next start. A TZ already set is left as it is.
void saatDiliminiBirKezOku();

} // namespace pedivo::data::tarihdegeri
