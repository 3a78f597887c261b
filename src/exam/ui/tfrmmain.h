#pragma once
// The examination screen "Vexalo Pedivo - Muayene İşlemleri": the search bar, the current
// patient's header, the new examination ("Yeni Muayene" bar and fields), the examination
// history with its prints, and the buttons to the other windows of the patient. The rules live
// in MuayeneIslemi; this window shows its state and passes the user's actions in.
//
// The start-up code creates it once, hidden, and connects the windows it opens (the setters
// below; buttons to a window not connected stay disabled). The front desk's board reaches it
// through the hand-overs `randevudanMuayene`, `bekleyendenMuayene`, `muayeneyeBak` and
// `onBurodanAc`; the registry card and the protocol list hand a patient back through
// `geriDon` (enabled again, then Başla).

#include "common/muayenedevri.h"
#include "exam/muayenebaglami.h"
#include "exam/muayeneislemi.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class RaporTanimi;
enum class SayfaYonu;
class ThazirlaF;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::accounts {
class HesapDeposu;
class KontrolRandevusu;
class MuayeneUcreti;
} // namespace pedivo::accounts

namespace pedivo::exam {

class HastaBasligiKutusu;
class MuayeneAlanlari;
class YeniRandevuKutusu;
class MuayeneGecmisiPaneli;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
             data::Bildirici &bildirici, common::ThazirlaF *hazirlaF = nullptr,
             common::TyardimF *yardimF = nullptr, QWidget *parent = nullptr);
    ~TfrmMain() override;

    MuayeneIslemi &islem() { return m_islem; }
    void setYardimcilar(common::ThazirlaF *hazirlaF, common::TyardimF *yardimF);

    // Windows of other parts. The protocol list is shown with its filter off (the mark
    // `sicrapCagiran` "muayene" is set); the registry card on the current patient (the mark
    // `ozlukCagiran` "muayene" is set, this window is disabled); the registry card on a new
    // patient with these names (Getir's "Açmak istermisiniz?"); the board enabled and shown
    // ("Randevu", "Kapat"); the board refreshed whenever this window is hidden.
    // The openers get the window that waits for them (disabled until they close), or null.
    void setProtokolListesiAc(std::function<void(QWidget *bekleyen)> f);
    void setSicilKartiAc(std::function<void(QWidget *bekleyen)> f);
    void setSicilKartiYeniKayit(std::function<void(const QString &adi, const QString &soyadi)> f);
    void setOnBuroyaDon(std::function<void()> f);
    // The growth charts for the current patient at the working date; true when they opened,
    // and this window waits, disabled, until they give control back through grafiktenDon.
    void setGelisimGrafigiAc(std::function<bool(QDate calismaTarihi)> f);
    void grafiktenDon();
    // The prescription and the test result windows, opened on the examination "Reçete" and
    // "Tetkikler" choose (MuayeneBaglami::sec).
    void setReceteAc(std::function<void(const MuayeneBaglami &)> f);
    void setTetkikAc(std::function<void(const MuayeneBaglami &)> f);
    // "Hesap" (Ctrl+H): the patient accounts for the current patient's protocol number.
    void setHesapAc(std::function<void(const QString &hastaKodu)> f);
    // "Kasa": the cash movement entry, on today, for a movement started with "YENİ HAREKET".
    void setKasaAc(std::function<void()> f);
    // "Aşı" (F8, "Aşı Girişi", "Aşı Gir"): the vaccination card of the current patient, its
    // age captions at the working date, a new vaccination ready for entry.
    void setAsiAc(std::function<void(const QString &hastaKodu, QDate calismaTarihi)> f);
    // "Rapor" (Ctrl+A): the general reports for the working date.
    void setGenelRaporAc(std::function<void(QDate calismaTarihi)> f);
    // The doctor chosen in the front desk's appointment entry, for the follow-up appointment.
    void setOnBuroDoktoru(std::function<QString()> f) { m_onBuroDoktoru = std::move(f); }

    // The operations other windows call by name.
    void Basla();
    void Kaydet();
    void Vazgec();
    void gecmisiYenile() { m_islem.gecmisiYenile(); }
    // The registry card or the protocol list gives control back: enabled, Başla.
    void geriDon();
    // Installed once the windows are wired: a button or key whose window this version does not
    // have says so when pressed instead of standing disabled.
    void yerTutuculariKur();
    // The "Yeni Randevu" panel: date today, time now, complaint empty.
    void yeniRandevuPaneliniSifirla();
    // The "Alınan Ödemeler" boxes emptied.
    void odemePaneliniTemizle();

    // The board's hand-over: a new examination for an appointment or a waiting entry, or a look
    // at the patient's examinations.
    void devral(const common::MuayeneDevri &d);
    // The single hand-overs. A pending examination is settled first with the hide rule's
    // question; the register already stands on the patient for a new examination.
    void randevudanMuayene(int rid, std::optional<int> randevuDurumu);
    void bekleyendenMuayene(int rid);
    void muayeneyeBak(const QString &hastaKodu);
    // The board's "Muayene İşlemleri": Başla for the register's current patient.
    void onBurodanAc();

    // Handlers.
    void getirButClick();
    void guncelleButClick();
    void yeniButClick();
    void kaydetButClick() { Kaydet(); }
    void vazgecButClick() { Vazgec(); }
    void silButClick();
    void randevuButClick();
    void protokolDetayButClick();
    void kapatButClick();
    void yazdir1ButClick();      // "MUAYENE RAPORU"
    void yazdir2ButClick();      // "HASTA RAPORU"
    void listeYazdir1ButClick(); // landscape list, "Muayene Listesi Yazdır"
    void listeYazdir2ButClick(); // portrait list, "Tümünü Yazdır" (F4)
    void buSatiriDuzeltButClick();
    void duzeltClick();
    void detayClick();
    void yeniHastaIslemiClick(); // F5
    void yardimButClick();
    void gelisimGrafigiButClick(); // F9
    void asiButClick();            // F8
    void receteButClick();
    void tetkiklerButClick();
    void hesapButClick();          // Ctrl+H
    void raporButClick();          // Ctrl+A
    void odemeKaydetButClick();    // "Alınan Ödemeler" Kaydet
    void randevuyuSaklaButClick(); // "Yeni Randevu"

    static QString durumMetni1();
    static QString durumMetni2();
    static QString protokolListesiYokMesaji();

signals:
    // The history's current row is another examination (chosen, or the history read again):
    // the prescription and test windows follow it while it is their patient's.
    void gecmisSatiriSecildi(const pedivo::exam::MuayeneBaglami &baglam);

protected:
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QWidget *aramaCubuguKur();
    QWidget *yeniMuayeneCubuguKur();
    QWidget *altCubukKur();
    void eylemleriKur();
    QAction *eylem(const QString &metin, const QString &ad, QKeySequence tus,
                   std::function<void()> is);
    // Names the action and connects it to `is`; without one it says its window is missing.
    void eylemiBagla(QAction *a, const QString &ad, std::function<void()> is);
    QPushButton *dugme(const QString &metin, const QString &ad, QWidget *ebeveyn);

    void alanlariGoster();
    void gecmisiGoster();
    void gecmisSatiriniBildir();
    void baslat();
    bool bekleyeniSonuclandir();
    bool devralmayaHazirlan();
    // The prescription or the test window on the examination chosen, or why there is none.
    void muayeneyleAc(const std::function<void(const MuayeneBaglami &)> &ac,
                      const QString &muayeneYokMesaji);
    void listeYazdir(common::SayfaYonu yon);
    void protokolListesiniAc(bool bekle = false);
    void yeniHastaSec(bool bekle);
    void goster();
    void bekle(const QString &metin);
    void bitir();
    void onizle(const common::RaporTanimi &tanim);
    bool yazdirmaAlaninda(const QWidget *w) const;
    void pencereleriGuncelle();

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    common::ThazirlaF *m_hazirlaF;
    common::TyardimF *m_yardimF;
    MuayeneIslemi m_islem;
    bool m_kapaniyor = false;

    std::function<void(QWidget *)> m_protokolListesiAc;
    std::function<void(QWidget *)> m_sicilKartiAc;
    std::function<void(const QString &, const QString &)> m_sicilKartiYeniKayit;
    std::function<void()> m_onBuroyaDon;
    std::function<bool(QDate)> m_gelisimGrafigiAc;
    QAction *m_grafikEylemi = nullptr;
    std::function<void(const MuayeneBaglami &)> m_receteAc;
    std::function<void(const MuayeneBaglami &)> m_tetkikAc;
    std::function<void(const QString &)> m_hesapAc;
    std::function<void()> m_kasaAc;
    std::function<void(QDate)> m_genelRaporAc;
    std::function<void(const QString &, QDate)> m_asiAc;
    QAction *m_asiEylemi = nullptr, *m_asiGirEylemi = nullptr;
    QSqlDatabase m_db;
    void asiDurumunuGoster();
    QAction *m_genelRaporEylemi = nullptr;
    std::function<QString()> m_onBuroDoktoru;
    QAction *m_hesapEylemi = nullptr;
    std::unique_ptr<accounts::HesapDeposu> m_hesapDeposu;
    std::unique_ptr<accounts::MuayeneUcreti> m_muayeneUcreti;
    std::unique_ptr<accounts::KontrolRandevusu> m_kontrolRandevusu;

    QMenu *m_popup;
    QAction *m_tumunuYazdir;
    QAction *m_sicilEylemi, *m_yeniHastaEylemi, *m_onBuroEylemi;

    // Search bar.
    QLineEdit *kisinoedit, *FirmaAdiEdit, *FirmaAdi2Edit;
    QPushButton *guncelleBut, *getirBut, *yeniBut, *kaydetBut, *vazgecBut, *silBut, *randevuBut,
        *protokolDetayBut, *kapatBut, *baslaBut;
    HastaBasligiKutusu *m_baslik;
    // "Yeni Muayene" bar.
    QLineEdit *protokolNoEdit, *bekleyennoEdit;
    QPushButton *yazdir1But, *yazdir2But;
    QLabel *muayeneSayisiLabel;
    QDateTimeEdit *calismaTarihiPicker;
    MuayeneAlanlari *m_alanlar;
    MuayeneGecmisiPaneli *m_gecmisPaneli;
    // Bottom bar.
    QPushButton *gelisimGrafigiBut, *asiBut, *hesapBut, *raporBut, *tetkiklerBut, *receteBut,
        *kasaBut, *yardimBut;
    YeniRandevuKutusu *m_yeniRandevu;
};

} // namespace pedivo::exam
