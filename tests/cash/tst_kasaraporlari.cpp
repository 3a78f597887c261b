// The cash reports: the detail report pairs each day and method's total with exactly its own
// movements, a range over two years carries the balance in across them without counting the
// carry-over twice, and a month's totals are the cash book's figures.

#include "kasatestdestek.h"

#include "cash/kasaraporlari.h"
#include "common/raporduzeni.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using cash::KasaRaporlari;
using common::Tutar;

namespace {
// Gives a report row's cell texts in order, so whole rows can be compared as string lists.
QStringList hucreler(const common::RaporSatiri &s)
{
    QStringList l;
    for (const auto &h : s.hucreler)
        l << h.metin;
    return l;
}
} // namespace

class KasaRaporlariTesti : public QObject {
    Q_OBJECT

private slots:
    // Movements are entered across two days and two methods out of order, plus one day before the
    // range that becomes the carried-in balance.
    void detayRaporuGunVeTureGore()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        // Entered out of order: the report must still put each movement under its own group.
        k.hareket(QDate(2025, 4, 2), 0, 15, QStringLiteral("Kart"), {}, QStringLiteral("k2"));
        k.hareket(QDate(2025, 4, 1), 100, 0, QStringLiteral("Nakit"), {}, QStringLiteral("n1a"));
        k.hareket(QDate(2025, 4, 2), 40, 0, QStringLiteral("Nakit"), {}, QStringLiteral("n2"));
        k.hareket(QDate(2025, 4, 1), 60, 0, QStringLiteral("Kart"), {}, QStringLiteral("k1"));
        k.hareket(QDate(2025, 4, 1), 0, 30, QStringLiteral("Nakit"), {}, QStringLiteral("n1b"));
        // 500 on 31 March lies before the range, so it appears only in the carried-in balance.
        k.hareket(QDate(2025, 3, 31), 500, 0);

        const KasaRaporlari::Aralik a{QDate(2025, 4, 1), QDate(2025, 4, 2), {}};
        const auto v = KasaRaporlari::oku(k.yillar, a);
        // Carried in: only the 31 March 500,00, that is 50000 kuruş.
        QCOMPARE(v.devir.bakiye(), Tutar::kurustan(50000));
        const common::RaporTanimi r =
            KasaRaporlari::aralik(KasaRaporlari::Tur::IkiTarihDetay, a, v, {});
        QStringList satirlar;
        for (const auto &s : r.satirlar()) {
            const QStringList h = hucreler(s);
            // Group headers skip their first cell, the date text, and join method, money in and
            // money out with "/"; data rows contribute cell 2, the description given to each
            // movement.
            if (s.tur == common::RaporSatiri::Tur::GrupBasi)
                satirlar << h.mid(1).join(QLatin1Char('/'));
            else if (s.tur == common::RaporSatiri::Tur::Veri)
                satirlar << QStringLiteral("  ") + h.at(2);
        }
        // Days go in date order and methods in name order within a day (Kart before Nakit); inside
        // a group, movements keep their entry order, n1a before n1b.
        QCOMPARE(satirlar,
                 (QStringList{"Kart/60,00/0,00", "  k1", "Nakit/100,00/30,00", "  n1a", "  n1b",
                              "Kart/0,00/15,00", "  k2", "Nakit/40,00/0,00", "  n2"}));
        // 1 April 2025 was a Tuesday, so the header shows the Turkish month name and "Salı".
        QVERIFY(hucreler(r.satirlar().at(0)).first().contains(QStringLiteral("01.Nisan.2025")));
        QVERIFY(hucreler(r.satirlar().at(0)).first().contains(QStringLiteral("Salı")));
        // Carried out: 500 + 100 + 60 + 40 - 30 - 15.
        QCOMPARE(hucreler(r.satirlar().last()).last(), QStringLiteral("655,00"));
    }

    // One data row per database engine that the tests support.
    void ikiYilaYayilanAralik_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor m : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(m))) << m;
    }
    void ikiYilaYayilanAralik()
    {
        QFETCH(data::Motor, motor);
        // Today is 31 December 2025, so 2025 is the open year until yilaGec moves to 2026.
        test::KasaPratigi k(motor, QDate(2025, 12, 31));
        k.hareket(QDate(2025, 11, 30), 1000, 0);
        k.hareket(QDate(2025, 12, 15), 200, 0);
        k.hareket(QDate(2025, 12, 20), 0, 50, QStringLiteral("Kart"));
        QVERIFY(k.defter.yilaGec(2026));
        // Written after the switch, so this 100 out of Nakit lands in the 2026 book.
        k.hareket(QDate(2026, 1, 5), 0, 100);

        // An empty cinsi means all methods; the loop checks both that and Nakit alone.
        for (const QString &cinsi : {QString(), QStringLiteral("Nakit")}) {
            const KasaRaporlari::Aralik a{QDate(2025, 12, 1), QDate(2026, 1, 31), cinsi};
            const auto v = KasaRaporlari::oku(k.yillar, a);
            // Only the 30 November 1000,00 comes before 1 December, for all methods and for Nakit
            // alike, since Kart had nothing earlier.
            QCOMPARE(v.devir.bakiye(), Tutar::kurustan(100000));
            // December's movements, then January's, without the 2026 carry-over.
            QCOMPARE(v.hareketler.size(), cinsi.isEmpty() ? 3 : 2);
            for (const auto &h : v.hareketler)
                QVERIFY(!h.devir);
            const common::RaporTanimi r =
                KasaRaporlari::aralik(KasaRaporlari::Tur::IkiTarihArasi, a, v, {});
            // 1000 + 200 − 50 − 100 = 1.050,00 for all methods; 1000 + 200 − 100 = 1.100,00 for
            // Nakit.
            QCOMPARE(hucreler(r.satirlar().last()).last(),
                     cinsi.isEmpty() ? QStringLiteral("1.050,00") : QStringLiteral("1.100,00"));
        }
        // A range of 2026 alone carries in December's closing through the carry-over.
        const KasaRaporlari::Aralik ocak{QDate(2026, 1, 2), QDate(2026, 1, 31),
                                         QStringLiteral("Nakit")};
        // Starting on 2 January, the balance carried in is 1000 + 200 = 1.200,00 for Nakit, read
        // from 2026's carry-over.
        QCOMPARE(KasaRaporlari::oku(k.yillar, ocak).devir.bakiye(), Tutar::kurustan(120000));
        // The cash book's own figures were not touched by the reports.
        QCOMPARE(k.defter.kasaYili(), 2026);
        QCOMPARE(k.yillar.yukluYil(), 2026);
    }

    void bosAralikVeAyToplamlari()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        k.hareket(QDate(2025, 1, 10), 300, 0);
        // February has no movements, so the reports have no data rows but still end with the
        // balance carried in, 300,00 from 10 January.
        const KasaRaporlari::Aralik bos{QDate(2025, 2, 1), QDate(2025, 2, 28), {}};
        const auto v = KasaRaporlari::oku(k.yillar, bos);
        QVERIFY(v.hareketler.isEmpty());
        for (auto tur : {KasaRaporlari::Tur::IkiTarihArasi, KasaRaporlari::Tur::GunToplamlari}) {
            const auto r = KasaRaporlari::aralik(tur, bos, v, {});
            QCOMPARE(r.veriSatiriSayisi(), 0);
            QCOMPARE(hucreler(r.satirlar().last()).last(), QStringLiteral("300,00"));
        }

        // A month: the report's totals equal the sums of the days in the cash book.
        for (int g = 1; g <= 28; ++g) {
            k.hareket(QDate(2025, 3, g), g * 10, 0,
                      g % 2 ? QStringLiteral("Nakit") : QStringLiteral("Kart"),
                      QStringLiteral("Muayene"));
            k.hareket(QDate(2025, 3, g), 0, g, QStringLiteral("Nakit"), QStringLiteral("Gider"));
        }
        const KasaRaporlari::Aralik mart{QDate(2025, 3, 1), QDate(2025, 3, 31), {}};
        const auto m = KasaRaporlari::oku(k.yillar, mart);
        // The expected totals are summed from the store's own per-day figures rather than from the
        // numbers above.
        cash::KasaToplami gunler;
        for (int g = 1; g <= 28; ++g)
            gunler += k.depo.gunIci(QDate(2025, 3, g), {});
        const auto turler = KasaRaporlari::aralik(KasaRaporlari::Tur::IslemTuru, mart, m, {});
        QCOMPARE(
            hucreler(turler.satirlar().last()).mid(1),
            (QStringList{gunler.borc.metin(), gunler.alacak.metin(), gunler.bakiye().metin()}));
        // The data has three reason and method pairs: Muayene with Nakit, Muayene with Kart, and
        // Gider with Nakit.
        QCOMPARE(turler.veriSatiriSayisi(), 3);
        const auto gunluk = KasaRaporlari::aralik(KasaRaporlari::Tur::GunToplamlari, mart, m, {});
        // 14 odd days use only Nakit and 14 even days use Kart and Nakit, which gives 14 + 28 = 42
        // rows.
        QCOMPARE(gunluk.veriSatiriSayisi(), 28 + 14);
        // The ending balance is the 300,00 carried in plus March's balance.
        QCOMPARE(hucreler(gunluk.satirlar().last()).last(),
                 (Tutar::kurustan(30000) + gunler.bakiye()).metin());

        // The day print of the cash book, rendered.
        k.defter.yenile(QDate(2025, 3, 5));
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("gun.pdf"));
        QVERIFY(common::pdfYaz(
            KasaRaporlari::gunluk(
                k.defter, common::RaporBasligi{QStringLiteral("Çınar Muayenehanesi"), {}, {}, {}},
                true),
            pdf));
        // The text is pulled out of the PDF, so the checks read what was rendered, not the report
        // model.
        const QString metin = test::pdfMetni(pdf);
        QVERIFY2(metin.contains(QStringLiteral("05.03.2025 KASA HAREKETLERİ")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("GÜN SONU DEVİR KASA MEVCUDU")));
        QVERIFY(metin.contains(QStringLiteral("Gider")));
    }
};

QTEST_MAIN(KasaRaporlariTesti)
#include "tst_kasaraporlari.moc"
