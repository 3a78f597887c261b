#pragma once
// The payment-method window "Ödeme Şekilleri": the methods are added with "EKLE" and deleted
// with "Kaydı Sil"; every change refills the type boxes (OdemeSekilleri::degisti).

#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::cash {

class OdemeSekilleri;

class TodemesekliF : public QWidget {
    Q_OBJECT
public:
    TodemesekliF(OdemeSekilleri &odeme, common::Mesajlar &mesajlar, QWidget *parent = nullptr);

    void ac();
    void ekleButClick();
    void kaydiSilClick();

private:
    void listele();

    OdemeSekilleri &m_odeme;
    common::Mesajlar &m_mesajlar;

    QLineEdit *odemeEdit;
    QPushButton *ekleBut;
    QListWidget *odemeList;
    QAction *silEylemi;
};

} // namespace pedivo::cash
