// The growth maths without a screen: z-scores and centiles from the references' L, M, S
// parameters against published values, WHO's restricted extension, the ages the charts use
// (true months, corrected age), the views, the target height, and a patient's measurements
// placed, judged and flagged.

#include "growth/buyumeayari.h"
#include "growth/buyumehesabi.h"
#include "growth/buyumeyasi.h"
#include "growth/egriler.h"
#include "growth/olcumtablosu.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace pedivo::growth;

namespace {
const Referanslar &r()
{
    return Referanslar::hepsi();
}
} // namespace

class BuyumeHesabiTesti : public QObject {
    Q_OBJECT

private slots:
    // The published medians give z = 0; the tables' own P3 and P97 give ∓1.881; values off
    // the median agree with the LMS formula and with WHO's published SD table.
    void zSkorlari_data()
    {
        QTest::addColumn<int>("kaynak");
        QTest::addColumn<int>("olcu");
        QTest::addColumn<int>("cinsiyet");
        QTest::addColumn<double>("yas");
        QTest::addColumn<double>("deger");
        QTest::addColumn<double>("z");
        const int who = int(Kaynak::WHO), cdc = int(Kaynak::CDC);
        const int kilo = int(Olcu::Kilo), boy = int(Olcu::Boy), bas = int(Olcu::Bas);
        QTest::newRow("WHO erkek 0 ay medyan") << who << kilo << 1 << 0.0 << 3.3464 << 0.0;
        QTest::newRow("WHO erkek boy medyan") << who << boy << 1 << 0.0 << 49.8842 << 0.0;
        QTest::newRow("WHO erkek baş medyan") << who << bas << 1 << 0.0 << 34.4618 << 0.0;
        QTest::newRow("WHO kız 60 ay boy medyan") << who << boy << 2 << 60.0 << 109.4233 << 0.0;
        QTest::newRow("CDC kız doğum medyan") << cdc << kilo << 2 << 0.0 << 3.39918645 << 0.0;
        QTest::newRow("CDC erkek doğum P3") << cdc << kilo << 1 << 0.0 << 2.355450986 << -1.881;
        QTest::newRow("CDC erkek doğum P97") << cdc << kilo << 1 << 0.0 << 4.446488308 << 1.881;
        QTest::newRow("CDC erkek 36,5 ay boy medyan")
            << cdc << boy << 1 << 36.5 << 95.27359106 << 0.0;
        QTest::newRow("WHO erkek 0 ay 4 kg") << who << kilo << 1 << 0.0 << 4.0 << 1.261;
    }
    void zSkorlari()
    {
        QFETCH(int, kaynak);
        QFETCH(int, olcu);
        QFETCH(int, cinsiyet);
        QFETCH(double, yas);
        QFETCH(double, deger);
        QFETCH(double, z);
        const auto p = r().lms(Kaynak(kaynak), Olcu(olcu), cinsiyet, yas);
        QVERIFY(p);
        QVERIFY2(std::abs(p->z(deger) - z) < 0.001, qPrintable(QString::number(p->z(deger))));
    }

    void whoSdTablosu()
    {
        // WHO weight-for-age, boys, birth: −3 … +3 SD as WHO prints them (one decimal).
        const auto p = r().lms(Kaynak::WHO, Olcu::Kilo, 1, 0);
        const double beklenen[] = {2.1, 2.5, 2.9, 3.3, 3.9, 4.4, 5.0};
        for (int z = -3; z <= 3; ++z)
            QCOMPARE(std::round(p->deger(z) * 10) / 10, beklenen[z + 3]);
        QVERIFY(std::abs(Lms::yuzdelik(0) - 50) < 1e-9);
        QVERIFY(std::abs(Lms::yuzdelik(Lms::yuzdelikZleri()[0]) - 3) < 1e-6);
    }

    // Beyond ±3 SD the weight-based WHO z-scores go on linearly with the 2–3 SD distance:
    // half that distance past +3 SD is exactly +3.5, not the plain formula's smaller value.
    void kisitliUzanti()
    {
        const Lms p = *r().lms(Kaynak::WHO, Olcu::Kilo, 1, 0);
        const double ust = p.deger(3) + 0.5 * (p.deger(3) - p.deger(2));
        const double alt = p.deger(-3) - 0.5 * (p.deger(-2) - p.deger(-3));
        QVERIFY(std::abs(p.kisitliZ(ust) - 3.5) < 1e-9);
        QVERIFY(std::abs(p.kisitliZ(alt) + 3.5) < 1e-9);
        QVERIFY(std::abs(p.z(ust) - 3.5) > 0.02); // the plain formula differs there
        QVERIFY(std::abs(p.kisitliZ(4.0) - p.z(4.0)) < 1e-12);
        // Weight is restricted, length is not.
        const OlcuDegeri kilo =
            BuyumeHesabi::degerlendir(Olcu::Kilo, 1, 0, ust, ReferansSecimi::Otomatik);
        QVERIFY(std::abs(*kilo.z - 3.5) < 1e-9);
        QVERIFY(!Referanslar::kisitli(Kaynak::WHO, Olcu::Boy));
        QVERIFY(!Referanslar::kisitli(Kaynak::CDC, Olcu::Kilo));
    }

    // The stored age (months + days / 100) read as true months.
    void yasEslemesi_data()
    {
        QTest::addColumn<double>("yas");
        QTest::addColumn<double>("ay");
        QTest::newRow("29.13") << 29.13 << 29.43;
        QTest::newRow("5.30") << 5.30 << 5.99;
        QTest::newRow("6.00") << 6.00 << 6.00;
        QTest::newRow("0.15") << 0.15 << 0.49;
        QTest::newRow("36.05") << 36.05 << 36.16;
    }
    void yasEslemesi()
    {
        QFETCH(double, yas);
        QFETCH(double, ay);
        QCOMPARE(std::round(BuyumeYasi::yasAyGundenAy(yas) * 100) / 100, ay);
    }

    void duzeltilmisYas_data()
    {
        QTest::addColumn<int>("hafta");
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("yasGun");
        QTest::addColumn<int>("duzeltilmis");
        QTest::newRow("32+0, 182 gün") << 32 << 0 << 182 << 126;
        QTest::newRow("36+6") << 36 << 6 << 100 << 78;
        QTest::newRow("37+0: düzeltme yok") << 37 << 0 << 182 << 182;
        QTest::newRow("hafta bilinmiyor") << 0 << 0 << 182 << 182;
        QTest::newRow("2 yaş sonrası düzeltme yok") << 28 << 0 << 800 << 800;
        QTest::newRow("miadından önce eksi") << 28 << 0 << 30 << -54;
    }
    void duzeltilmisYas()
    {
        QFETCH(int, hafta);
        QFETCH(int, gun);
        QFETCH(int, yasGun);
        QFETCH(int, duzeltilmis);
        const std::optional<int> h = hafta > 0 ? std::optional(hafta) : std::nullopt;
        QCOMPARE(BuyumeYasi::duzeltilmisGun(yasGun, h, gun), qint64(duzeltilmis));
    }

    void gorunumSecimi_data()
    {
        QTest::addColumn<QDate>("dogum");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<int>("gorunum");
        QTest::newRow("40 ay") << QDate(2020, 1, 20) << QDate(2023, 5, 2) << 60;
        QTest::newRow("36 ay, günler sayılmaz") << QDate(2020, 1, 31) << QDate(2023, 1, 1) << 36;
        QTest::newRow("37 ay") << QDate(2020, 1, 1) << QDate(2023, 2, 1) << 60;
        QTest::newRow("61 ay") << QDate(2018, 1, 1) << QDate(2023, 2, 1) << 120;
        QTest::newRow("15 yaş") << QDate(2008, 1, 1) << QDate(2023, 1, 1) << 180;
        QTest::newRow("16 yaş") << QDate(2007, 1, 1) << QDate(2023, 1, 1) << 240;
    }
    void gorunumSecimi()
    {
        QFETCH(QDate, dogum);
        QFETCH(QDate, tarih);
        QFETCH(int, gorunum);
        QCOMPARE(BuyumeYasi::gorunumSec(dogum, tarih), gorunum);
    }

    void boyutDegistirDongusu()
    {
        QList<int> l;
        int g = 60;
        for (int i = 0; i < 5; ++i)
            l << (g = BuyumeYasi::sonrakiGorunum(g));
        QCOMPARE(l, (QList<int>{120, 180, 240, 36, 60}));
        QCOMPARE(BuyumeYasi::gorunum(120).kiloUst, 52.0);
        QCOMPARE(BuyumeYasi::gorunum(240).boyUst, 192.0);
    }

    void hedefBoy()
    {
        const auto erkek = BuyumeHesabi::hedefBoy(1, 160, 180);
        QCOMPARE(erkek->orta, 176.5);
        QCOMPARE(erkek->alt, 168.0);
        QCOMPARE(erkek->ust, 185.0);
        QVERIFY(*erkek->yuzdelik > 40 && *erkek->yuzdelik < 60); // near the adult median
        const auto kiz = BuyumeHesabi::hedefBoy(2, 160, 180);
        QCOMPARE(kiz->orta, 163.5);
        QVERIFY(!BuyumeHesabi::hedefBoy(0, 160, 180));
        QVERIFY(!BuyumeHesabi::hedefBoy(1, std::nullopt, 180));
    }

    void cinsiyet_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("kod");
        QTest::newRow("Erkek") << QStringLiteral("Erkek") << 1;
        QTest::newRow("ERKEK boşluklu") << QStringLiteral(" ERKEK ") << 1;
        QTest::newRow("kız") << QStringLiteral("kız") << 2;
        QTest::newRow("Kız") << QStringLiteral("Kız") << 2;
        QTest::newRow("boş") << QString() << 0;
        QTest::newRow("bilinmeyen") << QStringLiteral("E") << 0;
    }
    void cinsiyet()
    {
        QFETCH(QString, metin);
        QFETCH(int, kod);
        BuyumeHastasi h;
        h.cinsiyeti = metin;
        QCOMPARE(h.cinsiyetKodu(), kod);
    }

    // Which reference reads a measurement at an age under each choice.
    void referansSecimi_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<int>("olcu");
        QTest::addColumn<double>("yas");
        QTest::addColumn<int>("kaynak"); // -1: none
        const int o = int(ReferansSecimi::Otomatik), w = int(ReferansSecimi::WHO),
                  c = int(ReferansSecimi::CDC);
        const int who = int(Kaynak::WHO), cdc = int(Kaynak::CDC);
        QTest::newRow("otomatik 23 ay") << o << int(Olcu::Kilo) << 23.9 << who;
        QTest::newRow("otomatik 24 ay") << o << int(Olcu::Kilo) << 24.0 << cdc;
        QTest::newRow("WHO 60 ay") << w << int(Olcu::Boy) << 60.0 << who;
        QTest::newRow("WHO 61 ay") << w << int(Olcu::Boy) << 61.0 << cdc;
        QTest::newRow("CDC baş 40 ay") << c << int(Olcu::Bas) << 40.0 << -1;
        QTest::newRow("CDC VKİ 12 ay") << c << int(Olcu::Vki) << 12.0 << -1;
        QTest::newRow("boya göre kilo CDC seçiminde WHO")
            << c << int(Olcu::BoyaGoreKilo) << 12.0 << who;
        QTest::newRow("düzeltilmiş eksi yaş") << o << int(Olcu::Kilo) << -1.0 << -1;
    }
    void referansSecimi()
    {
        QFETCH(int, secim);
        QFETCH(int, olcu);
        QFETCH(double, yas);
        QFETCH(int, kaynak);
        const auto k = Referanslar::kaynak(ReferansSecimi(secim), Olcu(olcu), yas);
        QCOMPARE(k ? int(*k) : -1, kaynak);
    }

    // WHO length and height 0.7 cm apart at 24 months: a child of 24 months is read
    // standing.
    void boyYatarakAyakta()
    {
        const double yatarak = r().lms(Kaynak::WHO, Olcu::Boy, 1, 23.999)->M;
        const double ayakta = r().lms(Kaynak::WHO, Olcu::Boy, 1, 24)->M;
        QVERIFY(std::abs((yatarak - ayakta) - 0.7) < 0.05);
    }

    // A preterm boy's visits: corrected ages under two years, centiles on WHO, the velocity
    // over six months, a fall across two major lines flagged, an implausible weight flagged
    // and kept off the chart, an examination before birth left out with a note.
    void hastaninNoktalari()
    {
        BuyumeHastasi h;
        h.dogumTarihi = QDate(2022, 1, 1);
        h.cinsiyeti = QStringLiteral("ERKEK ");
        h.dogumKilo = 1.6;
        h.dogum.hafta = 32;
        auto lmsDegeri = [](double yasGun, double z) {
            return r().lms(Kaynak::WHO, Olcu::Kilo, 1, BuyumeYasi::gundenAy(yasGun))->deger(z);
        };
        QList<Olcum> olcumler;
        // 182 days old → 126 days corrected; weight at the median for 126 days.
        olcumler << Olcum{QDate(2022, 1, 1).addDays(182), {}, lmsDegeri(126, 0), 60.0, {}};
        // 365 days → 309 corrected: weight at P10-ish (z −1.4), two lines crossed (P50… P10).
        olcumler << Olcum{QDate(2022, 1, 1).addDays(365), {}, lmsDegeri(309, -1.4), 70.0, {}};
        olcumler << Olcum{QDate(2022, 3, 1), {}, 3500.0, {}, {}}; // grams typed as kg
        olcumler << Olcum{QDate(2021, 12, 1), {}, 3.0, {}, {}};   // before birth
        olcumler << Olcum{QDate(2022, 2, 1), {}, {}, {}, {}};     // nothing measured

        const BuyumeSonucu s = BuyumeHesabi::hesapla(h, olcumler, ReferansSecimi::Otomatik);
        QCOMPARE(s.cinsiyet, 1);
        QVERIFY(s.duzeltilmis);
        QCOMPARE(s.noktalar.size(), 4); // birth, 1 March, 182 and 365 days
        QVERIFY(s.noktalar.at(0).dogum);
        QVERIFY(*s.noktalar.at(0).duzeltilmisAy < 0); // birth before term: no centile
        QVERIFY(!s.noktalar.at(0).kilo->z);
        const Nokta &gram = s.noktalar.at(1);
        QVERIFY(gram.kilo->supheli);
        QVERIFY(gram.uyarilar.join(QString()).contains(QStringLiteral("gram")));
        const Nokta &alti = s.noktalar.at(2);
        QCOMPARE(qRound(*alti.duzeltilmisAy * BuyumeYasi::kAyGun), 126);
        QVERIFY(std::abs(*alti.kilo->z) < 1e-6);
        QCOMPARE(alti.kilo->kaynak, std::optional(Kaynak::WHO));
        const Nokta &bir = s.noktalar.at(3);
        QVERIFY(std::abs(*bir.kilo->z + 1.4) < 1e-6);
        QVERIFY(bir.uyarilar.join(QString()).contains(QStringLiteral("2 ana persentil")));
        QVERIFY(std::abs(*bir.boyHizi - 10 / (183 / 365.25)) < 1e-9);
        QCOMPARE(s.uyarilar.size(), 1);
        QVERIFY(BuyumeHesabi::degerMetni(alti.kilo).startsWith(QStringLiteral("P50 (z +0,00)")));
    }

    // A fall within one band, or across one line, is not flagged.
    void kesilenCizgiler_data()
    {
        QTest::addColumn<double>("once");
        QTest::addColumn<double>("sonra");
        QTest::addColumn<int>("sayi");
        QTest::newRow("P54→P12") << 0.1 << -1.2 << 2;
        QTest::newRow("P60→P30") << 0.25 << -0.5 << 1;
        QTest::newRow("yukarı") << -1.3 << 0.1 << 0;
        QTest::newRow("P97 üstü → P3 altı") << 2.0 << -2.0 << 7;
    }
    void kesilenCizgiler()
    {
        QFETCH(double, once);
        QFETCH(double, sonra);
        QFETCH(int, sayi);
        QCOMPARE(BuyumeHesabi::kesilenCizgiSayisi(once, sonra), sayi);
    }

    void tabloMetinleri()
    {
        QCOMPARE(BuyumeHesabi::yuzdelikMetni(45.4), QStringLiteral("P45"));
        QCOMPARE(BuyumeHesabi::yuzdelikMetni(2.44), QStringLiteral("P2,4"));
        QCOMPARE(BuyumeHesabi::yuzdelikMetni(0.01), QStringLiteral("<P0,1"));
        QCOMPARE(BuyumeHesabi::zMetni(-1.234), QStringLiteral("-1,23"));
        QCOMPARE(BuyumeHesabi::zMetni(-0.001), QStringLiteral("+0,00"));
    }

    void ayar()
    {
        QTemporaryDir d;
        const QString dosya = d.filePath(QStringLiteral("Ayar.ini"));
        QCOMPARE(BuyumeAyari::oku(dosya), ReferansSecimi::Otomatik);
        QVERIFY(BuyumeAyari::yaz(dosya, ReferansSecimi::CDC));
        QCOMPARE(BuyumeAyari::oku(dosya), ReferansSecimi::CDC);
        QVERIFY(BuyumeAyari::yaz(dosya, ReferansSecimi::WHO));
        QCOMPARE(BuyumeAyari::oku(dosya), ReferansSecimi::WHO);
    }

    // The curves cover what their tables cover: WHO under two then CDC, the head up to 36
    // months, and WHO's P50 is its median.
    void egriler()
    {
        const QList<pedivo::data::BuyumeSatiri> bos;
        const auto bas = Egriler::kur(Olcu::Bas, 1, ReferansSecimi::Otomatik, bos);
        QCOMPARE(bas.first().kaynak, Kaynak::WHO);
        QCOMPARE(bas.first().yuzdelikler[4].first(), QPointF(0, 34.4618));
        QCOMPARE(bas.first().yuzdelikler[4].last().x(), 24.0);
        const auto vki = Egriler::kur(Olcu::Vki, 2, ReferansSecimi::CDC, bos);
        QCOMPARE(vki.size(), 1);
        QVERIFY(vki.first().yuzdelikler[0].last().x() >= 240);
        QVERIFY(Egriler::kur(Olcu::Kilo, 0, ReferansSecimi::Otomatik, bos).isEmpty());
    }
};

QTEST_GUILESS_MAIN(BuyumeHesabiTesti)
#include "tst_buyumehesabi.moc"
