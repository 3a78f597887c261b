/*
 * Keeps remembered login passwords in the desktop keychain through QtKeychain. Each call first
 * checks, once per object, whether the session D-Bus offers a Secret Service or KWallet. It then
 * runs one read, write or delete job to its end, under a fixed service name, with a key made of
 * the practice folder and the account.
 */
#include "app/sifrekasasi.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace pedivo::app {

namespace {

const QString kServis = QStringLiteral("Vexalo Pedivo");

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::SifreKasasi", s);
}

// Runs a keychain job to its end (the jobs answer through the event loop).
bool bekle(QKeychain::Job &is)
{
    QEventLoop dongu;
    QObject::connect(&is, &QKeychain::Job::finished, &dongu, &QEventLoop::quit);
    // If the job has not finished after 15000 ms the loop stops anyway, and the job's error at
    // that moment decides the result.
    QTimer::singleShot(15000, &dongu, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    is.setAutoDelete(false);
    // QtKeychain may not fall back to storing the password outside a keychain.
    is.setInsecureFallback(false);
    is.start();
    dongu.exec();
    return is.error() == QKeychain::NoError;
}

} // namespace

MasaustuSifreKasasi::MasaustuSifreKasasi(QString pratikKlasoru) : m_klasor(std::move(pratikKlasoru))
{
}

QString MasaustuSifreKasasi::anahtar(const QString &hesap) const
{
    // The folder /home/a/pratik and the account ayse give "/home/a/pratik|ayse", so one user name
    // in two practices gets two entries.
    return m_klasor + QLatin1Char('|') + hesap;
}

bool MasaustuSifreKasasi::kullanilabilir(QString *neden)
{
    // The D-Bus probe runs only on the first call; later calls reuse m_durum.
    if (m_durum < 0) {
        bool var = false;
        QDBusConnection oturum = QDBusConnection::sessionBus();
        if (oturum.isConnected() && oturum.interface()) {
            const QStringList servisler = {QStringLiteral("org.freedesktop.secrets"),
                                           QStringLiteral("org.kde.kwalletd5"),
                                           QStringLiteral("org.kde.kwalletd6")};
            const QStringList etkinlesebilir =
                oturum.interface()->activatableServiceNames().value();
            // A service counts whether it is running now or can be started on demand.
            for (const QString &s : servisler)
                if (oturum.interface()->isServiceRegistered(s).value() ||
                    etkinlesebilir.contains(s))
                    var = true;
        }
        m_durum = var ? 1 : 0;
    }
    if (m_durum == 0 && neden)
        *neden = tr("Bu masaüstünde şifre saklayan bir anahtarlık (keychain) çalışmıyor; şifre "
                    "güvenle saklanamayacağı için hatırlanmaz. Yalnız kullanıcı adı hatırlanır.");
    return m_durum == 1;
}

QString MasaustuSifreKasasi::oku(const QString &hesap)
{
    if (!kullanilabilir())
        return {};
    QKeychain::ReadPasswordJob is(kServis);
    is.setKey(anahtar(hesap));
    // Any job error, a missing entry included, reads as an empty password.
    return bekle(is) ? is.textData() : QString();
}

bool MasaustuSifreKasasi::yaz(const QString &hesap, const QString &sifre)
{
    if (!kullanilabilir())
        return false;
    QKeychain::WritePasswordJob is(kServis);
    is.setKey(anahtar(hesap));
    is.setTextData(sifre);
    return bekle(is);
}

void MasaustuSifreKasasi::sil(const QString &hesap)
{
    if (!kullanilabilir())
        return;
    QKeychain::DeletePasswordJob is(kServis);
    is.setKey(anahtar(hesap));
    bekle(is);
}

} // namespace pedivo::app
