#pragma once
// The cash book window "Vexalo Pedivo - Günlük Kasa Takip": the days with movements, the
// selected day's movements under a payment method and its three balances, the year's book
// ("GİT"), new, changed and deleted movements, their documents and the prints. What it shows
// is held by KasaDefteri.

#include <QMainWindow>

#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::cash {

class KasaDefteri;
struct KasaHareketi;
class TikitarihF;
class TkasaBF;
class TresimkasaF;

class TkasaRF : public QMainWindow {
    Q_OBJECT
public:
    // The choices of "Raporlama Seçenekleri", in order.
    enum class Rapor {
        GunlukKasa,
        GunlukKasaDetay,
        IkiTarihArasi,
        IkiTarihDetay,
        IslemTuru,
        GunToplamlari
    };

    TkasaRF(KasaDefteri &defter, common::Oturum &oturum, QWidget *parent = nullptr);

    void setPencereler(TkasaBF *giris, TresimkasaF *evrak, TikitarihF *aralik)
    {
        m_giris = giris;
        m_evrak = evrak;
        m_aralik = aralik;
    }
    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }

    // The main menu's "Kasa İşlemleri": the current year's book, everything read again, shown.
    void Ac();
    // `OdemeSekliAyarla`: the methods followed by "Hepsi", the first one chosen.
    void odemeSekliAyarla(const QStringList &yontemler);

    // The movement under the grid's cursor; null when there is none.
    const KasaHareketi *seciliHareket() const;
    void gunSec(int satir);
    void hareketSec(int satir);
    void raporSec(Rapor r);

    void gitButClick();
    void yeniKasaButClick();
    void degistirButClick();
    void silButClick();
    void belgeButClick();
    void guncelleButClick();
    void yazdirButClick();

private:
    void goster();
    void basligiYaz(int yil);
    // The document window, when open, shows the documents of the current movement.
    void evragiIzle();

    KasaDefteri &m_defter;
    common::Oturum &m_oturum;
    TkasaBF *m_giris = nullptr;
    TresimkasaF *m_evrak = nullptr;
    TikitarihF *m_aralik = nullptr;
    common::TyardimF *m_yardim = nullptr;
    bool m_gosteriliyor = false;

    QComboBox *dovizBox;
    QLabel *tarihLabel;
    QDateEdit *tarihEdit;
    QPushButton *gitBut;
    QGroupBox *raporGroup;
    QButtonGroup *m_raporlar;
    QPushButton *yazdirBut, *kapatBut;
    QTableWidget *gunGrid;
    QLabel *gunBasiLabel;
    QPushButton *yeniKasaBut, *degistirBut, *silBut, *belgeBut;
    QTableWidget *kasaGrid;
    QLabel *gunToplamLabel;
    QLabel *girenLabel, *cikanLabel, *bakiyeLabel, *gunSonuLabel;
    QPushButton *guncelleBut, *yardimBut;
};

} // namespace pedivo::cash
