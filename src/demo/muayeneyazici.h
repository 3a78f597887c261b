#pragma once
// One examination of the demo practice and everything that hangs off it, as the examination
// screen and the windows opened from it save them: the row with the age, the measurements on
// the child's own growth curves and the doctor's notes; prescription lines, laboratory
// results and the vaccines given; the fee with the payment, a later payment of what was
// left, extra services; the cash movement of the money taken.

#include "buyumeegrileri.h"
#include "hastaplani.h"
#include "tablolar.h"
#include "tarihdegerleri.h"

#include <QStringList>

#include <vector>

namespace pedivo::demo {

class KasaYazici;

struct MuayeneBilgisi {
    const Ziyaret *ziyaret = nullptr;
    int mid = 0;
    int randevuNo = 0; // the appointment it was started from; 0 for none
    qint64 gun = 0;
    int dakika = 0; // start, minutes after midnight
    int saniye = 0;
    int doktor = 0;
    QStringList sikayetler;
};

class MuayeneYazici {
public:
    MuayeneYazici(HastaPlani &plan, Tablolar &tablolar, TarihDegerleri &tarihler,
                  const BuyumeEgrileri &egriler, KasaYazici &kasa, const QStringList &doktorlar,
                  Rastgele r);

    void yaz(const MuayeneBilgisi &m);

    // The payments of earlier debts that fall on `gun` ("Ödeme Ekle" in the patient accounts).
    void borclariOde(qint64 gun);

private:
    void ucretYaz(const MuayeneBilgisi &m, const QVariant &muayeneAni, bool asiVar, bool rotavirus);

    struct Odeme {
        int hasta;
        int mid;
        double tutar;
        int doktor;
    };

    HastaPlani &m_plan;
    Tablolar &m_t;
    TarihDegerleri &m_tarihler;
    const BuyumeEgrileri &m_egriler;
    KasaYazici &m_kasa;
    const QStringList &m_doktorlar;
    Rastgele m_r;
    std::vector<std::vector<Odeme>> m_odemeler; // by day, from the plan's first day
};

} // namespace pedivo::demo
