#pragma once
// What the general reports read: the keys of the examinations, the account movements and the
// doses of a date range in their order, their rows a page at a time with their patients'
// names, and the counts per doctor and per vaccine (sums in kuruş, by the engine). Reads only.
//
// One date rule for every list and count: from the first day 00:00 up to, not including, the
// day after the last day.

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace pedivo::reports {

struct GenelRaporKosulu {
    QDate ilk;
    QDate son;
    std::optional<QString> doktor; // "Dok. Filtrele" with the doctor's whole name
    bool azalan = false;           // examinations newest first

    bool gecerli() const { return ilk.isValid() && son.isValid() && ilk <= son; }
    bool operator==(const GenelRaporKosulu &) const = default;
};

class GenelRaporDeposu {
public:
    enum class Liste { Muayene, Asi, Hesap };

    // A page of rows: the first value of each row is its key; `yer` gives a column's place by
    // its name in lower case ("adi", "soyadi", "tarih", ...).
    struct Sayfa {
        QHash<QString, int> yer;
        QList<QVariantList> satirlar;
    };
    // A count of the range; `ad` is the doctor or the vaccine as stored (may be empty).
    struct Sayim {
        QString ad;
        int sayi = 0;
        qint64 borcKurus = 0;
        qint64 odemeKurus = 0; // payments
        qint64 iadeKurus = 0;  // refunds
    };

    explicit GenelRaporDeposu(QSqlDatabase db) : m_db(std::move(db)) {}

    // Throw data::VeriHatasi.
    // The keys of a list by date (examinations newest first when the condition says so).
    // Examinations and doses count only for registered patients; movements need a number.
    // Doses have no doctor: the doctor condition does not apply to them.
    QList<int> anahtarlar(Liste l, const GenelRaporKosulu &k) const;
    Sayfa sayfa(Liste l, const QList<int> &anahtarlar) const;
    // Examinations and movements per doctor by name, doses per vaccine by number, most first.
    QList<Sayim> sayimlar(Liste l, const GenelRaporKosulu &k) const;

private:
    QSqlDatabase m_db;
};

} // namespace pedivo::reports
