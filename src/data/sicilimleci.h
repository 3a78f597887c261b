#pragma once
// The current patient: a cursor over the patient register in record-number (`hid`) order.
// It moves by SQL and never loads the register into memory; every window that follows the
// current patient (history, vaccination card, growth charts) listens to `konumDegisti`.

#include "data/hastadeposu.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <optional>

namespace pedivo::data {

class SicilImleci : public QObject {
    Q_OBJECT
public:
    explicit SicilImleci(QSqlDatabase db, QObject *parent = nullptr);

    // Each returns false (and stays where it was) when there is no such row.
    bool ilk();
    bool son();
    bool sonraki();
    bool onceki();
    bool git(int hid);
    // The patient of a protocol number, as HastaDeposu::kodla finds it.
    bool bul(const QString &hastaKodu);
    // The first patient, in `hid` order, whose protocol number begins with `onek`, ignoring
    // Turkish case (i/İ, ı/I).
    bool onekleBul(const QString &onek);

    // The record number of the first patient, in record order, whose first name begins with
    // `adi` and whose surname begins with `soyadi`, ignoring Turkish case. The engine narrows
    // the register by the spellings of the first letters; our folding decides on the whole
    // names.
    static std::optional<int> adSoyadlaBul(const QSqlDatabase &db, const QString &adi,
                                           const QString &soyadi);

    // Reads the current row again; when it was deleted elsewhere the cursor moves to the next
    // row, else the previous one, else it becomes empty.
    void yenile();

    bool bos() const { return m_hid < 0; }
    int hid() const { return m_hid; }
    QString hastaKodu() const { return deger(QStringLiteral("hasta_kodu")).toString(); }
    QVariant deger(const QString &sutun) const { return m_kayit.value(sutun.toLower()); }
    const QSqlRecord &kayit() const { return m_kayit; }
    // The current row as a patient, worked out once per row read (the examination screen
    // asks for it at every start).
    const Hasta &hasta() const;
    QSqlDatabase veritabani() const { return m_db; }

signals:
    void konumDegisti(int hid);

private:
    bool tasi(const QString &sql, const QVariant &deger);
    bool yukle(int hid);
    void bosalt();

    QSqlDatabase m_db;
    int m_hid = -1;
    QSqlRecord m_kayit;
    mutable std::optional<Hasta> m_hasta; // of m_kayit
};

} // namespace pedivo::data
