#include "data/canliyayin.h"

#include "data/baglantilar.h"
#include "data/islem.h"
#include "data/yenidenbaglanma.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QUuid>

#include <libpq-fe.h>
#include <poll.h>

namespace pedivo::data {

namespace {

// Every live copy; the transaction's hook asks the one whose connection wrote.
QList<CanliYayin *> &yayinlar()
{
    static QList<CanliYayin *> l;
    return l;
}

constexpr int kBaglanmaSuresi = 10000; // ms a connection attempt may take
constexpr int kAnahtarSiniri = 20;     // more keys of one kind at once: "any row"

QMetaEnum turlerEnumu()
{
    return QMetaEnum::fromType<Bildirici::Tur>();
}

bool hazirMi(int soket, short olay)
{
    if (soket < 0)
        return false;
    pollfd p{soket, olay, 0};
    return ::poll(&p, 1, 0) > 0;
}

} // namespace

CanliYayin::CanliYayin(Baglantilar &baglantilar, Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_baglantilar(baglantilar), m_bildirici(bildirici),
      m_gonderen(QUuid::createUuid().toString(QUuid::Id128).left(16)),
      m_kanal(kanalAdi(baglantilar.ayar())), m_sunucu(baglantilar.motor() == Motor::PostgreSQL)
{
    m_yoklama.setInterval(1000);
    connect(&m_yoklama, &QTimer::timeout, this, &CanliYayin::surumuYokla);
    m_yenidenBaglan.setInterval(5000);
    m_yenidenBaglan.setSingleShot(true);
    connect(&m_yenidenBaglan, &QTimer::timeout, this, &CanliYayin::baglanmayaBasla);
    m_baglantiAdimi.setInterval(20);
    connect(&m_baglantiAdimi, &QTimer::timeout, this, &CanliYayin::baglantiIlerle);
    // Notices that arrive together (one transaction writes several rows) are given at once.
    m_dagitim.setInterval(100);
    m_dagitim.setSingleShot(true);
    connect(&m_dagitim, &QTimer::timeout, this, &CanliYayin::gelenleriDagit);
    connect(&m_bildirici, &Bildirici::satirDegisti, this, &CanliYayin::yerelBildirim);

    if (yayinlar().isEmpty())
        Islem::setAgYayini([](const QSqlDatabase &db, Bildirici::Tur tur, const QVariant &anahtar) {
            for (CanliYayin *y : std::as_const(yayinlar()))
                if (y->m_sunucu && y->bizimMi(db))
                    return y->agaGonder(db, tur, anahtar);
            return false;
        });
    yayinlar().append(this);
    // The program's connection came back after the server was gone: the listener does not
    // wait for its own next try.
    m_yenidenBaglanmaDinleyicisi =
        YenidenBaglanma::yenidenBaglanincaDinle([this](const QString &ad) {
            if (m_dinlemeIstendi && m_durum == Durum::Kapali &&
                bizimMi(QSqlDatabase::database(ad, false))) {
                m_yenidenBaglan.stop();
                baglanmayaBasla();
            }
        });
}

CanliYayin::~CanliYayin()
{
    durdur();
    YenidenBaglanma::dinlemeyiBirak(m_yenidenBaglanmaDinleyicisi);
    yayinlar().removeAll(this);
    if (yayinlar().isEmpty())
        Islem::setAgYayini({});
}

QString CanliYayin::kanalAdi(const BaglantiAyari &ayar)
{
    // A channel name is an identifier of at most 63 bytes; a long prefix is shortened to a
    // digest of itself so that two practices never share a channel.
    QString ad = ayar.semaOneki.toLower() + QStringLiteral("pedivo_degisiklik");
    if (!BaglantiAyari::guvenliAd(ad))
        ad = QStringLiteral("pedivo_degisiklik_") +
             QString::fromLatin1(
                 QCryptographicHash::hash(ayar.semaOneki.toUtf8(), QCryptographicHash::Sha256)
                     .toHex()
                     .left(32));
    return ad;
}

QList<Bildirici::Tur> CanliYayin::panoTurleri()
{
    using T = Bildirici::Tur;
    return {T::Hasta, T::Randevu, T::Bekleyen, T::Muayene, T::GunlukNot};
}

void CanliYayin::baslat()
{
    if (m_sunucu) {
        m_dinlemeIstendi = true;
        if (m_durum == Durum::Kapali)
            baglanmayaBasla();
    } else {
        m_sonSurum = -1;
        surumuYokla();
        m_yoklama.start();
    }
}

void CanliYayin::durdur()
{
    m_dinlemeIstendi = false;
    m_yoklama.stop();
    m_yenidenBaglan.stop();
    m_dagitim.stop();
    m_gelenler.clear();
    kapat();
}

bool CanliYayin::bizimMi(const QSqlDatabase &db) const
{
    const QString ad = db.connectionName();
    const QString ana = m_baglantilar.ana().connectionName();
    const QString ek = ana.mid(Baglantilar::kAna.size());
    return ad == ana || ad == Baglantilar::kKasa + ek || ad == Baglantilar::kCekSenet + ek;
}

// ---- sending -------------------------------------------------------------------------------

bool CanliYayin::agaGonder(const QSqlDatabase &db, Bildirici::Tur tur, const QVariant &anahtar)
{
    if (!db.isOpen() || Lehce::motor(db) != Motor::PostgreSQL)
        return false;
    QJsonObject yuk{{QStringLiteral("t"), QString::fromLatin1(turlerEnumu().valueToKey(int(tur)))},
                    {QStringLiteral("g"), m_gonderen}};
    if (anahtar.isValid() && !anahtar.isNull())
        yuk.insert(QStringLiteral("k"), QJsonValue::fromVariant(anahtar));
    QByteArray metin = QJsonDocument(yuk).toJson(QJsonDocument::Compact);
    if (metin.size() > 4000) { // far beyond any key; the others then read every row
        yuk.remove(QStringLiteral("k"));
        metin = QJsonDocument(yuk).toJson(QJsonDocument::Compact);
    }
    // Bound values; inside the caller's transaction when one is open.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_notify(:kanal, :yuk)"));
    q.bindValue(QStringLiteral(":kanal"), m_kanal);
    q.bindValue(QStringLiteral(":yuk"), QString::fromUtf8(metin));
    return q.exec();
}

void CanliYayin::yerelBildirim(Bildirici::Tur tur, const QVariant &anahtar)
{
    // What came from the others is not sent on; what went out inside its transaction is not
    // sent twice. The rest (a store that announces straight after its commit) goes now.
    if (!m_sunucu || m_aliniyor || Islem::agaGitmisBildirim())
        return;
    agaGonder(m_baglantilar.ana(), tur, anahtar);
}

// ---- the listening connection --------------------------------------------------------------

void CanliYayin::baglanmayaBasla()
{
    if (!m_dinlemeIstendi || m_durum != Durum::Kapali)
        return;
    const BaglantiAyari &a = m_baglantilar.ayar();
    QList<QByteArray> anahtarlar{"host", "port", "dbname", "user", "application_name"};
    QList<QByteArray> degerler{a.sunucu.toUtf8(), QByteArray::number(a.port), a.veritabani.toUtf8(),
                               a.kullanici.toUtf8(), "pedivo-canli-" + m_gonderen.toUtf8()};
    // The same time-outs and keepalives as the program's own connections.
    for (const auto &[ad, deger] : a.pgAgSecenekleri()) {
        anahtarlar << ad;
        degerler << deger;
    }
    if (!a.sifre.isEmpty()) {
        anahtarlar << "password";
        degerler << a.sifre.toUtf8();
    }
    if (!a.tlsKipi.isEmpty()) {
        anahtarlar << "sslmode";
        degerler << a.tlsKipi.toUtf8();
    }
    if (!a.tlsSertifikasi.isEmpty()) {
        anahtarlar << "sslrootcert";
        degerler << a.tlsSertifikasi.toUtf8();
    }
    QList<const char *> k, d;
    for (int i = 0; i < anahtarlar.size(); ++i) {
        k << anahtarlar[i].constData();
        d << degerler[i].constData();
    }
    k << nullptr;
    d << nullptr;
    m_pg = PQconnectStartParams(k.constData(), d.constData(), 0);
    if (!m_pg || PQstatus(m_pg) == CONNECTION_BAD) {
        baglantiKoptu();
        return;
    }
    m_durum = Durum::Baglaniyor;
    m_beklenen = int(PGRES_POLLING_WRITING);
    m_baglanmaBasi = QDateTime::currentMSecsSinceEpoch();
    m_baglantiAdimi.start();
}

void CanliYayin::baglantiIlerle()
{
    if (!m_pg || m_durum != Durum::Baglaniyor)
        return;
    if (QDateTime::currentMSecsSinceEpoch() - m_baglanmaBasi > kBaglanmaSuresi) {
        baglantiKoptu();
        return;
    }
    // PQconnectPoll is called only when the socket is ready for what it waits for.
    const auto beklenen = PostgresPollingStatusType(m_beklenen);
    if (beklenen == PGRES_POLLING_READING && !hazirMi(PQsocket(m_pg), POLLIN))
        return;
    if (beklenen == PGRES_POLLING_WRITING && !hazirMi(PQsocket(m_pg), POLLOUT))
        return;
    const PostgresPollingStatusType s = PQconnectPoll(m_pg);
    m_beklenen = int(s);
    if (s == PGRES_POLLING_FAILED) {
        baglantiKoptu();
        return;
    }
    if (s != PGRES_POLLING_OK)
        return;
    m_baglantiAdimi.stop();
    m_beklenen = int(PGRES_POLLING_WRITING);
    // The channel name was checked (kanalAdi); it is quoted all the same.
    const QByteArray komut = "LISTEN \"" + m_kanal.toUtf8() + '"';
    if (!PQsendQuery(m_pg, komut.constData())) {
        baglantiKoptu();
        return;
    }
    m_okuma = new QSocketNotifier(qintptr(PQsocket(m_pg)), QSocketNotifier::Read, this);
    connect(m_okuma, &QSocketNotifier::activated, this, &CanliYayin::okunabilir);
}

void CanliYayin::okunabilir()
{
    if (!m_pg)
        return;
    if (!PQconsumeInput(m_pg) || PQstatus(m_pg) == CONNECTION_BAD) {
        baglantiKoptu();
        return;
    }
    while (!PQisBusy(m_pg)) {
        PGresult *r = PQgetResult(m_pg);
        if (!r)
            break;
        const ExecStatusType s = PQresultStatus(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK) {
            baglantiKoptu();
            return;
        }
        if (m_durum != Durum::Dinliyor) {
            m_durum = Durum::Dinliyor;
            // Whatever the others stored while nobody listened is read now.
            if (std::exchange(m_dahaOnceDinledi, true))
                for (Bildirici::Tur t : panoTurleri())
                    m_gelenler.append({t, QVariant()});
            emit dinlemeBasladi();
        }
    }
    bildirimleriAl();
}

void CanliYayin::bildirimleriAl()
{
    while (PGnotify *n = PQnotifies(m_pg)) {
        const QByteArray kanal(n->relname);
        const QByteArray metin(n->extra);
        PQfreemem(n);
        if (kanal != m_kanal.toUtf8())
            continue;
        const QJsonObject yuk = QJsonDocument::fromJson(metin).object();
        if (yuk.value(QStringLiteral("g")).toString() == m_gonderen)
            continue; // our own, given to our lists already
        bool tamam = false;
        const int tur =
            turlerEnumu().keyToValue(yuk.value(QStringLiteral("t")).toString().toLatin1(), &tamam);
        if (!tamam)
            continue; // a kind of a newer program: its lists are not ours
        QVariant anahtar;
        const QJsonValue k = yuk.value(QStringLiteral("k"));
        if (k.isDouble()) {
            const double d = k.toDouble();
            if (d == double(qint64(d)))
                anahtar = qint64(d) == int(d) ? QVariant(int(d)) : QVariant(qint64(d));
        } else if (k.isString()) {
            anahtar = k.toString();
        }
        m_gelenler.append({Bildirici::Tur(tur), anahtar});
    }
    if (!m_gelenler.isEmpty() && !m_dagitim.isActive())
        m_dagitim.start();
}

void CanliYayin::gelenleriDagit()
{
    const auto gelenler = std::exchange(m_gelenler, {});
    QList<QPair<Bildirici::Tur, QVariant>> tekler;
    QHash<int, int> sayilar;
    for (const auto &g : gelenler) {
        if (!tekler.contains(g))
            tekler.append(g);
        ++sayilar[int(g.first)];
    }
    QSet<int> hepsi; // kinds given once with "any row"
    m_aliniyor = true;
    for (const auto &[tur, anahtar] : std::as_const(tekler)) {
        if (sayilar.value(int(tur)) > kAnahtarSiniri || !anahtar.isValid()) {
            if (hepsi.contains(int(tur)))
                continue;
            hepsi.insert(int(tur));
            m_bildirici.bildir(tur);
            continue;
        }
        m_bildirici.bildir(tur, anahtar);
    }
    m_aliniyor = false;
}

void CanliYayin::baglantiKoptu()
{
    kapat();
    if (m_dinlemeIstendi)
        m_yenidenBaglan.start();
}

void CanliYayin::kapat()
{
    m_baglantiAdimi.stop();
    delete m_okuma;
    m_okuma = nullptr;
    if (m_pg)
        PQfinish(m_pg);
    m_pg = nullptr;
    m_durum = Durum::Kapali;
    m_beklenen = int(PGRES_POLLING_WRITING);
}

// ---- SQLite ----------------------------------------------------------------------------------

void CanliYayin::surumuYokla()
{
    const QSqlDatabase db = m_baglantilar.ana();
    if (!db.isOpen()) {
        m_sonSurum = -1;
        return;
    }
    // Raw query: a look at the database is no statement of the program's own.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next())
        return;
    const qint64 surum = q.value(0).toLongLong();
    q.finish();
    const bool degisti = m_sonSurum >= 0 && surum != m_sonSurum;
    m_sonSurum = surum;
    if (!degisti)
        return;
    m_aliniyor = true;
    for (Bildirici::Tur t : panoTurleri())
        m_bildirici.bildir(t);
    m_aliniyor = false;
}

} // namespace pedivo::data
