#include "demopratik.h"

#include "gecicivertabani.h"
#include "kasayazici.h"
#include "kelimeler.h"
#include "topluekleme.h"
#include "uretici.h"

#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/dosyaislemleri.h"
#include "data/islem.h"
#include "data/kullanicideposu.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUuid>

namespace pedivo::demo {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::demo::DemoPratik", s);
}

const QString kYer = QStringLiteral("deneme muayenehanesi");

struct Doktor {
    const char *kullanici;
    const char *adi;
    const char *soyadi;
};
// The practice's doctors; each is a user of the program.
const Doktor kDoktorlar[] = {
    {"zehra", "Zehra", "Yücel"}, {"kaan", "Kaan", "Özbay"}, {"nilufer", "Nilüfer", "Ağca"}};

// A password nobody knows until it is shown: letters and digits that cannot be misread.
QString rastgeleSifre()
{
    static const QString harfler =
        QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString s;
    for (int i = 0; i < 12; ++i)
        s += harfler.at(int(QRandomGenerator::system()->bounded(quint32(harfler.size()))));
    return s;
}

// Rows a practice's own work leaves behind; a practice with any of them is not touched.
qint64 satirSayisi(const QSqlDatabase &db, const QStringList &tablolar)
{
    qint64 n = 0;
    for (const QString &t : tablolar)
        // The table names are our own constants.
        n += data::Sorgu(db, QStringLiteral("SELECT count(*) FROM %1").arg(t))
                 .tekDeger(kYer)
                 .toLongLong();
    return n;
}

// A practice that has been used has its users in the clinical database (the first start makes
// one), so the clinical database alone tells a practice's own rows. Cash books and the list of
// cash movement kinds with rows beside an empty clinical database are what a run killed while
// putting its files into place left behind (the clinical database goes in last): they are
// replaced like the rest.
void bosMu(const data::PratikKlasoru &klasor, const data::BaglantiAyari &ayar)
{
    const QString ad =
        QStringLiteral("deneme-denetim-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    qint64 dolu = 0;
    {
        QSqlDatabase db = data::Baglantilar::baglan(ayar, data::Dosya::Ana, ad);
        auto kapat = qScopeGuard([&] { db.close(); });
        dolu = satirSayisi(db, {QStringLiteral("sifre"), QStringLiteral("master"),
                                QStringLiteral("hastasicil"), QStringLiteral("muayene"),
                                QStringLiteral("randevu"), QStringLiteral("bekleyen"),
                                QStringLiteral("kasatak"), QStringLiteral("asitur")});
    }
    QSqlDatabase::removeDatabase(ad);
    if (dolu > 0)
        throw data::VeriHatasi(kYer, tr("Bu pratik klasöründe kayıtlar var: %1. Deneme verisi "
                                        "yalnız boş bir muayenehaneye yazılır.")
                                         .arg(klasor.yol()));
}

void odemeSekilleriniYaz(const data::PratikKlasoru &klasor)
{
    // One method a line, lines ending in CR LF, as the payment-method window keeps them.
    // The demo's methods are plain ASCII, the same in every code page.
    QByteArray icerik;
    for (const QString &s : kelimeler::odemeSekilleri())
        icerik += s.toLatin1() + "\r\n";
    const QString hedef = klasor.dosya(QStringLiteral("OdemeSekli.ods"));
    const QString gecici = hedef + QStringLiteral(".deneme");
    QFile f(gecici);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(icerik) != icerik.size()) {
        f.remove();
        throw data::VeriHatasi(kYer, tr("Dosya yazılamadı: %1").arg(hedef));
    }
    f.close();
    data::dosya::sahibineOzel(gecici);
    data::dosya::yerlestir(gecici, hedef);
}

} // namespace

DemoSonucu DemoPratik::olustur(const QString &klasorYolu, const DemoAyari &girilen,
                               const Ilerleme &ilerleme)
{
    DemoAyari ayar = girilen;
    if (!ayar.bugun.isValid())
        ayar.bugun = QDate::currentDate();
    if (ayar.yil < kEnAzYil || ayar.yil > kEnCokYil)
        throw data::VeriHatasi(
            kYer,
            tr("Deneme verisi %1 ile %2 yıl arasında olabilir.").arg(kEnAzYil).arg(kEnCokYil));

    data::PratikKlasoru klasor(klasorYolu);
    const data::BaglantiAyari baglanti = data::BaglantiAyari::pratikten(klasor.yol());
    if (baglanti.motor != data::Motor::SQLite)
        throw data::VeriHatasi(kYer, tr("Deneme muayenehanesi yalnız SQLite dosyalarıyla "
                                        "oluşturulur; Ayar.ini PostgreSQL gösteriyor."));
    klasor.olustur(baglanti);
    // Held for the whole run, so that a start-up elsewhere leaves our temporary files alone.
    const auto kilit = data::PratikKilidi::al(klasor.yol());
    bosMu(klasor, baglanti);

    DemoSonucu sonuc;
    QStringList doktorlar;
    for (const Doktor &d : kDoktorlar)
        doktorlar << QString::fromUtf8(d.adi) + QLatin1Char(' ') + QString::fromUtf8(d.soyadi);

    if (ilerleme)
        ilerleme(tr("Hastalar ve ziyaretleri hazırlanıyor..."));
    Uretici uretici(ayar, doktorlar);
    uretici.hazirla();

    const QString anaDosya = klasor.dosya(data::BaglantiAyari::goreliDosya(data::Dosya::Ana));
    GeciciVeritabani ana(baglanti, data::Dosya::Ana, anaDosya, anaDosya);
    ana.indeksleriKaldir();

    // The doctors, each the practice's user, and the master password.
    {
        data::Bildirici bildirici; // nothing listens while the practice is being made
        data::KullaniciDeposu kullanicilar(ana.db(), bildirici);
        data::Islem islem(ana.db(), kYer);
        for (const Doktor &d : kDoktorlar) {
            data::KullaniciDeposu::Satir s;
            s.kullanici = QString::fromUtf8(d.kullanici);
            s.adi = QString::fromUtf8(d.adi);
            s.soyadi = QString::fromUtf8(d.soyadi);
            s.firmaadi = tr("Karşıyaka Çocuk Sağlığı Muayenehanesi");
            s.firmaadres = tr("Menekşe Sok. No:14 D:3 Bostanlı, Karşıyaka / İzmir");
            s.firmatel = QStringLiteral("2323651480");
            s.firmafax = QStringLiteral("2323651481");
            DemoKullanici k;
            k.kullanici = s.kullanici;
            k.adSoyad = s.kullaniciBilgisi().tamAdi();
            k.sifre = rastgeleSifre();
            k.sid = *kullanicilar.ekle(s, k.sifre);
            sonuc.kullanicilar << k;
        }
        sonuc.masterSifre = rastgeleSifre();
        kullanicilar.masterAyarla(sonuc.masterSifre);
        islem.onayla();
    }

    KasaYazici kasa(klasor, baglanti, ayar.bugun.year());
    uretici.yaz(ana.db(), kasa, ilerleme);
    kasa.bitir();

    const QString cekSenetDosya =
        klasor.dosya(data::BaglantiAyari::goreliDosya(data::Dosya::CekSenet));
    GeciciVeritabani cekSenet(baglanti, data::Dosya::CekSenet, cekSenetDosya, cekSenetDosya);
    {
        data::Islem islem(cekSenet.db(), kYer);
        // Kinds a killed run put in place before (see bosMu) go, numbering and all.
        data::calistir(cekSenet.db(), QStringLiteral("DELETE FROM kasaneden"), kYer);
        data::calistir(cekSenet.db(),
                       QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'kasaneden'"),
                       kYer);
        TopluEkleme neden(cekSenet.db(), QStringLiteral("kasaneden"),
                          {QStringLiteral("kasanedenine")});
        for (const QString &n : kelimeler::kasaNedenleri())
            neden.ekle({n});
        islem.onayla();
    }

    if (ilerleme)
        ilerleme(tr("Veritabanları denetleniyor..."));
    cekSenet.bitir();
    ana.bitir();

    // Everything was checked; the clinical database goes in last, so a folder whose
    // Pedivo.db is still empty can be filled again. No other copy may have it open meanwhile.
    const auto ozel =
        data::PratikKilidi::ozel(klasor.yol(), tr("Deneme verisinin yerleştirilmesi"));
    odemeSekilleriniYaz(klasor);
    kasa.yerlestir();
    cekSenet.yerlestir();
    ana.yerlestir();

    sonuc.sayilar = uretici.sayilar();
    sonuc.sayilar.nakit = kasa.sayi();
    return sonuc;
}

} // namespace pedivo::demo
