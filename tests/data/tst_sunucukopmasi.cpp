// A server that goes away and comes back: after a restart the next action opens the connection
// again (the change listener too) and says so in Turkish, a transaction cut in the middle
// stores nothing and says so, and no restart of the program is needed. The server runs in a
// temporary folder of its own, so restarting it cuts off nobody else's tests.
//
// A server that stops answering (a relay on 127.0.0.1 that stops passing bytes on, as a
// stopped server's machine still takes them): the statement is given up after the practice's
// time-out or at "İptal" with a Turkish message and nothing stored, and a COMMIT whose answer
// never came is looked up on the server, never done twice.

#include "common/ui/sunucubeklemepenceresi.h"
#include "data/baglantisinamasi.h"
#include "data/canliyayin.h"
#include "data/islem.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"
#include "data/sunucubeklemesi.h"
#include "data/yenidenbaglanma.h"
#include "data/ziyaretdeposu.h"
#include "testdestek.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <unistd.h>

using namespace pedivo;
using data::Bildirici;

namespace {

// A PostgreSQL server of the test's own, in a temporary folder, on a free port of 127.0.0.1.
class GeciciSunucu {
public:
    ~GeciciSunucu()
    {
        if (m_kuruldu)
            calistir({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    }

    // Empty when it runs, otherwise why it cannot.
    QString kur()
    {
        if (qEnvironmentVariableIsEmpty("PEDIVO_TEST_PG"))
            return QStringLiteral("PEDIVO_TEST_PG is not set (server tests not asked for)");
        const QStringList surumler = QDir(QStringLiteral("/usr/lib/postgresql"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &s : surumler)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(s)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(s);
        if (m_bin.isEmpty())
            return QStringLiteral("no PostgreSQL server programs in /usr/lib/postgresql");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        // The server refuses to run as root: as root it runs as the postgres user.
        if (::geteuid() == 0) {
            if (QProcess::execute(QStringLiteral("chown"),
                                  {QStringLiteral("postgres:"), m_dir.path()}) != 0)
                return QStringLiteral("no postgres user to run a server as");
            m_calistirici = {QStringLiteral("runuser"), QStringLiteral("-u"),
                             QStringLiteral("postgres"), QStringLiteral("--")};
        }
        QTcpServer bos;
        if (!bos.listen(QHostAddress::LocalHost))
            return QStringLiteral("no free port");
        m_port = bos.serverPort();
        bos.close();
        if (!program(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), veri(), QStringLiteral("-U"),
                      QStringLiteral("pedivo_test"), QStringLiteral("-A"), QStringLiteral("trust"),
                      QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                      QStringLiteral("--no-sync")}))
            return QStringLiteral("initdb failed");
        m_kuruldu = true;
        if (!baslat())
            return QStringLiteral("the test's own server did not start");
        return {};
    }

    bool baslat()
    {
        return calistir({QStringLiteral("-o"),
                         QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                             .arg(m_port)
                             .arg(m_dir.path()),
                         QStringLiteral("start")});
    }
    bool durdur()
    {
        return calistir({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
    }

    QString pgMetni() const
    {
        return QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=pedivo_test")
            .arg(m_port);
    }

private:
    QString veri() const { return m_dir.path() + QStringLiteral("/veri"); }

    bool calistir(const QStringList &komut)
    {
        return program(QStringLiteral("pg_ctl"),
                       QStringList{QStringLiteral("-D"), veri(), QStringLiteral("-w"),
                                   QStringLiteral("-l"), m_dir.path() + QStringLiteral("/gunluk")} +
                           komut);
    }

    bool program(const QString &ad, const QStringList &argumanlar)
    {
        QProcess p;
        QStringList tam = m_calistirici;
        tam << m_bin + ad << argumanlar;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tam.takeFirst(), tam);
        const bool tamam = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                           p.exitCode() == 0;
        if (!tamam)
            qWarning("%s: %s", qPrintable(ad), p.readAll().constData());
        return tamam;
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/pedivo-sunucu-XXXXXX")};
    QString m_bin;
    QStringList m_calistirici;
    int m_port = 0;
    bool m_kuruldu = false;
};

// A TCP relay on 127.0.0.1 to the test server, on a thread of its own (the program's thread
// waits while a statement runs). It can be told to stop passing bytes on, in both directions,
// on the connections open now, or on the connection that next sends a given text: after
// passing that text on (the server's answer is lost) or without it (it never reaches the
// server). New connections are relayed as usual.
class Aktarici : public QObject {
    Q_OBJECT
public:
    enum class Kayip { Yok, Yanit, Istek };

    Aktarici(QString hedef, quint16 port) : m_hedef(std::move(hedef)), m_hedefPort(port)
    {
        m_is.start();
        moveToThread(&m_is);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_sunucu = new QTcpServer(this);
                connect(m_sunucu, &QTcpServer::newConnection, this, &Aktarici::yeniBaglanti);
                m_sunucu->listen(QHostAddress::LocalHost);
                m_port = m_sunucu->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~Aktarici() override
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                delete m_sunucu;
                for (QTcpSocket *s : std::as_const(m_soketler))
                    delete s;
                m_soketler.clear();
            },
            Qt::BlockingQueuedConnection);
        m_is.quit();
        m_is.wait();
    }

    quint16 port() const { return m_port; }

    void dondur()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (QTcpSocket *s : std::as_const(m_soketler))
                    s->setProperty("donuk", true);
            },
            Qt::BlockingQueuedConnection);
    }
    void tetikle(const QByteArray &kalip, Kayip kayip)
    {
        QMetaObject::invokeMethod(
            this,
            [=, this] {
                m_kalip = kalip;
                m_kayip = kayip;
            },
            Qt::BlockingQueuedConnection);
    }

private:
    void yeniBaglanti()
    {
        while (QTcpSocket *istemci = m_sunucu->nextPendingConnection()) {
            auto *sunucu = new QTcpSocket(this);
            istemci->setParent(this);
            m_soketler << istemci << sunucu;
            sunucu->connectToHost(m_hedef, m_hedefPort);
            auto aktar = [this](QTcpSocket *kaynak, QTcpSocket *hedef, bool istek) {
                const QByteArray veri = kaynak->readAll();
                if (kaynak->property("donuk").toBool())
                    return;
                if (istek && m_kayip != Kayip::Yok && veri.contains(m_kalip)) {
                    const Kayip k = std::exchange(m_kayip, Kayip::Yok);
                    if (k == Kayip::Yanit)
                        hedef->write(veri);
                    kaynak->setProperty("donuk", true);
                    hedef->setProperty("donuk", true);
                    return;
                }
                if (hedef->state() == QAbstractSocket::ConnectedState)
                    hedef->write(veri);
                else
                    hedef->setProperty("bekleyen",
                                       hedef->property("bekleyen").toByteArray() + veri);
            };
            connect(istemci, &QTcpSocket::readyRead, this, [=] { aktar(istemci, sunucu, true); });
            connect(sunucu, &QTcpSocket::readyRead, this, [=] { aktar(sunucu, istemci, false); });
            connect(sunucu, &QTcpSocket::connected, this,
                    [=] { sunucu->write(sunucu->property("bekleyen").toByteArray()); });
            // A client that is gone ends its server session too (the server rolls back).
            connect(istemci, &QTcpSocket::disconnected, sunucu, &QTcpSocket::disconnectFromHost);
            connect(sunucu, &QTcpSocket::disconnected, this, [=] {
                if (!istemci->property("donuk").toBool())
                    istemci->disconnectFromHost();
            });
        }
    }

    QThread m_is;
    QString m_hedef;
    quint16 m_hedefPort;
    QTcpServer *m_sunucu = nullptr;
    quint16 m_port = 0;
    QList<QTcpSocket *> m_soketler;
    QByteArray m_kalip;
    Kayip m_kayip = Kayip::Yok;
};

data::Ziyaret randevu(const QString &adi)
{
    data::Ziyaret z;
    z.hastaAdi = adi;
    z.tarih = QDate(2026, 3, 2);
    z.saat = QTime(10, 30);
    z.kayitTarihi = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    return z;
}

QStringList randevular(const QSqlDatabase &db)
{
    QStringList l;
    data::Sorgu s(db, QStringLiteral("SELECT hastaadi FROM randevu ORDER BY rid"));
    s.calistir(QStringLiteral("test"));
    while (s.sonraki())
        l << s.deger(0).toString();
    return l;
}

// No English of the engine or its driver reaches the user.
bool ingilizceYok(const QString &metin)
{
    static const QRegularExpression ingilizce(
        QStringLiteral("connection|server|terminat|unexpected|closed|statement|timeout|cancel"),
        QRegularExpression::CaseInsensitiveOption);
    return !ingilizce.match(metin).hasMatch();
}

} // namespace

class TstSunucuKopmasi : public QObject {
    Q_OBJECT

private slots:
    void yenidenBaslayanSunucu();
    void yanitVermeyenSunucu_data();
    void yanitVermeyenSunucu();
};

void TstSunucuKopmasi::yenidenBaslayanSunucu()
{
    GeciciSunucu sunucu;
    if (const QString neden = sunucu.kur(); !neden.isEmpty())
        QSKIP(qPrintable(neden));
    QStringList duyurular;
    data::YenidenBaglanma::setDuyurucu([&](const QString &metin, bool) { duyurular << metin; });
    try {
        test::TestPratigi p(sunucu.pgMetni());
        Bildirici bildirici;
        data::CanliYayin canli(p.baglantilar(), bildirici);
        canli.setYenidenBaglanmaAraligi(200);
        canli.baslat();
        QTRY_VERIFY_WITH_TIMEOUT(canli.dinliyor(), 5000);
        data::ZiyaretDeposu depo(p.ana(), test::sessizBildirici());
        depo.ekle(data::ZiyaretTablosu::Randevu, randevu(QStringLiteral("Birinci")));

        // Stopped and started between two saves: the second one goes through, and the user
        // is told in Turkish that the connection was opened again.
        QVERIFY(sunucu.durdur());
        QVERIFY(sunucu.baslat());
        depo.ekle(data::ZiyaretTablosu::Randevu, randevu(QStringLiteral("İkinci")));
        QCOMPARE(randevular(p.ana()), (QStringList{"Birinci", "İkinci"}));
        QCOMPARE(duyurular.size(), 1);
        QVERIFY2(duyurular.first().contains(QStringLiteral("yeniden kuruldu")),
                 qPrintable(duyurular.first()));
        // The listener is back as well, and hears the others again.
        QTRY_VERIFY_WITH_TIMEOUT(canli.dinliyor(), 8000);

        // Stopped in the middle of a transaction: the action fails with a Turkish message and
        // stores nothing; the next one works.
        QString mesaj;
        try {
            data::Islem islem(p.ana(), QStringLiteral("test"));
            depo.ekle(data::ZiyaretTablosu::Randevu, randevu(QStringLiteral("Yarım")));
            QVERIFY(sunucu.durdur());
            QVERIFY(sunucu.baslat());
            depo.ekle(data::ZiyaretTablosu::Randevu, randevu(QStringLiteral("Yarım 2")));
            islem.onayla();
        } catch (const data::VeriHatasi &e) {
            mesaj = e.kullaniciMetni();
        }
        QVERIFY(!mesaj.isEmpty());
        QVERIFY2(mesaj.contains(QStringLiteral("bağlantı")) && ingilizceYok(mesaj),
                 qPrintable(mesaj));
        QVERIFY2(mesaj.contains(QStringLiteral("kaydedilmedi")), qPrintable(mesaj));
        depo.ekle(data::ZiyaretTablosu::Randevu, randevu(QStringLiteral("Üçüncü")));
        QCOMPARE(randevular(p.ana()), (QStringList{"Birinci", "İkinci", "Üçüncü"}));
    } catch (const data::VeriHatasi &e) {
        data::YenidenBaglanma::setDuyurucu({});
        QFAIL(qPrintable(e.kullaniciMetni()));
    }
    data::YenidenBaglanma::setDuyurucu({});
}

void TstSunucuKopmasi::yanitVermeyenSunucu_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("mesajda"); // empty: the save goes through
    QTest::addColumn<bool>("saklandi");
    QTest::newRow("sunucu hiç yanıt vermiyor") << "donuk"
                                               << "1 saniye içinde yanıt vermedi" << false;
    QTest::newRow("bekleme penceresinde İptal") << "iptal"
                                                << "isteğiniz üzerine durduruldu" << false;
    QTest::newRow("COMMIT sunucuya ulaştı, yanıtı gelmedi") << "yanit" << QString() << true;
    QTest::newRow("COMMIT sunucuya ulaşmadı") << "istek"
                                              << "saklanmadı" << false;
}

void TstSunucuKopmasi::yanitVermeyenSunucu()
{
    QFETCH(QString, durum);
    QFETCH(QString, mesajda);
    QFETCH(bool, saklandi);
    if (qEnvironmentVariableIsEmpty("PEDIVO_TEST_PG"))
        QSKIP("PEDIVO_TEST_PG is not set");
    const data::BaglantiAyari gercek =
        data::BaglantiAyari::pgMetninden(qEnvironmentVariable("PEDIVO_TEST_PG"), QDir::tempPath());
    Aktarici aktarici(gercek.sunucu, quint16(gercek.port));
    QTemporaryDir dir;
    data::BaglantiAyari a = gercek;
    a.klasor = dir.path();
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = aktarici.port();
    a.semaOneki = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12) +
                  QLatin1Char('_');
    a.sorguZamanAsimi = 1;
    a.baglanmaZamanAsimi = 5;
    data::PratikKlasoru(a.klasor).olustur(a);
    const QString ek = QStringLiteral("-aktarilan");
    auto sil = qScopeGuard([&] {
        data::SunucuBeklemesi::setPencere({});
        const data::SunucuBaglantisi temiz(gercek);
        const QSqlDatabase db = temiz.db();
        for (const QString &sema : {a.semaAdi(data::Dosya::Ana), a.semaAdi(data::Dosya::Kasa),
                                    a.semaAdi(data::Dosya::CekSenet)})
            QSqlQuery(db).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sema));
    });
    data::Baglantilar b(a, ek);
    b.ac();
    data::ZiyaretDeposu depo(b.ana(), test::sessizBildirici());
    // The COMMIT of the middle save loses its answer or never arrives, as the case says.
    auto kaydet = [&](const QString &adi, bool ortadaki = false) {
        data::Islem islem(b.ana(), QStringLiteral("Randevuya Kaydet"));
        depo.ekle(data::ZiyaretTablosu::Randevu, randevu(adi));
        if (ortadaki && durum == QLatin1String("yanit"))
            aktarici.tetikle("COMMIT", Aktarici::Kayip::Yanit);
        if (ortadaki && durum == QLatin1String("istek"))
            aktarici.tetikle("COMMIT", Aktarici::Kayip::Istek);
        islem.onayla();
    };
    kaydet(QStringLiteral("Önce"));

    if (durum == QLatin1String("donuk") || durum == QLatin1String("iptal"))
        aktarici.dondur();
    bool pencereAcildi = false;
    if (durum == QLatin1String("iptal"))
        // The real wait window, its İptal pressed as soon as it shows.
        data::SunucuBeklemesi::setPencere([&](const QString &metin,
                                              const std::function<bool()> &bitti,
                                              const std::function<void()> &iptal) {
            bool basildi = false;
            common::SunucuBeklemePenceresi::bekle(
                metin,
                [&] {
                    const auto *p = qobject_cast<QWidget *>(QApplication::activeModalWidget());
                    if (!basildi && p && p->objectName() == QLatin1String("sunucuBeklemeF")) {
                        pencereAcildi = true;
                        basildi = true;
                        test::goruntuKaydet(const_cast<QWidget *>(p),
                                            QStringLiteral("sunucu_bekleme"));
                        p->findChild<QPushButton *>(QStringLiteral("iptalBut"))->click();
                    }
                    return bitti();
                },
                iptal);
        });
    QElapsedTimer sure;
    sure.start();
    QString mesaj;
    try {
        kaydet(QStringLiteral("Donmuşken"), true);
    } catch (const data::VeriHatasi &e) {
        mesaj = e.kullaniciMetni();
    }
    QVERIFY2(sure.elapsed() < 60000, "the window waited on and on");
    if (mesajda.isEmpty()) {
        QVERIFY2(mesaj.isEmpty(), qPrintable(mesaj));
    } else {
        QVERIFY2(mesaj.contains(mesajda) && ingilizceYok(mesaj), qPrintable(mesaj));
        QVERIFY2(mesaj.contains(QStringLiteral("kaydedilmedi")), qPrintable(mesaj));
    }
    QCOMPARE(pencereAcildi, durum == QLatin1String("iptal"));
    data::SunucuBeklemesi::setPencere({});

    // The next save opens a new connection and goes through; what was given up is not there,
    // what the server committed is there once.
    kaydet(QStringLiteral("Sonra"));
    QStringList beklenen{QStringLiteral("Önce")};
    if (saklandi)
        beklenen << QStringLiteral("Donmuşken");
    beklenen << QStringLiteral("Sonra");
    QCOMPARE(randevular(b.ana()), beklenen);
}

QTEST_MAIN(TstSunucuKopmasi)
#include "tst_sunucukopmasi.moc"
