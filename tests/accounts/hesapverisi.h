#pragma once
// Rows of the patient-account tests: patients, users and examinations written straight into a
// test practice, reading amounts back in kuruş, the cash book refunds are paid out of, and the
// texts of a print.

#include "../frontdesk/onburoverisi.h"
#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "common/oturum.h"
#include "common/raportanimi.h"
#include "common/tutar.h"
#include "testdestek.h"

#include <QSqlQuery>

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

// The practice's cash book as a refund finds it; the years' books of PostgreSQL are dropped at
// the end.
struct IadeKasasi {
    explicit IadeKasasi(TestPratigi &p)
        : pratik(p), yillar(p.baglantilar()), depo(yillar, sessizBildirici())
    {
    }
    ~IadeKasasi()
    {
        if (pratik.ayar().motor == data::Motor::PostgreSQL)
            for (int y : yillar.yillar())
                QSqlQuery(pratik.ana())
                    .exec(
                        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(yillar.semaAdi(y)));
    }
    // A number from a year's book ("{nakit}" names its movements); 0 when it has no book.
    qint64 sayi(int yil, const QString &sql)
    {
        if (!yillar.varMi(yil))
            return 0;
        cash::KasaYillari::Kapsam k(yillar, {yil});
        QString metin = sql;
        metin.replace(QStringLiteral("{nakit}"), k.tablo(yil, QStringLiteral("nakit")));
        return data::Sorgu(k.db(), metin).tekDeger(QStringLiteral("test")).toLongLong();
    }

    TestPratigi &pratik;
    cash::KasaYillari yillar;
    cash::KasaDeposu depo;
};

// Every text of a print: column titles, cells, closing lines.
inline QStringList raporMetinleri(const common::RaporTanimi &r)
{
    QStringList l;
    for (const common::RaporSutunu &c : r.sutunlar)
        l << c.baslik;
    for (const common::RaporSatiri &s : r.satirlar())
        for (const common::RaporHucresi &h : s.hucreler)
            l << h.metin;
    return l;
}

} // namespace pedivo::test
