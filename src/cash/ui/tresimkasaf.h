#pragma once
// The document window "Vexalo Pedivo - Kasa Hareketleri Evrak Kayıt ve İzleme": scanned
// receipts and invoices of one cash movement, the one it was opened for. Pictures are loaded
// from files (JPEG, PNG, BMP within the limits of KasaResmi), shown fitted, printed from
// memory, exported as JPEG and opened with the desktop's picture program through a private
// temporary folder that goes when the window is hidden.

#include "cash/kasahareketi.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTemporaryDir;

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::cash {

class KasaDeposu;
class ResimOnizleme;

class TresimkasaF : public QWidget {
    Q_OBJECT
public:
    TresimkasaF(KasaDeposu &depo, common::Mesajlar &mesajlar, QWidget *parent = nullptr);
    ~TresimkasaF() override;

    // Shows the documents of `h`.
    void ac(const KasaHareketi &h);
    const KasaHareketi &hareket() const { return m_hareket; }
    // The picture shown (null when none).
    const QImage &resim() const { return m_resim; }
    void evrakSec(int satir);

    void yeniButClick();
    void silButClick();
    void saklaButClick();
    void yukleButClick();
    // "Dikey Önizle Yazdır" / "Yatay Önizle Yazdır".
    ResimOnizleme *onizle(bool yatay);
    void jpgButClick();
    void acButClick();

protected:
    void hideEvent(QHideEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    void listele(int secilecekRid = -1);
    void resmiGoster();
    bool degisiklikVar() const;

    KasaDeposu &m_depo;
    common::Mesajlar &m_mesajlar;
    KasaHareketi m_hareket;
    QList<KasaEvraki> m_evraklar;
    int m_rid = -1;                       // the document shown; -1: a new one being made
    bool m_yeni = false;                  // a new document row is pending
    std::optional<QByteArray> m_yuklenen; // a picture loaded and not yet saved
    QImage m_resim;
    std::unique_ptr<QTemporaryDir> m_gecici;

    QLineEdit *aciklamaEdit, *tarihEdit, *borcEdit, *alacakEdit, *cinsiEdit;
    QPushButton *dikeyBut, *yatayBut, *jpgBut, *acBut, *kapatBut;
    QLineEdit *evrakAdiEdit;
    QPushButton *yeniBut, *silBut, *saklaBut, *yukleBut;
    QTableWidget *evrakGrid;
    QLabel *resimLabel;
};

} // namespace pedivo::cash
