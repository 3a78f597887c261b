/*
 * Turns the argument list into a KomutSatiri and carries out the screenless jobs it can name. coz
 * declares every option, parses, then checks values and which options may go together, stopping at
 * the first problem with Is::Hata and a message; it picks the job last. pratikOlustur, demoOlustur
 * and sunucuyaTasi each resolve the practice folder from the --data-dir value, print their steps
 * to cikti, and turn a VeriHatasi into a message on hata with exit code 1, while 0 means the work
 * was done.
 */
#include "app/komutsatiri.h"

#include "data/baglantiayari.h"
#include "data/baglantisinamasi.h"
#include "data/dosyaislemleri.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/sunucuyatasima.h"
#include "data/veritabanihatasi.h"
#include "demo/demopratik.h"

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
    // Starts as Is::Calistir with tohum 1 and demoYili 0, which is the result when no option names
    // another job.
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
    // Help and version are ordinary options here; parse() only records them, and the choice of job
    // at the end acts on them.
    const QCommandLineOption yardim(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    tr("Bu yardımı gösterir."));
    const QCommandLineOption surum(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   tr("Sürümü gösterir."));
    // The description carries the allowed year range from DemoPratik, so the help text and the
    // range check below use the same bounds.
    const QCommandLineOption demoSecenegi(
        QStringList{QStringLiteral("demo")},
        tr("--init ile: muayenehaneyi bugüne kadarki YIL yıllık deneme verisiyle doldurur "
           "(%1-%2); kullanıcıların şifrelerini bir kez gösterir.")
            .arg(demo::DemoPratik::kEnAzYil)
            .arg(demo::DemoPratik::kEnCokYil),
        tr("YIL"));
    const QCommandLineOption tohumSecenegi(
        QStringList{QStringLiteral("seed")},
        tr("--demo ile: deneme verisinin tohumu; aynı tohum aynı "
           "veriyi verir (öntanımlı: 1)."),
        tr("SAYI"));
    const QCommandLineOption tasi(
        QStringList{QStringLiteral("move-to-server")},
        tr("Muayenehanenin dosyalarındaki bütün verileri Ayar.ini [veritabani] bölümündeki "
           "PostgreSQL sunucusuna taşır, karşılaştırır ve Ayar.ini'yi sunucuya çevirir. Şifre "
           "~/.pgpass ya da PGPASSWORD'den okunur."));
    // The seven server options share one shape, each taking a value, and are both declared and
    // later checked by walking this list, so a name added here gets the option and its
    // --move-to-server check.
    const QList<QPair<QString, QString>> sunucuAdlari = {
        {QStringLiteral("server"), tr("--move-to-server ile: sunucunun adı ya da adresi.")},
        {QStringLiteral("port"), tr("--move-to-server ile: sunucunun portu.")},
        {QStringLiteral("database"), tr("--move-to-server ile: veritabanının adı.")},
        {QStringLiteral("user"), tr("--move-to-server ile: sunucudaki kullanıcı.")},
        {QStringLiteral("schema-prefix"), tr("--move-to-server ile: şema adlarının öneki.")},
        {QStringLiteral("tls-mode"),
         tr("--move-to-server ile: disable, require ya da verify-full.")},
        {QStringLiteral("tls-ca"), tr("--move-to-server ile: verify-full için CA dosyası.")},
    };
    const QCommandLineOption yenidenTasi(
        QStringList{QStringLiteral("retry-failed-move")},
        tr("--move-to-server ile: bu muayenehanenin yarım kalmış bir taşımasının sunucuda "
           "bıraktıklarını sormadan siler ve taşımayı baştan yapar."));
    QList<QCommandLineOption> sunucuSecenekleri;
    for (const auto &[ad, aciklama] : sunucuAdlari)
        sunucuSecenekleri << QCommandLineOption(QStringList{ad}, aciklama, tr("DEĞER"));
    p.addOptions({klasor, olustur, demoSecenegi, tohumSecenegi, tasi, yenidenTasi, yardim, surum});
    p.addOptions(sunucuSecenekleri);
    // The help text is taken before parsing, so every outcome, an error included, carries it.
    k.yardimMetni = p.helpText();

    // An unknown option or a missing value, such as --port with nothing after it, fails here with
    // the parser's own message.
    if (!p.parse(argumanlar)) {
        k.is = Is::Hata;
        k.hataMetni = p.errorText();
        return k;
    }
    // parse() skips the program name, so any other bare word, e.g. "pedivo /srv/pratik" without
    // --data-dir, is refused; only the first such word is named.
    if (!p.positionalArguments().isEmpty()) {
        k.is = Is::Hata;
        k.hataMetni = tr("Beklenmeyen argüman: %1").arg(p.positionalArguments().first());
        return k;
    }
    k.klasorSecenegi = p.value(klasor);
    // Sets the error and returns a copy of k, so each check below can end coz in one statement.
    auto hata = [&](const QString &metin) {
        k.is = Is::Hata;
        k.hataMetni = metin;
        return k;
    };
    // An empty --data-dir would quietly mean the default folder: someone's practice elsewhere.
    if (p.isSet(klasor) && k.klasorSecenegi.trimmed().isEmpty())
        return hata(tr("--data-dir boş bir klasör adı aldı; pratik klasörünü yazın."));
    // The value is checked before its pairing with --init, so "--demo abc" without --init reports
    // the year range, not the missing --init.
    if (p.isSet(demoSecenegi)) {
        bool tamam = false;
        k.demoYili = p.value(demoSecenegi).toInt(&tamam);
        if (!tamam || k.demoYili < demo::DemoPratik::kEnAzYil ||
            k.demoYili > demo::DemoPratik::kEnCokYil)
            return hata(tr("--demo %1 ile %2 arasında bir yıl sayısı ister: %3")
                            .arg(demo::DemoPratik::kEnAzYil)
                            .arg(demo::DemoPratik::kEnCokYil)
                            .arg(p.value(demoSecenegi)));
        if (!p.isSet(olustur))
            return hata(tr("--demo yalnız --init ile kullanılır."));
    }
    // The seed must parse as an unsigned 64-bit number, so "-1" or "1.5" fails; like --demo, its
    // value is checked before the option it needs.
    if (p.isSet(tohumSecenegi)) {
        bool tamam = false;
        k.tohum = p.value(tohumSecenegi).toULongLong(&tamam);
        if (!tamam)
            return hata(tr("--seed bir doğal sayı ister: %1").arg(p.value(tohumSecenegi)));
        if (!p.isSet(demoSecenegi))
            return hata(tr("--seed yalnız --demo ile kullanılır."));
    }
    // Each server option given is kept under its name without its value being checked;
    // sunucuyaTasi checks only the port.
    for (const auto &[ad, aciklama] : sunucuAdlari) {
        if (!p.isSet(ad))
            continue;
        if (!p.isSet(tasi))
            return hata(tr("--%1 yalnız --move-to-server ile kullanılır.").arg(ad));
        k.sunucuSecenekleri.insert(ad, p.value(ad));
    }
    // This only sets a flag; sunucuyaTasi reads it when the server holds what an unfinished move
    // left.
    if (p.isSet(yenidenTasi)) {
        if (!p.isSet(tasi))
            return hata(tr("--retry-failed-move yalnız --move-to-server ile kullanılır."));
        k.yarimTasimayiTemizle = true;
    }
    // This clash is checked before the job is chosen, so "--init --move-to-server --help" ends in
    // an error rather than help.
    if (p.isSet(tasi) && p.isSet(olustur))
        return hata(tr("--move-to-server ile --init birlikte kullanılmaz."));
    // When several jobs are asked for, help wins over version, version over --init, and --init
    // over --move-to-server; "--init --version" prints only the version.
    if (p.isSet(yardim))
        k.is = Is::Yardim;
    else if (p.isSet(surum))
        k.is = Is::Surum;
    else if (p.isSet(olustur))
        k.is = Is::Olustur;
    else if (p.isSet(tasi))
        k.is = Is::SunucuyaTasi;
    return k;
}

int pratikOlustur(const QString &klasorSecenegi, QTextStream &cikti, QTextStream &hata)
{
    // The resolved path is used for every step and for the messages on both streams.
    const QString yol = data::PratikKlasoru::coz(klasorSecenegi);
    data::PratikKlasoru klasor(yol);
    try {
        klasor.yerelMi();
        // A non-empty folder that is not a practice is refused before anything is written, so its
        // contents stay as they were.
        if (!klasor.uygunMu())
            throw data::VeriHatasi(
                tr("pratik klasörü"),
                tr("Klasör boş değil ve bir muayenehane klasörü de değil; "
                   "içindekilere dokunulmadı. Boş ya da yeni bir klasör verin."));
        const auto ayar = data::BaglantiAyari::pratikten(yol);
        // The databases in place are checked before anything is added beside them.
        klasor.veritabanlariniDenetle(ayar, true);
        data::dosya::klasorOlustur(yol);
        // The lock is held in a local until the try block ends, covering the cleanup, the creation
        // and the permission steps.
        const auto kilit = data::PratikKilidi::al(yol);
        // Leftovers are removed before anything is created and are reported first in the output.
        const QStringList silinen = klasor.artiklariTemizle();
        const QStringList olusanlar = klasor.olustur(ayar);
        klasor.izinleriDuzelt();
        for (const QString &s : silinen)
            cikti << tr("  - yarım kalmış bir işten kalan %1 silindi").arg(s) << Qt::endl;
        // An empty list from olustur prints the single "zaten eksiksiz" line; otherwise each
        // created item follows on its own "  + " line.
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

int demoOlustur(const KomutSatiri &komut, QTextStream &cikti, QTextStream &hata)
{
    const QString yol = data::PratikKlasoru::coz(komut.klasorSecenegi);
    // Today's date is passed in, so the demo data ends on the day the command runs.
    demo::DemoAyari ayar;
    ayar.yil = komut.demoYili;
    ayar.tohum = komut.tohum;
    ayar.bugun = QDate::currentDate();
    try {
        // Each step DemoPratik reports is printed indented as it happens, before the summary.
        const demo::DemoSonucu s = demo::DemoPratik::olustur(yol, ayar, [&](const QString &adim) {
            cikti << QStringLiteral("  ") << adim << Qt::endl;
        });
        cikti << tr("Deneme muayenehanesi hazır: %1").arg(yol) << Qt::endl
              << tr("  %1 hasta, %2 muayene, %3 randevu, %4 kasa hareketi")
                     .arg(s.sayilar.hasta)
                     .arg(s.sayilar.muayene)
                     .arg(s.sayilar.randevu)
                     .arg(s.sayilar.nakit)
              << Qt::endl
              << tr("Şifreler yalnız bu kez gösterilir; bir yere not edin.") << Qt::endl;
        // The passwords come only from the returned DemoSonucu and are printed here once; this
        // function keeps them nowhere else.
        for (const demo::DemoKullanici &k : s.kullanicilar)
            cikti << tr("Kullanıcı: %1  Şifre: %2").arg(k.kullanici, k.sifre) << Qt::endl;
        cikti << tr("Master şifre: %1").arg(s.masterSifre) << Qt::endl;
        return 0;
    } catch (const data::VeriHatasi &e) {
        hata << tr("Deneme muayenehanesi oluşturulamadı: %1").arg(yol) << Qt::endl
             << e.motorMesaji() << Qt::endl;
        return 1;
    }
}

int sunucuyaTasi(const KomutSatiri &komut, QTextStream &cikti, QTextStream &hata,
                 QTextStream &girdi)
{
    const QString yol = data::PratikKlasoru::coz(komut.klasorSecenegi);
    // Starts from the server settings sunucuAyari reads for the practice; each option given
    // replaces one field and the others stay as read.
    data::BaglantiAyari ayar = data::BaglantiAyari::sunucuAyari(yol);
    const auto &s = komut.sunucuSecenekleri;
    if (s.contains(QStringLiteral("server")))
        ayar.sunucu = s.value(QStringLiteral("server"));
    if (s.contains(QStringLiteral("port"))) {
        bool tamam = false;
        // The port is the only value checked: "70000", "0" or "abc" end here with exit code 1
        // before any connection is tried.
        ayar.port = s.value(QStringLiteral("port")).toInt(&tamam);
        if (!tamam || ayar.port < 1 || ayar.port > 65535) {
            hata << tr("--port 1 ile 65535 arasında bir sayı ister: %1")
                        .arg(s.value(QStringLiteral("port")))
                 << Qt::endl;
            return 1;
        }
    }
    if (s.contains(QStringLiteral("database")))
        ayar.veritabani = s.value(QStringLiteral("database"));
    if (s.contains(QStringLiteral("user")))
        ayar.kullanici = s.value(QStringLiteral("user"));
    if (s.contains(QStringLiteral("schema-prefix")))
        ayar.semaOneki = s.value(QStringLiteral("schema-prefix"));
    if (s.contains(QStringLiteral("tls-mode")))
        ayar.tlsKipi = s.value(QStringLiteral("tls-mode"));
    if (s.contains(QStringLiteral("tls-ca")))
        ayar.tlsSertifikasi = s.value(QStringLiteral("tls-ca"));
    // The password comes from the environment for the tests and scripts, else from ~/.pgpass
    // (libpq reads both itself); it is never an option, which every user could read.

    cikti << tr("Muayenehane: %1").arg(yol) << Qt::endl
          << tr("Sunucu: %1, port %2, veritabanı \"%3\", kullanıcı \"%4\"")
                 .arg(ayar.sunucu)
                 .arg(ayar.port)
                 .arg(ayar.veritabani, ayar.kullanici)
          << Qt::endl;
    // A test connection is made before anything moves; Tamam and SemaYok go ahead, any other
    // result stops with the test's message and, when there is one, the server's reply.
    const data::SinamaSonucu sinama = data::BaglantiSinamasi::dene(ayar, 30);
    if (sinama.tur != data::SinamaSonucu::Tur::Tamam &&
        sinama.tur != data::SinamaSonucu::Tur::SemaYok) {
        hata << tr("Veriler taşınmadı.") << QLatin1Char(' ') << sinama.metin << Qt::endl;
        if (!sinama.motorMetni.isEmpty())
            hata << tr("Sunucunun yanıtı: %1").arg(sinama.motorMetni) << Qt::endl;
        return 1;
    }
    try {
        QString sonAdim;
        int sonYuzde = -1;
        const data::TasimaSonucu t = data::SunucuyaTasima::tasi(
            yol, ayar,
            [&](const QString &adim, qint64 yapilan, qint64 toplam) {
                // A total of zero shows 0% instead of dividing by zero; the product is formed in
                // qint64 before the division.
                const int yuzde = toplam > 0 ? int(yapilan * 100 / toplam) : 0;
                // A line is printed when the step name changes or the percentage enters a new tens
                // band: of 1000 items, 120 done (12%) prints, 150 (15%) does not, 200 (20%)
                // prints.
                if (adim != sonAdim || yuzde / 10 != sonYuzde / 10) {
                    // The percentage is right-aligned in three places, e.g. "  [  5%] ".
                    cikti << QStringLiteral("  [%1%] ").arg(yuzde, 3) << adim << Qt::endl;
                    sonAdim = adim;
                    sonYuzde = yuzde;
                }
                return true;
            },
            [&](const data::YarimTasima &y) {
                cikti << y.aciklama() << Qt::endl;
                // With --retry-failed-move the description is still printed, then the move goes on
                // without asking.
                if (komut.yarimTasimayiTemizle) {
                    cikti << tr("--retry-failed-move verildi; devam ediliyor.") << Qt::endl;
                    return true;
                }
                cikti << tr("Devam edilsin mi? (evet/hayır; ya da --retry-failed-move ile "
                            "çalıştırın): ")
                      << Qt::flush;
                // Only evet, e, yes or y, after trimming and in any letter case, go ahead;
                // anything else, an empty line at the end of input included, is a no.
                const QString cevap = girdi.readLine().trimmed().toLower();
                return cevap == QLatin1String("evet") || cevap == QLatin1String("e") ||
                       cevap == QLatin1String("yes") || cevap == QLatin1String("y");
            });
        // One line per table: schema.table, the source and target row counts, and the first 16
        // characters of hedefOzet.
        cikti << tr("Karşılaştırma (satır sayısı, sağlama toplamı):") << Qt::endl;
        for (const data::TabloKarsilastirmasi &c : t.tablolar)
            cikti << QStringLiteral("  %1.%2: %3 = %4, %5")
                         .arg(c.sema, c.tablo)
                         .arg(c.kaynakSatir)
                         .arg(c.hedefSatir)
                         .arg(QString::fromLatin1(c.hedefOzet.left(16)))
                  << Qt::endl;
        cikti << tr("Veriler sunucuya taşındı: %1 şema, %2 tablo, %3 satır; hepsi dosyalardakiyle "
                    "aynı. Ayar.ini artık sunucuyu gösteriyor; dosyalar olduğu gibi duruyor.")
                     .arg(t.semalar.size())
                     .arg(t.tablolar.size())
                     .arg(t.satir)
              << Qt::endl;
        return 0;
    } catch (const data::VeriHatasi &e) {
        hata << tr("Veriler sunucuya taşınamadı; Ayar.ini değişmedi, muayenehane dosyalarla "
                   "çalışmaya devam ediyor.")
             << Qt::endl
             << e.motorMesaji() << Qt::endl;
        return 1;
    }
}

} // namespace pedivo::app
