#pragma once
// The patient register (`hastasicil`): the one place that reads a patient by number, record
// number or name, gives the next protocol number, and inserts, edits and deletes patients.
// Every window takes its patients from here as `Hasta` values.
//
// Protocol numbers. "012" is the same number as "12": a practice types both for one child.
// Every box that takes a protocol number reads it through protokolNoOku (ProtokolNo: blanks
// at the ends dropped, digits only, leading zeros dropped); a text that is anything else is
// refused with ProtokolNo::mesaj() unless an older version gave exactly that text as a number
// (below). A new patient's number is stored in that form: the unique index on `hasta_kodu`
// guards it as stored, and the check inside the insert's transaction guards the other
// spellings of the same number. Numbers older versions kept otherwise stay as they are: one
// kept with leading zeros ("0034") is still found by 34, 034 or 0034 and counts as taken for
// 34; one that is not a number at all ("P-15") is found when typed exactly as kept. The other
// tables (examinations, appointments, account lines) carry the register's number as it is
// kept. The next number (sonrakiNo) is the last patient's plus one and skips a number taken
// in any spelling.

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
class Sorgu;

// The one rule for a protocol number typed into a box (see "Protocol numbers" above): "12 ",
// " 12" and "012" read as 12; "1 2", "12a", "+12" and more digits than the column holds are
// refused.
struct ProtokolNo {
    enum class Durum {
        Bos,     // nothing but blanks typed
        Sayi,    // a number: `no`
        Gecersiz // refused: `mesaj()` says why
    };
    Durum durum = Durum::Bos;
    QString no;      // the number without blanks and leading zeros ("0" for zeros only)
                     // (HastaDeposu::protokolNoOku: an older version's number as kept)
    QString yazilan; // the typed text without the blanks at its ends

    bool sayi() const { return durum == Durum::Sayi; }
    // Why the text was refused, in Turkish; empty unless Gecersiz.
    QString mesaj() const;

    static ProtokolNo oku(const QString &metin);
};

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

    // A protocol number typed into a box, as every box reads one: ProtokolNo's reading, except
    // that a text that is no number but is exactly what an older version gave a patient as
    // number ("P-15") is that number (Sayi, `no` as kept), so that such a patient can still
    // be fetched, booked and listed by it.
    ProtokolNo protokolNoOku(const QString &metin) const;

    // The patient of a protocol number as typed (after ProtokolNo) or as another table keeps
    // it: the patient kept under exactly that text (blanks at its ends dropped) when there is
    // one; otherwise, when it is a number, the patient of the same number however it is kept,
    // the one kept without leading zeros first, then the first in record order.
    std::optional<Hasta> kodla(const QString &hastaKodu) const;
    // The same patient's record number.
    std::optional<int> kodlaKayitNo(const QString &hastaKodu) const;
    std::optional<Hasta> kayitNosuyla(int hid) const;
    // The first patient, in record order, whose first name begins with `adi` and surname with
    // `soyadi`, ignoring Turkish case.
    std::optional<Hasta> adSoyadla(const QString &adi, const QString &soyadi) const;
    // The duplicate check of a new or renumbered patient: the number, as kept, of a patient
    // other than `haricHid` whom kodla would find for `hastaKodu`, or who is kept under the
    // same number in another spelling. Nullopt when the number is free (an empty text is).
    std::optional<QString> ayniNumara(const QString &hastaKodu, int haricHid = -1) const;
    bool kodVar(const QString &hastaKodu, int haricHid = -1) const
    {
        return ayniNumara(hastaKodu, haricHid).has_value();
    }
    bool bos() const;

    // The protocol number proposed for a new patient: one more than the last patient's (in
    // record order); when that number is taken (another workstation gave it meanwhile, or an
    // older version kept it with leading zeros), the next free one. `sonKod` receives the last
    // patient's number; nullopt when it does not give a protocol number.
    std::optional<QString> sonrakiNo(QString *sonKod = nullptr) const;

    struct Ekleme {
        int hid = -1;            // the new record number; -1 when not stored
        bool kodAlinmis = false; // the number belongs to another patient
    };
    // Stores a new patient in one transaction that also checks its number; refuses a number
    // already given in any spelling. The number is stored as ProtokolNo reads it ("012 " as
    // 12); one that is not a number throws VeriHatasi with ProtokolNo's message, as does text
    // longer than its column (refused by the engine).
    Ekleme ekle(const Hasta &hasta, const QByteArray &resim = {});

    // Writes the changed columns only when each still holds the value read.
    IyimserGuncelleme::Sonuc guncelle(int hid, const QList<IyimserGuncelleme::Degisiklik> &d);

    void sil(int hid);

    // The texts the register may keep the protocol number `kod` under (it as typed without
    // the blanks at its ends, then without leading zeros, then with leading zeros up to the
    // column's width), for lookups by equality that stay on the column's index. Empty when
    // `kod` is not a number.
    static QStringList yazilislari(const QString &kod);

    // The longest text a column takes, from the schema definition.
    static int uzunluk(const QString &sutun);

private:
    HastaDeposu(QSqlDatabase db, Bildirici *bildirici) : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    std::optional<Hasta> tekHasta(const QString &sql, const QVariant &deger) const;
    std::optional<int> ayniSayidaKayitNo(const QString &kod) const;
    // `bas` + "hasta_kodu IN (…)" + `son`, the spellings bound.
    Sorgu yazilislarIcinde(const QString &bas, const QStringList &yazilislar,
                           const QString &son) const;
    void bildir(int hid) const;

    QSqlDatabase m_db;
    Bildirici *m_bildirici;
};

} // namespace pedivo::data
