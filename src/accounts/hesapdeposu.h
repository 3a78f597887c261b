#pragma once
// What the patient accounts read and write: the examinations of a date range, the service
// charges (`cari`) of an examination, the account movements (`kasatak`) of a patient, and the
// bookings. A booking that writes a `cari` row and its `kasatak` twin writes both in one
// transaction; every row carries the patient's protocol number in `kodu` and `tahkodu`, its
// amounts rounded to the kuruş and its own remainder (`kalanisborc` = charge − payment).

#include "common/tutar.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace pedivo::data {
class Bildirici;
class Islem;
} // namespace pedivo::data

namespace pedivo::cash {
class KasaDeposu;
}

namespace pedivo::accounts {

using common::Tutar;

// The examination a booking belongs to, as the accounts window lists it.
struct HesapMuayenesi {
    int mid = -1;
    QString hastakodu;
    QDateTime tarih;
    QString doktoru;
};

// A service charge (`cari`): `borc` the amount, `alacak` what was paid with it at the
// examination screen.
struct CariSatiri {
    int cid = -1;
    QString mkodu;
    QString islem;
    QDateTime tarih;
    QString islemkodu;
    Tutar borc;
    Tutar alacak;
    QString aciklama;
    QString doktoru;
};

// The reason of the cash book's movement that gives a refund's money back.
inline const QString kIadeNedeni = QStringLiteral("İade");

// An account movement (`kasatak`): `islemborcu` the charge, `borc` the payment. A refund
// ("İade") is a line of its own kind: `iade` the money given back (its `borc` is stored
// negative, see HesapDeposu::iadeYaz), `odeme` 0.
struct HesapSatiri {
    int kid = -1;
    QDateTime tarih;
    QString kodu;
    std::optional<int> muayenekodu;
    QString tahkodu;
    Tutar odeme;      // borc
    Tutar islemBorcu; // islemborcu
    QString aciklama;
    QString doktoru;
    Tutar iade;
    QString iadeNedeni;
    bool iadeMi = false;

    Tutar kalan() const { return islemBorcu - odeme + iade; }
};

// Charges, payments and refunds: what remains owed is the charges less the payments plus
// the money given back.
struct HesapToplami {
    Tutar islemBorcu;
    Tutar odeme;
    Tutar iade;
    Tutar kalan() const { return islemBorcu - odeme + iade; }
};

// From the first day 00:00 up to, not including, the day after the last: the one date rule
// of the accounts' lists and totals.
struct TarihAraligi {
    QDate ilk;
    QDate son;
    QDateTime baslangic() const { return QDateTime(ilk, QTime(0, 0)); }
    QDateTime bitis() const { return QDateTime(son.addDays(1), QTime(0, 0)); }
};

// The conditions of the receivables report.
struct AlacakKosulu {
    std::optional<QString> protokolNo; // one patient's movements
    std::optional<TarihAraligi> tarih;
    bool sadeceBakiyeli = false;   // patients whose balance is not 0
    std::optional<QString> doktor; // one doctor's movements
};

// A movement of the receivables report with its patient's names (from the first register row
// of the number, if there is one).
struct AlacakSatiri {
    int kid = -1;
    QDateTime tarih;
    QString hastaKodu, adi, adi2, soyadi, doktoru;
    Tutar borcu, odeme, iade;
    std::optional<int> muayenekodu;
    Tutar kalan() const { return borcu - odeme + iade; }
};

class HesapDeposu {
    Q_DECLARE_TR_FUNCTIONS(HesapDeposu)
public:
    explicit HesapDeposu(QSqlDatabase db, data::Bildirici &bildirici);
    // A store for reading only (no notifier): a write through it throws std::logic_error.
    static HesapDeposu okumaIcin(QSqlDatabase db) { return HesapDeposu(std::move(db), nullptr); }

    QSqlDatabase veritabani() const { return m_db; }

    // Throws data::VeriHatasi.
    std::optional<HesapMuayenesi> muayene(int mid) const;
    QList<CariSatiri> cariSatirlari(int mid) const;
    // The movements of a patient by date, optionally of one doctor only.
    QList<HesapSatiri> hesapSatirlari(const QString &hastaKodu,
                                      const std::optional<QString> &doktor = {}) const;
    static HesapToplami topla(const QList<HesapSatiri> &satirlar);
    // A patient's balance over all movements, summed in kuruş by the engine.
    HesapToplami bakiye(const QString &hastaKodu) const;

    // The receivables report: the keys of the passing movements by date; the sums of the
    // passing movements, or with `genel` of the whole table under the date and balance
    // conditions only (in kuruş, by the engine); the rows of some keys, in no order.
    QList<int> alacakAnahtarlari(const AlacakKosulu &k) const;
    HesapToplami alacakToplami(const AlacakKosulu &k, bool genel) const;
    QList<AlacakSatiri> alacakSatirlari(const QList<int> &kidler) const;

    // The fee and the payment of an examination, booked from the examination screen: one
    // `cari` row (fee, payment) and its `kasatak` twin, written together. `aciklama` goes
    // whole into both `aciklama` columns and cut to 20 characters into `cari.islem`.
    struct Ucret {
        int mid = -1;
        QString hastaKodu;
        QString doktoru;
        QDateTime an;
        Tutar borcu;
        Tutar odeme;
        QString aciklama;
    };
    void ucretYaz(const Ucret &u);

    // An extra service charge of an examination ("İşlem Ücreti Ekle"): `cari` and `kasatak`
    // on the examination's date and doctor, written together.
    void islemUcretiYaz(const HesapMuayenesi &m, Tutar tutar, const QString &yapilanIslem,
                        const QString &aciklama);
    // A payment towards an examination ("Ödeme Ekle") at the moment `an`.
    void odemeYaz(const HesapMuayenesi &m, const QDateTime &an, Tutar tutar,
                  const QString &aciklama);

    // A refund ("İade") on an examination's account: the money given back at `an` by a
    // payment method, with its reason. The account line and the cash book's movement out of
    // the till (in the book of the refund's year, made when missing) are written together or
    // not at all. Refused, with the reason in `mesaj`, when it is more than the patient has
    // paid (payments less earlier refunds).
    struct Iade {
        QDateTime an;
        Tutar tutar;
        QString odemeSekli;
        QString neden;
        QString kasaAciklamasi; // the cash book movement's description
    };
    struct IadeSonucu {
        bool yazildi = false;
        QString mesaj;
        int kid = -1; // the account line
        int nid = -1; // the cash book's movement
    };
    // Throws data::VeriHatasi.
    IadeSonucu iadeYaz(cash::KasaDeposu &kasa, const HesapMuayenesi &m, const Iade &i);

    // Deleting one row together with its twin: a charge's `cari` and `kasatak` rows match on
    // the examination, the date and the amounts. A payment has no twin. A refund goes with its
    // mark; its movement in the cash book stays, and `mesaj` says so.
    struct Silme {
        enum class Durum {
            Silindi,
            Yok,        // the row is no longer there
            EsYok,      // no twin: asks whether to delete the row alone (`tekBasina`)
            EsBelirsiz, // more than one row could be its twin: refused
        };
        Durum durum = Durum::Yok;
        QString mesaj;
    };
    Silme cariSil(int cid, bool tekBasina = false);
    Silme hareketSil(int kid, bool tekBasina = false);
    // The columns that pair a charge's `cari` row with its `kasatak` twin.
    struct EsTablosu;

    // The longest texts the columns take.
    static constexpr int kIslemUzunlugu = 20;
    static constexpr int kAciklamaUzunlugu = 100;
    static constexpr int kDoktorUzunlugu = 40;
    static constexpr int kIadeNedeniUzunlugu = 100;
    static constexpr int kKasaAciklamaUzunlugu = 200; // of the cash book's movement

private:
    HesapDeposu(QSqlDatabase db, data::Bildirici *bildirici)
        : m_db(std::move(db)), m_bildirici(bildirici)
    {
    }
    void bildir() const;
    Silme esiyleSil(data::Islem &islem, const EsTablosu &satir, int anahtar, const EsTablosu &es,
                    const QList<int> &esler, bool esOlmali, const QString &belirsiz,
                    const QString &yok);

    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::accounts
