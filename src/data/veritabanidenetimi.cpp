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

// An object's SQL text as the comparison sees it: runs of blanks are one blank, none beside
// brackets and commas, letters in lower case and identifiers without their double quotes; the
// text inside single-quoted strings stays as it is. So a database written by a version that
// laid its statements out differently compares equal, while any other collation, constraint,
// default or column does not.
QString sqlBicimi(const QString &sql)
{
    auto ayirac = [](QChar c) {
        return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',') ||
               c == QLatin1Char(';');
    };
    QString o;
    o.reserve(sql.size());
    bool dizgide = false;
    bool bosluk = false;
    for (const QChar c : sql) {
        if (dizgide) {
            o += c;
            if (c == QLatin1Char('\''))
                dizgide = false;
            continue;
        }
        if (c.isSpace()) {
            bosluk = true;
            continue;
        }
        if (c == QLatin1Char('"'))
            continue;
        if (bosluk && !o.isEmpty() && !ayirac(o.back()) && !ayirac(c))
            o += QLatin1Char(' ');
        bosluk = false;
        o += c.toLower();
        if (c == QLatin1Char('\''))
            dizgide = true;
    }
    return o;
}

// Every object of the database as the engine keeps it in its schema table, the engine's own
// ones included: one line of type, name, table and SQL text each, sorted. Nothing is left out by
// its name, so an object hidden under a name of the engine's (a trigger called
// `sqlite_autoindex_…`, a `sqlite_stat1` table) is an object like any other.
QStringList nesneSatirlari(const Ham &h)
{
    QStringList l;
    for (const QStringList &n : h.satirlar("SELECT type, name, tbl_name, coalesce(sql, '') "
                                           "FROM sqlite_schema"))
        l << QStringLiteral("%1 %2 (%3): %4").arg(n.at(0), n.at(1), n.at(2), sqlBicimi(n.at(3)));
    l.sort();
    return l;
}

// The tables (with their columns and foreign keys) and indexes (with their key columns,
// collations and order) of a database, one line each, as the engine reads them: what the
// comparison tells the user when a table or an index differs.
QStringList semaSatirlari(const Ham &h)
{
    QStringList l;
    const auto nesneler = h.satirlar("SELECT type, name, tbl_name FROM sqlite_schema "
                                     "WHERE type IN ('table', 'index') ORDER BY type, name");
    for (const QStringList &n : nesneler) {
        const QString &tur = n.at(0), &ad = n.at(1), &tablo = n.at(2);
        if (tur == QLatin1String("table")) {
            for (const QStringList &s : h.satirlar(
                     "SELECT name, upper(type), \"notnull\", coalesce(dflt_value, ''), pk, hidden "
                     "FROM pragma_table_xinfo(?1) ORDER BY cid",
                     {ad}))
                l << QStringLiteral("tablo %1: sütun %2 %3 notnull=%4 öntanım=%5 pk=%6 gizli=%7")
                         .arg(ad, s.at(0), s.at(1), s.at(2), s.at(3), s.at(4), s.at(5));
            for (const QStringList &s :
                 h.satirlar("SELECT \"table\", coalesce(\"from\", ''), coalesce(\"to\", ''), "
                            "on_update, on_delete FROM pragma_foreign_key_list(?1) "
                            "ORDER BY id, seq",
                            {ad}))
                l << QStringLiteral("tablo %1: dış anahtar %3 -> %2.%4 (%5, %6)")
                         .arg(ad, s.at(0), s.at(1), s.at(2), s.at(3), s.at(4));
        } else {
            const auto bilgi = h.satirlar("SELECT \"unique\", partial FROM pragma_index_list(?1) "
                                          "WHERE name = ?2",
                                          {tablo, ad});
            QStringList sutunlar;
            for (const QStringList &s :
                 h.satirlar("SELECT coalesce(name, '<ifade>'), \"desc\", coalesce(coll, '') "
                            "FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno",
                            {ad})) {
                QString sutun = s.at(0);
                if (s.at(2).compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
                    sutun += QStringLiteral(" COLLATE ") + s.at(2);
                if (s.at(1) == QLatin1String("1"))
                    sutun += QStringLiteral(" DESC");
                sutunlar << sutun;
            }
            l << QStringLiteral("indeks %1 (%2: %3)%4%5")
                     .arg(ad, tablo, sutunlar.join(QStringLiteral(", ")),
                          bilgi.value(0).value(0) == QLatin1String("1")
                              ? QStringLiteral(" benzersiz")
                              : QString(),
                          bilgi.value(0).value(1) == QLatin1String("1") ? QStringLiteral(" kısmi")
                                                                        : QString());
        }
    }
    l.sort();
    return l;
}

// What the program makes at one version: the readable lines and the objects.
struct Sema {
    QStringList satirlar;
    QStringList nesneler;
};

Sema beklenen(Dosya dosya, int surum)
{
    static QMutex kilit;
    QMutexLocker tut(&kilit);
    static QMap<QPair<int, int>, Sema> onbellek;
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
    const Sema sonuc{semaSatirlari(h), nesneSatirlari(h)};
    onbellek.insert(anahtar, sonuc);
    return sonuc;
}

} // namespace

QStringList VeritabaniDenetimi::beklenenSema(Dosya dosya, int surum)
{
    return beklenen(dosya, surum).satirlar;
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
    QStringList bulunan;
    QStringList bulunanNesneler;
    int surum = 0;
    QString gunluk;
    try {
        surum = h.satirlar("PRAGMA user_version").value(0).value(0).toInt();
        gunluk = h.satirlar("PRAGMA journal_mode").value(0).value(0).toLower();
        bulunan = semaSatirlari(h);
        bulunanNesneler = nesneSatirlari(h);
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

    const Sema program = data::beklenen(dosya, surum);
    const QStringList &beklenen = program.satirlar;
    QStringList farklar;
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

    // Then every object whole, by its SQL text (a constraint, a collation, a trigger or view of
    // its own, an object under one of the engine's names). A table or index whose columns
    // already differ, and the objects of a table missing or too many, are not named twice.
    auto turAd = [](const QString &satir) { return satir.section(QLatin1Char(' '), 0, 1); };
    auto tablosu = [](const QString &satir) {
        return satir.section(QStringLiteral(" ("), 1).section(QStringLiteral("): "), 0, 0);
    };
    const bool yapiFarkli = !farklar.isEmpty();
    const QSet<QString> tabloFarki = (bTablolar - vTablolar) + (vTablolar - bTablolar);
    auto anlatildi = [&](const QString &satir) {
        const QString ta = turAd(satir);
        return tabloFarki.contains(tablosu(satir)) ||
               (yapiFarkli &&
                (ta.startsWith(QLatin1String("table ")) || ta.startsWith(QLatin1String("index "))));
    };
    QMultiMap<QString, QString> fazlaSatirlar, eksikSatirlar;
    {
        QStringList e = program.nesneler;
        for (const QString &s : bulunanNesneler)
            if (!e.removeOne(s))
                fazlaSatirlar.insert(turAd(s), s);
        for (const QString &s : e)
            eksikSatirlar.insert(turAd(s), s);
    }
    for (const QString &ta : fazlaSatirlar.uniqueKeys())
        if (!anlatildi(fazlaSatirlar.value(ta)))
            farklar << (eksikSatirlar.contains(ta) ? tr("farklı tanım: %1").arg(ta)
                                                   : tr("fazla nesne: %1").arg(ta));
    for (const QString &ta : eksikSatirlar.uniqueKeys())
        if (!fazlaSatirlar.contains(ta) && !anlatildi(eksikSatirlar.value(ta)))
            farklar << tr("eksik nesne: %1").arg(ta);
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
    if (satir != QStringList{QStringLiteral("ok")}) {
        // A damaged file gives a line per damaged page: the first few say enough.
        const int n = int(satir.size());
        if (n > 3) {
            satir = satir.mid(0, 3);
            satir << tr("... ve %1 sorun daha").arg(n - 3);
        }
        throw VeriHatasi(
            kYer, tr("\"%1\" veritabanı bozuk: %2").arg(ad, satir.join(QStringLiteral("; "))));
    }
}

} // namespace pedivo::data
