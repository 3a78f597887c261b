// The backup operations as the user meets them: the closing backup, a backup on request with
// its proposed name, and a restore with its question, safety archive and file dialog.

#include "app/yedekislemleri.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sorgu.h"
#include "data/yedekleme.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace pedivo;
using common::Cevap;

class YedekIslemleriTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    common::SenaryoMesajlar m;
    data::Bildirici bildirici;
    std::unique_ptr<app::YedekIslemleri> y;
    const QDate bugun{2026, 12, 3};

    int hastaSayisi()
    {
        return data::Sorgu(p->ana(), QStringLiteral("SELECT count(*) FROM hastasicil"))
            .tekDeger(QStringLiteral("t"))
            .toInt();
    }
    void hastaEkle(const QString &kod)
    {
        data::Sorgu(p->ana(), QStringLiteral("INSERT INTO hastasicil (hasta_kodu) VALUES (:k)"))
            .bagla(QStringLiteral(":k"), kod)
            .calistir(QStringLiteral("t"));
    }
    QString yedek(const QString &ad) const { return p->klasor() + QStringLiteral("/Yedek/") + ad; }

private slots:
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        m.temizle();
        y = std::make_unique<app::YedekIslemleri>(p->klasor(), p->baglantilar(), m, bildirici);
        y->setBugun(bugun);
    }
    void cleanup()
    {
        y.reset();
        p.reset();
    }

    void istekUzerineYedek()
    {
        m.dosyaSec(yedek(QStringLiteral("cuma")));
        QVERIFY(y->yedeklemeIslemiYap());
        const auto &k = m.kayitlar().first();
        QCOMPARE(k.tur, common::SenaryoMesajlar::Kayit::DosyaKaydet);
        QCOMPARE(k.baslik, QStringLiteral("Vexalo Pedivo"));
        QCOMPARE(k.metin, yedek(QStringLiteral("Muayenehane20261203.zip")));
        // ".zip" is added to a name typed without it, and the user is told where it went.
        QVERIFY(QFileInfo::exists(yedek(QStringLiteral("cuma.zip"))));
        QCOMPARE(m.sonMetin(), QStringLiteral("Yedekleme işlemi tamamlandı: ") +
                                   yedek(QStringLiteral("cuma.zip")));
        // Cancelling the dialog writes nothing.
        QVERIFY(!y->yedeklemeIslemiYap());
    }

    void geriYuklemeSorusuVeGuvenlikArsivi()
    {
        hastaEkle(QStringLiteral("1"));
        m.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(y->yedeklemeIslemiYap());
        hastaEkle(QStringLiteral("2"));

        // "Hayır" changes nothing.
        m.cevapla(Cevap::Hayir);
        QVERIFY(!y->yedektenGeriYukle());
        QCOMPARE(
            m.sonMetin(),
            QStringLiteral("Bu işlem yedeklenen dosyayı içe aktaracaktır!\n\nGeri yükleme "
                           "sonrası mevcut dosyalara ulaşılamayacaktır!\n\nDevam edilsin mi?"));
        QVERIFY(!QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123.zip"))));

        // "Evet" and a cancelled dialog: nothing restored, and no safety archive either.
        m.cevapla(Cevap::Evet);
        QVERIFY(!y->yedektenGeriYukle());
        QVERIFY(!QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123.zip"))));
        QCOMPARE(hastaSayisi(), 2);

        // "Evet" and yesterday's archive: the safety archive holds the state before, the user
        // is told what is in place now, the lists are told to refresh.
        QSignalSpy degisti(&bildirici, &data::Bildirici::degisti);
        m.cevapla(Cevap::Evet);
        m.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(y->yedektenGeriYukle());
        QCOMPARE(hastaSayisi(), 1);
        QCOMPARE(degisti.count(), 1);
        QVERIFY(QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123.zip"))));
        QVERIFY2(m.sonMetin().startsWith(QStringLiteral("Geri yükleme tamamlandı")) &&
                     m.sonMetin().contains(yedek(QStringLiteral("dun.zip"))) &&
                     m.sonMetin().contains(yedek(QStringLiteral("OtoYedek2026123.zip"))),
                 qPrintable(m.sonMetin()));
        // A second restore on the same day does not overwrite the day's first safety archive.
        m.cevapla(Cevap::Evet);
        m.dosyaSec(yedek(QStringLiteral("OtoYedek2026123.zip")));
        QVERIFY(y->yedektenGeriYukle());
        QCOMPARE(hastaSayisi(), 2);
        QVERIFY(QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123-2.zip"))));
    }

    // Another copy of the program that starts while the restore's file dialog is open cannot
    // take the practice: whatever it would save would be in neither the live files nor the
    // safety archive.
    void geriYuklemeDiyaloguBoyuncaPratikKilitli()
    {
        m.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(y->yedeklemeIslemiYap());
        struct DiyalogdaDeneyen : common::SenaryoMesajlar {
            QString klasor;
            int paylasilanAlindi = -1;
            QString dosyaAc(const QString &b, const QString &k, const QString &f) override
            {
                const int fd =
                    ::open(QFile::encodeName(klasor + QStringLiteral("/.pedivo-kilit")).constData(),
                           O_RDWR | O_CREAT, 0600);
                paylasilanAlindi = ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 1 : 0;
                ::close(fd);
                return common::SenaryoMesajlar::dosyaAc(b, k, f);
            }
        } d;
        d.klasor = p->klasor();
        app::YedekIslemleri islemler(p->klasor(), p->baglantilar(), d, bildirici);
        islemler.setBugun(bugun);
        d.cevapla(Cevap::Evet);
        d.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(islemler.yedektenGeriYukle());
        QCOMPARE(d.paylasilanAlindi, 0);
        // A refused archive leaves no safety archive behind either.
        const QString bozuk = yedek(QStringLiteral("bozuk.zip"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK bu bir arşiv değil");
        f.close();
        d.cevapla(Cevap::Evet);
        d.dosyaSec(bozuk);
        QVERIFY(!islemler.yedektenGeriYukle());
        QCOMPARE(d.paylasilanAlindi, 0);
        QVERIFY(!QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123-2.zip"))));
        // Once the restore is over, another copy may open the practice again.
        const int fd =
            ::open(QFile::encodeName(p->klasor() + QStringLiteral("/.pedivo-kilit")).constData(),
                   O_RDWR | O_CREAT, 0600);
        QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0);
        ::close(fd);
    }

    void bozukArsivTurkceSoylenir()
    {
        const QString bozuk = yedek(QStringLiteral("bozuk.zip"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK bu bir arşiv değil");
        f.close();
        m.cevapla(Cevap::Evet);
        m.dosyaSec(bozuk);
        QVERIFY(!y->yedektenGeriYukle());
        QVERIFY(m.sonMetin().startsWith(
            QStringLiteral("Geri yükleme yapılmadı; mevcut dosyalar olduğu gibi duruyor.")));
        QVERIFY(p->ana().isOpen());
    }

    void baskaKopyaAcikkenGeriYuklemeReddedilir()
    {
        m.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(y->yedeklemeIslemiYap());
        // Another copy of the program on this practice, with its user written in its session.
        const QString klasor = p->klasor();
        const int kilit =
            ::open(QFile::encodeName(klasor + QStringLiteral("/.pedivo-kilit")).constData(),
                   O_RDWR | O_CREAT, 0600);
        QCOMPARE(::flock(kilit, LOCK_SH), 0);
        const QString oturum = klasor + QStringLiteral("/.pedivo-oturum~resepsiyon_812");
        const int o = ::open(QFile::encodeName(oturum).constData(), O_RDWR | O_CREAT, 0600);
        QCOMPARE(::flock(o, LOCK_EX), 0);
        const QByteArray kim = QStringLiteral("Zeynep Kaya\nresepsiyon\n812\n").toUtf8();
        QVERIFY(::write(o, kim.constData(), size_t(kim.size())) > 0);

        m.cevapla(Cevap::Evet);
        m.dosyaSec(yedek(QStringLiteral("dun.zip")));
        QVERIFY(!y->yedektenGeriYukle());
        QVERIFY2(m.sonMetin().contains(QStringLiteral("Zeynep Kaya (resepsiyon, süreç 812")),
                 qPrintable(m.sonMetin()));
        // Refused before the safety archive and the file dialog.
        QVERIFY(!QFileInfo::exists(yedek(QStringLiteral("OtoYedek2026123.zip"))));
        QCOMPARE(m.kayitlar().last().tur, common::SenaryoMesajlar::Kayit::Mesaj);
        ::close(o);
        ::close(kilit);
        QFile::remove(oturum);
    }

    void kapanistaGunlukYedek()
    {
        QVERIFY(y->otomatikYedek());
        QVERIFY(QFileInfo::exists(yedek(QStringLiteral("OtoYedek2.zip"))));
        QVERIFY(y->otomatikYedek());
        QVERIFY(!QFileInfo::exists(yedek(QStringLiteral("OtoYedek3.zip"))));
        QVERIFY(m.metinler().isEmpty());
    }
};

QTEST_GUILESS_MAIN(YedekIslemleriTesti)
#include "tst_yedekislemleri.moc"
