/*
 * Opens one libpq connection per instance and replays lists of statements on it. The constructor
 * connects and prepares the session; cevir needs no connection and turns recorded statements into
 * PgSorgu values once; oynat then sends a list in order. For each statement it picks a plain
 * query, a single unnamed statement with its values, or a named prepare, execute and deallocate.
 * The bytes read from every row value are summed into a volatile member, and after any failure
 * oynat rolls back an open transaction so the connection can take the next run.
 */
#include "pgmotorkiyasi.h"

#include "data/pgifadesi.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace pedivo::bench {

namespace {

// The message is read from the connection, not from a result, so callers may clear their result
// before building it. For a failed statement, `ne` is the statement text itself.
std::runtime_error hata(const char *ne, PGconn *c)
{
    return std::runtime_error(std::string("libpq: ") + ne + ": " + PQerrorMessage(c));
}

// Runs a statement without values and checks that the server took it.
void duz(PGconn *c, const QByteArray &sql)
{
    // The status is taken before PQclear frees the result. The error text stays on the connection,
    // so freeing the result first does not lose it.
    PGresult *r = PQexec(c, sql.constData());
    const ExecStatusType s = PQresultStatus(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw hata(sql.constData(), c);
}

// The statements the program runs without preparing them (its transactions and session
// settings go through QSqlQuery::exec).
bool duzMu(const data::SorguKaydi &k)
{
    // A statement with bound values always goes prepared, even when its first word is in the list.
    if (!k.degerler.isEmpty())
        return false;
    // Only the first space-separated word counts, in upper case: "  begin work" becomes "BEGIN".
    const QString bas = k.sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    static const QStringList duzler{
        QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),    QStringLiteral("ROLLBACK"),
        QStringLiteral("END"),   QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
        QStringLiteral("SET"),   QStringLiteral("CREATE"),    QStringLiteral("DROP"),
        QStringLiteral("ALTER"), QStringLiteral("NOTIFY"),    QStringLiteral("LISTEN")};
    return duzler.contains(bas);
}

// Reads every value of every row.
size_t oku(const PGresult *r)
{
    size_t okunan = 0;
    const int satir = PQntuples(r), sutun = PQnfields(r);
    // Adds each value's length plus its first byte, so every value's memory is actually touched;
    // an empty value adds its terminating zero. For example, "42" adds 2 + 52.
    for (int i = 0; i < satir; ++i)
        for (int j = 0; j < sutun; ++j)
            if (!PQgetisnull(r, i, j))
                okunan += size_t(PQgetlength(r, i, j)) + size_t(*PQgetvalue(r, i, j));
    return okunan;
}

} // namespace

PgMotorKiyasi::PgMotorKiyasi(const data::BaglantiAyari &ayar, data::Dosya dosya)
{
    // The schema name goes into SET search_path without quoting, so guvenliAd checks it before
    // anything is sent.
    const QString sema = ayar.semaAdi(dosya);
    if (!data::BaglantiAyari::guvenliAd(sema))
        throw std::runtime_error("libpq: invalid schema name " + sema.toStdString());
    QList<QPair<QByteArray, QByteArray>> secenekler{
        {"host", ayar.sunucu.toUtf8()},       {"port", QByteArray::number(ayar.port)},
        {"dbname", ayar.veritabani.toUtf8()}, {"user", ayar.kullanici.toUtf8()},
        {"connect_timeout", "100"},           {"application_name", "pedivo_bench"}};
    if (!ayar.sifre.isEmpty())
        secenekler.append({"password", ayar.sifre.toUtf8()});
    if (!ayar.tlsKipi.isEmpty())
        secenekler.append({"sslmode", ayar.tlsKipi.toUtf8()});
    if (!ayar.tlsSertifikasi.isEmpty())
        secenekler.append({"sslrootcert", ayar.tlsSertifikasi.toUtf8()});
    // The pointer arrays point into the byte arrays held by `secenekler`, which outlive the call.
    // Both arrays end with nullptr, as PQconnectdbParams expects, and expand_dbname 0 takes dbname
    // literally.
    std::vector<const char *> anahtarlar, degerler;
    for (const auto &[a, d] : secenekler) {
        anahtarlar.push_back(a.constData());
        degerler.push_back(d.constData());
    }
    anahtarlar.push_back(nullptr);
    degerler.push_back(nullptr);
    m_baglanti = PQconnectdbParams(anahtarlar.data(), degerler.data(), 0);
    if (PQstatus(m_baglanti) != CONNECTION_OK) {
        // The exception is built before PQfinish frees the connection that holds its message.
        const std::runtime_error e = hata("connect", m_baglanti);
        PQfinish(m_baglanti);
        m_baglanti = nullptr;
        throw e;
    }
    // The session of the driver's connections (text encoding, date style) and of ours.
    duz(m_baglanti, "SET CLIENT_ENCODING TO 'UNICODE'");
    duz(m_baglanti, "SET DATESTYLE TO 'ISO'");
    duz(m_baglanti, "SET search_path TO " + sema.toUtf8());
    duz(m_baglanti, "SET statement_timeout = 100000");
    duz(m_baglanti, "SET client_min_messages TO warning");
}

PgMotorKiyasi::~PgMotorKiyasi()
{
    if (m_baglanti)
        PQfinish(m_baglanti);
}

QString PgMotorKiyasi::sunucu() const
{
    // Reads the version the server reported at connect time, together with the host and port the
    // connection uses.
    return QStringLiteral("%1 (%2:%3)")
        .arg(QString::fromUtf8(PQparameterStatus(m_baglanti, "server_version")),
             QString::fromUtf8(PQhost(m_baglanti)), QString::fromUtf8(PQport(m_baglanti)));
}

// Static: it uses no connection, and throws when a statement names a placeholder that its record
// carries no value for.
QList<PgMotorKiyasi::PgSorgu> PgMotorKiyasi::cevir(const QList<data::SorguKaydi> &sorgular)
{
    QList<PgSorgu> l;
    for (const data::SorguKaydi &k : sorgular) {
        PgSorgu p;
        if (duzMu(k)) {
            p.hazirlanir = false;
            p.sql = k.sql.toUtf8();
            l << p;
            continue;
        }
        QStringList adlar;
        // yerTutuculari rewrites the placeholders and returns the names in the order of the new
        // numbers. degerler then looks up each name's value and puts the first missing name in
        // `eksik`.
        p.sql = data::pgifadesi::yerTutuculari(k.sql, &adlar).toUtf8();
        p.tekAdimda = k.tekAdimda;
        QString eksik;
        const std::optional<QList<QVariant>> degerler =
            data::pgifadesi::degerler(adlar, k.degerler, &eksik);
        if (!degerler)
            throw std::runtime_error("libpq: no value for " + eksik.toStdString() + " in " +
                                     k.sql.toStdString());
        for (const QVariant &v : *degerler) {
            p.bos << v.isNull();
            // A NULL still gets an empty entry, so `degerler` and `bos` keep the same length and
            // index.
            p.degerler << (v.isNull() ? QByteArray() : data::pgifadesi::metin(v));
        }
        l << p;
    }
    return l;
}

void PgMotorKiyasi::oynat(const QList<PgSorgu> &sorgular)
{
    // The rollback runs only when the connection is not idle. The original exception is then
    // rethrown unchanged.
    try {
        oynatIc(sorgular);
    } catch (...) {
        // A failed statement leaves its transaction aborted; the next run starts clean.
        if (PQtransactionStatus(m_baglanti) != PQTRANS_IDLE)
            PQclear(PQexec(m_baglanti, "ROLLBACK"));
        throw;
    }
}

void PgMotorKiyasi::oynatIc(const QList<PgSorgu> &sorgular)
{
    std::vector<const char *> degerler;
    size_t okunan = 0;
    for (const PgSorgu &k : sorgular) {
        if (!k.hazirlanir) {
            duz(m_baglanti, k.sql);
            continue;
        }
        // One pointer vector is reused across statements; it points into `k.degerler`, which lives
        // through the call.
        degerler.clear();
        for (qsizetype i = 0; i < k.degerler.size(); ++i)
            degerler.push_back(k.bos.at(i) ? nullptr : k.degerler.at(i).constData());
        // The row reader's statements go as one unnamed statement with their values; the
        // others with a prepared statement of their own per run, as the driver prepares each.
        QByteArray ad;
        PGresult *r = nullptr;
        if (k.tekAdimda) {
            r = PQexecParams(m_baglanti, k.sql.constData(), int(degerler.size()), nullptr,
                             degerler.data(), nullptr, nullptr, 0);
        } else {
            // The counter grows for the whole connection, so a name is never reused. A statement
            // left prepared because its execution threw before DEALLOCATE cannot clash with a
            // later run.
            ad = "pedivo_bench_" + QByteArray::number(++m_sayac, 16);
            r = PQprepare(m_baglanti, ad.constData(), k.sql.constData(), int(k.degerler.size()),
                          nullptr);
            const bool hazir = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!hazir)
                throw hata(k.sql.constData(), m_baglanti);
            r = PQexecPrepared(m_baglanti, ad.constData(), int(degerler.size()), degerler.data(),
                               nullptr, nullptr, 0);
        }
        const ExecStatusType s = PQresultStatus(r);
        // Only results that return rows are read. Status is checked after PQclear, since the error
        // text comes from the connection.
        if (s == PGRES_TUPLES_OK)
            okunan += oku(r);
        PQclear(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK)
            throw hata(k.sql.constData(), m_baglanti);
        if (!ad.isEmpty())
            duz(m_baglanti, "DEALLOCATE " + ad);
    }
    // Keeps the reading from being optimised away.
    m_okunan = m_okunan + okunan;
}

} // namespace pedivo::bench
