/*
 * Drives the window that lists, adds, renames and deletes the reasons kept in KasaNedenDeposu.
 * Yenile rebuilds the one-column grid from the store, and runs again whenever the store emits
 * degisti. Each cell keeps the reason's id in UserRole and the name it was loaded with in
 * UserRole+1. A rename therefore sends the store the id, the old name and the new text. While
 * Yenile fills the grid, m_dolduruluyor stops the grid's itemChanged signal from being treated as
 * a rename.
 */
#include "cash/ui/tnakitnedenf.h"

#include "cash/kasanedendeposu.h"
#include "common/mesajlar.h"
#include "data/veritabanihatasi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pedivo::cash {

TnakitnedenF::TnakitnedenF(KasaNedenDeposu &nedenler, common::Mesajlar &mesajlar, QWidget *parent)
    : QWidget(parent, Qt::Window), m_nedenler(nedenler), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("TnakitnedenF"));
    setWindowTitle(tr("Vexalo Pedivo - Nakit İşlem Türü"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(tr("İşlem Türü"), this));
    nedenEdit = new QLineEdit(this);
    nedenEdit->setObjectName(QStringLiteral("nedenEdit"));
    // Typing is limited to the store's longest allowed name.
    nedenEdit->setMaxLength(KasaNedenDeposu::kEnUzun);
    h->addWidget(nedenEdit, 1);
    saklaBut = new QPushButton(tr("SAKLA"), this);
    saklaBut->setObjectName(QStringLiteral("saklaBut"));
    h->addWidget(saklaBut);
    v->addLayout(h);
    nedenGrid = new QTableWidget(0, 1, this);
    nedenGrid->setObjectName(QStringLiteral("nedenGrid"));
    nedenGrid->setHorizontalHeaderLabels({tr("Kasa İşlem Türleri")});
    nedenGrid->setColumnWidth(0, 300);
    nedenGrid->horizontalHeader()->setStretchLastSection(true);
    nedenGrid->verticalHeader()->hide();
    nedenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    nedenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid starts read-only; only kaydiDuzeltClick turns editing on.
    nedenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nedenGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    duzeltEylemi = new QAction(tr("Kaydı Düzelt"), nedenGrid);
    duzeltEylemi->setObjectName(QStringLiteral("kaydiDuzeltItem"));
    duzeltEylemi->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    silEylemi = new QAction(tr("Kaydı Sil"), nedenGrid);
    silEylemi->setObjectName(QStringLiteral("kaydiSilItem"));
    silEylemi->setShortcut(QKeySequence(Qt::Key_Delete));
    // Both actions act only while the grid has focus, so Delete in the name box does not delete a
    // reason.
    for (QAction *a : {duzeltEylemi, silEylemi}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        nedenGrid->addAction(a);
    }
    v->addWidget(nedenGrid, 1);
    resize(380, 420);

    connect(saklaBut, &QPushButton::clicked, this, &TnakitnedenF::saklaButClick);
    connect(nedenEdit, &QLineEdit::returnPressed, this, &TnakitnedenF::saklaButClick);
    connect(duzeltEylemi, &QAction::triggered, this, &TnakitnedenF::kaydiDuzeltClick);
    connect(silEylemi, &QAction::triggered, this, &TnakitnedenF::kaydiSilClick);
    // Any edit committed in a cell is handed to duzeltildi with that cell's row.
    connect(nedenGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *i) { duzeltildi(i->row()); });
    connect(&m_nedenler, &KasaNedenDeposu::degisti, this, &TnakitnedenF::Yenile);
}

void TnakitnedenF::ac()
{
    Yenile();
    show();
    raise();
    activateWindow();
}

void TnakitnedenF::Yenile()
{
    m_dolduruluyor = true;
    // The current row is kept and clamped after refilling. Row 5 with 3 reasons becomes row 2, and
    // -1 becomes 0.
    const int satir = nedenGrid->currentRow();
    nedenGrid->setRowCount(0);
    data::dene(m_mesajlar, [&] {
        for (const KasaNedeni &n : m_nedenler.liste()) {
            const int r = nedenGrid->rowCount();
            nedenGrid->insertRow(r);
            auto *i = new QTableWidgetItem(n.ad);
            // The id identifies the reason for renaming and deleting. The loaded name is kept so
            // the store receives the old name alongside the edited text.
            i->setData(Qt::UserRole, n.id);
            i->setData(Qt::UserRole + 1, n.ad);
            nedenGrid->setItem(r, 0, i);
        }
    });
    if (nedenGrid->rowCount() > 0)
        nedenGrid->setCurrentCell(qBound(0, satir, nedenGrid->rowCount() - 1), 0);
    m_dolduruluyor = false;
}

void TnakitnedenF::saklaButClick()
{
    // A blank or whitespace-only name is ignored without any message.
    if (nedenEdit->text().trimmed().isEmpty())
        return;
    try {
        const auto s = m_nedenler.ekle(nedenEdit->text());
        // A refused name is shown as a warning, and the text stays in the box to be corrected.
        if (!s.yazildi) {
            m_mesajlar.uyari(s.mesaj);
            return;
        }
        // The grid is not refilled here; that is left to the store's degisti connection.
        nedenEdit->clear();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void TnakitnedenF::kaydiDuzeltClick()
{
    // Editing stays enabled after this call, so later double clicks or key presses also edit
    // cells.
    nedenGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    if (auto *i = nedenGrid->currentItem())
        nedenGrid->editItem(i);
}

void TnakitnedenF::duzeltildi(int satir)
{
    // Ignores the itemChanged signals produced while Yenile inserts rows.
    if (m_dolduruluyor)
        return;
    QTableWidgetItem *i = nedenGrid->item(satir, 0);
    if (!i)
        return;
    data::dene(m_mesajlar, [&] {
        const auto s = m_nedenler.yenidenAdlandir(i->data(Qt::UserRole).toInt(),
                                                  i->data(Qt::UserRole + 1).toString(), i->text());
        if (!s.yazildi)
            m_mesajlar.uyari(s.mesaj);
    });
    // The grid is always reloaded from the store afterwards. A refused rename therefore shows the
    // stored name again, and a successful one refreshes the saved old name.
    Yenile();
}

void TnakitnedenF::kaydiSilClick()
{
    QTableWidgetItem *i = nedenGrid->currentItem();
    if (!i)
        return;
    // Deletion goes ahead only on an explicit "Evet". Any other answer leaves the reason in place.
    if (m_mesajlar.sor(tr("Kaydı silmek istediğinize eminmisiniz?"), common::Dugmeler::EvetHayir,
                       common::Simge::Soru, tr("Vexalo Günlük Kasa Takip")) != common::Cevap::Evet)
        return;
    data::dene(m_mesajlar, [&] { m_nedenler.sil(i->data(Qt::UserRole).toInt()); });
}

} // namespace pedivo::cash
