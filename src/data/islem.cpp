#include "data/islem.h"

#include "data/lehce.h"
#include "data/sorgu.h"

#include <QSqlQuery>

namespace pedivo::data {

Islem::Islem(const QSqlDatabase &db, QString yer) : m_db(db), m_yer(std::move(yer))
{
    // QtSql's transaction() sends a deferred BEGIN on SQLite; a write transaction must hold
    // the write lock from its first statement.
    calistir(m_db, Lehce::islemBaslat(Lehce::motor(m_db)), m_yer);
    m_acik = true;
}

Islem::~Islem()
{
    if (m_acik)
        geriAl();
}

void Islem::onayla()
{
    calistir(m_db, QStringLiteral("COMMIT"), m_yer);
    m_acik = false;
}

void Islem::geriAl()
{
    m_acik = false;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

} // namespace pedivo::data
