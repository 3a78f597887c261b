// "Veritabanı Ayarları" driven offscreen: reached from the board's "Ayarlar" behind the master
// password; the server's settings shown and saved into Ayar.ini with the password only in the
// user's pgpass file; "Bağlantıyı Dene" and "Verileri Sunucuya Taşı" against PEDIVO_TEST_PG; and
// `pedivo --move-to-server` on a year of demo practice.

#include "app/girisdenetimi.h"
#include "app/ui/baslangic.h"
#include "app/ui/tpassworddlg.h"
#include "app/ui/tveritabaniayarlarif.h"
#include "common/senaryomesajlar.h"
#include "data/baglantisinamasi.h"
#include "data/kullanicideposu.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"
#include "frontdesk/ui/tanamenuf.h"
#include "testdestek.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

using namespace pedivo;
using common::Cevap;

namespace {

// Drives the database settings window and the command-line move to a server, mostly against the
// PostgreSQL server named by PEDIVO_TEST_PG; those tests skip when it names none. pratik builds a
// fresh practice on files with one user and a master password, pencere opens the window on it
// already unlocked, and sunucuyuYaz fills in the server fields. m_mesajlar records every message
// and answers the questions queued with cevapla, counting any question asked without an answer.
// init runs before each test, sending pgpass to the temporary folder and clearing PGPASSWORD, so a
// saved server can only be reached through that file. testSunucusu gives each test fresh schema
// names, and semalariSil drops them afterwards.
class BellekKasasi : public app::SifreKasasi {
public:
    // Reports the store as unusable without filling the out-parameter; reads return empty, writes
    // fail and deletions do nothing.
    bool kullanilabilir(QString *) override { return false; }
    QString oku(const QString &) override { return {}; }
    bool yaz(const QString &, const QString &) override { return false; }
    void sil(const QString &) override {}
};

template <typename T> T *bul(QWidget *w, const char *ad)
{
    // qFatal aborts the whole test run, so a renamed objectName stops it at once instead of
    // leading to a null dereference.
    T *x = w->findChild<T *>(QString::fromLatin1(ad));
    if (!x)
        qFatal("widget %s not found", ad);
    return x;
}

bool pgVar()
{
    // When the variable is set and non-empty, the server tests run; otherwise they skip.
    return !qEnvironmentVariable("PEDIVO_TEST_PG").isEmpty();
}

data::BaglantiAyari testSunucusu(const QString &klasor)
{
    auto a = data::BaglantiAyari::pgMetninden(qEnvironmentVariable("PEDIVO_TEST_PG"), klasor);
    // Id128 gives 32 hex digits without braces or dashes. The first 8 make prefixes such as
    // sema_oneki_3fa9c10e_, new on each call, so runs do not meet each other's schemas.
    a.semaOneki = QStringLiteral("sema_oneki_") +
                  QUuid::createUuid().toString(QUuid::Id128).left(8) + QLatin1Char('_');
    return a;
}

void semalariSil(const data::BaglantiAyari &a)
{
    data::SunucuBaglantisi b(a);
    QSqlQuery q(b.db());
    // Matches every schema that starts with the prefix, so all of the practice's schemas go in one
    // pass.
    q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE :o"));
    q.bindValue(QStringLiteral(":o"), a.semaOneki + QLatin1Char('%'));
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    // All names are read out before any DROP runs, and CASCADE removes the tables inside each
    // schema.
    for (const QString &s : l)
        QSqlQuery(b.db()).exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(s));
}

QString ayar(const QString &klasor, const QString &anahtar)
{
    // Keys live in the veritabani group. A missing key reads as an empty string, which
    // verileriSunucuyaTasi relies on.
    return QSettings(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat)
        .value(QStringLiteral("veritabani/") + anahtar)
        .toString();
}

void ayarYaz(const QString &klasor, const QString &anahtar, const QString &deger)
{
    // The temporary QSettings is destroyed at the end of the statement, which writes the value to
    // the file before the program reads it.
    QSettings(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("veritabani/") + anahtar, deger);
}

} // namespace

class VeritabaniAyarlariTesti : public QObject {
    Q_OBJECT

    common::SenaryoMesajlar m_mesajlar;
    QTemporaryDir m_tmp;
    // Numbers the practice folders p1, p2 and so on under m_tmp, so every call gets a new folder.
    int m_sayac = 0;

    // A practice on its files with a master password.
    QString pratik()
    {
        const QString klasor = m_tmp.path() + QStringLiteral("/p") + QString::number(++m_sayac);
        data::BaglantiAyari ayar;
        ayar.klasor = klasor;
        data::PratikKlasoru(klasor).olustur(ayar);
        data::Baglantilar b(ayar, QStringLiteral("-hazirlik"));
        b.ac();
        data::KullaniciDeposu d(b.ana(), test::sessizBildirici());
        data::KullaniciDeposu::Satir s;
        s.kullanici = QStringLiteral("ayse");
        s.adi = QStringLiteral("Ayşe");
        s.soyadi = QStringLiteral("Yılmaz");
        // ayse-sifre is ayse's login password; usta, set next, is the master password the window
        // asks for.
        d.ekle(s, QStringLiteral("ayse-sifre"));
        d.masterAyarla(QStringLiteral("usta"));
        return klasor;
    }

    // The window on `klasor`, unlocked; `yenidenBaslat` counts the restarts asked for.
    std::unique_ptr<app::TveritabaniAyarlariF> pencere(const QString &klasor, int *yenidenBaslat)
    {
        auto p = std::make_unique<app::TveritabaniAyarlariF>(
            klasor, m_mesajlar, [](QString &s) { return s == "usta"; });
        // Each restart the window asks for adds one to *yenidenBaslat, so tests can count them.
        p->setYenidenBaslat([yenidenBaslat] { ++*yenidenBaslat; });
        p->ac();
        QTest::keyClicks(bul<QLineEdit>(p.get(), "masterEdit"), QStringLiteral("usta"));
        bul<QPushButton>(p.get(), "masterBut")->click();
        return p;
    }

    void sunucuyuYaz(QWidget *p, const data::BaglantiAyari &a)
    {
        // The server fields are greyed out while the files are selected, so pgRadio is clicked
        // before typing.
        bul<QRadioButton>(p, "pgRadio")->click();
        for (const auto &[ad, deger] :
             {std::pair{"sunucuEdit", a.sunucu}, std::pair{"veritabaniEdit", a.veritabani},
              std::pair{"kullaniciEdit", a.kullanici}, std::pair{"sifreEdit", a.sifre},
              std::pair{"semaOnekiEdit", a.semaOneki}}) {
            auto *e = bul<QLineEdit>(p, ad);
            // Each field is cleared first, because the window shows any server settings already in
            // Ayar.ini.
            e->clear();
            QTest::keyClicks(e, deger);
        }
        bul<QSpinBox>(p, "portSpin")->setValue(a.port);
        auto *tls = bul<QComboBox>(p, "tlsCombo");
        // The entry is chosen by its item data rather than its visible text; disable is also what
        // Ayar.ini stores as tls_kipi.
        tls->setCurrentIndex(tls->findData(QStringLiteral("disable")));
    }

private slots:
    void init()
    {
        m_mesajlar.temizle();
        // libpq reads PGPASSFILE for its password file, so the window's pgpass goes to the
        // temporary folder rather than the user's home. PGPASSWORD is removed so that only this
        // file can supply a password.
        qputenv("PGPASSFILE", QFile::encodeName(m_tmp.filePath(QStringLiteral("pgpass"))));
        qunsetenv("PGPASSWORD");
    }

    void panodanMasterSifreyle();
    void yenidenBaslatmaSormadanKapatir();
    void sunucuAyarlariKaydedilir();
    void baglantiyiDene();
    void verileriSunucuyaTasi();
    void komutSatirindanTasima();
};

// The board's item opens the window locked; a wrong master password is told and keeps it so.
void VeritabaniAyarlariTesti::panodanMasterSifreyle()
{
    const QString klasor = pratik();
    // Server settings are written while the practice still runs on files, so the window must show
    // them greyed out.
    ayarYaz(klasor, QStringLiteral("sunucu"), QStringLiteral("10.0.0.5"));
    ayarYaz(klasor, QStringLiteral("kullanici"), QStringLiteral("muayenehane"));
    // Starts the whole program on the practice with the store that is never available.
    app::Baslangic uyg(klasor, std::make_unique<BellekKasasi>(), &m_mesajlar);
    QVERIFY(uyg.basla());
    auto *giris = uyg.pencereler().giris.get();
    QTest::keyClicks(bul<QLineEdit>(giris, "kullan"), QStringLiteral("ayse"));
    QTest::keyClicks(bul<QLineEdit>(giris, "Password"), QStringLiteral("ayse-sifre"));
    QTest::keyClick(bul<QLineEdit>(giris, "Password"), Qt::Key_Return);
    // Logging in as ayse opens the board, whose menu holds the settings item.
    QVERIFY(uyg.pencereler().anamenu->isVisible());

    QAction *oge =
        uyg.pencereler().anamenu->gezinmeEylemi(frontdesk::Tanamenuf::Gezinme::VeritabaniAyarlari);
    QVERIFY(oge->isEnabled());
    oge->trigger();
    auto *p = uyg.pencereler().veritabaniAyarlari.get();
    QVERIFY(p->isVisible());
    auto *sayfalar = bul<QStackedWidget>(p, "sayfalar");
    // Page 0 is the lock page and page 1 holds the settings.
    QCOMPARE(sayfalar->currentIndex(), 0);
    test::goruntuKaydet(p, QStringLiteral("veritabaniayarlari-kilit"));

    QTest::keyClicks(bul<QLineEdit>(p, "masterEdit"), QStringLiteral("yanlis"));
    bul<QPushButton>(p, "masterBut")->click();
    QCOMPARE(sayfalar->currentIndex(), 0);
    QVERIFY(m_mesajlar.sonMetin().startsWith(QStringLiteral("Master Şifreyi yanlış girdiniz!")));
    // A wrong password also clears the field.
    QVERIFY(bul<QLineEdit>(p, "masterEdit")->text().isEmpty());

    QTest::keyClicks(bul<QLineEdit>(p, "masterEdit"), QStringLiteral("usta"));
    bul<QPushButton>(p, "masterBut")->click();
    QCOMPARE(sayfalar->currentIndex(), 1);
    // The server's settings show while the practice runs on its files, greyed out.
    QVERIFY(bul<QRadioButton>(p, "sqliteRadio")->isChecked());
    QCOMPARE(bul<QLineEdit>(p, "sunucuEdit")->text(), QStringLiteral("10.0.0.5"));
    QVERIFY(!bul<QLineEdit>(p, "sunucuEdit")->isEnabled());
    bul<QRadioButton>(p, "pgRadio")->click();
    QVERIFY(bul<QLineEdit>(p, "sunucuEdit")->isEnabled());
    QVERIFY(bul<QPushButton>(p, "tasiBut")->isEnabled());
    QVERIFY(!bul<QLineEdit>(p, "sertifikaEdit")->isEnabled());
    // Takes screenshots at two common screen sizes and at the window's preferred size, the last
    // capped at 1920×1080; file names carry the width.
    for (const QSize &boyut : {QSize(1366, 768), QSize(1920, 1080), p->sizeHint()}) {
        p->resize(boyut.boundedTo(QSize(1920, 1080)));
        test::goruntuKaydet(p, QStringLiteral("veritabaniayarlari-%1").arg(boyut.width()));
    }

    // Opened again, it asks again.
    p->hide();
    // Reopening goes back to page 0.
    oge->trigger();
    QCOMPARE(sayfalar->currentIndex(), 0);
    // Hides the board so no top-level window stays open after the test.
    uyg.pencereler().anamenu->hide();
}

// Settings saved from the board's window end the program as they say, without the board's
// "are you sure" (whose "Hayır" would leave the board on closed connections).
void VeritabaniAyarlariTesti::yenidenBaslatmaSormadanKapatir()
{
    const QString klasor = pratik();
    app::Baslangic uyg(klasor, std::make_unique<BellekKasasi>(), &m_mesajlar);
    QVERIFY(uyg.basla());
    auto *giris = uyg.pencereler().giris.get();
    QTest::keyClicks(bul<QLineEdit>(giris, "kullan"), QStringLiteral("ayse"));
    QTest::keyClicks(bul<QLineEdit>(giris, "Password"), QStringLiteral("ayse-sifre"));
    QTest::keyClick(bul<QLineEdit>(giris, "Password"), Qt::Key_Return);
    QVERIFY(uyg.pencereler().anamenu->isVisible());
    uyg.pencereler()
        .anamenu->gezinmeEylemi(frontdesk::Tanamenuf::Gezinme::VeritabaniAyarlari)
        ->trigger();
    auto *p = uyg.pencereler().veritabaniAyarlari.get();
    QTest::keyClicks(bul<QLineEdit>(p, "masterEdit"), QStringLiteral("usta"));
    bul<QPushButton>(p, "masterBut")->click();
    // A server nobody answers on: saved after the question, and the program must end.
    data::BaglantiAyari a;
    a.sunucu = QStringLiteral("127.0.0.1");
    // Port 1 on the local host: no server answers there, yet saving must still go through.
    a.port = 1;
    a.veritabani = QStringLiteral("pedivo");
    a.kullanici = QStringLiteral("muayenehane");
    sunucuyuYaz(p, a);
    // Queues Evet for the one question that saving asks; any other question would count in
    // beklenmeyenSorular.
    m_mesajlar.cevapla(Cevap::Evet);
    // The click must happen inside the event loop started below, because closing the program ends
    // that loop.
    QTimer::singleShot(0, p, [p] { bul<QPushButton>(p, "kaydetBut")->click(); });
    // If nothing ends the loop within 10 s, exit code 7 makes the comparison below fail instead of
    // leaving the test hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
    const int kod = QCoreApplication::exec();
    QCOMPARE(m_mesajlar.beklenmeyenSorular(), 0);
    QVERIFY2(m_mesajlar.sonMetin().contains(QStringLiteral("program şimdi kapanacak")),
             qPrintable(m_mesajlar.sonMetin()));
    // Code 0 shows the program ended the loop itself, not the timer.
    QCOMPARE(kod, 0);
    // The settings were saved before the program closed.
    QCOMPARE(ayar(klasor, QStringLiteral("motor")), QStringLiteral("postgresql"));
}

// Saving a server: Ayar.ini names it without the password, the password is in the user's
// pgpass file (owner-only) and the program is asked to start again; going back to the files
// keeps the server's settings for later.
void VeritabaniAyarlariTesti::sunucuAyarlariKaydedilir()
{
    if (!pgVar())
        QSKIP("PEDIVO_TEST_PG names no server");
    const QString klasor = pratik();
    // A practice already on the PostgreSQL server; its connection settings are used here.
    test::TestPratigi sunucudaki(data::Motor::PostgreSQL);
    data::BaglantiAyari a = sunucudaki.ayar();
    int yeniden = 0;
    auto p = pencere(klasor, &yeniden);
    sunucuyuYaz(p.get(), a);
    // No answer is queued: saving a reachable server asks nothing, as beklenmeyenSorular confirms.
    bul<QPushButton>(p.get(), "kaydetBut")->click();
    QCOMPARE(m_mesajlar.beklenmeyenSorular(), 0);
    QCOMPARE(yeniden, 1);
    QVERIFY(m_mesajlar.sonMetin().contains(QStringLiteral("program şimdi kapanacak")));
    {
        QSettings ini(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("veritabani/motor")).toString(),
                 QStringLiteral("postgresql"));
        QCOMPARE(ini.value(QStringLiteral("veritabani/sema_oneki")).toString(), a.semaOneki);
        QCOMPARE(ini.value(QStringLiteral("veritabani/tls_kipi")).toString(),
                 QStringLiteral("disable"));
        // No key name contains sifre, so the password is not in Ayar.ini.
        QVERIFY(!ini.allKeys().join(' ').contains(QStringLiteral("sifre")));
    }
    const QString pgpass = m_tmp.filePath(QStringLiteral("pgpass"));
    // After masking out the User flags, which mirror the owner's for the file's owner, exactly
    // owner read and write must remain, i.e. mode 0600.
    QCOMPARE(QFileInfo(pgpass).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // The saved settings open the practice with the password from the file alone.
    data::BaglantiAyari kayitli = data::BaglantiAyari::pratikten(klasor);
    // The settings carry no password and PGPASSWORD was unset in init, so a successful test
    // connection proves the pgpass entry works.
    QVERIFY(kayitli.sifre.isEmpty());
    QCOMPARE(data::BaglantiSinamasi::dene(kayitli).tur, data::SinamaSonucu::Tur::Tamam);

    // Back to the files: asked for no server, the server's settings kept.
    p = pencere(klasor, &yeniden);
    QVERIFY(bul<QRadioButton>(p.get(), "pgRadio")->isChecked());
    bul<QRadioButton>(p.get(), "sqliteRadio")->click();
    bul<QPushButton>(p.get(), "kaydetBut")->click();
    QCOMPARE(ayar(klasor, QStringLiteral("motor")), QStringLiteral("sqlite"));
    // The server address stays in Ayar.ini although the engine is now sqlite.
    QCOMPARE(ayar(klasor, QStringLiteral("sunucu")), a.sunucu);
}

// "Bağlantıyı Dene" tells the result in a message and beside the buttons; a server without
// the practice's schemas is offered the move.
void VeritabaniAyarlariTesti::baglantiyiDene()
{
    if (!pgVar())
        QSKIP("PEDIVO_TEST_PG names no server");
    const QString klasor = pratik();
    int yeniden = 0;
    auto p = pencere(klasor, &yeniden);
    data::BaglantiAyari a = testSunucusu(klasor);
    // A fresh setting with a wrong password, which the server must reject.
    a.sifre = QStringLiteral("yanlis");
    sunucuyuYaz(p.get(), a);
    bul<QPushButton>(p.get(), "denemeBut")->click();
    QVERIFY2(m_mesajlar.sonMetin().contains(QStringLiteral("kabul etmedi")),
             qPrintable(m_mesajlar.sonMetin()));
    // The rejection is shown with the error icon.
    QCOMPARE(m_mesajlar.kayitlar().last().simge, common::Simge::Hata);

    // A fresh prefix, so the server holds none of this practice's schemas and the move is offered.
    a = testSunucusu(klasor);
    sunucuyuYaz(p.get(), a);
    bul<QPushButton>(p.get(), "denemeBut")->click();
    QVERIFY(m_mesajlar.sonMetin().contains(QStringLiteral("Verileri Sunucuya Taşı")));
    // The label beside the buttons shows the same text as the message.
    QCOMPARE(bul<QLabel>(p.get(), "sonucLabel")->text(), m_mesajlar.sonMetin());
    test::goruntuKaydet(p.get(), QStringLiteral("veritabaniayarlari-dene"));
    // Trying a connection asked for no restart.
    QCOMPARE(yeniden, 0);
}

// The move from the window: asked once, the practice is on the server afterwards and the
// program is asked to start again; a server that already holds data is refused and the
// practice stays on its files.
void VeritabaniAyarlariTesti::verileriSunucuyaTasi()
{
    if (!pgVar())
        QSKIP("PEDIVO_TEST_PG names no server");
    const QString klasor = pratik();
    const data::BaglantiAyari a = testSunucusu(klasor);
    // Drops the prefix's schemas when the test leaves, including when a failed check returns
    // early.
    const auto temizle = qScopeGuard([&] { semalariSil(a); });
    int yeniden = 0;
    auto p = pencere(klasor, &yeniden);
    sunucuyuYaz(p.get(), a);
    // Evet answers the move's single question.
    m_mesajlar.cevapla(Cevap::Evet);
    bul<QPushButton>(p.get(), "tasiBut")->click();
    QCOMPARE(m_mesajlar.beklenmeyenSorular(), 0);
    QVERIFY2(m_mesajlar.sonMetin().startsWith(QStringLiteral("Veriler sunucuya taşındı")),
             qPrintable(m_mesajlar.sonMetin()));
    // The move asked for exactly one restart.
    QCOMPARE(yeniden, 1);
    QCOMPARE(ayar(klasor, QStringLiteral("motor")), QStringLiteral("postgresql"));

    // A second practice into the same schemas.
    const QString ikinci = pratik();
    m_mesajlar.temizle();
    auto p2 = pencere(ikinci, &yeniden);
    sunucuyuYaz(p2.get(), a);
    m_mesajlar.cevapla(Cevap::Evet);
    bul<QPushButton>(p2.get(), "tasiBut")->click();
    QVERIFY2(m_mesajlar.sonMetin().contains(QStringLiteral("zaten veri var")),
             qPrintable(m_mesajlar.sonMetin()));
    // Still 1: the refused move asked for no restart.
    QCOMPARE(yeniden, 1);
    // No motor key was written for the second practice, which stays on its files.
    QVERIFY(ayar(ikinci, QStringLiteral("motor")).isEmpty());
}

// `--move-to-server` on a year of demo practice: every table equal, Ayar.ini switched, exit 0;
// again into the same schemas: refused with a message and a non-zero exit.
void VeritabaniAyarlariTesti::komutSatirindanTasima()
{
    if (!pgVar())
        QSKIP("PEDIVO_TEST_PG names no server");
    const QString klasor = m_tmp.path() + QStringLiteral("/demo");
    QProcess olustur;
    // One demo year with a fixed seed, so each run builds the same data; up to five minutes are
    // allowed.
    olustur.start(QStringLiteral(PEDIVO_PROGRAMI),
                  {QStringLiteral("--data-dir"), klasor, QStringLiteral("--init"),
                   QStringLiteral("--demo"), QStringLiteral("1"), QStringLiteral("--seed"),
                   QStringLiteral("7")});
    QVERIFY(olustur.waitForFinished(300000));
    QCOMPARE(olustur.exitCode(), 0);

    const data::BaglantiAyari a = testSunucusu(klasor);
    const auto temizle = qScopeGuard([&] { semalariSil(a); });
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    // The command line takes no password, so it is handed over through PGPASSWORD, which libpq
    // reads.
    ortam.insert(QStringLiteral("PGPASSWORD"), a.sifre);
    const QStringList argumanlar{QStringLiteral("--data-dir"),
                                 klasor,
                                 QStringLiteral("--move-to-server"),
                                 QStringLiteral("--server"),
                                 a.sunucu,
                                 QStringLiteral("--port"),
                                 QString::number(a.port),
                                 QStringLiteral("--database"),
                                 a.veritabani,
                                 QStringLiteral("--user"),
                                 a.kullanici,
                                 QStringLiteral("--schema-prefix"),
                                 a.semaOneki,
                                 QStringLiteral("--tls-mode"),
                                 QStringLiteral("disable")};
    QProcess tasi;
    tasi.setProcessEnvironment(ortam);
    tasi.start(QStringLiteral(PEDIVO_PROGRAMI), argumanlar);
    // Up to ten minutes are allowed for the move; on failure, the message shows both output
    // streams.
    QVERIFY(tasi.waitForFinished(600000));
    const QString cikti = QString::fromUtf8(tasi.readAllStandardOutput());
    QVERIFY2(tasi.exitCode() == 0, qPrintable(cikti + tasi.readAllStandardError()));
    QVERIFY(cikti.contains(QStringLiteral("Veriler sunucuya taşındı")));
    // One line per table, each "<file rows> = <server rows>"; the demo's examinations arrived.
    const QRegularExpression satir(QStringLiteral("^  (\\S+)\\.(\\S+): (\\d+) = (\\d+), "),
                                   QRegularExpression::MultilineOption);
    int tablolar = 0;
    for (auto it = satir.globalMatch(cikti); it.hasNext();) {
        const auto m = it.next();
        QCOMPARE(m.captured(3), m.captured(4));
        if (m.captured(2) == QLatin1String("muayene"))
            QVERIFY(m.captured(3).toInt() > 1000);
        ++tablolar;
    }
    // More than 20 table lines, which also shows the expression matched the report at all.
    QVERIFY(tablolar > 20);
    QCOMPARE(ayar(klasor, QStringLiteral("motor")), QStringLiteral("postgresql"));

    // Switched back to sqlite, so the second run starts from files again and tries the same move.
    ayarYaz(klasor, QStringLiteral("motor"), QStringLiteral("sqlite"));
    QProcess tekrar;
    tekrar.setProcessEnvironment(ortam);
    tekrar.start(QStringLiteral(PEDIVO_PROGRAMI), argumanlar);
    QVERIFY(tekrar.waitForFinished(600000));
    // The schemas already hold data, so the run must give a non-zero exit, put its message on
    // standard error and leave Ayar.ini on sqlite.
    QVERIFY(tekrar.exitCode() != 0);
    QVERIFY(QString::fromUtf8(tekrar.readAllStandardError())
                .contains(QStringLiteral("zaten veri var")));
    QCOMPARE(ayar(klasor, QStringLiteral("motor")), QStringLiteral("sqlite"));
}

// A full QApplication main, which the widgets need.
QTEST_MAIN(VeritabaniAyarlariTesti)
#include "tst_veritabaniayarlari.moc"
