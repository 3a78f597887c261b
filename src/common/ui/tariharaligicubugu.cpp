/*
 * Builds a horizontal strip of two date editors, an editable doctor combo and a filter check box;
 * the owning window then appends its own buttons, widgets and spacing to the same layout, in the
 * order it calls. The widgets hold all the state: the getters read them directly, and the check
 * box's toggled signal and the combo's activated signal are passed on as the strip's own signals.
 */
#include "common/ui/tariharaligicubugu.h"

#include "common/mesajlar.h"
#include "common/ui/enterileilerleme.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace pedivo::common {

TarihAraligiCubugu::TarihAraligiCubugu(const Tasarim &tasarim, QWidget *parent) : QWidget(parent)
{
    m_duzen = new QHBoxLayout(this);
    m_duzen->setContentsMargins(0, 0, 0, 0);
    // The label becomes the box's buddy, so its mnemonic moves focus to the box; label and box are
    // added next to each other.
    auto etiketli = [this](const QString &metin, QWidget *kutu) {
        auto *e = new QLabel(metin, this);
        e->setBuddy(kutu);
        m_duzen->addWidget(e);
        m_duzen->addWidget(kutu);
    };
    auto tarih = [this](const QString &ad) {
        // Both dates start at today's date.
        auto *d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(ad);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    // All four boxes are created before any label, in screen order, so Qt's default tab order,
    // which follows construction order, matches the layout.
    m_ilk = tarih(tasarim.ilkTarihAdi);
    m_son = tarih(tasarim.sonTarihAdi);
    m_doktor = new QComboBox(this);
    m_doktor->setObjectName(QStringLiteral("doktorCombo"));
    m_doktor->setEditable(true);
    // With NoInsert, typed text never becomes a new list entry; without a completer, typing is not
    // auto-completed to a name in the list.
    m_doktor->setInsertPolicy(QComboBox::NoInsert);
    m_doktor->setCompleter(nullptr); // the typed text is compared exactly
    m_doktor->setMinimumContentsLength(tasarim.doktorGenisligi);
    m_filtre = new QCheckBox(tasarim.filtreMetni, this);
    m_filtre->setObjectName(tasarim.filtreAdi);

    etiketli(tasarim.ilkTarihMetni, m_ilk);
    m_duzen->addSpacing(tasarim.aralik);
    etiketli(tasarim.sonTarihMetni, m_son);
    m_duzen->addSpacing(tasarim.aralik);
    etiketli(tr("Doktoru"), m_doktor);
    m_duzen->addWidget(m_filtre);

    connect(m_filtre, &QCheckBox::toggled, this, &TarihAraligiCubugu::doktorFiltresiDegisti);
    // activated is emitted only when the user picks an entry, so doktorlariDoldur and doktorSec
    // never raise doktorSecildi.
    connect(m_doktor, &QComboBox::activated, this, &TarihAraligiCubugu::doktorSecildi);
}

QDate TarihAraligiCubugu::ilk() const
{
    return m_ilk->date();
}

QDate TarihAraligiCubugu::son() const
{
    return m_son->date();
}

void TarihAraligiCubugu::setTarihler(QDate ilk, QDate son)
{
    m_ilk->setDate(ilk);
    m_son->setDate(son);
}

QString TarihAraligiCubugu::siraHatasiMesaji()
{
    return tr("İlk tarih son tarihten sonra olamaz!");
}

bool TarihAraligiCubugu::tarihlerGecerli(Mesajlar &mesajlar) const
{
    // For example, a first date of 05.03 and a last date of 04.03 give a warning and false; equal
    // dates pass.
    if (sirali())
        return true;
    mesajlar.uyari(siraHatasiMesaji());
    return false;
}

std::optional<QString> TarihAraligiCubugu::doktorSuzgeci() const
{
    if (!m_filtre->isChecked())
        return std::nullopt;
    // For an editable combo this is the edit text, which may be a name that is not in the list.
    return m_doktor->currentText();
}

bool TarihAraligiCubugu::doktorFiltresi() const
{
    return m_filtre->isChecked();
}

void TarihAraligiCubugu::setDoktorFiltresi(bool acik)
{
    m_filtre->setChecked(acik);
}

void TarihAraligiCubugu::hazirla(const QStringList &doktorlar, const QString &kullanici)
{
    doktorlariDoldur(doktorlar);
    // The text is set after filling, so the user's name replaces the first entry that
    // doktorlariDoldur chose.
    m_doktor->setEditText(kullanici);
}

void TarihAraligiCubugu::doktorlariDoldur(const QStringList &doktorlar)
{
    // The blocker keeps clear and addItems from emitting index changes; an empty list leaves index
    // -1 and empty text.
    const QSignalBlocker b(m_doktor);
    m_doktor->clear();
    m_doktor->addItems(doktorlar);
    m_doktor->setCurrentIndex(doktorlar.isEmpty() ? -1 : 0);
}

void TarihAraligiCubugu::setDoktorMetni(const QString &metin)
{
    m_doktor->setEditText(metin);
}

void TarihAraligiCubugu::doktorSec(int sira)
{
    // Negative or too large indexes are ignored; with an empty list nothing happens.
    if (sira >= 0 && sira < m_doktor->count())
        m_doktor->setCurrentIndex(sira);
}

void TarihAraligiCubugu::enterIleIlerlesin()
{
    auto *enter = new EnterIleIlerleme(this);
    // While the combo's popup is open, Enter is left to the combo to choose the entry instead of
    // moving on.
    enter->setIstisna(
        [this](QObject *nesne) { return nesne == m_doktor && m_doktor->view()->isVisible(); });
    for (QWidget *kutu : {static_cast<QWidget *>(m_ilk), static_cast<QWidget *>(m_son),
                          static_cast<QWidget *>(m_doktor), static_cast<QWidget *>(m_filtre)})
        enter->izle(kutu);
}

QPushButton *TarihAraligiCubugu::dugme(const QString &metin, const QString &ad)
{
    // Each button is appended to the end of the layout, so the order of calls sets the order on
    // screen.
    auto *b = new QPushButton(metin, this);
    b->setObjectName(ad);
    m_duzen->addWidget(b);
    return b;
}

QPushButton *TarihAraligiCubugu::yardimDugmesi()
{
    auto *b = dugme(QString(), QStringLiteral("yardimBut"));
    // The button has no text: only the question-mark icon and the tooltip.
    b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    b->setToolTip(tr("Yardım"));
    return b;
}

void TarihAraligiCubugu::ekle(QWidget *w)
{
    m_duzen->addWidget(w);
}

void TarihAraligiCubugu::bosluk(int piksel)
{
    m_duzen->addSpacing(piksel);
}

void TarihAraligiCubugu::esnet()
{
    m_duzen->addStretch(1);
}

} // namespace pedivo::common
