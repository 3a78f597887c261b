#pragma once
// The three backup operations for a practice on a PostgreSQL server, as the user meets them:
// the automatic backup at closing, "Yedekleme İşlemi Yap" and "Yedekten Geri Yükle". The same
// steps, questions and messages as for the practice's files; the archives are the server's
// dumps (data::SunucuYedegi).

#include "common/mesajlar.h"
#include "data/ziparsivi.h"

#include <QDate>
#include <functional>

namespace pedivo::data {
class Baglantilar;
class Bildirici;
} // namespace pedivo::data

namespace pedivo::app {

class SunucuYedekIslemleri {
public:
    using IlerlemeFabrikasi =
        std::function<data::ZipArsivi::Ilerleme(const QString &baslik, qint64 toplam)>;

    SunucuYedekIslemleri(data::Baglantilar &baglantilar, common::Mesajlar &mesajlar,
                         data::Bildirici *bildirici, QDate bugun, IlerlemeFabrikasi ilerleme = {});

    bool otomatikYedek();
    bool yedeklemeIslemiYap();
    bool yedektenGeriYukle();

    static QString dosyaSuzgeci();

private:
    data::ZipArsivi::Ilerleme ilerleme(const QString &baslik) const;

    data::Baglantilar &m_baglantilar;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    QDate m_bugun;
    IlerlemeFabrikasi m_ilerleme;
};

} // namespace pedivo::app
