#pragma once
// The cash book is kept in one book per calendar year: the file AnaData/Kasa<year>.db (SQLite)
// or the schema kasa<year> (PostgreSQL). This class knows which years exist, makes the book of
// a new year and points the cash connection at a year.
//
// A new year's book opens with one carry-over movement ("DEVİR", dated 1 January) per payment
// method whose previous year closed with a balance, holding that closing balance to the kuruş;
// a method that closed at zero gets no row. The carry-over is the opening balance of the
// year's first day: it is counted before 1 January in every balance and report, never as money
// in or out of a day or a period, and it is no movement of the day's list. A SQLite book is
// built as a copy of the template under a temporary name, filled, synced and linked into place
// without ever replacing a file: a book another workstation made meanwhile is used as it is,
// and a crash leaves either no book or a complete one. While the carry-over is computed, the
// previous year's book is held against writers.
//
// A change to an earlier year moves the carry-over of the later years that follow it by the
// same amount (`izleyenYillar`, `devriKaydir`), inside the transaction of the change.

#include "cash/kasahareketi.h"

#include "data/baglantilar.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QSqlDatabase>

namespace pedivo::cash {

class KasaYillari {
    Q_DECLARE_TR_FUNCTIONS(KasaYillari)
public:
    explicit KasaYillari(data::Baglantilar &baglantilar);

    data::Baglantilar &baglantilar() { return m_baglantilar; }
    data::Motor motor() const { return m_baglantilar.motor(); }

    // "Kasa2026"; the name of the book of a year as the connection settings take it.
    static QString kasaAdi(int yil);
    // The year of a book name ("Kasa2026" → 2026); 0 for "Kasa" or anything else.
    static int kasaYili(const QString &kasaAdi);

    // The years that have a book, in order.
    QList<int> yillar() const;
    bool varMi(int yil) const;

    // Makes sure the year has a book. True when this call made it. Throws VeriHatasi with the
    // message for the user: no template, a year beyond next year (`bugun`), a failure of the
    // engine or the disk (nothing is left behind then).
    bool hazirla(int yil, QDate bugun = QDate::currentDate());

    // Points the cash connection at the year's book and opens it. Throws VeriHatasi.
    void yukle(int yil);
    // The year the cash connection points at; 0 when it points at no year's book.
    int yukluYil() const { return kasaYili(m_baglantilar.kasaAdi()); }
    QSqlDatabase db() { return m_baglantilar.kasa(); }

    // The SQLite file and the PostgreSQL schema of a year's book.
    QString dosyaYolu(int yil) const;
    QString semaAdi(int yil) const;

    // Makes the tables of other years reachable from the cash connection for a while: SQLite
    // attaches their files (outside any transaction), PostgreSQL names their schemas. With
    // `anaVeritabani` the clinical database is reachable too, so that a write of both commits
    // or fails as one.
    class Kapsam {
    public:
        Kapsam(KasaYillari &yillar, const QList<int> &digerYillar, bool anaVeritabani = false);
        ~Kapsam();
        Kapsam(const Kapsam &) = delete;
        Kapsam &operator=(const Kapsam &) = delete;

        QSqlDatabase db() const { return m_db; }
        int yukluYil() const { return m_yukluYil; }
        KasaYillari &yillar() const { return m_yillar; }
        // "main.nakit", "k2027.nakit" (SQLite) or "kasa2027.nakit" (PostgreSQL).
        QString tablo(int yil, const QString &ad) const;
        // A table of the clinical database: "ana.kasatak" (SQLite) or "pedivo.kasatak".
        QString anaTablo(const QString &ad) const;

    private:
        KasaYillari &m_yillar;
        QSqlDatabase m_db;
        int m_yukluYil;
        QStringList m_eklenenler;
    };

    // Every existing year after `yil`, in order: the books a change to `yil` may reach.
    QList<int> sonrakiYillar(int yil) const;
    // Inside the caller's transaction and before the change: the years of `sonrakiler` (all
    // the existing years after `yil`, in order) whose carry-over follows a change to `yil`.
    // A year follows the one before it when it opened with that year's closing balance: it
    // has carry-over rows, or the year before closed at zero in every method and so carried
    // nothing. The chain stops at a year that did not (a book made before carry-overs
    // existed keeps its own figures, and the years after it follow it, not `yil`).
    static QList<int> izleyenYillar(const Kapsam &kapsam, int yil, const QList<int> &sonrakiler);
    // Inside the caller's transaction: moves the carry-over of payment method `cinsi` in each
    // year of `yillar` by `fark` (money in minus money out changed by that much in an earlier
    // year). A carry-over that comes to zero is deleted.
    static void devriKaydir(const Kapsam &kapsam, const QList<int> &yillar, const QString &cinsi,
                            Tutar fark);

    // The closing balance of a year's book per payment method, each row's amounts rounded to
    // the kuruş and added as whole kuruş.
    static QMap<QString, Tutar> kapanislar(const QSqlDatabase &db, const QString &nakitTablosu);
    // Writes the opening of year `yil` into `nakitTablosu`: one carry-over per method of
    // `kapanis` (the closing balances of `kaynakYil`) that is not zero. Gives the number of
    // rows written. The year switch and the demo practice's books both open a year with it.
    static int devirleriYaz(const QSqlDatabase &db, const QString &nakitTablosu, int yil,
                            const QMap<QString, Tutar> &kapanis, int kaynakYil);

    // Conditions on `nakit` for a carry-over row and for any other row; the statement binds
    // `:isaret` to kDevirIsareti.
    static QString devirMi();
    static QString devirDegil();

private:
    bool sqliteOlustur(int yil, int onceki);
    bool pgOlustur(int yil, int onceki);

    data::Baglantilar &m_baglantilar;
};

} // namespace pedivo::cash
