// The register's name index on both engines: the engine folds names exactly as our Turkish
// lower-casing does, keeps the index in step with every write of a patient, and a register of
// an older version gains the index, filled, when it is brought up to date.

#include "common/metin.h"
#include "data/hastaaramadizini.h"
#include "data/islem.h"
#include "data/lehce.h"
#include "data/sema.h"
#include "data/semagocu.h"
#include "data/sorgu.h"
#include "data/veritabanidenetimi.h"
#include "testdestek.h"

#include <QtTest>

using namespace pedivo;
using namespace pedivo::data;

class AramaDiziniTesti : public QObject {
    Q_OBJECT
public:
    explicit AramaDiziniTesti(Motor motor) : m_motor(motor) {}

private:
    Motor m_motor;
    std::unique_ptr<test::TestPratigi> p;

    QSqlDatabase db() const { return p->ana(); }

    int ekle(const QVariant &adi, const QVariant &soyadi, const QVariant &adi2, const QString &kod)
    {
        Sorgu s(db(), QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi, adi2) "
                                     "VALUES (:k, :a, :s, :a2) RETURNING hid"));
        s.bagla(QStringLiteral(":k"), kod)
            .bagla(QStringLiteral(":a"), adi)
            .bagla(QStringLiteral(":s"), soyadi)
            .bagla(QStringLiteral(":a2"), adi2)
            .calistir(QStringLiteral("t"));
        s.sonraki();
        const int hid = s.deger(0).toInt();
        s.ham().finish();
        return hid;
    }

    // The patients whose folded names contain `aranan`, by the index.
    QList<int> bulunanlar(const QString &aranan)
    {
        const auto k = HastaAramaDizini::iceren(db(), aranan);
        Sorgu s(db(),
                QStringLiteral("SELECT hid FROM hastasicil WHERE %1 ORDER BY hid").arg(k.sql));
        for (auto it = k.degerler.cbegin(); it != k.degerler.cend(); ++it)
            s.bagla(it.key(), it.value());
        s.calistir(QStringLiteral("t"));
        QList<int> l;
        while (s.sonraki())
            l << s.deger(0).toInt();
        return l;
    }

private slots:
    void init() { p = std::make_unique<test::TestPratigi>(m_motor); }
    void cleanup() { p.reset(); }

    // The engine's folding is common::trKucuk's, letter for letter.
    void motorAyniKatlar_data()
    {
        QTest::addColumn<QVariant>("adi");
        QTest::addColumn<QVariant>("soyadi");
        QTest::addColumn<QVariant>("adi2");
        QTest::newRow("İ ve I") << QVariant("İPEK") << QVariant("IŞIK") << QVariant("Irmak");
        QTest::newRow("Türkçe büyük harfler")
            << QVariant("ÇAĞRI") << QVariant("ÖZGÜR ŞEN") << QVariant("Ülkü");
        QTest::newRow("küçük harfler yerinde")
            << QVariant("ılgaz") << QVariant("iğde") << QVariant("çiçek");
        QTest::newRow("şapkalı ve yabancı harfler")
            << QVariant("Âli") << QVariant("ÉLODİE") << QVariant("Ñ");
        QTest::newRow("boşluklar kırpılır")
            << QVariant(" Can\t") << QVariant("\u00a0Er ") << QVariant("  ");
        QTest::newRow("boş adlar") << QVariant(QMetaType::fromType<QString>()) << QVariant("Kaya")
                                   << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("rakam ve işaret")
            << QVariant("A-1") << QVariant("O'NEİL") << QVariant("%_!");
    }
    void motorAyniKatlar()
    {
        QFETCH(QVariant, adi);
        QFETCH(QVariant, soyadi);
        QFETCH(QVariant, adi2);
        const int hid = ekle(adi, soyadi, adi2, QStringLiteral("1"));
        const QString beklenen =
            HastaAramaDizini::metin(adi.toString(), soyadi.toString(), adi2.toString());
        const QString motorda =
            Sorgu(db(), QStringLiteral("SELECT %1 FROM hastasicil WHERE hid = :h")
                            .arg(HastaAramaDizini::sqlMetni(Lehce::motor(db()))))
                .bagla(QStringLiteral(":h"), hid)
                .tekDeger(QStringLiteral("t"))
                .toString();
        QCOMPARE(motorda, beklenen);
        if (m_motor == Motor::SQLite)
            QCOMPARE(Sorgu(db(), QStringLiteral("SELECT adlar FROM hastaarama WHERE rowid = :h"))
                         .bagla(QStringLiteral(":h"), hid)
                         .tekDeger(QStringLiteral("t"))
                         .toString(),
                     beklenen);
    }

    // Whoever writes a patient, the index follows in the same transaction: a new name is
    // found, a changed one under its new form only, a deleted patient no more, and a rolled
    // back write leaves nothing behind.
    void dizinYazimlaAdimAdim()
    {
        const int ali = ekle("Ali", "Yılmaz", {}, "1");
        const int can = ekle("Can", "Işık", "Ahmet", "2");
        QCOMPARE(bulunanlar("yılm"), QList<int>{ali});
        QCOMPARE(bulunanlar("ışık ahm"), QList<int>{can});
        calistir(db(),
                 QStringLiteral("UPDATE hastasicil SET soyadi = 'Demirci' WHERE hid = %1").arg(ali),
                 QStringLiteral("t"));
        QCOMPARE(bulunanlar("yılm"), QList<int>{});
        QCOMPARE(bulunanlar("demir"), QList<int>{ali});
        calistir(db(), QStringLiteral("DELETE FROM hastasicil WHERE hid = %1").arg(can),
                 QStringLiteral("t"));
        QCOMPARE(bulunanlar("ışık"), QList<int>{});
        {
            Islem islem(db(), QStringLiteral("t"));
            ekle("Deniz", "Ak", {}, "3");
            // not confirmed: rolled back
        }
        QCOMPARE(bulunanlar("deniz"), QList<int>{});
        // Signs of the search syntax are looked for as they are written.
        const int isaretli = ekle("Ayşe \"Nur\"", "50%_x", {}, "4");
        QCOMPARE(bulunanlar("\"nur\""), QList<int>{isaretli});
        QCOMPARE(bulunanlar("0%_"), QList<int>{isaretli});
        QCOMPARE(bulunanlar("0%a"), QList<int>{});
    }

    // A register of version 5 (no index) gains the index, filled, with the missing indexes of
    // earlier versions (demo practices had lost the unique protocol number index).
    void eskiSicilDizinKazanir()
    {
        if (m_motor != Motor::SQLite)
            QSKIP("the full-text table is SQLite's; PostgreSQL's trigram index needs no filling");
        const int ali = ekle("Ali", "Yılmaz", {}, "1");
        const int ayse = ekle("Ayşe", "Işıkçı", {}, "2");
        for (const char *komut :
             {"DROP TRIGGER hastaarama_ekle", "DROP TRIGGER hastaarama_degistir",
              "DROP TRIGGER hastaarama_sil", "DROP TABLE hastaarama",
              "DROP INDEX hastasicil_adi2_idx", "DROP INDEX hastasicil_anne_idx",
              "DROP INDEX hastasicil_hasta_kodu_uidx", "PRAGMA user_version = 5"})
            calistir(db(), QString::fromLatin1(komut), QStringLiteral("t"));
        SemaGocu::guncelle(db(), Dosya::Ana);
        QCOMPARE(SemaGocu::surum(db()), sema::kSurum);
        QCOMPARE(bulunanlar("şıkç"), QList<int>{ayse});
        QCOMPARE(bulunanlar("ali yıl"), QList<int>{ali});
        QCOMPARE(
            Sorgu(db(), QStringLiteral("SELECT count(*) FROM hastaarama")).tekDeger("t").toInt(),
            2);
        for (const char *indeks :
             {"hastasicil_adi2_idx", "hastasicil_anne_idx", "hastasicil_hasta_kodu_uidx"})
            QVERIFY2(Sorgu(db(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :n"))
                         .bagla(QStringLiteral(":n"), QString::fromLatin1(indeks))
                         .tekDeger("t")
                         .isValid(),
                     indeks);
        // The migrated file is the program's own to a restore's check.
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
        AramaDiziniTesti t(m);
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_aramadizini.moc"
