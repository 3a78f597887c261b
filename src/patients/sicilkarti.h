#pragma once
// The registry card's record (`Tozluk`): one patient of `hastasicil` being shown, edited or
// newly entered, over the session's current-patient cursor (`sicilTable`). The window copies
// each typed text in with `metinAyarla`, calls one operation per button and shows the values
// again when `kayitDegisti` comes. Questions and messages go through Mesajlar; moving, saving
// and deleting move the session's cursor, so every window that follows the current patient
// follows the card.

#include "data/hastadeposu.h"
#include <QByteArray>
#include <QDate>
#include <QHash>

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
class SicilImleci;
} // namespace pedivo::data

namespace pedivo::patients {

class SicilKarti : public QObject {
    Q_OBJECT
public:
    enum class Durum {
        Gezinme,   // showing the current patient as stored
        Duzenleme, // the current patient changed on screen
        Ekleme,    // a new patient not stored yet
    };

    // The kinds of boxes of the card.
    enum class Tur {
        KayitNo,  // the record number: shown only
        Metin,    // text box, at most `uzunluk` characters
        Telefon,  // text box with the telephone mask
        Tarih,    // date box "gg.aa.yyyy"
        Ondalik,  // number box (decimal comma)
        Tamsayi,  // number box, whole numbers
        Secim,    // editable choice list
        UzunMetin // multi-line memo
    };

    struct Alan {
        QString ad; // column of hastasicil
        QString baslik;
        Tur tur;
        int uzunluk = 0;             // text limit (Metin, Secim); digits for number boxes
        QStringList secenekler = {}; // Secim
        QString birim = {};          // unit label after the box ("KG", "CM")
    };

    // The bound fields in tab order (the photograph is not among them: see resim()).
    static const QList<Alan> &alanlar();
    static const Alan *alan(const QString &ad);

    SicilKarti(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, QObject *parent = nullptr);

    Durum durum() const { return m_durum; }
    // Unsaved: a value was changed (also by "Yeni Kayıt", which fills two of them).
    bool degisti() const { return m_degisti; }
    // Unsaved or open: being edited or entered, changed or not.
    bool acik() const { return m_durum != Durum::Gezinme; }
    // "Protokol No" takes typing only between "Yeni Kayıt" or ". . ." and the next store,
    // discard, move or delete.
    bool protokolYazilabilir() const { return m_protokolYazilabilir; }

    // A value as its box shows it, and as it will be stored.
    QString metin(const QString &alan) const;
    QVariant deger(const QString &alan) const { return m_degerler.value(alan); }
    QByteArray resim() const { return m_degerler.value(QStringLiteral("resim")).toByteArray(); }

    // The user typed into a box: the record goes into editing (a new record when the register
    // is empty). Telephone boxes pass what the box shows, mask blanks included.
    void metinAyarla(const QString &alan, const QString &metin);

    // "Yeni Kayıt" (F5): asks before dropping unsaved changes, moves to the last patient and
    // begins a new one with the next protocol number and the logged-in user as doctor.
    // False when nothing was begun.
    bool yeniKayit();
    // "Yeni Kayıt" with the values the front desk typed.
    // "Yeni Kayıt" with what another window hands over: an empty number gets the next one,
    // an empty doctor the logged-in user.
    bool yeniKayit(const data::Hasta &hasta);
    // ". . .": the next protocol number for the record being entered or edited.
    bool otomatikKod();
    // "Kaydet" (F2). True when the record was stored.
    bool kaydet();
    // "Vazgeç" (F3): always asks. True when the changes were dropped.
    bool vazgec();
    // Moving (F8, F9, F11, F12): asks before dropping unsaved changes. False when the user
    // chose to stay or there is no such patient.
    bool ilkKayit();
    bool sonrakiKayit();
    bool oncekiKayit();
    bool sonKayit();
    // "Bu Kaydı Sil" (F7): Yes to the first question, No to the second deletes the register
    // row alone; the cursor goes to the next patient, else the previous one.
    bool sil();
    // "Protokol Listeleri" (F6): false when the user chose to stay with unsaved changes;
    // `birakildi` tells whether changes were dropped (the list is then read again).
    bool protokolListeleri(bool *birakildi = nullptr);
    // "Kapat" (F10). False when the card stays open.
    bool kapat();

    // "Resim Ekle": at most 50 units of 5,120 bytes; the file's bytes as they are.
    bool resimEkle(const QString &dosya);
    // "Resmi Sil".
    void resimSil();

    // Leaving "Doğum Tarihi": a typed date that is not a real calendar date is refused with
    // "Doğum tarihi geçerli formatta değil" and emptied. True when the date passed (an empty
    // one does).
    bool dogumTarihiniDenetle();
    // The date of a birth-date box text (day 1–2, month 4–5, year 7–10, mask blanks
    // allowed): a year of one or two digits is 20xx. `bos` tells an empty box; an invalid
    // QDate with `bos` false means refused.
    static QDate dogumTarihiOku(const QString &kutu, bool *bos = nullptr);

    // A value the card keeps beside the register (the growth data: gestational age at birth,
    // parents' heights) was typed: the record goes into editing, so that Kaydet stores it and
    // leaving asks first.
    void ekDegerDegisti() { duzenlemeyeGec(); }

    // The current patient read again (it may have been changed elsewhere); only while the
    // card shows it unchanged.
    void yenile();

    // The protocol number after the last patient's (record-number order); empty, after the
    // message, when the last number does not form a number.
    std::optional<QString> sonrakiNo();

    // The hand-overs of the caller marks: "RKayit" (the front desk's "Randevuya Kaydet" runs
    // again after the new patient is stored) and "muayene" (the examination screen starts an
    // examination for the current patient when the card closes). Without one, the card says
    // that the screen is not part of this version.
    void setRandevuyaKaydet(std::function<void()> f) { m_randevuyaKaydet = std::move(f); }
    void setMuayeneyeDon(std::function<void()> f) { m_muayeneyeDon = std::move(f); }

    static QString randevuKaydiYokMesaji();
    static QString muayeneEkraniYokMesaji();

signals:
    // Every value may have changed: the window shows them again.
    void kayitDegisti();
    // One value changed without typing (the birth-date check, ". . .", the photograph).
    void alanDegisti(const QString &alan);
    // The state, the unsaved mark or the writability of "Protokol No" changed.
    void durumDegisti();

private:
    data::SicilImleci &sicil() const;
    void imlectenYukle();
    void durumAyarla(Durum d, bool degisti);
    void duzenlemeyeGec();
    bool birakmayiSor();
    bool git(bool (data::SicilImleci::*hareket)());
    std::optional<QString> kodKayitli(const QString &kod) const;
    void mukerrerKod(const QString &kod);
    int ekle();
    bool guncelle();

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    QHash<QString, QVariant> m_degerler; // by column; the photograph under "resim"
    QHash<QString, QVariant> m_okunan;   // as read, for the edit that must not overwrite
    int m_hid = -1;
    Durum m_durum = Durum::Gezinme;
    bool m_degisti = false;
    bool m_protokolYazilabilir = false;
    std::optional<QString> m_tarihKutusu; // birth-date text typed but not checked yet
    std::function<void()> m_randevuyaKaydet;
    std::function<void()> m_muayeneyeDon;
};

} // namespace pedivo::patients
