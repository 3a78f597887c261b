// The demo practice as someone trying the program meets it: a year of patients, visits in every
// state the front desk knows, measurements on the growth curves, fees and cash books, users who
// can log in; the same seed giving the same practice; a practice with data never overwritten.

#include "demo/demopratik.h"
#include "testdestek.h"

#include "common/tarih.h"
#include "data/baglantilar.h"
#include "data/buyumeverisi.h"
#include "data/kullanicideposu.h"
#include "data/pratikklasoru.h"
#include "data/sema.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace pedivo;

namespace {

// A Friday, so the last day's board is a full working morning.
const QDate kBugun(2025, 3, 14);
// Seed shared by initTestCase, ayniTohumAyniMuayenehane and yarimKalanDenemeYenidenDoldurulur, so
// the practices those slots build can be compared digest for digest; ayniTohumAyniMuayenehane also
// uses kTohum + 1 to get a practice that must differ.
constexpr quint64 kTohum = 7;

// A connection to one database of a practice folder, closed at the end of the scope.
class Okuyucu {
public:
    // Each instance takes a fresh connection name from the static counter ("okuyucu-1",
    // "okuyucu-2", ...), so several readers, including temporaries inside one expression such as a
    // QCOMPARE of two digests, can be open at once without clashing. kasaAdi selects the cash book
    // by base name, as in "Kasa2024", and is passed to Baglantilar::baglan with the file kind.
    Okuyucu(const QString &klasor, data::Dosya dosya,
            const QString &kasaAdi = QStringLiteral("Kasa"))
        : m_ad(QStringLiteral("okuyucu-%1").arg(++s_sayac))
    {
        // Only the folder is set here; every other connection setting keeps the default of
        // BaglantiAyari.
        data::BaglantiAyari a;
        a.klasor = klasor;
        m_db = data::Baglantilar::baglan(a, dosya, m_ad, kasaAdi);
    }
    // Any QSqlQuery built on db() must already be gone by now; the test slots declare their
    // queries after the reader, so those queries are destroyed first.
    ~Okuyucu()
    {
        m_db.close();
        // The handle is dropped before removeDatabase, because Qt treats a connection that still
        // has a live QSqlDatabase copy as in use when it is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ad);
    }
    // Returned by reference so queries and KullaniciDeposu run on this reader's connection; they
    // must not outlive the reader.
    const QSqlDatabase &db() const { return m_db; }

    // Returns the first column of the first row. A failed query or one that returns no row stops
    // the whole test process through qFatal instead of letting the test go on with an empty value.
    QVariant deger(const QString &sql) const
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0);
    }
    // A NULL result, such as max(hid) on an empty table, converts to 0.
    qint64 sayi(const QString &sql) const { return deger(sql).toLongLong(); }

    // Every row of the tables, in row order, as one hash.
    QByteArray ozet(const QStringList &tablolar) const
    {
        // Each value is hashed in its string form, followed by the 0x1f unit separator, so the
        // rows ("ab","c") and ("a","bc") give different digests. Table names are not hashed; the
        // tables are read in the order the list gives.
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString &t : tablolar) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)))
                qFatal("%s: %s", qPrintable(t), qPrintable(q.lastError().text()));
            const int sutunlar = q.record().count();
            while (q.next())
                for (int i = 0; i < sutunlar; ++i) {
                    h.addData(q.value(i).toString().toUtf8());
                    h.addData("\x1f");
                }
        }
        // Hex text, so pratikOzeti can join several digests into one byte array and compare them
        // with QCOMPARE.
        return h.result().toHex();
    }

private:
    static inline int s_sayac = 0;
    QString m_ad;
    QSqlDatabase m_db;
};

QStringList klinikTablolar()
{
    // Everything of the clinical database but the password hashes, which are salted.
    QStringList l;
    // The table list comes from the schema definition in data::sema, so a table added there is
    // covered by the digest without changing this test.
    for (const data::Tablo &t : data::sema::tablolar(data::Dosya::Ana))
        if (t.ad != QLatin1String("sifre") && t.ad != QLatin1String("master"))
            l << t.ad;
    return l;
}

// Returns bare file names, not paths, sorted by name. The '.' character sorts before digits, so
// the order is Kasa.db, Kasa2024.db, Kasa2025.db; kasaDefterleri expects exactly this order.
QStringList kasaDosyalari(const QString &klasor)
{
    return QDir(klasor + QStringLiteral("/AnaData"))
        .entryList({QStringLiteral("Kasa*.db")}, QDir::Files, QDir::Name);
}

// The contents of a whole practice folder's databases.
QByteArray pratikOzeti(const QString &klasor)
{
    // The digest is built from the clinical tables, then each cash book's nakit rows prefixed by
    // the book's file name, then the kasaneden table of CekSenet. A practice whose set of books
    // differs therefore also gives a different digest.
    QByteArray o = Okuyucu(klasor, data::Dosya::Ana).ozet(klinikTablolar());
    // completeBaseName turns "Kasa2024.db" into "Kasa2024", the form Okuyucu expects as kasaAdi.
    for (const QString &k : kasaDosyalari(klasor))
        o += k.toUtf8() + Okuyucu(klasor, data::Dosya::Kasa, QFileInfo(k).completeBaseName())
                              .ozet({QStringLiteral("nakit")});
    o += Okuyucu(klasor, data::Dosya::CekSenet).ozet({QStringLiteral("kasaneden")});
    return o;
}

// A percentile band of the reference curves at an age, interpolated between the tabulated ages
// and widened from P3/P97 to about P1/P99 along the outermost percentile steps.
struct Bant {
    // Bounds in the unit of the measurement the band was built for; p10 and p90 are taken straight
    // from the table, while p1 and p99 are extrapolated.
    double p1 = 0, p10 = 0, p90 = 0, p99 = 0;
};

class Egriler {
public:
    // Only the first three sources are read. Their order must match the measurement index the test
    // passes to bant: 0, 1 and 2 are paired with the muayene columns kilo, boy and basc.
    Egriler()
    {
        const auto kaynaklar = data::BuyumeVerisi::kaynaklar();
        for (int i = 0; i < 3; ++i)
            m_satirlar[i] = data::BuyumeVerisi::oku(kaynaklar.at(i).dosya);
    }
    // Expects at least one tabulated row for the given sex and measurement; the age is in months.
    Bant bant(int olcu, int cinsiyet, double ay) const
    {
        const data::BuyumeSatiri *once = nullptr;
        const data::BuyumeSatiri *sonra = nullptr;
        // In one pass this finds the closest tabulated age at or below ay and the closest one at
        // or above it. An exact match sets both to the same row.
        for (const data::BuyumeSatiri &s : m_satirlar[olcu]) {
            if (s.cinsiyet != cinsiyet)
                continue;
            if (s.yas <= ay && (!once || s.yas > once->yas))
                once = &s;
            if (s.yas >= ay && (!sonra || s.yas < sonra->yas))
                sonra = &s;
        }
        // Outside the tabulated range, the nearest end row is used for both sides, so the band
        // stays flat beyond the table instead of extrapolating.
        if (!once)
            once = sonra;
        if (!sonra)
            sonra = once;
        // Linear weight between the two rows. For example, rows at 12 and 15 months with ay 13.5
        // give k = 0.5. When both sides are the same row, k is 0.
        const double k = sonra->yas > once->yas ? (ay - once->yas) / (sonra->yas - once->yas) : 0;
        auto p = [&](int i) {
            return once->yuzdelikler[i] + k * (sonra->yuzdelikler[i] - once->yuzdelikler[i]);
        };
        Bant b;
        // Steps outward from the lowest column by 1.9 times the gap to the next column. With p(0)
        // = 10 and p(1) = 11, p1 = 10 − 1.9 = 8.1; with p(7) = 19 and p(8) = 20, p99 = 20 + 1.9 =
        // 21.9.
        b.p1 = p(0) - 1.9 * (p(1) - p(0));
        // Column indices 2 and 6 are taken as P10 and P90.
        b.p10 = p(2);
        b.p90 = p(6);
        b.p99 = p(8) + 1.9 * (p(8) - p(7));
        return b;
    }

private:
    // One list of rows per measurement, filled once in the constructor and only read afterwards.
    QList<data::BuyumeSatiri> m_satirlar[3];
};

// kod stays −1 when the process did not exit normally, so a crash cannot pass as exit code 0 or 2.
struct Cikti {
    int kod = -1;
    QString out;
    QString err;
};

// Starts the program at the path given by the PEDIVO_PROGRAMI macro and waits up to 300000 ms
// (five minutes); stdout and stderr are read only after it ends.
Cikti programiCalistir(const QStringList &arg)
{
    QProcess p;
    p.start(QStringLiteral(PEDIVO_PROGRAMI), arg);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// initTestCase builds one practice in m_klasor, and the slots that follow only read it. The other
// slots build their own folders inside m_tmp. QtTest runs private slots in the order they are
// declared, and veriOlanKlasoreYazilmaz also confirms that a second build attempt leaves m_klasor
// unchanged, so the shared practice stays the same for every check.
class DemoTesti : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_klasor;
    // Keeps the plain-text passwords and the counts that olustur returned, since the database
    // holds only hashes.
    demo::DemoSonucu m_sonuc;

    // Every folder lives under the temporary directory, so all of them are removed when the test
    // object is destroyed.
    QString klasor(const QString &ad) const { return m_tmp.path() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The date, seed and one-year span are fixed so the generated practice, and so every count
        // and digest below, is the same from run to run.
        m_klasor = klasor(QStringLiteral("bir-yil"));
        demo::DemoAyari a;
        a.yil = 1;
        a.tohum = kTohum;
        a.bugun = kBugun;
        m_sonuc = demo::DemoPratik::olustur(m_klasor, a);
    }

    void birYilinSayilari()
    {
        Okuyucu ana(m_klasor, data::Dosya::Ana);
        const qint64 hasta = ana.sayi(QStringLiteral("SELECT count(*) FROM hastasicil"));
        const qint64 muayene = ana.sayi(QStringLiteral("SELECT count(*) FROM muayene"));
        const qint64 randevu = ana.sayi(QStringLiteral("SELECT count(*) FROM randevu"));
        // About 5,000 new patients a year; a practice in its first year sees each of them a
        // few times, and books most visits.
        QVERIFY2(hasta >= 4300 && hasta <= 5700, qPrintable(QString::number(hasta)));
        // For example, 5000 patients allow between 15000 and 40000 visits.
        QVERIFY2(muayene >= 3 * hasta && muayene <= 8 * hasta,
                 qPrintable(QString::number(muayene)));
        // Appointments must number between half and one and a half times the visits; with 20000
        // visits, that is 10000 to 30000.
        QVERIFY2(randevu >= muayene / 2 && randevu <= muayene * 3 / 2,
                 qPrintable(QString::number(randevu)));
        for (const char *t : {"recete", "laboratuar", "laborana", "asitur", "asitakip", "asitakip2",
                              "cari", "kasatak", "gunluknot", "bekleyen"})
            QVERIFY2(ana.sayi(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))) > 0,
                     t);
        QVERIFY(ana.sayi(QStringLiteral("SELECT count(*) FROM recete")) > muayene / 3);
        // The practice must have exactly three user rows, the same number
        // kullanicilarGirisYapabilir expects from the result.
        QCOMPARE(ana.sayi(QStringLiteral("SELECT count(*) FROM sifre")), 3);
        // The count olustur reports must be the real row count, not an estimate.
        QCOMPARE(m_sonuc.sayilar.muayene, muayene);

        // The next protocol number is the last one plus one: 1, 2, 3, ... in record order.
        QCOMPARE(ana.sayi(QStringLiteral(
                     "SELECT count(*) FROM hastasicil WHERE hasta_kodu <> CAST(hid AS TEXT)")),
                 0);
        // Together with the check above, max(hid) equal to the row count means the hid values run
        // from 1 to n with no gap, provided hid values are distinct positive integers.
        QCOMPARE(ana.sayi(QStringLiteral("SELECT max(hid) FROM hastasicil")), hasta);

        // Only the yearly books are summed; Kasa.db is left out of this count.
        qint64 nakit = 0;
        for (const QString &k : kasaDosyalari(m_klasor))
            if (k != QLatin1String("Kasa.db"))
                nakit += Okuyucu(m_klasor, data::Dosya::Kasa, QFileInfo(k).completeBaseName())
                             .sayi(QStringLiteral("SELECT count(*) FROM nakit"));
        QVERIFY2(nakit >= 5000 && nakit <= 25000, qPrintable(QString::number(nakit)));
        // The cash line count that olustur reports must equal the total counted across the yearly
        // books.
        QCOMPARE(m_sonuc.sayilar.nakit, nakit);
    }

    void kurallar_data()
    {
        // Each row is a query that returns one count, paired with whether that count must be
        // positive or exactly zero.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("olmali"); // true: some rows match; false: none may
        // This must be the same day as kBugun, written in the stored "yyyy-MM-dd 00:00:00" text
        // form, because rows compare randevutarihi with it as text.
        const QString bugun = QStringLiteral("'2025-03-14 00:00:00'");
        // replace works on the lambda's own copy of the query, so the literal passed in is not
        // changed.
        auto satir = [&](const char *ad, QString sql, bool olmali) {
            QTest::newRow(ad) << sql.replace(QStringLiteral("$BUGUN"), bugun) << olmali;
        };
        // Every state of an appointment.
        satir(
            "randevu muayene edildi",
            QStringLiteral("SELECT count(*) FROM randevu r JOIN muayene m ON m.mid = r.muayenekodu "
                           "AND m.randevuno = r.rid"),
            true);
        // The rows that follow pick out appointment and waiting-list states by special values in
        // muayenekodu; each row's name is its label for the state.
        satir("randevu geldi",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu = 777777777"), true);
        satir("randevu elle kapandı",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu = 999999"), true);
        satir("geçmiş randevuya gelinmedi",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu IS NULL AND "
                             "randevutarihi < $BUGUN"),
              true);
        satir("bugünün açık randevusu",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu IS NULL AND "
                             "randevutarihi = $BUGUN"),
              true);
        satir("ileri tarihli açık randevu",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu IS NULL AND "
                             "randevutarihi > $BUGUN"),
              true);
        satir("kayıtsız kişiye randevu",
              QStringLiteral("SELECT count(*) FROM randevu WHERE hasta_kodu IS NULL"), true);
        satir("ileri tarihli randevu kapanmış",
              QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu IS NOT NULL AND "
                             "randevutarihi > $BUGUN"),
              false);
        // Any positive muayenekodu other than the two special values must point to a visit that
        // points back to this appointment.
        satir("randevunun muayenesi yok",
              QStringLiteral(
                  "SELECT count(*) FROM randevu r WHERE r.muayenekodu > 0 AND r.muayenekodu NOT IN "
                  "(777777777, 999999) AND NOT EXISTS (SELECT 1 FROM muayene m WHERE "
                  "m.mid = r.muayenekodu AND m.randevuno = r.rid)"),
              false);
        satir("muayenenin randevusu onu göstermiyor",
              QStringLiteral(
                  "SELECT count(*) FROM muayene m WHERE m.randevuno > 0 AND NOT EXISTS "
                  "(SELECT 1 FROM randevu r WHERE r.rid = m.randevuno AND r.muayenekodu = m.mid)"),
              false);
        // Combines the date part of randevutarihi with the time part of randevusaati: "2025-03-14
        // 00:00:00" and "1899-12-30 09:30:00" give "2025-03-14 09:30:00". Because the text is in
        // ISO form, text order is time order, and the booking time must come before that moment.
        satir("randevu kaydı randevudan sonra",
              QStringLiteral(
                  "SELECT count(*) FROM randevu WHERE kayittarihi >= substr(randevutarihi, 1, 10) "
                  "|| substr(randevusaati, 11)"),
              false);
        // Waiting entries: today's waiting and under examination; in the past only closed ones.
        satir("bugün bekleyen",
              QStringLiteral("SELECT count(*) FROM bekleyen WHERE muayenekodu IS NULL AND "
                             "randevutarihi = $BUGUN"),
              true);
        satir("bugün muayenede",
              QStringLiteral("SELECT count(*) FROM bekleyen WHERE muayenekodu = 787878787 AND "
                             "randevutarihi = $BUGUN"),
              true);
        satir("geçmişte elle kapanmış bekleyen",
              QStringLiteral("SELECT count(*) FROM bekleyen WHERE muayenekodu = 999999 AND "
                             "randevutarihi < $BUGUN"),
              true);
        // Any past waiting entry that is open or holds a value other than 999999 fails this rule.
        satir("geçmişte açık bekleyen",
              QStringLiteral("SELECT count(*) FROM bekleyen WHERE randevutarihi < $BUGUN AND "
                             "(muayenekodu IS NULL OR muayenekodu <> 999999)"),
              false);
        satir("bekleyen kayıtsız hasta",
              QStringLiteral(
                  "SELECT count(*) FROM bekleyen b WHERE NOT EXISTS (SELECT 1 FROM hastasicil h "
                  "WHERE h.hasta_kodu = b.hasta_kodu)"),
              false);
        // Dates at midnight, times of day on 30.12.1899, examinations in working hours.
        satir("saat 30.12.1899 değil",
              QStringLiteral(
                  "SELECT (SELECT count(*) FROM randevu WHERE randevusaati NOT LIKE '1899-12-30 "
                  "%') + "
                  "(SELECT count(*) FROM bekleyen WHERE randevusaati NOT LIKE '1899-12-30 %')"),
              false);
        satir(
            "tarih gece yarısı değil",
            QStringLiteral(
                "SELECT (SELECT count(*) FROM randevu WHERE randevutarihi NOT LIKE '% 00:00:00') + "
                "(SELECT count(*) FROM hastasicil WHERE dogumtarihi NOT LIKE '% 00:00:00') + "
                "(SELECT count(*) FROM asitakip WHERE tarih NOT LIKE '% 00:00:00') + "
                "(SELECT count(*) FROM gunluknot WHERE tarih NOT LIKE '% 00:00:00')"),
            false);
        // strftime('%w') gives '0' for Sunday, so Sunday visits fail this rule, as do times before
        // 09:00 or after 18:31.
        satir("muayene çalışma saati dışında",
              QStringLiteral(
                  "SELECT count(*) FROM muayene WHERE time(tarih) < '09:00:00' OR time(tarih) > "
                  "'18:31:00' OR strftime('%w', tarih) = '0'"),
              false);
        // The noon boundary must stay on the same day as kBugun and $BUGUN above.
        satir("muayene bugünün öğlesinden sonra",
              QStringLiteral("SELECT count(*) FROM muayene WHERE tarih >= '2025-03-14 12:00:00'"),
              false);
        satir("muayene doğumdan önce",
              QStringLiteral(
                  "SELECT count(*) FROM muayene m JOIN hastasicil h ON h.hasta_kodu = m.hastakodu "
                  "WHERE m.tarih < h.dogumtarihi"),
              false);
        // Groups the notes by date; any date with two or more notes counts once.
        satir("günde birden çok not",
              QStringLiteral("SELECT count(*) FROM (SELECT tarih FROM gunluknot GROUP BY tarih "
                             "HAVING count(*) > 1)"),
              false);
        // Fees and account lines as the examination screen's fee panel writes them.
        satir("ücret muayenesiz",
              QStringLiteral(
                  "SELECT count(*) FROM cari c WHERE NOT EXISTS (SELECT 1 FROM muayene m WHERE "
                  "CAST(m.mid AS TEXT) = c.mkodu AND m.hastakodu = c.islemkodu)"),
              false);
        satir("hesap satırı muayenesiz",
              QStringLiteral(
                  "SELECT count(*) FROM kasatak k WHERE NOT EXISTS (SELECT 1 FROM muayene m WHERE "
                  "m.mid = k.muayenekodu AND m.hastakodu = k.kodu)"),
              false);
        // Every account line as the windows write it: the protocol number in `tahkodu` too,
        // the fee, the payment and what is left of the fee in every line.
        satir("hesap satırı tahkodusuz",
              QStringLiteral("SELECT count(*) FROM kasatak WHERE tahkodu IS NULL OR tahkodu <> "
                             "kodu"),
              false);
        // The three amounts must satisfy kalanisborc = islemborcu − borc, within 0.001 for
        // floating-point error. For example, 500 and 300 leave 200. A NULL in any of the three
        // columns also fails.
        satir("kalan borç tutmuyor",
              QStringLiteral("SELECT count(*) FROM kasatak WHERE borc IS NULL OR islemborcu IS "
                             "NULL OR kalanisborc IS NULL OR abs(kalanisborc - (islemborcu - "
                             "borc)) > 0.001"),
              false);
        satir("eksik ödenmiş ücret",
              QStringLiteral("SELECT count(*) FROM kasatak WHERE kalanisborc > 0"), true);
        satir("sonradan ödeme",
              QStringLiteral("SELECT count(*) FROM kasatak WHERE islemborcu = 0 AND borc > 0"),
              true);
        satir("reçete muayenesiz",
              QStringLiteral(
                  "SELECT count(*) FROM recete r WHERE NOT EXISTS (SELECT 1 FROM muayene m WHERE "
                  "m.mid = r.muayeneno AND m.hastakodu = r.hastakodu)"),
              false);
        satir("tetkik türü tanımsız",
              QStringLiteral(
                  "SELECT count(*) FROM laboratuar l WHERE NOT EXISTS (SELECT 1 FROM laborana a "
                  "WHERE a.tetkikturu = l.tetkikturu)"),
              false);
        // Vaccination cards: dose cells are dates typed as dd.MM.yyyy, one row per type.
        satir("aşı hücresi tarih değil",
              QStringLiteral("SELECT count(*) FROM asitakip2 WHERE "
                             "coalesce(doz1, '01.01.2000') NOT GLOB "
                             "'[0-3][0-9].[01][0-9].[12][09][0-9][0-9]' OR "
                             "coalesce(doz2, '01.01.2000') NOT GLOB "
                             "'[0-3][0-9].[01][0-9].[12][09][0-9][0-9]' OR "
                             "coalesce(rapel1, '01.01.2000') NOT GLOB "
                             "'[0-3][0-9].[01][0-9].[12][09][0-9][0-9]'"),
              false);
        // A card row's type id and vaccine name must both match the same asitur row.
        satir("aşı kartı türünü göstermiyor",
              QStringLiteral(
                  "SELECT count(*) FROM asitakip2 k WHERE NOT EXISTS (SELECT 1 FROM asitur t WHERE "
                  "t.asit = k.asiturid AND t.asiadi = k.asiadi)"),
              false);
        satir("aynı türden iki kart satırı",
              QStringLiteral(
                  "SELECT count(*) FROM (SELECT hkodu, asiturid FROM asitakip2 GROUP BY 1, 2 "
                  "HAVING count(*) > 1)"),
              false);
        // Only records that have a matching card row are checked; each record's date, written as
        // dd.MM.yyyy, must appear in one of the card's five dose cells.
        satir("aşı kaydı kartta yok",
              QStringLiteral(
                  "SELECT count(*) FROM asitakip a JOIN asitakip2 k ON k.hkodu = a.hkodu AND "
                  "k.asiadi = a.asiadi WHERE strftime('%d.%m.%Y', a.tarih) NOT IN "
                  "(coalesce(k.doz1, ''), coalesce(k.doz2, ''), coalesce(k.doz3, ''), "
                  "coalesce(k.rapel1, ''), coalesce(k.rapel2, ''))"),
              false);
        // UNION gathers each distinct doctor name from the four tables; each must equal a user's
        // "adi soyadi" joined with one space.
        satir("doktor kullanıcı değil",
              QStringLiteral(
                  "SELECT count(*) FROM (SELECT doktoru FROM muayene UNION SELECT doktoru FROM "
                  "randevu "
                  "UNION SELECT doktoru FROM hastasicil UNION SELECT doktoru FROM kasatak) d "
                  "WHERE d.doktoru NOT IN (SELECT adi || ' ' || soyadi FROM sifre)"),
              false);
    }

    void kurallar()
    {
        QFETCH(QString, sql);
        QFETCH(bool, olmali);
        // Each data row opens its own connection, which closes when the row ends.
        Okuyucu ana(m_klasor, data::Dosya::Ana);
        const qint64 n = ana.sayi(sql);
        QVERIFY2(olmali ? n > 0 : n == 0, qPrintable(QString::number(n)));
    }

    void yasMuayeneEkranininHesabi()
    {
        Okuyucu ana(m_klasor, data::Dosya::Ana);
        QSqlQuery q(ana.db());
        // mid % 37 takes about one visit in 37. The n > 100 check below then needs more than about
        // 3700 visits in total.
        QVERIFY(q.exec(
            QStringLiteral("SELECT h.dogumtarihi, m.tarih, m.yas FROM muayene m JOIN hastasicil h "
                           "ON h.hasta_kodu = m.hastakodu WHERE m.mid % 37 = 0")));
        int n = 0;
        while (q.next()) {
            const QDate dogum = data::tarihdegeri::gunOku(q.value(0));
            const QDate tarih = data::tarihdegeri::gunOku(q.value(1));
            // The stored age must equal the shared age calculation for the same two days. QCOMPARE
            // on doubles uses a fuzzy comparison.
            QCOMPARE(q.value(2).toDouble(), common::yasHesapla(dogum, tarih).yasAyGun());
            ++n;
        }
        QVERIFY(n > 100);
    }

    void olcumlerBuyumeEgrilerinde()
    {
        // The curves are read once for the whole scan instead of once per measurement.
        const Egriler egriler;
        Okuyucu ana(m_klasor, data::Dosya::Ana);
        QSqlQuery q(ana.db());
        QVERIFY(q.exec(
            QStringLiteral("SELECT h.cinsiyeti, julianday(m.tarih) - julianday(h.dogumtarihi), "
                           "m.kilo, m.boy, m.basc FROM muayene m JOIN hastasicil h "
                           "ON h.hasta_kodu = m.hastakodu")));
        // Margins, in the unit of each measurement and in the order kilo, boy, basc, allowed
        // outside the extrapolated P1–P99 band.
        const double tolerans[] = {0.02, 0.1, 0.1};
        int olcum[3] = {};
        int ortada[3] = {};
        while (q.next()) {
            // Every value other than "Erkek" is treated as 2; this coding must match the cinsiyet
            // values in the curve rows.
            const int cinsiyet = q.value(0).toString() == QStringLiteral("Erkek") ? 1 : 2;
            // Days divided by 30.4375 (365.25 / 12) give months; 365.25 days is 12 months.
            const double ay = q.value(1).toDouble() / 30.4375;
            for (int o = 0; o < 3; ++o) {
                const QVariant v = q.value(2 + o);
                if (v.isNull())
                    continue;
                // Head circumference is measured up to three years of age only.
                QVERIFY2(o != 2 || ay <= 36.1, qPrintable(QString::number(ay)));
                const Bant b = egriler.bant(o, cinsiyet, ay);
                const double x = v.toDouble();
                QVERIFY2(x >= b.p1 - tolerans[o] && x <= b.p99 + tolerans[o],
                         qPrintable(QStringLiteral("ölçü %1, %2 ay: %3 (%4 - %5)")
                                        .arg(o)
                                        .arg(ay)
                                        .arg(x)
                                        .arg(b.p1)
                                        .arg(b.p99)));
                ++olcum[o];
                // Counts measurements between P10 and P90; the check below needs more than 70% of
                // them there, with more than 1000 measurements of each kind.
                ortada[o] += x >= b.p10 && x <= b.p90 ? 1 : 0;
            }
        }
        // Most children sit well inside the curves, not along their edges.
        for (int o = 0; o < 3; ++o) {
            QVERIFY(olcum[o] > 1000);
            QVERIFY2(ortada[o] > olcum[o] * 0.7,
                     qPrintable(QStringLiteral("%1: %2/%3").arg(o).arg(ortada[o]).arg(olcum[o])));
        }
    }

    void kasaDefterleri()
    {
        const QStringList dosyalar = kasaDosyalari(m_klasor);
        // Exactly one current book and one book for each year of the one-year span, from 2024 into
        // 2025.
        QCOMPARE(dosyalar, (QStringList{QStringLiteral("Kasa.db"), QStringLiteral("Kasa2024.db"),
                                        QStringLiteral("Kasa2025.db")}));
        Okuyucu cekSenet(m_klasor, data::Dosya::CekSenet);
        QFile f(m_klasor + QStringLiteral("/OdemeSekli.ods"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray odeme = f.readAll();
        // The payment-method file is CRLF text, and its last line also ends with CRLF. It is read
        // as Latin-1 and split into one method per line.
        QVERIFY(odeme.endsWith("\r\n"));
        const QStringList yontemler =
            QString::fromLatin1(odeme).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(yontemler.contains(QStringLiteral("Nakit")));

        for (int yil : {2024, 2025}) {
            Okuyucu kasa(m_klasor, data::Dosya::Kasa, QStringLiteral("Kasa%1").arg(yil));
            // In LIKE, '_' matches one character, so each date must fall in the book's own year
            // and be at midnight.
            QCOMPARE(kasa.sayi(QStringLiteral("SELECT count(*) FROM nakit WHERE islem_tarihi NOT "
                                              "LIKE '%1-__-__ 00:00:00'")
                                   .arg(yil)),
                     0);
            QVERIFY(kasa.sayi(QStringLiteral("SELECT count(*) FROM nakit WHERE borc_tutar > 0")) >
                    0);
            QVERIFY(kasa.sayi(QStringLiteral("SELECT count(*) FROM nakit WHERE alacak_tutar > 0")) >
                    0);
            // As the movement entry window saves: one side only, rate 1, amount times rate.
            QCOMPARE(
                kasa.sayi(QStringLiteral("SELECT count(*) FROM nakit WHERE doviz_kuru <> 1 OR "
                                         "(borc_tutar > 0) = (alacak_tutar > 0) OR "
                                         "coalesce(doviz_borc, 0) <> coalesce(borc_tutar, 0) OR "
                                         "coalesce(doviz_alacak, 0) <> coalesce(alacak_tutar, 0)")),
                0);
            QSqlQuery q(kasa.db());
            QVERIFY(q.exec(QStringLiteral("SELECT DISTINCT neden, doviz_cinsi FROM nakit WHERE "
                                          "cekid IS NULL")));
            // Every reason used on a line with no cekid must appear exactly once in kasaneden, and
            // every currency value must be one of the payment methods from the file.
            while (q.next()) {
                QVERIFY2(
                    cekSenet.sayi(
                        QStringLiteral("SELECT count(*) FROM kasaneden WHERE kasanedenine = '%1'")
                            .arg(q.value(0).toString())) == 1,
                    qPrintable(q.value(0).toString()));
                QVERIFY2(yontemler.contains(q.value(1).toString()),
                         qPrintable(q.value(1).toString()));
            }
        }
        // The new year opens with what the old one closed with, method by method, in kuruş;
        // a method that closed at zero carries nothing.
        const auto bakiyeler = [&](int yil, const QString &kosul) {
            Okuyucu kasa(m_klasor, data::Dosya::Kasa, QStringLiteral("Kasa%1").arg(yil));
            QSqlQuery q(kasa.db());
            if (!q.exec(QStringLiteral("SELECT doviz_cinsi, sum(CAST(round(coalesce(borc_tutar, 0) "
                                       "* 100) AS INTEGER)) - sum(CAST(round(coalesce("
                                       "alacak_tutar, 0) * 100) AS INTEGER)) FROM nakit %1 GROUP "
                                       "BY doviz_cinsi")
                            .arg(kosul)))
                qFatal("%s", qPrintable(q.lastError().text()));
            QMap<QString, qint64> m;
            while (q.next())
                if (q.value(1).toLongLong() != 0)
                    m[q.value(0).toString()] = q.value(1).toLongLong();
            return m;
        };
        const QMap<QString, qint64> kapanis = bakiyeler(2024, {});
        // At least two methods must close the year with a balance, so the carry-over is checked
        // across more than one method.
        QVERIFY(kapanis.size() >= 2);
        // The carry-over lines alone must reproduce the closing balances.
        QCOMPARE(bakiyeler(2025, QStringLiteral("WHERE cekid = -1 AND neden = 'DEVİR' AND "
                                                "islem_tarihi = '2025-01-01 00:00:00'")),
                 kapanis);
        // Everything dated 1 January must also match, so any other lines on that day must net to
        // zero for each method.
        QCOMPARE(bakiyeler(2025, QStringLiteral("WHERE islem_tarihi < '2025-01-02 00:00:00'")),
                 kapanis);

        // The book the cash connection opens first is the current year's.
        QCOMPARE(Okuyucu(m_klasor, data::Dosya::Kasa).ozet({QStringLiteral("nakit")}),
                 Okuyucu(m_klasor, data::Dosya::Kasa, QStringLiteral("Kasa2025"))
                     .ozet({QStringLiteral("nakit")}));
    }

    void dosyalarDenetimdenGecer()
    {
        // Each database is a normal one of the practice: the program's journal mode, the
        // schema version it knows (Baglantilar refuses another), a clean integrity check,
        // no temporary file left, owner-only permissions.
        QStringList kasalar;
        for (const QString &k : kasaDosyalari(m_klasor))
            kasalar << QFileInfo(k).completeBaseName();
        // Checks each database: it must pass the integrity check and use delete journal mode.
        auto denetle = [&](const Okuyucu &o) {
            QCOMPARE(o.deger(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            QCOMPARE(o.deger(QStringLiteral("PRAGMA journal_mode")).toString(),
                     QStringLiteral("delete"));
        };
        denetle(Okuyucu(m_klasor, data::Dosya::Ana));
        denetle(Okuyucu(m_klasor, data::Dosya::CekSenet));
        for (const QString &k : kasalar)
            denetle(Okuyucu(m_klasor, data::Dosya::Kasa, k));
        // Hidden files and subfolders are included, so a leftover file anywhere in the practice
        // folder is found.
        QDirIterator it(m_klasor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            QVERIFY2(!yol.endsWith(QLatin1String(".deneme")) &&
                         !yol.endsWith(QLatin1String("-journal")),
                     qPrintable(yol));
            // No file may be readable by the group or by others.
            QVERIFY2((QFileInfo(yol).permissions() & (QFile::ReadGroup | QFile::ReadOther)) == 0,
                     qPrintable(yol));
        }
    }

    void kullanicilarGirisYapabilir()
    {
        QCOMPARE(m_sonuc.kullanicilar.size(), 3);
        Okuyucu ana(m_klasor, data::Dosya::Ana);
        // Uses the same user store the program logs in with, bound to the practice's own database.
        data::KullaniciDeposu depo(ana.db(), test::sessizBildirici());
        for (const demo::DemoKullanici &k : m_sonuc.kullanicilar) {
            QVERIFY(k.sifre.size() >= 10);
            QVERIFY(depo.sifreDogru(k.sid, k.sifre));
            // The correct password with one character added must be rejected, so the check is not
            // a prefix match.
            QVERIFY(!depo.sifreDogru(k.sid, k.sifre + QLatin1Char('x')));
            const auto satir = depo.satir(k.sid);
            QVERIFY(satir);
            QCOMPARE(satir->kullanici, k.kullanici);
            QVERIFY(satir->firmaadi.endsWith(QStringLiteral("Çocuk Sağlığı Muayenehanesi")));
        }
        QVERIFY(depo.masterDogru(m_sonuc.masterSifre));
        QVERIFY(!depo.masterDogru(QString()));
    }

    void ayniTohumAyniMuayenehane()
    {
        demo::DemoAyari a;
        a.yil = 1;
        a.tohum = kTohum;
        a.bugun = kBugun;
        // Built with exactly the same settings as initTestCase, into a second folder.
        const demo::DemoSonucu ikinci =
            demo::DemoPratik::olustur(klasor(QStringLiteral("ikinci")), a);
        // A neighbouring seed must give a different practice, so the equal digests above cannot
        // come from a seed that has no effect.
        a.tohum = kTohum + 1;
        demo::DemoPratik::olustur(klasor(QStringLiteral("baska")), a);

        const QByteArray ilkOzet = pratikOzeti(m_klasor);
        QCOMPARE(pratikOzeti(klasor(QStringLiteral("ikinci"))), ilkOzet);
        QVERIFY(pratikOzeti(klasor(QStringLiteral("baska"))) != ilkOzet);
        // The passwords are not part of the seed: a new practice gets new ones.
        QVERIFY(ikinci.kullanicilar.first().sifre != m_sonuc.kullanicilar.first().sifre);
        QVERIFY(ikinci.masterSifre != m_sonuc.masterSifre);
    }

    void veriOlanKlasoreYazilmaz()
    {
        // The file's SHA-256 is taken before the second build attempt and compared after it.
        const QString dosya = m_klasor + QStringLiteral("/Data/Pedivo.db");
        const QByteArray once = QCryptographicHash::hash(
            [&] {
                QFile f(dosya);
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }(),
            QCryptographicHash::Sha256);
        // Only the date is set; the failure is expected because the folder already holds data.
        demo::DemoAyari a;
        a.bugun = kBugun;
        QVERIFY_THROWS_EXCEPTION(data::VeriHatasi, demo::DemoPratik::olustur(m_klasor, a));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), once);
        // No cash book was added or removed.
        QCOMPARE(kasaDosyalari(m_klasor).size(), 3);

        // Span bounds: 0 and 31 years are rejected, each in a new empty folder so the folder check
        // cannot be the reason.
        for (int yil : {0, 31}) {
            a.yil = yil;
            QVERIFY_THROWS_EXCEPTION(
                data::VeriHatasi,
                demo::DemoPratik::olustur(klasor(QStringLiteral("yil%1").arg(yil)), a));
        }
    }

    // A run killed after the cash books went into place but before the clinical database: the
    // folder has no user and no patient, and is filled again.
    void yarimKalanDenemeYenidenDoldurulur()
    {
        const QString k = klasor(QStringLiteral("yarim"));
        // Builds an empty practice folder with the standard structure, then writes one row into
        // each of two databases to stand for a run cut short.
        data::PratikKlasoru(k).olustur(data::BaglantiAyari::pratikten(k));
        for (const auto &[dosya, sql] :
             {std::pair{QStringLiteral("/AnaData/Kasa.db"),
                        QStringLiteral("INSERT INTO nakit DEFAULT VALUES")},
              std::pair{QStringLiteral("/AnaData/CekSenet.db"),
                        QStringLiteral("INSERT INTO kasaneden (kasanedenine) VALUES ('Kira')")}}) {
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("yarim"));
                db.setDatabaseName(k + dosya);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("yarim"));
        }
        demo::DemoAyari a;
        a.yil = 1;
        a.tohum = kTohum;
        a.bugun = kBugun;
        // Same settings as initTestCase.
        const demo::DemoSonucu s = demo::DemoPratik::olustur(k, a);
        QCOMPARE(s.kullanicilar.size(), 3);
        // Matching digests show that the leftover nakit row and kasaneden reason were cleared
        // before the build, because pratikOzeti includes both Kasa.db and kasaneden.
        QCOMPARE(pratikOzeti(k), pratikOzeti(m_klasor));
    }

    void komutSatiri_data()
    {
        // Each row gives the extra arguments and the option name the error output must mention.
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("hata");
        QTest::newRow("yıl yok") << QStringList{QStringLiteral("--init"), QStringLiteral("--demo"),
                                                QStringLiteral("0")}
                                 << QStringLiteral("--demo");
        QTest::newRow("çok yıl") << QStringList{QStringLiteral("--init"), QStringLiteral("--demo"),
                                                QStringLiteral("31")}
                                 << QStringLiteral("--demo");
        QTest::newRow("sayı değil") << QStringList{QStringLiteral("--init"),
                                                   QStringLiteral("--demo"), QStringLiteral("iki")}
                                    << QStringLiteral("--demo");
        QTest::newRow("--init yok") << QStringList{QStringLiteral("--demo"), QStringLiteral("2")}
                                    << QStringLiteral("--init");
        QTest::newRow("tohum sayı değil")
            << QStringList{QStringLiteral("--init"), QStringLiteral("--demo"), QStringLiteral("1"),
                           QStringLiteral("--seed"), QStringLiteral("-3")}
            << QStringLiteral("--seed");
        QTest::newRow("tohum --demo'suz")
            << QStringList{QStringLiteral("--init"), QStringLiteral("--seed"), QStringLiteral("3")}
            << QStringLiteral("--seed");
    }

    void komutSatiri()
    {
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, hata);
        const QString k = klasor(QStringLiteral("hatali"));
        // Every row uses the same folder; the program must refuse without creating it, so the rows
        // do not affect each other.
        const Cikti c = programiCalistir(QStringList{QStringLiteral("--data-dir"), k} + argumanlar);
        // Exit code 2 is required for an invalid command line.
        QCOMPARE(c.kod, 2);
        QVERIFY2(c.err.contains(hata), qPrintable(c.err));
        QVERIFY(!QFileInfo::exists(k));
    }

    void programSifreleriBirKezGosterir()
    {
        const QString k = klasor(QStringLiteral("program"));
        const Cikti c = programiCalistir({QStringLiteral("--data-dir"), k, QStringLiteral("--init"),
                                          QStringLiteral("--demo"), QStringLiteral("1"),
                                          QStringLiteral("--seed"), QStringLiteral("3")});
        QVERIFY2(c.kod == 0, qPrintable(c.err));
        // Matches whole lines of the form "Kullanıcı: <name>  Şifre: <password>", with two spaces
        // before Şifre. The multiline option lets ^ and $ anchor to each line of stdout.
        static const QRegularExpression satir(QStringLiteral("^Kullanıcı: (\\S+)  Şifre: (\\S+)$"),
                                              QRegularExpression::MultilineOption);
        auto it = satir.globalMatch(c.out);
        Okuyucu ana(k, data::Dosya::Ana);
        data::KullaniciDeposu depo(ana.db(), test::sessizBildirici());
        int n = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            // The user is looked up with onekleBul on the printed name, and the found row's name
            // must then equal that name exactly.
            const auto kullanici = depo.onekleBul(m.captured(1));
            QVERIFY(kullanici);
            QCOMPARE(kullanici->kullanici, m.captured(1));
            QVERIFY(depo.sifreDogru(kullanici->sid, m.captured(2)));
            ++n;
        }
        QCOMPARE(n, 3);
        static const QRegularExpression master(QStringLiteral("^Master şifre: (\\S+)$"),
                                               QRegularExpression::MultilineOption);
        const auto m = master.match(c.out);
        QVERIFY(m.hasMatch());
        QVERIFY(depo.masterDogru(m.captured(1)));
        // Nothing is stored as typed.
        QCOMPARE(ana.sayi(QStringLiteral(
                     "SELECT count(*) FROM sifre WHERE sifre NOT LIKE '$argon2id$%'")),
                 0);
    }
};

// Creates a QCoreApplication without a GUI and runs the slots; the moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(DemoTesti)
#include "tst_demo.moc"
