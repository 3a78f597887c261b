#pragma once
// "Bağlantıyı Dene": whether the program could work on a PostgreSQL server with the settings
// typed into the database settings window, told in one Turkish sentence: the server cannot be
// reached, the database does not exist, the password is wrong, TLS failed, the user lacks the
// rights, the practice's schemas are not there yet or were written by a newer program, or all
// is well.

#include "data/baglantiayari.h"

#include <QSqlDatabase>
#include <QString>

namespace pedivo::data {

struct SinamaSonucu {
    enum class Tur {
        Tamam,
        EksikAyar,     // a box is empty or wrong; nothing was tried
        Ulasilamadi,   // no server answers at that address and port
        VeritabaniYok, // the server has no such database
        SifreYanlis,   // the user or the password was refused (or no password was found)
        TlsHatasi,     // the TLS mode could not be met
        YetkiYok,      // connected, but the user may not use or create the practice's schemas
        SemaYok,       // connected with the rights, the practice's schemas are not there yet
        SemaYeni,      // the schemas were written by a newer version of the program
    };
    Tur tur = Tur::Tamam;
    QString metin;      // the sentence for the user
    QString motorMetni; // the engine's own words, when there were some

    bool tamamMi() const { return tur == Tur::Tamam; }
};

// A bare connection of its own to the server's database (no schema chosen), closed and removed
// when the object goes.
class SunucuBaglantisi {
public:
    // Throws VeriHatasi with the engine's words when the server refuses.
    explicit SunucuBaglantisi(const BaglantiAyari &ayar, int zamanAsimiSaniye = 100);
    ~SunucuBaglantisi();
    SunucuBaglantisi(const SunucuBaglantisi &) = delete;
    SunucuBaglantisi &operator=(const SunucuBaglantisi &) = delete;

    QSqlDatabase db() const;

private:
    QString m_ad;
};

class BaglantiSinamasi {
public:
    // Tries the server with `ayar` (its password, when set, else ~/.pgpass). Never throws.
    static SinamaSonucu dene(const BaglantiAyari &ayar, int zamanAsimiSaniye = 10);

    // What a refused connection's message means.
    static SinamaSonucu::Tur baglantiHatasi(const QString &motorMesaji);
};

} // namespace pedivo::data
