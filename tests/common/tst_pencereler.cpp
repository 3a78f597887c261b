// The windows every part of the program shares: the help window, the wait window, and the
// real message boxes and file dialogs.

#include "common/ui/qtcevirileri.h"
#include "common/ui/qtmesajlar.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/pratikklasoru.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pedivo::common;

namespace {

// The file is truncated and written as UTF-8. A failed open records the failure and returns from
// this helper only, so the calling slot goes on.
void dosyaYaz(const QString &yol, const QString &metin)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(metin.toUtf8());
}

// Runs `islem` on the next modal dialog as soon as it is up (message boxes and file dialogs
// run their own event loop).
void modaldaCalistir(std::function<void(QWidget *)> islem)
{
    // The timer has no parent and lives on the heap because this helper returns before the dialog
    // appears. It must be started before the call that opens the dialog, since that call blocks in
    // the dialog's own event loop, and it is that loop which delivers the timeouts.
    auto *zamanlayici = new QTimer;
    zamanlayici->setInterval(10);
    // islem is captured by value so it outlives this helper's parameter. Every 10 ms the lambda
    // checks for a modal widget, and until one is up it simply waits for the next tick.
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, islem] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // The timer is stopped before islem runs, so a later tick cannot hand the same or a
            // following modal dialog to islem a second time; deleteLater frees the timer once
            // control is back in an event loop.
            zamanlayici->stop();
            zamanlayici->deleteLater();
            islem(w);
        }
    });
    zamanlayici->start();
}

} // namespace

class TestPencereler : public QObject {
    Q_OBJECT

private:
    // A single folder serves the whole run. initTestCase fills it with one file per topic whose
    // text is the file name followed by " yardım metni", and the checks below compare against that
    // form.
    QTemporaryDir m_yardimKlasoru;

private slots:
    void initTestCase()
    {
        // The files follow TyardimF::konular(), so every topic in the list has a file here.
        for (const TyardimF::Konu &k : TyardimF::konular())
            dosyaYaz(m_yardimKlasoru.filePath(k.dosya), k.dosya + QStringLiteral(" yardım metni"));
    }

    // --- help window ---

    void yardimKonulari_data()
    {
        QTest::addColumn<int>("konu");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("dosya");
        // Each row gives a topic's caption and its file name; the drop-down index equals the row's
        // position, and each test row is named after the file.
        const char *satirlar[][2] = {
            {"Giriş Bölümü", "ygiris"},
            {"Anamenü İşlemleri Bölümü", "yanamenu"},
            {"Muayene İşlemleri Bölümü", "ymuayene"},
            {"Şifre Giriş ve Değişiklik Bölümü", "ysifreler"},
            {"Protokol Giriş ve Değişiklik Bölümü", "yprotokol"},
            {"Gelişim Grafiği Kullanımı Bölümü", "ygrafik"},
            {"Protokol Listeleri Bölümü", "yprotliste"},
            {"Randevular Bölümü", "yrandevular"},
            {"Aşı Kartları Bölümü", "yasikart"},
            {"Kasa Bölümünün Kullanımı", "ykasa"},
            {"Reçeteler Bölümü", "yrecete"},
            {"Laboratuvar Tetkikleri Bölümü", "ytetkik"},
            {"Hasta Hesapları Bölümü", "yhesap"},
            {"Raporlar Bölümü", "yraporlar"},
            {"Program Güncelleme Bölümü", "yguncelleme"},
        };
        for (int i = 0; i < 15; ++i)
            QTest::newRow(satirlar[i][1])
                << i << QString::fromUtf8(satirlar[i][0]) << QString::fromUtf8(satirlar[i][1]);
    }

    // Choosing a topic in the drop-down loads its file; going back loads the first again.
    void yardimKonulari()
    {
        QFETCH(int, konu);
        QFETCH(QString, baslik);
        QFETCH(QString, dosya);
        TyardimF y(m_yardimKlasoru.path());
        auto *combo = y.findChild<QComboBox *>(QStringLiteral("konuCombo"));
        QCOMPARE(combo->count(), 15);
        QCOMPARE(combo->itemText(konu), baslik);
        // setCurrentIndex emits the same change signal a user's pick does, so the text must follow
        // from the drop-down's signal and not from konuSec.
        combo->setCurrentIndex(konu); // as the user does
        QCOMPARE(y.metin(), dosya + QStringLiteral(" yardım metni"));
        // Going to the first topic and back checks that konuSec also moves the drop-down and
        // reloads the file each time.
        y.konuSec(0);
        QCOMPARE(y.metin(), QStringLiteral("ygiris yardım metni"));
        y.konuSec(konu);
        QCOMPARE(combo->currentIndex(), konu);
        QCOMPARE(y.metin(), dosya + QStringLiteral(" yardım metni"));
    }

    void yardimPenceresi()
    {
        TyardimF y(m_yardimKlasoru.path());
        QCOMPARE(y.windowTitle(), QStringLiteral("Vexalo Pedivo - Yardım"));
        QCOMPARE(y.findChild<QLabel *>(QStringLiteral("konuEtiketi"))->text(),
                 QStringLiteral("Yardım Alınacak Konuyu Seçin"));
        QCOMPARE(y.findChild<QComboBox *>(QStringLiteral("konuCombo"))->currentIndex(), 0);
        QCOMPARE(y.metin(), QStringLiteral("ygiris yardım metni"));
        auto *memo = y.findChild<QTextEdit *>(QStringLiteral("yardimMemo"));
        QVERIFY(memo->isReadOnly());
        y.show();
        QVERIFY(QTest::qWaitForWindowExposed(&y));
        // The memo is read-only, so typed keys must leave the shown text unchanged.
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("xyz"));
        QCOMPARE(y.metin(), QStringLiteral("ygiris yardım metni"));
    }

    // A topic whose file is missing says so instead of leaving the previous topic's text.
    void eksikYardimDosyasiBulunamadiDer()
    {
        // Only the file at index 8 exists here, so even the first topic opens with the not-found
        // text.
        QTemporaryDir klasor;
        dosyaYaz(klasor.filePath(QStringLiteral("yasikart")), QStringLiteral("aşı kartı"));
        TyardimF y(klasor.path());
        QCOMPARE(y.metin(), QStringLiteral("Yardım dosyası bulunamadı")); // no "ygiris" here
        y.konuSec(8);
        QCOMPARE(y.metin(), QStringLiteral("aşı kartı"));
        y.konuSec(9); // "Kasa Bölümünün Kullanımı", no "ykasa"
        QCOMPARE(y.findChild<QComboBox *>(QStringLiteral("konuCombo"))->currentIndex(), 9);
        QCOMPARE(y.metin(), QStringLiteral("Yardım dosyası bulunamadı"));
        // After a topic that did load, a failed dosyaYukle must still replace the text instead of
        // keeping the earlier topic's text.
        y.konuSec(8);
        QVERIFY(!y.dosyaYukle(QStringLiteral("ykasa")));
        QCOMPARE(y.metin(), QStringLiteral("Yardım dosyası bulunamadı"));
        y.goster(QStringLiteral("ymuayene")); // a window's help button
        QCOMPARE(y.metin(), QStringLiteral("Yardım dosyası bulunamadı"));
        // Only bare names: nothing outside the help folders is read.
        QVERIFY(QDir(klasor.path()).mkdir(QStringLiteral("ic")));
        dosyaYaz(klasor.filePath(QStringLiteral("ic/ykasa")), QStringLiteral("alt klasör"));
        // A name with a folder part, or "..", is refused even when such a file exists.
        QVERIFY(!y.dosyaYukle(QStringLiteral("ic/ykasa")));
        QVERIFY(!y.dosyaYukle(QStringLiteral("..")));
    }

    // A help file is shown as it is written: markup stays text.
    void yardimDuzMetin()
    {
        QTemporaryDir klasor;
        // The text mixes tags, an image and an entity. The memo must hold it exactly, and toHtml
        // must not contain a raw <b>, which would be there if the text had been read as markup.
        const QString metin =
            QStringLiteral("<b>kalın değil</b> <img src=\"x.png\"> &amp;\nikinci satır");
        dosyaYaz(klasor.filePath(QStringLiteral("ygiris")), metin);
        TyardimF y(klasor.path());
        QCOMPARE(y.metin(), metin);
        QVERIFY(!y.findChild<QTextEdit *>(QStringLiteral("yardimMemo"))
                     ->toHtml()
                     .contains(QStringLiteral("<b>")));
    }

    // A window's help button shows its own file and leaves the drop-down where it was.
    void yardimDugmesiKonuyuDegistirmez()
    {
        TyardimF y(m_yardimKlasoru.path());
        // After konuSec(2), showing another file through goster makes the window visible with that
        // file's text while the drop-down stays at 2.
        y.konuSec(2);
        y.goster(QStringLiteral("yprotokol"));
        QVERIFY(y.isVisible());
        QCOMPARE(y.metin(), QStringLiteral("yprotokol yardım metni"));
        QCOMPARE(y.findChild<QComboBox *>(QStringLiteral("konuCombo"))->currentIndex(), 2);
    }

    // The help texts shipped with the program: one readable, non-empty file per topic.
    void programinYardimMetinleri()
    {
        // QFINDTESTDATA looks the path up relative to the test and gives an empty string when
        // nothing is found.
        const QString klasor = QFINDTESTDATA("../../resources/yardim");
        QVERIFY(!klasor.isEmpty());
        TyardimF y(klasor);
        QSet<QString> metinler;
        for (int i = 0; i < TyardimF::konular().size(); ++i) {
            const QString dosya = TyardimF::konular().at(i).dosya;
            y.konuSec(i);
            const QString metin = y.metin();
            // Each shipped text has at least 14 line breaks and no U+FFFD, which Qt's decoders put
            // in place of bytes they cannot decode; the file name is the failure message.
            QVERIFY2(metin.count(QLatin1Char('\n')) >= 14, qPrintable(dosya));
            QVERIFY2(!metin.contains(QChar::ReplacementCharacter), qPrintable(dosya));
            metinler.insert(metin);
        }
        // The set drops equal texts, so its size matching the topic count proves no two topics
        // share a text.
        QCOMPARE(metinler.size(), TyardimF::konular().size()); // each topic its own text
        // Every topic's file is one a practice folder is given.
        QStringList dosyalar;
        for (const TyardimF::Konu &k : TyardimF::konular())
            dosyalar << k.dosya;
        // Lists are compared, so the order of the practice folder's help files must match the
        // topic order as well as the names.
        QCOMPARE(pedivo::data::PratikKlasoru::yardimDosyalari(), dosyalar);
    }

    // --- wait window ---

    void beklemePenceresi()
    {
        ThazirlaF h;
        QCOMPARE(h.windowTitle(), QStringLiteral("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        // Equal minimum and maximum sizes fix the window's size. CustomizeWindowHint lets the
        // close and minimise/maximise hints actually be left off.
        QCOMPARE(h.minimumSize(), QSize(557, 52));
        QCOMPARE(h.maximumSize(), QSize(557, 52));
        QVERIFY(!(h.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QVERIFY(h.windowFlags() & Qt::CustomizeWindowHint);

        // goster with a text puts that text in the title, and goster with none goes back to the
        // default title.
        h.goster(QStringLiteral("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        QVERIFY(h.isVisible());
        QCOMPARE(h.windowTitle(), QStringLiteral("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        auto *kapat = h.findChild<QPushButton *>(QStringLiteral("kapatBut"));
        QCOMPARE(kapat->text(), QStringLiteral("KAPAT"));
        // The close button covers the whole client area, so a click anywhere in the window lands
        // on it.
        QCOMPARE(kapat->geometry(), h.rect()); // the whole client area
        h.gizle();
        QVERIFY(!h.isVisible());
        h.goster();
        QCOMPARE(h.windowTitle(), QStringLiteral("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    }

    void beklemePenceresiKapanir_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("KAPAT") << "KAPAT";
        QTest::newRow("fare") << "fare";
        QTest::newRow("harf tuşu") << "A";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("F5 pencereye") << "F5";
    }

    // Each row is one way of dismissing the window: a programmatic click, a real mouse click, a
    // letter key or Escape on the button, or F5 sent to the window itself. Every one of them must
    // hide it.
    void beklemePenceresiKapanir()
    {
        QFETCH(QString, nasil);
        ThazirlaF h;
        h.goster();
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        auto *kapat = h.findChild<QPushButton *>(QStringLiteral("kapatBut"));
        if (nasil == QLatin1String("KAPAT"))
            kapat->click();
        else if (nasil == QLatin1String("fare"))
            QTest::mouseClick(kapat, Qt::LeftButton, {}, QPoint(5, 5));
        else if (nasil == QLatin1String("A"))
            QTest::keyClick(kapat, Qt::Key_A);
        else if (nasil == QLatin1String("Escape"))
            QTest::keyClick(kapat, Qt::Key_Escape);
        else
            QTest::keyClick(&h, Qt::Key_F5);
        QVERIFY(!h.isVisible());
    }

    // --- real message boxes ---

    void soruDugmeleri_data()
    {
        QTest::addColumn<int>("dugmeler");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QString>("basilan"); // empty: Escape
        QTest::addColumn<int>("cevap");
        const QStringList eh{"Evet", "Hayır"}, ehi{"Evet", "Hayır", "İptal"};
        QTest::newRow("Evet") << int(Dugmeler::EvetHayir) << eh << "Evet" << int(Cevap::Evet);
        QTest::newRow("Hayır") << int(Dugmeler::EvetHayir) << eh << "Hayır" << int(Cevap::Hayir);
        QTest::newRow("Escape ile Hayır")
            << int(Dugmeler::EvetHayir) << eh << "" << int(Cevap::Hayir);
        QTest::newRow("İptal") << int(Dugmeler::EvetHayirIptal) << ehi << "İptal"
                               << int(Cevap::Iptal);
        QTest::newRow("Escape ile İptal")
            << int(Dugmeler::EvetHayirIptal) << ehi << "" << int(Cevap::Iptal);
        QTest::newRow("Tamam") << int(Dugmeler::Tamam) << QStringList{"Tamam"} << "Tamam"
                               << int(Cevap::Tamam);
    }

    void soruDugmeleri()
    {
        QFETCH(int, dugmeler);
        QFETCH(QStringList, metinler);
        QFETCH(QString, basilan);
        QFETCH(int, cevap);
        // The question is asked through the Mesajlar base reference, so the check runs through
        // that interface as the program's windows call it.
        QtMesajlar qm(m_yardimKlasoru.path());
        Mesajlar &m = qm;
        QStringList gorulen;
        QString metin, baslik;
        QMessageBox::Icon simge = QMessageBox::NoIcon;
        // The handler records what the box shows and presses the row's button. When basilan is
        // empty no caption matches, so Escape is sent instead, which must answer Hayır for
        // EvetHayir and İptal for EvetHayirIptal.
        modaldaCalistir([&](QWidget *w) {
            auto *kutu = qobject_cast<QMessageBox *>(w);
            QVERIFY(kutu);
            metin = kutu->text();
            baslik = kutu->windowTitle();
            simge = kutu->icon();
            QAbstractButton *hedef = nullptr;
            for (QAbstractButton *b : kutu->buttons()) {
                gorulen << b->text();
                if (b->text() == basilan)
                    hedef = b;
            }
            if (hedef)
                hedef->click();
            else
                QTest::keyClick(kutu, Qt::Key_Escape);
        });
        const Cevap c =
            m.sor(QStringLiteral("Bu işlem programınızın versiyonunu yükseltecektir!\n\r"
                                 "Devam etmek istiyormusunuz?"),
                  Dugmeler(dugmeler));
        QCOMPARE(int(c), cevap);
        // Both lists are sorted, so only the set of captions counts, not the order the box lays
        // them out in.
        gorulen.sort();
        metinler.sort();
        QCOMPARE(gorulen, metinler);
        // The "\n\r" in the question reaches the box as a single "\n".
        QCOMPARE(metin, QStringLiteral("Bu işlem programınızın versiyonunu yükseltecektir!\n"
                                       "Devam etmek istiyormusunuz?"));
        QCOMPARE(baslik, QStringLiteral("Vexalo Pedivo"));
        QCOMPARE(simge, QMessageBox::Question);
    }

    // Qt's own dialogs read Turkish on a machine whose locale is not Turkish.
    void qtDiyaloglariTurkce()
    {
        // qtCevirileriniYukle must find the Qt Turkish catalogue, and each English source string
        // must then come back non-empty and different from the English.
        QVERIFY2(qtCevirileriniYukle(), "qtbase_tr.qm is not installed");
        for (const auto &[baglam, metin] :
             {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
              std::pair{"QPrintDialog", "Print"}}) {
            const QString ceviri = QCoreApplication::translate(baglam, metin);
            QVERIFY2(!ceviri.isEmpty() && ceviri != QString::fromLatin1(metin), metin);
        }
    }

    void mesajDuzMetinVeSimge()
    {
        QtMesajlar m(m_yardimKlasoru.path());
        QString metin;
        QStringList dugmeler;
        Qt::TextFormat bicim = Qt::AutoText;
        QMessageBox::Icon simge = QMessageBox::NoIcon;
        // Return activates the box's default button and closes it. The text must be shown as plain
        // text, so the tags stay visible, with the Critical icon and a single Tamam button.
        modaldaCalistir([&](QWidget *w) {
            auto *kutu = qobject_cast<QMessageBox *>(w);
            QVERIFY(kutu);
            metin = kutu->text();
            bicim = kutu->textFormat();
            simge = kutu->icon();
            for (QAbstractButton *b : kutu->buttons())
                dugmeler << b->text();
            QTest::keyClick(kutu, Qt::Key_Return);
        });
        m.hata(QStringLiteral("<b>Kayıt</b> bulunamadı"));
        QCOMPARE(metin, QStringLiteral("<b>Kayıt</b> bulunamadı"));
        QCOMPARE(bicim, Qt::PlainText);
        QCOMPARE(simge, QMessageBox::Critical);
        QCOMPARE(dugmeler, QStringList{QStringLiteral("Tamam")});
    }

    void dosyaDiyaloglariPratikKlasorunuGeriYukler_data()
    {
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<bool>("vazgec");
        QTest::newRow("aç, vazgeç") << false << true;
        QTest::newRow("kaydet, vazgeç") << true << true;
        QTest::newRow("kaydet, seç") << true << false;
    }

    void dosyaDiyaloglariPratikKlasorunuGeriYukler()
    {
        QFETCH(bool, kaydet);
        QFETCH(bool, vazgec);
        // QtMesajlar is given pratik, while baska becomes the current directory during the dialog,
        // as if the user had browsed there.
        QTemporaryDir pratik, baska;
        QtMesajlar m(pratik.path());
        // A relative suggestion stands in the practice folder.
        const QString secilen = QDir(pratik.path()).filePath(QStringLiteral("yedek.zip"));
        QString diyalogBasligi;
        modaldaCalistir([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            diyalogBasligi = d->windowTitle();
            QDir::setCurrent(baska.path()); // as a dialog that browsed elsewhere may leave it
            if (vazgec)
                d->reject();
            else
                static_cast<QDialog *>(d)->accept(); // the suggested name
        });
        const QString sonuc =
            kaydet ? m.dosyaKaydet(QStringLiteral("Yedek Kaydet"), QStringLiteral("yedek.zip"),
                                   QStringLiteral("Yedek (*.zip)"))
                   : m.dosyaAc(QStringLiteral("Yedek Seç"), QStringLiteral("Yedek"),
                               QStringLiteral("Yedek (*.zip)"));
        QCOMPARE(diyalogBasligi,
                 kaydet ? QStringLiteral("Yedek Kaydet") : QStringLiteral("Yedek Seç"));
        QCOMPARE(sonuc, vazgec ? QString() : secilen);
        // Whether the dialog was accepted or rejected, the current directory must be the practice
        // folder again. Canonical paths are compared because a temporary folder can be reached
        // through a symbolic link.
        QCOMPARE(QDir::current().canonicalPath(), QDir(pratik.path()).canonicalPath());
    }

    void masaustundeAcEksikDosya()
    {
        QTemporaryDir pratik;
        QtMesajlar m(pratik.path());
        QString hata;
        // For a file absent from the practice folder, masaustundeAc returns false and the error
        // text names the file.
        QVERIFY(!m.masaustundeAc(QStringLiteral("EvrakR.bmp"), &hata));
        QVERIFY(hata.contains(QStringLiteral("EvrakR.bmp")));
    }
};

QTEST_MAIN(TestPencereler)
#include "tst_pencereler.moc"
