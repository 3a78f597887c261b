#pragma once
// A forward-only reader of a statement's rows for the lists read on every refresh (the board,
// the examination history): it runs the statement through the engine's own library on the
// connection's handle (SQLite: its statement stepped row by row; PostgreSQL: libpq, the
// values sent apart from the text and the result read whole) and hands out texts, numbers and
// dates by column position, without a QVariant per value. A stored date or time is turned
// into a QDate, QTime or QDateTime once per distinct stored text of its column.
//
// On PostgreSQL the statement runs on the same session as QtSql's, inside its transaction. As
// with any statement QtSql sends, the rows a forward-only QSqlQuery on the connection had not
// fetched yet are dropped: read them first.
//
//     SatirOkuyucu r(db, "SELECT tarih, adi FROM ... WHERE hastakodu = :kod");
//     r.bagla(":kod", kod).calistir("muayene geçmişi");
//     while (r.sonraki()) { r.an(0); r.metin(1); }

#include "data/sorgu.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <memory>
#include <optional>

struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace pedivo::data {

class SatirOkuyucu {
public:
    SatirOkuyucu(const QSqlDatabase &db, const QString &sql);
    ~SatirOkuyucu();
    SatirOkuyucu(const SatirOkuyucu &) = delete;
    SatirOkuyucu &operator=(const SatirOkuyucu &) = delete;

    SatirOkuyucu &bagla(const QString &yerTutucu, const QVariant &deger);
    // Throws VeriHatasi with the engine's message.
    SatirOkuyucu &calistir(const QString &yer);
    bool sonraki();

    // The value as QtSql's driver of the engine gives it (SQLite: a whole number as qlonglong,
    // a real as double, a text as QString, NULL as a null QString), for models that keep
    // values.
    QVariant deger(int i) const;

    // A value as the engine gives it, for models that keep a page of rows and turn a value
    // into a QVariant only when it is shown: SQLite's number, or the bytes of its text (UTF-8)
    // or blob; a server's text of the value, a whole number or real already read from it, and
    // the column's kind (which QVariant the value becomes).
    enum class HamTur : quint8 { Bos, Tamsayi, Ondalik, Metin, Ikili };
    // The kinds of a server's column that QtSql's driver tells apart; Yok for SQLite's values.
    enum class SunucuTur : quint8 {
        Yok,
        Metin,
        Mantiksal,
        Tamsayi,
        Uzun,
        Ondalik,
        Gun,
        Saat,
        An,
        Ikili
    };
    struct Ham {
        HamTur tur = HamTur::Bos;
        SunucuTur sunucu = SunucuTur::Yok;
        QByteArrayView bayt; // valid until the next row
        qint64 tamsayi = 0;
        double ondalik = 0;
    };
    // nullopt only where the statement runs through QtSql (neither engine's handle): take
    // deger().
    std::optional<Ham> ham(int i) const;
    // Whether ham() gives the values of statements on `db`.
    static bool hamVerir(const QSqlDatabase &db);
    // The QVariant deger() gives for this value.
    static QVariant degerOlarak(const Ham &h);
    bool bos(int i) const;      // NULL
    QString metin(int i) const; // NULL: empty
    std::optional<int> tamsayi(int i) const;
    std::optional<double> ondalik(int i) const;
    QDate gun(int i) const;    // the day of a stored date
    QTime saat(int i) const;   // the time of day of a stored value
    QDateTime an(int i) const; // the stored date and time, in local time

private:
    QByteArray metinBaytlari(int i) const; // the stored text
    QDateTime anOku(int i) const;
    void pgCalistir();
    QVariant pgDeger(int i) const;
    bool tarihMi(int i) const; // a value whose text is a stored date

    QSqlDatabase m_db;
    QString m_sql;
    QString m_yer;
    sqlite3_stmt *m_st = nullptr; // SQLite
    pg_conn *m_pg = nullptr;      // PostgreSQL
    pg_result *m_sonuc = nullptr;
    int m_satir = -1;
    int m_satirSayisi = 0;
    QList<SunucuTur> m_turler;
    std::unique_ptr<Sorgu> m_sorgu; // another driver: through QtSql
    QList<QPair<QString, QVariant>> m_degerler;
    mutable QHash<QByteArray, QDateTime> m_anlar; // stored text → date and time
};

} // namespace pedivo::data
