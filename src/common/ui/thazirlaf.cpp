/*
 * A small fixed-size wait strip, shown and hidden around long blocking work. goster sets the
 * title, centres the strip only when it is not already visible, and processes pending non-input
 * events before it returns. Any key, click or button press hides it.
 */
#include "common/ui/thazirlaf.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pedivo::common {

ThazirlaF::ThazirlaF(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("hazirlaF"));
    setWindowTitle(tasarimBasligi());
    // With zero margins and an Expanding size policy, the button fills the whole 557x52 client
    // area.
    setFixedSize(557, 52);

    m_kapatBut = new QPushButton(tr("KAPAT"), this);
    m_kapatBut->setObjectName(QStringLiteral("kapatBut"));
    m_kapatBut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // goster gives the button focus, so key presses go to the button rather than to keyPressEvent;
    // the filter catches them so that they hide the window.
    m_kapatBut->installEventFilter(this);
    connect(m_kapatBut, &QPushButton::clicked, this, &ThazirlaF::gizle);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_kapatBut);
}

QString ThazirlaF::tasarimBasligi()
{
    return tr("BEKLEYİN DOSYALAR HAZIRLANIYOR...");
}

void ThazirlaF::goster(const QString &metin)
{
    setWindowTitle(metin.isEmpty() ? tasarimBasligi() : metin);
    // Centring happens only when the window is hidden, so changing the title while it is shown
    // does not move it.
    if (!isVisible()) {
        // The parent's screen is used when there is a parent, so on several monitors the strip
        // appears over the parent.
        const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen();
        if (ekran)
            move(ekran->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    m_kapatBut->setFocus();
    // The caller blocks the event loop next: paint now, but take no clicks or keys meant for
    // other windows while it works.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ThazirlaF::keyPressEvent(QKeyEvent *olay)
{
    olay->accept();
    gizle();
}

void ThazirlaF::mousePressEvent(QMouseEvent *olay)
{
    // The base handler runs first, then the window hides.
    QWidget::mousePressEvent(olay);
    gizle();
}

bool ThazirlaF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == m_kapatBut && olay->type() == QEvent::KeyPress) {
        gizle();
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::common
