/*
 * Builds the printable vaccine-type list from the rows that AsiDeposu reads. Each type gets one
 * report row with five cells: a running number, the name, the interval, the count and the
 * description. A read failure is rethrown as common::RaporHatasi carrying the engine's text, so
 * callers of the report handle one error type.
 */
#include "vaccination/asiturleriraporu.h"

#include "data/veritabanihatasi.h"
#include "vaccination/asideposu.h"

#include <QCoreApplication>

namespace pedivo::vaccination {

namespace {

// Exists only to give the report's strings a translation context.
struct AsiTurleriRaporu {
    Q_DECLARE_TR_FUNCTIONS(AsiTurleriRaporu)
};

} // namespace

common::RaporTanimi asiTurleriRaporu(const QSqlDatabase &db, const common::RaporBasligi &firma)
{
    common::RaporTanimi r(AsiTurleriRaporu::tr("AŞI TÜRLERİ RAPORU"), firma);
    r.konu = AsiTurleriRaporu::tr("Aşı Takip Kartları");
    r.sabitSutun(AsiTurleriRaporu::tr("SN"), 12, Qt::AlignRight);
    r.sutun(AsiTurleriRaporu::tr("AŞI ADI"), 3);
    r.sabitSutun(AsiTurleriRaporu::tr("AŞI ARALIĞI"), 28, Qt::AlignRight);
    r.sabitSutun(AsiTurleriRaporu::tr("AŞI ADETİ"), 24, Qt::AlignRight);
    r.sutun(AsiTurleriRaporu::tr("AÇIKLAMA"), 6).kaydir = true;

    QList<AsiTuru> turler;
    try {
        turler = AsiDeposu::okumaIcin(db).turler();
    } catch (const data::VeriHatasi &e) {
        throw common::RaporHatasi(
            AsiTurleriRaporu::tr("Aşı türleri okunamadı: %1").arg(e.motorMesaji()));
    }
    // An absent interval or count prints as an empty cell, not as 0.
    auto sayi = [](const std::optional<int> &d) { return d ? QString::number(*d) : QString(); };
    int sn = 0;
    for (const AsiTuru &t : turler)
        r.satir(
            {QString::number(++sn), t.asiadi, sayi(t.asiaraligi), sayi(t.asiadedi), t.aciklama});
    return r;
}

} // namespace pedivo::vaccination
