/*
 * Keeps a row count per listed table in the satirsayisi table and reads it back. ddl() makes the
 * table and its triggers: row triggers on SQLite, and on PostgreSQL statement triggers that all
 * call one plpgsql function. The triggers only UPDATE an existing count row, so doldur() must
 * first insert each row from a full count(*). sayilanlar() is the one list that ddl(), doldur(),
 * sayi() and tetikMi() all read. The name checks and kaldirmaKomutlari() match exactly what ddl()
 * makes.
 */
#include "data/satirsayaci.h"

#include "data/lehce.h"
#include "data/satirokuyucu.h"
#include "data/sorgu.h"

namespace pedivo::data {

namespace {

const QString kYer = QStringLiteral("satır sayısı");

// The tables whose rows are counted: the register, which the protocol list shows whole.
const QStringList &sayilanlar()
{
    static const QStringList l{QStringLiteral("hastasicil")};
    return l;
}

const QString kTablo = QStringLiteral("satirsayisi");
const QString kFonksiyon = QStringLiteral("satirsayisi_izle");

// The server's triggers of a counted table: one per statement kind.
QStringList sunucuTetikleri(const QString &tablo)
{
    return {tablo + QStringLiteral("_sayi_ekle"), tablo + QStringLiteral("_sayi_sil"),
            tablo + QStringLiteral("_sayi_bosalt")};
}

} // namespace

int SatirSayaci::surum(Motor motor)
{
    // sema::ddl compares this against the version it is upgrading to, so the counts are made once,
    // at 7 on SQLite and at 8 on PostgreSQL.
    return motor == Motor::SQLite ? 7 : 8;
}

QStringList SatirSayaci::ddl(Motor motor)
{
    QStringList l{
        QStringLiteral("CREATE TABLE IF NOT EXISTS satirsayisi (tablo %1 PRIMARY KEY, "
                       "sayi %2 NOT NULL)")
            .arg(motor == Motor::SQLite ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(63)"),
                 motor == Motor::SQLite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT"))};
    // The names are this file's own constants.
    if (motor == Motor::SQLite) {
        // SQLite has no TRUNCATE statement, so only insert and delete are tracked. Each trigger
        // fires once per row and adds or subtracts one.
        for (const QString &t : sayilanlar()) {
            l << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_sayi_ekle AFTER INSERT ON %1 "
                                "BEGIN UPDATE satirsayisi SET sayi = sayi + 1 WHERE tablo = '%1'; "
                                "END")
                     .arg(t);
            l << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_sayi_sil AFTER DELETE ON %1 "
                                "BEGIN UPDATE satirsayisi SET sayi = sayi - 1 WHERE tablo = '%1'; "
                                "END")
                     .arg(t);
        }
        return l;
    }
    // One function serves every counted table and statement kind; the transition table holds
    // the statement's rows, the count row is found by the firing table's schema and name.
    l << QStringLiteral(
        "CREATE OR REPLACE FUNCTION satirsayisi_izle() RETURNS trigger LANGUAGE plpgsql AS $f$ "
        "DECLARE n bigint; "
        "BEGIN "
        "IF TG_OP = 'INSERT' THEN SELECT count(*) INTO n FROM yeni; "
        "ELSIF TG_OP = 'DELETE' THEN SELECT -count(*) INTO n FROM eski; "
        "ELSE "
        "EXECUTE format('UPDATE %I.satirsayisi SET sayi = 0 WHERE tablo = $1', TG_TABLE_SCHEMA) "
        "USING TG_TABLE_NAME; RETURN NULL; "
        "END IF; "
        "IF n <> 0 THEN "
        "EXECUTE format('UPDATE %I.satirsayisi SET sayi = sayi + $1 WHERE tablo = $2', "
        "TG_TABLE_SCHEMA) USING n, TG_TABLE_NAME; "
        "END IF; "
        "RETURN NULL; "
        "END $f$");
    // A 500-row INSERT fires the insert trigger once: the function counts 500 rows in yeni and
    // adds 500. A TRUNCATE sets the count to 0. A statement that touches no rows leaves n at 0 and
    // makes no UPDATE.
    for (const QString &t : sayilanlar()) {
        const QStringList ad = sunucuTetikleri(t);
        // These CREATE TRIGGER statements have no IF NOT EXISTS, so the old triggers are dropped
        // first and a rerun of ddl() does not fail. ad[0], ad[1] and ad[2] follow the insert,
        // delete and truncate order of sunucuTetikleri().
        for (const QString &a : ad)
            l << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(a, t);
        l << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 REFERENCING NEW TABLE AS yeni "
                            "FOR EACH STATEMENT EXECUTE FUNCTION satirsayisi_izle()")
                 .arg(ad[0], t);
        l << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 REFERENCING OLD TABLE AS eski "
                            "FOR EACH STATEMENT EXECUTE FUNCTION satirsayisi_izle()")
                 .arg(ad[1], t);
        l << QStringLiteral("CREATE TRIGGER %1 AFTER TRUNCATE ON %2 "
                            "FOR EACH STATEMENT EXECUTE FUNCTION satirsayisi_izle()")
                 .arg(ad[2], t);
    }
    return l;
}

QStringList SatirSayaci::doldurmaKomutlari()
{
    // "WHERE true" parts the SELECT from the ON CONFLICT clause for SQLite's parser.
    QStringList l;
    // ON CONFLICT lets the statement run again: an existing count row is overwritten with the
    // fresh count instead of failing on the primary key.
    for (const QString &t : sayilanlar())
        l << QStringLiteral("INSERT INTO satirsayisi (tablo, sayi) SELECT '%1', count(*) FROM %1 "
                            "WHERE true ON CONFLICT (tablo) DO UPDATE SET sayi = excluded.sayi")
                 .arg(t);
    return l;
}

void SatirSayaci::doldur(const QSqlDatabase &db)
{
    // This opens no transaction of its own, so the counts are set atomically only with the
    // caller's.
    for (const QString &komut : doldurmaKomutlari())
        calistir(db, komut, kYer);
}

std::optional<qint64> SatirSayaci::sayi(const QSqlDatabase &db, const QString &tablo)
{
    // An unlisted table such as muayene returns nullopt without any query.
    if (!sayilanlar().contains(tablo))
        return std::nullopt;
    // Read at every opening of the protocol list: by the engine's own statement.
    SatirOkuyucu s(db, QStringLiteral("SELECT sayi FROM satirsayisi WHERE tablo = :t"));
    s.bagla(QStringLiteral(":t"), tablo).calistir(kYer);
    // A listed table whose count row was never filled by doldur() also yields nullopt.
    if (!s.sonraki())
        return std::nullopt;
    return s.deger(0).toLongLong();
}

bool SatirSayaci::tabloMu(const QString &ad)
{
    return ad == kTablo;
}

bool SatirSayaci::fonksiyonMu(const QString &imza)
{
    // The match is exact and case-sensitive against "satirsayisi_izle()".
    return imza == kFonksiyon + QStringLiteral("()");
}

bool SatirSayaci::tetikMi(const QString &tablo, const QString &ad)
{
    return sayilanlar().contains(tablo) && sunucuTetikleri(tablo).contains(ad);
}

QStringList SatirSayaci::kaldirmaKomutlari(const QString &sema)
{
    // CASCADE on the function also drops the triggers that execute it, so no trigger drops are
    // listed here.
    return {QStringLiteral("DROP TABLE IF EXISTS %1.%2 CASCADE").arg(sema, kTablo),
            QStringLiteral("DROP FUNCTION IF EXISTS %1.%2() CASCADE").arg(sema, kFonksiyon)};
}

} // namespace pedivo::data
