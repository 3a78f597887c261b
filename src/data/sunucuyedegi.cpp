#include "data/sunucuyedegi.h"

#include "data/baglantilar.h"
#include "data/dosyaislemleri.h"
#include "data/hastaaramadizini.h"
#include "data/pgbetikdenetimi.h"
#include "data/satirsayaci.h"
#include "data/sema.h"
#include "data/sorgu.h"
#include "data/yedekleme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::SunucuYedegi", s);
}

const QString kYer = QStringLiteral("sunucu yedeği");

// The kinds of archive entries a restore accepts: tables with their data, keys and indexes, and
// the schema with its comment (the schema version). Anything else is refused.
const QStringList &izinliTurler()
{
    static const QStringList l = {
        QStringLiteral("TABLE DATA"),
        QStringLiteral("SEQUENCE SET"),
        QStringLiteral("SEQUENCE OWNED BY"),
        QStringLiteral("CHECK CONSTRAINT"),
        QStringLiteral("FK CONSTRAINT"),
        QStringLiteral("TABLE"),
        QStringLiteral("SEQUENCE"),
        QStringLiteral("CONSTRAINT"),
        QStringLiteral("INDEX"),
        QStringLiteral("DEFAULT"),
        QStringLiteral("SCHEMA"),
        QStringLiteral("COMMENT"),
        QStringLiteral("ACL"),
        // Only the register count's own function and triggers, and those are never loaded:
        // the restore makes them itself.
        QStringLiteral("FUNCTION"),
        QStringLiteral("TRIGGER"),
    };
    return l;
}

bool programYapar(const QString &tur)
{
    return tur == QLatin1String("FUNCTION") || tur == QLatin1String("TRIGGER");
}

// One line of `pg_restore --list`: "3354; 0 262146 TABLE DATA xpedivo hastasicil owner".
struct Girdi {
    QString satir;
    QString tur;
    QString sema; // the schema the entry belongs to (for SCHEMA and its COMMENT: itself)
    QString ad;
    QString ikinci; // the word after the name (for a TRIGGER: the trigger's, after its table)
};

std::optional<Girdi> girdiOku(const QString &satir)
{
    static const QRegularExpression bas(QStringLiteral("^\\d+; \\d+ \\d+ (.*)$"));
    const auto m = bas.match(satir);
    if (!m.hasMatch())
        return std::nullopt;
    const QString kalan = m.captured(1);
    for (const QString &tur : izinliTurler()) {
        if (!kalan.startsWith(tur + QLatin1Char(' ')))
            continue;
        const QStringList p = kalan.mid(tur.size() + 1).split(QLatin1Char(' '));
        if (p.size() < 2)
            return std::nullopt;
        Girdi g{satir, tur, p[0], p[1], p.size() > 2 ? p[2] : QString()};
        if (tur == QLatin1String("SCHEMA") && p[0] == QLatin1String("-"))
            g.sema = p[1];
        else if (tur == QLatin1String("COMMENT") && p[0] == QLatin1String("-")) {
            // Only the schema's own comment: "COMMENT - SCHEMA name owner".
            if (p[1] != QLatin1String("SCHEMA") || p.size() < 3)
                return std::nullopt;
            g.sema = p[2];
        }
        return g;
    }
    return std::nullopt;
}

// The lines of a tool's error output that say what went wrong (not its progress lines).
QString hataMetni(const QByteArray &cikti)
{
    QStringList l;
    for (const QString &s : QString::fromUtf8(cikti).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString k = s.toLower();
        if (k.contains(QLatin1String("error")) || k.contains(QLatin1String("fatal")) ||
            k.contains(QLatin1String("hata")) || k.contains(QLatin1String("detail")) ||
            k.contains(QLatin1String("ayrıntı")) || k.contains(QLatin1String("failed")))
            l << s.trimmed();
    }
    if (l.isEmpty())
        l = QString::fromUtf8(cikti).trimmed().split(QLatin1Char('\n')).mid(0, 5);
    // The tools' own words go to the log; the user reads them in Turkish.
    qWarning("%s", cikti.constData());
    static const QRegularExpression arac(QStringLiteral("^(pg_dump|pg_restore|psql): (error|"
                                                        "hata|warning|uyarı|detail|ayrıntı): "));
    for (QString &s : l)
        s = VeriHatasi::turkcelestir(s.remove(arac));
    return l.mid(0, 8).join(QLatin1Char('\n'));
}

struct Sonuc {
    bool basladi = false;
    int kod = -1;
    QByteArray cikti;
    QByteArray hata;
};

// Runs a tool to its end without a shell, keeping the window alive; `satir` sees each line of
// its error output (progress of --verbose).
Sonuc calistirArac(const QString &program, const QStringList &argumanlar,
                   const QProcessEnvironment &ortam,
                   const std::function<void(const QString &)> &satir = {})
{
    Sonuc s;
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProgram(program);
    p.setArguments(argumanlar);
    QByteArray hataTamponu;
    const auto hataOku = [&] {
        hataTamponu += p.readAllStandardError();
        int n;
        while ((n = hataTamponu.indexOf('\n')) >= 0) {
            const QByteArray l = hataTamponu.left(n);
            hataTamponu.remove(0, n + 1);
            s.hata += l + '\n';
            if (satir)
                satir(QString::fromUtf8(l));
        }
    };
    p.start();
    if (!p.waitForStarted(30000))
        return s;
    s.basladi = true;
    p.closeWriteChannel();
    while (!p.waitForFinished(100)) {
        s.cikti += p.readAllStandardOutput();
        hataOku();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    s.cikti += p.readAllStandardOutput();
    hataOku();
    s.hata += hataTamponu;
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

int aracSurumu(const QString &program)
{
    QProcess p;
    p.start(program, {QStringLiteral("--version")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    // "pg_dump (PostgreSQL) 15.18 (Debian 15.18-0+deb12u1)"
    static const QRegularExpression r(QStringLiteral("\\)\\s+(\\d+)"));
    return r.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// The same text as a literal of SQL (our own texts only; quotes doubled).
QString metinSabiti(const QString &s)
{
    QString k = s;
    k.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + k + QLatin1Char('\'');
}

// One line of text for every object of schema `sema` as the server keeps it: relations, columns
// with their types, nullability, collations and defaults, constraints (CHECKs included),
// indexes with their definitions, triggers, functions, rules, policies, sequences with their
// owners, and every other kind of object a schema can hold; the schema's own name taken out,
// so that two schemas made alike give the same lines. Read with the search path at pg_catalog
// only, so that every name of ours is written with its schema.
QString tanimSorgusu(const QString &sema)
{
    const QString n = metinSabiti(sema);
    const QString ns = QStringLiteral("(SELECT oid FROM pg_namespace WHERE nspname = %1)").arg(n);
    return QStringLiteral(
               "SELECT replace(t.s, %1 || '.', '') AS s FROM ("
               "SELECT 'nesne ' || c.relname || ' ' || c.relkind::text || c.relpersistence::text "
               "|| "
               "CASE WHEN c.relrowsecurity OR c.relforcerowsecurity THEN ' satır güvenliği' ELSE "
               "'' END || coalesce(' ' || array_to_string(c.reloptions, ','), '') AS s "
               "FROM pg_class c WHERE c.relnamespace = %2 "
               "UNION ALL SELECT 'sütun ' || c.relname || '.' || a.attname || ' ' || "
               "format_type(a.atttypid, a.atttypmod) || CASE WHEN a.attnotnull THEN ' not null' "
               "ELSE '' END || CASE WHEN a.attidentity <> '' THEN ' identity ' || "
               "a.attidentity::text "
               "ELSE '' END || CASE WHEN a.attgenerated <> '' THEN ' generated' ELSE '' END || "
               "coalesce(' collate ' || co.collname, '') || coalesce(' default ' || "
               "pg_get_expr(d.adbin, d.adrelid), '') FROM pg_attribute a JOIN pg_class c ON c.oid "
               "= a.attrelid LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = "
               "a.attnum LEFT JOIN pg_collation co ON co.oid = a.attcollation AND co.collname <> "
               "'default' WHERE c.relnamespace = %2 AND c.relkind <> 'S' AND a.attnum > 0 AND NOT "
               "a.attisdropped "
               "UNION ALL SELECT 'kısıt ' || coalesce(c.relname, '-') || ' ' || k.conname || ' ' "
               "|| pg_get_constraintdef(k.oid) || CASE WHEN k.convalidated THEN '' ELSE ' not "
               "valid' END FROM pg_constraint k LEFT JOIN pg_class c ON c.oid = k.conrelid WHERE "
               "k.connamespace = %2 "
               "UNION ALL SELECT 'indeks ' || pg_get_indexdef(i.indexrelid) || CASE WHEN "
               "i.indisvalid THEN '' ELSE ' geçersiz' END FROM pg_index i JOIN pg_class c ON c.oid "
               "= i.indexrelid WHERE c.relnamespace = %2 "
               "UNION ALL SELECT 'tetik ' || pg_get_triggerdef(g.oid) || ' ' || g.tgenabled::text "
               "FROM "
               "pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid WHERE c.relnamespace = %2 AND "
               "NOT g.tgisinternal "
               "UNION ALL SELECT 'fonksiyon ' || f.proname || '(' || "
               "pg_get_function_identity_arguments(f.oid) || ') ' || f.prokind::text || ' ' || "
               "md5(replace(coalesce(f.prosrc, '') || f.prolang::text || f.prosecdef::text || "
               "f.provolatile::text || coalesce(array_to_string(f.proconfig, ','), '') || "
               "pg_get_function_result(f.oid), %1 || '.', '')) FROM pg_proc f WHERE "
               "f.pronamespace = %2 "
               "UNION ALL SELECT 'kural ' || r.rulename || ' ' || pg_get_ruledef(r.oid) FROM "
               "pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class WHERE c.relnamespace = %2 "
               "UNION ALL SELECT 'politika ' || c.relname || ' ' || y.polname FROM pg_policy y "
               "JOIN pg_class c ON c.oid = y.polrelid WHERE c.relnamespace = %2 "
               "UNION ALL SELECT 'dizi ' || c.relname || ' ' || format_type(q.seqtypid, NULL) || "
               "' ' || q.seqstart || ' ' || q.seqincrement || ' ' || q.seqmax || ' ' || q.seqmin "
               "|| ' ' || q.seqcycle || ' sahibi ' || coalesce(o.relname || '.' || a.attname, "
               "'yok') FROM pg_sequence q JOIN pg_class c ON c.oid = q.seqrelid LEFT JOIN "
               "pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = c.oid AND "
               "d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') LEFT JOIN "
               "pg_class o ON o.oid = d.refobjid LEFT JOIN pg_attribute a ON a.attrelid = "
               "d.refobjid AND a.attnum = d.refobjsubid WHERE c.relnamespace = %2 "
               "UNION ALL SELECT 'tür ' || y.typname || ' ' || y.typtype::text FROM pg_type y "
               "WHERE "
               "y.typnamespace = %2 AND y.typrelid = 0 AND NOT EXISTS (SELECT 1 FROM pg_type e "
               "WHERE e.oid = y.typelem AND e.typrelid <> 0) "
               "UNION ALL SELECT 'işleç ' || x.oprname FROM pg_operator x WHERE x.oprnamespace = "
               "%2 "
               "UNION ALL SELECT 'harmanlama ' || x.collname FROM pg_collation x WHERE "
               "x.collnamespace = %2 "
               "UNION ALL SELECT 'istatistik ' || x.stxname FROM pg_statistic_ext x WHERE "
               "x.stxnamespace = %2 "
               "UNION ALL SELECT 'dönüşüm ' || x.conname FROM pg_conversion x WHERE "
               "x.connamespace = %2 "
               "UNION ALL SELECT 'metin arama ' || x.cfgname FROM pg_ts_config x WHERE "
               "x.cfgnamespace = %2) t")
        .arg(n, ns);
}

// What the script of a restore holds for the checks: each schema's version (from the comment
// the program writes on it) and the number of rows each table's data brings.
struct BetikOzeti {
    QHash<QString, int> surumler;
    QHash<QString, qint64> satirlar; // "schema.table"
};

BetikOzeti betigiOku(const QString &yol)
{
    BetikOzeti o;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw VeriHatasi(kYer, tr("Geçici dosya okunamadı: %1").arg(f.errorString()));
    static const QRegularExpression yorum(
        QStringLiteral("^COMMENT ON SCHEMA ([a-z0-9_]+) IS 'pedivo-sema ([0-9]{1,6})';$"));
    static const QRegularExpression kopya(
        QStringLiteral("^COPY ([a-z0-9_]+)\\.([a-z0-9_]+) \\(.*\\) FROM stdin;$"));
    QString tablo;
    qint64 sayi = 0;
    while (!f.atEnd()) {
        QByteArray satir = f.readLine();
        if (satir.endsWith('\n'))
            satir.chop(1);
        if (!tablo.isEmpty()) {
            if (satir == "\\.") {
                o.satirlar.insert(tablo, o.satirlar.value(tablo) + sayi);
                tablo.clear();
            } else {
                ++sayi;
            }
            continue;
        }
        if (satir.startsWith("COMMENT ON SCHEMA ")) {
            const auto m = yorum.match(QString::fromUtf8(satir));
            if (m.hasMatch())
                o.surumler.insert(m.captured(1), m.captured(2).toInt());
        } else if (satir.startsWith("COPY ")) {
            const auto m = kopya.match(QString::fromUtf8(satir));
            if (m.hasMatch()) {
                tablo = m.captured(1) + QLatin1Char('.') + m.captured(2);
                sayi = 0;
            }
        }
    }
    return o;
}

} // namespace

SunucuYedegi::SunucuYedegi(BaglantiAyari ayar) : m_ayar(std::move(ayar)) {}

QString SunucuYedegi::yedekKlasoru() const
{
    return Yedekleme(m_ayar.klasor).yedekKlasoru();
}

QString SunucuYedegi::donusumArsivi(int numara) const
{
    return yedekKlasoru() + QStringLiteral("/OtoYedek%1").arg(numara) + kUzanti;
}

QString SunucuYedegi::guvenlikArsivi(const QDate &gun) const
{
    const QString temel =
        yedekKlasoru() +
        QStringLiteral("/OtoYedek%1%2%3").arg(gun.year()).arg(gun.month()).arg(gun.day());
    QString ad = temel + kUzanti;
    for (int n = 2; QFileInfo::exists(ad); ++n)
        ad = temel + QStringLiteral("-%1").arg(n) + kUzanti;
    return ad;
}

QString SunucuYedegi::onerilenArsiv(const QDate &gun) const
{
    return yedekKlasoru() + QStringLiteral("/Muayenehane") +
           gun.toString(QStringLiteral("yyyyMMdd")) + kUzanti;
}

QProcessEnvironment SunucuYedegi::ortam() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGHOST"), m_ayar.sunucu);
    e.insert(QStringLiteral("PGPORT"), QString::number(m_ayar.port));
    e.insert(QStringLiteral("PGDATABASE"), m_ayar.veritabani);
    e.insert(QStringLiteral("PGUSER"), m_ayar.kullanici);
    e.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    e.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("pedivo-yedek"));
    // Messages of the tools in a language the program can pick out.
    e.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    if (!m_ayar.sifre.isEmpty())
        e.insert(QStringLiteral("PGPASSWORD"), m_ayar.sifre);
    if (!m_ayar.tlsKipi.isEmpty())
        e.insert(QStringLiteral("PGSSLMODE"), m_ayar.tlsKipi);
    if (!m_ayar.tlsSertifikasi.isEmpty())
        e.insert(QStringLiteral("PGSSLROOTCERT"), m_ayar.tlsSertifikasi);
    return e;
}

bool SunucuYedegi::pratikSemasiMi(const QString &ad) const
{
    const QString onek = QRegularExpression::escape(m_ayar.semaOneki);
    const QRegularExpression r(QStringLiteral("^") + onek +
                               QStringLiteral("(pedivo|ceksenet|kasa([0-9]{4})?)$"));
    return r.match(ad).hasMatch();
}

int SunucuYedegi::sunucuSurumu()
{
    if (m_sunucuSurumu > 0)
        return m_sunucuSurumu;
    static const QRegularExpression onekDeseni(QStringLiteral("^[a-z0-9_]*$"));
    if (!onekDeseni.match(m_ayar.semaOneki).hasMatch())
        throw VeriHatasi(kYer, tr("Geçersiz şema öneki: %1").arg(m_ayar.semaOneki));
    const QString ad = QStringLiteral("sunucuYedegi-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = Baglantilar::baglan(m_ayar, Dosya::Ana, ad);
        m_sunucuSurumu =
            Sorgu(db, QStringLiteral("SELECT current_setting('server_version_num')::int / 10000"))
                .tekDeger(kYer)
                .toInt();
        m_aramaKomutlari = HastaAramaDizini::pgKomutlari(db);
        {
            // The statement is freed before its connection closes.
            Sorgu s(db, QStringLiteral("SELECT nspname FROM pg_namespace ORDER BY nspname"));
            s.calistir(kYer);
            m_semalar.clear();
            while (s.sonraki())
                if (pratikSemasiMi(s.deger(0).toString()))
                    m_semalar << s.deger(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return m_sunucuSurumu;
}

QStringList SunucuYedegi::pratikSemalari()
{
    sunucuSurumu();
    return m_semalar;
}

SunucuYedegi::Araclar SunucuYedegi::araclar()
{
    const int sunucu = sunucuSurumu();
    const auto bul = [sunucu](const QString &ad) {
        // Debian keeps each version's tools apart; the server's own version first, then a newer
        // one, then whatever the path offers.
        for (int s = sunucu; s < sunucu + 20; ++s) {
            const QString yol = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(s).arg(ad);
            if (QFileInfo(yol).isExecutable())
                return yol;
        }
        const QString yol = QStandardPaths::findExecutable(ad);
        if (yol.isEmpty())
            throw VeriHatasi(kYer, tr("Veritabanı sunucusunun yedekleme araçları (%1) bu "
                                      "bilgisayarda kurulu değil. Bilgisayarın yöneticisi "
                                      "\"postgresql-client\" paketini kurmalı.")
                                       .arg(ad));
        const int surum = aracSurumu(yol);
        if (surum < sunucu)
            throw VeriHatasi(kYer,
                             tr("Bu bilgisayardaki %1 aracı (sürüm %2) veritabanı sunucusundan "
                                "(sürüm %3) eski; yedek alınamaz. Bilgisayarın yöneticisi "
                                "sunucunun sürümündeki \"postgresql-client\" paketini kurmalı.")
                                 .arg(ad)
                                 .arg(surum)
                                 .arg(sunucu));
        return yol;
    };
    return {bul(QStringLiteral("pg_dump")), bul(QStringLiteral("pg_restore")),
            bul(QStringLiteral("psql"))};
}

SunucuYedegi::OtomatikSonuc SunucuYedegi::otomatikYedek(const QDate &bugun,
                                                        const ZipArsivi::Ilerleme &ilerleme)
{
    const Yedekleme y(m_ayar.klasor);
    if (!QFileInfo::exists(y.iniYolu()) && !YedekDurumu().yaz(y.iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek.ini yazılamadı."));
    YedekDurumu d = YedekDurumu::oku(y.iniYolu());
    const int numara = d.sonrakiNumara();
    if (QDate(d.yil, d.ay, d.gun) == bugun)
        return OtomatikSonuc::BugunYapilmis;
    yedekle(donusumArsivi(numara), ilerleme);
    d.gun = bugun.day();
    d.ay = bugun.month();
    d.yil = bugun.year();
    d.kac = numara;
    if (!d.yaz(y.iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek alındı ama Yedek.ini yazılamadı."));
    return OtomatikSonuc::Yapildi;
}

void SunucuYedegi::yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme)
{
    const Araclar a = araclar();
    const QStringList semalar = pratikSemalari();
    if (!semalar.contains(m_ayar.semaAdi(Dosya::Ana)))
        throw VeriHatasi(kYer,
                         tr("Veritabanında \"%1\" şeması yok.").arg(m_ayar.semaAdi(Dosya::Ana)));
    const QString klasor = QFileInfo(arsiv).absolutePath();
    dosya::klasorOlustur(klasor);
    const QString gecici = dosya::geciciAd(klasor, QStringLiteral("pgyedek"));
    struct Temizlik {
        QString yol;
        ~Temizlik()
        {
            if (!yol.isEmpty())
                QFile::remove(yol);
        }
    } temizlik{gecici};

    QStringList arg{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                    QStringLiteral("--verbose"), QStringLiteral("--file=") + gecici};
    for (const QString &s : semalar)
        arg << QStringLiteral("--schema=") + s;
    int tablo = 0;
    const int toplam = std::max<int>(1, sema::tablolar().size());
    const auto satir = [&](const QString &l) {
        if (l.contains(QLatin1String("dumping contents of table")))
            ++tablo;
        if (ilerleme)
            ilerleme(std::min(tablo, toplam), toplam);
    };
    const Sonuc s = calistirArac(a.pgDump, arg, ortam(), satir);
    if (!s.basladi)
        throw VeriHatasi(kYer, tr("pg_dump çalıştırılamadı: %1").arg(a.pgDump));
    if (s.kod != 0)
        throw VeriHatasi(kYer,
                         tr("Veritabanı sunucusundan yedek alınamadı.\n%1").arg(hataMetni(s.hata)));
    dosya::sahibineOzel(gecici);
    // The archive is read back whole before it takes the place of an older one.
    const Sonuc liste = calistirArac(a.pgRestore, {QStringLiteral("--list"), gecici}, ortam());
    if (liste.kod != 0 || !QString::fromUtf8(liste.cikti)
                               .contains(QStringLiteral(" SCHEMA - ") + m_ayar.semaAdi(Dosya::Ana) +
                                         QLatin1Char(' ')))
        throw VeriHatasi(
            kYer,
            tr("Alınan yedek okunamadı; yedek yerine konmadı.\n%1").arg(hataMetni(liste.hata)));
    dosya::yerlestir(gecici, arsiv);
    temizlik.yol.clear();
}

QStringList SunucuYedegi::arsiviDenetle(const QString &arsiv)
{
    const Araclar a = araclar();
    const Sonuc s = calistirArac(a.pgRestore, {QStringLiteral("--list"), arsiv}, ortam());
    if (!s.basladi)
        throw VeriHatasi(kYer, tr("pg_restore çalıştırılamadı: %1").arg(a.pgRestore));
    if (s.kod != 0)
        throw VeriHatasi(
            kYer,
            tr("Seçilen dosya bir sunucu yedeği olarak okunamadı.\n%1").arg(hataMetni(s.hata)));
    QStringList semalar;
    for (const QString &l :
         QString::fromUtf8(s.cikti).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (l.startsWith(QLatin1Char(';')))
            continue;
        const auto g = girdiOku(l);
        const bool yabanci =
            g && ((g->tur == QLatin1String("FUNCTION") && !SatirSayaci::fonksiyonMu(g->ad)) ||
                  (g->tur == QLatin1String("TRIGGER") && !SatirSayaci::tetikMi(g->ad, g->ikinci)));
        if (!g || yabanci)
            throw VeriHatasi(kYer,
                             tr("Yedekte geri yüklenemeyecek bir öğe var: %1").arg(l.left(200)));
        if (!pratikSemasiMi(g->sema))
            throw VeriHatasi(
                kYer,
                tr("Yedek bu muayenehanenin şemalarına ait değil (%1).").arg(g->sema.left(80)));
        if ((g->tur == QLatin1String("TABLE") || g->tur == QLatin1String("TABLE DATA")) &&
            !sema::tablo(g->ad) && !SatirSayaci::tabloMu(g->ad))
            throw VeriHatasi(
                kYer, tr("Yedekte programın tanımadığı bir tablo var: %1").arg(g->ad.left(80)));
        if (g->tur == QLatin1String("SCHEMA"))
            semalar << g->sema;
    }
    if (!semalar.contains(m_ayar.semaAdi(Dosya::Ana)))
        throw VeriHatasi(kYer, tr("Yedekte muayenehane verileri (\"%1\" şeması) yok.")
                                   .arg(m_ayar.semaAdi(Dosya::Ana)));
    return semalar;
}

void SunucuYedegi::geriYukle(const QString &arsiv, bool hepsi, const ZipArsivi::Ilerleme &ilerleme,
                             const QString &guvenlik, const SunucuKilidi::Ozel *kilit)
{
    // No other copy may be connected from here to the end: nothing it saved could be in both
    // the safety archive and the restored data.
    std::unique_ptr<SunucuKilidi::Ozel> ozel;
    if (!kilit)
        ozel = SunucuKilidi::ozel(m_ayar, tr("Geri yükleme"));
    const Araclar a = araclar();
    QStringList semalar = arsiviDenetle(arsiv);
    if (!hepsi)
        semalar = {m_ayar.semaAdi(Dosya::Ana)};
    const QStringList canli = pratikSemalari();

    // The entries of the chosen schemas, as a list pg_restore follows.
    const Sonuc liste = calistirArac(a.pgRestore, {QStringLiteral("--list"), arsiv}, ortam());
    QStringList secilen;
    int veri = 0;
    for (const QString &l :
         QString::fromUtf8(liste.cikti).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto g = l.startsWith(QLatin1Char(';')) ? std::nullopt : girdiOku(l);
        if (g && semalar.contains(g->sema) && !programYapar(g->tur)) {
            secilen << l;
            veri += g->tur == QLatin1String("TABLE DATA");
        }
    }
    dosya::klasorOlustur(yedekKlasoru());
    QTemporaryFile listeDosyasi(dosya::geciciKalip(yedekKlasoru(), QStringLiteral("pgliste")));
    if (!listeDosyasi.open())
        throw VeriHatasi(kYer, tr("Geçici dosya açılamadı: %1").arg(listeDosyasi.errorString()));
    listeDosyasi.write((secilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    listeDosyasi.flush();

    // One transaction: the live schemas are renamed aside, the archive is loaded under the
    // live names, checked, and the old ones dropped. Names are checked practice names.
    const QString damga = QUuid::createUuid().toString(QUuid::Id128).left(8);
    QStringList once{QStringLiteral("SET lock_timeout = '30s'")};
    QStringList silinecek;
    for (const QString &s : semalar) {
        if (!pratikSemasiMi(s))
            throw VeriHatasi(kYer, tr("Geçersiz şema adı: %1").arg(s));
        if (canli.contains(s)) {
            const QString eski = QStringLiteral("eski_%1_%2").arg(damga, s).left(63);
            once << QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(s, eski);
            silinecek << QStringLiteral("DROP SCHEMA %1 CASCADE").arg(eski);
        }
    }
    const auto dosyasi = [this](const QString &s) {
        return s == m_ayar.semaAdi(Dosya::Ana)        ? Dosya::Ana
               : s == m_ayar.semaAdi(Dosya::CekSenet) ? Dosya::CekSenet
                                                      : Dosya::Kasa;
    };
    // Checks of the loaded schemas, with the program's own texts.
    QStringList tablolar;
    for (const Tablo &t : sema::tablolar())
        tablolar
            << QStringLiteral("(%1, %2, %3)").arg(metinSabiti(t.ad)).arg(int(t.dosya)).arg(t.surum);
    QStringList denetim;
    for (const QString &s : semalar) {
        const Dosya d = dosyasi(s);
        denetim
            << QStringLiteral(
                   "SELECT obj_description(oid, 'pg_namespace') INTO y FROM pg_namespace "
                   "WHERE nspname = %1; "
                   "IF y IS NULL OR y !~ '^pedivo-sema [0-9]+$' THEN RAISE EXCEPTION '%', %2; END "
                   "IF; "
                   "v := substr(y, 13)::int; "
                   "IF v > %3 THEN RAISE EXCEPTION '%', %4; END IF; "
                   "SELECT string_agg(t.ad, ', ') INTO eksik FROM (VALUES %5) AS t(ad, dosya, "
                   "surum) "
                   "WHERE t.dosya = %6 AND t.surum <= v AND NOT EXISTS (SELECT 1 FROM pg_tables "
                   "WHERE schemaname = %1 AND tablename = t.ad); "
                   "IF eksik IS NOT NULL THEN RAISE EXCEPTION '%', %7 || eksik; END IF;")
                   .arg(metinSabiti(s),
                        metinSabiti(tr("Yedekteki \"%1\" şemasının sürümü okunamadı.").arg(s)))
                   .arg(sema::kSurum)
                   .arg(metinSabiti(tr("Yedek programın daha yeni bir sürümüyle alınmış; "
                                       "programı güncelleyin.")),
                        tablolar.join(QStringLiteral(", ")))
                   .arg(int(d))
                   .arg(metinSabiti(tr("Yedekteki \"%1\" şemasında eksik tablolar: ").arg(s)));
    }
    // The register count of the loaded clinical schema: made by the program (the archive's
    // function and triggers were left out; an archive without the count table gets one) and
    // taken from the loaded rows. Every statement leaves what is already there, so the
    // migration of an older archive runs them again harmlessly.
    const QString ana = m_ayar.semaAdi(Dosya::Ana);
    QStringList sonra =
        QStringList{QStringLiteral("DO $denetim$ DECLARE y text; v int; eksik text; BEGIN %1 "
                                   "END $denetim$")
                        .arg(denetim.join(QLatin1Char(' '))),
                    QStringLiteral("SET LOCAL search_path TO %1").arg(ana)} +
        SatirSayaci::ddl(Motor::PostgreSQL) + SatirSayaci::doldurmaKomutlari();

    // The archive is turned into statements first; only a whole reading of it goes to the
    // server (a damaged archive must not leave a part of itself loaded and committed). The file
    // is the practice owner's only and removed at once.
    const QString betik = dosya::geciciAd(yedekKlasoru(), QStringLiteral("pgbetik"));
    struct Temizlik {
        QString yol;
        ~Temizlik() { QFile::remove(yol); }
    } temizlik{betik};
    int islenen = 0;
    const int toplam = std::max(veri, 1) * 2;
    const Sonuc r = calistirArac(a.pgRestore,
                                 {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                  QStringLiteral("--no-tablespaces"), QStringLiteral("--verbose"),
                                  QStringLiteral("--use-list=") + listeDosyasi.fileName(),
                                  QStringLiteral("--file=") + betik, arsiv},
                                 ortam(), [&](const QString &l) {
                                     if (l.contains(QLatin1String("processing data for table")))
                                         ++islenen;
                                     if (ilerleme)
                                         ilerleme(std::min(islenen, toplam / 2), toplam);
                                 });
    dosya::sahibineOzel(betik);
    if (!r.basladi)
        throw VeriHatasi(kYer, tr("pg_restore çalıştırılamadı: %1").arg(a.pgRestore));
    if (r.kod != 0)
        throw VeriHatasi(
            kYer,
            tr("Yedek dosyası okunamadı (bozuk ya da eksik olabilir).\n%1").arg(hataMetni(r.hata)));
    // The script is the archive's own SQL: only the statements the program's backups give, for
    // the schemas being restored, may reach the server (see pgbetik).
    {
        QFile f(betik);
        if (!f.open(QIODevice::ReadOnly))
            throw VeriHatasi(kYer, tr("Geçici dosya okunamadı: %1").arg(f.errorString()));
        if (const QString neden = pgbetik::denetle(f, semalar); !neden.isEmpty())
            throw VeriHatasi(kYer, neden);
    }

    // Each loaded schema is compared whole with what the program itself makes at the archive's
    // version, built beside it in a scratch schema of the same transaction; then the rows of
    // each table are counted against what the archive brought.
    const BetikOzeti ozet = betigiOku(betik);
    for (int i = 0; i < semalar.size(); ++i) {
        const QString &s = semalar[i];
        const Dosya d = dosyasi(s);
        const int v = ozet.surumler.value(s, 0);
        if (v < 1)
            throw VeriHatasi(kYer, tr("Yedekteki \"%1\" şemasının sürümü okunamadı.").arg(s));
        if (v > sema::kSurum)
            throw VeriHatasi(kYer, tr("Yedek programın daha yeni bir sürümüyle alınmış; "
                                      "programı güncelleyin."));
        const QString ornek = QStringLiteral("pedivo_denetim_%1_%2").arg(damga).arg(i);
        QStringList yapim{QStringLiteral("CREATE SCHEMA %1").arg(ornek),
                          QStringLiteral("SET LOCAL search_path TO %1").arg(ornek)};
        for (int surum = 1; surum <= v; ++surum)
            yapim << sema::ddl(Motor::PostgreSQL, d, surum);
        if (d == Dosya::Ana) {
            // What the restore makes in the loaded schema, made in the example too.
            yapim << SatirSayaci::ddl(Motor::PostgreSQL);
            if (v >= 6) {
                yapim << m_aramaKomutlari;
                sonra << QStringLiteral("SET LOCAL search_path TO %1").arg(s) << m_aramaKomutlari;
            }
        }
        sonra << yapim << QStringLiteral("SET LOCAL search_path TO pg_catalog");
        const QString fark =
            QStringLiteral("SELECT string_agg(f.s, '; ' ORDER BY f.s) FROM (SELECT * FROM (SELECT "
                           "%1 || a.s AS s FROM (%2) a EXCEPT SELECT %1 || b.s FROM (%3) b) x "
                           "UNION ALL SELECT * FROM (SELECT %4 || b.s FROM (%3) b EXCEPT SELECT "
                           "%4 || a.s FROM (%2) a) y ORDER BY 1 LIMIT 8) f")
                .arg(metinSabiti(tr("fazla: ")), tanimSorgusu(s), tanimSorgusu(ornek),
                     metinSabiti(tr("eksik: ")));
        QStringList sayimlar;
        for (auto it = ozet.satirlar.cbegin(); it != ozet.satirlar.cend(); ++it) {
            const QString sem = it.key().section(QLatin1Char('.'), 0, 0);
            const QString tablo = it.key().section(QLatin1Char('.'), 1);
            if (sem != s || !(sema::tablo(tablo) || SatirSayaci::tabloMu(tablo)))
                continue;
            sayimlar << QStringLiteral("IF (SELECT count(*) FROM %1.%2) <> %3 THEN RAISE "
                                       "EXCEPTION '%', %4; END IF;")
                            .arg(s, tablo)
                            .arg(it.value())
                            .arg(metinSabiti(tr("Yedekteki \"%1\" tablosunun satırları eksik "
                                                "yüklendi; geri yükleme yapılmadı.")
                                                 .arg(tablo)));
        }
        sonra << QStringLiteral("DO $karsilastirma$ DECLARE f text; BEGIN %1 INTO f; IF f IS NOT "
                                "NULL THEN RAISE EXCEPTION '%', %2 || f; END IF; %3 END "
                                "$karsilastirma$")
                     .arg(fark,
                          metinSabiti(tr("Yedekteki \"%1\" şeması programın bu sürümde "
                                         "kurduğundan farklı; geri yüklenmedi. Farklar: ")
                                          .arg(s)),
                          sayimlar.join(QLatin1Char(' ')))
              << QStringLiteral("DROP SCHEMA %1 CASCADE").arg(ornek);
    }
    sonra << silinecek;

    // The present state is kept once the archive was read whole, while no other copy can save.
    if (!guvenlik.isEmpty())
        yedekle(guvenlik);
    struct GuvenlikTemizligi {
        QString yol;
        ~GuvenlikTemizligi()
        {
            if (!yol.isEmpty())
                QFile::remove(yol);
        }
    } guvenlikTemizligi;

    const QStringList psqlArg{QStringLiteral("--no-psqlrc"),
                              QStringLiteral("--quiet"),
                              QStringLiteral("--no-password"),
                              QStringLiteral("--set=ON_ERROR_STOP=1"),
                              QStringLiteral("--single-transaction"),
                              QStringLiteral("--command=") + once.join(QStringLiteral("; ")),
                              QStringLiteral("--file=") + betik,
                              QStringLiteral("--command=") + sonra.join(QStringLiteral("; "))};
    const Sonuc p = calistirArac(a.psql, psqlArg, ortam(), [&](const QString &) {
        if (ilerleme)
            ilerleme(toplam / 2, toplam);
    });
    if (!p.basladi)
        throw VeriHatasi(kYer, tr("psql çalıştırılamadı: %1").arg(a.psql));
    // psql stops with 3 when a statement of the script failed, with 1 when one of the commands
    // did or it could not go on: the transaction was rolled back, the live data are the state
    // the safety archive holds, which is then not needed. With 2 (the connection was lost) the
    // outcome of the commit is not known, and the archive stays.
    if (p.kod == 1 || p.kod == 3)
        guvenlikTemizligi.yol = guvenlik;
    if (p.kod != 0) {
        // The server's own words for what stopped the load, without psql's line numbers.
        QString m = hataMetni(p.hata);
        m.replace(QRegularExpression(QStringLiteral("(^|\\n)psql:[^:]*:\\d+: (ERROR|HATA): +")),
                  QStringLiteral("\\1"));
        throw VeriHatasi(kYer, m.isEmpty() ? tr("Geri yükleme sunucuda tamamlanamadı.") : m);
    }
    if (ilerleme)
        ilerleme(toplam, toplam);
}

} // namespace pedivo::data
