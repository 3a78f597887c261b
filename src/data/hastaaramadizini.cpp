#include "data/hastaaramadizini.h"

#include "common/metin.h"
#include "data/hastadeposu.h"
#include "data/islem.h"
#include "data/lehce.h"
#include "data/sorgu.h"

#include <QSqlDriver>

namespace pedivo::data {

namespace {

const QString kYer = QStringLiteral("hasta arama dizini");

// The characters QString::trimmed() takes away at both ends.
const int kBosluklar[] = {9,    10,   11,   12,   13,   32,   133,  160,  5760,
                          8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200,
                          8201, 8202, 8232, 8233, 8239, 8287, 12288};

QString bosluklar(Motor motor)
{
    QStringList l;
    for (int k : kBosluklar)
        l << QString::number(k);
    if (motor == Motor::SQLite)
        return QStringLiteral("char(%1)").arg(l.join(QStringLiteral(", ")));
    for (QString &k : l)
        k = QStringLiteral("chr(%1)").arg(k);
    return l.join(QStringLiteral(" || "));
}

// One name folded as common::trKucuk folds it; a NULL name is an empty one.
QString katla(Motor motor, const QString &sutun)
{
    const QString kirpik =
        motor == Motor::SQLite
            ? QStringLiteral("trim(coalesce(%1, ''), %2)").arg(sutun, bosluklar(motor))
            : QStringLiteral("btrim(coalesce(%1, ''), %2)").arg(sutun, bosluklar(motor));
    if (motor == Motor::PostgreSQL)
        return QStringLiteral("translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZİÇĞÖŞÜ', "
                              "'abcdefghıjklmnopqrstuvwxyziçğöşü')")
            .arg(kirpik);
    // I and İ before lower(), which changes the ASCII capitals only.
    QString s = QStringLiteral("replace(replace(%1, 'I', 'ı'), 'İ', 'i')").arg(kirpik);
    s = QStringLiteral("lower(%1)").arg(s);
    for (const auto &[buyuk, kucuk] :
         {std::pair{"Ç", "ç"}, std::pair{"Ğ", "ğ"}, std::pair{"Ö", "ö"}, std::pair{"Ş", "ş"},
          std::pair{"Ü", "ü"}})
        s = QStringLiteral("replace(%1, '%2', '%3')")
                .arg(s, QString::fromUtf8(buyuk), QString::fromUtf8(kucuk));
    return s;
}

bool sqlite(const QSqlDatabase &db)
{
    return Lehce::motor(db) == Motor::SQLite;
}

// The schema holding PostgreSQL's trigram operators, when the server's administrator has
// installed them (scripts/server-setup does); empty otherwise. The program never installs the
// extension itself: inside a practice's schema it would travel with the practice's backups
// and go with the schema when a restore replaces it.
QString trigramSemasi(const QSqlDatabase &db)
{
    return Sorgu(db, QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n "
                                    "ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'"))
        .tekDeger(kYer)
        .toString();
}

} // namespace

QString HastaAramaDizini::metin(const QString &adi, const QString &soyadi, const QString &adi2)
{
    const QChar bosluk = u' ';
    return common::trKucuk(adi) + bosluk + common::trKucuk(soyadi) + bosluk + common::trKucuk(adi2);
}

QString HastaAramaDizini::sqlMetni(Motor motor, const QString &onek)
{
    return QStringLiteral("%1 || ' ' || %2 || ' ' || %3")
        .arg(katla(motor, onek + QStringLiteral("adi")),
             katla(motor, onek + QStringLiteral("soyadi")),
             katla(motor, onek + QStringLiteral("adi2")));
}

QStringList HastaAramaDizini::ddl(Motor motor)
{
    if (motor != Motor::SQLite)
        return {};
    const QString yeni = sqlMetni(Motor::SQLite, QStringLiteral("new."));
    // Case-sensitive triples: the text is folded by our own Turkish rules before it is
    // stored and before it is looked for, never by the engine's.
    return {QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS hastaarama USING fts5(adlar, "
                           "tokenize = 'trigram case_sensitive 1')"),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS hastaarama_ekle AFTER INSERT ON "
                           "hastasicil BEGIN INSERT INTO hastaarama (rowid, adlar) VALUES "
                           "(new.hid, %1); END")
                .arg(yeni),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS hastaarama_degistir AFTER UPDATE OF "
                           "hid, adi, soyadi, adi2 ON hastasicil BEGIN DELETE FROM hastaarama "
                           "WHERE rowid = old.hid; INSERT INTO hastaarama (rowid, adlar) "
                           "VALUES (new.hid, %1); END")
                .arg(yeni),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS hastaarama_sil AFTER DELETE ON "
                           "hastasicil BEGIN DELETE FROM hastaarama WHERE rowid = old.hid; "
                           "END")};
}

void HastaAramaDizini::olustur(const QSqlDatabase &db)
{
    if (sqlite(db))
        return;
    for (const QString &komut : pgKomutlari(db))
        calistir(db, komut, kYer);
}

QStringList HastaAramaDizini::pgKomutlari(const QSqlDatabase &db)
{
    // Without the operators the search reads the names through.
    const QString sema = trigramSemasi(db);
    if (sema.isEmpty())
        return {};
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS hastasicil_adlar_trgm_idx ON "
                           "hastasicil USING gin ((%1) %2.gin_trgm_ops)")
                .arg(sqlMetni(Motor::PostgreSQL),
                     db.driver()->escapeIdentifier(sema, QSqlDriver::TableName))};
}

void HastaAramaDizini::doldur(const QSqlDatabase &db)
{
    if (!sqlite(db))
        return; // the index is over the register's own rows
    calistir(db, QStringLiteral("DELETE FROM hastaarama"), kYer);
    calistir(db,
             QStringLiteral("INSERT INTO hastaarama (rowid, adlar) SELECT hid, %1 FROM hastasicil")
                 .arg(sqlMetni(Motor::SQLite)),
             kYer);
}

HastaAramaDizini::Kosul HastaAramaDizini::tamEslesen(const QString &metin)
{
    // The names compared as typed, and also upper-cased.
    static const QStringList tam = {QStringLiteral("adi"), QStringLiteral("adi2"),
                                    QStringLiteral("soyadi"), QStringLiteral("baba"),
                                    QStringLiteral("anne")};
    static const QStringList buyukHarfle = tam;
    Kosul k;
    QStringList aramalar;
    // The protocol number as every box reads one ("12 " and "012" find 12, and 12 one kept
    // as 0012); a text that is no number finds a number an older version kept so exactly.
    QStringList yerler;
    const QStringList yazilislar = HastaDeposu::yazilislari(metin);
    for (const QString &y : yazilislar.isEmpty() ? QStringList{metin} : yazilislar) {
        yerler << QStringLiteral(":p%1").arg(yerler.size());
        k.degerler.insert(yerler.last(), y);
    }
    aramalar << QStringLiteral("SELECT hid FROM hastasicil WHERE hasta_kodu IN (%1)")
                    .arg(yerler.join(QStringLiteral(", ")));
    for (int i = 0; i < tam.size(); ++i) {
        aramalar
            << QStringLiteral("SELECT hid FROM hastasicil WHERE %1 = :t%2").arg(tam.at(i)).arg(i);
        k.degerler.insert(QStringLiteral(":t%1").arg(i), metin);
    }
    const QString buyuk = common::trBuyuk(metin);
    for (int i = 0; i < buyukHarfle.size(); ++i) {
        aramalar << QStringLiteral("SELECT hid FROM hastasicil WHERE %1 = :b%2")
                        .arg(buyukHarfle.at(i))
                        .arg(i);
        k.degerler.insert(QStringLiteral(":b%1").arg(i), buyuk);
    }
    k.sql = QStringLiteral("hid IN (%1)").arg(aramalar.join(QStringLiteral(" UNION ")));
    return k;
}

HastaAramaDizini::Kosul HastaAramaDizini::iceren(const QSqlDatabase &db, const QString &aranan)
{
    Kosul k;
    if (sqlite(db)) {
        // A phrase of letter triples: the rows whose text holds `aranan` as it is written.
        QString ifade = aranan;
        ifade.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        k.sql =
            QStringLiteral("hid IN (SELECT rowid FROM hastaarama WHERE hastaarama MATCH :arama)");
        k.degerler.insert(QStringLiteral(":arama"), QLatin1Char('"') + ifade + QLatin1Char('"'));
        return k;
    }
    QString desen = aranan;
    desen.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    k.sql = QStringLiteral("(%1) LIKE :arama ESCAPE '!'").arg(sqlMetni(Motor::PostgreSQL));
    k.degerler.insert(QStringLiteral(":arama"), QLatin1Char('%') + desen + QLatin1Char('%'));
    return k;
}

} // namespace pedivo::data
