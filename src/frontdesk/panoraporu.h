#pragma once
// The prints of the board's three lists: what the list shows, under the practice name and
// address, the date of the list and the list's heading; the logged-in user's code and the
// practice telephone stand in the page footer beside "Sayfa N / M".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "frontdesk/panolistesi.h"

#include <QCoreApplication>

namespace pedivo::frontdesk {

class PanoRaporu {
    Q_DECLARE_TR_FUNCTIONS(PanoRaporu)
public:
    // The report of the rows `liste` holds (the board's current filter). The date of the list
    // is taken from its first row; an empty list prints an empty report.
    static common::RaporTanimi olustur(const PanoListesi &liste,
                                       const common::Kullanici &kullanici);

    // "5 Mart 2024".
    static QString listeTarihiMetni(QDate tarih);
};

} // namespace pedivo::frontdesk
