#pragma once
// What the prescription window reads and writes: the lines (`recete`) of one examination in
// the order they were entered, a line appended with the protocol number of its examination's
// own `muayene` row, a line corrected without overwriting someone else's change, a line
// deleted by its key.

#include "data/depoyardimi.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::prescriptions {

struct ReceteSatiri {
    int rrid = -1; // -1: not stored yet
    QString ilackodu;
    QString ilacadi;
    QString not_; // "Doz": the dosage text
    std::optional<int> sure;

    bool bos() const;
    bool operator==(const ReceteSatiri &) const = default;
};

class ReceteDeposu {
    Q_DECLARE_TR_FUNCTIONS(ReceteDeposu)
public:
    explicit ReceteDeposu(QSqlDatabase db, data::Bildirici &bildirici);

    // The lines of an examination by key (the order they were entered). Throws VeriHatasi.
    QList<ReceteSatiri> satirlar(int mid) const;

    // Written (with the line's key), or why not; an edited line changed elsewhere as it now
    // stands.
    using Sonuc = data::depo::SatirYazimi<ReceteSatiri>;
    // Appends a line to a stored examination; `hastakodu` comes from that `muayene` row.
    // Not written when the examination no longer exists.
    Sonuc ekle(int mid, const ReceteSatiri &satir);
    // Writes the columns that differ from `okunan`, each on the condition that it still holds
    // the value read.
    Sonuc guncelle(const ReceteSatiri &okunan, const ReceteSatiri &yeni);
    bool sil(int rrid);

private:
    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::prescriptions
