#pragma once
// The four examination prints: the one-examination reports "MUAYENE RAPORU" and
// "HASTA RAPORU" of the examination shown in the fields, and the patient's examination list
// "HASTA TAKİP RAPORU" in a landscape and a portrait layout. Each opens with the practice
// block and the labelled lines "PROTOKOL" and "ADI SOYADI".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/muayenekaydi.h"

#include <QCoreApplication>
#include <QList>

namespace pedivo::exam {

class MuayeneRaporlari {
    Q_DECLARE_TR_FUNCTIONS(MuayeneRaporlari)
public:
    // "Yazdır 1" of the "Yeni Muayene" bar: the date, age and measurements beside the
    // protocol number, then six labelled text blocks.
    static common::RaporTanimi muayeneRaporu(const MuayeneKaydi &k, const HastaBasligi &hasta,
                                             const common::Kullanici &kullanici);
    // "Yazdır 2" of the "Yeni Muayene" bar: one text block, a line per field.
    static common::RaporTanimi hastaRaporu(const MuayeneKaydi &k, const HastaBasligi &hasta,
                                           const common::Kullanici &kullanici);
    // The list's prints, the rows in the list's order: landscape with a column per field
    // ("Yazdır 1"), or portrait with the texts run together under "MUAYENE" ("Yazdır 2",
    // "Tümünü Yazdır").
    static common::RaporTanimi takipRaporu(const QList<MuayeneKaydi> &satirlar,
                                           const HastaBasligi &hasta,
                                           const common::Kullanici &kullanici,
                                           common::SayfaYonu yon);

    static common::RaporBasligi firma(const common::Kullanici &kullanici);
};

} // namespace pedivo::exam
