#include "data/yedekleme.h"

#include "data/baglantilar.h"
#include "data/dosyaislemleri.h"
#include "data/sema.h"
#include "data/semagocu.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::Yedekleme", s);
}

const QString kYer = QStringLiteral("yedekleme");

// A database larger than this is no database of a practice.
constexpr qint64 kEnBuyukVeritabani = 64LL * 1024 * 1024 * 1024;

// A connection of its own to one file, removed again at the end of the scope.
class GeciciBaglanti {
public:
    explicit GeciciBaglanti(const QString &yol)
        : m_ad(QStringLiteral("yedek-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ad);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw VeriHatasi::sorgudan(kYer, db.lastError(), yol);
    }
    ~GeciciBaglanti()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_ad, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_ad);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_ad, false); }

private:
    QString m_ad;
};

} // namespace

YedekDurumu YedekDurumu::oku(const QString &iniYolu)
{
    QSettings ini(iniYolu, QSettings::IniFormat);
    YedekDurumu d;
    d.gun = ini.value(QStringLiteral("Tarih/gun"), d.gun).toInt();
    d.ay = ini.value(QStringLiteral("Tarih/ay"), d.ay).toInt();
    d.yil = ini.value(QStringLiteral("Tarih/yil"), d.yil).toInt();
    d.kac = ini.value(QStringLiteral("Kacta/kac"), d.kac).toInt();
    return d;
}

bool YedekDurumu::yaz(const QString &iniYolu) const
{
    QSettings ini(iniYolu, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Tarih/gun"), gun);
    ini.setValue(QStringLiteral("Tarih/ay"), ay);
    ini.setValue(QStringLiteral("Tarih/yil"), yil);
    ini.setValue(QStringLiteral("Kacta/kac"), kac);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QStringList Yedekleme::veritabaniAdlari()
{
    return {QStringLiteral("Pedivo.db")};
}

Yedekleme::Yedekleme(QString pratikKlasoru) : m_klasor(std::move(pratikKlasoru)) {}

QString Yedekleme::yedekKlasoru() const
{
    return QDir(m_klasor).filePath(QStringLiteral("Yedek"));
}

QString Yedekleme::iniYolu() const
{
    return QDir(m_klasor).filePath(QStringLiteral("Yedek.ini"));
}

QString Yedekleme::donusumArsivi(int numara) const
{
    return yedekKlasoru() + QStringLiteral("/OtoYedek%1.zip").arg(numara);
}

QString Yedekleme::guvenlikArsivi(const QDate &gun) const
{
    const QString temel = yedekKlasoru() + QStringLiteral("/OtoYedek%1%2%3")
                                               .arg(gun.year())
                                               .arg(gun.month())
                                               .arg(gun.day());
    QString ad = temel + QStringLiteral(".zip");
    for (int n = 2; QFileInfo::exists(ad); ++n)
        ad = temel + QStringLiteral("-%1.zip").arg(n);
    return ad;
}

QString Yedekleme::onerilenArsiv(const QDate &gun) const
{
    return yedekKlasoru() + QStringLiteral("/Muayenehane") + gun.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".zip");
}

void Yedekleme::veritabaniniDenetle(const QString &yol, const QString &ad)
{
    GeciciBaglanti b(yol);
    const QString sonuc = Sorgu(b.db(), QStringLiteral("PRAGMA integrity_check")).tekDeger(kYer).toString();
    if (sonuc != QLatin1String("ok"))
        throw VeriHatasi(kYer, tr("\"%1\" veritabanı bozuk: %2").arg(ad, sonuc));
    const int surum = SemaGocu::surum(b.db());
    if (surum < 1 || surum > sema::kSurum)
        throw VeriHatasi(kYer, surum > sema::kSurum
                                   ? tr("\"%1\" programın daha yeni bir sürümüyle yazılmış.").arg(ad)
                                   : tr("\"%1\" programın bir veritabanı değil.").arg(ad));
}

void Yedekleme::yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme)
{
    dosya::klasorOlustur(QFileInfo(arsiv).absolutePath());
    // The snapshots are made beside the archive, on the same file system.
    QTemporaryDir gecici(QFileInfo(arsiv).absolutePath() + QStringLiteral("/.yedek-XXXXXX"));
    if (!gecici.isValid())
        throw VeriHatasi(kYer, tr("Geçici klasör açılamadı: %1").arg(gecici.errorString()));
    QList<ZipArsivi::Girdi> girdiler;
    for (const QString &ad : veritabaniAdlari()) {
        const QString canli = QDir(m_klasor).filePath(QStringLiteral("Data/") + ad);
        if (!QFileInfo(canli).isFile())
            continue;
        const QString kopya = gecici.filePath(ad);
        {
            // A consistent copy made by the engine, even while another workstation writes.
            GeciciBaglanti b(canli);
            Sorgu(b.db(), QStringLiteral("VACUUM INTO :hedef"))
                .bagla(QStringLiteral(":hedef"), kopya)
                .calistir(tr("%1 yedeklenirken").arg(ad));
        }
        veritabaniniDenetle(kopya, ad);
        girdiler.append({ad, kopya});
    }
    if (girdiler.isEmpty())
        throw VeriHatasi(kYer, tr("Yedeklenecek veritabanı bulunamadı (Data klasörü)."));
    ZipArsivi::yaz(arsiv, girdiler, ilerleme);
}

Yedekleme::OtomatikSonuc Yedekleme::otomatikYedek(const QDate &bugun, const ZipArsivi::Ilerleme &ilerleme)
{
    if (!QFileInfo::exists(iniYolu()) && !YedekDurumu().yaz(iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek.ini yazılamadı."));
    YedekDurumu d = YedekDurumu::oku(iniYolu());
    const int numara = d.sonrakiNumara();
    if (QDate(d.yil, d.ay, d.gun) == bugun)
        return OtomatikSonuc::BugunYapilmis;
    yedekle(donusumArsivi(numara), ilerleme);
    // Only a backup that is really there moves the rotation on.
    d.gun = bugun.day();
    d.ay = bugun.month();
    d.yil = bugun.year();
    d.kac = numara;
    if (!d.yaz(iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek alındı ama Yedek.ini yazılamadı."));
    return OtomatikSonuc::Yapildi;
}

QStringList Yedekleme::arsiviDenetle(const QString &arsiv)
{
    return ZipArsivi::denetle(arsiv, veritabaniAdlari(), kEnBuyukVeritabani);
}

void Yedekleme::geriYukle(const QString &arsiv, Baglantilar &baglantilar, const QDate &bugun,
                          const ZipArsivi::Ilerleme &ilerleme, bool guvenlikArsiviYaz)
{
    const QString veriKlasoru = QDir(m_klasor).filePath(QStringLiteral("Data"));
    const QStringList adlar = arsiviDenetle(arsiv);

    // Extracted and checked beside the live files, on the same file system.
    QTemporaryDir gecici(veriKlasoru + QStringLiteral("/.geriyukle-XXXXXX"));
    if (!gecici.isValid())
        throw VeriHatasi(kYer, tr("Geçici klasör açılamadı: %1").arg(gecici.errorString()));
    ZipArsivi::cikar(arsiv, adlar, gecici.path(), ilerleme);
    for (const QString &ad : adlar)
        veritabaniniDenetle(gecici.filePath(ad), ad);

    // The state before the restore is kept first.
    if (guvenlikArsiviYaz)
        yedekle(guvenlikArsivi(bugun));

    baglantilar.kapat();
    try {
        for (const QString &ad : adlar) {
            const QString canli = QDir(veriKlasoru).filePath(ad);
            // A journal left by a crash would be applied to the new file: it belongs to the old.
            QFile::remove(canli + QStringLiteral("-journal"));
            QFile::remove(canli + QStringLiteral("-wal"));
            QFile::remove(canli + QStringLiteral("-shm"));
            dosya::yerlestir(gecici.filePath(ad), canli);
        }
    } catch (...) {
        baglantilar.ac();
        throw;
    }
    baglantilar.ac();
}

} // namespace pedivo::data
