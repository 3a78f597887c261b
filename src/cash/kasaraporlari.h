#pragma once
// The cash book's prints: the day ("Günlük Kasa Raporu", with the reasons "Günlük Kasa Detay")
// and the four date-range reports: the movements with the balance carried in and out, the same
// grouped by day and payment method with the group totals, the totals by reason and method and
// the totals by day and method.
//
// A range reads the book of every year it touches, with queries of its own (the cash book's
// figures stay as they are): the balance carried in comes from the first year's book, and the
// carry-over movements of the later years are left out, since their amount is already counted
// in the years before. Group totals and their movements are matched by day and method.

#include "cash/kasahareketi.h"
#include "common/raportanimi.h"

#include <QCoreApplication>
#include <QList>

#include <optional>

namespace pedivo::cash {

class KasaDefteri;
class KasaYillari;

class KasaRaporlari {
    Q_DECLARE_TR_FUNCTIONS(KasaRaporlari)
public:
    enum class Tur { IkiTarihArasi, IkiTarihDetay, IslemTuru, GunToplamlari };

    // `raporSecimi`: "ikitariharasi", "ikitariharasidetay", "islemturu", "guntoplamlari".
    static QString raporAdi(Tur tur);
    static std::optional<Tur> raporTuru(const QString &ad);

    struct Aralik {
        QDate ilk;
        QDate son;
        QString cinsi; // empty: every payment method
    };
    struct AralikVerisi {
        KasaToplami devir;              // carried in: everything before the first day
        QList<KasaHareketi> hareketler; // by day, then in the order entered
    };
    // Reads the books of the years of the range. Throws VeriHatasi.
    static AralikVerisi oku(KasaYillari &yillar, const Aralik &aralik);

    // Totals of the range's movements by day and method, and by reason and method, in order.
    struct Grup {
        QDate gun;     // by day only
        QString neden; // by reason only
        QString cinsi;
        KasaToplami toplam;
    };
    static QList<Grup> gunToplamlari(const QList<KasaHareketi> &hareketler);
    static QList<Grup> nedenToplamlari(const QList<KasaHareketi> &hareketler);

    // "Günlük Kasa Raporu" / "Günlük Kasa Detay" of the cash book's selected day, as listed.
    static common::RaporTanimi gunluk(const KasaDefteri &defter, const common::RaporBasligi &firma,
                                      bool detay);
    static common::RaporTanimi aralik(Tur tur, const Aralik &aralik, const AralikVerisi &veri,
                                      const common::RaporBasligi &firma);
};

} // namespace pedivo::cash
