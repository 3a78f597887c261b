/*
 * Builds the board's navigation column from plain widgets, coloured by a stylesheet keyed on
 * object names. A label holds the practice name above the groups. Each group is a checkable header
 * over a body of flat buttons that mirror QActions, and the header's checked state is the group's
 * open state.
 */
#include "frontdesk/ui/gezinmecubugu.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

GezinmeGrubu::GezinmeGrubu(const QString &baslik, QWidget *parent) : QWidget(parent)
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 4);
    dis->setSpacing(0);

    m_baslik = new QToolButton(this);
    m_baslik->setObjectName(QStringLiteral("grupBasligi"));
    m_baslik->setText(baslik);
    m_baslik->setCheckable(true);
    m_baslik->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_baslik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_baslik->setAutoRaise(true);
    dis->addWidget(m_baslik);

    m_govde = new QWidget(this);
    m_govde->setObjectName(QStringLiteral("grupGovdesi"));
    m_ogeler = new QVBoxLayout(m_govde);
    m_ogeler->setContentsMargins(6, 2, 2, 2);
    m_ogeler->setSpacing(0);
    dis->addWidget(m_govde);

    // A click toggles the header, which opens or closes the body through setAcik.
    connect(m_baslik, &QToolButton::toggled, this, &GezinmeGrubu::setAcik);
    setAcik(true);
}

bool GezinmeGrubu::acik() const
{
    return m_baslik->isChecked();
}

void GezinmeGrubu::setAcik(bool acik)
{
    if (m_baslik->isChecked() != acik)
        m_baslik->setChecked(acik); // comes back here through `toggled`
    // Every call sets the arrow and the body, including the call re-entered from toggled.
    m_baslik->setArrowType(acik ? Qt::DownArrow : Qt::RightArrow);
    m_govde->setVisible(acik);
}

void GezinmeGrubu::ogeEkle(QAction *eylem)
{
    auto *oge = new QPushButton(eylem->text(), m_govde);
    oge->setObjectName(eylem->objectName());
    oge->setFlat(true);
    oge->setCursor(Qt::PointingHandCursor);
    oge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tab focus only: a click on an item runs its action without taking the focus from the widget
    // that holds it.
    oge->setFocusPolicy(Qt::TabFocus);
    auto esitle = [oge, eylem] {
        oge->setText(eylem->text());
        oge->setEnabled(eylem->isEnabled());
        oge->setVisible(eylem->isVisible());
        oge->setToolTip(eylem->toolTip());
    };
    esitle();
    // The button is the context object, so this connection ends with the button. Until then, the
    // action's later changes of text, state, visibility and tooltip reach it.
    connect(eylem, &QAction::changed, oge, esitle);
    connect(oge, &QPushButton::clicked, eylem, &QAction::trigger);
    m_ogeler->addWidget(oge);
}

void GezinmeGrubu::bilgiEkle(const QString &metin)
{
    auto *bilgi = new QLabel(metin, m_govde);
    bilgi->setObjectName(QStringLiteral("bilgiSatiri"));
    bilgi->setEnabled(false);
    bilgi->setWordWrap(true);
    m_ogeler->addWidget(bilgi);
}

GezinmeCubugu::GezinmeCubugu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gezinmeCubugu"));
    // Without this attribute, a plain QWidget subclass does not paint the stylesheet's background.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "#gezinmeCubugu { background: #dfe7f1; }"
        "#firmaAdi { color: #12345a; font-weight: bold; font-size: 12pt; padding: 6px 4px; }"
        "#grupBasligi { background: #2f5d8c; color: white; font-weight: bold; "
        "  padding: 4px; border: none; border-radius: 3px; text-align: left; }"
        "#grupGovdesi QPushButton { text-align: left; padding: 3px 6px; border: none; "
        "  color: #0d2a4a; }"
        "#grupGovdesi QPushButton:hover { background: #c5d5e8; }"
        "#grupGovdesi QPushButton:disabled { color: #8a96a3; }"
        "#bilgiSatiri { padding: 2px 6px; }"));

    m_gruplar = new QVBoxLayout(this);
    m_gruplar->setContentsMargins(6, 6, 6, 6);
    m_gruplar->setSpacing(4);
    m_firma = new QLabel(this);
    m_firma->setObjectName(QStringLiteral("firmaAdi"));
    m_firma->setWordWrap(true);
    m_firma->setAlignment(Qt::AlignCenter);
    m_gruplar->addWidget(m_firma);
    // The stretch stays last and pushes the groups up.
    m_gruplar->addStretch(1);
}

GezinmeGrubu *GezinmeCubugu::grupEkle(const QString &baslik, const QString &nesneAdi, bool acik)
{
    auto *g = new GezinmeGrubu(baslik, this);
    g->setObjectName(nesneAdi);
    g->setAcik(acik);
    // count() - 1 is the stretch's place, so groups keep the order of their grupEkle calls,
    // between the name and the stretch.
    m_gruplar->insertWidget(m_gruplar->count() - 1, g);
    return g;
}

} // namespace pedivo::frontdesk
