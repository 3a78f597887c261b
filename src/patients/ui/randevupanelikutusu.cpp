/*
 * Lays out the appointment-list box: two radio buttons choosing whose appointments to show, an
 * optional Yenile button, and a read-only table with single-row selection over the panel's model.
 * Clicking either radio button or Yenile emits uygulanacak, so the owner reloads the list. secim()
 * reads the choice and secimAyarla() sets it; Yok stands for neither button being checked.
 */
#include "patients/ui/randevupanelikutusu.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::patients {

RandevuPaneliKutusu::RandevuPaneliKutusu(RandevuPaneli &panel, bool yenileDugmesi, QWidget *parent)
    : QGroupBox(tr("RANDEVU LİSTELERİ"), parent)
{
    setObjectName(QStringLiteral("randevuPaneli"));
    auto *grup = new QGroupBox(tr("Randevular"), this);
    grup->setObjectName(QStringLiteral("yazayar"));
    m_buHasta = new QRadioButton(tr("Bu Hastaya Ait Randevular Göster"), grup);
    m_buHasta->setObjectName(QStringLiteral("buHastaRadio"));
    m_tumu = new QRadioButton(tr("Tüm Randevular Göster"), grup);
    m_tumu->setObjectName(QStringLiteral("tumuRadio"));
    // Neither option may be chosen at first.
    auto *dugmeler = new QButtonGroup(this);
    // A non-exclusive group lets both buttons start unchecked. The tiklandi lambda below keeps
    // them mutually exclusive by hand.
    dugmeler->setExclusive(false);
    dugmeler->addButton(m_buHasta);
    dugmeler->addButton(m_tumu);
    auto *grupDuzeni = new QVBoxLayout(grup);
    grupDuzeni->setContentsMargins(8, 4, 8, 4);
    grupDuzeni->addWidget(m_buHasta);
    grupDuzeni->addWidget(m_tumu);

    m_izgara = new QTableView(this);
    m_izgara->setObjectName(QStringLiteral("randrapGrid"));
    m_izgara->setModel(panel.model());
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->verticalHeader()->hide();
    m_izgara->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_izgara->verticalHeader()->setDefaultSectionSize(20);
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    // These are widths for the first eight columns. The last section still stretches to fill the
    // remaining space.
    const int genislik[] = {110, 110, 100, 60, 120, 220, 120, 120};
    for (int i = 0; i < 8; ++i)
        m_izgara->setColumnWidth(i, genislik[i]);

    auto *ust = new QVBoxLayout;
    ust->addWidget(grup);
    if (yenileDugmesi) {
        auto *yenile = new QPushButton(tr("Yenile"), this);
        yenile->setObjectName(QStringLiteral("randevuYenileBut"));
        ust->addWidget(yenile);
        // Yenile emits the same uygulanacak signal as the radio clicks.
        connect(yenile, &QPushButton::clicked, this, &RandevuPaneliKutusu::uygulanacak);
    }
    ust->addStretch(1);
    auto *duzen = new QHBoxLayout(this);
    duzen->addLayout(ust);
    // The stretch factor 1 gives the table all the extra width.
    duzen->addWidget(m_izgara, 1);

    // In a non-exclusive group, clicking an already checked radio button unchecks it, so the
    // clicked button is checked again and the other cleared. Example: with both unchecked,
    // clicking Tümü leaves Tümü checked, Bu Hasta unchecked, and emits uygulanacak.
    auto tiklandi = [this](QRadioButton *secilen, QRadioButton *diger) {
        secilen->setChecked(true);
        diger->setChecked(false);
        emit uygulanacak();
    };
    connect(m_buHasta, &QRadioButton::clicked, this,
            [this, tiklandi] { tiklandi(m_buHasta, m_tumu); });
    connect(m_tumu, &QRadioButton::clicked, this,
            [this, tiklandi] { tiklandi(m_tumu, m_buHasta); });
}

RandevuPaneli::Secim RandevuPaneliKutusu::secim() const
{
    if (m_buHasta->isChecked())
        return RandevuPaneli::Secim::BuHasta;
    if (m_tumu->isChecked())
        return RandevuPaneli::Secim::Tumu;
    // Yok is returned only while neither button is checked, as in the first state.
    return RandevuPaneli::Secim::Yok;
}

void RandevuPaneliKutusu::secimAyarla(RandevuPaneli::Secim secim)
{
    // setChecked does not emit clicked, so setting the choice here emits no uygulanacak. Passing
    // Yok clears both buttons.
    m_buHasta->setChecked(secim == RandevuPaneli::Secim::BuHasta);
    m_tumu->setChecked(secim == RandevuPaneli::Secim::Tumu);
}

} // namespace pedivo::patients
