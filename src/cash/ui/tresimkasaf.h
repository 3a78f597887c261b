#pragma once
// The document window "Vexalo Pedivo - Kasa Hareketleri Evrak Kayıt ve İzleme": scanned
// receipts and invoices of the cash book's current movement, following it while the window is
// open (the rules in HareketEvraklari). Pictures are loaded from files (JPEG, PNG, BMP within
// the limits of KasaResmi) as new documents, a stored picture is replaced only by "Resmi
// Değiştir"; pictures are shown fitted, printed from memory, exported as JPEG and opened with
// the desktop's picture program through a private temporary folder that goes when the window
// is hidden.

#include "cash/hareketevraklari.h"
#include "cash/kasahareketi.h"

#include <QImage>
#include <QWidget>

#include <memory>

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
    // The cash book's current movement changed (null: none is selected); followed while the
    // window is shown.
    void hareketiIzle(const KasaHareketi *h);
    const KasaHareketi &hareket() const { return m_islem.hareket(); }
    // The picture shown (null when none).
    const QImage &resim() const { return m_resim; }
    void evrakSec(int satir);

    void yeniButClick();
    void silButClick();
    void saklaButClick();
    void yukleButClick();
    void resimDegistirButClick();
    // "Dikey Önizle Yazdır" / "Yatay Önizle Yazdır".
    ResimOnizleme *onizle(bool yatay);
    void jpgButClick();
    void acButClick();

protected:
    void hideEvent(QHideEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    // Everything from HareketEvraklari: the header, the list, the name and the picture.
    void goster();
    void resmiGoster();
    // The bytes of a picture file the user chooses; empty (after a message) when none.
    QByteArray resimDosyasiSec();

    common::Mesajlar &m_mesajlar;
    HareketEvraklari m_islem;
    QImage m_resim;
    std::unique_ptr<QTemporaryDir> m_gecici;

    QLineEdit *aciklamaEdit, *tarihEdit, *borcEdit, *alacakEdit, *cinsiEdit;
    QPushButton *dikeyBut, *yatayBut, *jpgBut, *acBut, *kapatBut;
    QLineEdit *evrakAdiEdit;
    QPushButton *yeniBut, *silBut, *saklaBut, *yukleBut, *resimDegistirBut;
    QTableWidget *evrakGrid;
    QLabel *resimLabel;
};

} // namespace pedivo::cash
