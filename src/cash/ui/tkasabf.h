#pragma once
// The movement entry window "Vexalo Pedivo - Kasa  Hareket İşlemi": one cash movement is
// created or changed here. Opened by the cash book ("YENİ KASA", "KAYDI DEĞİŞTİR") and the
// examination screen's "Kasa"; the rules live in HareketGirisi.

#include "cash/hareketgirisi.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pedivo::common {
class TyardimF;
}

namespace pedivo::cash {

class KasaDefteri;
class KasaNedenDeposu;

class TkasaBF : public QWidget {
    Q_OBJECT
public:
    TkasaBF(KasaDefteri &defter, HareketGirisi &giris, KasaNedenDeposu &nedenler,
            QWidget *parent = nullptr);

    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }
    // "Kasa İşlem Türü Girişi" shows the reason list window.
    void setNedenPenceresi(std::function<void()> ac) { m_nedenAc = std::move(ac); }

    // `OdemeSekliAyarla`: the type box gets the payment methods, the first one chosen.
    void odemeSekliAyarla(const QStringList &yontemler);
    // The cash book's "YENİ KASA": a new movement of the day and method, then shown.
    void yeniKasa(QDate gun, const QString &cinsi);
    // The cash book's "KAYDI DEĞİŞTİR".
    void kaydiDegistir(const KasaHareketi &h);
    // The examination screen's "Kasa": the current year's book, today, nothing pending.
    void muayenedenAc();

    HareketFormu form() const;

    void saklaButClick();
    void yeniHareketButClick();
    void vazgecButClick();
    void kapatButClick();

protected:
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void formuYaz(const HareketFormu &f);
    void durumuGoster();
    void nedenleriDoldur();
    void goster();

    KasaDefteri &m_defter;
    HareketGirisi &m_giris;
    KasaNedenDeposu &m_nedenler;
    common::TyardimF *m_yardim = nullptr;
    std::function<void()> m_nedenAc;

    QLabel *baslikLabel;
    QDateEdit *islemTarihiEdit;
    QComboBox *dovizBox;
    QLineEdit *borcEdit;
    QLineEdit *alacakEdit;
    QLineEdit *aciklamaEdit;
    QComboBox *nedenBox;
    QPushButton *vazgecBut, *yeniHareketBut, *saklaBut, *nedenGirisBut, *kapatBut, *yardimBut;
};

} // namespace pedivo::cash
