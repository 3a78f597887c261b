// "Programı Güncelle" against a real HTTPS server on 127.0.0.1 (Python's http.server with the
// test's own self-signed certificate): a signed newer package is staged in Yedek/; everything
// else is refused with its reason and leaves Yedek/ exactly as it was. The update window, the
// cancel in the middle of a download, and the installation offered at closing.

#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "frontdesk/guncelleme.h"
#include "frontdesk/ui/tguncellemef.h"
#include "testdestek.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::frontdesk;
using common::Cevap;

namespace {

// What Yedek/ holds: every entry, hidden ones too, with its size and time.
QStringList klasorDurumu(const QString &klasor)
{
    // Each entry becomes "name size mtime-in-ms", so two snapshots differ whenever a file is
    // added, removed, resized or rewritten. Sorting by name keeps the order stable between
    // snapshots. A folder that does not exist yet gives an empty list, so creating it at all
    // counts as a change.
    QStringList l;
    const QDir d(klasor);
    for (const QFileInfo &f :
         d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        l << QStringLiteral("%1 %2 %3")
                 .arg(f.fileName())
                 .arg(f.size())
                 .arg(f.lastModified().toMSecsSinceEpoch());
    return l;
}

// Fills `boyut` bytes, one generate() call per byte masked to its low 8 bits, so the served
// packages are arbitrary binary data rather than text.
QByteArray rastgele(int boyut)
{
    QByteArray b(boyut, Qt::Uninitialized);
    auto *r = QRandomGenerator::global();
    for (char &c : b)
        c = char(r->generate() & 0xff);
    return b;
}

// Parent folders are created first so a case folder under kok() can be written directly. QVERIFY
// and QCOMPARE on failure only return from this helper, so the calling test keeps running after a
// failed write.
void yaz(const QString &yol, const QByteArray &veri)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(veri), veri.size());
}

// Gives an empty array when the file cannot be opened, so a missing staged package simply compares
// unequal to the non-empty m_paket.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Shared fixture: one temporary root with the case folders, one HTTPS server process for all
// tests, and the keys and certificate every Guncelleme under test is given.
class GuncellemeTesti : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Started once in initTestCase and killed in cleanupTestCase; the first line it writes on
    // stdout is read as the port.
    QProcess m_sunucu;
    // Stays 0 until initTestCase reads the server's port, so adres() is only meaningful after
    // setup.
    int m_port = 0;
    QString m_imzala;         // scripts/sign-update
    QString m_anahtarDosyasi; // the throw-away signing key
    // Raw public key decoded from the hex that sign-update --new-key prints; setup checks it is 32
    // bytes.
    QByteArray m_acikAnahtar;
    // The server's self-signed certificate, handed to each Guncelleme as an extra trusted
    // certificate unless a row turns that off.
    QList<QSslCertificate> m_sertifika;
    // The 300 KiB random package signed into most case folders; a staged file must equal it byte
    // for byte.
    QByteArray m_paket;

    // Root the server serves; each case is a subfolder such as iyi/ or kesik/.
    QString kok() const { return m_dir.filePath(QStringLiteral("kok")); }
    QUrl adres(const QString &yol, const QString &sema = QStringLiteral("https")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/%3").arg(sema).arg(m_port).arg(yol));
    }

    // Waits up to 60 s. A timeout, a crash or a non-zero exit calls qFatal with the program's
    // stderr, which ends the whole run, so a failed setup step stops every test rather than only
    // the current function. Returns stdout.
    QString calistir(const QString &program, const QStringList &argumanlar)
    {
        QProcess p;
        p.start(program, argumanlar);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            qFatal("%s %s failed: %s", qPrintable(program), qPrintable(argumanlar.join(' ')),
                   p.readAllStandardError().constData());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A case folder of the server: the package and its manifest signed by `anahtar`.
    void durum(const QString &klasor, const QString &paketAdi, const QString &surum,
               const QByteArray &paket, const QString &anahtar = {})
    {
        // The package is written first and sign-update then runs on that file with the chosen key
        // and version. An empty `anahtar` means the program's own key.
        const QString yol = kok() + QLatin1Char('/') + klasor + QLatin1Char('/') + paketAdi;
        yaz(yol, paket);
        calistir(QStringLiteral("bash"),
                 {m_imzala, QStringLiteral("--key"), anahtar.isEmpty() ? m_anahtarDosyasi : anahtar,
                  QStringLiteral("--version"), surum, yol});
    }

    // The current version is fixed at 1.0.0, so 9.0.0 counts as newer, 0.9.0 as older and 1.0.0 as
    // equal. Each instance gets the program's public key and, by default, trusts the test
    // certificate.
    std::unique_ptr<Guncelleme> guncelleme(const QString &klasor, common::Oturum &oturum,
                                           common::SenaryoMesajlar &m, const QUrl &adres,
                                           bool sertifikayaGuven = true)
    {
        auto g = std::make_unique<Guncelleme>(klasor, oturum, m);
        g->setAdres(adres);
        g->setAcikAnahtar(m_acikAnahtar);
        g->setMevcutSurum(QVersionNumber(1, 0, 0));
        if (sertifikayaGuven)
            g->setEkSertifikalar(m_sertifika);
        // Always reports a network; soruVeBaglanti replaces this check with one that reports none.
        g->setBaglantiDenetimi([] { return true; });
        // Any attempt to start a program ends the run. Only kapanistaKurulum, which installs its
        // own recording starter, may start one.
        g->setBaslatici([](const QString &, const QStringList &) {
            qFatal("nothing is to be started");
            return false;
        });
        return g;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_imzala = QFINDTESTDATA("../../scripts/sign-update");
        const QString sunucu = QFINDTESTDATA("guncelleme_sunucusu.py");
        QVERIFY(!m_imzala.isEmpty() && !sunucu.isEmpty());
        // Prefers the system python3 and falls back to whatever python3 is on PATH.
        QString python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo::exists(python))
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is needed for the test server");

        // The server's certificate for 127.0.0.1, trusted by these tests only.
        const QString sertifika = m_dir.filePath(QStringLiteral("sertifika.pem"));
        const QString sunucuAnahtari = m_dir.filePath(QStringLiteral("sunucu-anahtari.pem"));
        calistir(QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                  QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                  QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                  QStringLiteral("-keyout"), sunucuAnahtari, QStringLiteral("-out"), sertifika,
                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                  QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Reads the PEM file; exactly one certificate is expected.
        m_sertifika = QSslCertificate::fromPath(sertifika);
        QCOMPARE(m_sertifika.size(), 1);

        // Two throw-away signing keys: the program's and a stranger's.
        m_anahtarDosyasi = m_dir.filePath(QStringLiteral("imza.pem"));
        // --new-key writes the private key file and prints the public key in hex; trimming removes
        // the newline before the hex is decoded.
        m_acikAnahtar =
            QByteArray::fromHex(calistir(QStringLiteral("bash"),
                                         {m_imzala, QStringLiteral("--new-key"), m_anahtarDosyasi})
                                    .trimmed()
                                    .toLatin1());
        QCOMPARE(m_acikAnahtar.size(), 32);
        const QString yabanci = m_dir.filePath(QStringLiteral("yabanci.pem"));
        // The stranger's key is used only to sign the kotuimza case.
        calistir(QStringLiteral("bash"), {m_imzala, QStringLiteral("--new-key"), yabanci});

        // Case folders: iyi is correct; kotuimza is signed by the stranger; yanlisozet, kesik,
        // eski, ayni and buyuk each vary one thing.
        const QString ad = QStringLiteral("pedivo_9.0.0_amd64.deb");
        m_paket = rastgele(300 * 1024);
        durum(QStringLiteral("iyi"), ad, QStringLiteral("9.0.0"), m_paket);
        durum(QStringLiteral("kotuimza"), ad, QStringLiteral("9.0.0"), m_paket, yabanci);
        durum(QStringLiteral("yanlisozet"), ad, QStringLiteral("9.0.0"), m_paket);
        // The copy is rewritten after signing, so the manifest describes the original bytes while
        // the file differs.
        QByteArray degismis = m_paket;
        // XOR with 0x55 changes byte 1000 but keeps the size, so only the hash check can catch it.
        degismis[1000] = char(degismis[1000] ^ 0x55);
        yaz(kok() + QStringLiteral("/yanlisozet/") + ad, degismis);
        durum(QStringLiteral("kesik"), ad, QStringLiteral("9.0.0"), m_paket);
        // Signed with the full 307200 bytes, then cut to half: 153600 bytes, the count the "kesik
        // dosya" row expects.
        yaz(kok() + QStringLiteral("/kesik/") + ad, m_paket.left(m_paket.size() / 2));
        durum(QStringLiteral("eski"), QStringLiteral("pedivo_0.9.0_amd64.deb"),
              QStringLiteral("0.9.0"), m_paket);
        durum(QStringLiteral("ayni"), QStringLiteral("pedivo_1.0.0_amd64.deb"),
              QStringLiteral("1.0.0"), m_paket);
        // 3 * 1024 * 1024 = 3145728 bytes, which the cancel test expects to see as "3,0 MB" in the
        // progress text.
        durum(QStringLiteral("buyuk"), ad, QStringLiteral("9.0.0"), rastgele(3 * 1024 * 1024));

        // The server's stderr goes to the test's stderr, while stdout stays readable for the port
        // line.
        m_sunucu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sunucu.start(python, {sunucu, kok(), sertifika, sunucuAnahtari});
        QVERIFY(m_sunucu.waitForStarted());
        // Allows the server up to 15 s to print its port.
        QTRY_VERIFY_WITH_TIMEOUT(m_sunucu.canReadLine(), 15000);
        m_port = m_sunucu.readLine().trimmed().toInt();
        QVERIFY(m_port > 0);
    }

    void cleanupTestCase()
    {
        // kill() followed by waitForFinished() reaps the server before the temporary folder is
        // removed.
        m_sunucu.kill();
        m_sunucu.waitForFinished();
    }

    // A signed, newer package is downloaded, checked and staged; the data are backed up first;
    // the closing question is switched off. A redirect that stays on https is followed.
    void imzaliYeniSurumHazirlanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("doğrudan") << QStringLiteral("iyi/");
        // The second row reaches the same iyi folder through a redirect path.
        QTest::newRow("https'e yönlendirme") << QStringLiteral("yonlendir-https/iyi");
    }
    // Runs with a fresh practice folder for each row, so Yedek/ starts with no staged package.
    void imzaliYeniSurumHazirlanir()
    {
        QFETCH(QString, yol);
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        auto g = guncelleme(p.klasor(), oturum, m, adres(yol));
        const Guncelleme::Sonuc s = g->indirVeHazirla();
        QCOMPARE(int(s.durum), int(Guncelleme::Durum::Hazirlandi));
        // Staged packages are expected in Yedek/ under the file name given by the manifest.
        const QString yedek = p.klasor() + QStringLiteral("/Yedek/");
        QCOMPARE(s.paket, yedek + QStringLiteral("pedivo_9.0.0_amd64.deb"));
        QCOMPARE(oku(s.paket), m_paket);
        QCOMPARE(oturum.cikisSerbest, QStringLiteral("tamam"));
        const QStringList yedekler =
            QDir(yedek).entryList({QStringLiteral("GuncellemeOncesi*.zip")});
        QVERIFY2(yedekler.size() == 2, qPrintable(yedekler.join(' '))); // clinical and cash
        // No hidden working entries named .pedivo-guncelleme-* may be left behind after a
        // successful staging.
        QVERIFY(QDir(yedek)
                    .entryList({QStringLiteral(".pedivo-guncelleme-*")},
                               QDir::Hidden | QDir::AllEntries)
                    .isEmpty());
        // The message is shown through SenaryoMesajlar, and sonMetin() returns the last text it
        // was given.
        g->sonucuBildir(s);
        QCOMPARE(
            m.sonMetin(),
            QStringLiteral(
                "Güncelleme yapıldı\n\nYeni sürüm (9.0.0) programı kapattığınızda kurulacak."));

        // A second "Programı Güncelle" in the same run stages nothing more.
        const QStringList once = klasorDurumu(yedek);
        // The same object remembers its staged package, so a second run is refused with "zaten
        // hazırlandı" and the folder snapshot stays identical.
        const Guncelleme::Sonuc ikinci = g->indirVeHazirla();
        QCOMPARE(int(ikinci.durum), int(Guncelleme::Durum::Reddedildi));
        QVERIFY(ikinci.neden.contains(QStringLiteral("zaten hazırlandı")));
        QCOMPARE(klasorDurumu(yedek), once);
    }

    // Each of these is refused with its reason; Yedek/ is left exactly as it was and the
    // closing question stays on.
    void reddedilir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("sema");
        QTest::addColumn<bool>("sertifikayaGuven");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("neden");
        // Durum values are stored as int in the table and compared as int, as the other tests do.
        const int ret = int(Guncelleme::Durum::Reddedildi);
        const int hata = int(Guncelleme::Durum::Hata);
        const QString https = QStringLiteral("https");
        QTest::newRow("kötü imza") << "kotuimza/" << https << true << QDate() << ret
                                   << "Güncelleme bilgisinin imzası geçersiz";
        QTest::newRow("yanlış SHA-256") << "yanlisozet/" << https << true << QDate() << ret
                                        << "SHA-256 özeti imzalı bilgiyle uyuşmuyor";
        // 153600 is half of the 300 * 1024 byte package; the refusal names how many bytes arrived.
        QTest::newRow("kesik dosya") << "kesik/" << https << true << QDate() << ret
                                     << "İndirilen dosya eksik: 153600 bayt geldi";
        // The row expects a 200 response carrying an HTML page to be refused.
        QTest::newRow("200 ile HTML hata sayfası")
            << "html/" << https << true << QDate() << ret << "yerine bir web sayfası gönderdi";
        QTest::newRow("eski sürüm") << "eski/" << https << true << QDate() << ret
                                    << "Sunucudaki sürüm (0.9.0) çalışan sürümden (1.0.0) eski";
        QTest::newRow("http:// adresi") << "iyi/" << QStringLiteral("http") << true << QDate()
                                        << ret << "yalnız https:// ile başlayan bir adres";
        QTest::newRow("http'ye yönlendirme") << "yonlendir-http/iyi/" << https << true << QDate()
                                             << ret << "güvenli olmayan bir adrese yönlendirdi";
        // Without the extra certificate, the self-signed server certificate cannot be verified.
        QTest::newRow("güvenilmeyen sertifika")
            << "iyi/" << https << false << QDate() << ret << "sertifikası doğrulanamadı";
        // Setting today to 2100-01-01, later than the manifest's validity date, must give a
        // validity reason.
        QTest::newRow("süresi dolmuş bilgi")
            << "iyi/" << https << true << QDate(2100, 1, 1) << ret << "geçerlilik süresi";
        // yok/ is never created, so the server answers 404; the expected status is Hata rather
        // than Reddedildi.
        QTest::newRow("sunucuda yok (404)")
            << "yok/" << https << true << QDate() << hata << "hata bildirdi (HTTP 404)";
    }
    void reddedilir()
    {
        QFETCH(QString, yol);
        QFETCH(QString, sema);
        QFETCH(bool, sertifikayaGuven);
        QFETCH(QDate, bugun);
        QFETCH(int, durum);
        QFETCH(QString, neden);
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        auto g = guncelleme(p.klasor(), oturum, m, adres(yol, sema), sertifikayaGuven);
        // An invalid QDate means the row keeps the real current date.
        if (bugun.isValid())
            g->setBugun(bugun);
        const QString yedek = p.klasor() + QStringLiteral("/Yedek");
        // Snapshot taken before the attempt; every refusal must leave exactly this listing.
        const QStringList once = klasorDurumu(yedek);

        const Guncelleme::Sonuc s = g->indirVeHazirla();
        QCOMPARE(int(s.durum), durum);
        QVERIFY2(s.neden.contains(neden), qPrintable(s.neden));
        QCOMPARE(klasorDurumu(yedek), once);
        // An empty cikisSerbest means the closing question stays on.
        QVERIFY(oturum.cikisSerbest.isEmpty());
        QVERIFY(g->hazirPaket().isEmpty());
        g->sonucuBildir(s);
        // The shown text is the fixed heading, a blank line, then the same reason the result
        // carries.
        QCOMPARE(m.sonMetin(), QStringLiteral("Güncelleme yapılamadı\n\n") + s.neden);
    }

    // Version 1.0.0 on both sides yields Guncel with a fixed text, and nothing is staged.
    void ayniSurumGuncel()
    {
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        auto g = guncelleme(p.klasor(), oturum, m, adres(QStringLiteral("ayni/")));
        const QStringList once = klasorDurumu(p.klasor() + QStringLiteral("/Yedek"));
        const Guncelleme::Sonuc s = g->indirVeHazirla();
        QCOMPARE(int(s.durum), int(Guncelleme::Durum::Guncel));
        QCOMPARE(s.neden, QStringLiteral("Programınız güncel (sürüm 1.0.0); yeni bir sürüm yok."));
        QCOMPARE(klasorDurumu(p.klasor() + QStringLiteral("/Yedek")), once);
    }

    // "Hayır" to the question changes nothing and shows nothing else; without a network the
    // message, and nothing else either.
    void soruVeBaglanti()
    {
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        auto g = guncelleme(p.klasor(), oturum, m, adres(QStringLiteral("iyi/")));
        TguncellemeF pencere(*g);
        const QString soru = QStringLiteral(
            "Bu işlem programınızın versiyonunu yükseltecektir!\nDevam etmek istiyormusunuz?");
        // Each cevapla queues the answer to the next question asked.
        m.cevapla(Cevap::Hayir);
        pencere.programiGuncelle();
        // After "Hayır" only the question itself may have been shown.
        QCOMPARE(m.metinler(), QStringList{soru});
        // The question uses the program's title and the question icon.
        QCOMPARE(m.kayitlar().first().baslik, QStringLiteral("Vexalo Pedivo"));
        QCOMPARE(int(m.kayitlar().first().simge), int(common::Simge::Soru));
        QVERIFY(oturum.cikisSerbest.isEmpty());

        m.temizle();
        // Switched to offline, so the same window must stop after the question with the network
        // message.
        g->setBaglantiDenetimi([] { return false; });
        m.cevapla(Cevap::Evet);
        pencere.programiGuncelle();
        QCOMPARE(m.metinler(),
                 (QStringList{
                     soru,
                     QStringLiteral(
                         "Internet bağlantınız yok! Bağlantı Yaptıktan sonra tekrar deneyiniz.")}));
        // The window must not stay open after the offline message.
        QVERIFY(!pencere.isVisible());
        QVERIFY(QDir(p.klasor() + QStringLiteral("/Yedek"))
                    .entryList({QStringLiteral("*.deb")})
                    .isEmpty());
    }

    // The update window: modal and on top while it works, the progress of the download, and
    // "İptal" in the middle leaves no partial file; the window is gone afterwards.
    void pencereVeIptal()
    {
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        // The 3 MiB buyuk package is requested through the yavas/ path, so progress passes 256 KiB
        // well before the download ends.
        auto g = guncelleme(p.klasor(), oturum, m, adres(QStringLiteral("yavas/buyuk/")));
        TguncellemeF pencere(*g);
        QCOMPARE(pencere.windowTitle(), QStringLiteral("Vexalo Pedivo Güncelleme"));
        // The window is kept within 700 by 65 pixels.
        QVERIFY(pencere.width() <= 700 && pencere.height() <= 65);
        auto *baslik = pencere.findChild<QLabel *>(QStringLiteral("baslikLabel"));
        QCOMPARE(baslik->text(), QStringLiteral("Bekleyin Program Güncelleniyor"));
        QVERIFY(baslik->font().bold());
        // Without a close button, İptal is the only way out while the download runs.
        QVERIFY(!(pencere.windowFlags() & Qt::WindowCloseButtonHint));

        const QString yedek = p.klasor() + QStringLiteral("/Yedek");
        const QStringList once = klasorDurumu(yedek);
        bool gorunurdu = false, modaldi = false;
        QString ilerlemeMetni;
        // Runs on the first progress at or beyond 256 KiB. It records whether the window is
        // visible and is the active modal widget, reads the bar's text and saves a screenshot. It
        // then queues a click on İptal. The early return stops repeats once the window has been
        // seen.
        connect(g.get(), &Guncelleme::ilerleme, &pencere, [&](qint64 alinan, qint64) {
            if (alinan < 256 * 1024 || gorunurdu)
                return;
            gorunurdu = pencere.isVisible();
            modaldi = pencere.isModal() && QApplication::activeModalWidget() == &pencere;
            ilerlemeMetni =
                pencere.findChild<QProgressBar *>(QStringLiteral("ilerlemeBar"))->text();
            test::goruntuKaydet(&pencere, QStringLiteral("guncellemeF"));
            // singleShot(0) defers the click to the event loop instead of clicking from inside the
            // progress signal.
            QTimer::singleShot(0, &pencere, [&pencere] {
                QTest::mouseClick(pencere.findChild<QPushButton *>(QStringLiteral("iptalBut")),
                                  Qt::LeftButton);
            });
        });
        m.cevapla(Cevap::Evet);
        // Returns only after the cancel, so the checks below see the final state.
        pencere.programiGuncelle();

        QVERIFY(gorunurdu);
        QVERIFY(modaldi);
        // The total is 3 * 1024 * 1024 bytes, written as "3,0 MB" with a comma as the decimal
        // separator.
        QVERIFY2(ilerlemeMetni.contains(QStringLiteral("MB / 3,0 MB indirildi")),
                 qPrintable(ilerlemeMetni));
        QVERIFY(!pencere.isVisible());
        QCOMPARE(m.sonMetin(),
                 QStringLiteral("Güncelleme iptal edildi; hiçbir dosya değiştirilmedi."));
        // An unchanged listing shows that the cancelled download left no partial file.
        QCOMPARE(klasorDurumu(yedek), once);
        QVERIFY(oturum.cikisSerbest.isEmpty());
    }

    // At closing the staged package is checked again and its installation offered:
    // pkexec apt-get install, or the command to run when pkexec is missing; a package changed
    // since it was staged is not offered.
    void kapanistaKurulum_data()
    {
        QTest::addColumn<QString>("pkexec");
        QTest::addColumn<bool>("bozuk");
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<bool>("baslatilir");
        QTest::addColumn<QString>("sonMesaj");
        // An empty pkexec value means the program finder reports pkexec as not found.
        QTest::newRow("pkexec ile")
            << "/usr/bin/pkexec" << false << QList<Cevap>{Cevap::Evet} << true
            << "Programın yeni sürümü (9.0.0) hazır. Şimdi kurulsun mu?";
        QTest::newRow("pkexec yok") << "" << false << QList<Cevap>{Cevap::Evet} << false
                                    << "Kurulum başlatılamadı (pkexec bulunamadı ya da çalışmadı)";
        QTest::newRow("kurma denmedi") << "/usr/bin/pkexec" << false << QList<Cevap>{Cevap::Hayir}
                                       << false << "Güncelleme kurulmadı. Daha sonra kurmak için";
        // No answers are queued because a package changed after staging must not be offered; an
        // unexpected question would show in beklenmeyenSorular.
        QTest::newRow("dosya değişmiş") << "/usr/bin/pkexec" << true << QList<Cevap>{} << false
                                        << "Hazırlanan güncelleme kurulmadı";
    }
    void kapanistaKurulum()
    {
        QFETCH(QString, pkexec);
        QFETCH(bool, bozuk);
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(bool, baslatilir);
        QFETCH(QString, sonMesaj);
        test::TestPratigi p;
        common::Oturum oturum;
        common::SenaryoMesajlar m;
        auto g = guncelleme(p.klasor(), oturum, m, adres(QStringLiteral("iyi/")));
        // The package is staged for real first, since kapanistaKur works from the staged file.
        const Guncelleme::Sonuc s = g->indirVeHazirla();
        QCOMPARE(int(s.durum), int(Guncelleme::Durum::Hazirlandi));
        // The first 1000 bytes overwrite the staged file after staging, so the check at closing
        // must catch the change.
        if (bozuk)
            yaz(s.paket, m_paket.left(1000));
        QString baslatilan;
        QStringList argumanlar;
        // Only a lookup of "pkexec" returns the row's path; every other name is reported as not
        // found.
        g->setProgramBulucu([pkexec](const QString &ad) {
            return ad == QLatin1String("pkexec") ? pkexec : QString();
        });
        // Records the program and its arguments instead of running anything, and reports a
        // successful start.
        g->setBaslatici([&](const QString &program, const QStringList &a) {
            baslatilan = program;
            argumanlar = a;
            return true;
        });
        for (Cevap c : cevaplar)
            m.cevapla(c);
        g->kapanistaKur();
        // Every queued answer must have been used, and no question may have been asked without
        // one.
        QCOMPARE(m.kalanCevap(), 0);
        QCOMPARE(m.beklenmeyenSorular(), 0);
        QVERIFY2(m.sonMetin().startsWith(sonMesaj), qPrintable(m.sonMetin()));
        if (baslatilir) {
            QCOMPARE(baslatilan, pkexec);
            // The expected command is pkexec apt-get install -y followed by the staged path.
            QCOMPARE(argumanlar, (QStringList{QStringLiteral("apt-get"), QStringLiteral("install"),
                                              QStringLiteral("-y"), s.paket}));
        } else {
            QVERIFY(baslatilan.isEmpty());
        }
        // When nothing was started but the package is intact, the message must carry the manual
        // sudo apt install command with the path in single quotes.
        if (!bozuk && !baslatilir)
            QVERIFY(m.sonMetin().contains(QStringLiteral("sudo apt install '") + s.paket +
                                          QLatin1Char('\'')));
    }
};

// QTEST_MAIN creates the application object the network, process and widget code need.
QTEST_MAIN(GuncellemeTesti)
#include "tst_guncelleme.moc"
