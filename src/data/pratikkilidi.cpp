/*
 * Implements the practice lock with flock on three kinds of file in the practice folder: the lock
 * file every copy holds shared, one session file per copy that its owner keeps locked exclusively,
 * and a gate file taken only while asking for the exclusive lock. Whether a copy is alive is read
 * from its session file, because a non-blocking shared lock on that file is refused only while its
 * owner still holds it. A process-wide registry keyed by the resolved folder path hands out one
 * PratikKilidi per folder, and Ozel borrows that object's descriptor when it converts to the
 * exclusive lock.
 */
#include "data/pratikkilidi.h"

#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::PratikKilidi", s);
}

const QString kYer = QStringLiteral("pratik kilidi");
const QString kKilit = QStringLiteral(".pedivo-kilit");
const QString kKapi = QStringLiteral(".pedivo-kapi");
const QString kOturumOneki = QStringLiteral(".pedivo-oturum~");

// One lock per folder and process: flock locks belong to an open file, so a second open of
// the same lock file in this process would stand against the first.
QMutex &kayitKilidi()
{
    static QMutex m;
    return m;
}
// The registry holds weak pointers, so an entry lapses when the last holder drops the lock, and
// the next al opens the lock file afresh.
QHash<QString, std::weak_ptr<PratikKilidi>> &kayit()
{
    static QHash<QString, std::weak_ptr<PratikKilidi>> h;
    return h;
}

// Uses the canonical path when the folder exists, so links and "a/../b" name the same lock.
// Otherwise it falls back to the cleaned absolute path.
QString anahtar(const QString &klasor)
{
    const QFileInfo fi(klasor);
    const QString k = fi.canonicalFilePath();
    return k.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : k;
}

int ac(const QString &yol)
{
    // O_CLOEXEC keeps started programs from inheriting the descriptor, and with it the lock. The
    // 0600 mode applies only when the file is created.
    return ::open(QFile::encodeName(yol).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

bool kilitle(int fd, int tur)
{
    // Retries only on EINTR. Any other failure returns false and keeps errno for the caller;
    // EWOULDBLOCK means a non-blocking request was refused.
    for (;;) {
        if (::flock(fd, tur) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// "ayse (makine1, süreç 4711, 09:12'den beri)" from a session file's lines.
QString okunur(const QByteArray &icerik)
{
    // The lines are the user, host, process id and ISO start time, as oturumYaz writes them.
    // Missing lines give empty parts.
    const QStringList s = QString::fromUtf8(icerik).split(QLatin1Char('\n'));
    const QString kullanici = s.value(0).trimmed();
    const QString makine = s.value(1).trimmed();
    const QString pid = s.value(2).trimmed();
    const QDateTime bas = QDateTime::fromString(s.value(3).trimmed(), Qt::ISODate);
    QString metin = kullanici.isEmpty() ? tr("bir kullanıcı") : kullanici;
    metin += tr(" (%1, süreç %2").arg(makine, pid);
    if (bas.isValid())
        metin += tr(", %1'den beri").arg(bas.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    return metin + QLatin1Char(')');
}

QString kimlerMetni(const QString &klasor)
{
    const QStringList d = PratikKilidi::digerleri(klasor);
    if (d.isEmpty())
        return tr("başka bir program kopyası");
    return d.join(QStringLiteral(", "));
}

} // namespace

QString PratikKilidi::etiket()
{
    // The host name is cleaned once per process. Example: "oda.local" becomes "oda-local", so the
    // tag is "oda-local_4711".
    static const QString makine = [] {
        QString m = QSysInfo::machineHostName();
        m.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("-"));
        return m.isEmpty() ? QStringLiteral("makine") : m.left(40);
    }();
    return makine + QLatin1Char('_') + QString::number(::getpid());
}

QString PratikKilidi::kilitDosyasi(const QString &klasor)
{
    return QDir(klasor).filePath(kKilit);
}

QString PratikKilidi::oturumDosyasi(const QString &klasor, const QString &etiket)
{
    return QDir(klasor).filePath(kOturumOneki + etiket);
}

PratikKilidi::PratikKilidi(QString klasor) : m_klasor(std::move(klasor)) {}

PratikKilidi::~PratikKilidi()
{
    // The session file is removed before its descriptor closes, so the file is already gone when
    // its exclusive lock is released.
    if (m_oturumFd >= 0) {
        QFile::remove(oturumDosyasi(m_klasor, etiket()));
        ::close(m_oturumFd);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

std::shared_ptr<PratikKilidi> PratikKilidi::al(const QString &klasor, int beklemeMs)
{
    // The registry mutex stays held through the wait below, so other threads of this process
    // asking for any folder wait as well.
    QMutexLocker kilit(&kayitKilidi());
    const QString k = anahtar(klasor);
    if (auto var = kayit().value(k).lock())
        return var;

    std::shared_ptr<PratikKilidi> yeni(new PratikKilidi(k));
    yeni->m_fd = ac(kilitDosyasi(k));
    if (yeni->m_fd < 0)
        throw VeriHatasi(kYer,
                         tr("Kilit dosyası açılamadı: %1 (%2)")
                             .arg(kilitDosyasi(k), QString::fromLocal8Bit(std::strerror(errno))));
    // Another copy swapping the files holds the lock exclusively for some seconds.
    QDeadlineTimer son(beklemeMs);
    // Polls every 100 ms until beklemeMs has passed. Any error other than a refusal throws at
    // once, and on a throw yeni's destructor closes the descriptor.
    while (!kilitle(yeni->m_fd, LOCK_SH | LOCK_NB)) {
        if (errno != EWOULDBLOCK || son.hasExpired())
            throw VeriHatasi(kYer, tr("Pratik klasöründe şu anda %1 dosyaları değiştiriyor "
                                      "(geri yükleme). Biraz sonra yeniden deneyin.")
                                       .arg(kimlerMetni(k)));
        QThread::msleep(100);
    }
    // The session file is written only once the shared lock is held. It names $USER until
    // kullaniciYaz names the logged-in user.
    yeni->oturumYaz({});
    kayit().insert(k, yeni);
    return yeni;
}

void PratikKilidi::oturumYaz(const QString &kullanici)
{
    const QString yol = oturumDosyasi(m_klasor, etiket());
    // The session file is opened and locked exclusively only once. Later calls just rewrite its
    // text.
    if (m_oturumFd < 0) {
        m_oturumFd = ac(yol);
        // Without a session file the others cannot name us; the lock itself still holds.
        if (m_oturumFd < 0 || !kilitle(m_oturumFd, LOCK_EX | LOCK_NB))
            return;
    }
    QString kim = kullanici;
    if (kim.isEmpty())
        kim = qEnvironmentVariable("USER");
    const QByteArray icerik = QStringLiteral("%1\n%2\n%3\n%4\n")
                                  .arg(kim, QSysInfo::machineHostName())
                                  .arg(::getpid())
                                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                                  .toUtf8();
    // Truncates and then writes from offset 0 on the same descriptor, so the exclusive lock is
    // kept through every rewrite.
    if (::ftruncate(m_oturumFd, 0) == 0)
        (void)!::pwrite(m_oturumFd, icerik.constData(), size_t(icerik.size()), 0);
}

void PratikKilidi::kullaniciYaz(const QString &kullanici)
{
    oturumYaz(kullanici);
}

QStringList PratikKilidi::digerleri(const QString &klasor)
{
    const QString k = anahtar(klasor);
    QStringList l;
    const QStringList dosyalar = QDir(k).entryList({kOturumOneki + QLatin1Char('*')},
                                                   QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &ad : dosyalar) {
        const QString et = ad.mid(kOturumOneki.size());
        if (et == etiket())
            continue;
        const QString yol = QDir(k).filePath(ad);
        const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // If the shared lock is granted, no one holds the session file, so its owner is gone.
        // Closing the file drops that shared lock again.
        const bool canli = !kilitle(fd, LOCK_SH | LOCK_NB) && errno == EWOULDBLOCK;
        if (canli) {
            // Only the first 512 bytes of a session file are read.
            QByteArray b(512, '\0');
            const ssize_t n = ::pread(fd, b.data(), size_t(b.size()), 0);
            l << okunur(b.left(n > 0 ? int(n) : 0));
        }
        ::close(fd);
    }
    return l;
}

bool PratikKilidi::canliMi(const QString &klasor, const QString &et)
{
    if (et == etiket())
        return true;
    const int fd = ::open(QFile::encodeName(oturumDosyasi(anahtar(klasor), et)).constData(),
                          O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool canli = !kilitle(fd, LOCK_SH | LOCK_NB) && errno == EWOULDBLOCK;
    ::close(fd);
    return canli;
}

std::unique_ptr<PratikKilidi::Ozel> PratikKilidi::ozel(const QString &klasor, const QString &is)
{
    const QString k = anahtar(klasor);
    std::unique_ptr<Ozel> o(new Ozel);
    auto red = [&]() {
        return VeriHatasi(kYer, tr("%1 yapılamaz: muayenehane dosyaları şu anda %2 tarafından "
                                   "açık. Diğer bilgisayarlarda ve pencerelerde programı kapatıp "
                                   "yeniden deneyin.")
                                    .arg(is, kimlerMetni(k)));
    };
    // The gate keeps two copies from trying at once: only its holder may lower its shared
    // lock to try for the exclusive one, and take the shared one back at once when refused.
    o->m_kapi = ac(QDir(k).filePath(kKapi));
    if (o->m_kapi < 0 || !kilitle(o->m_kapi, LOCK_EX | LOCK_NB))
        throw red();
    {
        QMutexLocker kilit(&kayitKilidi());
        o->m_paylasilan = kayit().value(k).lock();
    }
    // This process's own descriptor is converted in place. flock gives up the shared lock before
    // it grants the exclusive one, so on a refusal the shared lock is taken back with a blocking
    // call before throwing. m_paylasilan is cleared so the destructor does not take it back a
    // second time.
    if (o->m_paylasilan) {
        const int fd = o->m_paylasilan->m_fd;
        kilitle(fd, LOCK_UN);
        if (!kilitle(fd, LOCK_EX | LOCK_NB)) {
            kilitle(fd, LOCK_SH);
            o->m_paylasilan.reset();
            throw red();
        }
    } else {
        // Without a lock of its own, this process opens a separate descriptor and asks for the
        // exclusive lock directly.
        o->m_fd = ac(kilitDosyasi(k));
        if (o->m_fd < 0 || !kilitle(o->m_fd, LOCK_EX | LOCK_NB))
            throw red();
    }
    return o;
}

PratikKilidi::Ozel::~Ozel()
{
    // The shared lock is restored before the gate closes, so no other copy can begin its own
    // attempt in between.
    if (m_paylasilan)
        kilitle(m_paylasilan->m_fd, LOCK_SH);
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_kapi >= 0)
        ::close(m_kapi);
}

} // namespace pedivo::data
