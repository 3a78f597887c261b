#pragma once
// The general reports "Vexalo Pedivo - Genel Raporlama": for a date range, side by side, the
// examinations made, the patients' account movements with their totals, and the vaccinations
// given; the first two optionally of one doctor. Counts per doctor and per vaccine under the
// lists; one list printed with the columns as they stand on screen; all three exported.
//
// The start-up code creates it once, hidden. The board's "Günlük Raporlar" (F12) opens it
// with `gunlukRaporlar`, the examination screen's "Rapor" (Ctrl+A) with `muayenedenAc`. The
// board keeps its own list of the day's examinations: a report over any range leaves it as it
// was. "Dok. Filtrele" and the doctor list mirror the board's.

#include "reports/genelrapor.h"

#include "common/ui/tariharaligipenceresi.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::reports {

class TraporGunF : public common::TarihAraligiPenceresi {
    Q_OBJECT
public:
    TraporGunF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, QWidget *parent = nullptr);
    ~TraporGunF() override;

    GenelRapor &rapor() { return *m_rapor; }

    // The board's working date, which both dates take when the window is hidden.
    void setPanoTarihi(std::function<QDate()> f) { m_panoTarihi = std::move(f); }

    // The board's refresh: its working date into both dates and its doctor text into the
    // doctor list. While the window is shown the report on screen is left as it is.
    void panoYenilendi(QDate tarih, const QString &doktor);
    // Mirrors of the board's "Doktoru Filtrele" and doctor list.
    void doktorFiltresiniAyarla(bool acik);
    void doktorSec(int sira);

    // The board's "Günlük Raporlar": the three lists run for the dates as they stand, then
    // the window shown.
    void gunlukRaporlar();
    // The examination screen's "Rapor": both dates set to its working date, the window shown
    // (the lists are run when they do not show these dates).
    void muayenedenAc(QDate tarih);

    // Handlers.
    void raporuYenileButClick(); // YapilanMuayene, HesapRaporu, AsiRapor
    void yazdirButClick();       // rap1YAP and the preview
    void aktarButClick();        // "Excel'e Aktar"

    static QString durumMetni();

signals:
    void doktorFiltresiDegisti(bool acik);
    void doktorSecildi(int sira);

protected:
    void hideEvent(QHideEvent *olay) override;

private:
    void arayuzuKur();
    QWidget *listeKur(QLabel *&baslik, QTableView *&grid, GenelRaporListesi *model,
                      const QString &ad, QWidget *alt);
    GenelRaporKosulu kosulOku() const;
    bool tarihlerGecerli();
    bool calistir(GenelRapor::Tur neyi);
    void gosterge();
    void degisiklikGeldi(int tur);

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    GenelRapor *m_rapor;
    std::function<QDate()> m_panoTarihi;
    bool m_eski = false; // rows changed while hidden

    QRadioButton *muayeneRadio, *asiRadio, *hesapRadio;
    QButtonGroup *m_secim;
    QPushButton *yenileBut, *yazdirBut, *aktarBut, *kapatBut, *yardimBut;
    QLabel *muayeneBaslik, *hesapBaslik, *asiBaslik;
    QTableView *rap1mGrid, *rap1Grid, *rapAsiGrid;
    QLabel *muayeneSayisiEtiketi, *asiSayisiEtiketi;
    QLabel *doktorSayimEtiketi, *hesapSayimEtiketi, *asiSayimEtiketi;
    QLineEdit *borcEdit, *odemeEdit, *iadeEdit, *kalanEdit;
};

} // namespace pedivo::reports
