#pragma once
// The examinations made between two dates, joined with the patient register: the list of the
// general reports and, for the board date, the board's "YAPILAN MUAYENELER". Its sort
// direction is the session's `muayeneSiraYonu`, which a click on a column title of either list
// reverses. The query stands in the board's store (panodeposu.cpp).

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace pedivo::frontdesk {

struct YapilanMuayeneSatiri {
    QDateTime tarih;
    QString hastakodu;  // of the examination
    QString hasta_kodu; // of the register row it joins
    QString adi;
    QString adi2;
    QString soyadi;
    QString evtel;
    QString ceptel;
    QString sikayetbulgu;
    QString tani;
    QString tedavi;
    QString doktoru;
    QString adsoyad; // first name, a blank, surname
};

struct YapilanMuayeneKosulu {
    QDate ilkTarih;
    QDate sonTarih;
    // Set: only the examinations of this doctor (`doktoru` equal to it).
    std::optional<QString> doktor;
    bool azalan = false; // newest first
};

class YapilanMuayene {
public:
    // Every examination from the first moment of `ilkTarih` to the last moment of `sonTarih`,
    // ordered by its date and time. A first date after the last gives no rows.
    // Throws data::VeriHatasi.
    static QList<YapilanMuayeneSatiri> calistir(const QSqlDatabase &db,
                                                const YapilanMuayeneKosulu &kosul);
};

} // namespace pedivo::frontdesk
