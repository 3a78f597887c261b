// Moving a practice's SQLite files onto a PostgreSQL server (PEDIVO_TEST_PG): every table of
// every file arrives whole (row counts and checksums), the server's numbering continues after
// the files' keys, Ayar.ini is switched only when all agree, and a refusal or a failure half-way
// leaves the server's schemas and Ayar.ini as they were. The files are never changed.

#include "data/baglantisinamasi.h"
#include "data/pratikklasoru.h"
#include "data/satirsayaci.h"
#include "data/sema.h"
#include "data/sorgu.h"
#include "data/sunucuyatasima.h"
#include "testdestek.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace pedivo;
using namespace pedivo::data;

namespace {

// Each call gives a new schema prefix, so every test writes only to schemas of its own, and
// semalariSil with the same prefix removes only what that test made.
BaglantiAyari hedef(const QString &klasor)
{
    BaglantiAyari a = BaglantiAyari::pgMetninden(qEnvironmentVariable("PEDIVO_TEST_PG"), klasor);
    // The prefix is "sema_oneki_", then the first 8 hex digits of a new UUID, then '_'. Schema
    // names are this prefix plus the file's name, as in prefix + "pedivo" and prefix + "kasa2025".
    a.semaOneki = QStringLiteral("sema_oneki_") +
                  QUuid::createUuid().toString(QUuid::Id128).left(8) + QLatin1Char('_');
    return a;
}

// The bytes of every file of the practice's database folders.
QMap<QString, QByteArray> dosyaOzetleri(const QString &klasor)
{
    // Maps each file's full path to the SHA-256 of its bytes. Comparing two such maps catches a
    // file that was added, removed or changed in Data or AnaData.
    QMap<QString, QByteArray> m;
    for (const QString &alt : {QStringLiteral("Data"), QStringLiteral("AnaData")}) {
        QDirIterator it(QDir(klasor).filePath(alt), QDir::Files);
        while (it.hasNext()) {
            const QString yol = it.next();
            QFile f(yol);
            f.open(QIODevice::ReadOnly);
            m.insert(yol, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
    }
    return m;
}

QString ayarMotoru(const QString &klasor)
{
    // Gives an empty string when Ayar.ini has no veritabani/motor key. The tests read that as
    // Ayar.ini not having been switched to the server.
    return QSettings(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat)
        .value(QStringLiteral("veritabani/motor"))
        .toString();
}

QStringList semalar(const QSqlDatabase &db, const QString &onek)
{
    QStringList l;
    QSqlQuery q(db);
    // ORDER BY 1 sorts the names, so the lists can be compared with QCOMPARE.
    q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE :o ORDER BY 1"));
    q.bindValue(QStringLiteral(":o"), onek + QLatin1Char('%'));
    q.exec();
    while (q.next())
        l << q.value(0).toString();
    return l;
}

void semalariSil(const QSqlDatabase &db, const QString &onek)
{
    // CASCADE drops the tables inside each schema as well. Failures are not checked, because this
    // only cleans up.
    for (const QString &s : semalar(db, onek))
        QSqlQuery(db).exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(s));
}

// A yearly cash book beside Kasa.db, made from the practice's template.
void yillikKasa(const QString &klasor, int yil, const QString &tarih)
{
    // The yearly book is a copy of Kasa.db from the practice folder, so it has the cash tables and
    // gets moved as its own schema, e.g. kasa2025.
    const QString yol = QDir(klasor).filePath(QStringLiteral("AnaData/Kasa%1.db").arg(yil));
    QVERIFY(QFile::copy(QDir(klasor).filePath(QStringLiteral("Kasa.db")), yol));
    // Gives the owner read and write on the copy, so the INSERT below can write whatever
    // permissions the copy came with.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The connection gets its own name, "yil", so it does not replace the default connection.
        // The inner block ends db and q before removeDatabase, so no handle to the connection is
        // still alive when it is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("yil"));
        db.setDatabaseName(yol);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // One nakit row, dated by the caller. With "2024-02-30 00:00:00" SQLite keeps the text as
        // it is, while the server refuses it as a date.
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO nakit (islem_tarihi, borc_tutar, neden, "
                                         "aciklama) VALUES (:t, 150.75, 'Muayene', 'Devir')")));
        q.bindValue(QStringLiteral(":t"), tarih);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yil"));
}

// Rows whose values are easy to bend on the way: Turkish letters, quotes, trailing blanks,
// NULLs, binary zeros, doubles without a short decimal form, dates. The last patient is
// deleted, so SQLite has used a key no row holds any more.
void zorSatirlar(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral(
        "INSERT INTO hastasicil (hasta_kodu, adi, soyadi, resim, dogumtarihi, tckimlik, "
        "dogumkilo, alerji) VALUES (:k, :a, :s, :r, :d, :t, :kg, :al)")));
    // Columns in binding order: hasta_kodu, adi, soyadi, resim, dogumtarihi, tckimlik, dogumkilo,
    // alerji. "O'Neil " keeps its trailing blank for the checksum test later, and the picture
    // bytes include a zero byte.
    const QList<QVariantList> satirlar = {
        {"1", "Şükrü İğdır", "O'Neil ", QByteArray("\x00\x01\xff", 3), "2019-03-07 00:00:00",
         12345678901.0, 0.1 + 0.2, "çok\nsatırlı"},
        {"2", "Ayşe", "Öz", QVariant(), QVariant(), QVariant(), 3.25, QVariant()},
        {"3", "Silinecek", "Hasta", QVariant(), "2020-12-31 00:00:00", 1e-300, -2.5, ""},
    };
    for (const QVariantList &s : satirlar) {
        q.bindValue(QStringLiteral(":k"), s[0]);
        q.bindValue(QStringLiteral(":a"), s[1]);
        q.bindValue(QStringLiteral(":s"), s[2]);
        q.bindValue(QStringLiteral(":r"), s[3]);
        q.bindValue(QStringLiteral(":d"), s[4]);
        q.bindValue(QStringLiteral(":t"), s[5]);
        q.bindValue(QStringLiteral(":kg"), s[6]);
        q.bindValue(QStringLiteral(":al"), s[7]);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Three rows were inserted and patient 3 is now deleted. A new patient on the server must get
    // hid 4, not 3, which shows the numbering continues after the largest key SQLite ever gave.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu = '3'")));
    // The column is quoted because NOT is an SQL keyword.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral(
        "INSERT INTO gunluknot (tarih, \"not\") VALUES ('2024-05-01 00:00:00', 'Not: ağrı')")));
}

// A TCP forwarder on 127.0.0.1 in a thread of its own, between the move and the server, that
// can cut every link at once (the server then sees its client gone) and refuse new ones.
class Aktarici {
public:
    explicit Aktarici(int hedefPort) : m_hedefPort(hedefPort)
    {
        m_dinleyici = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_dinleyici, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_dinleyici, 16);
        socklen_t n = sizeof a;
        ::getsockname(m_dinleyici, reinterpret_cast<sockaddr *>(&a), &n);
        m_port = ntohs(a.sin_port);
        m_is = std::thread([this] { dongu(); });
    }
    // The loop sees m_dur within one 10 ms poll, so join returns soon. The pairs are closed only
    // after the thread has ended, so two threads never touch m_ciftler at once.
    ~Aktarici()
    {
        m_dur = true;
        m_is.join();
        for (const auto &[a, b] : m_ciftler) {
            ::close(a);
            ::close(b);
        }
        ::close(m_dinleyici);
    }
    int port() const { return m_port; }

    // Closes every link now; with `yenileriReddet` a new connection is closed as soon as it
    // arrives, until `ac`.
    void kes(bool yenileriReddet)
    {
        // m_reddet is set before the cut is asked for, so a connection arriving right after the
        // cut is already refused.
        m_reddet = yenileriReddet;
        // Each call asks for one more cut than the loop has carried out. It then waits until the
        // loop has closed every pair. When kes returns, no link opened before it is still open,
        // and the caller's next read or write on such a link fails.
        const int istek = ++m_kesIstegi;
        while (m_kesilen.load() < istek)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void ac() { m_reddet = false; }

private:
    // Only this thread touches m_ciftler while it runs. The test thread talks to it through the
    // atomic fields alone.
    void dongu()
    {
        std::vector<char> tampon(64 * 1024);
        while (!m_dur) {
            // A pending cut is carried out at the top of a round, before the sockets are polled
            // again.
            if (m_kesilen.load() < m_kesIstegi.load()) {
                for (const auto &[a, b] : m_ciftler) {
                    ::shutdown(a, SHUT_RDWR);
                    ::shutdown(b, SHUT_RDWR);
                    ::close(a);
                    ::close(b);
                }
                m_ciftler.clear();
                // Copying the request count means several kes calls made in the meantime are all
                // met by this one cut.
                m_kesilen = m_kesIstegi.load();
            }
            // Layout of fd: index 0 is the listener, and pair i has its client at 1+2i and its
            // server side at 2+2i. The reading loop below looks them up by these positions.
            std::vector<pollfd> fd{{m_dinleyici, POLLIN, 0}};
            for (const auto &[a, b] : m_ciftler) {
                fd.push_back({a, POLLIN, 0});
                fd.push_back({b, POLLIN, 0});
            }
            // The 10 ms time-out keeps m_dur and cut requests noticed even when no socket is
            // ready.
            if (::poll(fd.data(), fd.size(), 10) <= 0)
                continue;
            if (fd[0].revents & POLLIN) {
                const int istemci = ::accept(m_dinleyici, nullptr, nullptr);
                // A refused client is closed at once, so it sees its connection end as soon as it
                // is made.
                if (m_reddet) {
                    ::close(istemci);
                } else {
                    const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in h{};
                    h.sin_family = AF_INET;
                    h.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    h.sin_port = htons(quint16(m_hedefPort));
                    // If the server side cannot connect, the client is closed too, so it is never
                    // left half relayed.
                    if (::connect(sunucu, reinterpret_cast<sockaddr *>(&h), sizeof h) == 0) {
                        m_ciftler.push_back({istemci, sunucu});
                    } else {
                        ::close(istemci);
                        ::close(sunucu);
                    }
                }
            }
            std::vector<size_t> biten;
            for (size_t i = 0; i < m_ciftler.size(); ++i) {
                for (int yon = 0; yon < 2; ++yon) {
                    const pollfd &p = fd[1 + 2 * i + yon];
                    // POLLHUP and POLLERR also lead to a read. A peer that is gone then gives 0 or
                    // -1, and the pair is closed.
                    if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const int kaynak = yon == 0 ? m_ciftler[i].first : m_ciftler[i].second;
                    const int hedef = yon == 0 ? m_ciftler[i].second : m_ciftler[i].first;
                    const ssize_t n = ::read(kaynak, tampon.data(), tampon.size());
                    bool tamam = n > 0;
                    // Writes are repeated until all n bytes have gone, since one write may take
                    // only part of them.
                    for (ssize_t yazilan = 0; tamam && yazilan < n;) {
                        const ssize_t w =
                            ::write(hedef, tampon.data() + yazilan, size_t(n - yazilan));
                        tamam = w > 0;
                        yazilan += w;
                    }
                    // The break skips the pair's other direction, so each index enters biten at
                    // most once.
                    if (!tamam) {
                        biten.push_back(i);
                        break;
                    }
                }
            }
            // biten rises, so erasing from its end keeps the earlier indices valid. With biten {1,
            // 3}, pair 3 goes first, then pair 1.
            for (auto it = biten.rbegin(); it != biten.rend(); ++it) {
                ::close(m_ciftler[*it].first);
                ::close(m_ciftler[*it].second);
                m_ciftler.erase(m_ciftler.begin() + qsizetype(*it));
            }
        }
    }

    int m_hedefPort;
    int m_dinleyici = -1;
    int m_port = 0;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_reddet{false};
    std::atomic<int> m_kesIstegi{0};
    std::atomic<int> m_kesilen{0};
    // Each pair holds the accepted client socket first and the socket to the server second.
    std::vector<std::pair<int, int>> m_ciftler;
    std::thread m_is;
};

} // namespace

class TstSunucuyaTasima : public QObject {
    Q_OBJECT

private slots:
    // QSKIP in init skips the test function about to run, so every test here needs PEDIVO_TEST_PG.
    void init()
    {
        if (qEnvironmentVariable("PEDIVO_TEST_PG").isEmpty())
            QSKIP("PEDIVO_TEST_PG names no server");
    }
    void herTabloAyniVarir();
    void doluHedefReddedilir();
    void yaridaKalanTasimaGeriAlinir();
    void kopenBaglantidanSonraTemizlenir();
    void yarimKalanTasimaSorulupYenidenYapilir();
};

void TstSunucuyaTasima::herTabloAyniVarir()
{
    test::TestPratigi p(Motor::SQLite);
    zorSatirlar(p.ana());
    yillikKasa(p.klasor(), 2025, QStringLiteral("2025-01-01 00:00:00"));
    // The practice's connections are closed before the hashes are taken and before the move reads
    // the files.
    p.baglantilar().kapat();
    const auto once = dosyaOzetleri(p.klasor());
    const BaglantiAyari h = hedef(p.klasor());

    QStringList adimlar;
    // Records each step name the move reports and returns true every time. The test later checks
    // that at least one step came.
    const TasimaSonucu s =
        SunucuyaTasima::tasi(p.klasor(), h, [&](const QString &a, qint64, qint64) {
            adimlar << a;
            return true;
        });
    // A separate direct connection to the server, used for checks and for the cleanup guard. The
    // guard drops the schemas even when a QVERIFY returns early.
    SunucuBaglantisi sunucu(h);
    const auto temizle = qScopeGuard([&] { semalariSil(sunucu.db(), h.semaOneki); });

    QCOMPARE(s.semalar, (QStringList{h.semaOneki + "pedivo", h.semaOneki + "kasa",
                                     h.semaOneki + "kasa2025", h.semaOneki + "ceksenet"}));
    int tabloSayisi = 0;
    // Kasa is counted twice because the yearly book kasa2025 holds the same tables as Kasa.
    for (Dosya d : {Dosya::Ana, Dosya::Kasa, Dosya::Kasa, Dosya::CekSenet})
        tabloSayisi += int(sema::tablolar(d).size());
    QCOMPARE(s.tablolar.size(), tabloSayisi);
    // A non-empty source checksum is also required, so a comparison that checked nothing cannot
    // pass.
    for (const TabloKarsilastirmasi &c : s.tablolar)
        QVERIFY2(c.esitMi() && !c.kaynakOzet.isEmpty(), qPrintable(c.sema + "." + c.tablo));
    QVERIFY(!adimlar.isEmpty());

    // Nothing in the files changed; Ayar.ini names the server and holds no password.
    QCOMPARE(dosyaOzetleri(p.klasor()), once);
    QCOMPARE(ayarMotoru(p.klasor()), QStringLiteral("postgresql"));
    const BaglantiAyari yeni = BaglantiAyari::pratikten(p.klasor());
    QCOMPARE(yeni.semaOneki, h.semaOneki);
    QCOMPARE(yeni.veritabani, h.veritabani);
    QSettings ini(QDir(p.klasor()).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("veritabani"));
    for (const QString &anahtar : ini.childKeys())
        QVERIFY2(!anahtar.contains(QStringLiteral("sifre")) &&
                     !anahtar.contains(QStringLiteral("password")),
                 qPrintable(anahtar));

    // The program opens the server's practice; a new patient gets a number SQLite never gave.
    BaglantiAyari acilis = yeni;
    // Ayar.ini keeps no password, so the one from the move's settings is put back to open the
    // practice.
    acilis.sifre = h.sifre;
    Baglantilar b(acilis, QStringLiteral("-tasinan"));
    b.ac();
    QCOMPARE(Sorgu(b.ana(), QStringLiteral("SELECT adi FROM hastasicil WHERE hasta_kodu = '1'"))
                 .tekDeger(QStringLiteral("test"))
                 .toString(),
             QStringLiteral("Şükrü İğdır"));
    Sorgu(b.ana(), QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES ('4', 'Yeni')"))
        .calistir(QStringLiteral("test"));
    const int yeniHid =
        Sorgu(b.ana(), QStringLiteral("SELECT hid FROM hastasicil WHERE hasta_kodu = '4'"))
            .tekDeger(QStringLiteral("test"))
            .toInt();
    QCOMPARE(yeniHid, 4);
    // The register's kept count holds the moved rows and the new one.
    QCOMPARE(SatirSayaci::sayi(b.ana(), QStringLiteral("hastasicil")),
             Sorgu(b.ana(), QStringLiteral("SELECT count(*) FROM hastasicil"))
                 .tekDeger(QStringLiteral("test"))
                 .toLongLong());
    // The 2025 row went to the yearly book's schema, so the main cash book stays empty.
    QCOMPARE(Sorgu(b.kasa(), QStringLiteral("SELECT count(*) FROM nakit"))
                 .tekDeger(QStringLiteral("test"))
                 .toInt(),
             0);

    // The checksum tells a single trailing blank apart.
    const Tablo *t = sema::tablo(QStringLiteral("hastasicil"));
    // Removing patient 4 brings the table back to the moved rows, so the checksum taken next is
    // for the same data as after the move.
    Sorgu(b.ana(), QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu = '4'"))
        .calistir(QStringLiteral("test"));
    const QByteArray ayni = SunucuyaTasima::tabloOzeti(b.ana(), *t, h.semaAdi(Dosya::Ana));
    // In SQL, 'O''Neil' is O'Neil. Only the trailing blank is removed, and the checksum must still
    // change.
    Sorgu(b.ana(),
          QStringLiteral("UPDATE hastasicil SET soyadi = 'O''Neil' WHERE hasta_kodu = '1'"))
        .calistir(QStringLiteral("test"));
    QVERIFY(SunucuyaTasima::tabloOzeti(b.ana(), *t, h.semaAdi(Dosya::Ana)) != ayni);
    b.kapat();
}

// A server schema that already holds rows is refused before anything is written.
void TstSunucuyaTasima::doluHedefReddedilir()
{
    test::TestPratigi p(Motor::SQLite);
    p.baglantilar().kapat();
    const BaglantiAyari h = hedef(p.klasor());
    SunucuBaglantisi sunucu(h);
    const auto temizle = qScopeGuard([&] { semalariSil(sunucu.db(), h.semaOneki); });
    // The cheque schema already holds an unrelated table before the move starts.
    calistir(sunucu.db(), QStringLiteral("CREATE SCHEMA %1").arg(h.semaAdi(Dosya::CekSenet)),
             QStringLiteral("test"));
    // search_path makes the table below land in that schema.
    calistir(sunucu.db(), QStringLiteral("SET search_path TO %1").arg(h.semaAdi(Dosya::CekSenet)),
             QStringLiteral("test"));
    calistir(sunucu.db(), QStringLiteral("CREATE TABLE baskasinin (x integer)"),
             QStringLiteral("test"));

    try {
        SunucuyaTasima::tasi(p.klasor(), h);
        QFAIL("the move went on into a schema that is not empty");
    } catch (const VeriHatasi &e) {
        // The refusal names the schema that was not empty.
        QVERIFY2(e.motorMesaji().contains(h.semaAdi(Dosya::CekSenet)), qPrintable(e.motorMesaji()));
    }
    // The move created none of its other schemas.
    QCOMPARE(semalar(sunucu.db(), h.semaOneki), QStringList{h.semaAdi(Dosya::CekSenet)});
    QCOMPARE(ayarMotoru(p.klasor()), QString());

    // The same with a practice's rows in it.
    calistir(sunucu.db(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(h.semaAdi(Dosya::CekSenet)),
             QStringLiteral("test"));
    QTemporaryDir baska;
    BaglantiAyari dolu = h;
    dolu.klasor = baska.filePath(QStringLiteral("pratik"));
    // Builds a second practice on the server under the same prefix, so the move's schemas already
    // hold that practice's rows.
    PratikKlasoru(dolu.klasor).olustur(dolu);
    try {
        SunucuyaTasima::tasi(p.klasor(), h);
        QFAIL("the move went on into a practice's schema");
    } catch (const VeriHatasi &e) {
        QVERIFY2(e.motorMesaji().contains(QStringLiteral("zaten veri var")),
                 qPrintable(e.motorMesaji()));
    }
    QCOMPARE(ayarMotoru(p.klasor()), QString());
}

// The clinical schema has committed when a cash book fails (a date the server refuses): what
// was written goes again and Ayar.ini still names the files.
void TstSunucuyaTasima::yaridaKalanTasimaGeriAlinir()
{
    test::TestPratigi p(Motor::SQLite);
    zorSatirlar(p.ana());
    yillikKasa(p.klasor(), 2024, QStringLiteral("2024-02-30 00:00:00"));
    p.baglantilar().kapat();
    const BaglantiAyari h = hedef(p.klasor());
    SunucuBaglantisi sunucu(h);
    const auto temizle = qScopeGuard([&] { semalariSil(sunucu.db(), h.semaOneki); });
    try {
        SunucuyaTasima::tasi(p.klasor(), h);
        QFAIL("a date the server refuses was moved");
    } catch (const VeriHatasi &e) {
        // The failure is tied to the yearly book, either in the engine's message or in the
        // statement.
        QVERIFY2(e.motorMesaji().contains(QStringLiteral("kasa2024")) ||
                     e.sorgu().contains(QStringLiteral("kasa2024")),
                 qPrintable(e.motorMesaji()));
    }
    // The clinical schema had committed, yet nothing with the prefix is left.
    QCOMPARE(semalar(sunucu.db(), h.semaOneki), QStringList());
    QCOMPARE(ayarMotoru(p.klasor()), QString());
}

// The link to the server breaks while the cash book is copied, after the clinical schema has
// committed: what was written is taken away again over a new connection, and the move can be
// done again at once.
void TstSunucuyaTasima::kopenBaglantidanSonraTemizlenir()
{
    test::TestPratigi p(Motor::SQLite);
    zorSatirlar(p.ana());
    p.baglantilar().kapat();
    const BaglantiAyari h = hedef(p.klasor());
    SunucuBaglantisi sunucu(h);
    const auto temizle = qScopeGuard([&] { semalariSil(sunucu.db(), h.semaOneki); });
    Aktarici aktarici(h.port);
    BaglantiAyari uzerinden = h;
    // The move goes through the relay. The checks and the retry go straight to the server.
    uzerinden.sunucu = QStringLiteral("127.0.0.1");
    uzerinden.port = aktarici.port();
    bool kesildi = false;
    try {
        SunucuyaTasima::tasi(p.klasor(), uzerinden, [&](const QString &adim, qint64, qint64) {
            // Step names of the cash book begin with its schema name and a dot, so the first of
            // them comes after the clinical schema has committed. kesildi makes sure the cut
            // happens only once.
            if (!kesildi && adim.startsWith(h.semaAdi(Dosya::Kasa) + QLatin1Char('.'))) {
                kesildi = true;
                // New connections stay allowed, so the move can clean up over a fresh one.
                aktarici.kes(false);
            }
            return true;
        });
        QFAIL("the move went on without its connection");
    } catch (const VeriHatasi &) {
    }
    QVERIFY(kesildi);
    QCOMPARE(semalar(sunucu.db(), h.semaOneki), QStringList());
    QCOMPARE(ayarMotoru(p.klasor()), QString());

    const TasimaSonucu s = SunucuyaTasima::tasi(p.klasor(), h);
    // Three schemas, because this practice has no yearly cash book.
    QCOMPARE(s.semalar.size(), 3);
    QCOMPARE(ayarMotoru(p.klasor()), QStringLiteral("postgresql"));
}

// The link breaks and the server cannot be reached to clean up: the clinical schema stays with
// the move's marks. Another practice is refused those schemas; this practice is asked, a no
// changes nothing, a yes puts the schemas back and moves the practice whole, marks gone.
void TstSunucuyaTasima::yarimKalanTasimaSorulupYenidenYapilir()
{
    test::TestPratigi p(Motor::SQLite);
    zorSatirlar(p.ana());
    p.baglantilar().kapat();
    const BaglantiAyari h = hedef(p.klasor());
    SunucuBaglantisi sunucu(h);
    const auto temizle = qScopeGuard([&] { semalariSil(sunucu.db(), h.semaOneki); });
    Aktarici aktarici(h.port);
    BaglantiAyari uzerinden = h;
    uzerinden.sunucu = QStringLiteral("127.0.0.1");
    uzerinden.port = aktarici.port();
    try {
        SunucuyaTasima::tasi(p.klasor(), uzerinden, [&](const QString &adim, qint64, qint64) {
            // New connections are refused too, so the move cannot reach the server to clean up.
            if (adim.startsWith(h.semaAdi(Dosya::Kasa) + QLatin1Char('.')))
                aktarici.kes(true);
            return true;
        });
        QFAIL("the move went on without its connection");
    } catch (const VeriHatasi &e) {
        QVERIFY2(e.motorMesaji().contains(QStringLiteral("yeniden başlattığınızda")),
                 qPrintable(e.motorMesaji()));
    }
    aktarici.ac();
    // What the broken move left behind, including the clinical schema with its marks.
    const QStringList kalan = semalar(sunucu.db(), h.semaOneki);
    QVERIFY(kalan.contains(h.semaAdi(Dosya::Ana)));
    QCOMPARE(ayarMotoru(p.klasor()), QString());

    // Another practice into the same schemas: refused, never asked.
    test::TestPratigi baska(Motor::SQLite);
    baska.baglantilar().kapat();
    int soru = 0;
    const auto evet = [&](const YarimTasima &) {
        ++soru;
        return true;
    };
    try {
        // The question callback counts its calls. It must not be called for a practice whose move
        // did not leave these schemas.
        SunucuyaTasima::tasi(baska.klasor(), h, {}, evet);
        QFAIL("a move went into another practice's unfinished move");
    } catch (const VeriHatasi &e) {
        QVERIFY2(e.motorMesaji().contains(QStringLiteral("başka bir muayenehanenin")),
                 qPrintable(e.motorMesaji()));
    }
    QCOMPARE(soru, 0);

    // This practice: asked; no leaves everything as it is.
    YarimTasima sorulan;
    try {
        SunucuyaTasima::tasi(p.klasor(), h, {}, [&](const YarimTasima &y) {
            sorulan = y;
            return false;
        });
        QFAIL("the unfinished move was cleared without a yes");
    } catch (const VeriHatasi &e) {
        QVERIFY2(e.motorMesaji().contains(QStringLiteral("silinmedi")),
                 qPrintable(e.motorMesaji()));
    }
    // Sorted so the list compares with kalan, which semalar returns in order.
    sorulan.semalar.sort();
    QCOMPARE(sorulan.semalar, kalan);
    QVERIFY(sorulan.aciklama().contains(h.semaAdi(Dosya::Ana)));
    QCOMPARE(semalar(sunucu.db(), h.semaOneki), kalan);

    // Answering yes clears the unfinished move and moves the practice whole. The question is asked
    // exactly once.
    const TasimaSonucu s = SunucuyaTasima::tasi(p.klasor(), h, {}, evet);
    QCOMPARE(soru, 1);
    for (const TabloKarsilastirmasi &c : s.tablolar)
        QVERIFY2(c.esitMi(), qPrintable(c.sema + "." + c.tablo));
    QCOMPARE(ayarMotoru(p.klasor()), QStringLiteral("postgresql"));
    // to_regclass gives NULL, not an error, for a missing table, so this checks that no marker
    // table is left in any moved schema.
    for (const QString &sema : s.semalar)
        QVERIFY2(!Sorgu(sunucu.db(), QStringLiteral("SELECT to_regclass(:t) IS NOT NULL"))
                      .bagla(QStringLiteral(":t"),
                             sema + QLatin1Char('.') + SunucuyaTasima::kIsaretTablosu)
                      .tekDeger(QStringLiteral("test"))
                      .toBool(),
                 qPrintable(sema));
}

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstSunucuyaTasima)
#include "tst_sunucuyatasima.moc"
