// Turkish letter case, reading numbers out of typed text, the general number form, the next
// protocol number and the capital-initials rule.

#include "common/metin.h"
#include "common/telefon.h"

#include <QtTest>

using namespace pedivo::common;

// The _data slots below fill a row table and each matching slot runs once per row, reading that
// row through QFETCH; the columns must be declared in the same order and with the same types as
// the QFETCH calls.
class TstMetin : public QObject {
    Q_OBJECT

private slots:
    // Digits are pulled out of whatever was typed, so a filled mask reads like bare digits, and
    // one leading zero is dropped ("02164445566" gives "(216) 444 55 66"). Digits are grouped 3,
    // 3, 2, 2, and further digits go on in pairs ("905321112233" gives "(905) 321 11 22 33"). A
    // short input stops mid-pattern, and a mask with no digits gives an empty text.
    void telefonMetni_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("digits") << "2125550202"
                                << "(212) 555 02 02";
        QTest::newRow("masked") << "(532) 111 22 33"
                                << "(532) 111 22 33";
        QTest::newRow("trunk zero") << "02164445566"
                                    << "(216) 444 55 66";
        QTest::newRow("short") << "21255"
                               << "(212) 55";
        QTest::newRow("long") << "905321112233"
                              << "(905) 321 11 22 33";
        QTest::newRow("empty mask") << "(___) ___ __ __"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void telefonMetni()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, metin);
        QCOMPARE(pedivo::common::telefonMetni(girdi), metin);
    }

    void harfDonusumu_data();
    void harfDonusumu();
    void sayiyaCevir_data();
    void sayiyaCevir();
    void genelSayi_data();
    void genelSayi();
    void sonrakiProtokolNo_data();
    void sonrakiProtokolNo();
    void ilkHarfBuyut_data();
    void ilkHarfBuyut();
};

void TstMetin::harfDonusumu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("buyuk");
    QTest::addColumn<QString>("kucuk");

    // clang-format off
    QTest::newRow("dotted and dotless i") << "ismail ılgaz" << "İSMAİL ILGAZ" << "ismail ılgaz";
    QTest::newRow("capitals back") << "IŞIK İNCİ" << "IŞIK İNCİ" << "ışık inci";
    QTest::newRow("all Turkish letters") << "çğıöşü ÇĞIÖŞÜİ" << "ÇĞIÖŞÜ ÇĞIÖŞÜİ"
                                         << "çğıöşü çğıöşüi";
    QTest::newRow("blanks at the ends trimmed, inside kept")
        << "  ali  veli \t" << "ALİ  VELİ" << "ali  veli";
    QTest::newRow("other characters stay") << "âî é-12/B" << "âî é-12/B" << "âî é-12/b";
    QTest::newRow("empty") << "" << "" << "";
    // clang-format on
}

void TstMetin::harfDonusumu()
{
    QFETCH(QString, metin);
    QFETCH(QString, buyuk);
    QFETCH(QString, kucuk);
    QCOMPARE(trBuyuk(metin), buyuk);
    QCOMPARE(trKucuk(metin), kucuk);
}

// Only digits, a single comma as the decimal mark, and a sign in the very first position count;
// everything else, points included, is dropped before reading. So "05.03.2024" reads 5032024 and
// "P-15" reads 15. Empty text, or text with nothing kept, is a valid zero. Only two commas, or a
// lone sign or comma, fail.
void TstMetin::sayiyaCevir_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("sayiMi");
    QTest::addColumn<double>("deger");

    // clang-format off
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("nothing kept") << "abc" << true << 0.0;
    QTest::newRow("plain") << "41" << true << 41.0;
    QTest::newRow("sign first") << "-15" << true << -15.0;
    QTest::newRow("plus first") << "+7" << true << 7.0;
    QTest::newRow("sign not first is dropped") << "P-15" << true << 15.0;
    QTest::newRow("sign after a blank is dropped") << " -5" << true << 5.0;
    QTest::newRow("letters between digits") << "A12B3" << true << 123.0;
    QTest::newRow("date box") << "05.03.2024" << true << 5032024.0;
    QTest::newRow("empty date mask") << "__.__.____" << true << 0.0;
    QTest::newRow("telephone mask") << "(0212) 555-12-34" << true << 2125551234.0;
    QTest::newRow("thousands points vanish") << "1.234.567,50" << true << 1234567.5;
    QTest::newRow("comma last") << "12," << true << 12.0;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("negative amount") << "-1.234,5" << true << -1234.5;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("sign alone") << "+" << false << 0.0;
    QTest::newRow("minus before letters") << "-abc" << false << 0.0;
    QTest::newRow("comma alone") << "," << false << 0.0;
    // clang-format on
}

void TstMetin::sayiyaCevir()
{
    QFETCH(QString, metin);
    QFETCH(bool, sayiMi);
    QFETCH(double, deger);

    // The flag starts opposite to the expected result, so the comparison below proves the function
    // writes it in both directions rather than leaving it untouched.
    bool tamam = !sayiMi;
    QCOMPARE(pedivo::common::sayiyaCevir(metin, &tamam), deger);
    QCOMPARE(tamam, sayiMi);
    // The optional form must agree with the flag form, holding a value exactly when the flag comes
    // back true.
    QCOMPARE(sayiyaCevirDene(metin).has_value(), sayiMi);
}

// The expected texts use a decimal comma, no grouping and no trailing zeros, and print minus zero
// as "0". 0.1 + 0.2 must show "0,3", so the value is rounded to fewer digits than a double
// carries. Beyond that range the form switches to an exponent with no plus sign or padding
// ("1,5E20", "1E-5").
void TstMetin::genelSayi_data()
{
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("metin");

    // clang-format off
    QTest::newRow("whole") << 41.0 << "41";
    QTest::newRow("decimal comma") << 123.5 << "123,5";
    QTest::newRow("no thousands separator") << 1234567.0 << "1234567";
    QTest::newRow("negative") << -4.0 << "-4";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
    QTest::newRow("picture size") << 58.59 << "58,59";
    QTest::newRow("beyond 15 digits") << 1.5e20 << "1,5E20";
    QTest::newRow("tiny") << 0.00001 << "1E-5";
    // clang-format on
}

void TstMetin::genelSayi()
{
    QFETCH(double, sayi);
    QFETCH(QString, metin);
    QCOMPARE(pedivo::common::genelSayi(sayi), metin);
}

// The last code is read by the sayiyaCevir rule and one is added to it. So an empty register gives
// "1", "P-15" gives "16" because the minus is not first, and "12,5" keeps its decimal as "13,5".
// 26144505976475001 is odd and above 2^53, so no double holds it; the exact expected text means
// the increment cannot rest on a double alone.
void TstMetin::sonrakiProtokolNo_data()
{
    QTest::addColumn<QString>("sonKod");
    QTest::addColumn<QString>("sonraki"); // empty: no number

    // clang-format off
    QTest::newRow("empty register") << "" << "1";
    QTest::newRow("plain") << "41" << "42";
    QTest::newRow("leading zeros lost") << "00099" << "100";
    QTest::newRow("letters and a sign inside") << "P-15" << "16";
    QTest::newRow("letters between digits") << "A12B3" << "124";
    QTest::newRow("decimal kept") << "12,5" << "13,5";
    QTest::newRow("two decimal separators") << "1,2,3" << "";
    QTest::newRow("seventeen digits, exact") << "26144505976475000" << "26144505976475001";
    // clang-format on
}

void TstMetin::sonrakiProtokolNo()
{
    QFETCH(QString, sonKod);
    QFETCH(QString, sonraki);

    const std::optional<QString> sonuc = pedivo::common::sonrakiProtokolNo(sonKod);
    if (sonraki.isEmpty()) {
        QVERIFY(!sonuc);
        // With no next number, the message quotes the code as written, e.g. "1,2,3" gives
        // "\"1,2,3\" geçerli bir sayı değil!".
        QCOMPARE(sayiDegilMesaji(sonKod), "\"" + sonKod + "\" geçerli bir sayı değil!");
    } else {
        QCOMPARE(sonuc, std::optional<QString>(sonraki));
    }
}

// A typed letter is raised only when the text left of it is empty or ends in a space; a hyphen or
// a line break does not count. Only a–z and the Turkish lower-case letters change, with i going to
// İ and ı going to I; capitals, digits and letters such as â come back unchanged.
void TstMetin::ilkHarfBuyut_data()
{
    QTest::addColumn<QChar>("yazilan");
    QTest::addColumn<QString>("solundaki");
    QTest::addColumn<QChar>("sonuc");

    // clang-format off
    QTest::newRow("start a") << QChar(u'a') << "" << QChar(u'A');
    QTest::newRow("start z") << QChar(u'z') << "" << QChar(u'Z');
    QTest::newRow("start i") << QChar(u'i') << "" << QChar(u'İ');
    QTest::newRow("start dotless i") << QChar(u'ı') << "" << QChar(u'I');
    QTest::newRow("after blank ç") << QChar(u'ç') << "Ali " << QChar(u'Ç');
    QTest::newRow("after blank ğ") << QChar(u'ğ') << " " << QChar(u'Ğ');
    QTest::newRow("after blank ö") << QChar(u'ö') << "x " << QChar(u'Ö');
    QTest::newRow("after blank ş") << QChar(u'ş') << "x " << QChar(u'Ş');
    QTest::newRow("after blank ü") << QChar(u'ü') << "x " << QChar(u'Ü');
    QTest::newRow("inside a word") << QChar(u'i') << "Al" << QChar(u'i');
    QTest::newRow("after a hyphen") << QChar(u'ş') << "Öz-" << QChar(u'ş');
    QTest::newRow("after a line break") << QChar(u'a') << "x\n" << QChar(u'a');
    QTest::newRow("capital stays") << QChar(u'A') << "" << QChar(u'A');
    QTest::newRow("digit stays") << QChar(u'1') << "" << QChar(u'1');
    QTest::newRow("other letter stays") << QChar(u'â') << "" << QChar(u'â');
    // clang-format on
}

void TstMetin::ilkHarfBuyut()
{
    QFETCH(QChar, yazilan);
    QFETCH(QString, solundaki);
    QFETCH(QChar, sonuc);
    QCOMPARE(pedivo::common::ilkHarfBuyut(yazilan, solundaki), sonuc);
}

QTEST_GUILESS_MAIN(TstMetin)
#include "tst_metin.moc"
