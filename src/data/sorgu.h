#pragma once
// A statement with bound values that raises VeriHatasi when the engine refuses it.
//
//     Sorgu s(db, "SELECT adi FROM hastasicil WHERE hasta_kodu = :kod");
//     s.bagla(":kod", kod).calistir("SicilImleci::bul");
//     while (s.sonraki()) ...

#include "data/veritabanihatasi.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <functional>

namespace pedivo::data {

// A statement as it was run: its text and its bound values. The benchmarks replay exactly
// these on the bare engine to compare our time with the engine's.
struct SorguKaydi {
    QString sql;
    QList<QPair<QString, QVariant>> degerler;
    // Sent to a server as one unnamed statement with its values (the row reader's way) rather
    // than prepared, executed and released as QtSql's driver does.
    bool tekAdimda = false;
};
using SorguKaydedici = std::function<void(const SorguKaydi &)>;
// Sets (or, with an empty function, removes) the recorder of every statement run.
void sorguKaydediciAyarla(SorguKaydedici kaydedici);
// Hands a statement run outside Sorgu (the row reader's) to the recorder, when one is set.
void sorguyuKaydet(const SorguKaydi &kayit);

class Sorgu {
public:
    Sorgu(const QSqlDatabase &db, const QString &sql);

    Sorgu &bagla(const QString &yerTutucu, const QVariant &deger);
    Sorgu &calistir(const QString &yer);

    bool sonraki() { return m_q.next(); }
    QVariant deger(int i) const { return m_q.value(i); }
    QVariant deger(const QString &ad) const { return m_q.value(ad); }
    QSqlRecord kayit() const { return m_q.record(); }
    int etkilenen() const { return m_q.numRowsAffected(); }
    QVariant sonEklenenAnahtar() const { return m_q.lastInsertId(); }
    QSqlQuery &ham() { return m_q; }

    // The first column of the first row, or an invalid value when there is no row.
    QVariant tekDeger(const QString &yer);

private:
    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_degerler;
};

// Runs a statement without values (DDL, pragmas).
void calistir(const QSqlDatabase &db, const QString &sql, const QString &yer);

} // namespace pedivo::data
