#pragma once
// The patient register of the demo practice: one row per child in the order they came, as
// the registry card saves it, and the vaccinations each child had before coming here.

#include "buyumeegrileri.h"
#include "hastaplani.h"
#include "tablolar.h"
#include "tarihdegerleri.h"

namespace pedivo::demo {

void sicilSatirlariniYaz(HastaPlani &plan, Tablolar &tablolar, TarihDegerleri &tarihler,
                         const BuyumeEgrileri &egriler, const QStringList &doktorlar, Rastgele r);

} // namespace pedivo::demo
