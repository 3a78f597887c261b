#pragma once
// "Vexalo Pedivo - Tetkik Türü Kartları": the test type catalogue. The four fields of the
// current type (locked except while a type is added or corrected), the list of all types,
// the buttons and their keys in the window's pop-up menu, and the type's normal ranges by age
// and sex with their own fields. The rules live in TetkikTuruIslemi.

#include "lab/tetkikturuislemi.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::lab {

class TTetkikF : public QWidget {
    Q_OBJECT
public:
    TTetkikF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
             data::Bildirici &bildirici, QWidget *parent = nullptr);

    TetkikTuruIslemi &islem() { return m_islem; }
    // Shows the window with the catalogue read again.
    void ac();

    void yeniButClick();
    void kaydetButClick();
    void silButClick();
    void duzeltButClick();
    void kullanimdanKaldirButClick(); // "Kullanımdan Kaldır" / "Kullanıma Al"
    void vazgecButClick();
    void kapatButClick();
    void yazdirButClick();
    void yeniAralikButClick();
    void aralikKaydetButClick();
    void aralikSilButClick();

protected:
    void contextMenuEvent(QContextMenuEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;

private:
    void alanlariGoster();
    void araliklariGoster();
    void aralikAlanlariniGoster(int satir);
    TetkikTuru alanlariOku() const;

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    TetkikTuruIslemi m_islem;
    int m_seciliAralik = -1; // aid of the band in the band fields, -1: a new one

    QLineEdit *tetkikturuEdit, *normaldegaltEdit, *normaldegustEdit, *aciklamaEdit;
    QLabel *kaldirmaLabel;
    QPushButton *yeniBut, *kaydetBut, *silBut, *duzeltBut, *vazgecBut, *kapatBut, *yazdirBut,
        *kullanimdanKaldirBut;
    QTableView *tetkikGrid;
    QTableWidget *aralikGrid;
    QComboBox *cinsiyetCombo;
    QLineEdit *yasAltEdit, *yasUstEdit, *altDegerEdit, *ustDegerEdit, *birimEdit;
    QPushButton *yeniAralikBut, *aralikKaydetBut, *aralikSilBut;
    QMenu *m_popup;
};

} // namespace pedivo::lab
