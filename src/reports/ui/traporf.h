#pragma once
// The reporting screen "Vexalo Pedivo - Raporlama": the receivables list of the account
// movements with the totals of the listed rows and the grand totals of the whole table; run
// again under other conditions ("Yeniden Raporla"), delete a movement ("İşlemi Sil"), print.
//
// The start-up code creates it once, hidden. The accounts window's "Ayrıntılı Rapor" opens
// it with `hesaptanAc`, the board's "Kasa-Cari Raporu" with `goster`.

#include "reports/alacakraporu.h"

#include <QMainWindow>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::reports {

class TraporF : public QMainWindow {
    Q_OBJECT
public:
    TraporF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
            data::Bildirici &bildirici, QWidget *parent = nullptr);
    ~TraporF() override;

    AlacakRaporu &rapor() { return *m_rapor; }

    // "Yeniden Raporla" hands its dates and protocol tick to the accounts window.
    void setKosulDevri(std::function<void(QDate ilk, QDate son, bool protokolFiltresi)> f)
    {
        m_kosulDevri = std::move(f);
    }
    // "OK": the doctor lists of every window filled again.
    void setDoktorListesiniYenile(std::function<void()> f)
    {
        m_doktorListesiniYenile = std::move(f);
    }
    void doktorlariDoldur(const QStringList &doktorlar);

    // The accounts window's "Ayrıntılı Rapor": the patient's number (when given) with its
    // "Evet" ticked, the dates, the report run and shown.
    void hesaptanAc(QDate ilk, QDate son, const QString &protokolNo);
    // The board's "Kasa-Cari Raporu": the report run under the conditions as they stand.
    void goster();
    // The examination screen's "Hesap" clears the doctor filter.
    void doktorFiltresiniKaldir();

    // Handlers.
    void yenidenRaporlaButClick();
    void islemiSilButClick();
    void yazdirButClick();

    static QString durumMetni();

private:
    bool raporla();
    void toplamlariGoster();

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    accounts::HesapDeposu m_depo;
    AlacakRaporu *m_rapor;
    std::function<void(QDate, QDate, bool)> m_kosulDevri;
    std::function<void()> m_doktorListesiniYenile;

    QDateEdit *ilkTarihPicker, *sonTarihPicker;
    QCheckBox *tarihEvetCheck, *protokolEvetCheck, *bakiyeliCheck, *doktorFiltreCheck;
    QLineEdit *protokolNoEdit, *toplamBorcEdit, *toplamOdemeEdit, *toplamIadeEdit, *toplamKalanEdit;
    QComboBox *doktorBox;
    QPushButton *doktorOkBut, *yenidenRaporlaBut, *yazdirBut, *islemiSilBut, *kapatBut;
    QTableView *listeGrid, *toplamGrid;
    QStandardItemModel *m_genelModel;
};

} // namespace pedivo::reports
