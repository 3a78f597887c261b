#pragma once
// The appointment list "Vexalo Pedivo - Randevular": the open appointments of a date range,
// optionally of one doctor; deletes them, prints and exports them, and hands one back to the
// front desk's panel to be changed ("Değiştir").
//
// The start-up code creates it once, hidden. The board's "Randevular" (F9) opens it with `ac`,
// the quick entry's "Bak" with `gunIcinAc`.

#include "appointments/randevulistesi.h"

#include "common/ui/tariharaligipenceresi.h"

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::appointments {

class TrandevuF : public common::TarihAraligiPenceresi {
    Q_OBJECT
public:
    TrandevuF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
              data::Bildirici &bildirici, QWidget *parent = nullptr);
    ~TrandevuF() override;

    RandevuListesi &liste() { return *m_liste; }

    // "Değiştir": the front desk takes the appointment into its panel; false when it kept
    // what it held (the user said No). The window then stays open.
    void setOnBuroyaDevret(std::function<bool(const RandevuDevri &)> f)
    {
        m_onBuroyaDevret = std::move(f);
    }

    // The board's "Randevular": the query run with the dates as they stand, the window shown.
    void ac();
    // The quick entry's "Bak": both dates set to `gun`, the window shown, the query run.
    void gunIcinAc(QDate gun);

    // Handlers.
    void sorgulaButClick();  // "Yeniden Sorgula" (F7)
    void silButClick();      // "Randevu Sil" (F5)
    void degistirButClick(); // "Değiştir" (F8)
    void yazdirButClick();   // "Yazdır" (F4)
    void aktarButClick();    // "Excel'e Aktar"
    void kapatButClick();    // "Kapat" (F10)

    static QString durumMetni();

protected:
    void hideEvent(QHideEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;

private:
    void arayuzuKur();
    void eylemleriKur();
    bool sorgula();
    void sayiyiGoster();
    int seciliSatir() const;

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    RandevuListesi *m_liste;
    std::function<bool(const RandevuDevri &)> m_onBuroyaDevret;
    QMenu *m_popup = nullptr;

    QPushButton *sorgulaBut, *silBut, *degistirBut, *yazdirBut, *aktarBut, *kapatBut, *yardimBut;
    QTableView *randevuGrid;
    QLabel *sayiEtiketi;
};

} // namespace pedivo::appointments
