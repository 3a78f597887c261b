#pragma once
// The pop-up menus of the board's three lists ("randevuPopup", "bekleyenPopup",
// "muayenePopup"), the double clicks that examine or open an examination, and the keys of the
// appointment list while its appointment is held for an examination. What the items do is
// PanoEylemleri's; this class picks the chosen row and refreshes the board.

#include "frontdesk/panoeylemleri.h"
#include "frontdesk/panolistesi.h"

#include <QObject>

class QAction;
class QMenu;
class QTableView;

namespace pedivo::frontdesk {

class Tanamenuf;

class PanoMenuleri : public QObject {
    Q_OBJECT
public:
    PanoMenuleri(Tanamenuf &pano, PanoEylemleri *eylemler, QTableView *randevuGrid,
                 QTableView *bekleyenGrid, QTableView *muayeneGrid);

    PanoEylemleri &eylemler() { return *m_eylemler; }
    // The examination screen's hand-over; its items are disabled without one.
    void setPencereler(const OnBuroPencereleri &p);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QMenu *menuKur(QTableView *izgara, const QString &ad);
    QAction *oge(QMenu *menu, const QString &metin, const QString &ad,
                 const std::function<bool()> &is);
    // The chosen row of a list: its current row, else its first one; null for an empty list.
    std::optional<PanoKaydi> seciliKayit(QTableView *izgara, PanoListesi &liste) const;
    std::optional<YapilanMuayeneSatiri> seciliMuayene() const;
    bool paneleAl(bool randevu);
    bool randevuyuSil();

    Tanamenuf &m_pano;
    PanoEylemleri *m_eylemler;
    QTableView *m_randevuGrid;
    QTableView *m_bekleyenGrid;
    QTableView *m_muayeneGrid;
    QList<QAction *> m_muayeneOgeleri; // need the examination screen
};

} // namespace pedivo::frontdesk
