/*
 * Downloads an update manifest and its signature over HTTPS and checks the signature with the
 * built-in key. It then checks the product name, the validity date and the version, and downloads
 * the package into a temporary file, hashing it as it arrives. After that it backs up the local
 * data and moves the package into the Yedek folder. `indir` runs each request in its own local
 * event loop, and `m_cevap`/`m_dongu` point at that reply and loop only while it runs, which is
 * how `iptalEt` can abort it. Once `indirVeHazirla` has staged a package, `m_hazirPaket` and
 * `m_hazirBildirge` block a second preparation in the same session and are what `kapanistaKur`
 * checks again and offers to install through pkexec. `sonucuBildir` turns a returned `Sonuc` into
 * a message.
 */
#include "frontdesk/guncelleme.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "data/baglantiayari.h"
#include "data/dosyaislemleri.h"
#include "data/veritabanihatasi.h"
#include "data/yedekleme.h"
#include "data/ziparsivi.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>

#ifndef PEDIVO_GUNCELLEME_ADRESI
#error "PEDIVO_GUNCELLEME_ADRESI (the vendor's update address) is not defined"
#endif

namespace pedivo::frontdesk {

namespace {

// Plain file names, resolved against the update address by `dosyaAdresi`; the signature file is
// fetched as a second request.
const QString kBildirge = QStringLiteral("guncelleme.txt");
const QString kImza = QStringLiteral("guncelleme.txt.imza");
// Every temporary name starts with this prefix and ends with the suffix, so `artiklariTemizle` can
// find leftovers by pattern; the leading dot also makes them hidden files.
const QString kGeciciOnek = QStringLiteral(".pedivo-guncelleme-");
const QString kGeciciSonek = QStringLiteral(".indiriliyor");
// Passed to `setTransferTimeout`, which aborts a reply that receives no data for this long, not
// one that is merely slow overall.
constexpr int kAktarimSuresi = 30000; // ms without a byte before a download is given up

// Applied to the configured address, to each request and to each redirect target; a URL with an
// https scheme but no host is refused too.
bool httpsMi(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The computer's own view of its network: only a definite "disconnected" stops the update.
bool masaustuBaglantisi()
{
    // The default backend is loaded only once. If none can be loaded the instance stays null, and
    // the function then reports a connection, so the update is tried anyway.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *bilgi = QNetworkInformation::instance();
    return !bilgi || bilgi->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// Wraps the text in single quotes for a POSIX shell, turning each embedded quote into '\'' (close,
// escaped quote, reopen); for example a'b becomes 'a'\''b'.
QString kabukTirnagi(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

// ---- settings ------------------------------------------------------------------------------

QUrl GuncellemeAyari::varsayilanAdres()
{
    // The address is fixed at build time; the #error above stops a build that does not define it.
    return QUrl(QStringLiteral(PEDIVO_GUNCELLEME_ADRESI));
}

// Reads guncelleme/adres from Ayar.ini in the practice folder. A missing or blank value falls back
// to the built-in address. A non-https value is kept here and only refused later by `httpsMi`.
QUrl GuncellemeAyari::pratikten(const QString &klasor)
{
    const QSettings ini(QDir(klasor).filePath(QStringLiteral("Ayar.ini")), QSettings::IniFormat);
    const QString adres = ini.value(QStringLiteral("guncelleme/adres")).toString().trimmed();
    return adres.isEmpty() ? varsayilanAdres() : QUrl(adres);
}

// ---- the update ----------------------------------------------------------------------------

struct Guncelleme::Indirme {
    // `alinan` counts only bytes of 200 responses and is compared with `enBuyuk` after each chunk.
    // Any of `bellek`, `dosya` and `ozet` may be null, and each non-null one gets every accepted
    // chunk. A `toplam` of -1 or 0 sends no progress signals.
    qint64 enBuyuk = 0;                 // more bytes than this: refused
    QByteArray *bellek = nullptr;       // a small file read into memory
    QFile *dosya = nullptr;             // the package written into a file
    QCryptographicHash *ozet = nullptr; // and its SHA-256 as it comes
    qint64 toplam = -1;                 // expected size, for the progress
    qint64 alinan = 0;
};

// The connectivity check, executable lookup and process start are held as replaceable functions,
// filled here with the real system calls. The network manager is owned through its parent.
Guncelleme::Guncelleme(QString klasor, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       QObject *parent)
    : QObject(parent), m_klasor(std::move(klasor)), m_oturum(oturum), m_mesajlar(mesajlar),
      m_adres(GuncellemeAyari::pratikten(m_klasor)),
      m_anahtar(GuncellemeBildirgesi::yerlesikAnahtar()),
      m_mevcutSurum(QVersionNumber::fromString(QStringLiteral(PEDIVO_SURUM))),
      m_baglantiVarMi(masaustuBaglantisi),
      m_programBul([](const QString &ad) { return QStandardPaths::findExecutable(ad); }),
      m_baslat(
          [](const QString &p, const QStringList &a) { return QProcess::startDetached(p, a); }),
      m_ag(new QNetworkAccessManager(this))
{
    // Nothing is kept between runs: every manifest is read from the server.
    m_ag->setCookieJar(nullptr);
}

Guncelleme::~Guncelleme() = default;

QString Guncelleme::yedekKlasoru() const
{
    return QDir(m_klasor).filePath(QStringLiteral("Yedek"));
}

// Only the text shown to the user for a manual install; `kapanistaKur` itself passes the path to
// apt-get as a separate argument, without a shell.
QString Guncelleme::kurulumKomutu(const QString &paket)
{
    return QStringLiteral("sudo apt install ") + kabukTirnagi(paket);
}

// Asks in order: consent, then the network (skipped when no check is set), then, for a non-SQLite
// database, confirmation that the server was backed up, since `oncekiYedegiAl` only copies SQLite
// data.
bool Guncelleme::onayAl()
{
    if (!m_mesajlar.evetMi(tr("Bu işlem programınızın versiyonunu yükseltecektir!\nDevam etmek "
                              "istiyormusunuz?")))
        return false;
    if (m_baglantiVarMi && !m_baglantiVarMi()) {
        m_mesajlar.uyari(
            tr("Internet bağlantınız yok! Bağlantı Yaptıktan sonra tekrar deneyiniz."));
        return false;
    }
    if (data::BaglantiAyari::pratikten(m_klasor).motor != data::Motor::SQLite &&
        !m_mesajlar.evetMi(tr("Muayenehanenin verileri PostgreSQL sunucusunda; güncellemeden önce "
                              "bu bilgisayardan yedeklenemezler.\nSunucunun yedeği alındıysa "
                              "güncellemeye devam edilsin mi?")))
        return false;
    return true;
}

// Does nothing outside `indirVeHazirla`. Aborting finishes the reply, so the local loop in `indir`
// returns, and the `m_iptal` flag then makes it report cancellation.
void Guncelleme::iptalEt()
{
    if (!m_calisiyor)
        return;
    m_iptal = true;
    if (m_cevap)
        m_cevap->abort();
}

QUrl Guncelleme::dosyaAdresi(const QString &ad) const
{
    QUrl taban = m_adres;
    QString yol = taban.path();
    if (!yol.endsWith(QLatin1Char('/')))
        taban.setPath(yol + QLatin1Char('/'));
    return taban.resolved(QUrl(ad));
}

// Returns Ret for refusals on safety grounds, Hata for failures, Iptal when cancelled and Tamam
// when the body was fully accepted; `hata` is filled for Ret and Hata.
Guncelleme::IndirmeSonucu Guncelleme::indir(const QUrl &url, Indirme &indirme, QString *hata)
{
    const QString ad = url.fileName();
    if (!httpsMi(url)) {
        *hata = tr("Güncelleme adresi güvenli değil; yalnız https:// ile başlayan bir adres kabul "
                   "edilir: %1")
                    .arg(url.toDisplayString());
        return IndirmeSonucu::Ret;
    }
    QNetworkRequest istek(url);
    // With this policy a redirect waits until `redirectAllowed` is emitted; the handler below
    // emits it only for https targets.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
    istek.setMaximumRedirectsAllowed(5);
    istek.setTransferTimeout(kAktarimSuresi);
    // Always fetched from the network, so a cached manifest cannot be reused.
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("pedivo/%1").arg(m_mevcutSurum.toString()));
    // TLS 1.2 or later with the peer certificate verified; `m_ekSertifikalar` adds authorities on
    // top of the system defaults.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_ekSertifikalar.isEmpty())
        ssl.addCaCertificates(m_ekSertifikalar);
    istek.setSslConfiguration(ssl);

    QNetworkReply *cevap = m_ag->get(istek);
    // These let `iptalEt` reach the running request; the scope guard clears them and schedules the
    // reply's deletion on every return path.
    m_cevap = cevap;
    QEventLoop dongu;
    m_dongu = &dongu;
    auto temizle = qScopeGuard([this, cevap] {
        m_cevap = nullptr;
        m_dongu = nullptr;
        cevap->deleteLater();
    });

    QString yonlendirme;
    QString sertifika;
    bool fazla = false;
    bool yazilamadi = false;
    connect(cevap, &QNetworkReply::redirected, &dongu, [&](const QUrl &yeni) {
        if (!httpsMi(yeni)) {
            yonlendirme = yeni.toDisplayString();
            cevap->abort();
        } else {
            emit cevap->redirectAllowed();
        }
    });
    // Only the first error's text is kept for the message. The errors are not ignored, so the
    // handshake fails.
    connect(cevap, &QNetworkReply::sslErrors, &dongu, [&](const QList<QSslError> &hatalar) {
        if (!hatalar.isEmpty() && sertifika.isEmpty())
            sertifika = hatalar.first().errorString();
    });
    connect(cevap, &QNetworkReply::readyRead, &dongu, [&] {
        const QByteArray parca = cevap->readAll();
        // The status is checked for each chunk; an error page's body is read and dropped, so it
        // counts neither toward the limit nor into the outputs.
        if (cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return; // the body of an error page is not kept
        indirme.alinan += parca.size();
        // For example, with `enBuyuk` 1000, chunks of 600 and then 500 bring `alinan` to 1100, so
        // the reply is aborted and the second chunk is not stored.
        if (indirme.alinan > indirme.enBuyuk) {
            fazla = true;
            cevap->abort();
            return;
        }
        if (indirme.bellek)
            indirme.bellek->append(parca);
        if (indirme.ozet)
            indirme.ozet->addData(parca);
        // A short write counts as a failure, not a partial success.
        if (indirme.dosya && indirme.dosya->write(parca) != parca.size()) {
            yazilamadi = true;
            cevap->abort();
            return;
        }
        if (indirme.toplam > 0)
            emit ilerleme(indirme.alinan, indirme.toplam);
    });
    connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // A reply that has already finished will not emit `finished` again, so the loop is entered
    // only while it is still running.
    if (!cevap->isFinished())
        dongu.exec();

    // The flags are checked before the reply's own error, because each of them came from an abort,
    // which would otherwise show up as a plain cancellation.
    if (m_iptal)
        return IndirmeSonucu::Iptal;
    if (!yonlendirme.isEmpty()) {
        *hata = tr("Güncelleme sunucusu güvenli olmayan bir adrese yönlendirdi (%1); güncelleme "
                   "reddedildi.")
                    .arg(yonlendirme);
        return IndirmeSonucu::Ret;
    }
    if (fazla) {
        *hata = tr("Sunucudan gelen \"%1\" beklenenden büyük; güncelleme reddedildi.").arg(ad);
        return IndirmeSonucu::Ret;
    }
    if (yazilamadi) {
        *hata = tr("Güncelleme dosyası diske yazılamadı: %1").arg(indirme.dosya->errorString());
        return IndirmeSonucu::Hata;
    }
    // A status of 0 means no HTTP response arrived, so the case falls through to the network error
    // check below.
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cevap->error() == QNetworkReply::SslHandshakeFailedError) {
        *hata = tr("Güncelleme sunucusunun sertifikası doğrulanamadı: %1")
                    .arg(sertifika.isEmpty() ? cevap->errorString() : sertifika);
        return IndirmeSonucu::Ret;
    }
    if (durum != 0 && durum != 200) {
        *hata = tr("Güncelleme sunucusu \"%1\" için hata bildirdi (HTTP %2).").arg(ad).arg(durum);
        return IndirmeSonucu::Hata;
    }
    if (cevap->error() != QNetworkReply::NoError) {
        *hata =
            tr("Güncelleme sunucusuna ulaşılamadı (%1): %2").arg(url.host(), cevap->errorString());
        return IndirmeSonucu::Hata;
    }
    const QString tur = cevap->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    // A 200 answer that is an HTML page is refused, so the limits alone do not let a portal or
    // error page pass as the file.
    if (tur.startsWith(QLatin1String("text/html"))) {
        *hata = tr("Güncelleme sunucusu \"%1\" yerine bir web sayfası gönderdi; güncelleme "
                   "reddedildi.")
                    .arg(ad);
        return IndirmeSonucu::Ret;
    }
    return IndirmeSonucu::Tamam;
}

// Compares the size first and only then hashes the whole file. A read error during hashing makes
// `addData` return false and is reported as a mismatch. Called before the package is placed and
// again before installing it at close.
bool Guncelleme::dosyayiDogrula(const QString &yol, const GuncellemeBildirgesi &b, QString *hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = tr("Güncelleme dosyası okunamadı: %1").arg(f.errorString());
        return false;
    }
    if (f.size() != b.boyut) {
        *hata = tr("Güncelleme dosyasının boyutu imzalı bilgiyle uyuşmuyor (%1 bayt, beklenen %2).")
                    .arg(f.size())
                    .arg(b.boyut);
        return false;
    }
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    if (!ozet.addData(&f) || ozet.result() != b.sha256) {
        *hata = tr("Güncelleme dosyasının SHA-256 özeti imzalı bilgiyle uyuşmuyor.");
        return false;
    }
    return true;
}

// A file modified 30 hours ago is removed, one from 2 hours ago is kept; `Hidden` is needed
// because the prefix starts with a dot.
void Guncelleme::artiklariTemizle() const
{
    // What a download cut short by a crash left behind; a day old at least, so that a download
    // of another copy of the program under way is not touched.
    const QDateTime sinir = QDateTime::currentDateTime().addDays(-1);
    const QDir d(yedekKlasoru());
    for (const QFileInfo &f : d.entryInfoList({kGeciciOnek + QLatin1Char('*') + kGeciciSonek},
                                              QDir::Files | QDir::Hidden))
        if (f.lastModified() < sinir)
            QFile::remove(f.absoluteFilePath());
}

void Guncelleme::oncekiYedegiAl()
{
    if (data::BaglantiAyari::pratikten(m_klasor).motor != data::Motor::SQLite)
        return; // asked about in onayAl: the server keeps its own backups
    const QString zaman = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The clinical data through the program's backup.
    data::Yedekleme yedekleme(m_klasor);
    yedekleme.yedekle(
        QDir(yedekKlasoru()).filePath(QStringLiteral("GuncellemeOncesi%1.zip").arg(zaman)));

    // The cash books and the cheque database of AnaData/.
    const QDir anaData(QDir(m_klasor).filePath(QStringLiteral("AnaData")));
    const QStringList dosyalar =
        anaData.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    if (dosyalar.isEmpty())
        return;
    QTemporaryDir gecici(
        QDir(yedekKlasoru()).filePath(kGeciciOnek + QStringLiteral("yedek-XXXXXX")));
    if (!gecici.isValid())
        throw data::VeriHatasi(tr("güncelleme yedeği"),
                               tr("Geçici klasör açılamadı: %1").arg(gecici.errorString()));
    QList<data::ZipArsivi::Girdi> girdiler;
    for (const QString &ad : dosyalar) {
        const QString kopya = gecici.filePath(ad);
        data::Yedekleme::denetliKopya(anaData.filePath(ad), kopya);
        girdiler.append({ad, kopya});
    }
    data::ZipArsivi::yaz(
        QDir(yedekKlasoru()).filePath(QStringLiteral("GuncellemeOncesiKasa%1.zip").arg(zaman)),
        girdiler);
}

// `m_iptal` is reset at each start, and the guard clears `m_calisiyor` on every return, so
// `iptalEt` only acts during this call.
Guncelleme::Sonuc Guncelleme::indirVeHazirla()
{
    m_iptal = false;
    m_calisiyor = true;
    auto bitir = qScopeGuard([this] { m_calisiyor = false; });
    auto ret = [](const QString &neden) { return Sonuc{Durum::Reddedildi, neden, {}}; };
    auto sonuc = [](IndirmeSonucu s, const QString &neden) {
        switch (s) {
        case IndirmeSonucu::Iptal:
            return Sonuc{Durum::Iptal, {}, {}};
        case IndirmeSonucu::Ret:
            return Sonuc{Durum::Reddedildi, neden, {}};
        default:
            return Sonuc{Durum::Hata, neden, {}};
        }
    };

    // Only one package per session.
    if (!m_hazirPaket.isEmpty())
        return ret(tr("Bu oturumda bir güncelleme (sürüm %1) zaten hazırlandı; programı "
                      "kapattığınızda kurulacak.")
                       .arg(m_hazirBildirge.surumMetni));
    if (!httpsMi(m_adres))
        return ret(tr("Güncelleme adresi güvenli değil; yalnız https:// ile başlayan bir adres "
                      "kabul edilir: %1")
                       .arg(m_adres.toDisplayString()));

    // The signed manifest.
    emit asamaDegisti(tr("Güncelleme bilgisi okunuyor..."));
    QString hata;
    QByteArray bildirgeMetni, imza;
    // Only the limit and the memory buffer are set, so `toplam` stays -1 and the manifest download
    // sends no progress.
    Indirme b1{GuncellemeBildirgesi::kEnBuyukBildirge, &bildirgeMetni};
    if (auto s = indir(dosyaAdresi(kBildirge), b1, &hata); s != IndirmeSonucu::Tamam)
        return sonuc(s, hata);
    Indirme b2{GuncellemeBildirgesi::kEnBuyukImza, &imza};
    if (auto s = indir(dosyaAdresi(kImza), b2, &hata); s != IndirmeSonucu::Tamam)
        return sonuc(s, hata);
    // The signature is checked over the raw bytes before anything in them is parsed or used.
    if (!GuncellemeBildirgesi::imzaDogruMu(bildirgeMetni, imza, m_anahtar))
        return ret(tr("Güncelleme bilgisinin imzası geçersiz: programın anahtarıyla imzalanmamış. "
                      "Güncelleme reddedildi."));
    GuncellemeBildirgesi bildirge;
    if (!bildirge.coz(bildirgeMetni, &hata))
        return ret(tr("Güncelleme bilgisi okunamadı: %1").arg(hata));
    if (bildirge.urun != QLatin1String("pedivo"))
        return ret(
            tr("Güncelleme bilgisi bu program için değil (%1).").arg(bildirge.urun.left(40)));
    // `m_bugun` can fix the date; when it is invalid, today is used. A manifest whose date is
    // today is still accepted.
    const QDate bugun = m_bugun.isValid() ? m_bugun : QDate::currentDate();
    if (bildirge.gecerlilik < bugun)
        return ret(tr("Güncelleme bilgisinin geçerlilik süresi %1 tarihinde dolmuş; güncelleme "
                      "reddedildi.")
                       .arg(bildirge.gecerlilik.toString(QStringLiteral("dd.MM.yyyy"))));
    // An equal version reports up to date; an older one is refused, so no downgrade is possible.
    if (bildirge.surum == m_mevcutSurum)
        return {
            Durum::Guncel,
            tr("Programınız güncel (sürüm %1); yeni bir sürüm yok.").arg(m_mevcutSurum.toString()),
            {}};
    if (bildirge.surum < m_mevcutSurum)
        return ret(tr("Sunucudaki sürüm (%1) çalışan sürümden (%2) eski; eski bir sürüme "
                      "geçilmez.")
                       .arg(bildirge.surumMetni, m_mevcutSurum.toString()));

    // The package, into a temporary file beside its place.
    try {
        // The folder must exist before the temporary file can be created in it, next to the
        // package's final place.
        data::dosya::klasorOlustur(yedekKlasoru());
    } catch (const data::VeriHatasi &e) {
        return {Durum::Hata, e.motorMesaji(), {}};
    }
    artiklariTemizle();
    QTemporaryFile gecici(
        QDir(yedekKlasoru()).filePath(kGeciciOnek + QStringLiteral("XXXXXX") + kGeciciSonek));
    if (!gecici.open())
        return {Durum::Hata, tr("Güncelleme dosyası yazılamadı: %1").arg(gecici.errorString()), {}};
    emit asamaDegisti(tr("Yeni sürüm (%1) indiriliyor...").arg(bildirge.surumMetni));
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    // The signed size is both the hard limit and the progress total. A larger body is aborted in
    // `indir`; a shorter one is caught by the size check below.
    Indirme p{bildirge.boyut, nullptr, &gecici, &ozet, bildirge.boyut};
    emit ilerleme(0, bildirge.boyut);
    if (auto s = indir(dosyaAdresi(bildirge.dosya), p, &hata); s != IndirmeSonucu::Tamam)
        return sonuc(s, hata);
    // Flushed so the write errors and byte count are final before they are compared.
    if (!gecici.flush())
        return {Durum::Hata, tr("Güncelleme dosyası yazılamadı: %1").arg(gecici.errorString()), {}};
    if (p.alinan != bildirge.boyut)
        return ret(tr("İndirilen dosya eksik: %1 bayt geldi, imzalı bilgiye göre %2 bayt olmalı. "
                      "Güncelleme reddedildi.")
                       .arg(p.alinan)
                       .arg(bildirge.boyut));
    if (ozet.result() != bildirge.sha256)
        return ret(tr("İndirilen dosyanın SHA-256 özeti imzalı bilgiyle uyuşmuyor; dosya bozuk ya "
                      "da değiştirilmiş. Güncelleme reddedildi."));
    // Closing keeps the file on disk (`autoRemove` only acts on destruction), so its name can
    // still be checked and moved below.
    gecici.close();

    // The data are backed up, the file is checked once more as it lies on the disk, and only
    // then does it take its place.
    emit asamaDegisti(tr("Veriler yedekleniyor..."));
    // Lets the stage text appear before the backup blocks, without taking user input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        oncekiYedegiAl();
    } catch (const data::VeriHatasi &e) {
        return {Durum::Hata,
                tr("Güncellemeden önce verilerin yedeği alınamadı: %1").arg(e.motorMesaji()),
                {}};
    }
    // Checked again as it lies on the disk after the backup, not only from the bytes that arrived.
    if (!dosyayiDogrula(gecici.fileName(), bildirge, &hata))
        return ret(hata);
    const QString hedef = QDir(yedekKlasoru()).filePath(bildirge.dosya);
    try {
        data::dosya::yerlestir(gecici.fileName(), hedef);
    } catch (const data::VeriHatasi &e) {
        return {Durum::Hata, e.motorMesaji(), {}};
    }
    // Turned off after the move, so destroying the temporary object does not try to remove the
    // placed file.
    gecici.setAutoRemove(false);
    // An earlier staged package of an older version has served its time.
    for (const QFileInfo &f :
         QDir(yedekKlasoru()).entryInfoList({QStringLiteral("pedivo_*.deb")}, QDir::Files))
        if (f.absoluteFilePath() != QFileInfo(hedef).absoluteFilePath())
            QFile::remove(f.absoluteFilePath());

    // From here on `indirVeHazirla` refuses to run again and `kapanistaKur` has a package to
    // offer.
    m_hazirPaket = hedef;
    m_hazirBildirge = bildirge;
    m_oturum.cikisSerbest = QStringLiteral("tamam");
    return {Durum::Hazirlandi, {}, hedef};
}

void Guncelleme::sonucuBildir(const Sonuc &s)
{
    // Refusals and failures share one warning with their reason; only Guncel shows its reason as
    // information.
    switch (s.durum) {
    case Durum::Hazirlandi:
        m_mesajlar.bilgi(tr("Güncelleme yapıldı\n\nYeni sürüm (%1) programı kapattığınızda "
                            "kurulacak.")
                             .arg(m_hazirBildirge.surumMetni));
        break;
    case Durum::Guncel:
        m_mesajlar.bilgi(s.neden);
        break;
    case Durum::Iptal:
        m_mesajlar.bilgi(tr("Güncelleme iptal edildi; hiçbir dosya değiştirilmedi."));
        break;
    case Durum::Reddedildi:
    case Durum::Hata:
        m_mesajlar.uyari(tr("Güncelleme yapılamadı\n\n%1").arg(s.neden));
        break;
    }
}

// Nothing staged means nothing to do. Size and hash are checked again because the file has lain on
// disk since it was prepared. When the user declines, or pkexec is missing or will not start, the
// manual command is shown instead.
void Guncelleme::kapanistaKur()
{
    if (m_hazirPaket.isEmpty())
        return;
    QString hata;
    if (!dosyayiDogrula(m_hazirPaket, m_hazirBildirge, &hata)) {
        m_mesajlar.uyari(tr("Hazırlanan güncelleme kurulmadı: %1").arg(hata));
        return;
    }
    const QString komut = kurulumKomutu(m_hazirPaket);
    if (!m_mesajlar.evetMi(tr("Programın yeni sürümü (%1) hazır. Şimdi kurulsun mu?\nKurulum için "
                              "yönetici parolası sorulacak.")
                               .arg(m_hazirBildirge.surumMetni))) {
        m_mesajlar.bilgi(tr("Güncelleme kurulmadı. Daha sonra kurmak için yönetici olarak şu "
                            "komutu çalıştırın:\n%1")
                             .arg(komut));
        return;
    }
    const QString pkexec = m_programBul ? m_programBul(QStringLiteral("pkexec")) : QString();
    // `startDetached` does not wait, so the install is started and runs on its own; the package
    // path goes to apt-get as a separate argument.
    if (pkexec.isEmpty() || !m_baslat(pkexec, {QStringLiteral("apt-get"), QStringLiteral("install"),
                                               QStringLiteral("-y"), m_hazirPaket})) {
        m_mesajlar.uyari(tr("Kurulum başlatılamadı (pkexec bulunamadı ya da çalışmadı). "
                            "Güncellemeyi kurmak için yönetici olarak şu komutu çalıştırın:\n%1")
                             .arg(komut));
    }
}

} // namespace pedivo::frontdesk
