#pragma once
// "HASTA SİCİL KARTLARI RAPORU": the protocol list as it stands (its search and its order),
// one line per patient with date of birth, names, home address and home telephone.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "patients/sayfalimodel.h"

#include <QSqlDatabase>

namespace pedivo::patients {

// Throws common::RaporHatasi with the engine's text when the register cannot be read.
common::RaporTanimi sicilKartlariRaporu(const QSqlDatabase &db, const ListeSorgusu &sorgu,
                                        const common::Kullanici &kullanici);

} // namespace pedivo::patients
