// The prescription window through the real windows, offscreen: it keeps the examination it was
// opened for against another patient's and follows the rows of its patient's history, adds
// lines only to a stored examination, keeps and prints the lines in the
// order they were typed, deletes after two answers, asks about a pending line on closing, and
// prints "REÇETE" with the examination's diagnosis and date and the child's age, weight and
// allergies.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "exam/ui/izgaragorunumu.h"
#include "exam/ui/tfrmmain.h"
#include "prescriptions/ui/trecetef.h"
#include "testdestek.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using common::Cevap;

// Each test slot gets a fresh practice database, session and pair of windows from init and loses
// them in cleanup, so no test sees another test's rows, queued answers or open windows.
class ReceteTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Scripted message source: answers queued with cevapla are used by the windows' questions,
    // metinler and sonMetin give back the texts asked, and cleanup requires beklenmeyenSorular to
    // be zero.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    // Both windows hold db, oturum, m and bildirici by reference, so those must outlive them;
    // cleanup resets the windows first for that reason.
    std::unique_ptr<exam::TfrmMain> frm;
    std::unique_ptr<prescriptions::TreceteF> recete;
    // mid of patient 100's seeded examination, set in init; stays -1 until then.
    int ilkMuayene = -1;

    // The practice's main connection, which every query helper and both windows use.
    QSqlDatabase db() const { return p->ana(); }
    QVariant deger(const QString &sql, const QVariant &d = {})
    {
        return test::tekDeger(db(), sql, d);
    }
    QStringList ilaclar()
    {
        // Ordering by rrid is what lets tests compare stored lines against the typed order;
        // without ORDER BY the row order of a SELECT is unspecified.
        data::Sorgu s(db(), QStringLiteral("SELECT ilacadi FROM recete ORDER BY rrid"));
        s.calistir(QStringLiteral("test"));
        QStringList l;
        while (s.sonraki())
            l << s.deger(0).toString();
        return l;
    }
    template <typename T> T *bul(QWidget *w, const QString &ad)
    {
        T *c = w->findChild<T *>(ad);
        // qFatal ends the whole run instead of failing one check, because the callers dereference
        // the result at once.
        if (!c)
            qFatal("no %s", qPrintable(ad));
        return c;
    }
    void tikla(QWidget *w, const QString &ad)
    {
        QTest::mouseClick(bul<QPushButton>(w, ad), Qt::LeftButton);
    }
    exam::IzgaraGorunumu *izgara()
    {
        // Looked up by object name on each call, so it always reflects the current recete window.
        return bul<exam::IzgaraGorunumu>(recete.get(), QStringLiteral("receteGrid"));
    }
    // Types into a cell as the user does: the key opens the editor, Enter leaves it.
    void hucreyeYaz(int satir, int sutun, const QString &metin)
    {
        exam::IzgaraGorunumu *g = izgara();
        // The editor is found through QApplication::focusWidget below, which is the grid's editor
        // only once the window is active, hence the wait.
        recete->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(recete.get()));
        g->setCurrentIndex(g->model()->index(satir, sutun));
        g->edit(g->currentIndex());
        QWidget *editor = QApplication::focusWidget();
        // Guards against typing into a widget of another window when focus did not land in the
        // grid.
        QVERIFY(editor && g->isAncestorOf(editor));
        test::yaz(editor, metin);
        // Return commits the editor; satirlarGirildigiSiradaKalir also relies on it moving the
        // cursor to the next column.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void muayeneyiAc(const QString &kod)
    {
        // Moves the register cursor to the patient, then reloads the examination screen's history,
        // which the history rows and the prescription button are expected to follow.
        QVERIFY(sicil->bul(kod));
        frm->gecmisiYenile();
    }

private slots:
    void init()
    {
        // A new practice per test, so counts such as "two examinations" hold at the start of every
        // slot.
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        // Born 20.03.2021: against the examination on 15.05.2023 that is 2 years to 20.03.2023, 1
        // month to 20.04.2023 and 25 days to 15.05.2023, the "2 yıl 1 ay 25 gün" receteCiktisi
        // expects.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        {}, QDate(2021, 3, 20));
        test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Ece"), QStringLiteral("Ak"));
        // The allergy set here is what the printed prescription must show.
        data::Sorgu(db(), QStringLiteral("UPDATE hastasicil SET alerji = 'Penisilin', cinsiyeti "
                                         "= 'Erkek' WHERE hasta_kodu = '100'"))
            .calistir(QStringLiteral("test"));
        // Shown in the window header as "15.05.2023-10:15".
        test::muayeneEkle(db(), QStringLiteral("100"),
                          QDateTime(QDate(2023, 5, 15), QTime(10, 15)));
        test::muayeneEkle(db(), QStringLiteral("200"), QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
        // Selecting by patient code gives one row because patient 100 has exactly one examination
        // at this point.
        ilkMuayene =
            deger(QStringLiteral("SELECT mid FROM muayene WHERE hastakodu = '100'")).toInt();
        // Diagnosis and weight 12.5 are expected in the print, the weight as "12,5 kg" with a
        // decimal comma.
        data::Sorgu(db(), QStringLiteral("UPDATE muayene SET tani = 'Akut otitis media', kilo = "
                                         "12.5 WHERE mid = :d"))
            .bagla(QStringLiteral(":d"), ilkMuayene)
            .calistir(QStringLiteral("test"));

        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        // The firm name, address and the two numbers are checked in the print's footer as "Tel:
        // 2163334455 Fax: 2163334456".
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
        k.firmatel = QStringLiteral("2163334455");
        k.firmafax = QStringLiteral("2163334456");
        oturum->kullaniciAyarla(k);
        sicil = std::make_unique<data::SicilImleci>(db());
        // The session keeps a pointer to the register, so cleanup destroys sicil only after both
        // windows.
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();
        frm = std::make_unique<exam::TfrmMain>(db(), *oturum, *m, *bildirici);
        recete = std::make_unique<prescriptions::TreceteF>(db(), *oturum, *m, *bildirici);
        // The wiring the start-up code does.
        recete->islem().setMuayeneKaydedici([this](const exam::MuayeneBaglami &b) {
            // Storing before adding goes through the examination screen's own operation, which is
            // why answering Evet in yeniMuayeneOnceKaydedilir adds a row to muayene.
            return exam::MuayeneBaglami::kaydet(frm->islem(), b);
        });
        // receteBut on the examination screen opens the prescription window with the screen's
        // current examination.
        frm->setReceteAc([this](const exam::MuayeneBaglami &b) { recete->ac(b); });
        // History row changes reach the prescription window through izle, exercised by
        // gecmisSatiriniIzler.
        QObject::connect(frm.get(), &exam::TfrmMain::gecmisSatiriSecildi, recete.get(),
                         &prescriptions::TreceteF::izle);
        frm->resize(1366, 768);
        frm->show();
    }
    void cleanup()
    {
        // Checked before teardown so a question nobody queued an answer for fails the test that
        // raised it.
        QCOMPARE(m->beklenmeyenSorular(), 0);
        // Windows go before the register and the database they use.
        recete.reset();
        frm.reset();
        sicil.reset();
        p.reset();
    }

    void pencereAcildigiMuayeneyeYazar()
    {
        muayeneyiAc(QStringLiteral("100"));
        QVERIFY(bul<QPushButton>(frm.get(), QStringLiteral("receteBut"))->isEnabled());
        tikla(frm.get(), QStringLiteral("receteBut"));
        QVERIFY(recete->isVisible());
        QCOMPARE(recete->windowTitle(), QStringLiteral("Vexalo Pedivo - Reçete Girişi"));
        const QString baslik = bul<QLabel>(recete.get(), QStringLiteral("baglamLabel"))->text();
        QVERIFY2(baslik.contains(QStringLiteral("15.05.2023-10:15")) &&
                     baslik.contains(QStringLiteral("Ali Can Veli")),
                 qPrintable(baslik));

        // The screen and the register move to another patient and start a new examination.
        muayeneyiAc(QStringLiteral("200"));
        // Starts a new, unstored examination for patient 200 while the prescription window still
        // holds patient 100's.
        frm->Basla();
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Ekleme);

        tikla(recete.get(), QStringLiteral("ekleBut"));
        hucreyeYaz(0, prescriptions::ReceteIslemi::IlacAdi, QStringLiteral("Amoksisilin"));
        tikla(recete.get(), QStringLiteral("saklaBut"));
        QCOMPARE(m->metinler(), QStringList()); // the window's examination is stored: no question
        // The line is tied to the window's examination, not to the examination screen's new one.
        QCOMPARE(deger(QStringLiteral("SELECT muayeneno FROM recete")).toInt(), ilkMuayene);
        QCOMPARE(deger(QStringLiteral("SELECT hastakodu FROM recete")).toString(),
                 QStringLiteral("100"));
        // The screen's new examination is left as it was.
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Ekleme);
        // Still the two seeded examinations: storing the line did not store patient 200's pending
        // examination.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 2);
    }

    void yeniMuayeneOnceKaydedilir()
    {
        muayeneyiAc(QStringLiteral("100"));
        // A new examination for patient 100 that is not yet stored, so the window header flags it
        // as "kaydedilmedi".
        frm->Basla();
        tikla(frm.get(), QStringLiteral("receteBut"));
        QVERIFY(bul<QLabel>(recete.get(), QStringLiteral("baglamLabel"))
                    ->text()
                    .contains(QStringLiteral("kaydedilmedi")));

        // No: nothing is added, nothing stored, the examination stays pending.
        m->cevapla(Cevap::Hayir);
        tikla(recete.get(), QStringLiteral("ekleBut"));
        QCOMPARE(m->sonMetin(), QStringLiteral("Bu işlemden önce muayene bilgilerini kayıt "
                                               "etmelisiniz! Bilgileri şimdi kayıt etmek "
                                               "istermisiniz?"));
        // With Hayir the grid gets no row.
        QCOMPARE(izgara()->model()->rowCount(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 2);
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Ekleme);

        // Yes: the examination is stored and the line belongs to it.
        m->cevapla(Cevap::Evet);
        tikla(recete.get(), QStringLiteral("ekleBut"));
        // Evet stored the pending examination through the kaydedici set in init, giving a third
        // row.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 3);
        // The newest mid is taken as that of the examination just stored.
        const int yeni = deger(QStringLiteral("SELECT max(mid) FROM muayene")).toInt();
        hucreyeYaz(0, prescriptions::ReceteIslemi::IlacAdi, QStringLiteral("Parasetamol"));
        tikla(recete.get(), QStringLiteral("saklaBut"));
        QCOMPARE(deger(QStringLiteral("SELECT muayeneno FROM recete")).toInt(), yeni);
        QCOMPARE(deger(QStringLiteral("SELECT hastakodu FROM recete")).toString(),
                 QStringLiteral("100"));
        // Once stored, the header no longer flags the examination.
        QVERIFY(!bul<QLabel>(recete.get(), QStringLiteral("baglamLabel"))
                     ->text()
                     .contains(QStringLiteral("kaydedilmedi")));
    }

    // The window follows the row chosen in the patient's history: that examination's lines,
    // a pending line settled first; another patient's examination is never taken.
    void gecmisSatiriniIzler()
    {
        // A second, newer examination for patient 100, so the history has two rows for him.
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 8, 1), QTime(11, 0)));
        const int ikinci = deger(QStringLiteral("SELECT max(mid) FROM muayene")).toInt();
        // One line per examination, so the grid's first drug name shows which examination is
        // loaded.
        for (const auto &[mid, ilac] :
             {std::pair{ilkMuayene, "Amoksisilin"}, std::pair{ikinci, "Parasetamol"}})
            data::Sorgu(db(), QStringLiteral("INSERT INTO recete (muayeneno, hastakodu, ilacadi) "
                                             "VALUES (:m, '100', :i)"))
                .bagla(QStringLiteral(":m"), mid)
                .bagla(QStringLiteral(":i"), QString::fromLatin1(ilac))
                .calistir(QStringLiteral("test"));
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut")); // the newest examination
        const auto baslik = [this] {
            return bul<QLabel>(recete.get(), QStringLiteral("baglamLabel"))->text();
        };
        // Reads the first row's column 1, the text these assertions compare with drug names.
        const auto ilk = [this] { return izgara()->model()->index(0, 1).data().toString(); };
        QVERIFY2(baslik().contains(QStringLiteral("01.08.2023")), qPrintable(baslik()));
        QCOMPARE(ilk(), QStringLiteral("Parasetamol"));

        auto *gecmis = bul<QTableView>(frm.get(), QStringLiteral("gecmisGrid"));
        // Row 1 is the older examination (15.05.2023); row 0 is the newer one, as the earlier
        // header check shows.
        gecmis->setCurrentIndex(gecmis->model()->index(1, 0));
        QVERIFY2(baslik().contains(QStringLiteral("15.05.2023")), qPrintable(baslik()));
        QCOMPARE(izgara()->model()->rowCount(), 1);
        QCOMPARE(ilk(), QStringLiteral("Amoksisilin"));

        // A line typed and not stored is asked about before the window moves on.
        tikla(recete.get(), QStringLiteral("ekleBut"));
        // Row 1, because row 0 already holds Amoksisilin.
        hucreyeYaz(1, prescriptions::ReceteIslemi::IlacAdi, QStringLiteral("Vitamin D"));
        // Answers the save question raised when the history selection moves away from a pending
        // line.
        m->cevapla(Cevap::Evet);
        gecmis->setCurrentIndex(gecmis->model()->index(0, 0));
        QCOMPARE(m->metinler(), QStringList{"İşlenen bilgiler kayıt edilsinmi?"});
        // The pending line is stored to the examination the window held when it was typed, not to
        // the newly chosen one.
        QCOMPARE(deger(QStringLiteral("SELECT muayeneno FROM recete WHERE ilacadi = 'Vitamin D'"))
                     .toInt(),
                 ilkMuayene);
        // Afterwards the window shows the newer examination's line.
        QCOMPARE(ilk(), QStringLiteral("Parasetamol"));

        // Another patient on the screen: the window keeps this patient's examination.
        muayeneyiAc(QStringLiteral("200"));
        // Patient 200's history does not replace patient 100's examination in the window.
        QVERIFY2(baslik().contains(QStringLiteral("Ali Can Veli")), qPrintable(baslik()));
        QCOMPARE(ilk(), QStringLiteral("Parasetamol"));
        // Hidden, it follows nothing; opened again it takes the chosen row.
        recete->close();
        muayeneyiAc(QStringLiteral("100"));
        gecmis->setCurrentIndex(gecmis->model()->index(1, 0));
        // Row 1 is the older examination; the context still holding ikinci shows the closed window
        // did not follow that selection.
        QCOMPARE(recete->islem().baglam().mid, ikinci);
    }

    void satirlarGirildigiSiradaKalir()
    {
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut"));
        tikla(recete.get(), QStringLiteral("ekleBut"));
        // Enter goes through the columns; past the last one of the last line a line is added
        // and the line left behind is stored.
        const QStringList adlar{QStringLiteral("A-İlaç"), QStringLiteral("B-Şurup"),
                                QStringLiteral("C-Damla")};
        for (int i = 0; i < adlar.size(); ++i) {
            // Each line's cells are typed in column order; Enter after Sure moves on as the
            // comparisons below check.
            hucreyeYaz(i, prescriptions::ReceteIslemi::IlacKodu, QString::number(i + 1));
            hucreyeYaz(i, prescriptions::ReceteIslemi::IlacAdi, adlar.at(i));
            hucreyeYaz(i, prescriptions::ReceteIslemi::Doz, QStringLiteral("3x1"));
            hucreyeYaz(i, prescriptions::ReceteIslemi::Sure, QStringLiteral("7"));
            // After Sure the cursor is on the next line's first column; for i = 2 that is row 3,
            // the blank line Enter added.
            QCOMPARE(izgara()->currentIndex().row(), i + 1);
            QCOMPARE(izgara()->currentIndex().column(), 0);
        }
        QCOMPARE(ilaclar(), adlar);
        QCOMPARE(izgara()->model()->rowCount(), 4); // the blank line the last Enter added

        // The blank line is neither stored nor asked about; the print keeps the order.
        recete->close();
        QCOMPARE(m->metinler(), QStringList());
        // Three stored lines: the blank fourth one was dropped without a question.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM recete")).toInt(), 3);
        tikla(frm.get(), QStringLiteral("receteBut"));
        // Reopened, the window reads back only the three stored lines.
        QCOMPARE(izgara()->model()->rowCount(), 3);
        // The report is built from the window's lines and the session's user.
        const common::RaporTanimi r = recete->islem().rapor(oturum->kullanici());
        QCOMPARE(r.veriSatiriSayisi(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.satirlar().at(i).hucreler.at(0).metin, adlar.at(i));
        // The dosage text, not the numeric dose, under "DOZ".
        QCOMPARE(r.satirlar().at(0).hucreler.at(1).metin, QStringLiteral("3x1"));
    }

    void saklanamayanSatirdanCikilincaImlecGeriDoner()
    {
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut"));
        auto &islem = recete->islem();
        for (const QString &ad : {QStringLiteral("A"), QStringLiteral("B")}) {
            // Two lines stored straight through the model, skipping the grid editor.
            const int satir = islem.ekle();
            islem.setData(islem.index(satir, prescriptions::ReceteIslemi::IlacAdi), ad);
            QVERIFY(islem.sakla());
        }
        // A stored line emptied cannot be stored: leaving it warns and puts the cursor back.
        izgara()->setCurrentIndex(islem.index(0, prescriptions::ReceteIslemi::IlacAdi));
        // Empties the stored first line's drug name.
        islem.setData(islem.index(0, prescriptions::ReceteIslemi::IlacAdi), QString());
        // Moving to another row is what triggers the check of the line being left.
        izgara()->setCurrentIndex(islem.index(1, prescriptions::ReceteIslemi::Doz));
        // QTRY_COMPARE polls while processing events, so a cursor returned later in the event loop
        // is still seen.
        QTRY_COMPARE(izgara()->currentIndex().row(), 0);
        QCOMPARE(izgara()->currentIndex().column(), int(prescriptions::ReceteIslemi::IlacAdi));
        QCOMPARE(m->metinler(), QStringList({QStringLiteral(
                                    "Boş satır saklanmaz! Satırı kaldırmak için \"Satır Sil\" "
                                    "düğmesini kullanın.")}));
        QCOMPARE(islem.bekleyenSatir(), 0);
        // Dropping the edit leaves the stored names A and B untouched.
        islem.vazgec();
        QCOMPARE(ilaclar(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void satirSilmeIkiCevapIster()
    {
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut"));
        // An empty grid: nothing happens.
        tikla(recete.get(), QStringLiteral("satirSilBut"));
        QCOMPARE(m->metinler(), QStringList());

        auto &islem = recete->islem();
        for (const QString &ad : {QStringLiteral("A"), QStringLiteral("B")}) {
            const int satir = islem.ekle();
            islem.setData(islem.index(satir, prescriptions::ReceteIslemi::IlacAdi), ad);
            QVERIFY(islem.sakla());
        }
        // The examination screen holds typed findings: deleting a line keeps them.
        frm->Basla();
        // Checked again at the end to show deleting a line neither stored nor dropped these
        // findings.
        QVERIFY(frm->islem().degisti());

        izgara()->setCurrentIndex(islem.index(0, 0));
        m->cevapla({Cevap::Evet, Cevap::Evet}); // "stop the deletion?" Yes: kept
        tikla(recete.get(), QStringLiteral("satirSilBut"));
        QCOMPARE(ilaclar(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        // Evet to the first question, then Hayir to "stop the deletion?", so line A goes; its
        // first question is the third text asked, index 2.
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        tikla(recete.get(), QStringLiteral("satirSilBut"));
        QCOMPARE(m->metinler().at(2),
                 QStringLiteral("Seçili kaydı silmek istediğinize eminmisiniz?"));
        QCOMPARE(ilaclar(), QStringList({QStringLiteral("B")}));
        // The deleted line also leaves the grid.
        QCOMPARE(izgara()->model()->rowCount(), 1);
        QVERIFY(frm->islem().degisti());
        QCOMPARE(frm->islem().durum(), exam::MuayeneIslemi::Durum::Ekleme);
    }

    void kapatirkenBekleyenSatirSorulur_data()
    {
        // Four rows: the Kapat button and closing the window, each with both answers; saklanan is
        // the number of stored lines expected.
        QTest::addColumn<bool>("kapatDugmesi");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("saklanan");
        QTest::newRow("Kapat, Evet") << true << int(Cevap::Evet) << 1;
        QTest::newRow("Kapat, Hayır") << true << int(Cevap::Hayir) << 0;
        QTest::newRow("pencere kapanır, Evet") << false << int(Cevap::Evet) << 1;
        QTest::newRow("pencere kapanır, Hayır") << false << int(Cevap::Hayir) << 0;
    }
    void kapatirkenBekleyenSatirSorulur()
    {
        QFETCH(bool, kapatDugmesi);
        QFETCH(int, cevap);
        QFETCH(int, saklanan);
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut"));
        tikla(recete.get(), QStringLiteral("ekleBut"));
        hucreyeYaz(0, prescriptions::ReceteIslemi::IlacAdi, QStringLiteral("Vitamin D"));
        // The data column holds an int, so the answer is converted back to Cevap here.
        m->cevapla(Cevap(cevap));
        // Both ways of closing must ask the same single question.
        if (kapatDugmesi)
            tikla(recete.get(), QStringLiteral("kapatBut"));
        else
            recete->close();
        QCOMPARE(m->metinler(), QStringList({QStringLiteral("İşlenen bilgiler kayıt edilsinmi?")}));
        // The window closes whichever answer is given.
        QVERIFY(!recete->isVisible());
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM recete")).toInt(), saklanan);
    }

    void receteCiktisi()
    {
        muayeneyiAc(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("receteBut"));
        auto &islem = recete->islem();
        // Three lines with free-text dosages, which the print must show as typed.
        const QList<std::tuple<QString, QString, int>> satirlar{
            {QStringLiteral("Amoksisilin 250 mg/5 ml"), QStringLiteral("2x1 ölçek, tok"), 10},
            {QStringLiteral("Parasetamol şurup"), QStringLiteral("Ateş olursa 3x5 ml"), 5},
            {QStringLiteral("Serum fizyolojik"), QStringLiteral("Burna 4x2 damla"), 7}};
        for (const auto &[ad, doz, sure] : satirlar) {
            const int s = islem.ekle();
            islem.setData(islem.index(s, prescriptions::ReceteIslemi::IlacAdi), ad);
            islem.setData(islem.index(s, prescriptions::ReceteIslemi::Doz), doz);
            islem.setData(islem.index(s, prescriptions::ReceteIslemi::Sure), QString::number(sure));
        }
        // Screenshots at two window sizes, named by width.
        for (QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            recete->resize(boyut);
            test::goruntuKaydet(recete.get(), QStringLiteral("trecetef-%1").arg(boyut.width()));
        }
        tikla(recete.get(), QStringLiteral("yazdirBut"));
        auto *onizleme =
            recete->findChild<common::RaporOnizleme *>(QStringLiteral("receteOnizleme"));
        QVERIFY(onizleme);
        QCOMPARE(onizleme->windowTitle(),
                 QStringLiteral("Vexalo Rapor Önizleme - Reçete Takip Kartları"));
        // Printing has stored the three lines, which were set through the model without sakla.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM recete")).toInt(), 3);

        // The PDF goes to PEDIVO_GORUNTU_KLASORU when it is set, otherwise into the practice
        // folder.
        const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU", p->klasor());
        const QString yol = klasor + QStringLiteral("/recete.pdf");
        // The preview's layout is written to PDF and its extracted text is searched for each
        // expected string.
        QVERIFY(common::pdfYaz(onizleme->duzen(), yol));
        const QString metin = test::pdfMetni(yol);
        for (const QString &beklenen :
             {QStringLiteral("REÇETE"), QStringLiteral("15.05.2023"),
              QStringLiteral("Ali Can Veli"), QStringLiteral("2 yıl 1 ay 25 gün"),
              QStringLiteral("12,5 kg"), QStringLiteral("Penisilin"),
              QStringLiteral("Akut otitis media"), QStringLiteral("İLAÇ ADI"),
              QStringLiteral("2x1 ölçek, tok"), QStringLiteral("Çınar Çocuk Sağlığı"),
              QStringLiteral("Gül Sokak 3, Üsküdar"),
              QStringLiteral("Tel: 2163334455 Fax: 2163334456")})
            QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + metin));
        // Closed here so the preview does not outlive the window before cleanup.
        onizleme->close();
    }
};

// QTEST_MAIN builds a QApplication, which the windows and widgets above need.
QTEST_MAIN(ReceteTesti)
#include "tst_recete.moc"
