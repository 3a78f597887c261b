// The general reports: the one date rule over the three lists, equal payments kept apart, the
// doctor condition (a quote in the name), names with an empty part, totals that match the
// receivables report to the kuruş, and the window: a start after the end, the print following
// the columns on screen, the export.

#include "../accounts/hesapverisi.h"
#include "accounts/hesapdeposu.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "reports/alacakraporu.h"
#include "reports/genelrapor.h"
#include "reports/ui/traporgunf.h"
#include "testdestek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using accounts::HesapDeposu;
using common::Tutar;
using reports::GenelRapor;
using reports::GenelRaporKosulu;

namespace {
// The range S..E is March 2026. init places rows exactly on, and just outside, both edges.
const QDate S(2026, 3, 1);
const QDate E(2026, 3, 31);
// A doctor name containing an apostrophe, used on patient 200's examination and fees.
const QString kSean = QStringLiteral("Sean O'Neil");
} // namespace

// Each test runs once per database engine. init rebuilds the data around the range edges before
// every test. cleanup fails the test if a question was asked that the scripted messages did not
// expect.
class TstGenelRapor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<HesapDeposu> depo;
    std::unique_ptr<common::SenaryoMesajlar> m;
    // The session carries the logged-in test user for the windows.
    std::unique_ptr<common::Oturum> oturum;

    QSqlDatabase db() const { return p->ana(); }
    // Inserts a vaccination row directly with bound parameters. The date goes through
    // tarihdegeri::yaz, so it is stored in the same form as the other dates.
    void asi(const QString &kod, const QString &ad, const QDateTime &an)
    {
        data::Sorgu(db(), QStringLiteral("INSERT INTO asitakip (hkodu, asiadi, tarih, aciklama) "
                                         "VALUES (:k, :a, :t, :c)"))
            .bagla(QStringLiteral(":k"), kod)
            .bagla(QStringLiteral(":a"), ad)
            .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(an))
            .bagla(QStringLiteral(":c"), QStringLiteral("Sol kol"))
            .calistir(QStringLiteral("test"));
    }
    // Amounts are in kuruş; the default doctor is the one on patient 100's fee.
    void ucret(int mid, const QString &kod, qint64 borcu, qint64 odeme, const QDateTime &an,
               const QString &doktor = QStringLiteral("Ayşe Kaya"))
    {
        depo->ucretYaz({mid, kod, doktor, an, Tutar::kurustan(borcu), Tutar::kurustan(odeme),
                        QStringLiteral("Muayene")});
    }
    // Collects the displayed text of column c for every row, in list order.
    static QStringList sutun(const reports::GenelRaporListesi *l, int c)
    {
        QStringList s;
        for (int i = 0; i < l->rowCount(); ++i)
            s << l->metin(i, c);
        return s;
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
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        // A patient whose first name is empty still reads "Su".
        test::hastaEkle(db(), QStringLiteral("200"), QString(), QStringLiteral("Su"));
        depo = std::make_unique<HesapDeposu>(db(), test::sessizBildirici());
        // Examinations: patient 100 at 00:00 on S and patient 200 at 23:59:59 on E. Two more for
        // patient 100, at 00:00 the day after E and at 23:59:59 the day before S, must fall
        // outside S..E.
        const int m1 = test::muayeneYaz(db(), QStringLiteral("100"), S.startOfDay());
        const int m2 =
            test::muayeneYaz(db(), QStringLiteral("200"), QDateTime(E, QTime(23, 59, 59)), kSean);
        test::muayeneYaz(db(), QStringLiteral("100"), E.addDays(1).startOfDay());
        test::muayeneYaz(db(), QStringLiteral("100"), QDateTime(S.addDays(-1), QTime(23, 59, 59)));
        // Fees: 150,50 charged and 100,00 paid on S, 80,00 at the last second of E, and 40,00 at
        // 00:00 after E. In range that is 23050 charged and 13050 left.
        ucret(m1, QStringLiteral("100"), 15050, 10000, S.startOfDay());
        ucret(m2, QStringLiteral("200"), 8000, 0, QDateTime(E, QTime(23, 59, 59)), kSean);
        ucret(m2, QStringLiteral("200"), 4000, 0, E.addDays(1).startOfDay(), kSean);
        // Vaccinations on S, at the last second of E and after E; two fall in range.
        asi(QStringLiteral("100"), QStringLiteral("BCG"), S.startOfDay());
        asi(QStringLiteral("200"), QStringLiteral("KKK"), QDateTime(E, QTime(23, 59, 59)));
        asi(QStringLiteral("200"), QStringLiteral("KKK"), E.addDays(1).startOfDay());
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        oturum->kullaniciAyarla(test::ayseKaya());
    }
    void cleanup()
    {
        // Checked before the reset, so a test that triggers an unscripted question fails here.
        QCOMPARE(m->beklenmeyenSorular(), 0);
        depo.reset();
        p.reset();
    }

    void tarihKurali_data();
    void tarihKurali();
    void esitOdemelerIkiSatirdir();
    void iadeKendiSutunundaToplanir();
    void doktorSuzgeci();
    void adSoyadBosParcayla();
    void bitistenSonraBaslangicReddedilir();
    void yazdirmaEkrandakiSutunlariIzler();
};

void TstGenelRapor::tarihKurali_data()
{
    // tur picks which list's first column, its date, is compared.
    QTest::addColumn<int>("tur");
    QTest::addColumn<QStringList>("tarihler");
    // 00:00 of the first day and 23:59:59 of the last are in; the moment before the first day
    // and 00:00 of the day after are not.
    QTest::newRow("examinations") << int(GenelRapor::Tur::Muayene)
                                  << QStringList{"01.03.2026-00:00", "31.03.2026-23:59"};
    // Account movements and vaccinations show dates only. Examinations add the time in minutes, so
    // 23:59:59 reads 23:59.
    QTest::newRow("account movements")
        << int(GenelRapor::Tur::Hesap) << QStringList{"01.03.2026", "31.03.2026"};
    QTest::newRow("vaccinations") << int(GenelRapor::Tur::Asi)
                                  << QStringList{"01.03.2026", "31.03.2026"};
}

void TstGenelRapor::tarihKurali()
{
    QFETCH(int, tur);
    QFETCH(QStringList, tarihler);
    GenelRapor r(db());
    // The fields are start, end, doctor (empty for none) and newest first.
    r.YapilanMuayene({S, E, {}, false});
    QCOMPARE(sutun(r.liste(GenelRapor::Tur(tur)), 0), tarihler);
    // One day: exactly that day's rows.
    r.YapilanMuayene({E, E, {}, false});
    QCOMPARE(sutun(r.liste(GenelRapor::Tur(tur)), 0), tarihler.mid(1));
}

void TstGenelRapor::esitOdemelerIkiSatirdir()
{
    // Two identical payments of one patient on one day: two movements, both counted.
    const auto mu = *depo->muayene(
        test::muayeneYaz(db(), QStringLiteral("100"), QDateTime(S.addDays(9), QTime(10, 0))));
    // The two payments match in patient, time, amount and note, yet both must come out as rows.
    depo->odemeYaz(mu, QDateTime(S.addDays(10), QTime(9, 0)), Tutar::kurustan(2550),
                   QStringLiteral("Taksit"));
    depo->odemeYaz(mu, QDateTime(S.addDays(10), QTime(9, 0)), Tutar::kurustan(2550),
                   QStringLiteral("Taksit"));
    GenelRapor r(db());
    r.YapilanMuayene({S, E, {}, false});
    // Column 3 of the account list holds payments.
    const QStringList odemeler = sutun(r.hesaplar(), 3);
    QCOMPARE(odemeler.count(QStringLiteral("25,50")), 2);
    // Four rows: the fee on S, the fee at the end of E and the two payments. The fee after E is
    // out.
    QCOMPARE(r.hesaplar()->rowCount(), 4);
    QCOMPARE(r.toplam().islemBorcu.kurus(), 15050 + 8000);
    QCOMPARE(r.toplam().odeme.kurus(), 10000 + 2 * 2550);
    // 15050 + 8000 - 10000 - 5100 = 7950 kuruş left.
    QCOMPARE(r.toplam().kalan().kurus(), 15050 + 8000 - 10000 - 5100);
    // The receivables report of the same range says the same to the kuruş.
    reports::AlacakRaporu a(db());
    reports::AlacakKosulu k;
    k.tarih = accounts::TarihAraligi{S, E};
    a.calistir(k);
    QCOMPARE(a.toplam().islemBorcu, r.toplam().islemBorcu);
    QCOMPARE(a.toplam().odeme, r.toplam().odeme);
    // The receivables report over the same range gives the same totals and row count, so both
    // reports count movements alike.
    QCOMPARE(a.rowCount(), r.hesaplar()->rowCount());
}

void TstGenelRapor::iadeKendiSutunundaToplanir()
{
    // Ali paid 100; 30 of it is given back in the range.
    test::IadeKasasi kasa(*p);
    // The lowest mid for patient 100 dated from S on; the examination before S fails the date
    // test.
    const int mid = test::tekDeger(db(),
                                   QStringLiteral("SELECT min(mid) FROM muayene WHERE "
                                                  "hastakodu = '100' AND tarih >= :d"),
                                   data::tarihdegeri::yaz(S.startOfDay()))
                        .toInt();
    QVERIFY(depo->iadeYaz(kasa.depo, *depo->muayene(mid),
                          {QDateTime(S.addDays(5), QTime(12, 0)), Tutar::kurustan(3000),
                           QStringLiteral("Nakit"), QStringLiteral("Fazla ödeme"),
                           QStringLiteral("100 Ali Veli iadesi")})
                .yazildi);
    GenelRapor r(db());
    r.YapilanMuayene({S, E, {}, false});
    const reports::GenelRaporListesi *l = r.hesaplar();
    // Three rows: the fee on S, the refund on S+5 and the fee at E.
    QCOMPARE(l->rowCount(), 3);
    // The refund column is found by its title rather than a fixed index, and it must be visible.
    int iadeSutunu = -1;
    for (int i = 0; i < l->sutunlar().size(); ++i)
        if (l->sutunlar().at(i).baslik == QStringLiteral("İade"))
            iadeSutunu = i;
    QVERIFY(iadeSutunu >= 0 && l->sutunlar().at(iadeSutunu).gorunur);
    // Only the refund row has 30,00 in the refund column, and that row shows no payment.
    QCOMPARE(sutun(l, iadeSutunu), (QStringList{"0,00", "30,00", "0,00"}));
    QCOMPARE(sutun(l, 3), (QStringList{"100,00", "0,00", "0,00"}));
    QCOMPARE(r.toplam().odeme.kurus(), 10000);
    QCOMPARE(r.toplam().iade.kurus(), 3000);
    // Refunds add to what is left: 15050 + 8000 - 10000 + 3000 = 16050.
    QCOMPARE(r.toplam().kalan().kurus(), 15050 + 8000 - 10000 + 3000);
    // The refund is counted under the doctor of patient 100's fee, and every other doctor gets 0.
    for (const GenelRapor::Sayim &y : r.doktorHesaplari())
        QCOMPARE(y.iade.kurus(), y.ad == QStringLiteral("Ayşe Kaya") ? 3000 : 0);
    // The receivables report of the same range says the same.
    reports::AlacakRaporu a(db());
    reports::AlacakKosulu k;
    k.tarih = accounts::TarihAraligi{S, E};
    a.calistir(k);
    QCOMPARE(a.toplam().iade, r.toplam().iade);
    QCOMPARE(a.toplam().kalan(), r.toplam().kalan());
    // The print and the spreadsheet carry it too.
    const QStringList yazi = test::raporMetinleri(r.rapor(
        GenelRapor::Tur::Hesap, {{0, 74}, {1, 110}, {2, 60}, {3, 60}, {iadeSutunu, 60}}, {}));
    // The print takes index-and-width pairs that include the refund column, and it shows that
    // column's title and amount.
    QVERIFY(yazi.contains(QStringLiteral("İade")));
    QVERIFY(yazi.contains(QStringLiteral("30,00")));
    // The export sheet at index 1 carries the refund column's title at the same index.
    const auto sayfalar = r.aktarimSayfalari();
    QCOMPARE(sayfalar.at(1).sutunlar.at(iadeSutunu).baslik, QStringLiteral("İade"));
}

void TstGenelRapor::doktorSuzgeci()
{
    GenelRapor r(db());
    // Only patient 200's examination and its in-range 80,00 fee match the apostrophe name.
    r.YapilanMuayene({S, E, kSean, false});
    QCOMPARE(r.muayeneler()->rowCount(), 1);
    QCOMPARE(r.hesaplar()->rowCount(), 1);
    QCOMPARE(r.toplam().islemBorcu.kurus(), 8000);
    // A dose does not record who gave it: the vaccinations stay as they are.
    QCOMPARE(r.asilar()->rowCount(), 2);
    // The per-doctor examination counts hold only the filtered doctor.
    QCOMPARE(r.doktorMuayeneleri().size(), 1);
    QCOMPARE(r.doktorMuayeneleri().first().ad, kSean);
    // Without the doctor condition: the counts per doctor and per vaccine.
    r.YapilanMuayene({S, E, {}, false});
    // Unfiltered, there are two doctors for examinations and fees. There are also two vaccines,
    // BCG and KKK, since the KKK dose after E is out of range.
    QCOMPARE(r.doktorMuayeneleri().size(), 2);
    QCOMPARE(r.doktorHesaplari().size(), 2);
    QCOMPARE(r.asiSayilari().size(), 2);
    // A name differing in letter case lists nothing.
    r.YapilanMuayene({S, E, QStringLiteral("sean o'neil"), false});
    // The name match is case-sensitive: the lower-case name lists nothing and the charged total is
    // 0.
    QCOMPARE(r.muayeneler()->rowCount(), 0);
    QCOMPARE(r.toplam().islemBorcu.kurus(), 0);
}

void TstGenelRapor::adSoyadBosParcayla()
{
    GenelRapor r(db());
    // Newest first puts patient 200's examination at the end of E before patient 100's on S. The
    // empty first name leaves just "Su", with no leading space.
    r.YapilanMuayene({S, E, {}, true}); // newest first
    QCOMPARE(sutun(r.muayeneler(), 1), (QStringList{"Su", "Ali Veli"}));
    // Even with this flag set, the vaccination list comes oldest first.
    QCOMPARE(sutun(r.asilar(), 1), (QStringList{"Ali Veli", "Su"}));
}

void TstGenelRapor::bitistenSonraBaslangicReddedilir()
{
    // A wait window is handed to the report window and must stay hidden when the dates are
    // rejected.
    common::ThazirlaF bekle;
    reports::TraporGunF w(db(), *oturum, *m, test::sessizBildirici());
    w.setYardimcilar(&bekle, nullptr);
    w.show();
    w.findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))->setDate(S);
    w.findChild<QDateEdit *>(QStringLiteral("sonTarihPicker"))->setDate(E);
    // A first run on a valid range, so there is something on screen for the rejected run to keep.
    w.raporuYenileButClick();
    QCOMPARE(w.rapor().muayeneler()->rowCount(), 2);
    // A start one day after the end: the window shows the error text and runs nothing.
    w.findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))->setDate(E.addDays(1));
    w.raporuYenileButClick();
    QCOMPARE(m->sonMetin(), QStringLiteral("İlk tarih son tarihten sonra olamaz!"));
    QVERIFY(!bekle.isVisible());
    // The lists on screen stay as they were.
    QCOMPARE(w.rapor().muayeneler()->rowCount(), 2);
    // The list heading still starts with the previous range.
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("muayeneBaslik"))
                ->text()
                .startsWith(QStringLiteral("01.03.2026 - 31.03.2026")));
}

void TstGenelRapor::yazdirmaEkrandakiSutunlariIzler()
{
    reports::TraporGunF w(db(), *oturum, *m, test::sessizBildirici());
    // The window starts at 1366x768 and later grows to 1920x1080, so screenshots cover both
    // layouts.
    w.resize(1366, 768);
    w.show();
    w.findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))->setDate(S);
    w.findChild<QDateEdit *>(QStringLiteral("sonTarihPicker"))->setDate(E);
    w.raporuYenileButClick();
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("muayeneSayisiEtiketi"))->text(),
             QStringLiteral("Toplam 2 muayene işlemi bulundu."));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("asiSayisiEtiketi"))->text(),
             QStringLiteral("Toplam 2 aşı işlemi bulundu."));
    // Totals shown: 15050 + 8000 gives 230,50 charged, with 100,00 paid and 130,50 left.
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("borcEdit"))->text(),
             QStringLiteral("230,50"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("odemeEdit"))->text(),
             QStringLiteral("100,00"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("kalanEdit"))->text(),
             QStringLiteral("130,50"));
    QCoreApplication::processEvents(); // laid out as the user sees it
    test::goruntuKaydet(&w, QStringLiteral("traporgunf-1366"));
    w.resize(1920, 1080);
    QCoreApplication::processEvents();
    test::goruntuKaydet(&w, QStringLiteral("traporgunf-1920"));

    // Clicks print and returns the preview window with a copy of its layout definition. qFatal
    // stops at once if no preview opened, since every later step uses it.
    const auto yazdir = [&] {
        w.yazdirButClick();
        auto *o = w.findChild<common::RaporOnizleme *>();
        if (!o)
            qFatal("no preview");
        const common::RaporTanimi t = o->duzen().tanim();
        return std::pair{o, t};
    };
    auto [o1, t1] = yazdir();
    QCOMPARE(o1->windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Hesap İşlemleri"));
    QCOMPARE(t1.baslik, QStringLiteral("Muayene Raporu"));
    QCOMPARE(t1.veriSatiriSayisi(), 2);
    // Column 3 of the examination print is "Şikayet".
    QCOMPARE(t1.sutunlar.at(3).baslik, QStringLiteral("Şikayet"));
    // "Şikayet" against "Tedavi", the text columns sharing what the date leaves.
    const auto pay = [](const common::RaporTanimi &t, int i) {
        return t.sutunlar.at(i).oran / t.sutunlar.at(4).oran;
    };
    const double sikayet = pay(t1, 3);
    // Each preview is closed and deleted so that the next findChild in yazdir finds the new
    // preview, not a leftover.
    o1->close();
    delete o1;
    // Widening "Şikayet" on screen widens it on paper; "Tedavi" stays right of it.
    auto *grid = w.findChild<QTableView *>(QStringLiteral("rap1mGrid"));
    // Widening section 3 on screen to 260 pixels must raise its share ratio on paper by more than
    // 30%.
    grid->horizontalHeader()->resizeSection(3, 260);
    auto [o2, t2] = yazdir();
    QVERIFY(pay(t2, 3) > sikayet * 1.3);
    QCOMPARE(t2.sutunlar.at(4).baslik, QStringLiteral("Tedavi"));
    test::goruntuKaydet(o2, QStringLiteral("traporgunf-onizleme"));
    // The PDF is written into the practice folder and must hold the total label.
    const QString pdf = QDir(p->klasor()).filePath(QStringLiteral("muayeneler.pdf"));
    QVERIFY(common::pdfYaz(o2->duzen(), pdf));
    o2->close();
    delete o2;
    QVERIFY(test::pdfMetni(pdf).contains(QStringLiteral("Toplam Muayene")));

    // The account print carries the totals.
    w.findChild<QRadioButton *>(QStringLiteral("hesapRadio"))->setChecked(true);
    // With the account list selected, the print is headed "Hesap Raporu" and its PDF holds the
    // 130,50 remaining total.
    auto [o3, t3] = yazdir();
    QCOMPARE(t3.baslik, QStringLiteral("Hesap Raporu"));
    const QString pdf3 = QDir(p->klasor()).filePath(QStringLiteral("hesap.pdf"));
    QVERIFY(common::pdfYaz(o3->duzen(), pdf3));
    o3->close();
    delete o3;
    const QString metin = test::pdfMetni(pdf3);
    QVERIFY2(metin.contains(QStringLiteral("130,50")), qPrintable(metin));
    // Copies of both PDFs are kept only when PEDIVO_GORUNTU_KLASORU is set.
    if (const QString k = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU"); !k.isEmpty()) {
        QFile::copy(pdf, k + QStringLiteral("/genelrapor-muayene.pdf"));
        QFile::copy(pdf3, k + QStringLiteral("/genelrapor-hesap.pdf"));
    }

    // All three lists and the counts into one spreadsheet file.
    const QString xlsx = QDir(p->klasor()).filePath(QStringLiteral("genel.xlsx"));
    // The scripted messages supply the save dialog's file name and the desktop step's result, so
    // the export runs with no real dialog.
    m->dosyaSec(xlsx);
    m->masaustuSonucu(false);
    w.findChild<QPushButton *>(QStringLiteral("aktarBut"))->click();
    // A file over 1000 bytes has real content, and the last message confirms the save.
    QVERIFY(QFileInfo(xlsx).size() > 1000);
    QVERIFY(m->sonMetin().startsWith(QStringLiteral("Dosya kaydedildi")));
}

QTEST_MAIN(TstGenelRapor)
#include "tst_genelrapor.moc"
