/*
 * Keeps one PostgreSQL session per practice and process that holds a shared advisory lock on the
 * key pair (kSinif, a hash of the schema prefix), and lets a restore raise it to an exclusive lock
 * on that same session. al() looks in a process-wide registry of weak pointers under a mutex and
 * reopens the session when canliMi() finds it dead. oturumAc() opens the connection, sets its
 * time-out, writes the application name and polls the shared lock until it is granted or the wait
 * runs out. ozel() builds on al() and polls the exclusive lock the same way, and Ozel's destructor
 * gives it back. digerleri() names the other holders from the application names that uygulamaAdi()
 * builds.
 */
#include "data/sunucukilidi.h"

#include "data/lehce.h"
#include "data/sorgu.h"
#include "data/sunucubeklemesi.h"
#include "data/veritabanihatasi.h"
#include "data/yenidenbaglanma.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

namespace pedivo::data {

namespace {

// Every user-visible text of this file is looked up under the class's context, so all its
// translations are found under the class's name.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::SunucuKilidi", s);
}

// The place label passed to every Sorgu and VeriHatasi in this file, so all their errors are
// reported under one name.
const QString kYer = QStringLiteral("sunucu kilidi");
// The first half of every practice's lock key: ours, apart from any other program's advisory
// locks on the same database.
constexpr int kSinif = 0x50647669;
// Marks the application names that uygulamaAdi() writes. okunur() parses only names that begin
// with it and treats any other name as unknown.
const QString kAdOneki = QStringLiteral("pedivo;");

// The second half: the practice's schema prefix, hashed alike on every workstation.
int pratikAnahtari(const BaglantiAyari &a)
{
    // The prefix text is joined to a fixed tag before hashing. Nothing machine-specific goes in,
    // so the same semaOneki gives the same key on every workstation.
    const QByteArray h = QCryptographicHash::hash(
        (QStringLiteral("pedivo-pratik:") + a.semaOneki).toUtf8(), QCryptographicHash::Sha256);
    const quint32 k = (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) |
                      (quint32(quint8(h[2])) << 8) | quint32(quint8(h[3]));
    // The digest's first four bytes are read big-endian and the top bit is cleared so the key is a
    // non-negative int. For example, bytes 0x9A 0x01 0x02 0x03 give 0x9A010203, which becomes
    // 0x1A010203.
    return int(k & 0x7fffffff);
}

QString kayitAnahtari(const BaglantiAyari &a)
{
    // The registry key is built from server, port, database and schema prefix. Two settings that
    // differ only in user or password therefore share one lock object.
    return QStringLiteral("%1|%2|%3|%4").arg(a.sunucu).arg(a.port).arg(a.veritabani, a.semaOneki);
}

QMutex &kayitKilidi()
{
    // Function-local statics are built on first use, so the registry never depends on the order in
    // which other files' statics are constructed.
    static QMutex m;
    return m;
}
QHash<QString, std::weak_ptr<SunucuKilidi>> &kayit()
{
    // Holds weak pointers, so the registry never keeps a lock alive. When the last shared_ptr
    // goes, the destructor closes the session and the server drops the lock with it. The expired
    // entry stays until al() inserts a new object under the same key.
    static QHash<QString, std::weak_ptr<SunucuKilidi>> h;
    return h;
}

// The server keeps an application name of at most 63 bytes: "pedivo;<pid>;<host>;<user>", each
// part percent-encoded, the user's name and then the host's shortened until it fits.
QString uygulamaAdi(const QString &kullanici)
{
    const auto kodla = [](const QString &s) {
        // Percent-encodes every character except letters, digits and the listed ones. A ';' in a
        // host or user name therefore cannot split the fields that okunur() reads back.
        return QString::fromLatin1(QUrl::toPercentEncoding(s, " @.-_()"));
    };
    QString makine = QSysInfo::machineHostName();
    // With no logged-in user yet, the name falls back to the USER environment variable.
    QString kim = kullanici.isEmpty() ? qEnvironmentVariable("USER") : kullanici;
    const auto ad = [&] {
        return kAdOneki + QString::number(::getpid()) + QLatin1Char(';') + kodla(makine) +
               QLatin1Char(';') + kodla(kim);
    };
    // The limit is counted in UTF-8 bytes, because the server cuts application_name by bytes. The
    // user is shortened first, so the host keeps its length longest. Each loop also stops once its
    // part is empty, so a long pid and prefix alone can still leave the name over the limit.
    while (ad().toUtf8().size() > 63 && !kim.isEmpty())
        kim.chop(1);
    while (ad().toUtf8().size() > 63 && !makine.isEmpty())
        makine.chop(1);
    return ad();
}

// "ayse (makine1, süreç 4711, 09:12'den beri)" from a session's application name.
QString okunur(const QString &uygulama, const QString &adres, const QDateTime &bas)
{
    QString kullanici, makine, pid;
    // Fields missing from a name come back empty from value(), and the fallbacks below then fill
    // them.
    if (uygulama.startsWith(kAdOneki)) {
        const QStringList p = uygulama.mid(kAdOneki.size()).split(QLatin1Char(';'));
        pid = p.value(0);
        makine = QUrl::fromPercentEncoding(p.value(1).toLatin1());
        kullanici = QUrl::fromPercentEncoding(p.value(2).toLatin1());
    }
    if (makine.isEmpty())
        makine = adres.isEmpty() ? tr("bilinmeyen bilgisayar") : adres;
    QString metin = kullanici.isEmpty() ? tr("bir kullanıcı") : kullanici;
    // The parenthesis opened here is closed only on return, after the optional start time.
    metin += pid.isEmpty() ? tr(" (%1").arg(makine) : tr(" (%1, süreç %2").arg(makine, pid);
    if (bas.isValid())
        metin += tr(", %1'den beri").arg(bas.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    return metin + QLatin1Char(')');
}

} // namespace

// A fresh UUID gives each object a connection name of its own, so two locks in one process never
// share a QSqlDatabase connection.
SunucuKilidi::SunucuKilidi(BaglantiAyari ayar)
    : m_ayar(std::move(ayar)),
      m_baglantiAdi(QStringLiteral("sunucuKilidi-") + QUuid::createUuid().toString(QUuid::Id128))
{
}

SunucuKilidi::~SunucuKilidi()
{
    {
        // The handle is scoped so it is released before removeDatabase(), which must not run while
        // a handle of the connection is still alive. Closing ends the session, and the server
        // releases its advisory locks with it.
        QSqlDatabase db = QSqlDatabase::database(m_baglantiAdi, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_baglantiAdi);
}

bool SunucuKilidi::canliMi()
{
    QSqlDatabase db = QSqlDatabase::database(m_baglantiAdi, false);
    // A session the server closed (a restart) is known without a round trip; one the server
    // stopped answering is given up after the practice's statement time-out.
    if (!db.isOpen() || YenidenBaglanma::kopukMu(db))
        return false;
    QSqlQuery q(db);
    try {
        // SELECT 1 runs through SunucuBeklemesi, so a frozen server ends in VeriHatasi after the
        // time-out. Here that is taken as a dead session rather than passed on.
        return SunucuBeklemesi::calistir(
            db, kYer, [&] { return q.exec(QStringLiteral("SELECT 1")) && q.next(); });
    } catch (const VeriHatasi &) {
        return false;
    }
}

void SunucuKilidi::adYaz()
{
    // The third argument false makes the name last for the whole session rather than only the
    // current transaction.
    Sorgu(QSqlDatabase::database(m_baglantiAdi, false),
          QStringLiteral("SELECT set_config('application_name', :a, false)"))
        .bagla(QStringLiteral(":a"), uygulamaAdi(m_kullanici))
        .calistir(kYer);
}

void SunucuKilidi::oturumAc(int beklemeMs)
{
    const QString surucu = Lehce::suruculAdi(Motor::PostgreSQL);
    // When al() reopens a lost session, this object's own connection is reused. An open handle is
    // closed first so the settings below take effect on the fresh open.
    QSqlDatabase db = QSqlDatabase::contains(m_baglantiAdi)
                          ? QSqlDatabase::database(m_baglantiAdi, false)
                          : QSqlDatabase::addDatabase(surucu, m_baglantiAdi);
    if (db.isOpen())
        db.close();
    db.setHostName(m_ayar.sunucu);
    db.setPort(m_ayar.port);
    db.setDatabaseName(m_ayar.veritabani);
    db.setUserName(m_ayar.kullanici);
    if (!m_ayar.sifre.isEmpty())
        db.setPassword(m_ayar.sifre);
    db.setConnectOptions(m_ayar.pgSecenekleri());
    if (!db.open())
        throw VeriHatasi::sorgudan(kYer, db.lastError(), {});
    // The time-out is registered before the first statement, so adYaz() and the lock polling
    // already run under it.
    SunucuBeklemesi::setZamanAsimi(m_baglantiAdi, m_ayar.sorguZamanAsimi);
    try {
        adYaz();
        // A restore holds the practice for a while; a copy starting meanwhile waits for it.
        QDeadlineTimer son(beklemeMs);
        for (;;) {
            // pg_try_advisory_lock_shared answers at once instead of blocking in the server.
            // Polling every 200 ms keeps the deadline under the program's control. A shared
            // request is refused only while another session holds the exclusive lock on the same
            // pair.
            const bool alindi =
                Sorgu(db, QStringLiteral("SELECT pg_try_advisory_lock_shared(:s, :k)"))
                    .bagla(QStringLiteral(":s"), kSinif)
                    .bagla(QStringLiteral(":k"), pratikAnahtari(m_ayar))
                    .tekDeger(kYer)
                    .toBool();
            if (alindi)
                return;
            // The deadline is checked only after a failed try, so even a beklemeMs of 0 tries
            // once.
            if (son.hasExpired()) {
                const QStringList d = digerleri();
                throw VeriHatasi(kYer, tr("Veritabanı sunucusunda şu anda %1 muayenehane "
                                          "verilerini değiştiriyor (geri yükleme). Biraz sonra "
                                          "yeniden deneyin.")
                                           .arg(d.isEmpty() ? tr("başka bir program kopyası")
                                                            : d.join(QStringLiteral(", "))));
            }
            QThread::msleep(200);
        }
    } catch (...) {
        db.close();
        throw;
    }
}

std::shared_ptr<SunucuKilidi> SunucuKilidi::al(const BaglantiAyari &ayar, int beklemeMs)
{
    // The mutex is held for the whole call, including the open and the lock wait. Two threads
    // asking for the same practice therefore never open two sessions, and kullaniciYaz() waits
    // meanwhile.
    QMutexLocker kilit(&kayitKilidi());
    const QString k = kayitAnahtari(ayar);
    if (auto var = kayit().value(k).lock()) {
        // The session may have been lost meanwhile (a server restart): the lock went with it.
        if (!var->canliMi())
            var->oturumAc(beklemeMs);
        return var;
    }
    // The object is built with new because the constructor is private. It is registered only after
    // oturumAc() succeeds, so a failed open leaves no entry.
    std::shared_ptr<SunucuKilidi> yeni(new SunucuKilidi(ayar));
    yeni->oturumAc(beklemeMs);
    kayit().insert(k, yeni);
    return yeni;
}

void SunucuKilidi::kullaniciYaz(const QString &kullanici)
{
    QMutexLocker kilit(&kayitKilidi());
    // Only objects still alive are written to. A failure on one session does not stop the others.
    for (const auto &z : std::as_const(kayit())) {
        if (const auto k = z.lock()) {
            // The user is kept on the object too, so an oturumAc() after a lost session writes the
            // same user again.
            k->m_kullanici = kullanici;
            try {
                k->adYaz();
            } catch (const VeriHatasi &) {
                // Without the name the others name this workstation by its host only.
            }
        }
    }
}

QStringList SunucuKilidi::digerleri()
{
    // Finds granted advisory locks on this practice's key pair in the current database held by
    // other backends. objsubid 2 marks advisory locks taken with two int4 keys. DISTINCT merges a
    // backend that holds both the shared and the exclusive lock, and the oldest session comes
    // first.
    Sorgu s(QSqlDatabase::database(m_baglantiAdi, false),
            QStringLiteral(
                "SELECT DISTINCT a.pid, a.application_name, host(a.client_addr), a.backend_start "
                "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                "WHERE l.locktype = 'advisory' AND l.granted AND CAST(l.classid AS bigint) = :s "
                "AND CAST(l.objid AS bigint) = :k AND l.objsubid = 2 AND l.database = "
                "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                "AND l.pid <> pg_backend_pid() ORDER BY a.backend_start, a.pid"));
    s.bagla(QStringLiteral(":s"), kSinif)
        .bagla(QStringLiteral(":k"), pratikAnahtari(m_ayar))
        .calistir(kYer);
    QStringList l;
    while (s.sonraki())
        l << okunur(s.deger(1).toString(), s.deger(2).toString(), s.deger(3).toDateTime());
    return l;
}

std::unique_ptr<SunucuKilidi::Ozel> SunucuKilidi::ozel(const BaglantiAyari &ayar, const QString &is,
                                                       int beklemeMs)
{
    // Ozel shares the registry's object, so the session stays open for as long as the exclusive
    // lock lives.
    std::unique_ptr<Ozel> o(new Ozel);
    o->m_kilit = al(ayar, beklemeMs);
    const QSqlDatabase db = QSqlDatabase::database(o->m_kilit->m_baglantiAdi, false);
    // A workstation closed a moment ago may still be leaving the server.
    QDeadlineTimer son(beklemeMs);
    for (;;) {
        // This session already holds the shared lock, and its own holds never conflict with one
        // another. The exclusive request therefore fails only while some other session holds
        // either lock on the pair.
        const bool alindi = Sorgu(db, QStringLiteral("SELECT pg_try_advisory_lock(:s, :k)"))
                                .bagla(QStringLiteral(":s"), kSinif)
                                .bagla(QStringLiteral(":k"), pratikAnahtari(ayar))
                                .tekDeger(kYer)
                                .toBool();
        if (alindi)
            return o;
        if (son.hasExpired())
            break;
        QThread::msleep(200);
    }
    // The others are named before m_kilit is reset, since the reset may close the session they are
    // queried on.
    const QStringList d = o->m_kilit->digerleri();
    o->m_kilit.reset();
    throw VeriHatasi(kYer, tr("%1 yapılamaz: muayenehanenin verilerine şu anda %2 bağlı. Diğer "
                              "bilgisayarlarda programı kapatıp yeniden deneyin.")
                               .arg(is, d.isEmpty() ? tr("başka bir program kopyası")
                                                    : d.join(QStringLiteral(", "))));
}

SunucuKilidi::Ozel::~Ozel()
{
    if (!m_kilit)
        return;
    // Lowered to the shared lock this copy keeps while it is connected.
    QSqlQuery q(QSqlDatabase::database(m_kilit->m_baglantiAdi, false));
    // Releases one exclusive hold, and the shared hold taken by oturumAc() stays. If the session
    // was lost meanwhile, its locks went with it and the result is not looked at.
    q.prepare(QStringLiteral("SELECT pg_advisory_unlock(:s, :k)"));
    q.bindValue(QStringLiteral(":s"), kSinif);
    q.bindValue(QStringLiteral(":k"), pratikAnahtari(m_kilit->m_ayar));
    q.exec();
}

} // namespace pedivo::data
