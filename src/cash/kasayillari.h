#pragma once
// The cash book is kept in one book per calendar year: the file AnaData/Kasa<year>.db (SQLite)
// or the schema kasa<year> (PostgreSQL). This class knows which years exist, makes the book of
// a new year and points the cash connection at a year.
//
// A new year's book opens with one carry-over movement ("DEVİR") per payment method holding the
// previous year's closing balance, so 2 January opens with what 31 December closed with. A
// SQLite book is built as a copy of the template under a temporary name, filled, synced and
// linked into place without ever replacing a file: a book another workstation made meanwhile
// is used as it is, and a crash leaves either no book or a complete one. While the carry-over
// is computed, the previous year's book is held against writers.
//
// A change to an earlier year moves the carry-over of every later year by the same amount
// (`devriKaydir`), inside the transaction of the change.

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
    // attaches their files (outside any transaction), PostgreSQL names their schemas.
    class Kapsam {
    public:
        Kapsam(KasaYillari &yillar, const QList<int> &digerYillar);
        ~Kapsam();
        Kapsam(const Kapsam &) = delete;
        Kapsam &operator=(const Kapsam &) = delete;

        QSqlDatabase db() const { return m_db; }
        int yukluYil() const { return m_yukluYil; }
        KasaYillari &yillar() const { return m_yillar; }
        // "main.nakit", "k2027.nakit" (SQLite) or "kasa2027.nakit" (PostgreSQL).
        QString tablo(int yil, const QString &ad) const;

    private:
        KasaYillari &m_yillar;
        QSqlDatabase m_db;
        int m_yukluYil;
        QStringList m_eklenenler;
    };

    // The later years whose carry-over follows a change to year `yil`: every existing year
    // after it that opened with a carry-over.
    QList<int> sonrakiYillar(int yil) const;
    // Inside the caller's transaction: moves the carry-over of payment method `cinsi` in each
    // year of `yillar` by `fark` (money in minus money out changed by that much in an earlier
    // year).
    static void devriKaydir(const Kapsam &kapsam, const QList<int> &yillar, const QString &cinsi,
                            Tutar fark);

    // The carry-over of a year's book per payment method: its closing balance.
    static QMap<QString, Tutar> kapanislar(const QSqlDatabase &db, const QString &nakitTablosu);

private:
    bool sqliteOlustur(int yil, int onceki);
    bool pgOlustur(int yil, int onceki);

    data::Baglantilar &m_baglantilar;
};

} // namespace pedivo::cash
