#pragma once
// The vaccination schedule of the practice and what it says about one child on one day. The
// schedule is data (table `asitakvimi`, edited in the vaccination window): for each scheduled
// dose the vaccine, the dose label, the age at which it is due, the earliest age at which it
// counts and the shortest interval after the previous dose of the same vaccine. Nothing here
// knows particular vaccines.
//
// A dose is "yapıldı" when its card cell holds a date (from the birth up to the day judged) or
// a log row of the vaccine gives it; any other text in the cell ("ertelendi", "yapılmadı",
// "-") is a remark shown with the dose, which stays due or overdue. The log rows of a vaccine
// are taken in date order, each for the next dose it can be (a row before the dose's earliest
// age, or closer to the previous dose than the interval, does not count). A dose not given is
// "gecikti" once its due day has passed, "zamanı geldi" when it falls due within the next 30 days
// and "erken" before that. A dose's due day is the birth date plus its due age, or the previous
// dose's day plus the interval when that is later.

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace pedivo::vaccination {

// One scheduled dose (a row of `asitakvimi`).
struct TakvimSatiri {
    int atid = -1; // -1: not stored yet
    QString asiadi;
    QString dozadi;
    int vadeGun = 0;
    int enErkenGun = 0;
    std::optional<int> aralikGun;

    bool operator==(const TakvimSatiri &) const = default;
};

// A vaccination given (a row of `asitakip`, "Standart Takip").
struct AsiKaydi {
    int asid = -1; // -1: not stored yet
    QString hkodu;
    QString asiadi;
    QDate tarih;
    QString aciklama;
    QString notu; // column `not`

    bool operator==(const AsiKaydi &) const = default;
};

// A card row (a row of `asitakip2`, "Kartlı Takip").
struct KartSatiri {
    enum Hucre { Doz1, Doz2, Doz3, Doz4, Rapel1, Rapel2, HucreSayisi };
    int asid = -1;
    QString hkodu;
    QString asiadi;
    int asiturid = -1;
    std::array<QString, HucreSayisi> hucreler;
    QString aciklama;
    QString notu;

    bool operator==(const KartSatiri &) const = default;
};

enum class DozDurumu { Yapildi, ZamaniGeldi, Gecikti, Erken };

struct DozSonucu {
    TakvimSatiri doz;
    DozDurumu durum = DozDurumu::Erken;
    int hucre = -1;  // the card cell of the dose (KartSatiri::Hucre), -1: none
    QDate vade;      // the day the dose is (or was) due
    QDate yapildigi; // the day it was given, when known
    // The card cell's text when it gives no dose (not a date, or a date that does not count):
    // a remark ("ertelendi", "yapılmadı") shown with the dose.
    QString kartNotu;
};

class AsiTakvimi {
    Q_DECLARE_TR_FUNCTIONS(AsiTakvimi)
public:
    // "Zamanı geldi": due within this many days.
    static constexpr int kYaklasanGun = 30;

    AsiTakvimi() = default;
    explicit AsiTakvimi(QList<TakvimSatiri> satirlar);
    const QList<TakvimSatiri> &satirlar() const { return m_satirlar; }
    bool bos() const { return m_satirlar.isEmpty(); }

    // The key by which schedule, types, card and log rows of one vaccine meet: the name with
    // Turkish case folded and blanks removed ("Su Çiçeği" and "suçiçeği" are one vaccine).
    static QString anahtar(const QString &asiadi);
    // Boosters ("Rapel", "rapel 2") go into the card's booster cells, the other doses into the
    // dose cells, each in schedule order.
    static bool rapelMi(const QString &dozadi);

    // The scheduled doses of every vaccine for a child born on `dogum`, as they stand on
    // `gun`, in the order of the schedule's vaccines and due ages. Log rows and card cells
    // dated after `gun` or before the birth do not count. Empty without a birth date.
    QList<DozSonucu> hesapla(QDate dogum, const QList<AsiKaydi> &kayitlar,
                             const QList<KartSatiri> &kart, QDate gun) const;

    // The card cell each scheduled dose of a vaccine fills, by schedule order.
    QList<int> hucreler(const QString &asiadi) const;

    static QString durumMetni(DozDurumu d); // "yapıldı", "zamanı geldi", "gecikti", "erken"
    // "KPA 3. doz"
    static QString dozMetni(const TakvimSatiri &s);
    // "KPA 3. doz (ertelendi)": the dose with its card remark, if any.
    static QString notluDozMetni(const DozSonucu &d);
    // "KPA 3. doz (05.03.2024)", "KPA 3. doz (05.03.2024, "ertelendi")": with the due day.
    static QString vadeliDozMetni(const DozSonucu &d);
    // "Geciken aşı: KPA 3. doz, OPA 1. doz (ertelendi)" (at most `enCok` doses, then "…");
    // empty when none.
    static QString gecikenOzeti(const QList<DozSonucu> &dozlar, int enCok = 4);

    // A date typed into a card cell ("5.3.2024", "05/03/2024", "05-03-2024"); null otherwise.
    static QDate hucreTarihi(const QString &metin);

    // Ages of the schedule in days, as the practice reads and types them: "doğumda", "45 gün",
    // "2 ay", "13 yaş". Reading takes days ("45", "45 gün"), months ("2 ay", months × 30.4375
    // rounded) or years ("13 yaş", years × 365.25 rounded); nullopt for anything else.
    static QString yasMetni(int gun);
    static std::optional<int> yasOku(const QString &metin);

private:
    QList<TakvimSatiri> m_satirlar; // by vaccine (first appearance), then due age
    QStringList m_anahtarlar;       // anahtar() of each row
    QList<int> m_hucreler;          // the card cell of each row
    // anahtar() of the names met in logs and cards: the recall lists judge thousands of
    // children whose vaccines bear the same few names.
    mutable QHash<QString, QString> m_adAnahtarlari;
};

} // namespace pedivo::vaccination
