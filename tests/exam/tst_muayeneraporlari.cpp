// The four examination prints rendered to PDF and read back: their headings, the practice
// block, the labelled lines, the columns repeated on every page, the landscape paper and the
// texts each layout leaves out.

#include "common/raporduzeni.h"
#include "exam/muayeneraporlari.h"
#include "testdestek.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::exam;

namespace {

// The practice user whose name, address, login and phone must all appear in the printed header;
// the phone is stored as bare digits, so finding "(216) 333 44 55" in the PDF shows that the print
// formats it.
common::Kullanici kullanici()
{
    common::Kullanici k;
    k.sid = 1;
    k.kullanici = QStringLiteral("ayse");
    k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
    k.firmatel = QStringLiteral("2163334455");
    k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
    return k;
}

// Three name parts, which the examination print joins with single spaces as "Ayşe Nur Işık".
HastaBasligi hasta()
{
    HastaBasligi h;
    h.hastaKodu = QStringLiteral("1042");
    h.ilkAdi = QStringLiteral("Ayşe");
    h.adi2 = QStringLiteral("Nur");
    h.soyadi = QStringLiteral("Işık");
    return h;
}

// `gun` serves both as the record key and as the day of March 2023, so each day gives a distinct
// record; it must be a valid March day for the date to be valid. The decimals are checked back as
// "36,05", "14,2" and "49,5", so the print uses a comma separator.
MuayeneKaydi muayene(int gun)
{
    MuayeneKaydi k;
    k.mid = gun;
    k.hastakodu = QStringLiteral("1042");
    k.tarih = QDateTime(QDate(2023, 3, gun), QTime(10, 15));
    k.yas = 36.05;
    k.kilo = 14.2;
    k.boy = 96;
    k.basc = 49.5;
    k.beslenme = QStringLiteral("Karma beslenme");
    k.sikayetbulgu = QStringLiteral("Öksürük ve ateş");
    k.not_ = QStringLiteral("Üç gündür sürüyor");
    k.bulgu = QStringLiteral("Farinks hiperemik");
    k.tani = QStringLiteral("Akut farenjit");
    k.tedavi = QStringLiteral("Şurup 3x1");
    return k;
}

} // namespace

class MuayeneRaporlariTesti : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Writes the report as a PDF and returns the text read back from it. A failed write only
    // warns, so it is the text checks that follow which fail.
    QString metni(const common::RaporTanimi &r, const QString &ad)
    {
        // Kept for looking at when pictures are asked for.
        const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU", dir.path());
        const QString yol = klasor + QLatin1Char('/') + ad + QStringLiteral(".pdf");
        QString hata;
        if (!common::pdfYaz(r, yol, &hata))
            qWarning("%s", qPrintable(hata));
        return test::pdfMetni(yol);
    }

private slots:
    void tekMuayeneRaporlari()
    {
        // Labels in this print are followed by " :". The history label appears together with its
        // text, and a single record fits on one page.
        const auto mr = MuayeneRaporlari::muayeneRaporu(muayene(15), hasta(), kullanici());
        QCOMPARE(mr.konu, QStringLiteral("Protokol Takip Kartları"));
        const QString a = metni(mr, QStringLiteral("muayene-raporu"));
        for (const char *parca : {"Çınar Çocuk Sağlığı",
                                  "(216) 333 44 55",
                                  "Gül Sokak 3, Üsküdar",
                                  "ayse",
                                  "MUAYENE RAPORU",
                                  "PROTOKOL",
                                  "1042",
                                  "ADI SOYADI",
                                  "Ayşe Nur Işık",
                                  "MUA. TARİHİ",
                                  "15.03.2023",
                                  "36,05",
                                  "14,2",
                                  "49,5",
                                  "BESLENME :",
                                  "ŞİKAYET :",
                                  "HİKAYESİ",
                                  "Üç gündür sürüyor",
                                  "BULGU :",
                                  "Farinks hiperemik",
                                  "TANI :",
                                  "TEDAVİ :",
                                  "Şurup 3x1",
                                  "Sayfa 1 / 1"})
            QVERIFY2(a.contains(QString::fromUtf8(parca)), parca);

        // The patient print of the same record keeps each label and its value on one line, joined
        // by " : ", which the checks below require as whole strings.
        const auto hr = MuayeneRaporlari::hastaRaporu(muayene(15), hasta(), kullanici());
        QCOMPARE(hr.konu, QStringLiteral("Hasta Takip Kartları"));
        const QString b = metni(hr, QStringLiteral("hasta-raporu"));
        for (const char *parca :
             {"HASTA RAPORU", "BESLENME : Karma beslenme", "HİKAYESİ : Üç gündür sürüyor",
              "BULGU : Farinks hiperemik", "TEDAVİ : Şurup 3x1"})
            QVERIFY2(b.contains(QString::fromUtf8(parca)), parca);
    }

    void takipRaporlari()
    {
        QList<MuayeneKaydi> satirlar;
        // Twenty-eight records, newest first, so the landscape list needs more than one page.
        for (int gun = 28; gun >= 1; --gun)
            satirlar << muayene(gun);
        // The base text plus the repeated phrase is far wider than one cell, so row 0 has to wrap;
        // metinSatiriSayisi(0) > 1 checks this.
        satirlar[0].sikayetbulgu = QStringLiteral("Çok uzun bir şikayet metni ") +
                                   QStringLiteral("ki satırlara bölünmesi gerekir ").repeated(4);

        const auto yatay =
            MuayeneRaporlari::takipRaporu(satirlar, hasta(), kullanici(), common::SayfaYonu::Yatay);
        const common::RaporDuzeni yd(yatay);
        QVERIFY(yd.sayfaBoyutu().width() > yd.sayfaBoyutu().height());
        QVERIFY(yd.sayfaSayisi() > 1);
        QVERIFY(yatay.golgeli);
        QVERIFY(yd.metinSatiriSayisi(0) > 1); // long texts wrap
        const QString a = metni(yatay, QStringLiteral("takip-yatay"));
        // The title is counted once, so only the first page carries it, while the column title is
        // counted once per page.
        QCOMPARE(a.count(QStringLiteral("HASTA TAKİP RAPORU")), 1);
        // The column titles head every page; the history text is not printed.
        QCOMPARE(a.count(QStringLiteral("BESLENME")), yd.sayfaSayisi());
        QVERIFY(a.contains(QStringLiteral("28.03.2023")));
        QVERIFY(a.contains(QStringLiteral("Farinks hiperemik")));
        QVERIFY(!a.contains(QStringLiteral("Üç gündür sürüyor")));
        QVERIFY(a.contains(QStringLiteral("Sayfa 2 / %1").arg(yd.sayfaSayisi())));

        const auto dikey =
            MuayeneRaporlari::takipRaporu(satirlar, hasta(), kullanici(), common::SayfaYonu::Dikey);
        const common::RaporDuzeni dd(dikey);
        QVERIFY(dd.sayfaBoyutu().width() < dd.sayfaBoyutu().height());
        const QString b = metni(dikey, QStringLiteral("takip-dikey"));
        // In portrait the "MUAYENE" column title is also counted once per page, and this layout
        // keeps the history text.
        QCOMPARE(b.count(QStringLiteral("MUAYENE")), dd.sayfaSayisi());
        QVERIFY(b.contains(QStringLiteral("HİKAYESİ : Üç gündür sürüyor")));
        // The findings are not printed in this layout.
        QVERIFY(!b.contains(QStringLiteral("Farinks hiperemik")));
    }
};

QTEST_MAIN(MuayeneRaporlariTesti)
#include "tst_muayeneraporlari.moc"
