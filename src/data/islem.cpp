#include "data/islem.h"

#include "data/lehce.h"
#include "data/sorgu.h"
#include "data/yenidenbaglanma.h"

#include <QHash>
#include <QPointer>
#include <QSqlQuery>
#include <algorithm>

namespace pedivo::data {

namespace {
// Open transactions per connection (everything runs on the user-interface thread).
QHash<QString, int> &derinlikler()
{
    static QHash<QString, int> d;
    return d;
}

// Notices held back until the outermost transaction commits, per connection; `derinlik` is
// the number of transactions open when the notice was given.
struct Bildirim {
    QPointer<Bildirici> bildirici;
    Bildirici::Tur tur;
    QVariant anahtar;
    int derinlik;
    bool agaGitti = false;
};
QHash<QString, QList<Bildirim>> &bekleyenBildirimler()
{
    static QHash<QString, QList<Bildirim>> b;
    return b;
}

Islem::AgYayini &agYayini()
{
    static Islem::AgYayini y;
    return y;
}

bool &agaGitmisDagitiliyor()
{
    static bool d = false;
    return d;
}

// Gives a notice to the local lists, marked as known to the other workstations when it is.
void dagit(Bildirici *bildirici, Bildirici::Tur tur, const QVariant &anahtar, bool agaGitti)
{
    const bool onceki = std::exchange(agaGitmisDagitiliyor(), agaGitti);
    bildirici->bildir(tur, anahtar);
    agaGitmisDagitiliyor() = onceki;
}

QString kayitNoktasi(int derinlik)
{
    return QStringLiteral("islem_%1").arg(derinlik);
}
} // namespace

Islem::Islem(const QSqlDatabase &db, QString yer) : m_db(db), m_yer(std::move(yer))
{
    int &d = derinlikler()[m_db.connectionName()];
    m_derinlik = d;
    if (m_derinlik == 0)
        // QtSql's transaction() sends a deferred BEGIN on SQLite; a write transaction must
        // hold the write lock from its first statement.
        calistir(m_db, Lehce::islemBaslat(Lehce::motor(m_db)), m_yer);
    else
        calistir(m_db, QStringLiteral("SAVEPOINT ") + kayitNoktasi(m_derinlik), m_yer);
    ++d;
    m_acik = true;
}

Islem::~Islem()
{
    if (m_acik)
        geriAl();
}

void Islem::onayla()
{
    if (m_derinlik == 0)
        islemiBitir();
    else
        calistir(m_db, QStringLiteral("RELEASE SAVEPOINT ") + kayitNoktasi(m_derinlik), m_yer);
    m_acik = false;
    derinlikler()[m_db.connectionName()] = m_derinlik;
    auto &kuyruk = bekleyenBildirimler()[m_db.connectionName()];
    if (m_derinlik > 0) {
        // Released into the enclosing transaction: they now stand or fall with it.
        for (Bildirim &b : kuyruk)
            b.derinlik = std::min(b.derinlik, m_derinlik);
        return;
    }
    const QList<Bildirim> gonderilecek = std::exchange(kuyruk, {});
    for (const Bildirim &b : gonderilecek)
        if (b.bildirici)
            dagit(b.bildirici, b.tur, b.anahtar, b.agaGitti);
}

void Islem::islemiBitir()
{
    // On a server the transaction's number is taken first: when the connection breaks while
    // the COMMIT is on its way, the server is asked afterwards what became of it, and the
    // action is never simply done again.
    const auto kimlik = YenidenBaglanma::islemKimligi(m_db);
    try {
        calistir(m_db, QStringLiteral("COMMIT"), m_yer);
    } catch (const VeriHatasi &) {
        if (kimlik.numara.isEmpty() || !YenidenBaglanma::koptu(m_db))
            throw;
        // The transaction is over either way; its session is gone.
        m_acik = false;
        derinlikler()[m_db.connectionName()] = 0;
        auto kuyruk = std::exchange(bekleyenBildirimler()[m_db.connectionName()], {});
        const auto onay = YenidenBaglanma::onayiSor(m_db, kimlik, m_yer);
        if (onay != YenidenBaglanma::Onay::Saklandi)
            throw VeriHatasi::kullaniciya(m_yer, YenidenBaglanma::onayMetni(onay, m_yer));
        // Stored: the action went through; the lists hear of it as after any commit.
        for (const Bildirim &b : kuyruk)
            if (b.bildirici)
                dagit(b.bildirici, b.tur, b.anahtar, b.agaGitti);
        qWarning("%s", qPrintable(YenidenBaglanma::onayMetni(onay, m_yer)));
    }
}

bool Islem::acikMi(const QSqlDatabase &db)
{
    return derinlikler().value(db.connectionName()) > 0;
}

void Islem::geriAl()
{
    m_acik = false;
    QSqlQuery q(m_db);
    if (m_derinlik == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kayitNoktasi(m_derinlik));
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + kayitNoktasi(m_derinlik));
    }
    derinlikler()[m_db.connectionName()] = m_derinlik;
    auto &kuyruk = bekleyenBildirimler()[m_db.connectionName()];
    kuyruk.removeIf([this](const Bildirim &b) { return b.derinlik > m_derinlik; });
}

void Islem::bildir(const QSqlDatabase &db, Bildirici *bildirici, Bildirici::Tur tur,
                   const QVariant &anahtar)
{
    if (!bildirici)
        return;
    const int acik = derinlikler().value(db.connectionName());
    // Inside the transaction: the other workstations hear of it only at its commit.
    const bool agaGitti = agYayini() && agYayini()(db, tur, anahtar);
    if (acik == 0) {
        dagit(bildirici, tur, anahtar, agaGitti);
        return;
    }
    bekleyenBildirimler()[db.connectionName()].append({bildirici, tur, anahtar, acik, agaGitti});
}

void Islem::setAgYayini(AgYayini yayin)
{
    agYayini() = std::move(yayin);
}

bool Islem::agaGitmisBildirim()
{
    return agaGitmisDagitiliyor();
}

} // namespace pedivo::data
