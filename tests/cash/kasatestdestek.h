#pragma once
// A practice with its cash book ready for the cash tests: the stores, the cash book's rules and
// scripted message boxes, on the engine asked for; the years' books of PostgreSQL are dropped
// at the end.

#include "testdestek.h"

#include "cash/hareketgirisi.h"
#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sorgu.h"

#include <QSqlQuery>

namespace pedivo::test {

class KasaPratigi {
public:
    explicit KasaPratigi(data::Motor motor = data::Motor::SQLite, QDate bugun = QDate(2025, 6, 15))
        : pratik(motor), yillar(pratik.baglantilar()), depo(yillar, bildirici),
          defter(yillar, depo, mesajlar, bildirici), giris(defter), m_bugun(bugun)
    {
        defter.setBugun([this] { return m_bugun; });
    }
    ~KasaPratigi()
    {
        if (pratik.ayar().motor == data::Motor::PostgreSQL) {
            const QList<int> l = yillar.yillar();
            for (int y : l)
                QSqlQuery(pratik.ana())
                    .exec(
                        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(yillar.semaAdi(y)));
        }
    }

    void bugunAyarla(QDate g) { m_bugun = g; }

    // A movement stored straight into a year's book (the year is loaded for it).
    int hareket(QDate tarih, double giren, double cikan,
                const QString &cinsi = QStringLiteral("Nakit"), const QString &neden = {},
                const QString &aciklama = {})
    {
        if (yillar.yukluYil() != tarih.year()) {
            yillar.hazirla(tarih.year(), m_bugun);
            yillar.yukle(tarih.year());
        }
        cash::KasaHareketi h;
        h.tarih = tarih;
        h.borc = common::Tutar::sayidan(giren);
        h.alacak = common::Tutar::sayidan(cikan);
        h.cinsi = cinsi;
        h.neden = neden;
        h.aciklama = aciklama;
        h.kur = 1;
        h.dovizBorc = h.borc;
        h.dovizAlacak = h.alacak;
        const auto s = depo.ekle(h);
        return s.nid;
    }

    // A number from a year's book, whichever year is loaded.
    qint64 sayi(int yil, const QString &sql)
    {
        cash::KasaYillari::Kapsam k(yillar, {yil});
        QString metin = sql;
        metin.replace(QStringLiteral("{nakit}"), k.tablo(yil, QStringLiteral("nakit")));
        metin.replace(QStringLiteral("{resimnakit}"), k.tablo(yil, QStringLiteral("resimnakit")));
        return data::Sorgu(k.db(), metin).tekDeger(QStringLiteral("test")).toLongLong();
    }
    // The carry-over of a year's book for a method, in kuruş (0 when there is none).
    qint64 devir(int yil, const QString &cinsi)
    {
        cash::KasaYillari::Kapsam k(yillar, {yil});
        data::Sorgu s(k.db(), QStringLiteral("SELECT borc_tutar, alacak_tutar FROM %1 WHERE cekid "
                                             "= -1 AND doviz_cinsi = :c")
                                  .arg(k.tablo(yil, QStringLiteral("nakit"))));
        s.bagla(QStringLiteral(":c"), cinsi).calistir(QStringLiteral("test"));
        if (!s.sonraki())
            return 0;
        return (common::Tutar::degerden(s.deger(0)) - common::Tutar::degerden(s.deger(1))).kurus();
    }

    TestPratigi pratik;
    data::Bildirici bildirici;
    common::SenaryoMesajlar mesajlar;
    cash::KasaYillari yillar;
    cash::KasaDeposu depo;
    cash::KasaDefteri defter;
    cash::HareketGirisi giris;

private:
    QDate m_bugun;
};

} // namespace pedivo::test
