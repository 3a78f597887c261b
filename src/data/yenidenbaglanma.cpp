/*
 * Keeps the program's PostgreSQL connections usable across a lost server link, and settles what
 * became of a commit whose answer never came back. Each connection is registered by name with a
 * function that reopens it. `yokla` checks a connection without a round trip and, outside a
 * transaction, reopens it. It then tells the user, asks the server again about any commits still
 * pending on that name, and calls the reconnect listeners. `islemKimligi` must be taken before
 * COMMIT so that `onayiSor` can later look the transaction up with `pg_xact_status`. File-level
 * statics hold the registry, the notifier, the listeners, the pending commits and a reentrancy
 * flag.
 */
#include "data/yenidenbaglanma.h"

#include "data/islem.h"
#include "data/lehce.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <QTime>

#include <libpq-fe.h>
#include <poll.h>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::YenidenBaglanma", s);
}

// Connection name to the function that reopens it; `tanit` fills it and `unut` empties it.
QHash<QString, std::function<void()>> &acanlar()
{
    static QHash<QString, std::function<void()>> a;
    return a;
}

YenidenBaglanma::Duyurucu &duyurucu()
{
    static YenidenBaglanma::Duyurucu d;
    return d;
}

QMap<int, std::function<void(const QString &)>> &dinleyiciler()
{
    static QMap<int, std::function<void(const QString &)>> d;
    return d;
}

// Commits whose outcome is not known yet, per connection.
struct BekleyenOnay {
    YenidenBaglanma::IslemKimligi kimlik;
    QString yer;
};
// Commits whose outcome was unknown, keyed by connection name; an entry stays until the server
// answers committed or aborted.
QHash<QString, QList<BekleyenOnay>> &bekleyenOnaylar()
{
    static QHash<QString, QList<BekleyenOnay>> b;
    return b;
}

// True only while a reopen function runs, so that a `yokla` reached during that call returns at
// once instead of reopening again.
bool &aciliyor()
{
    static bool a = false;
    return a;
}

// Every message goes to the log; it also reaches the user only when a notifier is set.
void duyur(const QString &metin, bool onemli)
{
    qWarning("%s", qPrintable(metin));
    if (duyurucu())
        duyurucu()(metin, onemli);
}

// Zero timeout: poll returns at once, true only when data is already waiting; a negative socket
// (no connection) counts as nothing to read.
bool okunabilir(int soket)
{
    if (soket < 0)
        return false;
    pollfd p{soket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// Whether a connection of the program is gone, looked at without a round trip. An idle
// session the server wrote to is read: a server going down says so to every session and
// closes it, and libpq then knows the connection is lost.
bool olu(const QSqlDatabase &db)
{
    pg_conn *pg = YenidenBaglanma::tutamak(db);
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return true;
    if (PQtransactionStatus(pg) != PQTRANS_IDLE)
        return false; // a result still being read, or a transaction of its own
    // At most 8 reads, so a server that keeps writing cannot hold the caller here; notifications
    // read in the process are freed.
    for (int i = 0; i < 8 && okunabilir(PQsocket(pg)); ++i) {
        if (!PQconsumeInput(pg))
            break;
        while (PGnotify *n = PQnotifies(pg))
            PQfreemem(n);
    }
    return PQstatus(pg) == CONNECTION_BAD;
}

// A null status (a number too old or unknown to the server) becomes an empty string, which
// `sonucu` treats as not known.
QString durumSor(const QSqlDatabase &db, const QString &numara)
{
    return Sorgu(db, QStringLiteral("SELECT pg_xact_status(CAST(:n AS xid8))"))
        .bagla(QStringLiteral(":n"), numara)
        .tekDeger(QStringLiteral("işlemin sonucu"))
        .toString();
}

// What became of a transaction whose COMMIT had no answer. A session of it that is still
// there (the server never saw the COMMIT, or is still at it) is ended first, so that the
// answer is final.
YenidenBaglanma::Onay sonucu(const QSqlDatabase &db, const YenidenBaglanma::IslemKimligi &k)
{
    using Onay = YenidenBaglanma::Onay;
    QString durum = durumSor(db, k.numara);
    // The process number can be 0, for example on a default identity; then no session is ended and
    // the first answer stands.
    if (durum == QLatin1String("in progress") && k.surec > 0) {
        // Only the very session of that transaction: the process number alone may be
        // another session's by now.
        Sorgu(db, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE pid = :p AND backend_xid::text = "
                                 "(CAST(:n AS bigint) & 4294967295)::text"))
            .bagla(QStringLiteral(":p"), k.surec)
            .bagla(QStringLiteral(":n"), k.numara)
            .calistir(QStringLiteral("işlemin sonucu"));
        // Waits at most 50 × 100 ms, about 5 s, for the ended session's transaction to leave "in
        // progress".
        for (int i = 0; i < 50 && durum == QLatin1String("in progress"); ++i) {
            QThread::msleep(100);
            durum = durumSor(db, k.numara);
        }
    }
    if (durum == QLatin1String("committed"))
        return Onay::Saklandi;
    if (durum == QLatin1String("aborted"))
        return Onay::Saklanmadi;
    return Onay::Bilinmiyor;
}

QString onayMetni(YenidenBaglanma::Onay onay, const QString &yer)
{
    using Onay = YenidenBaglanma::Onay;
    switch (onay) {
    case Onay::Saklandi:
        return tr("Sunucuyla bağlantı \"%1\" onaylanırken koptu; bağlantı yeniden kuruldu ve "
                  "işlemin sunucuda saklandığı görüldü. Yeniden girmeyin.")
            .arg(yer);
    case Onay::Saklanmadi:
        return tr("Sunucuyla bağlantı \"%1\" onaylanırken koptu; işlem sunucuda saklanmadı, "
                  "hiçbir değişiklik kaydedilmedi. İşlemi yeniden yapın.")
            .arg(yer);
    case Onay::Bilinmiyor:
        break;
    }
    return tr("Sunucuyla bağlantı \"%1\" onaylanırken koptu; işlemin sunucuda saklanıp "
              "saklanmadığı şimdi bilinemiyor. Yeniden girmeyin: bağlantı kurulunca sonucu "
              "size bildirilecek.")
        .arg(yer);
}

// Asks again about the commits of `ad` whose outcome was not known, and tells the user.
void bekleyenleriSor(const QSqlDatabase &db)
{
    // A reference into the hash; `operator[]` creates an empty list for a name with nothing
    // pending.
    auto &bekleyenler = bekleyenOnaylar()[db.connectionName()];
    for (auto it = bekleyenler.begin(); it != bekleyenler.end();) {
        YenidenBaglanma::Onay onay = YenidenBaglanma::Onay::Bilinmiyor;
        // A failed query leaves the entry as unknown, so it stays and is asked again after the
        // next reconnect.
        try {
            onay = sonucu(db, it->kimlik);
        } catch (const VeriHatasi &) {
        }
        if (onay == YenidenBaglanma::Onay::Bilinmiyor) {
            ++it;
            continue;
        }
        duyur(onayMetni(onay, it->yer), true);
        it = bekleyenler.erase(it);
    }
}

} // namespace

pg_conn *YenidenBaglanma::tutamak(const QSqlDatabase &db)
{
    // Only a QPSQL-backed connection has a libpq handle; SQLite and an unset driver give null.
    if (!db.driver() || Lehce::motor(db) != Motor::PostgreSQL)
        return nullptr;
    const QVariant h = db.driver()->handle();
    // Named after libpq's structure ("pg_conn*"), or after its other name where Qt registers
    // it so.
    if (h.isValid() &&
        (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0))
        return *static_cast<pg_conn *const *>(h.constData());
    return nullptr;
}

// Registering a name again replaces its earlier reopen function.
void YenidenBaglanma::tanit(const QString &baglantiAdi, std::function<void()> ac)
{
    acanlar().insert(baglantiAdi, std::move(ac));
}

void YenidenBaglanma::unut(const QString &baglantiAdi)
{
    acanlar().remove(baglantiAdi);
}

void YenidenBaglanma::yokla(const QSqlDatabase &db)
{
    if (acanlar().isEmpty() || aciliyor())
        return;
    const QString ad = db.connectionName();
    const auto it = acanlar().constFind(ad);
    // Cheap checks first: an unregistered name, an open transaction (lost with the session anyway)
    // or a live connection end here without reading the socket.
    if (it == acanlar().constEnd() || Islem::acikMi(db) || !olu(db))
        return;
    // A copy, so the function can still be called if the registry changes while it runs.
    const std::function<void()> ac = it.value();
    aciliyor() = true;
    try {
        ac();
    } catch (const VeriHatasi &e) {
        // The flag is cleared before rethrowing so the next action can try again.
        aciliyor() = false;
        throw VeriHatasi::kullaniciya(
            tr("sunucu bağlantısı"),
            tr("Sunucuyla bağlantı koptu ve yeniden kurulamadı (%1). Hiçbir değişiklik "
               "kaydedilmedi; sunucuya ulaşılınca işlemi yeniden deneyin.")
                .arg(e.motorMesaji()),
            e.motorMesaji());
    }
    aciliyor() = false;
    duyur(tr("Sunucuyla bağlantı kopmuştu; %1 itibarıyla yeniden kuruldu.")
              .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))),
          false);
    // Pending commits are asked first, on the fresh connection, and only then are listeners told
    // by name.
    bekleyenleriSor(db);
    // Iterates over a copy, so a listener may add or remove listeners during the call.
    const auto dinleyenler = dinleyiciler();
    for (const auto &f : dinleyenler)
        f(ad);
}

bool YenidenBaglanma::kopukMu(const QSqlDatabase &db)
{
    // Unlike `koptu`, this also reads any pending server message, which catches a session closed
    // by a server restart.
    return Lehce::motor(db) == Motor::PostgreSQL && olu(db);
}

bool YenidenBaglanma::koptu(const QSqlDatabase &db)
{
    if (Lehce::motor(db) != Motor::PostgreSQL)
        return false;
    pg_conn *pg = tutamak(db);
    // Only libpq's current status is checked, with no socket read.
    return !pg || PQstatus(pg) == CONNECTION_BAD;
}

QString YenidenBaglanma::kopmaMetni(bool islemIcinde, const QString &sql)
{
    // A statement starting with SELECT, WITH or SHOW counts as a read: "  with x as (...)"
    // matches, "INSERT ..." does not and gets the uncertain message.
    static const QRegularExpression okuma(QStringLiteral("^\\s*(SELECT|WITH|SHOW)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (islemIcinde || okuma.match(sql).hasMatch())
        return tr("Sunucuyla bağlantı koptu; bu işlemden hiçbir değişiklik kaydedilmedi. "
                  "Bağlantı bir sonraki işlemde yeniden kurulacak.");
    return tr("Sunucuyla bağlantı koptu; son kaydın sunucuya ulaşıp ulaşmadığı bilinemiyor. "
              "Yeniden girmeden önce listeyi yenileyip kaydın yerinde olup olmadığına bakın.");
}

VeriHatasi YenidenBaglanma::hata(const QSqlDatabase &db, const QString &yer, const QSqlError &e,
                                 const QString &sql)
{
    // Combines both texts without repeating: database text "server closed the connection" plus
    // driver text "QPSQL: Unable to fetch row" gives "server closed the connection (QPSQL: Unable
    // to fetch row)".
    QString metin = e.databaseText().trimmed();
    const QString surucu = e.driverText().trimmed();
    if (metin.isEmpty())
        metin = surucu;
    else if (!surucu.isEmpty() && !metin.contains(surucu))
        metin += QStringLiteral(" (") + surucu + QLatin1Char(')');
    return hata(db, yer, metin, sql);
}

VeriHatasi YenidenBaglanma::hata(const QSqlDatabase &db, const QString &yer,
                                 const QString &motorMetni, const QString &sql)
{
    // A lost connection gets the user-facing Turkish message, which depends on whether a
    // transaction was open; any other error keeps the engine text.
    if (koptu(db))
        return VeriHatasi::kullaniciya(yer, kopmaMetni(Islem::acikMi(db), sql), motorMetni, sql);
    return VeriHatasi(yer, motorMetni, sql);
}

YenidenBaglanma::IslemKimligi YenidenBaglanma::islemKimligi(const QSqlDatabase &db)
{
    pg_conn *pg = tutamak(db);
    // Without a libpq handle the identity stays empty, and `onayiSor` then returns Bilinmiyor
    // without queuing anything.
    if (!pg)
        return {};
    IslemKimligi k;
    k.surec = PQbackendPID(pg);
    // `pg_current_xact_id` gives the transaction a number if it has none yet, so a read-only
    // transaction also gets one here.
    k.numara = Sorgu(db, QStringLiteral("SELECT CAST(pg_current_xact_id() AS text)"))
                   .tekDeger(QStringLiteral("işlem numarası"))
                   .toString();
    return k;
}

YenidenBaglanma::Onay YenidenBaglanma::onayiSor(const QSqlDatabase &db, const IslemKimligi &kimlik,
                                                const QString &yer)
{
    Onay onay = Onay::Bilinmiyor;
    // Tries a reconnect first; if the connection is still down or any query throws, the outcome
    // stays unknown.
    if (!kimlik.numara.isEmpty()) {
        try {
            yokla(db);
            if (!koptu(db))
                onay = sonucu(db, kimlik);
        } catch (const VeriHatasi &) {
        }
    }
    // An unknown outcome is queued under the connection's name and asked again by
    // `bekleyenleriSor` after each reconnect.
    if (onay == Onay::Bilinmiyor && !kimlik.numara.isEmpty())
        bekleyenOnaylar()[db.connectionName()].append({kimlik, yer});
    return onay;
}

QString YenidenBaglanma::onayMetni(Onay onay, const QString &yer)
{
    return pedivo::data::onayMetni(onay, yer);
}

void YenidenBaglanma::setDuyurucu(Duyurucu d)
{
    duyurucu() = std::move(d);
}

int YenidenBaglanma::yenidenBaglanincaDinle(std::function<void(const QString &)> f)
{
    // Keys start at 1 and only grow, so a removed key is never handed out again and listeners run
    // in registration order.
    static int sonAnahtar = 0;
    dinleyiciler().insert(++sonAnahtar, std::move(f));
    return sonAnahtar;
}

void YenidenBaglanma::dinlemeyiBirak(int anahtar)
{
    dinleyiciler().remove(anahtar);
}

} // namespace pedivo::data
