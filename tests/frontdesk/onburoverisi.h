/*
 * Helpers that write front-desk rows straight into a test practice through data::Sorgu, each
 * binding named placeholders with bagla and running under the place name "test". The inserts that
 * return a key use RETURNING, step onto the single result row with sonraki, read column 0 and then
 * finish the raw query, so the statement is released before the connection is used again. Dates
 * and times go through data::tarihdegeri, so they are stored in the same form the application
 * reads back. tekDeger reads one value back for the checks.
 */
#pragma once
// Rows of a front-desk day for the front-desk tests: patients, users, appointments, waiting
// entries and examinations written straight into a test practice.

#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QTime>
#include <QVariant>

#include <optional>

namespace pedivo::test {

// An empty text becomes a null QVariant of string type, so the column gets SQL NULL instead of an
// empty string.
inline QVariant bosIseNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// The second name, work phone, mobile phone and history are fixed for every patient. Only the home
// phone may be left empty, and it is then stored as NULL. Returns the new row's hid.
inline int hastaEkle(const QSqlDatabase &db, const QString &kod, const QString &adi,
                     const QString &soyadi, const QString &evtel = {},
                     QDate dogum = QDate(2023, 1, 20))
{
    data::Sorgu s(db, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, adi2, soyadi, "
                                     "evtel, istel, ceptel, dogumtarihi, ozgecmis) VALUES (:k, "
                                     ":a, :a2, :s, :ev, :is, :cep, :d, :oz) RETURNING hid"));
    s.bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":a2"), QStringLiteral("Can"))
        .bagla(QStringLiteral(":s"), soyadi)
        .bagla(QStringLiteral(":ev"), bosIseNull(evtel))
        .bagla(QStringLiteral(":is"), QStringLiteral("(216) 444 00 11"))
        .bagla(QStringLiteral(":cep"), QStringLiteral("(532) 111 22 33"))
        .bagla(QStringLiteral(":d"), data::tarihdegeri::yaz(dogum))
        .bagla(QStringLiteral(":oz"), QStringLiteral("Astım"))
        .calistir(QStringLiteral("test"));
    // RETURNING yields one row; sonraki steps onto it before column 0 is read.
    s.sonraki();
    const int hid = s.deger(0).toInt();
    // finish releases the result set, so the statement is not left active on the connection.
    s.ham().finish();
    return hid;
}

// Every test user gets the same practice name, address and phone digits.
inline void kullaniciEkle(const QSqlDatabase &db, const QString &kod, const QString &adi,
                          const QString &soyadi)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO sifre (kullanici, adi, soyadi, firmaadi, "
                                   "firmaadres, firmatel) VALUES (:k, :a, :s, :fa, :fad, :ft)"))
        .bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":s"), soyadi)
        .bagla(QStringLiteral(":fa"), QStringLiteral("Çınar Çocuk Sağlığı"))
        .bagla(QStringLiteral(":fad"), QStringLiteral("Gül Sokak 3, Üsküdar"))
        .bagla(QStringLiteral(":ft"), QStringLiteral("2163334455"))
        .calistir(QStringLiteral("test"));
}

// An appointment or a waiting entry. `tarih` is written as given (a date normally comes at
// 00:00); `durum` empty is the open or waiting state.
struct Ziyaret {
    QString hastaKodu = QStringLiteral("100");
    QString adi = QStringLiteral("Ali");
    QString soyadi = QStringLiteral("Veli");
    QDateTime tarih = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTime saat = QTime(9, 0);
    QString sikayet = QStringLiteral("Ateş");
    QString doktor = QStringLiteral("Ayşe Kaya");
    QString evtel = QStringLiteral("(212) 555 11 22");
    // nullopt is written as a typed NULL, the open or waiting state.
    std::optional<int> durum;
};

// `tablo` is placed into the SQL text, so it must name a table with these columns, such as randevu
// or bekleyen. The registration time is fixed for every row. Returns the new rid.
inline int ziyaretEkle(const QSqlDatabase &db, const QString &tablo, const Ziyaret &z)
{
    data::Sorgu s(db, QStringLiteral("INSERT INTO %1 (hasta_kodu, hastaadi, hastasoyadi, "
                                     "randevutarihi, randevusaati, kayittarihi, sikayeti, "
                                     "doktoru, evtelefonu, ceptel, muayenekodu) VALUES (:k, :a, "
                                     ":s, :t, :sa, :kt, :sk, :d, :ev, :cep, :m) RETURNING rid")
                          .arg(tablo));
    // An empty patient code is stored as NULL, as for a person not in the register.
    s.bagla(QStringLiteral(":k"), bosIseNull(z.hastaKodu))
        .bagla(QStringLiteral(":a"), z.adi)
        .bagla(QStringLiteral(":s"), z.soyadi)
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(z.tarih))
        .bagla(QStringLiteral(":sa"), data::tarihdegeri::saatYaz(z.saat))
        .bagla(QStringLiteral(":kt"),
               data::tarihdegeri::yaz(QDateTime(QDate(2024, 3, 1), QTime(10, 30))))
        .bagla(QStringLiteral(":sk"), z.sikayet)
        .bagla(QStringLiteral(":d"), z.doktor)
        .bagla(QStringLiteral(":ev"), z.evtel)
        .bagla(QStringLiteral(":cep"), QStringLiteral("(532) 111 22 33"))
        .bagla(QStringLiteral(":m"),
               z.durum ? QVariant(*z.durum) : QVariant(QMetaType::fromType<int>()))
        .calistir(QStringLiteral("test"));
    s.sonraki();
    const int rid = s.deger(0).toInt();
    s.ham().finish();
    return rid;
}

inline void muayeneEkle(const QSqlDatabase &db, const QString &kod, const QDateTime &tarih,
                        const QString &doktor = QStringLiteral("Ayşe Kaya"),
                        const QString &sikayet = QStringLiteral("Öksürük"))
{
    data::Sorgu(db, QStringLiteral("INSERT INTO muayene (hastakodu, tarih, sikayetbulgu, tedavi, "
                                   "doktoru) VALUES (:k, :t, :s, :te, :d)"))
        .bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(tarih))
        .bagla(QStringLiteral(":s"), sikayet)
        .bagla(QStringLiteral(":te"), QStringLiteral("Şurup"))
        .bagla(QStringLiteral(":d"), doktor)
        .calistir(QStringLiteral("test"));
}

// Binds :d only when a valid value is given, so a query without a placeholder is run with no
// argument.
inline QVariant tekDeger(const QSqlDatabase &db, const QString &sql, const QVariant &deger = {})
{
    data::Sorgu s(db, sql);
    if (deger.isValid())
        s.bagla(QStringLiteral(":d"), deger);
    return s.tekDeger(QStringLiteral("test"));
}

} // namespace pedivo::test
