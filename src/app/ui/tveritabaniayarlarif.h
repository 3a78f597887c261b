#pragma once
// "Veritabanı Ayarları": where the practice's data lives — the SQLite files in the practice
// folder or a PostgreSQL server for several workstations — with "Bağlantıyı Dene", "Kaydet"
// and "Verileri Sunucuya Taşı". Opened from the board's group "Ayarlar"; the window opens
// locked and shows its settings only after the master password. The rules live in
// VeritabaniAyarlari.

#include "app/veritabaniayarlari.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace pedivo::app {

class TveritabaniAyarlariF : public QWidget {
    Q_OBJECT
public:
    // `masterGecer` checks the typed master password (and tells when it is wrong, clearing it).
    TveritabaniAyarlariF(QString klasor, common::Mesajlar &mesajlar,
                         std::function<bool(QString &)> masterGecer, QWidget *parent = nullptr);

    // Called when new settings need the program to start again (it ends the program).
    void setYenidenBaslat(std::function<void()> f) { m_yenidenBaslat = std::move(f); }

    VeritabaniAyarlari &islem() { return m_islem; }

    // Shows the window locked, the master password box empty.
    void ac();

    // Handlers.
    void masterButClick();
    void denemeButClick();
    void kaydetButClick();
    void tasiButClick();
    void sertifikaButClick();
    void kapatButClick();

private:
    VeritabaniFormu formuOku() const;
    void formuYaz(const VeritabaniFormu &f);
    void kutulariAyarla();
    void sonucuGoster(const data::SinamaSonucu &s);
    void sonuc(VeritabaniAyarlari::Sonuc s);

    common::Mesajlar &m_mesajlar;
    std::function<bool(QString &)> m_masterGecer;
    std::function<void()> m_yenidenBaslat;
    VeritabaniAyarlari m_islem;

    QStackedWidget *m_sayfalar;
    QLineEdit *m_masterEdit;
    QRadioButton *m_sqliteRadio;
    QRadioButton *m_pgRadio;
    QLineEdit *m_sunucuEdit;
    QSpinBox *m_portSpin;
    QLineEdit *m_veritabaniEdit;
    QLineEdit *m_kullaniciEdit;
    QLineEdit *m_sifreEdit;
    QLineEdit *m_semaOnekiEdit;
    QComboBox *m_tlsCombo;
    QLineEdit *m_sertifikaEdit;
    QPushButton *m_sertifikaBut;
    QPushButton *m_denemeBut;
    QPushButton *m_tasiBut;
    QLabel *m_sonucLabel;
    QLabel *m_motorLabel;
};

} // namespace pedivo::app
