#pragma once
// The patient register (`hastasicil`): the one place that reads a patient by number, record
// number or name, gives the next protocol number, and inserts, edits and deletes patients.
// Every window takes its patients from here as `Hasta` values.

#include "data/iyimserguncelleme.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantHash>
#include <optional>

namespace pedivo::data {

class Bildirici;

// One patient of the register. The fields every window uses are typed; the registry card's
// other columns travel in `alanlar`, by their names in the schema.
struct Hasta {
    int hid = -1; // -1: not stored
    QString hastaKodu;
    QString adi;
    QString adi2;
    QString soyadi;
    QString cinsiyeti;
    QDate dogumTarihi; // null: not known
    QString evtel;
    QString istel;
    QString ceptel;
    QString ozgecmis;
    QString alerji;
    QString doktoru;
    QVariantHash alanlar; // every other column; a missing or empty value stores NULL

    bool kayitli() const { return hid >= 0; }
    // "Adı Adı2 Soyadı", empty parts left out.
    QString adSoyad() const;
    // Any column by its schema name, typed fields included.
    QVariant deger(const QString &sutun) const;
    void degerAyarla(const QString &sutun, const QVariant &deger);

    // A register row as read (every column, any order).
    static Hasta kayittan(const QSqlRecord &kayit);
    // Values by column name, as the registry card holds them.
    static Hasta alanlardan(const QVariantHash &alanlar);
};

class HastaDeposu {
public:
    explicit HastaDeposu(QSqlDatabase db, Bildirici &bildirici);
    // A store for lookups only: it has no notifier, so a write through it is a programming
    // error (std::logic_error, the transaction rolls back).
    static HastaDeposu okumaIcin(QSqlDatabase db) { return HastaDeposu(std::move(db), nullptr); }

    // The patient whose protocol number is exactly `hastaKodu` (the first in record order).
    std::optional<Hasta> kodla(const QString &hastaKodu) const;
    std::optional<Hasta> kayitNosuyla(int hid) const;
    // The first patient, in record order, whose first name begins with `adi` and surname with
    // `soyadi`, ignoring Turkish case.
    std::optional<Hasta> adSoyadla(const QString &adi, const QString &soyadi) const;
    bool kodVar(const QString &hastaKodu) const;
    bool bos() const;

    // The protocol number proposed for a new patient: one more than the last patient's (in
    // record order); when another workstation has taken it meanwhile, the next free one.
    // `sonKod` receives the last patient's number; nullopt when it is not a number.
    std::optional<QString> sonrakiNo(QString *sonKod = nullptr) const;

    struct Ekleme {
        int hid = -1;            // the new record number; -1 when not stored
        bool kodAlinmis = false; // the number belongs to another patient
    };
    // Stores a new patient in one transaction that also checks its number; refuses a number
    // already given. Text longer than its column is refused by the engine (VeriHatasi).
    Ekleme ekle(const Hasta &hasta, const QByteArray &resim = {});

    // Writes the changed columns only when each still holds the value read.
    IyimserGuncelleme::Sonuc guncelle(int hid, const QList<IyimserGuncelleme::Degisiklik> &d);

    void sil(int hid);

    // The longest text a column takes, from the schema definition.
    static int uzunluk(const QString &sutun);

private:
    HastaDeposu(QSqlDatabase db, Bildirici *bildirici) : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    std::optional<Hasta> tekHasta(const QString &sql, const QVariant &deger) const;
    void bildir(int hid) const;

    QSqlDatabase m_db;
    Bildirici *m_bildirici;
};

} // namespace pedivo::data
