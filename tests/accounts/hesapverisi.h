#pragma once
// Rows of the patient-account tests: patients, users and examinations written straight into a
// test practice, and reading amounts back in kuruş.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/tutar.h"

namespace pedivo::test {

inline int muayeneYaz(const QSqlDatabase &db, const QString &kod, const QDateTime &tarih,
                      const QString &doktor = QStringLiteral("Ayşe Kaya"))
{
    data::Sorgu s(db, QStringLiteral("INSERT INTO muayene (hastakodu, tarih, sikayetbulgu, "
                                     "doktoru) VALUES (:k, :t, :s, :d) RETURNING mid"));
    s.bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(tarih))
        .bagla(QStringLiteral(":s"), QStringLiteral("Ateş"))
        .bagla(QStringLiteral(":d"), doktor)
        .calistir(QStringLiteral("test"));
    s.sonraki();
    const int mid = s.deger(0).toInt();
    s.ham().finish();
    return mid;
}

inline qint64 kurus(const QSqlDatabase &db, const QString &sql, const QVariant &d = {})
{
    return common::Tutar::degerden(tekDeger(db, sql, d)).kurus();
}

inline int sayi(const QSqlDatabase &db, const QString &tablo)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).toInt();
}

inline common::Kullanici ayseKaya()
{
    common::Kullanici k;
    k.sid = 1;
    k.kullanici = QStringLiteral("ayse");
    k.adi = QStringLiteral("Ayşe");
    k.soyadi = QStringLiteral("Kaya");
    k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
    k.firmatel = QStringLiteral("2163334455");
    k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
    return k;
}

} // namespace pedivo::test
