/*
 * Builds the pop-up menus of the board's three grids. Each item either moves the chosen row into
 * the quick-entry panel or passes it to a PanoEylemleri action. Row lookups go through the
 * Tanamenuf lists at trigger time, so each action sees the lists as they stand then. setPencereler
 * enables or disables the three examination items together. An event filter on the appointment
 * grid lets a held appointment go on the next key press.
 */
#include "frontdesk/ui/panomenuleri.h"

#include "frontdesk/ui/tanamenuf.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

namespace pedivo::frontdesk {

PanoMenuleri::PanoMenuleri(Tanamenuf &pano, PanoEylemleri *eylemler, QTableView *randevuGrid,
                           QTableView *bekleyenGrid, QTableView *muayeneGrid)
    : QObject(&pano), m_pano(pano), m_eylemler(eylemler), m_randevuGrid(randevuGrid),
      m_bekleyenGrid(bekleyenGrid), m_muayeneGrid(muayeneGrid)
{
    // From here on this object owns the actions object and deletes it with itself.
    m_eylemler->setParent(this);

    // The actions get a copy of the chosen row: the lists are read again as soon as a
    // change is announced, in the middle of an action.
    using Eylem = bool (PanoEylemleri::*)(const PanoKaydi *);
    // Builds an item's body. The list getter is a member pointer called only when the item fires,
    // so a refresh between menus is seen. An empty list passes null to the action.
    const auto kayitla = [this](QTableView *izgara, PanoListesi &(Tanamenuf::*liste)(),
                                Eylem eylem) {
        return [this, izgara, liste, eylem] {
            const std::optional<PanoKaydi> k = seciliKayit(izgara, (m_pano.*liste)());
            return (m_eylemler->*eylem)(k ? &*k : nullptr);
        };
    };

    QMenu *randevu = menuKur(m_randevuGrid, QStringLiteral("randevuPopup"));
    // Both appointment items share this handler and load the chosen appointment into the panel.
    oge(randevu, tr("Randevuya Geldi"), QStringLiteral("randevuyaGeldiItem"),
        [this] { return paneleAl(true); });
    oge(randevu, tr("Randevuyu Değiştir"), QStringLiteral("randevuyuDegistirItem"),
        [this] { return paneleAl(true); });
    oge(randevu, tr("Randevuyu Sil"), QStringLiteral("randevuyuSilItem"),
        [this] { return randevuyuSil(); });
    // Kept so the double click and the enable state in setPencereler can reach it.
    QAction *randevuMuayene =
        oge(randevu, tr("Muayene Yap"), QStringLiteral("randevuMuayeneYapItem"),
            kayitla(m_randevuGrid, &Tanamenuf::randevuListesi, &PanoEylemleri::randevudanMuayene));
    oge(randevu, tr("Randevu Gerçekleşti"), QStringLiteral("randevuGerceklestiItem"),
        kayitla(m_randevuGrid, &Tanamenuf::randevuListesi, &PanoEylemleri::randevuGerceklesti));

    QMenu *bekleyen = menuKur(m_bekleyenGrid, QStringLiteral("bekleyenPopup"));
    oge(bekleyen, tr("Bilgileri Değiştir"), QStringLiteral("bilgileriDegistirItem"),
        [this] { return paneleAl(false); });
    oge(bekleyen, tr("Beklemeyi Sil"), QStringLiteral("beklemeyiSilItem"),
        kayitla(m_bekleyenGrid, &Tanamenuf::bekleyenListesi, &PanoEylemleri::beklemeyiSil));
    QAction *bekleyenMuayene = oge(
        bekleyen, tr("Muayene Yap"), QStringLiteral("bekleyenMuayeneYapItem"),
        kayitla(m_bekleyenGrid, &Tanamenuf::bekleyenListesi, &PanoEylemleri::bekleyendenMuayene));
    oge(bekleyen, tr("Muayene Gerçekleşti"), QStringLiteral("muayeneGerceklestiItem"),
        kayitla(m_bekleyenGrid, &Tanamenuf::bekleyenListesi, &PanoEylemleri::muayeneGerceklesti));

    QMenu *muayene = menuKur(m_muayeneGrid, QStringLiteral("muayenePopup"));
    QAction *bak =
        oge(muayene, tr("Muayene İşlemine Bak"), QStringLiteral("muayeneIslemineBakItem"), [this] {
            const auto m = seciliMuayene();
            return m_eylemler->muayeneyeBak(m ? &*m : nullptr);
        });
    m_muayeneOgeleri = {randevuMuayene, bekleyenMuayene, bak};

    // A double click examines, or opens the examination.
    connect(m_randevuGrid, &QTableView::doubleClicked, randevuMuayene, &QAction::trigger);
    connect(m_bekleyenGrid, &QTableView::doubleClicked, bekleyenMuayene, &QAction::trigger);
    connect(m_muayeneGrid, &QTableView::doubleClicked, bak, &QAction::trigger);
    // Installed after the board's Enter filter, so it sees the keys first.
    m_randevuGrid->installEventFilter(this);
    // Runs with an empty hand-over so the three examination items get their enabled state and
    // tooltip before any real one arrives.
    setPencereler({});
}

QMenu *PanoMenuleri::menuKur(QTableView *izgara, const QString &ad)
{
    // The menu is a child of its grid and is deleted with it.
    auto *menu = new QMenu(izgara);
    menu->setObjectName(ad);
    // Without CustomContextMenu the grid never emits customContextMenuRequested.
    izgara->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara, &QTableView::customContextMenuRequested, menu, [izgara, menu](QPoint yer) {
        // The row under the pointer becomes the chosen one.
        if (const QModelIndex i = izgara->indexAt(yer); i.isValid())
            izgara->setCurrentIndex(i);
        // The request point is in viewport coordinates, so it is mapped from the viewport, not the
        // grid.
        menu->popup(izgara->viewport()->mapToGlobal(yer));
    });
    return menu;
}

QAction *PanoMenuleri::oge(QMenu *menu, const QString &metin, const QString &ad,
                           const std::function<bool()> &is)
{
    auto *a = new QAction(metin, menu);
    a->setObjectName(ad);
    // The lists follow what the item stored through the change notices.
    connect(a, &QAction::triggered, this, [is] { is(); });
    menu->addAction(a);
    return a;
}

void PanoMenuleri::setPencereler(const OnBuroPencereleri &p)
{
    m_eylemler->setPencereler(p);
    for (QAction *a : m_muayeneOgeleri) {
        a->setEnabled(m_eylemler->muayeneEkraniVar());
        // Only a disabled item carries the tooltip explaining why; enabling clears it.
        a->setToolTip(a->isEnabled() ? QString() : PanoEylemleri::muayeneEkraniYokMesaji());
    }
}

std::optional<PanoKaydi> PanoMenuleri::seciliKayit(QTableView *izgara, PanoListesi &liste) const
{
    if (liste.kayitlar().isEmpty())
        return std::nullopt;
    const QModelIndex i = izgara->currentIndex();
    // A current row past the end falls back to the first record. For example, current row 4 in a
    // list cut to 2 records yields record 0.
    const int satir = i.isValid() && i.row() < liste.kayitlar().size() ? i.row() : 0;
    return liste.kayitlar().at(satir);
}

std::optional<YapilanMuayeneSatiri> PanoMenuleri::seciliMuayene() const
{
    const auto &satirlar = m_pano.muayeneListesi().muayeneler();
    if (satirlar.isEmpty())
        return std::nullopt;
    const QModelIndex i = m_muayeneGrid->currentIndex();
    return satirlar.at(i.isValid() && i.row() < satirlar.size() ? i.row() : 0);
}

bool PanoMenuleri::paneleAl(bool randevu)
{
    const auto k = randevu ? seciliKayit(m_randevuGrid, m_pano.randevuListesi())
                           : seciliKayit(m_bekleyenGrid, m_pano.bekleyenListesi());
    if (!k)
        return false;
    const PanoKaydi &kayit = *k;
    // The panel is read, edited by the action and written back as one step, so the panel's other
    // boxes keep their values.
    HizliGirisPaneli p = m_pano.paneliOku();
    if (randevu)
        m_eylemler->randevuyuPaneleAl(kayit, p);
    else
        m_eylemler->bekleyeniPaneleAl(kayit, p);
    m_pano.paneliYaz(p);
    // This returns false whether or not the row was loaded.
    return false;
}

bool PanoMenuleri::randevuyuSil()
{
    const auto k = seciliKayit(m_randevuGrid, m_pano.randevuListesi());
    if (!k)
        return false;
    HizliGirisPaneli p = m_pano.paneliOku();
    const bool silindi = m_eylemler->randevuyuSil(&*k, p);
    // The panel is written back even when the deletion fails, since the action may have changed
    // it.
    m_pano.paneliYaz(p);
    return silindi;
}

bool PanoMenuleri::eventFilter(QObject *nesne, QEvent *olay)
{
    // A key pressed while the appointment is held for an examination is swallowed and lets
    // the appointment go.
    if (nesne == m_randevuGrid && olay->type() == QEvent::KeyPress &&
        m_eylemler->randevuTutuluyor()) {
        // The held state is cleared before the key is swallowed, so the next key reaches the grid
        // normally.
        m_eylemler->randevuyuBirak();
        return true;
    }
    return QObject::eventFilter(nesne, olay);
}

} // namespace pedivo::frontdesk
