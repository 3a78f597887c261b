#pragma once
// The patient accounts window "Vexalo Pedivo - Hesap İşlemleri": the examinations of a date
// range, the selected examination's service charges with "İşlem Ücreti Ekle", its patient's
// account movements with "Ödeme Ekle", "İade" and the totals, the fee sheet and the account
// statement, and "Ayrıntılı Rapor" (F5) into the reporting screen. The rules live in
// HesapIslemi.
//
// The start-up code creates it once, hidden. The board's "Protokol Ödeme Detay" opens it with
// `protokolOdemeDetay`, the examination screen's "Hesap" with `hastaIcinAc`.

#include "accounts/hesapislemi.h"

#include <QMainWindow>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace pedivo::accounts {
class TiadeF;
}

namespace pedivo::common {
class ThazirlaF;
}

namespace pedivo::cash {
class OdemeSekilleri;
}

namespace pedivo::accounts {

// What "Ayrıntılı Rapor" hands to the reporting screen.
struct AyrintiliRaporDevri {
    QDate ilk;
    QDate son;
    QString protokolNo; // empty: the reporting screen keeps its own
};

class TkasaF : public QMainWindow {
    Q_OBJECT
public:
    TkasaF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
           data::Bildirici &bildirici, QWidget *parent = nullptr);
    ~TkasaF() override;

    HesapIslemi &islem() { return m_islem; }
    void setHazirlaF(common::ThazirlaF *hazirlaF) { m_hazirlaF = hazirlaF; }
    // The cash book refunds are paid out of and its payment methods; "İade" needs them.
    void setKasa(cash::KasaDeposu *kasa, const cash::OdemeSekilleri *odemeSekilleri);
    // "Ayrıntılı Rapor": the reporting screen shown for these conditions.
    void setAyrintiliRapor(std::function<void(const AyrintiliRaporDevri &)> f);
    // "OK": the doctor lists of every window filled again.
    void setDoktorListesiniYenile(std::function<void()> f)
    {
        m_doktorListesiniYenile = std::move(f);
    }

    // At login: the doctors, the logged-in user's name chosen; both dates today.
    void hazirla(const QStringList &doktorlar, const QString &kullanici);
    void doktorlariDoldur(const QStringList &doktorlar);
    // The board's "Protokol Ödeme Detay": every patient of the range, read again.
    void protokolOdemeDetay();
    // The examination screen's "Hesap": the patient's examinations of the range, read again.
    void hastaIcinAc(const QString &hastaKodu);
    // The reporting screen's "Yeniden Raporla" hands its protocol tick and dates back.
    void raporKosulunuAl(QDate ilk, QDate son, bool protokolFiltresi);

    // Handlers.
    void sorguyuYenileButClick();
    void islemUcretiEkleButClick();
    void odemeEkleButClick();
    void iadeButClick();
    void buSatiriSilClick();
    void ayrintiGosterButClick();
    void tekrarToplaButClick();
    void ucretYazdirButClick();
    void hesapYazdirButClick();
    void ayrintiliRaporClick();
    void kapatButClick() { hide(); }

    static QString durumMetni();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;

private:
    QWidget *basligiKur();
    QWidget *solPaneliKur();
    QWidget *sagPaneliKur();
    void eylemleriKur();
    void kosuluOku();
    void goster();
    void satirlariGoster();
    void muayeneleriGoster();
    void onizle(const common::RaporTanimi &r);

    common::Mesajlar &m_mesajlar;
    HesapIslemi m_islem;
    common::ThazirlaF *m_hazirlaF = nullptr;
    std::function<void(const AyrintiliRaporDevri &)> m_ayrintiliRapor;
    std::function<void()> m_doktorListesiniYenile;
    const cash::OdemeSekilleri *m_odemeSekilleri = nullptr;
    TiadeF *m_iadeF = nullptr;
    QMenu *m_popup;
    QMenu *m_cariPopup;

    QDateEdit *ilkTarihPicker, *sonTarihPicker, *odemeTarihiPicker;
    QLineEdit *protokolNoEdit;
    QCheckBox *protokolEvetCheck, *doktorAdinaGoreCheck;
    QComboBox *doktorBox;
    QPushButton *doktorOkBut, *sorguyuYenileBut, *kapatBut, *ayrintiliRaporBut;
    QGroupBox *muayeneGrubu;
    QTableView *muayeneGrid, *cariGrid, *kasaGrid;
    QStandardItemModel *m_cariModel, *m_kasaModel;
    QLineEdit *muayeneTarihiEdit, *tutarEdit, *aciklamaEdit, *yapIslemEdit, *odemeEdit,
        *odemeAciklamaEdit, *islemBorcuEdit, *odemesiEdit, *iadesiEdit, *kalanBorcuEdit;
    QLabel *hastaAdiLabel, *hastaAdiLabel2;
    QPushButton *ucretYazdirBut, *islemUcretiEkleBut, *odemeEkleBut, *iadeBut, *ayrintiGosterBut,
        *tekrarToplaBut, *hesapYazdirBut;
};

} // namespace pedivo::accounts
