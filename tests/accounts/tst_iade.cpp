// Refunds ("İade") without a screen: the account line of its own kind with its reason and the
// cash book's movement out of the till, written together; the sums of the account and of the
// cash book; what is refused (no reason, no payment method, nothing, more than was paid); a
// failure that leaves neither; deleting the line. On SQLite, and on PostgreSQL when
// PEDIVO_TEST_PG names a server.

#include "accounts/hesapislemi.h"
#include "cash/kasaraporlari.h"
#include "common/senaryomesajlar.h"
#include "hesapverisi.h"

#include <QtTest>

using namespace pedivo;
using accounts::HesapDeposu;
using common::Tutar;

class TstIade : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<test::IadeKasasi> kasa;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<HesapDeposu> depo;
    std::unique_ptr<accounts::HesapIslemi> islem;
    int mid = -1;
    const QDateTime muayeneAni = QDateTime(QDate(2026, 3, 5), QTime(10, 15));

    QSqlDatabase db() const { return p->ana(); }
    static int buYil() { return QDate::currentDate().year(); }
    // The refunds' movements of this year's cash book.
    qint64 kasadakiIadeler()
    {
        return kasa->sayi(buYil(), QStringLiteral("SELECT count(*) FROM {nakit} WHERE neden = "
                                                  "'İade'"));
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor mo : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(mo))) << mo;
    }
    void init()
    {
        QFETCH_GLOBAL(data::Motor, motor);
        p = std::make_unique<test::TestPratigi>(motor);
        kasa = std::make_unique<test::IadeKasasi>(*p);
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        mid = test::muayeneYaz(db(), QStringLiteral("100"), muayeneAni);
        depo = std::make_unique<HesapDeposu>(db(), test::sessizBildirici());
        // 150 charged, 150 paid at the examination.
        depo->ucretYaz({mid, QStringLiteral("100"), QStringLiteral("Ayşe Kaya"),
                        muayeneAni.addSecs(300), Tutar::kurustan(15000), Tutar::kurustan(15000),
                        QStringLiteral("Muayene")});
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        oturum->kullaniciAyarla(test::ayseKaya());
        islem = std::make_unique<accounts::HesapIslemi>(db(), *oturum, *m, test::sessizBildirici());
        islem->setKasa(&kasa->depo);
        islem->kosul().ilk = muayeneAni.date();
        islem->kosul().son = muayeneAni.date();
        QVERIFY(islem->yenile());
        QCOMPARE(islem->secili()->mid, mid);
    }
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        islem.reset();
        depo.reset();
        kasa.reset();
        p.reset();
    }

    void iadeKendiTuruylaYazilirVeToplanir();
    void iadeReddedilir_data();
    void iadeReddedilir();
    void oncekiIadelerOdenendenDusulur();
    void yazilamayanIadeKasayaDaYazilmaz();
    void iadeSatiriSilinir();
};

void TstIade::iadeKendiTuruylaYazilirVeToplanir()
{
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(islem->iadeEt(QStringLiteral("40"), QStringLiteral("Kart"),
                          QStringLiteral("  Çift tahsilat ")));
    QCOMPARE(m->metinler().size(), 1); // the user is told where the money went
    QVERIFY(m->sonMetin().contains(QStringLiteral("Kart")));

    // The account: a line of its own kind, dated when it was given, with its reason.
    const auto l = islem->hesapSatirlari();
    QCOMPARE(l.size(), 2);
    const accounts::HesapSatiri &iade = l.at(1);
    QVERIFY(iade.iadeMi);
    QCOMPARE(iade.iade.kurus(), 4000);
    QCOMPARE(iade.odeme.kurus(), 0);
    QCOMPARE(iade.islemBorcu.kurus(), 0);
    QCOMPARE(iade.iadeNedeni, QStringLiteral("Çift tahsilat"));
    QCOMPARE(iade.muayenekodu.value_or(-1), mid);
    QCOMPARE(iade.doktoru, QStringLiteral("Ayşe Kaya"));
    QVERIFY(iade.tarih >= once && iade.tarih <= QDateTime::currentDateTime());
    QVERIFY(!l.at(0).iadeMi);
    // Charged 150, paid 150, given back 40: 40 owed again.
    const accounts::HesapToplami t = islem->toplam();
    QCOMPARE(t.islemBorcu.kurus(), 15000);
    QCOMPARE(t.odeme.kurus(), 15000);
    QCOMPARE(t.iade.kurus(), 4000);
    QCOMPARE(t.kalan().kurus(), 4000);
    const accounts::HesapToplami b = depo->bakiye(QStringLiteral("100"));
    QCOMPARE(b.odeme.kurus(), 15000);
    QCOMPARE(b.iade.kurus(), 4000);
    QCOMPARE(b.kalan().kurus(), 4000);

    // Stored as a negative payment: a plain sum of the columns, as any reader that knows
    // nothing of refunds makes it, gives what was paid net and what is still owed.
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT SUM(borc) FROM kasatak")), 11000);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT SUM(kalanisborc) FROM kasatak")), 4000);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT aciklama FROM kasatak WHERE borc < 0"))
                 .toString(),
             QStringLiteral("İade: Çift tahsilat"));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT tahkodu FROM kasatak WHERE borc < 0"))
                 .toString(),
             QStringLiteral("100"));
    QCOMPARE(test::sayi(db(), QStringLiteral("hesapiade")), 1);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT odemesekli FROM hesapiade")).toString(),
             QStringLiteral("Kart"));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT kasayili FROM hesapiade")).toInt(),
             buYil());

    // The cash book: money out of the till on its payment method, as its own kind.
    const int nid = test::tekDeger(db(), QStringLiteral("SELECT nakitid FROM hesapiade")).toInt();
    kasa->yillar.yukle(buYil());
    const QDate bugun = QDate::currentDate();
    const QList<cash::KasaHareketi> h = kasa->depo.hareketler(bugun, QStringLiteral("Kart"));
    QCOMPARE(h.size(), 1);
    QCOMPARE(h.at(0).nid, nid);
    QCOMPARE(h.at(0).alacak.kurus(), 4000);
    QVERIFY(h.at(0).borc.sifir());
    QCOMPARE(h.at(0).neden, QStringLiteral("İade"));
    QVERIFY(h.at(0).aciklama.contains(QStringLiteral("100 Ali Veli")));
    QVERIFY(h.at(0).aciklama.contains(QStringLiteral("Çift tahsilat")));
    QCOMPARE(kasa->depo.gunIci(bugun, QStringLiteral("Kart")).bakiye().kurus(), -4000);
    QVERIFY(kasa->depo.gunIci(bugun, QStringLiteral("Nakit")).alacak.sifir());
    const auto gruplar = cash::KasaRaporlari::nedenToplamlari(h);
    QCOMPARE(gruplar.size(), 1);
    QCOMPARE(gruplar.at(0).neden, QStringLiteral("İade"));
    QCOMPARE(gruplar.at(0).toplam.alacak.kurus(), 4000);

    // The account statement: a column of its own and its total.
    const QStringList yazi = test::raporMetinleri(islem->hesapRaporu());
    QVERIFY(yazi.contains(QStringLiteral("İADE")));
    QVERIFY(yazi.contains(QStringLiteral("TOPLAM İADE")));
    QVERIFY(yazi.contains(QStringLiteral("40,00")));
}

void TstIade::iadeReddedilir_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("sekil");
    QTest::addColumn<QString>("neden");
    QTest::addColumn<QString>("mesaj");

    const QString sifir = QStringLiteral("İade tutarı sıfırdan büyük olmalıdır!");
    QString virgul;
    Tutar::oku(QStringLiteral("1,2,3"), &virgul);
    // clang-format off
    QTest::newRow("no reason") << "40" << "Nakit" << "" << "İade nedeni girilmelidir!";
    QTest::newRow("blanks for a reason") << "40" << "Nakit" << "   " << "İade nedeni girilmelidir!";
    QTest::newRow("no payment method") << "40" << "" << "Hata" << "İadenin ödeme şeklini seçmelisiniz!";
    QTest::newRow("nothing") << "" << "Nakit" << "Hata" << sifir;
    QTest::newRow("zero") << "0,00" << "Nakit" << "Hata" << sifir;
    QTest::newRow("negative") << "-5" << "Nakit" << "Hata" << sifir;
    QTest::newRow("two commas") << "1,2,3" << "Nakit" << "Hata" << virgul;
    QTest::newRow("a kuruş more than paid") << "150,01" << "Nakit" << "Hata"
        << "İade tutarı hastanın ödediği tutarı (150,00) aşamaz!";
    // clang-format on
}

void TstIade::iadeReddedilir()
{
    QFETCH(QString, tutar);
    QFETCH(QString, sekil);
    QFETCH(QString, neden);
    QFETCH(QString, mesaj);
    QVERIFY(!islem->iadeEt(tutar, sekil, neden));
    QCOMPARE(m->metinler(), QStringList{mesaj});
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 1);
    QCOMPARE(test::sayi(db(), QStringLiteral("hesapiade")), 0);
    QCOMPARE(kasadakiIadeler(), 0);
    QCOMPARE(islem->toplam().kalan().kurus(), 0);
}

void TstIade::oncekiIadelerOdenendenDusulur()
{
    QVERIFY(islem->iadeEt(QStringLiteral("100"), QStringLiteral("Nakit"), QStringLiteral("A")));
    // 50 is left of what was paid.
    QVERIFY(!islem->iadeEt(QStringLiteral("60"), QStringLiteral("Nakit"), QStringLiteral("B")));
    QCOMPARE(m->sonMetin(), QStringLiteral("İade tutarı hastanın ödediği tutarı (50,00) aşamaz!"));
    QVERIFY(islem->iadeEt(QStringLiteral("50"), QStringLiteral("Nakit"), QStringLiteral("C")));
    QCOMPARE(islem->toplam().iade.kurus(), 15000);
    QCOMPARE(islem->toplam().kalan().kurus(), 15000);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT SUM(borc) FROM kasatak")), 0);
    QCOMPARE(kasadakiIadeler(), 2);
    // Nothing is left to give back.
    QVERIFY(!islem->iadeEt(QStringLiteral("0,01"), QStringLiteral("Nakit"), QStringLiteral("D")));
}

void TstIade::yazilamayanIadeKasayaDaYazilmaz()
{
    QFETCH_GLOBAL(data::Motor, motor);
    // The engine refuses the refund's mark after its line and its cash movement were written.
    if (motor == data::Motor::SQLite)
        data::calistir(db(),
                       QStringLiteral("CREATE TRIGGER dolu BEFORE INSERT ON hesapiade BEGIN "
                                      "SELECT RAISE(ABORT, 'hesapiade dolu'); END"),
                       QStringLiteral("test"));
    else
        data::calistir(db(),
                       QStringLiteral("ALTER TABLE hesapiade ADD CONSTRAINT dolu CHECK "
                                      "(odemesekli <> 'Nakit')"),
                       QStringLiteral("test"));
    QVERIFY(!islem->iadeEt(QStringLiteral("40"), QStringLiteral("Nakit"), QStringLiteral("Hata")));
    QCOMPARE(m->kayitlar().last().simge, common::Simge::Hata);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 1);
    QCOMPARE(kasadakiIadeler(), 0);
    QCOMPARE(islem->toplam().kalan().kurus(), 0);
}

void TstIade::iadeSatiriSilinir()
{
    QVERIFY(islem->iadeEt(QStringLiteral("40"), QStringLiteral("Nakit"), QStringLiteral("Hata")));
    const int kid = islem->hesapSatirlari().at(1).kid;
    // From the reporting screen: the line goes with its mark; the money that left the till
    // stays in the cash book, and the user is told where it is.
    const auto s = depo->hareketSil(kid);
    QCOMPARE(s.durum, HesapDeposu::Silme::Durum::Silindi);
    QVERIFY(s.mesaj.contains(QStringLiteral("kasa defteri"), Qt::CaseInsensitive));
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 1);
    QCOMPARE(test::sayi(db(), QStringLiteral("hesapiade")), 0);
    QCOMPARE(kasadakiIadeler(), 1);
    QCOMPARE(depo->bakiye(QStringLiteral("100")).kalan().kurus(), 0);
}

QTEST_GUILESS_MAIN(TstIade)
#include "tst_iade.moc"
