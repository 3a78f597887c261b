#pragma once
// The prepared inserts of the clinical database, one per table the demo practice fills, with
// the columns the program's own windows write.

#include "topluekleme.h"

namespace pedivo::demo {

struct Tablolar {
    explicit Tablolar(const QSqlDatabase &db);

    TopluEkleme hastasicil;
    TopluEkleme muayene;
    TopluEkleme randevu;
    TopluEkleme bekleyen;
    TopluEkleme recete;
    TopluEkleme laborana;
    TopluEkleme laboratuar;
    TopluEkleme asitur;
    TopluEkleme asitakip;
    TopluEkleme asitakip2;
    TopluEkleme cari;
    TopluEkleme kasatak;
    TopluEkleme gunluknot;
};

} // namespace pedivo::demo
