// The pieces the list windows share: the date-range bar at their top (Enter moving on through
// it, the doctor list keeping Enter while its entries are open) and the steps of their
// spreadsheet export when the file cannot be written.

#include "common/senaryomesajlar.h"
#include "common/ui/excelaktarimi.h"
#include "common/ui/tariharaligicubugu.h"

#include "testdestek.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace pedivo::common;

class TstListeParcalari : public QObject {
    Q_OBJECT

private slots:
    void enterCubuktaIlerler();
    void yazilamayanDosya_data();
    void yazilamayanDosya();
};

// Enter goes from box to box in the order on screen and on to the window's first button; in
// the doctor list with its entries open it chooses one and stays there.
void TstListeParcalari::enterCubuktaIlerler()
{
    QWidget pencere;
    auto *v = new QVBoxLayout(&pencere);
    auto *cubuk = new TarihAraligiCubugu({.ilkTarihAdi = QStringLiteral("ilkTarihiPicker"),
                                          .ilkTarihMetni = QStringLiteral("İlk Tarihi"),
                                          .sonTarihAdi = QStringLiteral("sonTarihiPicker"),
                                          .sonTarihMetni = QStringLiteral("Son Tarihi"),
                                          .filtreAdi = QStringLiteral("doktorFiltreleCheck"),
                                          .filtreMetni = QStringLiteral("Doktoru Filtrele")},
                                         &pencere);
    QSignalSpy secilen(cubuk, &TarihAraligiCubugu::doktorSecildi);
    cubuk->hazirla({QStringLiteral("Ayşe Kaya"), QStringLiteral("Sean O'Neil")},
                   QStringLiteral("Ayşe Kaya"));
    cubuk->enterIleIlerlesin();
    cubuk->esnet();
    QPushButton *ilkDugme = cubuk->dugme(QStringLiteral("Yeniden Sorgula"), QStringLiteral("b"));
    cubuk->yardimDugmesi();
    v->addWidget(cubuk);
    pencere.show();
    pencere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pencere));

    auto *ilk = pencere.findChild<QDateEdit *>(QStringLiteral("ilkTarihiPicker"));
    auto *son = pencere.findChild<QDateEdit *>(QStringLiteral("sonTarihiPicker"));
    auto *doktor = pencere.findChild<QComboBox *>(QStringLiteral("doktorCombo"));
    auto *filtre = pencere.findChild<QCheckBox *>(QStringLiteral("doktorFiltreleCheck"));
    QVERIFY(ilk && son && doktor && filtre);
    ilk->setFocus();
    QTest::keyClick(ilk, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), son);
    QTest::keyClick(son, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), doktor);

    doktor->showPopup();
    QTRY_VERIFY(doktor->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!doktor->view()->isVisible());
    QCOMPARE(doktor->currentText(), QStringLiteral("Sean O'Neil"));
    QCOMPARE(QApplication::focusWidget(), doktor);
    // Only the user's choice is announced, not the filling of the list.
    QCOMPARE(secilen.count(), 1);
    QCOMPARE(secilen.at(0).at(0).toInt(), 1);

    QTest::keyClick(doktor, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), filtre);
    QTest::keyClick(filtre, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ilkDugme);
    QVERIFY(!filtre->isChecked());
}

void TstListeParcalari::yazilamayanDosya_data()
{
    QTest::addColumn<bool>("kendiMesaji");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("ortak") << false
                           << QStringLiteral("Excel dosyası yazılamadı. Sistem Mesajı: Disk dolu");
    QTest::newRow("pencereninki") << true << QStringLiteral("Excel açılamadı: Disk dolu");
}

// The writer's failure reaches the user with the system's words, and nothing is opened.
void TstListeParcalari::yazilamayanDosya()
{
    QFETCH(bool, kendiMesaji);
    QFETCH(QString, mesaj);
    QTemporaryDir klasor;
    SenaryoMesajlar m;
    m.dosyaSec(klasor.filePath(QStringLiteral("liste")));
    QString yazilan;
    const bool yazildi = ExcelAktarimi::aktar(
        m, nullptr, QStringLiteral("Liste.xlsx"),
        [&](const QString &yol, QString *hata) {
            yazilan = yol;
            *hata = QStringLiteral("Disk dolu");
            return false;
        },
        kendiMesaji ? ExcelAktarimi::HataMesaji(
                          [](const QString &h) { return QStringLiteral("Excel açılamadı: ") + h; })
                    : ExcelAktarimi::HataMesaji());
    QVERIFY(!yazildi);
    QCOMPARE(yazilan, klasor.filePath(QStringLiteral("liste.xlsx")));
    QCOMPARE(m.metinler(), QStringList{mesaj});
    QVERIFY(m.acilanlar().isEmpty());
}

QTEST_MAIN(TstListeParcalari)
#include "tst_listeparcalari.moc"
