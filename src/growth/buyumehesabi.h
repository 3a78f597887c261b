#pragma once
// Where a child stands: every measurement of the patient (the birth values of the register and
// the examinations) placed at its true age, corrected for prematurity, with its z-score and
// centile on the reference the practice chose; implausible values flagged; height velocity;
// downward crossings of two major centile lines; and the mid-parental target height.

#include "growth/referanslar.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pedivo::growth {

// One examination's measurements.
struct Olcum {
    QDate tarih;
    std::optional<double> yas; // stored months + days / 100; used only without a date
    std::optional<double> kilo;
    std::optional<double> boy;
    std::optional<double> basc;
};

// What the practice keeps beside the register: the gestational age at birth and the parents'
// heights.
struct DogumBilgisi {
    std::optional<int> hafta; // completed weeks of gestation
    int gun = 0;              // and days (0–6)
    std::optional<double> anneBoyu;
    std::optional<double> babaBoyu;

    bool bos() const { return !hafta && !anneBoyu && !babaBoyu; }
    bool operator==(const DogumBilgisi &) const = default;
};

struct BuyumeHastasi {
    QString hastaKodu;
    QString adiSoyadi;
    QDate dogumTarihi;
    QString cinsiyeti; // as typed in the register
    std::optional<double> dogumKilo;
    std::optional<double> dogumBoy;
    std::optional<double> dogumBas;
    DogumBilgisi dogum;

    // 1 for a boy, 2 for a girl, read trimmed and in any case ("ERKEK ", "kız"); 0 when the
    // sex is empty or not one of these.
    int cinsiyetKodu() const;
};

struct OlcuDegeri {
    double deger = 0;
    std::optional<Kaynak> kaynak;
    std::optional<double> z; // nullopt: no reference covers this age (or length)
    std::optional<double> yuzdelik;
    bool supheli = false; // implausible: listed with its reason, not drawn
    QString supheNedeni;
    bool miadOncesi = false; // a corrected age before term: no reference yet
};

struct Nokta {
    QDate tarih;
    bool dogum = false; // the birth values of the register
    qint64 yasGun = 0;
    double gercekAy = 0;
    std::optional<double> duzeltilmisAy; // for a preterm child under two years
    std::optional<OlcuDegeri> kilo, boy, bas, vki, boyaGoreKilo;
    std::optional<double> boyHizi; // cm / year since an earlier length at least 6 months before
    QDate hizBaslangici;
    QStringList uyarilar; // centile crossings and implausible values

    double cizimAy() const { return duzeltilmisAy.value_or(gercekAy); }
    const std::optional<OlcuDegeri> &deger(Olcu o) const;
};

struct HedefBoy {
    double orta = 0; // (father + mother ± 13) / 2
    double alt = 0;  // − 8.5
    double ust = 0;  // + 8.5
    std::optional<double> z;
    std::optional<double> yuzdelik; // against adult height (CDC, 20 years)
};

struct BuyumeSonucu {
    int cinsiyet = 0;
    ReferansSecimi secim = ReferansSecimi::Otomatik;
    bool duzeltilmis = false; // preterm: corrected ages are used under two years
    QList<Nokta> noktalar;    // sorted by the age they are drawn at
    std::optional<HedefBoy> hedef;
    QStringList uyarilar; // rows that could not be placed
};

class BuyumeHesabi {
    Q_DECLARE_TR_FUNCTIONS(BuyumeHesabi)
public:
    // Needs the birth date; examinations before it are left out with a note. Throws
    // data::VeriHatasi when the compiled-in references are damaged.
    static BuyumeSonucu hesapla(const BuyumeHastasi &hasta, const QList<Olcum> &olcumler,
                                ReferansSecimi secim);

    // The centile texts ("P45"; "?" for an implausible value) of each examination's weight,
    // length and head circumference, in the order given; empty where there is no value or no
    // reference.
    static QList<std::array<QString, 3>>
    persentiller(const BuyumeHastasi &hasta, const QList<Olcum> &olcumler, ReferansSecimi secim);

    // One measurement at an age (months, corrected where it applies). `boy` is the length
    // for weight for length/height.
    static OlcuDegeri degerlendir(Olcu olcu, int cinsiyet, double yasAy, double deger,
                                  ReferansSecimi secim, double boy = 0);

    // The mid-parental target height: nullopt without the sex or either parent's height.
    static std::optional<HedefBoy> hedefBoy(int cinsiyet, std::optional<double> anneBoyu,
                                            std::optional<double> babaBoyu);

    // Texts: "P45", "P2,4", "<P0,1", ">P99,9"; "-1,23", "+0,40".
    static QString yuzdelikMetni(double yuzdelik);
    static QString zMetni(double z);
    // "P45 (z -0,12)", or the reason a value has none.
    static QString degerMetni(const std::optional<OlcuDegeri> &d);

    // The major centile lines whose downward crossing is flagged: P3, P10, P25, P50, P75,
    // P90, P97. Two of them crossed between a measurement after the first two weeks and a
    // later one raise the flag.
    static int kesilenCizgiSayisi(double oncekiZ, double sonrakiZ);
};

} // namespace pedivo::growth
