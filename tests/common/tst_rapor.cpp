// The report engine: pagination and the printed page furniture, rendered to PDF and read
// back as text. (The vaccine-type report's own tests are with the vaccination window.)

#include "common/raporduzeni.h"
#include "testdestek.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace pedivo::common;

namespace {

// Header fields shared by every report built in this file. The telephone is given as bare digits;
// pdfMetniAranabilir expects it in the PDF as "Tel : (216) 444 55 66", so the engine does the
// grouping.
const RaporBasligi kFirma{
    QStringLiteral("Çiğdem Öztürk Çocuk Sağlığı"), QStringLiteral("02164445566"),
    QStringLiteral("Bağdat Cad. No:12 Kadıköy/İSTANBUL"), QStringLiteral("ŞÜKRÜ")};

// Splits text read back from a PDF into pages at form feeds. If the text ends with a form feed
// followed only by whitespace, that empty last piece is dropped, so "p1\fp2\f\n" gives two pages
// rather than three.
QStringList sayfalar(const QString &metin)
{
    QStringList l = metin.split(QLatin1Char('\f'));
    if (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

// Runs the pdfinfo tool on the file and returns what it prints. It waits at most 60 seconds. If
// the tool cannot start, the output is empty, so the page-size check in yatayRapor fails instead
// of hanging.
QString pdfBilgisi(const QString &yol)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {yol});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A report whose only column wraps, one line per entry of `satirlar` with that many text lines.
RaporTanimi uzunSatirliRapor(const QList<int> &satirlar, SayfaYonu yon)
{
    RaporTanimi r(QStringLiteral("HASTA TAKİP RAPORU"), kFirma, yon);
    // The date cell has a fixed width of 25 and only MUAYENE wraps, so each row's height follows
    // the number of lines in its second cell.
    r.sabitSutun(QStringLiteral("TARİH"), 25);
    r.sutun(QStringLiteral("MUAYENE")).kaydir = true;
    for (int i = 0; i < satirlar.size(); ++i) {
        QStringList metin;
        // Row i gets lines labelled S<i+1>-<k>, for example "S2-1" to "S2-130" for an entry of 130
        // at index 1. These labels are unique in the report, so a test can count each one.
        for (int k = 1; k <= satirlar.at(i); ++k)
            metin << QStringLiteral("S%1-%2").arg(i + 1).arg(k);
        r.satir({QStringLiteral("01.02.2024"), metin.join(QLatin1Char('\n'))});
    }
    return r;
}

// How many one-line data rows the first page of a plain list holds.
int ilkSayfaSatirKapasitesi()
{
    RaporTanimi r(QStringLiteral("LİSTE"), kFirma);
    r.sutun(QStringLiteral("ADI"));
    r.sutun(QStringLiteral("TUTAR"), 1, Qt::AlignRight);
    // 200 rows is taken to be more than one page holds, so page 0 comes out full and its row count
    // is the capacity.
    for (int i = 0; i < 200; ++i)
        r.satir({QStringLiteral("Satır %1").arg(i + 1), QStringLiteral("1,00")});
    // sayfaSatirlari(0) lists the indices of the rows laid on the first page; its size is the
    // capacity that grupBasligiVeOzetSayfaSonundaAyrilmaz subtracts from.
    return int(RaporDuzeni(r).sayfaSatirlari(0).size());
}

} // namespace

class TestRapor : public QObject {
    Q_OBJECT

private:
    // Recreated in init for each test; its connection name is removed again in cleanup.
    QSqlDatabase m_db;
    // One temporary folder for all tests of the object, deleted with it; each test writes under
    // its own file name.
    QTemporaryDir m_klasor;

private slots:
    // Runs before every test. A fresh UUID as the connection name keeps one test's connection from
    // clashing with a leftover from another.
    void init()
    {
        QVERIFY(m_klasor.isValid());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                         QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(m_db.open());
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TABLE asitur(asit INTEGER PRIMARY KEY AUTOINCREMENT, asiadi TEXT, "
            "asiaraligi INTEGER, asiadedi INTEGER, aciklama TEXT)")));
    }

    // The name is saved first. The handle is then closed and dropped before removeDatabase,
    // because Qt warns about a connection that is still referenced when it is removed.
    void cleanup()
    {
        const QString ad = m_db.connectionName();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad);
    }

    // What is printed can be searched in the PDF: no ligatures ("fl" stays two letters), and the
    // practice's telephone reads as the boxes show it.
    void pdfMetniAranabilir()
    {
        RaporTanimi r(QStringLiteral("LİSTE"), kFirma);
        r.sutun(QStringLiteral("ADI"));
        // "official" and "affluent" hold the letter pairs a ligature would merge into one glyph;
        // if that happened, the plain-text search below would fail.
        r.satir({QStringLiteral("Harfli official affluent")});
        const QString yol = m_klasor.filePath(QStringLiteral("arama.pdf"));
        QVERIFY(pdfYaz(r, yol));
        const QString metin = pedivo::test::pdfMetni(yol);
        QVERIFY2(metin.contains(QStringLiteral("Harfli official affluent")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Tel : (216) 444 55 66")), qPrintable(metin));
    }

    // A report with columns but no data rows still lays out exactly one page. Labelled extra lines
    // print as "label : value".
    void bosRaporVeEtiketliSatirlar()
    {
        RaporTanimi r(QStringLiteral("AŞI TAKİP KARTI"), kFirma);
        r.ekSatir(QStringLiteral("PROTOKOL"), QStringLiteral("123"));
        r.ekSatir(QStringLiteral("ADI SOYADI"), QStringLiteral("İlkay Gül Işık"));
        // With an empty label, only the value is printed.
        r.ekSatir(QString(), QStringLiteral("5 Mart 2024"));
        r.sutun(QStringLiteral("AŞI ADI"));
        r.sutun(QStringLiteral("DOZ 1"));
        QCOMPARE(RaporDuzeni(r).sayfaSayisi(), 1);

        const QString yol = m_klasor.filePath(QStringLiteral("bos.pdf"));
        QVERIFY(pdfYaz(r, yol));
        const QString metin = pedivo::test::pdfMetni(yol);
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("PROTOKOL\\s+:\\s*123"))));
        QVERIFY(metin.contains(
            QRegularExpression(QStringLiteral("ADI SOYADI\\s*:\\s*İlkay Gül Işık"))));
        // MultilineOption lets ^ match at any line start, so the unlabelled date must begin its
        // own line, with nothing but whitespace before it.
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("^\\s*5 Mart 2024"),
                                                  QRegularExpression::MultilineOption)));
        QVERIFY(metin.contains(QStringLiteral("DOZ 1")));
        QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / 1")));
    }

    void yatayRapor()
    {
        RaporTanimi r(QStringLiteral("HASTA TAKİP RAPORU"), kFirma, SayfaYonu::Yatay);
        const QStringList basliklar{"TARİH",    "YAŞ",     "BOY",   "KİLO", "B.Ç.",
                                    "BESLENME", "ŞİKAYET", "BULGU", "TANI", "TEDAVİ"};
        for (const QString &b : basliklar)
            r.sutun(b).kaydir = true;
        for (int i = 0; i < 60; ++i)
            r.satir({"01.02.2024", "14.05", "80", "11,5", "47", "Anne sütü", "Öksürük", "Ral yok",
                     QStringLiteral("Üst solunum yolu enfeksiyonu %1").arg(i + 1), "Şurup 3x1"});
        const RaporDuzeni yatay(r);
        // A landscape layout reports a page wider than it is tall.
        QVERIFY(yatay.sayfaBoyutu().width() > yatay.sayfaBoyutu().height());
        // The columns share the wider page: the diagnosis takes fewer lines on its side.
        r.yon = SayfaYonu::Dikey;
        // r is switched to portrait only after yatay has been built. A second layout from it must
        // wrap row 0 into more text lines than the landscape one.
        QVERIFY(yatay.metinSatiriSayisi(0) < RaporDuzeni(r).metinSatiriSayisi(0));

        const QString yol = m_klasor.filePath(QStringLiteral("yatay.pdf"));
        QVERIFY(pdfYaz(yatay.tanim(), yol));
        // pdfinfo gives the page size in points; 842 x 595 is A4 lying on its side.
        QVERIFY2(pdfBilgisi(yol).contains(QStringLiteral("842 x 595")),
                 qPrintable(pdfBilgisi(yol)));
        const QStringList s = sayfalar(pedivo::test::pdfMetni(yol));
        // The PDF must have exactly as many pages as the layout counted.
        QCOMPARE(s.size(), yatay.sayfaSayisi());
        // The column titles, including the first and last wrapping ones, must repeat on every
        // page.
        for (const QString &sayfa : s)
            QVERIFY(sayfa.contains(QStringLiteral("TEDAVİ")) &&
                    sayfa.contains(QStringLiteral("BESLENME")));
        // Each of the 60 rows carries the date once, so a count of exactly 60 means no row was
        // lost or printed twice across page breaks.
        QCOMPARE(s.join(QString()).count(QStringLiteral("01.02.2024")), 60);
    }

    void uzunSatirlarinSayfalanmasi_data()
    {
        QTest::addColumn<QList<int>>("satirlar");
        QTest::addColumn<bool>("yatay");
        // 150 single-line rows: plain breaks between whole rows.
        QTest::newRow("kısa satırlar") << QList<int>(150, 1) << false;
        QTest::newRow("çok satırlı hücreler")
            << QList<int>{3, 8, 1, 20, 2, 15, 30, 4, 25, 6, 40} << false;
        // A 130-line row must be split across pages; the short rows around it must not be.
        QTest::newRow("sayfadan uzun satır") << QList<int>{2, 5, 130, 3, 1} << false;
        // The first and only row is longer than a page, so the split starts on the first page.
        QTest::newRow("ilk satır sayfadan uzun") << QList<int>{250} << false;
        QTest::newRow("yatayda uzun satırlar") << QList<int>{10, 30, 45, 70, 5} << true;
    }

    // Every text line of every row is printed exactly once, in order, inside the body of a
    // page; a row that fits an empty page is never split.
    void uzunSatirlarinSayfalanmasi()
    {
        QFETCH(QList<int>, satirlar);
        QFETCH(bool, yatay);
        const RaporDuzeni d(
            uzunSatirliRapor(satirlar, yatay ? SayfaYonu::Yatay : SayfaYonu::Dikey));
        // Height a row can use on a full later page: from the top of the first placement on the
        // first non-empty page after page 0 down to govdeAltSiniri. With a single page, it falls
        // back to the whole bound.
        const double tamGovde = [&] {
            // body height of a page after the first: from below the column titles to the footer
            for (int p = 1; p < d.sayfaSayisi(); ++p)
                if (!d.yerlesimler(p).isEmpty())
                    return d.govdeAltSiniri() - d.yerlesimler(p).first().y;
            return d.govdeAltSiniri();
        }();

        // satir is the row being followed; metinSatiri is how many of its text lines have been
        // seen so far.
        int satir = 0, metinSatiri = 0;
        for (int p = 0; p < d.sayfaSayisi(); ++p) {
            // Starts at -1 so the first placement of each page passes the ordering check.
            double y = -1;
            QVERIFY2(!d.yerlesimler(p).isEmpty(), "boş sayfa");
            for (const RaporDuzeni::Yerlesim &yer : d.yerlesimler(p)) {
                // Placements on a page must not go back up or overlap, and none may reach past the
                // body bottom by more than half a unit of rounding.
                QVERIFY(yer.y >= y);
                QVERIFY(yer.y + yer.yukseklik <= d.govdeAltSiniri() + 0.5);
                y = yer.y + yer.yukseklik;
                // A new row may start only once the previous row has shown all its lines, and it
                // must be the very next index, so no row is skipped or reordered.
                if (yer.satir != satir) {
                    QCOMPARE(metinSatiri, satirlar.at(satir)); // previous row complete
                    QCOMPARE(yer.satir, satir + 1);
                    satir = yer.satir;
                    metinSatiri = 0;
                }
                // Each piece starts at the line where the previous piece of the same row stopped,
                // so lines neither repeat nor vanish at a page break.
                QCOMPARE(yer.ilkMetinSatiri, metinSatiri);
                metinSatiri += yer.metinSatiri;
                if (yer.metinSatiri < satirlar.at(satir)) {
                    // a split row: it could not have stood whole on an empty page
                    const double satirYuksekligi = yer.yukseklik / yer.metinSatiri;
                    QVERIFY(satirlar.at(satir) * satirYuksekligi > tamGovde * 0.95);
                }
            }
        }
        // After the last page, the last row must have been reached and be complete, and the
        // layout's own line count for it must agree.
        QCOMPARE(satir, satirlar.size() - 1);
        QCOMPARE(metinSatiri, satirlar.last());
        QCOMPARE(d.metinSatiriSayisi(satir), satirlar.last());
    }

    void sayfadanUzunSatirPdfdeEksiksiz()
    {
        const RaporTanimi r = uzunSatirliRapor({4, 130, 2}, SayfaYonu::Dikey);
        const QString yol = m_klasor.filePath(QStringLiteral("uzun.pdf"));
        QVERIFY(pdfYaz(r, yol));
        const QString metin = pedivo::test::pdfMetni(yol);
        // \b keeps S2-1 from matching inside S2-10 or S2-100. Each of the 130 lines of the long
        // row must appear exactly once in the PDF.
        for (int k = 1; k <= 130; ++k)
            QCOMPARE(metin.count(QRegularExpression(QStringLiteral("\\bS2-%1\\b").arg(k))), 1);
        // The row after the long one still gets printed.
        QVERIFY(metin.contains(QStringLiteral("S3-2")));
    }

    void grupBasligiVeOzetSayfaSonundaAyrilmaz_data()
    {
        QTest::addColumn<int>("onceki");   // one-line data rows before the band, less capacity
        QTest::addColumn<int>("grupBasi"); // 1: a group heading followed by a data row
        QTest::addColumn<int>("ozet");     // summary lines closing the report
        // One free slot would leave the group heading alone at the bottom, so the heading and its
        // row must move to page 2 together.
        QTest::newRow("grup başlığı son satıra düşerdi") << 1 << 1 << 0;
        // Three summary lines against one free slot: they must all move to page 2.
        QTest::newRow("üç özet satırından ikisi sığardı") << 1 << 0 << 3;
        // One summary line fits the one free slot and stays on page 1.
        QTest::newRow("özet tek başına sığar") << 1 << 0 << 1;
    }

    void grupBasligiVeOzetSayfaSonundaAyrilmaz()
    {
        QFETCH(int, onceki);
        QFETCH(int, grupBasi);
        QFETCH(int, ozet);
        const int kapasite = ilkSayfaSatirKapasitesi();
        RaporTanimi r(QStringLiteral("LİSTE"), kFirma);
        r.sutun(QStringLiteral("ADI"));
        r.sutun(QStringLiteral("TUTAR"), 1, Qt::AlignRight);
        // Fills page 1 up to onceki free one-line slots.
        for (int i = 0; i < kapasite - onceki; ++i)
            r.satir({QStringLiteral("Satır %1").arg(i + 1), QStringLiteral("1,00")});
        if (grupBasi) {
            r.grupBasi(QStringLiteral("05.03.2024 TOPLAMI"));
            r.satir({QStringLiteral("Grup satırı"), QStringLiteral("2,00")});
        }
        for (int i = 0; i < ozet; ++i)
            r.ozet(QStringLiteral("TOPLAM %1").arg(i + 1), QStringLiteral("9,00"));

        const RaporDuzeni d(r);
        const int bantBasi = kapasite - onceki;
        // The band stays on page 1 only when there is no group heading and the summary lines fit
        // the free slots. For example, onceki 1 and ozet 3 gives 3 > 1, so two pages.
        const bool ilkSayfadaKalir = grupBasi == 0 && ozet <= onceki;
        QCOMPARE(d.sayfaSayisi(), ilkSayfadaKalir ? 1 : 2);
        if (!ilkSayfadaKalir) {
            // Page 1 holds exactly the data rows before the band, and page 2 opens at index
            // bantBasi, so nothing of the band was left behind.
            QCOMPARE(d.sayfaSatirlari(0).size(), bantBasi);
            QCOMPARE(d.sayfaSatirlari(1).first(), bantBasi);
        }
    }

    void satirlarSirayalaGolgelenir_data()
    {
        QTest::addColumn<bool>("golgeli");
        QTest::newRow("gölgeli") << true;
        QTest::newRow("gölgesiz") << false;
    }

    // Lines 1, 3, 5, ... stand on F0F0F0, lines 2, 4, ... on white; a group heading in between
    // does not disturb the count.
    void satirlarSirayalaGolgelenir()
    {
        QFETCH(bool, golgeli);
        RaporTanimi r(QStringLiteral("LİSTE"), kFirma);
        r.golgeli = golgeli;
        r.sutun(QStringLiteral("ADI"));
        // Five placements: a, b, the heading, c, d.
        r.satir({QStringLiteral("a")});
        r.satir({QStringLiteral("b")});
        r.grupBasi(QStringLiteral("GRUP"));
        r.satir({QStringLiteral("c")});
        r.satir({QStringLiteral("d")});
        const RaporDuzeni d(r);
        const double dpi = 100;
        const QImage resim = d.sayfaResmi(0, dpi);
        auto golgeOrani = [&](const RaporDuzeni::Yerlesim &yer) {
            // Samples one pixel row just below the placement's top (2/100 of kDpi). Layout units
            // are kDpi per inch and the image has 100 dots per inch, so a top of 3 inches samples
            // pixel row int(3.02 * 100) = 302.
            const int y = int((yer.y + 2 * RaporDuzeni::kDpi / 100) * dpi / RaporDuzeni::kDpi);
            int gri = 0;
            for (int x = 0; x < resim.width(); ++x)
                gri += resim.pixel(x, y) == qRgb(0xF0, 0xF0, 0xF0);
            return double(gri) / resim.width();
        };
        const QList<RaporDuzeni::Yerlesim> &y = d.yerlesimler(0);
        QCOMPARE(y.size(), 5);
        // a is shaded and b is not. The heading is never shaded, and the count skips it, so c is
        // shaded as the third line. Without golgeli, nothing is shaded.
        const bool beklenen[] = {golgeli, false, false, golgeli, false};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(y.at(i).golgeli, beklenen[i]);
            if (beklenen[i])
                QVERIFY(golgeOrani(y.at(i)) > 0.7);
            else
                QCOMPARE(golgeOrani(y.at(i)), 0.0);
        }
    }

    void yazilamayanPdfHataVerir()
    {
        RaporTanimi r(QStringLiteral("LİSTE"), kFirma);
        QString hata;
        // The target lies in folders that do not exist, so pdfYaz returns false and the error text
        // names the file.
        QVERIFY(!pdfYaz(r, m_klasor.filePath(QStringLiteral("yok/klasor/rapor.pdf")), &hata));
        QVERIFY(hata.contains(QStringLiteral("rapor.pdf")));
    }
};

QTEST_MAIN(TestRapor)
#include "tst_rapor.moc"
