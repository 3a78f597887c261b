/*
 * Reads, writes and converts the `[veritabani]` section of the practice folder's Ayar.ini.
 * `pratikten` and `sunucuAyari` fill a BaglantiAyari through `sunucuOku`, and `pratigeYaz` writes
 * all the fields back through a temporary copy that is then moved over the file. `pgSecenekleri`
 * and `pgAgSecenekleri` turn the time-outs and TLS fields into libpq options for QPSQL. `semaAdi`
 * and `goreliDosya` map each database to its schema or SQLite file.
 */
#include "data/baglantiayari.h"

#include "data/dosyaislemleri.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::BaglantiAyari", s);
}

QString ayarDosyasi(const QString &klasor)
{
    return QDir(klasor).filePath(QStringLiteral("Ayar.ini"));
}

void sunucuOku(QSettings &ini, BaglantiAyari &a)
{
    // `sunucu` and `port` fall back to the struct's defaults when the key is missing, while the
    // name, user, prefix and TLS fields become empty strings.
    a.sunucu = ini.value(QStringLiteral("sunucu"), a.sunucu).toString();
    a.port = ini.value(QStringLiteral("port"), a.port).toInt();
    a.veritabani = ini.value(QStringLiteral("veritabani")).toString();
    a.kullanici = ini.value(QStringLiteral("kullanici")).toString();
    a.semaOneki = ini.value(QStringLiteral("sema_oneki")).toString();
    // The TLS mode is only normalised here; an unknown mode is rejected later, when
    // `pgSecenekleri` builds the options.
    a.tlsKipi = ini.value(QStringLiteral("tls_kipi")).toString().trimmed().toLower();
    a.tlsSertifikasi = ini.value(QStringLiteral("tls_sertifikasi")).toString();
    // A value that is missing, not a number or out of reason keeps its default.
    auto saniye = [&ini](const char *anahtar, int &deger, int enAz, int enCok) {
        bool tamam = false;
        // With a minimum of 1 and a maximum of 3600, "abc", "0" and "4000" all leave
        // `sorguZamanAsimi` at 30, while " 45 " sets it to 45.
        const int s = ini.value(QLatin1String(anahtar)).toString().trimmed().toInt(&tamam);
        if (tamam && s >= enAz && s <= enCok)
            deger = s;
    };
    saniye("sorgu_zaman_asimi", a.sorguZamanAsimi, 1, 3600);
    saniye("baglanma_zaman_asimi", a.baglanmaZamanAsimi, 2, 600);
    saniye("ag_zaman_asimi", a.agZamanAsimi, 5, 600);
}

// A value in libpq's connection-string syntax: quoted, with ' and \ escaped.
QString libpqDegeri(const QString &deger)
{
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just added for each quote. For example, a'b\c becomes 'a\'b\\c'.
    QString d = deger;
    d.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    d.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + d + QLatin1Char('\'');
}

} // namespace

BaglantiAyari BaglantiAyari::pratikten(const QString &klasor)
{
    BaglantiAyari a;
    a.klasor = klasor;
    QSettings ini(ayarDosyasi(klasor), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("veritabani"));
    // Any value other than "postgresql", including "sqlite", a typo or no file, keeps SQLite and
    // skips the server keys entirely.
    const QString motor = ini.value(QStringLiteral("motor")).toString().trimmed().toLower();
    if (motor == QLatin1String("postgresql")) {
        a.motor = Motor::PostgreSQL;
        sunucuOku(ini, a);
    }
    return a;
}

// Unlike `pratikten`, the server keys are read even when the file selects SQLite.
BaglantiAyari BaglantiAyari::sunucuAyari(const QString &klasor)
{
    BaglantiAyari a;
    a.klasor = klasor;
    a.motor = Motor::PostgreSQL;
    QSettings ini(ayarDosyasi(klasor), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("veritabani"));
    sunucuOku(ini, a);
    return a;
}

void BaglantiAyari::pratigeYaz(const BaglantiAyari &a)
{
    const QString yer = tr("Ayar.ini");
    const QString hedef = ayarDosyasi(a.klasor);
    // QSettings writes in place; a copy is changed and renamed over the file instead, so a
    // crash leaves either the old or the new settings.
    const QString gecici = dosya::geciciAd(a.klasor, QStringLiteral("ayar"));
    // The existing file is copied first so that the sections this code does not touch survive;
    // when there is no file yet, QSettings creates the temporary file itself.
    if (QFile::exists(hedef) && !QFile::copy(hedef, gecici))
        throw VeriHatasi(yer, tr("Ayar dosyası okunamadı: %1").arg(hedef));
    dosya::sahibineOzel(gecici);
    {
        QSettings ini(gecici, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("veritabani"));
        ini.setValue(QStringLiteral("motor"), a.motor == Motor::PostgreSQL
                                                  ? QStringLiteral("postgresql")
                                                  : QStringLiteral("sqlite"));
        ini.setValue(QStringLiteral("sunucu"), a.sunucu);
        ini.setValue(QStringLiteral("port"), a.port);
        ini.setValue(QStringLiteral("veritabani"), a.veritabani);
        ini.setValue(QStringLiteral("kullanici"), a.kullanici);
        ini.setValue(QStringLiteral("sema_oneki"), a.semaOneki);
        ini.setValue(QStringLiteral("tls_kipi"), a.tlsKipi);
        ini.setValue(QStringLiteral("tls_sertifikasi"), a.tlsSertifikasi);
        ini.setValue(QStringLiteral("sorgu_zaman_asimi"), a.sorguZamanAsimi);
        ini.setValue(QStringLiteral("baglanma_zaman_asimi"), a.baglanmaZamanAsimi);
        ini.setValue(QStringLiteral("ag_zaman_asimi"), a.agZamanAsimi);
        ini.endGroup();
        // `sync` flushes to disk before the status check, so a failed write is caught before the
        // file is moved into place.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            QFile::remove(gecici);
            throw VeriHatasi(yer, tr("Ayar dosyası yazılamadı: %1").arg(hedef));
        }
    }
    // The QSettings object has gone out of scope by here, so the temporary file is fully written
    // and closed before it is moved.
    try {
        dosya::yerlestir(gecici, hedef);
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
}

QList<QPair<QByteArray, QByteArray>> BaglantiAyari::pgAgSecenekleri(int zamanAsimiSaniye) const
{
    // A server or network that stops answering under an open connection is noticed within
    // about `agZamanAsimi` seconds: unanswered data (tcp_user_timeout) and an idle connection
    // (keepalives) alike.
    const int ag = agZamanAsimi;
    // With the default `agZamanAsimi` of 20 the options are keepalives_idle 10,
    // keepalives_interval 3 (20/6), keepalives_count 3 and tcp_user_timeout 20000 ms, so a dead
    // idle connection is noticed after about 10 + 3×3 = 19 s. The `std::max(1, …)` keeps small
    // values from turning into 0.
    return {{"connect_timeout",
             QByteArray::number(zamanAsimiSaniye < 0 ? baglanmaZamanAsimi : zamanAsimiSaniye)},
            {"keepalives", "1"},
            {"keepalives_idle", QByteArray::number(std::max(1, ag / 2))},
            {"keepalives_interval", QByteArray::number(std::max(1, ag / 6))},
            {"keepalives_count", "3"},
            {"tcp_user_timeout", QByteArray::number(ag * 1000)}};
}

QString BaglantiAyari::pgSecenekleri(int zamanAsimiSaniye) const
{
    QStringList l;
    // Each pair becomes "name=value"; the values are numbers or fixed words, so none of them needs
    // quoting.
    for (const auto &[ad, deger] : pgAgSecenekleri(zamanAsimiSaniye))
        l << QString::fromLatin1(ad + '=' + deger);
    // An empty mode adds no sslmode at all, so libpq's default applies; any non-empty mode must
    // match one of the three words exactly.
    if (!tlsKipi.isEmpty()) {
        static const QStringList kipler{QStringLiteral("disable"), QStringLiteral("require"),
                                        QStringLiteral("verify-full")};
        if (!kipler.contains(tlsKipi))
            throw VeriHatasi(tr("bağlantı ayarları"),
                             tr("Bilinmeyen TLS kipi: %1 (disable, require ya da verify-full "
                                "olmalı).")
                                 .arg(tlsKipi));
        l << QStringLiteral("sslmode=") + tlsKipi;
    }
    if (tlsKipi == QLatin1String("verify-full")) {
        // QPSQL splits its options at ';', even inside quotes.
        if (tlsSertifikasi.isEmpty() || tlsSertifikasi.contains(QLatin1Char(';')))
            throw VeriHatasi(tr("bağlantı ayarları"),
                             tr("verify-full kipi için \";\" içermeyen bir sertifika (CA) "
                                "dosyası seçin."));
        l << QStringLiteral("sslrootcert=") + libpqDegeri(tlsSertifikasi);
    }
    // The options are joined with ';', the separator QPSQL's connect options use; this is why a
    // ';' in the CA path is refused above.
    return l.join(QLatin1Char(';'));
}

BaglantiAyari BaglantiAyari::pgMetninden(const QString &metin, const QString &klasor)
{
    BaglantiAyari a;
    a.motor = Motor::PostgreSQL;
    a.klasor = klasor;
    // Tokens are split on whitespace, so a value cannot contain spaces; unknown keys are ignored.
    const auto parcalar =
        metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &p : parcalar) {
        const int esit = p.indexOf(QLatin1Char('='));
        // `esit < 1` skips both tokens without '=' and tokens that begin with it, such as "=x".
        if (esit < 1)
            continue;
        const QString ad = p.left(esit);
        const QString deger = p.mid(esit + 1);
        if (ad == QLatin1String("host"))
            a.sunucu = deger;
        else if (ad == QLatin1String("port"))
            a.port = deger.toInt();
        else if (ad == QLatin1String("dbname"))
            a.veritabani = deger;
        else if (ad == QLatin1String("user"))
            a.kullanici = deger;
        else if (ad == QLatin1String("password"))
            a.sifre = deger;
        else if (ad == QLatin1String("prefix"))
            a.semaOneki = deger;
    }
    return a;
}

QString BaglantiAyari::goreliDosya(Dosya dosya, const QString &kasaAdi)
{
    switch (dosya) {
    case Dosya::Ana:
        return QStringLiteral("Data/Pedivo.db");
    case Dosya::Kasa:
        return QStringLiteral("AnaData/") + kasaAdi + QStringLiteral(".db");
    case Dosya::CekSenet:
        return QStringLiteral("AnaData/CekSenet.db");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

bool BaglantiAyari::guvenliAd(const QString &ad)
{
    // "pedivo" and "kasa2026" match, while "Kasa", "2026kasa" or a 64-character name do not.
    static const QRegularExpression r(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return r.match(ad).hasMatch();
}

QString BaglantiAyari::semaAdi(Dosya dosya, const QString &kasaAdi) const
{
    switch (dosya) {
    case Dosya::Ana:
        return semaOneki + QStringLiteral("pedivo");
    case Dosya::Kasa:
        // The cash name is lower-cased, so "Kasa2026" gives "kasa2026"; the prefix is not, so
        // callers still pass the result through `guvenliAd`.
        return semaOneki + kasaAdi.toLower();
    case Dosya::CekSenet:
        return semaOneki + QStringLiteral("ceksenet");
    }
    return {};
}

} // namespace pedivo::data
