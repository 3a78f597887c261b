#include "common/ui/ilkharfbuyutfiltresi.h"

#include "common/metin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pedivo::common {

IlkHarfBuyutFiltresi::IlkHarfBuyutFiltresi(QObject *parent) : QObject(parent) {}

namespace {

// The character left of where the typed text goes (the caret, or the start of the
// selection it replaces); empty at the start of the text.
QString solundakiKarakter(QObject *nesne)
{
    if (auto *satir = qobject_cast<QLineEdit *>(nesne)) {
        const int yer =
            satir->hasSelectedText() ? satir->selectionStart() : satir->cursorPosition();
        return yer > 0 ? QString(satir->text().at(yer - 1)) : QString();
    }
    if (auto *alan = qobject_cast<QPlainTextEdit *>(nesne)) {
        const int yer = alan->textCursor().selectionStart();
        return yer > 0 ? QString(alan->document()->characterAt(yer - 1)) : QString();
    }
    return QStringLiteral("x"); // another widget: leave its keys alone
}

} // namespace

bool IlkHarfBuyutFiltresi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() != QEvent::KeyPress)
        return false;
    auto *tus = static_cast<QKeyEvent *>(olay);
    if (tus->text().size() != 1 ||
        (tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar yazilan = tus->text().at(0);
    const QChar buyuk = ilkHarfBuyut(yazilan, solundakiKarakter(nesne));
    if (buyuk == yazilan)
        return false;
    // The box gets the same key with the capital as its text, so it inserts, replaces a
    // selection and records undo as for any typed key.
    QKeyEvent yerine(QEvent::KeyPress, tus->key(), tus->modifiers(), QString(buyuk),
                     tus->isAutoRepeat(), tus->count());
    QCoreApplication::sendEvent(nesne, &yerine);
    return true;
}

} // namespace pedivo::common
