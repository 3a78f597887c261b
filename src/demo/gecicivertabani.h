#pragma once
// A database of the practice written in bulk: a copy of an empty database of the practice in a
// temporary file beside it, opened without syncing and without its indexes while the rows go
// in. bitir() builds the indexes again, puts the file back to the practice's own journal
// mode and checks it; yerlestir() renames it over the real file. A temporary file that was
// never placed is removed.

#include "data/baglantiayari.h"

#include <QSqlDatabase>
#include <QString>

namespace pedivo::demo {

class GeciciVeritabani {
public:
    // `kaynak`: the empty database to start from; `hedef`: the file it will replace.
    GeciciVeritabani(const data::BaglantiAyari &ayar, data::Dosya dosya, const QString &kaynak,
                     QString hedef);
    ~GeciciVeritabani();
    GeciciVeritabani(const GeciciVeritabani &) = delete;
    GeciciVeritabani &operator=(const GeciciVeritabani &) = delete;

    QSqlDatabase db() const;
    const QString &hedef() const { return m_hedef; }

    // Drops the indexes; bitir() creates them again from the schema, which is faster than
    // keeping them up to date row by row.
    void indeksleriKaldir();

    // Throws VeriHatasi when the finished file does not pass the integrity check.
    void bitir();

    // Makes a finished copy that will replace another file (the current year's cash book is
    // both AnaData/Kasa<year>.db and AnaData/Kasa.db).
    void kopyala(const QString &baskaHedef);

    // Renames the finished files over their targets.
    void yerlestir();

private:
    data::Dosya m_dosya;
    QString m_hedef;
    QString m_gecici;
    QString m_baglantiAdi;
    bool m_indekslerKalkti = false;
    bool m_bitti = false;
    QList<QPair<QString, QString>> m_kopyalar; // temporary copy → target
};

} // namespace pedivo::demo
