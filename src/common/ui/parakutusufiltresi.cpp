#include "common/ui/parakutusufiltresi.h"

#include "common/para.h"
#include "common/tutar.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace pedivo::common {

ParaKutusuFiltresi::ParaKutusuFiltresi(QObject *parent) : QObject(parent) {}

namespace {

// The key as the money rule sees it; a null QChar for keys that type nothing.
QChar kuralTusu(const QKeyEvent *olay)
{
    switch (olay->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterTusu;
    case Qt::Key_Backspace:
        return kGeriSilTusu;
    default:
        if (olay->text().size() == 1 && olay->text().at(0).isPrint())
            return olay->text().at(0);
        return {};
    }
}

void ayrilirkenBicimle(QLineEdit *kutu, const QFocusEvent *olay)
{
    // A context menu or another window taking the focus is not leaving the box.
    if (olay->reason() == Qt::PopupFocusReason || olay->reason() == Qt::ActiveWindowFocusReason)
        return;
    // A text that is no amount stays as typed, and the action reading it reports it; an
    // empty box stays empty.
    if (kutu->text().isEmpty())
        return;
    if (const std::optional<Tutar> tutar = Tutar::oku(kutu->text()))
        kutu->setText(tutar->metin());
}

} // namespace

bool ParaKutusuFiltresi::eventFilter(QObject *nesne, QEvent *olay)
{
    auto *kutu = qobject_cast<QLineEdit *>(nesne);
    if (!kutu || kutu->isReadOnly())
        return false;
    if (olay->type() == QEvent::FocusOut) {
        ayrilirkenBicimle(kutu, static_cast<QFocusEvent *>(olay));
        return false;
    }
    if (olay->type() != QEvent::KeyPress)
        return false;
    auto *tusOlayi = static_cast<QKeyEvent *>(olay);
    if (tusOlayi->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QChar tus = kuralTusu(tusOlayi);
    if (tus.isNull())
        return false;

    const ParaTusKarari karar = odemeEditKeyPress(kutu->text(), kutu->cursorPosition(), tus);
    if (karar.yeniMetin) {
        kutu->setText(*karar.yeniMetin);
        kutu->setCursorPosition(karar.yeniImlec);
    }
    if (karar.sonrakiKontrol) {
        // Tab moves the focus along the window's tab order.
        QKeyEvent sekme(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(kutu, &sekme);
    }
    return karar.yut;
}

} // namespace pedivo::common
