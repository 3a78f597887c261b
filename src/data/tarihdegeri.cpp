#include "data/tarihdegeri.h"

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
    if (!an.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // Seconds only: a stored value compares equal to what the screens show.
    QDateTime t = an;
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
    QDateTime t = QDateTime::fromString(s, kBicim);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    return t;
}

} // namespace pedivo::data::tarihdegeri
