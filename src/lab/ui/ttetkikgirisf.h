#pragma once
// "Vexalo Pedivo - Tetkik Girişi": the laboratory results of the examination the window was
// opened for (then of the one chosen in the same patient's history). The header names the
// examination and the child (age and sex on the examination's day, which choose the normal ranges);
// the panel "Tetkikleri" and the bar carry the actions; under the grid the detail text of the
// current row. The rules live in TetkikIslemi; opening, following the history, "Sakla", "Satır
// Sil", "Yazdır" and closing are SatirPenceresi's. The examination screen's "Tetkikler" opens it
// through `ac`; its "Tetkik Türü" buttons open the catalogue.

#include "exam/ui/satirpenceresi.h"
#include "lab/tetkikislemi.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pedivo::lab {

class TtetkikgirisF : public exam::SatirPenceresi {
    Q_OBJECT
public:
    TtetkikgirisF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                  data::Bildirici &bildirici, QWidget *parent = nullptr);

    TetkikIslemi &islem() { return m_islem; }
    // The catalogue window ("Yeni Tetkik Türü Ekle").
    void setKatalogAc(std::function<void()> f);

    void yeniTetkikEkleButClick(); // also "Giriş"
    void giristenVazgecButClick();
    void yeniTetkikTuruEkleButClick(); // also "Tetkik Türü"

private:
    void baslikGoster() override;
    void satirGoster() override { detayGoster(); }
    void detayGoster();
    void duzenlenebilirligiGoster(bool evet);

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
