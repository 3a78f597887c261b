#include "app/sunucuyedekislemleri.h"

#include "app/yedekislemleri.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/sunucukilidi.h"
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
    // The practice is taken exclusively before anything else and kept through the file dialog,
    // the safety archive, the load and the reopening: no other workstation can be connected
    // and save something that would then be in neither the restored data nor the safety
    // archive. Refused at once, naming the other workstations, while any is connected.
    std::unique_ptr<data::SunucuKilidi::Ozel> kilit;
    try {
        kilit = data::SunucuKilidi::ozel(m_baglantilar.ayar(), tr("Geri yükleme"));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.motorMesaji());
        return false;
    }
    const QString arsiv = m_mesajlar.dosyaAc(tr("Vexalo Pedivo"), y.yedekKlasoru(), dosyaSuzgeci());
    if (arsiv.isEmpty())
        return false;
    const QString dokunulmadi =
        tr("Geri yükleme yapılmadı; mevcut veriler olduğu gibi duruyor.\n%1");
    bool hepsi = false;
    // The state before the restore is kept only when the restore goes ahead: a refused or
    // cancelled one leaves no safety archive.
    const QString guvenlik = y.guvenlikArsivi(m_bugun);
    QStringList yuklenen{m_baglantilar.ayar().semaAdi(data::Dosya::Ana)};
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
        if (hepsi)
            yuklenen += kasa;
        y.geriYukle(arsiv, hepsi, ilerleme(tr("Geri yükleniyor...")), guvenlik, kilit.get());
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
    kilit.reset();
    data::Islem::bildir(m_baglantilar.ana(), m_bildirici, data::Bildirici::Tur::TumVeriler);
    m_mesajlar.bilgi(tr("Geri yükleme tamamlandı: %1 arşivindeki %2 yerine kondu.\n\nGeri "
                        "yüklemeden önceki veriler şu arşivde: %3")
                         .arg(QDir::toNativeSeparators(arsiv), yuklenen.join(QStringLiteral(", ")),
                              QDir::toNativeSeparators(guvenlik)));
    return true;
}

} // namespace pedivo::app
