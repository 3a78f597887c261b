/*
 * Drives the window where a single cash movement is entered or changed, with HareketGirisi
 * deciding what happens to it. The cash book and the examination screen open it through yeniKasa,
 * kaydiDegistir or muayenedenAc. Each of these first refills the reason box, then asks
 * HareketGirisi for a form and writes that form into the widgets with formuYaz. The buttons pass
 * form() back to HareketGirisi. Its durumDegisti signal turns the input widgets on or off through
 * durumuGoster. The first entry of the reason box is always empty, and the Delete key and closing
 * the window both rely on it.
 */
#include "cash/ui/tkasabf.h"

#include "cash/kasadefteri.h"
#include "cash/kasanedendeposu.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/parakutusufiltresi.h"
#include "common/ui/tyardimf.h"
#include "data/veritabanihatasi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pedivo::cash {

TkasaBF::TkasaBF(KasaDefteri &defter, HareketGirisi &giris, KasaNedenDeposu &nedenler,
                 QWidget *parent)
    : QWidget(parent, Qt::Window), m_defter(defter), m_giris(giris), m_nedenler(nedenler)
{
    setObjectName(QStringLiteral("TkasaBF"));
    setWindowTitle(tr("Vexalo Pedivo - Kasa  Hareket İşlemi"));
    auto *v = new QVBoxLayout(this);
    baslikLabel = new QLabel(tr("KASA HAREKET İŞLEMİ"), this);
    baslikLabel->setObjectName(QStringLiteral("baslikLabel"));
    QFont f = baslikLabel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    baslikLabel->setFont(f);
    baslikLabel->setAlignment(Qt::AlignCenter);
    v->addWidget(baslikLabel);

    auto *form = new QFormLayout;
    islemTarihiEdit = new QDateEdit(QDate::currentDate(), this);
    islemTarihiEdit->setObjectName(QStringLiteral("islemTarihiEdit"));
    islemTarihiEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    islemTarihiEdit->setCalendarPopup(true);
    dovizBox = new QComboBox(this);
    dovizBox->setObjectName(QStringLiteral("dovizBox"));
    borcEdit = new QLineEdit(this);
    borcEdit->setObjectName(QStringLiteral("borcEdit"));
    alacakEdit = new QLineEdit(this);
    alacakEdit->setObjectName(QStringLiteral("alacakEdit"));
    for (QLineEdit *e : {borcEdit, alacakEdit}) {
        e->setAlignment(Qt::AlignRight);
        // Each filter is parented to its own edit box, so Qt deletes it together with that box.
        e->installEventFilter(new common::ParaKutusuFiltresi(e));
    }
    aciklamaEdit = new QLineEdit(this);
    aciklamaEdit->setObjectName(QStringLiteral("aciklamaEdit"));
    aciklamaEdit->setMaxLength(200);
    nedenBox = new QComboBox(this);
    nedenBox->setObjectName(QStringLiteral("nedenBox"));
    nedenBox->setMinimumContentsLength(24);
    // This tooltip describes the eventFilter below, which works because nedenleriDoldur always
    // puts an empty entry at index 0.
    nedenBox->setToolTip(tr("Delete tuşu işlem türünü boşaltır."));
    form->addRow(tr("İşlem Tarihi"), islemTarihiEdit);
    form->addRow(tr("Kasa İşlem Cinsi"), dovizBox);
    form->addRow(tr("Kasaya Giren Tutar"), borcEdit);
    form->addRow(tr("Kasadan Çıkan Tutar"), alacakEdit);
    form->addRow(tr("Açıklama"), aciklamaEdit);
    form->addRow(tr("İşlem Türü"), nedenBox);
    v->addLayout(form);

    auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        return b;
    };
    vazgecBut = dugme(tr("VAZGEÇ"), QStringLiteral("vazgecBut"));
    yeniHareketBut = dugme(tr("YENİ HAREKET"), QStringLiteral("yeniHareketBut"));
    saklaBut = dugme(tr("SAKLA"), QStringLiteral("saklaBut"));
    nedenGirisBut = dugme(tr("Kasa İşlem Türü Girişi"), QStringLiteral("nedenGirisBut"));
    kapatBut = dugme(tr("KAPAT"), QStringLiteral("kapatBut"));
    yardimBut = new QPushButton(this);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    auto *d1 = new QHBoxLayout;
    d1->addWidget(vazgecBut);
    d1->addWidget(yeniHareketBut);
    d1->addWidget(saklaBut);
    auto *d2 = new QHBoxLayout;
    d2->addWidget(nedenGirisBut);
    d2->addStretch(1);
    d2->addWidget(yardimBut);
    d2->addWidget(kapatBut);
    v->addLayout(d1);
    v->addLayout(d2);

    // Enter moves on through the date, the type, the amounts and the description; Delete in
    // the reason box clears the reason.
    auto *enter = new common::EnterIleIlerleme(this);
    for (QWidget *w : {static_cast<QWidget *>(islemTarihiEdit), static_cast<QWidget *>(dovizBox),
                       static_cast<QWidget *>(aciklamaEdit)})
        enter->izle(w);
    // The window filters the reason box itself, so eventFilter sees its key presses before the
    // combo box handles them.
    nedenBox->installEventFilter(this);

    connect(saklaBut, &QPushButton::clicked, this, &TkasaBF::saklaButClick);
    connect(yeniHareketBut, &QPushButton::clicked, this, &TkasaBF::yeniHareketButClick);
    connect(vazgecBut, &QPushButton::clicked, this, &TkasaBF::vazgecButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TkasaBF::kapatButClick);
    connect(nedenGirisBut, &QPushButton::clicked, this, [this] {
        if (m_nedenAc)
            m_nedenAc();
    });
    connect(yardimBut, &QPushButton::clicked, this, [this] {
        if (m_yardim)
            m_yardim->goster(QStringLiteral("ykasa"));
    });
    // Keeps the enabled state in step with whether a movement is pending, and keeps the reason
    // list in step with the reason store.
    connect(&m_giris, &HareketGirisi::durumDegisti, this, &TkasaBF::durumuGoster);
    connect(&m_nedenler, &KasaNedenDeposu::degisti, this, &TkasaBF::nedenleriDoldur);
    // The type box starts empty with no selection until the caller supplies the payment methods,
    // and durumuGoster sets the starting enabled state.
    odemeSekliAyarla({});
    durumuGoster();
}

void TkasaBF::odemeSekliAyarla(const QStringList &yontemler)
{
    // The current text is saved before clear() because clearing loses the selection. With methods
    // {"TL", "USD"} and "USD" chosen on a pending movement, "USD" stays selected. With nothing
    // pending, the first method "TL" is chosen.
    const QString secili = dovizBox->currentText();
    dovizBox->clear();
    dovizBox->addItems(yontemler);
    dovizBox->setCurrentIndex(yontemler.isEmpty() ? -1 : 0);
    // A pending movement keeps its method when it is still listed.
    if (m_giris.bekliyor() && yontemler.contains(secili))
        dovizBox->setCurrentText(secili);
}

void TkasaBF::nedenleriDoldur()
{
    // The selected reason is saved before clear() so that refilling the box does not change which
    // reason is chosen.
    const QString secili = nedenBox->currentText();
    nedenBox->clear();
    // The empty first entry means "no reason". The Delete key and closeEvent go back to it with
    // setCurrentIndex(0).
    nedenBox->addItem(QString());
    try {
        for (const KasaNedeni &n : m_nedenler.liste())
            nedenBox->addItem(n.ad);
    } catch (const data::VeriHatasi &e) {
        // If reading fails, the error goes to the cash book's display. The box then holds only the
        // empty entry and possibly the kept reason.
        m_defter.hataGoster(e);
    }
    // A movement's reason that the list no longer holds stays shown as it is stored.
    if (!secili.isEmpty() && nedenBox->findText(secili) < 0)
        nedenBox->addItem(secili);
    nedenBox->setCurrentText(secili);
}

HareketFormu TkasaBF::form() const
{
    // The widgets are read exactly as shown. The amounts are passed as raw text, and this is the
    // only snapshot the buttons and HareketGirisi receive.
    return {islemTarihiEdit->date(), dovizBox->currentText(), borcEdit->text(),
            alacakEdit->text(),      aciklamaEdit->text(),    nedenBox->currentText()};
}

void TkasaBF::formuYaz(const HareketFormu &f)
{
    // An invalid date in the form is replaced by the cash book's today.
    islemTarihiEdit->setDate(f.tarih.isValid() ? f.tarih : m_defter.bugun());
    // A method missing from the list is added before it is selected, so a stored movement shows
    // its own method. An empty method keeps the current choice, or picks the first entry when
    // nothing is selected.
    if (!f.cinsi.isEmpty()) {
        if (dovizBox->findText(f.cinsi) < 0)
            dovizBox->addItem(f.cinsi);
        dovizBox->setCurrentText(f.cinsi);
    } else if (dovizBox->currentIndex() < 0 && dovizBox->count() > 0) {
        dovizBox->setCurrentIndex(0);
    }
    borcEdit->setText(f.borc);
    alacakEdit->setText(f.alacak);
    aciklamaEdit->setText(f.aciklama);
    // An unknown reason is added in the same way, so that setCurrentText can actually select it.
    if (nedenBox->findText(f.neden) < 0)
        nedenBox->addItem(f.neden);
    nedenBox->setCurrentText(f.neden);
}

void TkasaBF::durumuGoster()
{
    // The date, type, amounts, description, reason, SAKLA and VAZGEÇ work only while a movement is
    // pending. YENİ HAREKET and KAPAT stay usable at all times.
    const bool bekliyor = m_giris.bekliyor();
    for (QWidget *w : {static_cast<QWidget *>(borcEdit), static_cast<QWidget *>(alacakEdit),
                       static_cast<QWidget *>(aciklamaEdit), static_cast<QWidget *>(nedenBox),
                       static_cast<QWidget *>(islemTarihiEdit), static_cast<QWidget *>(dovizBox)})
        w->setEnabled(bekliyor);
    saklaBut->setEnabled(bekliyor);
    vazgecBut->setEnabled(bekliyor);
}

void TkasaBF::goster()
{
    show();
    raise();
    activateWindow();
    // Focus goes to the amount only when a movement is pending, because the amount box is disabled
    // otherwise.
    if (m_giris.bekliyor())
        borcEdit->setFocus();
}

void TkasaBF::yeniKasa(QDate gun, const QString &cinsi)
{
    nedenleriDoldur();
    // An empty method from the caller falls back to the type box's current text. The form is
    // written only if yeni returns one, but the window is shown either way.
    const auto f = m_giris.yeni(form(), gun, cinsi.isEmpty() ? dovizBox->currentText() : cinsi);
    if (f)
        formuYaz(*f);
    goster();
}

void TkasaBF::kaydiDegistir(const KasaHareketi &h)
{
    nedenleriDoldur();
    const auto f = m_giris.degistir(form(), h);
    // If degistir returns no form, the window stays as it was and is not shown.
    if (!f)
        return;
    formuYaz(*f);
    goster();
}

void TkasaBF::muayenedenAc()
{
    // A different year's book is opened only when the open year is not today's year. If opening
    // fails, the window is not shown.
    if (m_defter.kasaYili() != m_defter.bugun().year() && !m_defter.ac())
        return;
    nedenleriDoldur();
    // A pending movement keeps the date already in its form. Otherwise the date is reset to today.
    if (!m_giris.bekliyor())
        islemTarihiEdit->setDate(m_defter.bugun());
    goster();
}

void TkasaBF::saklaButClick()
{
    m_giris.sakla(form());
}

void TkasaBF::yeniHareketButClick()
{
    const auto f = m_giris.yeni(form(), islemTarihiEdit->date(), dovizBox->currentText());
    if (f)
        formuYaz(*f);
    borcEdit->setFocus();
}

void TkasaBF::vazgecButClick()
{
    // After giving up, the boxes show the first movement of the cash book's current list, when
    // that list is not empty.
    m_giris.vazgec();
    // Back to the cash book's current movement.
    if (!m_defter.hareketler().isEmpty())
        formuYaz(HareketGirisi::formu(m_defter.hareketler().first()));
}

void TkasaBF::kapatButClick()
{
    close();
}

void TkasaBF::closeEvent(QCloseEvent *olay)
{
    // When HareketGirisi refuses to let the form go, the close is ignored and the window stays
    // open.
    if (!m_giris.birakilabilir(form())) {
        olay->ignore();
        return;
    }
    // What was given up does not stay in the boxes.
    if (!m_giris.bekliyor()) {
        borcEdit->clear();
        alacakEdit->clear();
        aciklamaEdit->clear();
        // The date and type are left as they are. Only the amounts, the description and the reason
        // are reset, with the reason going back to the empty entry.
        nedenBox->setCurrentIndex(0);
    }
    olay->accept();
}

bool TkasaBF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(olay);
        // Delete in the reason box selects the empty entry. Returning true stops the combo box
        // from handling the key itself.
        if (nesne == nedenBox && k->key() == Qt::Key_Delete) {
            nedenBox->setCurrentIndex(0);
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::cash
