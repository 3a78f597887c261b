// The update manifest: what is read from it, what is refused, and the signature check over
// its exact bytes. The practice's update address from Ayar.ini.

#include "frontdesk/guncelleme.h"
#include "frontdesk/guncellemebildirgesi.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using namespace pedivo::frontdesk;

namespace {

// 64 hex characters decode to the 32 bytes a SHA-256 must have; the hex is also valid in upper
// case.
const QByteArray kOzet = QByteArray(64, 'a');

// Builds a valid manifest, then replaces every occurrence of `degistir` with `yeni`. For example
// ("1.2.3", "1.2.4") changes both the surum line and the file name.
QByteArray bildirge(const QByteArray &degistir = {}, const QByteArray &yeni = {})
{
    QByteArray b = "urun=pedivo\nsurum=1.2.3\ndosya=pedivo_1.2.3_amd64.deb\nboyut=1048576\n"
                   "sha256=" +
                   kOzet + "\ngecerlilik=2030-01-31\n";
    // An empty `degistir` returns the valid manifest unchanged.
    if (!degistir.isEmpty())
        b.replace(degistir, yeni);
    return b;
}

} // namespace

class BildirgeTesti : public QObject {
    Q_OBJECT

private slots:
    void okunur()
    {
        GuncellemeBildirgesi b;
        QString hata;
        // Windows line ends, a comment, blanks around values and an unknown key are all fine.
        QVERIFY2(b.coz("# yayın\r\nurun = pedivo\r\nsurum=1.2.3\r\ndosya=pedivo_1.2.3_amd64.deb\r\n"
                       "boyut=1048576\r\nsha256=" +
                           kOzet.toUpper() + "\r\ngecerlilik=2030-01-31\r\nnot=yeni\r\n",
                       &hata),
                 qPrintable(hata));
        QCOMPARE(b.urun, QStringLiteral("pedivo"));
        QCOMPARE(b.surum, QVersionNumber(1, 2, 3));
        QCOMPARE(b.dosya, QStringLiteral("pedivo_1.2.3_amd64.deb"));
        QCOMPARE(b.boyut, 1048576);
        // Upper-case hex is accepted and stored as the 32 raw bytes.
        QCOMPARE(b.sha256, QByteArray::fromHex(kOzet));
        QCOMPARE(b.gecerlilik, QDate(2030, 1, 31));
    }

    // Each row's `neden` only needs to appear somewhere in the error text.
    void reddedilir_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("neden");
        QTest::newRow("klasörlü dosya adı")
            << bildirge("dosya=pedivo_1.2.3_amd64.deb", "dosya=../../bin/pedivo.deb")
            << "dosya adı";
        QTest::newRow("mutlak dosya adı")
            << bildirge("dosya=pedivo_1.2.3_amd64.deb", "dosya=/tmp/x.deb") << "dosya adı";
        QTest::newRow("paket olmayan dosya")
            << bildirge("pedivo_1.2.3_amd64.deb", "pedivo.sh") << "dosya adı";
        QTest::newRow("gizli dosya")
            << bildirge("dosya=pedivo_1.2.3_amd64.deb", "dosya=.x.deb") << "dosya adı";
        QTest::newRow("sürüm harfli") << bildirge("surum=1.2.3", "surum=1.2.3-beta") << "sürüm";
        QTest::newRow("sürüm boş") << bildirge("surum=1.2.3", "surum=") << "sürüm";
        QTest::newRow("boyut sıfır") << bildirge("boyut=1048576", "boyut=0") << "boyutu";
        QTest::newRow("boyut eksi") << bildirge("boyut=1048576", "boyut=-5") << "boyutu";
        QTest::newRow("boyut çok büyük")
            << bildirge("boyut=1048576", "boyut=99999999999") << "boyutu";
        QTest::newRow("kısa özet") << bildirge("sha256=" + kOzet, "sha256=abcd") << "SHA-256";
        QTest::newRow("tarih yanlış")
            << bildirge("gecerlilik=2030-01-31", "gecerlilik=2030-02-30") << "geçerlilik";
        // A second surum line is appended to a valid manifest, so the same key appears twice.
        QTest::newRow("anahtar iki kez") << bildirge() + "surum=9.9.9\n"
                                         << "iki kez";
        // Removing the whole "urun=pedivo\n" line leaves the key absent, not empty.
        QTest::newRow("ürün yok") << bildirge("urun=pedivo\n", "") << "\"urun\" yok";
        QTest::newRow("özet yok") << bildirge("sha256=" + kOzet + "\n", "") << "\"sha256\" yok";
        QTest::newRow("eşittirsiz satır") << bildirge() + "merhaba\n"
                                          << "anlaşılmayan satır";
        QTest::newRow("HTML sayfası")
            << QByteArray("<!DOCTYPE html><html><body>Hata</body></html>") << "anlaşılmayan satır";
        // The explicit length 16 (12 text bytes plus 4) keeps the embedded zero byte, which
        // construction from a C string would drop.
        QTest::newRow("ikili veri")
            << QByteArray("urun=pedivo\n\xff\xfe\x00\x01", 16) << "düz metin değil";
        // The 5000 '#' characters are appended after the final newline, so they form one long
        // trailing line.
        QTest::newRow("çok uzun") << bildirge() + QByteArray(5000, '#') << "çok uzun";
        QTest::newRow("boş") << QByteArray() << "yok";
    }
    void reddedilir()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, neden);
        GuncellemeBildirgesi b;
        QString hata;
        QVERIFY(!b.coz(metin, &hata));
        QVERIFY2(hata.contains(neden), qPrintable(hata));
    }

    // The signature covers the manifest's bytes exactly: any change, another key or a
    // malformed signature is refused.
    void imza()
    {
        // libsodium must be initialised before keys are made.
        QVERIFY(sodium_init() >= 0);
        unsigned char acik[crypto_sign_PUBLICKEYBYTES], gizli[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(acik, gizli);
        unsigned char baska[crypto_sign_PUBLICKEYBYTES], baskaGizli[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(baska, baskaGizli);
        const QByteArray metin = bildirge();
        unsigned char ham[crypto_sign_BYTES];
        // Detached signature over the manifest's exact bytes, then base64 with a trailing newline,
        // the form imzaDogruMu is given.
        crypto_sign_detached(ham, nullptr,
                             reinterpret_cast<const unsigned char *>(metin.constData()),
                             metin.size(), gizli);
        const QByteArray imza =
            QByteArray(reinterpret_cast<char *>(ham), crypto_sign_BYTES).toBase64() + "\n";
        const QByteArray anahtar(reinterpret_cast<char *>(acik), sizeof acik);

        QVERIFY(GuncellemeBildirgesi::imzaDogruMu(metin, imza, anahtar));
        // The replace changes both the version and the file name, so the signed bytes differ.
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(bildirge("1.2.3", "1.2.4"), imza, anahtar));
        // A single added newline is enough to fail verification.
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(metin + "\n", imza, anahtar));
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(
            metin, imza, QByteArray(reinterpret_cast<char *>(baska), sizeof baska)));
        // A truncated base64 signature must be refused, not partly checked.
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(metin, imza.left(40), anahtar));
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(metin, "<html>hata</html>", anahtar));
        // A 16-byte key is refused for its wrong length.
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(metin, imza, anahtar.left(16)));
        // Flipping one bit of the raw signature and re-encoding it gives a well-formed but wrong
        // signature.
        QByteArray bozuk = QByteArray::fromBase64(imza);
        bozuk[10] = char(bozuk[10] ^ 1);
        QVERIFY(!GuncellemeBildirgesi::imzaDogruMu(metin, bozuk.toBase64(), anahtar));
        // The built-in key has the 32-byte length of a libsodium signing public key.
        QCOMPARE(GuncellemeBildirgesi::yerlesikAnahtar().size(), 32);
    }

    void pratiginAdresi()
    {
        QTemporaryDir d;
        // With no Ayar.ini, the default address is used, and it uses https.
        QCOMPARE(GuncellemeAyari::pratikten(d.path()), GuncellemeAyari::varsayilanAdres());
        QVERIFY(GuncellemeAyari::varsayilanAdres().scheme() == QLatin1String("https"));
        {
            // The inner scope destroys QSettings, which writes the file before pratikten reads it.
            QSettings ini(d.filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("guncelleme/adres"),
                         QStringLiteral("https://sunucu.example/pedivo/"));
        }
        QCOMPARE(GuncellemeAyari::pratikten(d.path()),
                 QUrl(QStringLiteral("https://sunucu.example/pedivo/")));
    }
};

QTEST_MAIN(BildirgeTesti)
#include "tst_guncellemebildirgesi.moc"
