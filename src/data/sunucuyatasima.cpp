/*
 * Copies a practice's SQLite files into PostgreSQL schemas, one schema per file, and writes the
 * server into the practice's settings once every schema matches its file. tasi() checks the
 * sources, takes the practice's exclusive file lock and opens each file read-only inside one read
 * transaction. On the server it first puts back what an unfinished move of this practice left,
 * then refuses target schemas that hold data. It commits a mark table into each schema with that
 * schema's state before the move. Each schema is then created or upgraded, filled by Kopyalayici
 * and compared through tabloOzeti(), all in a transaction of its own. On failure geriAl() uses the
 * marks to restore the schemas over a new connection.
 */
#include "data/sunucuyatasima.h"

#include "data/baglantisinamasi.h"
#include "data/islem.h"
#include "data/pratikkilidi.h"
#include "data/satirsayaci.h"
#include "data/semagocu.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace pedivo::data {

namespace {

// All texts of this file are translated under the SunucuyaTasima context, whatever function they
// come from.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::SunucuyaTasima", s);
}

// The place label for every Sorgu and VeriHatasi here, so errors of the move are reported under
// one name.
const QString kYer = QStringLiteral("sunucuya taşıma");

const Sutun *anahtar(const Tablo &t)
{
    // The first OtomatikSayi column counts as the table's key. With none, callers copy without
    // ORDER BY and compare the rows without regard to order.
    for (const Sutun &s : t.sutunlar)
        if (s.tur == SutunTuru::OtomatikSayi)
            return &s;
    return nullptr;
}

// One value as both engines' rows are compared: a type mark, the value's own bytes with their
// length, a closing mark, so that no two different rows give the same bytes.
void normallestir(QByteArray &satir, const QVariant &v, SutunTuru tur)
{
    if (v.isNull()) {
        // A null has no length part, so it never matches an empty text, which gives T0:; instead.
        satir += "N;";
        return;
    }
    // The length prefix fixes each value's boundary. The texts "a;" and "b" give T2:a;;T1:b; while
    // "a" and ";b" give T1:a;T2:;b;.
    auto uzunluklu = [&](char isaret, const QByteArray &b) {
        satir += isaret;
        satir += QByteArray::number(b.size());
        satir += ':';
        satir += b;
        satir += ';';
    };
    switch (tur) {
    case SutunTuru::OtomatikSayi:
    case SutunTuru::Tamsayi:
    case SutunTuru::KisaTamsayi:
        satir += 'I';
        // Integers are written as 64-bit decimals, so the same number read with different integer
        // types by the two engines gives the same bytes, e.g. I5;.
        satir += QByteArray::number(v.toLongLong());
        satir += ';';
        return;
    case SutunTuru::Ondalik:
        satir += 'D';
        // Seventeen significant digits are enough to tell any two distinct doubles apart, so any
        // difference in the stored value shows in the text.
        satir += QByteArray::number(v.toDouble(), 'g', 17);
        satir += ';';
        return;
    case SutunTuru::Ikili:
        uzunluklu('B', v.toByteArray());
        return;
    case SutunTuru::Metin:
    case SutunTuru::UzunMetin:
    case SutunTuru::TarihSaat:
        // Both engines deliver dates as text (the server's through to_char in sutunListesi()), so
        // dates compare as UTF-8 text like other texts.
        uzunluklu('T', v.toString().toUtf8());
        return;
    }
}

// The value read from SQLite as the server's column takes it.
QVariant baglanacak(const QVariant &v, SutunTuru tur)
{
    // A null is returned as a QVariant with no type, so the insert binds NULL whatever the
    // column's type.
    if (v.isNull())
        return QVariant();
    switch (tur) {
    case SutunTuru::OtomatikSayi:
    case SutunTuru::Tamsayi:
    case SutunTuru::KisaTamsayi:
        return v.toLongLong();
    case SutunTuru::Ondalik:
        return v.toDouble();
    case SutunTuru::Ikili:
        return v.toByteArray();
    default:
        return v.toString();
    }
}

QString tabloAdi(const QString &sema, const Tablo &t)
{
    // An empty schema gives the plain name, which is how the SQLite side is addressed.
    return sema.isEmpty() ? t.ad : sema + QLatin1Char('.') + t.ad;
}

QString sutunListesi(Motor motor, const Tablo &t, bool okumaIcin)
{
    QStringList l;
    for (const Sutun &s : t.sutunlar) {
        const QString ad = sema::tanimlayici(motor, s.ad);
        // Dates are compared as the text SQLite stores, never through the time zone.
        if (okumaIcin && motor == Motor::PostgreSQL && s.tur == SutunTuru::TarihSaat)
            l << QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(ad);
        else
            l << ad;
    }
    return l.join(QStringLiteral(", "));
}

// A connection of its own to one SQLite file, read-only, removed when the object goes.
class SqliteOkuyucu {
public:
    // A UUID name keeps each reader's connection apart from every other connection in the process.
    explicit SqliteOkuyucu(const QString &yol)
        : m_ad(QStringLiteral("tasima-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlError hata;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ad);
            db.setDatabaseName(yol);
            // The file is opened read-only, so the move can never change it. A busy file is
            // retried for up to five seconds before a statement fails.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
            // On success the handle goes out of scope here. On failure it is released in this
            // inner block before removeDatabase() runs.
            if (db.open())
                return;
            hata = db.lastError();
        }
        QSqlDatabase::removeDatabase(m_ad);
        throw VeriHatasi::sorgudan(kYer, hata, yol);
    }
    ~SqliteOkuyucu()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_ad, false);
            if (db.isOpen()) {
                // Ends the read transaction that tasi() began with BEGIN. On a connection that
                // never began one, the statement simply fails and nothing else happens.
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_ad);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_ad, false); }

private:
    QString m_ad;
};

// A target schema's state before the move. hedefiDenetle() notes it, or yarimTasimayiBul() reads
// it back from a mark, and semayiGeriAl() restores from it.
struct Hedef {
    SunucuyaTasima::Kaynak kaynak;
    bool semaVardi = false; // the schema was there before the move
    int surum = 0;          // the schema's version before the move
    bool isaretli = false;  // this move's mark is committed in the schema
};

bool semaVar(const QSqlDatabase &db, const QString &sema)
{
    return Sorgu(db, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = :n"))
               .bagla(QStringLiteral(":n"), sema)
               .tekDeger(kYer)
               .toInt() > 0;
}

bool tabloVar(const QSqlDatabase &db, const QString &nitelikliAd)
{
    // to_regclass gives NULL rather than an error for a missing table. The check therefore cannot
    // abort the server transaction it runs in.
    return Sorgu(db, QStringLiteral("SELECT to_regclass(:n) IS NOT NULL"))
        .bagla(QStringLiteral(":n"), nitelikliAd)
        .tekDeger(kYer)
        .toBool();
}

void aramaYolu(const QSqlDatabase &db, const QString &sema)
{
    // The schema name was checked; it cannot be a bound value here.
    calistir(db, QStringLiteral("SET search_path TO %1").arg(sema), kYer);
}

// Refuses a target schema that holds anything; notes what is there.
void hedefiDenetle(const QSqlDatabase &db, Hedef &h)
{
    const QString &sema = h.kaynak.sema;
    h.semaVardi = semaVar(db, sema);
    if (!h.semaVardi)
        return;
    // Checked before anything is written, so a schema the user may not write fails with a plain
    // message rather than at the first CREATE.
    if (!Sorgu(db, QStringLiteral("SELECT has_schema_privilege(:n, 'USAGE') AND "
                                  "has_schema_privilege(:n2, 'CREATE')"))
             .bagla(QStringLiteral(":n"), sema)
             .bagla(QStringLiteral(":n2"), sema)
             .tekDeger(kYer)
             .toBool())
        throw VeriHatasi(kYer, tr("Sunucudaki \"%1\" şemasına yazma yetkiniz yok.").arg(sema));
    aramaYolu(db, sema);
    // The version is read through the search_path just set, so it comes from this schema's own
    // tables.
    h.surum = SemaGocu::surum(db);
    if (h.surum > sema::kSurum)
        throw VeriHatasi(kYer, tr("Sunucudaki \"%1\" şeması programın daha yeni bir sürümüyle "
                                  "yazılmış (sürüm %2); taşıma yapılmadı.")
                                   .arg(sema)
                                   .arg(h.surum));
    // Version 0 in an existing schema means none of this program's tables are there. The schema is
    // accepted only if it has no table, partitioned table, view, materialized view or foreign
    // table at all.
    if (h.surum == 0) {
        const int nesne =
            Sorgu(db, QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON "
                                     "n.oid = c.relnamespace WHERE n.nspname = :n AND "
                                     "c.relkind IN ('r', 'p', 'v', 'm', 'f')"))
                .bagla(QStringLiteral(":n"), sema)
                .tekDeger(kYer)
                .toInt();
        if (nesne > 0)
            throw VeriHatasi(kYer, tr("Sunucudaki \"%1\" şemasında bu programa ait olmayan "
                                      "tablolar var; taşıma yapılmadı. Başka bir şema öneki "
                                      "seçin.")
                                       .arg(sema));
        return;
    }
    // In a schema of this program, tables that are not there are skipped. A single row in any
    // present table refuses the move, so data on the server is never overwritten.
    for (const Tablo &t : sema::tablolar(h.kaynak.dosya)) {
        const QString ad = tabloAdi(sema, t);
        if (!tabloVar(db, ad))
            continue;
        // The name is ours and checked; it cannot be a bound value here.
        const bool dolu = Sorgu(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(ad))
                              .tekDeger(kYer)
                              .toBool();
        if (dolu)
            throw VeriHatasi(kYer, tr("Sunucudaki \"%1\" şemasında zaten veri var (%2 tablosu); "
                                      "taşıma yapılmadı. Sunucudaki veriler silinmedi; başka bir "
                                      "şema öneki seçin ya da sunucudaki verileri kaldırın.")
                                       .arg(sema, t.ad));
    }
}

// The highest key SQLite has handed out for the table: its largest key, or the number SQLite
// keeps for AUTOINCREMENT if a later row was deleted.
qint64 enBuyukAnahtar(const QSqlDatabase &kaynak, const Tablo &t, const Sutun &k)
{
    // On an empty table max() is NULL, which toLongLong() turns into 0.
    qint64 enBuyuk = Sorgu(kaynak, QStringLiteral("SELECT max(%1) FROM %2").arg(k.ad, t.ad))
                         .tekDeger(kYer)
                         .toLongLong();
    // sqlite_sequence exists only in a file where some table uses AUTOINCREMENT, so its presence
    // is checked before it is read.
    const bool sayacVar =
        Sorgu(kaynak, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                     "'sqlite_sequence'"))
            .tekDeger(kYer)
            .toInt() > 0;
    // For example, with keys up to 40 still present and rows 41 to 45 deleted, max gives 40 and
    // seq gives 45. The server then goes on from 46, so no deleted key is handed out again.
    if (sayacVar)
        enBuyuk =
            std::max(enBuyuk, Sorgu(kaynak, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE "
                                                           "name = :t"))
                                  .bagla(QStringLiteral(":t"), t.ad)
                                  .tekDeger(kYer)
                                  .toLongLong());
    return enBuyuk;
}

// Copies one table from a SQLite connection into a server schema using multi-row INSERTs. It keeps
// one prepared Sorgu per batch size, then moves the table's identity past every key SQLite used.
class Kopyalayici {
public:
    Kopyalayici(const QSqlDatabase &kaynak, const QSqlDatabase &hedef, const Tablo &t,
                const QString &sema)
        : m_kaynak(kaynak), m_hedef(hedef), m_t(t), m_sema(sema)
    {
        // Statements stay under PostgreSQL's limit of bound values and a few megabytes.
        m_enCokSatir = std::max<int>(1, 4000 / int(t.sutunlar.size()));
    }

    template <typename F> void kopyala(F &&ilerle)
    {
        const Sutun *k = anahtar(m_t);
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(sutunListesi(Motor::SQLite, m_t, false), m_t.ad);
        // Without a key the rows come in SQLite's own order. The comparison handles that case
        // separately.
        if (k)
            sql += QStringLiteral(" ORDER BY ") + k->ad;
        Sorgu oku(m_kaynak, sql);
        oku.calistir(kYer);
        const int n = int(m_t.sutunlar.size());
        QList<QVariant> bekleyen;
        qint64 bayt = 0;
        constexpr qint64 kEnCokBayt = 8 * 1024 * 1024;
        auto bosalt = [&] {
            if (bekleyen.isEmpty())
                return;
            const int satir = int(bekleyen.size() / n);
            // Full batches all have m_enCokSatir rows and reuse one cached statement. Only the
            // last batch, and any cut early by the byte limit, need statements of other sizes.
            Sorgu &yaz = ekleme(satir);
            for (int i = 0; i < bekleyen.size(); ++i)
                yaz.bagla(QStringLiteral(":d%1").arg(i), bekleyen.at(i));
            yaz.calistir(kYer);
            // Progress is reported after each written batch. An exception from the callback
            // therefore stops the copy between batches, inside the caller's transaction.
            ilerle(satir);
            bekleyen.clear();
            bayt = 0;
        };
        while (oku.sonraki()) {
            for (int i = 0; i < n; ++i) {
                const QVariant v = baglanacak(oku.deger(i), m_t.sutunlar.at(i).tur);
                // The size is estimated from byte arrays by length and texts at two bytes per
                // UTF-16 unit, with numbers not counted. A batch is written at 8 MiB even before
                // the row limit is reached.
                if (v.typeId() == QMetaType::QByteArray)
                    bayt += v.toByteArray().size();
                else if (v.typeId() == QMetaType::QString)
                    bayt += v.toString().size() * 2;
                bekleyen << v;
            }
            if (bekleyen.size() / n >= m_enCokSatir || bayt >= kEnCokBayt)
                bosalt();
        }
        bosalt();

        if (k) {
            // The server's identity goes on after the keys SQLite used.
            const qint64 son = enBuyukAnahtar(m_kaynak, m_t, *k);
            // setval with the flag true makes the next value one past the given value. With son 45
            // the next key is 46. With son 0 the sequence is set to 1 with the flag false, so the
            // next key is 1.
            Sorgu(m_hedef, QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :s), :v, "
                                          ":c)"))
                .bagla(QStringLiteral(":t"), tabloAdi(m_sema, m_t))
                .bagla(QStringLiteral(":s"), sema::motordakiAd(Motor::PostgreSQL, k->ad))
                .bagla(QStringLiteral(":v"), std::max<qint64>(son, 1))
                .bagla(QStringLiteral(":c"), son > 0)
                .calistir(kYer);
        }
    }

private:
    Sorgu &ekleme(int satir)
    {
        // Statements are cached by row count in a map that owns them. The returned reference stays
        // valid because std::map never moves its elements.
        auto it = m_eklemeler.find(satir);
        if (it != m_eklemeler.end())
            return *it->second;
        const int n = int(m_t.sutunlar.size());
        QStringList satirlar;
        for (int r = 0; r < satir; ++r) {
            QStringList yerler;
            for (int c = 0; c < n; ++c)
                yerler << QStringLiteral(":d%1").arg(r * n + c);
            satirlar << QLatin1Char('(') + yerler.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(tabloAdi(m_sema, m_t), sutunListesi(Motor::PostgreSQL, m_t, false),
                     satirlar.join(QStringLiteral(", ")));
        auto s = std::make_unique<Sorgu>(m_hedef, sql);
        return *m_eklemeler.emplace(satir, std::move(s)).first->second;
    }

    QSqlDatabase m_kaynak, m_hedef;
    // Held by reference, so the Tablo must outlive the copier.
    const Tablo &m_t;
    QString m_sema;
    int m_enCokSatir = 1;
    std::map<int, std::unique_ptr<Sorgu>> m_eklemeler;
};

// Puts one target schema back as it was before the move: a schema the move created goes; in a
// schema that was there, the program's tables go again (they were not there) or are emptied
// (they were, empty), and the mark goes.
void semayiGeriAl(const QSqlDatabase &db, const Hedef &h)
{
    // Everything here happens in one transaction. If it fails, this attempt leaves the schema and
    // its mark as they were, and a later run can try again.
    Islem islem(db, kYer);
    const QString &sema = h.kaynak.sema;
    if (!h.semaVardi) {
        // The move created this schema, so everything in it, the mark included, is dropped at
        // once.
        calistir(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sema), kYer);
        islem.onayla();
        return;
    }
    // The schema existed but held none of this program's tables. They are dropped, along with
    // SatirSayaci's objects for the main file, and the schema's comment is cleared.
    if (h.surum == 0) {
        for (const Tablo &t : sema::tablolar(h.kaynak.dosya))
            calistir(db, QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(tabloAdi(sema, t)),
                     kYer);
        if (h.kaynak.dosya == Dosya::Ana)
            for (const QString &komut : SatirSayaci::kaldirmaKomutlari(sema))
                calistir(db, komut, kYer);
        calistir(db, QStringLiteral("COMMENT ON SCHEMA %1 IS NULL").arg(sema), kYer);
    } else {
        // An earlier version's schema: only the tables present are emptied. They are emptied in
        // one TRUNCATE, so foreign keys among them cannot block it, and their identities start
        // again.
        QStringList adlar;
        for (const Tablo &t : sema::tablolar(h.kaynak.dosya))
            if (tabloVar(db, tabloAdi(sema, t)))
                adlar << tabloAdi(sema, t);
        if (!adlar.isEmpty())
            calistir(db,
                     QStringLiteral("TRUNCATE %1 RESTART IDENTITY")
                         .arg(adlar.join(QStringLiteral(", "))),
                     kYer);
    }
    // The mark is dropped last, inside the same transaction, so it disappears only when the rest
    // of the restore commits.
    calistir(db,
             QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(sema, SunucuyaTasima::kIsaretTablosu),
             kYer);
    islem.onayla();
}

// Undoes what this run marked, over a connection of its own: the move's connection may be the
// one that broke. A lock the broken session still holds is not waited for long. True when every
// schema is as it was; otherwise the marks that stay let a later move finish the work.
bool geriAl(const BaglantiAyari &ayar, const QList<Hedef> &hedefler)
{
    // Nothing was marked, so this run changed nothing on the server and there is nothing to undo.
    if (std::none_of(hedefler.begin(), hedefler.end(), [](const Hedef &h) { return h.isaretli; }))
        return true;
    try {
        SunucuBaglantisi yeni(ayar, 15);
        const QSqlDatabase db = yeni.db();
        // lock_timeout stops a DROP or TRUNCATE from waiting long on a lock that the broken
        // session may still hold.
        calistir(db, QStringLiteral("SET lock_timeout = '15s'"), kYer);
        bool hepsi = true;
        for (const Hedef &h : hedefler) {
            if (!h.isaretli)
                continue;
            try {
                semayiGeriAl(db, h);
            } catch (const VeriHatasi &) {
                // One schema failing does not stop the others. Its mark stays, so a later move can
                // finish the work.
                hepsi = false;
            }
        }
        return hepsi;
    } catch (const VeriHatasi &) {
        // Not even a connection could be made, so every mark stays in place.
        return false;
    }
}

QString buMakine()
{
    // The host name identifies the machine in marks. Together with the folder it decides whether a
    // mark belongs to this practice.
    return QSysInfo::machineHostName();
}

// Reads the marks of unfinished moves in the target schemas. The marks of this practice (this
// machine and folder) fill `hedefler`' before-move state, so that their schemas can be put back;
// another practice's mark refuses the move.
std::optional<YarimTasima> yarimTasimayiBul(const QSqlDatabase &db, QList<Hedef> &hedefler,
                                            const QString &klasor)
{
    YarimTasima y;
    for (Hedef &h : hedefler) {
        const QString &sema = h.kaynak.sema;
        // Only schemas that have the mark table are read. A mark table with no row is passed over.
        if (!semaVar(db, sema) ||
            !tabloVar(db, sema + QLatin1Char('.') + SunucuyaTasima::kIsaretTablosu))
            continue;
        // The schema name was checked; it cannot be a bound value here.
        Sorgu s(db, QStringLiteral("SELECT makine, klasor, baslangic, sema_vardi, onceki_surum "
                                   "FROM %1.%2")
                        .arg(sema, SunucuyaTasima::kIsaretTablosu));
        s.calistir(kYer);
        if (!s.sonraki())
            continue;
        const QString makine = s.deger(0).toString();
        const QString kimin = s.deger(1).toString();
        const QString baslangic = s.deger(2).toString();
        // A mark from another machine or folder refuses the whole move before anything is written,
        // so another practice's unfinished data is never dropped.
        if (makine != buMakine() || kimin != klasor)
            throw VeriHatasi(kYer, tr("Sunucudaki \"%1\" şemasında başka bir muayenehanenin "
                                      "(%2 bilgisayarındaki %3 klasörü) %4 tarihinde başlayıp "
                                      "yarım kalan taşımasının verileri var; taşıma yapılmadı. "
                                      "Başka bir şema öneki seçin ya da o taşımayı o "
                                      "bilgisayardan yeniden başlatın.")
                                       .arg(sema, makine, kimin, baslangic));
        // The before-move state comes from the mark, not from the schema as it is now, which still
        // holds the unfinished move's tables.
        h.semaVardi = s.deger(3).toBool();
        h.surum = s.deger(4).toInt();
        h.isaretli = true;
        // When several schemas are marked, the last one's start time is shown. The check above
        // ensures they all share machine and folder.
        y.makine = makine;
        y.klasor = kimin;
        y.baslangic = baslangic;
        y.semalar << sema;
    }
    if (y.semalar.isEmpty())
        return std::nullopt;
    return y;
}

// Marks every target schema (making the ones that are not there) in one transaction of its own,
// committed before anything is copied.
void isaretle(const QSqlDatabase &db, QList<Hedef> &hedefler, const QString &klasor)
{
    // A local time text, used only for display in messages.
    const QString baslangic =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // All marks go in one transaction, so either every schema carries its mark or none does.
    // geriAl() therefore never meets a schema this run created without marking it.
    Islem islem(db, kYer);
    for (const Hedef &h : hedefler) {
        const QString &sema = h.kaynak.sema;
        // A schema created here has semaVardi false, so on failure semayiGeriAl() drops it whole.
        if (!h.semaVardi)
            calistir(db, QStringLiteral("CREATE SCHEMA %1").arg(sema), kYer);
        calistir(db,
                 QStringLiteral("CREATE TABLE %1.%2 (makine text NOT NULL, klasor text NOT NULL, "
                                "baslangic text NOT NULL, sema_vardi boolean NOT NULL, "
                                "onceki_surum integer NOT NULL)")
                     .arg(sema, SunucuyaTasima::kIsaretTablosu),
                 kYer);
        Sorgu(db, QStringLiteral("INSERT INTO %1.%2 VALUES (:m, :k, :b, :v, :s)")
                      .arg(sema, SunucuyaTasima::kIsaretTablosu))
            .bagla(QStringLiteral(":m"), buMakine())
            .bagla(QStringLiteral(":k"), klasor)
            .bagla(QStringLiteral(":b"), baslangic)
            .bagla(QStringLiteral(":v"), h.semaVardi)
            .bagla(QStringLiteral(":s"), h.surum)
            .calistir(kYer);
    }
    islem.onayla();
    // isaretli is set only after the commit. A failure before that left nothing on the server to
    // undo.
    for (Hedef &h : hedefler)
        h.isaretli = true;
}

} // namespace

const QString SunucuyaTasima::kIsaretTablosu = QStringLiteral("pedivo_tasima_isareti");

QString YarimTasima::aciklama() const
{
    // Shown to the user before YarimTasimaOnayi decides whether the leftovers may be dropped.
    return tr("Bu muayenehanenin %1 tarihinde %2 bilgisayarından başlayan bir sunucuya taşıması "
              "yarım kalmış; sunucudaki %3 şemalarında ondan kalan veriler var. Devam edilirse bu "
              "şemalar taşımadan önceki hallerine döndürülür (yarım kalan veriler silinir) ve "
              "taşıma baştan yapılır. Sunucudaki başka verilere dokunulmaz.")
        .arg(baslangic, makine, semalar.join(QStringLiteral(", ")));
}

QList<SunucuyaTasima::Kaynak> SunucuyaTasima::kaynaklar(const QString &klasor,
                                                        const BaglantiAyari &hedef)
{
    // The order matters, because tasi() pairs the n-th source with the n-th reader and target by
    // index. The order is Ana, the current Kasa, each yearly Kasa file in AnaData, then CekSenet.
    const QDir d(klasor);
    QList<Kaynak> l;
    const auto ekle = [&](Dosya dosya, const QString &kasaAdi) {
        l << Kaynak{dosya, kasaAdi, d.filePath(BaglantiAyari::goreliDosya(dosya, kasaAdi)),
                    hedef.semaAdi(dosya, kasaAdi)};
    };
    ekle(Dosya::Ana, QStringLiteral("Kasa"));
    ekle(Dosya::Kasa, QStringLiteral("Kasa"));
    // Only names of the form Kasa followed by four digits and .db are taken. A file Kasa1234.db
    // gives the cash book name Kasa1234.
    static const QRegularExpression yillik(QStringLiteral("^(Kasa\\d{4})\\.db$"));
    QStringList yillar;
    // The listing is sorted by name, so the yearly files come in ascending order.
    for (const QString &ad :
         QDir(d.filePath(QStringLiteral("AnaData"))).entryList(QDir::Files, QDir::Name)) {
        const auto m = yillik.match(ad);
        if (m.hasMatch())
            yillar << m.captured(1);
    }
    for (const QString &y : yillar)
        ekle(Dosya::Kasa, y);
    ekle(Dosya::CekSenet, QStringLiteral("Kasa"));
    return l;
}

QByteArray SunucuyaTasima::tabloOzeti(const QSqlDatabase &db, const Tablo &t, const QString &sema,
                                      qint64 *satirSayisi)
{
    // The connection's engine decides how identifiers are quoted and how dates are read. The same
    // function therefore hashes both the SQLite and the server side.
    const Motor motor = Lehce::motor(db);
    const Sutun *k = anahtar(t);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(sutunListesi(motor, t, true), tabloAdi(sema, t));
    if (k)
        sql += QStringLiteral(" ORDER BY ") + sema::tanimlayici(motor, k->ad);
    Sorgu s(db, sql);
    s.calistir(tr("karşılaştırma"));
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    QList<QByteArray> satirOzetleri;
    qint64 sayi = 0;
    QByteArray satir;
    const int n = int(t.sutunlar.size());
    while (s.sonraki()) {
        satir.clear();
        for (int i = 0; i < n; ++i)
            normallestir(satir, s.deger(i), t.sutunlar.at(i).tur);
        if (k) {
            // With a key, each row's bytes and a newline go into one running digest in key order,
            // so both order and content count.
            ozet.addData(satir);
            ozet.addData("\n");
        } else {
            // Without a key, each row is hashed on its own. Sorting the digests below removes any
            // dependence on order, while a duplicated row still counts once per copy.
            satirOzetleri << QCryptographicHash::hash(satir, QCryptographicHash::Sha256);
        }
        ++sayi;
    }
    // Without a key the engines return rows in orders of their own; the rows' digests in
    // byte order stand for them.
    std::sort(satirOzetleri.begin(), satirOzetleri.end());
    for (const QByteArray &o : satirOzetleri)
        ozet.addData(o);
    if (satirSayisi)
        *satirSayisi = sayi;
    // The hex text of the digest, compared by TabloKarsilastirmasi.
    return ozet.result().toHex();
}

TasimaSonucu SunucuyaTasima::tasi(const QString &klasor, BaglantiAyari hedefAyar,
                                  const Ilerleme &ilerleme,
                                  const YarimTasimaOnayi &yarimTasimaOnayi)
{
    // The settings are tied to this folder and to PostgreSQL whatever the caller passed, so schema
    // names follow from them.
    hedefAyar.klasor = klasor;
    hedefAyar.motor = Motor::PostgreSQL;
    const QList<Kaynak> kaynakList = kaynaklar(klasor, hedefAyar);
    for (const Kaynak &k : kaynakList) {
        // Schema names are later placed into statement text (SET search_path, CREATE SCHEMA, DROP
        // SCHEMA), so each one is checked first.
        if (!BaglantiAyari::guvenliAd(k.sema))
            throw VeriHatasi(kYer, tr("Geçersiz şema adı: %1. Şema öneki yalnız küçük İngilizce "
                                      "harf, rakam ve alt çizgi içerebilir.")
                                       .arg(k.sema));
        if (!QFileInfo(k.yol).isFile())
            throw VeriHatasi(kYer,
                             tr("Muayenehanenin veritabanı dosyası bulunamadı: %1").arg(k.yol));
    }

    // No other copy may write into the files while they are moved, nor open them before the
    // switch.
    const auto kilit = PratikKilidi::ozel(klasor, tr("Sunucuya taşıma"));

    // The files, read-only, each in one read transaction so that all is read as of one moment.
    QList<std::shared_ptr<SqliteOkuyucu>> okuyucular;
    // The total number of rows to copy across all files, the denominator of the progress reports.
    qint64 toplam = 0;
    for (const Kaynak &k : kaynakList) {
        auto o = std::make_shared<SqliteOkuyucu>(k.yol);
        const QSqlDatabase db = o->db();
        const int surum = Sorgu(db, QStringLiteral("PRAGMA user_version")).tekDeger(kYer).toInt();
        // Any version other than this program's refuses the move before the server is touched.
        if (surum != sema::kSurum)
            throw VeriHatasi(kYer, surum > sema::kSurum
                                       ? tr("%1 programın daha yeni bir sürümüyle yazılmış; "
                                            "önce programı güncelleyin.")
                                             .arg(k.yol)
                                       : tr("%1 programın eski bir sürümüyle yazılmış; "
                                            "muayenehaneyi önce bu sürümle bir kez açın.")
                                             .arg(k.yol));
        // BEGIN makes the counts below, the copy and the comparison read one snapshot of the file.
        // The reader's destructor ends it with ROLLBACK.
        calistir(db, QStringLiteral("BEGIN"), kYer);
        for (const Tablo &t : sema::tablolar(k.dosya))
            toplam += Sorgu(db, QStringLiteral("SELECT count(*) FROM %1").arg(t.ad))
                          .tekDeger(kYer)
                          .toLongLong();
        okuyucular << o;
    }

    SunucuBaglantisi sunucu(hedefAyar);
    const QSqlDatabase pg = sunucu.db();
    const QString klasorYolu = QDir(klasor).absolutePath();
    QList<Hedef> hedefler;
    for (const Kaynak &k : kaynakList) {
        Hedef h;
        h.kaynak = k;
        hedefler << h;
    }
    // What an unfinished move of this practice left is put back first, when the user agrees.
    if (const auto yarim = yarimTasimayiBul(pg, hedefler, klasorYolu)) {
        if (!yarimTasimaOnayi || !yarimTasimaOnayi(*yarim))
            throw VeriHatasi(kYer, tr("Yarım kalmış taşımanın sunucudaki verileri silinmedi; "
                                      "taşıma yapılmadı."));
        // lock_timeout limits waiting on locks that a dead session of the earlier run may still
        // hold. Each schema is restored in its own transaction, and the limit is lifted again
        // before the copy.
        calistir(pg, QStringLiteral("SET lock_timeout = '15s'"), kYer);
        for (const Hedef &h : hedefler)
            if (h.isaretli)
                semayiGeriAl(pg, h);
        calistir(pg, QStringLiteral("SET lock_timeout = 0"), kYer);
    }
    for (Hedef &h : hedefler) {
        // Every target is reset and checked anew, because the state read from the marks belonged
        // to the earlier run and those schemas were just restored.
        h = Hedef{h.kaynak};
        hedefiDenetle(pg, h);
    }

    TasimaSonucu sonuc;
    qint64 yapilan = 0;
    const auto bildir = [&](const QString &adim) {
        // A progress callback that returns false stops the move with an exception. It is undone
        // like any other failure.
        if (ilerleme && !ilerleme(adim, yapilan, toplam))
            throw VeriHatasi(kYer, tr("Taşıma durduruldu; sunucuya bir şey yazılmadı."));
    };
    try {
        // The marks are committed before any copy. From here on, an abort leaves a trace that
        // yarimTasimayiBul() finds on the next run.
        isaretle(pg, hedefler, klasorYolu);
        for (int i = 0; i < hedefler.size(); ++i) {
            Hedef &h = hedefler[i];
            const QSqlDatabase kaynak = okuyucular.at(i)->db();
            const QString &sema = h.kaynak.sema;
            // One transaction per schema: its migration, copy and comparison commit together. A
            // mismatch rolls back the schema's data along with them.
            Islem islem(pg, kYer);
            aramaYolu(pg, sema);
            // Version 0 gets the full schema, an older version is upgraded, and the current
            // version is used as it is.
            if (h.surum == 0)
                SemaGocu::olustur(pg, h.kaynak.dosya);
            else if (h.surum < sema::kSurum)
                SemaGocu::guncelle(pg, h.kaynak.dosya);
            for (const Tablo &t : sema::tablolar(h.kaynak.dosya)) {
                bildir(tr("%1.%2 kopyalanıyor").arg(sema, t.ad));
                Kopyalayici(kaynak, pg, t, sema).kopyala([&](int satir) {
                    yapilan += satir;
                    bildir(tr("%1.%2 kopyalanıyor").arg(sema, t.ad));
                });
            }
            QStringList farklar;
            for (const Tablo &t : sema::tablolar(h.kaynak.dosya)) {
                bildir(tr("%1.%2 karşılaştırılıyor").arg(sema, t.ad));
                TabloKarsilastirmasi c;
                c.sema = sema;
                c.tablo = t.ad;
                // The source is read with an empty schema and its own engine's column list. Both
                // sides go through the same normalisation, so a difference means a differing value
                // or a differing row count.
                c.kaynakOzet = tabloOzeti(kaynak, t, {}, &c.kaynakSatir);
                c.hedefOzet = tabloOzeti(pg, t, sema, &c.hedefSatir);
                if (!c.esitMi())
                    farklar << tr("%1 (dosyada %2 satır, sunucuda %3)")
                                   .arg(t.ad)
                                   .arg(c.kaynakSatir)
                                   .arg(c.hedefSatir);
                sonuc.tablolar << c;
                // The sum of source rows over every compared table.
                sonuc.satir += c.kaynakSatir;
            }
            if (!farklar.isEmpty())
                throw VeriHatasi(kYer, tr("Sunucuya yazılan veriler dosyadakilerle aynı çıkmadı: "
                                          "%1. Taşıma geri alındı.")
                                           .arg(farklar.join(QStringLiteral(", "))));
            islem.onayla();
            sonuc.semalar << sema;
        }
        bildir(tr("Ayar.ini sunucuya çevriliyor"));
        {
            // Every schema is complete: the marks go together, then Ayar.ini names the server.
            Islem islem(pg, kYer);
            // The marks go only after every schema has committed, and in one transaction, so they
            // are either all present or all gone.
            for (const Hedef &h : hedefler)
                calistir(pg, QStringLiteral("DROP TABLE %1.%2").arg(h.kaynak.sema, kIsaretTablosu),
                         kYer);
            islem.onayla();
        }
        BaglantiAyari yeni = hedefAyar;
        // The password is cleared before the settings are written into the practice.
        yeni.sifre.clear();
        BaglantiAyari::pratigeYaz(yeni);
    } catch (const VeriHatasi &e) {
        // When every schema was put back, the original error goes on unchanged. Otherwise the
        // message adds that leftovers remain, which the marks let a later run clear.
        if (geriAl(hedefAyar, hedefler))
            throw;
        throw VeriHatasi(e.yer(),
                         e.motorMesaji() + QLatin1Char('\n') +
                             tr("Sunucuya yazılanlar geri alınamadı; taşımayı yeniden "
                                "başlattığınızda yarım kalan veriler silinip taşıma baştan "
                                "yapılabilir."),
                         e.sorgu());
    } catch (...) {
        // Any other exception also undoes the marked schemas. Its result is not used, and the
        // original exception goes on.
        geriAl(hedefAyar, hedefler);
        throw;
    }
    return sonuc;
}

} // namespace pedivo::data
