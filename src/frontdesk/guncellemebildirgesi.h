#pragma once
// The update manifest: a short signed text the practice's update address serves beside the
// package, one "key=value" a line:
//
//     urun=pedivo
//     surum=0.2.0
//     dosya=pedivo_0.2.0_amd64.deb
//     boyut=18734120
//     sha256=3f1c…(64 hex digits)
//     gecerlilik=2026-06-30
//
// and its Ed25519 signature (64 bytes, base64) in a second file. The signature covers the
// manifest's bytes exactly as served; only a manifest signed with the key built into the
// program is read at all. Unknown keys are ignored (a later manifest may carry more), known
// keys appear once.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVersionNumber>

namespace pedivo::frontdesk {

class GuncellemeBildirgesi {
public:
    // The project's public key (32 bytes), built into the program.
    static QByteArray yerlesikAnahtar();

    // Largest manifest and signature files read.
    static constexpr qint64 kEnBuyukBildirge = 4096;
    static constexpr qint64 kEnBuyukImza = 512;
    // Largest package accepted.
    static constexpr qint64 kEnBuyukPaket = 1024LL * 1024 * 1024;

    // True when `imza` (base64 text of 64 bytes, blanks around it allowed) is a valid
    // Ed25519 signature of `metin` under `acikAnahtar` (32 bytes).
    static bool imzaDogruMu(const QByteArray &metin, const QByteArray &imza,
                            const QByteArray &acikAnahtar);

    // Reads a manifest; on a malformed one returns false and says why in Turkish in `hata`.
    // Reading does not check the signature, the version or the date: see the caller.
    bool coz(const QByteArray &metin, QString *hata);

    QString urun;
    QVersionNumber surum;
    QString surumMetni;
    QString dosya;
    qint64 boyut = 0;
    QByteArray sha256; // 32 bytes
    QDate gecerlilik;
};

} // namespace pedivo::frontdesk
