#pragma once
// "Vexalo Pedivo - Tetkik Girişi": the laboratory results of the examination the window was
// opened for (then of the one chosen in the same patient's history). The header names the
// examination and the child (age and sex on the examination's day, which choose the normal ranges);
// the panel "Tetkikleri" and the bar carry the actions; under the grid the detail text of the
// current row. The rules live in TetkikIslemi. The examination screen's "Tetkikler" opens it
// through `ac`; its "Tetkik Türü" buttons open the catalogue.

#include "lab/tetkikislemi.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::exam {
class IzgaraGorunumu;
} // namespace pedivo::exam

namespace pedivo::lab {

class TtetkikgirisF : public QWidget {
    Q_OBJECT
public:
    TtetkikgirisF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                  data::Bildirici &bildirici, QWidget *parent = nullptr);

    TetkikIslemi &islem() { return m_islem; }
    // The catalogue window ("Yeni Tetkik Türü Ekle").
    void setKatalogAc(std::function<void()> f);

    bool ac(const exam::MuayeneBaglami &baglam);
    // The examination screen's history moved to another examination: shown, the window
    // follows it when it is the same patient's (a pending row is settled first).
    void izle(const exam::MuayeneBaglami &baglam);

    void saklaButClick();
    void yeniTetkikEkleButClick(); // also "Giriş"
    void giristenVazgecButClick();
    void satirSilButClick();
    void yazdirButClick();
    void yeniTetkikTuruEkleButClick(); // also "Tetkik Türü"
    void kapatButClick();

protected:
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    void baslikGoster();
    void detayGoster();
    void duzenlenebilirligiGoster(bool evet);

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    TetkikIslemi m_islem;
    std::function<void()> m_katalogAc;
    bool m_detayYaziliyor = false;

    QLabel *tarihLabel, *hastaLabel, *yasLabel;
    QPushButton *girisBut, *yazdir1But, *tetkikTuruBut;
    QPushButton *saklaBut, *yeniTetkikEkleBut, *giristenVazgecBut, *satirSilBut, *yazdirBut,
        *yeniTetkikTuruEkleBut, *kapatBut;
    exam::IzgaraGorunumu *tetkikGrid;
    QPlainTextEdit *detayMemo;
};

} // namespace pedivo::lab
