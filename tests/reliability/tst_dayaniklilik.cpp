// The practice's data under the worst a workstation meets: a program killed (kill -9) at any
// moment while it saves appointments, waiting entries, examinations with their fees and runs
// backups; two copies of the program writing the same practice while a third tries a restore;
// a disk filled to a few kilobytes.
//
// The test program is also the driver: started with --surucu it saves in a loop and prints one
// "ACK <table> <key>" line after each commit. After every kill the database must pass the
// engine's full check and hold every acknowledged save.
//
// PEDIVO_DONGU sets the kill cycles (default 100; scripts/soak runs 1,000),
// PEDIVO_IKILI_SANIYE the seconds of the two-copy run (default 5) and PEDIVO_YARIS the restores
// raced by a second copy (default 10; scripts/soak runs 200).

#include "app/yedekislemleri.h"
#include "common/senaryomesajlar.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/dosyaislemleri.h"
#include "data/hastadeposu.h"
#include "data/islem.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"
#include "data/sunucuyedegi.h"
#include "data/tarihdegeri.h"
#include "data/veritabanidenetimi.h"
#include "data/yedekleme.h"
#include "exam/muayenedeposu.h"
#include "testdestek.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/mount.h>
#include <unistd.h>

using namespace pedivo;
using namespace pedivo::data;

namespace {

const QString kYer = QStringLiteral("sürücü");

// The practice's connection: its folder's settings, or, for a run on a PostgreSQL server, the
// test server with the schemas of one test practice ("pg-metni|şema-öneki").
BaglantiAyari ayarOku(const QString &klasor, const QString &sunucu = {})
{
    if (sunucu.isEmpty())
        return BaglantiAyari::pratikten(klasor);
    BaglantiAyari a = BaglantiAyari::pgMetninden(sunucu.section(QLatin1Char('|'), 0, 0), klasor);
    a.semaOneki = sunucu.section(QLatin1Char('|'), 1);
    return a;
}

int ortamSayisi(const char *ad, int varsayilan)
{
    bool tamam = false;
    const int n = qEnvironmentVariableIntValue(ad, &tamam);
    return tamam && n > 0 ? n : varsayilan;
}

// One save of the driver; returns the key it acknowledges ("" when nothing was saved).
QString kaydet(QSqlDatabase db, const QString &tur, const QString &anahtar, QRandomGenerator &r)
{
    Bildirici bildirici; // a driver without lists: the notices go nowhere
    const QDateTime an = QDateTime(QDate(2026, 3, 2).addDays(int(r.bounded(30))),
                                   QTime(9, 0).addSecs(int(r.bounded(480)) * 60));
    if (tur == QLatin1String("randevu") || tur == QLatin1String("bekleyen")) {
        Islem islem(db, kYer);
        Sorgu(db, QStringLiteral(
                      "INSERT INTO %1 (hasta_kodu, hastaadi, hastasoyadi, randevutarihi, "
                      "randevusaati, kayittarihi, sikayeti, doktoru) VALUES (:k, :a, :s, :t, "
                      ":saat, :kt, :sik, :d)")
                      .arg(tur))
            .bagla(QStringLiteral(":k"), QString::number(1 + r.bounded(50)))
            .bagla(QStringLiteral(":a"), QStringLiteral("Çağrı"))
            .bagla(QStringLiteral(":s"), QStringLiteral("Öztürk"))
            .bagla(QStringLiteral(":t"), tarihdegeri::yaz(an.date()))
            .bagla(QStringLiteral(":saat"),
                   tarihdegeri::yaz(QDateTime(QDate(1899, 12, 30), an.time())))
            .bagla(QStringLiteral(":kt"), tarihdegeri::yaz(an))
            .bagla(QStringLiteral(":sik"), anahtar)
            .bagla(QStringLiteral(":d"), QStringLiteral("Dr. Ayşe Yılmaz"))
            .calistir(kYer);
        islem.onayla();
        return anahtar;
    }
    if (tur == QLatin1String("hasta")) {
        // A new patient under the next free protocol number, as the registry card and the quick
        // entry give it; a number the other copy took meanwhile gives way to the next one.
        HastaDeposu depo(db, bildirici);
        Hasta h;
        h.adi = QStringLiteral("Çağla");
        h.soyadi = QStringLiteral("Işık");
        h.alanlar.insert(QStringLiteral("aciklama1"), anahtar);
        for (int deneme = 0; deneme < 20; ++deneme) {
            h.hastaKodu = depo.sonrakiNo().value_or(QString());
            const auto e = depo.ekle(h);
            if (!e.kodAlinmis)
                return e.hid >= 0 ? anahtar : QString();
        }
        return {};
    }
    // An examination through its store, then its fee as one account and one cash-book line.
    exam::MuayeneDeposu depo(db, bildirici);
    exam::MuayeneDeposu::Kayit k;
    k.yeni.hastakodu = QString::number(1 + r.bounded(50));
    k.yeni.tarih = an;
    k.yeni.sikayetbulgu = anahtar;
    k.yeni.tani = QStringLiteral("Akut üst solunum yolu enfeksiyonu");
    k.yeni.doktoru = QStringLiteral("Dr. Ayşe Yılmaz");
    const auto s = depo.kaydet(k);
    if (!s.yazildi)
        return {};
    Islem islem(db, kYer);
    Sorgu(db, QStringLiteral(
                  "INSERT INTO cari (mkodu, islem, tarih, islemkodu, borc, alacak, aciklama) "
                  "VALUES (:m, 'Muayene', :t, :k, 750, 0, :a)"))
        .bagla(QStringLiteral(":m"), QString::number(s.mid))
        .bagla(QStringLiteral(":t"), tarihdegeri::yaz(an))
        .bagla(QStringLiteral(":k"), k.yeni.hastakodu)
        .bagla(QStringLiteral(":a"), anahtar)
        .calistir(kYer);
    Sorgu(db, QStringLiteral(
                  "INSERT INTO kasatak (tarih, kodu, muayenekodu, tahkodu, borc, alacak, aciklama) "
                  "VALUES (:t, :k, :m, :k, 750, 500, :a)"))
        .bagla(QStringLiteral(":t"), tarihdegeri::yaz(an))
        .bagla(QStringLiteral(":k"), k.yeni.hastakodu)
        .bagla(QStringLiteral(":m"), s.mid)
        .bagla(QStringLiteral(":a"), anahtar)
        .calistir(kYer);
    islem.onayla();
    return anahtar;
}

// The driver: saves (and, when asked, backs up) until it is killed.
int surucu(const QStringList &arg)
{
    const QString klasor = arg.value(2);
    const QString ad = arg.value(3);
    const bool yedekli = arg.value(4) == QLatin1String("yedekli");
    // "disari=<folder>": only backups, into a folder outside the practice (a USB stick).
    if (arg.value(4).startsWith(QLatin1String("disari="))) {
        const QString hedef = arg.value(4).mid(7) + QStringLiteral("/usb.zip");
        const auto kilit = PratikKilidi::al(klasor);
        for (;;) {
            Yedekleme(klasor).yedekle(hedef);
            std::printf("ACK yedek %s\n", qPrintable(ad));
            std::fflush(stdout);
        }
    }
    QRandomGenerator r(quint32(::getpid()));
    const auto kilit = PratikKilidi::al(klasor);
    Baglantilar b(ayarOku(klasor, arg.value(5)), QStringLiteral("-surucu"));
    b.ac();
    Yedekleme y(klasor);
    for (qint64 n = 0;; ++n) {
        const int secim = int(r.bounded(yedekli ? 10 : 9));
        const QString anahtar = QStringLiteral("%1-%2").arg(ad).arg(n);
        try {
            if (secim == 9) {
                y.yedekle(klasor + QStringLiteral("/Yedek/surucu.zip"));
                continue;
            }
            static const char *turler[] = {"randevu", "bekleyen", "muayene", "hasta"};
            const QString tur = QString::fromLatin1(turler[secim % 4]);
            if (!kaydet(b.ana(), tur, anahtar, r).isEmpty()) {
                std::printf("ACK %s %s\n", qPrintable(tur), qPrintable(anahtar));
                std::fflush(stdout);
            }
        } catch (const VeriHatasi &e) {
            std::fprintf(stderr, "HATA %s\n", qPrintable(e.kullaniciMetni()));
            std::fflush(stderr);
        }
    }
}

struct Onaylar {
    QMultiMap<QString, QString> kayitlar; // table -> key
    int sayi = 0;
};

Onaylar onaylar(const QByteArray &cikti)
{
    Onaylar o;
    for (const QByteArray &satir : cikti.split('\n')) {
        const QList<QByteArray> p = satir.split(' ');
        if (p.size() == 3 && p[0] == "ACK") {
            o.kayitlar.insert(QString::fromUtf8(p[1]), QString::fromUtf8(p[2]));
            ++o.sayi;
        }
    }
    return o;
}

// Every acknowledged save that is not in the database.
QStringList kayiplar(const QString &klasor, const Onaylar &o, const QString &sunucu = {})
{
    QStringList l;
    const QString ad =
        QStringLiteral("denetim-") + QString::number(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = Baglantilar::baglan(ayarOku(klasor, sunucu), Dosya::Ana, ad);
        for (auto it = o.kayitlar.cbegin(); it != o.kayitlar.cend(); ++it) {
            const QString sql =
                it.key() == QLatin1String("hasta")
                    ? QStringLiteral("SELECT count(*) FROM hastasicil WHERE aciklama1 = :a")
                : it.key() == QLatin1String("muayene")
                    ? QStringLiteral(
                          "SELECT (SELECT count(*) FROM muayene WHERE sikayetbulgu = :a) + "
                          "(SELECT count(*) FROM cari WHERE aciklama = :a) + "
                          "(SELECT count(*) FROM kasatak WHERE aciklama = :a)")
                    : QStringLiteral("SELECT count(*) FROM %1 WHERE sikayeti = :a").arg(it.key());
            const int n =
                Sorgu(db, sql).bagla(QStringLiteral(":a"), it.value()).tekDeger(kYer).toInt();
            if (n != (it.key() == QLatin1String("muayene") ? 3 : 1))
                l << it.key() + QLatin1Char(' ') + it.value();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return l;
}

// How many protocol numbers belong to more than one patient.
int ciftNumaralar(const QString &klasor, const QString &sunucu = {})
{
    const QString ad =
        QStringLiteral("cift-") + QString::number(QRandomGenerator::global()->generate());
    int n = 0;
    {
        QSqlDatabase db = Baglantilar::baglan(ayarOku(klasor, sunucu), Dosya::Ana, ad);
        n = Sorgu(db, QStringLiteral("SELECT count(*) FROM (SELECT hasta_kodu FROM hastasicil "
                                     "GROUP BY hasta_kodu HAVING count(*) > 1) c"))
                .tekDeger(kYer)
                .toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return n;
}

QStringList geciciDosyalar(const QString &klasor)
{
    QStringList l;
    for (const QString &k : {QStringLiteral("."), QStringLiteral("Data"), QStringLiteral("AnaData"),
                             QStringLiteral("Yedek")})
        for (const QString &ad :
             QDir(klasor + QLatin1Char('/') + k)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (ad.startsWith(QLatin1String(".pedivo-gecici")) ||
                ad.startsWith(QLatin1String(".pedivo-oturum")))
                l << k + QLatin1Char('/') + ad;
    return l;
}

QProcess *surucuBaslat(const QString &klasor, const QString &ad, bool yedekli, QObject *ebeveyn,
                       const QString &sunucu = {}, const QString &kip = {})
{
    auto *p = new QProcess(ebeveyn);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--surucu"), klasor, ad,
                                                       !kip.isEmpty() ? kip
                                                       : yedekli      ? QStringLiteral("yedekli")
                                                                      : QStringLiteral("-"),
                                                       sunucu});
    p->waitForStarted();
    return p;
}

// Waits (up to a minute) until the driver has acknowledged its first save, leaving its output
// unread for the count of acknowledged saves afterwards.
bool ilkOnayiBekle(QProcess *s)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (s->peek(s->bytesAvailable()).contains("ACK "))
            return true;
        if (s->state() != QProcess::Running)
            return false;
        s->waitForReadyRead(200);
    }
    return false;
}

} // namespace

class Dayaniklilik : public QObject {
    Q_OBJECT

private slots:
    void olduruluncedeKayitKaybolmaz()
    {
        test::TestPratigi p;
        p.baglantilar().kapat();
        const int dongu = ortamSayisi("PEDIVO_DONGU", 100);
        auto *r = QRandomGenerator::global();
        Onaylar hepsi;
        int yedekKayitlari = 0;
        for (int i = 0; i < dongu; ++i) {
            QProcess *s = surucuBaslat(p.klasor(), QStringLiteral("d%1").arg(i), true, this);
            QTest::qWait(int(r->bounded(30, 400)));
            ::kill(pid_t(s->processId()), SIGKILL);
            s->waitForFinished();
            const Onaylar o = onaylar(s->readAllStandardOutput());
            const QByteArray hata = s->readAllStandardError();
            delete s;
            QVERIFY2(!hata.contains("locked"), hata.constData());
            hepsi.sayi += o.sayi;
            for (auto it = o.kayitlar.cbegin(); it != o.kayitlar.cend(); ++it)
                hepsi.kayitlar.insert(it.key(), it.value());
            // Whole after every kill, with every acknowledged save.
            VeritabaniDenetimi::denetle(p.klasor() + QStringLiteral("/Data/Pedivo.db"),
                                        QStringLiteral("Pedivo.db"), Dosya::Ana,
                                        VeritabaniDenetimi::Butunluk::Tam);
            const QStringList kayip = kayiplar(p.klasor(), o);
            QVERIFY2(kayip.isEmpty(), qPrintable(kayip.join(QStringLiteral(", "))));
            if (QFileInfo::exists(p.klasor() + QStringLiteral("/Yedek/surucu.zip"))) {
                ++yedekKayitlari;
                QCOMPARE(Yedekleme(p.klasor())
                             .arsiviDenetle(p.klasor() + QStringLiteral("/Yedek/surucu.zip")),
                         (QStringList{QStringLiteral("Pedivo.db"), QStringLiteral("Kasa.db"),
                                      QStringLiteral("CekSenet.db")}));
            }
        }
        // At the next start nothing of the killed runs stays behind.
        PratikKlasoru(p.klasor()).artiklariTemizle();
        QCOMPARE(geciciDosyalar(p.klasor()), QStringList());
        QCOMPARE(kayiplar(p.klasor(), hepsi), QStringList());
        qInfo("kill -9: %d döngü, %d onaylı kayıt, kaybolan 0, bütünlük denetimi %d kez ok", dongu,
              hepsi.sayi, dongu);
        p.baglantilar().ac();
    }

    // Two copies of the program on one practice (SQLite) or one server (PostgreSQL), booking
    // and registering at once.
    void ikiKopyaAyniPratikte_data()
    {
        QTest::addColumn<int>("motorNo");
        for (Motor m : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(m))) << int(m);
    }

    void ikiKopyaAyniPratikte()
    {
        QFETCH(int, motorNo);
        const Motor motor = Motor(motorNo);
        test::TestPratigi p(motor);
        const QString sunucu =
            motor == Motor::PostgreSQL
                ? qEnvironmentVariable("PEDIVO_TEST_PG") + QLatin1Char('|') + p.ayar().semaOneki
                : QString();
        Yedekleme y(p.klasor());
        const QString arsiv = p.klasor() + QStringLiteral("/Yedek/once.zip");
        SunucuYedegi sy(p.ayar());
        const QString pgArsiv = p.klasor() + QStringLiteral("/Yedek/once.pgdump");
        if (motor == Motor::SQLite)
            y.yedekle(arsiv);
        else
            sy.yedekle(pgArsiv);
        QProcess *a = surucuBaslat(p.klasor(), QStringLiteral("a"), false, this, sunucu);
        QProcess *b = surucuBaslat(p.klasor(), QStringLiteral("b"), false, this, sunucu);
        QTest::qWait(ortamSayisi("PEDIVO_IKILI_SANIYE", 5) * 1000 / 2);
        // A restore meanwhile is refused, and the live database is untouched.
        if (motor == Motor::SQLite) {
            try {
                y.geriYukle(arsiv, p.baglantilar(), QDate(2026, 3, 9));
                QFAIL("a restore went through while two copies had the practice open");
            } catch (const GeriYuklemeHatasi &e) {
                QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Dokunulmadi);
                QVERIFY2(e.motorMesaji().contains(QStringLiteral("süreç")),
                         qPrintable(e.motorMesaji()));
            }
        } else {
            // On the server the same: refused naming the other workstations, nothing written.
            try {
                sy.geriYukle(pgArsiv, false);
                QFAIL("a server restore went through while two copies were connected");
            } catch (const VeriHatasi &e) {
                QVERIFY2(e.motorMesaji().contains(QStringLiteral("süreç %1").arg(a->processId())),
                         qPrintable(e.motorMesaji()));
                QVERIFY2(e.motorMesaji().contains(QSysInfo::machineHostName()),
                         qPrintable(e.motorMesaji()));
            }
            QCOMPARE(QDir(sy.yedekKlasoru())
                         .entryList({QStringLiteral("OtoYedek*")}, QDir::Files | QDir::Hidden),
                     QStringList());
        }
        QTest::qWait(ortamSayisi("PEDIVO_IKILI_SANIYE", 5) * 1000 / 2);
        Onaylar o;
        for (QProcess *s : {a, b}) {
            ::kill(pid_t(s->processId()), SIGKILL);
            s->waitForFinished();
            const Onaylar bu = onaylar(s->readAllStandardOutput());
            const QByteArray hata = s->readAllStandardError();
            // The busy timeout and BEGIN IMMEDIATE keep "database is locked" from the user.
            QVERIFY2(hata.isEmpty(), hata.constData());
            o.sayi += bu.sayi;
            for (auto it = bu.kayitlar.cbegin(); it != bu.kayitlar.cend(); ++it)
                o.kayitlar.insert(it.key(), it.value());
        }
        QVERIFY(o.sayi > 0);
        QCOMPARE(kayiplar(p.klasor(), o, sunucu), QStringList());
        // Two copies registering at once never give one number twice.
        QVERIFY(o.kayitlar.contains(QStringLiteral("hasta")));
        QCOMPARE(ciftNumaralar(p.klasor(), sunucu), 0);
        if (motor == Motor::SQLite)
            VeritabaniDenetimi::denetle(p.klasor() + QStringLiteral("/Data/Pedivo.db"),
                                        QStringLiteral("Pedivo.db"), Dosya::Ana,
                                        VeritabaniDenetimi::Butunluk::Tam);
        else {
            // The writers gone, the restore goes through; what they saved is in its safety
            // archive, every acknowledged save of it.
            const QString guvenlik = sy.guvenlikArsivi(QDate(2026, 3, 9));
            sy.geriYukle(pgArsiv, false, {}, guvenlik);
            QCOMPARE(kayiplar(p.klasor(), o, sunucu).size(), o.sayi);
            QVERIFY(QFileInfo::exists(guvenlik));
            sy.geriYukle(guvenlik, false);
            QCOMPARE(kayiplar(p.klasor(), o, sunucu), QStringList());
        }
        qInfo("iki kopya (%s): %d onaylı kayıt, kaybolan 0, çift numara 0",
              qPrintable(test::motorAdi(motor)), o.sayi);
    }

    // Backups onto a folder outside the practice (a USB stick), killed at any moment: the next
    // start leaves nothing of them there, nor in the practice, and the last whole archive stays.
    void disariYedekOldurulunce()
    {
        test::TestPratigi p;
        p.baglantilar().kapat();
        QTemporaryDir disari;
        const int dongu = qMax(5, ortamSayisi("PEDIVO_DONGU", 100) / 5);
        auto *r = QRandomGenerator::global();
        int biten = 0;
        for (int i = 0; i < dongu; ++i) {
            QProcess *s = surucuBaslat(p.klasor(), QStringLiteral("u%1").arg(i), false, this, {},
                                       QStringLiteral("disari=") + disari.path());
            QTest::qWait(int(r->bounded(30, 600)));
            ::kill(pid_t(s->processId()), SIGKILL);
            s->waitForFinished();
            biten += onaylar(s->readAllStandardOutput()).sayi;
            delete s;
            PratikKlasoru(p.klasor()).artiklariTemizle();
            QCOMPARE(QDir(disari.path())
                         .entryList({QStringLiteral(".pedivo-gecici*")},
                                    QDir::AllEntries | QDir::Hidden | QDir::System),
                     QStringList());
            QCOMPARE(geciciDosyalar(p.klasor()), QStringList());
            if (QFileInfo::exists(disari.filePath(QStringLiteral("usb.zip"))))
                QCOMPARE(
                    Yedekleme(p.klasor()).arsiviDenetle(disari.filePath(QStringLiteral("usb.zip"))),
                    (QStringList{QStringLiteral("Pedivo.db"), QStringLiteral("Kasa.db"),
                                 QStringLiteral("CekSenet.db")}));
        }
        qInfo("dışarıya yedek: %d kez öldürüldü, %d yedek tamamlandı, artık 0", dongu, biten);
    }

    // A restore from the board while a second copy of the program starts and saves: before the
    // question (the restore is refused, naming it) or while the file dialog is open (the second
    // copy waits until the restore is over and saves into the restored files). Either way no
    // acknowledged save is lost.
    void geriYuklemeIleIkinciKopyaYarisi()
    {
        test::TestPratigi p;
        const QString arsiv = p.klasor() + QStringLiteral("/Yedek/once.zip");
        Yedekleme(p.klasor()).yedekle(arsiv);
        const int yaris = ortamSayisi("PEDIVO_YARIS", 10);
        auto *r = QRandomGenerator::global();
        struct Diyalog : common::SenaryoMesajlar {
            std::function<void()> acilinca;
            QString dosyaAc(const QString &b, const QString &k, const QString &f) override
            {
                if (acilinca)
                    acilinca();
                return common::SenaryoMesajlar::dosyaAc(b, k, f);
            }
        };
        data::Bildirici bildirici;
        Onaylar hepsi;
        int reddedilen = 0, yapilan = 0;
        for (int i = 0; i < yaris; ++i) {
            Diyalog m;
            app::YedekIslemleri islemler(p.klasor(), p.baglantilar(), m, bildirici);
            islemler.setBugun(QDate(2026, 3, 9));
            const bool once = r->bounded(2) == 0;
            QProcess *s = nullptr;
            auto baslat = [&](bool calisirkenBaslat) {
                s = surucuBaslat(p.klasor(), QStringLiteral("y%1").arg(i), false, this);
                // Before the question the second copy must really be running: it holds the
                // practice once it has acknowledged its first save (on a busy machine starting
                // may take longer than the random wait).
                if (calisirkenBaslat)
                    QVERIFY2(ilkOnayiBekle(s), "the second copy did not start saving");
                QTest::qWait(int(r->bounded(20, 300)));
            };
            if (once)
                baslat(true);
            else
                m.acilinca = [&] { baslat(false); };
            m.cevapla(common::Cevap::Evet);
            m.dosyaSec(arsiv);
            const bool yapildi = islemler.yedektenGeriYukle();
            QCOMPARE(yapildi, !once);
            if (once)
                QVERIFY2(m.sonMetin().contains(QStringLiteral("süreç")), qPrintable(m.sonMetin()));
            (yapildi ? yapilan : reddedilen) += 1;
            // The second copy goes on saving for a while after the restore.
            QTest::qWait(int(r->bounded(100, 400)));
            ::kill(pid_t(s->processId()), SIGKILL);
            s->waitForFinished();
            const Onaylar o = onaylar(s->readAllStandardOutput());
            const QByteArray hata = s->readAllStandardError();
            QVERIFY2(hata.isEmpty(), hata.constData());
            QCOMPARE(kayiplar(p.klasor(), o), QStringList());
            hepsi.sayi += o.sayi;
            delete s;
        }
        VeritabaniDenetimi::denetle(p.klasor() + QStringLiteral("/Data/Pedivo.db"),
                                    QStringLiteral("Pedivo.db"), Dosya::Ana,
                                    VeritabaniDenetimi::Butunluk::Tam);
        qInfo("geri yükleme yarışı: %d deneme (%d reddedildi, %d yapıldı), %d onaylı kayıt, "
              "kaybolan 0",
              yaris, reddedilen, yapilan, hepsi.sayi);
    }

    void diskDolu()
    {
        if (::geteuid() != 0)
            QSKIP("Dolu disk denemesi küçük bir tmpfs bağlar; bunun için root gerekir.");
        QTemporaryDir nokta;
        if (::mount("pedivo-dolu", QFile::encodeName(nokta.path()).constData(), "tmpfs", 0,
                    "size=12m,mode=0700") != 0)
            QSKIP("tmpfs bağlanamadı (bu ortamda izin yok); dolu disk denemesi atlandı.");
        auto ayir = qScopeGuard(
            [&] { ::umount2(QFile::encodeName(nokta.path()).constData(), MNT_DETACH); });
        const QString klasor = nokta.path() + QStringLiteral("/pratik");
        const BaglantiAyari ayar = BaglantiAyari::pratikten(klasor);
        const auto kilit = PratikKlasoru(klasor).baslat(ayar);
        Baglantilar b(ayar, QStringLiteral("-dolu"));
        b.ac();
        QRandomGenerator r(7);
        for (int i = 0; i < 40; ++i)
            kaydet(b.ana(), QStringLiteral("randevu"), QStringLiteral("once-%1").arg(i), r);
        Yedekleme y(klasor);
        const QString arsiv = klasor + QStringLiteral("/Yedek/once.zip");
        y.yedekle(arsiv);
        // Filled to a few kilobytes.
        {
            QFile dolgu(nokta.path() + QStringLiteral("/dolgu"));
            QVERIFY(dolgu.open(QIODevice::WriteOnly));
            const QByteArray blok(4096, 'x');
            while (dolgu.write(blok) == blok.size() && dolgu.flush()) {
            }
        }
        QVERIFY(dosya::bosAlan(klasor) < 64 * 1024);
        const QByteArray once = [&] {
            QFile f(klasor + QStringLiteral("/Data/Pedivo.db"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        // A save: refused whole with the engine's message; the database stays whole.
        int reddedilen = 0;
        for (int i = 0; i < 200; ++i) {
            try {
                kaydet(b.ana(), QStringLiteral("muayene"),
                       QStringLiteral("dolu-%1").arg(i) + QString(200, u'x'), r);
            } catch (const VeriHatasi &e) {
                QVERIFY(!e.kullaniciMetni().isEmpty());
                ++reddedilen;
            }
        }
        QVERIFY(reddedilen > 0);
        // A backup: refused before it begins, nothing half-written.
        try {
            y.yedekle(klasor + QStringLiteral("/Yedek/dolu.zip"));
            QFAIL("a backup began on a full disk");
        } catch (const VeriHatasi &e) {
            QVERIFY2(e.motorMesaji().contains(QStringLiteral("yeterli yer yok")),
                     qPrintable(e.motorMesaji()));
        }
        QVERIFY(!QFileInfo::exists(klasor + QStringLiteral("/Yedek/dolu.zip")));
        // A restore: refused, the live files as they were.
        try {
            y.geriYukle(arsiv, b, QDate(2026, 3, 9));
            QFAIL("a restore began on a full disk");
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Dokunulmadi);
            QVERIFY2(e.motorMesaji().contains(QStringLiteral("yeterli yer yok")),
                     qPrintable(e.motorMesaji()));
        }
        QCOMPARE(geciciDosyalar(klasor).filter(QStringLiteral("gecici")), QStringList());
        b.kapat();
        VeritabaniDenetimi::denetle(klasor + QStringLiteral("/Data/Pedivo.db"),
                                    QStringLiteral("Pedivo.db"), Dosya::Ana,
                                    VeritabaniDenetimi::Butunluk::Tam);
        Q_UNUSED(once);
        qInfo("dolu disk: %d kayıt reddedildi, yedek ve geri yükleme başlamadan reddedildi, "
              "veritabanı ok",
              reddedilen);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--surucu"))
        return surucu(app.arguments());
    // One backup of a practice, timed (scripts/soak prints it beside gzip -1 of the same file).
    if (app.arguments().value(1) == QLatin1String("--yedekle")) {
        QElapsedTimer t;
        t.start();
        Yedekleme(app.arguments().value(2)).yedekle(app.arguments().value(3));
        std::printf("yedek: %.1f s, %lld bayt\n", double(t.elapsed()) / 1000.0,
                    QFileInfo(app.arguments().value(3)).size());
        return 0;
    }
    Dayaniklilik t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dayaniklilik.moc"
