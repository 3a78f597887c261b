// The age of a child at an examination, the checks of typed date and time boxes, and the
// fixed date texts.

#include "common/tarih.h"

#include <QtTest>

using namespace pedivo::common;
using Durum = KutuDenetimi::Durum;

// Registers Durum so it can be used as a QTest data column type.
Q_DECLARE_METATYPE(KutuDenetimi::Durum)

class TstTarih : public QObject {
    Q_OBJECT

private slots:
    void yas_data();
    void yas();
    void dogumTarihiYoksaYasBilinmez();
    void tarihKutusu_data();
    void tarihKutusu();
    void takvimdeOlmayanGun_data();
    void takvimdeOlmayanGun();
    void saatKutusu_data();
    void saatKutusu();
    void sabitMetinler();
    void metinlerGenelBicimleAyni_data();
    void metinlerGenelBicimleAyni();
};

void TstTarih::yas_data()
{
    QTest::addColumn<QDate>("dogum");
    QTest::addColumn<QDate>("muayene");
    // yasAyGun packs months and days as a number: 25.25 is 25 months 25 days, and 1.30 is 1 month
    // 30 days, so days take two decimal places.
    QTest::addColumn<double>("yasAyGun");
    // yilAyGun is "years,months,days".
    QTest::addColumn<QString>("yilAyGun");
    QTest::addColumn<QString>("ayGun");

    // clang-format off
    QTest::newRow("borrow of a 30-day month")
        << QDate(2021, 3, 20) << QDate(2023, 5, 15) << 25.25 << "2,1,25" << "25 Ay 25 Gün";
    QTest::newRow("birthday month still ahead")
        << QDate(2020, 8, 10) << QDate(2023, 5, 15) << 33.05 << "2,9,5" << "33 Ay 5 Gün";
    QTest::newRow("birthday month: twelve months, one year less")
        << QDate(2020, 3, 10) << QDate(2023, 3, 15) << 36.05 << "2,12,5" << "36 Ay 5 Gün";
    QTest::newRow("birthday month with a borrow of February")
        << QDate(2020, 3, 20) << QDate(2023, 3, 15) << 35.23 << "2,11,23" << "35 Ay 23 Gün";
    QTest::newRow("borrow of a leap February")
        << QDate(2023, 1, 20) << QDate(2024, 3, 5) << 13.14 << "1,1,14" << "13 Ay 14 Gün";
    QTest::newRow("January borrows December's 31 days")
        << QDate(2022, 6, 20) << QDate(2023, 1, 10) << 6.21 << "0,6,21" << "6 Ay 21 Gün";
    QTest::newRow("no borrow") << QDate(2022, 1, 5) << QDate(2023, 3, 19) << 14.14 << "1,2,14"
                               << "14 Ay 14 Gün";
    QTest::newRow("born on the 31st, examined on 1 March")
        << QDate(2023, 1, 31) << QDate(2023, 3, 1) << 1.01 << "0,1,1" << "1 Ay 1 Gün";
    QTest::newRow("born on the 31st, examined on 30 March")
        << QDate(2023, 1, 31) << QDate(2023, 3, 30) << 1.30 << "0,1,30" << "1 Ay 30 Gün";
    QTest::newRow("born on 30 January, leap year")
        << QDate(2024, 1, 30) << QDate(2024, 3, 1) << 1.01 << "0,1,1" << "1 Ay 1 Gün";
    // clang-format on
}

void TstTarih::yas()
{
    QFETCH(QDate, dogum);
    QFETCH(QDate, muayene);
    QFETCH(double, yasAyGun);
    QFETCH(QString, yilAyGun);
    QFETCH(QString, ayGun);

    const Yas yas = yasHesapla(dogum, muayene);
    // A known birth date always gives a known age.
    QVERIFY(yas.bilinir);
    QCOMPARE(yas.yasAyGun(), yasAyGun);
    QCOMPARE(yas.yilAyGunMetni(), yilAyGun);
    QCOMPARE(yas.ayGunMetni(), ayGun);
}

void TstTarih::dogumTarihiYoksaYasBilinmez()
{
    // A null birth date gives an unknown age, and both texts come out empty.
    const Yas yas = yasHesapla(QDate(), QDate(2024, 3, 5));
    QVERIFY(!yas.bilinir);
    QVERIFY(yas.yilAyGunMetni().isEmpty());
    QVERIFY(yas.ayGunMetni().isEmpty());
}

void TstTarih::tarihKutusu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Durum>("durum");
    // Holds the corrected text when the status is not Gecersiz, and the message when it is.
    QTest::addColumn<QString>("sonuc"); // the corrected text, or the message

    // Messages read: a quote, the normalised text, then this suffix.
    const QString uygunDegil = QStringLiteral("\" tarih girişiniz uygun değil!");

    // clang-format off
    QTest::newRow("empty") << "" << Durum::Bos << "";
    // Blanks, underscores and all zeros are all treated as an empty box.
    QTest::newRow("empty mask") << "__.__.____" << Durum::Bos << "";
    QTest::newRow("mask of blanks") << "  .  .    " << Durum::Bos << "";
    QTest::newRow("zeros") << "00.00.0000" << Durum::Bos << "";

    QTest::newRow("complete") << "05.03.2024" << Durum::Gecerli << "05.03.2024";
    // Short parts are zero-padded; a year shorter than four digits is completed, e.g. "24" to
    // 2024, "9" to 2009, "998" to 1998.
    QTest::newRow("short day, month, year") << "5_.3_.24__" << Durum::Gecerli << "05.03.2024";
    QTest::newRow("short with blanks") << " 5. 3.24  " << Durum::Gecerli << "05.03.2024";
    QTest::newRow("1-digit year") << "01.01.9___" << Durum::Gecerli << "01.01.2009";
    QTest::newRow("2-digit year") << "01.01.19__" << Durum::Gecerli << "01.01.2019";
    QTest::newRow("3-digit year") << "01.01.998_" << Durum::Gecerli << "01.01.1998";
    QTest::newRow("year with leading zero") << "01.01.0024" << Durum::Gecerli << "01.01.2024";
    // Together with the 1904 and 3000 rows below, this bounds accepted years to 1905 through 2999.
    QTest::newRow("first and last days") << "01.01.1905" << Durum::Gecerli << "01.01.1905";
    QTest::newRow("last day allowed") << "31.12.2999" << Durum::Gecerli << "31.12.2999";
    // This box check only limits the day to 1 to 31; whether the day exists in its month is left
    // to metindenTarih, which refuses this same text.
    QTest::newRow("day the month lacks passes here") << "31.02.2019" << Durum::Gecerli
                                                     << "31.02.2019";

    QTest::newRow("day 32") << "32.01.2020" << Durum::Gecersiz << "\"32.01.2020" + uygunDegil;
    // A missing day or month shows as 00 in the message, while a missing year keeps its
    // underscores.
    QTest::newRow("no day") << "__.03.2024" << Durum::Gecersiz << "\"00.03.2024" + uygunDegil;
    QTest::newRow("month 13") << "05.13.2024" << Durum::Gecersiz << "\"05.13.2024" + uygunDegil;
    QTest::newRow("no month") << "05.__.2024" << Durum::Gecersiz << "\"05.00.2024" + uygunDegil;
    QTest::newRow("year 1904") << "05.03.1904" << Durum::Gecersiz << "\"05.03.1904" + uygunDegil;
    QTest::newRow("year 3000") << "05.03.3000" << Durum::Gecersiz << "\"05.03.3000" + uygunDegil;
    QTest::newRow("no year") << "05.03.____" << Durum::Gecersiz << "\"05.03.____" + uygunDegil;
    // Text that is not a date pattern gets a different message, with a closing quote.
    QTest::newRow("not a number") << "1,2,3" << Durum::Gecersiz
                                  << "\"1,2,3\" geçerli bir sayı değil!";
    // clang-format on
}

void TstTarih::tarihKutusu()
{
    QFETCH(QString, metin);
    QFETCH(Durum, durum);
    QFETCH(QString, sonuc);

    const KutuDenetimi d = tarihKutusunuDenetle(metin);
    QCOMPARE(d.durum, durum);
    QCOMPARE(durum == Durum::Gecersiz ? d.mesaj : d.duzeltilmisMetin, sonuc);
    // A box that is empty or valid carries no message.
    if (durum != Durum::Gecersiz)
        QVERIFY(d.mesaj.isEmpty());
}

void TstTarih::takvimdeOlmayanGun_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QDate>("tarih"); // null: refused

    // clang-format off
    QTest::newRow("ordinary") << "05.03.2024" << QDate(2024, 3, 5);
    QTest::newRow("29 February of a leap year") << "29.02.2024" << QDate(2024, 2, 29);
    QTest::newRow("29 February otherwise") << "29.02.2023" << QDate();
    QTest::newRow("31 February") << "31.02.2019" << QDate();
    QTest::newRow("31 April") << "31.04.2019" << QDate();
    QTest::newRow("unfilled mask") << "__.__.____" << QDate();
    // clang-format on
}

void TstTarih::takvimdeOlmayanGun()
{
    QFETCH(QString, metin);
    QFETCH(QDate, tarih);
    // metindenTarih gives a null date for a day the calendar lacks, and tarihGecerli must agree
    // with it on every row.
    QCOMPARE(metindenTarih(metin), tarih);
    QCOMPARE(tarihGecerli(metin), tarih.isValid());
}

void TstTarih::saatKutusu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Durum>("durum");
    QTest::addColumn<QString>("sonuc");

    const QString uygunDegil = QStringLiteral("\" saat girişiniz uygun değil!");

    // clang-format off
    QTest::newRow("empty") << "" << Durum::Bos << "";
    QTest::newRow("empty mask") << "__:__" << Durum::Bos << "";
    // 00:00 counts as empty, while any other 00:mm is rejected below, so hour 0 never passes as a
    // time.
    QTest::newRow("midnight counts as empty") << "00:00" << Durum::Bos << "";

    QTest::newRow("complete") << "14:30" << Durum::Gecerli << "14:30";
    // A single digit is padded on the left: "9_" becomes 09 and "5_" becomes 05, not 50.
    QTest::newRow("short hour and minutes") << "9_:5_" << Durum::Gecerli << "09:05";
    QTest::newRow("hour only") << "1_:__" << Durum::Gecerli << "01:00";
    QTest::newRow("last minute") << "23:59" << Durum::Gecerli << "23:59";

    QTest::newRow("half past midnight") << "00:30" << Durum::Gecersiz << "\"00:30" + uygunDegil;
    // "_0:1_" is read as 00:01 and then refused as an hour-0 time.
    QTest::newRow("one past midnight") << "_0:1_" << Durum::Gecersiz << "\"00:01" + uygunDegil;
    QTest::newRow("hour 24") << "24:00" << Durum::Gecersiz << "\"24:00" + uygunDegil;
    QTest::newRow("minute 60") << "12:60" << Durum::Gecersiz << "\"12:60" + uygunDegil;
    // clang-format on
}

void TstTarih::saatKutusu()
{
    QFETCH(QString, metin);
    QFETCH(Durum, durum);
    QFETCH(QString, sonuc);

    const KutuDenetimi d = saatKutusunuDenetle(metin);
    QCOMPARE(d.durum, durum);
    QCOMPARE(durum == Durum::Gecersiz ? d.mesaj : d.duzeltilmisMetin, sonuc);
}

void TstTarih::sabitMetinler()
{
    const QDateTime an(QDate(2019, 3, 7), QTime(9, 5));
    QCOMPARE(tarihMetni(an.date()), "07.03.2019");
    QCOMPARE(tarihSaatMetni(an), "07.03.2019-09:05");
    QCOMPARE(saatMetni(an.time()), "09:05");
    // yalinTarihMetni has no zero padding: 7 March 2019 gives "2019-3-7".
    QCOMPARE(yalinTarihMetni(an.date()), "2019-3-7");
    QCOMPARE(yalinTarihMetni(QDate(2024, 12, 25)), "2024-12-25");
    // A null date gives empty text from both date helpers.
    QVERIFY(tarihMetni(QDate()).isEmpty());
    QVERIFY(yalinTarihMetni(QDate()).isEmpty());
}

// The lists' date and time texts are written digit by digit; they must read as Qt's own
// formatting of the same pattern, also at the ends of the range.
void TstTarih::metinlerGenelBicimleAyni_data()
{
    QTest::addColumn<QDateTime>("an");
    QTest::newRow("olağan") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    QTest::newRow("gece yarısı") << QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    QTest::newRow("saat sütununun günü") << QDateTime(QDate(1899, 12, 30), QTime(14, 5));
    QTest::newRow("yıl 1") << QDateTime(QDate(1, 1, 1), QTime(1, 2));
    QTest::newRow("üç haneli yıl") << QDateTime(QDate(999, 10, 9), QTime(10, 9));
    QTest::newRow("yıl 9999") << QDateTime(QDate(9999, 12, 31), QTime(12, 0));
    // Rows past four-digit years, before year 1, and an invalid value check that the hand-built
    // texts still match Qt at the extremes.
    QTest::newRow("beş haneli yıl") << QDateTime(QDate(10000, 1, 1), QTime(12, 0));
    QTest::newRow("milattan önce") << QDateTime(QDate(-5, 3, 4), QTime(12, 0));
    QTest::newRow("geçersiz") << QDateTime();
}

void TstTarih::metinlerGenelBicimleAyni()
{
    QFETCH(QDateTime, an);
    // Qt's formatting of the same pattern is the reference, including for the invalid value, where
    // both sides must agree.
    QCOMPARE(tarihMetni(an.date()), an.date().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(saatMetni(an.time()), an.time().toString(QStringLiteral("HH:mm")));
    QCOMPARE(tarihSaatMetni(an), an.toString(QStringLiteral("dd.MM.yyyy-HH:mm")));
}

QTEST_GUILESS_MAIN(TstTarih)
#include "tst_tarih.moc"
