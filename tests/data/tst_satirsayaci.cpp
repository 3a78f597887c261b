// The register's row count that the engine keeps in the transaction of every patient written
// (SQLite from version 7, PostgreSQL from version 8), and the covering index of the account
// lines' balances of version 7; a database of version 6 gains both when it is brought up to
// date (on PostgreSQL with the register's indexes ending in its key, as version 8 makes them).

#include "data/islem.h"
#include "data/lehce.h"
#include "data/satirsayaci.h"
#include "data/sema.h"
#include "data/semagocu.h"
#include "data/sorgu.h"
#include "data/veritabanidenetimi.h"
#include "testdestek.h"

#include <QtTest>

using namespace pedivo;
using namespace pedivo::data;

class SatirSayaciTesti : public QObject {
    Q_OBJECT
public:
    explicit SatirSayaciTesti(Motor motor) : m_motor(motor) {}

private:
    Motor m_motor;
    std::unique_ptr<test::TestPratigi> p;

    QSqlDatabase db() const { return p->ana(); }

    int ekle(const QSqlDatabase &d, const QString &kod)
    {
        Sorgu s(d, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES (:k, 'Ad') "
                                  "RETURNING hid"));
        s.bagla(QStringLiteral(":k"), kod).calistir(QStringLiteral("t"));
        s.sonraki();
        const int hid = s.deger(0).toInt();
        s.ham().finish();
        return hid;
    }
    void sil(const QSqlDatabase &d, int hid)
    {
        Sorgu(d, QStringLiteral("DELETE FROM hastasicil WHERE hid = :h"))
            .bagla(QStringLiteral(":h"), hid)
            .calistir(QStringLiteral("t"));
    }
    qint64 sayilan() const
    {
        return Sorgu(db(), QStringLiteral("SELECT count(*) FROM hastasicil"))
            .tekDeger(QStringLiteral("t"))
            .toLongLong();
    }
    bool nesneVar(const QString &ad) const
    {
        const QString sql = m_motor == Motor::SQLite
                                ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :n")
                                : QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = :n "
                                                 "AND schemaname = current_schema()");
        return Sorgu(db(), sql).bagla(QStringLiteral(":n"), ad).tekDeger("t").isValid();
    }

private slots:
    void init() { p = std::make_unique<test::TestPratigi>(m_motor); }
    void cleanup() { p.reset(); }

    // Whoever adds or deletes a patient, on whichever connection, the kept number follows in
    // the same transaction; a rolled back write leaves it as it was.
    void sayiHerYazimlaIzler()
    {
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(0));
        const int a = ekle(db(), QStringLiteral("1"));
        ekle(db(), QStringLiteral("2"));
        {
            Islem islem(db(), QStringLiteral("t"));
            ekle(db(), QStringLiteral("3"));
            sil(db(), a);
            // not confirmed: rolled back
        }
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(2));
        const QSqlDatabase ikinci = p->ikinciBaglanti(QStringLiteral("ikinci"));
        ekle(ikinci, QStringLiteral("4"));
        ekle(ikinci, QStringLiteral("5"));
        sil(ikinci, a);
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(3));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), sayilan());
        // A statement of many rows counts each of them.
        calistir(db(),
                 QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi) VALUES ('6', 'A'), "
                                "('7', 'B'), ('8', 'C')"),
                 QStringLiteral("t"));
        calistir(db(), QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu IN ('4', '6')"),
                 QStringLiteral("t"));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(4));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), sayilan());
        // A table without a kept number is counted by the caller.
        QVERIFY(!SatirSayaci::sayi(db(), QStringLiteral("muayene")));
        if (m_motor == Motor::SQLite)
            return;
        // A schema renamed aside (as a restore does with the live one) counts its own rows.
        const QString sema = p->ayar().semaAdi(Dosya::Ana);
        const QString yan = sema + QStringLiteral("_yan");
        calistir(db(), QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(sema, yan),
                 QStringLiteral("t"));
        calistir(db(),
                 QStringLiteral("INSERT INTO %1.hastasicil (hasta_kodu, adi) VALUES ('9', 'D')")
                     .arg(yan),
                 QStringLiteral("t"));
        const QVariant yandaki =
            Sorgu(db(), QStringLiteral("SELECT sayi FROM %1.satirsayisi").arg(yan))
                .tekDeger(QStringLiteral("t"));
        calistir(db(), QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(yan, sema),
                 QStringLiteral("t"));
        QCOMPARE(yandaki.toLongLong(), qint64(5));
        // Emptying the register at once empties its count.
        calistir(db(), QStringLiteral("TRUNCATE hastasicil CASCADE"), QStringLiteral("t"));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(0));
    }

    // A database of version 6 (made before the count and the index existed, its register
    // already filled) gains both, the count taken from the register as it stands; the migrated
    // file passes a restore's check of the schema.
    void altinciSurumGuncellenir()
    {
        for (const char *kod : {"1", "2", "3"})
            ekle(db(), QString::fromLatin1(kod));
        calistir(db(), QStringLiteral("DROP INDEX kasatak_kodu_islemborcu_borc_idx"),
                 QStringLiteral("t"));
        if (m_motor == Motor::SQLite) {
            for (const char *komut :
                 {"DROP TRIGGER hastasicil_sayi_ekle", "DROP TRIGGER hastasicil_sayi_sil",
                  "DROP TABLE satirsayisi", "PRAGMA user_version = 6"})
                calistir(db(), QString::fromLatin1(komut), QStringLiteral("t"));
        } else {
            for (const QString &komut :
                 SatirSayaci::kaldirmaKomutlari(p->ayar().semaAdi(Dosya::Ana)))
                calistir(db(), komut, QStringLiteral("t"));
            // The register's indexes of before version 8 end with their column.
            calistir(db(), QStringLiteral("DROP INDEX hastasicil_soyadi_idx"), QStringLiteral("t"));
            calistir(db(),
                     QStringLiteral("CREATE INDEX hastasicil_soyadi_idx ON hastasicil (soyadi)"),
                     QStringLiteral("t"));
            calistir(db(),
                     QStringLiteral("COMMENT ON SCHEMA %1 IS 'pedivo-sema 6'")
                         .arg(p->ayar().semaAdi(Dosya::Ana)),
                     QStringLiteral("t"));
        }
        ekle(db(), QStringLiteral("4")); // written by a version-6 program: nothing counts it
        SemaGocu::guncelle(db(), Dosya::Ana);
        QCOMPARE(SemaGocu::surum(db()), sema::kSurum);
        QVERIFY(nesneVar(QStringLiteral("kasatak_kodu_islemborcu_borc_idx")));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(4));
        ekle(db(), QStringLiteral("5"));
        QCOMPARE(SatirSayaci::sayi(db(), QStringLiteral("hastasicil")), qint64(5));
        if (m_motor != Motor::SQLite) {
            const QString tanim =
                Sorgu(db(), QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = "
                                           "'hastasicil_soyadi_idx' AND schemaname = "
                                           "current_schema()"))
                    .tekDeger(QStringLiteral("t"))
                    .toString();
            QVERIFY2(tanim.endsWith(QLatin1String("(soyadi, hid)")), qPrintable(tanim));
            return;
        }
        // A patient's balance is summed from the index alone.
        Sorgu plan(db(), QStringLiteral("EXPLAIN QUERY PLAN SELECT kodu FROM kasatak WHERE kodu "
                                        "IS NOT NULL GROUP BY kodu HAVING SUM(islemborcu) <> "
                                        "SUM(borc)"));
        plan.calistir(QStringLiteral("t"));
        QStringList adimlar;
        while (plan.sonraki())
            adimlar << plan.deger(3).toString();
        QVERIFY2(adimlar.join(u'\n').contains(
                     QLatin1String("COVERING INDEX kasatak_kodu_islemborcu_borc_idx")),
                 qPrintable(adimlar.join(u'\n')));
        p->baglantilar().kapat();
        VeritabaniDenetimi::denetle(p->klasor() + QStringLiteral("/Data/Pedivo.db"),
                                    QStringLiteral("Pedivo.db"), Dosya::Ana,
                                    VeritabaniDenetimi::Butunluk::Tam);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    for (Motor m : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(m)));
        SatirSayaciTesti t(m);
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_satirsayaci.moc"
