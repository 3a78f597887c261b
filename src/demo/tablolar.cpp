/*
 * Builds one prepared insert for each clinical table the demo fills, naming the columns each
 * insert binds. As it is constructed, each TopluEkleme checks its names against the schema and
 * prepares its statement. It throws VeriHatasi on an unknown column or a failed prepare, so a
 * Tablolar either exists with all thirteen statements ready or not at all. Uretici makes one per
 * write on the main connection and drops it before the connection goes.
 */
#include "tablolar.h"

namespace pedivo::demo {

namespace {

// Reads each literal as Latin-1; every name here is plain ASCII, so the text comes out unchanged.
QStringList sutunlar(std::initializer_list<const char *> l)
{
    QStringList s;
    for (const char *a : l)
        s << QString::fromLatin1(a);
    return s;
}

} // namespace

// Values are bound by position, so each list fixes the order its callers must pass. hastasicil's
// 32 names match the 32 values in sicilSatirlariniYaz. randevu and bekleyen share twelve columns
// but put randevusaati tenth and sixth. asitur rows are numbered from 1 in asiTurleri order, and
// asitakip2's last column, asiturid, refers back to them as t+1. Members are built in declaration
// order, which this list follows; if one throws, those already built are destroyed.
Tablolar::Tablolar(const QSqlDatabase &db)
    : hastasicil(db, QStringLiteral("hastasicil"), sutunlar({"hid",
                                                             "hasta_kodu",
                                                             "adi",
                                                             "adi2",
                                                             "soyadi",
                                                             "cinsiyeti",
                                                             "dogumtarihi",
                                                             "tckimlik",
                                                             "dogumkilo",
                                                             "dogumboy",
                                                             "dogumbas",
                                                             "dogumsekli",
                                                             "dogumhastahane",
                                                             "kangrubu",
                                                             "alerji",
                                                             "anne",
                                                             "baba",
                                                             "meslegi",
                                                             "sosyalguvku",
                                                             "sosyalguv",
                                                             "evtel",
                                                             "istel",
                                                             "ceptel",
                                                             "evadresi",
                                                             "ilce",
                                                             "il",
                                                             "evpostakodu",
                                                             "email",
                                                             "aciklama2",
                                                             "doktoru",
                                                             "soygecmis",
                                                             "ozgecmis"})),
      muayene(db, QStringLiteral("muayene"),
              sutunlar({"mid", "hastakodu", "tarih", "yas", "boy", "kilo", "basc", "beslenme",
                        "sikayetbulgu", "bulgu", "tani", "tedavi", "not", "randevuno", "doktoru"})),
      randevu(
          db, QStringLiteral("randevu"),
          sutunlar({"rid", "hasta_kodu", "hastaadi", "hastasoyadi", "randevutarihi", "kayittarihi",
                    "sikayeti", "doktoru", "muayenekodu", "randevusaati", "evtelefonu", "ceptel"})),
      bekleyen(
          db, QStringLiteral("bekleyen"),
          sutunlar({"rid", "hasta_kodu", "hastaadi", "hastasoyadi", "randevutarihi", "randevusaati",
                    "kayittarihi", "sikayeti", "doktoru", "muayenekodu", "evtelefonu", "ceptel"})),
      recete(db, QStringLiteral("recete"),
             sutunlar({"muayeneno", "hastakodu", "ilacadi", "sure", "not"})),
      laborana(db, QStringLiteral("laborana"),
               sutunlar({"tetkikturu", "normaldegalt", "normaldegust", "aciklama"})),
      laboratuar(
          db, QStringLiteral("laboratuar"),
          sutunlar({"muayeneno", "hastakodu", "tetkikturu", "tetkiksonucu", "aciklama", "detay"})),
      asitur(db, QStringLiteral("asitur"),
             sutunlar({"asit", "asiadi", "asiaraligi", "asiadedi", "aciklama"})),
      asitakip(db, QStringLiteral("asitakip"),
               sutunlar({"hkodu", "asiadi", "tarih", "aciklama", "not"})),
      asitakip2(db, QStringLiteral("asitakip2"),
                sutunlar({"hkodu", "asiadi", "doz1", "doz2", "doz3", "rapel1", "rapel2", "aciklama",
                          "asiturid"})),
      cari(db, QStringLiteral("cari"),
           sutunlar(
               {"mkodu", "islem", "tarih", "islemkodu", "borc", "alacak", "aciklama", "doktoru"})),
      kasatak(db, QStringLiteral("kasatak"),
              sutunlar({"tarih", "kodu", "muayenekodu", "tahkodu", "borc", "aciklama", "islemborcu",
                        "kalanisborc", "doktoru"})),
      gunluknot(db, QStringLiteral("gunluknot"), sutunlar({"tarih", "not"}))
{
}

} // namespace pedivo::demo
