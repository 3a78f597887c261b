#pragma once
// The recall lists of the front desk: the children whose scheduled doses fall due on a day
// or within the next 7 days ("Aşısı Gelenler"), and the children whose doses fell due within
// the last days and were not given ("Aşısı Gecikenler"); one line per child with the doses,
// the earliest due day first. The children are found by birth-date ranges (one per scheduled
// age) and by the doses given within an interval's reach, so nothing reads the whole
// register; each candidate is then judged by the schedule. Printed through the report engine
// and exported to an .xlsx file for the telephone calls.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "vaccination/asideposu.h"
#include "vaccination/asitakvimi.h"

#include <QCoreApplication>

namespace pedivo::vaccination {

struct CagriSatiri {
    CagriHastasi hasta;
    QList<DozSonucu> dozlar; // the doses that put the child on the list
    QDate ilkVade;           // the earliest of their due days

    QString adSoyad() const;
    QString telefon() const;     // the mobile, else the home telephone
    QString dozlarMetni() const; // "KPA 2. doz (05.03.2024), OPA 1. doz (…)"
};

class AsiCagrisi {
    Q_DECLARE_TR_FUNCTIONS(AsiCagrisi)
public:
    enum class Tur { Gelenler, Gecikenler };

    // "Aşısı Gelenler": doses due from `gun` on `gunSayisi` days (1: that day alone, 7: the
    // week), not given by `gun`.
    static QList<CagriSatiri> gelenler(const AsiDeposu &depo, QDate gun, int gunSayisi);
    // "Aşısı Gecikenler": doses whose due day fell within the `sonGun` days before `gun` and
    // that were not given by `gun`.
    static QList<CagriSatiri> gecikenler(const AsiDeposu &depo, QDate gun, int sonGun);

    static QString baslik(Tur tur, QDate gun, int gunSayisi);
    static common::RaporTanimi rapor(Tur tur, QDate gun, int gunSayisi,
                                     const QList<CagriSatiri> &satirlar,
                                     const common::Kullanici &kullanici);
    // Writes the list to an .xlsx file; false with the reason in `hata`.
    static bool xlsxYaz(const QString &yol, Tur tur, QDate gun, int gunSayisi,
                        const QList<CagriSatiri> &satirlar, QString *hata = nullptr);
    static QString onerilenDosyaAdi(Tur tur, QDate gun);

private:
    static QList<CagriSatiri> hesapla(const AsiDeposu &depo, QDate gun, QDate ilk, QDate son,
                                      DozDurumu durum);
};

} // namespace pedivo::vaccination
