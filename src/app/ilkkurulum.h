#pragma once
// The first start of a new practice: the practice's name, address and telephone, the first
// user and the master password are asked for instead of any built-in password, so a practice
// never runs with a password somebody else knows.

#include "data/kullanicideposu.h"

#include <QString>

namespace pedivo::app {

struct IlkKurulumBilgisi {
    QString firmaadi;
    QString firmaadres;
    QString firmatel;
    QString kullanici;
    QString adi;
    QString soyadi;
    QString sifre;
    QString sifreTekrar;
    QString master;
    QString masterTekrar;
};

class IlkKurulum {
public:
    // True while the practice has no user.
    static bool gerekli(const data::KullaniciDeposu &kullanicilar);

    // The first thing wrong with what was typed, as a Turkish message; empty when all is well.
    static QString denetle(const IlkKurulumBilgisi &b);

    // Stores the first user and the master password together. Throws VeriHatasi.
    static int kaydet(data::KullaniciDeposu &kullanicilar, const QSqlDatabase &db,
                      const IlkKurulumBilgisi &b);
};

} // namespace pedivo::app
