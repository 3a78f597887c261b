#include "data/pratikklasoru.h"

#include "data/baglantilar.h"
#include "data/buyumeverisi.h"
#include "data/dosyaislemleri.h"
#include "data/islem.h"
#include "data/semagocu.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::PratikKlasoru", s);
}

const QString kSablon = QStringLiteral("Kasa.db");

struct VeritabaniDosyasi {
    Dosya dosya;
    QString goreli;
};

QList<VeritabaniDosyasi> veritabanlari()
{
    return {{Dosya::Ana, BaglantiAyari::goreliDosya(Dosya::Ana)},
            {Dosya::Kasa, BaglantiAyari::goreliDosya(Dosya::Kasa)},
            {Dosya::CekSenet, BaglantiAyari::goreliDosya(Dosya::CekSenet)},
            // The template copied to make the cash file of a new year.
            {Dosya::Kasa, kSablon}};
}

} // namespace

QStringList PratikKlasoru::yardimDosyalari()
{
    return {QStringLiteral("ygiris"),     QStringLiteral("yanamenu"),  QStringLiteral("ymuayene"),
            QStringLiteral("ysifreler"),  QStringLiteral("yprotokol"), QStringLiteral("ygrafik"),
            QStringLiteral("yprotliste"), QStringLiteral("yrandevular"),
            QStringLiteral("yasikart"),   QStringLiteral("ykasa"),
            // The windows added later, in the help window's order.
            QStringLiteral("yrecete"), QStringLiteral("ytetkik"), QStringLiteral("yhesap"),
            QStringLiteral("yraporlar"), QStringLiteral("yguncelleme")};
}

QString PratikKlasoru::coz(const QString &secenek)
{
    QString yol = secenek;
    if (yol.isEmpty())
        yol = qEnvironmentVariable("PEDIVO_HOME");
    if (yol.isEmpty())
        yol = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(QDir(yol).absolutePath());
}

PratikKlasoru::PratikKlasoru(QString yol) : m_yol(QDir::cleanPath(QDir(yol).absolutePath())) {}

QString PratikKlasoru::dosya(const QString &goreli) const
{
    return QDir(m_yol).filePath(goreli);
}

QStringList PratikKlasoru::eksikler(const BaglantiAyari &ayar) const
{
    QStringList l;
    for (const QString &k : {QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")})
        if (!QFileInfo(dosya(k)).isDir())
            l << k + QLatin1Char('/');
    if (ayar.motor == Motor::SQLite) {
        for (const auto &v : veritabanlari())
            if (!QFileInfo(dosya(v.goreli)).isFile())
                l << v.goreli;
    }
    for (const QString &y : yardimDosyalari())
        if (!QFileInfo(dosya(y)).isFile())
            l << y;
    return l;
}

void PratikKlasoru::yerelMi() const
{
    if (dosya::agDosyaSistemi(m_yol))
        throw VeriHatasi(tr("pratik klasörü"),
                         tr("Pratik klasörü (%1) bir ağ sürücüsünde. Veritabanı dosyaları ağ "
                            "üzerinden güvenle paylaşılamaz; birden çok bilgisayar için "
                            "PostgreSQL sunucusu kullanın.")
                             .arg(m_yol));
}

bool PratikKlasoru::gecerliYap() const
{
    return QDir::setCurrent(m_yol);
}

QStringList PratikKlasoru::olustur(const BaglantiAyari &ayar)
{
    yerelMi();
    QStringList olusanlar;
    const bool yeniKlasor = !QFileInfo(m_yol).exists();
    dosya::klasorOlustur(m_yol);
    if (yeniKlasor)
        olusanlar << QStringLiteral("./");
    for (const QString &k : {QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")}) {
        if (!QFileInfo(dosya(k)).isDir()) {
            dosya::klasorOlustur(dosya(k));
            olusanlar << k + QLatin1Char('/');
        }
    }

    if (ayar.motor == Motor::SQLite) {
        for (const auto &v : veritabanlari()) {
            if (QFileInfo(dosya(v.goreli)).exists())
                continue;
            sqliteOlustur(ayar, v.dosya, v.goreli);
            olusanlar << v.goreli;
        }
    } else {
        for (Dosya d : {Dosya::Ana, Dosya::Kasa, Dosya::CekSenet})
            pgOlustur(ayar, d, olusanlar);
    }

    for (const QString &y : yardimDosyalari()) {
        const QString hedef = dosya(y);
        if (QFileInfo(hedef).exists())
            continue;
        QFile kaynak(QStringLiteral(":/yardim/") + y);
        if (!kaynak.open(QIODevice::ReadOnly))
            throw VeriHatasi(tr("yardım dosyaları"), tr("Yardım metni programda yok: %1").arg(y));
        const QByteArray icerik = kaynak.readAll();
        const QString gecici = hedef + QStringLiteral(".yeni");
        QFile f(gecici);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(icerik) != icerik.size()) {
            f.remove();
            throw VeriHatasi(tr("yardım dosyaları"), tr("Dosya yazılamadı: %1").arg(hedef));
        }
        f.close();
        dosya::sahibineOzel(gecici);
        dosya::yerlestir(gecici, hedef);
        olusanlar << y;
    }
    return olusanlar;
}

void PratikKlasoru::sqliteOlustur(const BaglantiAyari &ayar, Dosya d, const QString &goreli)
{
    // Built in a temporary file and renamed into place, so a failed creation leaves no
    // half-made database behind.
    const QString hedef = dosya(goreli);
    const QString gecici = hedef + QStringLiteral(".olusturuluyor");
    QFile::remove(gecici);
    const QString ad = QStringLiteral("pratik-olustur-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        {
            QSqlDatabase db = Baglantilar::baglan(ayar, d, ad, QStringLiteral("Kasa"), gecici, true);
            {
                Islem islem(db, tr("veritabanı oluşturma"));
                SemaGocu::olustur(db, d);
                if (d == Dosya::Ana)
                    BuyumeVerisi::yukle(db);
                islem.onayla();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        dosya::sahibineOzel(gecici);
        dosya::yerlestir(gecici, hedef);
    } catch (...) {
        if (QSqlDatabase::contains(ad)) {
            QSqlDatabase::database(ad, false).close();
            QSqlDatabase::removeDatabase(ad);
        }
        QFile::remove(gecici);
        QFile::remove(gecici + QStringLiteral("-journal"));
        throw;
    }
}

void PratikKlasoru::pgOlustur(const BaglantiAyari &ayar, Dosya d, QStringList &olusanlar)
{
    const QString ad = QStringLiteral("pratik-olustur-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        {
            QSqlDatabase db = Baglantilar::baglan(ayar, d, ad, QStringLiteral("Kasa"), {}, true);
            if (SemaGocu::surum(db) == 0) {
                Islem islem(db, tr("veritabanı oluşturma"));
                SemaGocu::olustur(db, d);
                if (d == Dosya::Ana)
                    BuyumeVerisi::yukle(db);
                islem.onayla();
                olusanlar << ayar.semaAdi(d);
            } else {
                SemaGocu::guncelle(db, d);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    } catch (...) {
        if (QSqlDatabase::contains(ad)) {
            QSqlDatabase::database(ad, false).close();
            QSqlDatabase::removeDatabase(ad);
        }
        throw;
    }
}

} // namespace pedivo::data
