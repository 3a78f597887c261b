// The daily cash book and the movement entry without windows: the three balances of a day
// under a payment method, what a deletion on an earlier day does to them, the checks of
// "SAKLA", a pending movement that is not silently lost, and the reasons.

#include "kasatestdestek.h"

#include "cash/kasanedendeposu.h"
#include "cash/kasaraporlari.h"
#include "data/tarihdegeri.h"

#include <QtTest>

using namespace pedivo;
using common::Cevap;
using common::Tutar;

namespace {
// Whole lira to an amount through kuruş, so tl(-15) is Tutar::kurustan(-1500); negative values
// pass straight through.
Tutar tl(qint64 lira)
{
    return Tutar::kurustan(lira * 100);
}
} // namespace

// Each slot builds its own KasaPratigi, so no test sees another's rows, scripted answers or loaded
// year.
class KasaDefteriTesti : public QObject {
    Q_OBJECT

private slots:
    // One row per engine that testMotorlari() yields, so the balance checks run on SQLite and,
    // when available, PostgreSQL.
    void bakiyelerGunVeTureGore_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor m : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(m))) << m;
    }
    // Trace: 3 March holds Nakit +100 and D'r +50; 4 March holds Nakit +30 and −45. Under Nakit on
    // 4 March the opening is 100, the day's net is 30−45 = −15, and the close is 100−15 = 85.
    void bakiyelerGunVeTureGore()
    {
        QFETCH(data::Motor, motor);
        test::KasaPratigi k(motor);
        QVERIFY(k.defter.ac());
        const int ilk = k.hareket(QDate(2025, 3, 3), 100, 0);
        k.hareket(QDate(2025, 3, 3), 50, 0, QStringLiteral("D'r"));
        k.hareket(QDate(2025, 3, 4), 30, 0);
        k.hareket(QDate(2025, 3, 4), 0, 45);
        k.defter.yenile();
        // Days are listed newest first, and yenile() leaves the newest day selected.
        QCOMPARE(k.defter.gunler(), (QList<QDate>{QDate(2025, 3, 4), QDate(2025, 3, 3)}));
        QCOMPARE(k.defter.seciliGun(), QDate(2025, 3, 4));

        k.defter.turSec(QStringLiteral("Nakit"));
        QCOMPARE(k.defter.hareketler().size(), 2);
        // The opening takes every movement of the chosen method before the selected day, here only
        // the 100 of 3 March.
        QCOMPARE(k.defter.gunBasi().bakiye(), tl(100));
        QCOMPARE(k.defter.gunIci().borc, tl(30));
        QCOMPARE(k.defter.gunIci().alacak, tl(45));
        // A day with more out than in has a negative day balance.
        QCOMPARE(k.defter.gunIci().bakiye(), tl(-15));
        QCOMPARE(k.defter.gunSonu(), tl(85));

        // The method's balances follow the method at once.
        k.defter.turSec(QStringLiteral("D'r"));
        // D'r has no movement on 4 March, so the list is empty while its opening still carries the
        // 50 of 3 March.
        QCOMPARE(k.defter.hareketler().size(), 0);
        QCOMPARE(k.defter.gunBasi().bakiye(), tl(50));
        // "Hepsi" clears the method filter (tur() becomes empty): opening 100+50 = 150, close
        // 150+30−45 = 135.
        k.defter.turSec(QStringLiteral("Hepsi"));
        QCOMPARE(k.defter.tur(), QString());
        QCOMPARE(k.defter.gunBasi().bakiye(), tl(150));
        QCOMPARE(k.defter.gunSonu(), tl(135));

        // Deleting on the earlier day (Yes, then No to "stop?") changes the later day's opening.
        k.defter.gunSec(QDate(2025, 3, 3));
        // Answers are consumed in the order the questions come: first the confirmation of the
        // deletion, then the "stop?" question.
        k.mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        QVERIFY(k.defter.sil(*k.depo.hareket(ilk)));
        // With the 100 gone and the filter still on every method, 3 March closes on D'r's 50
        // alone.
        QCOMPARE(k.defter.gunSonu(), tl(50));
        QVERIFY(k.defter.git(QDate(2025, 3, 4)));
        // The later day's opening follows the deletion at once: 50, then 50+30−45 = 35.
        QCOMPARE(k.defter.gunBasi().bakiye(), tl(50));
        QCOMPARE(k.defter.gunSonu(), tl(35));

        // "Stop?" answered Yes keeps the movement.
        const cash::KasaHareketi h = k.defter.hareketler().first();
        // Yes to the second question cancels the deletion, so sil() returns false and the row is
        // still in the store.
        k.mesajlar.cevapla({Cevap::Evet, Cevap::Evet});
        QVERIFY(!k.defter.sil(h));
        QVERIFY(k.depo.hareket(h.nid));
    }

    // Deleting a movement takes its own documents with it: of the three resimnakit rows only the
    // one of the other movement stays.
    void silmeBelgeleriyleBirlikte()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        const int nid = k.hareket(QDate(2025, 5, 1), 10, 0);
        const int baska = k.hareket(QDate(2025, 5, 1), 20, 0);
        QVERIFY(k.depo.evrakEkle(nid, QStringLiteral("a"), "1").yazildi);
        QVERIFY(k.depo.evrakEkle(nid, QStringLiteral("b"), "2").yazildi);
        QVERIFY(k.depo.evrakEkle(baska, QStringLiteral("c"), "3").yazildi);
        k.mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        QVERIFY(k.defter.sil(*k.depo.hareket(nid)));
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {resimnakit}")), 1);
        QCOMPARE(k.depo.evraklar(baska).size(), 1);
    }

    // Each row gives the typed in and out amounts as text and a fragment expected in the last
    // message; for "iki virgül" the message must contain the typed text itself, and "1.250,5" uses
    // a dot for thousands and a comma for decimals.
    void saklaDenetimleri_data()
    {
        QTest::addColumn<QString>("giren");
        QTest::addColumn<QString>("cikan");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ikisi boş") << ""
                                   << ""
                                   << "Borç veya alacak tutarı girmelisiniz.";
        QTest::newRow("ikisi sıfır") << "0"
                                     << ",00"
                                     << "Borç veya alacak tutarı girmelisiniz.";
        QTest::newRow("ikisi dolu")
            << "10"
            << "5"
            << "Aynı anda hem borç ve alacak işlemi yapamazsınız. Bir tane işlemi iptal ediniz.";
        QTest::newRow("eksi") << "-10"
                              << ""
                              << "Tutarlar eksi olamaz";
        QTest::newRow("iki virgül") << "1,2,3"
                                    << ""
                                    << "1,2,3";
        QTest::newRow("giren") << "1.250,5"
                               << ""
                               << "İşlem başarıyla kayıt edildi";
        QTest::newRow("çıkan") << ""
                               << "99,99"
                               << "İşlem başarıyla kayıt edildi";
    }
    // A message is matched by containment, and only a message starting "İşlem başarıyla" counts as
    // a save.
    void saklaDenetimleri()
    {
        QFETCH(QString, giren);
        QFETCH(QString, cikan);
        QFETCH(QString, mesaj);
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        // An empty pending form, a date and a method give a new form; the result is tested for
        // presence before use.
        auto f = k.giris.yeni({}, QDate(2025, 6, 15), QStringLiteral("Nakit"));
        QVERIFY(f);
        f->borc = giren;
        f->alacak = cikan;
        f->aciklama = QStringLiteral("D'r. Ayşe'nin ödemesi");
        const bool kaydedildi = k.giris.sakla(*f);
        QVERIFY2(k.mesajlar.sonMetin().contains(mesaj), qPrintable(k.mesajlar.sonMetin()));
        QCOMPARE(kaydedildi, mesaj.startsWith(QStringLiteral("İşlem başarıyla")));
        // A refused movement stays pending for correction.
        QCOMPARE(k.giris.bekliyor(), !kaydedildi);
        // The 2025 book holds one row after a save and none after a refusal.
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit}")), kaydedildi ? 1 : 0);
    }

    // A movement saved through the entry is stored with rate 1 and a currency amount equal to the
    // amount; the empty out side is NULL in both columns and reads back as an empty Tutar.
    void kurBirIleKaydedilir()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        auto f = k.giris.yeni({}, QDate(2025, 6, 15), QStringLiteral("Nakit"));
        f->borc = QStringLiteral("100");
        f->neden = QStringLiteral("Muayene");
        QVERIFY(k.giris.sakla(*f));
        const cash::KasaHareketi h = k.defter.hareketler().first();
        QCOMPARE(h.kur, 1.0);
        QCOMPARE(h.dovizBorc, tl(100));
        QCOMPARE(h.alacak, Tutar());
        QCOMPARE(h.neden, QStringLiteral("Muayene"));
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit} WHERE alacak_tutar IS "
                                             "NULL AND doviz_alacak IS NULL")),
                 1);
        // After the save the book selects the movement's day, and that day closes on its 100.
        QCOMPARE(k.defter.seciliGun(), QDate(2025, 6, 15));
        QCOMPARE(k.defter.gunSonu(), tl(100));
    }

    // Starting a new movement over a pending one asks whether to save it; every answer is traced
    // below.
    void bekleyenHareketSessizceKaybolmaz()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        auto f = k.giris.yeni({}, QDate(2025, 6, 15), QStringLiteral("Nakit"));
        // Untouched: a new one starts without a question.
        QVERIFY(k.giris.yeni(*f, QDate(2025, 6, 15), QStringLiteral("Nakit")));
        QCOMPARE(k.mesajlar.metinler(), QStringList());

        f->aciklama = QStringLiteral("yarım");
        // Cancel: the pending one stays.
        k.mesajlar.cevapla(Cevap::Iptal);
        // Cancel returns nothing and leaves the typed form pending.
        QVERIFY(!k.giris.yeni(*f, QDate(2025, 6, 16), QStringLiteral("Nakit")));
        QCOMPARE(k.mesajlar.sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        // Yes runs the full checks: no amount, nothing saved, still pending.
        k.mesajlar.cevapla(Cevap::Evet);
        // Yes goes through the same checks as "SAKLA", so a form with no amount is refused and
        // stays pending.
        QVERIFY(!k.giris.yeni(*f, QDate(2025, 6, 16), QStringLiteral("Nakit")));
        QCOMPARE(k.mesajlar.sonMetin(), QStringLiteral("Borç veya alacak tutarı girmelisiniz."));
        QVERIFY(k.giris.bekliyor());
        // With an amount, Yes saves it and the new one starts.
        f->borc = QStringLiteral("5");
        k.mesajlar.cevapla(Cevap::Evet);
        // With an amount, Yes saves it and returns the new form, g.
        auto g = k.giris.yeni(*f, QDate(2025, 6, 16), QStringLiteral("Nakit"));
        QVERIFY(g);
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit}")), 1);
        // Closing over a typed one: No gives it up.
        g->borc = QStringLiteral("7");
        k.mesajlar.cevapla(Cevap::Hayir);
        // No to the question on closing gives up the typed 7: the form may be left, nothing is
        // pending, and the count stays at 1.
        QVERIFY(k.giris.birakilabilir(*g));
        QVERIFY(!k.giris.bekliyor());
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit}")), 1);
        // The scripted message boxes counted no unexpected question during the whole sequence.
        QCOMPARE(k.mesajlar.beklenmeyenSorular(), 0);
    }

    // No year is loaded before the book is opened (kasaYili() is 0); the save loads the movement's
    // year and shows only the success message.
    void muayeneEkranindanIlkKayitSorusuz()
    {
        test::KasaPratigi k;
        // The cash book has not been opened since the start: no year is loaded.
        QCOMPARE(k.defter.kasaYili(), 0);
        auto f = k.giris.yeni({}, QDate(2025, 6, 15), QStringLiteral("Kart"));
        f->borc = QStringLiteral("40");
        QVERIFY(k.giris.sakla(*f));
        QCOMPARE(k.defter.kasaYili(), 2025);
        QCOMPARE(k.mesajlar.metinler(),
                 QStringList{QStringLiteral("İşlem başarıyla kayıt edildi")});
        QCOMPARE(k.sayi(2025, QStringLiteral("SELECT count(*) FROM {nakit} WHERE doviz_cinsi = "
                                             "'Kart'")),
                 1);
    }

    // The form keeps the values read (borc 10); the store now holds 11, so saving 12 is refused
    // and the 11 stays.
    void baskaYerdeDegisenKayit()
    {
        test::KasaPratigi k;
        QVERIFY(k.defter.ac());
        const int nid = k.hareket(QDate(2025, 6, 1), 10, 0);
        const cash::KasaHareketi okunan = *k.depo.hareket(nid);
        auto f = k.giris.degistir({}, okunan);
        // Another workstation changes the amount meanwhile.
        data::Sorgu(k.yillar.db(),
                    QStringLiteral("UPDATE nakit SET borc_tutar = 11 WHERE nid = :n"))
            .bagla(QStringLiteral(":n"), nid)
            .calistir(QStringLiteral("test"));
        f->borc = QStringLiteral("12");
        QVERIFY(!k.giris.sakla(*f));
        QVERIFY(k.mesajlar.sonMetin().contains(QStringLiteral("başka bir yerde değiştirilmiş")));
        QCOMPARE(k.depo.hareket(nid)->borc, tl(11));
    }

    // "GİT" to a day before the year's first movement says where the book starts and shows
    // that day, whether the year was loaded already or not.
    void gitKasaBaslamadanOnce_data()
    {
        // The year loaded before "GİT": the target's own year, or the next year, which must be
        // left first.
        QTest::addColumn<int>("yukluYil");
        QTest::newRow("aynı yıl") << 2025;
        QTest::newRow("başka yıldan") << 2026;
    }
    void gitKasaBaslamadanOnce()
    {
        QFETCH(int, yukluYil);
        // Today is 1 February 2026, so the 2026 movement can be stored and that year loaded.
        test::KasaPratigi k(data::Motor::SQLite, QDate(2026, 2, 1));
        k.hareket(QDate(2025, 1, 2), 100, 0);
        k.hareket(QDate(2025, 6, 16), 50, 0);
        k.hareket(QDate(2025, 12, 30), 0, 20);
        k.hareket(QDate(2026, 1, 20), 10, 0);
        QVERIFY(k.defter.yilaGec(yukluYil));
        // 1 January has no movement: git() returns false, still switches to 2025 and selects the
        // first day with movements, 2 January, which closes on 100.
        QVERIFY(!k.defter.git(QDate(2025, 1, 1)));
        QCOMPARE(k.defter.kasaYili(), 2025);
        QCOMPARE(k.mesajlar.sonMetin(),
                 QStringLiteral("01.01.2025 tarihinde kasa hareketi yok: 2025 yılının kasası "
                                "02.01.2025 tarihinde başlıyor."));
        QCOMPARE(k.defter.seciliGun(), QDate(2025, 1, 2));
        QCOMPARE(k.defter.gunSonu(), tl(100));
        // A day with movements is gone to without a word.
        k.mesajlar.temizle();
        // A day with movements returns true and leaves the message list empty.
        QVERIFY(k.defter.git(QDate(2025, 6, 16)));
        QCOMPARE(k.defter.seciliGun(), QDate(2025, 6, 16));
        QCOMPARE(k.mesajlar.metinler(), QStringList());
    }

    // Amounts a book brought from elsewhere holds with fractions of a kuruş: every figure is the
    // sum of the amounts as the cash book shows them (1,00 + 1,00), where adding the stored
    // numbers first would give 2,01.
    void kurusKurusToplanir_data()
    {
        // Each engine is crossed with four measures; the measure's name selects its branch below.
        QTest::addColumn<data::Motor>("motor");
        QTest::addColumn<QString>("olcu");
        for (data::Motor m : test::testMotorlari())
            for (const char *o : {"gün içi", "gün başı", "devir", "rapor devri"})
                QTest::newRow(
                    qPrintable(test::motorAdi(m) + QStringLiteral(" ") + QString::fromUtf8(o)))
                    << m << QString::fromUtf8(o);
    }
    // Two rows of 1.005 are inserted straight into the table; each shows as 1,00, so every measure
    // must give 2,00, where the stored sum 2.01 would not.
    void kurusKurusToplanir()
    {
        QFETCH(data::Motor, motor);
        QFETCH(QString, olcu);
        test::KasaPratigi k(motor, QDate(2025, 12, 31));
        QVERIFY(k.defter.ac());
        for (int i = 0; i < 2; ++i)
            data::Sorgu(k.yillar.db(), QStringLiteral("INSERT INTO nakit (islem_tarihi, "
                                                      "borc_tutar, doviz_cinsi) VALUES (:t, "
                                                      "1.005, 'Nakit')"))
                .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(QDate(2025, 5, 2)))
                .calistir(QStringLiteral("test"));
        // yenile() with a date selects that day, whose first movement shows 1,00.
        k.defter.yenile(QDate(2025, 5, 2));
        QCOMPARE(k.defter.hareketler().first().borc, tl(1));

        Tutar t;
        if (olcu == QStringLiteral("gün içi")) {
            t = k.defter.gunIci().borc;
        } else if (olcu == QStringLiteral("gün başı")) {
            // 3 May's opening takes both rows of 2 May.
            t = k.depo.gunBasi(QDate(2025, 5, 3), QStringLiteral("Nakit")).bakiye();
        } else if (olcu == QStringLiteral("devir")) {
            // Moving to 2026 prepares its book, whose carry-over is read back in kuruş.
            QVERIFY(k.defter.yilaGec(2026));
            t = Tutar::kurustan(k.devir(2026, QStringLiteral("Nakit")));
        } else {
            // A report for June carries over everything before 1 June, here the two rows of 2 May.
            t = cash::KasaRaporlari::oku(k.yillar, {QDate(2025, 6, 1), QDate(2025, 6, 30), {}})
                    .devir.bakiye();
        }
        QCOMPARE(t, tl(2));
    }

    // A blank name is refused without a change signal, and a 31-character name is refused as well.
    void nedenler()
    {
        test::KasaPratigi k;
        cash::KasaNedenDeposu d(k.pratik.baglantilar().ceksenet());
        QSignalSpy degisti(&d, &cash::KasaNedenDeposu::degisti);
        QVERIFY(!d.ekle(QStringLiteral("  ")).yazildi);
        QCOMPARE(degisti.count(), 0);
        QVERIFY(d.ekle(QStringLiteral("D'r. ücreti")).yazildi);
        QVERIFY(d.ekle(QStringLiteral("Kira")).yazildi);
        QVERIFY(!d.ekle(QString(31, QLatin1Char('x'))).yazildi);
        auto l = d.liste();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.first().ad, QStringLiteral("D'r. ücreti"));
        // A rename gives the name as it was read; the second one still gives "Kira", which is no
        // longer stored, and is refused.
        QVERIFY(
            d.yenidenAdlandir(l.at(1).id, QStringLiteral("Kira"), QStringLiteral("Kira ödemesi"))
                .yazildi);
        // A rename from a stale read is refused.
        QVERIFY(
            !d.yenidenAdlandir(l.at(1).id, QStringLiteral("Kira"), QStringLiteral("X")).yazildi);
        // After the deletion only the renamed reason remains.
        QVERIFY(d.sil(l.first().id));
        l = d.liste();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().ad, QStringLiteral("Kira ödemesi"));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(KasaDefteriTesti)
#include "tst_kasadefteri.moc"
