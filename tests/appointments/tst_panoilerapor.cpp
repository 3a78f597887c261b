// The board and the general reports side by side, wired as the program wires them: a month's
// report leaves the board's "YAPILAN MUAYENELER" as it was, hiding the report leaves the board
// alone, and the doctor filter and doctor choice mirror each other both ways.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "frontdesk/ui/tanamenuf.h"
#include "reports/ui/traporgunf.h"
#include "testdestek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QtTest>

using namespace pedivo;

class TstPanoIleRapor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<frontdesk::Tanamenuf> pano;
    std::unique_ptr<reports::TraporGunF> rapor;
    const QDate bugun = QDate::currentDate();

    QSqlDatabase db() const { return p->ana(); }
    QStringList panoMuayeneleri() const
    {
        auto *g = pano->findChild<QTableView *>(QStringLiteral("bolumgrid2"));
        QStringList l;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            l << g->model()->index(i, 0).data().toString();
        return l;
    }

private slots:
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::kullaniciEkle(db(), QStringLiteral("cem"), QStringLiteral("Cem"),
                            QStringLiteral("Er"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        // Today's examination and three more earlier in the month.
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(bugun, QTime(9, 15)));
        for (int g = 3; g <= 9; g += 3)
            test::muayeneEkle(db(), QStringLiteral("100"),
                              QDateTime(bugun.addDays(-g), QTime(10, 0)));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        pano = std::make_unique<frontdesk::Tanamenuf>(db(), *oturum, *m, *bildirici);
        rapor = std::make_unique<reports::TraporGunF>(db(), *oturum, *m, *bildirici);
        // As the program wires them.
        auto *r = rapor.get();
        frontdesk::Tanamenuf *b = pano.get();
        r->setPanoTarihi([b] { return b->panoTarihi(); });
        connect(b, &frontdesk::Tanamenuf::doktorListesiHazirlandi, r,
                &reports::TraporGunF::doktorlariDoldur);
        connect(b, &frontdesk::Tanamenuf::panoYenilendi, r, &reports::TraporGunF::panoYenilendi);
        connect(b, &frontdesk::Tanamenuf::doktorFiltresiDegisti, r,
                &reports::TraporGunF::doktorFiltresiniAyarla);
        connect(b, &frontdesk::Tanamenuf::doktorSecildi, r, &reports::TraporGunF::doktorSec);
        connect(r, &reports::TraporGunF::doktorFiltresiDegisti, b,
                &frontdesk::Tanamenuf::doktorFiltresiniAyarla);
        connect(r, &reports::TraporGunF::doktorSecildi, b, &frontdesk::Tanamenuf::doktorSec);
        pano->show();
        pano->hazirla();
        rapor->hazirla(pano->doktorAdlari(), QStringLiteral("Ayşe Kaya"));
    }
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        rapor.reset();
        pano.reset();
        p.reset();
    }

    void aylikRaporPanoyuDegistirmez()
    {
        const QStringList once = panoMuayeneleri();
        QCOMPARE(once.size(), 1);
        // The board's refresh put its day into the report's dates while it was hidden.
        QCOMPARE(rapor->findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))->date(), bugun);
        rapor->gunlukRaporlar();
        QCOMPARE(rapor->rapor().muayeneler()->rowCount(), 1);
        // A month's report.
        rapor->findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))
            ->setDate(bugun.addDays(-30));
        rapor->raporuYenileButClick();
        QCOMPARE(rapor->rapor().muayeneler()->rowCount(), 4);
        QCOMPARE(panoMuayeneleri(), once);
        // The board's refresh does not replace the report on screen.
        pano->Yenile();
        QCOMPARE(rapor->rapor().muayeneler()->rowCount(), 4);
        QCOMPARE(panoMuayeneleri(), once);
        // Hiding the report leaves the board as it was; its dates go back to the board's day.
        rapor->hide();
        QCOMPARE(panoMuayeneleri(), once);
        QCOMPARE(rapor->findChild<QDateEdit *>(QStringLiteral("ilkTarihPicker"))->date(), bugun);
        QCOMPARE(rapor->rapor().hesaplar()->rowCount(), 0);
        // The examination screen's "Rapor" on the working date runs the day again.
        rapor->muayenedenAc(bugun);
        QCOMPARE(rapor->rapor().muayeneler()->rowCount(), 1);
    }

    void doktorFiltresiIkiYonluYansir()
    {
        auto *panoKutu = pano->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
        auto *raporKutu = rapor->findChild<QCheckBox *>(QStringLiteral("dokFiltreleCheck"));
        raporKutu->setChecked(true);
        QVERIFY(panoKutu->isChecked());
        panoKutu->setChecked(false);
        QVERIFY(!raporKutu->isChecked());
        // Choosing an entry gives the other list the same position.
        auto *panoDoktor = pano->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        auto *raporDoktor = rapor->findChild<QComboBox *>(QStringLiteral("doktorCombo"));
        QCOMPARE(raporDoktor->count(), 2);
        const int digeri = raporDoktor->currentIndex() == 0 ? 1 : 0;
        raporDoktor->setCurrentIndex(digeri);
        emit raporDoktor->activated(digeri);
        QCOMPARE(panoDoktor->currentIndex(), digeri);
        // The board's list after a filtered refresh is still its own day's.
        panoKutu->setChecked(true);
        pano->Yenile();
        rapor->gunlukRaporlar();
        QCOMPARE(panoMuayeneleri().size(),
                 panoDoktor->currentText() == QStringLiteral("Ayşe Kaya") ? 1 : 0);
    }
};

QTEST_MAIN(TstPanoIleRapor)
#include "tst_panoilerapor.moc"
