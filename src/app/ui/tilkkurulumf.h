#pragma once
// The first start of a new practice: asks for the practice's name, address and telephone,
// the first user and the master password, and stores them.

#include "app/ilkkurulum.h"
#include "common/mesajlar.h"

#include <QDialog>

class QLineEdit;

namespace pedivo::app {

class TilkKurulumF : public QDialog {
    Q_OBJECT
public:
    TilkKurulumF(data::KullaniciDeposu &kullanicilar, QSqlDatabase db, common::Mesajlar &mesajlar,
                 QWidget *parent = nullptr);

    IlkKurulumBilgisi bilgi() const;
    // "Kaydet": checks what was typed, stores it and closes; a fault is shown and the window
    // stays open.
    void kaydetButClick();
    // The user code stored by "Kaydet"; empty until then.
    const QString &kaydedilenKullanici() const { return m_kaydedilen; }

private:
    QLineEdit *kutu(const char *ad, int uzunluk, bool sifre = false);

    data::KullaniciDeposu &m_kullanicilar;
    QSqlDatabase m_db;
    common::Mesajlar &m_mesajlar;
    QString m_kaydedilen;
    QLineEdit *m_firmaadi, *m_firmaadres, *m_firmatel, *m_kullanici, *m_adi, *m_soyadi, *m_sifre,
        *m_sifreTekrar, *m_master, *m_masterTekrar;
};

} // namespace pedivo::app
