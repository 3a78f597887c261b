/*
 * Runs one statement through one of three paths chosen in the constructor: a SQLite statement
 * prepared on the driver's raw handle, libpq on the session's connection, or a Sorgu when the
 * connection gives neither handle, and every later call forwards to it. bagla records each value
 * in m_degerler; SQLite binds it at once, while PostgreSQL sends all of them with the text in
 * pgCalistir. sonraki steps the SQLite statement or moves an index over the PostgreSQL result held
 * whole. The readers then take columns by position: ham gives the raw value, degerOlarak turns it
 * into the QVariant QtSql's driver would give, and the date readers cache each stored text in
 * m_anlar. The order is bagla, then calistir, then sonraki before each row is read.
 */
#include "data/satirokuyucu.h"

#include "data/lehce.h"
#include "data/pgifadesi.h"
#include "data/sunucubeklemesi.h"
#include "data/tarihdegeri.h"
#include "data/yenidenbaglanma.h"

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
    // Only a ten-byte text is taken as a bare day; " 00:00:00" is appended so the stored
    // date-and-time pattern can read it, and its day part is kept.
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

using SunucuTur = SatirOkuyucu::SunucuTur;

// The driver's handle is a QVariant; the pointer is read out of it only when its type name is
// exactly "sqlite3*", so another driver's handle yields nullptr.
sqlite3 *sqliteBaglantisi(const QVariant &h)
{
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(h.constData())
               : nullptr;
}

// A server's date and time as QtSql's driver reads it, in local time: the stored form read by
// position, another form of the server's (fractions of a second, an offset "+03") as ISO.
QDateTime sunucuAni(QByteArrayView t)
{
    if (const auto p = tarihdegeri::kaliptan(t); p && p->gun.isValid() && p->saat.isValid())
        return QDateTime(p->gun, p->saat);
    QString metin = QString::fromLatin1(t);
    // An offset of hours alone, such as "…12:00:00+03", has '+' third from the end and gets ":00",
    // so the ISO parse reads it as "+03:00".
    const QChar isaret = metin.size() > 3 ? metin.at(metin.size() - 3) : QChar();
    if (isaret == QLatin1Char('+') || isaret == QLatin1Char('-'))
        metin += QStringLiteral(":00");
    // A text with an offset becomes local time here; one without an offset is already read as
    // local.
    return QDateTime::fromString(metin, Qt::ISODate).toLocalTime();
}

// Tries the stored date-and-time form, then a bare day, then a full parse of the moment; an empty
// text gives an invalid QDate.
QDate sunucuGunu(QByteArrayView t)
{
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->gun;
    if (const auto g = gunKalibindan(t.toByteArray()); g && g->isValid())
        return *g;
    return t.isEmpty() ? QDate() : sunucuAni(t).date();
}

QTime sunucuSaati(QByteArrayView t)
{
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->saat;
    return QTime::fromString(QString::fromLatin1(t), Qt::ISODate);
}

// The kind of a server's column by its type number.
SunucuTur sunucuTuru(Oid tur)
{
    // Any type number not listed, including arrays and user types, is read as text.
    switch (tur) {
    case kBool:
        return SunucuTur::Mantiksal;
    case kInt8:
        return SunucuTur::Uzun;
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return SunucuTur::Tamsayi;
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return SunucuTur::Ondalik;
    case kAbstime:
    case kReltime:
    case kDate:
        return SunucuTur::Gun;
    case kTime:
    case kTimetz:
        return SunucuTur::Saat;
    case kTimestamp:
    case kTimestamptz:
        return SunucuTur::An;
    case kBytea:
        return SunucuTur::Ikili;
    default:
        return SunucuTur::Metin;
    }
}

} // namespace

// True when the engine's own library can read rows on `db`, that is, when ham() will not return
// nullopt.
bool SatirOkuyucu::hamVerir(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    return Lehce::motor(db) == Motor::SQLite ? sqliteBaglantisi(h) != nullptr
                                             : YenidenBaglanma::tutamak(db) != nullptr;
}

SatirOkuyucu::SatirOkuyucu(const QSqlDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
{
    if (Lehce::motor(db) != Motor::SQLite) {
        // A lost connection is opened again first: the handle is the new session's.
        YenidenBaglanma::yokla(db);
        // With no libpq handle the statement goes through Sorgu, and every other member forwards
        // to it.
        m_pg = YenidenBaglanma::tutamak(db);
        if (!m_pg)
            m_sorgu = std::make_unique<Sorgu>(db, sql);
        return;
    }
    sqlite3 *baglanti = sqliteBaglantisi(db.driver()->handle());
    if (!baglanti)
        throw VeriHatasi(QStringLiteral("hazırlık"), QStringLiteral("no SQLite handle"), sql);
    const QByteArray metin = sql.toUtf8();
    // The text goes in with its byte length, so it needs no terminating NUL; the error message is
    // read before the statement is finalized and the constructor throws.
    if (sqlite3_prepare_v2(baglanti, metin.constData(), int(metin.size()), &m_st, nullptr) !=
        SQLITE_OK) {
        const QString hata = QString::fromUtf8(sqlite3_errmsg(baglanti));
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw VeriHatasi(QStringLiteral("hazırlık"), hata, sql);
    }
}

// Releases whichever native object the chosen path holds; the Sorgu goes with its unique_ptr.
SatirOkuyucu::~SatirOkuyucu()
{
    if (m_st)
        sqlite3_finalize(m_st);
    if (m_sonuc)
        PQclear(m_sonuc);
}

SatirOkuyucu &SatirOkuyucu::bagla(const QString &yerTutucu, const QVariant &deger)
{
    // Every value is recorded whatever the path: PostgreSQL needs them all in pgCalistir, and
    // sorguyuKaydet logs them with the text.
    m_degerler.append({yerTutucu, deger});
    if (m_sorgu) {
        m_sorgu->bagla(yerTutucu, deger);
        return *this;
    }
    if (m_pg)
        return *this; // sent with the statement
    const int i = sqlite3_bind_parameter_index(m_st, yerTutucu.toUtf8().constData());
    // A name the statement does not contain gives index 0, and the value is ignored without an
    // error.
    if (i == 0)
        return *this;
    if (deger.isNull() || !deger.isValid()) {
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    // Int, UInt, LongLong and Bool are bound as 64-bit integers (true as 1), Double as a real, and
    // anything else as its UTF-8 text. SQLITE_TRANSIENT makes SQLite copy that text, so the
    // temporary QByteArray may go at once.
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
    // m_yer is the place that error messages name.
    m_yer = yer;
    if (m_sorgu) {
        m_sorgu->calistir(yer);
        return *this;
    }
    if (m_pg) {
        pgCalistir();
        return *this;
    }
    // The SQLite statement is already prepared and bound, so it is only logged here; the first
    // sonraki steps it.
    sorguyuKaydet({m_sql, m_degerler});
    return *this;
}

void SatirOkuyucu::pgCalistir()
{
    // Frees a previous result and resets the row position, so calistir can run the same reader
    // again.
    if (m_sonuc) {
        PQclear(m_sonuc);
        m_sonuc = nullptr;
    }
    m_satir = -1;
    m_satirSayisi = 0;
    QStringList adlar;
    // yerTutuculari gives the text with the named placeholders rewritten and lists their names in
    // order in `adlar`; degerler matches them to the bound values and reports the first name
    // without a value.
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
    // Each value is sent as text, and a null pointer stands for SQL NULL. metinler keeps those
    // texts alive while isaretler points into them up to the PQexecParams call.
    for (const QVariant &v : *degerler) {
        const bool bos = !v.isValid() || v.isNull();
        metinler << (bos ? QByteArray() : pgifadesi::metin(v));
        isaretler.push_back(bos ? nullptr : metinler.constLast().constData());
    }
    // An unnamed statement with its values apart from its text: one round trip. Rows of a
    // forward-only QtSql result still pending on the session are dropped first, as QtSql does
    // before each of its statements.
    ExecStatusType durum = PGRES_FATAL_ERROR;
    SunucuBeklemesi::calistir(m_db, m_yer, [&] {
        // Passing no type array lets the server infer each parameter's type; the final 0 asks for
        // the result as text, which ham() parses.
        m_sonuc = PQexecParams(m_pg, metin.constData(), int(isaretler.size()), nullptr,
                               isaretler.data(), nullptr, nullptr, 0);
        durum = m_sonuc ? PQresultStatus(m_sonuc) : PGRES_FATAL_ERROR;
        return durum == PGRES_TUPLES_OK || durum == PGRES_COMMAND_OK;
    });
    // The message comes from the result when there is one, else from the connection. The result is
    // cleared before throwing, so the destructor never sees a failed result.
    if (durum != PGRES_TUPLES_OK && durum != PGRES_COMMAND_OK) {
        const QString hata =
            QString::fromUtf8(m_sonuc ? PQresultErrorMessage(m_sonuc) : PQerrorMessage(m_pg))
                .trimmed();
        if (m_sonuc) {
            PQclear(m_sonuc);
            m_sonuc = nullptr;
        }
        throw YenidenBaglanma::hata(m_db, m_yer, hata, m_sql);
    }
    // The kind of each column is recorded once, and ham, metin and the date readers choose their
    // path by it.
    m_satirSayisi = PQntuples(m_sonuc);
    const int sutun = PQnfields(m_sonuc);
    m_turler.resize(sutun);
    for (int i = 0; i < sutun; ++i)
        m_turler[i] = sunucuTuru(PQftype(m_sonuc, i));
}

bool SatirOkuyucu::sonraki()
{
    if (m_sorgu)
        return m_sorgu->sonraki();
    if (m_pg) {
        // The rows are already in memory: a statement without rows, or the last row read, gives
        // false.
        if (!m_sonuc || m_satir + 1 >= m_satirSayisi)
            return false;
        ++m_satir;
        return true;
    }
    const int r = sqlite3_step(m_st);
    if (r == SQLITE_ROW)
        return true;
    // Any step result other than a row or done throws with the connection's message.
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
    return degerOlarak(*ham(i));
}

// Moments go through an(), which reads each distinct text once; every other kind goes through ham.
QVariant SatirOkuyucu::pgDeger(int i) const
{
    // A date and time through the reader's own reading of each distinct text.
    if (m_turler.at(i) == SunucuTur::An && !PQgetisnull(m_sonuc, m_satir, i))
        return an(i);
    return degerOlarak(*ham(i));
}

std::optional<SatirOkuyucu::Ham> SatirOkuyucu::ham(int i) const
{
    if (m_sorgu)
        return std::nullopt;
    Ham h;
    if (m_pg) {
        h.sunucu = m_turler.at(i);
        // NULL keeps tur Bos together with the column's kind, so degerOlarak returns a null value
        // of that kind.
        if (PQgetisnull(m_sonuc, m_satir, i))
            return h;
        const char *t = PQgetvalue(m_sonuc, m_satir, i);
        h.bayt = QByteArrayView(t, PQgetlength(m_sonuc, m_satir, i));
        h.tur = HamTur::Metin;
        switch (h.sunucu) {
        case SunucuTur::Mantiksal:
            h.tur = HamTur::Tamsayi;
            // The server writes a boolean as "t" or "f", so only the first byte is tested.
            h.tamsayi = t[0] == 't';
            break;
        case SunucuTur::Tamsayi:
            h.tur = HamTur::Tamsayi;
            h.tamsayi = std::atoi(t);
            break;
        case SunucuTur::Uzun:
            h.tur = HamTur::Tamsayi;
            h.tamsayi = h.bayt.toLongLong();
            break;
        case SunucuTur::Ondalik: {
            bool tamam = false;
            h.ondalik = h.bayt.toDouble(&tamam);
            // The server's words for the values of a double that are not numbers.
            if (!tamam && (h.bayt == "Infinity" || h.bayt == "-Infinity"))
                h.ondalik = t[0] == '-' ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
            else if (!tamam && h.bayt == "NaN")
                h.ondalik = std::numeric_limits<double>::quiet_NaN();
            else if (!tamam)
                break; // no number: an invalid value, as the driver gives it
            h.tur = HamTur::Ondalik;
            break;
        }
        default:
            break;
        }
        return h;
    }
    // The column's value object, read once (each sqlite3_column_* looks the column up again).
    // It is used on this thread only, as every statement of the connection is.
    sqlite3_value *v = sqlite3_column_value(m_st, i);
    // The SQLite branch follows the value's storage class; SQLITE_TEXT falls to default. The bytes
    // stay valid until the next step.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        h.tur = HamTur::Tamsayi;
        h.tamsayi = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        h.tur = HamTur::Ondalik;
        h.ondalik = sqlite3_value_double(v);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB: {
        h.tur = HamTur::Ikili;
        const void *b = sqlite3_value_blob(v);
        h.bayt = QByteArrayView(static_cast<const char *>(b), b ? sqlite3_value_bytes(v) : 0);
        break;
    }
    default: {
        h.tur = HamTur::Metin;
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        h.bayt = QByteArrayView(t, t ? sqlite3_value_bytes(v) : 0);
    }
    }
    return h;
}

QVariant SatirOkuyucu::degerOlarak(const Ham &h)
{
    // For SQLite an integer always becomes qlonglong and NULL a null QString, whatever the column
    // was declared as.
    if (h.sunucu == SunucuTur::Yok) {
        switch (h.tur) {
        case HamTur::Tamsayi:
            return qlonglong(h.tamsayi);
        case HamTur::Ondalik:
            return h.ondalik;
        case HamTur::Bos:
            return QVariant(QMetaType::fromType<QString>());
        case HamTur::Ikili:
            return h.bayt.toByteArray();
        case HamTur::Metin:
            break;
        }
        return QString::fromUtf8(h.bayt);
    }
    // What QtSql's driver makes of the server's text: NULL as a null value of the column's
    // kind, a date or time in local time.
    if (h.tur == HamTur::Bos) {
        // In the order of SunucuTur.
        static const QMetaType bosTurler[] = {
            QMetaType::fromType<QString>(),   QMetaType::fromType<QString>(),
            QMetaType::fromType<bool>(),      QMetaType::fromType<int>(),
            QMetaType::fromType<qlonglong>(), QMetaType::fromType<double>(),
            QMetaType::fromType<QDate>(),     QMetaType::fromType<QTime>(),
            QMetaType::fromType<QDateTime>(), QMetaType::fromType<QByteArray>()};
        // The table is indexed by the enum's value, so a kind added to SunucuTur breaks the build
        // until the table grows. For example, Tamsayi (3) gives a null int.
        static_assert(std::size(bosTurler) == size_t(SunucuTur::Ikili) + 1);
        return QVariant(bosTurler[size_t(h.sunucu)]);
    }
    switch (h.sunucu) {
    case SunucuTur::Mantiksal:
        return h.tamsayi != 0;
    case SunucuTur::Tamsayi:
        // An int-kind value is narrowed to int, as the driver gives it.
        return int(h.tamsayi);
    case SunucuTur::Uzun:
        // The driver gives a count or other non-negative bigint as an unsigned number.
        if (h.tamsayi < 0)
            return qlonglong(h.tamsayi);
        // For example, 42 becomes qulonglong 42, and -1 stays qlonglong -1.
        return qulonglong(h.tamsayi);
    case SunucuTur::Ondalik:
        return h.tur == HamTur::Ondalik ? QVariant(h.ondalik) : QVariant();
    case SunucuTur::Gun:
        return sunucuGunu(h.bayt);
    case SunucuTur::Saat:
        return sunucuSaati(h.bayt);
    case SunucuTur::An:
        return sunucuAni(h.bayt);
    case SunucuTur::Ikili: {
        const QByteArray kacisli = h.bayt.toByteArray(); // the unescaping reads up to a NUL
        size_t n = 0;
        // PQunescapeBytea decodes the server's escaped text into a new buffer; its bytes are
        // copied into the QByteArray before the buffer is freed.
        unsigned char *b =
            PQunescapeBytea(reinterpret_cast<const unsigned char *>(kacisli.constData()), &n);
        QByteArray a(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return a;
    }
    case SunucuTur::Metin:
    case SunucuTur::Yok:
        break;
    }
    return QString::fromUtf8(h.bayt);
}

// Column position i must be within range, and on PostgreSQL a row must be current.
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
    // A non-text server column goes through deger and QVariant::toString, so a boolean reads as
    // "true" and a date in Qt's form. A text column reads its bytes directly.
    if (m_sorgu || (m_pg && m_turler.at(i) != SunucuTur::Metin)) {
        const QVariant v = deger(i);
        return v.isNull() ? QString() : v.toString();
    }
    if (m_pg)
        return PQgetisnull(m_sonuc, m_satir, i)
                   ? QString()
                   : QString::fromUtf8(PQgetvalue(m_sonuc, m_satir, i),
                                       PQgetlength(m_sonuc, m_satir, i));
    // sqlite3_column_text turns a number into its text; NULL gives a null pointer and so a null
    // QString.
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
        return m_turler.at(i) == SunucuTur::Tamsayi ? std::atoi(PQgetvalue(m_sonuc, m_satir, i))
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

// fromRawData copies nothing: the bytes belong to the result or statement and are valid only while
// this row is current.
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
    // On SQLite every column's text may hold a date, so the stored-form path is always tried.
    if (!m_pg)
        return true; // SQLite keeps a date as its text
    const SunucuTur t = m_turler.at(i);
    return t == SunucuTur::An || t == SunucuTur::Gun || t == SunucuTur::Saat;
}

// Tries the stored form first, then a server day, and last reads the whole moment and takes its
// day; a non-date server column converts its QVariant instead.
QDate SatirOkuyucu::gun(int i) const
{
    if (m_sorgu)
        return tarihdegeri::gunOku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::gunOku(pgDeger(i));
    const QByteArray t = metinBaytlari(i);
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->gun;
    if (m_pg && m_turler.at(i) == SunucuTur::Gun)
        return sunucuGunu(t);
    return t.isEmpty() ? QDate() : anOku(i).date();
}

QTime SatirOkuyucu::saat(int i) const
{
    if (m_sorgu)
        return tarihdegeri::saatOku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::saatOku(pgDeger(i));
    const QByteArray t = metinBaytlari(i);
    // A server time-of-day column is parsed as a time before the stored form is tried.
    if (m_pg && m_turler.at(i) == SunucuTur::Saat)
        return sunucuSaati(t);
    if (const auto p = tarihdegeri::kaliptan(t))
        return p->saat;
    return t.isEmpty() ? QTime() : anOku(i).time();
}

QDateTime SatirOkuyucu::an(int i) const
{
    if (m_sorgu)
        return tarihdegeri::oku(m_sorgu->deger(i));
    if (!tarihMi(i))
        return tarihdegeri::oku(pgDeger(i));
    // A day-only server column becomes midnight of that day, or an invalid QDateTime when the day
    // is invalid.
    if (m_pg && m_turler.at(i) == SunucuTur::Gun) {
        const QDate g = gun(i);
        return g.isValid() ? QDateTime(g, QTime(0, 0)) : QDateTime();
    }
    if (m_pg && m_turler.at(i) == SunucuTur::Saat)
        return tarihdegeri::oku(QVariant(saat(i)));
    return anOku(i);
}

// Each distinct text is parsed once per reader, and the cache lives as long as the reader.
QDateTime SatirOkuyucu::anOku(int i) const
{
    const QByteArray t = metinBaytlari(i);
    if (t.isEmpty())
        return {};
    // A local date and time looks the time zone up; each distinct text is looked up once.
    auto it = m_anlar.constFind(t);
    if (it != m_anlar.constEnd())
        return *it;
    QDateTime an;
    if (m_pg) {
        an = sunucuAni(t);
    } else if (const auto p = tarihdegeri::kaliptan(t);
               p && p->gun.isValid() && p->saat.isValid()) {
        // The stored form is read by position, without a text in between.
        an = QDateTime(p->gun, p->saat);
    } else {
        an = tarihdegeri::oku(QString::fromUtf8(t));
    }
    // The key is copied deeply because `t` is raw data over the engine's memory, which changes
    // with the next row.
    return *m_anlar.insert(QByteArray(t.constData(), t.size()), an);
}

} // namespace pedivo::data
