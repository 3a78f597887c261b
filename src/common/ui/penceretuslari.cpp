/*
 * Builds, for each window, a status bar with the key list and a context menu. Every action is
 * added to the window with a shortcut that works within the window and its children. Only actions
 * passed to menuyeEkle appear in the menu.
 */
#include "common/ui/penceretuslari.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWidget>

namespace pedivo::common {

PencereTuslari::PencereTuslari(QWidget *pencere, const QString &tusListesi, const QString &menuAdi)
    : QObject(pencere), m_pencere(pencere)
{
    m_durum = new QStatusBar(pencere);
    m_durum->setObjectName(QStringLiteral("durumCubugu"));
    m_durum->setSizeGripEnabled(false);
    auto *tuslar = new QLabel(tusListesi, m_durum);
    tuslar->setObjectName(QStringLiteral("tuslarLabel"));
    m_durum->addWidget(tuslar, 1);
    m_durum->addPermanentWidget(new QLabel(tr("Vexalo Pedivo - Çocuk Muayenehanesi"), m_durum));

    m_menu = new QMenu(pencere);
    m_menu->setObjectName(menuAdi);
    pencere->setContextMenuPolicy(Qt::CustomContextMenu);
    // With CustomContextMenu the window emits the position in its own coordinates, hence the
    // mapToGlobal before the popup.
    connect(pencere, &QWidget::customContextMenuRequested, m_menu,
            [this](const QPoint &p) { m_menu->popup(m_pencere->mapToGlobal(p)); });
}

QAction *PencereTuslari::tusEylemi(const QString &metin, const QKeySequence &tus)
{
    auto *a = new QAction(metin, m_pencere);
    a->setShortcut(tus);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_pencere->addAction(a);
    return a;
}

void PencereTuslari::menuyeEkle(QAction *a)
{
    m_menu->addAction(a);
}

void PencereTuslari::ayirici()
{
    m_menu->addSeparator();
}

} // namespace pedivo::common
