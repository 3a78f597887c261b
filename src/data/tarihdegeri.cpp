/*
 * Converts date-times to and from the stored text "yyyy-MM-dd HH:mm:ss". The yaz functions write
 * that text to seconds, or a null QString variant for invalid input. oku and gunOku read it back
 * by character position first and fall back to Qt's parsers. kaliptan splits raw bytes of that
 * shape into a day and a time.
 */
#include "data/tarihdegeri.h"

#include <QFileInfo>

namespace pedivo::data::tarihdegeri {

namespace {
const QString kBicim = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString metin(const QDateTime &an)
{
    return an.toString(kBicim);
}

QVariant yaz(const QDateTime &an)
{
    // An invalid value becomes a null QVariant of QString type, not an empty string.
    if (!an.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // Seconds only: a stored value compares equal to what the screens show.
    QDateTime t = an;
    // Rebuilding the time drops milliseconds: 10:05:07.832 is stored as 10:05:07.
    t.setTime(QTime(an.time().hour(), an.time().minute(), an.time().second()));
    return metin(t);
}

QVariant yaz(const QDate &gun)
{
    if (!gun.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return metin(QDateTime(gun, QTime(0, 0)));
}

QVariant saatYaz(const QTime &saat)
{
    if (!saat.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // A bare time is stored on the day saatTarihi() gives, through the same seconds trimming as a
    // full date-time.
    return yaz(QDateTime(saatTarihi(), saat));
}

QDateTime oku(const QVariant &deger)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    if (deger.metaType().id() == QMetaType::QDateTime)
        return deger.toDateTime();
    if (deger.metaType().id() == QMetaType::QDate)
        return QDateTime(deger.toDate(), QTime(0, 0));
    const QString s = deger.toString();
    // The stored form "YYYY-MM-DD HH:MM:SS" read by position: the lists read thousands of
    // these, and the general parser costs ten times as much.
    if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-' && s.at(10) == u' ' &&
        s.at(13) == u':' && s.at(16) == u':') {
        auto sayi = [&s](int bas, int uzunluk) {
            int n = 0;
            for (int i = bas; i < bas + uzunluk; ++i) {
                const char16_t c = s.at(i).unicode();
                // A non-digit yields -1, which makes the QDate or QTime invalid, so the parsers
                // below take over.
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        const QDate gun(sayi(0, 4), sayi(5, 2), sayi(8, 2));
        const QTime saat(sayi(11, 2), sayi(14, 2), sayi(17, 2));
        if (gun.isValid() && saat.isValid())
            return QDateTime(gun, saat);
    }
    // Reached for other shapes or impossible fields; tries the stored format, then ISO form (for
    // example with a 'T' between day and time).
    QDateTime t = QDateTime::fromString(s, kBicim);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    return t;
}

// Only shape and digits are checked: "2000-13-40 25:00:00" passes, giving an invalid QDate and
// QTime the caller must test.
std::optional<Parcalar> kaliptan(QByteArrayView t)
{
    if (t.size() != 19 || t.at(4) != '-' || t.at(7) != '-' || t.at(10) != ' ' || t.at(13) != ':' ||
        t.at(16) != ':')
        return std::nullopt;
    int n[6] = {0, 0, 0, 0, 0, 0};
    static constexpr int bas[6] = {0, 5, 8, 11, 14, 17}, uzunluk[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k)
        for (int i = bas[k]; i < bas[k] + uzunluk[k]; ++i) {
            const char c = t.at(i);
            if (c < '0' || c > '9')
                return std::nullopt;
            n[k] = n[k] * 10 + (c - '0');
        }
    return Parcalar{QDate(n[0], n[1], n[2]), QTime(n[3], n[4], n[5])};
}

QDate gunOku(const QVariant &deger)
{
    if (deger.isValid() && !deger.isNull() && deger.metaType().id() == QMetaType::QString) {
        const QString s = deger.toString();
        // Only the day's separators and digits are checked; the time part is never read.
        if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-' && s.at(10) == u' ') {
            int n[3] = {0, 0, 0};
            const int bas[3] = {0, 5, 8}, uzunluk[3] = {4, 2, 2};
            bool tamam = true;
            for (int k = 0; k < 3 && tamam; ++k)
                for (int i = bas[k]; i < bas[k] + uzunluk[k]; ++i) {
                    const char16_t c = s.at(i).unicode();
                    if (c < u'0' || c > u'9') {
                        tamam = false;
                        break;
                    }
                    n[k] = n[k] * 10 + (c - u'0');
                }
            const QDate gun(n[0], n[1], n[2]);
            if (tamam && gun.isValid())
                return gun;
        }
    }
    // Non-strings, other shapes and invalid days go through oku; a null input gives an invalid
    // QDate.
    return oku(deger).date();
}

void saatDiliminiBirKezOku()
{
    // ":/etc/localtime" is the POSIX TZ form naming a zone file; an existing TZ is left alone.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace pedivo::data::tarihdegeri
