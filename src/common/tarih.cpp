#include "common/tarih.h"

#include "common/metin.h"

#include <QCoreApplication>

#include <algorithm>

namespace pedivo::common {

QString Yas::yilAyGunMetni() const
{
    if (!bilinir)
        return {};
    return QStringLiteral("%1,%2,%3").arg(yil).arg(ay).arg(gun);
}

QString Yas::ayGunMetni() const
{
    if (!bilinir)
        return {};
    return QCoreApplication::translate("pedivo::common", "%1 Ay %2 Gün").arg(aylar - borc).arg(gun);
}

Yas yasHesapla(QDate dogum, QDate muayene)
{
    Yas yas;
    if (!dogum.isValid() || !muayene.isValid())
        return yas;
    yas.bilinir = true;
    yas.gun = muayene.day() - dogum.day();
    if (yas.gun < 0) {
        // Borrow the month before the examination's month (December for January). A birth
        // day that month does not have counts as its last day, so the days never go negative.
        const int oncekiAyGunu =
            muayene.month() > 1 ? QDate(muayene.year(), muayene.month() - 1, 1).daysInMonth() : 31;
        yas.gun = muayene.day() + oncekiAyGunu - std::min(dogum.day(), oncekiAyGunu);
        yas.borc = 1;
    }
    const int ayFarki = muayene.month() - dogum.month();
    const int yilFarki = muayene.year() - dogum.year();
    yas.aylar = ayFarki + 12 * yilFarki;
    if (ayFarki > 0) {
        yas.yil = yilFarki;
        yas.ay = ayFarki - yas.borc;
    } else {
        yas.yil = yilFarki - 1;
        yas.ay = ayFarki + 12 - yas.borc;
    }
    return yas;
}

namespace {

// A day, month, hour or minute below 10 gets a leading zero ("5" → "05", nothing → "00").
QString ikiHane(double deger)
{
    return deger < 10 ? u'0' + genelSayi(deger) : genelSayi(deger);
}

KutuDenetimi gecersiz(const QString &mesaj)
{
    return {KutuDenetimi::Durum::Gecersiz, {}, mesaj};
}

} // namespace

KutuDenetimi tarihKutusunuDenetle(const QString &metin)
{
    bool sayiMi = true;
    if (sayiyaCevir(metin, &sayiMi) <= 0)
        return sayiMi ? KutuDenetimi{} : gecersiz(sayiDegilMesaji(metin));

    const double gun = sayiyaCevir(metin.mid(0, 2));
    const double ay = sayiyaCevir(metin.mid(3, 2));
    double yil = sayiyaCevir(metin.mid(6, 4));
    // A short year belongs to the century the practice lives in: 9 → 2009, 19 → 2019,
    // 998 → 1998. An empty year stays as typed and is refused below.
    QString yilMetni = metin.mid(6, 4);
    if (const QString deger = genelSayi(yil); yil > 0 && deger.size() <= 3) {
        static const QString kOnEkler[] = {QStringLiteral("200"), QStringLiteral("20"),
                                           QStringLiteral("1")};
        yilMetni = kOnEkler[deger.size() - 1] + deger;
        yil = sayiyaCevir(yilMetni);
    }

    const QString sonuc = ikiHane(gun) + u'.' + ikiHane(ay) + u'.' + yilMetni;
    if (gun < 1 || gun > 31 || ay < 1 || ay > 12 || yil < 1905 || yil > 2999)
        return gecersiz(tarihUygunDegilMesaji(sonuc));
    return {KutuDenetimi::Durum::Gecerli, sonuc, {}};
}

KutuDenetimi saatKutusunuDenetle(const QString &metin)
{
    bool sayiMi = true;
    if (sayiyaCevir(metin, &sayiMi) <= 0)
        return sayiMi ? KutuDenetimi{} : gecersiz(sayiDegilMesaji(metin));

    const double saat = sayiyaCevir(metin.mid(0, 2));
    const double dakika = sayiyaCevir(metin.mid(3, 2));
    const QString sonuc =
        ikiHane(saat) + u':' + (dakika > 0 ? ikiHane(dakika) : QStringLiteral("00"));
    if (saat < 1 || saat > 23 || dakika > 59)
        return gecersiz(saatUygunDegilMesaji(sonuc));
    return {KutuDenetimi::Durum::Gecerli, sonuc, {}};
}

QString tarihUygunDegilMesaji(const QString &metin)
{
    return QCoreApplication::translate("pedivo::common", "\"%1\" tarih girişiniz uygun değil!")
        .arg(metin);
}

QString saatUygunDegilMesaji(const QString &metin)
{
    return QCoreApplication::translate("pedivo::common", "\"%1\" saat girişiniz uygun değil!")
        .arg(metin);
}

QDate metindenTarih(const QString &metin)
{
    bool gunTamam = false;
    bool ayTamam = false;
    bool yilTamam = false;
    const int gun = metin.mid(0, 2).toInt(&gunTamam);
    const int ay = metin.mid(3, 2).toInt(&ayTamam);
    const int yil = metin.mid(6, 4).toInt(&yilTamam);
    if (!gunTamam || !ayTamam || !yilTamam)
        return {};
    return QDate(yil, ay, gun); // null when the month has no such day
}

// The lists show thousands of these at a time: written digit by digit rather than through a
// format text read again at every call. Years outside 1..9999 and invalid values go the
// general way, which gives the same text for the rest.
namespace {

QChar *ikiHane(QChar *p, int n)
{
    *p++ = QLatin1Char(char('0' + n / 10));
    *p++ = QLatin1Char(char('0' + n % 10));
    return p;
}

// A day as "dd.MM.yyyy".
QChar *gunYaz(QChar *p, int yil, int ay, int gun)
{
    p = ikiHane(p, gun);
    *p++ = QLatin1Char('.');
    p = ikiHane(p, ay);
    *p++ = QLatin1Char('.');
    p = ikiHane(p, yil / 100);
    return ikiHane(p, yil % 100);
}

QChar *saatYaz(QChar *p, QTime s)
{
    p = ikiHane(p, s.hour());
    *p++ = QLatin1Char(':');
    return ikiHane(p, s.minute());
}

// The parts of a valid date whose year has four digits at most (a date is taken apart once:
// each of year(), month() and day() works the whole calendar date out again).
bool yaziliGun(QDate t, int &yil, int &ay, int &gun)
{
    if (!t.isValid())
        return false;
    t.getDate(&yil, &ay, &gun);
    return yil >= 1 && yil <= 9999;
}

} // namespace

QString tarihMetni(QDate tarih)
{
    int y = 0, a = 0, g = 0;
    if (!yaziliGun(tarih, y, a, g))
        return tarih.toString(QStringLiteral("dd.MM.yyyy"));
    QString m(10, Qt::Uninitialized);
    gunYaz(m.data(), y, a, g);
    return m;
}

QString tarihSaatMetni(const QDateTime &an)
{
    int y = 0, a = 0, g = 0;
    if (!an.isValid() || !yaziliGun(an.date(), y, a, g))
        return an.toString(QStringLiteral("dd.MM.yyyy-HH:mm"));
    QString m(16, Qt::Uninitialized);
    QChar *p = gunYaz(m.data(), y, a, g);
    *p++ = QLatin1Char('-');
    saatYaz(p, an.time());
    return m;
}

QString saatMetni(QTime saat)
{
    if (!saat.isValid())
        return saat.toString(QStringLiteral("HH:mm"));
    QString m(5, Qt::Uninitialized);
    saatYaz(m.data(), saat);
    return m;
}

QString yalinTarihMetni(QDate tarih)
{
    if (!tarih.isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(tarih.year()).arg(tarih.month()).arg(tarih.day());
}

} // namespace pedivo::common
