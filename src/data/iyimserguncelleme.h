#pragma once
// Edits never overwrite someone else's change. An edited row is written as
//   UPDATE t SET <changed columns> WHERE <key> AND <each changed column equals the value read>
// and when no row is affected the user is told that the record was changed or deleted
// elsewhere, and is shown its current values.

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace pedivo::data {

class IyimserGuncelleme {
public:
    struct Degisiklik {
        QString sutun;
        QVariant okunan; // the value the window read
        QVariant yeni;   // the value the user typed
    };

    struct Sonuc {
        bool yazildi = false;
        bool silinmis = false; // the row is gone
        QSqlRecord guncel;     // its current values when it was changed elsewhere

        // The Turkish message for a row that was not written; empty when it was.
        QString mesaj() const;
    };

    // Table and column names must belong to the schema (they are checked); values are bound.
    // Date columns take QDate/QDateTime values. Throws VeriHatasi when the engine refuses.
    static Sonuc guncelle(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun,
                          const QVariant &anahtar, const QList<Degisiklik> &degisiklikler);
};

} // namespace pedivo::data
