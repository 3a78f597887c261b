/*
 * Hashes, checks and ages passwords with libsodium's argon2id string functions, each call that
 * uses the library first making sure it was initialised. Stored values without the argon2id prefix
 * are treated as passwords left in the clear, matched by nothing but due to be replaced.
 */
#include "data/sifreozeti.h"

#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <sodium.h>

namespace pedivo::data::sifreozeti {

namespace {

void hazirla()
{
    // The static is initialised once, so sodium_init runs on the first call only; a failure is
    // kept and thrown again on every later call.
    static const bool hazir = sodium_init() >= 0;
    if (!hazir)
        throw VeriHatasi(QStringLiteral("şifre"),
                         QCoreApplication::translate("pedivo::data::sifreozeti",
                                                     "Şifreleme kitaplığı başlatılamadı."));
}

} // namespace

QString olustur(const QString &sifre)
{
    hazirla();
    const QByteArray s = sifre.toUtf8();
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, s.constData(), static_cast<unsigned long long>(s.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw VeriHatasi(QStringLiteral("şifre"),
                         QCoreApplication::translate("pedivo::data::sifreozeti",
                                                     "Şifre özeti için bellek yetmedi."));
    // crypto_pwhash_str writes a NUL-terminated ASCII string, so Latin-1 reads it unchanged.
    return QString::fromLatin1(ozet);
}

bool ozetMi(const QString &deger)
{
    return deger.startsWith(QLatin1String("$argon2id$"));
}

bool dogrula(const QString &ozet, const QString &sifre)
{
    if (ozet.isEmpty())
        return sifre.isEmpty();
    if (!ozetMi(ozet))
        return false;
    hazirla();
    const QByteArray o = ozet.toLatin1();
    const QByteArray s = sifre.toUtf8();
    return crypto_pwhash_str_verify(o.constData(), s.constData(),
                                    static_cast<unsigned long long>(s.size())) == 0;
}

bool yenilenmeli(const QString &ozet)
{
    // A non-empty value without the prefix is clear text that must be hashed; an empty one has
    // nothing to rehash.
    if (!ozetMi(ozet))
        return !ozet.isEmpty();
    hazirla();
    const QByteArray o = ozet.toLatin1();
    return crypto_pwhash_str_needs_rehash(o.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

} // namespace pedivo::data::sifreozeti
