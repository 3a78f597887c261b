#pragma once
// One examination (`muayene` row) as the program handles it, the texts of the examination
// fields on the screen, and the patient header read from the register.

#include "data/hastadeposu.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace pedivo::exam {

struct MuayeneKaydi {
    int mid = -1; // -1: not stored yet
    QString hastakodu;
    QDateTime tarih;
    std::optional<double> yas; // months + days / 100 (14 months 5 days: 14.05)
    std::optional<double> boy;
    std::optional<double> kilo;
    std::optional<double> basc;
    QString beslenme;
    QString sikayetbulgu;
    QString bulgu;
    QString tani;
    QString tedavi;
    QString not_; // "Hikayesi", the column `not`
    std::optional<int> randevuno;
    QString doktoru;

    // A row read from `muayene` (column names in either case).
    static MuayeneKaydi kayittan(const QSqlRecord &r);
};

// What the examination fields show, as texts. The date is "gg.aa.yyyy-ss:dd" (mask blanks
// may stand in it while it is being typed), the age "36,05", numbers with a decimal comma.
struct MuayeneGirdisi {
    QString tarih;    // "Tarih-Saat"
    QString yas;      // "Yaş(Ay,Gün)"
    QString yilAyGun; // yasneedit "(Yıl,Ay,Gün)": "2,12,5"
    QString kilo;
    QString boy;
    QString basc;
    QString beslenme;
    QString sikayetbulgu;
    QString not_; // "Hikayesi"
    QString bulgu;
    QString tani;
    QString tedavi;

    bool operator==(const MuayeneGirdisi &) const = default;
};

// Texts of values and values of texts for the examination fields.
class MuayeneMetinleri {
    Q_DECLARE_TR_FUNCTIONS(MuayeneMetinleri)
public:
    // The fields' texts for a row (the years-months-days text is left to the caller).
    static MuayeneGirdisi girdi(const MuayeneKaydi &k);
    // "#,###.00" for the age (36.05 → "36,05", 0.98 → ",98"); empty for no value.
    static QString yasMetni(const std::optional<double> &yas);
    // A measurement as a general number ("12,5"); empty for no value.
    static QString olcuMetni(const std::optional<double> &deger);

    // The typed date and time; empty (nullopt inside) when nothing is typed, an invalid
    // QDateTime when the text is not a real date and time.
    static std::optional<QDateTime> tarihOku(const QString &metin);
    // A typed number; nullopt (and `tamam` true) for an empty box, `tamam` false when the
    // text does not form a number.
    static std::optional<double> sayiOku(const QString &metin, bool *tamam);
};

// The patient header of the examination screen, filled from the register row.
struct HastaBasligi {
    QString hastaKodu;
    QString adi;          // "Adı": first name, a blank and the second name when there is one
    QString soyadi;       // "Adı Soyadı": the surname
    QString anneBaba;     // "Anne-Baba"
    QString evTel;        // "Ev Telefonu"
    QString isTel;        // "İş Telefonu"
    QString cepTel;       // "Cep Telefonu"
    QString dogumTarihi;  // "Doğum Tarihi" as "gg.aa.yyyy"
    QString dogumBilgisi; // "DK/Boy/BÇ": "3,2/50/34", empty places when unknown
    QString dogumSekli;
    QString kanGrubu;
    QString dogumYeri; // "D. Yeri"
    QString cinsiyeti;
    QString alerji;
    QString ozgecmis;

    QString ilkAdi; // `adi` alone, for the search boxes
    QString adi2;
    QDate dogum;

    // "Ali Can Veli": the names for the prints' "ADI SOYADI".
    QString tamAdi() const;

    // The header shows the register's patient.
    static HastaBasligi hastadan(const data::Hasta &h);
};

} // namespace pedivo::exam
