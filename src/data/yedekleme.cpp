#include "data/yedekleme.h"

#include "data/baglantilar.h"
#include "data/dosyaislemleri.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/veritabanidenetimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::Yedekleme", s);
}

const QString kYer = QStringLiteral("yedekleme");

// Room kept free on the disk beyond what an operation needs.
constexpr qint64 kPay = 4LL * 1024 * 1024;

// The compression takes about four times as long per byte as the page copy: the progress of a
// backup counts the copy once and the compression four times.
constexpr qint64 kSikistirmaAgirligi = 4;

class HamBaglanti {
public:
    HamBaglanti(const QString &yol, int bayrak)
    {
        m_sonuc = sqlite3_open_v2(QFile::encodeName(yol).constData(), &m_db, bayrak, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, 5000);
    }
    ~HamBaglanti() { sqlite3_close_v2(m_db); }
    bool acik() const { return m_sonuc == SQLITE_OK; }
    QString hata() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }
    bool calistir(const char *sql)
    {
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    int sayi(const char *sql) const
    {
        sqlite3_stmt *st = nullptr;
        int n = 0;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    int m_sonuc = SQLITE_ERROR;
};

Dosya addanDosya(const QString &ad)
{
    if (const ArsivDosyasi *a = Yedekleme::arsivDosyasi(ad))
        return a->dosya;
    if (ad.startsWith(QLatin1String("CekSenet")))
        return Dosya::CekSenet;
    if (ad.startsWith(QLatin1String("Kasa")))
        return Dosya::Kasa;
    return Dosya::Ana;
}

} // namespace

YedekDurumu YedekDurumu::oku(const QString &iniYolu)
{
    QSettings ini(iniYolu, QSettings::IniFormat);
    YedekDurumu d;
    d.gun = ini.value(QStringLiteral("Tarih/gun"), d.gun).toInt();
    d.ay = ini.value(QStringLiteral("Tarih/ay"), d.ay).toInt();
    d.yil = ini.value(QStringLiteral("Tarih/yil"), d.yil).toInt();
    d.kac = ini.value(QStringLiteral("Kacta/kac"), d.kac).toInt();
    return d;
}

bool YedekDurumu::yaz(const QString &iniYolu) const
{
    QSettings ini(iniYolu, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Tarih/gun"), gun);
    ini.setValue(QStringLiteral("Tarih/ay"), ay);
    ini.setValue(QStringLiteral("Tarih/yil"), yil);
    ini.setValue(QStringLiteral("Kacta/kac"), kac);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

const QList<ArsivDosyasi> &Yedekleme::arsivDosyalari()
{
    static const QList<ArsivDosyasi> l = {
        {QStringLiteral("Data"), QRegularExpression(QStringLiteral("^Pedivo\\.db$")), Dosya::Ana,
         QStringLiteral("Pedivo.db")},
        // The cash books of the years and the reasons of cash movements.
        {QStringLiteral("AnaData"), QRegularExpression(QStringLiteral("^Kasa([0-9]{4})?\\.db$")),
         Dosya::Kasa, QStringLiteral("Kasa2026.db")},
        {QStringLiteral("AnaData"), QRegularExpression(QStringLiteral("^CekSenet\\.db$")),
         Dosya::CekSenet, QStringLiteral("CekSenet.db")},
    };
    return l;
}

bool Yedekleme::klinikMi(const QString &ad)
{
    const ArsivDosyasi *a = arsivDosyasi(ad);
    return a && a->dosya == Dosya::Ana;
}

const ArsivDosyasi *Yedekleme::arsivDosyasi(const QString &ad)
{
    for (const ArsivDosyasi &a : arsivDosyalari())
        if (a.ad.match(ad).hasMatch())
            return &a;
    return nullptr;
}

Yedekleme::Yedekleme(QString pratikKlasoru) : m_klasor(std::move(pratikKlasoru)) {}

QString Yedekleme::yedekKlasoru() const
{
    return QDir(m_klasor).filePath(QStringLiteral("Yedek"));
}

QString Yedekleme::iniYolu() const
{
    return QDir(m_klasor).filePath(QStringLiteral("Yedek.ini"));
}

QString Yedekleme::donusumArsivi(int numara) const
{
    return yedekKlasoru() + QStringLiteral("/OtoYedek%1.zip").arg(numara);
}

QString Yedekleme::guvenlikArsivi(const QDate &gun) const
{
    const QString temel =
        yedekKlasoru() +
        QStringLiteral("/OtoYedek%1%2%3").arg(gun.year()).arg(gun.month()).arg(gun.day());
    QString ad = temel + QStringLiteral(".zip");
    for (int n = 2; QFileInfo::exists(ad); ++n)
        ad = temel + QStringLiteral("-%1.zip").arg(n);
    return ad;
}

QString Yedekleme::onerilenArsiv(const QDate &gun) const
{
    return yedekKlasoru() + QStringLiteral("/Muayenehane") +
           gun.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip");
}

QList<Yedekleme::CanliDosya> Yedekleme::canliDosyalar() const
{
    QList<CanliDosya> l;
    for (const ArsivDosyasi &a : arsivDosyalari()) {
        const QDir d(QDir(m_klasor).filePath(a.klasor));
        for (const QString &ad : d.entryList(QDir::Files, QDir::Name))
            if (a.ad.match(ad).hasMatch())
                l.append({ad, d.filePath(ad), a.dosya});
    }
    return l;
}

qint64 Yedekleme::enBuyukGirdi() const
{
    const qint64 canli =
        QFileInfo(QDir(m_klasor).filePath(QStringLiteral("Data/Pedivo.db"))).size();
    return 20 * canli + 1024LL * 1024 * 1024;
}

void Yedekleme::veritabaniniDenetle(const QString &yol, const QString &ad)
{
    VeritabaniDenetimi::denetle(yol, ad, addanDosya(ad), VeritabaniDenetimi::Butunluk::Tam);
}

void Yedekleme::denetliKopya(const QString &kaynak, const QString &hedef)
{
    anlikKopya(kaynak, hedef);
    const QString ad = QFileInfo(kaynak).fileName();
    HamBaglanti kopya(hedef, SQLITE_OPEN_READONLY);
    if (!kopya.acik())
        throw VeriHatasi(kYer, tr("%1 açılamadı: %2").arg(hedef, kopya.hata()));
    sqlite3_stmt *st = nullptr;
    QString sonuc;
    if (sqlite3_prepare_v2(kopya.db(), "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        sonuc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        sonuc = kopya.hata();
    sqlite3_finalize(st);
    if (sonuc != QLatin1String("ok"))
        throw VeriHatasi(kYer, tr("\"%1\" veritabanı bozuk: %2").arg(ad, sonuc));
}

void Yedekleme::anlikKopya(const QString &kaynakYolu, const QString &hedefYolu,
                           const std::function<void(qint64, qint64)> &ilerleme)
{
    const QString ad = QFileInfo(kaynakYolu).fileName();
    // Read-write, so that a journal left by a crash is rolled back before the copy.
    HamBaglanti kaynak(kaynakYolu, SQLITE_OPEN_READWRITE);
    if (!kaynak.acik())
        throw VeriHatasi(kYer, tr("%1 açılamadı: %2").arg(kaynakYolu, kaynak.hata()));
    QFile::remove(hedefYolu);
    HamBaglanti hedef(hedefYolu, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!hedef.acik())
        throw VeriHatasi(kYer, tr("%1 yazılamadı: %2").arg(hedefYolu, hedef.hata()));
    // The copy is checked and archived, never used in place: no journal of its own needed.
    hedef.calistir("PRAGMA journal_mode = OFF");
    hedef.calistir("PRAGMA synchronous = OFF");

    auto kopyala = [&](bool okumaKilidiyle) {
        if (okumaKilidiyle &&
            (!kaynak.calistir("BEGIN") || !kaynak.calistir("SELECT count(*) FROM sqlite_schema")))
            throw VeriHatasi(kYer, tr("%1 okunamadı: %2").arg(ad, kaynak.hata()));
        auto bitir = qScopeGuard([&] {
            if (okumaKilidiyle)
                kaynak.calistir("COMMIT");
        });
        sqlite3_backup *b = sqlite3_backup_init(hedef.db(), "main", kaynak.db(), "main");
        if (!b)
            throw VeriHatasi(kYer, tr("%1 kopyalanamadı: %2").arg(ad, hedef.hata()));
        // About 64 MB a step, so that the progress moves.
        const int adim = qMax(16, (64 * 1024 * 1024) / qMax(512, kaynak.sayi("PRAGMA page_size")));
        qint64 islenen = 0;
        int r;
        for (;;) {
            r = sqlite3_backup_step(b, okumaKilidiyle ? -1 : adim);
            const qint64 toplam = sqlite3_backup_pagecount(b);
            const qint64 kalan = sqlite3_backup_remaining(b);
            if (r == SQLITE_BUSY || r == SQLITE_LOCKED) {
                QThread::msleep(20);
                continue;
            }
            if (r != SQLITE_OK)
                break;
            islenen += adim;
            if (ilerleme)
                ilerleme(toplam - kalan, toplam);
            // Another workstation writing all the time would make the copy start over and
            // over: after three rounds, the copy is taken under a read lock in one go.
            if (!okumaKilidiyle && islenen > 3 * toplam + adim) {
                sqlite3_backup_finish(b);
                return false;
            }
        }
        const int son = sqlite3_backup_finish(b);
        if (r != SQLITE_DONE || son != SQLITE_OK)
            throw VeriHatasi(kYer, tr("%1 kopyalanamadı: %2").arg(ad, hedef.hata()));
        return true;
    };
    if (!kopyala(false))
        kopyala(true);
}

void Yedekleme::yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme,
                        const std::function<bool(const QString &)> &secim)
{
    QList<CanliDosya> dosyalar = canliDosyalar();
    if (secim)
        dosyalar.removeIf([&](const CanliDosya &d) { return !secim(d.ad); });
    if (dosyalar.isEmpty())
        throw VeriHatasi(kYer, tr("Yedeklenecek veritabanı bulunamadı (Data klasörü)."));
    const QString arsivKlasoru = QFileInfo(arsiv).absolutePath();
    dosya::klasorOlustur(arsivKlasoru);
    const QString kopyaKlasoru = yedekKlasoru();
    dosya::klasorOlustur(kopyaKlasoru);
    qint64 boyut = 0;
    for (const CanliDosya &d : dosyalar)
        boyut += QFileInfo(d.yol).size();
    // The copies and, at worst, an archive as large as they are.
    if (dosya::ayniDosyaSistemi(arsivKlasoru, kopyaKlasoru)) {
        dosya::alanDenetle(arsivKlasoru, 2 * boyut + kPay, tr("Yedekleme"));
    } else {
        dosya::alanDenetle(kopyaKlasoru, boyut + kPay, tr("Yedekleme"));
        dosya::alanDenetle(arsivKlasoru, boyut + kPay, tr("Yedekleme"));
    }
    // An archive written outside the practice (a USB stick) leaves only its own temporary file
    // there, and the practice keeps the folder's name so that the next start removes that file
    // if the backup is killed.
    const QString pratik = QFileInfo(m_klasor).canonicalFilePath();
    const QString hedef = QFileInfo(arsivKlasoru).canonicalFilePath();
    if (hedef != pratik && !hedef.startsWith(pratik + QLatin1Char('/')))
        PratikKlasoru::disKlasorEkle(m_klasor, arsivKlasoru);

    // The copies are made in the practice's backup folder, never beside an archive elsewhere.
    QTemporaryDir gecici(dosya::geciciKalip(kopyaKlasoru, QStringLiteral("yedek")));
    if (!gecici.isValid())
        throw VeriHatasi(kYer, tr("Geçici klasör açılamadı: %1").arg(gecici.errorString()));

    const qint64 hepsi = boyut * (1 + kSikistirmaAgirligi);
    qint64 kopyalanan = 0;
    QList<ZipArsivi::Girdi> girdiler;
    QList<QPair<CanliDosya, QString>> denetlenecek;
    m_uyarilar.clear();
    for (const CanliDosya &d : dosyalar) {
        const QString kopya = gecici.filePath(d.ad);
        const qint64 oncesi = kopyalanan;
        const qint64 buyukluk = QFileInfo(d.yol).size();
        try {
            anlikKopya(d.yol, kopya, [&](qint64 yapilan, qint64 toplam) {
                if (ilerleme && toplam > 0)
                    ilerleme(oncesi + buyukluk * yapilan / toplam, hepsi);
            });
            // The cash files are small: they are checked here, so that a damaged one is left
            // out before the archive is written; the clinical database is checked beside the
            // compression below.
            if (d.dosya != Dosya::Ana)
                VeritabaniDenetimi::denetle(kopya, d.ad, d.dosya,
                                            VeritabaniDenetimi::Butunluk::Hizli);
        } catch (const VeriHatasi &e) {
            if (d.dosya == Dosya::Ana)
                throw;
            QFile::remove(kopya);
            m_uyarilar << tr("%1 yedeğe alınamadı: %2").arg(d.ad, e.motorMesaji());
            kopyalanan += buyukluk;
            continue;
        }
        kopyalanan += buyukluk;
        girdiler.append({d.ad, kopya});
        if (d.dosya == Dosya::Ana)
            denetlenecek.append({d, kopya});
    }

    // The check of the copies runs beside the compression; the archive is put into place
    // only when both have finished and the check found nothing.
    std::exception_ptr denetimHatasi;
    std::thread denetim([&] {
        try {
            for (const auto &[d, kopya] : denetlenecek)
                VeritabaniDenetimi::denetle(kopya, d.ad, d.dosya,
                                            VeritabaniDenetimi::Butunluk::Hizli);
        } catch (...) {
            denetimHatasi = std::current_exception();
        }
    });
    auto bekle = qScopeGuard([&] {
        if (denetim.joinable())
            denetim.join();
    });
    ZipArsivi::Ilerleme sikistirma;
    if (ilerleme)
        sikistirma = [&](qint64 yapilan, qint64 toplam) {
            const qint64 oran = toplam > 0 ? boyut * yapilan / toplam : 0;
            return ilerleme(boyut + kSikistirmaAgirligi * oran, hepsi);
        };
    ZipArsivi::yaz(arsiv, girdiler, sikistirma, ZipArsivi::kSeviye, [&] {
        // The compression is done; the progress stays full while the check finishes.
        while (denetim.joinable()) {
            if (ilerleme)
                ilerleme(hepsi, hepsi);
            denetim.join();
        }
        if (denetimHatasi)
            std::rethrow_exception(denetimHatasi);
    });
}

Yedekleme::OtomatikSonuc Yedekleme::otomatikYedek(const QDate &bugun,
                                                  const ZipArsivi::Ilerleme &ilerleme)
{
    if (!QFileInfo::exists(iniYolu()) && !YedekDurumu().yaz(iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek.ini yazılamadı."));
    YedekDurumu d = YedekDurumu::oku(iniYolu());
    const int numara = d.sonrakiNumara();
    if (QDate(d.yil, d.ay, d.gun) == bugun)
        return OtomatikSonuc::BugunYapilmis;
    yedekle(donusumArsivi(numara), ilerleme);
    // Only a backup that is really there moves the rotation on.
    d.gun = bugun.day();
    d.ay = bugun.month();
    d.yil = bugun.year();
    d.kac = numara;
    if (!d.yaz(iniYolu()))
        throw VeriHatasi(kYer, tr("Yedek alındı ama Yedek.ini yazılamadı."));
    return OtomatikSonuc::Yapildi;
}

QStringList Yedekleme::arsiviDenetle(const QString &arsiv)
{
    QStringList ornekler;
    for (const ArsivDosyasi &a : arsivDosyalari())
        ornekler << a.ornek;
    const qint64 sinir = enBuyukGirdi();
    const auto bilgiler = ZipArsivi::denetle(
        arsiv, [](const QString &ad) { return arsivDosyasi(ad) != nullptr; },
        ornekler.join(QStringLiteral(", ")), sinir);
    qint64 toplam = 0;
    QStringList adlar;
    for (const ZipArsivi::Bilgi &b : bilgiler) {
        toplam += b.boyut;
        adlar << b.ad;
    }
    // Refused before anything is taken out when the disk cannot hold what the archive says
    // it holds.
    dosya::alanDenetle(QDir(m_klasor).filePath(QStringLiteral("Data")), toplam + kPay,
                       tr("Geri yükleme"));
    return adlar;
}

void Yedekleme::geriYukle(const QString &arsiv, Baglantilar &baglantilar, const QDate &bugun,
                          const ZipArsivi::Ilerleme &ilerleme, bool guvenlikArsiviYaz,
                          const std::function<bool(const QString &)> &geriYuklenecek,
                          const PratikKilidi::Ozel *kilit)
{
    m_geriYuklenenler.clear();
    m_guvenlikArsivi.clear();
    using Durum = GeriYuklemeHatasi::Durum;
    auto dokunulmadi = [](const VeriHatasi &e) { return GeriYuklemeHatasi(Durum::Dokunulmadi, e); };

    std::unique_ptr<PratikKilidi::Ozel> ozel;
    QStringList adlar;
    std::unique_ptr<QTemporaryDir> gecici;
    try {
        // No other copy of the program may have the practice open while its files are swapped.
        if (!kilit)
            ozel = PratikKilidi::ozel(m_klasor, tr("Geri yükleme"));
        adlar = arsiviDenetle(arsiv);
        // Extracted and checked beside the live files, on the same file system.
        const QString veriKlasoru = QDir(m_klasor).filePath(QStringLiteral("Data"));
        gecici = std::make_unique<QTemporaryDir>(
            dosya::geciciKalip(veriKlasoru, QStringLiteral("geriyukle")));
        if (!gecici->isValid())
            throw VeriHatasi(kYer, tr("Geçici klasör açılamadı: %1").arg(gecici->errorString()));
        ZipArsivi::cikar(arsiv, adlar, gecici->path(), ilerleme);
        for (const QString &ad : adlar)
            VeritabaniDenetimi::denetle(gecici->filePath(ad), ad, arsivDosyasi(ad)->dosya,
                                        VeritabaniDenetimi::Butunluk::Tam);
        // Every entry was checked; only those asked for are put in place (by default the
        // clinical data).
        adlar.removeIf([&](const QString &ad) {
            return geriYuklenecek ? !geriYuklenecek(ad) : !klinikMi(ad);
        });
        if (adlar.isEmpty())
            throw VeriHatasi(kYer, tr("Arşivde geri yüklenmesi istenen veri yok."));
        // The state before the restore is kept first: the files about to be replaced.
        if (guvenlikArsiviYaz) {
            const QString guvenlik = guvenlikArsivi(bugun);
            yedekle(guvenlik, {}, [&](const QString &ad) { return adlar.contains(ad); });
            m_guvenlikArsivi = guvenlik;
        }
    } catch (const GeriYuklemeHatasi &) {
        throw;
    } catch (const VeriHatasi &e) {
        throw dokunulmadi(e);
    }

    struct Degisim {
        QString canli;
        QString eski; // a second name of the old file, kept until the new one opens
        QString yeni;
        bool yapildi = false;
    };
    QList<Degisim> degisimler;
    for (const QString &ad : adlar) {
        const QString klasor = QDir(m_klasor).filePath(arsivDosyasi(ad)->klasor);
        degisimler.append({QDir(klasor).filePath(ad),
                           dosya::geciciAd(klasor, QStringLiteral("eski")), gecici->filePath(ad)});
    }

    baglantilar.kapat();
    auto yenidenAc = [&]() -> std::exception_ptr {
        try {
            baglantilar.ac();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    };
    try {
        // The engine's own exclusive lock on each file being replaced: a program that does not
        // know the practice lock (an older copy, a database tool) is waited for or refused.
        std::vector<std::unique_ptr<HamBaglanti>> kilitler;
        for (const Degisim &d : degisimler) {
            if (!QFileInfo::exists(d.canli))
                continue;
            auto h = std::make_unique<HamBaglanti>(d.canli, SQLITE_OPEN_READWRITE);
            if (!h->acik() || !h->calistir("BEGIN EXCLUSIVE"))
                throw VeriHatasi(
                    kYer,
                    tr("%1 başka bir program tarafından kullanılıyor: %2").arg(d.canli, h->hata()));
            kilitler.push_back(std::move(h));
        }
        for (Degisim &d : degisimler) {
            // A journal left by a crash would be applied to the new file: it belongs to the old.
            QFile::remove(d.canli + QStringLiteral("-journal"));
            QFile::remove(d.canli + QStringLiteral("-wal"));
            QFile::remove(d.canli + QStringLiteral("-shm"));
            // The old file keeps a second name, so that the rename below replaces the live name
            // in one step (a crash leaves either file whole) and the old can be put back.
            const bool eskiVar = QFileInfo::exists(d.canli);
            if (eskiVar && ::link(QFile::encodeName(d.canli).constData(),
                                  QFile::encodeName(d.eski).constData()) != 0)
                throw VeriHatasi(kYer,
                                 tr("%1 korunamadı: %2")
                                     .arg(d.canli, QString::fromLocal8Bit(std::strerror(errno))));
            if (!eskiVar)
                d.eski.clear();
            dosya::yerlestir(d.yeni, d.canli);
            d.yapildi = true;
        }
        for (auto &h : kilitler)
            h->calistir("ROLLBACK");
    } catch (const VeriHatasi &e) {
        // Whatever was swapped already goes back.
        for (const Degisim &d : degisimler)
            if (d.yapildi && !d.eski.isEmpty())
                ::rename(QFile::encodeName(d.eski).constData(),
                         QFile::encodeName(d.canli).constData());
        for (const Degisim &d : degisimler)
            if (!d.eski.isEmpty())
                QFile::remove(d.eski);
        yenidenAc();
        const bool degisti = std::any_of(degisimler.cbegin(), degisimler.cend(),
                                         [](const Degisim &d) { return d.yapildi; });
        throw GeriYuklemeHatasi(degisti ? Durum::GeriAlindi : Durum::Dokunulmadi, e);
    }

    // The restored files must open as the practice; otherwise the old ones go back.
    if (std::exception_ptr hata = yenidenAc()) {
        QString neden;
        try {
            std::rethrow_exception(hata);
        } catch (const VeriHatasi &e) {
            neden = e.motorMesaji();
        } catch (const std::exception &e) {
            neden = QString::fromLocal8Bit(e.what());
        }
        baglantilar.kapat();
        bool geriKondu = true;
        for (const Degisim &d : degisimler) {
            QFile::remove(d.canli + QStringLiteral("-journal"));
            if (d.eski.isEmpty())
                geriKondu = QFile::remove(d.canli) && geriKondu;
            else
                geriKondu = ::rename(QFile::encodeName(d.eski).constData(),
                                     QFile::encodeName(d.canli).constData()) == 0 &&
                            geriKondu;
        }
        dosya::esitle(QDir(m_klasor).filePath(QStringLiteral("Data")));
        std::exception_ptr ikinci = yenidenAc();
        QString ikinciNeden;
        if (ikinci) {
            try {
                std::rethrow_exception(ikinci);
            } catch (const VeriHatasi &e) {
                ikinciNeden = e.motorMesaji();
            } catch (...) {
            }
        }
        if (geriKondu && !ikinci)
            throw GeriYuklemeHatasi(
                Durum::GeriAlindi,
                VeriHatasi(kYer, tr("Geri yüklenen veriler açılamadı; eski veriler "
                                    "yerine geri kondu.\n%1")
                                     .arg(neden)));
        throw GeriYuklemeHatasi(
            Durum::Yarim,
            VeriHatasi(kYer,
                       tr("Geri yüklenen veriler açılamadı (%1). Eski veriler %2, ancak "
                          "muayenehane yine açılamıyor: %3")
                           .arg(neden, geriKondu ? tr("yerine geri kondu") : tr("yerine konamadı"),
                                ikinciNeden)));
    }
    for (const Degisim &d : degisimler)
        if (!d.eski.isEmpty())
            QFile::remove(d.eski);
    m_geriYuklenenler = adlar;
}

} // namespace pedivo::data
