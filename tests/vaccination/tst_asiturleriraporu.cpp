// The vaccine-type report "AŞI TÜRLERİ RAPORU" of the vaccination window's type panel:
// rendered over several pages to PDF and read back, key order, blank values, and a table that
// cannot be read.

#include "common/raporduzeni.h"
#include "testdestek.h"
#include "vaccination/asiturleriraporu.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace pedivo::common;
using pedivo::vaccination::asiTurleriRaporu;

namespace {

// Practice header passed to every report built here; the first-page checks look for its name,
// address and user, and expect its phone to be printed in grouped form.
const RaporBasligi kFirma{
    QStringLiteral("Çiğdem Öztürk Çocuk Sağlığı"), QStringLiteral("02164445566"),
    QStringLiteral("Bağdat Cad. No:12 Kadıköy/İSTANBUL"), QStringLiteral("ŞÜKRÜ")};

// Splits the extracted PDF text into pages at form-feed characters, so that the page count can be
// compared with the layout's page count.
QStringList sayfalar(const QString &metin)
{
    QStringList l = metin.split(QLatin1Char('\f'));
    // A last piece holding only whitespace, left after the final page break, is dropped so it is
    // not counted as an extra page.
    if (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

// The running numbers standing at the start of the text lines of one page.
QList<int> siraNumaralari(const QString &sayfa)
{
    // Each match captures the leading digits of a line whose number is followed by whitespace and
    // more text; the expression is static so it is compiled only once.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s+\\S"),
                                       QRegularExpression::MultilineOption);
    QList<int> l;
    for (auto it = re.globalMatch(sayfa); it.hasNext();)
        l << it.next().captured(1).toInt();
    return l;
}

} // namespace

class AsiTurleriRaporuTesti : public QObject {
    Q_OBJECT

private:
    // Connection opened fresh in init and torn down in cleanup, so each test sees its own empty
    // asitur table.
    QSqlDatabase m_db;
    // Folder for the written PDF, created with the test object and shared by its tests.
    QTemporaryDir m_klasor;

    // Fills asitur with rows named Aşı-1 onwards; for i = 7 the interval is 37 and the count is 7
    // % 5 + 1 = 3, so counts cycle through 1 to 5; descriptions carry Turkish letters so the PDF
    // round trip is checked for them.
    void asiTurleriEkle(int adet)
    {
        QSqlQuery q(m_db);
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO asitur (asiadi, asiaraligi, asiadedi, "
                                         "aciklama) VALUES (:ad, :aralik, :adet, :aciklama)")));
        for (int i = 1; i <= adet; ++i) {
            q.bindValue(QStringLiteral(":ad"), QStringLiteral("Aşı-%1").arg(i));
            q.bindValue(QStringLiteral(":aralik"), 30 + i);
            q.bindValue(QStringLiteral(":adet"), i % 5 + 1);
            q.bindValue(QStringLiteral(":aciklama"),
                        QStringLiteral("Şırınga; ĞÜŞİÖÇ ığüşöç %1").arg(i));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }

private slots:
    void init()
    {
        QVERIFY(m_klasor.isValid());
        // A random connection name keeps each test's in-memory database apart from any connection
        // an earlier test left registered.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                         QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(m_db.open());
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TABLE asitur(asit INTEGER PRIMARY KEY AUTOINCREMENT, asiadi TEXT, "
            "asiaraligi INTEGER, asiadedi INTEGER, aciklama TEXT)")));
    }

    void cleanup()
    {
        // The name is read before the handle is emptied, and m_db is reset before removeDatabase
        // so no QSqlDatabase still refers to the connection being removed.
        const QString ad = m_db.connectionName();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad);
    }

    void asiTurleriRaporuPdf()
    {
        asiTurleriEkle(120);
        RaporTanimi r = asiTurleriRaporu(m_db, kFirma);
        // A fixed print time makes the first-page date string predictable.
        r.yazimZamani = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
        QCOMPARE(r.konu, QStringLiteral("Aşı Takip Kartları"));
        const RaporDuzeni duzen(r);
        // 120 rows must span at least three pages; this also guarantees that s.at(1) exists below.
        QVERIFY(duzen.sayfaSayisi() >= 3);

        const QString yol = m_klasor.filePath(QStringLiteral("asiturleri.pdf"));
        QString hata;
        QVERIFY2(pdfYaz(r, yol, &hata), qPrintable(hata));
        const QStringList s = sayfalar(pedivo::test::pdfMetni(yol));
        // The PDF must hold exactly as many pages as the layout computed.
        QCOMPARE(s.size(), duzen.sayfaSayisi());

        // The practice block on the first page only.
        for (const QString &parca :
             {kFirma.firmaadi, QStringLiteral("(216) 444 55 66"), kFirma.firmaadres,
              kFirma.kullanici, QStringLiteral("05.03.2024 09:07"),
              QStringLiteral("AŞI TÜRLERİ RAPORU")})
            QVERIFY2(s.first().contains(parca), qPrintable(parca));
        // Later pages repeat the column headings but not the practice block or the title.
        QVERIFY(!s.at(1).contains(kFirma.firmaadi));
        QVERIFY(!s.at(1).contains(QStringLiteral("AŞI TÜRLERİ RAPORU")));

        int sonraki = 1;
        for (int i = 0; i < s.size(); ++i) {
            const QString &sayfa = s.at(i);
            for (const char *baslik : {"SN", "AŞI ADI", "AŞI ARALIĞI", "AŞI ADETİ", "AÇIKLAMA"})
                QVERIFY2(sayfa.contains(QString::fromUtf8(baslik)),
                         qPrintable(QStringLiteral("sayfa %1: %2").arg(i + 1).arg(baslik)));
            QVERIFY(sayfa.contains(
                QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(duzen.sayfaSayisi())));
            // Running numbers continue from page to page, as the layout placed them.
            const QList<int> numaralar = siraNumaralari(sayfa);
            // One running number per layout row on this page.
            QCOMPARE(numaralar.size(), duzen.sayfaSatirlari(i).size());
            // sonraki carries over between pages, so the numbers must run without a gap or a
            // restart across page breaks.
            for (int n : numaralar)
                QCOMPARE(n, sonraki++);
        }
        // 120 rows numbered 1 to 120 leave sonraki at 121.
        QCOMPARE(sonraki, 121);
        const QString hepsi = s.join(QString());
        QVERIFY(hepsi.contains(QStringLiteral("Aşı-120")));
        QVERIFY(hepsi.contains(QStringLiteral("Şırınga; ĞÜŞİÖÇ ığüşöç 77")));
    }

    void asiTurleriKayitSirasiVeBosDegerler()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO asitur (asiadi, asiaraligi, asiadedi) "
                                      "VALUES ('Zeta', 60, 2), ('Alfa', NULL, NULL)")));
        const RaporTanimi r = asiTurleriRaporu(m_db, kFirma);
        QCOMPARE(r.veriSatiriSayisi(), 2);
        // Cells are read by column position: running number, name, interval, count.
        const RaporHucresi *ilk = r.satirlar().at(0).hucreler.data();
        const RaporHucresi *ikinci = r.satirlar().at(1).hucreler.data();
        QCOMPARE(ilk[0].metin, QStringLiteral("1"));
        QCOMPARE(ilk[1].metin, QStringLiteral("Zeta")); // key order, not name order
        QCOMPARE(ikinci[1].metin, QStringLiteral("Alfa"));
        QCOMPARE(ikinci[2].metin, QString()); // NULL interval prints blank, not "0"
        // A NULL count prints blank as well.
        QCOMPARE(ikinci[3].metin, QString());
    }

    void asiTurleriOkunamazsaHata()
    {
        // Dropping the table makes the report's query fail.
        QSqlQuery(m_db).exec(QStringLiteral("DROP TABLE asitur"));
        try {
            asiTurleriRaporu(m_db, kFirma);
            // Reached only if asiTurleriRaporu returned instead of throwing.
            QFAIL("hata bekleniyordu");
        } catch (const RaporHatasi &h) {
            // The error text must name the table that could not be read.
            QVERIFY(h.metin().contains(QStringLiteral("asitur")));
        }
    }
};

QTEST_MAIN(AsiTurleriRaporuTesti)
#include "tst_asiturleriraporu.moc"
