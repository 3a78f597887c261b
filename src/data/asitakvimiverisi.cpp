/*
 * Parses the default vaccination schedule CSV into rows and seeds the `asitakvimi` table from it.
 * `oku` checks the header and then each row strictly, and throws VeriHatasi naming the file and a
 * row number at the first problem. `yukle` first counts the table's rows and inserts only into an
 * empty table. It reuses one prepared INSERT for every row that `oku` returns from the bundled
 * resource.
 */
#include "data/asitakvimiverisi.h"

#include "data/sorgu.h"

#include <QCoreApplication>
#include <QFile>

namespace pedivo::data {

namespace {
const QString kBaslik = QStringLiteral("Vaccine,Dose,DueAgeDays,EarliestAgeDays,MinIntervalDays");
const QString kYer = QStringLiteral("aşı takvimi");
} // namespace

QList<VarsayilanTakvimSatiri> AsiTakvimiVerisi::oku(const QString &dosya)
{
    // The row number is the 1-based index in the split list, so blank lines dropped by
    // SkipEmptyParts are not counted; 0 means the file could not be opened at all.
    auto bozuk = [&](int satir) {
        return VeriHatasi(kYer, QCoreApplication::translate("pedivo::data::AsiTakvimiVerisi",
                                                            "Aşı takvimi tablosu bozuk: %1, "
                                                            "satır %2")
                                    .arg(dosya)
                                    .arg(satir));
    };
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw bozuk(0);
    const QStringList satirlar =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both sides are compared after trimming, so a header ending in "\r" (CRLF files) still
    // matches.
    if (satirlar.isEmpty() || satirlar.first().trimmed() != kBaslik)
        throw bozuk(1);
    QList<VarsayilanTakvimSatiri> l;
    for (int i = 1; i < satirlar.size(); ++i) {
        const QString satir = satirlar.at(i).trimmed();
        if (satir.isEmpty())
            continue;
        const QStringList a = satir.split(QLatin1Char(','));
        if (a.size() != 5)
            throw bozuk(i + 1);
        VarsayilanTakvimSatiri s;
        s.asiadi = a.at(0).trimmed();
        s.dozadi = a.at(1).trimmed();
        bool t1 = false, t2 = false;
        s.vadeGun = a.at(2).trimmed().toInt(&t1);
        s.enErkenGun = a.at(3).trimmed().toInt(&t2);
        // Names may be at most 15 characters, and both day counts must be whole numbers of 0 or
        // more; "6w" or "-1" rejects the whole file.
        if (s.asiadi.isEmpty() || s.asiadi.size() > 15 || s.dozadi.isEmpty() ||
            s.dozadi.size() > 15 || !t1 || !t2 || s.vadeGun < 0 || s.enErkenGun < 0)
            throw bozuk(i + 1);
        // An empty fifth column leaves `aralikGun` unset, which `yukle` stores as NULL; a
        // non-empty one must be a non-negative integer.
        if (!a.at(4).trimmed().isEmpty()) {
            bool t3 = false;
            const int g = a.at(4).trimmed().toInt(&t3);
            if (!t3 || g < 0)
                throw bozuk(i + 1);
            s.aralikGun = g;
        }
        l << s;
    }
    return l;
}

void AsiTakvimiVerisi::yukle(const QSqlDatabase &db)
{
    // Any existing row means the practice's own schedule is kept untouched, even if it is shorter
    // than the default.
    if (Sorgu(db, QStringLiteral("SELECT count(*) FROM asitakvimi")).tekDeger(kYer).toInt() > 0)
        return;
    Sorgu ekle(db, QStringLiteral("INSERT INTO asitakvimi (asiadi, dozadi, vadegun, enerkengun, "
                                  "aralikgun) VALUES (:ad, :doz, :vade, :erken, :aralik)"));
    for (const VarsayilanTakvimSatiri &s : oku()) {
        // The same prepared statement is rebound for each row; an absent interval is bound as a
        // typed null int, so the column receives NULL rather than 0.
        ekle.bagla(QStringLiteral(":ad"), s.asiadi)
            .bagla(QStringLiteral(":doz"), s.dozadi)
            .bagla(QStringLiteral(":vade"), s.vadeGun)
            .bagla(QStringLiteral(":erken"), s.enErkenGun)
            .bagla(QStringLiteral(":aralik"),
                   s.aralikGun ? QVariant(*s.aralikGun) : QVariant(QMetaType::fromType<int>()))
            .calistir(kYer);
    }
}

} // namespace pedivo::data
