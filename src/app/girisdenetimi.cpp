/*
 * Checks the login window's "Tamam" and the master password. Each "Tamam" first marks the user as
 * not logged in and fills an empty name with the default. It then takes the first user whose name
 * begins with the typed one, and accepts that user only on an exact name match plus either a
 * pending grant for that same record and name or the right password. Every attempt that reaches
 * the check voids the grant. A failure clears the password and counts up; a success resets the
 * count and keeps the user.
 */
#include "app/girisdenetimi.h"

#include <QCoreApplication>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    // The context string is the class name, so translations are found under that class even from
    // this free function.
    return QCoreApplication::translate("pedivo::app::GirisDenetimi", s);
}
} // namespace

GirisDenetimi::GirisDenetimi(data::KullaniciDeposu &kullanicilar, common::Mesajlar &mesajlar)
    : m_kullanicilar(kullanicilar), m_mesajlar(mesajlar)
{
}

GirisDenetimi::Sonuc GirisDenetimi::tamam(QString &ad, QString &sifre)
{
    m_durum = Durum::GirisYapilmadi;
    if (ad.isEmpty())
        ad = kVarsayilanKullanici;
    // The check comes before any lookup, so after three failures the fourth "Tamam" closes the
    // program whatever is typed.
    if (m_basarisiz >= 3) {
        m_mesajlar.bilgi(tr("Şifreyi üç kez üst üste yanlış girdiniz! Program kapatılacaktır!"));
        hibeyiBoz();
        return Sonuc::ProgramiKapat;
    }

    // The first user, in record-number order, whose name begins with the typed one (case
    // ignored); it must then be exactly the typed name, with the typed password.
    const auto aday = m_kullanicilar.onekleBul(ad);
    bool basarili = false;
    if (aday && aday->kullanici == ad) {
        // A grant lets the user in without the password only when both the record number and the
        // name match.
        if (m_hibeSid >= 0 && m_hibeSid == aday->sid && m_hibeKullanici == ad)
            basarili = true;
        else
            basarili = m_kullanicilar.sifreDogru(aday->sid, sifre);
    }
    hibeyiBoz();

    if (!basarili) {
        m_mesajlar.bilgi(tr("Kullanıcı adınız yada şifre yanlış! Tekrar deneyin!"));
        sifre.clear();
        ++m_basarisiz;
        return Sonuc::Basarisiz;
    }
    m_basarisiz = 0;
    m_kullanici = aday->kullaniciBilgisi();
    m_sifreli = aday->sifreVar;
    m_durum = Durum::GirisYapildi;
    return Sonuc::Basarili;
}

bool GirisDenetimi::yonetimeGir(QString &sifre)
{
    if (m_kullanicilar.masterDogru(sifre))
        return true;
    if (sifre.isEmpty())
        m_mesajlar.bilgi(
            tr("Master şifre gerekli! Şifre alanına master şifreyi girip tekrar deneyin!"));
    else
        m_mesajlar.bilgi(tr("Master Şifreyi yanlış girdiniz! Şifre alanına master şifreyi "
                            "girerek tekrar deneyin!"));
    sifre.clear();
    return false;
}

void GirisDenetimi::hibeVer(int sid, const QString &kullanici)
{
    m_hibeSid = sid;
    m_hibeKullanici = kullanici;
}

} // namespace pedivo::app
