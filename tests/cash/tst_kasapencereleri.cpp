// The cash windows driven as a user drives them: a movement typed into the entry window shows in
// the cash book with its balances, the payment methods and reasons reach every box, a receipt
// is attached, opened, exported and the day is printed.

#include "testdestek.h"

#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "cash/ui/kasabolumu.h"
#include "cash/ui/resimonizleme.h"
#include "cash/ui/tikitarihf.h"
#include "cash/ui/tkasabf.h"
#include "cash/ui/tkasarf.h"
#include "cash/ui/tnakitnedenf.h"
#include "cash/ui/todemesekillif.h"
#include "cash/ui/tresimkasaf.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using common::Cevap;

namespace {

// Looks up a child widget by object name and type anywhere below w. A missing widget stops the
// whole test run with qFatal rather than failing one check, so a renamed widget shows up at once.
// Renaming a widget in a form means renaming it here too.
template <typename T> T *bul(QWidget *w, const char *ad)
{
    // findChild searches recursively by default, so widgets inside nested layouts or group boxes
    // are found as well.
    T *c = w->findChild<T *>(QString::fromLatin1(ad));
    if (!c)
        qFatal("bulunamadı: %s", ad);
    return c;
}

// Clicks through QTest, so the button's clicked signal fires as it would for a user, not only the
// slot.
void tikla(QWidget *w, const char *ad)
{
    QTest::mouseClick(bul<QPushButton>(w, ad), Qt::LeftButton);
}

// Captures the widget at two common screen sizes. The width is put in the file name, for example
// "kasa-defteri-1366", so the two captures do not overwrite each other.
void boyutlarlaKaydet(QWidget *w, const QString &ad)
{
    for (const QSize &s : {QSize(1366, 768), QSize(1920, 1080)}) {
        w->resize(s);
        // Lets the resize and the relayout it triggers finish before the capture; without this the
        // picture could show the old geometry.
        QApplication::processEvents();
        test::goruntuKaydet(w, QStringLiteral("%1-%2").arg(ad).arg(s.width()));
    }
}

// Writes a rendered report page only when the PEDIVO_GORUNTU_KLASORU environment variable names a
// folder; otherwise the page is dropped and the test still passes.
void sayfaKaydet(const QImage &sayfa, const QString &ad)
{
    const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU");
    if (!klasor.isEmpty())
        sayfa.save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

// A small picture of one colour, saved as a PNG file.
QString resimDosyasi(const QTemporaryDir &d, const QString &ad, QColor renk)
{
    // 60×80 pixels of one colour: two calls with different colours give pictures whose bytes
    // differ, which the replace test relies on.
    QImage r(60, 80, QImage::Format_RGB32);
    r.fill(renk);
    const QString yol = d.filePath(ad);
    r.save(yol);
    return yol;
}

// Gives the raw file bytes, as the store keeps them, so a document can be added straight to the
// store without going through a window.
QByteArray pngBaytlari(const QString &yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Builds a movement for direct insertion into the store. Amounts are given in whole units and
// turned into Tutar values, for example 500 becomes 500,00. Money out goes in alacak, the method
// is always Nakit and the rate is 1.
cash::KasaHareketi hareket(QDate gun, double giren, double cikan = 0)
{
    cash::KasaHareketi h;
    h.tarih = gun;
    h.borc = common::Tutar::sayidan(giren);
    h.alacak = common::Tutar::sayidan(cikan);
    h.cinsi = QStringLiteral("Nakit");
    h.kur = 1;
    return h;
}

// One cash section with its own practice folder, session and scripted message box per test, so
// tests do not share data.
struct Bolum {
    // Fixes the logged-in user and the firm details that the printed headers use, then pins
    // "today" so dates, the year in the title and the default entry date are the same on every
    // run.
    Bolum()
    {
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Çınar");
        k.firmaadi = QStringLiteral("Çınar Çocuk Muayenehanesi");
        k.firmaadres = QStringLiteral("Gül Sok. 3, İzmir");
        k.firmatel = QStringLiteral("2325550101");
        oturum.kullaniciAyarla(k);
        // The book reads today's date through this function, so 16 June 2025 holds no matter when
        // the test runs.
        bolum.defter().setBugun([] { return QDate(2025, 6, 16); });
    }
    // Declaration order matters: C++ builds members in this order, so pratik, bildirici, oturum
    // and mesajlar exist before bolum takes references to them, and bolum is destroyed first.
    test::TestPratigi pratik;
    data::Bildirici bildirici;
    common::Oturum oturum;
    common::SenaryoMesajlar mesajlar;
    // Built last because its constructor receives the other members and the practice folder.
    cash::KasaBolumu bolum{pratik.baglantilar(), oturum, mesajlar, bildirici, pratik.klasor()};
};

} // namespace

class KasaPencereleriTesti : public QObject {
    Q_OBJECT

private slots:
    // The whole flow runs in one fixture, so each step starts from the state the previous step
    // left behind. The book begins empty on the fixed day of 16 June 2025, which is why both grids
    // and the day-end label start at zero.
    void hareketGirisiVeKasaDefteri()
    {
        Bolum b;
        cash::TkasaRF *kasa = b.bolum.kasaRF();
        cash::TkasaBF *giris = b.bolum.kasaBF();
        kasa->Ac();
        // The year in the title comes from the pinned today.
        QCOMPARE(kasa->windowTitle(), QStringLiteral("Vexalo Pedivo - Kasa Yılı: 2025"));
        QCOMPARE(bul<QTableWidget>(kasa, "gunGrid")->rowCount(), 0);
        QCOMPARE(bul<QLabel>(kasa, "gunSonuLabel")->text(), QStringLiteral("0,00"));

        // "YENİ KASA": the entry window opens on today with the chosen method.
        tikla(kasa, "yeniKasaBut");
        QVERIFY(giris->isVisible());
        // The entry window defaults its date to today and its method to the book's current one,
        // Nakit.
        QCOMPARE(bul<QDateEdit>(giris, "islemTarihiEdit")->date(), QDate(2025, 6, 16));
        QCOMPARE(bul<QComboBox>(giris, "dovizBox")->currentText(), QStringLiteral("Nakit"));
        // test::yaz types into the field as a user would; "1250" is later shown with thousands
        // dots as "1.250,00".
        test::yaz(bul<QLineEdit>(giris, "borcEdit"), QStringLiteral("1250"));
        test::yaz(bul<QLineEdit>(giris, "aciklamaEdit"), QStringLiteral("D'r. Işık muayene"));
        tikla(giris, "saklaBut");
        // mesajlar records every message shown, so the last text proves the save reached the
        // success path.
        QCOMPARE(b.mesajlar.sonMetin(), QStringLiteral("İşlem başarıyla kayıt edildi"));

        // Money out on the same day with "YENİ HAREKET".
        tikla(giris, "yeniHareketBut");
        test::yaz(bul<QLineEdit>(giris, "alacakEdit"), QStringLiteral("300"));
        test::yaz(bul<QLineEdit>(giris, "aciklamaEdit"), QStringLiteral("Elektrik faturası"));
        tikla(giris, "saklaBut");

        auto *grid = bul<QTableWidget>(kasa, "kasaGrid");
        // Rows keep entry order: row 0 is the 1250 receipt and row 1 the 300 payment.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("D'r. Işık muayene"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("1.250,00"));
        // Row colours are checked by exact RGB values: row 1 is the money-out row and row 0 the
        // money-in row, so a change to either colour must be made here too.
        QCOMPARE(grid->item(1, 0)->background().color(), QColor(223, 235, 255));
        QCOMPARE(grid->item(0, 0)->foreground().color(), QColor(230, 98, 19));
        QCOMPARE(bul<QLabel>(kasa, "girenLabel")->text(), QStringLiteral("1.250,00"));
        QCOMPARE(bul<QLabel>(kasa, "cikanLabel")->text(), QStringLiteral("300,00"));
        // Day end is 1.250,00 − 300,00 = 950,00 with no opening balance, since the book had
        // nothing before.
        QCOMPARE(bul<QLabel>(kasa, "gunSonuLabel")->text(), QStringLiteral("950,00"));
        // The day list shows the one day that has movements, in dd.MM.yyyy form.
        QCOMPARE(bul<QTableWidget>(kasa, "gunGrid")->item(0, 0)->text(),
                 QStringLiteral("16.06.2025"));

        // Closing the entry window over a typed movement asks; Cancel keeps it open.
        tikla(giris, "yeniHareketBut");
        test::yaz(bul<QLineEdit>(giris, "borcEdit"), QStringLiteral("5"));
        // Answers are queued before the click because the question is asked inside the click
        // handler.
        b.mesajlar.cevapla(Cevap::Iptal);
        tikla(giris, "kapatBut");
        QVERIFY(giris->isVisible());
        QCOMPARE(b.mesajlar.sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        // No discards the typed 5, closes the window and writes nothing, so the grid still has two
        // rows.
        b.mesajlar.cevapla(Cevap::Hayir);
        tikla(giris, "kapatBut");
        QVERIFY(!giris->isVisible());
        QCOMPARE(grid->rowCount(), 2);

        boyutlarlaKaydet(kasa, QStringLiteral("kasa-defteri"));
        // The entry window is shown again only to capture it; the capture needs it on screen.
        giris->show();
        test::goruntuKaydet(giris, QStringLiteral("kasa-hareket"));
        giris->hide();

        // The day's print, looked at as a picture.
        tikla(kasa, "yazdirBut");
        auto *o = kasa->findChild<common::RaporOnizleme *>(QStringLiteral("gunlukKasaOnizleme"));
        QVERIFY(o);
        QCOMPARE(o->windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Günlük Kasa Raporu"));
        // Only page 0 is rendered and saved, and only when the image folder variable is set.
        sayfaKaydet(o->duzen().sayfaResmi(0, 110), QStringLiteral("gunluk-kasa-raporu"));
        o->close();

        // A month's report from the date-range window.
        kasa->raporSec(cash::TkasaRF::Rapor::IkiTarihDetay);
        tikla(kasa, "yazdirBut");
        cash::TikitarihF *aralik = b.bolum.ikitarihF();
        QVERIFY(aralik->isVisible());
        // June as a whole covers both movements of 16 June.
        aralik->aralikAyarla(QDate(2025, 6, 1), QDate(2025, 6, 30));
        tikla(aralik, "yazdirBut");
        // Printing from the range window hides it; its preview is found among that window's
        // children, not the cash window's.
        QVERIFY(!aralik->isVisible());
        auto *ao = aralik->findChild<common::RaporOnizleme *>(QStringLiteral("kasaAralikOnizleme"));
        QVERIFY(ao);
        sayfaKaydet(ao->duzen().sayfaResmi(0, 110), QStringLiteral("iki-tarih-detay-raporu"));
        ao->close();

        // Deleting asks twice: Yes, then No to "stop?".
        kasa->hareketSec(1);
        // Both answers are queued at once and used in order: Yes to the delete question, then No
        // to the question that follows it.
        b.mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        tikla(kasa, "silBut");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(bul<QLabel>(kasa, "gunSonuLabel")->text(), QStringLiteral("1.250,00"));
        // Runs last, after all scripted answers have been used.
        QCOMPARE(b.mesajlar.beklenmeyenSorular(), 0);
    }

    // Methods and reasons entered in their own windows must appear in the method and reason boxes
    // of the other cash windows.
    void odemeSekilleriVeNedenlerHerKutuya()
    {
        Bolum b;
        cash::TodemesekliF *odeme = b.bolum.odemesekliF();
        odeme->ac();
        test::yaz(bul<QLineEdit>(odeme, "odemeEdit"), QStringLiteral("D'r"));
        // "D'r" has an apostrophe, which must survive SQL and reach every combo box unchanged.
        tikla(odeme, "ekleBut");
        test::yaz(bul<QLineEdit>(odeme, "odemeEdit"), QStringLiteral("NAKİT"));
        tikla(odeme, "ekleBut");
        // "NAKİT" is refused as a copy of the existing "Nakit", so the comparison ignores case,
        // including the Turkish dotted capital İ.
        QCOMPARE(b.mesajlar.sonMetin(), QStringLiteral("Bu para birimi mevcut!"));
        // Seven methods after the addition, with D'r appended last at index 6.
        QCOMPARE(bul<QListWidget>(odeme, "odemeList")->count(), 7);
        test::goruntuKaydet(odeme, QStringLiteral("odeme-sekilleri"));
        auto *kasaKutusu = bul<QComboBox>(b.bolum.kasaRF(), "dovizBox");
        // The cash book's filter box lists the seven methods and then "Hepsi" at index 7; the
        // entry box has no "Hepsi", hence a count of exactly 7.
        QCOMPARE(kasaKutusu->itemText(6), QStringLiteral("D'r"));
        QCOMPARE(kasaKutusu->itemText(7), QStringLiteral("Hepsi"));
        QCOMPARE(bul<QComboBox>(b.bolum.kasaBF(), "dovizBox")->count(), 7);
        QCOMPARE(bul<QComboBox>(b.bolum.ikitarihF(), "dovizBox")->itemText(6),
                 QStringLiteral("D'r"));

        // Deleting the first method moves every box to the new first one.
        bul<QListWidget>(odeme, "odemeList")->setCurrentRow(0);
        // Deletion asks once; Yes is queued before the call.
        b.mesajlar.cevapla(Cevap::Evet);
        odeme->kaydiSilClick();
        QCOMPARE(kasaKutusu->currentText(), QStringLiteral("Banka"));
        QCOMPARE(bul<QComboBox>(b.bolum.kasaBF(), "dovizBox")->currentText(),
                 QStringLiteral("Banka"));

        cash::TnakitnedenF *neden = b.bolum.nakitnedenF();
        neden->ac();
        test::yaz(bul<QLineEdit>(neden, "nedenEdit"), QStringLiteral("Aşı ücreti"));
        tikla(neden, "saklaBut");
        QCOMPARE(bul<QTableWidget>(neden, "nedenGrid")->rowCount(), 1);
        test::goruntuKaydet(neden, QStringLiteral("nakit-neden"));
        // Opening the entry window from the examination screen reloads its reason box, which must
        // now contain the new reason.
        b.bolum.kasaBF()->muayenedenAc();
        // The check is > 0, not >= 0, so the new reason must not be the first item of the box.
        QVERIFY(
            bul<QComboBox>(b.bolum.kasaBF(), "nedenBox")->findText(QStringLiteral("Aşı ücreti")) >
            0);
        // Opened from the examination screen: the current year's book, nothing pending.
        QCOMPARE(b.bolum.defter().kasaYili(), 2025);
        // Nothing is pending in this window, so the amount field stays disabled.
        QVERIFY(!bul<QLineEdit>(b.bolum.kasaBF(), "borcEdit")->isEnabled());
    }

    // The document life cycle of one movement: attach, store, print preview, open with the desktop
    // program, export, size refusal and deletion together with the movement.
    void belgeler()
    {
        Bolum b;
        QTemporaryDir d;
        // 400×560 pixels, taller than wide, so the print preview must choose an upright page.
        QImage r(400, 560, QImage::Format_RGB32);
        r.fill(QColor(250, 248, 240));
        {
            QPainter p(&r);
            p.setPen(Qt::black);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
            p.drawText(r.rect(), Qt::AlignCenter, QStringLiteral("MAKBUZ\n1.250,00 TL"));
        }
        const QString png = d.filePath(QStringLiteral("makbuz.png"));
        QVERIFY(r.save(png));

        cash::TkasaRF *kasa = b.bolum.kasaRF();
        kasa->Ac();
        cash::TkasaBF *giris = b.bolum.kasaBF();
        tikla(kasa, "yeniKasaBut");
        test::yaz(bul<QLineEdit>(giris, "borcEdit"), QStringLiteral("1250"));
        tikla(giris, "saklaBut");
        giris->hide();
        // The only movement is row 0; "belgeBut" opens the document window for the selected
        // movement with its amounts filled in.
        kasa->hareketSec(0);
        tikla(kasa, "belgeBut");
        cash::TresimkasaF *evrak = b.bolum.resimkasaF();
        QVERIFY(evrak->isVisible());
        QCOMPARE(bul<QLineEdit>(evrak, "borcEdit")->text(), QStringLiteral("1.250,00"));

        // dosyaSec queues the path that the next file dialog returns, so the upload reads the
        // receipt without a real dialog.
        b.mesajlar.dosyaSec(png);
        tikla(evrak, "yukleBut");
        // The document name defaults to the file's base name without its extension.
        QCOMPARE(bul<QLineEdit>(evrak, "evrakAdiEdit")->text(), QStringLiteral("makbuz"));
        tikla(evrak, "saklaBut");
        QCOMPARE(bul<QTableWidget>(evrak, "evrakGrid")->rowCount(), 1);
        // The stored picture keeps its full 400×560 size.
        QCOMPARE(evrak->resim().size(), QSize(400, 560));
        boyutlarlaKaydet(evrak, QStringLiteral("kasa-evrak"));

        // Printed from memory: the picture on an upright page.
        cash::ResimOnizleme *o = evrak->onizle(false);
        QVERIFY(o);
        const QImage sayfa = o->sayfa(50);
        // An upright page: height greater than width, matching the tall receipt.
        QVERIFY(sayfa.height() > sayfa.width());
        sayfaKaydet(sayfa, QStringLiteral("kasa-evrak-dikey"));
        o->close();

        // Opened with the desktop's program from a private folder that goes with the window.
        tikla(evrak, "acBut");
        // The window writes the picture to a temporary RaporR.jpg and hands its path to the
        // desktop opener, which mesajlar records instead of launching a program.
        const QString acilan = b.mesajlar.acilanlar().value(0);
        QVERIFY(acilan.endsWith(QStringLiteral("/RaporR.jpg")));
        QVERIFY(QFileInfo::exists(acilan));
        // In QFileDevice::Permissions, 0x0077 covers the group and others bits, so the folder must
        // be readable and writable by its owner only.
        QCOMPARE(QFileInfo(QFileInfo(acilan).path()).permissions() & 0x0077,
                 QFileDevice::Permissions());
        evrak->hide();
        // Hiding the window removes the temporary copy; nothing is left on disk.
        QVERIFY(!QFileInfo::exists(acilan));

        // Exported under a name without .jpg: written with it, not opened on No.
        evrak->ac(*kasa->seciliHareket());
        b.mesajlar.dosyaSec(d.filePath(QStringLiteral("disari")));
        // No answers the question about opening the exported file, so the file is written but not
        // opened.
        b.mesajlar.cevapla(Cevap::Hayir);
        tikla(evrak, "jpgBut");
        // The chosen name had no extension, so ".jpg" was added before writing.
        QVERIFY(QFileInfo::exists(d.filePath(QStringLiteral("disari.jpg"))));
        QCOMPARE(QImage(d.filePath(QStringLiteral("disari.jpg"))).size(), QSize(400, 560));

        // A picture over the size limit is refused and the shown one stays.
        QFile buyuk(d.filePath(QStringLiteral("buyuk.jpg")));
        QVERIFY(buyuk.open(QIODevice::WriteOnly));
        // 400 × 1024 = 409600 bytes of filler, over the limit; the message shows the size as
        // 400,00 KB, counting 1024 bytes to a KB.
        buyuk.write(QByteArray(400 * 1024, 'x'));
        buyuk.close();
        b.mesajlar.dosyaSec(buyuk.fileName());
        tikla(evrak, "yukleBut");
        // Only the start of the message is checked; the picture shown before the refused upload
        // stays in the window.
        QVERIFY(b.mesajlar.sonMetin().startsWith(QStringLiteral("Resim Boyutu 400,00 KB")));

        // Deleting the movement takes its document with it.
        evrak->hide();
        // Yes to delete, then No to the follow-up question, as in the first test.
        b.mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        tikla(kasa, "silBut");
        // The movement is the first inserted into a fresh store, hence nid 1; none of its
        // documents remain after the delete.
        QCOMPARE(b.bolum.depo().evraklar(1).size(), 0);
        QCOMPARE(b.mesajlar.beklenmeyenSorular(), 0);
    }

    // "Evrak Yükle" over a selected document starts a new one beside it; a stored picture is
    // replaced only by "Resmi Değiştir" after Yes.
    void kayitliBelgeninUzerineYazilmaz()
    {
        // Red and blue pictures give different bytes, so any overwrite of the stored red one would
        // be seen.
        Bolum b;
        QTemporaryDir d;
        const QString birinci = resimDosyasi(d, QStringLiteral("birinci.png"), Qt::red);
        const QString ikinci = resimDosyasi(d, QStringLiteral("ikinci.png"), Qt::blue);
        cash::TkasaRF *kasa = b.bolum.kasaRF();
        kasa->Ac();
        // The movement and its document go straight into the store, then yenile reloads the book
        // so the grid shows them.
        const int nid = b.bolum.depo().ekle(hareket(QDate(2025, 6, 16), 500)).nid;
        QFile f(birinci);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ilkResim = f.readAll();
        // The document's id is kept to read back its stored bytes later.
        const int rid = b.bolum.depo().evrakEkle(nid, QStringLiteral("fatura"), ilkResim).nid;
        b.bolum.defter().yenile();
        kasa->hareketSec(0);
        tikla(kasa, "belgeBut");
        cash::TresimkasaF *evrak = b.bolum.resimkasaF();
        // The stored document is shown first.
        QCOMPARE(bul<QLineEdit>(evrak, "evrakAdiEdit")->text(), QStringLiteral("fatura"));

        b.mesajlar.dosyaSec(ikinci);
        tikla(evrak, "yukleBut");
        // Loading over a shown stored document starts a new one, named after the new file, rather
        // than editing "fatura".
        QCOMPARE(bul<QLineEdit>(evrak, "evrakAdiEdit")->text(), QStringLiteral("ikinci"));
        tikla(evrak, "saklaBut");
        QCOMPARE(b.bolum.depo().evraklar(nid).size(), 2);
        // The first document's stored bytes are unchanged byte for byte.
        QCOMPARE(b.bolum.depo().evrakResmi(rid), ilkResim);
        QCOMPARE(bul<QTableWidget>(evrak, "evrakGrid")->rowCount(), 2);

        // Replacing asks first: No leaves the stored picture, Yes replaces it.
        evrak->evrakSec(0);
        QCOMPARE(bul<QLineEdit>(evrak, "evrakAdiEdit")->text(), QStringLiteral("fatura"));
        // No is queued without a file; the stored bytes must still equal the red original after
        // the click.
        b.mesajlar.cevapla(Cevap::Hayir);
        tikla(evrak, "resimDegistirBut");
        QCOMPARE(b.mesajlar.sonMetin(),
                 QStringLiteral("\"fatura\" evrakının kayıtlı resmi yenisiyle değiştirilecek.\n"
                                "Devam edilsinmi?"));
        QCOMPARE(b.bolum.depo().evrakResmi(rid), ilkResim);
        b.mesajlar.cevapla(Cevap::Evet);
        // Yes and the blue file are both queued before this click.
        b.mesajlar.dosyaSec(ikinci);
        tikla(evrak, "resimDegistirBut");
        QVERIFY(b.bolum.depo().evrakResmi(rid) != ilkResim);
        // The window shows the new picture: pixel (5,5) is blue where the stored one was red.
        QCOMPARE(evrak->resim().pixelColor(5, 5), QColor(Qt::blue));
        // Replacing keeps the document count at two; only the picture of "fatura" changed.
        QCOMPARE(b.bolum.depo().evraklar(nid).size(), 2);
        QCOMPARE(b.mesajlar.beklenmeyenSorular(), 0);
    }

    // While the document window is open it shows the documents of the cash book's current
    // movement, and a picture loaded goes to that movement.
    void belgePenceresiHareketiIzler()
    {
        // Two movements on 16 June (a in, c out) and one on 10 June (e); the window follows the
        // book's selection among them.
        Bolum b;
        QTemporaryDir d;
        const QString png = resimDosyasi(d, QStringLiteral("makbuz.png"), Qt::green);
        cash::TkasaRF *kasa = b.bolum.kasaRF();
        kasa->Ac();
        const int a = b.bolum.depo().ekle(hareket(QDate(2025, 6, 16), 500)).nid;
        const int c = b.bolum.depo().ekle(hareket(QDate(2025, 6, 16), 0, 70)).nid;
        const int e = b.bolum.depo().ekle(hareket(QDate(2025, 6, 10), 40)).nid;
        // yazildi reports that the store wrote the row; only movement a starts with a document.
        QVERIFY(b.bolum.depo().evrakEkle(a, QStringLiteral("a"), pngBaytlari(png)).yazildi);
        b.bolum.defter().yenile();
        kasa->hareketSec(0);
        tikla(kasa, "belgeBut");
        cash::TresimkasaF *evrak = b.bolum.resimkasaF();
        QCOMPARE(evrak->hareket().nid, a);
        QCOMPARE(bul<QTableWidget>(evrak, "evrakGrid")->rowCount(), 1);

        // Another movement of the day: its header and its (no) documents.
        kasa->hareketSec(1);
        QCOMPARE(evrak->hareket().nid, c);
        QCOMPARE(bul<QLineEdit>(evrak, "alacakEdit")->text(), QStringLiteral("70,00"));
        QCOMPARE(bul<QTableWidget>(evrak, "evrakGrid")->rowCount(), 0);
        b.mesajlar.dosyaSec(png);
        tikla(evrak, "yukleBut");
        tikla(evrak, "saklaBut");
        // The stored picture went to c, the movement shown when it was loaded, and a still has its
        // one.
        QCOMPARE(b.bolum.depo().evraklar(c).size(), 1);
        QCOMPARE(b.bolum.depo().evraklar(a).size(), 1);

        // A picture loaded and not stored is not carried to another movement silently: Yes
        // stores it with the movement it was loaded for.
        b.mesajlar.dosyaSec(png);
        // Loaded but not saved, and the answer Yes is queued before changing the selection.
        tikla(evrak, "yukleBut");
        b.mesajlar.cevapla(Cevap::Evet);
        // Changing the movement with an unsaved picture asks first; Yes stores the picture under c
        // before the window switches to a.
        kasa->hareketSec(0);
        QCOMPARE(b.mesajlar.sonMetin(), QStringLiteral("Yüklenen evrak saklanmadı. Saklansınmı?"));
        QCOMPARE(b.bolum.depo().evraklar(c).size(), 2);
        // After storing, the window follows the new selection to a.
        QCOMPARE(evrak->hareket().nid, a);

        // Another day: the window follows the day's first movement.
        kasa->gunSec(1);
        QCOMPARE(b.bolum.defter().seciliGun(), QDate(2025, 6, 10));
        QCOMPARE(evrak->hareket().nid, e);
        // e is 40 in, shown with two decimals.
        QCOMPARE(bul<QLineEdit>(evrak, "borcEdit")->text(), QStringLiteral("40,00"));
        QCOMPARE(b.mesajlar.beklenmeyenSorular(), 0);
    }
};

QTEST_MAIN(KasaPencereleriTesti)
#include "tst_kasapencereleri.moc"
