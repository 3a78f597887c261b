#pragma once
// Standard ZIP archives of the practice's database files (libzip): written at the highest
// compression into a temporary file that is synced and renamed into place, and read back only
// when every entry is a known plain file name.

#include <QString>
#include <QStringList>
#include <functional>

namespace pedivo::data {

class ZipArsivi {
public:
    // Progress: bytes done of the total. While extracting, false stops (the operation fails).
    using Ilerleme = std::function<bool(qint64 yapilan, qint64 toplam)>;

    struct Girdi {
        QString ad;   // the name inside the archive: a bare file name
        QString yol;  // the file on disk
    };

    // Writes `girdiler` into a new archive at `hedef` (replacing it whole or not at all).
    // Already-compressed types (.zip, .gif, .jpg, .png, ...) are stored, the rest deflated
    // at level 9. Throws VeriHatasi with a Turkish message.
    static void yaz(const QString &hedef, const QList<Girdi> &girdiler, const Ilerleme &ilerleme = {});

    // Checks an archive before anything is taken out of it: every entry must be one of
    // `bilinenAdlar` (no folders, "..", absolute or drive names, links), at most once,
    // unencrypted, no larger than `enBuyuk` bytes. Returns the entry names. Throws VeriHatasi
    // saying, in Turkish, why the archive is refused.
    static QStringList denetle(const QString &arsiv, const QStringList &bilinenAdlar,
                               qint64 enBuyuk);

    // Extracts the checked entries into `klasor` (files named as in the archive), verifying
    // each entry's checksum. Throws VeriHatasi; files already written stay for the caller to
    // remove.
    static void cikar(const QString &arsiv, const QStringList &adlar, const QString &klasor,
                      const Ilerleme &ilerleme = {});
};

} // namespace pedivo::data
