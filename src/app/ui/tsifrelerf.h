#pragma once
// The users window "Vexalo Şifreler": the users who may log in (who are also the practice's
// doctors), each with the practice header printed on reports, and the master password.
// Stored passwords are never shown: typing into the "Şifresi" cell sets a new one.

#include "common/mesajlar.h"
#include "data/kullanicideposu.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pedivo::common {
class TyardimF;
}

namespace pedivo::app {

class TsifrelerF : public QWidget {
    Q_OBJECT
public:
    enum Sutun { Kullanici, Sifre, Adi, Soyadi, FirmaAdi, FirmaAdres, Telefon, Fax, SutunSayisi };

    TsifrelerF(data::KullaniciDeposu &kullanicilar, common::Mesajlar &mesajlar,
               QWidget *parent = nullptr);

    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }
    // "Tamam" hands the chosen user (record number, user name) to the login window; -1 when
    // no stored user was chosen.
    void setSecildi(std::function<void(int, const QString &)> f) { m_secildi = std::move(f); }

    // Reads the users when the table is not open yet.
    void tablolariAc();
    void goster();

    void yeniKayitButClick();
    void kaydetButClick();
    void silButClick();
    void masterButClick();
    void tamamButClick();

    bool degisiklikVar() const;
    QTableWidget *izgara() const { return m_izgara; }

    // The ten digits of a telephone typed through "(999) 999 99 99", and back.
    static QString telefonRakamlari(const QString &maskeli);
    static QString telefonMaskeli(const QString &rakamlar);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    struct Satir {
        data::KullaniciDeposu::Satir okunan; // sid -1: not stored yet
        std::optional<QString> yeniSifre;
        bool degisti = false;
    };

    void yukle();
    void satiriGoster(int satir);
    data::KullaniciDeposu::Satir hucrelerden(int satir) const;
    // Stores a changed row; a row without a user name is discarded instead. False when the
    // row could not be stored (the user was told why).
    bool satirKaydet(int satir);
    void satiriBirak(int satir);
    void ilerle(bool geri);
    void hucreDegisti(int satir, int sutun);

    data::KullaniciDeposu &m_kullanicilar;
    common::Mesajlar &m_mesajlar;
    common::TyardimF *m_yardim = nullptr;
    std::function<void(int, const QString &)> m_secildi;
    QList<Satir> m_satirlar;
    bool m_acik = false;
    bool m_dolduruluyor = false;
    int m_oncekiSatir = -1;
    bool m_masterDegisti = false;

    QTableWidget *m_izgara;
    QLineEdit *m_masterEdit;
};

} // namespace pedivo::app
