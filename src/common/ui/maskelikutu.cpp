#include "common/ui/maskelikutu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace pedivo::common {

namespace {

// The positions of the displayed text that take input, and the blank character, read from the
// mask as Qt understands it.
struct MaskeBilgisi {
    QList<int> girisKonumlari;
    QChar bos = QLatin1Char(' ');
};

MaskeBilgisi maskeyiCoz(const QString &maske)
{
    MaskeBilgisi b;
    QString govde = maske;
    const qsizetype ayrac = maske.lastIndexOf(QLatin1Char(';'));
    if (ayrac >= 0 && ayrac == maske.size() - 2) {
        b.bos = maske.back();
        govde = maske.left(ayrac);
    }
    static const QString girisler = QStringLiteral("AaNnXx90Dd#HhBb");
    int konum = 0;
    for (qsizetype i = 0; i < govde.size(); ++i) {
        const QChar c = govde.at(i);
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped literal
            ++konum;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))
            continue; // case switches take no position
        if (girisler.contains(c))
            b.girisKonumlari << konum;
        ++konum;
    }
    return b;
}

} // namespace

MaskeliKutuFiltresi::MaskeliKutuFiltresi(QLineEdit *kutu) : QObject(kutu), m_kutu(kutu)
{
    kutu->installEventFilter(this);
}

int MaskeliKutuFiltresi::ilkBosKonum(const QLineEdit *kutu)
{
    if (kutu->inputMask().isEmpty())
        return -1;
    const MaskeBilgisi b = maskeyiCoz(kutu->inputMask());
    const QString gorunen = kutu->displayText();
    for (int k : b.girisKonumlari)
        if (k < gorunen.size() && gorunen.at(k) == b.bos)
            return k;
    return -1;
}

void MaskeliKutuFiltresi::imleciDuzelt(bool yazarken)
{
    if (m_kutu->hasSelectedText())
        return;
    const MaskeBilgisi b = maskeyiCoz(m_kutu->inputMask());
    const QString gorunen = m_kutu->displayText();
    const int imlec = m_kutu->cursorPosition();
    int ilkBos = -1;
    bool imlectenSonraBos = false;
    bool bos = true; // nothing typed yet
    for (int k : b.girisKonumlari) {
        if (k >= gorunen.size())
            break;
        if (gorunen.at(k) == b.bos) {
            if (ilkBos < 0)
                ilkBos = k;
            if (k >= imlec)
                imlectenSonraBos = true;
        } else {
            bos = false;
        }
    }
    if (ilkBos < 0 || imlec <= ilkBos)
        return;
    // Typing: only where the key would otherwise be dropped, so that a part skipped on purpose
    // stays skipped. A click or the focus: only into an empty box.
    if (yazarken ? !imlectenSonraBos : bos)
        m_kutu->setCursorPosition(ilkBos);
}

bool MaskeliKutuFiltresi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne != m_kutu)
        return false;
    switch (olay->type()) {
    case QEvent::MouseButtonRelease:
        imleciDuzelt(false);
        break;
    case QEvent::FocusIn:
        // The line edit places its cursor after the focus event; correct it afterwards.
        QTimer::singleShot(0, this, [this] { imleciDuzelt(false); });
        break;
    case QEvent::KeyPress: {
        const auto *t = static_cast<QKeyEvent *>(olay);
        if (!t->text().isEmpty() && t->text().at(0).isPrint() &&
            !(t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            imleciDuzelt(true);
        break;
    }
    default:
        break;
    }
    return false;
}

void maskeUygula(QLineEdit *kutu, const QString &maske)
{
    kutu->setInputMask(maske);
    if (!kutu->findChild<MaskeliKutuFiltresi *>(QString(), Qt::FindDirectChildrenOnly))
        new MaskeliKutuFiltresi(kutu);
    // Wide enough for the whole mask, so that "(212) 555 02 02" never loses its first places.
    const int genislik =
        kutu->fontMetrics().horizontalAdvance(kutu->displayText() + QStringLiteral("00")) + 12;
    kutu->setMinimumWidth(std::max(kutu->minimumWidth(), genislik));
}

} // namespace pedivo::common
