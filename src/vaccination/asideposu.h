#pragma once
// What the vaccination window reads and writes: the vaccine types (`asitur`), the card rows
// (`asitakip2`) and the log rows (`asitakip`) of one patient, and the practice's schedule
// (`asitakvimi`); and, for the recall lists, the children of given birth-date ranges with
// their vaccinations. Vaccine names are unique (trimmed, without regard to Turkish case); a
// renamed type renames the card, log and schedule rows that carry its name in the same
// transaction. A row's patient (`hkodu`) is written when the row is stored and never by an
// edit.

#include "data/depoyardimi.h"
#include "vaccination/asitakvimi.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::vaccination {

struct AsiTuru {
    int asit = -1; // -1: not stored yet
    QString asiadi;
    std::optional<int> asiaraligi;
    std::optional<int> asiadedi;
    QString aciklama;

    bool operator==(const AsiTuru &) const = default;
};

// A child as the recall lists show it.
struct CagriHastasi {
    QString hastaKodu;
    QString adi;
    QString adi2;
    QString soyadi;
    QDate dogum;
    QString anneBaba;
    QString evtel;
    QString ceptel;
};

class AsiDeposu {
    Q_DECLARE_TR_FUNCTIONS(AsiDeposu)
public:
    explicit AsiDeposu(QSqlDatabase db, data::Bildirici &bildirici);
    // A store for reading only (no notifier): a write through it throws std::logic_error.
    static AsiDeposu okumaIcin(QSqlDatabase db) { return AsiDeposu(std::move(db), nullptr); }
    QSqlDatabase veritabani() const { return m_db; }

    // Every call throws data::VeriHatasi when the engine refuses.

    using Sonuc = data::depo::YazmaSonucu;

    // Vaccine types in key order.
    QList<AsiTuru> turler() const;
    // A new type (asit -1) or a corrected one (`okunan` as read). A name another type has is
    // refused; a rename renames the rows that carry the old name.
    Sonuc turKaydet(const AsiTuru &yeni, const std::optional<AsiTuru> &okunan = {});
    // Card, log and schedule rows that carry its name stay.
    bool turSil(int asit);

    // The patient's card in the order the rows were added.
    QList<KartSatiri> kart(const QString &hkodu) const;
    // Adds the type to the card; refused ("Bu aşı daha önceden eklenmiş!") when the card has it.
    Sonuc kartaEkle(const QString &hkodu, const AsiTuru &tur);
    // Adds every type the card lacks, in the types' order, in one transaction; how many.
    int tumTurleriEkle(const QString &hkodu);
    // Writes the changed cells and texts (never the patient) when they still hold what was read.
    Sonuc kartGuncelle(const KartSatiri &okunan, const KartSatiri &yeni);
    bool kartSil(int asid);

    // The patient's log by vaccine name and date.
    QList<AsiKaydi> kayitlar(const QString &hkodu) const;
    // Stores a new log row for `hkodu` (the row's own `hkodu` is not used).
    Sonuc kayitEkle(const QString &hkodu, const AsiKaydi &k);
    Sonuc kayitGuncelle(const AsiKaydi &okunan, const AsiKaydi &yeni);
    bool kayitSil(int asid);

    // The schedule.
    QList<TakvimSatiri> takvim() const;
    Sonuc takvimKaydet(const TakvimSatiri &yeni, const std::optional<TakvimSatiri> &okunan = {});
    bool takvimSil(int atid);

    // The recall lists: the children born within any of the ranges, or with a log row of the
    // named vaccines (by anahtar) dated within one of the `kayitAraliklari`; with their log and
    // card rows. Ranges are inclusive.
    struct CagriVerisi {
        QList<CagriHastasi> hastalar;
        QHash<QString, QList<AsiKaydi>> kayitlar; // by protocol number
        QHash<QString, QList<KartSatiri>> kartlar;
    };
    CagriVerisi cagriVerisi(const QList<QPair<QDate, QDate>> &dogumAraliklari,
                            const QList<QPair<QDate, QDate>> &kayitAraliklari) const;

    static int uzunluk(const QString &tablo, const QString &sutun);

private:
    AsiDeposu(QSqlDatabase db, data::Bildirici *bildirici)
        : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    void bildir() const;
    // Runs `yaz` in one transaction: committed, written and announced unless `yaz` refused
    // (left the reason in the answer's message), which rolls it back.
    Sonuc islemdeYaz(const std::function<void(Sonuc &)> &yaz);
    // Deletes the row keyed `anahtar`; the others hear of it. False when it was already gone.
    bool silVeBildir(const QString &tablo, const QString &anahtarSutun, int anahtar);

    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::vaccination
