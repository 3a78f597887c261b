/*
 * Builds the history panel: a bar of a bold title, four buttons and three widening boxes over a
 * read-only table on the MuayeneGecmisi model with single-cell selection. One event filter serves
 * three kinds of object: the table's viewport, where pointer moves refresh the tooltip through
 * detay and tooltip events show that text instead of the hovered cell's; the table itself, where
 * focus loss shortens the tooltip time and Enter moves along the row; and the checkboxes, whose
 * focus loss re-applies genislet. Header clicks and current-row changes go out as siralamaIstendi
 * and seciliSatirDegisti; the public buttons are connected by the owner.
 */
#include "exam/ui/muayenegecmisipaneli.h"

#include "exam/ui/tamsatirtemsilcisi.h"

#include "exam/muayenegecmisi.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace pedivo::exam {

namespace {
// detay raises the tooltip time to this when it finds a text; the table's focus loss drops it back
// to kKisaIpucu.
constexpr int kUzunIpucu = 30000; // ms, while the pointer is over the list
constexpr int kKisaIpucu = 5000;  // after the focus has left it
} // namespace

MuayeneGecmisiPaneli::MuayeneGecmisiPaneli(MuayeneGecmisi *model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("gecmisPaneli"));
    auto *baslik = new QLabel(tr("Eski Muayeneler Listesi"), this);
    baslik->setObjectName(QStringLiteral("gecmisBaslik"));
    baslik->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        return b;
    };
    listeYazdir1But = dugme(tr("Yazdır 1"), QStringLiteral("listeYazdir1But"));
    listeYazdir2But = dugme(tr("Yazdır 2"), QStringLiteral("listeYazdir2But"));
    buSatiriDuzeltBut = dugme(tr("Bu Satırı Düzelt"), QStringLiteral("buSatiriDuzeltBut"));
    buSatiriSilBut = dugme(tr("Bu Satırı Sil"), QStringLiteral("buSatiriSilBut"));
    auto kutu = [this](const QString &metin, const QString &ad) {
        auto *c = new QCheckBox(metin, this);
        c->setObjectName(ad);
        return c;
    };
    genisletCheck = kutu(tr("Genişlet"), QStringLiteral("genisletCheck"));
    dahaGenisletCheck = kutu(tr("Daha Genişlet"), QStringLiteral("dahaGenisletCheck"));
    cokDahaGenisletCheck = kutu(tr("Çok Daha Genişlet"), QStringLiteral("cokDahaGenisletCheck"));

    auto *cubuk = new QHBoxLayout;
    cubuk->addWidget(baslik);
    cubuk->addSpacing(12);
    for (QWidget *w : std::initializer_list<QWidget *>{
             listeYazdir1But, listeYazdir2But, buSatiriDuzeltBut, buSatiriSilBut, genisletCheck,
             dahaGenisletCheck, cokDahaGenisletCheck})
        cubuk->addWidget(w);
    cubuk->addStretch(1);

    gecmisGrid = new QTableView(this);
    gecmisGrid->setObjectName(QStringLiteral("gecmisGrid"));
    gecmisGrid->setModel(m_model);
    // Cells are never edited here; Enter is taken by the event filter instead.
    gecmisGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gecmisGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    gecmisGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    gecmisGrid->setWordWrap(true);
    // Wrapped texts show whole lines only, however high the rows are set.
    gecmisGrid->setItemDelegate(new TamSatirTemsilcisi(gecmisGrid));
    gecmisGrid->setTextElideMode(Qt::ElideNone);
    gecmisGrid->horizontalHeader()->setFixedHeight(20);
    gecmisGrid->horizontalHeader()->setHighlightSections(false);
    gecmisGrid->horizontalHeader()->setSectionsClickable(true);
    // Column 0 of the grid is the row marker at the left.
    QHeaderView *satirlar = gecmisGrid->verticalHeader();
    satirlar->setFixedWidth(12);
    satirlar->setMinimumSectionSize(10);
    // Users cannot drag row heights; they change only through the default size that genislet sets.
    satirlar->setSectionResizeMode(QHeaderView::Fixed);
    satirlar->setDefaultSectionSize(kIlkYukseklik);
    // Column widths come from the model's static genislik, for all SutunSayisi columns.
    for (int i = 0; i < MuayeneGecmisi::SutunSayisi; ++i)
        gecmisGrid->setColumnWidth(i, MuayeneGecmisi::genislik(i));
    gecmisGrid->setToolTipDuration(kKisaIpucu);
    // Mouse tracking makes MouseMove arrive without a button held, so detay runs on every move
    // over the list.
    gecmisGrid->viewport()->setMouseTracking(true);
    gecmisGrid->viewport()->installEventFilter(this);
    gecmisGrid->installEventFilter(this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addLayout(cubuk);
    v->addWidget(gecmisGrid, 1);

    for (QCheckBox *c : {genisletCheck, dahaGenisletCheck, cokDahaGenisletCheck}) {
        // clicked fires only on the user's click, not on the setChecked calls in genislet, so
        // clearing the other two boxes does not recurse.
        connect(c, &QCheckBox::clicked, this, [this, c] { genislet(c); });
        c->installEventFilter(this);
    }
    connect(gecmisGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MuayeneGecmisiPaneli::siralamaIstendi);
    connect(gecmisGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { emit seciliSatirDegisti(i.isValid() ? i.row() : -1); });
}

int MuayeneGecmisiPaneli::satirYuksekligi() const
{
    // The default row size is the last one genislet set, or kIlkYukseklik (20) before any box was
    // used.
    return gecmisGrid->verticalHeader()->defaultSectionSize();
}

int MuayeneGecmisiPaneli::seciliSatir() const
{
    const QModelIndex i = gecmisGrid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void MuayeneGecmisiPaneli::satirSec(int satir)
{
    // Out of range, e.g. -1 or rowCount(), clears the cursor instead.
    if (satir < 0 || satir >= m_model->rowCount()) {
        gecmisGrid->setCurrentIndex({});
        return;
    }
    const QModelIndex simdiki = gecmisGrid->currentIndex();
    // The current column is kept: from cell (3, 5), satirSec(7) goes to (7, 5); with no current
    // cell it goes to column 0.
    gecmisGrid->setCurrentIndex(m_model->index(satir, simdiki.isValid() ? simdiki.column() : 0));
}

// Each box, clicked or left: ticked, it clears the other two and sets its row height;
// cleared, the rows become narrow.
void MuayeneGecmisiPaneli::genislet(QCheckBox *kutu)
{
    int yukseklik = kDar;
    if (kutu->isChecked()) {
        for (QCheckBox *c : {genisletCheck, dahaGenisletCheck, cokDahaGenisletCheck})
            if (c != kutu)
                c->setChecked(false);
        // Ticked boxes give 41, 61 or 81 pixels; an unticked one leaves kDar (17).
        yukseklik = kutu == genisletCheck ? 41 : kutu == dahaGenisletCheck ? 61 : 81;
    }
    // Every row takes the new height because none is sized on its own.
    gecmisGrid->verticalHeader()->setDefaultSectionSize(yukseklik);
}

void MuayeneGecmisiPaneli::detay()
{
    // Cleared first, so no current cell or an empty model text leaves no tooltip; the duration is
    // raised only when a text is set.
    gecmisGrid->setToolTip(QString());
    const QModelIndex i = gecmisGrid->currentIndex();
    const QString metin = i.isValid() ? m_model->ipucu(i.row(), i.column()) : QString();
    if (!metin.isEmpty()) {
        gecmisGrid->setToolTip(metin);
        gecmisGrid->setToolTipDuration(kUzunIpucu);
    }
}

bool MuayeneGecmisiPaneli::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == gecmisGrid->viewport()) {
        if (olay->type() == QEvent::MouseMove) {
            detay();
        } else if (olay->type() == QEvent::ToolTip) {
            // The tooltip is the list's own (the current cell's text), not the hovered cell's.
            const auto *h = static_cast<QHelpEvent *>(olay);
            // Returning true below keeps the view from looking up a per-cell tooltip; an empty
            // list tooltip hides one already shown.
            if (gecmisGrid->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(h->globalPos(), gecmisGrid->toolTip(), gecmisGrid->viewport(),
                                   {}, gecmisGrid->toolTipDuration());
            return true;
        }
    } else if (nesne == gecmisGrid) {
        if (olay->type() == QEvent::FocusOut) {
            gecmisGrid->setToolTipDuration(kKisaIpucu);
        } else if (olay->type() == QEvent::KeyPress) {
            // Enter: the next column of the row, from the last back to the first.
            const int tus = static_cast<QKeyEvent *>(olay)->key();
            if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
                const QModelIndex i = gecmisGrid->currentIndex();
                if (i.isValid())
                    gecmisGrid->setCurrentIndex(
                        m_model->index(i.row(), (i.column() + 1) % m_model->columnCount()));
                return true;
            }
        }
    } else if (olay->type() == QEvent::FocusOut) {
        // Leaving a checkbox re-applies its state, just like a click.
        if (auto *c = qobject_cast<QCheckBox *>(nesne))
            genislet(c);
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::exam
