#pragma once
// "Verileri Sunucuya Taşı": moves a practice kept in SQLite files onto a PostgreSQL server.
// Every table of the clinical database, of every cash book in AnaData (Kasa.db and the yearly
// KasaYYYY.db) and of the cheque database is copied into the server schema of its file, one
// transaction per schema; the identity columns continue after the copied keys (and after the
// keys SQLite handed out before, so no number is used twice). Before each schema commits, its
// tables are compared with the files: row counts and a checksum of the rows in key order over
// values normalised alike on both engines. Ayar.ini is switched to the server only when every
// table agreed; on any failure the schemas filled by this run are emptied again, over a new
// connection (the move's own may be what failed), and Ayar.ini stays as it was. The SQLite
// files are only read.
//
// Before anything else the move marks every target schema with a table of its own
// (`pedivo_tasima_isareti`: the machine, the practice folder, the start, what the schema held
// before), committed at once and dropped when the move is complete. When the move fails and
// its clean-up cannot reach the server either (or the program was killed), the marks stay: a
// later move of the same practice (same machine and folder) recognises what it left, asks, and
// on a yes restores those schemas as they were and starts again.
//
// Refused: a target schema that already holds rows or tables of someone else, or the marks of
// another practice's unfinished move, a schema written by a newer program, files of an older
// program, and a practice another copy has open.

#include "data/baglantiayari.h"
#include "data/sema.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace pedivo::data {

struct TabloKarsilastirmasi {
    QString sema;
    QString tablo;
    qint64 kaynakSatir = 0;
    qint64 hedefSatir = 0;
    QByteArray kaynakOzet;
    QByteArray hedefOzet;

    bool esitMi() const { return kaynakSatir == hedefSatir && kaynakOzet == hedefOzet; }
};

// A move of this practice that started and did not finish, as its marks on the server say.
struct YarimTasima {
    QString makine;
    QString klasor;
    QString baslangic; // "dd.MM.yyyy HH:mm", the workstation's time
    QStringList semalar;

    // What will happen when the move goes on, in Turkish (the question's body).
    QString aciklama() const;
};

struct TasimaSonucu {
    QStringList semalar;
    QList<TabloKarsilastirmasi> tablolar;
    qint64 satir = 0;
};

class SunucuyaTasima {
public:
    // One database file of the practice and the schema it goes into.
    struct Kaynak {
        Dosya dosya;
        QString kasaAdi; // "Kasa", "Kasa2026"; "Kasa" for the other files
        QString yol;     // the SQLite file
        QString sema;
    };

    // The step being done ("pedivo.muayene kopyalanıyor"), rows done and rows in all. Returning
    // false stops the move (rolled back like a failure).
    using Ilerleme = std::function<bool(const QString &adim, qint64 yapilan, qint64 toplam)>;
    // Asked when the server holds what an unfinished move of this practice left: true empties
    // those schemas again and goes on; false (or no function) refuses the move.
    using YarimTasimaOnayi = std::function<bool(const YarimTasima &)>;

    // The name of the mark's table in each target schema.
    static const QString kIsaretTablosu;

    // The practice's database files, clinical first, then the cash books, then the cheques.
    static QList<Kaynak> kaynaklar(const QString &klasor, const BaglantiAyari &hedef);

    // Counts the rows of `t` and returns the checksum of them (hex SHA-256): the rows in key
    // order (the rows' own digests sorted, for a table without a key), every value normalised
    // by its column type. `sema` qualifies the table on PostgreSQL.
    static QByteArray tabloOzeti(const QSqlDatabase &db, const Tablo &t, const QString &sema,
                                 qint64 *satirSayisi = nullptr);

    // Moves the practice in `klasor` onto the server of `hedef` and switches Ayar.ini to it
    // (without the password). Throws VeriHatasi with a Turkish message.
    static TasimaSonucu tasi(const QString &klasor, BaglantiAyari hedef,
                             const Ilerleme &ilerleme = {},
                             const YarimTasimaOnayi &yarimTasimaOnayi = {});
};

} // namespace pedivo::data
