// The growth charts window for real, offscreen: a boy and a girl drawn over their curves at
// their true (and corrected) ages, the views and F5, the head chart, the read-out, the unknown
// sex and the missing birth date, implausible values, the practice's reference choice, the
// birth data store, and the printed page.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/sicilimleci.h"
#include "growth/buyumeayari.h"
#include "growth/buyumedeposu.h"
#include "growth/ui/tchartf.h"
#include "testdestek.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtTest>

using namespace pedivo;
using growth::Olcu;
using growth::TChartF;

class TChartFTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::SicilImleci> sicil;
    std::unique_ptr<TChartF> chart;
    QString ayar;
    int donus = 0;

    QSqlDatabase db() const { return p->ana(); }

    void hasta(const QString &kod, const QString &adi, const QString &cinsiyet, QDate dogum,
               QVariant kilo = {}, QVariant boy = {}, QVariant bas = {})
    {
        test::hastaEkle(db(), kod, adi, QStringLiteral("Yılmaz"), {}, dogum);
        data::Sorgu(db(), QStringLiteral("UPDATE hastasicil SET cinsiyeti = :c, dogumkilo = :k, "
                                         "dogumboy = :b, dogumbas = :h WHERE hasta_kodu = :kod"))
            .bagla(QStringLiteral(":c"), cinsiyet.isNull()
                                             ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(cinsiyet))
            .bagla(QStringLiteral(":k"),
                   kilo.isValid() ? kilo : QVariant(QMetaType::fromType<double>()))
            .bagla(QStringLiteral(":b"),
                   boy.isValid() ? boy : QVariant(QMetaType::fromType<double>()))
            .bagla(QStringLiteral(":h"),
                   bas.isValid() ? bas : QVariant(QMetaType::fromType<double>()))
            .bagla(QStringLiteral(":kod"), kod)
            .calistir(QStringLiteral("test"));
    }
    void muayene(const QString &kod, QDate tarih, QVariant yas, QVariant kilo, QVariant boy,
                 QVariant bas = {})
    {
        auto bos = [](const QVariant &v) {
            return v.isValid() ? v : QVariant(QMetaType::fromType<double>());
        };
        data::Sorgu(db(), QStringLiteral("INSERT INTO muayene (hastakodu, tarih, yas, kilo, boy, "
                                         "basc) VALUES (:k, :t, :y, :ki, :b, :h)"))
            .bagla(QStringLiteral(":k"), kod)
            .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(QDateTime(tarih, QTime(10, 0))))
            .bagla(QStringLiteral(":y"), bos(yas))
            .bagla(QStringLiteral(":ki"), bos(kilo))
            .bagla(QStringLiteral(":b"), bos(boy))
            .bagla(QStringLiteral(":h"), bos(bas))
            .calistir(QStringLiteral("test"));
    }
    template <typename T> T *bul(const QString &ad)
    {
        T *w = chart->findChild<T *>(ad);
        if (!w)
            qFatal("no %s", qPrintable(ad));
        return w;
    }
    QList<QPointF> hastaNoktalari(Olcu o) { return chart->grafik(o)->hastaNoktalari()->points(); }
    QValueAxis *eksen(Olcu o, Qt::Orientation yon)
    {
        return qobject_cast<QValueAxis *>(chart->grafik(o)->chart()->axes(yon).first());
    }
    // Pictures of the window at common screen sizes, and of the printed page.
    void resimler(const QString &ad)
    {
        chart->show();
        for (QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            chart->resize(boyut);
            QCoreApplication::processEvents();
            test::goruntuKaydet(chart.get(), ad + QStringLiteral("-%1").arg(boyut.width()));
        }
        const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU");
        if (!klasor.isEmpty()) {
            const QString pdf = QDir(klasor).filePath(ad + QStringLiteral("-baski.pdf"));
            QVERIFY(chart->pdfYaz(pdf));
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                               pdf, QDir(klasor).filePath(ad + QStringLiteral("-baski"))});
        }
    }

private slots:
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        oturum->kullaniciAyarla(k);
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        ayar = QDir(p->klasor()).filePath(QStringLiteral("Ayar.ini"));
        chart = std::make_unique<TChartF>(db(), *oturum, *m, ayar);
        donus = 0;
        chart->setMuayeneyeDon([this] { ++donus; });

        // A boy of 40 months with a visit whose stored age is 29.13 (29 months 13 days).
        hasta(QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("ERKEK "),
              QDate(2020, 1, 20), 3.4, 50.0, 35.0);
        const QDate d(2020, 1, 20);
        struct Z {
            int ay;
            double kilo, boy, bas;
        };
        const Z ziyaretler[] = {{1, 4.5, 54.5, 37.5}, {2, 5.6, 58, 39},     {4, 7.0, 63.5, 41.5},
                                {6, 7.9, 67.5, 43},   {9, 8.9, 72, 44.5},   {12, 9.6, 75.5, 46},
                                {18, 10.9, 82, 47.5}, {24, 12.1, 87, 48.3}, {36, 14.3, 95.5, 49.3}};
        for (const Z &z : ziyaretler)
            muayene(QStringLiteral("100"), d.addMonths(z.ay), {}, z.kilo, z.boy, z.bas);
        muayene(QStringLiteral("100"), QDate(2022, 7, 3), 29.13, 13.2, 91.0, 48.8);
        muayene(QStringLiteral("100"), QDate(2023, 5, 2), 40.00, 14.9, 98.0);

        // A girl born at 34+2 weeks, with her parents' heights and a weight typed in grams.
        hasta(QStringLiteral("200"), QStringLiteral("Zeynep"), QStringLiteral("Kız"),
              QDate(2022, 9, 15), 2.3, 45.0, 31.5);
        const QDate k2(2022, 9, 15);
        const Z kiz[] = {{1, 3.0, 49, 34}, {2, 3.9, 53, 36},     {4, 5.3, 58.5, 39},
                         {6, 6.4, 62, 41}, {9, 7.4, 66.5, 42.5}, {12, 8.2, 70.5, 43.8}};
        for (const Z &z : kiz)
            muayene(QStringLiteral("200"), k2.addMonths(z.ay), {}, z.kilo, z.boy, z.bas);
        muayene(QStringLiteral("200"), QDate(2023, 3, 1), {}, 5900.0, {});
        growth::DogumBilgisi b;
        b.hafta = 34;
        b.gun = 2;
        b.anneBoyu = 165;
        b.babaBoyu = 178;
        growth::BuyumeDeposu(db(), test::sessizBildirici())
            .dogumBilgisiYaz(QStringLiteral("200"), b);
    }

    void cleanup()
    {
        chart.reset();
        sicil.reset();
        p.reset();
    }

    void erkek()
    {
        QVERIFY(sicil->bul(QStringLiteral("100")));
        QVERIFY(chart->goster(QDate(2023, 5, 2)));
        QApplication::setActiveWindow(chart.get());
        QVERIFY(QTest::qWaitForWindowActive(chart.get()));
        QCOMPARE(chart->windowTitle(), QStringLiteral("Vexalo Pedivo - Grafikler"));
        QCOMPARE(chart->baslikMetni(0), QStringLiteral("Adı, Soyadı   : Ali Yılmaz"));
        QCOMPARE(chart->baslikMetni(1), QStringLiteral("D.Tarihi: 20.01.2020"));
        QCOMPARE(chart->baslikMetni(2), QStringLiteral("M.Tarihi: 02.05.2023"));
        // Sky blue for a boy; nine curves for each reference part (WHO under two, CDC after).
        QCOMPARE(eksen(Olcu::Kilo, Qt::Horizontal)->linePenColor(), QColor(135, 206, 235));
        QVERIFY(chart->grafik(Olcu::Kilo)->yuzdelikSerisiSayisi() >= 18);
        QCOMPARE(bul<QLabel>(QStringLiteral("kaynakLabel"))->text(),
                 QStringLiteral("Kaynak: WHO Child Growth Standards (0–2 yaş), CDC/NCHS 2000 "
                                "(2–20 yaş)"));

        // 40 months: the 60-month view; F5 then gives 120, 180, 240, 36.
        QCOMPARE(chart->gorunum(), 60);
        QCOMPARE(eksen(Olcu::Kilo, Qt::Horizontal)->max(), 60.0);
        QCOMPARE(eksen(Olcu::Kilo, Qt::Vertical)->max(), 26.0);
        QList<int> l;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(chart.get(), Qt::Key_F5);
            l << chart->gorunum();
        }
        QCOMPARE(l, (QList<int>{120, 180, 240, 36}));
        QCOMPARE(eksen(Olcu::Boy, Qt::Vertical)->max(), 105.0);

        // The patient's points at their true ages: birth plus eleven visits.
        const QList<QPointF> noktalar = hastaNoktalari(Olcu::Kilo);
        QCOMPARE(noktalar.size(), 12);
        QCOMPARE(noktalar.first(), QPointF(0, 3.4));
        bool bulundu = false;
        for (const QPointF &n : noktalar)
            if (qAbs(n.y() - 13.2) < 1e-9) {
                // 895 days from the dates: 29.40 months, not the stored 29.13.
                QCOMPARE(n.x(), 895 / 30.4375);
                bulundu = true;
            }
        QVERIFY(bulundu);
        for (int i = 1; i < noktalar.size(); ++i)
            QVERIFY(noktalar.at(i).x() > noktalar.at(i - 1).x());
        // The head chart covers its table's 36 months, widened for the visit a day after the
        // third birthday rather than cutting it off; "Baş Çevresi Gizle" hides it.
        QCOMPARE(hastaNoktalari(Olcu::Bas).size(), 11);
        QVERIFY(eksen(Olcu::Bas, Qt::Horizontal)->max() >= 36.0);
        QVERIFY(hastaNoktalari(Olcu::Bas).last().x() <= eksen(Olcu::Bas, Qt::Horizontal)->max());
        auto *bas = bul<QPushButton>(QStringLiteral("basCevresiBut"));
        QTest::mouseClick(bas, Qt::LeftButton);
        QVERIFY(!chart->grafik(Olcu::Bas)->isVisible());
        QCOMPARE(bas->text(), QStringLiteral("Baş Çevresi Göster"));
        QTest::mouseClick(bas, Qt::LeftButton);
        QVERIFY(chart->grafik(Olcu::Bas)->isVisible());

        // The table lists every measurement with its centile; the median-ish boy is 10–90.
        QCOMPARE(chart->sonuc().noktalar.size(), 12);
        for (const auto &n : chart->sonuc().noktalar)
            QVERIFY(*n.kilo->yuzdelik > 3 && *n.kilo->yuzdelik < 97);

        // The read-out under the pointer: value, age and that value's centile.
        auto *g = chart->grafik(Olcu::Kilo);
        QTest::keyClick(chart.get(), Qt::Key_F5); // back to 60
        const QPointF hedef = g->chart()->mapToPosition(QPointF(24, 12.2));
        QTest::mouseMove(g->viewport(), g->mapFromScene(g->chart()->mapToScene(hedef)));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("kiloAyEdit"))->text(), QStringLiteral("24,0"));
        QVERIFY(bul<QLineEdit>(QStringLiteral("kiloPersentilEdit"))->text().startsWith(u'P'));

        resimler(QStringLiteral("grafik-erkek"));
        // Kapat (F10): hidden, the examination screen is given back.
        QTest::keyClick(chart.get(), Qt::Key_F10);
        QVERIFY(!chart->isVisible());
        QCOMPARE(donus, 1);
    }

    void kiz()
    {
        QVERIFY(sicil->bul(QStringLiteral("200")));
        QVERIFY(chart->goster(QDate(2023, 9, 20)));
        QCOMPARE(eksen(Olcu::Kilo, Qt::Horizontal)->linePenColor(), QColor(255, 0, 255));
        QCOMPARE(chart->gorunum(), 36);
        const auto &s = chart->sonuc();
        QVERIFY(s.duzeltilmis);
        // Birth at 34+2: 40 days before term, so the points stand 40 days to the left.
        QVERIFY(qAbs(hastaNoktalari(Olcu::Kilo).first().x() + 40 / 30.4375) < 1e-9);
        QVERIFY(eksen(Olcu::Kilo, Qt::Horizontal)->min() < 0);
        // The weight typed in grams is flagged and left off; the axis stays a child's.
        QCOMPARE(hastaNoktalari(Olcu::Kilo).size(), 7);
        QVERIFY(eksen(Olcu::Kilo, Qt::Vertical)->max() <= 18);
        QVERIFY(bul<QLabel>(QStringLiteral("bilgiLabel"))->text().contains(QStringLiteral("5900")));
        // Target height (165 + 178 − 13) / 2 = 165 on the length chart.
        QCOMPARE(s.hedef->orta, 165.0);
        QVERIFY(bul<QLabel>(QStringLiteral("bilgiLabel"))
                    ->text()
                    .contains(QStringLiteral("Hedef boy: 165,0 cm (156,5–173,5)")));
        resimler(QStringLiteral("grafik-kiz"));

        // Further views: BMI for age and weight for length.
        bul<QPushButton>(QStringLiteral("vkiBut"))->click();
        QVERIFY(chart->grafik(Olcu::Vki)->isVisible());
        QVERIFY(hastaNoktalari(Olcu::Vki).size() >= 6);
        test::goruntuKaydet(chart.get(), QStringLiteral("grafik-kiz-vki"));
        bul<QPushButton>(QStringLiteral("boyaGoreKiloBut"))->click();
        QCOMPARE(hastaNoktalari(Olcu::BoyaGoreKilo).size(), 5); // not before term
        QCOMPARE(eksen(Olcu::BoyaGoreKilo, Qt::Horizontal)->min(), 45.0);
        test::goruntuKaydet(chart.get(), QStringLiteral("grafik-kiz-boyagorekilo"));
    }

    // The practice's choice is kept in Ayar.ini and changes the curves and the source line.
    void referansSecimi()
    {
        QVERIFY(sicil->bul(QStringLiteral("100")));
        QVERIFY(chart->ciz(QDate(2023, 5, 2)));
        auto *c = bul<QComboBox>(QStringLiteral("referansCombo"));
        c->setCurrentIndex(c->findData(int(growth::ReferansSecimi::CDC)));
        emit c->activated(c->currentIndex());
        QCOMPARE(growth::BuyumeAyari::oku(ayar), growth::ReferansSecimi::CDC);
        QCOMPARE(bul<QLabel>(QStringLiteral("kaynakLabel"))->text(),
                 QStringLiteral("Kaynak: CDC/NCHS 2000"));
        QCOMPARE(chart->grafik(Olcu::Kilo)->yuzdelikSerisiSayisi(), 9);
        for (const auto &n : chart->sonuc().noktalar)
            QCOMPARE(n.kilo->kaynak, std::optional(growth::Kaynak::CDC));
    }

    // An unknown sex draws no curves and says so; the patient's single measurement is a
    // point with a marker. No birth date: no chart, one clear message.
    void cinsiyetsizVeDogumTarihsiz()
    {
        hasta(QStringLiteral("300"), QStringLiteral("Deniz"), QString(), QDate(2023, 1, 1));
        muayene(QStringLiteral("300"), QDate(2023, 7, 1), {}, 7.2, {});
        QVERIFY(sicil->bul(QStringLiteral("300")));
        QVERIFY(chart->ciz(QDate(2023, 7, 1)));
        QCOMPARE(chart->grafik(Olcu::Kilo)->yuzdelikSerisiSayisi(), 0);
        QCOMPARE(chart->grafik(Olcu::Kilo)->veri().not_,
                 QStringLiteral("Cinsiyet kayıtlı değil: persentil eğrileri çizilmedi"));
        QCOMPARE(hastaNoktalari(Olcu::Kilo).size(), 1);
        QVERIFY(chart->grafik(Olcu::Kilo)->hastaNoktalari()->markerSize() > 0);

        data::Sorgu(db(), QStringLiteral("UPDATE hastasicil SET dogumtarihi = NULL WHERE "
                                         "hasta_kodu = '300'"))
            .calistir(QStringLiteral("test"));
        sicil->yenile();
        QVERIFY(!chart->goster(QDate(2023, 7, 1)));
        QVERIFY(!chart->isVisible());
        QVERIFY(m->sonMetin().contains(QStringLiteral("doğum tarihi kayıtlı değil")));
    }

    // The read-out boxes belong to the child drawn: the next child's charts open with them
    // empty, also for a child with no sex recorded (no centile can be read there at all).
    void okumaKutulariYeniHastadaBos()
    {
        hasta(QStringLiteral("300"), QStringLiteral("Deniz"), QString(), QDate(2023, 1, 1));
        muayene(QStringLiteral("300"), QDate(2023, 7, 1), {}, 7.2, 66.0);
        QVERIFY(sicil->bul(QStringLiteral("100")));
        QVERIFY(chart->goster(QDate(2023, 5, 2)));
        const struct {
            Olcu olcu;
            QPointF nokta;
        } okumalar[] = {{Olcu::Kilo, {24, 12.2}},
                        {Olcu::Boy, {24, 87}},
                        {Olcu::Vki, {24, 16}},
                        {Olcu::BoyaGoreKilo, {87, 12.2}}};
        for (const auto &o : okumalar)
            emit chart->grafik(o.olcu)->okundu(o.nokta, QPoint(-1, -1));
        QStringList kutular;
        for (const char *onek : {"kilo", "boy", "vki", "bgk"})
            for (const char *son : {"OkuEdit", "PersentilEdit"})
                kutular << QString::fromLatin1(onek) + QString::fromLatin1(son);
        kutular << QStringLiteral("kiloAyEdit") << QStringLiteral("boyAyEdit")
                << QStringLiteral("vkiAyEdit") << QStringLiteral("bgkBoyEdit");
        for (const QString &ad : kutular)
            QVERIFY2(!bul<QLineEdit>(ad)->text().isEmpty(), qPrintable(ad));

        QVERIFY(sicil->bul(QStringLiteral("300")));
        QVERIFY(chart->goster(QDate(2023, 7, 1)));
        for (const QString &ad : kutular)
            QVERIFY2(bul<QLineEdit>(ad)->text().isEmpty(),
                     qPrintable(ad + QStringLiteral(": ") + bul<QLineEdit>(ad)->text()));
        // The pointer over this child's weight chart reads a value and no centile.
        emit chart->grafik(Olcu::Kilo)->okundu(QPointF(6, 7.2), QPoint(-1, -1));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("kiloOkuEdit"))->text(), QStringLiteral("7,2"));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("kiloPersentilEdit"))->text(), QString());
    }

    void dogumBilgisiDeposu()
    {
        growth::BuyumeDeposu d(db(), test::sessizBildirici());
        const auto b = d.dogumBilgisi(QStringLiteral("200"));
        QCOMPARE(*b.hafta, 34);
        QCOMPARE(b.gun, 2);
        QCOMPARE(*b.babaBoyu, 178.0);
        growth::DogumBilgisi yeni;
        yeni.anneBoyu = 160;
        d.dogumBilgisiYaz(QStringLiteral("200"), yeni);
        QCOMPARE(d.dogumBilgisi(QStringLiteral("200")), yeni);
        d.dogumBilgisiYaz(QStringLiteral("200"), {});
        QVERIFY(d.dogumBilgisi(QStringLiteral("200")).bos());
        QCOMPARE(
            test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM gelisimbilgisi")).toInt(), 0);
        growth::DogumBilgisi yanlis;
        yanlis.hafta = 50;
        QVERIFY(!growth::BuyumeDeposu::denetle(yanlis).isEmpty());
        yanlis.hafta = 30;
        yanlis.anneBoyu = 1.65; // metres, not centimetres
        QVERIFY(!growth::BuyumeDeposu::denetle(yanlis).isEmpty());
    }

    // The printed page carries the practice, the header texts, the charts and the centiles.
    void baski()
    {
        QVERIFY(sicil->bul(QStringLiteral("200")));
        QVERIFY(chart->ciz(QDate(2023, 9, 20)));
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("grafik.pdf"));
        QVERIFY(chart->pdfYaz(pdf));
        // Text as a reader copies it: runs of blanks as one, ligatures as their letters.
        const QString metin =
            test::pdfMetni(pdf).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
        for (const QString &s :
             {QStringLiteral("Çınar Çocuk Sağlığı"), QStringLiteral("Adı, Soyadı : Zeynep Yılmaz"),
              QStringLiteral("D.Tarihi: 15.09.2022"), QStringLiteral("Kilo Gelişim Grafiği"),
              QStringLiteral("Boy Gelişim Grafiği"), QStringLiteral("Baş Çevresi Grafiği"),
              QStringLiteral("Kaynak: WHO Child Growth Standards")})
            QVERIFY2(metin.contains(s), qPrintable(s));
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("P\\d+"))));
        m->dosyaSec(d.filePath(QStringLiteral("ikinci")));
        bul<QPushButton>(QStringLiteral("pdfBut"))->click();
        QVERIFY(QFile::exists(d.filePath(QStringLiteral("ikinci.pdf"))));
    }
};

QTEST_MAIN(TChartFTesti)
#include "tst_tchartf.moc"
