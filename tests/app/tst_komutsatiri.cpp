// The program's command line as a Linux user meets it: --help, --version, --init on a new and
// on a complete practice folder, and a practice folder that is only partly there.

#include "testdestek.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Runs the built program as a child process and checks its exit code, standard output and standard
// error for each command-line case. calistir starts the program with the given arguments and
// environment and gathers the three results into a Cikti. durum snapshots every entry under a
// folder. Two snapshots taken around a run are compared as maps, which shows whether the run
// created, removed, re-permissioned or rewrote anything. The tests build their folders in a
// QTemporaryDir, run --init once to get a complete practice, then damage or alter it, run again
// and compare.
struct Cikti {
    int kod = -1;
    QString out;
    QString err;
};

Cikti calistir(const QStringList &arg,
               const QProcessEnvironment &ortam = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(QStringLiteral(PEDIVO_PROGRAMI), arg);
    // Waits at most two minutes. Only a normal exit yields the program's own code; a crash gives
    // kod -1, which no test expects.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Path → (permissions, content hash, modification time) of everything under a folder.
QMap<QString, QString> durum(const QString &klasor)
{
    QMap<QString, QString> m;
    // Hidden entries are included and subfolders are walked, so files inside Data and AnaData are
    // covered; the root folder itself is never an entry.
    QDirIterator it(klasor, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        struct stat st {};
        ::stat(QFile::encodeName(yol).constData(), &st);
        QString ozet;
        QFile f(yol);
        // Only regular files that can be opened get a SHA-256 hash; folders keep an empty one.
        if (QFileInfo(yol).isFile() && f.open(QIODevice::ReadOnly))
            ozet = QString::fromLatin1(
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        // The key is the path relative to the folder, e.g. "Data/Pedivo.db". The value is the
        // octal permission bits, the hash and the modification time in nanoseconds: a 0600 file
        // gives "600 <hex> <ns>", and a 0700 folder gives "700  <ns>" with the empty hash between
        // two spaces. Any rewrite moves the nanosecond time, so equal maps mean nothing was
        // touched.
        m[QDir(klasor).relativeFilePath(yol)] =
            QStringLiteral("%1 %2 %3")
                .arg(st.st_mode & 0777, 0, 8)
                .arg(ozet)
                .arg(qint64(st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL));
    }
    return m;
}

} // namespace

class KomutSatiriTesti : public QObject {
    Q_OBJECT
private slots:
    void yardimVeSurum()
    {
        // --help must exit 0 and mention both options the other tests rely on.
        const Cikti y = calistir({QStringLiteral("--help")});
        QCOMPARE(y.kod, 0);
        QVERIFY(y.out.contains(QStringLiteral("--data-dir")));
        QVERIFY(y.out.contains(QStringLiteral("--init")));

        const Cikti s = calistir({QStringLiteral("--version")});
        QCOMPARE(s.kod, 0);
        // --version prints the program name and a space before its version.
        QVERIFY(s.out.startsWith(QStringLiteral("pedivo ")));

        // An unknown option fails with a non-zero exit and names the option on standard error.
        const Cikti h = calistir({QStringLiteral("--bilinmeyen")});
        QVERIFY(h.kod != 0);
        QVERIFY(h.err.contains(QStringLiteral("bilinmeyen")));
    }

    void initEksiksizKlasorOlusturur()
    {
        QTemporaryDir tmp;
        // The practice folder does not exist yet, so --init must create the folder as well as its
        // contents.
        const QString klasor = tmp.path() + QStringLiteral("/muayenehane");
        const Cikti c = calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")});
        QCOMPARE(c.kod, 0);

        const QStringList beklenen = {QStringLiteral("Data/Pedivo.db"),
                                      QStringLiteral("AnaData/Kasa.db"),
                                      QStringLiteral("AnaData/CekSenet.db"),
                                      QStringLiteral("Kasa.db"),
                                      QStringLiteral("Yedek"),
                                      QStringLiteral("ygiris"),
                                      QStringLiteral("ykasa"),
                                      QStringLiteral("yasikart")};
        // Each listed path must exist after the first run; QVERIFY2 reports the missing one.
        for (const QString &b : beklenen)
            QVERIFY2(QFileInfo::exists(klasor + QLatin1Char('/') + b), qPrintable(b));

        // Only the owner may read the children's records.
        const auto d = durum(klasor);
        // Every entry below the folder must be 700 if it is a folder and 600 otherwise; the
        // failure message names the entry and its actual bits.
        for (auto it = d.begin(); it != d.end(); ++it) {
            // The first space-separated field of durum's value is the octal mode.
            const QString izin = it.value().section(QLatin1Char(' '), 0, 0);
            const bool klasorMu = QFileInfo(klasor + QLatin1Char('/') + it.key()).isDir();
            QVERIFY2(izin == (klasorMu ? QStringLiteral("700") : QStringLiteral("600")),
                     qPrintable(it.key() + QLatin1Char(' ') + izin));
        }
        // durum does not list the root folder itself, so its group and other read bits are checked
        // separately.
        QCOMPARE(QFileInfo(klasor).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());

        // The help texts are the program's, not empty files.
        QFile yardim(klasor + QStringLiteral("/ymuayene"));
        QVERIFY(yardim.open(QIODevice::ReadOnly));
        // More than 200 bytes rules out an empty or placeholder file.
        QVERIFY(yardim.size() > 200);

        // Running it again on a complete folder changes nothing at all.
        const Cikti ikinci =
            calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")});
        QCOMPARE(ikinci.kod, 0);
        // The maps are equal down to hashes and nanosecond times, so the second run wrote,
        // created, removed and re-permissioned nothing.
        QCOMPARE(durum(klasor), d);
    }

    void initEksikParcalariTamamlar()
    {
        QTemporaryDir tmp;
        // Here the folder already exists and is empty, unlike the fresh subfolder of the previous
        // test.
        const QString klasor = tmp.path();
        QCOMPARE(calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")}).kod, 0);
        // The snapshot is taken before the two removals, so Data/Pedivo.db's entry can be compared
        // after the repair.
        auto once = durum(klasor);
        // QFile::remove returns true only if the file was there, so these checks also prove the
        // first run created both files.
        QVERIFY(QFile::remove(klasor + QStringLiteral("/ygrafik")));
        QVERIFY(QFile::remove(klasor + QStringLiteral("/AnaData/CekSenet.db")));

        QCOMPARE(calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")}).kod, 0);
        auto sonra = durum(klasor);
        QVERIFY(sonra.contains(QStringLiteral("ygrafik")));
        QVERIFY(sonra.contains(QStringLiteral("AnaData/CekSenet.db")));
        // The clinical database, which was there, is untouched.
        QCOMPARE(sonra.value(QStringLiteral("Data/Pedivo.db")),
                 once.value(QStringLiteral("Data/Pedivo.db")));
    }

    void ortamDegiskeniKlasoruBelirler()
    {
        QTemporaryDir tmp;
        auto ortam = QProcessEnvironment::systemEnvironment();
        // PEDIVO_HOME points at a subfolder that does not exist yet; with no --data-dir given, the
        // program must use it.
        ortam.insert(QStringLiteral("PEDIVO_HOME"), tmp.path() + QStringLiteral("/ev"));
        QCOMPARE(calistir({QStringLiteral("--init")}, ortam).kod, 0);
        QVERIFY(QFileInfo::exists(tmp.path() + QStringLiteral("/ev/Data/Pedivo.db")));
    }

    // A folder that is not a practice, or a practice with a damaged database, is said so and
    // left exactly as it was.
    void initYanlisKlasoreDokunmaz_data()
    {
        // hazirlik selects how the folder is spoiled; mesaj is text that must appear on standard
        // error.
        QTest::addColumn<QString>("hazirlik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("bozuk Pedivo.db") << "bozuk"
                                         << "Pedivo.db";
        QTest::newRow("WAL kipinde Pedivo.db") << "wal"
                                               << "WAL";
        QTest::newRow("ilgisiz dolu klasör") << "ilgisiz"
                                             << "muayenehane klasörü de değil";
        // A trigger hidden under a name of the engine's in the live database.
        QTest::newRow("gizli tetikleyici") << "tetik"
                                           << "fazla nesne: trigger sqlite_stat4";
    }
    void initYanlisKlasoreDokunmaz()
    {
        QFETCH(QString, hazirlik);
        QFETCH(QString, mesaj);
        QTemporaryDir tmp;
        const QString klasor = tmp.path();
        // A folder holding only an unrelated file, never initialised.
        if (hazirlik == QLatin1String("ilgisiz")) {
            QFile f(klasor + QStringLiteral("/tez.docx"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("tez");
        } else {
            QCOMPARE(calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")}).kod,
                     0);
            // Removing ygiris leaves the practice incomplete, so --init has something it would
            // otherwise add; the snapshot comparison shows it adds nothing.
            QVERIFY(QFile::remove(klasor + QStringLiteral("/ygiris")));
            if (hazirlik == QLatin1String("tetik")) {
                {
                    // The inner block destroys db before removeDatabase runs, because Qt expects
                    // no live QSqlDatabase on a connection it removes.
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                QStringLiteral("tetik"));
                    db.setDatabaseName(klasor + QStringLiteral("/Data/Pedivo.db"));
                    QVERIFY(db.open());
                    QSqlQuery q(db);
                    // writable_schema allows a row to be written straight into sqlite_schema,
                    // which is the only way to get an object named sqlite_stat4 here, since SQLite
                    // refuses such reserved names in ordinary statements.
                    QVERIFY(q.exec(QStringLiteral("PRAGMA writable_schema = ON")));
                    QVERIFY(q.exec(QStringLiteral(
                        "INSERT INTO sqlite_schema VALUES ('trigger', 'sqlite_stat4', "
                        "'hastasicil', 0, 'CREATE TRIGGER sqlite_stat4 AFTER INSERT ON "
                        "hastasicil BEGIN DELETE FROM hastasicil; END')")));
                    db.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("tetik"));
                // This case takes its own snapshot and run because it returns early; its checks
                // match the ones at the end.
                const auto once = durum(klasor);
                const Cikti c =
                    calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")});
                // Exit 1 marks a refused folder.
                QCOMPARE(c.kod, 1);
                QVERIFY2(c.err.contains(mesaj), qPrintable(c.err));
                QCOMPARE(durum(klasor), once);
                return;
            }
            QFile f(klasor + QStringLiteral("/Data/Pedivo.db"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (hazirlik == QLatin1String("bozuk")) {
                // The file is truncated and filled with 4096 'x' bytes, so it no longer starts
                // with SQLite's header.
                f.resize(0);
                f.write(QByteArray(4096, 'x'));
            } else {
                // Bytes 18 and 19 of the SQLite header are the write and read format versions; 2
                // in both marks WAL mode.
                f.seek(18);
                f.write("\x02\x02", 2);
            }
        }
        const auto once = durum(klasor);
        const Cikti c = calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")});
        QCOMPARE(c.kod, 1);
        QVERIFY2(c.err.contains(mesaj), qPrintable(c.err));
        // No success line containing hazır may be printed on standard output.
        QVERIFY(!c.out.contains(QStringLiteral("hazır")));
        QCOMPARE(durum(klasor), once);
    }

    void bosDataDirReddedilir()
    {
        // --data-dir is given an empty string as its value, rather than being left out.
        const Cikti c =
            calistir({QStringLiteral("--data-dir"), QString(), QStringLiteral("--init")});
        // Exit 2 here, distinct from the exit 1 of refused folders.
        QCOMPARE(c.kod, 2);
        QVERIFY2(c.err.contains(QStringLiteral("--data-dir boş")), qPrintable(c.err));
    }

    void varOlanKlasorSahibineOzelOlur()
    {
        QTemporaryDir tmp;
        const QString klasor = tmp.path();
        QCOMPARE(calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")}).kod, 0);
        // acik sets rwx for the owner and r-x for group and others, i.e. 0755 on Unix.
        const auto acik = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                          QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(klasor, acik));
        QVERIFY(QFile::setPermissions(klasor + QStringLiteral("/Data"), acik));
        QCOMPARE(calistir({QStringLiteral("--data-dir"), klasor, QStringLiteral("--init")}).kod, 0);
        // The second --init must strip every group and other bit from both folders; for example,
        // 0755 must lose its 055.
        for (const QString &k : {klasor, klasor + QStringLiteral("/Data")})
            QCOMPARE(QFileInfo(k).permissions() &
                         (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
                     QFile::Permissions());
    }

    void klasorYerineDosyaVerilirseTurkceHata()
    {
        QTemporaryDir tmp;
        QFile f(tmp.path() + QStringLiteral("/dosya"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The target lies beneath a regular file, so no folder can be made there; standard error
        // must carry the Turkish error text oluşturulamadı.
        const Cikti c = calistir({QStringLiteral("--data-dir"),
                                  f.fileName() + QStringLiteral("/alt"), QStringLiteral("--init")});
        QCOMPARE(c.kod, 1);
        QVERIFY(c.err.contains(QStringLiteral("oluşturulamadı")));
    }
};

// A QCoreApplication-based main, because these tests need no widgets.
QTEST_GUILESS_MAIN(KomutSatiriTesti)
#include "tst_komutsatiri.moc"
