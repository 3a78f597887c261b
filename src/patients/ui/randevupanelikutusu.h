#pragma once
// The "RANDEVU LİSTELERİ" panel both patient windows carry: the radio group "Randevular" over a
// read-only grid of appointments. The owning window applies its own rule when an option (or
// "Yenile") is clicked.

#include "patients/randevupaneli.h"

#include <QGroupBox>

class QPushButton;
class QRadioButton;
class QTableView;

namespace pedivo::patients {

class RandevuPaneliKutusu : public QGroupBox {
    Q_OBJECT
public:
    // `yenileDugmesi`: the protocol list's "Yenile" button beside the options.
    RandevuPaneliKutusu(RandevuPaneli &panel, bool yenileDugmesi, QWidget *parent = nullptr);

    RandevuPaneli::Secim secim() const;
    void secimAyarla(RandevuPaneli::Secim secim);
    QTableView *izgara() const { return m_izgara; }

signals:
    // An option or "Yenile" was clicked: the panel is to be applied with the option chosen.
    void uygulanacak();

private:
    QRadioButton *m_buHasta;
    QRadioButton *m_tumu;
    QTableView *m_izgara;
};

} // namespace pedivo::patients
