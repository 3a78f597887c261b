#pragma once
// The protocol list "Vexalo Pedivo - Protokol Kayıtları": the patient register as a grid with
// the exact search, the step-through search, sorting by a column title, printing, the
// spreadsheet export and the appointment panel. Its main job is choosing a patient ("Seç"):
// the choice becomes the session's current patient and goes where the opener's mark
// (`sicrapCagiran`) says.

#include "patients/protokollistesi.h"
#include "patients/randevupaneli.h"

#include "common/oturum.h"
#include "common/ui/bekleyenpencereler.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QLineEdit;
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

namespace pedivo::patients {

class RandevuPaneliKutusu;

class Tsicrapor : public QWidget {
    Q_OBJECT
public:
    Tsicrapor(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
              data::Bildirici &bildirici, common::TyardimF *yardim, common::ThazirlaF *hazirla,
              QWidget *parent = nullptr);
    // The help and wait windows, which the program creates after the list.
    void setYardimcilar(common::TyardimF *yardim, common::ThazirlaF *hazirla)
    {
        m_yardim = yardim;
        m_hazirla = hazirla;
    }

    ProtokolListesi &liste() { return m_liste; }
    RandevuPaneli &randevuPaneli() { return m_randevuPaneli; }

    // Hand-overs of "Seç". "randevu": the chosen patient goes into the front desk's
    // quick-entry boxes. "muayene": the examination screen is enabled and starts an
    // examination for the current patient ("Başla"); also when the list is closed with that
    // mark. Without one, the list says the screen is not part of this version.
    void setRandevuyaAktar(std::function<void(const data::Hasta &)> f)
    {
        m_randevuyaAktar = std::move(f);
    }
    void setMuayeneBasla(std::function<void()> f) { m_muayeneBasla = std::move(f); }

    // Shows the list maximised, with its filter off (the opener has set the mark).
    void goster();
    // `bekleyen` stays disabled until this window is hidden again, however it closes.
    void bekleyenEkle(QWidget *bekleyen) { m_bekleyenler.ekle(bekleyen); }
    // The operations other windows call by name.
    void eskikod() { m_liste.eskikod(); }
    void filtreyiKapat() { m_liste.filtreyiKapat(); }

    // The selected row (-1: none) and selecting one.
    int seciliSatir() const;
    void satirSec(int satir);

    // Handlers.
    void araButClick();       // F6
    void yeniAramaButClick(); // F5
    void siraliAraButClick();
    void secButClick();    // F8, double click on a row
    void yazdirButClick(); // F4
    void aktarButClick();
    void kapatButClick(); // F10
    void yardimButClick();
    void baslikClick(int sutun);
    void randevuPaneliniUygula(); // a radio option or "Yenile"

    static QString tusListesi();
    static QString hizliGirisYokMesaji();

signals:
    // After every choice, with the mark that was set (the examination screen resets its
    // new-appointment inputs on this).
    void hastaSecildi(const pedivo::data::Hasta &hasta, pedivo::common::Cagiran cagiran);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    void kapatmaAdimlari();
    void hastaDegisti();

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    common::TyardimF *m_yardim;
    common::ThazirlaF *m_hazirla;
    ProtokolListesi m_liste;
    RandevuPaneli m_randevuPaneli;
    std::function<void(const data::Hasta &)> m_randevuyaAktar;
    std::function<void()> m_muayeneBasla;

    QLineEdit *m_aramaEdit;
    QLineEdit *m_siraliEdit;
    QTableView *m_izgara;
    RandevuPaneliKutusu *m_panelKutusu;
    common::BekleyenPencereler m_bekleyenler;
};

} // namespace pedivo::patients
