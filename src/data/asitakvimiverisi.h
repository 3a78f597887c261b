#pragma once
// The default vaccination schedule: the national childhood schedule the program ships as a
// resource (`:/asi/tr-schedule.csv`, one row per scheduled dose). It is written into the
// schedule table `asitakvimi` of every new clinical database and of a database the migration
// brings up to the version that adds the table; from then on the rows are the practice's
// own, edited in the vaccination window.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace pedivo::data {

struct VarsayilanTakvimSatiri {
    QString asiadi;
    QString dozadi;
    int vadeGun = 0;
    int enErkenGun = 0;
    std::optional<int> aralikGun;
};

class AsiTakvimiVerisi {
public:
    static QString kaynakDosyasi() { return QStringLiteral(":/asi/tr-schedule.csv"); }

    // Reads a schedule file (header "Vaccine,Dose,DueAgeDays,EarliestAgeDays,MinIntervalDays").
    // Throws VeriHatasi when it is damaged.
    static QList<VarsayilanTakvimSatiri> oku(const QString &dosya = kaynakDosyasi());

    // Fills `asitakvimi` inside the caller's transaction; a table that already holds rows is
    // left alone.
    static void yukle(const QSqlDatabase &db);
};

} // namespace pedivo::data
