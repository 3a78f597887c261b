// The server settings of the data layer: the user's password file (libpq's rules, written
// owner-only and atomically, other lines kept) and "Bağlantıyı Dene" against a real server
// (PEDIVO_TEST_PG), which names what is wrong in one Turkish sentence.

#include "data/baglantisinamasi.h"
#include "data/pgpassdosyasi.h"
#include "data/sema.h"
#include "data/sorgu.h"
#include "testdestek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <unistd.h>

using namespace pedivo;
using namespace pedivo::data;
using Tur = SinamaSonucu::Tur;

namespace {

// Returns an empty string when the file cannot be opened, so a file that is missing compares as
// empty.
QString oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Truncate replaces anything already in the file, so each test starts from exactly these bytes.
void yazDosya(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

// Builds the settings from the text in PEDIVO_TEST_PG, passing the system temp folder as the
// second argument.
BaglantiAyari testSunucusu()
{
    return BaglantiAyari::pgMetninden(qEnvironmentVariable("PEDIVO_TEST_PG"), QDir::tempPath());
}

} // namespace

// Slots that need a real server skip when PEDIVO_TEST_PG is empty; the escaping and file tests run
// without one.
class TstSunucuAyari : public QObject {
    Q_OBJECT

private slots:
    void kacirma_data();
    void kacirma();
    void sifreDosyasi();
    void sifreDosyasiYazilamazsaEskisiKalir();
    void libpqDosyayiOkur();
    void baglantiyiDene_data();
    void baglantiyiDene();
};

// Each colon becomes backslash-colon and each backslash becomes two backslashes, and other letters
// are left alone: ş, colon, backslash, ğ becomes ş\:\\ğ.
void TstSunucuAyari::kacirma_data()
{
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yazilan");
    QTest::newRow("düz") << "pedivo"
                         << "pedivo";
    QTest::newRow("iki nokta") << "a:b"
                               << "a\\:b";
    QTest::newRow("ters bölü") << "a\\b"
                               << "a\\\\b";
    QTest::newRow("ikisi ve Türkçe") << "ş:\\ğ"
                                     << "ş\\:\\\\ğ";
}

void TstSunucuAyari::kacirma()
{
    QFETCH(QString, alan);
    QFETCH(QString, yazilan);
    QCOMPARE(PgPassDosyasi::kacir(alan), yazilan);
}

// Other lines stay as they were, the practice's line is replaced in place or put before the
// first line that would otherwise answer for the same server, and the file is the owner's only.
void TstSunucuAyari::sifreDosyasi()
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("pgpass"));
    // The file starts with a comment line, a line for another host, and a wildcard line for user
    // pedivo that would match any server.
    yazDosya(yol, "# benim satırlarım\n"
                  "yedek:5432:*:ali:gizli\n"
                  "*:*:*:pedivo:genel\n");
    // Group and other get read access so the test can check that yaz narrows the file to the
    // owner.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);

    // libpq takes the first matching line, so the new sunucu:5433 line has to come before the
    // wildcard line; the password p:a\ss is written escaped as p\:a\\ss.
    PgPassDosyasi::yaz(QStringLiteral("sunucu"), 5433, QStringLiteral("pedivo"),
                       QStringLiteral("pedivo"), QStringLiteral("p:a\\ss"), yol);
    QCOMPARE(oku(yol), QStringLiteral("# benim satırlarım\n"
                                      "yedek:5432:*:ali:gizli\n"
                                      "sunucu:5433:pedivo:pedivo:p\\:a\\\\ss\n"
                                      "*:*:*:pedivo:genel\n"));
    // The user bits mirror the owner bits for the file's own owner, so they are masked out; only
    // owner read and write may remain, with no group or other bits.
    QCOMPARE(QFileInfo(yol).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // oku finds the line by its four fields and returns the password unescaped.
    QCOMPARE(PgPassDosyasi::oku(QStringLiteral("sunucu"), 5433, QStringLiteral("pedivo"),
                                QStringLiteral("pedivo"), yol),
             std::optional<QString>(QStringLiteral("p:a\\ss")));

    // A new password replaces the line where it stands; nothing is left beside the file.
    PgPassDosyasi::yaz(QStringLiteral("sunucu"), 5433, QStringLiteral("pedivo"),
                       QStringLiteral("pedivo"), QStringLiteral("yeni"), yol);
    // Index 2 is the third line, where the earlier password stood.
    QCOMPARE(oku(yol).split(QLatin1Char('\n')).at(2),
             QStringLiteral("sunucu:5433:pedivo:pedivo:yeni"));
    // Hidden files are listed too, so a temporary or backup file left in the folder would fail
    // this.
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pgpass"});

    // Another port is another server: a line of its own at the end.
    PgPassDosyasi::yaz(QStringLiteral("sunucu"), 6000, QStringLiteral("x"), QStringLiteral("veli"),
                       QStringLiteral("v"), yol);
    // No earlier line answers for user veli, since the wildcard line names pedivo, so the new line
    // is added at the end.
    QVERIFY(oku(yol).endsWith(QStringLiteral("sunucu:6000:x:veli:v\n")));

    // An empty password takes the line out.
    PgPassDosyasi::yaz(QStringLiteral("sunucu"), 5433, QStringLiteral("pedivo"),
                       QStringLiteral("pedivo"), QString(), yol);
    QVERIFY(!oku(yol).contains(QStringLiteral("sunucu:5433")));
    QVERIFY(oku(yol).contains(QStringLiteral("*:*:*:pedivo:genel")));

    // A password cannot end a line in the middle.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi,
                             PgPassDosyasi::yaz(QStringLiteral("s"), 1, QStringLiteral("d"),
                                                QStringLiteral("u"), QStringLiteral("a\nb"), yol));
}

// A folder that cannot be written leaves the old file whole.
void TstSunucuAyari::sifreDosyasiYazilamazsaEskisiKalir()
{
    // Permission bits do not stop root, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("pgpass"));
    yazDosya(yol, "a:1:b:c:d\n");
    // Read and search only: nothing new can be created in the folder, so yaz must throw without
    // touching the file.
    QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(VeriHatasi,
                             PgPassDosyasi::yaz(QStringLiteral("s"), 1, QStringLiteral("d"),
                                                QStringLiteral("u"), QStringLiteral("p"), yol));
    // Write access comes back so QTemporaryDir can delete the folder's entries when it is
    // destroyed.
    QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(oku(yol), QStringLiteral("a:1:b:c:d\n"));
}

// What the file holds is what libpq uses: a connection without a password gets in.
void TstSunucuAyari::libpqDosyayiOkur()
{
    if (qEnvironmentVariable("PEDIVO_TEST_PG").isEmpty())
        QSKIP("PEDIVO_TEST_PG names no server");
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("pgpass"));
    BaglantiAyari a = testSunucusu();
    const QString sifre = a.sifre;
    // With the password taken out of the settings, only the password file can supply it.
    a.sifre.clear();
    // A prefix with no schemas behind it, so an accepted login ends at SemaYok instead of Tamam.
    a.semaOneki = QStringLiteral("sema_oneki_yok_");
    // PGPASSFILE sends libpq to the temporary file, and unsetting PGPASSWORD stops the environment
    // from supplying the password.
    qputenv("PGPASSFILE", QFile::encodeName(yol));
    qunsetenv("PGPASSWORD");
    // Before the file holds the line, the server refuses the login.
    QCOMPARE(BaglantiSinamasi::dene(a).tur, Tur::SifreYanlis);
    PgPassDosyasi::yaz(a.sunucu, a.port, a.veritabani, a.kullanici, sifre, yol);
    const SinamaSonucu s = BaglantiSinamasi::dene(a);
    // Unset before the comparison, so a failing QCOMPARE does not leave the variable set for later
    // tests.
    qunsetenv("PGPASSFILE");
    QCOMPARE(s.tur, Tur::SemaYok);
}

// Each row gives a case key, the expected result kind as an int, and text the user's sentence must
// contain.
void TstSunucuAyari::baglantiyiDene_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<QString>("metindeGecen");
    QTest::newRow("yanlış port") << "port" << int(Tur::Ulasilamadi) << "ulaşılamadı";
    QTest::newRow("yanlış şifre") << "sifre" << int(Tur::SifreYanlis) << "kabul etmedi";
    QTest::newRow("olmayan veritabanı") << "veritabani" << int(Tur::VeritabaniYok) << "yok";
    QTest::newRow("yetkisiz: şema oluşturamaz") << "yetki" << int(Tur::YetkiYok) << "yetkisi yok";
    QTest::newRow("yetkisiz: başkasının şeması") << "rol" << int(Tur::YetkiYok) << "yetkisi yok";
    QTest::newRow("TLS istenir, sunucuda yok") << "tls" << int(Tur::TlsHatasi) << "TLS";
    QTest::newRow("şemalar yok") << "bos" << int(Tur::SemaYok) << "Verileri Sunucuya Taşı";
    QTest::newRow("daha yeni program") << "yeni" << int(Tur::SemaYeni) << "güncelleyin";
    QTest::newRow("eksik kullanıcı") << "eksik" << int(Tur::EksikAyar) << "kullanıcı";
    // The message must quote the mistyped mode and list the modes that are accepted.
    QTest::newRow("yanlış yazılmış TLS kipi")
        << "tlsyazim" << int(Tur::EksikAyar) << "verify-ful (disable, require ya da verify-full";
    QTest::newRow("tamam") << "tamam" << int(Tur::Tamam) << "başarılı";
}

void TstSunucuAyari::baglantiyiDene()
{
    if (qEnvironmentVariable("PEDIVO_TEST_PG").isEmpty())
        QSKIP("PEDIVO_TEST_PG names no server");
    QFETCH(QString, durum);
    QFETCH(int, beklenen);
    QFETCH(QString, metindeGecen);

    BaglantiAyari a = testSunucusu();
    // Eight random hex digits give a fresh prefix each run, so no schemas exist under it unless a
    // case makes them.
    a.semaOneki = QStringLiteral("sema_oneki_") +
                  QUuid::createUuid().toString(QUuid::Id128).left(8) + QLatin1Char('_');
    std::unique_ptr<test::TestPratigi> pratik;
    QString silinecekRol;
    if (durum == QLatin1String("port")) {
        // Port 1, where no server is expected to answer.
        a.port = 1;
    } else if (durum == QLatin1String("sifre")) {
        a.sifre = QStringLiteral("yanlis-sifre");
    } else if (durum == QLatin1String("veritabani")) {
        a.veritabani = QStringLiteral("boyle_bir_veritabani_yok");
    } else if (durum == QLatin1String("yetki")) {
        // The test role may connect to the server's own database but create nothing there.
        a.veritabani = QStringLiteral("postgres");
        SunucuBaglantisi b(a);
        // The case only means something if the test role lacks CREATE on that database.
        if (Sorgu(b.db(), QStringLiteral("SELECT has_database_privilege('postgres', 'CREATE')"))
                .tekDeger(QStringLiteral("test"))
                .toBool())
            QSKIP("the test role may create schemas in every database");
    } else if (durum == QLatin1String("rol")) {
        // A second role, with no rights on the practice made by the test role.
        pratik = std::make_unique<test::TestPratigi>(Motor::PostgreSQL);
        const BaglantiAyari p = pratik->ayar();
        silinecekRol =
            QStringLiteral("sema_oneki_rol_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        QSqlQuery q(pratik->ana());
        if (!q.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'rol-sifre'").arg(silinecekRol)))
            QSKIP("the test role may not create roles (CREATEROLE); no second role to try");
        // CONNECT is granted so the second role can log in and the failure comes from missing
        // rights on the practice's schemas.
        q.exec(
            QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(p.veritabani, silinecekRol));
        // The practice's own prefix, so the schemas exist but belong to the test role.
        a.semaOneki = p.semaOneki;
        a.kullanici = silinecekRol;
        a.sifre = QStringLiteral("rol-sifre");
    } else if (durum == QLatin1String("tls")) {
        SunucuBaglantisi b(a);
        if (Sorgu(b.db(), QStringLiteral("SELECT current_setting('ssl')"))
                .tekDeger(QStringLiteral("test"))
                .toString() == QLatin1String("on"))
            QSKIP("the test server speaks TLS");
        // Asking for TLS from a server that has ssl off must fail as a TLS error.
        a.tlsKipi = QStringLiteral("require");
    } else if (durum == QLatin1String("eksik")) {
        a.kullanici.clear();
    } else if (durum == QLatin1String("tlsyazim")) {
        a.tlsKipi = QStringLiteral("verify-ful");
    } else if (durum == QLatin1String("tamam") || durum == QLatin1String("yeni")) {
        pratik = std::make_unique<test::TestPratigi>(Motor::PostgreSQL);
        a.semaOneki = pratik->ayar().semaOneki;
        // Marks the schema with a version one above the program's own, which must give SemaYeni.
        if (durum == QLatin1String("yeni"))
            calistir(pratik->ana(),
                     QStringLiteral("COMMENT ON SCHEMA %1 IS 'pedivo-sema %2'")
                         .arg(a.semaAdi(Dosya::Ana))
                         .arg(sema::kSurum + 1),
                     QStringLiteral("test"));
    }

    const SinamaSonucu s = BaglantiSinamasi::dene(a, 5);
    // The role is cleaned up before the checks, because a failing QVERIFY returns at once; CONNECT
    // is revoked first since PostgreSQL will not drop a role that still holds privileges.
    if (!silinecekRol.isEmpty()) {
        QSqlQuery q(pratik->ana());
        q.exec(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM %2")
                   .arg(a.veritabani, silinecekRol));
        q.exec(QStringLiteral("DROP ROLE %1").arg(silinecekRol));
    }
    // On failure the output shows both the user's sentence and the engine's text.
    QVERIFY2(int(s.tur) == beklenen, qPrintable(s.metin + QStringLiteral(" / ") + s.motorMetni));
    QVERIFY2(s.metin.contains(metindeGecen), qPrintable(s.metin));
}

// Runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstSunucuAyari)
#include "tst_sunucuayari.moc"
