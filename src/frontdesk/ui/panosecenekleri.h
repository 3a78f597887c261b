#pragma once
// The board's options strip: the calendar and the date box of the board date, "Doktoru
// Filtrele" with its doctor box and "...", "GÜNCELLE", "Yazdırma Seçenekleri" with "YAZDIR",
// "Kapat" and help. It holds no data: the board reads what is chosen and hears the buttons.

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace pedivo::frontdesk {

class PanoSecenekleri : public QWidget {
    Q_OBJECT
public:
    explicit PanoSecenekleri(QWidget *parent = nullptr);

    // The board date, in the calendar and the date box, set without a refresh request.
    void setTarih(QDate tarih);
    QDate tarih() const;
    // The calendar's day, which "GÜNCELLE" takes over into the date box.
    QDate takvimTarihi() const;
    // The doctor chosen when "Doktoru Filtrele" is ticked.
    std::optional<QString> doktorSuzgeci() const;
    QString seciliDoktor() const;

    void setDoktorFiltresi(bool acik);
    void doktorSec(int sira);
    void doktorAdiniSec(const QString &tamAd);
    // The doctor box filled anew, its first entry chosen; no signal.
    void doktorlariDoldur(const QStringList &adlar);
    QStringList doktorAdlari() const;

    // The list chosen under "Yazdırma Seçenekleri": 0 waiting, 1 appointments, 2 examinations.
    int yazdirmaSecimi() const;

    void tariheOdaklan();

signals:
    // The calendar or the date box changed the day, or "GÜNCELLE" was pressed.
    void yenileIstendi();
    void doktorFiltresiDegisti(bool acik);
    void doktorSecildi(int sira);
    void doktorlarIstendi(); // "..."
    void yazdirIstendi();
    void kapatIstendi();
    void yardimIstendi();

private:
    QCalendarWidget *JvMonthCalendar1;
    QDateEdit *JvDateTimePicker1;
    QCheckBox *CheckBox1;
    QComboBox *ComboBox1;
    QPushButton *doktorlarBut, *guncelleBut, *yazdirBut, *kapatBut, *yardimBut;
    QGroupBox *RadioGroup1;
    QButtonGroup *m_yazdirmaSecenekleri;
};

} // namespace pedivo::frontdesk
