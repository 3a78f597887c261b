#pragma once
// The reason list window "Vexalo Pedivo - Nakit İşlem Türü": the reasons of cash movements are
// added here ("SAKLA"), renamed in place after "Kaydı Düzelt" and deleted with "Kaydı Sil".

#include <QWidget>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::cash {

class KasaNedenDeposu;

class TnakitnedenF : public QWidget {
    Q_OBJECT
public:
    TnakitnedenF(KasaNedenDeposu &nedenler, common::Mesajlar &mesajlar, QWidget *parent = nullptr);

    // Reads the list and shows the window.
    void ac();
    void Yenile();

    void saklaButClick();
    void kaydiDuzeltClick();
    void kaydiSilClick();

private:
    void duzeltildi(int satir);

    KasaNedenDeposu &m_nedenler;
    common::Mesajlar &m_mesajlar;
    bool m_dolduruluyor = false;

    QLineEdit *nedenEdit;
    QPushButton *saklaBut;
    QTableWidget *nedenGrid;
    QAction *duzeltEylemi, *silEylemi;
};

} // namespace pedivo::cash
