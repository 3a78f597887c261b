#pragma once
// The function keys of a window of its own that is not a main window (the registry card, the
// protocol list): the status bar at its foot lists them beside the program's name; each key is
// an action of the window that works wherever the focus is in it; a right click on the window
// opens the pop-up menu of the actions put there.

#include <QAction>
#include <QKeySequence>
#include <QObject>

class QMenu;
class QStatusBar;
class QWidget;

namespace pedivo::common {

class PencereTuslari : public QObject {
    Q_OBJECT
public:
    // `tusListesi`: the keys as the status bar lists them; `menuAdi`: the menu's object name.
    PencereTuslari(QWidget *pencere, const QString &tusListesi, const QString &menuAdi);

    // "durumCubugu" (its key list "tuslarLabel"), for the window's layout.
    QStatusBar *durumCubugu() const { return m_durum; }
    QMenu *menu() const { return m_menu; }

    // An action on `tus`, in the menu too.
    template <class Pencere>
    QAction *eylem(const QString &metin, const QKeySequence &tus, Pencere *pencere,
                   void (Pencere::*isleyici)())
    {
        QAction *a = yalnizTus(metin, tus, pencere, isleyici);
        menuyeEkle(a);
        return a;
    }
    // An action that works by its key only.
    template <class Pencere>
    QAction *yalnizTus(const QString &metin, const QKeySequence &tus, Pencere *pencere,
                       void (Pencere::*isleyici)())
    {
        QAction *a = tusEylemi(metin, tus);
        connect(a, &QAction::triggered, pencere, isleyici);
        return a;
    }
    // A line between groups of the menu.
    void ayirici();

private:
    QAction *tusEylemi(const QString &metin, const QKeySequence &tus);
    void menuyeEkle(QAction *a);

    QWidget *m_pencere;
    QStatusBar *m_durum;
    QMenu *m_menu;
};

} // namespace pedivo::common
