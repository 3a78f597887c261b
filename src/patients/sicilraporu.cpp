/*
 * Builds the definition of the registry-card report: a title block from the logged-in user's
 * practice details, five columns, and one row per patient read from hastasicil through
 * SayfaliModel::satirlariOku with the list's own search and order. Any storage error comes out as
 * RaporHatasi carrying the user-facing text.
 */
#include "patients/sicilraporu.h"

#include "common/tarih.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "patients/sayfalimodel.h"

#include <QCoreApplication>

namespace pedivo::patients {

namespace {

// Gives the tr() calls below the translation context "SicilRaporu".
struct SicilRaporu {
    Q_DECLARE_TR_FUNCTIONS(SicilRaporu)
};

// A null column becomes an empty QString.
QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

common::RaporTanimi sicilKartlariRaporu(const QSqlDatabase &db, const ListeSorgusu &sorgu,
                                        const common::Kullanici &kullanici)
{
    // The title block carries the practice name and address; the user's code and the
    // practice telephone go to the page footer.
    common::RaporBasligi firma;
    firma.firmaadi = kullanici.firmaadi;
    firma.firmaadres = kullanici.firmaadres;
    common::RaporTanimi r(SicilRaporu::tr("HASTA SİCİL KARTLARI RAPORU"), firma);
    r.konu = SicilRaporu::tr("Aşı Takip Kartları");
    r.sayfaAltiSol = kullanici.kullanici;
    r.sayfaAltiSag = kullanici.firmatel;
    // sabitSutun takes a fixed width and sutun a share, so the address gets twice the share of
    // each name column and wraps.
    r.sabitSutun(SicilRaporu::tr("D. TARİHİ"), 26);
    r.sutun(SicilRaporu::tr("ADI"), 2);
    r.sutun(SicilRaporu::tr("SOYADI"), 2);
    r.sutun(SicilRaporu::tr("ADRESİ"), 4).kaydir = true;
    r.sabitSutun(SicilRaporu::tr("EV TELEFONU"), 34);

    try {
        SayfaliModel::satirlariOku(
            db, QStringLiteral("hastasicil"),
            {QStringLiteral("dogumtarihi"), QStringLiteral("adi"), QStringLiteral("soyadi"),
             QStringLiteral("evadresi"), QStringLiteral("evtel")},
            sorgu, SicilRaporu::tr("hasta sicil kartları raporu"), [&r](const QVariantList &d) {
                // The cells follow the order of the five column names passed above; the birth date
                // goes through gunOku and tarihMetni.
                r.satir({common::tarihMetni(data::tarihdegeri::gunOku(d.at(0))), metni(d.at(1)),
                         metni(d.at(2)), metni(d.at(3)), metni(d.at(4))});
                // The callback returns true for every row, so each row read is added.
                return true;
            });
    } catch (const data::VeriHatasi &e) {
        // Converted so that callers of the report catch only RaporHatasi.
        throw common::RaporHatasi(e.kullaniciMetni());
    }
    return r;
}

} // namespace pedivo::patients
