#pragma once
// Standard ZIP archives of the practice's database files (libzip): deflated into a temporary
// file that is synced and renamed into place, and read back only when every entry is a known
// plain file name of a size the practice can hold.

#include <QString>
#include <QStringList>
#include <functional>

namespace pedivo::data {

class ZipArsivi {
public:
    // Progress: bytes done of the total. While extracting, false stops (the operation fails).
    using Ilerleme = std::function<bool(qint64 yapilan, qint64 toplam)>;

    struct Girdi {
        QString ad;  // the name inside the archive: a bare file name
        QString yol; // the file on disk
    };

    // The deflate level of backups: level 1 compresses a database about three times as fast as
    // level 6 for an archive a fifth larger, which keeps the closing backup of a large practice
    // within seconds (see the README's performance section).
    static constexpr int kSeviye = 1;

    // Writes `girdiler` into a new archive at `hedef` (replacing it whole or not at all).
    // Already-compressed types (.zip, .gif, .jpg, .png, ...) are stored, the rest deflated at
    // `seviye`. `yerlestirmeden` runs after the archive is written and before it is put into
    // place; when it throws, no archive appears. Throws VeriHatasi with a Turkish message.
    static void yaz(const QString &hedef, const QList<Girdi> &girdiler,
                    const Ilerleme &ilerleme = {}, int seviye = kSeviye,
                    const std::function<void()> &yerlestirmeden = {});

    struct Bilgi {
        QString ad;
        qint64 boyut = 0; // the size the archive declares for the entry
    };
    using AdDenetimi = std::function<bool(const QString &ad)>;

    // Checks an archive before anything is taken out of it: every entry must be a name that
    // `bilinen` accepts (no folders, "..", absolute or drive names, links), at most once,
    // unencrypted, stored or deflated, with a declared size of at most `enBuyuk` bytes.
    // `bilinenMetni` lists the names for the message. Throws VeriHatasi saying, in Turkish,
    // why the archive is refused.
    static QList<Bilgi> denetle(const QString &arsiv, const AdDenetimi &bilinen,
                                const QString &bilinenMetni, qint64 enBuyuk);
    static QStringList denetle(const QString &arsiv, const QStringList &bilinenAdlar,
                               qint64 enBuyuk);

    // Extracts the checked entries into `klasor` (files named as in the archive), verifying
    // each entry's checksum and stopping as soon as an entry gives more bytes than it declares.
    // Throws VeriHatasi; files already written stay for the caller to remove.
    static void cikar(const QString &arsiv, const QStringList &adlar, const QString &klasor,
                      const Ilerleme &ilerleme = {});
};

} // namespace pedivo::data
