/*
 * Builds the board's option strip: a month calendar, a date box, a doctor filter check box and
 * combo box, the refresh, print, close and help buttons, and three print choices. It keeps no
 * logic of its own. User actions are forwarded as signals to the owner, and the getters and
 * setters let the owner read or set the strip's state. A date change in the box moves the calendar
 * and asks for a refresh. setTarih sets both controls without that refresh.
 */
#include "frontdesk/ui/panosecenekleri.h"

#include "common/ui/enterileilerleme.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

PanoSecenekleri::PanoSecenekleri(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panoSecenekleri"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    // The date box, check box, combo box and radio buttons are registered with this helper through
    // izle below; the buttons are not.
    auto *enter = new common::EnterIleIlerleme(this);

    JvMonthCalendar1 = new QCalendarWidget(this);
    JvMonthCalendar1->setObjectName(QStringLiteral("JvMonthCalendar1"));
    // The Turkish locale gives the month and day names; the date box copies it below.
    JvMonthCalendar1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    JvMonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    JvMonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar gets its size hint, grown to at least 250x190, and keeps that size.
    JvMonthCalendar1->setFixedSize(JvMonthCalendar1->sizeHint().expandedTo(QSize(250, 190)));
    h->addWidget(JvMonthCalendar1, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout;
    v->setSpacing(4);
    JvDateTimePicker1 = new QDateEdit(this);
    JvDateTimePicker1->setObjectName(QStringLiteral("JvDateTimePicker1"));
    JvDateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    JvDateTimePicker1->setCalendarPopup(true);
    JvDateTimePicker1->setLocale(JvMonthCalendar1->locale());
    enter->izle(JvDateTimePicker1);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(new QLabel(tr("Tarih"), this));
    tarihSatiri->addWidget(JvDateTimePicker1, 1);
    v->addLayout(tarihSatiri);

    CheckBox1 = new QCheckBox(tr("Doktoru Filtrele"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    enter->izle(CheckBox1);
    v->addWidget(CheckBox1);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumContentsLength(16);
    enter->izle(ComboBox1);
    doktorlarBut = new QPushButton(QStringLiteral("..."), this);
    doktorlarBut->setObjectName(QStringLiteral("doktorlarBut"));
    doktorlarBut->setToolTip(tr("Doktor listesini yenile"));
    // The button is the width of its text plus 16 pixels of padding.
    doktorlarBut->setFixedWidth(
        doktorlarBut->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto *doktorSatiri = new QHBoxLayout;
    doktorSatiri->addWidget(ComboBox1, 1);
    doktorSatiri->addWidget(doktorlarBut);
    v->addLayout(doktorSatiri);

    guncelleBut = new QPushButton(tr("GÜNCELLE"), this);
    guncelleBut->setObjectName(QStringLiteral("guncelleBut"));
    v->addWidget(guncelleBut);

    RadioGroup1 = new QGroupBox(tr("Yazdırma Seçenekleri"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *rv = new QVBoxLayout(RadioGroup1);
    rv->setSpacing(1);
    // The ids given in addButton are 0 to 2 in the order of secenekler, and yazdirmaSecimi returns
    // them.
    m_yazdirmaSecenekleri = new QButtonGroup(this);
    const QString secenekler[] = {tr("Bekleyen Muayeneler"), tr("Günün Randevuları"),
                                  tr("Yapılan Muayeneler")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(secenekler[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        enter->izle(r);
        m_yazdirmaSecenekleri->addButton(r, i);
        rv->addWidget(r);
    }
    // Checking the first choice means checkedId starts at 0 instead of -1. A user cannot uncheck a
    // choice in an exclusive group.
    m_yazdirmaSecenekleri->button(0)->setChecked(true);
    v->addWidget(RadioGroup1);

    yazdirBut = new QPushButton(tr("YAZDIR"), this);
    yazdirBut->setObjectName(QStringLiteral("yazdirBut"));
    kapatBut = new QPushButton(tr("Kapat"), this);
    kapatBut->setObjectName(QStringLiteral("kapatBut"));
    yardimBut = new QPushButton(this);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    auto *alt = new QHBoxLayout;
    alt->addWidget(yazdirBut, 1);
    alt->addWidget(kapatBut, 1);
    alt->addWidget(yardimBut);
    v->addLayout(alt);
    // The stretch keeps the column's controls at the top.
    v->addStretch(1);
    h->addLayout(v);

    // A calendar click asks for a refresh but leaves the date box unchanged, so takvimTarihi and
    // tarih can differ.
    connect(JvMonthCalendar1, &QCalendarWidget::clicked, this, &PanoSecenekleri::yenileIstendi);
    connect(JvDateTimePicker1, &QDateEdit::dateChanged, this, [this](QDate t) {
        JvMonthCalendar1->setSelectedDate(t);
        emit yenileIstendi();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &PanoSecenekleri::doktorFiltresiDegisti);
    // activated fires only on a user's choice, so doktorSec, doktorAdiniSec and doktorlariDoldur
    // never emit doktorSecildi.
    connect(ComboBox1, &QComboBox::activated, this, &PanoSecenekleri::doktorSecildi);
    connect(doktorlarBut, &QPushButton::clicked, this, &PanoSecenekleri::doktorlarIstendi);
    connect(guncelleBut, &QPushButton::clicked, this, &PanoSecenekleri::yenileIstendi);
    connect(yazdirBut, &QPushButton::clicked, this, &PanoSecenekleri::yazdirIstendi);
    connect(kapatBut, &QPushButton::clicked, this, &PanoSecenekleri::kapatIstendi);
    connect(yardimBut, &QPushButton::clicked, this, &PanoSecenekleri::yardimIstendi);
}

void PanoSecenekleri::setTarih(QDate tarih)
{
    JvMonthCalendar1->setSelectedDate(tarih);
    // Blocking dateChanged keeps the lambda above from emitting yenileIstendi. setSelectedDate
    // does not emit clicked, so the calendar needs no blocker.
    const QSignalBlocker b(JvDateTimePicker1);
    JvDateTimePicker1->setDate(tarih);
}

QDate PanoSecenekleri::tarih() const
{
    return JvDateTimePicker1->date();
}

QDate PanoSecenekleri::takvimTarihi() const
{
    return JvMonthCalendar1->selectedDate();
}

std::optional<QString> PanoSecenekleri::doktorSuzgeci() const
{
    // Null when the filter is off. Otherwise the combo's text is returned, which is empty if the
    // combo has no entries.
    return CheckBox1->isChecked() ? std::optional<QString>(ComboBox1->currentText()) : std::nullopt;
}

QString PanoSecenekleri::seciliDoktor() const
{
    return ComboBox1->currentText();
}

void PanoSecenekleri::setDoktorFiltresi(bool acik)
{
    CheckBox1->setChecked(acik);
}

void PanoSecenekleri::doktorSec(int sira)
{
    // An index out of range leaves the selection unchanged.
    if (sira >= 0 && sira < ComboBox1->count())
        ComboBox1->setCurrentIndex(sira);
}

void PanoSecenekleri::doktorAdiniSec(const QString &tamAd)
{
    // findText looks for an exact, case-sensitive match. An unknown name leaves the current doctor
    // selected.
    if (const int i = ComboBox1->findText(tamAd); i >= 0)
        ComboBox1->setCurrentIndex(i);
}

void PanoSecenekleri::doktorlariDoldur(const QStringList &adlar)
{
    // The blocker keeps the clear and refill from emitting the combo's change signals.
    const QSignalBlocker b(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(adlar);
    // An empty list leaves no selection, so currentText and seciliDoktor return an empty string.
    ComboBox1->setCurrentIndex(adlar.isEmpty() ? -1 : 0);
}

QStringList PanoSecenekleri::doktorAdlari() const
{
    QStringList l;
    for (int i = 0; i < ComboBox1->count(); ++i)
        l << ComboBox1->itemText(i);
    return l;
}

int PanoSecenekleri::yazdirmaSecimi() const
{
    // Returns the id of the checked radio button, 0 to 2.
    return m_yazdirmaSecenekleri->checkedId();
}

void PanoSecenekleri::tariheOdaklan()
{
    JvDateTimePicker1->setFocus();
}

} // namespace pedivo::frontdesk
