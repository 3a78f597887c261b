#pragma once
// Grid cells with wrapped text that show whole lines only: a line that does not fit the row's
// height is left out instead of being cut through the middle, and "…" marks that more follows.

#include <QStyledItemDelegate>

namespace pedivo::exam {

class TamSatirTemsilcisi : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *ressam, const QStyleOptionViewItem &secenek,
               const QModelIndex &index) const override;
};

} // namespace pedivo::exam
