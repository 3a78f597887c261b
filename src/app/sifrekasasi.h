#pragma once
// Where a remembered login password is kept: the desktop's keychain (Secret Service or
// KWallet through QtKeychain), never a file of ours. Without a keychain nothing is remembered.

#include <QString>

namespace pedivo::app {

class SifreKasasi {
public:
    virtual ~SifreKasasi() = default;
    // False when the desktop runs no keychain; the reason, in Turkish, for the tooltip.
    virtual bool kullanilabilir(QString *neden = nullptr) = 0;
    virtual QString oku(const QString &hesap) = 0;
    virtual bool yaz(const QString &hesap, const QString &sifre) = 0;
    virtual void sil(const QString &hesap) = 0;
};

// The desktop's keychain. Entries are named after the practice folder and the user.
class MasaustuSifreKasasi : public SifreKasasi {
public:
    explicit MasaustuSifreKasasi(QString pratikKlasoru);
    bool kullanilabilir(QString *neden = nullptr) override;
    QString oku(const QString &hesap) override;
    bool yaz(const QString &hesap, const QString &sifre) override;
    void sil(const QString &hesap) override;

private:
    QString anahtar(const QString &hesap) const;
    QString m_klasor;
    int m_durum = -1; // -1 unknown, 0 no keychain, 1 keychain
};

} // namespace pedivo::app
