// Live notices between workstations: on SQLite another connection's commit is seen through the
// database's data_version; on a PostgreSQL server a commit's notices reach the other copy's
// notifier (and only on commit), a copy never hears itself or echoes what it heard, and a
// dropped listener comes back by itself.

#include "data/bildirici.h"
#include "data/canliyayin.h"
#include "data/islem.h"
#include "data/sorgu.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pedivo;
using data::Bildirici;

namespace {

void randevuEkle(const QSqlDatabase &db, const QString &adi)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO randevu (hastaadi, randevutarihi) VALUES (:a, :t)"))
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":t"), QStringLiteral("2026-03-02 00:00:00"))
        .calistir(QStringLiteral("test"));
}

QList<Bildirici::Tur> turler(const QSignalSpy &spy)
{
    QList<Bildirici::Tur> l;
    for (const auto &s : spy)
        l << s.at(0).value<Bildirici::Tur>();
    return l;
}

} // namespace

class CanliYayinTesti : public QObject {
    Q_OBJECT

private slots:
    void sqliteBaskaBaglantininDegisikliginiGorur()
    {
        test::TestPratigi p;
        Bildirici bildirici;
        data::CanliYayin canli(p.baglantilar(), bildirici);
        canli.setYoklamaAraligi(50);
        QSignalSpy spy(&bildirici, &Bildirici::satirDegisti);
        canli.baslat();

        // Our own writes are announced by the stores; the look at the database stays quiet.
        randevuEkle(p.ana(), QStringLiteral("Kendi"));
        QTest::qWait(300);
        QCOMPARE(spy.count(), 0);

        // Another program window on the same file.
        randevuEkle(p.ikinciBaglanti(QStringLiteral("ikinciPencere")), QStringLiteral("Diger"));
        QTRY_VERIFY_WITH_TIMEOUT(turler(spy).contains(Bildirici::Tur::Randevu), 2000);
        QVERIFY(turler(spy).contains(Bildirici::Tur::Bekleyen));
        QVERIFY(turler(spy).contains(Bildirici::Tur::Muayene));
        QVERIFY(!spy.first().at(1).isValid()); // any row
        // Once per change.
        const int sayi = spy.count();
        QTest::qWait(300);
        QCOMPARE(spy.count(), sayi);

        canli.durdur();
        randevuEkle(p.ikinciBaglanti(QStringLiteral("ucuncuPencere")), QStringLiteral("Sonra"));
        QTest::qWait(300);
        QCOMPARE(spy.count(), sayi);
    }

    void sunucudaIslemOnaylaninca()
    {
        try {
            sunucuda();
        } catch (const data::VeriHatasi &e) {
            QFAIL(qPrintable(e.kullaniciMetni()));
        }
    }

private:
    void sunucuda()
    {
        if (qEnvironmentVariableIsEmpty("PEDIVO_TEST_PG"))
            QSKIP("PEDIVO_TEST_PG is not set");
        test::TestPratigi p(data::Motor::PostgreSQL);
        // Two workstations of one practice.
        data::Baglantilar ikinci(p.ayar(), QStringLiteral("-ikinci"));
        ikinci.ac();
        Bildirici bA, bB;
        data::CanliYayin a(p.baglantilar(), bA), b(ikinci, bB);
        QSignalSpy dinlemeA(&a, &data::CanliYayin::dinlemeBasladi);
        QSignalSpy dinlemeB(&b, &data::CanliYayin::dinlemeBasladi);
        a.baslat();
        b.baslat();
        QTRY_VERIFY_WITH_TIMEOUT(a.dinliyor() && b.dinliyor(), 5000);
        QSignalSpy spyA(&bA, &Bildirici::satirDegisti);
        QSignalSpy spyB(&bB, &Bildirici::satirDegisti);

        // A rolled-back transaction says nothing to anyone.
        {
            data::Islem islem(p.ana(), QStringLiteral("test"));
            randevuEkle(p.ana(), QStringLiteral("Vazgecilen"));
            data::Islem::bildir(p.ana(), &bA, Bildirici::Tur::Randevu, 41);
        }
        // A committed one reaches B with its kind and key, once; A hears nothing back (its own
        // lists had it locally, and B does not echo it).
        {
            data::Islem islem(p.ana(), QStringLiteral("test"));
            randevuEkle(p.ana(), QStringLiteral("Kaydedilen"));
            data::Islem::bildir(p.ana(), &bA, Bildirici::Tur::Randevu, 42);
            QTest::qWait(300);
            QCOMPARE(spyB.count(), 0); // not before the commit
            islem.onayla();
        }
        QCOMPARE(spyA.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(spyB.count(), 1, 2000);
        QCOMPARE(spyB.first().at(0).value<Bildirici::Tur>(), Bildirici::Tur::Randevu);
        QCOMPARE(spyB.first().at(1), QVariant(42));
        // A store that announces straight to the notifier after its commit reaches B too.
        bA.bildir(Bildirici::Tur::Muayene, QStringLiteral("100"));
        QTRY_COMPARE_WITH_TIMEOUT(spyB.count(), 2, 2000);
        QCOMPARE(spyB.last().at(0).value<Bildirici::Tur>(), Bildirici::Tur::Muayene);
        QCOMPARE(spyB.last().at(1), QVariant(QStringLiteral("100")));
        QTest::qWait(400);
        QCOMPARE(spyA.count(), 2);
        QCOMPARE(spyB.count(), 2);

        // B's listening connection drops: it comes back by itself and reads once.
        b.setYenidenBaglanmaAraligi(200);
        data::Sorgu(p.ana(),
                    QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                   "WHERE application_name = :ad"))
            .bagla(QStringLiteral(":ad"), QStringLiteral("pedivo-canli-") + b.gonderen())
            .calistir(QStringLiteral("test"));
        QTRY_COMPARE_WITH_TIMEOUT(dinlemeB.count(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(turler(spyB).count(Bildirici::Tur::Randevu) == 2, 2000);
        const int sonra = spyB.count();
        data::Islem::bildir(p.ana(), &bA, Bildirici::Tur::Bekleyen, 7);
        QTRY_COMPARE_WITH_TIMEOUT(spyB.count(), sonra + 1, 2000);
        QCOMPARE(dinlemeA.count(), 1);
    }

private slots:
    void kanalAdiPratigeOzgu_data()
    {
        QTest::addColumn<QString>("onek");
        QTest::newRow("önek yok") << QString();
        QTest::newRow("kısa") << QStringLiteral("cinar_");
        QTest::newRow("uzun") << QString(60, QLatin1Char('a'));
    }
    void kanalAdiPratigeOzgu()
    {
        QFETCH(QString, onek);
        data::BaglantiAyari a, b;
        a.semaOneki = onek;
        b.semaOneki = onek + QLatin1Char('x');
        const QString kanal = data::CanliYayin::kanalAdi(a);
        QVERIFY(kanal.size() <= 63);
        QVERIFY(QRegularExpression(QStringLiteral("^[a-z_][a-z0-9_]*$")).match(kanal).hasMatch());
        QVERIFY(kanal != data::CanliYayin::kanalAdi(b));
    }
};

QTEST_MAIN(CanliYayinTesti)
#include "tst_canliyayin.moc"
