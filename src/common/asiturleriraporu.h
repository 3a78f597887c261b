#pragma once
// The vaccine-type list printed from the vaccination window's type panel.

#include "common/raportanimi.h"

#include <QSqlDatabase>

namespace pedivo::common {

// Every row of `asitur` in key order under the heading "AŞI TÜRLERİ RAPORU".
// Throws RaporHatasi with the engine's text when the table cannot be read.
RaporTanimi asiTurleriRaporu(const QSqlDatabase &db, const RaporBasligi &firma);

} // namespace pedivo::common
