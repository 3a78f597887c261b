#pragma once
// One prepared INSERT reused for many rows, the values bound by position: the generator
// writes millions of rows and cannot afford to prepare a statement per row.
//
//     TopluEkleme muayene(db, "muayene", {"mid", "hastakodu", "tarih"});
//     muayene.ekle({mid, kod, tarihdegeri::yaz(an)});

#include "data/sema.h"
#include "data/veritabanihatasi.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace pedivo::demo {

class TopluEkleme {
public:
    TopluEkleme(const QSqlDatabase &db, const QString &tablo, const QStringList &sutunlar)
        : m_q(db), m_yer(QStringLiteral("deneme verisi: ") + tablo),
          m_sutunSayisi(int(sutunlar.size()))
    {
        QStringList adlar;
        QStringList yerler;
        for (const QString &s : sutunlar) {
            if (!data::sema::sutunVar(tablo, s))
                throw data::VeriHatasi(m_yer,
                                       QStringLiteral("Bilinmeyen sütun: %1.%2").arg(tablo, s));
            adlar << data::sema::tanimlayici(data::Motor::SQLite, s);
            yerler << QStringLiteral("?");
        }
        // The table and column names were checked against the schema above.
        m_sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tablo, adlar.join(QStringLiteral(", ")), yerler.join(QStringLiteral(", ")));
        if (!m_q.prepare(m_sql))
            throw data::VeriHatasi::sorgudan(m_yer, m_q.lastError(), m_sql);
    }

    void ekle(std::initializer_list<QVariant> degerler)
    {
        Q_ASSERT(int(degerler.size()) == m_sutunSayisi);
        int i = 0;
        for (const QVariant &d : degerler)
            m_q.bindValue(i++, d);
        if (!m_q.exec())
            throw data::VeriHatasi::sorgudan(m_yer, m_q.lastError(), m_sql);
        ++m_sayi;
    }

    qint64 sayi() const { return m_sayi; }

private:
    QSqlQuery m_q;
    QString m_yer;
    QString m_sql;
    int m_sutunSayisi;
    qint64 m_sayi = 0;
};

} // namespace pedivo::demo
