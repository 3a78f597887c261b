// The growth charts where other windows meet them: "Gelişim Grafiği" (F9) on the examination
// screen opens them for the current patient and waits; the history shows each visit's
// centiles; the registry card takes the gestational age and the parents' heights and stores
// them with the patient.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "exam/ui/tfrmmain.h"
#include "growth/buyumeayari.h"
#include "growth/buyumedeposu.h"
#include "growth/ui/tchartf.h"
#include "patients/ui/tozluk.h"
#include "testdestek.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;

// Each test slot runs between init, which builds a new TestPratigi, session, message sink and
// notifier with one patient and one examination, and cleanup, which releases the cursor and the
// test fixture.
class BaglantiTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;

    // Every query and screen in these tests uses the database from p->ana(), so p must exist
    // before any call.
    QSqlDatabase db() const { return p->ana(); }

private slots:
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        sicil = std::make_unique<data::SicilImleci>(db());
        // The session gets a raw pointer to this cursor, so sicil has to outlive every use of
        // oturum in a test.
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        {}, QDate(2022, 1, 10));
        // The UPDATE has no WHERE, so it sets every patient row to 'Erkek'; with only patient 100
        // inserted, this makes him a boy, and the boys' references are then used.
        data::Sorgu(db(), QStringLiteral("UPDATE hastasicil SET cinsiyeti = 'Erkek'"))
            .calistir(QStringLiteral("test"));
        // The examination is dated exactly six months after the 10 January 2022 birth, so the
        // stored age is 6.0, with 7.9 kg weight, 67.6 cm length and 43.3 cm head.
        data::Sorgu(db(), QStringLiteral("INSERT INTO muayene (hastakodu, tarih, yas, kilo, boy, "
                                         "basc) VALUES ('100', '2022-07-10 10:00:00', 6.0, 7.9, "
                                         "67.6, 43.3)"))
            .calistir(QStringLiteral("test"));
        // bul must succeed so the cursor is on patient 100; the centile lambda below reads
        // sicil->kayit().
        QVERIFY(sicil->bul(QStringLiteral("100")));
    }
    void cleanup()
    {
        // The cursor is released before p, because it was built on p's database.
        sicil.reset();
        p.reset();
    }

    void muayeneEkranindanAcilir()
    {
        exam::TfrmMain frm(db(), *oturum, *m, *bildirici);
        growth::TChartF chart(db(), *oturum, *m,
                              QDir(p->klasor()).filePath(QStringLiteral("Ayar.ini")));
        // As the start-up code wires them.
        frm.setGelisimGrafigiAc([&chart](QDate t) { return chart.goster(t); });
        chart.setMuayeneyeDon([&frm] { frm.grafiktenDon(); });
        // Turns each examination record into an Olcum and gets centiles from the patient's stored
        // growth data, with automatic reference choice, so the history can show a centile next to
        // each value.
        frm.islem().gecmis()->setPersentilHesabi([this](const QList<exam::MuayeneKaydi> &s) {
            QList<growth::Olcum> o;
            for (const auto &k : s)
                o << growth::Olcum{k.tarih.date(), k.yas, k.kilo, k.boy, k.basc};
            return growth::BuyumeHesabi::persentiller(
                growth::BuyumeDeposu::okumaIcin(db()).hasta(sicil->kayit()), o,
                growth::ReferansSecimi::Otomatik);
        });
        frm.show();
        frm.Basla();
        frm.Vazgec();

        // The history: 7.9 kg at six months is about the WHO median for a boy.
        const QTableView *g = frm.findChild<QTableView *>(QStringLiteral("gecmisGrid"));
        // Column 2 of the first history row holds the weight with a comma decimal, two spaces and
        // its centile, e.g. "7,9  P…".
        const QString kilo = g->model()->index(0, 2).data().toString();
        QVERIFY2(kilo.startsWith(QStringLiteral("7,9  P")), qPrintable(kilo));
        test::goruntuKaydet(&frm, QStringLiteral("muayene-gecmis-persentil"));

        auto *but = frm.findChild<QPushButton *>(QStringLiteral("gelisimGrafigiBut"));
        QVERIFY(but->isEnabled());
        QTest::mouseClick(but, Qt::LeftButton);
        QVERIFY(chart.isVisible());
        // While the chart is open the examination screen stays disabled; closing the chart through
        // the callback enables it again.
        QVERIFY(!frm.isEnabled());
        // The single examination gives a single point.
        QCOMPARE(chart.sonuc().noktalar.size(), 1);
        chart.kapatButClick();
        QVERIFY(frm.isEnabled());

        // F9 does the same.
        frm.activateWindow();
        // The window must be active, or the F9 key press may not reach it.
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        QTest::keyClick(&frm, Qt::Key_F9);
        QVERIFY(chart.isVisible());
        // Hiding the chart, not only its close button, also gives control back to the examination
        // screen.
        chart.hide();
        QVERIFY(frm.isEnabled());
    }

    void sicilKartindaGirilir()
    {
        patients::Tozluk kart(db(), *oturum, *m, *bildirici, nullptr);
        kart.goster();
        auto *hafta = kart.findChild<QLineEdit *>(QStringLiteral("dogumHaftasiEdit"));
        auto *gun = kart.findChild<QLineEdit *>(QStringLiteral("dogumGunuEdit"));
        auto *anne = kart.findChild<QLineEdit *>(QStringLiteral("anneBoyuEdit"));
        auto *baba = kart.findChild<QLineEdit *>(QStringLiteral("babaBoyuEdit"));
        QVERIFY(hafta && gun && anne && baba);
        QTest::keyClicks(hafta, QStringLiteral("33"));
        QTest::keyClicks(gun, QStringLiteral("4"));
        QTest::keyClicks(anne, QStringLiteral("162"));
        // The parent's height is typed with a comma decimal and is stored as 181.5.
        QTest::keyClicks(baba, QStringLiteral("181,5"));
        QVERIFY(kart.kart().acik());
        test::goruntuKaydet(&kart, QStringLiteral("sicil-gelisim"));
        kart.kaydetButClick();
        const growth::DogumBilgisi b =
            growth::BuyumeDeposu(db(), test::sessizBildirici()).dogumBilgisi(QStringLiteral("100"));
        QCOMPARE(*b.hafta, 33);
        QCOMPARE(b.gun, 4);
        QCOMPARE(*b.anneBoyu, 162.0);
        QCOMPARE(*b.babaBoyu, 181.5);

        // A week count no baby is born at is refused, and nothing is stored.
        hafta->clear();
        QTest::keyClicks(hafta, QStringLiteral("14"));
        kart.kaydetButClick();
        // The refusal message names the accepted range of 22 to 44 weeks.
        QVERIFY(m->sonMetin().contains(QStringLiteral("22 ile 44")));
        // After the refused save, the stored week is still 33.
        QCOMPARE(*growth::BuyumeDeposu(db(), test::sessizBildirici())
                      .dogumBilgisi(QStringLiteral("100"))
                      .hafta,
                 33);
    }
};

// QTEST_MAIN is used because these tests show widgets and send them mouse and key events.
QTEST_MAIN(BaglantiTesti)
#include "tst_baglanti.moc"
