#pragma once
// The three connections of the program: the clinical database (`anaConnection`), the cash book
// of the current cash year (`kasaConnection`, opened on first use and re-pointed at the file of
// another year) and the cheque database (`ceksenetConnection`).

#include "data/baglantiayari.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace pedivo::data {

class SunucuKilidi;

class Baglantilar {
public:
    static inline const QString kAna = QStringLiteral("anaConnection");
    static inline const QString kKasa = QStringLiteral("kasaConnection");
    static inline const QString kCekSenet = QStringLiteral("ceksenetConnection");

    // `ek` is appended to the connection names so that tests can hold several practices open.
    explicit Baglantilar(BaglantiAyari ayar, QString ek = {});
    ~Baglantilar();
    Baglantilar(const Baglantilar &) = delete;
    Baglantilar &operator=(const Baglantilar &) = delete;

    const BaglantiAyari &ayar() const { return m_ayar; }
    Motor motor() const { return m_ayar.motor; }

    // Opens the clinical and the cheque connections (start-up). Throws VeriHatasi.
    void ac();

    // On a server: takes this copy's shared hold on the practice (SunucuKilidi) before the
    // connections open, and takes it again on a new session when the old one was lost (call it
    // after a reconnect). Nothing for SQLite (the folder's PratikKilidi). Throws VeriHatasi.
    void sunucuKilidiniAl();

    QSqlDatabase ana() const;
    QSqlDatabase ceksenet() const;
    // Opens the cash connection on first use.
    QSqlDatabase kasa();

    // The cash file the cash connection points at ("Kasa", "Kasa2026").
    const QString &kasaAdi() const { return m_kasaAdi; }
    // Points the cash connection at another cash file; it opens again on next use.
    void kasayiYonlendir(const QString &kasaAdi);

    bool acikMi(const QString &ad) const;

    // Closes the cash, the cheque and the clinical connection, each only when open.
    void kapat();

    // Opens one database of a practice as a connection of its own (backup, restore, creation).
    // For SQLite `dosyaYolu` overrides the file (a temporary copy); it must exist unless
    // `olusturulabilir` is set.
    static QSqlDatabase baglan(const BaglantiAyari &ayar, Dosya dosya, const QString &ad,
                               const QString &kasaAdi = QStringLiteral("Kasa"),
                               const QString &dosyaYolu = {}, bool olusturulabilir = false);

    // Applies and reads back the SQLite settings of every connection (journal, sync, busy
    // timeout). Throws when the engine does not take them.
    static void sqliteAyarla(const QSqlDatabase &db);

private:
    QString ad(const QString &temel) const { return temel + m_ek; }
    // A server connection that was lost is opened again in place on the next action
    // (YenidenBaglanma); one closed on purpose is not.
    void tanit(const QString &temel);
    void yenidenAc(const QString &temel);

    BaglantiAyari m_ayar;
    QString m_ek;
    QString m_kasaAdi = QStringLiteral("Kasa");
    std::shared_ptr<SunucuKilidi> m_sunucuKilidi;
};

} // namespace pedivo::data
