#pragma once
// Replays the statements one of our operations ran on the bare SQLite engine (its C API),
// so that a benchmark can report our time beside the engine's time for the same SQL, and runs
// the "floor" of an operation: the least SQL that yields the same rows.

#include "data/sorgu.h"

#include <QList>
#include <QString>
#include <functional>
#include <sqlite3.h>

namespace pedivo::bench {

class MotorKiyasi {
public:
    explicit MotorKiyasi(const QString &dosya);
    ~MotorKiyasi();

    // Runs `is` once and keeps every statement it ran (text and bound values).
    static QList<data::SorguKaydi> kaydet(const std::function<void()> &is);

    // Runs the kept statements on the engine, reading every column of every row; each is
    // prepared anew, as the program prepares each of its statements.
    void oynat(const QList<data::SorguKaydi> &sorgular);

    // True when the database has a table (or virtual table) of that name.
    bool tabloVar(const QString &ad);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace pedivo::bench
