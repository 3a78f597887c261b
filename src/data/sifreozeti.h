#pragma once
// Passwords are kept only as argon2id hash strings (libsodium's crypto_pwhash_str), never as
// typed.

#include <QString>

namespace pedivo::data::sifreozeti {

// The hash string of a password. Throws VeriHatasi when the machine lacks the memory.
QString olustur(const QString &sifre);

// True when `sifre` is the password of `ozet`. An empty stored value belongs to an empty
// password only.
bool dogrula(const QString &ozet, const QString &sifre);

// True when `ozet` was made with weaker limits than today's and should be made again.
bool yenilenmeli(const QString &ozet);

// True when the stored value is one of our hash strings (not a password left in the clear).
bool ozetMi(const QString &deger);

} // namespace pedivo::data::sifreozeti
