#pragma once
// A window that sends the user to another window waits, disabled, until that window gives
// control back. The window waited for keeps the list of those waiting and releases them when it
// is hidden, whichever way it closes; a waiting window that is gone meanwhile is skipped.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace pedivo::common {

class BekleyenPencereler {
public:
    BekleyenPencereler() = default;
    BekleyenPencereler(const BekleyenPencereler &) = delete;
    BekleyenPencereler &operator=(const BekleyenPencereler &) = delete;
    ~BekleyenPencereler() { birak(); }

    // Disables `bekleyen` until birak(). A null window is ignored.
    void ekle(QWidget *bekleyen)
    {
        if (!bekleyen)
            return;
        bekleyen->setEnabled(false);
        if (!m_pencereler.contains(bekleyen))
            m_pencereler.append(bekleyen);
    }

    // Re-enables every waiting window.
    void birak()
    {
        const auto l = std::exchange(m_pencereler, {});
        for (const QPointer<QWidget> &w : l)
            if (w)
                w->setEnabled(true);
    }

    bool bos() const { return m_pencereler.isEmpty(); }

private:
    QList<QPointer<QWidget>> m_pencereler;
};

} // namespace pedivo::common
