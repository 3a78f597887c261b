/*
 * Runs statements through SunucuBeklemesi after YenidenBaglanma has restored a lost connection,
 * and turns a refusal into the error YenidenBaglanma::hata builds. One process-wide recorder, when
 * set, receives each statement's text and bound values just before it runs.
 */
#include "data/sorgu.h"

#include "data/sunucubeklemesi.h"
#include "data/yenidenbaglanma.h"

#include <QSqlError>

namespace pedivo::data {

namespace {
SorguKaydedici &kaydedici()
{
    static SorguKaydedici k;
    return k;
}
} // namespace

void sorguKaydediciAyarla(SorguKaydedici k)
{
    kaydedici() = std::move(k);
}

void sorguyuKaydet(const SorguKaydi &kayit)
{
    if (kaydedici())
        kaydedici()(kayit);
}

namespace {
// A lost server connection is opened again before the statement is made on it.
const QSqlDatabase &yoklanmis(const QSqlDatabase &db)
{
    YenidenBaglanma::yokla(db);
    return db;
}
} // namespace

Sorgu::Sorgu(const QSqlDatabase &db, const QString &sql) : m_db(db), m_q(yoklanmis(db)), m_sql(sql)
{
    // Forward-only lets the driver hand rows over without keeping them for backward moves; only
    // sonraki() is offered anyway.
    m_q.setForwardOnly(true);
    // A server prepares the statement at once: a round trip like any other.
    if (!SunucuBeklemesi::calistir(db, QStringLiteral("hazırlık"),
                                   [&] { return m_q.prepare(sql); }))
        throw YenidenBaglanma::hata(db, QStringLiteral("hazırlık"), m_q.lastError(), sql);
}

Sorgu &Sorgu::bagla(const QString &yerTutucu, const QVariant &deger)
{
    m_q.bindValue(yerTutucu, deger);
    // Bound values are kept only while a recorder is set, and are cleared after each run, so a
    // statement run again reports only the values bound since.
    if (kaydedici())
        m_degerler.append({yerTutucu, deger});
    return *this;
}

Sorgu &Sorgu::calistir(const QString &yer)
{
    if (kaydedici()) {
        kaydedici()({m_sql, m_degerler});
        m_degerler.clear();
    }
    if (!SunucuBeklemesi::calistir(m_db, yer, [this] { return m_q.exec(); }))
        throw YenidenBaglanma::hata(m_db, yer, m_q.lastError(), m_sql);
    return *this;
}

QVariant Sorgu::tekDeger(const QString &yer)
{
    calistir(yer);
    return sonraki() ? deger(0) : QVariant();
}

void calistir(const QSqlDatabase &db, const QString &sql, const QString &yer)
{
    if (kaydedici())
        kaydedici()({sql, {}});
    YenidenBaglanma::yokla(db);
    QSqlQuery q(db);
    if (!SunucuBeklemesi::calistir(db, yer, [&] { return q.exec(sql); }))
        throw YenidenBaglanma::hata(db, yer, q.lastError(), sql);
}

} // namespace pedivo::data
