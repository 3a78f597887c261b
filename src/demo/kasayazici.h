#pragma once
// The cash movements of the demo practice, into one cash book per calendar year
// (AnaData/Kasa<year>.db, each made from the template Kasa.db); the book of the last year is
// also AnaData/Kasa.db, the file the cash connection opens first. Movements come in date
// order; a new year closes the book of the previous one and opens with its closing balances
// carried over, written by the program's own year switch code (cash::KasaYillari).

#include "data/pratikklasoru.h"
#include "gecicivertabani.h"
#include "topluekleme.h"

#include "common/tutar.h"
#include "data/islem.h"

#include <QMap>

#include <memory>
#include <optional>
#include <vector>

namespace pedivo::demo {

class KasaYazici {
public:
    KasaYazici(const data::PratikKlasoru &klasor, data::BaglantiAyari ayar, int sonYil);
    ~KasaYazici();

    // One movement: money in (`giren`) or out (`cikan`), rate 1.
    void hareket(qint64 gun, double giren, double cikan, const QString &neden, const QString &cinsi,
                 const QString &aciklama);

    // Closes and checks the book of the last year written.
    void bitir();
    // Puts every finished book in place.
    void yerlestir();

    qint64 sayi() const { return m_sayi; }

private:
    void yilAc(int yil);
    void yilKapat();

    const data::PratikKlasoru &m_klasor;
    data::BaglantiAyari m_ayar;
    int m_sonYil;
    int m_yil = 0;
    std::unique_ptr<GeciciVeritabani> m_acik;
    std::optional<data::Islem> m_islem;
    std::optional<TopluEkleme> m_nakit;
    std::vector<std::unique_ptr<GeciciVeritabani>> m_bitenler;
    // The closing balances of the last book closed, per payment method.
    QMap<QString, common::Tutar> m_kapanis;
    int m_kapanisYili = 0;
    qint64 m_sayi = 0;
};

} // namespace pedivo::demo
