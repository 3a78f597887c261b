// Money texts, reading typed amounts and the key rule of the money boxes.

#include "common/para.h"

#include <QtTest>

using namespace pedivo::common;

namespace {

// The box after one key press: the rule's decision, then the key itself at the caret as
// a line edit applies it. Returns the text with "|" at the caret.
QString tusaBas(QString metin, int imlec, QChar tus)
{
    // The rule is asked before the key is applied because it may rewrite the box, for example by
    // regrouping the thousands, and the key must then land in that rewritten text.
    const ParaTusKarari karar = odemeEditKeyPress(metin, imlec, tus);
    // A swallowed key leaves text and caret exactly as they were; only the caret mark is added.
    if (!karar.yut) {
        // yeniMetin is optional: only when the rule returns one are text and caret replaced, and
        // the key is then applied at the rule's caret rather than the old one.
        if (karar.yeniMetin) {
            metin = *karar.yeniMetin;
            imlec = karar.yeniImlec;
        }
        // As in a line edit, Backspace removes the character left of the caret and moves the caret
        // back; at position 0 it does nothing.
        if (tus == kGeriSilTusu) {
            if (imlec > 0)
                metin.remove(--imlec, 1);
        } else {
            metin.insert(imlec++, tus);
        }
    }
    // The bar is inserted last, so each expected string checks both the text and the caret's final
    // place.
    return metin.insert(imlec, u'|');
}

} // namespace

class TstPara : public QObject {
    Q_OBJECT

private slots:
    void bicimler_data();
    void bicimler();
    void tutarOkuma();
    void tusKurali_data();
    void tusKurali();
    void enterOdagiIlerletir();
};

void TstPara::bicimler_data()
{
    QTest::addColumn<double>("tutar");
    // paraMetni always keeps an integer digit, while paraKutusuMetni drops a zero integer part: 0
    // gives ",00" and -0.5 gives "-,50". An amount that rounds to zero loses its sign in both
    // forms (-0.001 gives "0,00").
    QTest::addColumn<QString>("toplam"); // "#,##0.00"
    QTest::addColumn<QString>("kutuda"); // "#,###.00"

    // clang-format off
    QTest::newRow("millions") << 1234567.5 << "1.234.567,50" << "1.234.567,50";
    QTest::newRow("thousands") << 1234.0 << "1.234,00" << "1.234,00";
    QTest::newRow("hundreds") << 100.0 << "100,00" << "100,00";
    QTest::newRow("exactly three groups") << 123456.0 << "123.456,00" << "123.456,00";
    QTest::newRow("zero") << 0.0 << "0,00" << ",00";
    QTest::newRow("below one") << 0.5 << "0,50" << ",50";
    QTest::newRow("negative") << -1234.5 << "-1.234,50" << "-1.234,50";
    QTest::newRow("negative below one") << -0.5 << "-0,50" << "-,50";
    QTest::newRow("rounds to zero: no sign") << -0.001 << "0,00" << ",00";
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0,30" << ",30";
    // clang-format on
}

void TstPara::bicimler()
{
    QFETCH(double, tutar);
    QFETCH(QString, toplam);
    QFETCH(QString, kutuda);
    QCOMPARE(paraMetni(tutar), toplam);
    QCOMPARE(paraKutusuMetni(tutar), kutuda);
}

// A box's text reads back as its amount, and ",00" or an empty text reads as zero. "1,50,25" has
// two commas, so it reads 0, clears the flag, and the optional form holds nothing.
void TstPara::tutarOkuma()
{
    // What a box shows reads back as the amount.
    QCOMPARE(paraOku(paraKutusuMetni(1234567.5)), 1234567.5);
    QCOMPARE(paraOku(QStringLiteral(",00")), 0.0);
    QCOMPARE(paraOku(QString()), 0.0);

    bool tamam = true;
    QCOMPARE(paraOku(QStringLiteral("1,50,25"), &tamam), 0.0);
    QVERIFY(!tamam);
    QVERIFY(!paraOkuDene(QStringLiteral("1,50,25")));
}

// Only digits, one comma and Backspace get in; letters, minus and point are swallowed. The integer
// part regroups with points in threes as it grows or shrinks, and the caret keeps its distance
// from the end ("123" with the caret at 1 plus '9' gives "1.9|23"). With two decimals present, any
// further digit is swallowed wherever the caret is, though Backspace still works. After a comma no
// regrouping happens.
void TstPara::tusKurali_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("imlec");
    QTest::addColumn<QChar>("tus");
    QTest::addColumn<QString>("sonuc"); // "|" marks the caret

    const QChar geri = kGeriSilTusu;

    // clang-format off
    QTest::newRow("first digit") << "" << 0 << QChar(u'5') << "5|";
    QTest::newRow("comma into empty box") << "" << 0 << QChar(u',') << ",|";
    QTest::newRow("Backspace on empty box") << "" << 0 << geri << "|";
    QTest::newRow("letter into empty box") << "" << 0 << QChar(u'a') << "|";
    QTest::newRow("letter") << "12" << 2 << QChar(u'a') << "12|";
    QTest::newRow("minus") << "12" << 2 << QChar(u'-') << "12|";
    QTest::newRow("point") << "12" << 2 << QChar(u'.') << "12|";

    QTest::newRow("fourth digit") << "123" << 3 << QChar(u'4') << "1.234|";
    QTest::newRow("fifth digit") << "1.234" << 5 << QChar(u'5') << "12.345|";
    QTest::newRow("seventh digit") << "123.456" << 7 << QChar(u'7') << "1.234.567|";
    QTest::newRow("Backspace to six digits") << "1.234.567" << 9 << geri << "123.456|";
    QTest::newRow("Backspace to four digits") << "12.345" << 6 << geri << "1.234|";
    QTest::newRow("Backspace to three digits") << "1.234" << 5 << geri << "123|";
    QTest::newRow("caret keeps its distance from the end")
        << "123" << 1 << QChar(u'9') << "1.9|23";

    QTest::newRow("comma after thousands") << "1.234" << 5 << QChar(u',') << "1.234,|";
    QTest::newRow("first decimal") << "1.234," << 6 << QChar(u'5') << "1.234,5|";
    QTest::newRow("second decimal") << "1.234,5" << 7 << QChar(u'0') << "1.234,50|";
    QTest::newRow("third decimal swallowed") << "1.234,50" << 8 << QChar(u'1') << "1.234,50|";
    QTest::newRow("two decimals: digit before the comma swallowed too")
        << "1.234,50" << 0 << QChar(u'9') << "|1.234,50";
    QTest::newRow("two decimals: Backspace works") << "1.234,50" << 8 << geri << "1.234,5|";
    QTest::newRow("second comma swallowed") << "1.234,5" << 7 << QChar(u',') << "1.234,5|";
    QTest::newRow("Backspace after the comma: no regrouping")
        << "1234," << 5 << geri << "1234|";
    // clang-format on
}

void TstPara::tusKurali()
{
    QFETCH(QString, metin);
    QFETCH(int, imlec);
    QFETCH(QChar, tus);
    QFETCH(QString, sonuc);
    QCOMPARE(tusaBas(metin, imlec, tus), sonuc);
    // No ordinary key, Backspace included, asks for focus to move on.
    QVERIFY(!odemeEditKeyPress(metin, imlec, tus).sonrakiKontrol);
}

// Enter is swallowed both in an empty box and in a filled one, asks for the next control, and
// hands back no new text, so the box keeps what it shows.
void TstPara::enterOdagiIlerletir()
{
    for (const QString &metin : {QString(), QStringLiteral("1.234,50")}) {
        const ParaTusKarari karar = odemeEditKeyPress(metin, int(metin.size()), kEnterTusu);
        QVERIFY(karar.yut);
        QVERIFY(karar.sonrakiKontrol);
        QVERIFY(!karar.yeniMetin);
    }
}

QTEST_GUILESS_MAIN(TstPara)
#include "tst_para.moc"
