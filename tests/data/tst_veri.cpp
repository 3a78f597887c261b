// The data layer on both engines: the schema as created, text limits, dates, transactions,
// edits that meet someone else's change, the register cursor.

#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/satirokuyucu.h"
#include "data/sema.h"
#include "data/semagocu.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

using namespace pedivo;
using namespace pedivo::data;

// Runs the data layer's tests once per engine: main builds one VeriTesti for each engine that
// test::testMotorlari returns and runs it with QTest::qExec. Before each slot, init makes a fresh
// practice for the instance's engine, and cleanup destroys it, so no row written by one slot is
// seen by the next. The helpers hastaEkle and sayi write and count through db(), the practice's
// main connection. The slots cover the created schema, text limits, stored dates, nested
// transactions and their delayed notices, the row reader against the general statement, optimistic
// edits against a second connection, the register cursor, protocol-number rules and refusal of a
// newer schema version. Several slots branch on the engine or skip on the one they don't apply to.
class VeriTesti : public QObject {
    Q_OBJECT
public:
    // The engine is fixed for the life of this instance; init hands it to TestPratigi, and slots
    // compare it to skip or to pick the engine's own SQL.
    explicit VeriTesti(Motor motor) : m_motor(motor) {}

private:
    Motor m_motor;
    // Made anew in init and reset in cleanup, so each slot starts from its own practice and the
    // previous one is released before the next is built.
    std::unique_ptr<test::TestPratigi> p;

    // Most slots read and write through the main database only; tablolarVeSutunlarOlusur also
    // reaches the Kasa and CekSenet connections through p.
    QSqlDatabase db() const { return p->ana(); }

    // Inserts one register row and returns its key by reading max(hid) afterwards, which is the
    // new row's key as long as nothing else inserts in between; a refused insert throws VeriHatasi
    // from calistir before that read, which slots use to test limits and rollbacks.
    int hastaEkle(const QString &kod, const QString &adi,
                  const QString &soyadi = QStringLiteral("Yılmaz"))
    {
        Sorgu s(db(), QStringLiteral(
                          "INSERT INTO hastasicil (hasta_kodu, adi, soyadi) VALUES (:k, :a, :s)"));
        s.bagla(QStringLiteral(":k"), kod)
            .bagla(QStringLiteral(":a"), adi)
            .bagla(QStringLiteral(":s"), soyadi);
        s.calistir(QStringLiteral("test"));
        return Sorgu(db(), QStringLiteral("SELECT max(hid) FROM hastasicil"))
            .tekDeger(QStringLiteral("test"))
            .toInt();
    }

    // Shorthand for one-value queries, mostly row counts, read back as int.
    int sayi(const QString &sql)
    {
        return Sorgu(db(), sql).tekDeger(QStringLiteral("test")).toInt();
    }

private slots:

    // The engines' and drivers' English reaches the user in Turkish.
    void motorMesajlariTurkce_data()
    {
        // Each row gives the raw engine text, a Turkish phrase the converted message must contain,
        // and a word of the English that must no longer appear in it.
        QTest::addColumn<QString>("ingilizce");
        QTest::addColumn<QString>("turkce");
        QTest::addColumn<QString>("kalmamali");
        // The driver's parenthesised suffix must disappear along with the English cause.
        QTest::newRow("dolu disk") << "database or disk is full (Unable to fetch row)"
                                   << "diskte yer kalmadı"
                                   << "Unable";
        QTest::newRow("bozuk dosya") << "database disk image is malformed"
                                     << "veritabanı dosyası bozuk"
                                     << "malformed";
        QTest::newRow("kilit") << "database is locked (Unable to begin transaction)"
                               << "biraz sonra yeniden deneyin"
                               << "locked";
        // The index or column named by the engine is kept in parentheses after the Turkish text.
        QTest::newRow("benzersiz") << "UNIQUE constraint failed: hastasicil.hasta_kodu"
                                   << "aynı değer ikinci kez kaydedilemez "
                                      "(hastasicil.hasta_kodu)"
                                   << "constraint";
        QTest::newRow("uzunluk") << "CHECK constraint failed: length(adi) <= 15"
                                 << "alanın sınırlarına uymuyor (length(adi) <= 15)"
                                 << "constraint";
        // Six unused-page lines: four are translated one per line and the rest are summed in one
        // closing line, so 6 − 4 = 2 gives "... ve 2 sorun daha".
        QTest::newRow("sayfalar")
            << "*** in database main ***\nPage 5 is never used\nPage 6 is never used\nPage 7 "
               "is never used\nPage 8 is never used\nPage 9 is never used\nPage 10 is never used"
            << "sayfa 5 kullanılmıyor\nsayfa 6 kullanılmıyor\nsayfa 7 kullanılmıyor\nsayfa 8 "
               "kullanılmıyor\n... ve 2 sorun daha"
            << "never";
        // The driver's own prefix must not reach the user either.
        QTest::newRow("sunucu yok") << "no connection to the server\nQPSQL: Unable to create query"
                                    << "sunucuyla bağlantı yok"
                                    << "QPSQL";
        // The server's wording of a duplicate key gives the same Turkish text as SQLite's row,
        // with the index name in parentheses.
        QTest::newRow("sunucu benzersiz")
            << "ERROR:  duplicate key value violates unique constraint "
               "\"hastasicil_hasta_kodu_uidx\""
            << "aynı değer ikinci kez kaydedilemez (hastasicil_hasta_kodu_uidx)"
            << "duplicate";
        // The user name is lifted out of the engine text and placed in the Turkish sentence, while
        // the host, port and English words go.
        QTest::newRow("bağlantı nedeniyle")
            << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
               "authentication failed for user \"muayene\" (QPSQL: Unable to connect)"
            << "sunucuya bağlanılamadı: muayene kullanıcısının parolası yanlış"
            << "failed";
        // A backup tool's message about an input that ends early gets its own Turkish text too.
        QTest::newRow("yedek aracı") << "could not read input file: end of file"
                                     << "dosya beklenenden önce bitiyor"
                                     << "input";
        // Text already in Turkish passes unchanged; the word checked here simply does not occur in
        // it.
        QTest::newRow("Türkçe olduğu gibi") << "Bu kodla kayıtlı protokol bulunamadı!"
                                            << "Bu kodla kayıtlı protokol bulunamadı!"
                                            << "Unable";
    }
    void motorMesajlariTurkce()
    {
        QFETCH(QString, ingilizce);
        QFETCH(QString, turkce);
        QFETCH(QString, kalmamali);
        // VeriHatasi is built straight from a label and the engine text, so no database is
        // involved and the result is the same on both engines.
        const QString m = VeriHatasi(QStringLiteral("t"), ingilizce).motorMesaji();
        QVERIFY2(m.contains(turkce), qPrintable(m));
        QVERIFY2(!m.contains(kalmamali), qPrintable(m));
    }
    void init() { p = std::make_unique<test::TestPratigi>(m_motor); }
    void cleanup() { p.reset(); }

    void tablolarVeSutunlarOlusur()
    {
        // Every table of the three databases exists with exactly its columns, in order.
        for (const Tablo &t : sema::tablolar()) {
            // Tables of the Ana file are read on the main connection; any table not in Ana or
            // CekSenet is taken from the Kasa connection.
            QSqlDatabase d = t.dosya == Dosya::Ana        ? p->ana()
                             : t.dosya == Dosya::CekSenet ? p->baglantilar().ceksenet()
                                                          : p->baglantilar().kasa();
            QSqlQuery q(d);
            // WHERE 1 = 0 returns no rows but still yields the column record, so columns are
            // compared even on an empty table; a missing table makes exec fail and the message
            // names it.
            QVERIFY2(q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.ad)),
                     qPrintable(t.ad));
            // Names are lowercased on both sides so a difference in case from the engine does not
            // count; the order must still match exactly.
            QStringList bulunan;
            for (int i = 0; i < q.record().count(); ++i)
                bulunan << q.record().fieldName(i).toLower();
            QStringList beklenen;
            for (const QString &s : t.sutunAdlari())
                beklenen << s.toLower();
            QCOMPARE(bulunan, beklenen);
        }
        // The practice's own 21 tables; later versions add tables of our own beside them.
        QCOMPARE(std::count_if(sema::tablolar().cbegin(), sema::tablolar().cend(),
                               [](const Tablo &t) { return t.surum == 1; }),
                 21);
        // Right after creation the version kept in the main database must already be the program's
        // current kSurum.
        QCOMPARE(SemaGocu::surum(db()), sema::kSurum);
    }

    void buyumeEgrileriYuklu_data()
    {
        // Each row gives a growth-curve table, its row count, its largest Age and the P50 value
        // for Sex 1 at Age 0.
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("sonYas");
        QTest::addColumn<double>("erkekDogumP50");
        QTest::newRow("kilo") << "zkilobir" << 484 << 240.0 << 3.530203168;
        QTest::newRow("boy") << "zuzunlukbir" << 484 << 240.0 << 49.98888408;
        QTest::newRow("bas") << "zbas" << 76 << 36.0 << 35.81366835;
    }
    void buyumeEgrileriYuklu()
    {
        QFETCH(QString, tablo);
        QFETCH(int, satir);
        QFETCH(double, sonYas);
        QFETCH(double, erkekDogumP50);
        // The two sexes fill equal halves, e.g. 484 rows give 242 with Sex = 1, and count(DISTINCT
        // Sex) = 2 rules out a third value.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM %1").arg(tablo)), satir);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM %1 WHERE Sex = 1").arg(tablo)),
                 satir / 2);
        QCOMPARE(sayi(QStringLiteral("SELECT count(DISTINCT Sex) FROM %1").arg(tablo)), 2);
        Sorgu s(db(), QStringLiteral("SELECT max(Age) FROM %1").arg(tablo));
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so the loaded values need only match to
        // that precision.
        QCOMPARE(s.tekDeger(QStringLiteral("t")).toDouble(), sonYas);
        Sorgu d(db(), QStringLiteral("SELECT P50 FROM %1 WHERE Sex = 1 AND Age = 0").arg(tablo));
        QCOMPARE(d.tekDeger(QStringLiteral("t")).toDouble(), erkekDogumP50);
    }

    void metinSiniriIkiMotordaAyni_data()
    {
        // Sixteen characters is the last accepted length and seventeen the first refused; the rows
        // outside ASCII take two UTF-8 bytes per letter, so passing them shows the limit counts
        // characters on both engines.
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("16 harf") << QString(16, QLatin1Char('a')) << true;
        QTest::newRow("16 Türkçe harf") << QString(16, QChar(0x011F)) << true;
        QTest::newRow("17 harf") << QString(17, QLatin1Char('a')) << false;
        QTest::newRow("17 Türkçe harf") << QString(17, QChar(0x0130)) << false;
    }
    void metinSiniriIkiMotordaAyni()
    {
        QFETCH(QString, deger);
        QFETCH(bool, kabul);
        // Starts as accepted and turns false only if hastaEkle throws.
        bool kabulEdildi = true;
        try {
            hastaEkle(QStringLiteral("1"), deger);
        } catch (const VeriHatasi &e) {
            kabulEdildi = false;
            // A refusal must still carry a text the user can read.
            QVERIFY(!e.kullaniciMetni().isEmpty());
        }
        QCOMPARE(kabulEdildi, kabul);
        // A refused name leaves no row behind; an accepted one leaves exactly one.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), kabul ? 1 : 0);
    }

    void tarihlerTekBicimdeSaklanir()
    {
        const QDate gun(2024, 3, 5);
        const QTime saat(14, 30);
        Sorgu s(db(),
                QStringLiteral(
                    "INSERT INTO randevu (hastaadi, randevutarihi, randevusaati, kayittarihi) "
                    "VALUES (:a, :t, :s, :k)"));
        // Every value is bound in the form tarihdegeri writes, never as a raw QDateTime, which the
        // next slot shows SQLite refuses.
        s.bagla(QStringLiteral(":a"), QStringLiteral("Ayşe"))
            .bagla(QStringLiteral(":t"), tarihdegeri::yaz(gun))
            .bagla(QStringLiteral(":s"), tarihdegeri::saatYaz(saat))
            .bagla(QStringLiteral(":k"), tarihdegeri::yaz(QDateTime(gun, QTime(9, 1, 2, 345))))
            .calistir(QStringLiteral("t"));
        // Found by equality with the day at 00:00.
        Sorgu b(db(), QStringLiteral("SELECT randevutarihi, randevusaati, kayittarihi FROM randevu "
                                     "WHERE randevutarihi = :g"));
        // The lookup binds the same written form of the day, so the match only holds if a date
        // without time is stored at 00:00.
        b.bagla(QStringLiteral(":g"), tarihdegeri::yaz(gun)).calistir(QStringLiteral("t"));
        QVERIFY(b.sonraki());
        QCOMPARE(tarihdegeri::oku(b.deger(0)), QDateTime(gun, QTime(0, 0)));
        // A time alone reads back on 1899-12-30, the day the time column carries with it.
        QCOMPARE(tarihdegeri::oku(b.deger(1)), QDateTime(QDate(1899, 12, 30), saat));
        // The 345 milliseconds written are gone on reading: the test expects whole seconds only.
        QCOMPARE(tarihdegeri::oku(b.deger(2)), QDateTime(gun, QTime(9, 1, 2)));
        // On SQLite the raw column text is checked as well, in the "YYYY-MM-DD HH:MM:SS" form.
        if (m_motor == Motor::SQLite)
            QCOMPARE(b.deger(0).toString(), QStringLiteral("2024-03-05 00:00:00"));
    }

    void sqliteYanlisTarihBiciminiReddeder()
    {
        if (m_motor != Motor::SQLite)
            QSKIP("PostgreSQL's timestamp type checks this itself");
        // QtSql's own binding of QDateTime ("2024-03-05T10:00:00.000") must never reach a column.
        Sorgu s(db(), QStringLiteral("INSERT INTO gunluknot (tarih) VALUES (:t)"));
        // Bound directly as a QDateTime; calistir must throw VeriHatasi instead of letting that
        // text into the column.
        s.bagla(QStringLiteral(":t"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, s.calistir(QStringLiteral("t")));
    }

    // The row reader of the hot lists hands out what the general statement gives: the same
    // values of the same types, and the same dates.
    void satirOkuyucuSorguIleAyniDegeriVerir()
    {
        // One row holds a timestamp, a decimal, an integer, Turkish text and a typed null text, so
        // every kind is read back both ways.
        Sorgu ekle(db(), QStringLiteral("INSERT INTO muayene (hastakodu, tarih, yas, kilo, "
                                        "sikayetbulgu, tani, randevuno) VALUES (:k, :t, :y, :kg, "
                                        ":s, :tani, :r)"));
        ekle.bagla(QStringLiteral(":k"), QStringLiteral("1234"))
            .bagla(QStringLiteral(":t"),
                   tarihdegeri::yaz(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))))
            .bagla(QStringLiteral(":y"), 2.5)
            .bagla(QStringLiteral(":kg"), 12)
            .bagla(QStringLiteral(":s"), QStringLiteral("Öksürük, ığdır şçü İI"))
            .bagla(QStringLiteral(":tani"), QVariant(QMetaType::fromType<QString>()))
            .bagla(QStringLiteral(":r"), 7)
            .calistir(QStringLiteral("t"));
        const QString sql =
            QStringLiteral("SELECT mid, hastakodu, tarih, yas, kilo, sikayetbulgu, tani, "
                           "randevuno FROM muayene WHERE hastakodu = :k");
        // The same SQL and binding go through Sorgu and SatirOkuyucu, and each is moved to its
        // first row before the columns are compared.
        Sorgu genel(db(), sql);
        genel.bagla(QStringLiteral(":k"), QStringLiteral("1234")).calistir(QStringLiteral("t"));
        QVERIFY(genel.sonraki());
        SatirOkuyucu r(db(), sql);
        r.bagla(QStringLiteral(":k"), QStringLiteral("1234")).calistir(QStringLiteral("t"));
        QVERIFY(r.sonraki());
        // Eight columns, all of those in the SELECT list.
        for (int i = 0; i < 8; ++i) {
            const QVariant a = genel.deger(i), b = r.deger(i);
            // A page keeps the value as the engine gave it and makes the same QVariant later.
            const QVariant sonra = SatirOkuyucu::degerOlarak(*r.ham(i));
            // ham gives the value as the reader keeps it; degerOlarak must rebuild a QVariant of
            // the same type and value.
            QCOMPARE(sonra.metaType(), b.metaType());
            QCOMPARE(sonra, b);
            QCOMPARE(b.isNull(), a.isNull());
            if (i == 2) // a timestamp on the server, a text in SQLite: read as a date alike
                QCOMPARE(tarihdegeri::oku(b), tarihdegeri::oku(a));
            else
                QCOMPARE(b, a);
        }
        // Column 6, tani, was bound as a null; metin turns it into a null QString rather than
        // failing.
        QVERIFY(r.bos(6));
        QCOMPARE(r.metin(6), QString());
        // an, gun and saat all read column 2, the 14:30:15 timestamp written above, as a whole
        // moment, a day and a time.
        QCOMPARE(r.an(2), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        QCOMPARE(r.gun(2), QDate(2024, 3, 5));
        QCOMPARE(r.saat(2), QTime(14, 30, 15));
        // ondalik gives an optional double, here 2.5 from yas.
        QCOMPARE(r.ondalik(3), std::optional<double>(2.5));
        QCOMPARE(r.metin(5), QStringLiteral("Öksürük, ığdır şçü İI"));
        // Only the one row with hastakodu 1234 exists, so there is no second.
        QVERIFY(!r.sonraki());
    }

    // Values of every kind the server's driver tells apart come out of the reader as the
    // general statement gives them.
    void satirOkuyucuSunucununTurleriniKorur_data()
    {
        QTest::addColumn<QString>("ifade");
        // SQLite gets one placeholder row with an empty expression so the slot still runs once and
        // reports its skip.
        if (m_motor == Motor::SQLite) {
            QTest::newRow("sqlite") << QString(); // a type per value: see the test above
            return;
        }
        // Each expression binds :v as the text "42" and casts it, so the server sends back the
        // named type.
        QTest::newRow("int8") << QStringLiteral("CAST(:v AS bigint)");
        QTest::newRow("int2") << QStringLiteral("CAST(:v AS smallint)");
        // 42 > 40 gives true here and 42 < 40 gives false in the later row, so both boolean values
        // are checked.
        QTest::newRow("bool") << QStringLiteral("CAST(:v AS integer) > 40");
        // 42 / 8 = 5.25 as numeric, a value with a fraction.
        QTest::newRow("numeric") << QStringLiteral("CAST(:v AS numeric) / 8");
        // 2024-02-29 plus 42 days is 2024-04-11, a date type.
        QTest::newRow("date") << QStringLiteral("DATE '2024-02-29' + CAST(:v AS integer)");
        // 08:15:30 plus 42 minutes is 08:57:30, a time type.
        QTest::newRow("time") << QStringLiteral("TIME '08:15:30' + CAST(:v AS integer) * "
                                                "INTERVAL '1 minute'");
        QTest::newRow("bytea") << QStringLiteral("CAST(:v AS bytea)");
        // 14:30:15.25 plus 42 seconds is 14:30:57.25, so the fraction of a second has to survive.
        QTest::newRow("timestamp")
            << QStringLiteral("TIMESTAMP '2024-03-05 14:30:15.25' + CAST(:v AS integer) * "
                              "INTERVAL '1 second'");
        QTest::newRow("bool false") << QStringLiteral("CAST(:v AS integer) < 40");
        // NULL combined with :v stays NULL, so each of these three gives a null of the result's
        // type.
        QTest::newRow("null text") << QStringLiteral("CAST(NULL AS text) || :v");
        QTest::newRow("null int") << QStringLiteral("CAST(NULL AS integer) + CAST(:v AS integer)");
        QTest::newRow("null date") << QStringLiteral("CAST(NULL AS date) + CAST(:v AS integer)");
        QTest::newRow("text") << QStringLiteral("'Ş' || :v");
        // -Infinity plus 42 stays -Infinity, a double that is not finite.
        QTest::newRow("float8 -Infinity")
            << QStringLiteral("CAST('-Infinity' AS float8) + CAST(:v AS integer)");
    }

    void satirOkuyucuSunucununTurleriniKorur()
    {
        QFETCH(QString, ifade);
        if (m_motor == Motor::SQLite)
            QSKIP("SQLite gives its four kinds, which the test above covers");
        // A SELECT without FROM yields one row holding the expression.
        const QString sql = QStringLiteral("SELECT %1").arg(ifade);
        Sorgu genel(db(), sql);
        genel.bagla(QStringLiteral(":v"), QStringLiteral("42")).calistir(QStringLiteral("t"));
        QVERIFY(genel.sonraki());
        const QVariant beklenen = genel.deger(0);
        SatirOkuyucu r(db(), sql);
        r.bagla(QStringLiteral(":v"), QStringLiteral("42")).calistir(QStringLiteral("t"));
        QVERIFY(r.sonraki());
        // The reader must match the general statement in type, nullness and value.
        QCOMPARE(r.deger(0).metaType(), beklenen.metaType());
        QCOMPARE(r.deger(0).isNull(), beklenen.isNull());
        QCOMPARE(r.deger(0), beklenen);
        // The raw value kept by the reader must rebuild to the same QVariant as well.
        const QVariant sonra = SatirOkuyucu::degerOlarak(*r.ham(0));
        QCOMPARE(sonra.metaType(), beklenen.metaType());
        QCOMPARE(sonra.isNull(), beklenen.isNull());
        QCOMPARE(sonra, beklenen);
        // The text of a number is the server's own ("-Infinity" where Qt writes "-inf").
        if (beklenen.typeId() != QMetaType::Double || qIsFinite(beklenen.toDouble()))
            QCOMPARE(r.metin(0), beklenen.isNull() ? QString() : beklenen.toString());
        // A one-expression SELECT gives exactly one row, so a second sonraki fails.
        QVERIFY(!r.sonraki());
    }

    // The reader shares the connection's session: it sees what the open transaction wrote,
    // runs while a statement of the connection still has rows to give, and a statement the
    // engine refuses reaches the caller as the one data error, the connection usable again.
    void satirOkuyucuBaglantininOturumunuPaylasir()
    {
        hastaEkle(QStringLiteral("1"), QStringLiteral("Ali"));
        hastaEkle(QStringLiteral("2"), QStringLiteral("Veli"));
        const QString adlar =
            QStringLiteral("SELECT adi FROM hastasicil WHERE hasta_kodu >= :k ORDER BY hasta_kodu");
        {
            // The reader runs inside this open transaction and must see the uncommitted row for
            // code 3 as well.
            Islem islem(db(), QStringLiteral("t"));
            hastaEkle(QStringLiteral("3"), QStringLiteral("Ayşe"));
            SatirOkuyucu r(db(), adlar);
            // hasta_kodu >= '2' picks codes 2 and 3 in that order, giving Veli then Ayşe.
            r.bagla(QStringLiteral(":k"), QStringLiteral("2")).calistir(QStringLiteral("t"));
            QStringList l;
            while (r.sonraki())
                l << r.metin(0);
            QCOMPARE(l, (QStringList{QStringLiteral("Veli"), QStringLiteral("Ayşe")}));
        } // not confirmed: rolled back
        // The transaction was never confirmed, so leaving the block undid Ayşe's row and two
        // remain.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 2);

        // This statement has read only its first row, Ali, and still holds the rest while the
        // reader runs on the same connection.
        Sorgu yarim(db(), adlar);
        yarim.bagla(QStringLiteral(":k"), QStringLiteral("1")).calistir(QStringLiteral("t"));
        QVERIFY(yarim.sonraki());
        QCOMPARE(yarim.deger(0).toString(), QStringLiteral("Ali"));
        SatirOkuyucu r(db(), adlar);
        QList<SorguKaydi> kayitlar;
        // The hook records every statement run; it is cleared right after the one call so later
        // statements are not counted.
        sorguKaydediciAyarla([&kayitlar](const SorguKaydi &k) { kayitlar << k; });
        r.bagla(QStringLiteral(":k"), QStringLiteral("1")).calistir(QStringLiteral("t"));
        sorguKaydediciAyarla({});
        // On a server the engine's own library runs it, not QtSql's prepared statement.
        QCOMPARE(kayitlar.size(), 1);
        // The record shows one step for PostgreSQL and not for SQLite.
        QCOMPARE(kayitlar.first().tekAdimda, m_motor == Motor::PostgreSQL);
        // With :k = 1 the reader gives Ali then Veli, while the half-read statement stays open.
        QVERIFY(r.sonraki());
        QCOMPARE(r.metin(0), QStringLiteral("Ali"));
        QVERIFY(r.sonraki());
        QCOMPARE(r.metin(0), QStringLiteral("Veli"));
        QVERIFY(!r.sonraki());

        try {
            // The bad statement is run inside an open transaction, so the error also has to leave
            // that transaction behind.
            Islem islem(db(), QStringLiteral("t"));
            SatirOkuyucu hatali(db(), QStringLiteral("SELECT adi FROM hastasicil WHERE "
                                                     "hasta_kodu = :k AND yok_boyle = 1"));
            hatali.bagla(QStringLiteral(":k"), QStringLiteral("1"))
                .calistir(QStringLiteral("okuma"));
            // Reached only if calistir did not throw for the unknown column.
            QFAIL("the engine took an unknown column");
        } catch (const VeriHatasi &e) {
            // The one error type carries the engine's text, which must name the unknown column.
            QVERIFY2(e.motorMesaji().contains(QLatin1String("yok_boyle")),
                     qPrintable(e.motorMesaji()));
        }
        // The connection still answers after the failed statement and its unwound transaction, and
        // the same two rows are there.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 2);
    }

    void saatSutunuSaateGoreSiralanir()
    {
        // Inserted as 15:00, 9:30 and 11:15 in saatYaz's form; ordering by the column must give
        // clock order on both engines.
        for (const QTime &t : {QTime(15, 0), QTime(9, 30), QTime(11, 15)}) {
            Sorgu s(db(), QStringLiteral("INSERT INTO randevu (randevusaati) VALUES (:s)"));
            s.bagla(QStringLiteral(":s"), tarihdegeri::saatYaz(t)).calistir(QStringLiteral("t"));
        }
        Sorgu s(db(), QStringLiteral("SELECT randevusaati FROM randevu ORDER BY randevusaati"));
        s.calistir(QStringLiteral("t"));
        QList<QTime> l;
        while (s.sonraki())
            l << tarihdegeri::saatOku(s.deger(0));
        QCOMPARE(l, (QList<QTime>{QTime(9, 30), QTime(11, 15), QTime(15, 0)}));
    }

    void islemHataOlursaHicbirSeyYazmaz()
    {
        try {
            // Ali is inserted first, then the 40-character name throws before onayla, so the
            // unconfirmed transaction rolls back Ali as well and the count is 0.
            Islem islem(db(), QStringLiteral("t"));
            hastaEkle(QStringLiteral("1"), QStringLiteral("Ali"));
            hastaEkle(QStringLiteral("2"), QString(40, QLatin1Char('x'))); // refused
            islem.onayla();
            QFAIL("the over-long name was accepted");
        } catch (const VeriHatasi &) {
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 0);

        {
            // With both inserts done and onayla called, both rows stay.
            Islem islem(db(), QStringLiteral("t"));
            hastaEkle(QStringLiteral("1"), QStringLiteral("Ali"));
            hastaEkle(QStringLiteral("2"), QStringLiteral("Veli"));
            islem.onayla();
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 2);
    }

    void icIcIslemKendiPayiniGeriAlir()
    {
        // A transaction inside another one undoes only its own part when it fails; the outer
        // one still decides for everything.
        {
            Islem dis(db(), QStringLiteral("t"));
            hastaEkle(QStringLiteral("1"), QStringLiteral("Ali"));
            try {
                // The inner transaction throws on the over-long name; only Veli is undone, the
                // outer one is confirmed, and only Ali remains.
                Islem ic(db(), QStringLiteral("t"));
                hastaEkle(QStringLiteral("2"), QStringLiteral("Veli"));
                hastaEkle(QStringLiteral("3"), QString(40, QLatin1Char('x')));
                ic.onayla();
            } catch (const VeriHatasi &) {
            }
            dis.onayla();
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 1);
        {
            Islem dis(db(), QStringLiteral("t"));
            {
                // The inner onayla does not commit by itself: Can goes with the outer transaction,
                // which is left unconfirmed, so the count stays 1.
                Islem ic(db(), QStringLiteral("t"));
                hastaEkle(QStringLiteral("4"), QStringLiteral("Can"));
                ic.onayla();
            }
            // The outer one is never confirmed.
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil")), 1);
    }

    void otomatikSayiTekrarKullanilmaz()
    {
        hastaEkle(QStringLiteral("1"), QStringLiteral("Ali"));
        const int ikinci = hastaEkle(QStringLiteral("2"), QStringLiteral("Veli"));
        // The highest key is deleted; if it were handed out again the next insert would return the
        // same number, so a larger one shows keys are never reused.
        Sorgu(db(), QStringLiteral("DELETE FROM hastasicil WHERE hid = :h"))
            .bagla(QStringLiteral(":h"), ikinci)
            .calistir(QStringLiteral("t"));
        QVERIFY(hastaEkle(QStringLiteral("3"), QStringLiteral("Can")) > ikinci);
    }

    void duzenlemeBaskasininDegisikliginiEzmez()
    {
        const int hid = hastaEkle(QStringLiteral("7"), QStringLiteral("Ali"));
        using D = IyimserGuncelleme::Degisiklik;

        // Our edit goes through while nobody else touched the row; NULL read values work too.
        auto sonuc = IyimserGuncelleme::guncelle(
            db(), QStringLiteral("hastasicil"), QStringLiteral("hid"), hid,
            {D{QStringLiteral("adi"), QStringLiteral("Ali"), QStringLiteral("Alp")},
             D{QStringLiteral("anne"), QVariant(), QStringLiteral("Ayşe")},
             D{QStringLiteral("dogumtarihi"), QVariant(), QDate(2020, 1, 2)}});
        QVERIFY(sonuc.yazildi);
        QVERIFY(sonuc.mesaj().isEmpty());

        // Another workstation changes the name; our edit, based on the old name, is refused
        // and the current values come back.
        QSqlDatabase diger = p->ikinciBaglanti(QStringLiteral("diger-") + test::motorAdi(m_motor));
        Sorgu(diger, QStringLiteral("UPDATE hastasicil SET adi = :a WHERE hid = :h"))
            .bagla(QStringLiteral(":a"), QStringLiteral("Ahmet"))
            .bagla(QStringLiteral(":h"), hid)
            .calistir(QStringLiteral("t"));
        // Our read value Alp no longer matches the stored Ahmet, so nothing is written, guncel
        // carries the current row and mesaj reports the change.
        sonuc = IyimserGuncelleme::guncelle(
            db(), QStringLiteral("hastasicil"), QStringLiteral("hid"), hid,
            {D{QStringLiteral("adi"), QStringLiteral("Alp"), QStringLiteral("Mehmet")}});
        QVERIFY(!sonuc.yazildi);
        QVERIFY(!sonuc.silinmis);
        QCOMPARE(sonuc.guncel.value(QStringLiteral("adi")).toString(), QStringLiteral("Ahmet"));
        QVERIFY(sonuc.mesaj().contains(QStringLiteral("değiştirilmiş")));
        // The row still holds the other workstation's name after the refused edit.
        QCOMPARE(Sorgu(db(), QStringLiteral("SELECT adi FROM hastasicil"))
                     .tekDeger(QStringLiteral("t"))
                     .toString(),
                 QStringLiteral("Ahmet"));

        // A changed date compares in its stored form.
        sonuc = IyimserGuncelleme::guncelle(
            db(), QStringLiteral("hastasicil"), QStringLiteral("hid"), hid,
            {D{QStringLiteral("dogumtarihi"), QDate(2020, 1, 2), QDate(2020, 1, 3)}});
        // The QDate read, 2020-01-02, matches what the first edit stored because both sides
        // compare in stored form, so this edit goes through.
        QVERIFY(sonuc.yazildi);

        // Deleted elsewhere.
        Sorgu(diger, QStringLiteral("DELETE FROM hastasicil")).calistir(QStringLiteral("t"));
        // With the row deleted on the other connection, silinmis is set instead of a plain
        // conflict.
        sonuc = IyimserGuncelleme::guncelle(
            db(), QStringLiteral("hastasicil"), QStringLiteral("hid"), hid,
            {D{QStringLiteral("adi"), QStringLiteral("Ahmet"), QStringLiteral("Can")}});
        QVERIFY(!sonuc.yazildi);
        QVERIFY(sonuc.silinmis);
        QVERIFY(sonuc.mesaj().contains(QStringLiteral("silinmiş")));
    }

    void duzenlemeBilinmeyenSutunuReddeder()
    {
        const int hid = hastaEkle(QStringLiteral("7"), QStringLiteral("Ali"));
        // The column name carries SQL of its own; guncelle must throw VeriHatasi for a column it
        // does not recognise.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi,
                                 IyimserGuncelleme::guncelle(
                                     db(), QStringLiteral("hastasicil"), QStringLiteral("hid"), hid,
                                     {{QStringLiteral("adi = 'x', soyadi"), QStringLiteral("Ali"),
                                       QStringLiteral("x")}}));
    }

    void sicilImleciKayitNoSirasindaGezer()
    {
        // Codes are inserted out of text order, but the cursor walks by hid, the order of
        // insertion.
        hastaEkle(QStringLiteral("10"), QStringLiteral("Ali"));
        const int ikinci = hastaEkle(QStringLiteral("İ200"), QStringLiteral("Işıl"));
        hastaEkle(QStringLiteral("ı300"), QStringLiteral("Can"));
        const int son = hastaEkle(QStringLiteral("200"), QStringLiteral("Veli"));

        SicilImleci imlec(db());
        // Records konumDegisti emissions for the count checked after the walk.
        QSignalSpy sinyal(&imlec, &SicilImleci::konumDegisti);
        // A new cursor has no current row until ilk moves it.
        QVERIFY(imlec.bos());
        QVERIFY(imlec.ilk());
        QCOMPARE(imlec.hastaKodu(), QStringLiteral("10"));
        QVERIFY(imlec.sonraki());
        QCOMPARE(imlec.hid(), ikinci);
        QCOMPARE(imlec.deger(QStringLiteral("adi")).toString(), QStringLiteral("Işıl"));
        // The row as a patient follows the row: after a move, and after a change read again.
        QCOMPARE(imlec.hasta().adi, QStringLiteral("Işıl"));
        Sorgu(db(), QStringLiteral("UPDATE hastasicil SET adi = :a WHERE hid = :h"))
            .bagla(QStringLiteral(":a"), QStringLiteral("Işıl Su"))
            .bagla(QStringLiteral(":h"), ikinci)
            .calistir(QStringLiteral("t"));
        // hasta() keeps the row as read at the last move; the UPDATE shows only after yenile reads
        // it again.
        QCOMPARE(imlec.hasta().adi, QStringLiteral("Işıl"));
        imlec.yenile();
        QCOMPARE(imlec.hasta().adi, QStringLiteral("Işıl Su"));
        QVERIFY(imlec.sonraki());
        QCOMPARE(imlec.hasta().adi, QStringLiteral("Can"));
        QVERIFY(imlec.onceki());
        QVERIFY(imlec.son());
        QCOMPARE(imlec.hid(), son);
        // At the last row sonraki returns false and the cursor stays where it was.
        QVERIFY(!imlec.sonraki());
        QCOMPARE(imlec.hid(), son);
        QVERIFY(imlec.onceki());
        // One step back from the last row lands on ı300, the third inserted.
        QCOMPARE(imlec.hastaKodu(), QStringLiteral("ı300"));
        QCOMPARE(sinyal.count(), 7);

        // Exactly, and by prefix with Turkish case ignored (i/İ, ı/I are different letters).
        QVERIFY(imlec.bul(QStringLiteral("200")));
        QCOMPARE(imlec.hid(), son);
        QVERIFY(!imlec.bul(QStringLiteral("20")));
        QVERIFY(imlec.onekleBul(QStringLiteral("i2")));
        QCOMPARE(imlec.hid(), ikinci);
        QVERIFY(imlec.onekleBul(QStringLiteral("I3")));
        QCOMPARE(imlec.hastaKodu(), QStringLiteral("ı300"));
        QVERIFY(!imlec.onekleBul(QStringLiteral("I2")));

        // The current row deleted elsewhere: the cursor moves on to the next one.
        imlec.git(ikinci);
        // The current row is deleted; yenile then moves the cursor on to the next row by hid,
        // ı300.
        Sorgu(db(), QStringLiteral("DELETE FROM hastasicil WHERE hid = :h"))
            .bagla(QStringLiteral(":h"), ikinci)
            .calistir(QStringLiteral("t"));
        imlec.yenile();
        QCOMPARE(imlec.hastaKodu(), QStringLiteral("ı300"));
    }

    // A protocol number as a practice types it: blanks around it and leading zeros do not make
    // another number, so "12 ", " 12" and "012" find the patient of 12 and count as taken; a
    // number an older version kept with leading zeros ("0034") is found by 34 too. The
    // register cursor locates the same patient.
    void protokolNoAyniSayi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("okunan");  // the rule's number; "!" refused
        QTest::addColumn<QString>("bulunan"); // the stored number found; empty: none
        const auto satir = [](const char *ad, const char *yazilan, const char *okunan,
                              const char *bulunan) {
            QTest::newRow(ad) << QString::fromUtf8(yazilan) << QString::fromUtf8(okunan)
                              << QString::fromUtf8(bulunan);
        };
        // The register holds 12, 0034, 120 and P-15; each row gives the typed text, what the rule
        // reads and the stored code found.
        satir("12", "12", "12", "12");
        satir("'12 '", "12 ", "12", "12");
        satir("' 12'", " 12", "12", "12");
        satir("tab", "\t12\t", "12", "12");
        satir("012", "012", "12", "12");
        satir("0012", "0012", "12", "12");
        // 120 finds its own row, not 12, and 1 reads fine but belongs to no patient.
        satir("120 is another number", "120", "120", "120");
        satir("1 is another number", "1", "1", "");
        // The stored 0034 counts as 34, so typing 34, 034 or 0034 finds it.
        satir("kept as 0034, typed 34", "34", "34", "0034");
        satir("kept as 0034, typed 034", "034", "34", "0034");
        satir("kept as 0034, typed so", "0034", "34", "0034");
        // Inner blanks, letters and a sign make the text no number at all.
        satir("'1 2'", "1 2", "!", "");
        satir("12a", "12a", "!", "");
        satir("sign", "+12", "!", "");
        satir("empty", "", "", "");
        satir("blanks only", "   ", "", "");
        // Zeros only read as 0, which no patient has.
        satir("zero", "000", "0", "");
        // The limit is sixteen digits after the leading zeros go: seventeen digits are refused,
        // while 0001234567890123456 loses three zeros and keeps sixteen.
        satir("seventeen digits", "12345678901234567", "!", "");
        satir("sixteen digits after the zeros", "0001234567890123456", "1234567890123456", "");
        // A number an older version gave that is no number: found exactly as kept only.
        satir("kept as P-15", " P-15 ", "!", "P-15");
        // An old non-number code is matched exactly, so lower-case p-15 does not find P-15.
        satir("kept as P-15, typed p-15", "p-15", "!", "");
    }
    void protokolNoAyniSayi()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, okunan);
        QFETCH(QString, bulunan);
        hastaEkle(QStringLiteral("12"), QStringLiteral("Ali"));
        hastaEkle(QStringLiteral("0034"), QStringLiteral("Veli"));
        hastaEkle(QStringLiteral("120"), QStringLiteral("Can"));
        hastaEkle(QStringLiteral("P-15"), QStringLiteral("Ece"));

        // oku applies the rule alone, without the database: a refusal names the trimmed text and
        // leaves no empty, an accepted or blank text has no message.
        const ProtokolNo no = ProtokolNo::oku(yazilan);
        if (okunan == QLatin1String("!")) {
            QCOMPARE(no.durum, ProtokolNo::Durum::Gecersiz);
            QVERIFY(no.mesaj().contains(yazilan.trimmed()));
            QVERIFY(no.no.isEmpty());
        } else {
            QCOMPARE(no.durum, okunan.isEmpty() ? ProtokolNo::Durum::Bos : ProtokolNo::Durum::Sayi);
            QCOMPARE(no.no, okunan);
            QVERIFY(no.mesaj().isEmpty());
        }

        const HastaDeposu depo = HastaDeposu::okumaIcin(db());
        // As a box reads it: the rule, or an older version's number as kept.
        const ProtokolNo kutu = depo.protokolNoOku(yazilan);
        if (okunan == QLatin1String("!") && bulunan.isEmpty())
            QCOMPARE(kutu.durum, ProtokolNo::Durum::Gecersiz);
        else if (okunan == QLatin1String("!"))
            QCOMPARE(kutu.no, bulunan);
        else
            QCOMPARE(kutu.no, okunan);
        // Lookup by text, the existence check and the cursor's bul must agree on which stored
        // code, if any, the text finds.
        const auto h = depo.kodla(yazilan);
        QCOMPARE(h ? h->hastaKodu : QString(), bulunan);
        QCOMPARE(depo.kodVar(yazilan), !bulunan.isEmpty());
        SicilImleci imlec(db());
        QCOMPARE(imlec.bul(yazilan), !bulunan.isEmpty());
        if (!bulunan.isEmpty())
            QCOMPARE(imlec.hastaKodu(), bulunan);
    }

    // A new patient's number is stored as the rule reads it, and a number that is the same
    // as a registered one is taken, however it is written. The next number skips one kept
    // with leading zeros.
    void yeniHastaNumarasiAyniSayiOlarakDenetlenir()
    {
        Bildirici b;
        // The store takes a Bildirici for its change notices; this slot does not check them.
        HastaDeposu depo(db(), b);
        hastaEkle(QStringLiteral("0100"), QStringLiteral("Eski"));
        hastaEkle(QStringLiteral("12"), QStringLiteral("Ali"));
        hastaEkle(QStringLiteral("99"), QStringLiteral("Son"));
        Hasta h;
        h.adi = QStringLiteral("Can");
        h.soyadi = QStringLiteral("Er");
        // 012 and "12 " read as 12, and 100 matches the stored 0100, so each is refused as taken:
        // kodAlinmis set and hid negative, no row added.
        for (const QString &kod :
             {QStringLiteral("012"), QStringLiteral("12 "), QStringLiteral("100")}) {
            h.hastaKodu = kod;
            const auto e = depo.ekle(h);
            QVERIFY2(e.kodAlinmis && e.hid < 0, qPrintable(kod));
        }
        // The next number follows the highest as a number, 0100 counting as 100, so it is 101.
        QCOMPARE(depo.sonrakiNo(), QStringLiteral("101"));
        // Blanks are trimmed and zeros dropped, so " 0077 " is stored as 77.
        h.hastaKodu = QStringLiteral(" 0077 ");
        const int hid = depo.ekle(h).hid;
        QVERIFY(hid > 0);
        QCOMPARE(depo.kayitNosuyla(hid)->hastaKodu, QStringLiteral("77"));
        // A text that is not a number is never stored as a protocol number.
        h.hastaKodu = QStringLiteral("7a");
        // 7a is no number and throws; only the 77 row is named Can, so none of the refused
        // attempts wrote a row.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, depo.ekle(h));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM hastasicil WHERE adi = 'Can'")), 1);
    }

    void sqliteGuvenliAyarlarlaAcilir()
    {
        if (m_motor != Motor::SQLite)
            QSKIP("SQLite settings");
        auto tek = [&](const char *sql) {
            return Sorgu(db(), QString::fromLatin1(sql)).tekDeger(QStringLiteral("t")).toString();
        };
        // Checks the connection's settings: journal mode delete, synchronous at 3 and a 5000 ms
        // busy timeout.
        QCOMPARE(tek("PRAGMA journal_mode"), QStringLiteral("delete"));
        QCOMPARE(tek("PRAGMA synchronous"), QStringLiteral("3"));
        QCOMPARE(tek("PRAGMA busy_timeout"), QStringLiteral("5000"));
    }

    // Patients that share a protocol number (from older versions) are renumbered when the
    // database gets the unique index: the first of each number keeps it, the practice is told.
    void ciftProtokolNumaralariTeklesir()
    {
        // The unique index is dropped so duplicate codes can be inserted, as a database from an
        // older version could hold them.
        calistir(db(), QStringLiteral("DROP INDEX hastasicil_hasta_kodu_uidx"),
                 QStringLiteral("t"));
        for (const auto &[kod, ad] :
             {std::pair{"7", "Ali"}, std::pair{"7", "Veli"}, std::pair{"9", "Can"},
              std::pair{"9", "Cem"}, std::pair{"9", "Ece"}})
            hastaEkle(QString::fromLatin1(kod), QString::fromLatin1(ad));
        // The kept schema version is set back to 4 in each engine's own place, user_version or the
        // schema comment, so guncelle runs the later steps again.
        if (m_motor == Motor::SQLite)
            calistir(db(), QStringLiteral("PRAGMA user_version = 4"), QStringLiteral("t"));
        else
            calistir(db(),
                     QStringLiteral("COMMENT ON SCHEMA %1 IS 'pedivo-sema 4'")
                         .arg(p->ayar().semaAdi(Dosya::Ana)),
                     QStringLiteral("t"));
        // The first patient of each number keeps it; the others get numbers above the highest in
        // use, in hid order: 9 is highest, so Veli gets 10, Cem 11 and Ece 12.
        SemaGocu::guncelle(db(), Dosya::Ana);
        QCOMPARE(SemaGocu::surum(db()), sema::kSurum);
        Sorgu s(db(), QStringLiteral("SELECT adi, hasta_kodu FROM hastasicil ORDER BY hid"));
        s.calistir(QStringLiteral("t"));
        QStringList l;
        while (s.sonraki())
            l << s.deger(0).toString() + QLatin1Char('=') + s.deger(1).toString();
        QCOMPARE(l, (QStringList{"Ali=7", "Veli=10", "Can=9", "Cem=11", "Ece=12"}));
        const QStringList notlar = SemaGocu::notlar();
        // One note per renumbered patient: Veli, Cem and Ece.
        QCOMPARE(notlar.size(), 3);
        QCOMPARE(notlar.first(),
                 QStringLiteral("\"7\" protokol numarası birden çok hastada "
                                "kayıtlıydı; Veli Yılmaz adlı hastanın numarası 10 oldu."));
        // After the update the unique rule is back, so a second patient numbered 9 is refused.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, hastaEkle(QStringLiteral("9"), QStringLiteral("Naz")));
    }

    // A change is announced once its transaction commits; a rollback drops the notices of
    // what it undid.
    void bildirimlerOnaydanSonraGider()
    {
        Bildirici b;
        QList<int> gelen;
        QObject::connect(&b, &Bildirici::satirDegisti,
                         [&](Bildirici::Tur, const QVariant &k) { gelen << k.toInt(); });
        {
            Islem dis(db(), QStringLiteral("t"));
            // Inside a transaction the notice is held; nothing reaches satirDegisti until the
            // outermost transaction commits.
            Islem::bildir(db(), &b, Bildirici::Tur::Hasta, 1);
            {
                Islem ic(db(), QStringLiteral("t"));
                Islem::bildir(db(), &b, Bildirici::Tur::Hasta, 2);
                // rolled back: its notice goes with it
            }
            {
                Islem ic(db(), QStringLiteral("t"));
                Islem::bildir(db(), &b, Bildirici::Tur::Hasta, 3);
                // The inner onayla hands notice 3 to the outer transaction; it is not sent yet.
                ic.onayla();
            }
            QVERIFY(gelen.isEmpty());
            dis.onayla();
        }
        // Only 1 and 3 arrive, in order, once the outer transaction is confirmed; 2 went with its
        // rollback.
        QCOMPARE(gelen, (QList<int>{1, 3}));
        gelen.clear();
        {
            // The outer transaction is left unconfirmed, so notice 4 is dropped.
            Islem dis(db(), QStringLiteral("t"));
            Islem::bildir(db(), &b, Bildirici::Tur::Hasta, 4);
        }
        QVERIFY(gelen.isEmpty());
        Islem::bildir(db(), &b, Bildirici::Tur::Hasta, 5); // no transaction: at once
        QCOMPARE(gelen, (QList<int>{5}));
    }

    void yeniSurumVeritabaniReddedilir()
    {
        // A database written by a newer program is refused, not half-understood.
        const QString ad = QStringLiteral("yeni-surum-") + test::motorAdi(m_motor);
        {
            // A separate named connection sets the CekSenet version to 99, above what this program
            // knows.
            QSqlDatabase d = Baglantilar::baglan(p->ayar(), Dosya::CekSenet, ad);
            if (m_motor == Motor::SQLite)
                calistir(d, QStringLiteral("PRAGMA user_version = 99"), QStringLiteral("t"));
            else
                calistir(d,
                         QStringLiteral("COMMENT ON SCHEMA %1 IS 'pedivo-sema 99'")
                             .arg(p->ayar().semaAdi(Dosya::CekSenet)),
                         QStringLiteral("t"));
        }
        // Reconnecting must throw and leave the named connection closed; removeDatabase then drops
        // its registration.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, Baglantilar::baglan(p->ayar(), Dosya::CekSenet, ad));
        QVERIFY(!QSqlDatabase::database(ad, false).isOpen());
        QSqlDatabase::removeDatabase(ad);
        // A connection name never opened before is not left behind either.
        const QString yeniAd = ad + QStringLiteral("-2");
        // A name never registered before must not remain registered after the refusal.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi,
                                 Baglantilar::baglan(p->ayar(), Dosya::CekSenet, yeniAd));
        QVERIFY(!QSqlDatabase::contains(yeniAd));
    }
};

int main(int argc, char **argv)
{
    // A QCoreApplication is enough: the slots use signals and QSignalSpy but no widgets.
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    // Each engine gets its own VeriTesti; the results are ORed, so a failure on any engine makes
    // the exit code nonzero.
    for (Motor m : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(m)));
        VeriTesti t(m);
        // argc and argv go to every run, so the same command-line options apply to each engine.
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_veri.moc"
