/*
 * Tests a PostgreSQL connection for the settings and returns a SinamaSonucu whose type says what
 * is wrong. `dene` checks the fields locally, then opens a throw-away SunucuBaglantisi under a
 * unique connection name. A failed open is sorted into a type by matching its message text. After
 * a successful open it walks the clinical, cash and cheque schemas and checks each for existence,
 * schema version, privileges and tables. It returns at the first problem it finds, or an overall
 * verdict at the end.
 */
#include "data/baglantisinamasi.h"

#include "data/sema.h"
#include "data/semagocu.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUuid>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::BaglantiSinamasi", s);
}

// `sql` must contain the `:n` placeholder; it is bound to the schema, table or database name, and
// the single boolean result is returned.
bool yetkili(const QSqlDatabase &db, const QString &sql, const QString &nesne)
{
    return Sorgu(db, sql)
        .bagla(QStringLiteral(":n"), nesne)
        .tekDeger(QStringLiteral("yetki denetimi"))
        .toBool();
}

SinamaSonucu sonuc(SinamaSonucu::Tur tur, const QString &metin, const QString &motor = {})
{
    return SinamaSonucu{tur, metin, motor};
}

} // namespace

// The UUID gives each test connection its own Qt connection name, so it never replaces the
// program's named connections or another test's.
SunucuBaglantisi::SunucuBaglantisi(const BaglantiAyari &ayar, int zamanAsimiSaniye)
    : m_ad(QStringLiteral("sunucu-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const QString yer = tr("sunucu bağlantısı");
    // The options are built before the connection is registered, so a bad TLS mode or CA path
    // throws without leaving a connection behind.
    const QString secenekler = ayar.pgSecenekleri(zamanAsimiSaniye);
    QSqlError hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ad);
        db.setHostName(ayar.sunucu);
        db.setPort(ayar.port);
        db.setDatabaseName(ayar.veritabani);
        db.setUserName(ayar.kullanici);
        if (!ayar.sifre.isEmpty())
            db.setPassword(ayar.sifre);
        db.setConnectOptions(secenekler);
        if (db.open()) {
            try {
                calistir(db, QStringLiteral("SET client_min_messages TO warning"), yer);
                // On success the connection stays registered under `m_ad`; the destructor closes
                // and removes it.
                return;
            } catch (const VeriHatasi &) {
                db.close();
                // The local handle is dropped before `removeDatabase`, because Qt warns about, and
                // keeps, a connection that is still referenced.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_ad);
                throw;
            }
        }
        // The error is copied while the handle exists; the enclosing block then ends so that no
        // handle outlives the `removeDatabase` below.
        hata = db.lastError();
    }
    QSqlDatabase::removeDatabase(m_ad);
    throw VeriHatasi::sorgudan(yer, hata, {});
}

SunucuBaglantisi::~SunucuBaglantisi()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_ad, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_ad);
}

QSqlDatabase SunucuBaglantisi::db() const
{
    return QSqlDatabase::database(m_ad, false);
}

SinamaSonucu::Tur BaglantiSinamasi::baglantiHatasi(const QString &motorMesaji)
{
    using T = SinamaSonucu::Tur;
    // The order of the checks decides overlapping messages. "role \"x\" does not exist" becomes
    // SifreYanlis because the role test comes first, and only "database \"x\" does not exist"
    // reaches VeritabaniYok. The Turkish phrases match localised server messages.
    const QString m = motorMesaji.toLower();
    const auto var = [&](const char *s) { return m.contains(QString::fromUtf8(s)); };
    if (var("pg_hba.conf") || var("permission denied for database"))
        return T::YetkiYok;
    if (var("authentication failed") || var("no password supplied") || var("şifre doğrulaması") ||
        var("parola doğrulaması") || (var("role") && var("does not exist")))
        return T::SifreYanlis;
    if (var("ssl") || var("certificate") || var("sertifika"))
        return T::TlsHatasi;
    if ((var("database") && var("does not exist")) ||
        (var("veritabanı") && (var("mevcut değil") || var("yok"))))
        return T::VeritabaniYok;
    // Anything not matched above is reported as an unreachable server.
    return T::Ulasilamadi;
}

SinamaSonucu BaglantiSinamasi::dene(const BaglantiAyari &ayar, int zamanAsimiSaniye)
{
    using T = SinamaSonucu::Tur;
    if (ayar.sunucu.trimmed().isEmpty())
        return sonuc(T::EksikAyar, tr("Sunucunun adını ya da adresini yazın."));
    if (ayar.port < 1 || ayar.port > 65535)
        return sonuc(T::EksikAyar, tr("Port 1 ile 65535 arasında bir sayı olmalı."));
    if (ayar.veritabani.trimmed().isEmpty())
        return sonuc(T::EksikAyar, tr("Veritabanının adını yazın."));
    if (ayar.kullanici.trimmed().isEmpty())
        return sonuc(T::EksikAyar, tr("Sunucudaki kullanıcının adını yazın."));
    // The prefix is tested through the clinical schema name (prefix + "pedivo"). Its 40-character
    // cap leaves room for the longer schema suffixes under the 63-character limit of `guvenliAd`.
    if (!BaglantiAyari::guvenliAd(ayar.semaAdi(Dosya::Ana)) || ayar.semaOneki.size() > 40)
        return sonuc(T::EksikAyar, tr("Şema öneki yalnız küçük İngilizce harf, rakam ve alt "
                                      "çizgi içerebilir ve harfle başlamalı: %1")
                                       .arg(ayar.semaOneki));
    if (ayar.tlsKipi == QLatin1String("verify-full") &&
        !QFileInfo(ayar.tlsSertifikasi).isReadable())
        return sonuc(T::EksikAyar, tr("verify-full kipi için okunabilen bir sertifika (CA) "
                                      "dosyası seçin."));

    // A TLS mode typed wrong is named as such, not taken for a server that cannot be reached.
    try {
        // Only the exception matters here; the option string itself is discarded.
        ayar.pgSecenekleri(zamanAsimiSaniye);
    } catch (const VeriHatasi &e) {
        return sonuc(T::EksikAyar, e.motorMesaji());
    }

    std::unique_ptr<SunucuBaglantisi> b;
    try {
        b = std::make_unique<SunucuBaglantisi>(ayar, zamanAsimiSaniye);
    } catch (const VeriHatasi &e) {
        const QString motor = e.motorMesaji().trimmed();
        // The type is chosen from `ozgunMesaj`, while the engine's own text is passed along so the
        // user can still read it.
        switch (baglantiHatasi(e.ozgunMesaj())) {
        case T::SifreYanlis:
            return sonuc(T::SifreYanlis,
                         tr("Sunucu \"%1\" kullanıcısını ya da şifresini kabul etmedi. "
                            "Kullanıcı adını ve şifreyi denetleyin.")
                             .arg(ayar.kullanici),
                         motor);
        case T::TlsHatasi:
            return sonuc(T::TlsHatasi,
                         tr("Şifreli bağlantı (TLS, \"%1\" kipi) kurulamadı. Sunucunun TLS "
                            "ayarını ve sertifika dosyasını denetleyin.")
                             .arg(ayar.tlsKipi.isEmpty() ? tr("öntanımlı") : ayar.tlsKipi),
                         motor);
        case T::VeritabaniYok:
            return sonuc(T::VeritabaniYok,
                         tr("Sunucuda \"%1\" adlı veritabanı yok. Adı denetleyin ya da "
                            "veritabanını sunucu kurulum betiğiyle (server-setup) oluşturun.")
                             .arg(ayar.veritabani),
                         motor);
        case T::YetkiYok:
            return sonuc(T::YetkiYok,
                         tr("Sunucu bu bilgisayardan \"%1\" kullanıcısıyla \"%2\" veritabanına "
                            "bağlanılmasına izin vermiyor.")
                             .arg(ayar.kullanici, ayar.veritabani),
                         motor);
        default:
            return sonuc(T::Ulasilamadi,
                         tr("Sunucuya ulaşılamadı (%1, port %2). Sunucunun adını ve portunu, "
                            "sunucunun çalıştığını ve ağ bağlantısını denetleyin.")
                             .arg(ayar.sunucu)
                             .arg(ayar.port),
                         motor);
        }
    }

    // `b` stays alive until the function returns, so this handle remains valid for every query
    // below.
    const QSqlDatabase db = b->db();
    try {
        const QString surum = Sorgu(db, QStringLiteral("SELECT current_setting('server_version')"))
                                  .tekDeger(QStringLiteral("sunucu sürümü"))
                                  .toString();
        QStringList eksikler;
        QStringList eskiler;
        // `semaAdi` is called with the default cash name "Kasa", so the cash schema checked is
        // prefix + "kasa".
        for (const Dosya d : {Dosya::Ana, Dosya::Kasa, Dosya::CekSenet}) {
            const QString sema = ayar.semaAdi(d);
            const bool var =
                Sorgu(db, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = :n"))
                    .bagla(QStringLiteral(":n"), sema)
                    .tekDeger(QStringLiteral("şema denetimi"))
                    .toInt() > 0;
            if (!var) {
                eksikler << sema;
                continue;
            }
            // USAGE is checked before `search_path` is set to the schema, so a missing right gets
            // its own message instead of a failed query.
            if (!yetkili(db, QStringLiteral("SELECT has_schema_privilege(:n, 'USAGE')"), sema))
                return sonuc(T::YetkiYok, tr("\"%1\" kullanıcısının sunucudaki \"%2\" şemasını "
                                             "kullanma yetkisi yok.")
                                              .arg(ayar.kullanici, sema));
            // The name was checked above; it cannot be a bound value here.
            calistir(db, QStringLiteral("SET search_path TO %1").arg(sema),
                     QStringLiteral("şema denetimi"));
            // The schema version is read through the `search_path` just set; 0 is treated as a
            // schema with no tables yet, and joins `eksikler`.
            const int s = SemaGocu::surum(db);
            if (s > sema::kSurum)
                return sonuc(T::SemaYeni,
                             tr("Sunucudaki veriler programın daha yeni bir sürümüyle yazılmış "
                                "(şema sürümü %1, bu programınki %2). Önce bu bilgisayardaki "
                                "programı güncelleyin.")
                                 .arg(s)
                                 .arg(sema::kSurum));
            const bool olusturabilir =
                yetkili(db, QStringLiteral("SELECT has_schema_privilege(:n, 'CREATE')"), sema);
            // Creating tables in an empty schema or upgrading an older one both need CREATE there;
            // a schema already at `kSurum` needs only table rights.
            if ((s == 0 || s < sema::kSurum) && !olusturabilir)
                return sonuc(T::YetkiYok, tr("\"%1\" kullanıcısının sunucudaki \"%2\" şemasında "
                                             "tablo oluşturma yetkisi yok.")
                                              .arg(ayar.kullanici, sema));
            if (s == 0) {
                eksikler << sema;
                continue;
            }
            if (s < sema::kSurum)
                eskiler << sema;
            // A table introduced after the schema's version is skipped, since it appears only
            // after the upgrade; with a schema at version 3, a table whose `surum` is 4 is not
            // checked.
            for (const Tablo &t : sema::tablolar(d)) {
                if (t.surum > s)
                    continue;
                const QString ad = sema + QLatin1Char('.') + t.ad;
                // `to_regclass` is given the schema-qualified name and yields NULL for a missing
                // table, so a missing table fails like one without rights.
                bool tamam = Sorgu(db, QStringLiteral("SELECT to_regclass(:n) IS NOT NULL"))
                                 .bagla(QStringLiteral(":n"), ad)
                                 .tekDeger(QStringLiteral("yetki denetimi"))
                                 .toBool();
                // With several privileges in one call the answer is "any of them".
                for (const char *y : {"SELECT", "INSERT", "UPDATE", "DELETE"})
                    tamam = tamam && yetkili(db,
                                             QStringLiteral("SELECT has_table_privilege(:n, '%1')")
                                                 .arg(QLatin1String(y)),
                                             ad);
                if (!tamam)
                    return sonuc(T::YetkiYok, tr("\"%1\" kullanıcısının sunucudaki \"%2\" "
                                                 "tablosunu okuma ve yazma yetkisi yok.")
                                                  .arg(ayar.kullanici, ad));
            }
        }
        // `eksikler` mixes schemas that do not exist with schemas that exist but have version 0.
        if (!eksikler.isEmpty()) {
            const bool olusturabilir = yetkili(
                db, QStringLiteral("SELECT has_database_privilege(:n, 'CREATE')"), ayar.veritabani);
            // Schemas that exist without tables only need CREATE on themselves.
            bool semaOlusmali = false;
            // Existence is checked again to tell the two kinds apart; the `||` stops at the first
            // absent schema.
            for (const QString &e : eksikler)
                semaOlusmali =
                    semaOlusmali ||
                    Sorgu(db,
                          QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = :n"))
                            .bagla(QStringLiteral(":n"), e)
                            .tekDeger(QStringLiteral("şema denetimi"))
                            .toInt() == 0;
            // CREATE on the database is required only when at least one schema must be created.
            if (semaOlusmali && !olusturabilir)
                return sonuc(
                    T::YetkiYok,
                    tr("Sunucuda bu muayenehanenin şemaları (%1) yok ve \"%2\" "
                       "kullanıcısının \"%3\" veritabanında şema oluşturma yetkisi yok.")
                        .arg(eksikler.join(QStringLiteral(", ")), ayar.kullanici, ayar.veritabani));
            // Reaching this point means every missing schema can be created; the user is pointed
            // to the data move.
            return sonuc(T::SemaYok,
                         tr("Sunucuya bağlanıldı (PostgreSQL %1), ancak bu muayenehanenin "
                            "verileri sunucuda henüz yok (%2). \"Verileri Sunucuya Taşı\" ile "
                            "buradaki verileri sunucuya taşıyın.")
                             .arg(surum, eksikler.join(QStringLiteral(", "))));
        }
        QString metin = tr("Bağlantı başarılı (PostgreSQL %1). Muayenehanenin verileri sunucuda "
                           "hazır.")
                            .arg(surum);
        // Schemas older than `kSurum` are accepted, since the first start of the program upgrades
        // them.
        if (!eskiler.isEmpty())
            metin += QLatin1Char(' ') + tr("Program ilk açılışta şemaları kendi sürümüne "
                                           "yükseltecek.");
        return sonuc(T::Tamam, metin);
    } catch (const VeriHatasi &e) {
        // Any query that fails after the connection was made is reported as YetkiYok, with the
        // engine's message attached.
        return sonuc(T::YetkiYok,
                     tr("Sunucuya bağlanıldı, ancak muayenehanenin şemaları okunamadı."),
                     e.motorMesaji());
    }
}

} // namespace pedivo::data
