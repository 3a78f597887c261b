#pragma once
// The windows of other parts of the program that the front desk opens: the protocol list, the
// registry card and the appointment list. The program's start-up code fills in those that
// exist; an empty entry means the window is not part of this version, and the front desk
// then says so instead of doing nothing.

#include "common/muayenedevri.h"
#include "data/hastadeposu.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace pedivo::frontdesk {

using MuayeneDevri = common::MuayeneDevri;

struct OnBuroPencereleri {
    // Shows the protocol list with its filter off (the caller has set `sicrapCagiran`).
    std::function<void()> protokolListesi;
    // Shows the registry card on a new, unsaved patient carrying these values ("Yeni Kayıt").
    // A patient not yet in the register, to be registered ("Yeni Kayıt" with these values; an
    // empty number: the card gives the next one).
    std::function<void(const data::Hasta &)> sicilKartiYeniHasta;
    // The board's "Yeni Protokol Girişi ": the registry card on a new patient.
    std::function<void()> yeniProtokolGirisi;
    // Shows the appointment list for the date range `tarih`–`tarih` and runs its query.
    std::function<void(QDate)> randevuListesi;
    // Shows the examination screen for a board action. For a new examination the register
    // already stands on the patient.
    std::function<void(const MuayeneDevri &)> muayeneEkrani;
};

} // namespace pedivo::frontdesk
