#pragma once
// Replays the statements one of our operations ran on the bare SQLite engine (its C API),
// so that a benchmark can report our time beside the engine's time for the same SQL.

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
    QList<data::SorguKaydi> kaydet(const std::function<void()> &is);

    // Runs the kept statements on the engine, reading every column of every row.
    void oynat(const QList<data::SorguKaydi> &sorgular);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace pedivo::bench
