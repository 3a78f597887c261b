/*
 * Turns a statement's `:name` and `?` placeholders into PostgreSQL's numbered $n form and then
 * supplies the values. yerTutuculari gives the rewritten text plus the name behind each number,
 * degerler looks those names up in the bound pairs in that same order, and metin renders each
 * value as text. The list from yerTutuculari is what degerler expects, so both must be used on the
 * same statement.
 */
#include "data/pgifadesi.h"

#include <QDateTime>
#include <QMetaType>

namespace pedivo::data::pgifadesi {

namespace {

bool harfMi(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// Every occurrence gets its own number, so a name used twice is looked up twice. Example: "SELECT
// a::text FROM t WHERE id = :id AND x = ?" gives "... id = $1 AND x = $2" with adlar [":id", "?"].
// Neither ':' of "::" starts a name.
QString yerTutuculari(const QString &sql, QStringList *adlar)
{
    QString s;
    s.reserve(sql.size() + 16);
    QChar tirnak; // the quote being inside of, if any
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside a quote every character is copied as is. A doubled quote closes the quote and
        // reopens it at once.
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
            s += c;
        } else if (c == QLatin1Char(':') && (i == 0 || sql.at(i - 1) != QLatin1Char(':')) &&
                   i + 1 < sql.size() && harfMi(sql.at(i + 1))) {
            qsizetype son = i + 1;
            while (son < sql.size() && harfMi(sql.at(son)))
                ++son;
            if (adlar)
                *adlar << sql.mid(i, son - i);
            s += QLatin1Char('$') + QString::number(++n);
            i = son - 1;
        } else if (c == QLatin1Char('?')) {
            if (adlar)
                *adlar << QStringLiteral("?");
            s += QLatin1Char('$') + QString::number(++n);
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
                tirnak = c;
            s += c;
        }
    }
    return s;
}

std::optional<QList<QVariant>>
degerler(const QStringList &adlar, const QList<QPair<QString, QVariant>> &bagli, QString *eksik)
{
    QList<QVariant> l;
    l.reserve(adlar.size());
    int sirali = 0; // the positional values in the order they were bound
    for (const QString &ad : adlar) {
        const QVariant *v = nullptr;
        if (ad == QLatin1String("?")) {
            int j = 0;
            for (const auto &[a, d] : bagli)
                if (!a.startsWith(QLatin1Char(':')) && j++ == sirali) {
                    v = &d;
                    break;
                }
            ++sirali;
        } else {
            // There is no break here, so a later binding of the same name replaces an earlier one.
            for (const auto &[a, d] : bagli)
                if (a == ad)
                    v = &d;
        }
        if (!v) {
            if (eksik)
                *eksik = ad;
            return std::nullopt;
        }
        l << *v;
    }
    return l;
}

QByteArray metin(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::QByteArray:
        return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace pedivo::data::pgifadesi
