#pragma once
// The rules of the login window without the window: the attempt limit, the exact-match rule,
// the logged-in state, the one-time grant of the users window and the master password gate.

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "data/kullanicideposu.h"

#include <QString>

namespace pedivo::app {

class GirisDenetimi {
public:
    enum class Durum { GirisYapilmadi, GirisYapildi, Kapaniyor };

    enum class Sonuc {
        Basarili,
        Basarisiz,     // the message was shown; the boxes were reset
        ProgramiKapat, // three failures in a row: the message was shown, the program ends
    };

    static inline const QString kVarsayilanKullanici = QStringLiteral("vexalo");

    GirisDenetimi(data::KullaniciDeposu &kullanicilar, common::Mesajlar &mesajlar);

    // "Tamam". `ad` and `sifre` are the two boxes; they are changed as the screen must show
    // them afterwards (an empty name becomes "vexalo"; a failure keeps the name tried and
    // clears the password). On success `kullanici()` is the logged-in user.
    Sonuc tamam(QString &ad, QString &sifre);

    // User management (the bar items and "Kullanıcı Ekle"): true when the password box holds
    // the master password; otherwise the user is told that it is needed (empty box) or wrong,
    // and the box is cleared.
    bool yonetimeGir(QString &sifre);

    // The users window's "Tamam" hands over the chosen user without a password: the next
    // "Tamam" of the login logs that user in, once. Any edit of the two boxes voids it.
    void hibeVer(int sid, const QString &kullanici);
    void hibeyiBoz() { m_hibeSid = -1; }
    bool hibeVar() const { return m_hibeSid >= 0; }

    Durum durum() const { return m_durum; }
    void kapaniyor() { m_durum = Durum::Kapaniyor; }
    int basarisizSayisi() const { return m_basarisiz; }
    const common::Kullanici &kullanici() const { return m_kullanici; }
    // True when the user who just logged in has a stored password (only then is it remembered).
    bool sifreliKullanici() const { return m_sifreli; }

private:
    data::KullaniciDeposu &m_kullanicilar;
    common::Mesajlar &m_mesajlar;
    Durum m_durum = Durum::GirisYapilmadi;
    int m_basarisiz = 0;
    int m_hibeSid = -1;
    QString m_hibeKullanici;
    common::Kullanici m_kullanici;
    bool m_sifreli = false;
};

} // namespace pedivo::app
