#pragma once
// The rules of "Veritabanı Ayarları" without the window: which engine the practice uses and how
// its server is reached, "Bağlantıyı Dene", saving (Ayar.ini [veritabani]; the password only
// into the user's ~/.pgpass) and "Verileri Sunucuya Taşı". Questions and results go through the
// message interface.

#include "common/mesajlar.h"
#include "data/baglantiayari.h"
#include "data/baglantisinamasi.h"
#include "data/sunucuyatasima.h"

#include <QString>

namespace pedivo::app {

// What the window's boxes hold.
struct VeritabaniFormu {
    data::Motor motor = data::Motor::SQLite;
    QString sunucu;
    int port = 5432;
    QString veritabani;
    QString kullanici;
    QString sifre; // typed now; empty: the one stored in ~/.pgpass stays
    QString semaOneki;
    QString tlsKipi = QStringLiteral("require");
    QString tlsSertifikasi;
};

class VeritabaniAyarlari {
public:
    enum class Sonuc {
        Degismedi,           // nothing written (refused, cancelled or the same settings)
        YenidenBaslatilmali, // Ayar.ini now names another database; the program must restart
    };

    VeritabaniAyarlari(QString klasor, common::Mesajlar &mesajlar);

    // The settings as Ayar.ini holds them (the server's even while SQLite is chosen).
    VeritabaniFormu oku() const;
    // The engine the running program uses.
    data::Motor calisanMotor() const { return m_calisan.motor; }

    // "Bağlantıyı Dene": tries the server and tells the result.
    data::SinamaSonucu dene(const VeritabaniFormu &f);

    // "Kaydet": writes the settings. Saving a server that cannot be used, or one without this
    // practice's data, is asked about first.
    Sonuc kaydet(const VeritabaniFormu &f);

    // "Verileri Sunucuya Taşı": asks, tries the server, stores the typed password, moves the
    // practice and switches Ayar.ini; tells the outcome.
    Sonuc tasi(const VeritabaniFormu &f, const data::SunucuyaTasima::Ilerleme &ilerleme = {});

    static data::BaglantiAyari ayara(const VeritabaniFormu &f, const QString &klasor);

private:
    // The typed password into ~/.pgpass; false (told) when it could not be written.
    bool sifreyiSakla(const VeritabaniFormu &f);
    bool ayniMi(const data::BaglantiAyari &a) const;

    QString m_klasor;
    common::Mesajlar &m_mesajlar;
    data::BaglantiAyari m_calisan; // what the program was started with
};

} // namespace pedivo::app
