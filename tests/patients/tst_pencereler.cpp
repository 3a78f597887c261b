// The registry card and the protocol list as a user drives them, offscreen with scripted
// message boxes: boxes, captions and tab order, typing a new patient, the photograph, the
// birth-date box, choosing a patient for each caller, the searches from the keyboard, print
// and spreadsheet buttons. Pictures of both windows go to $PEDIVO_GORUNTU_KLASORU.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "patients/sicilaktarimi.h"
#include "patients/ui/tozluk.h"
#include "patients/ui/tsicrapor.h"
#include "testdestek.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::patients;
using common::Cevap;

namespace {

// Inserts one hastasicil row and returns the hid that RETURNING gives back. Keys become both the
// column list and the ":key" placeholders, in the same map order. Only the values are bound, so
// the keys go into the SQL text as they stand.
int ekle(const QSqlDatabase &db, const QVariantMap &alanlar)
{
    QStringList sutunlar;
    QStringList yerler;
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        sutunlar << it.key();
        yerler << u':' + it.key();
    }
    data::Sorgu s(db, QStringLiteral("INSERT INTO hastasicil (%1) VALUES (%2) RETURNING hid")
                          .arg(sutunlar.join(", "), yerler.join(", ")));
    // QDate values are written through tarihdegeri::yaz, so they are stored in the same form the
    // windows read. Other values are bound unchanged.
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        s.bagla(u':' + it.key(), it.value().typeId() == QMetaType::QDate
                                     ? data::tarihdegeri::yaz(it.value().toDate())
                                     : it.value());
    s.calistir("test");
    // Steps onto the single returned row before column 0 is read.
    s.sonraki();
    const int hid = s.deger(0).toInt();
    // Finishes the underlying query so no statement stays open while the next insert or the
    // windows use the database.
    s.ham().finish();
    return hid;
}

} // namespace

// Every test function gets a new practice database, session, cursor and pair of windows from init.
// cleanup fails the test if any scripted message box was asked a question it had no answer for.
class PencereTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::SicilImleci> imlec;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<common::TyardimF> yardim;
    std::unique_ptr<common::ThazirlaF> hazirla;
    common::SenaryoMesajlar mesajlar;
    std::unique_ptr<Tsicrapor> liste;
    std::unique_ptr<Tozluk> kart;
    // Hids of the three seeded patients in insertion order, used to check which patient the cursor
    // ended on.
    QList<int> hidler;

    QSqlDatabase db() const { return p->ana(); }

    // Aborts the whole run with qFatal when no child has that object name, so a renamed widget
    // stops at once instead of being dereferenced as null.
    template <typename T> T *bul(QWidget *w, const char *ad)
    {
        T *k = w->findChild<T *>(QString::fromLatin1(ad));
        if (!k)
            qFatal("no widget %s", ad);
        return k;
    }
    QLineEdit *kutu(const char *ad) { return bul<QLineEdit>(kart.get(), ad); }
    void tikla(QWidget *w, const char *ad) { bul<QPushButton>(w, ad)->click(); }
    // A picture at the size of a small laptop screen, as the window looks maximised there.
    void resimCek(QWidget *w, const QString &ad)
    {
        w->showNormal();
        w->resize(1366, 740);
        // Lets the show and resize be laid out before the picture is taken.
        QCoreApplication::processEvents();
        test::goruntuKaydet(w, ad);
    }
    // Patient code of the row with the highest hid, i.e. the newest patient.
    QString sonKod()
    {
        return data::Sorgu(db(), "SELECT hasta_kodu FROM hastasicil ORDER BY hid DESC LIMIT 1")
            .tekDeger("test")
            .toString();
    }

private slots:
    // The cursor is attached to the session before the windows are built. The user's name and
    // surname set here are what the new-patient test expects in the doctor box. The scripted
    // desktop open is set to succeed.
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        oturum = std::make_unique<common::Oturum>();
        imlec = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(imlec.get());
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = "ayse";
        k.adi = "Ayşe";
        k.soyadi = "Kaya";
        k.firmaadi = "Gül Çocuk Muayenehanesi";
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        yardim = std::make_unique<common::TyardimF>(p->klasor());
        hazirla = std::make_unique<common::ThazirlaF>();
        mesajlar.temizle();
        mesajlar.masaustuSonucu(true);
        // The first patient carries the home phone and birth date the card tests read. The second
        // has the second name, work and mobile phones and history checked in the appointment
        // hand-over. The third is a girl with an insurance value and no birth date.
        hidler = {
            ekle(db(), {{"hasta_kodu", "1"},
                        {"adi", "Can"},
                        {"soyadi", "Yılmaz"},
                        {"cinsiyeti", "Erkek"},
                        {"dogumtarihi", QDate(2021, 5, 4)},
                        {"evtel", "(212) 555 12 34"},
                        {"baba", "Mehmet"},
                        {"anne", "Şule"}}),
            ekle(db(), {{"hasta_kodu", "2"},
                        {"adi", "Ahmet"},
                        {"adi2", "Emir"},
                        {"soyadi", "IŞIK"},
                        {"cinsiyeti", "Erkek"},
                        {"dogumtarihi", QDate(2019, 3, 7)},
                        {"istel", "(216) 444 00 11"},
                        {"ceptel", "(532) 100 20 30"},
                        {"ozgecmis", "Astım"}}),
            ekle(db(), {{"hasta_kodu", "3"},
                        {"adi", "Zeynep"},
                        {"soyadi", "Öztürk"},
                        {"cinsiyeti", "Kız"},
                        {"sosyalguvku", "Bağ-Kur"}}),
        };
        // The cursor starts on the first patient, so the card opens showing patient code 1.
        imlec->ilk();
        liste = std::make_unique<Tsicrapor>(db(), *oturum, mesajlar, *bildirici, yardim.get(),
                                            hazirla.get());
        kart = std::make_unique<Tozluk>(db(), *oturum, mesajlar, *bildirici, yardim.get());
        // Gives the card the list that its protocol-list button opens.
        kart->setProtokolListesi(liste.get());
    }
    // Windows go first, then the cursor, then the practice whose database they all use.
    void cleanup()
    {
        QCOMPARE(mesajlar.beklenmeyenSorular(), 0);
        kart.reset();
        liste.reset();
        imlec.reset();
        p.reset();
    }

    void kartKutulariBasliklariVeSekmeSirasi()
    {
        QCOMPARE(kart->windowTitle(), QStringLiteral("Vexalo Pedivo - Sicil İşlemleri"));
        QVERIFY(!(kart->windowFlags() & Qt::WindowCloseButtonHint));
        // Every bound field has its box with the caption beside it; Tab walks them in order.
        kart->goster();
        QVERIFY(QTest::qWaitForWindowActive(kart.get()));
        kart->kutu("hasta_kodu")->setFocus();
        bool ilk = true;
        // Fields are walked in SicilKarti::alanlar order. The first gets focus directly and each
        // later one by a Tab from whatever has focus now, so the loop checks the whole tab chain.
        for (const SicilKarti::Alan &a : SicilKarti::alanlar()) {
            QWidget *k = kart->kutu(a.ad);
            QVERIFY2(k, qPrintable(a.ad));
            bool basligiVar = false;
            for (QLabel *l : kart->findChildren<QLabel *>())
                basligiVar = basligiVar || (l->buddy() == k && l->text() == a.baslik);
            QVERIFY2(basligiVar, qPrintable(a.baslik));
            if (auto *e = qobject_cast<QLineEdit *>(k); e && a.tur == SicilKarti::Tur::Metin)
                QCOMPARE(e->maxLength(), a.uzunluk);
            if (a.tur == SicilKarti::Tur::KayitNo)
                continue; // shown only: not in the tab order
            if (!ilk)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ilk = false;
            QWidget *odak = QApplication::focusWidget();
            // isAncestorOf accepts editors where focus lands on an inner child widget.
            QVERIFY2(odak == k || k->isAncestorOf(odak), qPrintable(a.ad));
        }
        QVERIFY(!kutu("hidEdit")->isEnabled());
        QVERIFY(kutu("hastaKoduEdit")->isReadOnly());
        QCOMPARE(kutu("evtelEdit")->inputMask(), QStringLiteral("(999) 999 99 99;*"));
        QCOMPARE(kutu("evtelEdit")->displayText(), QStringLiteral("(212) 555 12 34"));
        // Stored 2021-05-04 is shown as dd.MM.yyyy.
        QCOMPARE(kutu("dogumtarihiEdit")->displayText(), QStringLiteral("04.05.2021"));
        auto *kurum = bul<QComboBox>(kart.get(), "sosyalguvkuCombo");
        QStringList secenekler;
        for (int i = 0; i < kurum->count(); ++i)
            secenekler << kurum->itemText(i);
        QCOMPARE(secenekler,
                 (QStringList{"SSK", "Bağ-Kur", "Emekli Sandığı", "Özel Sigorta", "Diğer"}));
        QCOMPARE(bul<QComboBox>(kart.get(), "cinsiyetiCombo")->currentText(),
                 QStringLiteral("Erkek"));
        QVERIFY(!bul<QPushButton>(kart.get(), "asiKayitBut")->isEnabled());
        QCOMPARE(bul<QLabel>(kart.get(), "tuslarLabel")->text(), Tozluk::tusListesi());
    }

    void klavyeyleYeniHasta()
    {
        kart->goster();
        QVERIFY(QTest::qWaitForWindowActive(kart.get()));
        // Three patients exist, so a new record proposes code 4, and the code box stays editable
        // only while the record is new.
        QTest::keyClick(kart.get(), Qt::Key_F5); // "Yeni Kayıt"
        QCOMPARE(kutu("hastaKoduEdit")->text(), QStringLiteral("4"));
        QVERIFY(!kutu("hastaKoduEdit")->isReadOnly());
        QCOMPARE(kutu("doktoruEdit")->text(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(kutu("hidEdit")->text(), QString());
        QLineEdit *adi = kutu("adiEdit");
        QCOMPARE(QApplication::focusWidget(), adi);
        // Each word is capitalised with Turkish casing: "ismail" becomes "İsmail" and "ılgaz"
        // becomes "Ilgaz".
        test::yaz(adi, "ismail ılgaz");
        QCOMPARE(adi->text(), QStringLiteral("İsmail Ilgaz"));
        // Enter moves on to the next box.
        QTest::keyClick(adi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kutu("adi2Edit"));
        test::yaz(kutu("soyadiEdit"), "öztürk");
        QLineEdit *cep = kutu("ceptelEdit");
        cep->setFocus();
        // Puts the cursor at the start of the phone mask so the ten digits fill it from the first
        // place.
        cep->home(false);
        QTest::keyClicks(cep, "5321234567");
        QCOMPARE(cep->displayText(), QStringLiteral("(532) 123 45 67"));
        // In a memo Enter starts a new line.
        auto *alerji = bul<QPlainTextEdit>(kart.get(), "alerjiMemo");
        alerji->setFocus();
        test::yaz(alerji, "toz");
        QTest::keyClick(alerji, Qt::Key_Return);
        test::yaz(alerji, "polen");
        QCOMPARE(QApplication::focusWidget(), alerji);
        // Opened before the save so the check below shows the list refreshes on its own.
        liste->liste().ac(); // the list, open behind, shows the new patient at once
        QTest::keyClick(kart.get(), Qt::Key_F2); // "Kaydet"
        // No message box during the save means it passed every check.
        QCOMPARE(mesajlar.metinler(), QStringList());
        QCOMPARE(liste->liste().model()->rowCount(), 4);
        QVERIFY(kutu("hastaKoduEdit")->isReadOnly());
        QCOMPARE(sonKod(), QStringLiteral("4"));
        QCOMPARE(imlec->deger("soyadi").toString(), QStringLiteral("Öztürk"));
        QCOMPARE(imlec->deger("ceptel").toString(), QStringLiteral("(532) 123 45 67"));
        // The memo's Return is stored as a newline between the two lines.
        QCOMPARE(imlec->deger("alerji").toString(), QStringLiteral("toz\npolen"));
        QCOMPARE(kutu("hidEdit")->text(), QString::number(imlec->hid()));
        resimCek(kart.get(), "tozluk");
    }

    // A 300×400 image has the label's 3:4 ratio and is scaled into the 102×136 box. The double
    // click opens the scripted file chooser, which returns yol. The saved value has exactly the
    // file's size.
    void fotografEklenirVeSilinir()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath("cocuk.png");
        QImage resim(300, 400, QImage::Format_RGB32);
        resim.fill(Qt::darkCyan);
        QVERIFY(resim.save(yol));
        kart->goster();
        auto *kutu = bul<QLabel>(kart.get(), "resimImage");
        QCOMPARE(kutu->size(), QSize(102, 136));
        mesajlar.dosyaSec(yol);
        QTest::mouseDClick(kutu, Qt::LeftButton);
        QCOMPARE(kutu->pixmap().size(), QSize(102, 136));
        resimCek(kart.get(), "tozluk-resim");
        tikla(kart.get(), "kaydetBut");
        QCOMPARE(imlec->deger("resim").toByteArray().size(), QFileInfo(yol).size());
        // Clearing the picture and saving stores null in resim.
        kart->resimSilClick();
        QVERIFY(kutu->pixmap().isNull());
        tikla(kart.get(), "kaydetBut");
        QVERIFY(imlec->deger("resim").isNull());
    }

    // "31022019" makes 31.02.2019, which does not exist. Leaving the box reports it and leaves
    // only the mask's dots. "010220" then gives the two-digit year 20, which is completed to 2020.
    // Cancelling with a Yes answer brings back the stored date.
    void dogumTarihiKutudanCikarkenDenetlenir()
    {
        kart->goster();
        QVERIFY(QTest::qWaitForWindowActive(kart.get()));
        QLineEdit *tarih = kutu("dogumtarihiEdit");
        tarih->setFocus();
        tarih->selectAll();
        QTest::keyClicks(tarih, "31022019");
        QTest::keyClick(tarih, Qt::Key_Tab);
        QCOMPARE(mesajlar.sonMetin(), QStringLiteral("Doğum tarihi geçerli formatta değil"));
        QCOMPARE(tarih->text(), QStringLiteral(".."));
        tarih->setFocus();
        tarih->home(false);
        QTest::keyClicks(tarih, "010220");
        QTest::keyClick(tarih, Qt::Key_Tab);
        QCOMPARE(tarih->text(), QStringLiteral("01.02.2020"));
        mesajlar.cevapla(Cevap::Evet);
        tikla(kart.get(), "vazgecBut");
        QCOMPARE(tarih->text(), QStringLiteral("04.05.2021"));
    }

    // The list opened from the card shows all three patients, ordered so the second patient is row
    // 1 with birth date 07.03.2019.
    void karttanListeyeVeSecim()
    {
        kart->goster();
        tikla(kart.get(), "protokolListeleriBut");
        QVERIFY(QTest::qWaitForWindowExposed(liste.get()));
        QCOMPARE(liste->windowTitle(), QStringLiteral("Vexalo Pedivo - Protokol Kayıtları"));
        auto *izgara = bul<QTableView>(liste.get(), "sicrapGrid");
        QCOMPARE(izgara->model()->rowCount(), 3);
        QCOMPARE(izgara->model()->headerData(6, Qt::Horizontal).toString(),
                 QStringLiteral("Doğum Hastahane"));
        QCOMPARE(izgara->model()->index(1, 4).data().toString(), QStringLiteral("07.03.2019"));
        QCOMPARE(bul<QLabel>(liste.get(), "tuslarLabel")->text(),
                 QStringLiteral("  F4 Yazdır - F5 Yeni Arama - F6 Ara  -  F8 Seç - F10 Kapat"));
        resimCek(liste.get(), "tsicrapor");
        // A double click on a row chooses it: the card, still open, shows that patient.
        const QModelIndex satir = izgara->model()->index(2, 1);
        izgara->setCurrentIndex(satir);
        const QPoint yer = izgara->visualRect(satir).center();
        QTest::mouseClick(izgara->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(izgara->viewport(), Qt::LeftButton, {}, yer);
        // The double click closes the list, moves the shared cursor to the third patient and
        // refreshes the card that is still open.
        QVERIFY(!liste->isVisible());
        QCOMPARE(imlec->hid(), hidler.at(2));
        QCOMPARE(kutu("adiEdit")->text(), QStringLiteral("Zeynep"));
    }

    // bagli says whether the caller's callbacks are set before the choice.
    void secimCagiranaGider_data()
    {
        using C = common::Cagiran;
        QTest::addColumn<common::Cagiran>("cagiran");
        QTest::addColumn<bool>("bagli");
        QTest::newRow("randevu") << C::Randevu << true;
        QTest::newRow("randevu, bagsiz") << C::Randevu << false;
        QTest::newRow("muayene") << C::Muayene << true;
        QTest::newRow("muayene, bagsiz") << C::Muayene << false;
        QTest::newRow("kart") << C::Yok << true;
    }
    // F8 on row 1 (the second patient). In every row the list hides, sicrapCagiran goes back to
    // Yok, the list query closes, the cursor moves and hastaSecildi fires once with the caller as
    // its second argument. The examination callback runs only for a bound Muayene. A bound Randevu
    // receives the patient's fields. An unbound caller other than Yok gets one message.
    void secimCagiranaGider()
    {
        QFETCH(common::Cagiran, cagiran);
        QFETCH(bool, bagli);
        data::Hasta aktarilan;
        int muayene = 0;
        if (bagli) {
            liste->setRandevuyaAktar([&](const data::Hasta &h) { aktarilan = h; });
            liste->setMuayeneBasla([&] {
                // A failing QCOMPARE here returns only from the lambda, but QtTest still records
                // the test as failed.
                QCOMPARE(imlec->hid(), hidler.at(1));
                ++muayene;
            });
        }
        QSignalSpy secildi(liste.get(), &Tsicrapor::hastaSecildi);
        oturum->sicrapCagiran = cagiran;
        liste->goster();
        QVERIFY(QTest::qWaitForWindowActive(liste.get()));
        liste->satirSec(1);
        QTest::keyClick(liste.get(), Qt::Key_F8); // "Seç"
        QVERIFY(!liste->isVisible());
        QVERIFY(oturum->sicrapCagiran == common::Cagiran::Yok);
        QVERIFY(!liste->liste().acik());
        QCOMPARE(imlec->hid(), hidler.at(1));
        QCOMPARE(secildi.size(), 1);
        QVERIFY(secildi.first().at(1).value<common::Cagiran>() == cagiran);
        QCOMPARE(muayene, cagiran == common::Cagiran::Muayene && bagli ? 1 : 0);
        if (cagiran == common::Cagiran::Randevu && bagli) {
            QCOMPARE(aktarilan.hastaKodu, QStringLiteral("2"));
            QCOMPARE(aktarilan.adi, QStringLiteral("Ahmet"));
            QCOMPARE(aktarilan.adi2, QStringLiteral("Emir"));
            QCOMPARE(aktarilan.soyadi, QStringLiteral("IŞIK"));
            QCOMPARE(aktarilan.istel, QStringLiteral("(216) 444 00 11"));
            QCOMPARE(aktarilan.ceptel, QStringLiteral("(532) 100 20 30"));
            QCOMPARE(aktarilan.dogumTarihi, QDate(2019, 3, 7));
            QCOMPARE(aktarilan.ozgecmis, QStringLiteral("Astım"));
        }
        QCOMPARE(mesajlar.metinler().size(), !bagli && cagiran != common::Cagiran::Yok ? 1 : 0);
    }

    // Typing "ahmet" is capitalised to "Ahmet", and F6 then finds only the exact name, so one row
    // is current. F5 clears both the box and the grid.
    void listeAramalariKlavyeden()
    {
        liste->goster();
        QVERIFY(QTest::qWaitForWindowActive(liste.get()));
        auto *izgara = bul<QTableView>(liste.get(), "sicrapGrid");
        auto *arama = bul<QLineEdit>(liste.get(), "aramaEdit");
        // Typed "ahmet" becomes "Ahmet": found by equality only.
        arama->setFocus();
        test::yaz(arama, "ahmet");
        QCOMPARE(arama->text(), QStringLiteral("Ahmet"));
        QTest::keyClick(liste.get(), Qt::Key_F6);
        QCOMPARE(izgara->model()->rowCount(), 1);
        QCOMPARE(izgara->currentIndex().row(), 0);
        QTest::keyClick(liste.get(), Qt::Key_F5); // "Yeni Arama"
        QCOMPARE(arama->text(), QString());
        QCOMPARE(izgara->model()->rowCount(), 0);

        // The step-through search turns the filter off and wraps around.
        auto *sirali = bul<QLineEdit>(liste.get(), "siraliEdit");
        sirali->setText("öz");
        tikla(liste.get(), "siraliAraBut");
        QCOMPARE(izgara->model()->rowCount(), 3);
        QCOMPARE(izgara->currentIndex().row(), 2);
        sirali->setText("ış");
        tikla(liste.get(), "siraliAraBut");
        QCOMPARE(izgara->currentIndex().row(), 1);

        // Enter in the grid moves one column right, from the last back to the first.
        izgara->setFocus();
        // Column 16 is the last one, so Return wraps to column 0, and Enter behaves the same way.
        izgara->setCurrentIndex(izgara->model()->index(1, 16));
        QTest::keyClick(izgara, Qt::Key_Return);
        QCOMPARE(izgara->currentIndex().column(), 0);
        QTest::keyClick(izgara, Qt::Key_Enter);
        QCOMPARE(izgara->currentIndex().column(), 1);

        // A title click sorts; a second one turns the order round.
        izgara->horizontalHeader()->sectionClicked(2); // "Soyadı"
        QCOMPARE(liste->liste().siraYonu(), QStringLiteral("ASC"));
        izgara->horizontalHeader()->sectionClicked(2);
        QCOMPARE(liste->liste().siraYonu(), QStringLiteral("DESC"));
        QCOMPARE(izgara->model()->index(0, 2).data().toString(), QStringLiteral("Öztürk"));
    }

    // A cancelled save still records the proposed name, which ends in .xlsx, and opens nothing.
    void aktarVeYazdirDugmeleri()
    {
        liste->goster();
        // The export asks where to save; cancelled, nothing is written.
        tikla(liste.get(), "aktarBut");
        QVERIFY(mesajlar.acilanlar().isEmpty());
        QVERIFY(mesajlar.kayitlar().last().metin.endsWith(".xlsx"));

        QTemporaryDir hedef;
        const QString yol = hedef.filePath("liste.xlsx");
        // The chosen name has no extension and .xlsx is added. The written file starts with "PK"
        // because an xlsx file is a zip archive.
        mesajlar.dosyaSec(hedef.filePath("liste"));
        tikla(liste.get(), "aktarBut");
        QCOMPARE(mesajlar.acilanlar(), QStringList{yol});
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.read(2), QByteArray("PK"));
        dosya.close();
        QVERIFY(mesajlar.metinler().isEmpty());
        // The next export proposes the folder used last.
        tikla(liste.get(), "aktarBut");
        QCOMPARE(QFileInfo(mesajlar.kayitlar().last().metin).absolutePath(), hedef.path());

        // Without a program for it, the user is told where the file is.
        mesajlar.masaustuSonucu(false, "Dosyayı açacak program bulunamadı");
        mesajlar.dosyaSec(yol);
        tikla(liste.get(), "aktarBut");
        QCOMPARE(mesajlar.sonMetin(), QStringLiteral("Dosya kaydedildi: ") + yol);

        // The print opens the preview under its title.
        QString baslik;
        // The preview is modal, so the click blocks until it closes. A 20 ms timer finds the modal
        // RaporOnizleme, records its title and closes it, which lets the click return.
        QTimer bekci;
        connect(&bekci, &QTimer::timeout, [&] {
            if (auto *w =
                    qobject_cast<common::RaporOnizleme *>(QApplication::activeModalWidget())) {
                baslik = w->windowTitle();
                w->close();
            }
        });
        bekci.start(20);
        tikla(liste.get(), "yazdirBut");
        QCOMPARE(baslik, QStringLiteral("Vexalo Rapor Önizleme - Aşı Takip Kartları"));
    }

    void kartMuayeneyeDonerVeRandevuPaneli()
    {
        const QString bugun = data::tarihdegeri::metin(QDateTime(QDate::currentDate(), QTime()));
        // Two appointments for today, one each for the first and second patients.
        data::Sorgu(db(), "INSERT INTO randevu (hasta_kodu, hastaadi, hastasoyadi, randevutarihi) "
                          "VALUES ('1', 'Can', 'Yılmaz', :t), ('2', 'Ahmet', 'IŞIK', :t2)")
            .bagla(":t", bugun)
            .bagla(":t2", bugun)
            .calistir("test");
        kart->goster();
        auto *izgara = bul<QTableView>(kart.get(), "randrapGrid");
        // With neither option chosen the grid stays empty. "Bu hasta" shows the card's patient
        // only, and "Tümü" shows both rows and unchecks the other option.
        QCOMPARE(izgara->model()->rowCount(), 0); // nothing chosen, nothing shown
        bul<QRadioButton>(kart.get(), "buHastaRadio")->click();
        QCOMPARE(izgara->model()->rowCount(), 1);
        bul<QRadioButton>(kart.get(), "tumuRadio")->click();
        QCOMPARE(izgara->model()->rowCount(), 2);
        QVERIFY(!bul<QRadioButton>(kart.get(), "buHastaRadio")->isChecked());

        int muayene = 0;
        kart->setMuayeneyeDon([&] { ++muayene; });
        oturum->ozlukCagiran = common::Cagiran::Muayene;
        // setText does not emit textEdited, so the signal is emitted by hand to mark the card
        // changed and make "Kapat" ask.
        kutu("anneEdit")->setText("Ayla");
        emit kutu("anneEdit")->textEdited("Ayla");
        // A No answer keeps the card open and does not return to the examination.
        mesajlar.cevapla(Cevap::Hayir);
        tikla(kart.get(), "kapatBut");
        QVERIFY(kart->isVisible());
        QCOMPARE(muayene, 0);
        mesajlar.cevapla(Cevap::Evet);
        kart->close(); // the title bar's close runs "Kapat"
        QVERIFY(!kart->isVisible());
        // A Yes answer closes the card, calls the return once and leaves the cursor on the first
        // patient.
        QCOMPARE(muayene, 1);
        QCOMPARE(imlec->hid(), hidler.at(0));
    }
};

QTEST_MAIN(PencereTesti)
#include "tst_pencereler.moc"
