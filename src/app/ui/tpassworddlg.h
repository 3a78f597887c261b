#pragma once
// The login window "Vexalo Şifre Girişi": the program's main window. It checks the user name
// and password, remembers the last user, opens user management behind the master password,
// and its closing ends the program.

#include "app/girisdenetimi.h"
#include "app/girishafizasi.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pedivo::common {
class TyardimF;
}

namespace pedivo::app {

class SifreKasasi;
class TsifrelerF;

class TPasswordDlg : public QWidget {
    Q_OBJECT
public:
    TPasswordDlg(GirisDenetimi &denetim, SifreKasasi &kasa, QString ayarDosyasi,
                 QWidget *parent = nullptr);

    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }
    void setKullanicilar(TsifrelerF *kullanicilar) { m_kullanicilar = kullanicilar; }

    // Called after a successful login with the wait window shown: prepares and shows the board.
    void setGirisSonrasi(std::function<void()> f) { m_girisSonrasi = std::move(f); }
    // Called after every press of "Tamam", whatever its outcome.
    void setHerGiristen(std::function<void()> f) { m_herGiristen = std::move(f); }
    // The closing sequence (connections, backup); the window then ends the program.
    void setKapanis(std::function<void()> f) { m_kapanis = std::move(f); }

    // "Tamam" (also Enter in the password box).
    void OKBtnClick();
    // The bar items and "Kullanıcı Ekle": user management behind the master password.
    void kullaniciYonetimi();
    // The users window hands over the chosen user: name and a one-time grant.
    void kullaniciSecildi(int sid, const QString &kullanici);
    // Logging out of the board shows this window again.
    void cikisYap();
    // The first start of a practice hands over the user it created: the login is theirs.
    void ilkKullanici(const QString &kullanici);

    QString kullaniciAdi() const;
    QString sifre() const;

protected:
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void hafizayiUygula();
    void hafizayiYaz();
    void sifreGizlemeyiUygula();
    void hibeGoster(bool var);
    // The first edit of a box after a grant: the grant goes, the box keeps what was typed.
    void hibeyiBirak();

    GirisDenetimi &m_denetim;
    SifreKasasi &m_kasa;
    QString m_ayarDosyasi;
    common::TyardimF *m_yardim = nullptr;
    TsifrelerF *m_kullanicilar = nullptr;
    std::function<void()> m_girisSonrasi;
    std::function<void()> m_herGiristen;
    std::function<void()> m_kapanis;
    bool m_kapaniyor = false;

    QLineEdit *m_kullan;
    QLineEdit *m_password;
    QPushButton *m_okBtn;
    QCheckBox *m_checkBox1;
    QCheckBox *m_checkBox2;
    QPushButton *m_ekleBut;
};

} // namespace pedivo::app
