// The payment-method list file: what an older practice's file gives, what a broken or empty one
// gives, and that a write which fails half-way leaves the old file and the list as they were.

#include "testdestek.h"

#include "cash/odemesekilleri.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace pedivo;
using cash::OdemeSekilleri;

namespace {
// A failed open makes QVERIFY record the failure and return from this helper only, so the calling
// test keeps running and fails later on its own comparisons.
void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// An unreadable or missing file yields an empty QByteArray, so checks against file contents fail
// rather than throw when nothing was written.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class OdemeSekilleriTesti : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the raw bytes put on disk with the list the reader must produce; rows whose
    // file holds no usable name expect the built-in list.
    void dosyaOkunur_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QStringList>("liste");
        const QStringList yerlesik = OdemeSekilleri::yerlesik();
        QTest::newRow("UTF-8, CR LF")
            << QByteArray("Nakit\r\nÇek\r\nKart\r\n") << QStringList{"Nakit", "Çek", "Kart"};
        // Windows-1254: "Çek", "Şirk", "Dİğ" (0xC7, 0xDE, 0xDD 0xF0).
        QTest::newRow("Windows-1254") << QByteArray("Nakit\r\n\xC7"
                                                    "ek\r\n\xDEirk\r\nD\xDD\xF0\r\n")
                                      << QStringList{"Nakit", "Çek", "Şirk", "Dİğ"};
        QTest::newRow("BOM, LF, blanks")
            << QByteArray("\xEF\xBB\xBF Banka \n\n  \nD'r\n") << QStringList{"Banka", "D'r"};
        // Only "Nakit" is kept: the row expects a repeat differing only in case, a name the row
        // calls too long, and "Hepsi" all to be dropped.
        QTest::newRow("same in other case, too long, Hepsi")
            << QByteArray("Nakit\r\nNAKİT\r\nKredi Kartı\r\nHepsi\r\n") << QStringList{"Nakit"};
        QTest::newRow("empty") << QByteArray() << yerlesik;
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << yerlesik;
        QTest::newRow("binary") << QByteArray(3000, '\xFF') << yerlesik;
    }
    void dosyaOkunur()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QStringList, liste);
        // Each row gets its own directory, removed when it goes out of scope, so no file carries
        // over between rows.
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("OdemeSekli.ods"));
        yaz(yol, icerik);
        // A new reader is built per row, so the list can come only from the bytes just written.
        QCOMPARE(OdemeSekilleri(yol).liste(), liste);
    }

    void dosyaYoksaYerlesik()
    {
        QTemporaryDir d;
        // With no file at the path, the list is the six built-in names in this order.
        QCOMPARE(OdemeSekilleri(d.filePath(QStringLiteral("OdemeSekli.ods"))).liste(),
                 (QStringList{"Nakit", "Banka", "Kart", "Çek", "Senet", "Diğer"}));
    }

    void ekleVeSil()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("OdemeSekli.ods"));
        // No file exists yet, so the object starts from the built-in list.
        OdemeSekilleri o(yol);
        QSignalSpy degisti(&o, &OdemeSekilleri::degisti);
        QVERIFY(!o.ekle(QString()).yazildi);
        QCOMPARE(o.ekle(QStringLiteral("nakit")).mesaj, QStringLiteral("Bu para birimi mevcut!"));
        // The rejected additions above must not create the file.
        QVERIFY(!QFile::exists(yol));
        QVERIFY(!o.ekle(QStringLiteral("hepsi")).yazildi);
        // The first accepted addition writes the whole list, built-ins included, one name per CR
        // LF line, in UTF-8 as the literal's "Çek" and "Diğer" show.
        QVERIFY(o.ekle(QStringLiteral("D'r")).yazildi);
        QCOMPARE(oku(yol),
                 QByteArray("Nakit\r\nBanka\r\nKart\r\nÇek\r\nSenet\r\nDiğer\r\nD'r\r\n"));
        QVERIFY(o.sil(0).yazildi);
        QCOMPARE(o.liste().first(), QStringLiteral("Banka"));
        // A second reader over the same path must see the list without "Nakit", which proves the
        // deletion reached the disk.
        QCOMPARE(OdemeSekilleri(yol).liste(), o.liste());
        // Both the addition and the deletion succeeded; ">= 2" allows more than one emission per
        // change.
        QVERIFY(degisti.count() >= 2);
        // No temporary file stays beside it.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("OdemeSekli.ods")});
    }

    // The disk refuses the write half-way (the file-size limit stands for a full disk).
    void yazilamayanDosyaEskisiKalir()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("OdemeSekli.ods"));
        yaz(yol, "Nakit\r\nKart\r\n");
        OdemeSekilleri o(yol);
        QSignalSpy degisti(&o, &OdemeSekilleri::degisti);
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit eski{};
        getrlimit(RLIMIT_FSIZE, &eski);
        rlimit sinir = eski;
        // Eight bytes is less than the 20 of "Nakit\r\nKart\r\nBanka\r\n", so the new content is
        // cut off part-way.
        sinir.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &sinir);
        const OdemeSekilleri::Sonuc s = o.ekle(QStringLiteral("Banka"));
        // The old limit is restored straight after the call so later writes, including the test
        // log, are not cut too.
        setrlimit(RLIMIT_FSIZE, &eski);
        QVERIFY(!s.yazildi);
        QVERIFY(s.mesaj.startsWith(QStringLiteral("Ödeme şekilleri dosyaya yazılamadı")));
        QCOMPARE(o.liste(), (QStringList{"Nakit", "Kart"}));
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(oku(yol), QByteArray("Nakit\r\nKart\r\n"));
        // The partly written file must not be left beside the list file.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("OdemeSekli.ods")});
        // Once the disk takes it again, the same addition goes through.
        QVERIFY(o.ekle(QStringLiteral("Banka")).yazildi);
        QCOMPARE(oku(yol), QByteArray("Nakit\r\nKart\r\nBanka\r\n"));
    }
};

QTEST_GUILESS_MAIN(OdemeSekilleriTesti)
#include "tst_odemesekilleri.moc"
