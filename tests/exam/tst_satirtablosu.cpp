// The lines of an examination as the prescription and laboratory stores keep them
// (exam::depo's line table), without a screen: read in the order entered and only the
// examination's own, appended with the examination's protocol number and refused when the
// examination is gone, corrected without overwriting a change made elsewhere, which comes back
// as the line now stands. On SQLite, and on PostgreSQL when PEDIVO_TEST_PG names a server.

#include "../frontdesk/onburoverisi.h"
#include "data/depoyardimi.h"
#include "testdestek.h"

#include <QtTest>

using namespace pedivo;

namespace {

const QString kYer = QStringLiteral("test");

// A prescription line in its own table, the dosage in the column named after an SQL keyword.
struct Ilac {
    int rrid = -1;
    QString ilacadi;
    QString doz;
    std::optional<int> sure;

    bool operator==(const Ilac &) const = default;
};

const data::depo::SatirTablosu kTablo{
    QStringLiteral("recete"),
    QStringLiteral("rrid"),
    {QStringLiteral("ilacadi"), QStringLiteral("not"), QStringLiteral("sure")}};

QVariantList degerler(const Ilac &i)
{
    return {data::depo::metinDegeri(i.ilacadi), data::depo::metinDegeri(i.doz),
            data::depo::sayiDegeri(i.sure)};
}

Ilac oku(const QSqlRecord &k)
{
    return {k.value(QStringLiteral("rrid")).toInt(),
            data::depo::metni(k.value(QStringLiteral("ilacadi"))),
            data::depo::metni(k.value(QStringLiteral("not"))),
            data::depo::sayisi(k.value(QStringLiteral("sure")))};
}

} // namespace

class SatirTablosuTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    int ali = -1, ece = -1; // two patients' examinations

    QSqlDatabase db() const { return p->ana(); }
    int muayene(const QString &kod)
    {
        test::muayeneEkle(db(), kod, QDateTime(QDate(2024, 5, 15), QTime(10, 15)));
        return test::tekDeger(db(), QStringLiteral("SELECT max(mid) FROM muayene")).toInt();
    }
    QList<Ilac> satirlar(int mid) { return data::depo::satirlariOku(db(), kTablo, mid, kYer, oku); }
    // Appends a line; its key, -1 when refused. `bildirilen` gets the key the store announced.
    int ekle(int mid, const Ilac &i, int *bildirilen = nullptr)
    {
        const auto s = data::depo::muayeneyeEkle(
            db(), kTablo, mid, degerler(i), QStringLiteral("muayene yok"), kYer, [&](int anahtar) {
                if (bildirilen)
                    *bildirilen = anahtar;
            });
        return s.yazildi ? s.anahtar : -1;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor mo : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(mo))) << mo;
    }
    void init()
    {
        QFETCH_GLOBAL(data::Motor, motor);
        p = std::make_unique<test::TestPratigi>(motor);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Ece"), QStringLiteral("Ak"));
        ali = muayene(QStringLiteral("100"));
        ece = muayene(QStringLiteral("200"));
    }
    void cleanup() { p.reset(); }

    void satirlarMuayenesineSiraylaEklenir()
    {
        int bildirilen = -1;
        const int a =
            ekle(ali, {-1, QStringLiteral("Amoksisilin"), QStringLiteral("2x1"), 10}, &bildirilen);
        QVERIFY(a >= 0);
        QCOMPARE(bildirilen, a);
        ekle(ece, {-1, QStringLiteral("Parasetamol"), QString(), std::nullopt});
        const int b = ekle(ali, {-1, QStringLiteral("Şurup"), QString(), std::nullopt});
        QCOMPARE(satirlar(ali),
                 (QList<Ilac>{{a, QStringLiteral("Amoksisilin"), QStringLiteral("2x1"), 10},
                              {b, QStringLiteral("Şurup"), QString(), std::nullopt}}));
        QCOMPARE(satirlar(ece).size(), 1);
        // Each line carries its own examination's number and protocol number; an empty text
        // is stored as NULL.
        QCOMPARE(
            test::tekDeger(db(), QStringLiteral("SELECT hastakodu FROM recete WHERE rrid = :d"), b)
                .toString(),
            QStringLiteral("100"));
        QCOMPARE(test::tekDeger(db(),
                                QStringLiteral("SELECT count(*) FROM recete WHERE muayeneno = :d "
                                               "AND \"not\" IS NULL"),
                                ali)
                     .toInt(),
                 1);
    }

    void silinmisMuayeneyeSatirEklenmez()
    {
        data::Sorgu(db(), QStringLiteral("DELETE FROM muayene WHERE mid = :d"))
            .bagla(QStringLiteral(":d"), ali)
            .calistir(kYer);
        bool bildirildi = false;
        const auto s = data::depo::muayeneyeEkle(
            db(), kTablo, ali,
            degerler({-1, QStringLiteral("Amoksisilin"), QString(), std::nullopt}),
            QStringLiteral("muayene yok"), kYer, [&](int) { bildirildi = true; });
        QVERIFY(!s.yazildi);
        QCOMPARE(s.mesaj, QStringLiteral("muayene yok"));
        QVERIFY(!bildirildi);
        QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM recete")).toInt(), 0);
    }

    void duzeltmeBaskasininDegisikliginiEzmez_data()
    {
        QTest::addColumn<QString>("baskaYerde"); // what another workstation did meanwhile
        QTest::addColumn<bool>("yazildi");
        QTest::addColumn<QString>("sonDoz");   // the stored dosage afterwards
        QTest::addColumn<bool>("guncelDoner"); // the line comes back as it now stands
        QTest::newRow("hiçbir şey") << QString() << true << QStringLiteral("3x1") << false;
        QTest::newRow("başka bir sütun") << QStringLiteral("UPDATE recete SET sure = 5") << true
                                         << QStringLiteral("3x1") << false;
        QTest::newRow("aynı sütun") << QStringLiteral("UPDATE recete SET \"not\" = '1x1'") << false
                                    << QStringLiteral("1x1") << true;
        QTest::newRow("silindi") << QStringLiteral("DELETE FROM recete") << false << QString()
                                 << false;
    }
    void duzeltmeBaskasininDegisikliginiEzmez()
    {
        QFETCH(QString, baskaYerde);
        QFETCH(bool, yazildi);
        QFETCH(QString, sonDoz);
        QFETCH(bool, guncelDoner);
        const int rrid = ekle(ali, {-1, QStringLiteral("Amoksisilin"), QStringLiteral("2x1"), 10});
        const Ilac okunan = satirlar(ali).first();
        if (!baskaYerde.isEmpty())
            data::Sorgu(db(), baskaYerde).calistir(kYer);
        Ilac yeni = okunan;
        yeni.doz = QStringLiteral("3x1");
        int bildirim = 0;
        const auto s = data::depo::satiriDuzelt(db(), kTablo, rrid, degerler(okunan),
                                                degerler(yeni), oku, kYer, [&] { ++bildirim; });
        QCOMPARE(s.yazildi, yazildi);
        QCOMPARE(bildirim, yazildi ? 1 : 0);
        QCOMPARE(s.mesaj.isEmpty(), yazildi);
        QCOMPARE(s.guncel.has_value(), guncelDoner);
        if (guncelDoner)
            QCOMPARE(*s.guncel, (Ilac{rrid, QStringLiteral("Amoksisilin"), sonDoz, 10}));
        const QList<Ilac> l = satirlar(ali);
        QCOMPARE(l.isEmpty() ? QString() : l.first().doz, sonDoz);

        // Nothing changed: written without a statement or a notice.
        if (yazildi) {
            const Ilac simdi = l.first();
            QVERIFY(data::depo::satiriDuzelt(db(), kTablo, rrid, degerler(simdi), degerler(simdi),
                                             oku, kYer, [&] { ++bildirim; })
                        .yazildi);
            QCOMPARE(bildirim, 1);
        }
    }
};

QTEST_MAIN(SatirTablosuTesti)
#include "tst_satirtablosu.moc"
