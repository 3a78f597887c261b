#include "data/satirokuyucu.h"

#include "data/lehce.h"
#include "data/pgifadesi.h"
#include "data/tarihdegeri.h"

#include <QSqlDriver>
#include <QSqlError>
#include <cstdlib>
#include <iterator>
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace pedivo::data {

namespace {

// A server's date "YYYY-MM-DD", read as the stored form at midnight.
std::optional<QDate> gunKalibindan(const QByteArray &t)
{
    if (t.size() != 10)
        return std::nullopt;
    const auto p = tarihdegeri::kaliptan(t + QByteArrayLiteral(" 00:00:00"));
    return p ? std::optional<QDate>(p->gun) : std::nullopt;
}

// The server's type numbers (its catalogue's fixed ones) of the kinds QtSql's driver tells
// apart; any other type is a text.
enum PgOid : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegproc = 24,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kAbstime = 702,
    kReltime = 703,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kTimetz = 1266,
    kNumeric = 1700,
};

} // namespace

SatirOkuyucu::SatirOkuyucu(const QSqlDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
{
    const QVariant h = db.driver()->handle();
    if (Lehce::motor(db) != Motor::SQLite) {
        // The driver's handle is named after libpq's structure ("pg_conn*"), or after the
        // structure's other name where Qt registers it so.
        if (h.isValid() &&
            (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0))
            m_pg = *static_cast<pg_conn *const *>(h.constData());
        if (!m_pg)
            m_sorgu = std::make_unique<Sorgu>(db, sql);
        return;
    }
    sqlite3 *baglanti = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
                            ? *static_cast<sqlite3 *const *>(h.constData())
                            : nullptr;
    if (!baglanti)
        throw VeriHatasi(QStringLiteral("hazırlık"), QStringLiteral("no SQLite handle"), sql);
    const QByteArray metin = sql.toUtf8();
    if (sqlite3_prepare_v2(baglanti, metin.constData(), int(metin.size()), &m_st, nullptr) !=
        SQLITE_OK) {
        const QString hata = QString::fromUtf8(sqlite3_errmsg(baglanti));
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw VeriHatasi(QStringLiteral("hazırlık"), hata, sql);
    }
}

SatirOkuyucu::~SatirOkuyucu()
{
    if (m_st)
        sqlite3_finalize(m_st);
    if (m_sonuc)
        PQclear(m_sonuc);
}

SatirOkuyucu &SatirOkuyucu::bagla(const QString &yerTutucu, const QVariant &deger)
{
    m_degerler.append({yerTutucu, deger});
    if (m_sorgu) {
        m_sorgu->bagla(yerTutucu, deger);
        return *this;
    }
    if (m_pg)
        return *this; // sent with the statement
    const int i = sqlite3_bind_parameter_index(m_st, yerTutucu.toUtf8().constData());
    if (i == 0)
        return *this;
    if (deger.isNull() || !deger.isValid()) {
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    switch (deger.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_st, i, deger.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_st, i, deger.toDouble());
        break;
    default: {
        const QByteArray t = deger.toString().toUtf8();
        sqlite3_bind_text(m_st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
    return *this;
}

SatirOkuyucu &SatirOkuyucu::calistir(const QString &yer)
{
    m_yer = yer;
    if (m_sorgu) {
        m_sorgu->calistir(yer);
        return *this;
    }
    if (m_pg) {
        pgCalistir();
        return *this;
    }
    sorguyuKaydet({m_sql, m_degerler});
    return *this;
}

void SatirOkuyucu::pgCalistir()
{
    if (m_sonuc) {
        PQclear(m_sonuc);
        m_sonuc = nullptr;
    }
    m_satir = -1;
    m_satirSayisi = 0;
    QStringList adlar;
    const QByteArray metin = pgifadesi::yerTutuculari(m_sql, &adlar).toUtf8();
    QString eksik;
    const std::optional<QList<QVariant>> degerler = pgifadesi::degerler(adlar, m_degerler, &eksik);
    if (!degerler)
        throw VeriHatasi(m_yer, QStringLiteral("no value bound for %1").arg(eksik), m_sql);
    sorguyuKaydet({m_sql, m_degerler, true});
    QList<QByteArray> metinler;
    std::vector<const char *> isaretler;
    metinler.reserve(degerler->size());
    isaretler.reserve(size_t(degerler->size()));
    for (const QVariant &v : *degerler) {
        const bool bos = !v.isValid() || v.isNull();
        metinler << (bos ? QByteArray() : pgifadesi::metin(v));
        isaretler.push_back(bos ? nullptr : metinler.constLast().constData());
    }
    // An unnamed statement with its values apart from its text: one round trip. Rows of a
    // forward-only QtSql result still pending on the session are dropped first, as QtSql does
    // before each of its statements.
    m_sonuc = PQexecParams(m_pg, metin.constData(), int(isaretler.size()), nullptr,
                           isaretler.data(), nullptr, nullptr, 0);
    const ExecStatusType durum = m_sonuc ? PQresultStatus(m_sonuc) : PGRES_FATAL_ERROR;
    if (durum != PGRES_TUPLES_OK && durum != PGRES_COMMAND_OK) {
        const QString hata =
            QString::fromUtf8(m_sonuc ? PQresultErrorMessage(m_sonuc) : PQerrorMessage(m_pg))
                .trimmed();
        if (m_sonuc) {
            PQclear(m_sonuc);
            m_sonuc = nullptr;
        }
        throw VeriHatasi(m_yer, hata, m_sql);
    }
    m_satirSayisi = PQntuples(m_sonuc);
    const int sutun = PQnfields(m_sonuc);
    m_turler.resize(sutun);
    for (int i = 0; i < sutun; ++i) {
        switch (PQftype(m_sonuc, i)) {
        case kBool:
            m_turler[i] = PgTur::Mantiksal;
            break;
        case kInt8:
            m_turler[i] = PgTur::Uzun;
            break;
        case kInt2:
        case kInt4:
        case kOid:
        case kRegproc:
        case kXid:
        case kCid:
            m_turler[i] = PgTur::Tamsayi;
            break;
        case kNumeric:
        case kFloat4:
        case kFloat8:
            m_turler[i] = PgTur::Ondalik;
            break;
        case kAbstime:
        case kReltime:
        case kDate:
            m_turler[i] = PgTur::Gun;
            break;
        case kTime:
        case kTimetz:
            m_turler[i] = PgTur::Saat;
            break;
        case kTimestamp:
        case kTimestamptz:
            m_turler[i] = PgTur::An;
            break;
        case kBytea:
            m_turler[i] = PgTur::Ikili;
            break;
        default:
            m_turler[i] = PgTur::Metin;
        }
    }
}

bool SatirOkuyucu::sonraki()
{
    if (m_sorgu)
        return m_sorgu->sonraki();
    if (m_pg) {
        if (!m_sonuc || m_satir + 1 >= m_satirSayisi)
            return false;
        ++m_satir;
        return true;
    }
    const int r = sqlite3_step(m_st);
    if (r == SQLITE_ROW)
        return true;
    if (r != SQLITE_DONE)
        throw VeriHatasi(m_yer, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st))), m_sql);
    return false;
}

QVariant SatirOkuyucu::deger(int i) const
{
    if (m_sorgu)
        return m_sorgu->deger(i);
    if (m_pg)
        return pgDeger(i);
    const Ham h = *ham(i);
    return degerOlarak(h.tur, h.bayt, h.tamsayi, h.ondalik);
}

QVariant SatirOkuyucu::pgDeger(int i) const
{
    // What QtSql's driver makes of the server's text: NULL as a null value of the column's
    // kind, a date or time in local time.
    const PgTur tur = m_turler.at(i);
    if (PQgetisnull(m_sonuc, m_satir, i)) {
        // In the order of PgTur.
        static const QMetaType bosTurler[] = {
            QMetaType::fromType<QString>(),   QMetaType::fromType<bool>(),
            QMetaType::fromType<int>(),       QMetaType::fromType<qlonglong>(),
            QMetaType::fromType<double>(),    QMetaType::fromType<QDate>(),
            QMetaType::fromType<QTime>(),     QMetaType::fromType<QDateTime>(),
            QMetaType::fromType<QByteArray>()};
        static_assert(std::size(bosTurler) == size_t(PgTur::Ikili) + 1);
        return QVariant(bosTurler[size_t(tur)]);
    }
    const char *t = PQgetvalue(m_sonuc, m_satir, i);
    const QByteArrayView bayt(t, PQgetlength(m_sonuc, m_satir, i));
    switch (tur) {
    case PgTur::Mantiksal:
        return bool(t[0] == 't');
    case PgTur::Tamsayi:
        return std::atoi(t);
    case PgTur::Uzun:
        // The driver gives a count or other non-negative bigint as an unsigned number.
        if (t[0] == '-')
            return bayt.toLongLong();
        return bayt.toULongLong();
    case PgTur::Ondalik: {
        bool tamam = false;
        const double d = bayt.toDouble(&tamam);
        if (tamam)
            return d;
        // The server's words for the values of a double that are not numbers.
        if (bayt == "Infinity" || bayt == "-Infinity")
            return t[0] == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
        if (bayt == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        return QVariant();
    }
    case PgTur::Gun:
        return gun(i);
    case PgTur::Saat:
        return saat(i);
    case PgTur::An:
        return an(i);
    case PgTur::Ikili: {
        size_t n = 0;
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(t), &n);
        QByteArray a(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return a;
    }
    case PgTur::Metin:
        break;
    }
    return QString::fromUtf8(bayt);
}

std::optional<SatirOkuyucu::Ham> SatirOkuyucu::ham(int i) const
{
    if (m_sorgu || m_pg)
        return std::nullopt;
    Ham h;
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER:
        h.tur = HamTur::Tamsayi;
        h.tamsayi = sqlite3_column_int64(m_st, i);
        break;
    case SQLITE_FLOAT:
        h.tur = HamTur::Ondalik;
        h.ondalik = sqlite3_column_double(m_st, i);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB: {
        h.tur = HamTur::Ikili;
        const void *b = sqlite3_column_blob(m_st, i);
        h.bayt =
            QByteArrayView(static_cast<const char *>(b), b ? sqlite3_column_bytes(m_st, i) : 0);
        break;
    }
    default: {
        h.tur = HamTur::Metin;
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
        h.bayt = QByteArrayView(t, t ? sqlite3_column_bytes(m_st, i) : 0);
    }
    }
    return h;
}

QVariant SatirOkuyucu::degerOlarak(HamTur tur, QByteArrayView bayt, qint64 tamsayi, double ondalik)
{
    switch (tur) {
    case HamTur::Tamsayi:
        return qlonglong(tamsayi);
    case HamTur::Ondalik:
        return ondalik;
    case HamTur::Bos:
        return QVariant(QMetaType::fromType<QString>());
    case HamTur::Ikili:
        return bayt.toByteArray();
    case HamTur::Metin:
        break;
    }
    return QString::fromUtf8(bayt);
}

bool SatirOkuyucu::bos(int i) const
{
    if (m_sorgu)
        return m_sorgu->deger(i).isNull();
    if (m_pg)
        return PQgetisnull(m_sonuc, m_satir, i);
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

QString SatirOkuyucu::metin(int i) const
{
    if (m_sorgu || (m_pg && m_turler.at(i) != PgTur::Metin)) {
        const QVariant v = deger(i);
        return v.isNull() ? QString() : v.toString();
    }
    if (m_pg)
        return PQgetisnull(m_sonuc, m_satir, i)
                   ? QString()
                   : QString::fromUtf8(PQgetvalue(m_sonuc, m_satir, i),
                                       PQgetlength(m_sonuc, m_satir, i));
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, i)) : QString();
}

std::optional<int> SatirOkuyucu::tamsayi(int i) const
{
    if (bos(i))
        return std::nullopt;
    if (m_sorgu)
        return m_sorgu->deger(i).toInt();
    if (m_pg)
        return m_turler.at(i) == PgTur::Tamsayi ? std::atoi(PQgetvalue(m_sonuc, m_satir, i))
                                                : pgDeger(i).toInt();
    return sqlite3_column_int(m_st, i);
}

std::optional<double> SatirOkuyucu::ondalik(int i) const
{
    if (bos(i))
        return std::nullopt;
    if (m_sorgu)
        return m_sorgu->deger(i).toDouble();
    if (m_pg)
        return pgDeger(i).toDouble();
    return sqlite3_column_double(m_st, i);
}

QByteArray SatirOkuyucu::metinBaytlari(int i) const
{
    if (m_pg)
        return PQgetisnull(m_sonuc, m_satir, i)
                   ? QByteArray()
                   : QByteArray::fromRawData(PQgetvalue(m_sonuc, m_satir, i),
                                             PQgetlength(m_sonuc, m_satir, i));
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return t ? QByteArray::fromRawData(t, sqlite3_column_bytes(m_st, i)) : QByteArray();
}

bool SatirOkuyucu::tarihMi(int i) const
{
    if (!m_pg)
        return true; // SQLite keeps a date as its text
    const PgTur t = m_turler.at(i);
    return t == PgTur::An || t == PgTur::Gun || t == PgTur::Saat;
}

QDate SatirOkuyucu::gun(int i) const
{
    if (m_sorgu)
        return tarihdegeri::gunOku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::gunOku(pgDeger(i));
    const QByteArray t = metinBaytlari(i);
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->gun;
    if (const auto g = m_pg ? gunKalibindan(t) : std::nullopt; g && g->isValid())
        return *g;
    return t.isEmpty() ? QDate() : anOku(i).date();
}

QTime SatirOkuyucu::saat(int i) const
{
    if (m_sorgu)
        return tarihdegeri::saatOku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::saatOku(pgDeger(i));
    const QByteArray t = metinBaytlari(i);
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->saat;
    if (m_pg && m_turler.at(i) == PgTur::Saat)
        return QTime::fromString(QString::fromLatin1(t), Qt::ISODate);
    return t.isEmpty() ? QTime() : anOku(i).time();
}

QDateTime SatirOkuyucu::an(int i) const
{
    if (m_sorgu)
        return tarihdegeri::oku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::oku(pgDeger(i));
    if (m_pg && m_turler.at(i) == PgTur::Gun) {
        const QDate g = gun(i);
        return g.isValid() ? QDateTime(g, QTime(0, 0)) : QDateTime();
    }
    if (m_pg && m_turler.at(i) == PgTur::Saat)
        return tarihdegeri::oku(QVariant(saat(i)));
    return anOku(i);
}

QDateTime SatirOkuyucu::anOku(int i) const
{
    const QByteArray t = metinBaytlari(i);
    if (t.isEmpty())
        return {};
    // A local date and time looks the time zone up; each distinct text is looked up once.
    auto it = m_anlar.constFind(t);
    if (it != m_anlar.constEnd())
        return *it;
    // The stored form is read by position, without a text in between.
    QDateTime an;
    if (const auto p = tarihdegeri::kaliptan(t); p && p->gun.isValid() && p->saat.isValid())
        an = QDateTime(p->gun, p->saat);
    if (!an.isValid() && m_pg) {
        // Another form of the server's (fractions of a second, an offset "+03"): read as
        // QtSql's driver reads it, in local time.
        QString metin = QString::fromLatin1(t);
        const QChar isaret = metin.size() > 3 ? metin.at(metin.size() - 3) : QChar();
        if (isaret == QLatin1Char('+') || isaret == QLatin1Char('-'))
            metin += QStringLiteral(":00");
        an = QDateTime::fromString(metin, Qt::ISODate).toLocalTime();
    } else if (!an.isValid()) {
        an = tarihdegeri::oku(QString::fromUtf8(t));
    }
    return *m_anlar.insert(QByteArray(t.constData(), t.size()), an);
}

} // namespace pedivo::data
