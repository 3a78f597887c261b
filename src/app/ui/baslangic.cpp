#include "app/ui/baslangic.h"

#include "common/oturum.h"
#include "common/ui/qtmesajlar.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/pratikklasoru.h"
#include "data/sicilimleci.h"
#include "data/veritabanihatasi.h"

#include <QApplication>
#include <QCoreApplication>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::Baslangic", s);
}
} // namespace

Baslangic::Baslangic(QString klasorSecenegi) : m_klasorSecenegi(std::move(klasorSecenegi)) {}

Baslangic::~Baslangic()
{
    m_pencereler = {};
    if (m_baglantilar)
        m_baglantilar->kapat();
}

bool Baslangic::basla()
{
    QApplication::setApplicationDisplayName(tr("Vexalo Pedivo"));
    m_klasor = data::PratikKlasoru::coz(m_klasorSecenegi);
    m_mesajlar = std::make_unique<common::QtMesajlar>(m_klasor);
    try {
        data::PratikKlasoru klasor(m_klasor);
        const auto ayar = data::BaglantiAyari::pratikten(m_klasor);
        klasor.olustur(ayar);
        if (!klasor.gecerliYap())
            throw data::VeriHatasi(tr("pratik klasörü"),
                                   tr("Pratik klasörüne geçilemedi: %1").arg(m_klasor));
        m_baglantilar = std::make_unique<data::Baglantilar>(ayar);
        m_baglantilar->ac();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar->hata(tr("Program başlatılamadı.\n%1").arg(e.motorMesaji()));
        return false;
    }

    m_bildirici = std::make_unique<data::Bildirici>();
    m_oturum = std::make_unique<common::Oturum>();
    m_sicil = std::make_unique<data::SicilImleci>(m_baglantilar->ana());
    m_oturum->sicilAyarla(m_sicil.get());
    pencereleriOlustur();

    // Until the login window exists the program opens on the help of this practice folder.
    m_pencereler.yardim->goster(QStringLiteral("ygiris"));
    return true;
}

void Baslangic::pencereleriOlustur()
{
    m_pencereler.hazirla = std::make_unique<common::ThazirlaF>();
    m_pencereler.yardim = std::make_unique<common::TyardimF>(m_klasor);
}

} // namespace pedivo::app
