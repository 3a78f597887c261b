// Two copies of the program on one PostgreSQL server, as two processes: what workstation A
// books appears on workstation B's board within two seconds without "GÜNCELLE"; when both edit
// the same appointment, the second save is refused with the message and nothing is lost.
//
// The test program is also workstation A: started with --isci it books or edits one
// appointment through the stores, as the board's quick entry does, and prints the result.

#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/canliyayin.h"
#include "data/veritabanihatasi.h"
#include "data/ziyaretdeposu.h"
#include "frontdesk/ui/tanamenuf.h"
#include "testdestek.h"

#include <QProcess>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using data::ZiyaretTablosu;

namespace {

data::Ziyaret bugunkuRandevu(const QString &adi)
{
    data::Ziyaret z;
    z.hastaKodu = QStringLiteral("100");
    z.hastaAdi = adi;
    z.hastaSoyadi = QStringLiteral("Yılmaz");
    z.tarih = QDate::currentDate();
    z.saat = QTime(10, 30);
    z.kayitTarihi = QDateTime::currentDateTime();
    z.sikayeti = QStringLiteral("Ateş");
    z.doktoru = QStringLiteral("Ayşe Kaya");
    return z;
}

// Workstation A: "randevu <adi>" books, "duzelt <rid> <sikayet>" edits the complaint of a row
// as read now. Prints the key or the refusal.
int isci(const QStringList &a)
{
    data::BaglantiAyari ayar = data::BaglantiAyari::pgMetninden(a.value(2), a.value(3));
    ayar.semaOneki = a.value(4);
    data::Baglantilar baglantilar(ayar, QStringLiteral("-A"));
    baglantilar.ac();
    data::Bildirici bildirici;
    data::CanliYayin canli(baglantilar, bildirici);
    data::ZiyaretDeposu depo(baglantilar.ana(), bildirici);
    QTextStream cikti(stdout);
    if (a.value(5) == QLatin1String("randevu")) {
        cikti << depo.ekle(ZiyaretTablosu::Randevu, bugunkuRandevu(a.value(6))) << Qt::endl;
        return 0;
    }
    const int rid = a.value(6).toInt();
    const auto okunan = depo.oku(ZiyaretTablosu::Randevu, rid);
    data::Ziyaret z = bugunkuRandevu(okunan->value(QStringLiteral("hastaadi")).toString());
    z.sikayeti = a.value(7);
    const auto s = depo.duzelt(ZiyaretTablosu::Randevu, rid, *okunan, z);
    cikti << (s.yazildi ? QStringLiteral("yazildi") : s.mesaj()) << Qt::endl;
    return 0;
}

} // namespace

class CanliPanoTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::CanliYayin> canli;
    std::unique_ptr<frontdesk::Tanamenuf> pano;

    QString isciCalistir(const QStringList &arg)
    {
        QProcess a;
        a.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--isci"), qEnvironmentVariable("PEDIVO_TEST_PG"),
                            p->klasor(), p->ayar().semaOneki} +
                    arg);
        if (!a.waitForFinished(60000) || a.exitCode() != 0)
            return QStringLiteral("hata: ") + QString::fromUtf8(a.readAllStandardError());
        return QString::fromUtf8(a.readAllStandardOutput()).trimmed();
    }
    int randevuSatiri()
    {
        return pano->findChild<QTableView *>(QStringLiteral("JvDBUltimGrid1"))->model()->rowCount();
    }

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PEDIVO_TEST_PG"))
            QSKIP("PEDIVO_TEST_PG is not set");
        p = std::make_unique<test::TestPratigi>(data::Motor::PostgreSQL);
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        canli = std::make_unique<data::CanliYayin>(p->baglantilar(), *bildirici);
        canli->baslat();
        pano = std::make_unique<frontdesk::Tanamenuf>(p->ana(), *oturum, *m, *bildirici);
        pano->show();
        pano->hazirla();
        QTRY_VERIFY_WITH_TIMEOUT(canli->dinliyor(), 5000);
    }
    void cleanup()
    {
        pano.reset();
        canli.reset();
        p.reset();
    }

    void digerIstasyonunRandevusuPanodaGorunur()
    {
        QCOMPARE(randevuSatiri(), 0);
        const QString rid = isciCalistir({QStringLiteral("randevu"), QStringLiteral("Deniz")});
        QVERIFY2(rid.toInt() > 0, qPrintable(rid));
        // A has committed and ended; B's board shows the row without a refresh by hand.
        QTRY_COMPARE_WITH_TIMEOUT(randevuSatiri(), 1, 2000);
        const QModelIndex i =
            pano->findChild<QTableView *>(QStringLiteral("JvDBUltimGrid1"))->model()->index(0, 0);
        QCOMPARE(i.data().toString(), QStringLiteral("Deniz"));
    }

    void ayniRandevuyuIkiIstasyonDuzeltir()
    {
        data::ZiyaretDeposu depo(p->ana(), *bildirici);
        const int rid = depo.ekle(ZiyaretTablosu::Randevu, bugunkuRandevu(QStringLiteral("Ece")));
        const auto okunanB = depo.oku(ZiyaretTablosu::Randevu, rid);
        // A saves first, in its own process.
        QCOMPARE(isciCalistir(
                     {QStringLiteral("duzelt"), QString::number(rid), QStringLiteral("Öksürük")}),
                 QStringLiteral("yazildi"));
        // B's save of what it read before is refused and told; A's change stays.
        data::Ziyaret z = bugunkuRandevu(QStringLiteral("Ece"));
        z.sikayeti = QStringLiteral("Kusma");
        const auto s = depo.duzelt(ZiyaretTablosu::Randevu, rid, *okunanB, z);
        QVERIFY(!s.yazildi);
        QVERIFY(!s.mesaj().isEmpty());
        QCOMPARE(
            depo.oku(ZiyaretTablosu::Randevu, rid)->value(QStringLiteral("sikayeti")).toString(),
            QStringLiteral("Öksürük"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--isci")) {
        try {
            return isci(app.arguments());
        } catch (const data::VeriHatasi &e) {
            QTextStream(stderr) << e.kullaniciMetni() << Qt::endl;
            return 1;
        }
    }
    CanliPanoTesti t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_canlipano.moc"
