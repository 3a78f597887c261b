#include "app/sunucuyedekislemleri.h"

#include "app/yedekislemleri.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/sunucuyedegi.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDir>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::SunucuYedekIslemleri", s);
}
} // namespace

SunucuYedekIslemleri::SunucuYedekIslemleri(data::Baglantilar &baglantilar,
                                           common::Mesajlar &mesajlar, data::Bildirici *bildirici,
                                           QDate bugun, IlerlemeFabrikasi ilerleme)
    : m_baglantilar(baglantilar), m_mesajlar(mesajlar), m_bildirici(bildirici), m_bugun(bugun),
      m_ilerleme(std::move(ilerleme))
{
}

QString SunucuYedekIslemleri::dosyaSuzgeci()
{
    return tr("Sunucu yedeği (*%1)").arg(data::SunucuYedegi::kUzanti);
}

data::ZipArsivi::Ilerleme SunucuYedekIslemleri::ilerleme(const QString &baslik) const
{
    // The size of a server's data is not known beforehand; work with the server always shows
    // how far it is.
    return m_ilerleme ? m_ilerleme(baslik, 1LL << 40) : data::ZipArsivi::Ilerleme();
}

bool SunucuYedekIslemleri::otomatikYedek()
{
    try {
        data::SunucuYedegi(m_baglantilar.ayar())
            .otomatikYedek(m_bugun, ilerleme(tr("Otomatik yedek alınıyor...")));
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Otomatik yedek alınamadı; bir sonraki kapanışta yeniden denenecek.\n%1")
                            .arg(e.motorMesaji()));
        return false;
    }
}

bool SunucuYedekIslemleri::yedeklemeIslemiYap()
{
    data::SunucuYedegi y(m_baglantilar.ayar());
    QString arsiv =
        m_mesajlar.dosyaKaydet(tr("Vexalo Pedivo"), y.onerilenArsiv(m_bugun), dosyaSuzgeci());
    if (arsiv.isEmpty())
        return false;
    if (!arsiv.endsWith(data::SunucuYedegi::kUzanti, Qt::CaseInsensitive))
        arsiv += data::SunucuYedegi::kUzanti;
    try {
        y.yedekle(arsiv, ilerleme(tr("Yedek alınıyor...")));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Yedek alınamadı.\n%1").arg(e.motorMesaji()));
        return false;
    }
    m_mesajlar.bilgi(tr("Yedekleme işlemi tamamlandı: %1").arg(QDir::toNativeSeparators(arsiv)));
    return true;
}

bool SunucuYedekIslemleri::yedektenGeriYukle()
{
    if (m_mesajlar.sor(YedekIslemleri::geriYuklemeSorusu(), common::Dugmeler::EvetHayir,
                       common::Simge::Soru) != common::Cevap::Evet)
        return false;
    data::SunucuYedegi y(m_baglantilar.ayar());
    // The state before the restore is kept first, as it is whatever the user chooses next.
    const QString guvenlik = y.guvenlikArsivi(m_bugun);
    try {
        y.yedekle(guvenlik, ilerleme(tr("Mevcut veriler yedekleniyor...")));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Mevcut verilerin yedeği alınamadığı için geri yükleme yapılmadı.\n%1")
                            .arg(e.motorMesaji()));
        return false;
    }
    const QString arsiv = m_mesajlar.dosyaAc(tr("Vexalo Pedivo"), y.yedekKlasoru(), dosyaSuzgeci());
    if (arsiv.isEmpty())
        return false;
    const QString dokunulmadi =
        tr("Geri yükleme yapılmadı; mevcut veriler olduğu gibi duruyor.\n%1");
    bool hepsi = false;
    try {
        // The cash books come back too only when the user asks for them.
        QStringList kasa = y.arsiviDenetle(arsiv);
        kasa.removeAll(m_baglantilar.ayar().semaAdi(data::Dosya::Ana));
        if (!kasa.isEmpty())
            hepsi = m_mesajlar.sor(
                        tr("Arşivde kasa defterleri de var (%1).\n\nKasa defterleri de geri "
                           "yüklensin mi? \"Hayır\" yalnızca muayenehane verilerini geri "
                           "yükler.")
                            .arg(kasa.join(QStringLiteral(", "))),
                        common::Dugmeler::EvetHayir, common::Simge::Soru) == common::Cevap::Evet;
        y.geriYukle(arsiv, hepsi, ilerleme(tr("Geri yükleniyor...")));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(dokunulmadi.arg(e.motorMesaji()));
        return false;
    }
    // The connections read the restored schemas (an older archive is brought up to this
    // version as it opens); every list here and on the other workstations reads again.
    try {
        m_baglantilar.kapat();
        m_baglantilar.ac();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Veriler geri yüklendi ancak veritabanına yeniden bağlanılamadı.\n%1\n\n"
                           "Geri yüklemeden önceki veriler şu arşivde: %2")
                            .arg(e.motorMesaji(), QDir::toNativeSeparators(guvenlik)));
        if (m_bildirici)
            m_bildirici->bildir(data::Bildirici::Tur::TumVeriler);
        return false;
    }
    data::Islem::bildir(m_baglantilar.ana(), m_bildirici, data::Bildirici::Tur::TumVeriler);
    return true;
}

} // namespace pedivo::app
