/*
 * File-system steps for durable writes: fsync of files and folders, replacement by rename,
 * owner-only folders and files, temporary names tagged with PratikKilidi::etiket(), free-space
 * checks with readable sizes, and tests for read-only or network mounts. yerlestir is the
 * replacement path: the file written under a geciciAd name is synced, renamed over the target, and
 * its folder is synced so that the rename itself persists. Space and device lookups first walk up
 * with varOlanUst, so a destination that does not exist yet can still be checked. Failures that
 * stop an operation are thrown as VeriHatasi with translated texts.
 */
#include "data/dosyaislemleri.h"

#include "data/pratikkilidi.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace pedivo::data::dosya {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::dosya", s);
}
} // namespace

bool esitle(const QString &yol)
{
    const QByteArray y = QFile::encodeName(yol);
    // The path is opened read-only so that the same call can sync a folder as well as a file. A
    // failed open is reported as false.
    const int fd = ::open(y.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tamam = ::fsync(fd) == 0;
    ::close(fd);
    return tamam;
}

void yerlestir(const QString &gecici, const QString &hedef)
{
    const QString yer = tr("dosya yerleştirme");
    if (!esitle(gecici))
        throw VeriHatasi(yer, tr("Dosya diske yazılamadı: %1").arg(gecici));
    const QByteArray a = QFile::encodeName(gecici);
    const QByteArray b = QFile::encodeName(hedef);
    // rename(2) replaces the target in a single step when both paths are on one file system. The
    // errno text goes into the message.
    if (::rename(a.constData(), b.constData()) != 0)
        throw VeriHatasi(yer,
                         tr("%1 dosyası %2 yerine konamadı: %3")
                             .arg(gecici, hedef, QString::fromLocal8Bit(std::strerror(errno))));
    // The folder sync makes the new directory entry durable, and its result is ignored.
    esitle(QFileInfo(hedef).absolutePath());
}

void klasorOlustur(const QString &yol)
{
    QDir d(yol);
    if (d.exists())
        return;
    // mkpath creates any missing parents, but only the final folder gets the owner-only
    // permissions.
    if (!QDir().mkpath(yol))
        throw VeriHatasi(tr("klasör oluşturma"), tr("Klasör oluşturulamadı: %1").arg(yol));
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // This is the parent of the new folder, synced so that the folder's own entry persists.
    esitle(QFileInfo(QDir(yol).absolutePath()).absolutePath());
}

bool sahibineOzel(const QString &yol)
{
    return QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {
const QString kGeciciOnek = QStringLiteral(".pedivo-gecici~");

QString varOlanUst(const QString &yol)
{
    QString y = QFileInfo(yol).absoluteFilePath();
    // Climbs one level at a time until a path exists or the root is reached. For example, a
    // missing /a/b/c under an existing /a gives /a.
    while (!QFileInfo::exists(y) && y != QDir::rootPath())
        y = QFileInfo(y).absolutePath();
    return y;
}
} // namespace

QString geciciAd(const QString &klasor, const QString &tur)
{
    // A 64-bit random number written in base 36 keeps names from one process apart.
    return QDir(klasor).filePath(kGeciciOnek + PratikKilidi::etiket() + QLatin1Char('~') + tur +
                                 QLatin1Char('~') +
                                 QString::number(QRandomGenerator::global()->generate64(), 36));
}

QString geciciKalip(const QString &klasor, const QString &tur)
{
    return QDir(klasor).filePath(kGeciciOnek + PratikKilidi::etiket() + QLatin1Char('~') + tur +
                                 QStringLiteral("~XXXXXX"));
}

QString geciciEtiketi(const QString &dosyaAdi)
{
    // The tag character set excludes '~', so the capture ends at the separator before `tur`.
    static const QRegularExpression r(QStringLiteral("^\\.pedivo-gecici~([A-Za-z0-9_-]+)~"));
    const auto m = r.match(dosyaAdi);
    return m.hasMatch() ? m.captured(1) : QString();
}

qint64 bosAlan(const QString &yol)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(varOlanUst(yol)).constData(), &s) != 0)
        return -1;
    // f_bavail counts the blocks available to an unprivileged user. Multiplied by the fragment
    // size, this gives bytes.
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

QString boyutMetni(qint64 bayt, int ekBasamak)
{
    const QLocale tr(QLocale::Turkish);
    // Sizes use binary units and the Turkish decimal comma, and GB gets one more decimal than MB
    // or KB. For example, 1610612736 bytes gives "1,5 GB".
    if (bayt >= 1024LL * 1024 * 1024)
        return QStringLiteral("%1 GB").arg(
            tr.toString(double(bayt) / (1024.0 * 1024 * 1024), 'f', 1 + ekBasamak));
    if (bayt >= 1024LL * 1024)
        return QStringLiteral("%1 MB").arg(
            tr.toString(double(bayt) / (1024.0 * 1024), 'f', ekBasamak));
    return QStringLiteral("%1 KB").arg(tr.toString(double(bayt) / 1024.0, 'f', ekBasamak));
}

bool ayniDosyaSistemi(const QString &a, const QString &b)
{
    struct stat sa;
    struct stat sb;
    if (::stat(QFile::encodeName(varOlanUst(a)).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(varOlanUst(b)).constData(), &sb) != 0)
        return true;
    return sa.st_dev == sb.st_dev;
}

QString boyutMetniFarkli(qint64 bayt, qint64 diger)
{
    // Decimals are added until the two texts differ. For example, about 7.3 MB against 7.1 MB
    // gives "7 MB" for both at 0 decimals, then "7,3 MB" at 1. After 3 extra decimals, exact bytes
    // are used.
    for (int ek = 0; ek < 4; ++ek)
        if (boyutMetni(bayt, ek) != boyutMetni(diger, ek))
            return boyutMetni(bayt, ek);
    return QStringLiteral("%1 bayt").arg(QLocale(QLocale::Turkish).toString(bayt));
}

void alanDenetle(const QString &yol, qint64 gereken, const QString &is)
{
    const qint64 bos = bosAlan(yol);
    // Free space that cannot be determined (-1) never blocks the operation.
    if (bos >= 0 && bos < gereken)
        throw VeriHatasi(tr("disk alanı"),
                         tr("%1 için diskte yeterli yer yok: %2 gerekli, %3 boş (%4). Yer açıp "
                            "yeniden deneyin.")
                             .arg(is, boyutMetniFarkli(gereken, bos),
                                  boyutMetniFarkli(bos, gereken), varOlanUst(yol)));
}

bool yazilabilir(const QString &yol)
{
    const QByteArray y = QFile::encodeName(yol);
    struct statvfs s {};
    // A read-only mount refuses even when the permission bits would allow writing. When statvfs
    // fails, access alone decides.
    if (::statvfs(y.constData(), &s) == 0 && (s.f_flag & ST_RDONLY))
        return false;
    return ::access(y.constData(), W_OK) == 0;
}

bool agDosyaSistemi(const QString &yol)
{
    // Walk up to the nearest folder that exists.
    QFileInfo fi(yol);
    QString y = fi.absoluteFilePath();
    while (!QFileInfo::exists(y) && y != QDir::rootPath())
        y = QFileInfo(y).absolutePath();
    struct statfs s {};
    // A file system that cannot be examined counts as local.
    if (::statfs(QFile::encodeName(y).constData(), &s) != 0)
        return false;
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x564C0000UL: // NCP
    case 0x6B414653UL: // AFS
        return true;
    default:
        return false;
    }
}

} // namespace pedivo::data::dosya
