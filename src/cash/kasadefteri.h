#pragma once
// The rules of the daily cash book "Günlük Kasa Takip": which year's book is loaded, the days
// with movements, the selected day and payment method, the day's movements and its three
// balances (the day's opening, the day itself, the day's end). The window shows what this
// class holds and calls its operations; questions and messages go through common::Mesajlar.
//
// The balances are computed again for the selected day and method after every save, deletion,
// change of method or day and refresh; the reports never touch them.

#include "cash/kasahareketi.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>

#include <functional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::data {
class Bildirici;
class VeriHatasi;
} // namespace pedivo::data

namespace pedivo::cash {

class KasaDeposu;
class KasaYillari;

class KasaDefteri : public QObject {
    Q_OBJECT
public:
    KasaDefteri(KasaYillari &yillar, KasaDeposu &depo, common::Mesajlar &mesajlar,
                data::Bildirici &bildirici, QObject *parent = nullptr);

    KasaYillari &yillar() { return m_yillar; }
    KasaDeposu &depo() { return m_depo; }
    common::Mesajlar &mesajlar() { return m_mesajlar; }

    // Today, for the year of the menu opening and the limit of new years (tests set a day).
    void setBugun(std::function<QDate()> bugun) { m_bugun = std::move(bugun); }
    QDate bugun() const { return m_bugun ? m_bugun() : QDate::currentDate(); }

    // `kasaYili`: the loaded year, 0 before the first switch.
    int kasaYili() const { return m_kasaYili; }
    const QList<QDate> &gunler() const { return m_gunler; }
    QDate seciliGun() const { return m_gun; }
    // The chosen payment method; empty for "Hepsi".
    const QString &tur() const { return m_tur; }
    const QList<KasaHareketi> &hareketler() const { return m_hareketler; }
    KasaToplami gunBasi() const { return m_gunBasi; }
    KasaToplami gunIci() const { return m_gunIci; }
    // "GÜN SONU KASA MEVCUDU".
    Tutar gunSonu() const { return m_gunBasi.bakiye() + m_gunIci.bakiye(); }

    // `kasadegistir`: makes the year's book if needed and loads it. On failure the user is told
    // why and the previous year stays loaded.
    bool yilaGec(int yil);
    // Loads the current year's book when no year (or another one) is loaded: the menu opening
    // and the examination screen's "Kasa".
    bool ac();
    // The payment method ("Hepsi" or empty: all of them).
    void turSec(const QString &tur);
    void gunSec(QDate gun);
    // "GİT": to the date's year, and to the date when it has movements (true). A date before
    // the year's first day shows that day and says where the book starts; another year's book
    // opens on the first day after a date without movements.
    bool git(QDate tarih);
    // "BİLGİLERİ GÜNCELLE": the days read again and `secilecek` (else the newest) selected.
    void yenile(QDate secilecek = {});
    // After a save: the day of the saved movement selected, everything read again.
    void kaydedildi(QDate gun);
    // "KAYDI SİL": asks twice, deletes the movement with its document images.
    bool sil(const KasaHareketi &h);

    // Shows a failure of the data layer as one message.
    void hataGoster(const data::VeriHatasi &e);

signals:
    // What the window shows has changed.
    void degisti();
    // Another year's book was loaded (the window's caption).
    void yilDegisti(int yil);

private:
    void gununVerileriniOku();
    bool dene(const std::function<void()> &is);

    KasaYillari &m_yillar;
    KasaDeposu &m_depo;
    common::Mesajlar &m_mesajlar;
    std::function<QDate()> m_bugun;

    int m_kasaYili = 0;
    QList<QDate> m_gunler;
    QDate m_gun;
    QString m_tur;
    QList<KasaHareketi> m_hareketler;
    KasaToplami m_gunBasi;
    KasaToplami m_gunIci;
};

} // namespace pedivo::cash
