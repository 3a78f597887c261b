#include "pgmotorkiyasi.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace pedivo::bench {

namespace {

std::runtime_error hata(const char *ne, PGconn *c)
{
    return std::runtime_error(std::string("libpq: ") + ne + ": " + PQerrorMessage(c));
}

// Runs a statement without values and checks that the server took it.
void duz(PGconn *c, const QByteArray &sql)
{
    PGresult *r = PQexec(c, sql.constData());
    const ExecStatusType s = PQresultStatus(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw hata(sql.constData(), c);
}

bool harfMi(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The statements the program runs without preparing them (its transactions and session
// settings go through QSqlQuery::exec).
bool duzMu(const data::SorguKaydi &k)
{
    if (!k.degerler.isEmpty())
        return false;
    const QString bas = k.sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    static const QStringList duzler{
        QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),    QStringLiteral("ROLLBACK"),
        QStringLiteral("END"),   QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
        QStringLiteral("SET"),   QStringLiteral("CREATE"),    QStringLiteral("DROP"),
        QStringLiteral("ALTER"), QStringLiteral("NOTIFY"),    QStringLiteral("LISTEN")};
    return duzler.contains(bas);
}

// A bound value as the server reads it from text; the driver writes the same values as
// literals into its EXECUTE.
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

} // namespace

PgMotorKiyasi::PgMotorKiyasi(const data::BaglantiAyari &ayar, data::Dosya dosya)
{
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
    std::vector<const char *> anahtarlar, degerler;
    for (const auto &[a, d] : secenekler) {
        anahtarlar.push_back(a.constData());
        degerler.push_back(d.constData());
    }
    anahtarlar.push_back(nullptr);
    degerler.push_back(nullptr);
    m_baglanti = PQconnectdbParams(anahtarlar.data(), degerler.data(), 0);
    if (PQstatus(m_baglanti) != CONNECTION_OK) {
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
    return QStringLiteral("%1 (%2:%3)")
        .arg(QString::fromUtf8(PQparameterStatus(m_baglanti, "server_version")),
             QString::fromUtf8(PQhost(m_baglanti)), QString::fromUtf8(PQport(m_baglanti)));
}

QString PgMotorKiyasi::yerTutuculari(const QString &sql, QStringList *adlar)
{
    QString s;
    s.reserve(sql.size() + 16);
    QChar tirnak; // the quote being inside of, if any
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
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
        p.sql = yerTutuculari(k.sql, &adlar).toUtf8();
        int sirali = 0; // the positional values in the order they were bound
        for (const QString &ad : adlar) {
            QVariant v;
            bool bulundu = false;
            if (ad == QLatin1String("?")) {
                int j = 0;
                for (const auto &[a, d] : k.degerler)
                    if (!a.startsWith(QLatin1Char(':')) && j++ == sirali) {
                        v = d;
                        bulundu = true;
                        break;
                    }
                ++sirali;
            } else {
                // The last value bound to the name counts, as with the driver.
                for (const auto &[a, d] : k.degerler)
                    if (a == ad) {
                        v = d;
                        bulundu = true;
                    }
            }
            if (!bulundu)
                throw std::runtime_error("libpq: no value for " + ad.toStdString() + " in " +
                                         k.sql.toStdString());
            p.bos << v.isNull();
            p.degerler << (v.isNull() ? QByteArray() : metin(v));
        }
        l << p;
    }
    return l;
}

void PgMotorKiyasi::oynat(const QList<PgSorgu> &sorgular)
{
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
        // A statement of its own per run, as the driver prepares each of ours.
        const QByteArray ad = "pedivo_bench_" + QByteArray::number(++m_sayac, 16);
        PGresult *r = PQprepare(m_baglanti, ad.constData(), k.sql.constData(),
                                int(k.degerler.size()), nullptr);
        const bool hazir = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!hazir)
            throw hata(k.sql.constData(), m_baglanti);
        degerler.clear();
        for (qsizetype i = 0; i < k.degerler.size(); ++i)
            degerler.push_back(k.bos.at(i) ? nullptr : k.degerler.at(i).constData());
        r = PQexecPrepared(m_baglanti, ad.constData(), int(degerler.size()), degerler.data(),
                           nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_TUPLES_OK) {
            const int satir = PQntuples(r), sutun = PQnfields(r);
            for (int i = 0; i < satir; ++i)
                for (int j = 0; j < sutun; ++j)
                    if (!PQgetisnull(r, i, j))
                        okunan += size_t(PQgetlength(r, i, j)) + size_t(*PQgetvalue(r, i, j));
        }
        PQclear(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK)
            throw hata(k.sql.constData(), m_baglanti);
        duz(m_baglanti, "DEALLOCATE " + ad);
    }
    // Keeps the reading from being optimised away.
    m_okunan = m_okunan + okunan;
}

} // namespace pedivo::bench
