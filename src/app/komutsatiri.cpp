#include "app/komutsatiri.h"

#include "data/baglantiayari.h"
#include "data/pratikklasoru.h"
#include "data/veritabanihatasi.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::KomutSatiri", s);
}
} // namespace

KomutSatiri KomutSatiri::coz(const QStringList &argumanlar)
{
    KomutSatiri k;
    QCommandLineParser p;
    p.setApplicationDescription(
        tr("Vexalo Pedivo: çocuk hekimi muayenehanesinin hasta, randevu, muayene, aşı, "
           "hesap ve kasa programı."));
    const QCommandLineOption klasor(QStringList{QStringLiteral("data-dir")},
                                    tr("Pratik klasörü (öntanımlı: $PEDIVO_HOME, yoksa "
                                       "kullanıcının uygulama veri klasörü)."),
                                    tr("KLASÖR"));
    const QCommandLineOption olustur(QStringList{QStringLiteral("init")},
                                     tr("Pratik klasörünü eksiksiz oluşturur ve çıkar; tamam "
                                        "olan bir klasöre dokunmaz."));
    const QCommandLineOption yardim(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    tr("Bu yardımı gösterir."));
    const QCommandLineOption surum(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   tr("Sürümü gösterir."));
    p.addOptions({klasor, olustur, yardim, surum});
    k.yardimMetni = p.helpText();

    if (!p.parse(argumanlar)) {
        k.is = Is::Hata;
        k.hataMetni = p.errorText();
        return k;
    }
    if (!p.positionalArguments().isEmpty()) {
        k.is = Is::Hata;
        k.hataMetni = tr("Beklenmeyen argüman: %1").arg(p.positionalArguments().first());
        return k;
    }
    k.klasorSecenegi = p.value(klasor);
    if (p.isSet(yardim))
        k.is = Is::Yardim;
    else if (p.isSet(surum))
        k.is = Is::Surum;
    else if (p.isSet(olustur))
        k.is = Is::Olustur;
    return k;
}

int pratikOlustur(const QString &klasorSecenegi, QTextStream &cikti, QTextStream &hata)
{
    const QString yol = data::PratikKlasoru::coz(klasorSecenegi);
    data::PratikKlasoru klasor(yol);
    try {
        const auto ayar = data::BaglantiAyari::pratikten(yol);
        const QStringList olusanlar = klasor.olustur(ayar);
        if (olusanlar.isEmpty()) {
            cikti << tr("Pratik klasörü zaten eksiksiz: %1").arg(yol) << Qt::endl;
        } else {
            cikti << tr("Pratik klasörü hazır: %1").arg(yol) << Qt::endl;
            for (const QString &o : olusanlar)
                cikti << QStringLiteral("  + ") << o << Qt::endl;
        }
        return 0;
    } catch (const data::VeriHatasi &e) {
        hata << tr("Pratik klasörü oluşturulamadı: %1").arg(yol) << Qt::endl
             << e.motorMesaji() << Qt::endl;
        return 1;
    }
}

} // namespace pedivo::app
