#pragma once
// One movement of the cash book (`nakit`), its document images (`resimnakit`) and the sums the
// cash book shows. Amounts are exact (Tutar); an empty amount column reads as 0 and a zero
// amount is written as an empty column, so a movement in has no money out and the other way.

#include "common/tutar.h"

#include <QDate>
#include <QString>

namespace pedivo::cash {

using common::Tutar;

// The reason of the opening movements that carry one year's closing balance into the next.
inline const QString kDevirNedeni = QStringLiteral("DEVİR");
// `nakit.cekid` of a carry-over movement (the column is otherwise never written).
inline constexpr int kDevirIsareti = -1;

struct KasaHareketi {
    int nid = -1;  // -1: not stored yet
    QDate tarih;   // islem_tarihi
    Tutar borc;    // borc_tutar: money in
    Tutar alacak;  // alacak_tutar: money out
    QString cinsi; // doviz_cinsi: the payment method
    QString neden;
    QString aciklama;
    double kur = 0; // doviz_kuru; 0: not set
    Tutar dovizBorc;
    Tutar dovizAlacak;
    bool devir = false; // an opening movement carried over from the previous year

    Tutar net() const { return borc - alacak; }
    bool operator==(const KasaHareketi &) const = default;
};

struct KasaToplami {
    Tutar borc;   // BorcToplam
    Tutar alacak; // AlacakToplam
    Tutar bakiye() const { return borc - alacak; }
    KasaToplami &operator+=(const KasaToplami &b)
    {
        borc += b.borc;
        alacak += b.alacak;
        return *this;
    }
};

// A document of a movement, without its picture.
struct KasaEvraki {
    int rid = -1;
    QString ad; // resimadi
    qint64 boyut = 0;
};

} // namespace pedivo::cash
