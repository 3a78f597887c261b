/*
 * Checks and reads the update manifest. imzaDogruMu checks a detached Ed25519 signature with
 * libsodium against a key that is passed in, such as the one yerlesikAnahtar decodes from the
 * build's hex macro. coz only parses: it fills the fields from "key=value" lines and stops at the
 * first malformed known value, repeated known key or missing required key. The signature therefore
 * has to be checked on the raw bytes before coz is trusted. Each refusal returns false and puts a
 * Turkish message into the caller's string.
 */
#include "frontdesk/guncellemebildirgesi.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <sodium.h>

#ifndef PEDIVO_GUNCELLEME_ANAHTARI
#error "PEDIVO_GUNCELLEME_ANAHTARI (the update signing public key, 64 hex digits) is not defined"
#endif

namespace pedivo::frontdesk {

namespace {

// Uses the class's translation context, so these free-function strings are translated along with
// GuncellemeBildirgesi's own.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::frontdesk::GuncellemeBildirgesi", s);
}

// Lets each refusal be a single return statement: the message is stored only when the caller
// passed a string, and the result is always false.
bool hataVer(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
    return false;
}

} // namespace

QByteArray GuncellemeBildirgesi::yerlesikAnahtar()
{
    // If the macro's text does not decode to 32 bytes, imzaDogruMu refuses every signature.
    return QByteArray::fromHex(QByteArrayLiteral(PEDIVO_GUNCELLEME_ANAHTARI));
}

bool GuncellemeBildirgesi::imzaDogruMu(const QByteArray &metin, const QByteArray &imza,
                                       const QByteArray &acikAnahtar)
{
    // The key must be exactly crypto_sign_PUBLICKEYBYTES (32) and the base64 text at most
    // kEnBuyukImza bytes, both checked before any decoding.
    if (acikAnahtar.size() != crypto_sign_PUBLICKEYBYTES || imza.size() > kEnBuyukImza)
        return false;
    // Trimming lets a trailing newline pass, while any other non-base64 character aborts the
    // decoding; 64 bytes come from 88 base64 characters.
    const auto cozum =
        QByteArray::fromBase64Encoding(imza.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cozum || cozum.decoded.size() != crypto_sign_BYTES)
        return false;
    // sodium_init returns 1 when it has already run, so only a negative result counts as a
    // failure.
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(cozum.decoded.constData()),
               reinterpret_cast<const unsigned char *>(metin.constData()),
               static_cast<unsigned long long>(metin.size()),
               reinterpret_cast<const unsigned char *>(acikAnahtar.constData())) == 0;
}

bool GuncellemeBildirgesi::coz(const QByteArray &metin, QString *hata)
{
    *this = {};
    if (metin.size() > kEnBuyukBildirge)
        return hataVer(hata, tr("Güncelleme bilgisi çok uzun."));
    const QString yazi = QString::fromUtf8(metin);
    // Invalid UTF-8 becomes U+FFFD when converted, so its presence marks the bytes as not plain
    // text.
    if (yazi.contains(QChar::ReplacementCharacter) || yazi.contains(QChar::Null))
        return hataVer(hata, tr("Güncelleme bilgisi düz metin değil."));

    QSet<QString> gorulen;
    const QStringList satirlar = yazi.split(QLatin1Char('\n'));
    for (QString satir : satirlar) {
        if (satir.endsWith(QLatin1Char('\r')))
            satir.chop(1);
        // The '#' test uses the untrimmed line, so an indented "#..." is not a comment and needs
        // an '='.
        if (satir.trimmed().isEmpty() || satir.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype esit = satir.indexOf(QLatin1Char('='));
        // Catches both a line with no '=' (-1) and one that starts with it, which would give an
        // empty key (0).
        if (esit <= 0)
            return hataVer(hata,
                           tr("Güncelleme bilgisinde anlaşılmayan satır: %1").arg(satir.left(60)));
        const QString anahtar = satir.left(esit).trimmed();
        const QString deger = satir.mid(esit + 1).trimmed();
        static const QStringList bilinenler = {
            QStringLiteral("urun"),  QStringLiteral("surum"),  QStringLiteral("dosya"),
            QStringLiteral("boyut"), QStringLiteral("sha256"), QStringLiteral("gecerlilik")};
        // Unknown keys are skipped before the repeat check, so they may appear more than once.
        if (!bilinenler.contains(anahtar))
            continue;
        if (gorulen.contains(anahtar))
            return hataVer(hata, tr("Güncelleme bilgisinde \"%1\" iki kez var.").arg(anahtar));
        gorulen.insert(anahtar);

        if (anahtar == QLatin1String("urun")) {
            urun = deger;
        } else if (anahtar == QLatin1String("surum")) {
            // Accepts one to four dot-separated parts of up to six digits each, e.g. "0.2.0";
            // surumMetni keeps the text as written.
            static const QRegularExpression bicim(
                QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6}){0,3}$"));
            if (!bicim.match(deger).hasMatch())
                return hataVer(
                    hata, tr("Güncelleme bilgisindeki sürüm okunamadı: %1").arg(deger.left(40)));
            surum = QVersionNumber::fromString(deger);
            surumMetni = deger;
        } else if (anahtar == QLatin1String("dosya")) {
            // A bare file name: no folders, no "..", nothing that is not a package.
            static const QRegularExpression bicim(
                QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+~-]{0,126}\\.deb$"));
            // The character class allows dots, so "a..deb" matches the pattern and is refused only
            // by the ".." test.
            if (!bicim.match(deger).hasMatch() || deger.contains(QLatin1String("..")))
                return hataVer(
                    hata,
                    tr("Güncelleme bilgisindeki dosya adı kabul edilmedi: %1").arg(deger.left(60)));
            dosya = deger;
        } else if (anahtar == QLatin1String("boyut")) {
            static const QRegularExpression bicim(QStringLiteral("^[0-9]{1,12}$"));
            // Twelve digits always fit in qint64; the value must lie in 1..kEnBuyukPaket
            // (1073741824), so "0" is refused.
            bool tamam = bicim.match(deger).hasMatch();
            const qint64 b = tamam ? deger.toLongLong(&tamam) : 0;
            if (!tamam || b <= 0 || b > kEnBuyukPaket)
                return hataVer(hata, tr("Güncelleme bilgisindeki dosya boyutu kabul edilmedi: %1")
                                         .arg(deger.left(20)));
            boyut = b;
        } else if (anahtar == QLatin1String("sha256")) {
            static const QRegularExpression bicim(QStringLiteral("^[0-9A-Fa-f]{64}$"));
            if (!bicim.match(deger).hasMatch())
                return hataVer(hata, tr("Güncelleme bilgisindeki SHA-256 özeti okunamadı."));
            sha256 = QByteArray::fromHex(deger.toLatin1());
        } else if (anahtar == QLatin1String("gecerlilik")) {
            // Only the form is checked here: "2026-02-30" gives an invalid date and is refused,
            // but a date already past is not.
            gecerlilik = QDate::fromString(deger, QStringLiteral("yyyy-MM-dd"));
            if (!gecerlilik.isValid())
                return hataVer(hata, tr("Güncelleme bilgisindeki geçerlilik tarihi okunamadı: %1")
                                         .arg(deger.left(20)));
        }
    }
    // Each of the six keys is required; the first one missing, in this order, is the one reported.
    for (const char *gerekli : {"urun", "surum", "dosya", "boyut", "sha256", "gecerlilik"})
        if (!gorulen.contains(QLatin1String(gerekli)))
            return hataVer(hata,
                           tr("Güncelleme bilgisinde \"%1\" yok.").arg(QLatin1String(gerekli)));
    return true;
}

} // namespace pedivo::frontdesk
