// Backups and restores of the clinical data: the daily rotation, what the archives hold, a
// restore that brings the data back, hostile or damaged archives refused with the live files
// untouched, and a kill in the middle that leaves either the whole old or the whole new state.

#include "data/baglantilar.h"
#include "data/dosyaislemleri.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"
#include "data/yedekleme.h"
#include "data/ziparsivi.h"
#include "testdestek.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace pedivo;
using namespace pedivo::data;

namespace {

// Computes the CRC-32 that ZIP headers carry, so hand-built archives hold a checksum the reader
// can check, unless the caller spoils it on purpose.
quint32 crc32(const QByteArray &veri)
{
    // Built on first call and kept for the rest of the process; one entry for each possible byte
    // value.
    static quint32 tablo[256];
    static bool hazir = false;
    if (!hazir) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tablo[i] = c;
        }
        hazir = true;
    }
    // The register starts with all bits set and is inverted at the end, as the CRC-32 used by ZIP
    // requires; empty data therefore yields zero.
    quint32 c = 0xFFFFFFFFu;
    for (char b : veri)
        c = tablo[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A ZIP file written by hand (stored entries), so that an archive can hold what no archiver
// would write: duplicate names, paths, links, a wrong checksum.
struct ElGirdisi {
    // Entry name written as raw bytes, so it may be a path, contain "..", use a backslash or
    // repeat another entry's name.
    QByteArray ad;
    // Uncompressed content; the CRC and the default declared size are taken from these bytes,
    // never from the compressed form.
    QByteArray veri;
    quint32 unixKipi = 0100600; // regular file
    // When set, the lowest bit of the CRC is flipped, so the checksum in both headers disagrees
    // with the data.
    bool crcBoz = false;
    bool sikistir = false;  // deflated instead of stored
    qint64 bildirilen = -1; // the size the archive declares; -1: the true size
};

// Raw deflate data of `veri` (zlib's stream without its header and checksum).
QByteArray hamDeflate(const QByteArray &veri)
{
    const QByteArray z = qCompress(veri, 9); // 4-byte length, 2-byte header, ..., 4-byte adler
    // Drops the 6 leading bytes and the 4 trailing ones; for a 30-byte result this keeps bytes 6
    // to 25, 20 bytes of raw deflate data.
    return z.mid(6, z.size() - 10);
}

// Lays out every entry as a local header followed by its data, builds the central directory in a
// second buffer, then appends that directory and the end record; it does no validation, so any
// field can say what a test needs.
QByteArray elleZip(const QList<ElGirdisi> &girdiler)
{
    QByteArray zip, merkez;
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    for (const ElGirdisi &g : girdiler) {
        // XOR with 1 changes exactly one bit, so a corrupted checksum stays one bit away from the
        // true one.
        const quint32 crc = crc32(g.veri) ^ (g.crcBoz ? 1u : 0u);
        // Offset of this local header, which the central directory entry must point back to.
        const quint32 konum = quint32(zip.size());
        const QByteArray veri = g.sikistir ? hamDeflate(g.veri) : g.veri;
        const quint16 yontem = g.sikistir ? 8 : 0;
        // Declared uncompressed size; a row can make it smaller or larger than the data really
        // inflates to, for the size-bomb cases.
        const quint32 boyut = quint32(g.bildirilen >= 0 ? g.bildirilen : g.veri.size());
        // Local file header: version needed, flags, method, time and date fields left at zero,
        // CRC, compressed size, declared size and name length, with no extra field.
        u32(zip, 0x04034b50);
        u16(zip, 20);
        u16(zip, 0);
        u16(zip, yontem);
        u16(zip, 0);
        u16(zip, 0);
        u32(zip, crc);
        // The compressed size is always the true length of the bytes written, so a reader can find
        // the next record even when the declared size lies.
        u32(zip, quint32(veri.size()));
        u32(zip, boyut);
        u16(zip, quint16(g.ad.size()));
        u16(zip, 0);
        zip.append(g.ad).append(veri);
        // Central directory record for the same entry, repeating the method, CRC and both sizes of
        // the local header.
        u32(merkez, 0x02014b50);
        // The high byte 3 marks the entry as made on Unix, which makes readers take the mode in
        // the external attributes as a Unix file mode.
        u16(merkez, (3 << 8) | 20);
        u16(merkez, 20);
        u16(merkez, 0);
        u16(merkez, yontem);
        u16(merkez, 0);
        u16(merkez, 0);
        u32(merkez, crc);
        u32(merkez, quint32(veri.size()));
        u32(merkez, boyut);
        u16(merkez, quint16(g.ad.size()));
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0);
        // The upper 16 bits of the external attributes hold the Unix mode, so a symbolic-link mode
        // here turns the entry into a link whose target is its data.
        u32(merkez, g.unixKipi << 16);
        u32(merkez, konum);
        merkez.append(g.ad);
    }
    // Taken before the directory is appended: the end record must give the directory's start
    // offset within the whole file.
    const quint32 merkezKonumu = quint32(zip.size());
    zip.append(merkez);
    // End of central directory record: disk numbers zero, the entry count written twice (this disk
    // and in total), then the directory's size and offset, and no comment.
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint16(girdiler.size()));
    u16(zip, quint16(girdiler.size()));
    u32(zip, quint32(merkez.size()));
    u32(zip, merkezKonumu);
    u16(zip, 0);
    return zip;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray dosyaIcerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    // A failed QVERIFY here records the failure and returns from this helper only; the caller
    // carries on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
}

// A copy of the database `kaynak` changed by `komutlar` (each run on its own connection).
QByteArray degistirilmisVeritabani(const QByteArray &kaynak, const QStringList &komutlar)
{
    // The temporary folder and the file in it are deleted when the function returns, after the
    // bytes have been read back.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("x.db"));
    {
        // An empty `kaynak` leaves an empty file, which SQLite opens as a new database with no
        // tables.
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(kaynak);
    }
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase; Qt
        // warns when a connection is removed while a handle still refers to it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("degistir"));
        db.setDatabaseName(yol);
        db.open();
        for (const QString &k : komutlar) {
            QSqlQuery q(db);
            // A failing command only prints a warning and the rest still run, so a row may be
            // built on a partly changed database.
            if (!q.exec(k))
                qWarning("%s: %s", qPrintable(k), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("degistir"));
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Another copy of the program on the practice: its shared lock and its session file, held
// on file descriptors of their own (as another process would hold them).
struct BaskaKopya {
    // Descriptor holding a shared flock on the practice lock file, the same kind of lock a running
    // copy keeps.
    int kilit = -1;
    // Descriptor holding an exclusive flock on the session file; while it is held the session
    // counts as belonging to a live copy.
    int oturum = -1;
    QString oturumYolu;
    BaskaKopya(const QString &klasor, const QByteArray &kim)
    {
        // Created if absent with mode 0600, then locked in shared mode, so a restore that needs
        // the lock alone meets a conflict.
        kilit = ::open(QFile::encodeName(klasor + QStringLiteral("/.pedivo-kilit")).constData(),
                       O_RDWR | O_CREAT, 0600);
        ::flock(kilit, LOCK_SH);
        // The tag after the tilde is the name leftovers of this copy use, so files carrying it
        // count as belonging to a running copy.
        oturumYolu = klasor + QStringLiteral("/.pedivo-oturum~baska-makine_4711");
        oturum = ::open(QFile::encodeName(oturumYolu).constData(), O_RDWR | O_CREAT, 0600);
        ::flock(oturum, LOCK_EX);
        (void)!::write(oturum, kim.constData(), size_t(kim.size()));
    }
    // Closing the descriptors releases both flocks; removing the session file makes the tag look
    // dead to any later cleanup.
    ~BaskaKopya()
    {
        ::close(kilit);
        ::close(oturum);
        QFile::remove(oturumYolu);
    }
};

// Lists entry names in archive order through libzip; an archive that cannot be opened yields an
// empty list instead of a failure.
QStringList arsivGirdileri(const QString &arsiv)
{
    QStringList l;
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        l << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Closes the archive without writing anything back to it.
    zip_discard(z);
    return l;
}

} // namespace

// Each test function gets a fresh practice from init and loses it in cleanup; the helpers below
// reach its clinical connection through `p`.
class YedekTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;

    // Counts rows of the patient register over the practice's current clinical connection, so
    // after a restore it reads whichever file that connection has open.
    int hastaSayisi()
    {
        return Sorgu(p->ana(), QStringLiteral("SELECT count(*) FROM hastasicil"))
            .tekDeger(QStringLiteral("t"))
            .toInt();
    }
    // Each patient gets the next value of m_sonNo as its code, so codes never clash with the
    // unique index on hasta_kodu.
    void hastaEkle(int adet)
    {
        for (int i = 0; i < adet; ++i)
            Sorgu(p->ana(),
                  QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES (:k, :a)"))
                .bagla(QStringLiteral(":k"), QString::number(++m_sonNo)) // numbers are unique
                .bagla(QStringLiteral(":a"), QStringLiteral("Çağla"))
                .calistir(QStringLiteral("t"));
    }
    // Path of the live clinical database that restores replace and that tests compare byte for
    // byte.
    QString canli() const { return p->klasor() + QStringLiteral("/Data/Pedivo.db"); }
    // Not reset by init, so numbering goes on across test functions of one run.
    int m_sonNo = 0;

private slots:
    void init() { p = std::make_unique<test::TestPratigi>(); }
    // A damaged cash book is left out of the backup with a note; the clinical database is
    // backed up all the same.
    void hasarliKasaDosyasiKlinikYedegiDurdurmaz()
    {
        // 8192 bytes of 'x' are not an SQLite file, so this yearly cash book cannot be opened or
        // copied as a database.
        QFile f(p->klasor() + QStringLiteral("/AnaData/Kasa2025.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/hasarli-kasa.zip");
        y.yedekle(arsiv);
        const QStringList girdiler = y.arsiviDenetle(arsiv);
        QVERIFY(girdiler.contains(QStringLiteral("Pedivo.db")));
        QVERIFY(!girdiler.contains(QStringLiteral("Kasa2025.db")));
        // Exactly one warning: the damaged yearly book, and nothing for the healthy files around
        // it.
        QCOMPARE(y.uyarilar().size(), 1);
        QVERIFY2(y.uyarilar().first().startsWith(QStringLiteral("Kasa2025.db yedeğe alınamadı")),
                 qPrintable(y.uyarilar().first()));
    }

    void cleanup() { p.reset(); }

    void gunlukDonusum()
    {
        Yedekleme y(p->klasor());
        // Read with the QDate constructor's year, month, day order; the day count added below
        // crosses no rotation boundary on its own.
        const QDate gun(2026, 3, 10);
        // A fresh Yedek.ini starts the rotation at 2.
        QCOMPARE(y.otomatikYedek(gun), Yedekleme::OtomatikSonuc::Yapildi);
        QVERIFY(QFileInfo::exists(y.donusumArsivi(2)));
        // Closing twice on one day makes one backup.
        QCOMPARE(y.otomatikYedek(gun), Yedekleme::OtomatikSonuc::BugunYapilmis);
        QVERIFY(!QFileInfo::exists(y.donusumArsivi(3)));
        // A gap of days: one backup, into the next number.
        QCOMPARE(y.otomatikYedek(gun.addDays(9)), Yedekleme::OtomatikSonuc::Yapildi);
        QVERIFY(QFileInfo::exists(y.donusumArsivi(3)));
        QVERIFY(!QFileInfo::exists(y.donusumArsivi(4)));
        const YedekDurumu d = YedekDurumu::oku(y.iniYolu());
        // The ini records the date of the last backup made, here 19 March, not the date of the
        // first one.
        QCOMPARE(QDate(d.yil, d.ay, d.gun), gun.addDays(9));
        QCOMPARE(d.kac, 3);
        // 5 is followed by 1; a kac outside 1-5 goes on from its value.
        QCOMPARE((YedekDurumu{1, 1, 2016, 5}.sonrakiNumara()), 1);
        YedekDurumu yedi{1, 1, 2016, 7};
        QVERIFY(yedi.yaz(y.iniYolu()));
        QCOMPARE(y.otomatikYedek(gun.addDays(10)), Yedekleme::OtomatikSonuc::Yapildi);
        // A stored kac of 7 is followed by 8, so values above 5 are never pulled back into the
        // cycle.
        QVERIFY(QFileInfo::exists(y.donusumArsivi(8)));
    }

    void basarisizYedekDonusumuIlerletmez()
    {
        Yedekleme y(p->klasor());
        // State says backup 2 was made on 1 March, so the next one aims at archive 3.
        YedekDurumu{1, 3, 2026, 2}.yaz(y.iniYolu());
        const QByteArray once = dosyaIcerigi(y.iniYolu());
        // The archive's place is taken by a folder: the backup cannot be written.
        QVERIFY(QDir().mkpath(y.donusumArsivi(3)));
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, y.otomatikYedek(QDate(2026, 3, 2)));
        // Byte-equal ini after the failure: the rotation number and the date advance only after a
        // backup succeeds.
        QCOMPARE(dosyaIcerigi(y.iniYolu()), once);
    }

    void arsivKlinikVeKasaVeritabanlariniTutar()
    {
        Yedekleme y(p->klasor());
        // A year's cash book beside the first one; the template is not data.
        QVERIFY(QFile::copy(p->klasor() + QStringLiteral("/Kasa.db"),
                            p->klasor() + QStringLiteral("/AnaData/Kasa2025.db")));
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/elle.zip");
        y.yedekle(arsiv);
        // Compared as an ordered list, so both the set of files and their order in the archive are
        // checked.
        QCOMPARE(arsivGirdileri(arsiv),
                 (QStringList{QStringLiteral("Pedivo.db"), QStringLiteral("Kasa.db"),
                              QStringLiteral("Kasa2025.db"), QStringLiteral("CekSenet.db")}));
        // The archive must not be readable by group or others, since it holds patient data.
        QCOMPARE(QFileInfo(arsiv).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void geriYuklemeVeriyiGeriGetirir()
    {
        hastaEkle(3);
        // Opening the cash connection makes the restore run while two databases are in use, not
        // just the clinical one.
        p->baglantilar().kasa(); // the cash connection is open too
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/dun.zip");
        y.yedekle(arsiv);
        const QByteArray kasa = dosyaIcerigi(p->klasor() + QStringLiteral("/AnaData/Kasa.db"));

        // Deleting patient 2 and adding patient 4 keeps the count at 3, so only the check of code
        // 2 below can tell the restored file from the changed one.
        Sorgu(p->ana(), QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu = '2'"))
            .calistir(QStringLiteral("t"));
        hastaEkle(1);
        QCOMPARE(hastaSayisi(), 3);

        const QDate bugun(2026, 1, 8);
        // For 8 January 2026 the safety archive becomes OtoYedek202618: year 2026, month 1, day 8,
        // with no zero padding.
        y.geriYukle(arsiv, p->baglantilar(), bugun);
        // The clinical connection is open again on the restored file.
        QCOMPARE(hastaSayisi(), 3);
        QCOMPARE(Sorgu(p->ana(),
                       QStringLiteral("SELECT count(*) FROM hastasicil WHERE hasta_kodu = '2'"))
                     .tekDeger(QStringLiteral("t"))
                     .toInt(),
                 1);
        // The state before the restore is kept, named without leading zeros.
        QVERIFY(QFileInfo::exists(p->klasor() + QStringLiteral("/Yedek/OtoYedek202618.zip")));
        // By default a restore brings back the clinical data only.
        QCOMPARE(dosyaIcerigi(p->klasor() + QStringLiteral("/AnaData/Kasa.db")), kasa);
    }

    void istenirseKasaDefterleriDeGeriGelir()
    {
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/dun.zip");
        // One cash row is backed up; it is deleted afterwards and a cheque-book row is added, so
        // both books differ from the archive.
        Sorgu(p->baglantilar().kasa(), QStringLiteral("INSERT INTO nakit (borc_tutar) VALUES (5)"))
            .calistir(QStringLiteral("t"));
        y.yedekle(arsiv);
        Sorgu(p->baglantilar().kasa(), QStringLiteral("DELETE FROM nakit"))
            .calistir(QStringLiteral("t"));
        Sorgu(p->baglantilar().ceksenet(),
              QStringLiteral("INSERT INTO kasaneden (kasanedenine) VALUES ('Kira')"))
            .calistir(QStringLiteral("t"));
        // The fifth argument is set to true and the callback returns true for every string it is
        // passed; with these the cash books come back as well.
        y.geriYukle(arsiv, p->baglantilar(), QDate(2026, 1, 9), {}, true,
                    [](const QString &) { return true; });
        QCOMPARE(Sorgu(p->baglantilar().kasa(), QStringLiteral("SELECT count(*) FROM nakit"))
                     .tekDeger(QStringLiteral("t"))
                     .toInt(),
                 1);
        // Zero rows: the cheque book was replaced too, not only the cash book whose row came back.
        QCOMPARE(
            Sorgu(p->baglantilar().ceksenet(), QStringLiteral("SELECT count(*) FROM kasaneden"))
                .tekDeger(QStringLiteral("t"))
                .toInt(),
            0);
        // The safety archive holds the cash books as they were before.
        QVERIFY(arsivGirdileri(p->klasor() + QStringLiteral("/Yedek/OtoYedek202619.zip"))
                    .contains(QStringLiteral("CekSenet.db")));
    }

    // Each row is a hand-built archive and a phrase the refusal message must contain; the checks
    // themselves are in dusmanArsivlerReddedilir.
    void dusmanArsivlerReddedilir_data()
    {
        QTest::addColumn<QByteArray>("arsiv");
        QTest::addColumn<QString>("neden"); // what the message must say
        // A real, healthy clinical database to put into the hostile archives.
        const test::TestPratigi kaynak;
        const QByteArray db = dosyaIcerigi(kaynak.klasor() + QStringLiteral("/Data/Pedivo.db"));
        const QByteArray kasa = dosyaIcerigi(kaynak.klasor() + QStringLiteral("/AnaData/Kasa.db"));
        // Path rows: escaping the folder, absolute paths, nesting and Windows drive names must all
        // be refused by name, before any content is looked at.
        QTest::newRow("üst klasör") << elleZip({{"../x", "a"}}) << "tanınmayan";
        QTest::newRow("mutlak yol") << elleZip({{"/tmp/Pedivo.db", db}}) << "tanınmayan";
        QTest::newRow("iç içe yol") << elleZip({{"a/../../Pedivo.db", db}}) << "tanınmayan";
        QTest::newRow("sürücü adı") << elleZip({{"C:\\Pedivo.db", db}}) << "tanınmayan";
        QTest::newRow("bilinmeyen ad") << elleZip({{"Veri.db", db}}) << "tanınmayan";
        // Names are valid but contents are checked too: clinical data under a cash name, or a cash
        // book holding the wrong schema, fails on extra tables.
        QTest::newRow("kasa adında klinik veri") << elleZip({{"Kasa2025.db", db}}) << "fazla tablo";
        QTest::newRow("klinik veri yanında bozuk kasa")
            << elleZip({{"Pedivo.db", db}, {"CekSenet.db", kasa}}) << "fazla tablo";
        // Cash names must follow the exact pattern: four digits, a capital K and no folder part.
        QTest::newRow("kasa yılı beş hane") << elleZip({{"Kasa20255.db", kasa}}) << "tanınmayan";
        QTest::newRow("kasa küçük harf") << elleZip({{"kasa2025.db", kasa}}) << "tanınmayan";
        QTest::newRow("kasa klasörle") << elleZip({{"AnaData/Kasa2025.db", kasa}}) << "tanınmayan";
        QTest::newRow("yalnız kasa") << elleZip({{"Kasa2025.db", kasa}}) << "istenen veri yok";
        // Data is the link target; mode 0120777 is a symbolic link, which must be refused instead
        // of followed.
        QTest::newRow("bağlantı") << elleZip({{"Pedivo.db", "/etc/passwd", 0120777}}) << "bağlantı";
        QTest::newRow("iki kez aynı ad")
            << elleZip({{"Pedivo.db", db}, {"Pedivo.db", db}}) << "iki dosya";
        QTest::newRow("bozuk sağlama") << elleZip({{"Pedivo.db", db, 0100600, true}}) << "bozuk";
        // Cut to half the database's size, which is shorter than the archive itself, so the end
        // record and the central directory are gone.
        QTest::newRow("kesik arşiv")
            << elleZip({{"Pedivo.db", db}}).left(db.size() / 2) << "okunabilir";
        QByteArray bozukDb = db;
        // Bytes from offset 4096 up to 16384, or to the end of a smaller file, become 0x5A, while
        // the first 4096 bytes stay as they were.
        for (int i = 4096; i < qMin<int>(bozukDb.size(), 4096 * 4); ++i)
            bozukDb[i] = char(0x5A);
        QTest::newRow("bozuk veritabanı") << elleZip({{"Pedivo.db", bozukDb}}) << "Pedivo.db";
        QTest::newRow("veritabanı değil") << elleZip({{"Pedivo.db", "merhaba"}}) << "SQLite";
        // An archive with no entries at all: only the end record is written.
        QTest::newRow("boş arşiv") << elleZip({}) << "dosya yok";
        // Databases that pass the engine's checks but are not the program's.
        QTest::newRow("yabancı tablolar")
            << elleZip({{"Pedivo.db",
                         degistirilmisVeritabani({}, {QStringLiteral("CREATE TABLE x (a)"),
                                                      QStringLiteral("PRAGMA user_version = 1")})}})
            << "eksik tablo: asitakip";
        // The rows from here on hold real SQLite files that open cleanly, so the schema comparison
        // against the program's own is what must refuse them.
        QTest::newRow("fazla tetikleyici")
            << elleZip({{"Pedivo.db",
                         degistirilmisVeritabani(
                             db, {QStringLiteral("CREATE TRIGGER t AFTER INSERT ON hastasicil "
                                                 "BEGIN DELETE FROM muayene; END")})}})
            << "fazla nesne: trigger t";
        QTest::newRow("görünüm")
            << elleZip({{"Pedivo.db", degistirilmisVeritabani(
                                          db, {QStringLiteral("CREATE VIEW v AS SELECT 1")})}})
            << "fazla nesne: view v";
        QTest::newRow("fazla sütun")
            << elleZip(
                   {{"Pedivo.db",
                     degistirilmisVeritabani(
                         db, {QStringLiteral("ALTER TABLE hastasicil ADD COLUMN gizli TEXT")})}})
            << "sütun gizli";
        QTest::newRow("eksik indeks")
            << elleZip(
                   {{"Pedivo.db", degistirilmisVeritabani(
                                      db, {QStringLiteral("DROP INDEX hastasicil_soyadi_idx")})}})
            << "eksik: indeks hastasicil_soyadi_idx";
        // Objects hidden under the engine's own names, and tables or indexes rewritten in the
        // schema table: the columns are the program's, the definitions are not.
        auto gizliTetik = [&db](const QString &ad) {
            // Writes the trigger row straight into sqlite_schema under a name that starts with
            // sqlite_, so a check that skips names with that prefix would let it through.
            return degistirilmisVeritabani(
                db, {QStringLiteral("PRAGMA writable_schema = ON"),
                     QStringLiteral("INSERT INTO sqlite_schema VALUES ('trigger', '%1', "
                                    "'hastasicil', 0, 'CREATE TRIGGER %1 AFTER INSERT ON "
                                    "hastasicil BEGIN DELETE FROM hastasicil WHERE hid < "
                                    "new.hid; END')")
                         .arg(ad),
                     QStringLiteral("PRAGMA writable_schema = OFF")});
        };
        // One row for each reserved-looking name, each expecting the trigger to be reported under
        // that exact name.
        for (const char *ad : {"sqlite_autoindex_hastasicil_9", "sqlite_stat4", "sqlite_sequence"})
            QTest::newRow(qPrintable(QStringLiteral("tetikleyici %1").arg(QLatin1String(ad))))
                << elleZip({{"Pedivo.db", gizliTetik(QLatin1String(ad))}})
                << QStringLiteral("fazla nesne: trigger %1").arg(QLatin1String(ad));
        auto tanimDegistir = [&db](const QString &tablo, const QString &eski, const QString &yeni) {
            // Replaces text inside the stored CREATE statement of the named object; the columns
            // stay the same, only the definition differs.
            return degistirilmisVeritabani(
                db, {QStringLiteral("PRAGMA writable_schema = ON"),
                     QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, '%1', '%2') "
                                    "WHERE name = '%3'")
                         .arg(eski, yeni, tablo),
                     QStringLiteral("PRAGMA writable_schema = OFF")});
        };
        // Adds a CHECK that no row can pass in front of the existing length check.
        QTest::newRow("tabloya eklenmiş CHECK")
            << elleZip({{"Pedivo.db", tanimDegistir(QStringLiteral("hastasicil"),
                                                    QStringLiteral("CHECK (length(adi) <= "),
                                                    QStringLiteral("CHECK (hid < 0) CHECK "
                                                                   "(length(adi) <= "))}})
            << "farklı tanım: table hastasicil";
        // Multiplying by zero keeps the statement valid while the length limit is lost.
        QTest::newRow("uzunluk denetimi kaldırılmış")
            << elleZip({{"Pedivo.db", tanimDegistir(QStringLiteral("hastasicil"),
                                                    QStringLiteral("length(adi) <= "),
                                                    QStringLiteral("0 * length(adi) <= "))}})
            << "farklı tanım: table hastasicil";
        // Same index name and column, but with case-insensitive collation, which would let codes
        // differing only in case through as unique.
        QTest::newRow("NOCASE benzersiz indeks")
            << elleZip({{"Pedivo.db",
                         degistirilmisVeritabani(
                             db, {QStringLiteral("DROP INDEX hastasicil_hasta_kodu_uidx"),
                                  QStringLiteral("CREATE UNIQUE INDEX hastasicil_hasta_kodu_uidx "
                                                 "ON hastasicil (hasta_kodu COLLATE NOCASE)")})}})
            << "hasta_kodu COLLATE NOCASE";
        // ANALYZE creates sqlite_stat1, a table the program's schema does not have.
        QTest::newRow("istatistik tablosu")
            << elleZip({{"Pedivo.db", degistirilmisVeritabani(db, {QStringLiteral("ANALYZE")})}})
            << "fazla tablo: sqlite_stat1";
        // The journal mode is stored in the database header, so the file arrives marked as WAL.
        QTest::newRow("WAL kipi")
            << elleZip({{"Pedivo.db", degistirilmisVeritabani(
                                          db, {QStringLiteral("PRAGMA journal_mode = WAL")})}})
            << "WAL";
        QTest::newRow("kasa dosyası")
            << elleZip({{"Pedivo.db", kasa}}) << "fazla tablo: nakit, resimnakit";
        // A schema version above the program's own must be refused instead of opened.
        QTest::newRow("daha yeni sürüm")
            << elleZip({{"Pedivo.db", degistirilmisVeritabani(
                                          db, {QStringLiteral("PRAGMA user_version = 999")})}})
            << "daha yeni";
        // Size bombs: refused before anything is written, or as soon as an entry gives more
        // than it declares.
        QTest::newRow("sonunda sıfırlar")
            << elleZip({{"Pedivo.db", db + QByteArray(1 << 20, '\0')}}) << "ait olmayan";
        // 64 MiB of zeros deflate to a small entry that declares 4096 bytes; reading must stop
        // once more than that comes out.
        QTest::newRow("bildirilenden büyük")
            << elleZip({{"Pedivo.db", QByteArray(64 << 20, '\0'), 0100600, false, true, 4096}})
            << "bildirdiği boyuttan";
        // A declared size of 0xF0000000 bytes, refused from the header before any byte is written.
        QTest::newRow("çok büyük bildirim")
            << elleZip({{"Pedivo.db", db, 0100600, false, true, 0xF0000000LL}})
            << "beklenenden çok büyük";
    }
    void dusmanArsivlerReddedilir()
    {
        QFETCH(QByteArray, arsiv);
        QFETCH(QString, neden);
        // Two patients in the live file let the last check show the clinical connection still
        // works and still sees the old data.
        hastaEkle(2);
        const QString yol = p->klasor() + QStringLiteral("/Yedek/dusman.zip");
        // Written before the folder listings are taken, so the hostile archive itself is part of
        // what must be left unchanged.
        dosyaYaz(yol, arsiv);
        const QByteArray once = dosyaIcerigi(canli());
        const QStringList klasorOnce =
            QDir(p->klasor() + QStringLiteral("/Data"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList yedekOnce =
            QDir(p->klasor() + QStringLiteral("/Yedek"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        Yedekleme y(p->klasor());
        try {
            // A successful return fails the row; only GeriYuklemeHatasi is caught, so any other
            // exception also fails the test.
            y.geriYukle(yol, p->baglantilar(), QDate(2026, 2, 2));
            QFAIL("a hostile archive was restored");
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Dokunulmadi);
            QVERIFY2(e.motorMesaji().contains(neden), qPrintable(e.motorMesaji()));
            // In Turkish all through: none of the engine's or the zip library's English.
            for (const char *ingilizce : {"CRC", "Zip archive", "Not a zip", "never used",
                                          "malformed", "Premature", "Unable to", "error"})
                QVERIFY2(!e.motorMesaji().contains(QLatin1String(ingilizce)),
                         qPrintable(e.motorMesaji()));
        }
        QCOMPARE(dosyaIcerigi(canli()), once);
        QCOMPARE(QDir(p->klasor() + QStringLiteral("/Data"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 klasorOnce);
        // Nothing half-written stays behind (and no safety archive for a refused archive).
        QCOMPARE(QDir(p->klasor() + QStringLiteral("/Yedek"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 yedekOnce);
        // "../x" taken from a folder inside the practice would land here.
        QVERIFY(!QFileInfo::exists(p->klasor() + QStringLiteral("/x")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/Pedivo.db")));
        QCOMPARE(hastaSayisi(), 2);
    }

    void baskaKopyaAcikkenGeriYuklemeReddedilir()
    {
        hastaEkle(2);
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/iyi.zip");
        y.yedekle(arsiv);
        hastaEkle(1);
        // This program holds the practice like every running copy does.
        const auto kilit = PratikKilidi::al(p->klasor());
        QCOMPARE(PratikKilidi::al(p->klasor()), kilit);
        const QByteArray once = dosyaIcerigi(canli());
        {
            BaskaKopya baska(p->klasor(),
                             "Dr. Ayşe Yılmaz\nresepsiyon-pc\n4711\n2026-02-02T09:12:00\n");
            // The other copy is seen through its locked session file.
            QCOMPARE(PratikKilidi::digerleri(p->klasor()).size(), 1);
            try {
                y.geriYukle(arsiv, p->baglantilar(), QDate(2026, 2, 2));
                QFAIL("restored while another copy had the practice open");
            } catch (const GeriYuklemeHatasi &e) {
                QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Dokunulmadi);
                QVERIFY2(e.motorMesaji().contains(QStringLiteral("Dr. Ayşe Yılmaz (resepsiyon-pc")),
                         qPrintable(e.motorMesaji()));
            }
            QCOMPARE(dosyaIcerigi(canli()), once);
            // The refused restore left this program's connections open on the unchanged file.
            QCOMPARE(hastaSayisi(), 3); // our connections work as before
        }
        // Once the other copy is gone, the restore goes through; our shared lock is back after it.
        y.geriYukle(arsiv, p->baglantilar(), QDate(2026, 2, 2));
        QCOMPARE(hastaSayisi(), 2);
        // A new descriptor on the lock file: flock locks belong to open file descriptions, so this
        // one conflicts with the lock the program holds on its own.
        const int fd =
            ::open(QFile::encodeName(PratikKilidi::kilitDosyasi(p->klasor())).constData(), O_RDWR);
        // Exclusive fails and shared succeeds, which shows a shared lock is held again after the
        // restore.
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), -1);
        QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0);
        ::close(fd);
    }

    void acilamayanGeriYuklemeEskiyiGeriKoyar()
    {
        hastaEkle(2);
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/iki.zip");
        y.yedekle(arsiv);
        hastaEkle(3);
        const QByteArray once = dosyaIcerigi(canli());
        // The cheque database is damaged: the practice cannot be opened after the swap.
        dosyaYaz(p->klasor() + QStringLiteral("/AnaData/CekSenet.db"), QByteArray(8192, 'x'));
        try {
            y.geriYukle(arsiv, p->baglantilar(), QDate(2026, 2, 3));
            QFAIL("a restore that cannot be opened was reported done");
        } catch (const GeriYuklemeHatasi &e) {
            // Never "untouched": the file was swapped; the old one is back and the message says so.
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Yarim);
            QVERIFY2(e.motorMesaji().contains(QStringLiteral("yerine geri kondu")),
                     qPrintable(e.motorMesaji()));
        }
        QCOMPARE(dosyaIcerigi(canli()), once);
        // Hidden files are listed too: nothing from the attempt, neither temporaries nor the
        // rolled-back file, remains in Data.
        QCOMPARE(QDir(p->klasor() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Pedivo.db")});
    }

    void artiklarYalnizOluKopyalardanSilinir()
    {
        const QString yedek = p->klasor() + QStringLiteral("/Yedek/");
        const QString veri = p->klasor() + QStringLiteral("/Data/");
        // Holding the lock makes this process a live copy, so leftovers with its own tag are never
        // removed.
        const auto kilit = PratikKilidi::al(p->klasor());
        // Left by a copy that is gone, by this one, by another that still runs, and by older
        // programs (names without a tag).
        dosyaYaz(yedek + QStringLiteral(".pedivo-gecici~olu-makine_999999~arsiv~abc"), "x");
        QVERIFY(QDir().mkpath(veri +
                              QStringLiteral(".pedivo-gecici~olu-makine_999999~geriyukle~Qw3rTy")));
        dosyaYaz(veri +
                     QStringLiteral(".pedivo-gecici~olu-makine_999999~geriyukle~Qw3rTy/Pedivo.db"),
                 "x");
        dosyaYaz(yedek + QStringLiteral(".pedivo-gecici~") + PratikKilidi::etiket() +
                     QStringLiteral("~arsiv~1"),
                 "x");
        dosyaYaz(yedek + QStringLiteral(".pedivo-gecici~baska-makine_4711~arsiv~2"), "x");
        // An untagged name, the form older programs leave behind.
        dosyaYaz(yedek + QStringLiteral("OtoYedek3.zip.yaziliyor"), "x");
        // A session file no process locks, so the tag olu-makine_999999 counts as dead.
        dosyaYaz(p->klasor() + QStringLiteral("/.pedivo-oturum~olu-makine_999999"), "x");
        const PratikKlasoru klasor(p->klasor());
        {
            BaskaKopya baska(p->klasor(), "ali\n");
            // While another copy runs only the dead tag's session file, folder and file go; the
            // live copy's leftovers and untagged names stay.
            QCOMPARE(klasor.artiklariTemizle(),
                     (QStringList{
                         QStringLiteral(".pedivo-oturum~olu-makine_999999"),
                         QStringLiteral("Data/.pedivo-gecici~olu-makine_999999~geriyukle~Qw3rTy"),
                         QStringLiteral("Yedek/.pedivo-gecici~olu-makine_999999~arsiv~abc")}));
        }
        // With no other copy running, the untagged names of older programs go too.
        QCOMPARE(klasor.artiklariTemizle(),
                 (QStringList{QStringLiteral("Yedek/.pedivo-gecici~baska-makine_4711~arsiv~2"),
                              QStringLiteral("Yedek/OtoYedek3.zip.yaziliyor")}));
        // Leftovers carrying this process's own tag survive both passes.
        QVERIFY(QFileInfo::exists(yedek + QStringLiteral(".pedivo-gecici~") +
                                  PratikKilidi::etiket() + QStringLiteral("~arsiv~1")));
    }

    // A backup written to another folder (a USB stick) makes its database copies in the
    // practice, and whatever a killed backup left in that folder goes at the next start.
    void disaridakiYedekArtikBirakmaz()
    {
        hastaEkle(3);
        QTemporaryDir disari;
        const QString arsiv = disari.filePath(QStringLiteral("usb.zip"));
        // Leftovers in the outside folder, counted with hidden and system entries included.
        auto artiklar = [&] {
            return QDir(disari.path())
                .entryList({QStringLiteral(".pedivo-gecici~*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System);
        };
        QStringList kopyalarkenDisarida;
        // The progress callback runs while the copy is under way, so what it sees in the outside
        // folder is what a kill at that moment would leave there.
        Yedekleme(p->klasor()).yedekle(arsiv, [&](qint64, qint64) {
            kopyalarkenDisarida += artiklar();
            return true;
        });
        QVERIFY(QFileInfo::exists(arsiv));
        // Only the archive being written may sit outside; database copies are made inside the
        // practice.
        for (const QString &ad : kopyalarkenDisarida)
            QVERIFY2(ad.contains(QLatin1String("~arsiv~")), qPrintable(ad));

        // What a backup killed there would leave: the archive being written and copies.
        const QString olu = QStringLiteral(".pedivo-gecici~olu-makine_999999~");
        dosyaYaz(disari.filePath(olu + QStringLiteral("arsiv~abc")), "x");
        QVERIFY(QDir().mkpath(disari.filePath(olu + QStringLiteral("yedek~Qw3rTy"))));
        dosyaYaz(disari.filePath(olu + QStringLiteral("yedek~Qw3rTy/Pedivo.db")), "x");
        // A file that does not follow the leftover pattern must survive the cleanup.
        dosyaYaz(disari.filePath(QStringLiteral("tez.docx")), "x");
        const QStringList silinen = PratikKlasoru(p->klasor()).artiklariTemizle();
        // Leftovers outside the practice are reported with their full paths, unlike the
        // practice-relative names above.
        QVERIFY2(silinen.contains(disari.filePath(olu + QStringLiteral("arsiv~abc"))),
                 qPrintable(silinen.join(QLatin1Char(' '))));
        QCOMPARE(artiklar(), QStringList());
        QVERIFY(QFileInfo::exists(arsiv));
        QVERIFY(QFileInfo::exists(disari.filePath(QStringLiteral("tez.docx"))));
    }

    void olduruluncedeYaEskiYaYeni_data()
    {
        QTest::addColumn<QString>("is");
        QTest::newRow("yedek") << "yedek";
        QTest::newRow("geri yükleme") << "geriyukle";
    }
    void olduruluncedeYaEskiYaYeni()
    {
        QFETCH(QString, is);
        hastaEkle(50);
        Yedekleme y(p->klasor());
        const QString eskiArsiv = p->klasor() + QStringLiteral("/Yedek/eski.zip");
        y.yedekle(eskiArsiv); // 50 patients
        hastaEkle(30);        // live: 80 patients
        const QString hedef = p->klasor() + QStringLiteral("/Yedek/hedef.zip");
        // The parent's connections are closed while children work on the same files, and reopened
        // at the end.
        p->baglantilar().kapat();

        auto *rastgele = QRandomGenerator::global();
        // Twelve kills at random moments, each in a fresh child process.
        for (int tur = 0; tur < 12; ++tur) {
            QProcess cocuk;
            // The child is this test binary itself; main sends it to cocuk, which repeats the
            // operation until it is killed.
            cocuk.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--cocuk"), is, p->klasor(),
                         is == QLatin1String("yedek") ? hedef : eskiArsiv});
            QVERIFY(cocuk.waitForStarted());
            // bounded excludes the upper limit, so each wait is 5 to 119 ms.
            QTest::qWait(int(rastgele->bounded(5, 120)));
            ::kill(pid_t(cocuk.processId()), SIGKILL);
            cocuk.waitForFinished();

            if (is == QLatin1String("yedek")) {
                // No archive, or a whole one.
                if (QFileInfo::exists(hedef)) {
                    // A target that exists must be a whole archive with exactly the three clinical
                    // and cash files.
                    QCOMPARE(Yedekleme(p->klasor()).arsiviDenetle(hedef),
                             (QStringList{QStringLiteral("Pedivo.db"), QStringLiteral("Kasa.db"),
                                          QStringLiteral("CekSenet.db")}));
                }
            } else {
                // The live database is either the old one (80) or the restored one (50), whole.
                Yedekleme::veritabaniniDenetle(canli(), QStringLiteral("Pedivo.db"));
                // A separate connection set with its own name suffix, destroyed at the end of each
                // round.
                data::Baglantilar b(p->ayar(), QStringLiteral("-kontrol"));
                b.ac();
                const int n = Sorgu(b.ana(), QStringLiteral("SELECT count(*) FROM hastasicil"))
                                  .tekDeger(QStringLiteral("t"))
                                  .toInt();
                // 80 means the kill came before the swap, 50 after it; any other count would mean
                // a half-written database.
                QVERIFY2(n == 80 || n == 50, qPrintable(QString::number(n)));
            }
        }
        p->baglantilar().ac();
    }
};

// The child of the kill test: runs the operation over and over until it is killed.
static int cocuk(const QStringList &arg)
{
    // Arguments: 0 is the program, 1 is --cocuk, then the operation, the practice folder and the
    // archive path.
    const QString is = arg.value(2), klasor = arg.value(3), arsiv = arg.value(4);
    data::BaglantiAyari ayar;
    ayar.klasor = klasor;
    // The child opens its own connections, since a restore reopens the connections it is given.
    data::Baglantilar b(ayar, QStringLiteral("-cocuk"));
    b.ac();
    Yedekleme y(klasor);
    // Never returns: the process ends only when killed, or by an exception that leaves the loop.
    for (;;) {
        if (is == QLatin1String("yedek"))
            y.yedekle(arsiv);
        else
            y.geriYukle(arsiv, b, QDate::currentDate());
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The kill test starts this same binary with --cocuk; such a run does the child's work instead
    // of the tests.
    if (app.arguments().value(1) == QLatin1String("--cocuk"))
        return cocuk(app.arguments());
    YedekTesti t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_yedek.moc"
