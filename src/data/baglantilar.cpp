#include "data/baglantilar.h"

#include "data/semagocu.h"
#include "data/sorgu.h"
#include "data/sunucubeklemesi.h"
#include "data/sunucukilidi.h"
#include "data/yenidenbaglanma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::Baglantilar", s);
}

void kapatVeSil(const QString &ad)
{
    {
        QSqlDatabase db = QSqlDatabase::database(ad, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

void kapat(const QString &ad)
{
    QSqlDatabase db = QSqlDatabase::database(ad, false);
    if (db.isOpen())
        db.close();
}

} // namespace

Motor Lehce::motor(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Motor::PostgreSQL : Motor::SQLite;
}

Baglantilar::Baglantilar(BaglantiAyari ayar, QString ek)
    : m_ayar(std::move(ayar)), m_ek(std::move(ek))
{
}

Baglantilar::~Baglantilar()
{
    for (const QString &temel : {kKasa, kCekSenet, kAna}) {
        YenidenBaglanma::unut(ad(temel));
        if (QSqlDatabase::contains(ad(temel)))
            kapatVeSil(ad(temel));
    }
}

void Baglantilar::ac()
{
    sunucuKilidiniAl();
    baglan(m_ayar, Dosya::Ana, ad(kAna));
    tanit(kAna);
    baglan(m_ayar, Dosya::CekSenet, ad(kCekSenet));
    tanit(kCekSenet);
}

void Baglantilar::tanit(const QString &temel)
{
    if (m_ayar.motor == Motor::PostgreSQL)
        YenidenBaglanma::tanit(ad(temel), [this, temel] { yenidenAc(temel); });
}

void Baglantilar::yenidenAc(const QString &temel)
{
    // A lost session is replaced by a new one that does what every new session of this copy
    // does: the practice's shared hold first, then the connection as ac() and kasa() open it.
    sunucuKilidiniAl();
    if (temel == kKasa)
        baglan(m_ayar, Dosya::Kasa, ad(kKasa), m_kasaAdi);
    else
        baglan(m_ayar, temel == kAna ? Dosya::Ana : Dosya::CekSenet, ad(temel));
}

void Baglantilar::sunucuKilidiniAl()
{
    if (m_ayar.motor == Motor::PostgreSQL)
        m_sunucuKilidi = SunucuKilidi::al(m_ayar);
}

QSqlDatabase Baglantilar::ana() const
{
    return QSqlDatabase::database(ad(kAna), false);
}

QSqlDatabase Baglantilar::ceksenet() const
{
    return QSqlDatabase::database(ad(kCekSenet), false);
}

QSqlDatabase Baglantilar::kasa()
{
    if (!acikMi(ad(kKasa))) {
        baglan(m_ayar, Dosya::Kasa, ad(kKasa), m_kasaAdi);
        tanit(kKasa);
    }
    return QSqlDatabase::database(ad(kKasa), false);
}

void Baglantilar::kasayiYonlendir(const QString &kasaAdi)
{
    if (kasaAdi == m_kasaAdi)
        return;
    YenidenBaglanma::unut(ad(kKasa));
    pedivo::data::kapat(ad(kKasa));
    m_kasaAdi = kasaAdi;
}

bool Baglantilar::acikMi(const QString &adi) const
{
    return QSqlDatabase::contains(adi) && QSqlDatabase::database(adi, false).isOpen();
}

void Baglantilar::kapat()
{
    // Closed, not removed: the stores keep their handles, and a connection opened again
    // under the same name (after a restore) serves them at once.
    for (const QString &temel : {kKasa, kCekSenet, kAna}) {
        YenidenBaglanma::unut(ad(temel));
        if (QSqlDatabase::contains(ad(temel)))
            pedivo::data::kapat(ad(temel));
    }
    m_sunucuKilidi.reset();
}

void Baglantilar::sqliteAyarla(const QSqlDatabase &db)
{
    const QString yer = QStringLiteral("SQLite ayarları");
    // Not WAL: rollback journal with full sync, so a transaction over several files stays
    // atomic and two copies of the program writing at once stay safe.
    const QString gunluk =
        Sorgu(db, QStringLiteral("PRAGMA journal_mode = DELETE")).tekDeger(yer).toString();
    calistir(db, QStringLiteral("PRAGMA synchronous = EXTRA"), yer);
    calistir(db, QStringLiteral("PRAGMA busy_timeout = 5000"), yer);
    const int esitleme = Sorgu(db, QStringLiteral("PRAGMA synchronous")).tekDeger(yer).toInt();
    const int bekleme = Sorgu(db, QStringLiteral("PRAGMA busy_timeout")).tekDeger(yer).toInt();
    if (gunluk.toLower() != QLatin1String("delete") || esitleme != 3 || bekleme != 5000)
        throw VeriHatasi(yer, tr("Veritabanı güvenli çalışma ayarlarını kabul etmedi "
                                 "(journal_mode=%1, synchronous=%2, busy_timeout=%3).")
                                  .arg(gunluk)
                                  .arg(esitleme)
                                  .arg(bekleme));
}

QSqlDatabase Baglantilar::baglan(const BaglantiAyari &ayar, Dosya dosya, const QString &adi,
                                 const QString &kasaAdi, const QString &dosyaYolu,
                                 bool olusturulabilir)
{
    const QString yer = tr("Bağlantı: %1").arg(adi);
    // A connection known under this name is opened again in place, so that everyone who
    // holds it (the stores) uses the new one; a new one is removed again when it fails.
    const QString surucu = Lehce::suruculAdi(ayar.motor);
    bool yeni = true;
    if (QSqlDatabase::contains(adi)) {
        if (QSqlDatabase::database(adi, false).driverName() == surucu) {
            yeni = false;
            pedivo::data::kapat(adi);
        } else {
            kapatVeSil(adi);
        }
    }
    auto birak = [&](QSqlDatabase &db) {
        db.close();
        db = QSqlDatabase();
        if (yeni)
            kapatVeSil(adi);
    };

    if (ayar.motor == Motor::SQLite) {
        const QString yol =
            dosyaYolu.isEmpty()
                ? QDir(ayar.klasor).filePath(BaglantiAyari::goreliDosya(dosya, kasaAdi))
                : dosyaYolu;
        // SQLite would quietly create an empty file in place of a missing database.
        if (!olusturulabilir && !QFileInfo(yol).isFile())
            throw VeriHatasi(yer, tr("Veritabanı dosyası bulunamadı: %1").arg(yol));
        QSqlDatabase db =
            yeni ? QSqlDatabase::addDatabase(surucu, adi) : QSqlDatabase::database(adi, false);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            birak(db);
            throw VeriHatasi::sorgudan(yer, e, yol);
        }
        try {
            sqliteAyarla(db);
            if (!olusturulabilir)
                SemaGocu::guncelle(db, dosya);
        } catch (...) {
            birak(db);
            throw;
        }
        return db;
    }

    const QString semaAdi = ayar.semaAdi(dosya, kasaAdi);
    if (!BaglantiAyari::guvenliAd(semaAdi))
        throw VeriHatasi(yer, tr("Geçersiz şema adı: %1").arg(semaAdi));
    QSqlDatabase db =
        yeni ? QSqlDatabase::addDatabase(surucu, adi) : QSqlDatabase::database(adi, false);
    db.setHostName(ayar.sunucu);
    db.setPort(ayar.port);
    db.setDatabaseName(ayar.veritabani);
    db.setUserName(ayar.kullanici);
    if (!ayar.sifre.isEmpty())
        db.setPassword(ayar.sifre);
    try {
        db.setConnectOptions(ayar.pgSecenekleri());
    } catch (...) {
        birak(db);
        throw;
    }
    if (!db.open()) {
        const QSqlError e = db.lastError();
        birak(db);
        throw VeriHatasi::sorgudan(yer, e, {});
    }
    SunucuBeklemesi::setZamanAsimi(adi, ayar.sorguZamanAsimi);
    try {
        const bool var =
            Sorgu(db, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = :s"))
                .bagla(QStringLiteral(":s"), semaAdi)
                .tekDeger(yer)
                .toInt() > 0;
        if (!var) {
            if (!olusturulabilir)
                throw VeriHatasi(yer, tr("Veritabanında \"%1\" şeması yok.").arg(semaAdi));
            calistir(db, QStringLiteral("CREATE SCHEMA %1").arg(semaAdi), yer);
        }
        // The schema name was checked above; it cannot be a bound value here.
        calistir(db, QStringLiteral("SET search_path TO %1").arg(semaAdi), yer);
        // The server cancels a statement that runs longer; the program itself gives up a
        // little later when the server says nothing at all (SunucuBeklemesi).
        calistir(db, QStringLiteral("SET statement_timeout = %1").arg(ayar.sorguZamanAsimi * 1000),
                 yer);
        calistir(db, QStringLiteral("SET client_min_messages TO warning"), yer);
        if (!olusturulabilir)
            SemaGocu::guncelle(db, dosya);
    } catch (...) {
        birak(db);
        throw;
    }
    return db;
}

} // namespace pedivo::data
