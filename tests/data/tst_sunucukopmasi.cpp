// A server that goes away and comes back: after a restart the next action opens the connection
// again (the change listener too) and says so in Turkish, a transaction cut in the middle
// stores nothing and says so, and no restart of the program is needed. The server runs in a
// temporary folder of its own, so restarting it cuts off nobody else's tests.

#include "data/canliyayin.h"
#include "data/islem.h"
#include "data/sorgu.h"
#include "data/yenidenbaglanma.h"
#include "data/ziyaretdeposu.h"
#include "testdestek.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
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

QTEST_MAIN(TstSunucuKopmasi)
#include "tst_sunucukopmasi.moc"
