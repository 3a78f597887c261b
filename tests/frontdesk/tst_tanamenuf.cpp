// The board window driven offscreen: what login shows, typing an appointment into the panel,
// the box checks on leaving a box, the doctor filter, the daily note, the print preview, the
// navigation, the keys, logging out and closing.

#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "frontdesk/ui/gezinmecubugu.h"
#include "frontdesk/ui/tanamenuf.h"
#include "frontdesk/ziyaretdurumu.h"
#include "onburoverisi.h"
#include "testdestek.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::frontdesk;
using common::Cevap;

// Drives the board window Tanamenuf with real key and mouse events. For each test, init seeds a
// fresh practice with two users, one patient, two appointments, one waiting entry under
// examination and one examination today. It then logs in a session, adds a SenaryoMesajlar that
// records messages and answers questions from a queue, and adds a Bildirici, before showing and
// activating the window. Widgets are looked up by object name through bul, which stops the run
// when a name is missing. cleanup fails the test if any question came without a queued answer,
// then destroys the window before the fixture.
class TanamenufTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Records the text of every message the window shows and answers questions from the list given
    // to cevapla; metinler returns the texts shown so far.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<Tanamenuf> pano;
    // Read once when the test object is built; seed rows and expectations use it so they match the
    // date pickers, which open on today.
    const QDate bugun = QDate::currentDate();

    QSqlDatabase db() const { return p->ana(); }
    // Calls qFatal rather than failing a check, because every caller dereferences the result at
    // once.
    template <typename T> T *bul(const QString &ad)
    {
        T *w = pano->findChild<T *>(ad);
        if (!w)
            qFatal("no widget %s", qPrintable(ad));
        return w;
    }
    int satirSayisi(const QString &izgara) { return bul<QTableView>(izgara)->model()->rowCount(); }
    // Always dates the row at today's midnight, the form the board's day filter picks up.
    void ziyaret(const QString &tablo, const QString &adi, QTime saat, const QString &doktor,
                 std::optional<int> durum = {})
    {
        test::Ziyaret z;
        z.adi = adi;
        z.saat = saat;
        z.doktor = doktor;
        z.durum = durum;
        z.tarih = QDateTime(bugun, QTime(0, 0));
        test::ziyaretEkle(db(), tablo, z);
    }

private slots:
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("resepsiyon"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::kullaniciEkle(db(), QStringLiteral("cem"), QStringLiteral("Cem"),
                            QStringLiteral("Er"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        // These seeds give known counts: two appointments, one waiting row, and one examination at
        // 08:15.
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Gülşen"), QTime(10, 0),
                QStringLiteral("Ayşe Kaya"));
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Özge"), QTime(11, 0),
                QStringLiteral("Cem Er"));
        ziyaret(QStringLiteral("bekleyen"), QStringLiteral("Ali"), QTime(9, 0),
                QStringLiteral("Cem Er"), durum::kMuayenede);
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(bugun, QTime(8, 15)));

        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("resepsiyon");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        // The window keeps references to the session, the message recorder and the notifier;
        // cleanup resets the window first, so these stay alive as long as it does.
        pano = std::make_unique<Tanamenuf>(db(), *oturum, *m, *bildirici);
        pano->resize(1280, 680);
        pano->show();
        // hazirla fills the board after show. The wait for activation lets the focus and key tests
        // behave as they would on a desktop.
        pano->hazirla();
        pano->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pano.get()));
    }
    void cleanup()
    {
        // Fails the test when any question found no queued answer.
        QCOMPARE(m->beklenmeyenSorular(), 0);
        pano.reset();
        p.reset();
    }

    void giristeHazirlanir()
    {
        test::goruntuKaydet(pano.get(), QStringLiteral("tanamenuf"));
        // The board at the two screen sizes of the practices, on request.
        if (!qEnvironmentVariableIsEmpty("PEDIVO_GORUNTU_KLASORU")) {
            // The original size is restored afterwards, so the checks below see the same layout
            // with or without the variable set.
            const QSize once = pano->size();
            for (const QSize &boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
                pano->resize(boyut);
                // Lets the layout settle at the new size before the image is taken.
                QCoreApplication::processEvents();
                test::goruntuKaydet(
                    pano.get(),
                    QStringLiteral("tanamenuf-%1x%2").arg(boyut.width()).arg(boyut.height()));
            }
            pano->resize(once);
        }
        QCOMPARE(pano->windowTitle(), QStringLiteral("Vexalo Pedivo - Ana Menü"));
        QCOMPARE(bul<QLabel>(QStringLiteral("firmaAdi"))->text(),
                 QStringLiteral("Çınar Çocuk Sağlığı"));
        QCOMPARE(bul<QDateEdit>(QStringLiteral("JvDateTimePicker1"))->date(), bugun);
        QCOMPARE(bul<QCalendarWidget>(QStringLiteral("JvMonthCalendar1"))->selectedDate(), bugun);
        // Both doctor boxes list the users and stand on the logged-in one; refilling does
        // not double them.
        pano->doktorlistehazirla();
        pano->doktorAdiniAyarla(oturum->kullanici().tamAdi());
        for (const QString &ad :
             {QStringLiteral("ComboBox1"), QStringLiteral("RKiminAdSoyadBox")}) {
            auto *k = bul<QComboBox>(ad);
            // Two entries, one per user inserted by init, even after the second fill.
            QCOMPARE(k->count(), 2);
            QCOMPARE(k->currentText(), QStringLiteral("Ayşe Kaya"));
        }
        // Counts follow the seed: one waiting row, two appointments and one examination. Column 2
        // of the appointment grid, the date, is hidden as the model reports.
        QCOMPARE(satirSayisi(QStringLiteral("bekleyenGrid")), 1);
        QCOMPARE(satirSayisi(QStringLiteral("JvDBUltimGrid1")), 2);
        QCOMPARE(satirSayisi(QStringLiteral("bolumgrid2")), 1);
        QVERIFY(bul<QTableView>(QStringLiteral("JvDBUltimGrid1"))->isColumnHidden(2));
        QCOMPARE(bul<QLabel>(QStringLiteral("bekleyenBaslik"))->text(),
                 QStringLiteral("BEKLEYEN MUAYENELER"));
        // Only the first navigation group starts open.
        QVERIFY(bul<GezinmeGrubu>(QStringLiteral("islemlerGrubu"))->acik());
        QVERIFY(!bul<GezinmeGrubu>(QStringLiteral("ayarlarGrubu"))->acik());
        QVERIFY(!bul<GezinmeGrubu>(QStringLiteral("yedeklerGrubu"))->acik());
    }

    void paneldenRandevu()
    {
        auto *no = bul<QLineEdit>(QStringLiteral("kisinoedit"));
        no->setFocus();
        // Typing the number and pressing getirBut loads patient 100, filling the name and phone
        // boxes.
        QTest::keyClicks(no, QStringLiteral("100"));
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("getirBut")), Qt::LeftButton);
        QCOMPARE(bul<QLineEdit>(QStringLiteral("FirmaAdiEdit"))->text(), QStringLiteral("Ali"));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("Telefon1Edit"))->text(),
                 QStringLiteral("(212) 555 11 22"));
        // Enter moves on to the next box.
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Return);
        QVERIFY(bul<QLineEdit>(QStringLiteral("FirmaAdiEdit"))->hasFocus());

        auto *tarih = bul<QLineEdit>(QStringLiteral("RTarihiEdit"));
        tarih->setFocus();
        // The date and time boxes are masked, so with the cursor at 0 the bare digits ddMMyyyy and
        // 0905 fill the mask without separators.
        tarih->setCursorPosition(0);
        QTest::keyClicks(tarih, bugun.toString(QStringLiteral("ddMMyyyy")));
        auto *saat = bul<QLineEdit>(QStringLiteral("RSaatiEdit"));
        saat->setFocus();
        saat->setCursorPosition(0);
        QTest::keyClicks(saat, QStringLiteral("0905"));
        auto *sikayet = bul<QPlainTextEdit>(QStringLiteral("konuMemo"));
        sikayet->setFocus();
        test::yaz(sikayet, QStringLiteral("Öksürük, ateş"));
        bul<QComboBox>(QStringLiteral("RKiminAdSoyadBox"))
            ->setCurrentText(QStringLiteral("Cem Er"));
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("randevuyaKaydetBut")), Qt::LeftButton);

        // No message at all means the save passed every box check.
        QCOMPARE(m->metinler(), QStringList());
        auto *liste = bul<QTableView>(QStringLiteral("JvDBUltimGrid1"));
        // Three rows, the two seeded plus the new one, ordered by time so 09:05 comes before 10:00
        // and 11:00.
        QCOMPARE(liste->model()->rowCount(), 3);
        QCOMPARE(liste->model()->index(0, 3).data().toString(), QStringLiteral("09:05"));
        QCOMPARE(liste->model()->index(0, 5).data().toString(), QStringLiteral("Öksürük, ateş"));
        // The number box is cleared after saving while the chosen doctor stays selected.
        QCOMPARE(no->text(), QString());
        QCOMPARE(bul<QComboBox>(QStringLiteral("RKiminAdSoyadBox"))->currentText(),
                 QStringLiteral("Cem Er"));
    }

    // The front desk types the number with a blank after it, as it comes from a card or a
    // slip: "Getir" finds the child and "Randevuya Kaydet" books the appointment for that
    // child; no question about the register comes, and no second record of the child is made
    // whatever the answers would have been.
    void sonundaBoslukluNoIkinciHastaAcmaz()
    {
        // Answers are queued for questions that must not come. The empty message list and the row
        // counts below show that none was asked and no record was added.
        m->cevapla({Cevap::Hayir, Cevap::Evet, Cevap::Evet});
        auto *no = bul<QLineEdit>(QStringLiteral("kisinoedit"));
        no->setFocus();
        QTest::keyClicks(no, QStringLiteral("100 "));
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("getirBut")), Qt::LeftButton);
        QCOMPARE(m->metinler(), QStringList());
        QCOMPARE(bul<QLineEdit>(QStringLiteral("Telefon1Edit"))->text(),
                 QStringLiteral("(212) 555 11 22"));
        // The name boxes are cleared and retyped, so the save works from typed text as well as
        // from what Getir filled in.
        for (const auto &[kutu, ad] :
             {std::pair{"FirmaAdiEdit", "Ali"}, std::pair{"FirmaAdi2Edit", "Veli"}}) {
            auto *e = bul<QLineEdit>(QString::fromLatin1(kutu));
            e->clear();
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(ad));
        }
        auto *tarih = bul<QLineEdit>(QStringLiteral("RTarihiEdit"));
        tarih->setFocus();
        tarih->setCursorPosition(0);
        QTest::keyClicks(tarih, bugun.toString(QStringLiteral("ddMMyyyy")));
        auto *saat = bul<QLineEdit>(QStringLiteral("RSaatiEdit"));
        saat->setFocus();
        saat->setCursorPosition(0);
        QTest::keyClicks(saat, QStringLiteral("1415"));
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("randevuyaKaydetBut")), Qt::LeftButton);

        QCOMPARE(m->metinler(), QStringList());
        // The register still holds one patient, and the third appointment row carries hasta_kodu
        // 100 without the trailing blank.
        QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM hastasicil")).toInt(),
                 1);
        QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM randevu")).toInt(), 3);
        QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT hasta_kodu FROM randevu ORDER BY "
                                                     "rid DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("100"));
        // Clears the recorder before cleanup runs its check.
        m->temizle();
    }

    void adKutulariBuyukHarfle()
    {
        auto *soyadi = bul<QLineEdit>(QStringLiteral("FirmaAdi2Edit"));
        soyadi->setFocus();
        test::yaz(soyadi, QStringLiteral("ılgaz işık"));
        QCOMPARE(soyadi->text(), QStringLiteral("Ilgaz İşık"));
    }

    void kutudanCikinca_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("mesaj");
        // Single digits are padded, so 5.1.19 becomes 05.01.2019, and the birth-date box turns 998
        // into 1998.
        QTest::newRow("kısa tarih") << "RTarihiEdit"
                                    << "5.1.19"
                                    << "05.01.2019"
                                    << "";
        QTest::newRow("doğum tarihi") << "doumtarihiEdit"
                                      << "5.1.998"
                                      << "05.01.1998"
                                      << "";
        QTest::newRow("kısa saat") << "RSaatiEdit"
                                   << "9:5"
                                   << "09:05"
                                   << "";
        // 24:00 and 29.02.1800 are refused: the box falls back to its empty mask, a message quotes
        // the value as typed, and focus stays in the box.
        QTest::newRow("geçersiz saat") << "RSaatiEdit"
                                       << "2400"
                                       << "__:__"
                                       << "\"24:00\" saat girişiniz uygun değil!";
        QTest::newRow("geçersiz yıl") << "RTarihiEdit"
                                      << "29021800"
                                      << "__.__.____"
                                      << "\"29.02.1800\" tarih girişiniz uygun değil!";
    }
    void kutudanCikinca()
    {
        // Typing the separator skips the rest of a part, leaving its places unfilled.
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        QFETCH(QString, sonuc);
        QFETCH(QString, mesaj);
        auto *k = bul<QLineEdit>(kutu);
        k->setFocus();
        k->setCursorPosition(0);
        QTest::keyClicks(k, yazilan);
        // Moving focus away is what triggers the box's leaving check.
        bul<QLineEdit>(QStringLiteral("kisinoedit"))->setFocus();
        QCOMPARE(k->displayText(), sonuc);
        QCOMPARE(m->metinler(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        // Focus stays in the box only when a message was shown.
        QCOMPARE(k->hasFocus(), !mesaj.isEmpty());
    }

    void doktorSuzgeciGuncelleyleGelir()
    {
        // Checking the box and choosing a doctor together emit the signal once, and the grids stay
        // as they were until guncelleBut is pressed.
        QSignalSpy filtre(pano.get(), &Tanamenuf::doktorFiltresiDegisti);
        bul<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        bul<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("Cem Er"));
        QCOMPARE(filtre.size(), 1);
        QCOMPARE(satirSayisi(QStringLiteral("JvDBUltimGrid1")), 2);
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("guncelleBut")), Qt::LeftButton);
        // After the refresh, the appointment grid keeps only that doctor's row, the waiting entry
        // stays because it is that doctor's, and the 08:15 examination drops out.
        QCOMPARE(satirSayisi(QStringLiteral("JvDBUltimGrid1")), 1);
        QCOMPARE(satirSayisi(QStringLiteral("bekleyenGrid")), 1);
        QCOMPARE(satirSayisi(QStringLiteral("bolumgrid2")), 0);
        QCOMPARE(bul<QLabel>(QStringLiteral("randevuBaslik"))->text(),
                 QStringLiteral("GÜNÜN RANDEVULARI (Cem Er)"));
        // The waiting patient under examination is drawn in bold red.
        const QModelIndex i = bul<QTableView>(QStringLiteral("bekleyenGrid"))->model()->index(0, 0);
        QCOMPARE(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }

    void baskaYerdekiKayitListeyiYeniler()
    {
        ziyaret(QStringLiteral("bekleyen"), QStringLiteral("Defne"), QTime(9, 30),
                QStringLiteral("Ayşe Kaya"));
        // The row was added past the window; bildir with the Bekleyen kind alone makes the window
        // reload the waiting grid.
        bildirici->bildir(data::Bildirici::Tur::Bekleyen);
        QCOMPARE(satirSayisi(QStringLiteral("bekleyenGrid")), 2);
    }

    void gunlukNot()
    {
        auto *not_ = bul<QPlainTextEdit>(QStringLiteral("JvDotNetDBMemo5"));
        not_->setFocus();
        test::yaz(not_, QStringLiteral("Aşı günü"));
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("saklaBut")), Qt::LeftButton);
        // not is quoted because NOT is an SQL reserved word; the saved text is stored under
        // today's date.
        QCOMPARE(test::tekDeger(db(),
                                QStringLiteral("SELECT \"not\" FROM gunluknot WHERE tarih = :d"),
                                data::tarihdegeri::yaz(bugun))
                     .toString(),
                 QStringLiteral("Aşı günü"));
        auto *tarih = bul<QDateEdit>(QStringLiteral("JvDateTimePicker1"));
        // Moving the picker to tomorrow empties both the note and the appointment grid, and
        // returning to today reloads the saved text.
        tarih->setDate(bugun.addDays(1));
        QCOMPARE(not_->toPlainText(), QString());
        QCOMPARE(satirSayisi(QStringLiteral("JvDBUltimGrid1")), 0);
        tarih->setDate(bugun);
        QCOMPARE(not_->toPlainText(), QStringLiteral("Aşı günü"));
    }

    void yazdirOnizlemeAcar()
    {
        // This radio button selects the appointment list for printing, as the title checked below
        // shows.
        bul<QRadioButton>(QStringLiteral("RadioGroup1_1"))->setChecked(true);
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("yazdirBut")), Qt::LeftButton);
        // The preview is found as a child of the board by its type; its two data rows are the two
        // seeded appointments.
        auto *o = pano->findChild<common::RaporOnizleme *>();
        QVERIFY(o);
        QCOMPARE(o->windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Günlük Randevular"));
        QCOMPARE(o->duzen().tanim().baslik, QStringLiteral("GÜNÜN RANDEVULARI LİSTESİ"));
        QCOMPARE(o->duzen().tanim().veriSatiriSayisi(), 2);
        test::goruntuKaydet(o, QStringLiteral("tanamenuf-onizleme"));
        o->close();
    }

    void muayeneBasligiSiralar()
    {
        // A second examination at 16:00 and Yenile give two rows, with 08:15 first before the
        // header click.
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(bugun, QTime(16, 0)));
        pano->Yenile();
        auto *g = bul<QTableView>(QStringLiteral("bolumgrid2"));
        QCOMPARE(g->model()->index(0, 0).data().toString().right(5), QStringLiteral("08:15"));
        // Emits the header signal directly. The session flag turns true and 16:00 moves to the
        // top.
        g->horizontalHeader()->sectionClicked(1);
        QVERIFY(oturum->muayeneSiraYonu);
        QCOMPARE(g->model()->index(0, 0).data().toString().right(5), QStringLiteral("16:00"));
    }

    void izgaradaEnter()
    {
        auto *g = bul<QTableView>(QStringLiteral("JvDBUltimGrid1"));
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClick(g, Qt::Key_Return);
        // Return moves right past the hidden column 2, wraps from the last column, 8, to the next
        // row's column 0, and Shift+Return goes back the same way.
        QCOMPARE(g->currentIndex().column(), 3); // the hidden date is skipped
        g->setCurrentIndex(g->model()->index(0, 8));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex(), g->model()->index(1, 0));
        QTest::keyClick(g, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(g->currentIndex(), g->model()->index(0, 8));

        auto *muayeneler = bul<QTableView>(QStringLiteral("bolumgrid2"));
        muayeneler->setFocus();
        muayeneler->setCurrentIndex(muayeneler->model()->index(0, 4));
        QTest::keyClick(muayeneler, Qt::Key_Return);
        // With one examination row, Return on column 4 goes back to row 0, column 0.
        QCOMPARE(muayeneler->currentIndex(), muayeneler->model()->index(0, 0));
    }

    // Once the windows are wired, an item or key whose window this version does not have says
    // so when pressed; a window wired afterwards takes the item over.
    void yerTutucular()
    {
        int acildi = 0;
        // Wired before yerTutuculariKur, so this item keeps its own handler while the others get
        // the message.
        pano->gezinmeBagla(Tanamenuf::Gezinme::Randevular, [&] { ++acildi; });
        pano->yerTutuculariKur();
        auto *asi = bul<QPushButton>(QStringLiteral("asiKartlariItem"));
        QVERIFY(asi->isEnabled());
        QTest::mouseClick(asi, Qt::LeftButton);
        QTest::keyClick(pano.get(), Qt::Key_F12);
        // The unwired button and F12 each show the same message once, giving two texts.
        QCOMPARE(m->metinler(),
                 QStringList(2, QStringLiteral("Bu ekran bu sürümde henüz bulunmuyor.")));
        QVERIFY(bul<QPushButton>(QStringLiteral("bakBut"))->isEnabled());
        // The wired item's key opens it without adding a message.
        QTest::keyClick(pano.get(), Qt::Key_F9);
        QCOMPARE(acildi, 1);
        QCOMPARE(m->metinler().size(), 2);
        // Wiring after yerTutuculariKur replaces the message on the same button.
        pano->gezinmeBagla(Tanamenuf::Gezinme::AsiKartlari, [&] { ++acildi; });
        QTest::mouseClick(asi, Qt::LeftButton);
        QCOMPARE(acildi, 2);
        QCOMPARE(m->metinler().size(), 2);
    }

    void gezinme()
    {
        // Items whose windows are not in this version are disabled, and so are their keys.
        auto *randevular = bul<QPushButton>(QStringLiteral("randevularItem"));
        // Without yerTutuculariKur, unwired items and their related buttons stay disabled.
        QVERIFY(!randevular->isEnabled());
        QVERIFY(!bul<QPushButton>(QStringLiteral("listedenGetirBut"))->isEnabled());
        int acildi = 0;
        pano->gezinmeBagla(Tanamenuf::Gezinme::Randevular, [&] { ++acildi; });
        QVERIFY(randevular->isEnabled());
        QTest::mouseClick(randevular, Qt::LeftButton);
        QTest::keyClick(pano.get(), Qt::Key_F9);
        // Wiring enables the item, and both the click and F9 reach the same callback, giving 2.
        QCOMPARE(acildi, 2);

        // The pop-up menu carries the same commands in the order of their keys.
        QStringList menu;
        // Each action's text and shortcut are joined with one space; the expected order runs F2 to
        // F12.
        for (QAction *a : bul<QMenu>(QStringLiteral("anaPopup"))->actions())
            menu << a->text() + QLatin1Char(' ') + a->shortcut().toString();
        QCOMPARE(menu, (QStringList{"Kaydet F2", "Vazgeç F3", "Yazdır (Önizleme) F4",
                                    "Yeni Randevu F5", "Hasta Listeleri F6", "Yeni Hasta Girişi F7",
                                    "Muayene İşlemleri F8", "Randevular F9", "Kapat F10",
                                    "Aşı Kartları F11", "Günlük Raporlar F12"}));

        // A path that reaches a missing window anyway says so.
        QTest::mouseDClick(bul<QLineEdit>(QStringLiteral("kisinoedit")), Qt::LeftButton);
        // A double click in the number box still tries to open the missing protocol list and shows
        // its message.
        QCOMPARE(m->metinler(), QStringList{HizliGiris::protokolListesiYokMesaji()});

        OnBuroPencereleri pen;
        pen.protokolListesi = [&] { ++acildi; };
        // setPencereler wires the protocol list, and the item now calls it. The session records
        // Cagiran::Randevu as the caller.
        pano->setPencereler(pen);
        QTest::mouseClick(bul<QPushButton>(QStringLiteral("protokolListeleriItem")),
                          Qt::LeftButton);
        QCOMPARE(acildi, 3);
        QVERIFY(oturum->sicrapCagiran == common::Cagiran::Randevu);
    }

    void cikisVeKapanis()
    {
        QSignalSpy cikis(pano.get(), &Tanamenuf::cikisIstendi);
        QSignalSpy kapanis(pano.get(), &Tanamenuf::programKapatIstendi);
        // F10 emits cikisIstendi and hides the board without asking anything or emitting
        // programKapatIstendi.
        QTest::keyClick(pano.get(), Qt::Key_F10);
        QCOMPARE(cikis.size(), 1);
        QVERIFY(!pano->isVisible());

        pano->show();
        // close asks with Yes/No/Cancel buttons; Hayir refuses the close and emits nothing, while
        // Evet closes it and emits once.
        m->cevapla(Cevap::Hayir);
        QVERIFY(!pano->close());
        QCOMPARE(m->metinler(), QStringList{"Programı kapatmak istediğinize eminmisiniz?"});
        QCOMPARE(m->kayitlar().first().dugmeler, common::Dugmeler::EvetHayirIptal);
        QCOMPARE(kapanis.size(), 0);
        m->cevapla(Cevap::Evet);
        QVERIFY(pano->close());
        QCOMPARE(kapanis.size(), 1);

        // After an update download the board closes without asking.
        pano->show();
        // With cikisSerbest non-empty, close skips the question: the message count stays at 2 and
        // programKapatIstendi reaches 2 while cikisIstendi stays at 1.
        oturum->cikisSerbest = QStringLiteral("tamam");
        QVERIFY(pano->close());
        QCOMPARE(m->metinler().size(), 2);
        QCOMPARE(kapanis.size(), 2);
        QCOMPARE(cikis.size(), 1);
    }
};

// No per-engine loop here, so init builds TestPratigi with its default engine.
QTEST_MAIN(TanamenufTesti)
#include "tst_tanamenuf.moc"
