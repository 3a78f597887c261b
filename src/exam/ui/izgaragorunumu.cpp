/*
 * A QTableView for editing lines. Return and Enter move to the next visible cell, or the previous
 * one with Shift, both in the view and inside an open editor. Leaving a row can be refused by a
 * callback, after which the current cell is moved back to the pending row and geriDonuldu is
 * emitted. The delegate gives each column either a combo box of the view's secenekler or a line
 * edit limited by uzunluk.
 */
#include "exam/ui/izgaragorunumu.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace pedivo::exam {

IzgaraGorunumu::IzgaraGorunumu(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new IzgaraTemsilcisi(this));
    // Editing starts on a typed key, a double click, the edit key or a click on the already
    // selected cell. Tab does not move between cells.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
}

// Finds the open editor by walking up from the focus widget to the viewport's direct child, then
// commits and closes it. Nothing happens outside EditingState, or when focus is not inside the
// viewport.
void IzgaraGorunumu::duzenlemeyiBitir()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Connects to the current selectionModel(), so it needs the model to be set first.
void IzgaraGorunumu::setSatirdanCikis(std::function<bool(int)> satirdanCikildi,
                                      std::function<int()> bekleyenSatir)
{
    m_satirdanCikildi = std::move(satirdanCikildi);
    m_bekleyenSatir = std::move(bekleyenSatir);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdi, const QModelIndex &onceki) {
                // Ignored while moving back, when there was no previous cell, and when only the
                // column changed.
                if (m_geriDonuluyor || !onceki.isValid() || simdi.row() == onceki.row())
                    return;
                // The callback gets the row being left; true lets the move stand.
                if (m_satirdanCikildi(onceki.row()))
                    return;
                // Otherwise the pending row is taken now, and the move back runs on the next
                // event-loop pass, outside this currentRowChanged handler.
                const int satir = m_bekleyenSatir();
                const int sutun = onceki.column();
                QTimer::singleShot(0, this, [this, satir, sutun] {
                    // The row is checked again at that point. A negative pending row, or one past
                    // the rows of the model as it then is, means nothing is done.
                    if (!model() || satir < 0 || satir >= model()->rowCount())
                        return;
                    // The flag keeps the handler above from treating the move back as another row
                    // exit.
                    m_geriDonuluyor = true;
                    setCurrentIndex(model()->index(satir, sutun));
                    m_geriDonuluyor = false;
                    emit geriDonuldu();
                });
            });
}

void IzgaraGorunumu::ilerle(bool geri)
{
    if (!model())
        return;
    const int satirlar = model()->rowCount();
    const int sutunlar = model()->columnCount();
    QModelIndex simdi = currentIndex();
    // With no current cell, the first Return goes to (0,0).
    if (satirlar == 0 || sutunlar == 0)
        return;
    if (!simdi.isValid()) {
        setCurrentIndex(model()->index(0, 0));
        return;
    }
    // Visible columns only, in their order.
    QList<int> gorunen;
    for (int i = 0; i < sutunlar; ++i)
        if (!isColumnHidden(i))
            gorunen << i;
    int satir = simdi.row();
    // A current cell in a hidden column gives -1, so forward lands on the first visible column of
    // the same row.
    int yer = int(gorunen.indexOf(simdi.column()));
    if (geri) {
        if (--yer < 0) {
            // Back from the first cell of row 0 does nothing.
            if (satir == 0)
                return;
            --satir;
            yer = int(gorunen.size()) - 1;
        }
    } else if (++yer >= gorunen.size()) {
        if (satir + 1 >= satirlar) {
            // Forward from the last cell of the last row moves nowhere and emits sonaGelindi.
            emit sonaGelindi();
            return;
        }
        ++satir;
        yer = 0;
    }
    setCurrentIndex(model()->index(satir, gorunen.at(yer)));
}

void IzgaraGorunumu::keyPressEvent(QKeyEvent *olay)
{
    // Return and Enter never reach QTableView, so they only move the cell.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        ilerle(olay->modifiers() & Qt::ShiftModifier);
        return;
    }
    QTableView::keyPressEvent(olay);
}

IzgaraTemsilcisi::IzgaraTemsilcisi(IzgaraGorunumu *izgara)
    : QStyledItemDelegate(izgara), m_izgara(izgara)
{
}

QWidget *IzgaraTemsilcisi::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // A column with choices gets a combo box whose first item is empty, so a cell can be cleared.
    // Other columns get the default editor, with its length capped when uzunluk is positive.
    const QStringList secenekler = m_izgara->secenekler(index.column());
    if (!secenekler.isEmpty()) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("secimKutusu"));
        c->addItem(QString());
        c->addItems(secenekler);
        c->setFrame(false);
        return c;
    }
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *k = qobject_cast<QLineEdit *>(w)) {
        if (const int n = m_izgara->uzunluk(index.column()); n > 0)
            k->setMaxLength(n);
    }
    return w;
}

void IzgaraTemsilcisi::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const QString v = index.data(Qt::EditRole).toString();
        // Qt::MatchFixedString ignores case. A value not among the choices is added as an extra
        // item and selected; an empty value selects the empty first item.
        int i = c->findText(v, Qt::MatchFixedString);
        if (i < 0 && !v.isEmpty()) {
            c->addItem(v);
            i = c->count() - 1;
        }
        c->setCurrentIndex(qMax(0, i));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void IzgaraTemsilcisi::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // setData is called only when the text differs from the model's, so closing an unchanged
        // editor writes nothing.
        if (c->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, c->currentText(), Qt::EditRole);
        return;
    }
    if (auto *k = qobject_cast<QLineEdit *>(editor)) {
        if (k->text() != index.data(Qt::EditRole).toString())
            model->setData(index, k->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool IzgaraTemsilcisi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        // Return or Enter inside an editor first commits, then closes the editor, then moves with
        // ilerle. The key is consumed, so the editor never handles it.
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            auto *editor = qobject_cast<QWidget *>(nesne);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_izgara->ilerle(tus->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(nesne, olay);
}

} // namespace pedivo::exam
