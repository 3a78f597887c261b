#pragma once
// The vaccine-type list printed from the vaccination window's type panel.

#include "common/raportanimi.h"

#include <QSqlDatabase>

namespace pedivo::vaccination {

// Every row of `asitur` in key order under the heading "AŞI TÜRLERİ RAPORU".
// Throws common::RaporHatasi with the engine's text when the table cannot be read.
common::RaporTanimi asiTurleriRaporu(const QSqlDatabase &db, const common::RaporBasligi &firma);

} // namespace pedivo::vaccination
