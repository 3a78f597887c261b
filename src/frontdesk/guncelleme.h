#pragma once
// "Programı Güncelle": the program takes a new version of itself only when it is signed with
// the project's key and newer than the running one.
//
// 1. The question; only "Evet" goes on. No network: the message, nothing else.
// 2. Over HTTPS only (certificate checked, never a redirect to http) the signed manifest
//    `guncelleme.txt` and its signature `guncelleme.txt.imza` are read from the practice's
//    update address; the signature, the product, the date and the version are checked.
// 3. The package named by the manifest is downloaded into a temporary file beside its
//    destination in `Yedek/` (progress shown, can be cancelled) and checked against the size
//    and SHA-256 of the manifest.
// 4. The clinical and cash data are backed up, the file is checked once more and only then
//    renamed into `Yedek/`; `cikisSerbest` becomes "tamam".
// 5. When the program closes, the staged package is checked again and its installation is
//    offered (`pkexec apt-get install`), or the command to run is shown.
// Anything refused leaves `Yedek/` as it was and says why in Turkish.
//
// Everything runs on the user-interface thread: the downloads run in a local event loop while
// the update window (modal) shows the progress.

#include "frontdesk/guncellemebildirgesi.h"

#include <QDate>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>
#include <QVersionNumber>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QEventLoop;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::frontdesk {

// The update address of a practice: `[guncelleme] adres=` of Ayar.ini, else the vendor's.
struct GuncellemeAyari {
    static QUrl varsayilanAdres();
    static QUrl pratikten(const QString &klasor);
};

class Guncelleme : public QObject {
    Q_OBJECT
public:
    enum class Durum {
        Hazirlandi, // verified and staged in Yedek/
        Guncel,     // the server offers no newer version
        Reddedildi, // refused: address, signature, version, size, SHA-256, ...
        Iptal,      // cancelled by the user
        Hata,       // the download or the files failed
    };
    struct Sonuc {
        Durum durum = Durum::Hata;
        QString neden; // why, in Turkish (empty when staged)
        QString paket; // the staged file
    };

    Guncelleme(QString klasor, common::Oturum &oturum, common::Mesajlar &mesajlar,
               QObject *parent = nullptr);
    ~Guncelleme() override;

    // Settings (tests and the practice's own address).
    void setAdres(const QUrl &adres) { m_adres = adres; }
    QUrl adres() const { return m_adres; }
    void setAcikAnahtar(const QByteArray &anahtar) { m_anahtar = anahtar; }
    void setMevcutSurum(const QVersionNumber &surum) { m_mevcutSurum = surum; }
    void setBugun(const QDate &gun) { m_bugun = gun; }
    // Certificates trusted beside the system's (a test server's own).
    void setEkSertifikalar(const QList<QSslCertificate> &l) { m_ekSertifikalar = l; }
    // The desktop's network state: false when the computer reports no connection.
    void setBaglantiDenetimi(std::function<bool()> f) { m_baglantiVarMi = std::move(f); }
    // Finds a program on PATH and starts a detached process (the installation at closing).
    void setProgramBulucu(std::function<QString(const QString &)> f)
    {
        m_programBul = std::move(f);
    }
    void setBaslatici(std::function<bool(const QString &, const QStringList &)> f)
    {
        m_baslat = std::move(f);
    }

    // Step 1: the question (and, on PostgreSQL, whether the server's own backup was made).
    // True when the update is to go on.
    bool onayAl();
    // Steps 2 to 4; blocks in a local event loop. Asks nothing and shows nothing: the caller
    // shows the result after its window is gone (`sonucuBildir`).
    Sonuc indirVeHazirla();
    // The result as the user reads it: "Güncelleme yapıldı" or why not.
    void sonucuBildir(const Sonuc &sonuc);

    // Stops the download under way; `indirVeHazirla` then ends with Durum::Iptal and leaves no
    // partial file.
    void iptalEt();
    bool calisiyor() const { return m_calisiyor; }

    // The package staged during this run (empty when none).
    QString hazirPaket() const { return m_hazirPaket; }
    const GuncellemeBildirgesi &hazirBildirge() const { return m_hazirBildirge; }

    // At closing: checks the staged package again and offers to install it.
    void kapanistaKur();

    static QString kurulumKomutu(const QString &paket);

signals:
    // Bytes of the package received so far and the package's size.
    void ilerleme(qint64 alinan, qint64 toplam);
    void asamaDegisti(const QString &metin);

private:
    struct Indirme;
    enum class IndirmeSonucu { Tamam, Iptal, Ret, Hata };

    IndirmeSonucu indir(const QUrl &url, Indirme &indirme, QString *hata);
    QUrl dosyaAdresi(const QString &ad) const;
    static bool dosyayiDogrula(const QString &yol, const GuncellemeBildirgesi &b, QString *hata);
    void oncekiYedegiAl();
    void artiklariTemizle() const;
    QString yedekKlasoru() const;

    QString m_klasor;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    QUrl m_adres;
    QByteArray m_anahtar;
    QVersionNumber m_mevcutSurum;
    QDate m_bugun;
    QList<QSslCertificate> m_ekSertifikalar;
    std::function<bool()> m_baglantiVarMi;
    std::function<QString(const QString &)> m_programBul;
    std::function<bool(const QString &, const QStringList &)> m_baslat;

    QNetworkAccessManager *m_ag;
    QNetworkReply *m_cevap = nullptr;
    QEventLoop *m_dongu = nullptr;
    bool m_iptal = false;
    bool m_calisiyor = false;

    QString m_hazirPaket;
    GuncellemeBildirgesi m_hazirBildirge;
};

} // namespace pedivo::frontdesk
