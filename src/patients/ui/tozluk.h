#pragma once
// The registry card "Vexalo Pedivo - Sicil İşlemleri": the current patient's permanent record
// (names, parents, telephones, birth data, social security, addresses, notes, photograph) with
// new entry, correction, deletion and moving through the register, and a panel of coming
// appointments. It opens maximised without title-bar buttons and is left through "Kapat" (F10).
// The record and its rules live in SicilKarti; this window shows it and passes the typing in.

#include "growth/buyumedeposu.h"
#include "patients/randevupaneli.h"
#include "patients/sicilkarti.h"

#include "common/ui/bekleyenpencereler.h"
#include <QHash>

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::patients {

class RandevuPaneliKutusu;
class Tsicrapor;

class Tozluk : public QWidget {
    Q_OBJECT
public:
    Tozluk(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
           data::Bildirici &bildirici, common::TyardimF *yardim, QWidget *parent = nullptr);
    // The help window, which the program creates after the card.
    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }

    SicilKarti &kart() { return m_kart; }
    RandevuPaneli &randevuPaneli() { return m_randevuPaneli; }

    // The protocol list this card opens ("Protokol Listeleri") and whose query its new
    // entries and stores reset.
    void setProtokolListesi(Tsicrapor *liste) { m_liste = liste; }
    // "RKayit": the front desk's "Randevuya Kaydet", run again after a new patient is stored.
    void setRandevuyaKaydet(std::function<void()> f) { m_kart.setRandevuyaKaydet(std::move(f)); }
    // "muayene": the examination screen enabled and "Başla" run when the card closes.
    void setMuayeneyeDon(std::function<void()> f) { m_kart.setMuayeneyeDon(std::move(f)); }
    // "Aşı Kayıt": the vaccination window for the current patient; the button stays disabled
    // until this is set.
    void setAsiKayit(std::function<void()> f);

    // Entry points of other windows: show the card on the current patient; show it on a new
    // patient carrying the front desk's values; the front desk's "Yeni Hasta Girişi" (the
    // appointment panel applied again, the card shown, "Yeni Kayıt").
    void goster();
    // `bekleyen` stays disabled until this window is hidden again, however it closes.
    void bekleyenEkle(QWidget *bekleyen) { m_bekleyenler.ekle(bekleyen); }
    void yeniHastaGoster(const data::Hasta &hasta);
    void yeniHastaGirisi();
    // The same step as a click on the appointment panel's radio group.
    void randevuPaneliniUygula();

    // Handlers.
    void kaydetButClick();            // F2
    void vazgecButClick();            // F3
    void yeniKayitButClick();         // F5
    void protokolListeleriButClick(); // F6, double click on "Protokol No"
    void silButClick();               // F7
    void ilkKayitButClick();          // F8
    void sonrakiKayitButClick();      // F9
    void kapatButClick();             // F10
    void oncekiKayitButClick();       // F11
    void sonKayitButClick();          // F12
    void otomatikKodButClick();       // ". . ."
    void asiKayitButClick();
    void resimEkleClick(); // also a double click on the photograph
    void resimSilClick();
    void yardimButClick();

    // The box of a field (object name: the field's name in camel case and "Edit", "Combo" or
    // "Memo", e.g. "hastaKoduEdit", "cinsiyetiCombo", "alerjiMemo").
    QWidget *kutu(const QString &alan) const { return m_kutular.value(alan); }
    static QString tusListesi();
    static QString protokolListesiYokMesaji();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    QWidget *kutuYap(const SicilKarti::Alan &a);
    void kutuyuGoster(const QString &alan);
    void hepsiniGoster();
    void resmiGoster();
    void durumuGoster();
    QWidget *gelisimKutusuKur();
    void gelisimiGoster();
    growth::DogumBilgisi gelisimiOku() const;

    common::Mesajlar &m_mesajlar;
    common::TyardimF *m_yardim;
    SicilKarti m_kart;
    RandevuPaneli m_randevuPaneli;
    // The growth data of the patient, kept beside the register and stored with the card.
    growth::BuyumeDeposu m_buyume;
    QLineEdit *dogumHaftasiEdit = nullptr, *dogumGunuEdit = nullptr, *anneBoyuEdit = nullptr,
              *babaBoyuEdit = nullptr;
    Tsicrapor *m_liste = nullptr;
    std::function<void()> m_asiKayit;
    bool m_gosteriliyor = false; // values going into the boxes are not typing

    QHash<QString, QWidget *> m_kutular;
    QLabel *m_resim;
    QPushButton *m_otomatikKodBut;
    QPushButton *m_asiKayitBut;
    RandevuPaneliKutusu *m_panelKutusu;
    QMenu *m_resimMenu;
    common::BekleyenPencereler m_bekleyenler;
};

} // namespace pedivo::patients
