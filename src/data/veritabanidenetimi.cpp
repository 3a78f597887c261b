#include "data/veritabanidenetimi.h"

#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QSet>

#include <sqlite3.h>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::VeritabaniDenetimi", s);
}

const QString kYer = QStringLiteral("veritabanı denetimi");

// A raw connection of the engine, closed at the end of the scope.
class Ham {
public:
    Ham(const QString &yol, bool bellek)
    {
        const int bayrak = bellek ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY
                                  : SQLITE_OPEN_READONLY;
        const QByteArray y = bellek ? QByteArray(":memory:") : QFile::encodeName(yol);
        m_sonuc = sqlite3_open_v2(y.constData(), &m_db, bayrak | SQLITE_OPEN_NOMUTEX, nullptr);
        if (m_db) {
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
            sqlite3_busy_timeout(m_db, 5000);
        }
    }
    ~Ham() { sqlite3_close_v2(m_db); }
    bool acik() const { return m_sonuc == SQLITE_OK; }
    QString hata() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : tr("bellek yok");
    }
    sqlite3 *db() const { return m_db; }

    // Runs `sql` with text parameters; every row's columns as texts.
    QList<QStringList> satirlar(const char *sql, const QStringList &degerler = {}) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw VeriHatasi(kYer, hata(), QString::fromUtf8(sql));
        QList<QByteArray> tutulan;
        for (int i = 0; i < degerler.size(); ++i) {
            tutulan << degerler.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, tutulan.last().constData(), int(tutulan.last().size()),
                              SQLITE_STATIC);
        }
        QList<QStringList> l;
        int r;
        while ((r = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList s;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                s << (t ? QString::fromUtf8(t) : QString());
            }
            l << s;
        }
        sqlite3_finalize(st);
        if (r != SQLITE_DONE)
            throw VeriHatasi(kYer, hata(), QString::fromUtf8(sql));
        return l;
    }
    void calistir(const QString &sql) const
    {
        char *hataMetni = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &hataMetni) !=
            SQLITE_OK) {
            const QString h = QString::fromUtf8(hataMetni ? hataMetni : "");
            sqlite3_free(hataMetni);
            throw VeriHatasi(kYer, h, sql);
        }
    }

private:
    sqlite3 *m_db = nullptr;
    int m_sonuc = SQLITE_ERROR;
};

quint32 be32(const QByteArray &b, int i)
{
    return (quint32(quint8(b[i])) << 24) | (quint32(quint8(b[i + 1])) << 16) |
           (quint32(quint8(b[i + 2])) << 8) | quint32(quint8(b[i + 3]));
}

// The triggers the schema itself makes, as semaSatirlari() writes them.
QSet<QString> semaTetikleri()
{
    static const QSet<QString> t = [] {
        QSet<QString> s;
        for (const QString &satir : VeritabaniDenetimi::beklenenSema(Dosya::Ana, sema::kSurum))
            if (satir.startsWith(QLatin1String("tetik ")))
                s.insert(satir);
        return s;
    }();
    return t;
}

// The tables (with their columns) and indexes of a database, one line each. Engine-internal
// tables (sqlite_sequence of AUTOINCREMENT, sqlite_stat*) are left out.
QStringList semaSatirlari(const Ham &h, QStringList *fazlaNesneler)
{
    QStringList l;
    const auto nesneler = h.satirlar("SELECT type, name, tbl_name, coalesce(sql, '') FROM "
                                     "sqlite_schema WHERE name "
                                     "NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                     "ORDER BY type, name");
    for (const QStringList &n : nesneler) {
        const QString &tur = n.at(0), &ad = n.at(1), &tablo = n.at(2);
        if (tur == QLatin1String("table")) {
            for (const QStringList &s : h.satirlar(
                     "SELECT name, upper(type), \"notnull\", coalesce(dflt_value, ''), pk, hidden "
                     "FROM pragma_table_xinfo(?1) ORDER BY cid",
                     {ad}))
                l << QStringLiteral("tablo %1: sütun %2 %3 notnull=%4 öntanım=%5 pk=%6 gizli=%7")
                         .arg(ad, s.at(0), s.at(1), s.at(2), s.at(3), s.at(4), s.at(5));
        } else if (tur == QLatin1String("index")) {
            const auto bilgi = h.satirlar("SELECT \"unique\", partial FROM pragma_index_list(?1) "
                                          "WHERE name = ?2",
                                          {tablo, ad});
            QStringList sutunlar;
            for (const QStringList &s : h.satirlar(
                     "SELECT coalesce(name, '<ifade>') FROM pragma_index_info(?1) ORDER BY seqno",
                     {ad}))
                sutunlar << s.at(0);
            l << QStringLiteral("indeks %1 (%2: %3)%4%5")
                     .arg(ad, tablo, sutunlar.join(QStringLiteral(", ")),
                          bilgi.value(0).value(0) == QLatin1String("1")
                              ? QStringLiteral(" benzersiz")
                              : QString(),
                          bilgi.value(0).value(1) == QLatin1String("1") ? QStringLiteral(" kısmi")
                                                                        : QString());
        } else if (tur == QLatin1String("trigger") &&
                   (!fazlaNesneler ||
                    semaTetikleri().contains(
                        QStringLiteral("tetik %1 (%2: %3)").arg(ad, tablo, n.at(3))))) {
            // The schema's own triggers (those of the register's name index), word for word;
            // any other trigger is an object too many.
            l << QStringLiteral("tetik %1 (%2: %3)").arg(ad, tablo, n.at(3));
        } else if (fazlaNesneler) {
            *fazlaNesneler << QStringLiteral("%1 %2").arg(tur, ad);
        }
    }
    // Objects with engine-internal names other than the ones the engine makes itself.
    for (const QStringList &n :
         h.satirlar("SELECT type, name FROM sqlite_schema WHERE name LIKE 'sqlite\\_%' ESCAPE '\\' "
                    "AND name NOT IN ('sqlite_sequence', 'sqlite_stat1', 'sqlite_stat4') "
                    "AND name NOT LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\'"))
        if (fazlaNesneler)
            *fazlaNesneler << QStringLiteral("%1 %2").arg(n.at(0), n.at(1));
    l.sort();
    return l;
}

} // namespace

QStringList VeritabaniDenetimi::beklenenSema(Dosya dosya, int surum)
{
    static QMutex kilit;
    QMutexLocker tut(&kilit);
    static QMap<QPair<int, int>, QStringList> onbellek;
    const auto anahtar = qMakePair(int(dosya), surum);
    if (const auto i = onbellek.constFind(anahtar); i != onbellek.constEnd())
        return *i;
    Ham h({}, true);
    if (!h.acik())
        throw VeriHatasi(kYer, h.hata());
    // Built the way the migrations build it: version 1, then each later version's additions.
    for (int s = 1; s <= surum; ++s)
        for (const QString &komut : sema::ddl(Motor::SQLite, dosya, s))
            h.calistir(komut);
    const QStringList l = semaSatirlari(h, nullptr);
    onbellek.insert(anahtar, l);
    return l;
}

void VeritabaniDenetimi::denetle(const QString &yol, const QString &ad, Dosya dosya,
                                 Butunluk butunluk)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw VeriHatasi(kYer, tr("\"%1\" okunamadı: %2").arg(ad, f.errorString()));
    const QByteArray bas = f.read(100);
    const qint64 boyut = f.size();
    f.close();
    if (bas.size() < 100 || !bas.startsWith(QByteArray("SQLite format 3\0", 16)))
        throw VeriHatasi(
            kYer, tr("\"%1\" programın bir veritabanı değil (SQLite dosyası değil).").arg(ad));
    if (bas.at(18) != 1 || bas.at(19) != 1)
        throw VeriHatasi(kYer,
                         tr("\"%1\" WAL kipinde yazılmış; program yalnız DELETE günlük kipindeki "
                            "veritabanlarını kabul eder.")
                             .arg(ad));
    const quint32 sayfaBoyu = ((quint32(quint8(bas[16])) << 8) | quint8(bas[17])) == 1
                                  ? 65536u
                                  : ((quint32(quint8(bas[16])) << 8) | quint8(bas[17]));
    // The page count in the header is valid when the change counter matches its copy.
    if (be32(bas, 24) == be32(bas, 92) && be32(bas, 28) > 0) {
        const qint64 beklenen = qint64(be32(bas, 28)) * sayfaBoyu;
        if (boyut != beklenen)
            throw VeriHatasi(kYer, tr("\"%1\" bozuk: dosya %2 bayt, veritabanı %3 bayt; sonunda "
                                      "veritabanına ait olmayan veri var.")
                                       .arg(ad)
                                       .arg(boyut)
                                       .arg(beklenen));
    }

    // A journal left by a crash (a live file) is rolled back first, as any connection would;
    // the read-only check could not.
    if (QFileInfo::exists(yol + QStringLiteral("-journal"))) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(yol).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }
    Ham h(yol, false);
    if (!h.acik())
        throw VeriHatasi(kYer, tr("\"%1\" açılamadı: %2").arg(ad, h.hata()));
    QStringList fazla;
    QStringList bulunan;
    int surum = 0;
    QString gunluk;
    try {
        surum = h.satirlar("PRAGMA user_version").value(0).value(0).toInt();
        gunluk = h.satirlar("PRAGMA journal_mode").value(0).value(0).toLower();
        bulunan = semaSatirlari(h, &fazla);
    } catch (const VeriHatasi &e) {
        throw VeriHatasi(kYer, tr("\"%1\" okunamadı: %2").arg(ad, e.motorMesaji()));
    }
    if (surum < 1)
        throw VeriHatasi(kYer, tr("\"%1\" programın bir veritabanı değil.").arg(ad));
    if (surum > sema::kSurum)
        throw VeriHatasi(kYer, tr("\"%1\" programın daha yeni bir sürümüyle yazılmış (sürüm %2); "
                                  "programı güncelleyin.")
                                   .arg(ad)
                                   .arg(surum));
    if (gunluk != QLatin1String("delete"))
        throw VeriHatasi(kYer,
                         tr("\"%1\" %2 günlük kipinde; program yalnız DELETE kipini kabul eder.")
                             .arg(ad, gunluk));

    const QStringList beklenen = beklenenSema(dosya, surum);
    QStringList farklar;
    for (const QString &n : fazla)
        farklar << tr("fazla nesne: %1").arg(n);
    // Whole tables first, then the columns and indexes of the tables both have.
    auto tabloAdi = [](const QString &satir) {
        return satir.startsWith(QLatin1String("tablo "))
                   ? satir.mid(6).section(QLatin1Char(':'), 0, 0)
                   : satir.section(QLatin1Char('('), 1).section(QLatin1Char(':'), 0, 0);
    };
    QSet<QString> bTablolar, vTablolar;
    for (const QString &s : beklenen)
        bTablolar.insert(tabloAdi(s));
    for (const QString &s : bulunan)
        vTablolar.insert(tabloAdi(s));
    QStringList eksikTablolar = (bTablolar - vTablolar).values();
    QStringList fazlaTablolar = (vTablolar - bTablolar).values();
    eksikTablolar.sort();
    fazlaTablolar.sort();
    if (!eksikTablolar.isEmpty())
        farklar << tr("eksik tablo: %1").arg(eksikTablolar.join(QStringLiteral(", ")));
    if (!fazlaTablolar.isEmpty())
        farklar << tr("fazla tablo: %1").arg(fazlaTablolar.join(QStringLiteral(", ")));
    const QSet<QString> b(beklenen.cbegin(), beklenen.cend());
    const QSet<QString> v(bulunan.cbegin(), bulunan.cend());
    for (const QString &s : bulunan)
        if (!b.contains(s) && bTablolar.contains(tabloAdi(s)))
            farklar << tr("fazla ya da farklı: %1").arg(s);
    for (const QString &s : beklenen)
        if (!v.contains(s) && vTablolar.contains(tabloAdi(s)))
            farklar << tr("eksik: %1").arg(s);
    if (!farklar.isEmpty()) {
        const int n = int(farklar.size());
        if (n > 6) {
            farklar = farklar.mid(0, 6);
            farklar << tr("... ve %1 fark daha").arg(n - 6);
        }
        throw VeriHatasi(kYer, tr("\"%1\" programın veritabanı yapısına uymuyor:\n%2")
                                   .arg(ad, farklar.join(QLatin1Char('\n'))));
    }

    if (butunluk == Butunluk::Yok)
        return;
    QList<QStringList> sonuc;
    try {
        sonuc = h.satirlar(butunluk == Butunluk::Tam ? "PRAGMA integrity_check(20)"
                                                     : "PRAGMA quick_check(20)");
    } catch (const VeriHatasi &e) {
        throw VeriHatasi(kYer, tr("\"%1\" bozuk: %2").arg(ad, e.motorMesaji()));
    }
    QStringList satir;
    for (const QStringList &s : sonuc)
        satir << s.value(0);
    if (satir != QStringList{QStringLiteral("ok")})
        throw VeriHatasi(
            kYer, tr("\"%1\" veritabanı bozuk: %2").arg(ad, satir.join(QStringLiteral("; "))));
}

} // namespace pedivo::data
