#pragma once
// The quick-entry panel of the board: fetching a patient from the register, checking the
// typed date and time, and saving the visit as an appointment (`randevu`) or as a patient
// now waiting at the practice (`bekleyen`). The window copies its boxes into a
// HizliGirisPaneli, calls one operation and copies the panel back; every question and message
// goes through Mesajlar.

#include "data/ziyaretdeposu.h"
#include "frontdesk/onburopencereleri.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::data {
class Sorgu;
}

namespace pedivo::frontdesk {

// The boxes of the panel, as texts. Masked boxes carry what the box shows (blanks of the mask
// included): dates as "gg.aa.yyyy", the time as "ss:dd", telephones as "(999) 999 99 99".
struct HizliGirisPaneli {
    enum class Kutu { Yok, KisiNo, Adi, RTarihi, RSaati, DogumTarihi };
    // What the hidden numbers say the panel holds.
    enum class Durum { YeniKayit, RandevuDegisiyor, BekleyenDegisiyor };

    QString kisino;      // kisinoedit "Protokol No"
    QString adi;         // FirmaAdiEdit "Adı"
    QString adi2;        // FirmaAdiEdit2, the second first name
    QString soyadi;      // FirmaAdi2Edit "Soyadı"
    QString evTel;       // Telefon1Edit "Ev Telefonu"
    QString isTel;       // Telefon2Edit "İş Telefonu"
    QString cepTel;      // CepTelefonEdit "Cep Telefonu"
    QString ozgecmis;    // adresMemo "Özgeçmiş"
    QString dogumTarihi; // doumtarihiEdit "Doğum Tarihi"
    QString rTarihi;     // RTarihiEdit "R.Tarihi"
    QString rSaati;      // RSaatiEdit "R.Saati"
    QString randevuTel;  // JvDotNetMaskEdit1 "Telefonu", the telephone of this appointment
    QString doktor;      // RKiminAdSoyadBox "Doktoru": the entry selected
    QString sikayet;     // konuMemo "Şikayeti"
    QString randevuNo;   // randevunoEdit (hidden): rid of the appointment being changed
    QString bekleyenNo;  // bekleyennoEdit (hidden): rid of the waiting entry being changed

    // Set by an operation that stopped on a box: the focus goes back there.
    Kutu odak = Kutu::Yok;

    Durum durum() const;
    // Empties every box and both hidden numbers; the doctor keeps its choice.
    void temizle();
};

class HizliGiris {
    Q_DECLARE_TR_FUNCTIONS(HizliGiris)
public:
    HizliGiris(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici);

    void setPencereler(const OnBuroPencereleri &p) { m_pencereler = p; }
    const OnBuroPencereleri &pencereler() const { return m_pencereler; }

    // "Getir": the patient of the protocol number (read by the register's rule, so "12 " and
    // "012" fetch 12), then the first patient whose names begin with the typed first name and
    // surname.
    void getir(HizliGirisPaneli &p);
    // "Listeden Getir": the protocol list, whose choice comes back into the panel.
    void listedenGetir(HizliGirisPaneli &p);
    // "Yeni" (F5).
    void yeni(HizliGirisPaneli &p);
    // "Vazgeç" (F3).
    void vazgec(HizliGirisPaneli &p);
    // "Randevuya Kaydet" (F2). True when an appointment was written (the board refreshes).
    bool randevuyaKaydet(HizliGirisPaneli &p);
    // "Bekleyene Kaydet". True when a waiting entry was written.
    bool bekleyeneKaydet(HizliGirisPaneli &p);
    // "Bak": the appointment list of the typed date.
    void bak(HizliGirisPaneli &p);

    // Leaving a date box (R.Tarihi, Doğum Tarihi) or the time box: corrects the text, or
    // shows why it is refused and empties it (false).
    bool tarihKutusunuDenetle(QString &kutu);
    bool saatKutusunuDenetle(QString &kutu);

    // Puts the number of the appointment (or waiting entry) whose data the panel now holds
    // into its hidden box, empties the other one, and remembers the row as it reads now, so
    // that saving refuses to overwrite a change made elsewhere in between.
    void randevuyuTut(HizliGirisPaneli &p, int rid);
    void bekleyeniTut(HizliGirisPaneli &p, int rid);

    // The protocol list's choice: the patient's protocol number, names, telephones, date of
    // birth and personal history into the panel. False when there is no such patient.
    bool hastayiPaneleAl(HizliGirisPaneli &p, const QString &hastaKodu);
    static void hastayiPaneleAl(HizliGirisPaneli &p, const data::Hasta &h);

    // The board's appointment being held for an examination started from it: "Yeni",
    // "Vazgeç" and "Listeden Getir" ask before letting it go.
    void randevuDuzenlemesiBasladi(int rid) { m_duzenlenenRandevu = rid; }
    void randevuDuzenlemesiBitti() { m_duzenlenenRandevu.reset(); }
    bool randevuDuzenleniyor() const { return m_duzenlenenRandevu.has_value(); }

    // Texts of the paths to windows this version does not have.
    static QString protokolListesiYokMesaji();
    static QString sicilKartiYokMesaji();
    static QString randevuListesiYokMesaji();

private:
    struct Okunan {
        QString tablo;
        int rid = -1;
        QSqlRecord kayit;
    };
    using Ziyaret = data::Ziyaret; // the columns both saves write

    std::optional<data::Hasta> kodlaBul(const QString &hastaKodu) const;
    // The protocol number box read by the register's rule. Nullopt (after the message, the
    // focus back in the box, the text kept as typed) when it holds something else than a
    // number.
    std::optional<data::ProtokolNo> protokolNoOku(HizliGirisPaneli &p);
    std::optional<data::Hasta> adlaBul(const QString &adi, const QString &soyadi) const;
    bool sicilBos() const;
    static void doldur(HizliGirisPaneli &p, const data::Hasta &s);
    static void aktar(HizliGirisPaneli &p, const data::Hasta &s);

    bool randevuBirakilsinMi();
    void paneliBosalt(HizliGirisPaneli &p);
    bool saatVeTarihiDenetle(HizliGirisPaneli &p);
    QDate randevuTarihiniOku(HizliGirisPaneli &p);
    using KayitYazimi = bool (HizliGiris::*)(HizliGirisPaneli &, const data::ProtokolNo &,
                                             const std::optional<data::Hasta> &kayitli);
    bool kaydet(HizliGirisPaneli &p, KayitYazimi yaz);
    bool randevuyuYaz(HizliGirisPaneli &p, const data::ProtokolNo &protokol,
                      const std::optional<data::Hasta> &kayitli);
    bool bekleyeniYaz(HizliGirisPaneli &p, const data::ProtokolNo &,
                      const std::optional<data::Hasta> &kayitli);
    bool adlarAyni(HizliGirisPaneli &p, const data::Hasta &s);
    bool ziyaretiHazirla(HizliGirisPaneli &p, Ziyaret &z, bool randevu);
    data::Hasta yeniHasta(const HizliGirisPaneli &p) const;
    void sicilKartindaAc(const data::Hasta &h);
    void protokolListesiniGoster();
    bool hastayiKaydet(data::Hasta h, HizliGirisPaneli &p);

    std::optional<QSqlRecord> kayitOku(const QString &tablo, int rid) const;
    std::optional<QSqlRecord> okunanKayit(const QString &tablo, int rid) const;
    int kayitEkle(const QString &tablo, const Ziyaret &z);
    bool kayitDuzelt(const QString &tablo, int rid, const Ziyaret &z);
    data::ZiyaretDeposu ziyaretler() const;
    static data::ZiyaretTablosu tabloTuru(const QString &tablo);
    void tut(HizliGirisPaneli &p, const QString &tablo, int rid);

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    OnBuroPencereleri m_pencereler;
    std::optional<int> m_duzenlenenRandevu;
    std::optional<Okunan> m_okunan;
};

} // namespace pedivo::frontdesk
