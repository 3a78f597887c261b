#include "motorkiyasi.h"

#include <QDateTime>
#include <stdexcept>

namespace pedivo::bench {

MotorKiyasi::MotorKiyasi(const QString &dosya)
{
    // The threading mode of Qt's own SQLite connections: no mutex around each call.
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("engine: cannot open " + dosya.toStdString());
    // The same settings as the program's connections.
    sqlite3_exec(m_db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; PRAGMA busy_timeout=5000;",
                 nullptr, nullptr, nullptr);
}

MotorKiyasi::~MotorKiyasi()
{
    sqlite3_close_v2(m_db);
}

QList<data::SorguKaydi> MotorKiyasi::kaydet(const std::function<void()> &is)
{
    QList<data::SorguKaydi> l;
    // The recorder holds l by reference, so it has to be cleared before l goes out of scope, which
    // the next call but one does.
    data::sorguKaydediciAyarla([&l](const data::SorguKaydi &k) { l << k; });
    is();
    data::sorguKaydediciAyarla({});
    return l;
}

bool MotorKiyasi::tabloVar(const QString &ad)
{
    sqlite3_stmt *st = nullptr;
    // Only the name is compared, not the type, so an index or view with that name also returns a
    // row.
    sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
    const QByteArray a = ad.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, so it does not matter when a is destroyed.
    sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    const bool var = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return var;
}

void MotorKiyasi::oynat(const QList<data::SorguKaydi> &sorgular)
{
    for (const data::SorguKaydi &k : sorgular) {
        const QByteArray sql = k.sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("engine: ") + sqlite3_errmsg(m_db));
        for (const auto &[ad, deger] : k.degerler) {
            // The name must include its prefix, such as ":gun". An index of 0 means the statement
            // has no such parameter, and that value is skipped.
            const int i = sqlite3_bind_parameter_index(st, ad.toUtf8().constData());
            if (i == 0)
                continue;
            if (deger.isNull()) {
                sqlite3_bind_null(st, i);
            } else {
                switch (deger.metaType().id()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::Bool:
                    sqlite3_bind_int64(st, i, deger.toLongLong());
                    break;
                case QMetaType::Double:
                    sqlite3_bind_double(st, i, deger.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = deger.toByteArray();
                    sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                // Any other type, such as QString or QDate, is bound as its toString() text in
                // UTF-8.
                default: {
                    const QByteArray t = deger.toString().toUtf8();
                    sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                }
                }
            }
        }
        int r;
        // Each column is read by its stored type, so the engine produces every value, and the
        // result is then discarded.
        while ((r = sqlite3_step(st)) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    (void)sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    (void)sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    (void)sqlite3_column_text(st, c);
                    break;
                case SQLITE_BLOB:
                    (void)sqlite3_column_blob(st, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(st);
        // On success r is SQLITE_DONE. Any other step result throws, but only after the statement
        // has been finalized.
        if (r != SQLITE_DONE)
            throw std::runtime_error(std::string("engine: ") + sqlite3_errmsg(m_db));
    }
}

} // namespace pedivo::bench
