#pragma once
// The practice's choice of growth reference, kept in Ayar.ini under [Buyume] as
// `Referans=otomatik|who|cdc`. A missing or unknown value is the default: WHO under two years,
// CDC after.

#include "growth/referanslar.h"

#include <QString>

namespace pedivo::growth {

class BuyumeAyari {
    Q_DECLARE_TR_FUNCTIONS(BuyumeAyari)
public:
    static ReferansSecimi oku(const QString &ayarDosyasi);
    static bool yaz(const QString &ayarDosyasi, ReferansSecimi secim);

    // The choices as the settings list shows them, in the order of ReferansSecimi.
    static QString secimAdi(ReferansSecimi secim);
};

} // namespace pedivo::growth
