#pragma once
// The growth reference curves (2000 CDC growth charts, CDC/NCHS) that the growth charts draw:
// weight in `zkilobir`, length/stature in `zuzunlukbir`, head circumference in `zbas`.
// The figures ship inside the program and are written into every new clinical database.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace pedivo::data {

struct BuyumeSatiri {
    int cinsiyet = 0;                    // 1 boys, 2 girls
    double yas = 0;                      // months
    std::array<double, 9> yuzdelikler{}; // P3 P5 P10 P25 P50 P75 P90 P95 P97
};

class BuyumeVerisi {
public:
    // The tables and the resource file each is filled from.
    struct Kaynak {
        QString tablo;
        QString dosya;
    };
    static QList<Kaynak> kaynaklar();

    // Reads one shipped table. Throws VeriHatasi when the resource is damaged.
    static QList<BuyumeSatiri> oku(const QString &kaynakDosyasi);

    // Fills the three tables (inside the caller's transaction). Tables that already hold rows
    // are left alone.
    static void yukle(const QSqlDatabase &db);
};

} // namespace pedivo::data
