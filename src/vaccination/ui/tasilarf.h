#pragma once
// "Vexalo Pedivo - Aşı Takip Kartları": the vaccinations of one patient on two tabs, the card
// ("Kartlı Takip", with the schedule's verdict on each dose in colour) and the log
// ("Standart Takip"), and the vaccine-type panel "Aşı Türleri" with the practice's schedule at
// the bottom. The rules live in AsiIslemi and AsiTuruIslemi.
//
// Opened by the examination screen ("Aşı", F8, "Aşı Gir"), the board ("Aşı Kartları", F11)
// and the registry card ("Aşı Kayıt"), always through `ac` with the patient and the date the
// age captions are computed at.

#include "vaccination/asiislemi.h"
#include "vaccination/asituruislemi.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::vaccination {

class TasilarF : public QWidget {
    Q_OBJECT
public:
    TasilarF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
             data::Bildirici &bildirici, common::TyardimF *yardimF = nullptr,
             QWidget *parent = nullptr);

    AsiIslemi &islem() { return m_islem; }
    AsiTuruIslemi &turIslemi() { return m_turIslemi; }
    void setYardim(common::TyardimF *yardimF) { m_yardimF = yardimF; }

    // Shows the window for a patient, the age captions at `tarih`; with `yeniGiris` the log
    // tab opens with a new entry ready (the examination screen). False when it did not open.
    bool ac(const QString &hastaKodu, QDate tarih, bool yeniGiris = false);

    // Handlers.
    void asiTuruEkleButClick();
    void tumTurleriEkleButClick();
    void yeniTurButClick(); // F9
    void kartSilButClick();
    void kartYazdirButClick();
    void kaydetButClick(); // F6
    void vazgecButClick(); // F8
    void degistirButClick();
    void kapatButClick(); // F10
    void asiEkleButClick();
    void guncelleButClick();
    void listeSilButClick();
    void listeYazdirButClick();
    void yardimButClick();
    void turSaklaButClick();
    void turEkleButClick();
    void turSilButClick();
    void turGuncelleButClick();
    void turYazdirButClick();

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QWidget *hastaBlogu(QLabel **yasLabel, const QString &yasAdi);
    QWidget *kartSekmesiKur();
    QWidget *kayitSekmesiKur();
    QWidget *turPaneliKur();
    QPushButton *dugme(const QString &metin, const QString &ad, QWidget *ebeveyn);
    QTableView *izgara(const QString &ad, QWidget *ebeveyn);
    void hastayiGoster();
    void turleriGoster();
    void girisiGoster();
    void girisiOku();
    void kartMetinleriniGoster();
    // The card cell being typed is taken and the pending card row stored; the grid stays on
    // its cell. False when the row could not be stored.
    bool kartiSakla();
    void onizle(const common::RaporTanimi &r);
    void turPaneliniGizle();
    int listeSatiri() const;
    int kartSatiri() const;

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    common::TyardimF *m_yardimF;
    AsiIslemi m_islem;
    AsiTuruIslemi m_turIslemi;
    bool m_gosteriliyor = false; // the entry fields are being filled from the rules
    QMenu *m_popup;

    QTabWidget *sayfalar;
    QLabel *adiLabel[2], *soyadiLabel[2], *dogumLabel[2];
    QLabel *Label9, *Label16; // "Yaş :" of each tab
    QLabel *gecikenLabel;
    // Card tab.
    QComboBox *asiTuruCombo;
    QPushButton *asiTuruEkleBut, *tumTurleriEkleBut, *yeniTurBut, *kartSilBut, *kartYazdirBut;
    QTableView *kartGrid, *dozGrid;
    QPlainTextEdit *kartAciklamaMemo, *kartNotMemo;
    // Log tab.
    QComboBox *girisTuruCombo;
    QLineEdit *asiadiEdit, *tarihEdit, *bugunEdit;
    QPlainTextEdit *aciklamaMemo, *notMemo;
    QPushButton *kaydetBut, *vazgecBut, *degistirBut, *yeniTurBut2, *kapatBut;
    QCheckBox *ayniAciklamaCheck, *alanlariGenisletCheck;
    QButtonGroup *yazdirmaSecenekleri;
    QTableView *listeGrid;
    QPushButton *asiEkleBut, *guncelleBut, *listeSilBut, *listeYazdirBut;
    // Type panel.
    QGroupBox *asiTurleriPaneli;
    QTableView *turGrid, *takvimGrid;
    QPushButton *turSaklaBut, *turEkleBut, *turSilBut, *turGuncelleBut, *turYazdirBut;
    QPushButton *takvimEkleBut, *takvimSilBut, *eksikTurlerBut;
};

} // namespace pedivo::vaccination
