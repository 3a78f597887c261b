// A cash movement written together with a write of the clinical database (a refund's money
// leaving the till): into the book of its own year whichever year is loaded, moving the
// carry-over of the later years, and nothing of either when the clinical part refuses or
// fails. On SQLite, and on PostgreSQL when PEDIVO_TEST_PG names a server.

#include "kasatestdestek.h"

#include "data/kurus.h"
#include "data/veritabanihatasi.h"

#include <QtTest>

using namespace pedivo;
using common::Tutar;

class BirlikteYazimTesti : public QObject {
    Q_OBJECT

    static cash::KasaHareketi cikis(QDate tarih, qint64 kurus)
    {
        cash::KasaHareketi h;
        h.tarih = tarih;
        h.alacak = Tutar::kurustan(kurus);
        h.cinsi = QStringLiteral("Nakit");
        h.neden = QStringLiteral("İade");
        h.aciklama = QStringLiteral("100 Ali Veli iadesi: Çift tahsilat");
        h.kur = 1;
        h.dovizAlacak = h.alacak;
        return h;
    }
    static qint64 anaSatirlari(test::KasaPratigi &k)
    {
        return data::Sorgu(k.pratik.ana(), QStringLiteral("SELECT count(*) FROM master"))
            .tekDeger(QStringLiteral("test"))
            .toLongLong();
    }

private slots:
    void eskiYilaDevriyleBirlikte_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor m : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(m))) << m;
    }
    void eskiYilaDevriyleBirlikte()
    {
        QFETCH(data::Motor, motor);
        test::KasaPratigi k(motor, QDate(2026, 1, 10));
        k.hareket(QDate(2025, 3, 3), 100, 0);
        k.yillar.hazirla(2026, QDate(2026, 1, 10));
        k.yillar.yukle(2026);
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 10000);
        const qint64 ana = anaSatirlari(k);
        const QString iadeSayisi =
            QStringLiteral("SELECT count(*) FROM {nakit} WHERE neden = 'İade'");

        // The clinical part refuses: neither is written.
        auto s = k.depo.birlikteEkle(cikis(QDate(2025, 5, 5), 3000), QDate(2026, 1, 10),
                                     [](const cash::KasaYillari::Kapsam &, int) {
                                         return QStringLiteral("Ödenenden fazla.");
                                     });
        QVERIFY(!s.yazildi);
        QCOMPARE(s.mesaj, QStringLiteral("Ödenenden fazla."));
        // The clinical part fails in the engine: neither is written.
        QVERIFY_THROWS_EXCEPTION(
            data::VeriHatasi,
            k.depo.birlikteEkle(cikis(QDate(2025, 5, 5), 3000), QDate(2026, 1, 10),
                                [](const cash::KasaYillari::Kapsam &kapsam, int) {
                                    data::Sorgu(kapsam.db(),
                                                QStringLiteral("INSERT INTO %1 (yok) "
                                                               "VALUES (1)")
                                                    .arg(kapsam.anaTablo(QStringLiteral("master"))))
                                        .calistir(QStringLiteral("test"));
                                    return QString();
                                }));
        QCOMPARE(k.sayi(2025, iadeSayisi), 0);
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 10000);
        QCOMPARE(anaSatirlari(k), ana);

        // Both go in: the movement into 2025's book while 2026 is loaded, 2026 opening with 30
        // less, the clinical row beside it.
        int anahtar = -1;
        s = k.depo.birlikteEkle(cikis(QDate(2025, 5, 5), 3000), QDate(2026, 1, 10),
                                [&](const cash::KasaYillari::Kapsam &kapsam, int nid) {
                                    anahtar = nid;
                                    data::Sorgu(kapsam.db(),
                                                QStringLiteral("INSERT INTO %1 (mids) VALUES "
                                                               "('x')")
                                                    .arg(kapsam.anaTablo(QStringLiteral("master"))))
                                        .calistir(QStringLiteral("test"));
                                    return QString();
                                });
        QVERIFY2(s.yazildi, qPrintable(s.mesaj));
        QCOMPARE(s.nid, anahtar);
        QCOMPARE(k.yillar.yukluYil(), 2026);
        QCOMPARE(k.sayi(2025, iadeSayisi), 1);
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT %1 FROM {nakit} WHERE neden = 'İade'")
                                  .arg(data::kurusToplami(QStringLiteral("alacak_tutar")))),
                 3000);
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 7000);
        QCOMPARE(anaSatirlari(k), ana + 1);
    }
};

QTEST_GUILESS_MAIN(BirlikteYazimTesti)
#include "tst_birlikteyazim.moc"
