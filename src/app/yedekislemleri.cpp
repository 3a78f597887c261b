#include "app/yedekislemleri.h"

#include "app/sunucuyedekislemleri.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/pratikkilidi.h"
#include "data/veritabanihatasi.h"
#include "data/yedekleme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::YedekIslemleri", s);
}
const QString kFiltre = QStringLiteral("Yedek (*.zip)");
} // namespace

YedekIslemleri::YedekIslemleri(QString klasor, data::Baglantilar &baglantilar,
                               common::Mesajlar &mesajlar, data::Bildirici &bildirici)
    : m_klasor(std::move(klasor)), m_baglantilar(baglantilar), m_mesajlar(mesajlar),
      m_bildirici(&bildirici)
{
}

QString YedekIslemleri::geriYuklemeSorusu()
{
    return tr("Bu işlem yedeklenen dosyayı içe aktaracaktır!\n\nGeri yükleme sonrası mevcut "
              "dosyalara ulaşılamayacaktır!\n\nDevam edilsin mi?");
}

bool YedekIslemleri::sqliteMi() const
{
    return m_baglantilar.motor() == data::Motor::SQLite;
}

data::ZipArsivi::Ilerleme YedekIslemleri::ilerleme(const QString &baslik) const
{
    if (!m_ilerleme)
        return {};
    const qint64 toplam =
        QFileInfo(QDir(m_klasor).filePath(QStringLiteral("Data/Pedivo.db"))).size();
    return m_ilerleme(baslik, toplam);
}

bool YedekIslemleri::otomatikYedek()
{
    // A practice on a database server: the server's dump, in the same rotation.
    if (!sqliteMi())
        return SunucuYedekIslemleri(m_baglantilar, m_mesajlar, m_bildirici, bugun(), m_ilerleme)
            .otomatikYedek();
    try {
        data::Yedekleme(m_klasor).otomatikYedek(bugun(),
                                                ilerleme(tr("Otomatik yedek alınıyor...")));
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Otomatik yedek alınamadı; bir sonraki kapanışta yeniden denenecek.\n%1")
                            .arg(e.motorMesaji()));
        return false;
    }
}

bool YedekIslemleri::yedeklemeIslemiYap()
{
    if (!sqliteMi())
        return SunucuYedekIslemleri(m_baglantilar, m_mesajlar, m_bildirici, bugun(), m_ilerleme)
            .yedeklemeIslemiYap();
    data::Yedekleme y(m_klasor);
    QString arsiv = m_mesajlar.dosyaKaydet(tr("Vexalo Pedivo"), y.onerilenArsiv(bugun()), kFiltre);
    if (arsiv.isEmpty())
        return false;
    if (!arsiv.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        arsiv += QStringLiteral(".zip");
    try {
        y.yedekle(arsiv, ilerleme(tr("Yedek alınıyor...")));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Yedek alınamadı.\n%1").arg(e.motorMesaji()));
        return false;
    }
    QString mesaj = tr("Yedekleme işlemi tamamlandı: %1").arg(QDir::toNativeSeparators(arsiv));
    for (const QString &u : y.uyarilar())
        mesaj += QLatin1Char('\n') + u;
    m_mesajlar.bilgi(mesaj);
    return true;
}

bool YedekIslemleri::yedektenGeriYukle()
{
    if (!sqliteMi())
        return SunucuYedekIslemleri(m_baglantilar, m_mesajlar, m_bildirici, bugun(), m_ilerleme)
            .yedektenGeriYukle();
    if (m_mesajlar.sor(geriYuklemeSorusu(), common::Dugmeler::EvetHayir, common::Simge::Soru) !=
        common::Cevap::Evet)
        return false;
    data::Yedekleme y(m_klasor);
    // The practice is taken exclusively before anything else and kept through the file dialog,
    // the check, the swap and the reopening: another copy can neither hold it open nor open it
    // and save something meanwhile that would then be in neither the restored files nor the
    // safety archive. Refused at once, naming the other copies, while any other has it open.
    std::unique_ptr<data::PratikKilidi::Ozel> kilit;
    try {
        kilit = data::PratikKilidi::ozel(m_klasor, tr("Geri yükleme"));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.motorMesaji());
        return false;
    }
    const QString arsiv = m_mesajlar.dosyaAc(tr("Vexalo Pedivo"), y.yedekKlasoru(), kFiltre);
    if (arsiv.isEmpty())
        return false;
    // The cash books come back too only when the user asks for them.
    std::function<bool(const QString &)> geriYuklenecek;
    try {
        QStringList kasa = y.arsiviDenetle(arsiv);
        kasa.removeIf([](const QString &ad) { return data::Yedekleme::klinikMi(ad); });
        if (!kasa.isEmpty() &&
            m_mesajlar.sor(tr("Arşivde kasa defterleri de var (%1).\n\nKasa defterleri de geri "
                              "yüklensin mi? \"Hayır\" yalnızca muayenehane verilerini geri "
                              "yükler.")
                               .arg(kasa.join(QStringLiteral(", "))),
                           common::Dugmeler::EvetHayir, common::Simge::Soru) == common::Cevap::Evet)
            geriYuklenecek = [](const QString &) { return true; };
    } catch (const data::VeriHatasi &) {
        // The restore below says what is wrong with the archive.
    }
    using Durum = data::GeriYuklemeHatasi::Durum;
    try {
        // The safety archive of the present state is written only once the archive passed
        // every check, so a refused or cancelled restore leaves none behind.
        y.geriYukle(arsiv, m_baglantilar, bugun(), ilerleme(tr("Geri yükleniyor...")), true,
                    geriYuklenecek, kilit.get());
    } catch (const data::GeriYuklemeHatasi &e) {
        switch (e.durum()) {
        case Durum::Dokunulmadi:
            m_mesajlar.hata(tr("Geri yükleme yapılmadı; mevcut dosyalar olduğu gibi duruyor.\n%1")
                                .arg(e.motorMesaji()));
            break;
        case Durum::GeriAlindi:
            m_mesajlar.hata(tr("Geri yükleme tamamlanamadı; geri yüklemeden önceki veriler yeniden "
                               "yerinde.\n%1")
                                .arg(e.motorMesaji()));
            break;
        case Durum::Yarim:
            m_mesajlar.hata(
                tr("Geri yükleme yarım kaldı ve muayenehane açılamıyor.\n%1\n\n"
                   "Geri yüklemeden önceki veriler şu arşivde: %2\nProgramı kapatıp "
                   "yeniden başlatın.")
                    .arg(e.motorMesaji(), QDir::toNativeSeparators(y.yazilanGuvenlikArsivi())));
            break;
        }
        // The connections may point at other files than before: every list reads again.
        if (e.durum() != Durum::Dokunulmadi && m_bildirici)
            m_bildirici->bildir(data::Bildirici::Tur::TumVeriler);
        return false;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Geri yükleme yapılmadı; mevcut dosyalar olduğu gibi duruyor.\n%1")
                            .arg(e.motorMesaji()));
        return false;
    }
    kilit.reset();
    if (m_bildirici)
        m_bildirici->bildir(data::Bildirici::Tur::TumVeriler);
    m_mesajlar.bilgi(tr("Geri yükleme tamamlandı: %1 arşivindeki %2 yerine kondu.\n\nGeri "
                        "yüklemeden önceki veriler şu arşivde: %3")
                         .arg(QDir::toNativeSeparators(arsiv),
                              y.geriYuklenenler().join(QStringLiteral(", ")),
                              QDir::toNativeSeparators(y.yazilanGuvenlikArsivi())));
    return true;
}

} // namespace pedivo::app
