// The report preview: title, paging, zoom, saving as PDF and printing.

#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "testdestek.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo::common;

namespace {

// Builds a three-column vaccine-type list of adet numbered rows. With 120 rows it lays out three
// pages, which sayfalarArasindaGezinme asserts; konu gives the window-title suffix.
RaporTanimi asiTurleri(int adet)
{
    RaporTanimi r(QStringLiteral("AŞI TÜRLERİ RAPORU"),
                  {QStringLiteral("Çiğdem Öztürk Muayenehanesi"), QStringLiteral("02164445566"),
                   QStringLiteral("Kadıköy/İSTANBUL"), QStringLiteral("ŞÜKRÜ")});
    r.konu = QStringLiteral("Aşı Takip Kartları");
    // A fixed-width serial column; AÇIKLAMA gets weight 2 next to the name column's default.
    r.sabitSutun(QStringLiteral("SN"), 12, Qt::AlignRight);
    r.sutun(QStringLiteral("AŞI ADI"));
    r.sutun(QStringLiteral("AÇIKLAMA"), 2);
    for (int i = 1; i <= adet; ++i)
        r.satir({QString::number(i), QStringLiteral("Aşı-%1").arg(i), QStringLiteral("Şırınga")});
    return r;
}

// Pages of a written PDF, split at form feeds, with a trailing empty piece dropped.
QStringList pdfSayfalari(const QString &yol)
{
    QStringList l = pedivo::test::pdfMetni(yol).split(QLatin1Char('\f'));
    if (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class TestRaporOnizleme : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_klasor;

    // Looks a button up by object name. qFatal ends the whole run when it is missing, so a renamed
    // button fails loudly instead of being dereferenced as null.
    static QPushButton *dugme(QWidget &w, const QString &ad)
    {
        auto *b = w.findChild<QPushButton *>(ad);
        if (!b)
            qFatal("düğme yok: %s", qPrintable(ad));
        return b;
    }
    // Text of the page label, which reads "Sayfa n / m"; the label is assumed to exist.
    static QString sayfaEtiketi(QWidget &w)
    {
        return w.findChild<QLabel *>(QStringLiteral("sayfaEtiketi"))->text();
    }

private slots:
    void baslik()
    {
        // Collects the file and message requests the preview makes, and answers a file choice
        // queued with dosyaSec.
        SenaryoMesajlar m;
        RaporOnizleme o(asiTurleri(3), m);
        // With konu set, the title is the fixed text, " - ", then konu.
        QCOMPARE(o.windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Aşı Takip Kartları"));
        RaporTanimi konusuz = asiTurleri(3);
        konusuz.konu.clear();
        // With konu cleared, the title has no separator or suffix.
        QCOMPARE(RaporOnizleme(konusuz, m).windowTitle(), QStringLiteral("Vexalo Rapor Önizleme"));
    }

    void sayfalarArasindaGezinme_data()
    {
        QTest::addColumn<QStringList>("dugmeler");
        // The buttons are clicked in order; the expected page is counted from 1, as the label
        // shows it.
        QTest::addColumn<int>("sayfa"); // 1-based, as shown
        QTest::newRow("açılışta") << QStringList{} << 1;
        QTest::newRow("sonraki") << QStringList{"sonrakiBut"} << 2;
        QTest::newRow("son") << QStringList{"sonBut"} << 3;
        QTest::newRow("son, önceki") << QStringList{"sonBut", "oncekiBut"} << 2;
        QTest::newRow("son, ilk") << QStringList{"sonBut", "ilkBut"} << 1;
        // A disabled button is skipped, so from the last page the two "next" clicks do nothing and
        // the page stays 3.
        QTest::newRow("sondan ileri gidilmez")
            << QStringList{"sonBut", "sonrakiBut", "sonrakiBut"} << 3;
    }

    void sayfalarArasindaGezinme()
    {
        QFETCH(QStringList, dugmeler);
        QFETCH(int, sayfa);
        SenaryoMesajlar m;
        RaporOnizleme o(asiTurleri(120), m);
        QCOMPARE(o.duzen().sayfaSayisi(), 3);
        o.show();
        // Only enabled buttons are clicked, which is how the limits at the first and last page are
        // exercised.
        for (const QString &ad : dugmeler)
            if (dugme(o, ad)->isEnabled())
                QTest::mouseClick(dugme(o, ad), Qt::LeftButton);
        QCOMPARE(sayfaEtiketi(o), QStringLiteral("Sayfa %1 / 3").arg(sayfa));
        // First and previous are enabled only past page 1; next and last only before page 3.
        QCOMPARE(dugme(o, QStringLiteral("oncekiBut"))->isEnabled(), sayfa > 1);
        QCOMPARE(dugme(o, QStringLiteral("ilkBut"))->isEnabled(), sayfa > 1);
        QCOMPARE(dugme(o, QStringLiteral("sonrakiBut"))->isEnabled(), sayfa < 3);
        QCOMPARE(dugme(o, QStringLiteral("sonBut"))->isEnabled(), sayfa < 3);
    }

    void sayfaTuslari()
    {
        SenaryoMesajlar m;
        RaporOnizleme o(asiTurleri(120), m);
        o.show();
        // The window must be exposed before key presses reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QTest::keyClick(&o, Qt::Key_PageDown);
        // o.sayfa() counts from 0, unlike the label. PageDown from the first page gives 1, End the
        // last index 2, and PageUp goes back to 1.
        QCOMPARE(o.sayfa(), 1);
        QTest::keyClick(&o, Qt::Key_End);
        QCOMPARE(o.sayfa(), 2);
        QTest::keyClick(&o, Qt::Key_PageUp);
        QCOMPARE(o.sayfa(), 1);
    }

    void yakinlastirmaVeSigdirma()
    {
        SenaryoMesajlar m;
        RaporOnizleme o(asiTurleri(10), m);
        o.resize(800, 700);
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        auto *alan = o.findChild<QScrollArea *>(QStringLiteral("sayfaAlani"));
        auto *resim = o.findChild<QLabel *>(QStringLiteral("sayfaResmi"));
        // True when the page image fits the scroll area's viewport in both width and height.
        auto sigiyor = [&] {
            const QSize g = alan->viewport()->size();
            return resim->width() <= g.width() && resim->height() <= g.height();
        };
        QVERIFY(sigiyor()); // the whole page at first

        const int ilkGenislik = resim->width();
        // Two zoom-in steps must make the page wider and larger than the viewport.
        QTest::mouseClick(dugme(o, QStringLiteral("yakinlastirBut")), Qt::LeftButton);
        QTest::mouseClick(dugme(o, QStringLiteral("yakinlastirBut")), Qt::LeftButton);
        QVERIFY(resim->width() > ilkGenislik);
        QVERIFY(!sigiyor());
        const double yakinlik = o.yakinlik();
        // A zoom the user chose is kept exactly when the window is resized.
        o.resize(900, 800); // a chosen zoom stays when the window changes
        QCOMPARE(o.yakinlik(), yakinlik);

        QTest::mouseClick(dugme(o, QStringLiteral("uzaklastirBut")), Qt::LeftButton);
        QVERIFY(o.yakinlik() < yakinlik);

        // Fit mode shrinks the page into the viewport, and unlike a chosen zoom it refits after
        // the resize below.
        QTest::mouseClick(dugme(o, QStringLiteral("sigdirBut")), Qt::LeftButton);
        QVERIFY(sigiyor());
        o.resize(600, 500); // the fitted page follows the window
        QVERIFY(sigiyor());
        // Twenty zoom-out steps reach the lower limit: the button turns disabled and the image
        // still has a positive width.
        for (int i = 0; i < 20; ++i)
            o.uzaklastir();
        QVERIFY(!dugme(o, QStringLiteral("uzaklastirBut"))->isEnabled());
        QVERIFY(resim->width() > 0);
    }

    void pdfKaydet_data()
    {
        // An empty choice means no file is queued, which the row treats as cancelling.
        QTest::addColumn<QString>("secilen"); // relative to the test folder; empty: cancel
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("hataMesaji");
        QTest::newRow("seçilen ad") << "rapor.pdf"
                                    << "rapor.pdf" << false;
        // A name without an extension is written with ".pdf" added.
        QTest::newRow("uzantısız ad") << "asilar"
                                      << "asilar.pdf" << false;
        QTest::newRow("vazgeçildi") << ""
                                    << "" << false;
        // The folder does not exist, so nothing is written and exactly one message names the file.
        QTest::newRow("yazılamayan klasör") << "yok/rapor.pdf"
                                            << "" << true;
    }

    void pdfKaydet()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, yazilan);
        QFETCH(bool, hataMesaji);
        QTemporaryDir klasor;
        SenaryoMesajlar m;
        // A choice is queued only when there is one; otherwise the save dialog gets no file.
        if (!secilen.isEmpty())
            m.dosyaSec(klasor.filePath(secilen));
        RaporOnizleme o(asiTurleri(120), m);
        QTest::mouseClick(dugme(o, QStringLiteral("pdfBut")), Qt::LeftButton);

        // The first request is the save dialog; its proposed name is the report title plus ".pdf".
        QCOMPARE(m.kayitlar().first().tur, SenaryoMesajlar::Kayit::DosyaKaydet);
        QVERIFY(m.kayitlar().first().metin.endsWith(QStringLiteral("/AŞI TÜRLERİ RAPORU.pdf")));
        QCOMPARE(m.metinler().size(), hataMesaji ? 1 : 0);
        if (hataMesaji)
            QVERIFY(m.sonMetin().contains(QStringLiteral("rapor.pdf")));
        // The folder must hold exactly the expected file, or nothing at all when the save was
        // cancelled or failed.
        const QStringList dosyalar = QDir(klasor.path()).entryList(QDir::Files);
        QCOMPARE(dosyalar, yazilan.isEmpty() ? QStringList() : QStringList{yazilan});
        if (!yazilan.isEmpty()) {
            // The saved PDF has all three pages: the title on the first and the "3 / 3" footer on
            // the last.
            const QStringList s = pdfSayfalari(klasor.filePath(yazilan));
            QCOMPARE(s.size(), 3);
            QVERIFY(s.first().contains(QStringLiteral("AŞI TÜRLERİ RAPORU")));
            QVERIFY(s.last().contains(QStringLiteral("Sayfa 3 / 3")));
        }
    }

    void yaziciyaYaz_data()
    {
        // ilk and son are 1-based page numbers; ilk 0 leaves the printer's range unset.
        QTest::addColumn<int>("ilk"); // 0: every page
        QTest::addColumn<int>("son");
        QTest::addColumn<QStringList>("basilan");
        QTest::newRow("tümü") << 0 << 0 << QStringList{"Sayfa 1 / 3", "Sayfa 2 / 3", "Sayfa 3 / 3"};
        QTest::newRow("2-3") << 2 << 3 << QStringList{"Sayfa 2 / 3", "Sayfa 3 / 3"};
        QTest::newRow("yalnız 2") << 2 << 2 << QStringList{"Sayfa 2 / 3"};
    }

    void yaziciyaYaz()
    {
        QFETCH(int, ilk);
        QFETCH(int, son);
        QFETCH(QStringList, basilan);
        SenaryoMesajlar m;
        RaporOnizleme o(asiTurleri(120), m);
        const QString yol = m_klasor.filePath(QStringLiteral("yazici.pdf"));
        // Printing into a PDF file lets the test read back which pages were produced.
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(yol);
        if (ilk > 0) {
            yazici.setPrintRange(QPrinter::PageRange);
            yazici.setFromTo(ilk, son);
        }
        QVERIFY(o.yaziciyaYaz(yazici));
        const QStringList s = pdfSayfalari(yol);
        QCOMPARE(s.size(), basilan.size());
        for (int i = 0; i < s.size(); ++i) {
            QVERIFY2(s.at(i).contains(basilan.at(i)), qPrintable(s.at(i)));
            // The column titles must be on every printed page, not only the first.
            QVERIFY(s.at(i).contains(QStringLiteral("AŞI ADI")));
        }
        // A successful print shows no message.
        QVERIFY(m.metinler().isEmpty());
    }
};

QTEST_MAIN(TestRaporOnizleme)
#include "tst_raporonizleme.moc"
