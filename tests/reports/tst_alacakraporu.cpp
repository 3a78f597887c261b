// The receivables report: which movements it lists and what it sums under each condition, the
// date rule, deleting a movement from the reporting screen, and the print.

#include "../accounts/hesapverisi.h"
#include "accounts/hesapdeposu.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "reports/ui/traporf.h"
#include "testdestek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using accounts::HesapDeposu;
using common::Cevap;
using common::Tutar;
using reports::AlacakKosulu;
using reports::AlacakRaporu;

// Each test runs once per database engine. init rebuilds the database before every test, with two
// patients and three fee movements. cleanup drops the store before the practice that holds the
// database.
class TstAlacakRaporu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Built on p's database after the patients are added, and reset in cleanup before p, so it
    // never outlives that database.
    std::unique_ptr<HesapDeposu> depo;
    // Examination ids set in init, used by tests that add payments or refunds to patient 100's or
    // patient 200's examination; -1 until init runs.
    int aliMuayene = -1, eceMuayene = -1;

    QSqlDatabase db() const { return p->ana(); }
    // Writes one fee movement through the store. Amounts are in kuruş, so 15000 is 150,00. The
    // doctor defaults to the one on patient 100's fee.
    void ucret(int mid, const QString &kod, qint64 borcu, qint64 odeme, const QDateTime &an,
               const QString &doktor = QStringLiteral("Ayşe Kaya"))
    {
        HesapDeposu::Ucret u{mid,
                             kod,
                             doktor,
                             an,
                             Tutar::kurustan(borcu),
                             Tutar::kurustan(odeme),
                             QStringLiteral("Muayene")};
        depo->ucretYaz(u);
    }
    // Runs a fresh report on the condition. It comes back as a unique_ptr so a test can rerun it
    // into the same variable after changing the data.
    std::unique_ptr<AlacakRaporu> calistir(const AlacakKosulu &k)
    {
        auto r = std::make_unique<AlacakRaporu>(db());
        r->calistir(k);
        return r;
    }

private slots:
    // Global data: every test function runs once per engine returned by testMotorlari, each row
    // named after its engine.
    void initTestCase_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor mo : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(mo))) << mo;
    }
    // Fixture totals: patient 100 owes 150,00 and paid 100,00, leaving 5000. Patient 200 owes
    // 80,00 + 40,00. The whole remaining balance is 17000 kuruş across three movements.
    void init()
    {
        QFETCH_GLOBAL(data::Motor, motor);
        p = std::make_unique<test::TestPratigi>(motor);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Ece"), QStringLiteral("Su"));
        depo = std::make_unique<HesapDeposu>(db(), test::sessizBildirici());
        aliMuayene = test::muayeneYaz(db(), QStringLiteral("100"),
                                      QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        eceMuayene = test::muayeneYaz(db(), QStringLiteral("200"),
                                      QDateTime(QDate(2026, 3, 31), QTime(23, 59)),
                                      QStringLiteral("Sean O'Neil"));
        // Ali: 150 charged, 100 paid at 00:00 of the first day. Ece: 80 charged at 23:59 of
        // the last day, nothing paid; 40 more charged the day after.
        ucret(aliMuayene, QStringLiteral("100"), 15000, 10000,
              QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        // The fee at 23:59 on 31 March and the next at 00:00 on 1 April fall on either side of the
        // end of a March range. Patient 100's fee at 00:00 on 1 March marks its start.
        ucret(eceMuayene, QStringLiteral("200"), 8000, 0,
              QDateTime(QDate(2026, 3, 31), QTime(23, 59)), QStringLiteral("Sean O'Neil"));
        ucret(eceMuayene, QStringLiteral("200"), 4000, 0, QDateTime(QDate(2026, 4, 1), QTime(0, 0)),
              QStringLiteral("Sean O'Neil"));
    }
    // Store first, then practice, so the store never outlives the database it uses.
    void cleanup()
    {
        depo.reset();
        p.reset();
    }

    void kosullar_data();
    void kosullar();
    void odemeToplamlariDusurur();
    void kapananBorcBakiyelilerdenCikar();
    void iadeKendiSutunundaToplanir();
    void pencereSilmeVeYazdirma();
};

// Each row sets the protocol number, the date flag and the doctor. It expects the listed row
// count, the remaining total of the listed rows and the general remaining total.
void TstAlacakRaporu::kosullar_data()
{
    // "-" in a condition column: the condition is off.
    QTest::addColumn<QString>("protokol");
    QTest::addColumn<bool>("tarihli");
    QTest::addColumn<QString>("doktor");
    QTest::addColumn<int>("satir");
    QTest::addColumn<qlonglong>("kalan");
    QTest::addColumn<qlonglong>("genelKalan");

    // clang-format off
    QTest::newRow("everything") << "-" << false << "-" << 3 << 17000LL << 17000LL;
    // Patient 200 alone: 8000 + 4000 = 12000. The general total still covers everyone at 17000, so
    // the protocol condition doesn't narrow it.
    QTest::newRow("one patient") << "200" << false << "-" << 2 << 12000LL << 17000LL;
    // 00:00 of the first day and 23:59 of the last day are in; the day after is not.
    QTest::newRow("March") << "-" << true << "-" << 2 << 13000LL << 13000LL;
    // The March row above gives 5000 + 8000 = 13000, and its general total also drops to 13000, so
    // the date range narrows both totals. This doctor row keeps only patient 200's two fees.
    QTest::newRow("a doctor named O'Neil") << "-" << false << "Sean O'Neil" << 2 << 12000LL
                                           << 17000LL;
    // The quoted protocol number is matched as a whole value and fits no patient: zero rows, a
    // zero listed total, and the general total unchanged.
    QTest::newRow("a quote in the protocol number lists nothing")
        << "1' OR '1'='1" << false << "-" << 0 << 0LL << 17000LL;
    // An empty string is not "-", so the protocol condition is still set. No patient has an empty
    // code, so nothing is listed.
    QTest::newRow("Evet with an empty number lists nothing")
        << "" << false << "-" << 0 << 0LL << 17000LL;
    // clang-format on
}

// Builds the condition from the row, leaving the "-" and unticked parts unset. It then checks
// counts and totals and that the listed rows add up to toplam.
void TstAlacakRaporu::kosullar()
{
    QFETCH(QString, protokol);
    QFETCH(bool, tarihli);
    QFETCH(QString, doktor);
    QFETCH(int, satir);
    QFETCH(qlonglong, kalan);
    QFETCH(qlonglong, genelKalan);
    AlacakKosulu k;
    if (protokol != u"-")
        k.protokolNo = protokol;
    if (tarihli)
        k.tarih = accounts::TarihAraligi{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    if (doktor != u"-")
        k.doktor = doktor;
    AlacakRaporu r(db());
    r.calistir(k);
    QCOMPARE(r.rowCount(), satir);
    QCOMPARE(r.toplam().kalan().kurus(), kalan);
    QCOMPARE(r.genelToplam().kalan().kurus(), genelKalan);
    // The rows shown sum to the totals shown.
    Tutar borc, odeme;
    // Summing borcu and odeme over the listed rows proves that toplam comes from exactly these
    // rows.
    for (int i = 0; i < r.rowCount(); ++i) {
        borc += r.satir(i)->borcu;
        odeme += r.satir(i)->odeme;
    }
    QCOMPARE(borc, r.toplam().islemBorcu);
    QCOMPARE(odeme, r.toplam().odeme);
}

// Patient 100 starts with 15000 - 10000 = 5000 left.
void TstAlacakRaporu::odemeToplamlariDusurur()
{
    AlacakKosulu k;
    k.protokolNo = QStringLiteral("100");
    QCOMPARE(calistir(k)->toplam().kalan().kurus(), 5000);
    // A payment entered in the patient accounts (no fee screen involved) is listed too.
    depo->odemeYaz(*depo->muayene(aliMuayene), QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
                   Tutar::kurustan(2050), {});
    // After the 20,50 payment, payments are 10000 + 2050 = 12050 and 15000 - 12050 = 2950 is left.
    // The store's own balance for patient 100 agrees.
    const auto r = calistir(k);
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(r->toplam().odeme.kurus(), 12050);
    QCOMPARE(r->toplam().kalan().kurus(), 2950);
    // The payment is listed as patient 100's second row, after the fee of 1 March.
    QCOMPARE(r->satir(1)->adi, QStringLiteral("Ali"));
    QCOMPARE(depo->bakiye(QStringLiteral("100")).kalan().kurus(), 2950);
}

void TstAlacakRaporu::kapananBorcBakiyelilerdenCikar()
{
    AlacakKosulu k;
    // With sadeceBakiyeli only patients with a non-zero balance are listed. At first both owe, so
    // all three movements show.
    k.sadeceBakiyeli = true;
    QCOMPARE(calistir(k)->rowCount(), 3);
    // Ali pays off the 50 later: his balance is 0, so none of his movements are listed.
    depo->odemeYaz(*depo->muayene(aliMuayene), QDateTime(QDate(2026, 4, 2), QTime(9, 0)),
                   Tutar::kurustan(5000), {});
    // The 5000 payment on 2 April brings patient 100 to 0, and all his rows leave. Patient 200's
    // two rows remain, with 12000. The general total also drops to 12000, so the balance filter
    // narrows it too.
    const auto r = calistir(k);
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(r->satir(0)->hastaKodu, QStringLiteral("200"));
    QCOMPARE(r->toplam().kalan().kurus(), 12000);
    QCOMPARE(r->genelToplam().kalan().kurus(), 12000);
    // Without the tick Ali's rows and their zero balance stay.
    QCOMPARE(calistir({})->rowCount(), 4);
}

void TstAlacakRaporu::iadeKendiSutunundaToplanir()
{
    // Ali paid 100 of his 150; on 10 March 30 is given back to him.
    test::IadeKasasi kasa(*p);
    // The refund is written through the test's refund cash box. Its result carries yazildi and, on
    // failure, the message that QVERIFY2 prints.
    const auto iade =
        depo->iadeYaz(kasa.depo, *depo->muayene(aliMuayene),
                      {QDateTime(QDate(2026, 3, 10), QTime(11, 0)), Tutar::kurustan(3000),
                       QStringLiteral("Nakit"), QStringLiteral("Fazla ödeme"),
                       QStringLiteral("100 Ali Veli iadesi")});
    QVERIFY2(iade.yazildi, qPrintable(iade.mesaj));
    AlacakKosulu k;
    k.protokolNo = QStringLiteral("100");
    auto r = calistir(k);
    QCOMPARE(r->rowCount(), 2);
    // Reads a cell as its displayed text, with a decimal comma.
    const auto hucre = [&](int satir, int sutun) {
        return r->data(r->index(satir, sutun)).toString();
    };
    QCOMPARE(r->headerData(AlacakRaporu::Iade, Qt::Horizontal).toString(), QStringLiteral("İade"));
    // The refund row shows 0,00 paid, 30,00 refunded and 30,00 remaining, because a refund adds to
    // what is still owed.
    QCOMPARE(hucre(1, AlacakRaporu::Odeme), QStringLiteral("0,00"));
    QCOMPARE(hucre(1, AlacakRaporu::Iade), QStringLiteral("30,00"));
    QCOMPARE(hucre(1, AlacakRaporu::Kalan), QStringLiteral("30,00"));
    QCOMPARE(hucre(0, AlacakRaporu::Iade), QStringLiteral("0,00"));
    // Totals: 15000 - 10000 + 3000 = 8000 left. The general total is 17000 + 3000 = 20000, and the
    // account balance matches 8000.
    QCOMPARE(r->toplam().odeme.kurus(), 10000);
    QCOMPARE(r->toplam().iade.kurus(), 3000);
    QCOMPARE(r->toplam().kalan().kurus(), 8000);
    QCOMPARE(r->genelToplam().iade.kurus(), 3000);
    QCOMPARE(r->genelToplam().kalan().kurus(), 20000);
    QCOMPARE(depo->bakiye(QStringLiteral("100")).kalan().kurus(), 8000);
    // Only a refund of the range counts.
    k.tarih = accounts::TarihAraligi{QDate(2026, 3, 11), QDate(2026, 3, 31)};
    QCOMPARE(calistir(k)->toplam().iade.kurus(), 0);
    // Ali pays the 80 he owes again: his balance is 0 and his rows leave the balance list.
    depo->odemeYaz(*depo->muayene(aliMuayene), QDateTime(QDate(2026, 3, 12), QTime(9, 0)),
                   Tutar::kurustan(8000), {});
    // After the 80,00 payment the balance is 15000 - 10000 + 3000 - 8000 = 0. The balance list
    // keeps only patient 200's two rows.
    AlacakKosulu bakiyeli;
    bakiyeli.sadeceBakiyeli = true;
    r = calistir(bakiyeli);
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(r->satir(0)->hastaKodu, QStringLiteral("200"));
    // The print has the refunds' column and total.
    k.tarih.reset();
    // The range was cleared above, so this run lists all of patient 100's movements for the print.
    r = calistir(k);
    const common::Kullanici u = test::ayseKaya();
    // The print header takes the firm name, phone, address and user from the test user.
    const common::RaporTanimi yazim = r->rapor({u.firmaadi, u.firmatel, u.firmaadres, u.kullanici});
    // An image of the first page is saved only when PEDIVO_GORUNTU_KLASORU is set. The string k
    // declared in this if hides the condition k inside it.
    if (const QString k = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU"); !k.isEmpty())
        common::RaporDuzeni(yazim).sayfaResmi(0, 110).save(k +
                                                           QStringLiteral("/tahsilat-iade.png"));
    // The print's texts must hold the refund column heading, its total label and the 30,00 amount.
    const QStringList yazi = test::raporMetinleri(yazim);
    QVERIFY(yazi.contains(QStringLiteral("İADE")));
    QVERIFY(yazi.contains(QStringLiteral("Toplam İade")));
    QVERIFY(yazi.contains(QStringLiteral("30,00")));
}

void TstAlacakRaporu::pencereSilmeVeYazdirma()
{
    QFETCH_GLOBAL(data::Motor, motor);
    // The window is driven only on SQLite; other engines skip this test.
    if (motor != data::Motor::SQLite)
        QSKIP("the window is driven once");
    common::SenaryoMesajlar m;
    common::Oturum oturum;
    oturum.kullaniciAyarla(test::ayseKaya());
    reports::TraporF f(db(), oturum, m, test::sessizBildirici());
    // Opens the window as if from patient 200's account with a March range. Both rows show, 120,00
    // left, because the range applies only once its Evet box is ticked.
    f.hesaptanAc(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("200"));
    QCOMPARE(f.rapor().rowCount(), 2);
    QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("toplamKalanEdit"))->text(),
             QStringLiteral("120,00"));
    // The date pickers narrow the list only with their "Evet".
    f.findChild<QCheckBox *>(QStringLiteral("tarihEvetCheck"))->setChecked(true);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("yenidenRaporlaBut")),
                      Qt::LeftButton);
    // With the tick, the 1 April fee drops out: one row, 80,00 left.
    QCOMPARE(f.rapor().rowCount(), 1);
    QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("toplamKalanEdit"))->text(),
             QStringLiteral("80,00"));
    // Unticked and rerun, so both rows are back before the delete.
    f.findChild<QCheckBox *>(QStringLiteral("tarihEvetCheck"))->setChecked(false);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("yenidenRaporlaBut")),
                      Qt::LeftButton);

    // Delete the last row (the 40 of 1 April): Evet, then Hayır to "stop?".
    auto *liste = f.findChild<QTableView *>(QStringLiteral("listeGrid"));
    QCOMPARE(liste->currentIndex().row(), 1); // the list stands on its last row
    // Scripted answers, in order: Evet to the delete confirmation, then Evet to "stop?", which
    // cancels. kasatak therefore still has three rows.
    m.cevapla({Cevap::Evet, Cevap::Evet});    // Yes to "stop?" keeps it
    f.islemiSilButClick();
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 3);
    // Evet then Hayır lets the delete through. One kasatak row and its cari line go, and the list
    // and total refresh to 80,00.
    m.cevapla({Cevap::Evet, Cevap::Hayir});
    f.islemiSilButClick();
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 2);
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 2); // its service line went with it
    QCOMPARE(f.rapor().rowCount(), 1);
    QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("toplamKalanEdit"))->text(),
             QStringLiteral("80,00"));
    // Every question asked was scripted; an extra one would be counted here.
    QCOMPARE(m.beklenmeyenSorular(), 0);

    // The print: heading, names, amounts and the totals.
    const common::Kullanici k = test::ayseKaya();
    // The PDF is written into a temporary folder that is removed with d.
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("rapor.pdf"));
    QPdfWriter yazici(pdf);
    QVERIFY(
        common::RaporDuzeni(f.rapor().rapor({k.firmaadi, k.firmatel, k.firmaadres, k.kullanici}))
            .cihazaYaz(&yazici));
    // Text is pulled out of the PDF; the heading check prints the whole text on failure.
    const QString metin = test::pdfMetni(pdf);
    QVERIFY2(metin.contains(QStringLiteral("AYRINTILI TAHSİLAT RAPORU")), qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("Ece Can Su")));
    QVERIFY(metin.contains(QStringLiteral("80,00")));
    QVERIFY(metin.contains(QStringLiteral("Toplam Kalan")));
}

QTEST_MAIN(TstAlacakRaporu)
#include "tst_alacakraporu.moc"
