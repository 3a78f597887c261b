#pragma once
// The boxes and buttons of the board's quick-entry panel: the masks, the capital initials of
// the name boxes, Enter to the next box, the date and time checks on leaving a box. What the
// buttons do is HizliGiris's; the board connects them.

#include "frontdesk/hizligiris.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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

    // While an operation checks the boxes itself, leaving a box checks nothing.
    void setDenetimKapali(bool kapali) { m_denetimKapali = kapali; }

    QPushButton *getirBut, *listedenGetirBut, *bakBut;
    QPushButton *yeniBut, *vazgecBut, *bekleyeneKaydetBut, *randevuyaKaydetBut;

signals:
    // A double click on the protocol number or a name box.
    void listedenGetirIstendi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLineEdit *kutu(const QString &ad, const QString &maske = {});
    void kutuyuDenetle(QLineEdit *k);

    HizliGiris &m_hizliGiris;
    bool m_denetimKapali = false;

    QLineEdit *kisinoedit, *FirmaAdiEdit, *FirmaAdiEdit2, *FirmaAdi2Edit;
    QLineEdit *Telefon1Edit, *Telefon2Edit, *CepTelefonEdit, *JvDotNetMaskEdit1;
    QLineEdit *doumtarihiEdit, *RTarihiEdit, *RSaatiEdit;
    QLineEdit *randevunoEdit, *bekleyennoEdit;
    QComboBox *RKiminAdSoyadBox;
    QPlainTextEdit *konuMemo, *adresMemo;
};

} // namespace pedivo::frontdesk
