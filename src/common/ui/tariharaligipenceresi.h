#pragma once
// A main window that lists over a date range, with the date-range bar at the top of its
// central area ("Randevular", "Genel Raporlama"). The start-up code wires these windows alike:
// the wait and help windows handed over once, the doctor list filled at login and again
// whenever the board fills its own.

#include "common/ui/tariharaligicubugu.h"

#include <QMainWindow>

class QPushButton;

namespace pedivo::common {

class ThazirlaF;
class TyardimF;

class TarihAraligiPenceresi : public QMainWindow {
    Q_OBJECT
public:
    void setYardimcilar(ThazirlaF *hazirlaF, TyardimF *yardimF)
    {
        m_hazirlaF = hazirlaF;
        m_yardimF = yardimF;
    }

    // Login: the users' full names in the doctor list, the logged-in user's as its text.
    void hazirla(const QStringList &doktorlar, const QString &kullanici)
    {
        m_cubuk->hazirla(doktorlar, kullanici);
    }
    // The board filled its doctor lists: the same names, the first one chosen.
    void doktorlariDoldur(const QStringList &doktorlar) { m_cubuk->doktorlariDoldur(doktorlar); }

protected:
    // The bar is made here; the window puts it into its layout and adds its buttons to it.
    TarihAraligiPenceresi(const TarihAraligiCubugu::Tasarim &tasarim, QWidget *parent);

    TarihAraligiCubugu *cubuk() const { return m_cubuk; }
    ThazirlaF *hazirlaF() const { return m_hazirlaF; }
    // The help button at the end of the bar, opening `konu` in the help window.
    QPushButton *yardimDugmesi(const QString &konu);
    // Shown maximised, in front of the others, active.
    void oneGetir();

private:
    TarihAraligiCubugu *m_cubuk;
    ThazirlaF *m_hazirlaF = nullptr;
    TyardimF *m_yardimF = nullptr;
};

} // namespace pedivo::common
