/*
 * Paints a cell's text as whole wrapped lines: the style draws the cell without its text, then the
 * text is laid out paragraph by paragraph at the cell's width and only as many lines as fit its
 * height are drawn, the last one ending in an ellipsis when more text remains. No line is cut
 * through at the bottom edge.
 */
#include "exam/ui/tamsatirtemsilcisi.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace pedivo::exam {

void TamSatirTemsilcisi::paint(QPainter *ressam, const QStyleOptionViewItem &secenek,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem s = secenek;
    initStyleOption(&s, index);
    const QString metin = s.text;
    // Without its text, drawControl paints only background, focus and selection.
    s.text.clear();
    const QWidget *w = s.widget;
    QStyle *stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &s, ressam, w); // background, focus, selection
    if (metin.isEmpty())
        return;

    const QRect alan =
        stil->subElementRect(QStyle::SE_ItemViewItemText, &s, w).adjusted(2, 1, -2, -1);
    const QFontMetricsF fm(s.font);
    const qreal satir = fm.lineSpacing();
    // E.g. a text area 39 pixels high with 16-pixel line spacing fits 2 lines; a cell lower than
    // one line still gets 1.
    const int sigan = std::max(1, int(alan.height() / satir));

    // The lines as the cell wraps them, paragraph by paragraph.
    QStringList satirlar;
    for (const QString &paragraf : metin.split(QLatin1Char('\n'))) {
        QTextLayout duzen(paragraf, s.font);
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        duzen.setTextOption(o);
        duzen.beginLayout();
        for (QTextLine l = duzen.createLine(); l.isValid(); l = duzen.createLine()) {
            l.setLineWidth(alan.width());
            satirlar << paragraf.mid(l.textStart(), l.textLength());
        }
        duzen.endLayout();
        if (paragraf.isEmpty())
            satirlar << QString();
        // One line past capacity is enough to know the text must end in an ellipsis, so later
        // paragraphs are not laid out.
        if (satirlar.size() > sigan)
            break;
    }
    const bool fazla = satirlar.size() > sigan;
    satirlar = satirlar.mid(0, sigan);
    // E.g. room for 2 lines and 3 found: the first 2 are kept and the second becomes its trimmed
    // text plus " …", elided on the right to the width.
    if (fazla && !satirlar.isEmpty())
        satirlar.last() = fm.elidedText(satirlar.last().trimmed() + QStringLiteral(" …"),
                                        Qt::ElideRight, alan.width());

    ressam->save();
    ressam->setFont(s.font);
    ressam->setPen(s.palette.color(s.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                    : QPalette::Text));
    // The clip keeps glyphs of the last line inside the cell's text area.
    ressam->setClipRect(alan);
    const Qt::Alignment yatay = s.displayAlignment & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < satirlar.size(); ++i) {
        const QRectF r(alan.left(), alan.top() + i * satir, alan.width(), satir);
        // Each line sits one line spacing below the previous one, top-aligned; trimming drops
        // spaces left at wrap points, and the model's horizontal alignment is kept.
        ressam->drawText(r, int(yatay | Qt::AlignTop), satirlar.at(i).trimmed());
    }
    ressam->restore();
}

} // namespace pedivo::exam
