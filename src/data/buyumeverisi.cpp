#include "data/buyumeverisi.h"

#include "data/sorgu.h"

#include <QCoreApplication>
#include <QFile>

namespace pedivo::data {

namespace {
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
    const QStringList satirlar =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (satirlar.isEmpty() || satirlar.first().trimmed() != kBaslik)
        throw bozuk(1);
    QList<BuyumeSatiri> l;
    for (int i = 1; i < satirlar.size(); ++i) {
        const QStringList alanlar = satirlar.at(i).trimmed().split(QLatin1Char(','));
        if (alanlar.size() != 11)
            throw bozuk(i + 1);
        BuyumeSatiri s;
        bool tamam = true;
        s.cinsiyet = alanlar.at(0).toInt(&tamam);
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
        if (var > 0)
            continue;
        Sorgu ekle(db, QStringLiteral("INSERT INTO %1 (Sex, Age, P3, P5, P10, P25, P50, P75, P90, "
                                      "P95, P97) VALUES (:s, :a, :p3, :p5, :p10, :p25, :p50, :p75, "
                                      ":p90, :p95, :p97)")
                           .arg(k.tablo));
        static const char *const adlar[] = {":p3",  ":p5",  ":p10", ":p25", ":p50",
                                            ":p75", ":p90", ":p95", ":p97"};
        for (const BuyumeSatiri &s : oku(k.dosya)) {
            ekle.bagla(QStringLiteral(":s"), double(s.cinsiyet)).bagla(QStringLiteral(":a"), s.yas);
            for (int p = 0; p < 9; ++p)
                ekle.bagla(QString::fromLatin1(adlar[p]), s.yuzdelikler[p]);
            ekle.calistir(QStringLiteral("büyüme eğrileri"));
        }
    }
}

} // namespace pedivo::data
