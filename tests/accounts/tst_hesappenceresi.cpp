// Patient money through the real windows, offscreen: the examination screen books the fee and
// the payment of a new examination and a follow-up appointment; "Hesap" (Ctrl+H) opens the
// patient's account, where a payment is added; "Ayrıntılı Rapor" (F5) shows the receivables
// report. The figures agree to the kuruş in all three places.

#include "accounts/muayeneucreti.h"
#include "accounts/ui/tiadef.h"
#include "accounts/ui/tkasaf.h"
#include "cash/odemesekilleri.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "exam/ui/tfrmmain.h"
#include "frontdesk/ui/tanamenuf.h"
#include "hesapverisi.h"
#include "patients/sayfalimodel.h"
#include "reports/ui/traporf.h"
#include "testdestek.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

using namespace pedivo;
using common::Cevap;

// Qt Test fixture that drives the real examination, front-desk, accounts and report windows
// against one test database. init() builds a fresh set before every test slot and cleanup()
// destroys it, so no slot sees another's rows or window state.
class TstHesapPenceresi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Scripted message box shared by all four windows: answers queued with cevapla are used by the
    // next questions, and the shown texts are kept for metinler() and sonMetin(). cleanup() fails
    // the slot if beklenmeyenSorular() is not zero.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    // Patient cursor given to oturum in init(). Calling sicil->bul with a protocol number selects
    // that patient before frm->onBurodanAc() reads it.
    std::unique_ptr<data::SicilImleci> sicil;
    // The four windows share db(), oturum, m and bildirici, and the lambdas wired in init() call
    // from one into another. All of them must therefore be alive together, which is why cleanup()
    // resets them one after another.
    std::unique_ptr<frontdesk::Tanamenuf> pano;
    std::unique_ptr<exam::TfrmMain> frm;
    std::unique_ptr<accounts::TkasaF> kasa;
    std::unique_ptr<reports::TraporF> rapor;

    // Valid only between init() and cleanup(), while p exists.
    QSqlDatabase db() const { return p->ana(); }
    // qFatal aborts the whole test run instead of failing one slot. A renamed or retyped child
    // therefore shows up as "no <name>".
    template <typename T> T *bul(QWidget *pencere, const QString &ad)
    {
        T *w = pencere->findChild<T *>(ad);
        if (!w)
            qFatal("no %s", qPrintable(ad));
        return w;
    }
    // Reads only QLineEdit children; a child of another type with that name is fatal through bul.
    QString metin(QWidget *pencere, const QString &ad)
    {
        return bul<QLineEdit>(pencere, ad)->text();
    }
    // Focuses and clears before typing so the text replaces earlier content. Each key then passes
    // through the widget's own input handling, as a user's would; the swallowed letter check
    // relies on this.
    void yaz(QWidget *pencere, const QString &ad, const QString &s)
    {
        auto *k = bul<QLineEdit>(pencere, ad);
        k->setFocus();
        k->clear();
        QTest::keyClicks(k, s);
    }
    // A real left click: a disabled button receives no mouse event, so it emits nothing.
    void tikla(QWidget *pencere, const QString &ad)
    {
        QTest::mouseClick(bul<QPushButton>(pencere, ad), Qt::LeftButton);
    }
    // Saves a screenshot at 1366×768 and 1920×1080, named with the width, e.g.
    // "muayene-ucret-1366". showNormal comes first so the window can be resized, and processEvents
    // lets the layout settle before capture.
    void goruntu(QWidget *w, const QString &ad)
    {
        for (QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            w->showNormal();
            w->resize(boyut);
            QCoreApplication::processEvents();
            test::goruntuKaydet(w, ad + QStringLiteral("-%1").arg(boyut.width()));
        }
    }
    // Writes the first page of the report as a PNG, only when PEDIVO_GORUNTU_KLASORU is set;
    // otherwise nothing happens.
    void raporResmi(const common::RaporTanimi &r, const QString &ad)
    {
        const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU");
        if (!klasor.isEmpty())
            common::RaporDuzeni(r).sayfaResmi(0, 110).save(klasor + u'/' + ad +
                                                           QStringLiteral(".png"));
    }

private slots:
    // Users and the patient are inserted before any window is built, so pano->hazirla() and
    // kasa->hazirla() already see them.
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::kullaniciEkle(db(), QStringLiteral("sean"), QStringLiteral("Sean"),
                            QStringLiteral("O'Neil"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"), QDate(2020, 3, 10));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        oturum->kullaniciAyarla(test::ayseKaya());
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();

        pano = std::make_unique<frontdesk::Tanamenuf>(db(), *oturum, *m, *bildirici);
        frm = std::make_unique<exam::TfrmMain>(db(), *oturum, *m, *bildirici);
        kasa = std::make_unique<accounts::TkasaF>(db(), *oturum, *m, *bildirici);
        rapor = std::make_unique<reports::TraporF>(db(), *oturum, *m, *bildirici);
        // The wiring the start-up code does.
        frm->setHesapAc([this](const QString &kod) {
            rapor->doktorFiltresiniKaldir();
            kasa->hastaIcinAc(kod);
        });
        // New appointments take the doctor from the front-desk panel; the first test checks
        // randevu.doktoru against paneliOku().doktor.
        frm->setOnBuroDoktoru([this] { return pano->paneliOku().doktor; });
        // Path taken by F5 / "Ayrıntılı Rapor": the account hands its date range and protocol
        // number to the report.
        kasa->setAyrintiliRapor([this](const accounts::AyrintiliRaporDevri &d) {
            rapor->hesaptanAc(d.ilk, d.son, d.protokolNo);
        });
        // The report's condition flows back into the accounts window, so the two stay on the same
        // range.
        rapor->setKosulDevri(
            [this](QDate ilk, QDate son, bool pf) { kasa->raporKosulunuAl(ilk, son, pf); });
        // Connected before pano->hazirla() below, so the doctor list it prepares reaches both the
        // accounts and the report window.
        connect(pano.get(), &frontdesk::Tanamenuf::doktorListesiHazirlandi, kasa.get(),
                [this](const QStringList &l) {
                    kasa->doktorlariDoldur(l);
                    rapor->doktorlariDoldur(l);
                });
        // Menu navigation targets; panodanProtokolOdemeDetay triggers the first through
        // gezinmeEylemi.
        pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::ProtokolOdemeDetay,
                           [this] { kasa->protokolOdemeDetay(); });
        pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::MuayeneIslemleri,
                           [this] { frm->onBurodanAc(); });
        pano->resize(1280, 720);
        frm->resize(1366, 768);
        pano->show();
        pano->hazirla();
        // The accounts window also gets the doctor names directly, with the signed-in user's full
        // name.
        kasa->hazirla(pano->doktorAdlari(), oturum->kullanici().tamAdi());
    }
    // The windows go before sicil, and p last, because p holds the database the others use. A
    // failing QCOMPARE returns before any reset.
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        rapor.reset();
        kasa.reset();
        frm.reset();
        pano.reset();
        sicil.reset();
        p.reset();
    }

    void muayenedenHesabaVeRapora();
    void ucretKaydiDugmeleriVeTuslari();
    void panodanProtokolOdemeDetay();
    void iadePenceredenKasayaVeRapora();
};

// Fee 150,10 and payment 100,05 leave 50,05. Then +30 paid leaves 20,05, +75 service makes 95,05,
// and deleting the service brings it back to 20,05, in all three windows.
void TstHesapPenceresi::muayenedenHesabaVeRapora()
{
    // The doctor starts an examination for the patient and, before storing it, books the fee.
    sicil->bul(QStringLiteral("100"));
    frm->onBurodanAc();
    QVERIFY(frm->islem().durum() == exam::MuayeneIslemi::Durum::Ekleme);
    // Comma is the decimal separator: 150,10 is 15010 kuruş.
    yaz(frm.get(), QStringLiteral("borcuEdit"), QStringLiteral("150,10"));
    yaz(frm.get(), QStringLiteral("odemeEdit"), QStringLiteral("100,05"));
    yaz(frm.get(), QStringLiteral("aciklamaEdit"), QStringLiteral("Muayene"));
    // A letter typed into a money box is swallowed.
    auto *borcu = bul<QLineEdit>(frm.get(), QStringLiteral("borcuEdit"));
    QTest::keyClicks(borcu, QStringLiteral("x"));
    QCOMPARE(borcu->text(), QStringLiteral("150,10"));
    // Queued before the click because the question is asked during the click handler. Answering
    // yes stores the examination and then books the fee on it.
    m->cevapla(Cevap::Evet); // store the examination first
    tikla(frm.get(), QStringLiteral("odemeKaydetBut"));
    QCOMPARE(m->metinler().first(), accounts::MuayeneUcreti::muayeneKaydedilsinMiSorusu());
    // The stored examination's id is what the account line points to through cari.mkodu.
    const int mid = test::tekDeger(db(), QStringLiteral("SELECT mid FROM muayene")).toInt();
    QVERIFY(mid > 0);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT mkodu FROM cari")).toString(),
             QString::number(mid));
    // 15010 − 10005 = 5005 kuruş still owed.
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT kalanisborc FROM kasatak")), 5005);
    // Fee and description boxes are cleared after a successful booking.
    QCOMPARE(metin(frm.get(), QStringLiteral("borcuEdit")), QString());
    QCOMPARE(metin(frm.get(), QStringLiteral("aciklamaEdit")), QString());

    // A follow-up appointment in a week, listed on the board of its day.
    const QDate kontrol = QDate::currentDate().addDays(7);
    bul<QDateEdit>(frm.get(), QStringLiteral("DateTimePicker1"))->setDate(kontrol);
    bul<QTimeEdit>(frm.get(), QStringLiteral("DateTimePicker2"))->setTime(QTime(10, 30));
    yaz(frm.get(), QStringLiteral("JvDotNetEdit1"), QStringLiteral("Kontrol"));
    m->cevapla(Cevap::Evet);
    tikla(frm.get(), QStringLiteral("randevuyuSaklaBut"));
    QCOMPARE(m->sonMetin(), QStringLiteral("Kayıt yapıldı."));
    QCOMPARE(metin(frm.get(), QStringLiteral("JvDotNetEdit1")), QString()); // reset
    // The board must be moved to the appointment's day, both date and calendar, before Yenile
    // lists it.
    pano->panoTarihiniAyarla(kontrol);
    pano->findChild<QCalendarWidget *>()->setSelectedDate(kontrol);
    pano->Yenile();
    QCOMPARE(bul<QTableView>(pano.get(), QStringLiteral("JvDBUltimGrid1"))->model()->rowCount(), 1);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT doktoru FROM randevu")).toString(),
             pano->paneliOku().doktor);
    goruntu(frm.get(), QStringLiteral("muayene-ucret"));

    // Ctrl+H: the patient's account.
    QVERIFY(frm->isVisible());
    frm->activateWindow();
    // The window must be active for the shortcut to reach it; the key goes through the setHesapAc
    // wiring.
    QTest::keyClick(frm.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(kasa->isVisible());
    QCOMPARE(metin(kasa.get(), QStringLiteral("protokolNoEdit")), QStringLiteral("100"));
    QVERIFY(bul<QCheckBox>(kasa.get(), QStringLiteral("protokolEvetCheck"))->isChecked());
    auto *muayeneler = kasa->islem().muayeneler();
    QCOMPARE(muayeneler->rowCount(), 1);
    QCOMPARE(muayeneler->index(0, 0).data().toString(), QStringLiteral("100"));
    QCOMPARE(muayeneler->index(0, 1).data().toString(), QStringLiteral("Ayşe Kaya"));
    // 150,10 − 100,05 = 50,05.
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("50,05"));
    QCOMPARE(bul<QTableView>(kasa.get(), QStringLiteral("cariGrid"))->model()->rowCount(), 1);

    // A payment entered in the accounts: the remainder falls, to the kuruş.
    yaz(kasa.get(), QStringLiteral("odemeEdit"), QStringLiteral("30"));
    tikla(kasa.get(), QStringLiteral("odemeEkleBut"));
    // 50,05 − 30 = 20,05 remaining; 100,05 + 30 = 130,05 paid.
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("20,05"));
    QCOMPARE(metin(kasa.get(), QStringLiteral("odemesiEdit")), QStringLiteral("130,05"));
    QCOMPARE(metin(kasa.get(), QStringLiteral("odemeEdit")), QString());
    // An extra service charge with its own line.
    yaz(kasa.get(), QStringLiteral("tutarEdit"), QStringLiteral("75"));
    yaz(kasa.get(), QStringLiteral("yapIslemEdit"), QStringLiteral("Pansuman"));
    tikla(kasa.get(), QStringLiteral("islemUcretiEkleBut"));
    QCOMPARE(bul<QTableView>(kasa.get(), QStringLiteral("cariGrid"))->model()->rowCount(), 2);
    // A service charge adds a second account line: 20,05 + 75 = 95,05.
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("95,05"));
    goruntu(kasa.get(), QStringLiteral("hesap-islemleri"));
    raporResmi(kasa->islem().hesapRaporu(), QStringLiteral("hesap-raporu"));

    // F5: the receivables report lists the three movements with the same figures.
    kasa->activateWindow();
    QTest::keyClick(kasa.get(), Qt::Key_F5);
    QVERIFY(rapor->isVisible());
    // Three movements: the fee line, the payment and the service. 150,10 + 75 = 225,10 charged,
    // 130,05 paid, 95,05 left.
    QCOMPARE(rapor->rapor().rowCount(), 3);
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamBorcEdit")), QStringLiteral("225,10"));
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamOdemeEdit")), QStringLiteral("130,05"));
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamKalanEdit")), QStringLiteral("95,05"));
    goruntu(rapor.get(), QStringLiteral("raporlama"));
    const common::Kullanici k = test::ayseKaya();
    raporResmi(rapor->rapor().rapor({k.firmaadi, k.firmatel, k.firmaadres, k.kullanici}),
               QStringLiteral("tahsilat-raporu"));

    // Deleting the service line in the accounts takes its movement: the report follows.
    auto *cari = bul<QTableView>(kasa.get(), QStringLiteral("cariGrid"));
    // Row 1 is the service line added last.
    cari->setCurrentIndex(cari->model()->index(1, 0));
    // Two questions follow and are answered in order: yes, then no.
    m->cevapla({Cevap::Evet, Cevap::Hayir});
    kasa->buSatiriSilClick();
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("20,05"));
    // The open report updates without another F5.
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamKalanEdit")), QStringLiteral("20,05"));
}

// A window built without setHesapAc is used as the contrast to the wired frm.
void TstHesapPenceresi::ucretKaydiDugmeleriVeTuslari()
{
    // Without a connected accounts window "Hesap" stays disabled; connected, it is enabled.
    exam::TfrmMain yalniz(db(), *oturum, *m, *bildirici);
    QVERIFY(!bul<QPushButton>(&yalniz, QStringLiteral("hesapBut"))->isEnabled());
    QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("hesapBut"))->isEnabled());
    QVERIFY(frm->findChild<QAction *>(QStringLiteral("hesapEylemi"))->isEnabled());
    QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("odemeKaydetBut"))->isEnabled());
    QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("randevuyuSaklaBut"))->isEnabled());

    // No examination at all: the fee is refused with the message, nothing asked.
    yaz(frm.get(), QStringLiteral("borcuEdit"), QStringLiteral("150"));
    tikla(frm.get(), QStringLiteral("odemeKaydetBut"));
    QCOMPARE(m->sonMetin(), accounts::MuayeneUcreti::muayeneYokMesaji());
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
    QCOMPARE(metin(frm.get(), QStringLiteral("borcuEdit")), QStringLiteral("150"));

    // An earlier examination chosen in the history gets the fee; a new one declined gets none.
    test::muayeneYaz(db(), QStringLiteral("100"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    sicil->bul(QStringLiteral("100"));
    frm->onBurodanAc();
    m->cevapla(Cevap::Hayir);
    tikla(frm.get(), QStringLiteral("odemeKaydetBut"));
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
    // Still only the earlier examination.
    QCOMPARE(test::sayi(db(), QStringLiteral("muayene")), 1);
}

// A payment of 10,00 with no fee on an examination by Sean O'Neil gives a remainder of −10,00.
void TstHesapPenceresi::panodanProtokolOdemeDetay()
{
    const int mid =
        test::muayeneYaz(db(), QStringLiteral("100"), QDateTime(QDate::currentDate(), QTime(9, 0)),
                         QStringLiteral("Sean O'Neil"));
    accounts::HesapDeposu depo(db(), test::sessizBildirici());
    depo.odemeYaz(*depo.muayene(mid), QDateTime::currentDateTime(), common::Tutar::kurustan(1000),
                  {});
    // Opening another patient first proves that "Protokol Ödeme Detay" clears the protocol number
    // and its checkbox.
    kasa->hastaIcinAc(QStringLiteral("999")); // another patient before
    pano->gezinmeEylemi(frontdesk::Tanamenuf::Gezinme::ProtokolOdemeDetay)->trigger();
    QVERIFY(kasa->isVisible());
    QCOMPARE(metin(kasa.get(), QStringLiteral("protokolNoEdit")), QString());
    QVERIFY(!bul<QCheckBox>(kasa.get(), QStringLiteral("protokolEvetCheck"))->isChecked());
    QCOMPARE(kasa->islem().muayeneler()->rowCount(), 1);
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("-10,00"));
    // The doctor filter: only Sean O'Neil's movements.
    auto *doktor = bul<QComboBox>(kasa.get(), QStringLiteral("doktorBox"));
    // With the filter on Ayşe Kaya no movement matches, so the remainder is 0,00. Changing the
    // edit text to Sean O'Neil refilters without another click.
    doktor->setEditText(QStringLiteral("Ayşe Kaya"));
    bul<QCheckBox>(kasa.get(), QStringLiteral("doktorAdinaGoreCheck"))->setChecked(true);
    QCOMPARE(bul<QTableView>(kasa.get(), QStringLiteral("kasaGrid"))->model()->rowCount(), 0);
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("0,00"));
    doktor->setEditText(QStringLiteral("Sean O'Neil"));
    QCOMPARE(bul<QTableView>(kasa.get(), QStringLiteral("kasaGrid"))->model()->rowCount(), 1);
}

// Refund through its window: 150 charged and paid, then 40 given back by card. The account then
// owes 40, and both the account and the report show the refund in its own box.
void TstHesapPenceresi::iadePenceredenKasayaVeRapora()
{
    test::IadeKasasi kasaDefteri(*p);
    cash::OdemeSekilleri sekiller(QDir(p->klasor()).filePath(QStringLiteral("OdemeSekli.ods")));
    // The cash book and the payment methods file must be set before the refund window opens, since
    // its combo box is filled from sekiller.
    kasa->setKasa(&kasaDefteri.depo, &sekiller);
    // Today's examination: 150 charged and paid.
    const QDateTime an = QDate::currentDate().startOfDay();
    const int mid = test::muayeneYaz(db(), QStringLiteral("100"), an);
    accounts::HesapDeposu depo(db(), test::sessizBildirici());
    depo.ucretYaz({mid, QStringLiteral("100"), QStringLiteral("Ayşe Kaya"), an,
                   common::Tutar::kurustan(15000), common::Tutar::kurustan(15000),
                   QStringLiteral("Muayene")});
    kasa->hastaIcinAc(QStringLiteral("100"));
    auto *iadeBut = bul<QPushButton>(kasa.get(), QStringLiteral("iadeBut"));
    QCOMPARE(iadeBut->text(), QStringLiteral("İade"));
    QVERIFY(iadeBut->isEnabled());
    tikla(kasa.get(), QStringLiteral("iadeBut"));
    auto *d = kasa->findChild<accounts::TiadeF *>(QStringLiteral("TiadeF"));
    QVERIFY(d && d->isVisible());
    // Every payment method in the file is offered.
    QCOMPARE(bul<QComboBox>(d, QStringLiteral("iadeOdemeSekliBox"))->count(),
             sekiller.liste().size());

    // The reason is required: the window stays with what was typed.
    yaz(d, QStringLiteral("iadeTutarEdit"), QStringLiteral("40"));
    // Saving without a reason shows the message and keeps the window open with the amount typed.
    tikla(d, QStringLiteral("iadeKaydetBut"));
    QCOMPARE(m->sonMetin(), QStringLiteral("İade nedeni girilmelidir!"));
    QVERIFY(d->isVisible());
    QCOMPARE(metin(d, QStringLiteral("iadeTutarEdit")), QStringLiteral("40"));
    // The shared test::yaz helper here, not the fixture's yaz, which takes a window and an object
    // name.
    test::yaz(bul<QLineEdit>(d, QStringLiteral("iadeNedeniEdit")), QStringLiteral("Çift tahsilat"));
    bul<QComboBox>(d, QStringLiteral("iadeOdemeSekliBox"))->setCurrentText(QStringLiteral("Kart"));
    test::goruntuKaydet(d, QStringLiteral("iade"));
    tikla(d, QStringLiteral("iadeKaydetBut"));
    // A successful save closes the window, and the message names the payment method used.
    QVERIFY(!d->isVisible());
    QVERIFY(m->sonMetin().contains(QStringLiteral("Kart")));

    // The account shows it as its own kind and sums it.
    auto *grid = bul<QTableView>(kasa.get(), QStringLiteral("kasaGrid"));
    QCOMPARE(grid->model()->rowCount(), 2);
    // The refund column is found by its header text rather than a fixed position; if the header
    // occurred twice, the last match would win.
    int iadeSutunu = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("İade"))
            iadeSutunu = c;
    QVERIFY(iadeSutunu >= 0);
    QCOMPARE(grid->model()->index(1, iadeSutunu).data().toString(), QStringLiteral("40,00"));
    QCOMPARE(metin(kasa.get(), QStringLiteral("odemesiEdit")), QStringLiteral("150,00"));
    QCOMPARE(metin(kasa.get(), QStringLiteral("iadesiEdit")), QStringLiteral("40,00"));
    // 150 charged − 150 paid + 40 refunded = 40 owed.
    QCOMPARE(metin(kasa.get(), QStringLiteral("kalanBorcuEdit")), QStringLiteral("40,00"));
    goruntu(kasa.get(), QStringLiteral("hesap-iade"));
    raporResmi(kasa->islem().hesapRaporu(), QStringLiteral("hesap-raporu-iade"));

    // "Ayrıntılı Rapor": the receivables report sums it in its own box.
    kasa->ayrintiliRaporClick();
    QVERIFY(rapor->isVisible());
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamOdemeEdit")), QStringLiteral("150,00"));
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamIadeEdit")), QStringLiteral("40,00"));
    QCOMPARE(metin(rapor.get(), QStringLiteral("toplamKalanEdit")), QStringLiteral("40,00"));
    goruntu(rapor.get(), QStringLiteral("raporlama-iade"));
}

// QTEST_MAIN creates the QApplication the windows need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstHesapPenceresi)
#include "tst_hesappenceresi.moc"
