// The normal range chosen for a child's age and sex, the L/H marks at the limits, and the
// checks of a band against the other bands of its test.

#include "lab/tetkikaraligi.h"

#include <QtTest>

using namespace pedivo;
using lab::Cinsiyet;
using lab::TetkikAraligi;
using lab::TetkikAraliklari;

namespace {

// Builds one band of test 1 (lid is fixed) in g/dL. The rows below give the ages yasAlt and yasUst
// in months, for example 144 for twelve years, and an empty yasUst leaves the band open at the
// top.
TetkikAraligi bant(int aid, Cinsiyet c, int alt, std::optional<int> ust, double lo, double hi)
{
    TetkikAraligi a;
    a.aid = aid;
    a.lid = 1;
    a.cinsiyet = c;
    a.yasAlt = alt;
    a.yasUst = ust;
    a.alt = lo;
    a.ust = hi;
    a.birim = QStringLiteral("g/dL");
    return a;
}

// Haemoglobin bands of a made-up laboratory (test data, not clinical advice).
const QList<TetkikAraligi> kBantlar = {
    bant(1, Cinsiyet::Herhangi, 0, 2, 13.5, 21.5), bant(2, Cinsiyet::Kiz, 3, 11, 9.5, 14.0),
    bant(3, Cinsiyet::Erkek, 3, 11, 9.8, 14.2), bant(4, Cinsiyet::Herhangi, 3, 143, 11.0, 15.5),
    bant(5, Cinsiyet::Erkek, 144, std::nullopt, 13.0, 17.0)};

} // namespace

class TetkikAraligiTesti : public QObject {
    Q_OBJECT

private slots:
    // Trace of the expected picks. At 3 months a girl gets band 2 (girls, 3–11) rather than band 4
    // ("any", 3–143), and a boy gets band 3. A child of unknown sex gets band 4. A 120-month boy
    // is past band 3's upper 11, so he gets band 4. At 144 a boy gets band 5, while a girl gets
    // nothing, because band 4 ends at 143 and band 5 is boys only. An unknown age gets nothing.
    void aralikSecimi_data()
    {
        QTest::addColumn<int>("cinsiyet");
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("aid"); // -1: none applies
        QTest::newRow("1 aylık") << int(Cinsiyet::Kiz) << 1 << 1;
        QTest::newRow("3 aylık kız: kızların bandı") << int(Cinsiyet::Kiz) << 3 << 2;
        QTest::newRow("3 aylık erkek") << int(Cinsiyet::Erkek) << 3 << 3;
        QTest::newRow("cinsiyeti bilinmeyen 3 aylık") << int(Cinsiyet::Herhangi) << 3 << 4;
        QTest::newRow("10 yaşında erkek") << int(Cinsiyet::Erkek) << 120 << 4;
        QTest::newRow("12 yaşında erkek") << int(Cinsiyet::Erkek) << 144 << 5;
        QTest::newRow("12 yaşında kız") << int(Cinsiyet::Kiz) << 144 << -1;
        QTest::newRow("yaşı bilinmiyor") << int(Cinsiyet::Kiz) << -1 << -1;
    }
    void aralikSecimi()
    {
        QFETCH(int, cinsiyet);
        QFETCH(int, ay);
        QFETCH(int, aid);
        // A negative ay in the table stands for an unknown age and is passed as nullopt.
        const auto a = TetkikAraliklari::sec(kBantlar, Cinsiyet(cinsiyet),
                                             ay < 0 ? std::nullopt : std::optional(ay));
        // No band maps to -1 so it can be compared with the aid column.
        QCOMPARE(a ? a->aid : -1, aid);
    }

    // Each row is checked against band 2 (9.5–14.0). A result equal to a limit gets no mark. Both
    // comma and dot work as the decimal separator, and surrounding spaces are ignored. Text that
    // is not a plain number, including "<0,5", gets no mark.
    void isaret_data()
    {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("isaret");
        QTest::newRow("alt sınıra eşit") << "9,5"
                                         << "";
        QTest::newRow("alt sınırın altında") << "9,49"
                                             << "L";
        QTest::newRow("üst sınıra eşit") << "14"
                                         << "";
        QTest::newRow("üst sınırın üstünde") << "14.01"
                                             << "H";
        QTest::newRow("aralıkta") << " 12,3 "
                                  << "";
        QTest::newRow("sayı değil") << "pozitif"
                                    << "";
        QTest::newRow("işaretli metin") << "<0,5"
                                        << "";
    }
    void isaret()
    {
        QFETCH(QString, sonuc);
        QFETCH(QString, isaret);
        QCOMPARE(TetkikAraliklari::isaret(sonuc, kBantlar.at(1)), isaret);
        // Without a band, every result gets an empty mark.
        QCOMPARE(TetkikAraliklari::isaret(sonuc, std::nullopt), QString());
    }

    void aralikDenetimi()
    {
        // The same sex may not overlap; another sex and "any" may.
        TetkikAraligi a = bant(-1, Cinsiyet::Kiz, 10, 20, 1, 2);
        // Girls 10–20 overlaps band 2 (girls, 3–11). At 12–20 it overlaps only band 4, which is
        // "any", so nothing is reported.
        QVERIFY(!TetkikAraliklari::denetle(a, kBantlar).isEmpty());
        a.yasAlt = 12;
        QVERIFY(TetkikAraliklari::denetle(a, kBantlar).isEmpty());
        a.cinsiyet = Cinsiyet::Erkek;
        a.yasAlt = 150;
        a.yasUst = 160;
        QVERIFY(!TetkikAraliklari::denetle(a, kBantlar).isEmpty()); // inside 144 and older
        // A reversed age range is reported even when there are no other bands to compare with.
        a = bant(-1, Cinsiyet::Kiz, 20, 10, 1, 2);
        QVERIFY(!TetkikAraliklari::denetle(a, {}).isEmpty());
        // A lower limit of 3 above an upper limit of 2 is reported.
        a = bant(-1, Cinsiyet::Kiz, 0, 10, 3, 2);
        QVERIFY(!TetkikAraliklari::denetle(a, {}).isEmpty());
        a.alt.reset();
        QVERIFY(TetkikAraliklari::denetle(a, {}).isEmpty()); // an upper limit alone
    }

    // The rows expect case-insensitive matching ("KIZ"), trimmed spaces and the one-letter "E".
    // Empty or unknown text falls back to Herhangi.
    void cinsiyetOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("cinsiyet");
        QTest::newRow("Kız") << "Kız" << int(Cinsiyet::Kiz);
        QTest::newRow("KIZ") << "KIZ" << int(Cinsiyet::Kiz);
        QTest::newRow("Erkek") << " erkek " << int(Cinsiyet::Erkek);
        QTest::newRow("E") << "E" << int(Cinsiyet::Erkek);
        QTest::newRow("boş") << "" << int(Cinsiyet::Herhangi);
        QTest::newRow("başka") << "Bilinmiyor" << int(Cinsiyet::Herhangi);
    }
    void cinsiyetOku()
    {
        QFETCH(QString, metin);
        QFETCH(int, cinsiyet);
        QCOMPARE(int(TetkikAraliklari::cinsiyetOku(metin)), cinsiyet);
    }
};

QTEST_MAIN(TetkikAraligiTesti)
#include "tst_tetkikaraligi.moc"
