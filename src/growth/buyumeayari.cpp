/*
 * Reads and writes the growth reference choice in an INI file and gives each choice its display
 * text.
 */
#include "growth/buyumeayari.h"

#include <QSettings>

namespace pedivo::growth {

namespace {
const QString kAnahtar = QStringLiteral("Buyume/Referans");
}

ReferansSecimi BuyumeAyari::oku(const QString &ayarDosyasi)
{
    const QSettings ini(ayarDosyasi, QSettings::IniFormat);
    // Trimmed and lowercased, so " WHO " reads as WHO; a missing key, "otomatik" or any other text
    // gives Otomatik.
    const QString d = ini.value(kAnahtar).toString().trimmed().toLower();
    if (d == QLatin1String("who"))
        return ReferansSecimi::WHO;
    if (d == QLatin1String("cdc"))
        return ReferansSecimi::CDC;
    return ReferansSecimi::Otomatik;
}

bool BuyumeAyari::yaz(const QString &ayarDosyasi, ReferansSecimi secim)
{
    QSettings ini(ayarDosyasi, QSettings::IniFormat);
    const char *d = secim == ReferansSecimi::WHO   ? "who"
                    : secim == ReferansSecimi::CDC ? "cdc"
                                                   : "otomatik";
    ini.setValue(kAnahtar, QString::fromLatin1(d));
    // sync writes at once so that status can report a failed write; the result is false then.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString BuyumeAyari::secimAdi(ReferansSecimi secim)
{
    switch (secim) {
    case ReferansSecimi::Otomatik:
        return tr("2 yaşa kadar WHO, sonra CDC");
    case ReferansSecimi::WHO:
        return tr("5 yaşa kadar WHO, sonra CDC");
    case ReferansSecimi::CDC:
        return tr("CDC (0–20 yaş)");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace pedivo::growth
