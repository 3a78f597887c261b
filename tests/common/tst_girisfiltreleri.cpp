// Typing into real boxes: capital initials in name boxes and memos, the money box, and Enter
// moving on as Tab does.

#include "common/ui/enterileilerleme.h"
#include "common/ui/ilkharfbuyutfiltresi.h"
#include "common/ui/maskelikutu.h"
#include "common/ui/parakutusufiltresi.h"

#include "testdestek.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <QtTest>

using namespace pedivo::common;

using pedivo::test::yaz;

// init builds a fresh window before every test function and every data row, and cleanup deletes
// it, so no text or focus carries over.
class TstGirisFiltreleri : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ilkHarfler_data();
    void ilkHarfler();
    void kelimeIcindeKucukKalir();
    void secimYerineYazilanBuyur();
    void cokSatirliAlan();

    void paraKutusunaYazma();
    void paraKutusuHarfAlmaz();
    void enterSonrakiKutuya();
    void ayrilinincaBicimlenir_data();
    void ayrilinincaBicimlenir();
    void maskeliKutuRakamKaybetmez_data();
    void maskeliKutuRakamKaybetmez();

    void enterIleIlerleme();

private:
    // These boxes are children of m_pencere and are deleted with it in cleanup.
    QWidget *m_pencere = nullptr;
    QLineEdit *m_ad = nullptr;
    QLineEdit *m_tutar = nullptr;
    QLineEdit *m_sonraki = nullptr;
};

void TstGirisFiltreleri::init()
{
    m_pencere = new QWidget;
    auto *duzen = new QVBoxLayout(m_pencere);
    m_ad = new QLineEdit(m_pencere);
    // The filter is parented to the box, so it is deleted together with it.
    m_ad->installEventFilter(new IlkHarfBuyutFiltresi(m_ad));
    m_tutar = new QLineEdit(m_pencere);
    m_tutar->installEventFilter(new ParaKutusuFiltresi(m_tutar));
    m_sonraki = new QLineEdit(m_pencere);
    duzen->addWidget(m_ad);
    duzen->addWidget(m_tutar);
    duzen->addWidget(m_sonraki);
    m_pencere->show();
    m_pencere->activateWindow();
    // Key events go to the focused widget, so the tests wait until the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(m_pencere));
}

void TstGirisFiltreleri::cleanup()
{
    delete m_pencere;
    m_pencere = nullptr;
}

void TstGirisFiltreleri::ilkHarfler_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("sonuc");

    // clang-format off
    QTest::newRow("name and surname") << "ayşe yılmaz" << "Ayşe Yılmaz";
    // Initials follow Turkish rules: "i" becomes "İ" and "ı" becomes "I".
    QTest::newRow("dotted i") << "istanbul ili" << "İstanbul İli";
    QTest::newRow("dotless i") << "ismail ılgaz" << "İsmail Ilgaz";
    QTest::newRow("Turkish initials") << "çağrı ğ öz şen üç" << "Çağrı Ğ Öz Şen Üç";
    // Only a letter after a blank or at the start is raised; one after a hyphen stays as typed.
    QTest::newRow("after a hyphen stays") << "ali-veli" << "Ali-veli";
    QTest::newRow("two blanks") << "ali  can" << "Ali  Can";
    // A word starting with a digit is left alone, and a capital the user typed is kept.
    QTest::newRow("digits and capitals as typed") << "3a Blok" << "3a Blok";
    // clang-format on
}

void TstGirisFiltreleri::ilkHarfler()
{
    QFETCH(QString, yazilan);
    QFETCH(QString, sonuc);
    m_ad->setFocus();
    // yaz is the shared typing helper from testdestek.h.
    yaz(m_ad, yazilan);
    QCOMPARE(m_ad->text(), sonuc);
}

// What decides is the character before the cursor: "i" typed inside "Ayşe" stays small, while "ç"
// typed right after the blank is raised although a word follows it.
void TstGirisFiltreleri::kelimeIcindeKucukKalir()
{
    m_ad->setText(QStringLiteral("Ayşe Yılmaz"));
    m_ad->setCursorPosition(2); // "Ay|şe"
    yaz(m_ad, QStringLiteral("i"));
    m_ad->setCursorPosition(6); // "Ayişe |Yılmaz"
    yaz(m_ad, QStringLiteral("ç"));
    QCOMPARE(m_ad->text(), QStringLiteral("Ayişe ÇYılmaz"));
}

void TstGirisFiltreleri::secimYerineYazilanBuyur()
{
    m_ad->setText(QStringLiteral("Ali Veli"));
    // The typed "c" replaces the selected "Veli" and follows a blank, so it is raised; the rest of
    // the typing stays small.
    m_ad->setSelection(4, 4); // "Veli", right after a blank
    yaz(m_ad, QStringLiteral("can"));
    QCOMPARE(m_ad->text(), QStringLiteral("Ali Can"));
}

void TstGirisFiltreleri::cokSatirliAlan()
{
    // Parenting to m_pencere lets cleanup delete it; the same filter must work on a multi-line
    // editor.
    auto *alan = new QPlainTextEdit(m_pencere);
    alan->installEventFilter(new IlkHarfBuyutFiltresi(alan));
    alan->setFocus();
    yaz(alan, QStringLiteral("ishal var"));
    QCOMPARE(alan->toPlainText(), QStringLiteral("İshal Var"));
}

void TstGirisFiltreleri::paraKutusunaYazma()
{
    m_tutar->setFocus();
    // Keys '1' to '7' are typed one at a time; after each key the digits are regrouped with dots,
    // e.g. the fourth key turns "1234" into "1.234".
    const QStringList adimlar = {"1", "12", "123", "1.234", "12.345", "123.456", "1.234.567"};
    for (qsizetype i = 0; i < adimlar.size(); ++i) {
        QTest::keyClick(m_tutar, char('1' + i));
        QCOMPARE(m_tutar->text(), adimlar.at(i));
    }
    // The comma starts the decimals and only two are taken, so the final "1" is dropped.
    QTest::keyClicks(m_tutar, QStringLiteral(",501"));
    QCOMPARE(m_tutar->text(), QStringLiteral("1.234.567,50"));

    // Three backspaces remove "0", "5" and the comma; the fourth removes "7" and the rest is
    // regrouped as "123.456".
    QTest::keyClick(m_tutar, Qt::Key_Backspace);
    QTest::keyClick(m_tutar, Qt::Key_Backspace);
    QTest::keyClick(m_tutar, Qt::Key_Backspace);
    QCOMPARE(m_tutar->text(), QStringLiteral("1.234.567"));
    QTest::keyClick(m_tutar, Qt::Key_Backspace);
    QCOMPARE(m_tutar->text(), QStringLiteral("123.456"));
}

void TstGirisFiltreleri::paraKutusuHarfAlmaz()
{
    m_tutar->setFocus();
    // Only digits get through; letters, signs and a typed dot are all dropped.
    QTest::keyClicks(m_tutar, QStringLiteral("a1-2.b3+"));
    QCOMPARE(m_tutar->text(), QStringLiteral("123"));
}

void TstGirisFiltreleri::enterSonrakiKutuya()
{
    QSignalSpy enterSinyali(m_tutar, &QLineEdit::returnPressed);
    m_tutar->setFocus();
    QTest::keyClicks(m_tutar, QStringLiteral("1500"));
    QTest::keyClick(m_tutar, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_sonraki);
    // Enter is taken before the box sees it, so returnPressed never fires; leaving the box still
    // formats the amount.
    QCOMPARE(enterSinyali.count(), 0);
    QCOMPARE(m_tutar->text(), QStringLiteral("1.500,00"));
}

void TstGirisFiltreleri::ayrilinincaBicimlenir_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("sonuc");

    // clang-format off
    QTest::newRow("whole amount") << "1234" << "1.234,00";
    QTest::newRow("one decimal") << "12,5" << "12,50";
    // Leaving an empty box must not put "0,00" into it.
    QTest::newRow("nothing typed: stays empty") << "" << "";
    QTest::newRow("zero") << "0" << "0,00";
    // A leading zero is added when the amount starts at the comma.
    QTest::newRow("below one") << ",5" << "0,50";
    // clang-format on
}

void TstGirisFiltreleri::ayrilinincaBicimlenir()
{
    QFETCH(QString, yazilan);
    QFETCH(QString, sonuc);
    m_tutar->setFocus();
    QTest::keyClicks(m_tutar, yazilan);
    // Moving focus away is what triggers the formatting checked below.
    m_sonraki->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_tutar->text(), sonuc);
}

void TstGirisFiltreleri::maskeliKutuRakamKaybetmez_data()
{
    QTest::addColumn<QString>("maske");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("sonuc");
    // In a mask the part after ';' is the blank character shown in empty places.
    QTest::addColumn<bool>("tiklama"); // a click at the right end instead of a Tab focus
    // clang-format off
    QTest::newRow("telephone, click at the end") << "(999) 999 99 99;_" << "2165554433" << "(216) 555 44 33" << true;
    QTest::newRow("telephone, star blank") << "(999) 999 99 99;*" << "2165554433" << "(216) 555 44 33" << true;
    QTest::newRow("telephone, tab focus") << "(000) 000 00 00;_" << "2125550202" << "(212) 555 02 02" << false;
    QTest::newRow("date") << "99.99.9999;_" << "05032024" << "05.03.2024" << true;
    QTest::newRow("date and time") << "99.99.9999-99:99;_" << "050320241430" << "05.03.2024-14:30" << true;
    // clang-format on
}

void TstGirisFiltreleri::maskeliKutuRakamKaybetmez()
{
    QFETCH(QString, maske);
    QFETCH(QString, yazilan);
    QFETCH(QString, sonuc);
    QFETCH(bool, tiklama);
    maskeUygula(m_sonraki, maske);
    if (tiklama) {
        m_sonraki->setFocus();
        // A click near the right end lands among the blanks; all typed digits must still be kept
        // from the first place.
        QTest::mouseClick(m_sonraki, Qt::LeftButton, {},
                          QPoint(m_sonraki->width() - 3, m_sonraki->height() / 2));
    } else {
        m_sonraki->setFocus(Qt::TabFocusReason);
        // Lets events pending from the focus change run before typing starts.
        QCoreApplication::processEvents();
    }
    QTest::keyClicks(m_sonraki, yazilan);
    QCOMPARE(m_sonraki->text(), sonuc);
}

// Enter moves to the next box in the tab order (from a date box too, whose own Tab would step
// through its sections), not from a box it does not watch, nor where the window keeps Enter.
void TstGirisFiltreleri::enterIleIlerleme()
{
    // The window lives on the stack; its child widgets and the EnterIleIlerleme object are deleted
    // with it.
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *tarih = new QDateEdit(&w);
    auto *combo = new QComboBox(&w);
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto *kutu = new QLineEdit(&w);
    auto *not_ = new QPlainTextEdit(&w);
    auto *son = new QLineEdit(&w);
    // The widgets are created in this order, which is Qt's default tab order, so Enter should walk
    // them the same way.
    for (QWidget *k :
         {static_cast<QWidget *>(tarih), static_cast<QWidget *>(combo),
          static_cast<QWidget *>(kutu), static_cast<QWidget *>(not_), static_cast<QWidget *>(son)})
        v->addWidget(k);
    bool comboEnterAlir = false;
    auto *enter = new EnterIleIlerleme(&w);
    // The lambda reads comboEnterAlir by reference, so changing the flag later changes the answer
    // for the very next key.
    enter->setIstisna([&](QObject *o) { return o == combo && comboEnterAlir; });
    // Only these three are watched; the memo and the last box are not.
    for (QWidget *k : {static_cast<QWidget *>(tarih), static_cast<QWidget *>(combo),
                       static_cast<QWidget *>(kutu)})
        enter->izle(k);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    tarih->setFocus();
    QTest::keyClick(tarih, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), combo);
    comboEnterAlir = true;
    // Key_Enter, the keypad key, is handled like Return; while the exception holds, focus stays on
    // the combo.
    QTest::keyClick(combo, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), combo);
    comboEnterAlir = false;
    QTest::keyClick(combo, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), kutu);
    QTest::keyClick(kutu, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), not_);
    // The memo is not watched, so Return there inserts a line break instead of moving on.
    QTest::keyClick(not_, Qt::Key_Return); // a new line in the memo
    QCOMPARE(QApplication::focusWidget(), not_);
    QCOMPARE(not_->toPlainText(), QStringLiteral("\n"));
    const QKeyEvent basma(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    const QKeyEvent birakma(QEvent::KeyRelease, Qt::Key_Enter, Qt::NoModifier);
    // enterBasildi counts only the key press, not its release, so one keystroke cannot move focus
    // twice.
    QVERIFY(enterBasildi(&basma) && !enterBasildi(&birakma));
}

QTEST_MAIN(TstGirisFiltreleri)
#include "tst_girisfiltreleri.moc"
