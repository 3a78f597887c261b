#pragma once
// The strip at the top of a list run over a date range ("Randevular", "Genel Raporlama"): the
// first and the last date, the doctor list with its filter tick, then the window's own buttons
// and choices in the order it adds them. It holds no data: the window reads the dates and the
// doctor condition and hears the tick and the list.
//
// The boxes carry the object names the window's documentation gives them (the window names
// the dates and the tick; the doctor list is "doktorCombo", the help button "yardimBut"), so
// handlers and tests find them through the window. Tab (and Enter, where the window asks for
// it) follows the order on screen.

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;

namespace pedivo::common {

class Mesajlar;

class TarihAraligiCubugu : public QWidget {
    Q_OBJECT
public:
    // What one window calls the boxes, and how much room it gives them.
    struct Tasarim {
        QString ilkTarihAdi;   // the first date's object name ("ilkTarihiPicker")
        QString ilkTarihMetni; // its caption ("İlk Tarihi")
        QString sonTarihAdi;
        QString sonTarihMetni;
        QString filtreAdi; // the doctor filter tick's object name and caption
        QString filtreMetni;
        int doktorGenisligi = 10; // the doctor list's width, in characters
        int aralik = 4;           // pixels between the two dates and the doctor
    };

    explicit TarihAraligiCubugu(const Tasarim &tasarim, QWidget *parent = nullptr);

    // Both dates are today until the window sets them.
    QDate ilk() const;
    QDate son() const;
    void setTarihler(QDate ilk, QDate son);
    void setGun(QDate gun) { setTarihler(gun, gun); }
    bool sirali() const { return ilk() <= son(); }
    // The dates in order; otherwise the user is told "İlk tarih son tarihten sonra olamaz!".
    bool tarihlerGecerli(Mesajlar &mesajlar) const;
    static QString siraHatasiMesaji();

    // The doctor list's text (the whole name, as typed or chosen) while the tick is on.
    std::optional<QString> doktorSuzgeci() const;
    bool doktorFiltresi() const;
    void setDoktorFiltresi(bool acik);
    // Login: the users' full names in the list, the logged-in user's as its text.
    void hazirla(const QStringList &doktorlar, const QString &kullanici);
    // The names anew, the first one chosen; no signal.
    void doktorlariDoldur(const QStringList &doktorlar);
    void setDoktorMetni(const QString &metin);
    // A place in the list (one out of range is ignored).
    void doktorSec(int sira);

    // Enter moves on from the dates, the doctor list and the tick as Tab does; in the doctor
    // list with its entries open it chooses the entry.
    void enterIleIlerlesin();

    // The rest of the strip, after the tick, in the order the window adds it.
    QPushButton *dugme(const QString &metin, const QString &ad);
    QPushButton *yardimDugmesi();
    void ekle(QWidget *w);
    void bosluk(int piksel);
    void esnet();

signals:
    void doktorFiltresiDegisti(bool acik);
    void doktorSecildi(int sira); // the user chose a name from the list

private:
    QDateEdit *m_ilk;
    QDateEdit *m_son;
    QComboBox *m_doktor;
    QCheckBox *m_filtre;
    QHBoxLayout *m_duzen;
};

} // namespace pedivo::common
