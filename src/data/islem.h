#pragma once
// A write transaction that commits only when asked to and rolls back otherwise, so that rows
// that belong together (an examination with its appointment and waiting entry, a fee with its
// account line) are stored together or not at all.
//
//     Islem islem(db, "muayeneyi kaydet");
//     ... statements ...
//     islem.onayla();
//
// A transaction opened inside another one on the same connection becomes a savepoint of it:
// its own failure undoes only its part, and nothing is stored before the outer one commits.

#include "data/bildirici.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace pedivo::data {

class Islem {
public:
    Islem(const QSqlDatabase &db, QString yer);
    ~Islem();
    Islem(const Islem &) = delete;
    Islem &operator=(const Islem &) = delete;

    void onayla();
    void geriAl();

    // Announces a change through `bildirici`: at once when no transaction is open on `db`,
    // otherwise when the outermost transaction commits; a rollback drops the notices of what
    // it undid.
    static void bildir(const QSqlDatabase &db, Bildirici *bildirici, Bildirici::Tur tur,
                       const QVariant &anahtar = {});

    // True while a transaction (this class's) is open on `db`.
    static bool acikMi(const QSqlDatabase &db);

    // Carries notices to the practice's other workstations (CanliYayin). Called for every
    // notice given through bildir, on `db` and inside its transaction where one is open, so the
    // others hear of a change only when, and if, it commits. True when the notice went out.
    using AgYayini =
        std::function<bool(const QSqlDatabase &db, Bildirici::Tur tur, const QVariant &anahtar)>;
    static void setAgYayini(AgYayini yayin);
    // True while a notice that already went to the other workstations reaches the local lists.
    static bool agaGitmisBildirim();

private:
    void islemiBitir(); // the outermost COMMIT

    QSqlDatabase m_db;
    QString m_yer;
    int m_derinlik = 0; // 0: the outermost transaction
    bool m_acik = false;
};

} // namespace pedivo::data
