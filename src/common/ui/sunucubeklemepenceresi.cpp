/*
 * Runs a modal wait dialog inside a nested event loop until a condition supplied by the caller
 * holds. The static bekle builds the window on its own stack, checks bitti every 50 ms through a
 * timer that also updates the elapsed seconds, and quits the loop once bitti returns true. İptal
 * only disables itself, changes the text and calls iptal, so the loop still ends through bitti.
 * While the loop runs, an application-wide event filter drops the timer events of other objects
 * and socket notifiers are left out, so both resume once the loop returns and the filter is
 * removed.
 */
#include "common/ui/sunucubeklemepenceresi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pedivo::common {

SunucuBeklemePenceresi::SunucuBeklemePenceresi(const QString &metin, QWidget *ebeveyn)
    : QDialog(ebeveyn, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("sunucuBeklemeF"));
    setWindowTitle(tr("Vexalo Pedivo"));
    setWindowModality(Qt::ApplicationModal);
    m_metin = new QLabel(metin, this);
    m_metin->setObjectName(QStringLiteral("beklemeMetni"));
    m_sure = new QLabel(this);
    m_sure->setObjectName(QStringLiteral("beklemeSuresi"));
    m_iptalBut = new QPushButton(tr("İptal"), this);
    m_iptalBut->setObjectName(QStringLiteral("iptalBut"));
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(m_metin);
    duzen->addWidget(m_sure);
    duzen->addWidget(m_iptalBut, 0, Qt::AlignRight);
    setMinimumWidth(380);
}

void SunucuBeklemePenceresi::bekle(const QString &metin, const std::function<bool()> &bitti,
                                   const std::function<void()> &iptal, QWidget *ebeveyn)
{
    // When the work has already finished, no window is built and no loop runs.
    if (bitti())
        return;
    // With no parent given, the active window becomes the parent; this may be null when no window
    // is active.
    SunucuBeklemePenceresi p(metin, ebeveyn ? ebeveyn : QApplication::activeWindow());
    QEventLoop dongu;
    QElapsedTimer sure;
    sure.start();
    QTimer yokla(&p);
    yokla.setInterval(50);
    connect(&yokla, &QTimer::timeout, &p, [&] {
        // Integer division: 1999 ms shows as 1 second.
        p.m_sure->setText(tr("%1 saniyedir bekleniyor.").arg(sure.elapsed() / 1000));
        if (bitti())
            dongu.quit();
    });
    connect(p.m_iptalBut, &QPushButton::clicked, &p, [&] {
        p.m_iptalBut->setEnabled(false);
        p.m_metin->setText(tr("Sunucudan işlemi durdurması istendi; yanıtı bekleniyor..."));
        iptal();
    });
    p.m_sure->setText(tr("%1 saniyedir bekleniyor.").arg(0));
    // The filter is installed before the loop starts and removed only after it returns, so it
    // covers the whole wait.
    qApp->installEventFilter(&p);
    p.show();
    yokla.start();
    // The program's sockets wait too (the change listener's): they are read afterwards.
    dongu.exec(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&p);
}

bool SunucuBeklemePenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Timers of everything but this window fire again once it is closed.
    if (olay->type() == QEvent::Timer) {
        for (QObject *o = nesne; o; o = o->parent())
            if (o == this)
                return false;
        // Timer events of objects outside this window's parent chain are dropped. The poll timer
        // has the window as its parent, so it still gets through.
        return true;
    }
    return false;
}

void SunucuBeklemePenceresi::closeEvent(QCloseEvent *olay)
{
    // Ignoring the close request, together with the empty reject, keeps the window open until
    // bekle returns and destroys it.
    olay->ignore();
}

} // namespace pedivo::common
