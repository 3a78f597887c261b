/*
 * Checks and stores the first user of a practice that has no user yet. gerekli says whether this
 * setup is due. denetle returns the message of the first rule the typed fields break, or an empty
 * string. kaydet checks nothing itself, so it relies on denetle having passed; it writes the
 * trimmed user and the master password inside one transaction.
 */
#include "app/ilkkurulum.h"

#include "data/islem.h"

#include <QCoreApplication>

namespace pedivo::app {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::IlkKurulum", s);
}

// Keeps only the digits, so "0 (212) 555-12-34" becomes "02125551234"; the telephone is both
// length-checked and stored in this form.
QString rakamlar(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

bool IlkKurulum::gerekli(const data::KullaniciDeposu &kullanicilar)
{
    return kullanicilar.sayi() == 0;
}

QString IlkKurulum::denetle(const IlkKurulumBilgisi &b)
{
    // Pairs a field with its limit and its name for the message; deger is a reference, so the
    // local tel is measured in its digits-only form.
    struct Sinir {
        const QString &deger;
        int uzunluk;
        QString ad;
    };
    // Required fields come first, then lengths, then passwords; the message of the first failing
    // rule is returned and the rest are not looked at.
    if (b.firmaadi.trimmed().isEmpty())
        return tr("Muayenehanenin adını girmelisiniz!");
    if (b.kullanici.trimmed().isEmpty())
        return tr("Kullanıcı kodunu girmelisiniz!");
    if (b.adi.trimmed().isEmpty() || b.soyadi.trimmed().isEmpty())
        return tr("Kullanıcının adını ve soyadını girmelisiniz!");
    const QString tel = rakamlar(b.firmatel);
    // Lengths are counted on the values untrimmed, except the telephone, which counts digits only:
    // 22 digits typed with spaces fail, 20 pass.
    const Sinir sinirlar[] = {{b.firmaadi, 50, tr("Muayenehane adı")},
                              {b.firmaadres, 70, tr("Adres")},
                              {tel, 20, tr("Telefon")},
                              {b.kullanici, 16, tr("Kullanıcı kodu")},
                              {b.adi, 16, tr("Adı")},
                              {b.soyadi, 16, tr("Soyadı")}};
    for (const Sinir &s : sinirlar)
        if (s.deger.size() > s.uzunluk)
            return tr("%1 en fazla %2 karakter olabilir!").arg(s.ad).arg(s.uzunluk);
    // Passwords are compared exactly, without trimming, so a trailing space in only one of the two
    // entries is a mismatch.
    if (b.sifre.isEmpty())
        return tr("Kullanıcı şifresini girmelisiniz!");
    if (b.sifre != b.sifreTekrar)
        return tr("Girdiğiniz iki kullanıcı şifresi aynı değil!");
    if (b.master.isEmpty())
        return tr("Master şifreyi girmelisiniz!");
    if (b.master != b.masterTekrar)
        return tr("Girdiğiniz iki master şifre aynı değil!");
    return {};
}

int IlkKurulum::kaydet(data::KullaniciDeposu &kullanicilar, const QSqlDatabase &db,
                       const IlkKurulumBilgisi &b)
{
    // An exception from ekle or masterAyarla leaves before onayla, so the transaction is never
    // confirmed.
    data::Islem islem(db, tr("ilk kurulum"));
    data::KullaniciDeposu::Satir s;
    s.kullanici = b.kullanici.trimmed();
    s.adi = b.adi.trimmed();
    s.soyadi = b.soyadi.trimmed();
    s.firmaadi = b.firmaadi.trimmed();
    s.firmaadres = b.firmaadres.trimmed();
    s.firmatel = rakamlar(b.firmatel);
    // The id of the new user is what kaydet returns.
    const int sid = *kullanicilar.ekle(s, b.sifre);
    kullanicilar.masterAyarla(b.master);
    islem.onayla();
    return sid;
}

} // namespace pedivo::app
