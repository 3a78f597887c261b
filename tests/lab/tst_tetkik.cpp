// Laboratory tests: the bands and marks as the windows show them,
// the test type catalogue (unique names, no deletion of a type results name, renames that
// carry the results along, the bands), the result entry through the real windows offscreen
// (the examination fixed at opening, "Boş", rows without test and value) and the two prints.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/semagocu.h"
#include "data/sicilimleci.h"
#include "exam/ui/izgaragorunumu.h"
#include "exam/ui/tfrmmain.h"
#include "lab/tetkikaraligi.h"
#include "lab/tetkikdeposu.h"
#include "lab/ui/ttetkikf.h"
#include "lab/ui/ttetkikgirisf.h"
#include "testdestek.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace pedivo;
using common::Cevap;
using lab::Cinsiyet;
using lab::TetkikAraligi;
using lab::TetkikAraliklari;

namespace {

// Builds one haemoglobin band for catalogue key 1 in g/dL; hemoglobinTuru later replaces aid and
// lid. The ages are read in months, as the tests' results show: a girl of 3 months falls in band 2
// (3–11, 9.5–14.0), while a boy of 10 years 3 months (123 months) is past band 3's 11 and falls in
// band 4 (3–143, 11–15.5). An empty upper age leaves the band open-ended.
TetkikAraligi bant(int aid, Cinsiyet c, int alt, std::optional<int> ust, double lo, double hi)
{
    TetkikAraligi a;
    a.aid = aid;
    a.lid = 1;
    a.cinsiyet = c;
    a.yasAlt = alt;
    a.yasUst = ust;
    a.alt = lo;
    a.ust = hi;
    a.birim = QStringLiteral("g/dL");
    return a;
}

// Haemoglobin bands of a made-up laboratory (test data, not clinical advice).
const QList<TetkikAraligi> kBantlar = {
    bant(1, Cinsiyet::Herhangi, 0, 2, 13.5, 21.5), bant(2, Cinsiyet::Kiz, 3, 11, 9.5, 14.0),
    bant(3, Cinsiyet::Erkek, 3, 11, 9.8, 14.2), bant(4, Cinsiyet::Herhangi, 3, 143, 11.0, 15.5),
    bant(5, Cinsiyet::Erkek, 144, std::nullopt, 13.0, 17.0)};

} // namespace

// Drives the laboratory windows together with the examination screen. Each test function gets a
// fresh practice database and fresh windows from init.
class TetkikTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Holds scripted replies to questions, queued with cevapla, and records every text shown,
    // which the tests read back through metinler and sonMetin.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    // The examination screen. It opens the result entry with its examination context and tells it
    // which history row is selected.
    std::unique_ptr<exam::TfrmMain> frm;
    // The result entry window. Its islem model is what hucre reads.
    std::unique_ptr<lab::TtetkikgirisF> giris;
    std::unique_ptr<lab::TTetkikF> katalog;

    // The practice's main connection. It belongs to p, so it is only valid between init and
    // cleanup.
    QSqlDatabase db() const { return p->ana(); }
    QVariant deger(const QString &sql, const QVariant &d = {})
    {
        return test::tekDeger(db(), sql, d);
    }
    // Stops the whole run with qFatal when a widget name is not found, so a renamed control fails
    // loudly instead of dereferencing null.
    template <typename T> T *bul(QWidget *w, const QString &ad)
    {
        T *c = w->findChild<T *>(ad);
        if (!c)
            qFatal("no %s", qPrintable(ad));
        return c;
    }
    void tikla(QWidget *w, const QString &ad)
    {
        QTest::mouseClick(bul<QPushButton>(w, ad), Qt::LeftButton);
    }
    // Adds an examination at 10:00 on the given day. It returns max(mid), which assumes the row
    // just added has the highest key.
    int muayene(const QString &kod, QDate gun)
    {
        test::muayeneEkle(db(), kod, QDateTime(gun, QTime(10, 0)));
        return deger(QStringLiteral("SELECT max(mid) FROM muayene")).toInt();
    }
    // The sex is written as the given text, so tests can pass any spelling, such as "Kız" or
    // "Erkek".
    void hasta(const QString &kod, const QString &adi, QDate dogum, const QString &cinsiyet)
    {
        test::hastaEkle(db(), kod, adi, QStringLiteral("Demir"), {}, dogum);
        data::Sorgu(db(), QStringLiteral("UPDATE hastasicil SET cinsiyeti = :c WHERE hasta_kodu "
                                         "= :k"))
            .bagla(QStringLiteral(":c"), cinsiyet)
            .bagla(QStringLiteral(":k"), kod)
            .calistir(QStringLiteral("test"));
    }
    // Saves a "Hemoglobin" type with catalogue limits 11–16, then stores every band from kBantlar.
    // Each band gets aid -1 so it is saved as a new row, and lid is set to the new type's key. A
    // band that fails to save aborts the run. It also adds "CRP" with only an upper value of 5 and
    // no bands, which serves as the test without bands. It returns the Hemoglobin key.
    int hemoglobinTuru()
    {
        lab::TetkikDeposu depo(db(), test::sessizBildirici());
        const auto s = depo.turKaydet({-1, QStringLiteral("Hemoglobin"), QStringLiteral("11"),
                                       QStringLiteral("16"), QStringLiteral("Tam kan")});
        for (TetkikAraligi a : kBantlar) {
            a.aid = -1;
            a.lid = s.anahtar;
            if (!depo.aralikKaydet(a).yazildi)
                qFatal("band");
        }
        depo.turKaydet({-1, QStringLiteral("CRP"), QString(), QStringLiteral("5"), QString()});
        return s.anahtar;
    }
    // Writes a result straight through the store with no window involved. The name is stored as
    // given, and lower-case "hemoglobin" still gets the band in the entry grid.
    void sonucYaz(int mid, const QString &tur, const QString &sonuc)
    {
        lab::TetkikDeposu(db(), test::sessizBildirici())
            .sonucEkle(mid, {-1, tur, sonuc, QString(), QString()});
    }
    // Moves the registry cursor and refreshes the examination screen's history. Through the
    // gecmisSatiriSecildi connection, this is also how the result entry learns about a change of
    // patient.
    void muayeneyiSec(const QString &kod)
    {
        QVERIFY(sicil->bul(kod));
        frm->gecmisiYenile();
    }
    // Returns the cell's display text, so numbers come back as shown, with a decimal comma (for
    // example "9,5").
    QString hucre(int satir, int sutun)
    {
        return giris->islem().index(satir, sutun).data().toString();
    }

private slots:
    // Build order matters. The user row exists before the session refers to it, and the three
    // windows share one database, session, message script and notifier. The wiring then joins
    // them: the entry stores a pending examination through the examination screen, the screen
    // opens the entry, a history selection is followed with izle, and the entry can open the
    // catalogue.
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
        k.firmatel = QStringLiteral("2163334455");
        oturum->kullaniciAyarla(k);
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();
        frm = std::make_unique<exam::TfrmMain>(db(), *oturum, *m, *bildirici);
        giris = std::make_unique<lab::TtetkikgirisF>(db(), *oturum, *m, *bildirici);
        katalog = std::make_unique<lab::TTetkikF>(db(), *oturum, *m, *bildirici);
        // When the entry needs an examination key for an unsaved examination, it asks the
        // examination screen's model to store it. sonucGirisiKurallari checks both the No and the
        // Yes answer.
        giris->islem().setMuayeneKaydedici([this](const exam::MuayeneBaglami &b) {
            return exam::MuayeneBaglami::kaydet(frm->islem(), b);
        });
        frm->setTetkikAc([this](const exam::MuayeneBaglami &b) { giris->ac(b); });
        QObject::connect(frm.get(), &exam::TfrmMain::gecmisSatiriSecildi, giris.get(),
                         &lab::TtetkikgirisF::izle);
        giris->setKatalogAc([this] { katalog->ac(); });
        // The main window is shown at a common screen size so that the windows opened from it can
        // become active and take focus during the tests.
        frm->resize(1366, 768);
        frm->show();
    }
    // Checked before teardown: any question that had no scripted answer fails the test. The
    // windows are destroyed before the registry cursor and the practice they use.
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        katalog.reset();
        giris.reset();
        frm.reset();
        sicil.reset();
        p.reset();
    }

    void eskiVeritabaniAraliklariAlir()
    {
        // A clinical database of the first version gets the band table and nothing else
        // changes.
        const QString yol = p->klasor() + QStringLiteral("/eski.db");
        {
            // Uses its own connection name so the practice's main connection is untouched. The
            // inner block ends the QSqlDatabase object before removeDatabase, so no copy of the
            // connection is still alive when it is removed.
            QSqlDatabase eski =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("eski"));
            eski.setDatabaseName(yol);
            QVERIFY(eski.open());
            // Builds the version-1 schema and sets user_version to 1, which is what
            // SemaGocu::surum reads back.
            for (const QString &k : data::sema::ddl(data::Motor::SQLite, data::Dosya::Ana, 1))
                data::calistir(eski, k, QStringLiteral("test"));
            data::calistir(eski, QStringLiteral("PRAGMA user_version = 1"), QStringLiteral("test"));
            QCOMPARE(data::SemaGocu::surum(eski), 1);
            data::SemaGocu::guncelle(eski, data::Dosya::Ana);
            QCOMPARE(data::SemaGocu::surum(eski), data::sema::kSurum);
            QVERIFY(eski.tables().contains(QStringLiteral("tetkikaraligi")));
            // Only lid, yasalt and altdeger are given, so the migrated table has to accept the
            // other columns left out.
            data::calistir(eski,
                           QStringLiteral("INSERT INTO tetkikaraligi (lid, yasalt, altdeger) "
                                          "VALUES (1, 0, 1.5)"),
                           QStringLiteral("test"));
            eski.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eski"));
    }

    void katalogAdlariTekVeKullanilanSilinmez()
    {
        hasta(QStringLiteral("100"), QStringLiteral("Ali"), QDate(2020, 1, 1),
              QStringLiteral("Erkek"));
        const int mid = muayene(QStringLiteral("100"), QDate(2024, 2, 1));
        katalog->ac();
        QVERIFY(QTest::qWaitForWindowActive(katalog.get()));
        QCOMPARE(katalog->windowTitle(), QStringLiteral("Vexalo Pedivo - Tetkik Türü Kartları"));
        auto *ad = bul<QLineEdit>(katalog.get(), QStringLiteral("tetkikturuEdit"));
        // The name box stays read-only until F3 starts a new type.
        QVERIFY(ad->isReadOnly());

        // F3 starts a new type, the name and a lower value of 0 are filled in, the save
        // confirmation is answered "Evet", and F2 saves.
        const auto yeniTur = [&](const QString &metin) {
            QTest::keyClick(katalog.get(), Qt::Key_F3);
            QVERIFY(!ad->isReadOnly());
            ad->setText(metin);
            bul<QLineEdit>(katalog.get(), QStringLiteral("normaldegaltEdit"))
                ->setText(QStringLiteral("0"));
            m->cevapla(Cevap::Evet);
            QTest::keyClick(katalog.get(), Qt::Key_F2);
        };
        yeniTur(QStringLiteral("Ferritin"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laborana")).toInt(), 1);
        QVERIFY(ad->isReadOnly());
        // The same name in other letters and with blanks around it is refused.
        yeniTur(QStringLiteral("  FERRİTİN "));
        QCOMPARE(m->sonMetin(), QStringLiteral("\"Ferritin\" adında bir tetkik türü zaten var!"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laborana")).toInt(), 1);
        tikla(katalog.get(), QStringLiteral("vazgecBut"));

        // A result names it: it cannot be deleted.
        sonucYaz(mid, QStringLiteral("ferritin"), QStringLiteral("35"));
        m->temizle();
        // Two scripted replies for the deletion's two questions. The second question, read back at
        // index 1, asks whether to stop the deletion; "Hayır" lets it go on, and the store then
        // refuses it.
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        QTest::keyClick(katalog.get(), Qt::Key_F5);
        QCOMPARE(m->metinler().at(1), QStringLiteral("Silme işlemi ile birlikte daha önceki "
                                                     "kayıtlaraulaşmanız mümkün olmayacaktır. "
                                                     "Silme işlemini kesmek istermisiniz?"));
        QVERIFY2(m->sonMetin().contains(QStringLiteral("silinemez")), qPrintable(m->sonMetin()));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laborana")).toInt(), 1);

        // "Düzelt" opens the values, never the name: history keeps the name it was stored
        // with, also when the name box is written into and the store is asked directly.
        tikla(katalog.get(), QStringLiteral("duzeltBut"));
        QVERIFY(ad->isReadOnly());
        QVERIFY(!bul<QLineEdit>(katalog.get(), QStringLiteral("normaldegustEdit"))->isReadOnly());
        // The name is typed into the box anyway, to show that saving ignores it.
        ad->setText(QStringLiteral("Ferritin serum"));
        bul<QLineEdit>(katalog.get(), QStringLiteral("normaldegustEdit"))
            ->setText(QStringLiteral("150"));
        m->cevapla(Cevap::Evet);
        tikla(katalog.get(), QStringLiteral("kaydetBut"));
        // The catalogue row keeps "Ferritin" and takes the new upper value 150. The result keeps
        // the lower-case name it was stored with.
        QCOMPARE(deger(QStringLiteral("SELECT tetkikturu FROM laborana")).toString(),
                 QStringLiteral("Ferritin"));
        QCOMPARE(deger(QStringLiteral("SELECT normaldegust FROM laborana")).toString(),
                 QStringLiteral("150"));
        QCOMPARE(deger(QStringLiteral("SELECT tetkikturu FROM laboratuar")).toString(),
                 QStringLiteral("ferritin"));
        // Asks the store directly to rename, passing the row as it was read. It is refused with a
        // message and nothing is written.
        lab::TetkikDeposu depo(db(), test::sessizBildirici());
        lab::TetkikTuru okunan = depo.turler().first();
        lab::TetkikTuru yeni = okunan;
        yeni.tetkikturu = QStringLiteral("Ferritin serum");
        const auto sonuc = depo.turKaydet(yeni, okunan);
        QVERIFY(!sonuc.yazildi);
        QCOMPARE(sonuc.mesaj, QStringLiteral("Tetkik türünün adı değiştirilemez; başka bir ad "
                                             "için yeni bir tetkik türü ekleyin."));
        QCOMPARE(deger(QStringLiteral("SELECT tetkikturu FROM laboratuar")).toString(),
                 QStringLiteral("ferritin"));

        // Without results it goes, with its bands.
        data::Sorgu(db(), QStringLiteral("DELETE FROM laboratuar"))
            .calistir(QStringLiteral("test"));
        bul<QLineEdit>(katalog.get(), QStringLiteral("altDegerEdit"))->setText(QStringLiteral("7"));
        bul<QLineEdit>(katalog.get(), QStringLiteral("ustDegerEdit"))
            ->setText(QStringLiteral("140"));
        tikla(katalog.get(), QStringLiteral("aralikKaydetBut"));
        QCOMPARE(bul<QTableWidget>(katalog.get(), QStringLiteral("aralikGrid"))->rowCount(), 1);
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        QTest::keyClick(katalog.get(), Qt::Key_F5);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laborana")).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM tetkikaraligi")).toInt(), 0);
    }

    void sonucGirisiBantVeIsaretler()
    {
        hemoglobinTuru();
        hasta(QStringLiteral("100"), QStringLiteral("Elif"), QDate(2024, 1, 10),
              QStringLiteral("Kız"));
        hasta(QStringLiteral("200"), QStringLiteral("Mert"), QDate(2014, 1, 10),
              QStringLiteral("Erkek"));
        // 10.01 to 15.04.2024 is 3 months 5 days. The boy is 10 years 3 months 5 days, which is
        // 123 months.
        const int kiz = muayene(QStringLiteral("100"), QDate(2024, 4, 15));   // 3 months
        const int erkek = muayene(QStringLiteral("200"), QDate(2024, 4, 15)); // 10 years
        // Each examination gets the same three rows: 14.1 and 9.6 haemoglobin (one with a
        // lower-case name) and a CRP of 12.
        for (int mid : {kiz, erkek}) {
            sonucYaz(mid, QStringLiteral("Hemoglobin"), QStringLiteral("14,1"));
            sonucYaz(mid, QStringLiteral("hemoglobin"), QStringLiteral("9,6"));
            sonucYaz(mid, QStringLiteral("CRP"), QStringLiteral("12"));
        }

        muayeneyiSec(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("tetkiklerBut"));
        QVERIFY(giris->isVisible());
        QCOMPARE(giris->windowTitle(), QStringLiteral("Vexalo Pedivo - Tetkik Girişi"));
        QCOMPARE(bul<QLabel>(giris.get(), QStringLiteral("yasLabel"))->text(),
                 QStringLiteral("0 yıl 3 ay 5 gün, Kız"));
        using S = lab::TetkikIslemi;
        // Row 0 uses the girl's sex-specific band 2 rather than band 4, which is for any sex. 14.1
        // is above 14, so it is marked H.
        QCOMPARE(hucre(0, S::Alt), QStringLiteral("9,5"));
        QCOMPARE(hucre(0, S::Ust), QStringLiteral("14"));
        QCOMPARE(hucre(0, S::Birim), QStringLiteral("g/dL"));
        QCOMPARE(hucre(0, S::Isaret), QStringLiteral("H"));
        // 9.6 lies inside 9.5–14, so there is no mark.
        QCOMPARE(hucre(1, S::Isaret), QString());
        // A test without bands shows the catalogue's values and no mark.
        QCOMPARE(hucre(2, S::Ust), QStringLiteral("5"));
        QCOMPARE(hucre(2, S::Isaret), QString());
        for (QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            giris->resize(boyut);
            test::goruntuKaydet(giris.get(), QStringLiteral("ttetkikgirisf-%1").arg(boyut.width()));
        }

        muayeneyiSec(QStringLiteral("200"));
        tikla(frm.get(), QStringLiteral("tetkiklerBut"));
        // At 123 months the boy is past band 3, so band 4 (11–15.5) applies. 14.1 is inside it,
        // and 9.6 is below 11, so it is marked L.
        QCOMPARE(hucre(0, S::Alt), QStringLiteral("11"));
        QCOMPARE(hucre(0, S::Ust), QStringLiteral("15,5"));
        QCOMPARE(hucre(0, S::Isaret), QString());
        QCOMPARE(hucre(1, S::Isaret), QStringLiteral("L"));

        // The print carries the band's limits and the marks.
        tikla(giris.get(), QStringLiteral("yazdirBut"));
        auto *o = giris->findChild<common::RaporOnizleme *>(QStringLiteral("laboratuarOnizleme"));
        QVERIFY(o);
        QCOMPARE(o->windowTitle(),
                 QStringLiteral("Vexalo Rapor Önizleme - Laboratuar Takip Kartları"));
        // Writes the PDF to the picture folder when that is set, otherwise to the practice's
        // folder.
        const QString yol = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU", p->klasor()) +
                            QStringLiteral("/laboratuar.pdf");
        QVERIFY(common::pdfYaz(o->duzen(), yol));
        const QString metin = test::pdfMetni(yol);
        // The text "9,6 g/dL L" checks that value, unit and mark are printed together on one run
        // of text.
        for (const QString &beklenen :
             {QStringLiteral("LABORATUAR"), QStringLiteral("Mert"), QStringLiteral("Demir"),
              QStringLiteral("TETKİK TÜRÜ"), QStringLiteral("ALT DEĞER"),
              QStringLiteral("9,6 g/dL L"), QStringLiteral("15,5"),
              QStringLiteral("10 yıl 3 ay 5 gün")})
            QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + metin));
        o->close();
    }

    void sonucGirisiKurallari()
    {
        hemoglobinTuru();
        hasta(QStringLiteral("100"), QStringLiteral("Elif"), QDate(2024, 1, 10),
              QStringLiteral("Kız"));
        hasta(QStringLiteral("200"), QStringLiteral("Mert"), QDate(2014, 1, 10),
              QStringLiteral("Erkek"));
        muayene(QStringLiteral("200"), QDate(2024, 4, 15));

        // A new examination pending: No adds nothing.
        muayeneyiSec(QStringLiteral("100"));
        // Starts a new examination for the girl, who has none stored yet. The only stored
        // examination belongs to patient 200.
        frm->Basla();
        tikla(frm.get(), QStringLiteral("tetkiklerBut"));
        auto *grid = bul<exam::IzgaraGorunumu>(giris.get(), QStringLiteral("tetkikGrid"));
        // "Hayır" to storing the pending examination adds no row, and the examination count stays
        // at 1.
        m->cevapla(Cevap::Hayir);
        tikla(giris.get(), QStringLiteral("yeniTetkikEkleBut"));
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM muayene")).toInt(), 1);

        // Yes: stored first. The screen then moves to another patient; the window stays.
        m->cevapla(Cevap::Evet);
        tikla(giris.get(), QStringLiteral("girisBut"));
        const int mid =
            deger(QStringLiteral("SELECT mid FROM muayene WHERE hastakodu = '100'")).toInt();
        // Switching the screen to patient 200 leaves the entry on the girl's examination; the
        // stored results later show hastakodu 100.
        muayeneyiSec(QStringLiteral("200"));
        auto &islem = giris->islem();
        using S = lab::TetkikIslemi;
        // A value without a name is stored as "Boş"; the detail goes with its row.
        islem.setData(islem.index(0, S::Sonuc), QStringLiteral("Negatif"));
        grid->setCurrentIndex(islem.index(0, S::Sonuc));
        bul<QPlainTextEdit>(giris.get(), QStringLiteral("detayMemo"))
            ->setPlainText(QStringLiteral("Gaita"));
        tikla(giris.get(), QStringLiteral("saklaBut"));
        QCOMPARE(deger(QStringLiteral("SELECT tetkikturu FROM laboratuar")).toString(),
                 QStringLiteral("Boş"));
        QCOMPARE(deger(QStringLiteral("SELECT detay FROM laboratuar")).toString(),
                 QStringLiteral("Gaita"));
        QCOMPARE(deger(QStringLiteral("SELECT muayeneno FROM laboratuar")).toInt(), mid);
        QCOMPARE(deger(QStringLiteral("SELECT hastakodu FROM laboratuar")).toString(),
                 QStringLiteral("100"));

        // The test name from the pick list, typed as the user does.
        tikla(giris.get(), QStringLiteral("yeniTetkikEkleBut"));
        // The window must be active for the grid's editor to take focus, because the combo box is
        // found as the focus widget.
        giris->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(giris.get()));
        grid->setCurrentIndex(islem.index(1, S::Tur));
        grid->edit(grid->currentIndex());
        auto *secim = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(secim);
        secim->setCurrentIndex(secim->findText(QStringLiteral("Hemoglobin")));
        // Return commits the name and moves to the Alt column. The band is filled in at once from
        // her age on the current day.
        QTest::keyClick(secim, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), int(S::Alt));
        QCOMPARE(hucre(1, S::Ust), QStringLiteral("15,5")); // the band for her age today
        islem.setData(islem.index(1, S::Sonuc), QStringLiteral("8"));
        // Neither name nor value: not stored, nothing asked.
        tikla(giris.get(), QStringLiteral("yeniTetkikEkleBut"));
        tikla(giris.get(), QStringLiteral("kapatBut"));
        QCOMPARE(m->metinler().size(), 2);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laboratuar")).toInt(), 2);
        QCOMPARE(deger(QStringLiteral("SELECT tetkiksonucu FROM laboratuar WHERE tetkikturu = "
                                      "'Hemoglobin'"))
                     .toString(),
                 QStringLiteral("8"));
    }

    // A type that results name is retired instead of deleted: the result entry no longer offers
    // it, the results that name it keep their name and the range they were judged by; it can
    // be taken back into use.
    void kullanilanTurKullanimdanKalkar()
    {
        const int lid = hemoglobinTuru();
        hasta(QStringLiteral("100"), QStringLiteral("Elif"), QDate(2024, 1, 10),
              QStringLiteral("Kız"));
        const int mid = muayene(QStringLiteral("100"), QDate(2024, 4, 15)); // 3 months
        sonucYaz(mid, QStringLiteral("Hemoglobin"), QStringLiteral("14,1"));

        katalog->ac();
        QVERIFY(QTest::qWaitForWindowActive(katalog.get()));
        auto *kaldir = bul<QPushButton>(katalog.get(), QStringLiteral("kullanimdanKaldirBut"));
        QCOMPARE(kaldir->text(), QStringLiteral("Kullanımdan Kaldır"));
        // Deleting it is refused and says what to do instead.
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        QTest::keyClick(katalog.get(), Qt::Key_F5);
        QVERIFY2(m->sonMetin().contains(QStringLiteral("Kullanımdan Kaldır")),
                 qPrintable(m->sonMetin()));
        m->temizle();
        // "Hayır" keeps it in use; "Evet" retires it.
        m->cevapla(Cevap::Hayir);
        QTest::mouseClick(kaldir, Qt::LeftButton);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM tetkikkaldirma")).toInt(), 0);
        m->cevapla(Cevap::Evet);
        QTest::mouseClick(kaldir, Qt::LeftButton);
        QCOMPARE(m->metinler().first(),
                 QStringLiteral("\"Hemoglobin\" yeni tetkik girişlerinde listelenmeyecek; "
                                "kayıtlı sonuçlar olduğu gibi kalır. Kullanımdan kaldırılsın "
                                "mı?"));
        QCOMPARE(deger(QStringLiteral("SELECT lid FROM tetkikkaldirma")).toInt(), lid);
        QCOMPARE(kaldir->text(), QStringLiteral("Kullanıma Al"));
        // A retired type stays in the catalogue, shown in grey, and both types remain in laborana.
        QCOMPARE(katalog->islem()
                     .index(0, lab::TetkikTuruIslemi::Ad)
                     .data(Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::gray));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM laborana")).toInt(), 2);
        katalog->resize(1366, 768);
        test::goruntuKaydet(katalog.get(), QStringLiteral("ttetkikf-kaldirilan"));

        // The result entry: the stored result as it was judged; the pick list without it.
        muayeneyiSec(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("tetkiklerBut"));
        using S = lab::TetkikIslemi;
        // The stored result still shows band 2's lower value and the H mark, while the pick list
        // now offers only CRP.
        QCOMPARE(hucre(0, S::Tur), QStringLiteral("Hemoglobin"));
        QCOMPARE(hucre(0, S::Alt), QStringLiteral("9,5"));
        QCOMPARE(hucre(0, S::Isaret), QStringLiteral("H"));
        QCOMPARE(giris->islem().turAdlari(), QStringList{"CRP"});

        // Back in use.
        QTest::mouseClick(kaldir, Qt::LeftButton);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM tetkikkaldirma")).toInt(), 0);
        QCOMPARE(kaldir->text(), QStringLiteral("Kullanımdan Kaldır"));
        QCOMPARE(giris->islem().turAdlari(), (QStringList{"Hemoglobin", "CRP"}));
        QCOMPARE(m->metinler().size(), 2); // taking it back asks nothing
    }

    // The store's retiring on both engines: retired and back, a second retiring changes
    // nothing, a type deleted takes its mark with it.
    void kaldirmaDeposuIkiMotorda()
    {
        // Runs once per engine returned by testMotorlari, each with its own practice and store.
        for (const data::Motor motor : test::testMotorlari()) {
            test::TestPratigi pratik(motor);
            lab::TetkikDeposu depo(pratik.ana(), test::sessizBildirici());
            const int lid = depo.turKaydet({-1, QStringLiteral("TSH"), {}, {}, {}}).anahtar;
            const auto kullanimda = [&] { return depo.turler().first().kullanimda; };
            QVERIFY(kullanimda());
            // Retiring twice both succeed and leave a single row.
            for (int i = 0; i < 2; ++i)
                QVERIFY(depo.kullanimDurumuYaz(lid, false).yazildi);
            QVERIFY(!kullanimda());
            QCOMPARE(test::tekDeger(pratik.ana(), QStringLiteral("SELECT count(*) FROM "
                                                                 "tetkikkaldirma"))
                         .toInt(),
                     1);
            QVERIFY(depo.kullanimDurumuYaz(lid, true).yazildi);
            QVERIFY(kullanimda());
            QVERIFY(depo.kullanimDurumuYaz(lid, false).yazildi);
            // Deleting the type also removes its retirement row. After that, retiring the missing
            // key fails.
            QVERIFY(depo.turSil(depo.turler().first()).yazildi);
            QCOMPARE(test::tekDeger(pratik.ana(), QStringLiteral("SELECT count(*) FROM "
                                                                 "tetkikkaldirma"))
                         .toInt(),
                     0);
            QVERIFY(!depo.kullanimDurumuYaz(lid, false).yazildi);
        }
    }

    // The result entry follows the row chosen in the patient's history, never another
    // patient's examination.
    void gecmisSatiriniIzler()
    {
        hemoglobinTuru();
        hasta(QStringLiteral("100"), QStringLiteral("Elif"), QDate(2024, 1, 10),
              QStringLiteral("Kız"));
        hasta(QStringLiteral("200"), QStringLiteral("Mert"), QDate(2014, 1, 10),
              QStringLiteral("Erkek"));
        // Two examinations for the girl and one for the boy. The results are placed so the row
        // counts tell the examinations apart: 1 for the older one, 2 for the newer one.
        const int eski = muayene(QStringLiteral("100"), QDate(2024, 4, 15));
        const int yeni = muayene(QStringLiteral("100"), QDate(2024, 7, 20));
        muayene(QStringLiteral("200"), QDate(2024, 7, 21));
        sonucYaz(eski, QStringLiteral("Hemoglobin"), QStringLiteral("14,1"));
        sonucYaz(yeni, QStringLiteral("CRP"), QStringLiteral("12"));
        sonucYaz(yeni, QStringLiteral("Hemoglobin"), QStringLiteral("10"));

        // Opening the entry picks the newest examination, 20.07, with its two rows.
        muayeneyiSec(QStringLiteral("100"));
        tikla(frm.get(), QStringLiteral("tetkiklerBut"));
        auto *tarih = bul<QLabel>(giris.get(), QStringLiteral("tarihLabel"));
        QCOMPARE(tarih->text(), QStringLiteral("20.07.2024-10:00"));
        QCOMPARE(giris->islem().rowCount(), 2);

        auto *gecmis = bul<QTableView>(frm.get(), QStringLiteral("gecmisGrid"));
        // History row 1 is the older examination, and the entry follows it as soon as it is
        // selected.
        gecmis->setCurrentIndex(gecmis->model()->index(1, 0));
        QCOMPARE(tarih->text(), QStringLiteral("15.04.2024-10:00"));
        QCOMPARE(giris->islem().rowCount(), 1);
        QCOMPARE(hucre(0, lab::TetkikIslemi::Sonuc), QStringLiteral("14,1"));
        QCOMPARE(bul<QLabel>(giris.get(), QStringLiteral("yasLabel"))->text(),
                 QStringLiteral("0 yıl 3 ay 5 gün, Kız"));

        // Moving to another patient leaves the entry on the girl's older examination and asks
        // nothing.
        muayeneyiSec(QStringLiteral("200"));
        QCOMPARE(tarih->text(), QStringLiteral("15.04.2024-10:00"));
        QCOMPARE(giris->islem().baglam().mid, eski);
        QCOMPARE(m->metinler(), QStringList());
    }

    void tetkikTurleriCiktisi()
    {
        hemoglobinTuru();
        katalog->ac();
        QVERIFY(QTest::qWaitForWindowActive(katalog.get()));
        katalog->resize(1366, 768);
        test::goruntuKaydet(katalog.get(), QStringLiteral("ttetkikf-1366"));
        katalog->resize(1920, 1080);
        test::goruntuKaydet(katalog.get(), QStringLiteral("ttetkikf-1920"));
        // F4 opens the preview of the types report as a child of the catalogue, which is how it is
        // found by name.
        QTest::keyClick(katalog.get(), Qt::Key_F4);
        auto *o =
            katalog->findChild<common::RaporOnizleme *>(QStringLiteral("tetkikTurleriOnizleme"));
        QVERIFY(o);
        QCOMPARE(o->windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Tetkik Türü Kartları"));
        const QString yol = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU", p->klasor()) +
                            QStringLiteral("/tetkikturleri.pdf");
        // A single haemoglobin type with its source must fit on one page, which the "Sayfa 1 / 1"
        // check confirms.
        QVERIFY(common::pdfYaz(o->duzen(), yol));
        const QString metin = test::pdfMetni(yol);
        for (const QString &beklenen : {QStringLiteral("TETKİK TÜRLERİ RAPORU"),
                                        QStringLiteral("SIRA NO"), QStringLiteral("Hemoglobin"),
                                        QStringLiteral("Tam kan"), QStringLiteral("Sayfa 1 / 1")})
            QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + metin));
        o->close();
    }
};

QTEST_MAIN(TetkikTesti)
#include "tst_tetkik.moc"
