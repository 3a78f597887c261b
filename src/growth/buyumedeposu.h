#pragma once
// The growth charts' rows: the practice's CDC curves (`zkilobir`, `zuzunlukbir`, `zbas`), the
// patient's examinations with measurements, and the gestational age at birth and parents'
// heights (`gelisimbilgisi`, one row per protocol number).

#include "data/buyumeverisi.h"
#include "growth/buyumehesabi.h"

#include <QSqlDatabase>
#include <QSqlRecord>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::growth {

class BuyumeDeposu {
    Q_DECLARE_TR_FUNCTIONS(BuyumeDeposu)
public:
    explicit BuyumeDeposu(QSqlDatabase db, data::Bildirici &bildirici);
    // A store for reading only (no notifier): a write through it throws std::logic_error.
    static BuyumeDeposu okumaIcin(QSqlDatabase db) { return BuyumeDeposu(std::move(db), nullptr); }

    // The rows of a measure's table for a sex, by age (weight, length and head only).
    QList<data::BuyumeSatiri> egriSatirlari(Olcu olcu, int cinsiyet) const;

    // The patient's examinations that carry a weight, length or head circumference.
    QList<Olcum> olcumler(const QString &hastaKodu) const;

    DogumBilgisi dogumBilgisi(const QString &hastaKodu) const;
    // Stores (or, when empty, removes) the values of a patient. Throws data::VeriHatasi.
    void dogumBilgisiYaz(const QString &hastaKodu, const DogumBilgisi &b);

    // The patient of a register row, with the values kept here.
    BuyumeHastasi hasta(const QSqlRecord &sicilKaydi) const;

    // Checks typed values: weeks 22–44 with days 0–6, heights 100–230 cm. Empty when they
    // pass, else the message for the user.
    static QString denetle(const DogumBilgisi &b);

private:
    BuyumeDeposu(QSqlDatabase db, data::Bildirici *bildirici)
        : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::growth
