/*
 * Reads the growth reference tables shipped as CSV resources and writes them into the clinical
 * database. `kaynaklar` pairs each table with its file. `oku` parses and checks one file, throwing
 * on the first bad line. `yukle` walks the pairs, skips any table that already holds rows, and
 * inserts the rest in bound batches through `Sorgu` on the caller's connection.
 */
#include "data/buyumeverisi.h"

#include "data/sorgu.h"

#include <QCoreApplication>
#include <QFile>

namespace pedivo::data {

namespace {
// The first non-empty line must equal this after trimming; the column order here is the order
// `oku` reads fields in.
const QString kBaslik = QStringLiteral("Sex,Age,P3,P5,P10,P25,P50,P75,P90,P95,P97");
}

QList<BuyumeVerisi::Kaynak> BuyumeVerisi::kaynaklar()
{
    return {{QStringLiteral("zkilobir"), QStringLiteral(":/buyume/weight.csv")},
            {QStringLiteral("zuzunlukbir"), QStringLiteral(":/buyume/length.csv")},
            {QStringLiteral("zbas"), QStringLiteral(":/buyume/head.csv")}};
}

QList<BuyumeSatiri> BuyumeVerisi::oku(const QString &kaynakDosyasi)
{
    const QString yer = QStringLiteral("büyüme eğrileri");
    // The row number is 1-based over non-empty lines: 0 means the file could not be opened, 1 the
    // header.
    auto bozuk = [&](int satir) {
        return VeriHatasi(yer,
                          QCoreApplication::translate("pedivo::data::BuyumeVerisi",
                                                      "Büyüme eğrisi tablosu bozuk: %1, satır %2")
                              .arg(kaynakDosyasi)
                              .arg(satir));
    };
    QFile f(kaynakDosyasi);
    if (!f.open(QIODevice::ReadOnly))
        throw bozuk(0);
    // Blank lines, including the one after a final newline, are dropped, so they neither fail the
    // parse nor count in row numbers.
    const QStringList satirlar =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (satirlar.isEmpty() || satirlar.first().trimmed() != kBaslik)
        throw bozuk(1);
    QList<BuyumeSatiri> l;
    for (int i = 1; i < satirlar.size(); ++i) {
        const QStringList alanlar = satirlar.at(i).trimmed().split(QLatin1Char(','));
        // Eleven fields: sex, age in months, then the nine percentiles in header order.
        if (alanlar.size() != 11)
            throw bozuk(i + 1);
        BuyumeSatiri s;
        bool tamam = true;
        s.cinsiyet = alanlar.at(0).toInt(&tamam);
        // Any sex other than 1 or 2 marks the table as damaged.
        if (!tamam || (s.cinsiyet != 1 && s.cinsiyet != 2))
            throw bozuk(i + 1);
        s.yas = alanlar.at(1).toDouble(&tamam);
        if (!tamam)
            throw bozuk(i + 1);
        for (int p = 0; p < 9; ++p) {
            s.yuzdelikler[p] = alanlar.at(2 + p).toDouble(&tamam);
            if (!tamam)
                throw bozuk(i + 1);
        }
        l << s;
    }
    return l;
}

void BuyumeVerisi::yukle(const QSqlDatabase &db)
{
    for (const Kaynak &k : kaynaklar()) {
        // The table names are our own constants.
        const int var = Sorgu(db, QStringLiteral("SELECT count(*) FROM %1").arg(k.tablo))
                            .tekDeger(QStringLiteral("büyüme eğrileri"))
                            .toInt();
        // A table with even one row is taken as loaded and is never topped up or replaced.
        if (var > 0)
            continue;
        // Many rows a statement: on a server each statement is a round trip, and a new practice
        // loads about a thousand rows.
        const QList<BuyumeSatiri> satirlar = oku(k.dosya);
        constexpr int kParti = 100;
        // With 250 rows the batches are 0–99, 100–199 and 200–249; `son` caps the last one at the
        // list's end.
        for (qsizetype bas = 0; bas < satirlar.size(); bas += kParti) {
            const qsizetype son = qMin(satirlar.size(), bas + kParti);
            // Placeholders :r<row>c<column>, eleven columns a row.
            auto yer = [](qsizetype satir, int sutun) {
                // Numbering restarts in each batch, so in the second batch row 105 binds `:r5c0`
                // to `:r5c10`.
                return QStringLiteral(":r%1c%2").arg(satir).arg(sutun);
            };
            QStringList degerler;
            for (qsizetype i = bas; i < son; ++i) {
                QStringList satir;
                for (int c = 0; c < 11; ++c)
                    satir << yer(i - bas, c);
                degerler << QLatin1Char('(') + satir.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            Sorgu ekle(db, QStringLiteral("INSERT INTO %1 (Sex, Age, P3, P5, P10, P25, P50, P75, "
                                          "P90, P95, P97) VALUES %2")
                               .arg(k.tablo, degerler.join(QStringLiteral(", "))));
            for (qsizetype i = bas; i < son; ++i) {
                const BuyumeSatiri &s = satirlar.at(i);
                ekle.bagla(yer(i - bas, 0), double(s.cinsiyet)).bagla(yer(i - bas, 1), s.yas);
                for (int p = 0; p < 9; ++p)
                    ekle.bagla(yer(i - bas, p + 2), s.yuzdelikler[p]);
            }
            ekle.calistir(QStringLiteral("büyüme eğrileri"));
        }
    }
}

} // namespace pedivo::data
