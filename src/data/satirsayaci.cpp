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

} // namespace

QStringList SatirSayaci::ddl(Motor motor)
{
    if (motor != Motor::SQLite)
        return {};
    QStringList l{QStringLiteral("CREATE TABLE IF NOT EXISTS satirsayisi (tablo TEXT PRIMARY KEY, "
                                 "sayi INTEGER NOT NULL)")};
    // The names are this file's own constants.
    for (const QString &t : sayilanlar()) {
        l << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_sayi_ekle AFTER INSERT ON %1 BEGIN "
                            "UPDATE satirsayisi SET sayi = sayi + 1 WHERE tablo = '%1'; END")
                 .arg(t);
        l << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_sayi_sil AFTER DELETE ON %1 BEGIN "
                            "UPDATE satirsayisi SET sayi = sayi - 1 WHERE tablo = '%1'; END")
                 .arg(t);
    }
    return l;
}

void SatirSayaci::doldur(const QSqlDatabase &db)
{
    if (Lehce::motor(db) != Motor::SQLite)
        return;
    for (const QString &t : sayilanlar())
        Sorgu(db, QStringLiteral("INSERT OR REPLACE INTO satirsayisi (tablo, sayi) SELECT :t, "
                                 "count(*) FROM %1")
                      .arg(t))
            .bagla(QStringLiteral(":t"), t)
            .calistir(kYer);
}

std::optional<qint64> SatirSayaci::sayi(const QSqlDatabase &db, const QString &tablo)
{
    if (Lehce::motor(db) != Motor::SQLite || !sayilanlar().contains(tablo))
        return std::nullopt;
    // Read at every opening of the protocol list: by the engine's own statement.
    SatirOkuyucu s(db, QStringLiteral("SELECT sayi FROM satirsayisi WHERE tablo = :t"));
    s.bagla(QStringLiteral(":t"), tablo).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return s.deger(0).toLongLong();
}

} // namespace pedivo::data
