// Exact money: what the boxes accept, sums in kuruş, the "#,##0.00" form.

#include "common/tutar.h"

#include <QtTest>

using pedivo::common::Tutar;

// QtTest runs each private slot as a test; okuma and bicim are table-driven, run once for each row
// their _data slot adds, with each row's columns fetched by name.
class TstTutar : public QObject {
    Q_OBJECT

private slots:
    void okuma_data();
    void okuma();
    void bicim_data();
    void bicim();
    void toplamlarKurustaKesin();
    void sutunDegerleri();
};

void TstTutar::okuma_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<qlonglong>("kurus");

    // clang-format off
    QTest::newRow("empty box is zero") << "" << true << 0LL;
    QTest::newRow("whole") << "150" << true << 15000LL;
    QTest::newRow("two decimals") << "150,10" << true << 15010LL;
    // One decimal digit counts as tens of kuruş: 12,5 is 12 × 100 + 50 = 1250, not 1205.
    QTest::newRow("one decimal") << "12,5" << true << 1250LL;
    // Points are thousands separators and are dropped, so 1.234.567,89 is 1234567 lira and 89
    // kuruş, which is 123456789.
    QTest::newRow("thousands points vanish") << "1.234.567,89" << true << 123456789LL;
    QTest::newRow("as a box shows it") << "0,00" << true << 0LL;
    QTest::newRow("comma first") << ",5" << true << 50LL;
    QTest::newRow("comma last") << "12," << true << 1200LL;
    QTest::newRow("letters dropped") << "TL 12a" << true << 1200LL;
    QTest::newRow("minus first") << "-100" << true << -10000LL;
    // Only a leading minus sets the sign; anywhere else it is dropped like a letter, so 10-0 reads
    // as 100 lira.
    QTest::newRow("minus elsewhere dropped") << "10-0" << true << 10000LL;
    QTest::newRow("two commas refused") << "12,3,4" << false << 0LL;
    QTest::newRow("1,2,3 refused") << "1,2,3" << false << 0LL;
    QTest::newRow("three decimals refused") << "1,505" << false << 0LL;
    QTest::newRow("lone sign refused") << "-" << false << 0LL;
    QTest::newRow("lone comma refused") << "," << false << 0LL;
    // Without a comma these digits are lira, 9999999999999900 kuruş, far above the largest value
    // the next row accepts, which has the same digits as kuruş.
    QTest::newRow("beyond any practice refused") << "99999999999999" << false << 0LL;
    QTest::newRow("largest") << "999.999.999.999,99" << true << 99999999999999LL;
    // Eighteen characters still pass, so the limit is on the value and not on the length of the
    // text.
    QTest::newRow("leading zeros") << "000000000000000012" << true << 1200LL;
    // clang-format on
}

// On refusal the error text must quote the input; on acceptance it must stay empty.
void TstTutar::okuma()
{
    QFETCH(QString, metin);
    QFETCH(bool, kabul);
    QFETCH(qlonglong, kurus);
    QString hata;
    const auto t = Tutar::oku(metin, &hata);
    QCOMPARE(t.has_value(), kabul);
    if (kabul) {
        QCOMPARE(t->kurus(), kurus);
        QVERIFY(hata.isEmpty());
    } else {
        // One clear message naming what was typed.
        QVERIFY(hata.contains(metin));
    }
}

// The whole part is grouped in threes from the right with points, and a comma comes before exactly
// two kuruş digits: 123450 is 1234 lira and 50 kuruş, shown as 1.234,50.
void TstTutar::bicim_data()
{
    QTest::addColumn<qlonglong>("kurus");
    QTest::addColumn<QString>("metin");

    // clang-format off
    QTest::newRow("zero") << 0LL << "0,00";
    QTest::newRow("one kuruş") << 1LL << "0,01";
    QTest::newRow("below one") << 50LL << "0,50";
    QTest::newRow("hundreds") << 10000LL << "100,00";
    QTest::newRow("thousands") << 123450LL << "1.234,50";
    QTest::newRow("exactly three groups") << 12345600LL << "123.456,00";
    QTest::newRow("millions") << 123456789LL << "1.234.567,89";
    QTest::newRow("negative") << -10000LL << "-100,00";
    // The sign stays when the whole part is zero: -5 kuruş is -0,05.
    QTest::newRow("negative below one") << -5LL << "-0,05";
    // clang-format on
}

void TstTutar::bicim()
{
    QFETCH(qlonglong, kurus);
    QFETCH(QString, metin);
    QCOMPARE(Tutar::kurustan(kurus).metin(), metin);
    // What is shown reads back as the same amount.
    QCOMPARE(Tutar::oku(metin)->kurus(), kurus);
}

void TstTutar::toplamlarKurustaKesin()
{
    // Ten times 0,10 in floating point is not 1; in kuruş it is.
    Tutar t;
    double d = 0;
    for (int i = 0; i < 10; ++i) {
        t += *Tutar::oku(QStringLiteral("0,10"));
        d += 0.1;
    }
    QVERIFY(d != 1.0);
    QCOMPARE(t, Tutar::kurustan(100));
    // 150,10 − 100,05 is 15010 − 10005 = 5005 kuruş, with nothing rounded.
    QCOMPARE(*Tutar::oku(QStringLiteral("150,10")) - *Tutar::oku(QStringLiteral("100,05")),
             Tutar::kurustan(5005));
    QCOMPARE((Tutar() - Tutar()).metin(), QStringLiteral("0,00")); // never "-0,00"
    QVERIFY(Tutar::kurustan(-1) < Tutar());
}

void TstTutar::sutunDegerleri()
{
    // Stored doubles come back to the kuruş they were written from.
    QCOMPARE(Tutar::degerden(QVariant(150.1)).kurus(), 15010);
    // The double nearest 150.1 lies just below it and 0.1 + 0.2 lies just above 0.3, so these rows
    // pass only if degerden rounds to the nearest kuruş instead of truncating, which would give
    // 15009.
    QCOMPARE(Tutar::degerden(QVariant(0.1 + 0.2)).kurus(), 30);
    QCOMPARE(Tutar::degerden(QVariant(-100.05)).kurus(), -10005);
    // A variant with no type and a null double both read as zero kuruş.
    QCOMPARE(Tutar::degerden(QVariant()).kurus(), 0);
    QCOMPARE(Tutar::degerden(QVariant(QMetaType::fromType<double>())).kurus(), 0);
    // deger turns kuruş back into the double that gets stored.
    QCOMPARE(Tutar::kurustan(15010).deger().toDouble(), 150.1);
}

QTEST_GUILESS_MAIN(TstTutar)
#include "tst_tutar.moc"
