#pragma once
// The users (`sifre`) and the master password (`master`). Users are also the doctors of the
// practice, and each user row carries the practice header printed on reports. Passwords
// leave this class only as a yes/no answer: nothing outside it sees a stored hash.

#include "common/oturum.h"
#include "data/bildirici.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace pedivo::data {

class KullaniciDeposu {
public:
    // A user row as the users window shows it; the password is only "set or not".
    struct Satir : common::Kullanici {
        bool sifreVar = false;

        common::Kullanici kullaniciBilgisi() const { return *this; }
    };

    enum class SilmeSonucu { Silindi, SonKullanici, Yok };

    explicit KullaniciDeposu(QSqlDatabase db, Bildirici &bildirici);

    QList<Satir> tumu() const; // in record-number order
    std::optional<Satir> satir(int sid) const;
    int sayi() const;

    // The first user, in record-number order, whose name begins with `onek`, ignoring case.
    std::optional<Satir> onekleBul(const QString &onek) const;

    // True when `sifre` is the password of user `sid`; a hash made with weaker limits than
    // today's is made again on the way.
    bool sifreDogru(int sid, const QString &sifre);

    // Appends a user; a row without a user name is never stored (nullopt).
    std::optional<int> ekle(const Satir &s, const QString &sifre);
    // Writes the user's fields (not the password), refusing an edit that meets someone else's
    // change. Returns the Turkish message when the row was not written, empty on success.
    QString guncelle(const Satir &okunan, const Satir &yeni);
    void sifreDegistir(int sid, const QString &yeniSifre);
    SilmeSonucu sil(int sid);

    // The master password is the first row of `master`. With no row or an empty value, only
    // an empty password passes.
    bool masterDogru(const QString &sifre) const;
    void masterAyarla(const QString &sifre);

    // The full names of the users, in record-number order, without repeats: the doctor lists.
    QStringList doktorAdlari() const;

private:
    void bildir() const;

    QSqlDatabase m_db;
    Bildirici *m_bildirici;
};

} // namespace pedivo::data
