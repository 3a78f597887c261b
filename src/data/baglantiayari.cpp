#include "data/baglantiayari.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace pedivo::data {

BaglantiAyari BaglantiAyari::pratikten(const QString &klasor)
{
    BaglantiAyari a;
    a.klasor = klasor;
    QSettings ini(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("veritabani"));
    const QString motor = ini.value(QStringLiteral("motor")).toString().trimmed().toLower();
    if (motor == QLatin1String("postgresql")) {
        a.motor = Motor::PostgreSQL;
        a.sunucu = ini.value(QStringLiteral("sunucu"), a.sunucu).toString();
        a.port = ini.value(QStringLiteral("port"), a.port).toInt();
        a.veritabani = ini.value(QStringLiteral("veritabani")).toString();
        a.kullanici = ini.value(QStringLiteral("kullanici")).toString();
        a.semaOneki = ini.value(QStringLiteral("sema_oneki")).toString();
    }
    return a;
}

BaglantiAyari BaglantiAyari::pgMetninden(const QString &metin, const QString &klasor)
{
    BaglantiAyari a;
    a.motor = Motor::PostgreSQL;
    a.klasor = klasor;
    const auto parcalar = metin.split(QRegularExpression(QStringLiteral("\\s+")),
                                      Qt::SkipEmptyParts);
    for (const QString &p : parcalar) {
        const int esit = p.indexOf(QLatin1Char('='));
        if (esit < 1)
            continue;
        const QString ad = p.left(esit);
        const QString deger = p.mid(esit + 1);
        if (ad == QLatin1String("host"))
            a.sunucu = deger;
        else if (ad == QLatin1String("port"))
            a.port = deger.toInt();
        else if (ad == QLatin1String("dbname"))
            a.veritabani = deger;
        else if (ad == QLatin1String("user"))
            a.kullanici = deger;
        else if (ad == QLatin1String("password"))
            a.sifre = deger;
        else if (ad == QLatin1String("prefix"))
            a.semaOneki = deger;
    }
    return a;
}

QString BaglantiAyari::goreliDosya(Dosya dosya, const QString &kasaAdi)
{
    switch (dosya) {
    case Dosya::Ana:
        return QStringLiteral("Data/Pedivo.db");
    case Dosya::Kasa:
        return QStringLiteral("AnaData/") + kasaAdi + QStringLiteral(".db");
    case Dosya::CekSenet:
        return QStringLiteral("AnaData/CekSenet.db");
    }
    return {};
}

QString BaglantiAyari::semaAdi(Dosya dosya, const QString &kasaAdi) const
{
    switch (dosya) {
    case Dosya::Ana:
        return semaOneki + QStringLiteral("pedivo");
    case Dosya::Kasa:
        return semaOneki + kasaAdi.toLower();
    case Dosya::CekSenet:
        return semaOneki + QStringLiteral("ceksenet");
    }
    return {};
}

} // namespace pedivo::data
