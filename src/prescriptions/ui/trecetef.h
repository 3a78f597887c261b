#pragma once
// "Vexalo Pedivo - Reçete Girişi": the prescription lines of the examination the window was
// opened for (then of the one chosen in the same patient's history), typed into a grid ("İlaç
// Kodu", "İlaç Adı", "Doz", "Süre") under the bar "Reçete" with "Ekle", "Sakla", "Satır Sil",
// "Yazdır" and "Kapat". The rules live in ReceteIslemi; opening, following the history, "Sakla",
// "Satır Sil", "Yazdır" and closing are SatirPenceresi's. The examination screen's "Reçete" opens
// it through `ac`.

#include "exam/ui/satirpenceresi.h"
#include "prescriptions/receteislemi.h"

class QLabel;
class QPushButton;

namespace pedivo::prescriptions {

class TreceteF : public exam::SatirPenceresi {
    Q_OBJECT
public:
    TreceteF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
             data::Bildirici &bildirici, QWidget *parent = nullptr);

    ReceteIslemi &islem() { return m_islem; }

    void ekleButClick();

private:
    void baslikGoster() override;

    ReceteIslemi m_islem;

    QLabel *baglamLabel;
    QPushButton *ekleBut, *saklaBut, *satirSilBut, *yazdirBut, *kapatBut;
    exam::IzgaraGorunumu *receteGrid;
};

} // namespace pedivo::prescriptions
