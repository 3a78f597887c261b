/*
 * Builds one database in a temporary file beside its target and moves it into place only after it
 * has been checked. The constructor copies an empty source to the target path plus ".deneme" and
 * opens it under a connection name made unique by a UUID. Callers write through `db()` and may
 * call `indeksleriKaldir`. `bitir` restores the indexes and settings, runs `integrity_check` and
 * drops the connection. `kopyala` and `yerlestir` assert that `bitir` has run. The destructor
 * removes the connection and deletes the temporary files.
 */
#include "gecicivertabani.h"

#include "data/baglantilar.h"
#include "data/dosyaislemleri.h"
#include "data/sema.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

namespace pedivo::demo {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::demo::GeciciVeritabani", s);
}

const QString kYer = QStringLiteral("deneme verisi");

void sil(const QString &yol)
{
    // Both the file and its rollback journal are removed; a file that does not exist is not an
    // error.
    QFile::remove(yol);
    QFile::remove(yol + QStringLiteral("-journal"));
}

} // namespace

GeciciVeritabani::GeciciVeritabani(const data::BaglantiAyari &ayar, data::Dosya dosya,
                                   const QString &kaynak, QString hedef)
    : m_dosya(dosya), m_hedef(std::move(hedef)), m_gecici(m_hedef + QStringLiteral(".deneme")),
      m_baglantiAdi(QStringLiteral("deneme-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // A file left behind by an earlier run is deleted first, because `QFile::copy` does not
    // overwrite an existing file.
    sil(m_gecici);
    if (!QFile::copy(kaynak, m_gecici))
        throw data::VeriHatasi(kYer, tr("Boş veritabanı kopyalanamadı: %1").arg(kaynak));
    data::dosya::sahibineOzel(m_gecici);
    try {
        QSqlDatabase d = data::Baglantilar::baglan(ayar, dosya, m_baglantiAdi,
                                                   QStringLiteral("Kasa"), m_gecici, true);
        // A file nobody else sees yet, checked and synced before it is put in place: no
        // syncing and a journal in memory while it is written.
        data::calistir(d, QStringLiteral("PRAGMA synchronous = OFF"), kYer);
        data::Sorgu(d, QStringLiteral("PRAGMA journal_mode = MEMORY")).tekDeger(kYer);
        // A negative cache_size is in kibibytes: -262144 asks for a 256 MiB cache.
        data::calistir(d, QStringLiteral("PRAGMA cache_size = -262144"), kYer);
        data::calistir(d, QStringLiteral("PRAGMA temp_store = MEMORY"), kYer);
        // The column checks (lengths, date forms) run once over the whole file in bitir():
        // integrity_check verifies every CHECK constraint.
        data::calistir(d, QStringLiteral("PRAGMA ignore_check_constraints = ON"), kYer);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection and the copied file
        // are removed here before the exception passes on.
        if (QSqlDatabase::contains(m_baglantiAdi))
            QSqlDatabase::removeDatabase(m_baglantiAdi);
        sil(m_gecici);
        throw;
    }
}

GeciciVeritabani::~GeciciVeritabani()
{
    if (QSqlDatabase::contains(m_baglantiAdi)) {
        {
            QSqlDatabase d = QSqlDatabase::database(m_baglantiAdi, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(m_baglantiAdi);
    }
    // Nothing of a file that was not put in place stays behind.
    sil(m_gecici);
    for (const auto &k : m_kopyalar)
        sil(k.first);
}

QSqlDatabase GeciciVeritabani::db() const
{
    return QSqlDatabase::database(m_baglantiAdi, false);
}

void GeciciVeritabani::indeksleriKaldir()
{
    QStringList adlar;
    {
        // Indexes whose `sql` is NULL are the ones the engine makes for PRIMARY KEY and UNIQUE
        // constraints, and they cannot be dropped; only explicitly created ones are listed.
        data::Sorgu s(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                           "AND sql IS NOT NULL ORDER BY name"));
        s.calistir(kYer);
        while (s.sonraki())
            adlar << s.deger(0).toString();
    }
    // The names come from the engine's own catalogue, made by our schema.
    for (const QString &ad : adlar)
        data::calistir(db(), QStringLiteral("DROP INDEX \"%1\"").arg(ad), kYer);
    // This flag tells `bitir` to recreate the indexes from the schema's DDL.
    m_indekslerKalkti = true;
}

void GeciciVeritabani::bitir()
{
    QSqlDatabase d = db();
    data::calistir(d, QStringLiteral("PRAGMA ignore_check_constraints = OFF"), kYer);
    // Only the CREATE INDEX and CREATE UNIQUE INDEX statements of this file's schema are run
    // again.
    if (m_indekslerKalkti) {
        for (const QString &komut : data::sema::ddl(data::Motor::SQLite, m_dosya))
            if (komut.startsWith(QLatin1String("CREATE INDEX")) ||
                komut.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
                data::calistir(d, komut, kYer);
    }
    const QString gunluk =
        data::Sorgu(d, QStringLiteral("PRAGMA journal_mode = DELETE")).tekDeger(kYer).toString();
    if (gunluk.toLower() != QLatin1String("delete"))
        throw data::VeriHatasi(kYer,
                               tr("Veritabanının günlük ayarı geri alınamadı: %1").arg(gunluk));
    QStringList sonuc;
    {
        data::Sorgu s(d, QStringLiteral("PRAGMA integrity_check"));
        s.calistir(kYer);
        while (s.sonraki())
            sonuc << s.deger(0).toString();
    }
    // `integrity_check` returns the single row "ok" when the file is sound and one row per problem
    // otherwise, so any other list is joined into the error message.
    if (sonuc != QStringList{QStringLiteral("ok")})
        throw data::VeriHatasi(kYer, tr("Oluşturulan veritabanı denetimden geçmedi: %1")
                                         .arg(sonuc.join(QStringLiteral("; "))));
    d.close();
    // The handle is reset so that no reference to the connection remains before `removeDatabase`;
    // `m_bitti` then permits `kopyala` and `yerlestir`.
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_baglantiAdi);
    m_bitti = true;
}

void GeciciVeritabani::kopyala(const QString &baskaHedef)
{
    Q_ASSERT(m_bitti);
    const QString gecici = baskaHedef + QStringLiteral(".deneme");
    sil(gecici);
    if (!QFile::copy(m_gecici, gecici))
        throw data::VeriHatasi(kYer, tr("Dosya kopyalanamadı: %1").arg(gecici));
    data::dosya::sahibineOzel(gecici);
    // Each copy is paired with its target, for `yerlestir` and for the destructor's cleanup.
    m_kopyalar.append({gecici, baskaHedef});
}

void GeciciVeritabani::yerlestir()
{
    Q_ASSERT(m_bitti);
    for (const auto &k : m_kopyalar)
        data::dosya::yerlestir(k.first, k.second);
    // The main file is moved after all of its copies.
    data::dosya::yerlestir(m_gecici, m_hedef);
}

} // namespace pedivo::demo
