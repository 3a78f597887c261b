#pragma once
// "Vexalo Pedivo - Reçete Girişi": the prescription lines of the examination the window was
// opened for (then of the one chosen in the same patient's history), typed into a grid ("İlaç
// Kodu", "İlaç Adı", "Doz", "Süre") under the bar "Reçete" with "Ekle", "Sakla", "Satır Sil",
// "Yazdır" and "Kapat". The rules live in ReceteIslemi. The examination screen's "Reçete" opens it
// through `ac`.

#include "prescriptions/receteislemi.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::exam {
class IzgaraGorunumu;
} // namespace pedivo::exam

namespace pedivo::prescriptions {

class TreceteF : public QWidget {
    Q_OBJECT
public:
    TreceteF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
             data::Bildirici &bildirici, QWidget *parent = nullptr);

    ReceteIslemi &islem() { return m_islem; }

    // Shows the window on an examination. A line pending for an earlier examination is
    // settled first (the closing question); false when it stays.
    bool ac(const exam::MuayeneBaglami &baglam);
    // The examination screen's history moved to another examination: shown, the window
    // follows it when it is the same patient's (a pending line is settled first).
    void izle(const exam::MuayeneBaglami &baglam);

    void ekleButClick();
    void saklaButClick();
    void satirSilButClick();
    void yazdirButClick();
    void kapatButClick();

protected:
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    void baslikGoster();

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    ReceteIslemi m_islem;

    QLabel *baglamLabel;
    QPushButton *ekleBut, *saklaBut, *satirSilBut, *yazdirBut, *kapatBut;
    exam::IzgaraGorunumu *receteGrid;
};

} // namespace pedivo::prescriptions
