#include "data/dosyaislemleri.h"

#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    if (::rename(a.constData(), b.constData()) != 0)
        throw VeriHatasi(yer, tr("%1 dosyası %2 yerine konamadı: %3")
                                  .arg(gecici, hedef, QString::fromLocal8Bit(std::strerror(errno))));
    esitle(QFileInfo(hedef).absolutePath());
}

void klasorOlustur(const QString &yol)
{
    QDir d(yol);
    if (d.exists())
        return;
    if (!QDir().mkpath(yol))
        throw VeriHatasi(tr("klasör oluşturma"), tr("Klasör oluşturulamadı: %1").arg(yol));
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    esitle(QFileInfo(QDir(yol).absolutePath()).absolutePath());
}

bool sahibineOzel(const QString &yol)
{
    return QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
}

bool agDosyaSistemi(const QString &yol)
{
    // Walk up to the nearest folder that exists.
    QFileInfo fi(yol);
    QString y = fi.absoluteFilePath();
    while (!QFileInfo::exists(y) && y != QDir::rootPath())
        y = QFileInfo(y).absolutePath();
    struct statfs s {};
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
