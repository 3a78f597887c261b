// Backups and restores of the clinical data: the daily rotation, what the archives hold, a
// restore that brings the data back, hostile or damaged archives refused with the live files
// untouched, and a kill in the middle that leaves either the whole old or the whole new state.

#include "data/baglantilar.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"
#include "data/yedekleme.h"
#include "data/ziparsivi.h"
#include "testdestek.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <zip.h>

using namespace pedivo;
using namespace pedivo::data;

namespace {

quint32 crc32(const QByteArray &veri)
{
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
    quint32 c = 0xFFFFFFFFu;
    for (char b : veri)
        c = tablo[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A ZIP file written by hand (stored entries), so that an archive can hold what no archiver
// would write: duplicate names, paths, links, a wrong checksum.
struct ElGirdisi {
    QByteArray ad;
    QByteArray veri;
    quint32 unixKipi = 0100600; // regular file
    bool crcBoz = false;
};

QByteArray elleZip(const QList<ElGirdisi> &girdiler)
{
    QByteArray zip, merkez;
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    for (const ElGirdisi &g : girdiler) {
        const quint32 crc = crc32(g.veri) ^ (g.crcBoz ? 1u : 0u);
        const quint32 konum = quint32(zip.size());
        u32(zip, 0x04034b50); u16(zip, 20); u16(zip, 0); u16(zip, 0); u16(zip, 0); u16(zip, 0);
        u32(zip, crc); u32(zip, quint32(g.veri.size())); u32(zip, quint32(g.veri.size()));
        u16(zip, quint16(g.ad.size())); u16(zip, 0);
        zip.append(g.ad).append(g.veri);
        u32(merkez, 0x02014b50); u16(merkez, (3 << 8) | 20); u16(merkez, 20); u16(merkez, 0);
        u16(merkez, 0); u16(merkez, 0); u16(merkez, 0);
        u32(merkez, crc); u32(merkez, quint32(g.veri.size())); u32(merkez, quint32(g.veri.size()));
        u16(merkez, quint16(g.ad.size())); u16(merkez, 0); u16(merkez, 0); u16(merkez, 0); u16(merkez, 0);
        u32(merkez, g.unixKipi << 16); u32(merkez, konum);
        merkez.append(g.ad);
    }
    const quint32 merkezKonumu = quint32(zip.size());
    zip.append(merkez);
    u32(zip, 0x06054b50); u16(zip, 0); u16(zip, 0); u16(zip, quint16(girdiler.size()));
    u16(zip, quint16(girdiler.size())); u32(zip, quint32(merkez.size())); u32(zip, merkezKonumu); u16(zip, 0);
    return zip;
}

QByteArray dosyaIcerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
}

QStringList arsivGirdileri(const QString &arsiv)
{
    QStringList l;
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        l << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return l;
}

} // namespace

class YedekTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;

    int hastaSayisi() { return Sorgu(p->ana(), QStringLiteral("SELECT count(*) FROM hastasicil")).tekDeger(QStringLiteral("t")).toInt(); }
    void hastaEkle(int adet)
    {
        for (int i = 0; i < adet; ++i)
            Sorgu(p->ana(), QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES (:k, :a)"))
                .bagla(QStringLiteral(":k"), QString::number(hastaSayisi() + 1))
                .bagla(QStringLiteral(":a"), QStringLiteral("Çağla"))
                .calistir(QStringLiteral("t"));
    }
    QString canli() const { return p->klasor() + QStringLiteral("/Data/Pedivo.db"); }

private slots:
    void init() { p = std::make_unique<test::TestPratigi>(); }
    void cleanup() { p.reset(); }

    void gunlukDonusum()
    {
        Yedekleme y(p->klasor());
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
        QCOMPARE(QDate(d.yil, d.ay, d.gun), gun.addDays(9));
        QCOMPARE(d.kac, 3);
        // 5 is followed by 1; a kac outside 1-5 goes on from its value.
        QCOMPARE((YedekDurumu{1, 1, 2016, 5}.sonrakiNumara()), 1);
        YedekDurumu yedi{1, 1, 2016, 7};
        QVERIFY(yedi.yaz(y.iniYolu()));
        QCOMPARE(y.otomatikYedek(gun.addDays(10)), Yedekleme::OtomatikSonuc::Yapildi);
        QVERIFY(QFileInfo::exists(y.donusumArsivi(8)));
    }

    void basarisizYedekDonusumuIlerletmez()
    {
        Yedekleme y(p->klasor());
        YedekDurumu{1, 3, 2026, 2}.yaz(y.iniYolu());
        const QByteArray once = dosyaIcerigi(y.iniYolu());
        // The archive's place is taken by a folder: the backup cannot be written.
        QVERIFY(QDir().mkpath(y.donusumArsivi(3)));
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, y.otomatikYedek(QDate(2026, 3, 2)));
        QCOMPARE(dosyaIcerigi(y.iniYolu()), once);
    }

    void arsivYalnizKlinikVeritabaniniTutar()
    {
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/elle.zip");
        y.yedekle(arsiv);
        QCOMPARE(arsivGirdileri(arsiv), QStringList{QStringLiteral("Pedivo.db")});
        QCOMPARE(QFileInfo(arsiv).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void geriYuklemeVeriyiGeriGetirir()
    {
        hastaEkle(3);
        p->baglantilar().kasa(); // the cash connection is open too
        Yedekleme y(p->klasor());
        const QString arsiv = p->klasor() + QStringLiteral("/Yedek/dun.zip");
        y.yedekle(arsiv);
        const QByteArray kasa = dosyaIcerigi(p->klasor() + QStringLiteral("/AnaData/Kasa.db"));

        Sorgu(p->ana(), QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu = '2'")).calistir(QStringLiteral("t"));
        hastaEkle(1);
        QCOMPARE(hastaSayisi(), 3);

        const QDate bugun(2026, 1, 8);
        y.geriYukle(arsiv, p->baglantilar(), bugun);
        // The clinical connection is open again on the restored file.
        QCOMPARE(hastaSayisi(), 3);
        QCOMPARE(Sorgu(p->ana(), QStringLiteral("SELECT count(*) FROM hastasicil WHERE hasta_kodu = '2'")).tekDeger(QStringLiteral("t")).toInt(), 1);
        // The state before the restore is kept, named without leading zeros.
        QVERIFY(QFileInfo::exists(p->klasor() + QStringLiteral("/Yedek/OtoYedek202618.zip")));
        // The cash book is no business of a restore.
        QCOMPARE(dosyaIcerigi(p->klasor() + QStringLiteral("/AnaData/Kasa.db")), kasa);
    }

    void dusmanArsivlerReddedilir_data()
    {
        QTest::addColumn<QByteArray>("arsiv");
        // A real, healthy clinical database to put into the hostile archives.
        const test::TestPratigi kaynak;
        const QByteArray db = dosyaIcerigi(kaynak.klasor() + QStringLiteral("/Data/Pedivo.db"));
        QTest::newRow("üst klasör") << elleZip({{"../x", "a"}});
        QTest::newRow("mutlak yol") << elleZip({{"/tmp/Pedivo.db", db}});
        QTest::newRow("iç içe yol") << elleZip({{"a/../../Pedivo.db", db}});
        QTest::newRow("sürücü adı") << elleZip({{"C:\\Pedivo.db", db}});
        QTest::newRow("bilinmeyen ad") << elleZip({{"Kasa.db", db}});
        QTest::newRow("bağlantı") << elleZip({{"Pedivo.db", "/etc/passwd", 0120777}});
        QTest::newRow("iki kez aynı ad") << elleZip({{"Pedivo.db", db}, {"Pedivo.db", db}});
        QTest::newRow("bozuk sağlama") << elleZip({{"Pedivo.db", db, 0100600, true}});
        QTest::newRow("kesik arşiv") << elleZip({{"Pedivo.db", db}}).left(db.size() / 2);
        QByteArray bozukDb = db;
        for (int i = 4096; i < qMin<int>(bozukDb.size(), 4096 * 4); ++i)
            bozukDb[i] = char(0x5A);
        QTest::newRow("bozuk veritabanı") << elleZip({{"Pedivo.db", bozukDb}});
        QTest::newRow("veritabanı değil") << elleZip({{"Pedivo.db", "merhaba"}});
        QTest::newRow("boş arşiv") << elleZip({});
    }
    void dusmanArsivlerReddedilir()
    {
        QFETCH(QByteArray, arsiv);
        hastaEkle(2);
        const QString yol = p->klasor() + QStringLiteral("/Yedek/dusman.zip");
        dosyaYaz(yol, arsiv);
        const QByteArray once = dosyaIcerigi(canli());
        const QStringList klasorOnce = QDir(p->klasor() + QStringLiteral("/Data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        Yedekleme y(p->klasor());
        try {
            y.geriYukle(yol, p->baglantilar(), QDate(2026, 2, 2));
            QFAIL("a hostile archive was restored");
        } catch (const VeriHatasi &e) {
            QVERIFY(!e.kullaniciMetni().isEmpty());
            qInfo("%s", qPrintable(e.motorMesaji()));
        }
        QCOMPARE(dosyaIcerigi(canli()), once);
        QCOMPARE(QDir(p->klasor() + QStringLiteral("/Data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), klasorOnce);
        QVERIFY(!QFileInfo::exists(p->klasor() + QStringLiteral("/x")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/Pedivo.db")));
        QCOMPARE(hastaSayisi(), 2);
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
        p->baglantilar().kapat();

        auto *rastgele = QRandomGenerator::global();
        for (int tur = 0; tur < 12; ++tur) {
            QProcess cocuk;
            cocuk.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--cocuk"), is, p->klasor(), is == QLatin1String("yedek") ? hedef : eskiArsiv});
            QVERIFY(cocuk.waitForStarted());
            QTest::qWait(int(rastgele->bounded(5, 120)));
            ::kill(pid_t(cocuk.processId()), SIGKILL);
            cocuk.waitForFinished();

            if (is == QLatin1String("yedek")) {
                // No archive, or a whole one.
                if (QFileInfo::exists(hedef)) {
                    QCOMPARE(Yedekleme(p->klasor()).arsiviDenetle(hedef), QStringList{QStringLiteral("Pedivo.db")});
                }
            } else {
                // The live database is either the old one (80) or the restored one (50), whole.
                Yedekleme::veritabaniniDenetle(canli(), QStringLiteral("Pedivo.db"));
                data::Baglantilar b(p->ayar(), QStringLiteral("-kontrol"));
                b.ac();
                const int n = Sorgu(b.ana(), QStringLiteral("SELECT count(*) FROM hastasicil")).tekDeger(QStringLiteral("t")).toInt();
                QVERIFY2(n == 80 || n == 50, qPrintable(QString::number(n)));
            }
        }
        p->baglantilar().ac();
    }
};

// The child of the kill test: runs the operation over and over until it is killed.
static int cocuk(const QStringList &arg)
{
    const QString is = arg.value(2), klasor = arg.value(3), arsiv = arg.value(4);
    data::BaglantiAyari ayar;
    ayar.klasor = klasor;
    data::Baglantilar b(ayar, QStringLiteral("-cocuk"));
    b.ac();
    Yedekleme y(klasor);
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
    if (app.arguments().value(1) == QLatin1String("--cocuk"))
        return cocuk(app.arguments());
    YedekTesti t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_yedek.moc"
