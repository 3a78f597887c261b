/*
 * Catches Enter and Return on one table view and moves its current cell to the next visible column
 * in on-screen order. It swallows the key so focus stays in the grid. What happens past the row's
 * ends depends on the kind given at construction.
 */
#include "frontdesk/ui/izgaraenterfiltresi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace pedivo::frontdesk {

IzgaraEnterFiltresi::IzgaraEnterFiltresi(QTableView *izgara, Kip kip)
    : QObject(izgara), m_izgara(izgara), m_kip(kip)
{
    izgara->installEventFilter(this);
}

bool IzgaraEnterFiltresi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Other objects and other event types pass through untouched.
    if (nesne != m_izgara || olay->type() != QEvent::KeyPress)
        return false;
    auto *tus = static_cast<QKeyEvent *>(olay);
    if (tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter)
        return false;
    QAbstractItemModel *model = m_izgara->model();
    // An empty grid still swallows the key, so Enter never leaves it.
    if (!model || model->rowCount() == 0)
        return true;

    QList<int> sutunlar; // the columns shown, left to right
    for (int i = 0; i < model->columnCount(); ++i) {
        // logicalIndex maps a visual position to a model column, so moved or hidden columns follow
        // the screen rather than the model order.
        const int mantiksal = m_izgara->horizontalHeader()->logicalIndex(i);
        if (!m_izgara->isColumnHidden(mantiksal))
            sutunlar << mantiksal;
    }
    if (sutunlar.isEmpty())
        return true;

    const QModelIndex simdiki = m_izgara->currentIndex();
    int satir = simdiki.isValid() ? simdiki.row() : 0;
    // With no current cell, yer is -1, so a forward Enter lands on the first visible column of row
    // 0.
    int yer = simdiki.isValid() ? int(sutunlar.indexOf(simdiki.column())) : -1;
    const bool geri = m_kip == Kip::SatiraGec && (tus->modifiers() & Qt::ShiftModifier);
    if (geri) {
        if (--yer < 0) {
            if (satir > 0) {
                --satir;
                yer = int(sutunlar.size()) - 1;
            } else {
                // Shift+Enter on the first cell of the first row stays there.
                yer = 0;
            }
        }
    } else if (++yer >= sutunlar.size()) {
        yer = 0;
        // Example with three visible columns: on the last row at yer 2, SatiraGec resets yer to 0
        // and then back to 2, so the cell stays put. SatirdaKal keeps yer at 0 on the same row.
        if (m_kip == Kip::SatiraGec) {
            if (satir + 1 < model->rowCount())
                ++satir;
            else
                yer = int(sutunlar.size()) - 1; // the last cell stays current
        }
    }
    m_izgara->setCurrentIndex(model->index(satir, sutunlar.at(yer)));
    return true;
}

} // namespace pedivo::frontdesk
