/*
 * Builds and reads ZIP backups with libzip. Writing adds each file as a source in a temporary file
 * next to the target. libzip reads and compresses those sources only when `zip_close` runs,
 * reporting progress through a callback. The finished file is then made owner-only, passed to the
 * optional hook and moved onto the target. Reading is split in two: `denetle` opens the archive
 * with a consistency check and refuses it at the first entry that is not an allowed name, type,
 * method or size. `cikar` then extracts the named entries and caps each at its declared size. The
 * `Kapat` guard discards an open archive on every early exit.
 */
#include "data/ziparsivi.h"

#include "data/dosyaislemleri.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <limits>

#include <cerrno>
#include <sys/stat.h>
#include <zip.h>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::ZipArsivi", s);
}

// The place named in every VeriHatasi thrown here.
const QString kYer = QStringLiteral("yedek arşivi");

// The system's reason for a failed read or write, in Turkish where a user can act on it.
QString sistemHatasi(int no)
{
    switch (no) {
    case ENOSPC:
    case EDQUOT:
        return tr("diskte yer kalmadı");
    case EACCES:
    case EPERM:
        return tr("erişim izni yok");
    case ENOENT:
        return tr("dosya ya da klasör yok");
    case EROFS:
        return tr("disk salt okunur");
    case EIO:
        return tr("disk okuma/yazma hatası");
    case EISDIR:
        return tr("bir klasör; dosya bekleniyordu");
    case ENAMETOOLONG:
        return tr("dosya adı çok uzun");
    default:
        return tr("sistem hatası %1").arg(no);
    }
}

// libzip's errors as Turkish sentences; the library's own text goes to the log.
QString zipHatasi(zip_error_t *e)
{
    const int kod = zip_error_code_zip(e);
    QString t;
    switch (kod) {
    case ZIP_ER_CRC:
        t = tr("sağlama toplamı tutmuyor; arşiv bozuk");
        break;
    case ZIP_ER_NOZIP:
        t = tr("dosya bir zip arşivi değil");
        break;
    case ZIP_ER_INCONS:
        t = tr("arşivin içindekiler listesi tutarsız; arşiv bozuk ya da eksik");
        break;
    case ZIP_ER_EOF:
        t = tr("arşiv beklenenden önce bitiyor; eksik kopyalanmış olabilir");
        break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        t = tr("sıkıştırılmış veri bozuk");
        break;
    case ZIP_ER_COMPNOTSUPP:
        t = tr("sıkıştırma yöntemi desteklenmiyor");
        break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        t = tr("arşiv şifreli");
        break;
    case ZIP_ER_MULTIDISK:
        t = tr("birden çok parçaya bölünmüş arşivler desteklenmiyor");
        break;
    case ZIP_ER_MEMORY:
        t = tr("bellek yetmedi");
        break;
    case ZIP_ER_NOENT:
        t = tr("dosya yok");
        break;
    case ZIP_ER_EXISTS:
        t = tr("dosya zaten var");
        break;
    case ZIP_ER_CANCELLED:
        t = tr("işlem durduruldu");
        break;
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
        t = tr("dosya açılamadı");
        break;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        t = tr("dosya okunamadı");
        break;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        t = tr("dosya yazılamadı");
        break;
    default:
        t = tr("arşiv işlenemedi (hata %1)").arg(kod);
        break;
    }
    if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
        t += QStringLiteral(": ") + sistemHatasi(zip_error_code_system(e));
    qWarning("zip: %s", zip_error_strerror(e));
    return t;
}

// For codes returned by `zip_open`, which has no archive to ask; the temporary error is
// initialised and freed around the conversion.
QString zipHatasi(int kod)
{
    zip_error_t e;
    zip_error_init_with_code(&e, kod);
    const QString s = zipHatasi(&e);
    zip_error_fini(&e);
    return s;
}

// Only the text after the last dot counts, lowercased: "Foto.JPG" gives "jpg" and is stored,
// "yedek.tar.gz" gives "gz", and a name without a dot is deflated.
bool sikistirilmisTur(const QString &ad)
{
    static const QStringList turler = {QStringLiteral("zip"),  QStringLiteral("gz"),
                                       QStringLiteral("7z"),   QStringLiteral("rar"),
                                       QStringLiteral("gif"),  QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("xlsx"), QStringLiteral("docx")};
    return turler.contains(QFileInfo(ad).suffix().toLower());
}

// Discards the archive without writing on scope exit; setting `z` to null hands it over once
// `zip_close` has freed it.
struct Kapat {
    zip_t *z;
    ~Kapat()
    {
        if (z)
            zip_discard(z);
    }
};

} // namespace

void ZipArsivi::yaz(const QString &hedef, const QList<Girdi> &girdiler, const Ilerleme &ilerleme,
                    int seviye, const std::function<void()> &yerlestirmeden)
{
    const QString gecici =
        dosya::geciciAd(QFileInfo(hedef).absolutePath(), QStringLiteral("arsiv"));
    int hata = 0;
    // ZIP_TRUNCATE starts from empty even if a file with the temporary name is already there.
    zip_t *z = zip_open(QFile::encodeName(gecici).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z)
        throw VeriHatasi(kYer, tr("Arşiv oluşturulamadı (%1): %2").arg(hedef, zipHatasi(hata)));
    Kapat bekci{z};

    // Progress total from the sizes on disk; a file that cannot be found counts as 0 here and
    // fails when it is added.
    qint64 toplam = 0;
    for (const Girdi &g : girdiler)
        toplam += QFileInfo(g.yol).size();
    for (const Girdi &g : girdiler) {
        // Start 0 and length -1 take the whole file; libzip opens and reads it only at
        // `zip_close`, so changes made in between end up in the archive.
        zip_source_t *kaynak = zip_source_file(z, QFile::encodeName(g.yol).constData(), 0, -1);
        if (!kaynak)
            throw VeriHatasi(
                kYer, tr("%1 arşive eklenemedi: %2").arg(g.yol, zipHatasi(zip_get_error(z))));
        // With ZIP_FL_OVERWRITE, a second entry of the same name replaces the first instead of
        // failing.
        const zip_int64_t i =
            zip_file_add(z, g.ad.toUtf8().constData(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            // libzip takes the source only when the add succeeds, so it is freed here on failure.
            zip_source_free(kaynak);
            throw VeriHatasi(
                kYer, tr("%1 arşive eklenemedi: %2").arg(g.yol, zipHatasi(zip_get_error(z))));
        }
        if (sikistirilmisTur(g.ad))
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, zip_uint32_t(seviye));
    }
    // The lambda below has no captures so that it converts to libzip's function pointer; the state
    // reaches it through the void pointer.
    struct Durum {
        const Ilerleme *ilerleme;
        qint64 toplam;
    } durum{&ilerleme, toplam};
    if (ilerleme) {
        // Called when progress moves by at least 1%, with the fraction turned into bytes: 0.25 of
        // a 400 MB total reports 100 MB; the callback's return value is not used while writing.
        zip_register_progress_callback_with_state(
            z, 0.01,
            [](zip_t *, double oran, void *veri) {
                auto *d = static_cast<Durum *>(veri);
                (*d->ilerleme)(qint64(oran * double(d->toplam)), d->toplam);
            },
            nullptr, &durum);
    }
    // All reading, compressing and writing happens here; on failure the archive handle is still
    // open, so its error can be read, and the partial file is removed.
    if (zip_close(z) != 0) {
        const QString neden = zipHatasi(zip_get_error(z));
        QFile::remove(gecici);
        throw VeriHatasi(kYer, tr("Arşiv yazılamadı (%1): %2").arg(hedef, neden));
    }
    // After a successful `zip_close` the handle is already freed, so the guard must not discard
    // it.
    bekci.z = nullptr;
    dosya::sahibineOzel(gecici);
    // If the hook or the move throws, the temporary file is removed and the error goes on, leaving
    // the target as it was.
    try {
        if (yerlestirmeden)
            yerlestirmeden();
        dosya::yerlestir(gecici, hedef);
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
}

QList<ZipArsivi::Bilgi> ZipArsivi::denetle(const QString &arsiv, const AdDenetimi &bilinen,
                                           const QString &bilinenMetni, qint64 enBuyuk)
{
    int hata = 0;
    // ZIP_CHECKCONS makes libzip compare the central directory with the local headers before any
    // entry is read.
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &hata);
    if (!z) {
        // libzip refuses an archive with two entries of one name as "File already exists".
        if (hata == ZIP_ER_EXISTS)
            throw VeriHatasi(kYer, tr("Seçilen arşivde aynı adı taşıyan iki dosya var; böyle bir "
                                      "arşiv programın yazdığı bir yedek olamaz."));
        throw VeriHatasi(
            kYer, tr("Seçilen dosya okunabilir bir yedek arşivi değil: %1").arg(zipHatasi(hata)));
    }
    Kapat bekci{z};
    const zip_int64_t sayi = zip_get_num_entries(z, 0);
    // An archive with no entries, or a count libzip could not give (-1), is refused here.
    if (sayi <= 0)
        throw VeriHatasi(kYer, tr("Seçilen arşivde geri yüklenecek dosya yok."));
    QList<Bilgi> bilgiler;
    QSet<QString> gorulen;
    for (zip_int64_t i = 0; i < sayi; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
            throw VeriHatasi(
                kYer, tr("Arşivin içindekiler okunamadı: %1").arg(zipHatasi(zip_get_error(z))));
        const QString ad = QString::fromUtf8(st.name);
        // Only bare names pass: "a/b.db", "..\\x.db", "C:x.db", "." and an empty name are all
        // refused before `bilinen` is consulted.
        const bool duz = !ad.isEmpty() && !ad.contains(QLatin1Char('/')) &&
                         !ad.contains(QLatin1Char('\\')) && !ad.contains(QLatin1Char(':')) &&
                         ad != QLatin1String(".") && ad != QLatin1String("..");
        if (!duz || !bilinen(ad))
            throw VeriHatasi(kYer,
                             tr("Arşivde tanınmayan bir dosya adı var: \"%1\". Yalnız programın "
                                "veritabanı dosyaları (%2) geri yüklenebilir.")
                                 .arg(ad, bilinenMetni));
        // Names are compared after decoding to UTF-8, so two stored names that decode the same are
        // refused here even if libzip accepted the archive.
        if (gorulen.contains(ad))
            throw VeriHatasi(kYer, tr("Arşivde \"%1\" adını taşıyan iki dosya var.").arg(ad));
        gorulen.insert(ad);
        // A stat field is checked only when libzip marks it valid; an unmarked encryption or
        // method field passes.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw VeriHatasi(kYer,
                             tr("Arşivdeki \"%1\" dosyası şifreli; geri yüklenemez.").arg(ad));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE &&
            st.comp_method != ZIP_CM_DEFLATE)
            throw VeriHatasi(
                kYer,
                tr("Arşivdeki \"%1\" dosyası tanınmayan bir yöntemle sıkıştırılmış.").arg(ad));
        if (!(st.valid & ZIP_STAT_SIZE))
            throw VeriHatasi(kYer, tr("Arşivdeki \"%1\" dosyasının boyutu belli değil.").arg(ad));
        // The second test covers sizes above qint64's maximum, which would turn negative when
        // converted and pass the first test.
        if (qint64(st.size) > enBuyuk || st.size > zip_uint64_t(std::numeric_limits<qint64>::max()))
            throw VeriHatasi(
                kYer, tr("Arşivdeki \"%1\" dosyası açıldığında %2 tutuyor; bu muayenehane "
                         "için beklenenden çok büyük (en çok %3).")
                          .arg(ad, dosya::boyutMetni(qint64(st.size)), dosya::boyutMetni(enBuyuk)));
        zip_uint8_t sistem = 0;
        zip_uint32_t nitelik = 0;
        // Unix entries keep the file mode in the upper 16 bits; a mode of 0 records no type and is
        // allowed, while a symbolic link (type 0120000) or a folder is refused.
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &sistem, &nitelik) == 0 &&
            sistem == ZIP_OPSYS_UNIX) {
            const mode_t kip = mode_t(nitelik >> 16);
            if (kip != 0 && !S_ISREG(kip))
                throw VeriHatasi(
                    kYer, tr("Arşivdeki \"%1\" sıradan bir dosya değil (bağlantı ya da klasör).")
                              .arg(ad));
        }
        bilgiler.append({ad, qint64(st.size)});
    }
    return bilgiler;
}

QStringList ZipArsivi::denetle(const QString &arsiv, const QStringList &bilinenAdlar,
                               qint64 enBuyuk)
{
    QStringList adlar;
    // Accepts exactly the listed names and lists them, comma-separated, in the message; only the
    // names are returned.
    for (const Bilgi &b : denetle(
             arsiv, [&](const QString &ad) { return bilinenAdlar.contains(ad); },
             bilinenAdlar.join(QStringLiteral(", ")), enBuyuk))
        adlar << b.ad;
    return adlar;
}

void ZipArsivi::cikar(const QString &arsiv, const QStringList &adlar, const QString &klasor,
                      const Ilerleme &ilerleme)
{
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &hata);
    if (!z)
        throw VeriHatasi(kYer, tr("Arşiv açılamadı: %1").arg(zipHatasi(hata)));
    Kapat bekci{z};
    // A first pass takes each entry's declared size, used both as its extraction limit and for the
    // progress total.
    qint64 toplam = 0;
    QHash<QString, qint64> bildirilen;
    for (const QString &ad : adlar) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z, ad.toUtf8().constData(), ZIP_FL_ENC_GUESS, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            throw VeriHatasi(kYer, tr("Arşivdeki \"%1\" okunamadı.").arg(ad));
        bildirilen.insert(ad, qint64(st.size));
        toplam += qint64(st.size);
    }
    qint64 yapilan = 0;
    // A 1 MiB buffer, left uninitialised because each read overwrites the part that is written
    // out.
    QByteArray tampon(1 << 20, Qt::Uninitialized);
    for (const QString &ad : adlar) {
        const qint64 sinir = bildirilen.value(ad);
        qint64 yazilan = 0;
        zip_file_t *f = zip_fopen(z, ad.toUtf8().constData(), ZIP_FL_ENC_GUESS);
        if (!f)
            throw VeriHatasi(
                kYer, tr("Arşivdeki \"%1\" açılamadı: %2").arg(ad, zipHatasi(zip_get_error(z))));
        // Names are joined to the folder as given, so `adlar` is expected to hold names that
        // `denetle` accepted.
        QFile cikti(klasor + QLatin1Char('/') + ad);
        if (!cikti.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(f);
            throw VeriHatasi(kYer, tr("Dosya yazılamadı: %1").arg(cikti.fileName()));
        }
        // The extracted file is made readable and writable by its owner only.
        cikti.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        for (;;) {
            const zip_int64_t n = zip_fread(f, tampon.data(), zip_uint64_t(tampon.size()));
            if (n < 0) {
                // Also a checksum that does not match: the entry is damaged.
                const QString neden = zipHatasi(zip_file_get_error(f));
                zip_fclose(f);
                throw VeriHatasi(kYer, tr("Arşivdeki \"%1\" bozuk: %2").arg(ad, neden));
            }
            if (n == 0)
                break;
            // libzip inflates to the end of the stream, past the size the entry declares: a
            // small archive could fill the disk before its checksum is found wrong.
            yazilan += n;
            if (yazilan > sinir) {
                zip_fclose(f);
                throw VeriHatasi(kYer,
                                 tr("Arşivdeki \"%1\" bildirdiği boyuttan (%2) büyük çıkıyor; "
                                    "arşiv bozuk ya da kasıtlı olarak hazırlanmış.")
                                     .arg(ad, dosya::boyutMetni(sinir)));
            }
            if (cikti.write(tampon.constData(), n) != n) {
                zip_fclose(f);
                throw VeriHatasi(
                    kYer, tr("Dosya yazılamadı (disk dolu olabilir): %1").arg(cikti.fileName()));
            }
            yapilan += n;
            // A false from progress stops extraction; the partly written file stays for the caller
            // to remove.
            if (ilerleme && !ilerleme(yapilan, toplam)) {
                zip_fclose(f);
                throw VeriHatasi(kYer, tr("Geri yükleme durduruldu."));
            }
        }
        // `zip_fclose` returns a libzip error code, so a problem found only at the end of the
        // entry still fails it.
        const int kapanis = zip_fclose(f);
        if (kapanis != 0)
            throw VeriHatasi(kYer, tr("Arşivdeki \"%1\" bozuk: %2").arg(ad, zipHatasi(kapanis)));
        cikti.close();
        // A short result is refused too: an entry declaring 10 MB that yields 9 MB fails even
        // though its reads succeeded.
        if (yazilan != sinir)
            throw VeriHatasi(kYer, tr("Arşivdeki \"%1\" eksik çıktı.").arg(ad));
        // Each file must pass `dosya::esitle` before the next entry is started.
        if (!dosya::esitle(cikti.fileName()))
            throw VeriHatasi(kYer, tr("Dosya diske yazılamadı: %1").arg(cikti.fileName()));
    }
}

} // namespace pedivo::data
