#pragma once
// The main menu window "Vexalo Pedivo - Ana Menü": the front desk's daily board. For the board
// date (and optionally one doctor) it lists the waiting patients, the day's open appointments
// and the examinations made beside the day's note; it carries the quick-entry panel, the
// navigation to the other windows, the prints of the three lists and the log-out. Its parts
// stand in their own widgets: the navigation column (GezinmeCubugu), the quick-entry panel
// (HizliGirisKutulari, which runs its own buttons), the options strip (PanoSecenekleri), the
// daily note (GunlukNotKutusu) and the lists' pop-up menus (PanoMenuleri); the board joins
// them and follows the change notices.
//
// The start-up code creates it once, hidden; at every login it calls `hazirla()` and shows it
// maximised. `cikisIstendi` asks for the login window (log out), `programKapatIstendi` for the
// end of the program.

#include "frontdesk/hizligiris.h"
#include "frontdesk/panodeposu.h"
#include "frontdesk/panolistesi.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class ThazirlaF;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::frontdesk {

class GezinmeCubugu;
class GunlukNotKutusu;
class HizliGirisKutulari;
class PanoMenuleri;
class PanoSecenekleri;

class Tanamenuf : public QMainWindow {
    Q_OBJECT
public:
    // The navigation items of the left column (and the function keys that share them).
    enum class Gezinme {
        ProtokolListeleri,   // the protocol list, as "Listeden Getir"
        ProtokolDetay,       // registry card
        YeniProtokolGirisi,  // registry card on a new patient (F7)
        MuayeneIslemleri,    // examination screen (F8)
        ProtokolOdemeDetay,  // patient accounts
        Randevular,          // appointment list (F9)
        AsiKartlari,         // vaccination cards (F11)
        AsiCagriListeleri,   // vaccination recall lists: due and overdue children
        GunlukRaporlar,      // general reports (F12)
        KasaCariRaporu,      // hidden item
        KasaIslemleri,       // cash book
        KasaIslemTuruGirisi, // cash movement kinds
        SifreIslemleri,      // log out to the login window
        ProgramiGuncelle,
        OdemeSekliGirisi,
        VeritabaniAyarlari, // where the data lives: the practice folder or a server
        YedeklemeIslemiYap,
        YedektenGeriYukle,
        PedivoProgrami, // help "yanamenu"
    };
    Q_ENUM(Gezinme)

    // The print choices of "Yazdırma Seçenekleri".
    enum class Yazdirma { BekleyenMuayeneler, GununRandevulari, YapilanMuayeneler };

    Tanamenuf(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
              data::Bildirici &bildirici, common::ThazirlaF *hazirlaF = nullptr,
              common::TyardimF *yardimF = nullptr, QWidget *parent = nullptr);
    ~Tanamenuf() override;

    // Login: practice name, both dates to today, the doctor lists filled with the logged-in
    // user chosen in both doctor boxes, the lists refreshed.
    void hazirla();
    // "GÜNCELLE": the board date follows the calendar; the lists, the headings and the note
    // are read again under the current doctor filter.
    void Yenile();
    // "...": fills the doctor lists again and selects the first entry.
    void doktorlistehazirla();
    // Selects `tamAd` in the board's and the panel's doctor boxes.
    void doktorAdiniAyarla(const QString &tamAd);
    QStringList doktorAdlari() const;
    // Installed once the windows are wired: an item or button whose window this version does
    // not have says so when pressed ("Bu ekran bu sürümde henüz bulunmuyor.") instead of
    // standing disabled while the status bar advertises its key.
    void yerTutuculariKur();

    // The board date (calendar and date box) without a refresh.
    void panoTarihiniAyarla(QDate tarih);
    QDate panoTarihi() const;
    // "Doktoru Filtrele" and the doctor box, for the window that mirrors them.
    void doktorFiltresiniAyarla(bool acik);
    void doktorSec(int sira);

    // The wait and help windows, which the program creates after the board.
    void setYardimcilar(common::ThazirlaF *hazirlaF, common::TyardimF *yardimF)
    {
        m_hazirlaF = hazirlaF;
        m_yardimF = yardimF;
    }
    // Windows of other parts the board and its panel open; those missing are disabled.
    void setPencereler(const OnBuroPencereleri &pencereler);
    // Connects a navigation item (and its function key) to the window that now exists.
    void gezinmeBagla(Gezinme oge, std::function<void()> eylem);
    QAction *gezinmeEylemi(Gezinme oge) const;

    // The quick-entry panel, for the protocol list and the board's list actions.
    HizliGiris &hizliGiris() { return *m_hizliGiris; }
    HizliGirisPaneli paneliOku() const;
    void paneliYaz(const HizliGirisPaneli &p);
    // The protocol list's choice: the patient's data into the panel.
    bool hastayiPaneleAl(const QString &hastaKodu);
    // The protocol list's choice for the front desk: the patient into the panel.
    void hastayiPaneleAl(const data::Hasta &h);

    PanoListesi &bekleyenListesi() { return *m_bekleyenModel; }
    PanoListesi &randevuListesi() { return *m_randevuModel; }
    PanoListesi &muayeneListesi() { return *m_muayeneModel; }

    // The quick-entry panel's boxes and buttons.
    HizliGirisKutulari &hizliGirisPaneli() { return *m_panel; }
    // Board handlers.
    void yazdirButClick(); // preview of the list chosen in "Yazdırma Seçenekleri"
    void kapatButClick();  // log out
    void saklaButClick();  // store the note being written

signals:
    // Log out: the login window is to be shown (the board has hidden itself).
    void cikisIstendi();
    // The board was closed: the program is to end.
    void programKapatIstendi();
    // For the general reports, which share the examinations query and mirror the filter.
    void panoYenilendi(QDate tarih, const QString &doktor);
    void doktorFiltresiDegisti(bool acik);
    void doktorSecildi(int sira);
    // The doctor names the other doctor lists of the program take over.
    void doktorListesiHazirlandi(const QStringList &adlar);

protected:
    void closeEvent(QCloseEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;

private:
    void arayuzuKur();
    QWidget *paneliKur();
    QWidget *secenekleriKur();
    QWidget *listeleriKur();
    void gezinmeyiKur();
    void eylemleriKur();
    QAction *eylem(Gezinme g, const QString &ad, const QString &metin);

    void listeleriYukle();
    void muayeneleriYukle();
    void degisiklikGeldi(int tur);
    void cikisYap();
    void yardimGoster();

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    data::Bildirici &m_bildirici;
    common::ThazirlaF *m_hazirlaF;
    common::TyardimF *m_yardimF;

    PanoDeposu m_depo;
    std::unique_ptr<HizliGiris> m_hizliGiris;
    OnBuroPencereleri m_pencereler;
    PanoListesi *m_bekleyenModel;
    PanoListesi *m_randevuModel;
    PanoListesi *m_muayeneModel;
    PanoSuzgeci m_suzgec; // of the last refresh
    bool m_hazir = false; // prepared by a login and not logged out since

    GezinmeCubugu *m_gezinme;
    QMap<Gezinme, QAction *> m_gezinmeEylemleri;
    QMenu *m_popup;

    HizliGirisKutulari *m_panel;
    PanoSecenekleri *m_secenekler;
    GunlukNotKutusu *m_not;
    PanoMenuleri *m_menuler = nullptr; // the lists' pop-up menus and their actions

    // The lists.
    QLabel *bekleyenBaslik, *randevuBaslik, *muayeneBaslik;
    QTableView *bekleyenGrid, *JvDBUltimGrid1, *bolumgrid2;
};

} // namespace pedivo::frontdesk
