#pragma once
// The boxes and buttons of the board's quick-entry panel: the masks, the capital initials of
// the name boxes, Enter to the next box, the date and time checks on leaving a box. Its buttons
// run HizliGiris's operations on what the boxes hold and show the result; the lists follow a
// save through the change notices.

#include "frontdesk/hizligiris.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pedivo::common {
class EnterIleIlerleme;
}

namespace pedivo::frontdesk {

class HizliGirisKutulari : public QGroupBox {
    Q_OBJECT
public:
    HizliGirisKutulari(HizliGiris &hizliGiris, QWidget *parent = nullptr);

    HizliGirisPaneli oku() const;
    void yaz(const HizliGirisPaneli &p);
    void odakla(HizliGirisPaneli::Kutu kutu);

    void doktorlariDoldur(const QStringList &adlar); // selects the first entry
    void doktorSec(const QString &tamAd);

    // The buttons (and the board's function keys).
    void getirButClick();
    void listedenGetirButClick();
    void yeniButClick();
    void vazgecButClick();
    void bekleyeneKaydetButClick();
    void randevuyaKaydetButClick();
    void bakButClick();

    QPushButton *getirBut, *listedenGetirBut, *bakBut;
    QPushButton *yeniBut, *vazgecBut, *bekleyeneKaydetBut, *randevuyaKaydetBut;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLineEdit *kutu(const QString &ad, const QString &maske = {});
    void kutuyuDenetle(QLineEdit *k);
    void panelIslemi(const std::function<void(HizliGirisPaneli &)> &islem);

    HizliGiris &m_hizliGiris;
    common::EnterIleIlerleme *m_enter;
    bool m_denetimKapali = false; // an operation checks the boxes itself

    QLineEdit *kisinoedit, *FirmaAdiEdit, *FirmaAdiEdit2, *FirmaAdi2Edit;
    QLineEdit *Telefon1Edit, *Telefon2Edit, *CepTelefonEdit, *JvDotNetMaskEdit1;
    QLineEdit *doumtarihiEdit, *RTarihiEdit, *RSaatiEdit;
    QLineEdit *randevunoEdit, *bekleyennoEdit;
    QComboBox *RKiminAdSoyadBox;
    QPlainTextEdit *konuMemo, *adresMemo;
};

} // namespace pedivo::frontdesk
