// Login, users and the first start of a practice, driven through the real windows on the
// offscreen platform with scripted message boxes.

#include "app/girishafizasi.h"
#include "app/ilkkurulum.h"
#include "app/ui/baslangic.h"
#include "app/ui/tilkkurulumf.h"
#include "app/ui/tpassworddlg.h"
#include "app/ui/tsifrelerf.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "common/tarih.h"
#include "data/kullanicideposu.h"
#include "data/pratikklasoru.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "exam/ui/tfrmmain.h"
#include "frontdesk/ui/tanamenuf.h"
#include "patients/ui/tozluk.h"
#include "patients/ui/tsicrapor.h"
#include "testdestek.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

using namespace pedivo;
using common::Cevap;

namespace {

// A keychain kept in memory.
class BellekKasasi : public app::SifreKasasi {
public:
    // Keeps a pointer to a map the caller owns, so the entries outlive this keychain; the fixture
    // passes the same map on every restart. The map must outlive the object. With var false the
    // keychain reports itself as unusable.
    explicit BellekKasasi(QMap<QString, QString> *depo, bool var = true) : m_depo(depo), m_var(var)
    {
    }
    // Returns the flag given at construction. The reason text is written only when the keychain is
    // unusable and the caller passed a place for it.
    bool kullanilabilir(QString *neden) override
    {
        if (!m_var && neden)
            *neden = QStringLiteral("anahtarlık yok");
        return m_var;
    }
    // QMap::value gives a null QString for a key that was never stored, so an unknown user reads
    // as an empty password.
    QString oku(const QString &h) override { return m_depo->value(h); }
    // QMap::insert replaces any earlier entry under the same key, so each user keeps one password.
    // The write always reports success.
    bool yaz(const QString &h, const QString &s) override
    {
        m_depo->insert(h, s);
        return true;
    }
    // Removing a key that is not there leaves the map unchanged.
    void sil(const QString &h) override { m_depo->remove(h); }

private:
    // Not owned; points at the fixture's m_anahtarlik.
    QMap<QString, QString> *m_depo;
    // Fixed for the object's life; decides both kullanilabilir and the reason text.
    bool m_var;
};

} // namespace

// Each test first builds a practice folder with pratik, then starts the application over it with
// baslat, and drives the real windows. Message boxes go through m_mesajlar, which records every
// text and hands out the answers queued with cevapla. QtTest runs cleanup after every test
// function, so no application survives into the next test.
class GirisTesti : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Set by pratik and read by baslat and by tests that write rows straight into the database, so
    // pratik must run first.
    QString m_klasor;
    // Shared by every application instance; baslat clears it, and tests clear it again before the
    // step whose messages they count.
    common::SenaryoMesajlar m_mesajlar;
    // Backs the keychain of every application this object builds. It survives restarts within a
    // test. Nothing shown clears it between test functions.
    QMap<QString, QString> m_anahtarlik;
    // Holds at most one application; baslat and cleanup destroy the old one.
    std::unique_ptr<app::Baslangic> m_uyg;

    // A practice with the given users (name → password) and master password.
    void pratik(const QList<QPair<QString, QString>> &kullanicilar, const QString &master)
    {
        // m_sayac grows on every call, so each test and each data row gets a fresh folder (p1, p2,
        // ...) under the one temporary directory.
        m_klasor = m_tmp.path() + QStringLiteral("/p") + QString::number(++m_sayac);
        data::BaglantiAyari ayar;
        ayar.klasor = m_klasor;
        // Lays out the practice folder before any connection opens it.
        data::PratikKlasoru(m_klasor).olustur(ayar);
        {
            // The block ends the connections and the store before the test starts the application
            // over the same folder.
            data::Baglantilar b(ayar, QStringLiteral("-hazirlik"));
            b.ac();
            // A silent notifier, so the setup raises no message box and leaves nothing in
            // m_mesajlar.
            data::KullaniciDeposu d(b.ana(), test::sessizBildirici());
            // Each pair is (user name, password). The first name is built from the user name, so
            // "ayse" becomes "ayseadı" and her full name reads "ayseadı Soyadı", as
            // cikisVeBaskaKullaniciylaGiris expects.
            for (const auto &k : kullanicilar) {
                data::KullaniciDeposu::Satir s;
                s.kullanici = k.first;
                s.adi = k.first + QStringLiteral("adı");
                s.soyadi = QStringLiteral("Soyadı");
                s.firmaadi = QStringLiteral("Şifa Muayenehanesi");
                d.ekle(s, k.second);
            }
            // Only a null string skips the master password. Tests pass QString() to leave the
            // master table empty. An empty but non-null string would still be set.
            if (!master.isNull())
                d.masterAyarla(master);
        }
    }

    // Starts a new application over the current folder with the shared keychain. Pass false to get
    // a keychain that reports itself unusable.
    void baslat(bool anahtarlikVar = true)
    {
        // The old instance is destroyed before the new one is built, so two applications never
        // exist at once.
        m_uyg.reset();
        m_mesajlar.temizle();
        m_uyg = std::make_unique<app::Baslangic>(
            m_klasor, std::make_unique<BellekKasasi>(&m_anahtarlik, anahtarlikVar), &m_mesajlar);
        // QVERIFY returns only from baslat when it fails.
        QVERIFY(m_uyg->basla());
    }

    // Points into the application's window set; valid until m_uyg is reset.
    app::TPasswordDlg *giris() { return m_uyg->pencereler().giris.get(); }
    app::TsifrelerF *sifreler() { return m_uyg->pencereler().sifreler.get(); }
    // Looks up a child by object name. A missing widget ends the whole run through qFatal, not
    // just the current test.
    template <typename T> T *bul(QWidget *w, const char *ad)
    {
        T *x = w->findChild<T *>(QString::fromLatin1(ad));
        if (!x)
            qFatal("widget %s not found", ad);
        return x;
    }

    // Types into the two boxes and presses Enter in the password box.
    void dene(const QString &ad, const QString &sifre)
    {
        // Both boxes are cleared first, so text left from an earlier try or a remembered name
        // never mixes with the new input.
        auto *k = bul<QLineEdit>(giris(), "kullan");
        auto *p = bul<QLineEdit>(giris(), "Password");
        k->clear();
        p->clear();
        // keyClicks sends one key event per character, so the windows react as they would to real
        // typing.
        QTest::keyClicks(k, ad);
        QTest::keyClicks(p, sifre);
        // Return in the password box is the login trigger every test relies on.
        QTest::keyClick(p, Qt::Key_Return);
    }

    // A table cell opens a QLineEdit inside the viewport while it is being edited. Editors left
    // hidden are skipped. The result is null when no cell is being edited.
    static QLineEdit *hucreEditoru(QTableWidget *izgara)
    {
        for (QLineEdit *e : izgara->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // True only in the GirisYapildi state. The state stays there after logout until the next login
    // attempt.
    bool girisYapildi()
    {
        return m_uyg->girisDenetimi().durum() == app::GirisDenetimi::Durum::GirisYapildi;
    }

    // Numbers the practice folders; it is never reset, so folder names never repeat within a run.
    int m_sayac = 0;

private slots:
    // QtTest calls this after every test function and after every data row.
    void cleanup() { m_uyg.reset(); }

    // The practice has the users vexalo/gizli1 and ayse/Parola-2. The rows show that an empty name
    // stands for vexalo, and that a name must match whole and with the same case. A password
    // counts only for its own user.
    void girisKurallari_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("girenKullanici");
        QTest::newRow("boş ad vexalo olur") << ""
                                            << "gizli1" << true << "vexalo";
        QTest::newRow("tam ad ve şifre") << "ayse"
                                         << "Parola-2" << true << "ayse";
        QTest::newRow("adın başı yetmez") << "ays"
                                          << "Parola-2" << false << "";
        QTest::newRow("başka harf büyüklüğü") << "Ayse"
                                              << "Parola-2" << false << "";
        QTest::newRow("yanlış şifre") << "ayse"
                                      << "parola-2" << false << "";
        QTest::newRow("başka kullanıcının şifresi") << "ayse"
                                                    << "gizli1" << false << "";
        QTest::newRow("boş ad, yanlış şifre") << ""
                                              << "Parola-2" << false << "";
    }
    // Each row logs in once on a fresh practice and start.
    void girisKurallari()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, basarili);
        QFETCH(QString, girenKullanici);
        pratik({{QStringLiteral("vexalo"), QStringLiteral("gizli1")},
                {QStringLiteral("ayse"), QStringLiteral("Parola-2")}},
               QStringLiteral("usta"));
        baslat();
        dene(ad, sifre);
        // A failed try must not leave the state at GirisYapildi.
        QCOMPARE(girisYapildi(), basarili);
        if (basarili) {
            QCOMPARE(m_uyg->oturum().kullanici().kullanici, girenKullanici);
            // A successful login raises no message at all.
            QVERIFY(m_mesajlar.metinler().isEmpty());
        } else {
            // A failure raises exactly one message, so it is not stacked with any other warning.
            QCOMPARE(
                m_mesajlar.metinler(),
                QStringList{QStringLiteral("Kullanıcı adınız yada şifre yanlış! Tekrar deneyin!")});
            // The name tried stays for the next try; only the password goes.
            QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(),
                     ad.isEmpty() ? QStringLiteral("vexalo") : ad);
            QVERIFY(bul<QLineEdit>(giris(), "Password")->text().isEmpty());
        }
    }

    // Two wrong passwords followed by a right one do not count toward closing. After logout three
    // more wrong tries give a count of 3, not 5, so a successful login resets the counter.
    void ucHataProgramiKapatir()
    {
        pratik({{QStringLiteral("vexalo"), QStringLiteral("gizli1")}}, QStringLiteral("usta"));
        baslat();
        dene(QStringLiteral("vexalo"), QStringLiteral("x"));
        dene(QStringLiteral("vexalo"), QStringLiteral("y"));
        dene(QStringLiteral("vexalo"), QStringLiteral("gizli1"));
        QVERIFY(girisYapildi());
        // The board is shown maximised, the login window hidden; "Kapat" logs out.
        auto *pano = m_uyg->pencereler().anamenu.get();
        QVERIFY(pano->isVisible());
        QVERIFY(!giris()->isVisible());
        // Closing the board logs the user out and brings the login window back.
        pano->kapatButClick();
        QVERIFY(!pano->isVisible());
        QVERIFY(giris()->isVisible());
        // Three wrong tries in a row leave the login window open.
        for (int i = 0; i < 3; ++i)
            dene(QStringLiteral("vexalo"), QStringLiteral("z"));
        QVERIFY(giris()->isVisible());
        QCOMPARE(m_uyg->girisDenetimi().basarisizSayisi(), 3);
        // The fourth press closes the program, even with the right password.
        dene(QStringLiteral("vexalo"), QStringLiteral("gizli1"));
        QCOMPARE(
            m_mesajlar.sonMetin(),
            QStringLiteral("Şifreyi üç kez üst üste yanlış girdiniz! Program kapatılacaktır!"));
        // Kapaniyor is the state after the third straight failure. No further login happens from
        // it.
        QCOMPARE(m_uyg->girisDenetimi().durum(), app::GirisDenetimi::Durum::Kapaniyor);
        // Passing false to QSqlDatabase::database returns the named connection without opening it,
        // so isOpen shows whether closing the program shut it.
        QVERIFY(!QSqlDatabase::database(data::Baglantilar::kAna, false).isOpen());
        // Closing ends with the day's automatic backup.
        QVERIFY(QFileInfo::exists(m_klasor + QStringLiteral("/Yedek/OtoYedek2.zip")));
    }

    // From what the checks show, CheckBox1 makes the password show in clear on the next start.
    // CheckBox2 keeps the password in the keychain and fills it in on the next start.
    void sifreAnahtarliktaHatirlanir()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat();
        bul<QCheckBox>(giris(), "CheckBox2")->setChecked(true);
        bul<QCheckBox>(giris(), "CheckBox1")->setChecked(true);
        dene(QStringLiteral("ayse"), QStringLiteral("Parola-2"));
        QVERIFY(girisYapildi());

        // The practice's settings file. The login window's choices live in its "kullan" group.
        const QString ini = m_klasor + QStringLiteral("/Ayar.ini");
        QSettings s(ini, QSettings::IniFormat);
        // The name is kept in plain text; the checkboxes are kept as the text "TRUE", not as an
        // INI boolean.
        QCOMPARE(s.value(QStringLiteral("kullan/kullan_Text")).toString(), QStringLiteral("ayse"));
        QCOMPARE(s.value(QStringLiteral("kullan/CheckBox1_Checked")).toString(),
                 QStringLiteral("TRUE"));
        QCOMPARE(s.value(QStringLiteral("kullan/CheckBox2_Checked")).toString(),
                 QStringLiteral("TRUE"));
        // Only the key with the underscore is written, so a reader that looks for the other
        // spelling finds nothing.
        QVERIFY(!s.contains(QStringLiteral("kullan/kullanText")));
        // The keychain is keyed by user name and holds the password as typed.
        QCOMPARE(m_anahtarlik.value(QStringLiteral("ayse")), QStringLiteral("Parola-2"));

        // Next start: name and password filled in, shown in clear as asked.
        baslat();
        QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(), QStringLiteral("ayse"));
        QCOMPARE(bul<QLineEdit>(giris(), "Password")->text(), QStringLiteral("Parola-2"));
        QCOMPARE(bul<QLineEdit>(giris(), "Password")->echoMode(), QLineEdit::Normal);

        // Unticked and logged in again: FALSE is stored and nothing is filled in any more.
        bul<QCheckBox>(giris(), "CheckBox2")->setChecked(false);
        QTest::keyClick(bul<QLineEdit>(giris(), "Password"), Qt::Key_Return);
        QVERIFY(girisYapildi());
        // After this start the box stays unticked and the password is not filled in. The check
        // does not show whether the keychain entry is gone.
        baslat();
        QVERIFY(!bul<QCheckBox>(giris(), "CheckBox2")->isChecked());
        QVERIFY(bul<QLineEdit>(giris(), "Password")->text().isEmpty());

        // Reads the raw bytes, so the check also catches the password under any key.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("Parola-2"));
    }

    // With no keychain the remember-password box cannot be ticked, and its tooltip is set to some
    // text.
    void anahtarlikYoksaKutuKapali()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat(false);
        auto *k = bul<QCheckBox>(giris(), "CheckBox2");
        QVERIFY(!k->isEnabled());
        QVERIFY(!k->toolTip().isEmpty());
    }

    // The password box also serves for the master password. A wrong one raises a message, empties
    // the box and keeps the users window shut. The right one opens the window and disables the
    // login window while it is open.
    void masterSifreKapisi()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat();
        auto *p = bul<QLineEdit>(giris(), "Password");
        QTest::keyClicks(p, QStringLiteral("yanlis"));
        // JvXPButton1 and listedenSecBut both go through the same master check; this test uses
        // both.
        QTest::mouseClick(bul<QPushButton>(giris(), "JvXPButton1"), Qt::LeftButton);
        QCOMPARE(m_mesajlar.sonMetin(),
                 QStringLiteral("Master Şifreyi yanlış girdiniz! Şifre alanına "
                                "master şifreyi girerek tekrar deneyin!"));
        QVERIFY(p->text().isEmpty());
        QVERIFY(!sifreler()->isVisible());

        // Saves a picture of the window through the test helper; it checks nothing.
        test::goruntuKaydet(giris(), QStringLiteral("giris"));
        QTest::keyClicks(p, QStringLiteral("usta"));
        QTest::mouseClick(bul<QPushButton>(giris(), "listedenSecBut"), Qt::LeftButton);
        QVERIFY(sifreler()->isVisible());
        test::goruntuKaydet(sifreler(), QStringLiteral("sifreler"));
        QVERIFY(!giris()->isEnabled());
    }

    // The practice has no master password at all. The user button then opens the users window even
    // though the password box is empty.
    void bosMasterTablosuBosSifreyleAcar()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QString());
        baslat();
        QTest::mouseClick(bul<QPushButton>(giris(), "yeniKullaniciBut"), Qt::LeftButton);
        QVERIFY(sifreler()->isVisible());
    }

    // The user chosen in the users window is handed to the login window as a grant. The grant logs
    // in once without a password and is voided by any edit of the boxes.
    void kullanicilarPenceresiSecileniHibeyleVerir()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")},
                {QStringLiteral("mehmet"), QStringLiteral("m-3")}},
               QStringLiteral("usta"));
        baslat();
        QTest::keyClicks(bul<QLineEdit>(giris(), "Password"), QStringLiteral("usta"));
        // Called directly with the master password already in the box, so no button is clicked.
        giris()->kullaniciYonetimi();
        auto *izgara = sifreler()->izgara();
        // No stored password is ever shown.
        QCOMPARE(izgara->item(1, app::TsifrelerF::Sifre)->text(), QString(6, QChar(0x2022)));
        // Row 1 is mehmet here, as the name check below confirms.
        izgara->setCurrentCell(1, 0);
        sifreler()->tamamButClick();
        QVERIFY(!sifreler()->isVisible());
        QVERIFY(giris()->isEnabled());
        auto *p = bul<QLineEdit>(giris(), "Password");
        QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(), QStringLiteral("mehmet"));
        // The box shows dots for the grant but holds nothing.
        QVERIFY(p->text().isEmpty());
        QVERIFY(!p->placeholderText().isEmpty());
        QCOMPARE(p->echoMode(), QLineEdit::Password);
        // Pressing OK with an empty box logs in through the grant.
        giris()->OKBtnClick();
        QVERIFY(girisYapildi());
        QCOMPARE(m_uyg->oturum().kullanici().kullanici, QStringLiteral("mehmet"));

        // The grant is used once; an edit of a box voids it.
        giris()->kullaniciSecildi(1, QStringLiteral("ayse"));
        QTest::keyClick(p, Qt::Key_Backspace);
        giris()->OKBtnClick();
        QVERIFY(!girisYapildi());
    }

    // "Listeden Seç" with the master password, the user's row chosen, "Tamam": the login
    // window holds the user's name and a grant standing for the password.
    void listedenSec(const QString &master, const QString &kullanici)
    {
        // Cleared first, so the master password is not added to text left in the box.
        auto *p = bul<QLineEdit>(giris(), "Password");
        p->clear();
        QTest::keyClicks(p, master);
        QTest::mouseClick(bul<QPushButton>(giris(), "listedenSecBut"), Qt::LeftButton);
        QVERIFY(sifreler()->isVisible());
        auto *izgara = sifreler()->izgara();
        // Chooses the matching row. If several rows match, the last one wins. If none matches, the
        // current cell stays where it was.
        for (int i = 0; i < izgara->rowCount(); ++i)
            if (izgara->item(i, app::TsifrelerF::Kullanici)->text() == kullanici)
                izgara->setCurrentCell(i, 0);
        // A real mouse click, so the path through the button's signal is the one tested.
        QTest::mouseClick(bul<QPushButton>(sifreler(), "tamamBut"), Qt::LeftButton);
        QVERIFY(!sifreler()->isVisible());
        // The login window must now hold the chosen name.
        QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(), kullanici);
    }

    // Whatever way the user reaches the password box that stands for a chosen user, and
    // whatever the first key, the box then holds exactly what was typed or pasted.
    void hibedenSonraYazilanSifre_data()
    {
        // Four ways times two letters make eight rows. yol 0 to 3 follow the order of yollar, and
        // 3 is the paste path.
        QTest::addColumn<int>("yol");
        QTest::addColumn<bool>("sonHarf");
        const char *yollar[] = {"tıklama", "Tab", "Shift+Tab", "yapıştırma"};
        for (int yol = 0; yol < 4; ++yol)
            for (bool son : {false, true})
                QTest::addRow("%s, dolgunun %s harfiyle başlayan", yollar[yol], son ? "son" : "ilk")
                    << yol << son;
    }
    // After a grant, mehmet's password is changed to one that starts with a character the box
    // showed. Any handling that treats that character as filler would show up in the exact
    // comparison of the text.
    void hibedenSonraYazilanSifre()
    {
        QFETCH(int, yol);
        QFETCH(bool, sonHarf);
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")},
                {QStringLiteral("mehmet"), QStringLiteral("m-3")}},
               QStringLiteral("usta"));
        baslat();
        // On the offscreen platform the window has to be made active before focus moves by mouse
        // or Tab mean anything.
        QApplication::setActiveWindow(giris());
        QVERIFY(QTest::qWaitForWindowActive(giris()));
        listedenSec(QStringLiteral("usta"), QStringLiteral("mehmet"));
        auto *k = bul<QLineEdit>(giris(), "kullan");
        auto *p = bul<QLineEdit>(giris(), "Password");
        test::goruntuKaydet(giris(), QStringLiteral("giris-hibe"));

        // The password begins with a letter the filled box shows.
        const QString gorunen = p->text().isEmpty() ? p->placeholderText() : p->text();
        QVERIFY(!gorunen.isEmpty());
        // The new password is that first or last character followed by "zk-Şifre7".
        const QString sifre =
            (sonHarf ? gorunen.back() : gorunen.front()) + QStringLiteral("zk-Şifre7");
        // The password is changed after the grant was given, so only the typed text can log mehmet
        // in.
        const int sid = m_uyg->kullanicilar().onekleBul(QStringLiteral("mehmet"))->sid;
        m_uyg->kullanicilar().sifreDegistir(sid, sifre);

        // Every path starts with focus in the name box.
        QTest::mouseClick(k, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), k);
        switch (yol) {
        case 0:
            // Clicks the middle of the password box.
            QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() / 2, p->height() / 2));
            break;
        case 1:
        case 3:
            // Tab moves from the name box to the password box. The paste path gets there the same
            // way.
            QTest::keyClick(k, Qt::Key_Tab);
            break;
        case 2:
            // Tabs out of the password box to a different widget, then Shift+Tab comes back into
            // it.
            QTest::keyClick(k, Qt::Key_Tab);
            QTest::keyClick(p, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != p);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        }
        QCOMPARE(QApplication::focusWidget(), p);
        if (yol == 3) {
            // Pasting with Ctrl+V from the system clipboard.
            QGuiApplication::clipboard()->setText(sifre);
            QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
        } else {
            // The test helper types the text into the box.
            test::yaz(p, sifre);
        }
        QCOMPARE(p->text(), sifre);
        // Typing or pasting drops the grant and clears the placeholder, so the login below uses
        // the typed password.
        QVERIFY(!m_uyg->girisDenetimi().hibeVar());
        QVERIFY(p->placeholderText().isEmpty());
        QTest::keyClick(p, Qt::Key_Return);
        // A successful login raises no message.
        QVERIFY(m_mesajlar.metinler().isEmpty());
        QVERIFY(girisYapildi());
        QCOMPARE(m_uyg->oturum().kullanici().kullanici, QStringLiteral("mehmet"));
    }

    // User management asks for the master password when the box is empty, and says it is
    // wrong only when something else was typed.
    void kullaniciIslemleriMasterIster_data()
    {
        // The rows are an empty box, an empty box holding a grant from listedenSec, and a wrong
        // master password differing only in the case of one letter.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("hibeyle");
        QTest::addColumn<QString>("mesaj");
        const QString gerekli = QStringLiteral("Master şifre gerekli! Şifre alanına master "
                                               "şifreyi girip tekrar deneyin!");
        const QString yanlis = QStringLiteral("Master Şifreyi yanlış girdiniz! Şifre alanına "
                                              "master şifreyi girerek tekrar deneyin!");
        QTest::newRow("boş kutu") << QString() << false << gerekli;
        // A grant does not count as typed text, so the message says the master password is
        // required, not that it is wrong.
        QTest::newRow("seçilmiş kullanıcı") << QString() << true << gerekli;
        QTest::newRow("yanlış şifre") << QStringLiteral("ustA") << false << yanlis;
    }
    void kullaniciIslemleriMasterIster()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, hibeyle);
        QFETCH(QString, mesaj);
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat();
        if (hibeyle)
            listedenSec(QStringLiteral("usta"), QStringLiteral("ayse"));
        auto *p = bul<QLineEdit>(giris(), "Password");
        // For the empty rows this types nothing.
        QTest::keyClicks(p, yazilan);
        // Cleared here so only the refusal's message is counted, not anything from listedenSec.
        m_mesajlar.temizle();
        QTest::mouseClick(bul<QPushButton>(giris(), "listedenSecBut"), Qt::LeftButton);
        QCOMPARE(m_mesajlar.metinler(), QStringList{mesaj});
        QVERIFY(!sifreler()->isVisible());
        // After a refusal the box is empty, whatever was typed.
        QVERIFY(p->text().isEmpty());
        // A grant is not kept past a refused attempt.
        QVERIFY(!m_uyg->girisDenetimi().hibeVar());
    }

    // The first start of a new practice leaves the login window on the user just created.
    void ilkKurulumdanSonraGirisYeniKullaniciyla()
    {
        // With no users and no master password, the start shows the first-start window, and basla
        // waits inside it.
        pratik({}, QString());
        m_uyg.reset();
        m_mesajlar.temizle();
        // Set only when the window was found and filled, so a start that skipped the window fails
        // below.
        bool dolduruldu = false;
        // basla blocks in the modal window, so the filling runs from a timer. If the window is not
        // active yet, it tries again 20 ms later. The lambda refers to itself by reference, which
        // holds while basla has not returned.
        std::function<void()> doldur = [&] {
            auto *pencere = qobject_cast<app::TilkKurulumF *>(QApplication::activeModalWidget());
            if (!pencere) {
                QTimer::singleShot(20, doldur);
                return;
            }
            auto yaz = [&](const char *ad, const QString &metin) {
                test::yaz(bul<QLineEdit>(pencere, ad), metin);
            };
            yaz("firmaadiEdit", QStringLiteral("Şifa Muayenehanesi"));
            yaz("kullaniciEdit", QStringLiteral("doktor"));
            yaz("adiEdit", QStringLiteral("İlker"));
            yaz("soyadiEdit", QStringLiteral("Işık"));
            for (const char *ad : {"sifreEdit", "sifreTekrarEdit"})
                yaz(ad, QStringLiteral("Gizli-Parola-9"));
            for (const char *ad : {"masterEdit", "masterTekrarEdit"})
                yaz(ad, QStringLiteral("Usta-Anahtar-7"));
            dolduruldu = true;
            // Saving closes the modal window and lets basla go on.
            pencere->kaydetButClick();
        };
        // Runs once the modal window's event loop is turning.
        QTimer::singleShot(0, doldur);
        m_uyg = std::make_unique<app::Baslangic>(
            m_klasor, std::make_unique<BellekKasasi>(&m_anahtarlik), &m_mesajlar);
        QVERIFY(m_uyg->basla());
        QVERIFY(dolduruldu);
        // The login window comes up on the user just created.
        QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(), QStringLiteral("doktor"));
        QTest::keyClicks(bul<QLineEdit>(giris(), "Password"), QStringLiteral("Gizli-Parola-9"));
        QTest::keyClick(bul<QLineEdit>(giris(), "Password"), Qt::Key_Return);
        QVERIFY(girisYapildi());
        // The full name joins first name and surname with a space.
        QCOMPARE(m_uyg->oturum().kullanici().tamAdi(), QStringLiteral("İlker Işık"));
    }

    // Covers the users grid: deleting the last user, entering a new row by keyboard, discarding an
    // empty row, leaving without saving, and deleting without a question.
    void kullanicilarPenceresiDuzenleme()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat();
        auto &depo = m_uyg->kullanicilar();
        sifreler()->goster();
        auto *izgara = sifreler()->izgara();

        // The last user cannot be deleted.
        izgara->setCurrentCell(0, 0);
        // With one user the deletion is refused and the count stays 1.
        sifreler()->silButClick();
        QCOMPARE(m_mesajlar.sonMetin(), QStringLiteral("Eğer tek şifre mevcut ise silemezsiniz!"));
        QCOMPARE(depo.sayi(), 1);

        // A new user typed in the grid, with Enter moving along the row; the password cell
        // sets a password and shows none.
        sifreler()->yeniKayitButClick();
        QCOMPARE(izgara->currentRow(), 1);
        const QStringList hucreler = {QStringLiteral("mehmet"), QStringLiteral("m-3"),
                                      QStringLiteral("Mehmet"), QStringLiteral("Ozturk")};
        // Each value is typed into the open cell editor, and Return commits it and moves along the
        // row. If no editor is open, the current cell is opened for editing first. The 20 ms wait
        // lets the move to the next cell take place.
        for (const QString &h : hucreler) {
            QLineEdit *editor = hucreEditoru(izgara);
            if (!editor) {
                izgara->editItem(izgara->currentItem());
                editor = hucreEditoru(izgara);
            }
            QVERIFY(editor);
            QTest::keyClicks(editor, h);
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::qWait(20);
        }
        // Four values were entered starting at Kullanici, and focus has moved on to FirmaAdi.
        QCOMPARE(izgara->currentColumn(), int(app::TsifrelerF::FirmaAdi));
        // The password cell never shows what was typed.
        QVERIFY(izgara->item(1, app::TsifrelerF::Sifre)->text() != QStringLiteral("m-3"));
        sifreler()->kaydetButClick();
        QCOMPARE(depo.sayi(), 2);
        const auto mehmet = depo.onekleBul(QStringLiteral("mehmet"));
        QVERIFY(mehmet);
        QCOMPARE(mehmet->soyadi, QStringLiteral("Ozturk"));
        // The store checks the password through sifreDogru.
        QVERIFY(depo.sifreDogru(mehmet->sid, QStringLiteral("m-3")));

        // A new row without a user name is discarded, never stored.
        sifreler()->yeniKayitButClick();
        // Escape on a row with no user name drops it, so saving stores nothing and the count stays
        // 2.
        QTest::keyClick(izgara, Qt::Key_Escape);
        sifreler()->kaydetButClick();
        QCOMPARE(depo.sayi(), 2);

        // A changed name left with "Tamam": Yes leaves the old name in the table.
        izgara->setCurrentCell(0, 0);
        izgara->item(0, app::TsifrelerF::Kullanici)->setText(QStringLiteral("aysegul"));
        m_mesajlar.cevapla(Cevap::Evet);
        sifreler()->tamamButClick();
        QCOMPARE(m_mesajlar.sonMetin(),
                 QStringLiteral("İşlenen bilgiler kayıt edilmeden çıkılsınmı?"));
        QVERIFY(depo.onekleBul(QStringLiteral("ayse")));
        QVERIFY(!depo.onekleBul(QStringLiteral("aysegul")));

        // With two users "Sil" deletes the selected one without asking.
        sifreler()->goster();
        izgara->setCurrentCell(1, 0);
        const int sorular = m_mesajlar.kayitlar().size();
        sifreler()->silButClick();
        QCOMPARE(m_mesajlar.kayitlar().size(), sorular);
        QCOMPARE(depo.sayi(), 1);
    }

    // Answering No keeps the old master password. The second typing gives exactly "yeni-usta",
    // which shows the refused attempt emptied the box; otherwise the text would be
    // "yeni-ustayeni-usta" and the last checks would fail.
    void masterSifreDegistirilir()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        baslat();
        sifreler()->goster();
        auto *m = bul<QLineEdit>(sifreler(), "masterEdit");
        QTest::keyClicks(m, QStringLiteral("yeni-usta"));
        m_mesajlar.cevapla(Cevap::Hayir);
        sifreler()->masterButClick();
        QVERIFY(m_uyg->kullanicilar().masterDogru(QStringLiteral("usta")));
        QTest::keyClicks(m, QStringLiteral("yeni-usta"));
        m_mesajlar.cevapla(Cevap::Evet);
        sifreler()->masterButClick();
        QCOMPARE(m_mesajlar.sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        QVERIFY(m_uyg->kullanicilar().masterDogru(QStringLiteral("yeni-usta")));
        QVERIFY(!m_uyg->kullanicilar().masterDogru(QStringLiteral("usta")));
    }

    // Logs out from the board and logs in as another user without restarting. The board must then
    // show the new user.
    void cikisVeBaskaKullaniciylaGiris()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")},
                {QStringLiteral("mehmet"), QStringLiteral("m-3")}},
               QStringLiteral("usta"));
        baslat();
        dene(QStringLiteral("ayse"), QStringLiteral("Parola-2"));
        QCOMPARE(m_uyg->oturum().kullanici().tamAdi(), QStringLiteral("ayseadı Soyadı"));
        auto *pano = m_uyg->pencereler().anamenu.get();
        test::goruntuKaydet(pano, QStringLiteral("anamenu"));
        pano->kapatButClick();
        QVERIFY(giris()->isVisible());
        // Logging out leaves no password behind; the remembered name stays.
        QVERIFY(bul<QLineEdit>(giris(), "Password")->text().isEmpty());
        QCOMPARE(bul<QLineEdit>(giris(), "kullan")->text(), QStringLiteral("ayse"));
        // The state stays at GirisYapildi after logout and changes only on the next login attempt.
        QVERIFY(girisYapildi()); // until "Tamam" is pressed again
        dene(QStringLiteral("mehmet"), QStringLiteral("m-3"));
        QCOMPARE(m_uyg->oturum().kullanici().kullanici, QStringLiteral("mehmet"));
        // The board's doctor boxes follow the new user.
        for (const char *ad : {"ComboBox1", "RKiminAdSoyadBox"})
            QCOMPARE(bul<QComboBox>(pano, ad)->currentText(), QStringLiteral("mehmetadı Soyadı"));
    }

    // A patient row is written straight into the database before the start. The board's list
    // button and its protocol-detail action then work on that patient.
    void onBuroSicilPencereleriyleKonusur()
    {
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        {
            data::BaglantiAyari ayar;
            ayar.klasor = m_klasor;
            data::Baglantilar b(ayar, QStringLiteral("-hasta"));
            b.ac();
            // Inserted through its own connection in a block that ends before the application
            // opens the folder.
            data::Sorgu(b.ana(),
                        QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi, ceptel) "
                                       "VALUES ('41', 'Zeynep', 'Kaya', '(532) 111 22 33')"))
                .calistir(QStringLiteral("t"));
        }
        baslat();
        dene(QStringLiteral("ayse"), QStringLiteral("Parola-2"));
        auto *pano = m_uyg->pencereler().anamenu.get();
        auto *liste = m_uyg->pencereler().sicrapor.get();

        // "Listeden Getir" opens the protocol list; "Seç" there fills the quick-entry panel.
        auto *getir = bul<QPushButton>(pano, "listedenGetirBut");
        // The list button is enabled right after login.
        QVERIFY(getir->isEnabled());
        QTest::mouseClick(getir, Qt::LeftButton);
        QVERIFY(liste->isVisible());
        // The list records that the board opened it.
        QVERIFY(m_uyg->oturum().sicrapCagiran == common::Cagiran::Randevu);
        // Row 0 is the only patient, number 41.
        liste->satirSec(0);
        liste->secButClick();
        const auto panel = pano->paneliOku();
        QCOMPARE(panel.kisino, QStringLiteral("41"));
        QCOMPARE(panel.adi, QStringLiteral("Zeynep"));
        QCOMPARE(panel.soyadi, QStringLiteral("Kaya"));

        // "Protokol Detay" shows the registry card on the current patient.
        auto *detay = pano->gezinmeEylemi(frontdesk::Tanamenuf::Gezinme::ProtokolDetay);
        QVERIFY(detay->isEnabled());
        detay->trigger();
        QVERIFY(m_uyg->pencereler().ozluk->isVisible());
        QCOMPARE(m_uyg->oturum().sicil()->hastaKodu(), QStringLiteral("41"));
    }

    // A window that waits for the protocol list or the registry card is enabled again however
    // that window closes, even when another window used it meanwhile.
    void bekleyenPencereGeriAcilir_data()
    {
        // Ways 0 to 2 and 4 start from the new-patient action (F5). Way 3 starts from the
        // protocol-detail button (F11). Way 4 reopens the list through the board's button and
        // closes it without a choice.
        QTest::addColumn<int>("yol");
        QTest::newRow("F5, board's Listeden Getir, Seç") << 0;
        QTest::newRow("F5, list's Kapat") << 1;
        QTest::newRow("F5, list's window closed") << 2;
        QTest::newRow("F11, card's Kapat") << 3;
        QTest::newRow("F5, board's Listeden Getir, Kapat") << 4;
    }

    // The examination window waits, disabled, while the list or card is open. However that window
    // closes, the examination window must be enabled again, even after the board's button reused
    // the list in the meantime.
    void bekleyenPencereGeriAcilir()
    {
        QFETCH(int, yol);
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        {
            data::BaglantiAyari ayar;
            ayar.klasor = m_klasor;
            data::Baglantilar b(ayar, QStringLiteral("-bekle"));
            b.ac();
            data::Sorgu(b.ana(), QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi) "
                                                "VALUES ('41', 'Zeynep', 'Kaya')"))
                .calistir(QStringLiteral("t"));
        }
        baslat();
        dene(QStringLiteral("ayse"), QStringLiteral("Parola-2"));
        auto *pano = m_uyg->pencereler().anamenu.get();
        auto *liste = m_uyg->pencereler().sicrapor.get();
        auto *kart = m_uyg->pencereler().ozluk.get();
        auto *frm = m_uyg->pencereler().muayene.get();
        // Opens the examination from the front desk, so it starts visible and enabled.
        frm->onBurodanAc();
        QVERIFY(frm->isVisible() && frm->isEnabled());
        // Queued before the click; the first question asked takes it.
        m_mesajlar.cevapla(Cevap::Evet); // leave the new examination
        if (yol == 3)
            frm->protokolDetayButClick();
        else
            frm->yeniHastaIslemiClick();
        // Waiting disables the examination window at once.
        QVERIFY(!frm->isEnabled());
        switch (yol) {
        case 0:
        case 4:
            // The board's button reuses the list window that is already open for the examination
            // window.
            QTest::mouseClick(bul<QPushButton>(pano, "listedenGetirBut"), Qt::LeftButton);
            QVERIFY(liste->isVisible());
            if (yol == 0) {
                liste->satirSec(0);
                liste->secButClick();
                QCOMPARE(pano->paneliOku().kisino, QStringLiteral("41"));
            } else {
                liste->kapatButClick();
            }
            break;
        case 1:
            liste->kapatButClick();
            break;
        case 2:
            // Closes through the window, not through the Kapat button.
            liste->close();
            break;
        case 3:
            QVERIFY(kart->isVisible());
            kart->kapatButClick();
            break;
        }
        // Every way ends with the list shut and the waiting window enabled.
        QVERIFY(!liste->isVisible());
        QVERIFY(frm->isEnabled());
    }

    // Getir by a name that is not registered opens the card for a new patient; whether it is
    // stored or dropped there, the examination screen then shows one patient only.
    void muayeneEkraniTekHastaGosterir_data()
    {
        // The new patient's card is either saved before closing or closed without saving.
        QTest::addColumn<bool>("kaydet");
        QTest::newRow("new patient stored") << true;
        QTest::newRow("new patient dropped") << false;
    }

    // The screen first shows patient 41. Getir with an unregistered name opens a new card. After
    // the card closes, the number, name, surname and age on the screen must all belong to the
    // register's current patient.
    void muayeneEkraniTekHastaGosterir()
    {
        QFETCH(bool, kaydet);
        pratik({{QStringLiteral("ayse"), QStringLiteral("Parola-2")}}, QStringLiteral("usta"));
        {
            data::BaglantiAyari ayar;
            ayar.klasor = m_klasor;
            data::Baglantilar b(ayar, QStringLiteral("-tek"));
            b.ac();
            data::Sorgu(
                b.ana(),
                QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi, dogumtarihi) "
                               "VALUES ('41', 'Zeynep', 'Kaya', '2020-03-10 00:00:00')"))
                .calistir(QStringLiteral("t"));
        }
        baslat();
        dene(QStringLiteral("ayse"), QStringLiteral("Parola-2"));
        auto *kart = m_uyg->pencereler().ozluk.get();
        auto *frm = m_uyg->pencereler().muayene.get();
        // The register knows patient 41 before the screen opens.
        QVERIFY(m_uyg->oturum().sicil()->bul(QStringLiteral("41")));
        frm->onBurodanAc();
        auto *kisino = bul<QLineEdit>(frm, "kisinoedit");
        auto *adi = bul<QLineEdit>(frm, "FirmaAdiEdit");
        auto *soyadi = bul<QLineEdit>(frm, "FirmaAdi2Edit");
        auto *yas = bul<QLineEdit>(frm, "yasneedit");
        // The screen opens on 41, with the age worked out from the birth date.
        QCOMPARE(kisino->text(), QStringLiteral("41"));
        QVERIFY(!yas->text().isEmpty());

        // An empty number and an unregistered name make Getir look up by name and find no one.
        kisino->clear();
        adi->setText(QStringLiteral("Ali"));
        soyadi->setText(QStringLiteral("Yok"));
        m_mesajlar.temizle();
        // Two Yes answers are queued. One answers the not-found question checked below.
        m_mesajlar.cevapla({Cevap::Evet, Cevap::Evet});
        frm->getirButClick();
        QVERIFY(m_mesajlar.metinler().contains(
            QStringLiteral("Bu ad ve soyadla kayıt bulunamadı! Açmak istermisiniz?")));
        QVERIFY(kart->isVisible());
        QVERIFY(!frm->isEnabled());
        // Read before closing; it is the number given to the new card.
        const QString yeniNo = kart->kart().metin(QStringLiteral("hasta_kodu"));
        QCOMPARE(kart->kart().metin(QStringLiteral("adi")), QStringLiteral("Ali"));
        m_mesajlar.temizle();
        // Saving, then one Yes for the question asked on closing. Dropping queues two Yes answers
        // for the close.
        if (kaydet) {
            kart->kaydetButClick();
            m_mesajlar.cevapla(Cevap::Evet);
        } else {
            m_mesajlar.cevapla({Cevap::Evet, Cevap::Evet});
        }
        kart->kapatButClick();
        QVERIFY(!kart->isVisible());
        QVERIFY(frm->isEnabled());

        // Header, number, age and the register's current patient agree.
        const QString guncel = m_uyg->oturum().sicil()->hastaKodu();
        QCOMPARE(kisino->text(), guncel);
        if (kaydet) {
            QCOMPARE(guncel, yeniNo);
            QCOMPARE(adi->text(), QStringLiteral("Ali"));
            QCOMPARE(soyadi->text(), QStringLiteral("Yok"));
            // A saved new patient must not show patient 41's age. An empty age also passes.
            QVERIFY(
                yas->text().isEmpty() ||
                yas->text() !=
                    common::yasHesapla(QDate(2020, 3, 10), QDate::currentDate()).yilAyGunMetni());
        } else {
            // Dropping the card goes back to 41, with its name, surname and age.
            QCOMPARE(guncel, QStringLiteral("41"));
            QCOMPARE(adi->text(), QStringLiteral("Zeynep"));
            QCOMPARE(soyadi->text(), QStringLiteral("Kaya"));
            QCOMPARE(yas->text(),
                     common::yasHesapla(QDate(2020, 3, 10), QDate::currentDate()).yilAyGunMetni());
        }
    }

    // Runs the first-start window alone on a fresh folder. It checks that mismatched passwords are
    // refused, that input is capitalised, and that neither password is stored in clear.
    void ilkKurulumSifreleriOzetOlarakSaklar()
    {
        QTemporaryDir tmp;
        data::BaglantiAyari ayar;
        ayar.klasor = tmp.path();
        data::PratikKlasoru(tmp.path()).olustur(ayar);
        data::Baglantilar b(ayar, QStringLiteral("-ilk"));
        b.ac();
        data::KullaniciDeposu depo(b.ana(), test::sessizBildirici());
        // A store with no users needs the first start.
        QVERIFY(app::IlkKurulum::gerekli(depo));

        // Built on the stack with the test's store, connection and messages.
        app::TilkKurulumF pencere(depo, b.ana(), m_mesajlar);
        pencere.show();
        test::goruntuKaydet(&pencere, QStringLiteral("ilkkurulum"));
        auto yaz = [&](const char *ad, const QString &metin) {
            test::yaz(bul<QLineEdit>(&pencere, ad), metin);
        };
        // Typed in lower case; saved as "Şifa Muayenehanesi" and "İlker", with the dotted capital
        // İ for i.
        yaz("firmaadiEdit", QStringLiteral("şifa muayenehanesi"));
        yaz("firmatelEdit", QStringLiteral("2125550101"));
        yaz("kullaniciEdit", QStringLiteral("doktor"));
        yaz("adiEdit", QStringLiteral("ilker"));
        yaz("soyadiEdit", QStringLiteral("Işık"));
        yaz("sifreEdit", QStringLiteral("Gizli-Parola-9"));
        yaz("sifreTekrarEdit", QStringLiteral("Gizli-Parola-8"));
        yaz("masterEdit", QStringLiteral("Usta-Anahtar-7"));
        yaz("masterTekrarEdit", QStringLiteral("Usta-Anahtar-7"));
        // The two user passwords differ in their last character, so saving is refused and the
        // first start is still needed.
        pencere.kaydetButClick();
        QCOMPARE(m_mesajlar.sonMetin(),
                 QStringLiteral("Girdiğiniz iki kullanıcı şifresi aynı değil!"));
        QVERIFY(app::IlkKurulum::gerekli(depo));

        // Cleared before retyping, so the new text does not join the old one.
        bul<QLineEdit>(&pencere, "sifreTekrarEdit")->clear();
        yaz("sifreTekrarEdit", QStringLiteral("Gizli-Parola-9"));
        pencere.kaydetButClick();
        // A correct save accepts the dialog.
        QCOMPARE(pencere.result(), int(QDialog::Accepted));
        const auto k = depo.onekleBul(QStringLiteral("doktor"));
        QVERIFY(k);
        QCOMPARE(k->firmaadi, QStringLiteral("Şifa Muayenehanesi"));
        QCOMPARE(k->kullaniciBilgisi().tamAdi(), QStringLiteral("İlker Işık"));
        QCOMPARE(k->firmatel, QStringLiteral("2125550101"));
        QVERIFY(depo.sifreDogru(k->sid, QStringLiteral("Gizli-Parola-9")));
        QVERIFY(depo.masterDogru(QStringLiteral("Usta-Anahtar-7")));

        // No table and no file holds either password in clear.
        const QString ozet = data::Sorgu(b.ana(), QStringLiteral("SELECT sifre FROM sifre"))
                                 .tekDeger(QStringLiteral("t"))
                                 .toString();
        const QString mids = data::Sorgu(b.ana(), QStringLiteral("SELECT mids FROM master"))
                                 .tekDeger(QStringLiteral("t"))
                                 .toString();
        // Both columns hold strings in the Argon2id encoded form, which starts with "$argon2id$".
        QVERIFY(ozet.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(mids.startsWith(QStringLiteral("$argon2id$")));
        // The connection is closed before the files are read.
        b.kapat();
        // Goes through every file, hidden ones and subfolders included. Any file holding either
        // password as bytes fails the check, with its name in the message.
        QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray icerik = f.readAll();
            QVERIFY2(!icerik.contains("Gizli-Parola-9") && !icerik.contains("Usta-Anahtar-7"),
                     qPrintable(f.fileName()));
        }
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(GirisTesti)
#include "tst_giris.moc"
