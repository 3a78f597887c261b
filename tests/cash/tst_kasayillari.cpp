// The yearly cash books: a new year opens with the previous year's closing balance, a movement
// moved into another year exists exactly once, a change to a closed year reaches the next
// year's opening, and a book is never half made, whatever happens during its making.

#include "kasatestdestek.h"

#include "cash/kasaraporlari.h"

#include "data/pratikklasoru.h"
#include "data/veritabanidenetimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace pedivo;
using common::Cevap;
using common::Tutar;

namespace {

// Shared data function: one row per database engine from testMotorlari, named with motorAdi.
void motorlar()
{
    QTest::addColumn<data::Motor>("motor");
    for (data::Motor m : test::testMotorlari())
        QTest::newRow(qPrintable(test::motorAdi(m))) << m;
}

// The child of the kill -9 test: makes the 2026 book over and over until it is killed.
int yapici(const QString &klasor)
{
    data::BaglantiAyari ayar;
    ayar.klasor = klasor;
    data::Baglantilar b(ayar, QStringLiteral("-yapici"));
    b.ac();
    cash::KasaYillari y(b);
    for (;;) {
        QFile::remove(y.dosyaYolu(2026));
        y.hazirla(2026, QDate(2025, 12, 31));
        // Flushing matters: the parent waits for readable output before it starts its random
        // delay, and output sitting in the buffer would never reach it.
        std::printf("ACK\n");
        std::fflush(stdout);
    }
}

// A report's rows as text: the cells of a row joined by "|", one row a line.
QString raporMetni(const common::RaporTanimi &r)
{
    QStringList satirlar;
    for (const auto &e : r.ekSatirlar)
        satirlar << e.etiket + QLatin1Char('|') + e.deger;
    for (const auto &s : r.satirlar()) {
        QStringList h;
        for (const auto &c : s.hucreler)
            if (!c.metin.isEmpty())
                h << c.metin;
        satirlar << h.join(QLatin1Char('|'));
    }
    return satirlar.join(QLatin1Char('\n'));
}

} // namespace

class KasaYillariTesti : public QObject {
    Q_OBJECT

private slots:
    void yeniYilKasayiDevralir_data() { motorlar(); }
    void yeniYilKasayiDevralir()
    {
        QFETCH(data::Motor, motor);
        // Today is 31 December 2025, so yilaGec(2026) closes 2025 and opens 2026 from it.
        test::KasaPratigi k(motor, QDate(2025, 12, 31));
        k.hareket(QDate(2025, 3, 1), 1500, 0);
        k.hareket(QDate(2025, 12, 31), 0, 500);
        k.hareket(QDate(2025, 7, 1), 0, 80, QStringLiteral("Kart"));
        k.hareket(QDate(2025, 8, 1), 300, 0, QStringLiteral("D'r"));
        k.hareket(QDate(2025, 8, 2), 0, 300, QStringLiteral("D'r"));

        QVERIFY(k.defter.yilaGec(2026));
        QCOMPARE(k.defter.kasaYili(), 2026);
        QCOMPARE(k.yillar.yukluYil(), 2026);
        // Nakit closes at 1500 − 500 = 1.000,00, that is 100000 kuruş.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 100000);
        // Kart has only the 80 out, so it carries a negative −80,00.
        QCOMPARE(k.devir(2026, QStringLiteral("Kart")), -8000);
        // A method that closed at zero carries nothing.
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {nakit} WHERE doviz_cinsi = "
                                             "'D''r'")),
                 0);

        // 1 January opens with the carry-over, as 2 January opens with what 31 December closed
        // with; the carry-over is no money in or out of the day, and no movement of it.
        k.defter.turSec(QStringLiteral("Nakit"));
        // After the year change the book opens on 1 January of the new year.
        QCOMPARE(k.defter.seciliGun(), QDate(2026, 1, 1));
        QCOMPARE(k.defter.gunBasi().bakiye(), Tutar::kurustan(100000));
        // The carry-over counts as the opening balance, not as money in or out on 1 January.
        QCOMPARE(k.defter.gunIci().borc, Tutar());
        QCOMPARE(k.defter.gunIci().alacak, Tutar());
        QCOMPARE(k.defter.gunSonu(), Tutar::kurustan(100000));
        QVERIFY(k.defter.hareketler().isEmpty());
        // 2 January opens with the same 1.000,00 for Nakit, and with 1000 − 80 = 920,00 for all
        // methods.
        QCOMPARE(k.depo.gunBasi(QDate(2026, 1, 2), QStringLiteral("Nakit")).bakiye(),
                 Tutar::kurustan(100000));
        QCOMPARE(k.depo.gunBasi(QDate(2026, 1, 2), {}).bakiye(), Tutar::kurustan(92000));
        // Two carry-over rows, one for Nakit and one for Kart.
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {nakit} WHERE neden = 'DEVİR'")),
                 2);
    }

    // The carry-over is the opening balance of 1 January in every view and report, never money
    // in or out of a period.
    void devirDonemHareketiDegildir_data() { motorlar(); }
    void devirDonemHareketiDegildir()
    {
        QFETCH(data::Motor, motor);
        // Today is 2 January 2026, so movements of both January days can be entered once 2026 is
        // open.
        test::KasaPratigi k(motor, QDate(2026, 1, 2));
        k.hareket(QDate(2025, 3, 1), 1500, 0);
        k.hareket(QDate(2025, 12, 31), 0, 500);
        k.hareket(QDate(2025, 7, 1), 0, 80, QStringLiteral("Kart"));
        QVERIFY(k.defter.yilaGec(2026));
        k.hareket(QDate(2026, 1, 1), 200, 0, QStringLiteral("Nakit"), QStringLiteral("Muayene"),
                  QStringLiteral("ilk hasta"));
        k.hareket(QDate(2026, 1, 2), 0, 50);

        // The cash book's day of 1 January.
        k.defter.yenile(QDate(2026, 1, 1));
        k.defter.turSec(QStringLiteral("Nakit"));
        QCOMPARE(k.defter.gunBasi().bakiye(), Tutar::kurustan(100000));
        // Only the 200 typed on 1 January counts as money in; the carry-over stays out of gunIci.
        QCOMPARE(k.defter.gunIci().borc, Tutar::kurustan(20000));
        QCOMPARE(k.defter.gunIci().alacak, Tutar());
        // 1000 + 200 = 1.200,00 at the end of 1 January for Nakit.
        QCOMPARE(k.defter.gunSonu(), Tutar::kurustan(120000));
        // The day's movements list holds only the typed movement, not the carry-over row.
        QCOMPARE(k.defter.hareketler().size(), 1);
        QCOMPARE(k.defter.hareketler().first().aciklama, QStringLiteral("ilk hasta"));
        k.defter.turSec(QStringLiteral("Hepsi"));
        // Across all methods, 1 January opens at 1000 − 80 = 920,00.
        QCOMPARE(k.defter.gunBasi().bakiye(), Tutar::kurustan(92000));
        QCOMPARE(k.defter.gunIci().bakiye(), Tutar::kurustan(20000));
        k.defter.gunSec(QDate(2026, 1, 2));
        // 920 + 200 = 1.120,00 at the start of 2 January.
        QCOMPARE(k.defter.gunBasi().bakiye(), Tutar::kurustan(112000));

        // The reports of a range that starts on 1 January: carried in, not counted in.
        for (const QString &cinsi : {QString(), QStringLiteral("Nakit")}) {
            const cash::KasaRaporlari::Aralik a{QDate(2026, 1, 1), QDate(2026, 1, 31), cinsi};
            const auto v = cash::KasaRaporlari::oku(k.yillar, a);
            QCOMPARE(v.devir.bakiye(), Tutar::kurustan(cinsi.isEmpty() ? 92000 : 100000));
            // The 200 of 1 January and the 50 out of 2 January, both Nakit, in either filter.
            QCOMPARE(v.hareketler.size(), 2);
            for (const auto &h : v.hareketler)
                QVERIFY(!h.devir);
            for (auto tur :
                 {cash::KasaRaporlari::Tur::IkiTarihArasi, cash::KasaRaporlari::Tur::IkiTarihDetay,
                  cash::KasaRaporlari::Tur::IslemTuru, cash::KasaRaporlari::Tur::GunToplamlari}) {
                const QString metin = raporMetni(cash::KasaRaporlari::aralik(tur, a, v, {}));
                // No report may show the carry-over as a movement row or as a "devreden kasa"
                // line.
                QVERIFY2(!metin.contains(QStringLiteral("devreden kasa")) &&
                             !metin.contains(QStringLiteral("|DEVİR|")),
                         qPrintable(metin));
                // The period's totals are 200,00 in and 50,00 out, so the carry-over is not
                // counted as money in.
                QVERIFY2(metin.contains(QStringLiteral("200,00|50,00")), qPrintable(metin));
                // The reason-type report has no opening balance line, so it is left out of this
                // check.
                if (tur != cash::KasaRaporlari::Tur::IslemTuru)
                    QVERIFY2(metin.contains(cinsi.isEmpty() ? QStringLiteral("TARİH BAŞI KASA "
                                                                             "MEVCUDU|920,00")
                                                            : QStringLiteral("TARİH BAŞI KASA "
                                                                             "MEVCUDU|1.000,00")),
                             qPrintable(metin));
            }
        }
    }

    // A year after one that closed at zero opens without a carry-over row, and still follows
    // a later change to that year; a book made without carry-overs keeps its own figures.
    void sifirDevirSatiriYazilmaz_data() { motorlar(); }
    void sifirDevirSatiriYazilmaz()
    {
        QFETCH(data::Motor, motor);
        test::KasaPratigi k(motor, QDate(2026, 1, 10));
        k.hareket(QDate(2025, 3, 1), 100, 0);
        k.hareket(QDate(2025, 3, 2), 0, 100);
        QVERIFY(k.defter.yilaGec(2026));
        const QString say = QStringLiteral("SELECT count(*) FROM {nakit}");
        // 100 − 100 closes 2025 at zero, so 2026 has no rows at all.
        QCOMPARE(k.sayi(2026, say), 0);

        QVERIFY(k.defter.yilaGec(2025));
        // k.hareket returns the new movement's nid, kept for deleting it later.
        const int nid = k.hareket(QDate(2025, 12, 30), 30, 0);
        // A late 30,00 in closed 2025 makes 2026's Nakit carry-over 3000 kuruş.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 3000);
        QVERIFY(k.depo.sil(*k.depo.hareket(nid)).yazildi);
        // Deleting it brings the closing back to zero, and the carry-over row is removed again.
        QCOMPARE(k.sayi(2026, say), 0);

        // A book of 2027 whose opening was typed by hand, not carried over.
        k.bugunAyarla(QDate(2026, 12, 31));
        k.hareket(QDate(2026, 5, 1), 70, 0);
        QVERIFY(k.defter.yilaGec(2027));
        // 2026 closes at 70,00 (the 30 was deleted), so 2027 carries in 7000 kuruş.
        QCOMPARE(k.devir(2027, QStringLiteral("Nakit")), 7000);
        // sayi also runs statements: this empties the 2027 book, carry-over included.
        k.sayi(2027, QStringLiteral("DELETE FROM {nakit}"));
        // An opening typed by hand on 1 January 2027 takes the place of the carry-over.
        k.hareket(QDate(2027, 1, 1), 65, 0);
        QVERIFY(k.defter.yilaGec(2026));
        k.hareket(QDate(2026, 6, 1), 5, 0);
        // A later 5,00 into 2026 leaves 2027 with its one hand-typed row and adds no carry-over.
        QCOMPARE(k.sayi(2027, say), 1);
        QCOMPARE(k.devir(2027, QStringLiteral("Nakit")), 0);
    }

    void devirKaydiElleDegismez()
    {
        test::KasaPratigi k(data::Motor::SQLite, QDate(2025, 12, 31));
        k.hareket(QDate(2025, 3, 1), 100, 0);
        QVERIFY(k.defter.yilaGec(2026));
        // The carry-over row's nid is read by SQL and loaded back through the store.
        const cash::KasaHareketi devir = *k.depo.hareket(
            int(k.sayi(2026, QStringLiteral("SELECT nid FROM {nakit} WHERE neden = 'DEVİR'"))));
        QVERIFY(devir.devir);
        // The entry window returns no form for a carry-over row and shows a message beginning
        // "Devir kaydı".
        QVERIFY(!k.giris.degistir({}, devir));
        QVERIFY(k.mesajlar.sonMetin().startsWith(QStringLiteral("Devir kaydı")));
        // The store also refuses to delete it, so the carry-over stays at 100,00.
        QVERIFY(!k.depo.sil(devir).yazildi);
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 10000);
    }

    void kapaliYilDegisikligiDevreYansir_data() { motorlar(); }
    void kapaliYilDegisikligiDevreYansir()
    {
        QFETCH(data::Motor, motor);
        // Today is 10 January 2026, so the book can move back into 2025 after 2026 exists.
        test::KasaPratigi k(motor, QDate(2026, 1, 10));
        k.hareket(QDate(2025, 3, 1), 1000, 0);
        QVERIFY(k.defter.yilaGec(2026));
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 100000);

        // A forgotten receipt of December, and a payment by card, typed in January.
        QVERIFY(k.defter.yilaGec(2025));
        const int nid = k.hareket(QDate(2025, 12, 30), 250, 0);
        k.hareket(QDate(2025, 12, 30), 0, 40, QStringLiteral("Kart"));
        // A 250 in on 30 December raises 2026's Nakit carry-over to 1.250,00, and the 40 by card
        // makes Kart −40,00.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 125000);
        QCOMPARE(k.devir(2026, QStringLiteral("Kart")), -4000);

        // Corrected to a payment out, then deleted.
        cash::KasaHareketi h = *k.depo.hareket(nid);
        cash::KasaHareketi yeni = h;
        yeni.borc = {};
        yeni.alacak = Tutar::kurustan(5000);
        // Turning the 250 in into 50 out gives 1000 − 50 = 950,00 for 2026.
        QVERIFY(k.depo.degistir(h, yeni).yazildi);
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 95000);
        QVERIFY(k.depo.sil(*k.depo.hareket(nid)).yazildi);
        // After deleting it, only the first 1000 is left.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 100000);
        // The 2026 book still closes with what 2025 closed with.
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {nakit}")), 2);
    }

    void hareketYilaTasinir_data() { motorlar(); }
    void hareketYilaTasinir()
    {
        QFETCH(data::Motor, motor);
        test::KasaPratigi k(motor, QDate(2025, 12, 31));
        k.hareket(QDate(2025, 1, 5), 1000, 0);
        QVERIFY(k.defter.yilaGec(2026));
        QVERIFY(k.defter.yilaGec(2025));
        const int nid = k.hareket(QDate(2025, 12, 31), 200, 0, QStringLiteral("Nakit"),
                                  QStringLiteral("Muayene"), QStringLiteral("geç yazılan"));
        // The movement gets a document so that moving it to another year can be checked to take
        // the document along.
        QVERIFY(k.depo.evrakEkle(nid, QStringLiteral("makbuz"), QByteArray("resim")).yazildi);
        // 1000 + 200 closes 2025 at 1.200,00.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 120000);

        // The entry window: the date is changed into 2026, the year question answered Yes.
        k.defter.yenile(QDate(2025, 12, 31));
        auto form = k.giris.degistir({}, *k.depo.hareket(nid));
        QVERIFY(form);
        form->tarih = QDate(2026, 1, 2);
        // Changing the date into 2026 asks about the year change; Yes is queued before sakla.
        k.mesajlar.cevapla(Cevap::Evet);
        QVERIFY(k.giris.sakla(*form));
        QCOMPARE(k.mesajlar.sonMetin(), QStringLiteral("İşlem başarıyla kayıt edildi"));

        // Exactly once, in 2026, with its reason and its document; 2026 no longer counts it
        // twice.
        const QString say = QStringLiteral("SELECT count(*) FROM {nakit} WHERE aciklama = 'geç "
                                           "yazılan'");
        QCOMPARE(k.sayi(2025, say), 0);
        QCOMPARE(k.sayi(2026, say), 1);
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {nakit} WHERE neden = "
                                             "'Muayene'")),
                 1);
        // The document left 2025 together with its movement and now joins it in 2026 through
        // nakidid.
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {resimnakit}")), 0);
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {resimnakit} r JOIN {nakit} n "
                                             "ON n.nid = r.nakidid WHERE n.aciklama = 'geç "
                                             "yazılan'")),
                 1);
        // 2025 again closes at 1000,00, so the moved movement is counted only once, as a 2026
        // movement.
        QCOMPARE(k.devir(2026, QStringLiteral("Nakit")), 100000);
        QCOMPARE(k.defter.kasaYili(), 2026);
        QCOMPARE(k.defter.seciliGun(), QDate(2026, 1, 2));
        // The book followed the movement to 2 January 2026: the 1000,00 carry-over plus the 200.
        QCOMPARE(k.defter.gunSonu(), Tutar::kurustan(120000));
    }

    void yilSorusunaHayirHicbirSeyYazmaz()
    {
        test::KasaPratigi k(data::Motor::SQLite, QDate(2025, 12, 31));
        QVERIFY(k.defter.ac());
        // A date in 2026 typed into the 2025 book, saved with No to the year question.
        auto form = k.giris.yeni({}, QDate(2026, 1, 3), QStringLiteral("Nakit"));
        QVERIFY(form);
        form->borc = QStringLiteral("50");
        k.mesajlar.cevapla(Cevap::Hayir);
        QVERIFY(!k.giris.sakla(*form));
        // The form stays pending, no 2026 file is created and the book stays on 2025.
        QVERIFY(k.giris.bekliyor());
        QVERIFY(!k.yillar.varMi(2026));
        QCOMPARE(k.defter.kasaYili(), 2025);
    }

    void uzakYilAcilmaz()
    {
        test::KasaPratigi k(data::Motor::SQLite, QDate(2025, 6, 1));
        QVERIFY(k.defter.ac());
        // A slip of the keyboard: 2052 for 2025.
        QVERIFY(!k.defter.git(QDate(2052, 6, 1)));
        QVERIFY(k.mesajlar.sonMetin().contains(QStringLiteral("2052")));
        QVERIFY(!k.yillar.varMi(2052));
        QCOMPARE(k.defter.kasaYili(), 2025);
        // Next year's book may be opened in advance.
        QVERIFY(k.defter.yilaGec(2026));
    }

    void sablonYoksaYilDegismez()
    {
        test::KasaPratigi k(data::Motor::SQLite, QDate(2025, 12, 31));
        QVERIFY(k.defter.ac());
        k.hareket(QDate(2025, 5, 5), 10, 0);
        // Removing the template file Kasa.db makes making the 2026 book fail.
        QVERIFY(QFile::remove(k.pratik.klasor() + QStringLiteral("/Kasa.db")));
        auto form = k.giris.yeni({}, QDate(2026, 1, 3), QStringLiteral("Nakit"));
        form->borc = QStringLiteral("50");
        k.mesajlar.cevapla(Cevap::Evet);
        // sakla fails after Yes, with the missing-template message among those shown.
        QVERIFY(!k.giris.sakla(*form));
        QVERIFY(k.mesajlar.metinler().contains(
            QStringLiteral("Kasa oluşturulması için gerekli dosya bulunamadı!")));
        QCOMPARE(k.defter.kasaYili(), 2025);
        QVERIFY(!k.yillar.varMi(2026));
        // Nothing was saved anywhere: the movement is still pending.
        QVERIFY(k.giris.bekliyor());
        // The 2025 book still holds only its one earlier movement; the pending one was not written
        // there either.
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit}")), 1);
        // No temporary file of the failed making is left in AnaData.
        QCOMPARE(QDir(k.pratik.klasor() + QStringLiteral("/AnaData"))
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("pedivo-gecici")),
                 QStringList());
    }

    void baskaIstasyonunKasasiKullanilir()
    {
        test::KasaPratigi k(data::Motor::SQLite, QDate(2025, 12, 31));
        k.hareket(QDate(2025, 3, 1), 100, 0);
        // Another workstation made 2026 and already wrote into it.
        data::Baglantilar ikinci(k.pratik.ayar(), QStringLiteral("-ikinci"));
        ikinci.ac();
        cash::KasaYillari digerYillar(ikinci);
        QVERIFY(digerYillar.hazirla(2026, QDate(2025, 12, 31)));
        digerYillar.yukle(2026);
        // Written straight into the other station's open 2026 book with raw SQL.
        data::Sorgu(ikinci.kasa(), QStringLiteral("INSERT INTO nakit (islem_tarihi, borc_tutar, "
                                                  "doviz_cinsi) VALUES ('2026-01-02 00:00:00', "
                                                  "7, 'Nakit')"))
            .calistir(QStringLiteral("test"));
        // hazirla returns false for a book that already exists and does not make it again, so the
        // other station's row survives.
        QVERIFY(!k.yillar.hazirla(2026, QDate(2025, 12, 31)));
        // Two rows: the carry-over of 2025's 100 and the row the other station wrote.
        QCOMPARE(k.sayi(2026, QStringLiteral("SELECT count(*) FROM {nakit}")), 2);
    }

    // kill -9 at any moment of making a year's book: afterwards there is either no book or a
    // complete one, and the next start removes what the killed copy left.
    void oldurulenYapimYarimKasaBirakmaz()
    {
        test::TestPratigi p;
        {
            data::Baglantilar b(p.ayar(), QStringLiteral("-hazirlik"));
            b.ac();
            cash::KasaYillari y(b);
            y.hazirla(2025, QDate(2025, 1, 1));
            y.yukle(2025);
            // 200 rows alternating between Kart and Nakit with amounts 10 + i, so both methods
            // close with a balance other than zero and 2026 gets two carry-over rows.
            for (int i = 0; i < 200; ++i)
                data::Sorgu(b.kasa(), QStringLiteral("INSERT INTO nakit (islem_tarihi, borc_tutar, "
                                                     "doviz_cinsi) VALUES ('2025-02-01 00:00:00', "
                                                     ":t, :c)"))
                    .bagla(QStringLiteral(":t"), 10 + i)
                    .bagla(QStringLiteral(":c"),
                           i % 2 ? QStringLiteral("Nakit") : QStringLiteral("Kart"))
                    .calistir(QStringLiteral("test"));
        }
        // The fixture's own connections are closed before child processes start writing the
        // folder.
        p.baglantilar().kapat();
        const QString yol = p.klasor() + QStringLiteral("/AnaData/Kasa2026.db");
        auto *r = QRandomGenerator::global();
        int bos = 0, tam = 0;
        for (int i = 0; i < 25; ++i) {
            QProcess c;
            c.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--yapici"), p.klasor()});
            QVERIFY(c.waitForStarted());
            // Killed somewhere inside one of the makings that follow the first one.
            QVERIFY(c.waitForReadyRead(10000));
            // bounded's upper end is exclusive, so the delay is 0 to 39 ms, which spreads the
            // kills across different moments of a making.
            QTest::qWait(int(r->bounded(0, 40)));
            ::kill(pid_t(c.processId()), SIGKILL);
            c.waitForFinished();
            // A killed making may leave no 2026 file; that counts as an acceptable outcome.
            if (!QFileInfo::exists(yol)) {
                ++bos;
                continue;
            }
            ++tam;
            // Any 2026 file present must pass a full integrity check.
            data::VeritabaniDenetimi::denetle(yol, QStringLiteral("Kasa2026.db"), data::Dosya::Kasa,
                                              data::VeritabaniDenetimi::Butunluk::Tam);
            data::Baglantilar b(p.ayar(), QStringLiteral("-denetim"));
            b.ac();
            cash::KasaYillari y(b);
            y.yukle(2026);
            // The two carry-over rows expected from the two methods written into 2025.
            QCOMPARE(data::Sorgu(b.kasa(), QStringLiteral("SELECT count(*) FROM nakit WHERE "
                                                          "cekid = -1"))
                         .tekDeger(QStringLiteral("test"))
                         .toInt(),
                     2);
            // 2026's closings must equal 2025's, read through a separately named connection to
            // Kasa2025.
            QCOMPARE(cash::KasaYillari::kapanislar(b.kasa(), QStringLiteral("nakit")),
                     cash::KasaYillari::kapanislar(
                         data::Baglantilar::baglan(p.ayar(), data::Dosya::Kasa,
                                                   QStringLiteral("denetim-2025"),
                                                   QStringLiteral("Kasa2025")),
                         QStringLiteral("nakit")));
            // The named connection is closed and removed so the same name can be used again on the
            // next pass.
            QSqlDatabase::database(QStringLiteral("denetim-2025"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("denetim-2025"));
        }
        // Cleaning up at the next start must remove every temporary file the killed children left.
        data::PratikKlasoru(p.klasor()).artiklariTemizle();
        QCOMPARE(QDir(p.klasor() + QStringLiteral("/AnaData"))
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("pedivo-gecici")),
                 QStringList());
        // How often each outcome happened is logged for information; it depends on timing.
        qInfo("kill -9 sırasında kasa yılı: %d kez dosya yok, %d kez tam dosya", bos, tam);
    }
};

// A custom main lets the same binary run either as the test or as the child that makes books.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // value(1) is empty when there is no argument, so a normal run goes to the tests.
    if (app.arguments().value(1) == QLatin1String("--yapici"))
        return yapici(app.arguments().value(2));
    KasaYillariTesti t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kasayillari.moc"
