// The road of a visit through the real windows, offscreen: the board's lists with their
// pop-up menus hand the patient to the examination screen, which stores the examination and
// closes the loop on the board. Also the examination screen itself: the history list with its
// widening, sorting and tooltips, the hide rule, the prints' previews, keys and menus.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "common/tarih.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "exam/ui/tfrmmain.h"
#include "frontdesk/ui/tanamenuf.h"
#include "frontdesk/ziyaretdurumu.h"
#include "testdestek.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using common::Cevap;
using frontdesk::MuayeneDevri;
using frontdesk::Tanamenuf;

// Each test gets its own practice, session, notifier, board and examination screen from init(),
// wired the way start-up wires them. cleanup() then checks that no unscripted question was asked.
class MuayeneEkraniTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Scripted message boxes: answers queued with cevapla are used by the questions that follow,
    // and metinler records every text shown.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    std::unique_ptr<Tanamenuf> pano;
    std::unique_ptr<exam::TfrmMain> frm;
    // Taken once, when the test object is built, so every test compares against the same day.
    const QDate bugun = QDate::currentDate();

    QSqlDatabase db() const { return p->ana(); }
    // Stops the whole run with qFatal if the named child is missing, so a renamed widget fails
    // loudly instead of crashing on a null pointer.
    template <typename T> T *bul(QWidget *pencere, const QString &ad)
    {
        T *w = pencere->findChild<T *>(ad);
        if (!w)
            qFatal("no %s", qPrintable(ad));
        return w;
    }
    QTableView *izgara(const QString &ad) { return bul<QTableView>(pano.get(), ad); }
    // Shorthand for one value read through test::tekDeger on the main connection.
    QVariant deger(const QString &sql, const QVariant &d = {})
    {
        return test::tekDeger(db(), sql, d);
    }
    // The current row is set first because the menu actions work on the current row. The action is
    // looked up by object name inside the named menu and must exist and be enabled before it is
    // triggered.
    void menudenSec(const QString &izgaraAdi, int satir, const QString &menu, const QString &oge)
    {
        QTableView *g = izgara(izgaraAdi);
        g->setCurrentIndex(g->model()->index(satir, 0));
        QAction *a = bul<QMenu>(pano.get(), menu)->findChild<QAction *>(oge);
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }
    // A single click selects the row first; the double click at the same point then opens it.
    void ciftTikla(QTableView *g, int satir)
    {
        const QPoint yer = g->visualRect(g->model()->index(satir, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, yer);
    }
    // Pictures at the sizes of common screens (offscreen, "maximised" is the small test screen).
    void goruntu(const QString &ad)
    {
        // Leaves any maximised state so that resize takes effect. One picture is saved per width,
        // named like "tfrmmain-1366".
        frm->showNormal();
        for (QSize boyut : {QSize(1366, 768), QSize(1024, 740)}) {
            frm->resize(boyut);
            test::goruntuKaydet(frm.get(), ad + QStringLiteral("-%1").arg(boyut.width()));
        }
    }
    void randevuEkle(const QString &adi, QTime saat)
    {
        test::Ziyaret z;
        z.adi = adi;
        z.soyadi = QStringLiteral("Veli");
        z.saat = saat;
        // The day of the appointment is today at midnight; its time lives in saat.
        z.tarih = QDateTime(bugun, QTime(0, 0));
        test::ziyaretEkle(db(), QStringLiteral("randevu"), z);
    }

private slots:
    void init()
    {
        // A fresh SQLite practice for every test, so no test sees another's rows.
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        // Patient 100 is born on 2020-03-10; the age checks later compute from this date.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"), QDate(2020, 3, 10));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        // The logged-in doctor; the stored examinations take "Ayşe Kaya" from this name.
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        oturum->kullaniciAyarla(k);
        // The registry cursor is shared through the session, so sicil->bul moves the current
        // patient for both windows.
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();

        pano = std::make_unique<Tanamenuf>(db(), *oturum, *m, *bildirici);
        frm = std::make_unique<exam::TfrmMain>(db(), *oturum, *m, *bildirici);
        // The wiring the start-up code does.
        frontdesk::OnBuroPencereleri pen;
        // The board hands a patient to the examination screen through this hook.
        pen.muayeneEkrani = [this](const MuayeneDevri &d) { frm->devral(d); };
        pano->setPencereler(pen);
        pano->gezinmeBagla(Tanamenuf::Gezinme::MuayeneIslemleri, [this] { frm->onBurodanAc(); });
        // Coming back from the examination screen re-enables and shows the board.
        frm->setOnBuroyaDon([this] {
            pano->setEnabled(true);
            pano->show();
        });
        pano->resize(1280, 720);
        frm->resize(1366, 768);
        pano->show();
        // Prepared only after it is shown, as at start-up.
        pano->hazirla();
    }
    void cleanup()
    {
        // Checked before teardown, so a question that no test answered fails the test it came
        // from.
        QCOMPARE(m->beklenmeyenSorular(), 0);
        // The windows go before the cursor and the practice whose database they use.
        frm.reset();
        pano.reset();
        sicil.reset();
        p.reset();
    }

    void ziyaretinYolu()
    {
        // An appointment typed at the front desk.
        auto *no = bul<QLineEdit>(pano.get(), QStringLiteral("kisinoedit"));
        no->setText(QStringLiteral("100"));
        QTest::mouseClick(bul<QPushButton>(pano.get(), QStringLiteral("getirBut")), Qt::LeftButton);
        auto *tarih = bul<QLineEdit>(pano.get(), QStringLiteral("RTarihiEdit"));
        tarih->setFocus();
        tarih->setCursorPosition(0);
        // Only the digits are typed, from the start of the box, e.g. "15032024" for 15.03.2024.
        QTest::keyClicks(tarih, bugun.toString(QStringLiteral("ddMMyyyy")));
        auto *saat = bul<QLineEdit>(pano.get(), QStringLiteral("RSaatiEdit"));
        saat->setFocus();
        saat->setCursorPosition(0);
        // Stands for 09:05.
        QTest::keyClicks(saat, QStringLiteral("0905"));
        QTest::mouseClick(bul<QPushButton>(pano.get(), QStringLiteral("randevuyaKaydetBut")),
                          Qt::LeftButton);
        QCOMPARE(izgara(QStringLiteral("JvDBUltimGrid1"))->model()->rowCount(), 1);
        const int rid = deger(QStringLiteral("SELECT rid FROM randevu")).toInt();

        // The patient arrives: "Randevuya Geldi", then "Bekleyene Kaydet".
        menudenSec(QStringLiteral("JvDBUltimGrid1"), 0, QStringLiteral("randevuPopup"),
                   QStringLiteral("randevuyaGeldiItem"));
        // "Randevuya Geldi" fills the patient number and puts the appointment's rid into
        // randevunoEdit.
        QCOMPARE(no->text(), QStringLiteral("100"));
        QCOMPARE(bul<QLineEdit>(pano.get(), QStringLiteral("randevunoEdit"))->text(),
                 QString::number(rid));
        QTest::mouseClick(bul<QPushButton>(pano.get(), QStringLiteral("bekleyeneKaydetBut")),
                          Qt::LeftButton);
        // Saving to the waiting list marks the appointment with kGeldi, so it leaves the
        // appointment list and appears once among the waiting.
        QCOMPARE(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).toInt(),
                 frontdesk::durum::kGeldi);
        QCOMPARE(izgara(QStringLiteral("JvDBUltimGrid1"))->model()->rowCount(), 0);
        QCOMPARE(izgara(QStringLiteral("bekleyenGrid"))->model()->rowCount(), 1);
        const int bid = deger(QStringLiteral("SELECT rid FROM bekleyen")).toInt();

        // The doctor examines: the entry goes bold red and the examination screen starts one.
        menudenSec(QStringLiteral("bekleyenGrid"), 0, QStringLiteral("bekleyenPopup"),
                   QStringLiteral("bekleyenMuayeneYapItem"));
        QCOMPARE(deger(QStringLiteral("SELECT muayenekodu FROM bekleyen")).toInt(),
                 frontdesk::durum::kMuayenede);
        // The waiting entry under examination is drawn in red.
        QCOMPARE(izgara(QStringLiteral("bekleyenGrid"))
                     ->model()
                     ->index(0, 0)
                     .data(Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::red));
        // The handover shows and activates the examination screen; the checks below read the
        // fields it filled in.
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("adiEdit"))->text(),
                 QStringLiteral("Ali Can"));
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("bekleyennoEdit"))->text(),
                 QString::number(bid));
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("kisinoedit"))->text(),
                 QStringLiteral("100"));
        auto *sikayet = bul<QPlainTextEdit>(frm.get(), QStringLiteral("sikayetMemo"));
        sikayet->setFocus();
        // test::yaz is used because keyClicks would drop the Turkish letters.
        test::yaz(sikayet, QStringLiteral("Ateş, öksürük"));
        // F2 stores the examination.
        QTest::keyClick(frm.get(), Qt::Key_F2);

        // Stored with the doctor's name; the waiting entry is gone; the board lists it.
        QCOMPARE(deger(QStringLiteral("SELECT sikayetbulgu FROM muayene")).toString(),
                 QStringLiteral("Ateş, öksürük"));
        QCOMPARE(deger(QStringLiteral("SELECT doktoru FROM muayene")).toString(),
                 QStringLiteral("Ayşe Kaya"));
        // Storing removes the waiting entry and clears its number on the screen.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM bekleyen")).toInt(), 0);
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("bekleyennoEdit"))->text(), QString());
        QCOMPARE(bul<QLabel>(frm.get(), QStringLiteral("muayeneSayisiLabel"))->text(),
                 QStringLiteral("Muayene Sayısı: 1"));
        QCOMPARE(izgara(QStringLiteral("bekleyenGrid"))->model()->rowCount(), 0);
        // Column 1 of the board's examination list shows the patient's name and surname.
        QCOMPARE(izgara(QStringLiteral("bolumgrid2"))->model()->index(0, 1).data().toString(),
                 QStringLiteral("Ali Veli"));
        goruntu(QStringLiteral("tfrmmain"));

        // "Kapat": nothing is pending, so no question; back to the board.
        QTest::keyClick(frm.get(), Qt::Key_F10);
        QVERIFY(!frm->isVisible());
        QCOMPARE(m->metinler(), QStringList());
    }

    void randevudanDogrudanMuayene()
    {
        randevuEkle(QStringLiteral("Ali"), QTime(9, 0));
        pano->Yenile();
        const int rid = deger(QStringLiteral("SELECT rid FROM randevu")).toInt();
        // A double click on an appointment starts an examination straight away, and the board's
        // quick entry holds the appointment for editing.
        ciftTikla(izgara(QStringLiteral("JvDBUltimGrid1")), 0);
        QVERIFY(frm->isVisible());
        QVERIFY(pano->hizliGiris().randevuDuzenleniyor());
        frm->Kaydet();
        const int mid = deger(QStringLiteral("SELECT mid FROM muayene")).toInt();
        // The link runs both ways: the appointment's muayenekodu becomes the examination's mid,
        // and the examination records the appointment's rid in randevuno.
        QCOMPARE(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).toInt(), mid);
        QCOMPARE(deger(QStringLiteral("SELECT randevuno FROM muayene")).toInt(), rid);
        // The stored age is yasAyGun of the span from 2020-03-10 to today.
        QCOMPARE(deger(QStringLiteral("SELECT yas FROM muayene")).toDouble(),
                 common::yasHesapla(QDate(2020, 3, 10), bugun).yasAyGun());
        QCOMPARE(izgara(QStringLiteral("JvDBUltimGrid1"))->model()->rowCount(), 0);
        QVERIFY(!pano->hizliGiris().randevuDuzenleniyor());

        // "Muayene İşlemine Bak" shows the stored examination, not a new one.
        frm->hide();
        // A double click on a stored examination opens it in Gezinme rather than starting a new
        // one, and adds no row.
        ciftTikla(izgara(QStringLiteral("bolumgrid2")), 0);
        QVERIFY(frm->isVisible());
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Gezinme);
        QVERIFY(frm->islem().satirVar());
        // Only the date part is compared, since the box may carry a time after it.
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("tarihEdit"))->text().left(10),
                 common::tarihMetni(bugun));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 1);
        QCOMPARE(m->metinler(), QStringList());
    }

    void randevuGerceklestiSeciliSatiri()
    {
        // Times are 9 plus the name length: Ali at 12:00, Ayla and Aras both at 13:00.
        for (const char *adi : {"Ali", "Ayla", "Aras"})
            randevuEkle(QString::fromLatin1(adi), QTime(9 + int(qstrlen(adi)), 0));
        pano->Yenile();
        QTableView *g = izgara(QStringLiteral("JvDBUltimGrid1"));
        // The name in row 1 is read before acting, so the check holds whatever order the list
        // shows.
        const QString secilen = g->model()->index(1, 0).data().toString();
        m->cevapla(Cevap::Evet);
        menudenSec(QStringLiteral("JvDBUltimGrid1"), 1, QStringLiteral("randevuPopup"),
                   QStringLiteral("randevuGerceklestiItem"));
        // Only the selected row gets muayenekodu 999999; the other two stay NULL and stay listed.
        QCOMPARE(deger(QStringLiteral("SELECT hastaadi FROM randevu WHERE muayenekodu = 999999"))
                     .toString(),
                 secilen);
        QCOMPARE(
            deger(QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu IS NULL")).toInt(),
            2);
        QCOMPARE(g->model()->rowCount(), 2);
    }

    void randevuListesindeTusTutmayiBirakir()
    {
        randevuEkle(QStringLiteral("Ali"), QTime(9, 0));
        randevuEkle(QStringLiteral("Ayla"), QTime(10, 0));
        pano->Yenile();
        menudenSec(QStringLiteral("JvDBUltimGrid1"), 0, QStringLiteral("randevuPopup"),
                   QStringLiteral("randevuMuayeneYapItem"));
        // "Muayene Yap" from the appointment menu leaves the quick entry editing that appointment.
        QVERIFY(pano->hizliGiris().randevuDuzenleniyor());
        QTableView *g = izgara(QStringLiteral("JvDBUltimGrid1"));
        const QModelIndex once = g->currentIndex();
        // The first Down only ends the editing and leaves the current row where it was; the second
        // one moves to row 1.
        QTest::keyClick(g, Qt::Key_Down);
        QVERIFY(!pano->hizliGiris().randevuDuzenleniyor());
        QCOMPARE(g->currentIndex(), once);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), 1);
        // Hiding with a new examination open asks to save it. Answered No, it is dropped, and this
        // is the only question of the test.
        m->cevapla(Cevap::Hayir);
        frm->hide(); // the new examination is dropped
        QCOMPARE(m->metinler(), QStringList{"İşlenen bilgiler kayıt edilsinmi?"});
    }

    void gizlemeKurali()
    {
        sicil->bul(QStringLiteral("100"));
        frm->onBurodanAc();
        QVERIFY(frm->isVisible());
        // "Kapat" with a pending examination asks first; No stays.
        m->cevapla(Cevap::Hayir);
        // "Kapat" with a pending examination asks to leave without saving. No keeps the window
        // open, and the question shows no icon.
        QTest::mouseClick(bul<QPushButton>(frm.get(), QStringLiteral("kapatBut")), Qt::LeftButton);
        QVERIFY(frm->isVisible());
        QCOMPARE(m->sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilmeden çıkılsınmı?"));
        QCOMPARE(m->kayitlar().last().simge, common::Simge::Yok);
        // Hidden any other way, Yes stores it.
        m->cevapla(Cevap::Evet);
        // Hiding the window any other way asks to save instead. Yes stores it, and the board lists
        // it.
        frm->hide();
        QCOMPARE(m->sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 1);
        QCOMPARE(izgara(QStringLiteral("bolumgrid2"))->model()->rowCount(), 1);
        // No drops it.
        frm->onBurodanAc();
        m->cevapla(Cevap::Hayir);
        frm->hide();
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 1);
        QVERIFY(!frm->islem().bekliyor());
    }

    void gecmisListesi()
    {
        // Inserted out of date order (3, 20, 10 January). The first row then shows the 20th, so
        // the list is newest first.
        for (int gun : {3, 20, 10})
            test::muayeneEkle(db(), QStringLiteral("100"),
                              QDateTime(QDate(2023, 1, gun), QTime(9, 0)));
        // Only the examination of 20 January gets the note, since it is the only one after the
        // 15th.
        data::Sorgu(db(), QStringLiteral("UPDATE muayene SET \"not\" = 'Üç gündür ateşi var' "
                                         "WHERE tarih > :d"))
            .bagla(QStringLiteral(":d"),
                   data::tarihdegeri::yaz(QDateTime(QDate(2023, 1, 15), QTime(0, 0))))
            .calistir(QStringLiteral("test"));
        // Another patient's examination, which must not appear among patient 100's three rows.
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Can"), QStringLiteral("Er"));
        test::muayeneEkle(db(), QStringLiteral("101"), QDateTime(QDate(2023, 2, 1), QTime(9, 0)));
        sicil->bul(QStringLiteral("100"));
        frm->show();
        auto *g = bul<QTableView>(frm.get(), QStringLiteral("gecmisGrid"));
        QCOMPARE(g->model()->rowCount(), 3);
        // "Tarih - Saat" shows the time as well.
        QCOMPARE(g->model()->index(0, 0).data().toString(), QStringLiteral("20.01.2023-09:00"));
        QCOMPARE(g->columnWidth(0), 120);
        QCOMPARE(g->columnWidth(1), 50);
        QCOMPARE(g->columnWidth(6), 190);
        QCOMPARE(g->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Tanı"));

        // Widening: one box at a time; a cleared box narrows the rows to 17, not 20.
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 20);
        auto *genislet = bul<QCheckBox>(frm.get(), QStringLiteral("genisletCheck"));
        auto *daha = bul<QCheckBox>(frm.get(), QStringLiteral("dahaGenisletCheck"));
        QTest::mouseClick(genislet, Qt::LeftButton);
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 41);
        QTest::mouseClick(daha, Qt::LeftButton);
        QVERIFY(!genislet->isChecked());
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 61);
        QTest::mouseClick(daha, Qt::LeftButton);
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 17);

        // The tooltip is the whole text of the current cell in a text column.
        g->setFocus();
        // The current cell is row 0 (the 20th, with the note) in column 6. The mouse rests over
        // another row, yet the tooltip shows the current cell's full text for 30 seconds.
        g->setCurrentIndex(g->model()->index(0, 6));
        QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(1, 2)).center());
        QCOMPARE(g->toolTip(), QStringLiteral("Üç gündür ateşi var"));
        QCOMPARE(g->toolTipDuration(), 30000);
        // "Detay" of the menu applies the same rule.
        g->setCurrentIndex(g->model()->index(0, 1));
        bul<QMenu>(frm.get(), QStringLiteral("frmMainPopup"))
            ->findChild<QAction *>(QStringLiteral("detayEylemi"))
            ->trigger();
        QCOMPARE(g->toolTip(), QString());
        genislet->setFocus();
        QCOMPARE(g->toolTipDuration(), 5000);

        // A title click sorts by date, ascending first.
        g->horizontalHeader()->sectionClicked(5);
        QCOMPARE(g->model()->index(0, 0).data().toString(), QStringLiteral("03.01.2023-09:00"));
        // The list follows the current patient, moved from anywhere.
        sicil->bul(QStringLiteral("101"));
        QCOMPARE(g->model()->rowCount(), 1);
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("protokolNoEdit"))->text(),
                 QStringLiteral("101"));
        goruntu(QStringLiteral("tfrmmain-gecmis"));
        QCOMPARE(m->metinler(), QStringList());
    }

    void yazdirmaOnizlemeleri()
    {
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 3), QTime(9, 0)));
        sicil->bul(QStringLiteral("100"));
        frm->onBurodanAc();
        // Clicks a print button and returns the preview's window title and layout title, or an
        // empty pair when no preview opened. After closing, deferred deletions are run so that the
        // next click cannot find the old preview.
        const auto onizleme = [this](const QString &dugme) {
            QTest::mouseClick(bul<QPushButton>(frm.get(), dugme), Qt::LeftButton);
            auto *o = frm->findChild<common::RaporOnizleme *>(QStringLiteral("muayeneOnizleme"));
            if (!o)
                return std::pair<QString, QString>();
            const auto sonuc = std::pair(o->windowTitle(), o->duzen().tanim().baslik);
            o->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sonuc;
        };
        using Cift = std::pair<QString, QString>;
        // The new examination's prints need no question.
        QCOMPARE(onizleme(QStringLiteral("yazdir1But")),
                 Cift("Vexalo Rapor Önizleme - Protokol Takip Kartları", "MUAYENE RAPORU"));
        QCOMPARE(onizleme(QStringLiteral("yazdir2But")),
                 Cift("Vexalo Rapor Önizleme - Hasta Takip Kartları", "HASTA RAPORU"));
        QCOMPARE(m->metinler(), QStringList());
        // The list's prints ask about the pending examination; No prints nothing.
        m->cevapla(Cevap::Hayir);
        QCOMPARE(onizleme(QStringLiteral("listeYazdir1But")), Cift());
        m->cevapla(Cevap::Evet);
        QCOMPARE(onizleme(QStringLiteral("listeYazdir2But")),
                 Cift("Vexalo Rapor Önizleme - Protokol Takip Kartları", "HASTA TAKİP RAPORU"));
        QCOMPARE(m->metinler().size(), 2);
    }

    // The unsaved-changes question before "Getir", "Yeni", "Gelişim Grafiği" and "Protokol
    // Detay": for the first two only a change counts (a freshly started examination is one),
    // for the other two also a row opened for correction. Nothing typed after a stored or
    // looked-at examination asks nothing; the focus passing through the date of a row opened
    // for correction (an older row without a stored age) changes nothing; the search text
    // typed before stays.
    void kaydedilmemisSorusu_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("sorar");
        // degisiklik counts only a change; duzenleme also counts a row opened for correction. A
        // new examination is both.
        const struct {
            const char *durum;
            bool degisiklik, duzenleme;
        } durumlar[] = {{"yeni muayene", true, true},
                        {"saklanmış muayene", false, false},
                        {"bakılan muayene", false, false},
                        {"yazılmadan düzeltilen", false, true},
                        {"yazılarak düzeltilen", true, true}};
        for (const auto &d : durumlar)
            for (const char *dugme :
                 {"getirBut", "yeniBut", "gelisimGrafigiBut", "protokolDetayBut"}) {
                // Getir and Yeni ask on degisiklik, the other two on duzenleme. For example
                // "yazılmadan düzeltilen" asks before Gelişim Grafiği but not before Getir. Five
                // states times four buttons give 20 rows.
                const bool yalnizDegisiklik =
                    qstrcmp(dugme, "getirBut") == 0 || qstrcmp(dugme, "yeniBut") == 0;
                QTest::addRow("%s, %s", d.durum, dugme)
                    << QString::fromUtf8(d.durum) << QString::fromLatin1(dugme)
                    << (yalnizDegisiklik ? d.degisiklik : d.duzenleme);
            }
    }
    void kaydedilmemisSorusu()
    {
        QFETCH(QString, durum);
        QFETCH(QString, dugme);
        QFETCH(bool, sorar);
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Can"), QStringLiteral("Er"));
        // Patient 100 has one stored examination, for the correction and looked-at states.
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 3), QTime(9, 0)));
        // Counts how often any of the three hooked windows is opened.
        int acilan = 0;
        frm->setProtokolListesiAc([&](QWidget *) { ++acilan; });
        frm->setSicilKartiAc([&](QWidget *) { ++acilan; });
        frm->setGelisimGrafigiAc([&](QDate) {
            ++acilan;
            return false;
        });
        sicil->bul(QStringLiteral("100"));
        // The states are built as follows: a new examination; one stored with F2 (a second row);
        // or one opened for viewing with muayeneyeBak.
        if (durum == QStringLiteral("yeni muayene")) {
            frm->onBurodanAc();
        } else if (durum == QStringLiteral("saklanmış muayene")) {
            frm->onBurodanAc();
            QVERIFY(QTest::qWaitForWindowActive(frm.get()));
            QTest::keyClick(frm.get(), Qt::Key_F2);
        } else {
            frm->muayeneyeBak(QStringLiteral("100"));
        }
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        // Both correction states press Düzelt; only the "yazılarak" one then types into the
        // diagnosis.
        if (durum.endsWith(QStringLiteral("düzeltilen")))
            frm->duzeltClick();
        if (durum == QStringLiteral("yazılarak düzeltilen")) {
            auto *tani = bul<QPlainTextEdit>(frm.get(), QStringLiteral("taniMemo"));
            tani->setFocus();
            test::yaz(tani, QStringLiteral("Otit"));
        }
        QVERIFY(frm->isVisible() && frm->isEnabled());
        // Building a state must itself ask nothing.
        QCOMPARE(m->metinler(), QStringList());

        // The doctor types the next patient's number, then presses the button.
        auto *kisino = bul<QLineEdit>(frm.get(), QStringLiteral("kisinoedit"));
        kisino->setFocus();
        kisino->selectAll();
        test::yaz(kisino, QStringLiteral("101"));
        const QString soru = QStringLiteral("İşlenen bilgiler kayıt edilmeden çıkılsınmı?");
        // No is queued only when a question is expected, and the next check demands exactly that
        // one question or none.
        if (sorar)
            m->cevapla(Cevap::Hayir);
        QTest::mouseClick(bul<QPushButton>(frm.get(), dugme), Qt::LeftButton);
        QCOMPARE(m->metinler(), sorar ? QStringList{soru} : QStringList());
        if (sorar) {
            // "Hayır": nothing happens, the typing stays, and the question comes again.
            QCOMPARE(acilan, 0);
            QCOMPARE(kisino->text(), QStringLiteral("101"));
            QVERIFY(frm->islem().bekliyor());
            m->cevapla(Cevap::Evet);
            QTest::mouseClick(bul<QPushButton>(frm.get(), dugme), Qt::LeftButton);
            QCOMPARE(m->metinler().size(), 2);
        }
        // The action goes on: Getir takes the number typed; the others open their windows.
        if (dugme == QStringLiteral("getirBut")) {
            QCOMPARE(frm->islem().baslik().hastaKodu, QStringLiteral("101"));
            QCOMPARE(kisino->text(), QStringLiteral("101"));
        } else {
            QCOMPARE(acilan, 1);
        }
        // Only the stored state adds a row; in the other states nothing gets saved on the way.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(),
                 durum == QStringLiteral("saklanmış muayene") ? 2 : 1);
        // The other buttons leave the screen disabled while their window counts as open; it is
        // re-enabled so the hide below can ask its question.
        if (dugme != QStringLiteral("getirBut"))
            frm->setEnabled(true);
        // Hiding answered No drops anything pending, and the recorded messages are cleared before
        // cleanup.
        m->cevapla(Cevap::Hayir);
        frm->hide();
        m->temizle();
    }

    // What is typed into the search bar is the search: a name typed over the current
    // patient's fetches that name, not the number Başla left beside it, and a number that is
    // not found does not fall back to the names Başla left; the question on the way keeps it.
    void aramaMetniKalir_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("soyadi");
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<QString>("hasta"); // the patient on the screen afterwards
        QTest::addColumn<bool>("yeniMuayene");
        // The rows, in order: name and surname typed over the current patient fetch patient 101;
        // number 999 finds no one, so the second question is answered No and patient 100 stays;
        // number 101 fetches that patient.
        QTest::newRow("ad ve soyad") << "FirmaAdiEdit"
                                     << "Can"
                                     << "Er" << QList<Cevap>{Cevap::Evet} << "101" << true;
        QTest::newRow("bulunmayan numara, listeye gitmeden")
            << "kisinoedit"
            << "999" << QString() << QList<Cevap>{Cevap::Evet, Cevap::Hayir} << "100" << false;
        QTest::newRow("numara") << "kisinoedit"
                                << "101" << QString() << QList<Cevap>{Cevap::Evet} << "101" << true;
    }
    void aramaMetniKalir()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(QString, soyadi);
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(QString, hasta);
        QFETCH(bool, yeniMuayene);
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Can"), QStringLiteral("Er"));
        sicil->bul(QStringLiteral("100"));
        frm->onBurodanAc();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        // Replaces the whole content of the named box with the text, typed key by key.
        const auto yaz = [this](const QString &ad, const QString &metin) {
            auto *k = bul<QLineEdit>(frm.get(), ad);
            k->setFocus();
            k->selectAll();
            test::yaz(k, metin);
        };
        yaz(kutu, metin);
        // The surname box is filled only for the row that searches by name.
        if (!soyadi.isEmpty())
            yaz(QStringLiteral("FirmaAdi2Edit"), soyadi);
        // Answers are queued in the order the questions will come.
        for (Cevap c : cevaplar)
            m->cevapla(c);
        QTest::mouseClick(bul<QPushButton>(frm.get(), QStringLiteral("getirBut")), Qt::LeftButton);
        // The first question is always the one about leaving the pending new examination, and
        // exactly one question is asked per queued answer.
        QCOMPARE(m->metinler().first(),
                 QStringLiteral("İşlenen bilgiler kayıt edilmeden çıkılsınmı?"));
        QCOMPARE(m->metinler().size(), cevaplar.size());
        QCOMPARE(frm->islem().baslik().hastaKodu, hasta);
        QCOMPARE(frm->islem().durum() == exam::MuayeneIslemi::Durum::Ekleme, yeniMuayene);
        // When nothing was fetched, the screen keeps the text typed in the search box so it can be
        // corrected.
        if (!yeniMuayene) // nothing was fetched: the typing stays to be corrected
            QCOMPARE(bul<QLineEdit>(frm.get(), kutu)->text(), metin);
        m->temizle();
    }

    void pencereTuslarVeMenu()
    {
        sicil->bul(QStringLiteral("100"));
        frm->onBurodanAc();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        // The title and the two key hint lines are compared character for character, including the
        // double spaces around Ctrl+Del.
        QCOMPARE(frm->windowTitle(), QStringLiteral("Vexalo Pedivo - Muayene İşlemleri"));
        QCOMPARE(bul<QLabel>(frm.get(), QStringLiteral("durumMetni1"))->text(),
                 QStringLiteral("F2 Sakla - F3 Vazgeç - F4 Tümünü Yazdır - F5 Yeni - F8 Aşı - "
                                "F10 Kapat - F12 Randevu -  Ctrl+Del  Sil - Ctrl+A Rapor "));
        QCOMPARE(bul<QLabel>(frm.get(), QStringLiteral("durumMetni2"))->text(),
                 QStringLiteral("Ctrl+H Hesap - F9 Gelişim Grafiği"));
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("dogumBilgisiEdit"))->text(),
                 QStringLiteral("//"));
        // The shown age is computed from the birth date given in init and today.
        QCOMPARE(bul<QLineEdit>(frm.get(), QStringLiteral("yasneedit"))->text(),
                 common::yasHesapla(QDate(2020, 3, 10), bugun).yilAyGunMetni());
        QVERIFY(!bul<QPushButton>(frm.get(), QStringLiteral("baslaBut"))->isVisible());
        // Windows of later versions, and those not connected, are disabled.
        for (const char *ad :
             {"gelisimGrafigiBut", "asiBut", "hesapBut", "raporBut", "tetkiklerBut", "receteBut",
              "kasaBut", "yeniBut", "protokolDetayBut"})
            QVERIFY2(!bul<QWidget>(frm.get(), QString::fromLatin1(ad))->isEnabled(), ad);
        QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("randevuBut"))->isEnabled());

        int sicilAcildi = 0;
        frm->setSicilKartiAc([&](QWidget *) { ++sicilAcildi; });
        QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("protokolDetayBut"))->isEnabled());
        // F11 asks about the new examination, then opens the card and waits for it.
        m->cevapla(Cevap::Evet);
        // F11 first asks about the new examination, then opens the card, marks the examination
        // screen as its caller and disables the screen until geriDon.
        QTest::keyClick(frm.get(), Qt::Key_F11);
        QCOMPARE(sicilAcildi, 1);
        QVERIFY(oturum->ozlukCagiran == common::Cagiran::Muayene);
        QVERIFY(!frm->isEnabled());
        frm->geriDon(); // the card closed
        QVERIFY(frm->isEnabled());
        // After the card closes, the new examination is still being added.
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Ekleme);

        // Enter moves on from a one-line box; a text field keeps it.
        auto *kilo = bul<QLineEdit>(frm.get(), QStringLiteral("kiloEdit"));
        kilo->setFocus();
        // Enter in the weight box moves the focus to the height box.
        QTest::keyClick(kilo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("boyEdit"));

        // The menu is flattened: each top entry's text, then each sub-entry indented by two spaces
        // with its shortcut. An entry without a shortcut keeps a trailing space, as in "Muayene
        // Listesi Yazdır ".
        QStringList menu;
        for (QAction *a : bul<QMenu>(frm.get(), QStringLiteral("frmMainPopup"))->actions()) {
            menu << a->text();
            if (a->menu())
                for (QAction *alt : a->menu()->actions())
                    menu << QStringLiteral("  ") + alt->text() + QLatin1Char(' ') +
                                alt->shortcut().toString();
        }
        QCOMPARE(
            menu,
            (QStringList{"Genel İşlemler", "  Hasta Sicil Kayıtları F11", "  Randevu İşlemleri F12",
                         "  Çıkış F10", "Girişler", "  Sakla F2", "  Vazgeç F3",
                         "  Yeni Hasta İşlemi F5", "  Aşı Girişi F8", "  Hesap Ctrl+H", "Raporlar",
                         "  Muayene Listesi Yazdır ", "  Genel Rapor Ctrl+A", "  Tümünü Yazdır F4",
                         "Aşı Gir", "Düzelt", "Detay", "Bu Satırı Sil"}));
        goruntu(QStringLiteral("tfrmmain-yeni"));

        // The board with a list's menu.
        randevuEkle(QStringLiteral("Ayla"), QTime(10, 30));
        pano->Yenile();
        auto *randevuMenusu = bul<QMenu>(pano.get(), QStringLiteral("randevuPopup"));
        QStringList ogeler;
        for (QAction *a : randevuMenusu->actions())
            ogeler << a->text();
        QCOMPARE(ogeler, (QStringList{"Randevuya Geldi", "Randevuyu Değiştir", "Randevuyu Sil",
                                      "Muayene Yap", "Randevu Gerçekleşti"}));
        test::goruntuKaydet(pano.get(), QStringLiteral("pano"));
        // Opened at a point on the board only so that its picture can be saved, then closed again.
        randevuMenusu->popup(pano->mapToGlobal(QPoint(400, 400)));
        test::goruntuKaydet(randevuMenusu, QStringLiteral("pano-randevu-menusu"));
        randevuMenusu->close();
    }
};

// One application and one test object for the run, with init and cleanup around every test
// function.
QTEST_MAIN(MuayeneEkraniTesti)
#include "tst_muayeneekrani.moc"
