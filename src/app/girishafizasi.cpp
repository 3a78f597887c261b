/*
 * Reads and writes the login memory in one group of an INI file: the last user name and two flags
 * stored as TRUE/FALSE. The password key is never read, and every write removes it.
 */
#include "app/girishafizasi.h"

#include <QSettings>

namespace pedivo::app {

namespace {
const QString kBolum = QStringLiteral("kullan");
const QString kAd = QStringLiteral("kullan_Text");
const QString kSifre = QStringLiteral("kullanText");
const QString kGizleme = QStringLiteral("CheckBox1_Checked");
const QString kHatirla = QStringLiteral("CheckBox2_Checked");

QString evetHayir(bool b)
{
    return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}
} // namespace

GirisHafizasi GirisHafizasi::oku(const QString &ayarDosyasi)
{
    QSettings ini(ayarDosyasi, QSettings::IniFormat);
    ini.beginGroup(kBolum);
    GirisHafizasi h;
    h.kullaniciAdi = ini.value(kAd).toString();
    // Only the exact upper-case text counts as true, so a missing key or "true" reads as false.
    h.sifreGizlenmesin = ini.value(kGizleme).toString() == QLatin1String("TRUE");
    h.sifreyiHatirla = ini.value(kHatirla).toString() == QLatin1String("TRUE");
    return h;
}

bool GirisHafizasi::yaz(const QString &ayarDosyasi) const
{
    QSettings ini(ayarDosyasi, QSettings::IniFormat);
    ini.beginGroup(kBolum);
    ini.setValue(kAd, kullaniciAdi);
    ini.setValue(kGizleme, evetHayir(sifreGizlenmesin));
    ini.setValue(kHatirla, evetHayir(sifreyiHatirla));
    ini.remove(kSifre);
    ini.endGroup();
    // Syncing first lets the status report a failed write to disk.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace pedivo::app
