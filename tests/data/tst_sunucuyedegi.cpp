// Backups of a practice on a PostgreSQL server: a backup and its restore bring the data back
// as they were; a damaged archive leaves the live schemas exactly as they were; an archive
// holding anything but the practice's tables, or tables, columns and indexes other than the
// program's own at its version, is refused with the live data untouched and no safety archive
// left; the register's kept count comes back right, with the program's own triggers.

#include "data/satirsayaci.h"
#include "data/sorgu.h"
#include "data/sunucuyedegi.h"
#include "testdestek.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace pedivo;

namespace {

void randevuEkle(const QSqlDatabase &db, const QString &adi)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO randevu (hastaadi, randevutarihi) VALUES (:a, :t)"))
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":t"), QStringLiteral("2026-03-02 00:00:00"))
        .calistir(QStringLiteral("test"));
}

void hastaEkle(const QSqlDatabase &db, const QString &kod)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES (:k, 'Ad')"))
        .bagla(QStringLiteral(":k"), kod)
        .calistir(QStringLiteral("test"));
}

qint64 kayitliSayi(const QSqlDatabase &db)
{
    return data::SatirSayaci::sayi(db, QStringLiteral("hastasicil")).value_or(-1);
}

QStringList randevular(const QSqlDatabase &db)
{
    data::Sorgu s(db, QStringLiteral("SELECT hastaadi FROM randevu ORDER BY rid"));
    s.calistir(QStringLiteral("test"));
    QStringList l;
    while (s.sonraki())
        l << s.deger(0).toString();
    return l;
}

// The practice's schemas as plain SQL, without the lines that change from one run to the next.
QString dokum(data::SunucuYedegi &y, const data::BaglantiAyari &a)
{
    QProcess p;
    p.setProcessEnvironment(y.ortam());
    QStringList arg{QStringLiteral("--no-password")};
    for (auto d : {data::Dosya::Ana, data::Dosya::Kasa, data::Dosya::CekSenet})
        arg << QStringLiteral("--schema=") + a.semaAdi(d);
    p.start(y.araclar().pgDump, arg);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString metin = QString::fromUtf8(p.readAllStandardOutput());
    metin.remove(
        QRegularExpression(QStringLiteral("^(\\\\restrict|\\\\unrestrict|-- Dumped|-- Started|"
                                          "-- Completed).*$"),
                           QRegularExpression::MultilineOption));
    return metin;
}

} // namespace

class SunucuYedegiTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PEDIVO_TEST_PG"))
            QSKIP("PEDIVO_TEST_PG is not set");
        p = std::make_unique<test::TestPratigi>(data::Motor::PostgreSQL);
        randevuEkle(p->ana(), QStringLiteral("Önce"));
    }
    void cleanup() { p.reset(); }

    void yedekVeGeriYukleme()
    {
        try {
            yedekVeGeriYuklemeAdimlari();
        } catch (const data::VeriHatasi &e) {
            QFAIL(qPrintable(e.kullaniciMetni()));
        }
    }

private:
    void yedekVeGeriYuklemeAdimlari()
    {
        data::SunucuYedegi y(p->ayar());
        const QString arsiv = y.onerilenArsiv(QDate(2026, 3, 2));
        QVERIFY(arsiv.endsWith(QStringLiteral("/Yedek/Muayenehane20260302.pgdump")));
        hastaEkle(p->ana(), QStringLiteral("1"));
        hastaEkle(p->ana(), QStringLiteral("2"));
        // The archive's function of the count is not the one the restored schema runs: the
        // restore makes its own.
        data::calistir(p->ana(),
                       QStringLiteral("CREATE OR REPLACE FUNCTION satirsayisi_izle() RETURNS "
                                      "trigger LANGUAGE plpgsql AS $$ BEGIN UPDATE satirsayisi "
                                      "SET sayi = -100; RETURN NULL; END $$"),
                       QStringLiteral("test"));
        y.yedekle(arsiv);
        QVERIFY(QFileInfo(arsiv).size() > 0);
        QCOMPARE(QFileInfo(arsiv).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        // Nothing temporary stays beside it.
        QCOMPARE(QDir(y.yedekKlasoru()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(arsiv).fileName()});
        QCOMPARE(y.arsiviDenetle(arsiv).size(), 3);

        randevuEkle(p->ana(), QStringLiteral("Sonra"));
        hastaEkle(p->ana(), QStringLiteral("3"));
        y.geriYukle(arsiv, false);
        p->baglantilar().kapat();
        p->baglantilar().ac();
        QCOMPARE(randevular(p->ana()), QStringList{QStringLiteral("Önce")});
        QCOMPARE(kayitliSayi(p->ana()), qint64(2));
        hastaEkle(p->ana(), QStringLiteral("4"));
        QCOMPARE(kayitliSayi(p->ana()), qint64(3));
        // New rows get new keys after the restore, as before it.
        randevuEkle(p->ana(), QStringLiteral("Yeni"));
        QCOMPARE(randevular(p->ana()).size(), 2);
        // Nothing of the old schemas stays on the server.
        data::Sorgu s(p->ana(),
                      QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname LIKE :e"));
        s.bagla(QStringLiteral(":e"),
                QStringLiteral("eski\\_%") + p->ayar().semaOneki + QLatin1Char('%'));
        QCOMPARE(s.tekDeger(QStringLiteral("test")).toInt(), 0);
    }

private slots:
    // An archive whose count was removed by hand opens with a count of its loaded rows.
    void sayacsizArsivSayarakAcilir()
    {
        try {
            data::SunucuYedegi y(p->ayar());
            const QString arsiv = y.onerilenArsiv(QDate(2026, 3, 3));
            hastaEkle(p->ana(), QStringLiteral("1"));
            hastaEkle(p->ana(), QStringLiteral("2"));
            for (const QString &k :
                 data::SatirSayaci::kaldirmaKomutlari(p->ayar().semaAdi(data::Dosya::Ana)))
                data::calistir(p->ana(), k, QStringLiteral("test"));
            y.yedekle(arsiv);
            y.geriYukle(arsiv, false);
            p->baglantilar().kapat();
            p->baglantilar().ac();
            QCOMPARE(kayitliSayi(p->ana()), qint64(2));
            hastaEkle(p->ana(), QStringLiteral("3"));
            QCOMPARE(kayitliSayi(p->ana()), qint64(3));
        } catch (const data::VeriHatasi &e) {
            QFAIL(qPrintable(e.kullaniciMetni()));
        }
    }

    void bozukArsivCanliVeriyeDokunmaz_data()
    {
        QTest::addColumn<QString>("bozulma");
        // What the refusal names (empty: any Turkish message).
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yarım kalmış") << QStringLiteral("yarim") << QString();
        QTest::newRow("rastgele bayt") << QStringLiteral("cop") << QString();
        QTest::newRow("başka muayenehane") << QStringLiteral("baska") << QString();
        // Code of the archive's own is never loaded: only the count's function and triggers,
        // which the restore leaves out and makes itself, are let through.
        QTest::newRow("yabancı fonksiyon")
            << QStringLiteral("CREATE FUNCTION baska() RETURNS int LANGUAGE sql AS 'SELECT 1'")
            << QStringLiteral("FUNCTION");
        QTest::newRow("sayacın fonksiyonuyla yabancı tetik")
            << QStringLiteral("CREATE TRIGGER randevu_sayi_ekle AFTER UPDATE ON randevu FOR EACH "
                              "STATEMENT EXECUTE FUNCTION satirsayisi_izle()")
            << QStringLiteral("TRIGGER");
        QTest::newRow("görünüm") << QStringLiteral("CREATE VIEW randevu_gorunum AS SELECT * FROM "
                                                   "randevu")
                                 << QStringLiteral("randevu_gorunum");
        // Tables, columns and indexes the archive rewrote: loaded, compared whole with what
        // the program makes at the archive's version, refused.
        QTest::newRow("eklenmiş CHECK")
            << QStringLiteral("ALTER TABLE randevu ADD CONSTRAINT randevu_kisa CHECK "
                              "(hastaadi <> 'Ayşe')")
            << QStringLiteral("randevu_kisa");
        QTest::newRow("değişmiş indeks")
            << QStringLiteral("DO $$ BEGIN DROP INDEX hastasicil_hasta_kodu_uidx; CREATE UNIQUE "
                              "INDEX hastasicil_hasta_kodu_uidx ON hastasicil (hasta_kodu) WHERE "
                              "hid < 0; END $$")
            << QStringLiteral("hastasicil_hasta_kodu_uidx");
        QTest::newRow("eksik sütun") << QStringLiteral("ALTER TABLE randevu DROP COLUMN sikayeti")
                                     << QStringLiteral("sikayeti");
        QTest::newRow("ek sütun") << QStringLiteral("ALTER TABLE randevu ADD COLUMN gizli text")
                                  << QStringLiteral("gizli");
        QTest::newRow("değişmiş varsayılan")
            << QStringLiteral("ALTER TABLE randevu ALTER COLUMN hastaadi SET DEFAULT 'x'")
            << QStringLiteral("hastaadi");
        QTest::newRow("ek dizi") << QStringLiteral("CREATE SEQUENCE gizli_sayac")
                                 << QStringLiteral("gizli_sayac");
    }
    void bozukArsivCanliVeriyeDokunmaz()
    {
        QFETCH(QString, bozulma);
        QFETCH(QString, beklenen);
        data::SunucuYedegi y(p->ayar());
        const QString arsiv = y.donusumArsivi(1);
        if (bozulma == QLatin1String("baska")) {
            test::TestPratigi baska(data::Motor::PostgreSQL);
            data::SunucuYedegi(baska.ayar()).yedekle(arsiv);
        } else if (bozulma.contains(QLatin1Char(' '))) {
            data::calistir(p->ana(), bozulma, QStringLiteral("test"));
            y.yedekle(arsiv);
        } else {
            y.yedekle(arsiv);
            QFile f(arsiv);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (bozulma == QLatin1String("yarim")) {
                f.resize(f.size() * 2 / 3);
            } else {
                f.seek(0);
                f.write(QByteArray(4096, '\x5a'));
            }
        }
        randevuEkle(p->ana(), QStringLiteral("Sonra"));
        const QString once = dokum(y, p->ayar());
        QVERIFY(once.contains(QStringLiteral("Sonra")));
        // A refused restore leaves no safety archive behind.
        const QString guvenlik = y.guvenlikArsivi(QDate(2026, 3, 9));
        try {
            y.geriYukle(arsiv, true, {}, guvenlik);
            QFAIL("the archive was restored");
        } catch (const data::VeriHatasi &e) {
            const QString m = e.motorMesaji();
            QVERIFY2(m.contains(beklenen), qPrintable(m));
            if (!beklenen.isEmpty())
                QVERIFY2(!m.contains(QLatin1String("ERROR")), qPrintable(m));
        }
        QVERIFY(!QFileInfo::exists(guvenlik));
        QCOMPARE(dokum(y, p->ayar()), once);
    }

    void eksikAracAcikcaSoylenir()
    {
        data::SunucuYedegi y(p->ayar());
        const QByteArray yol = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        // The versioned tools of Debian's packages are found without the path; only an
        // installation without them is told to install the client.
        try {
            y.araclar();
            QVERIFY(QFileInfo::exists(QStringLiteral("/usr/lib/postgresql")));
        } catch (const data::VeriHatasi &e) {
            QVERIFY(e.motorMesaji().contains(QStringLiteral("postgresql-client")));
        }
        qputenv("PATH", yol);
    }
};

QTEST_MAIN(SunucuYedegiTesti)
#include "tst_sunucuyedegi.moc"
