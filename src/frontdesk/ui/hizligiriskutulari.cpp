/*
 * Lays out the quick-entry panel's boxes and buttons and moves their contents to and from a
 * HizliGirisPaneli value. Each button reads every box with oku, runs one HizliGiris operation on
 * the value, writes the result back with yaz and focuses the box the operation names. Masked date,
 * time and telephone boxes are read and written by their displayed text, blanks included. Leaving
 * a date or time box runs HizliGiris's check on it, and m_denetimKapali turns that check off while
 * an operation or a check is under way.
 */
#include "frontdesk/ui/hizligiriskutulari.h"

#include "common/telefon.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/ilkharfbuyutfiltresi.h"
#include "common/ui/maskelikutu.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pedivo::frontdesk {

namespace {

// Qt mask syntax: 0 is an optional digit, the dots and the colon are fixed, and "_" after the
// semicolon is the blank shown in unfilled places.
const QString kTarihMaskesi = QStringLiteral("00.00.0000;_");
const QString kSaatMaskesi = QStringLiteral("00:00;_");

// A masked box as the checks read it: by position, with the mask's blanks.
QString kutuMetni(const QLineEdit *k)
{
    // displayText keeps the blank in each unfilled place. An unmasked box has no blanks, so its
    // text() is used.
    return k->inputMask().isEmpty() ? k->text() : k->displayText();
}

void kutuyaYaz(QLineEdit *k, const QString &metin)
{
    // An unchanged box is not rewritten and keeps its cursor, so a value read with kutuMetni and
    // written back unchanged touches nothing.
    if (kutuMetni(k) == metin)
        return;
    // An empty value clears the box; a masked box then shows only its separators and blanks.
    if (metin.isEmpty())
        k->clear();
    else
        k->setText(metin);
}

} // namespace

HizliGirisKutulari::HizliGirisKutulari(HizliGiris &hizliGiris, QWidget *parent)
    : QGroupBox(tr("Randevu ve Bekleyen Hasta Girişi"), parent), m_hizliGiris(hizliGiris)
{
    setObjectName(QStringLiteral("hizliGirisPaneli"));
    // Created before the boxes, because kutu() registers each box with it.
    m_enter = new common::EnterIleIlerleme(this);
    kisinoedit = kutu(QStringLiteral("kisinoedit"));
    FirmaAdiEdit = kutu(QStringLiteral("FirmaAdiEdit"));
    FirmaAdiEdit2 = kutu(QStringLiteral("FirmaAdiEdit2"));
    FirmaAdi2Edit = kutu(QStringLiteral("FirmaAdi2Edit"));
    Telefon1Edit = kutu(QStringLiteral("Telefon1Edit"), common::telefonMaskesi());
    Telefon2Edit = kutu(QStringLiteral("Telefon2Edit"), common::telefonMaskesi());
    CepTelefonEdit = kutu(QStringLiteral("CepTelefonEdit"), common::telefonMaskesi());
    JvDotNetMaskEdit1 = kutu(QStringLiteral("JvDotNetMaskEdit1"), common::telefonMaskesi());
    doumtarihiEdit = kutu(QStringLiteral("doumtarihiEdit"), kTarihMaskesi);
    RTarihiEdit = kutu(QStringLiteral("RTarihiEdit"), kTarihMaskesi);
    RSaatiEdit = kutu(QStringLiteral("RSaatiEdit"), kSaatMaskesi);
    randevunoEdit = kutu(QStringLiteral("randevunoEdit"));
    bekleyennoEdit = kutu(QStringLiteral("bekleyennoEdit"));
    // Hidden carriers of the appointment and waiting-entry numbers; oku and yaz move them in the
    // panel value like the visible boxes.
    randevunoEdit->hide();
    bekleyennoEdit->hide();
    for (QLineEdit *ad : {FirmaAdiEdit, FirmaAdiEdit2, FirmaAdi2Edit})
        ad->installEventFilter(new common::IlkHarfBuyutFiltresi(ad));
    for (QLineEdit *k : {Telefon1Edit, Telefon2Edit, CepTelefonEdit, JvDotNetMaskEdit1,
                         doumtarihiEdit, RTarihiEdit, RSaatiEdit})
        k->setMinimumWidth(k->fontMetrics().horizontalAdvance(k->displayText()) + 16);

    // Room for ten digits plus 12 pixels.
    kisinoedit->setMinimumWidth(
        kisinoedit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);

    RKiminAdSoyadBox = new QComboBox(this);
    RKiminAdSoyadBox->setObjectName(QStringLiteral("RKiminAdSoyadBox"));
    RKiminAdSoyadBox->setMinimumContentsLength(18);
    // The doctor box is not made by kutu(), so it is registered with m_enter here.
    m_enter->izle(RKiminAdSoyadBox);
    konuMemo = new QPlainTextEdit(this);
    konuMemo->setObjectName(QStringLiteral("konuMemo"));
    adresMemo = new QPlainTextEdit(this);
    adresMemo->setObjectName(QStringLiteral("adresMemo"));
    for (QPlainTextEdit *m : {konuMemo, adresMemo}) {
        // Tab leaves the memo instead of typing a tab character; the height is two text lines plus
        // 12 pixels.
        m->setTabChangesFocus(true);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 12);
    }

    auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        return b;
    };
    getirBut = dugme(tr("Getir"), QStringLiteral("getirBut"));
    listedenGetirBut = dugme(tr("Listeden Getir"), QStringLiteral("listedenGetirBut"));
    bakBut = dugme(tr("Bak"), QStringLiteral("bakBut"));
    yeniBut = dugme(tr("Yeni"), QStringLiteral("yeniBut"));
    vazgecBut = dugme(tr("Vazgeç"), QStringLiteral("vazgecBut"));
    bekleyeneKaydetBut = dugme(tr("Bekleyene Kaydet"), QStringLiteral("bekleyeneKaydetBut"));
    randevuyaKaydetBut = dugme(tr("Randevuya Kaydet"), QStringLiteral("randevuyaKaydetBut"));
    connect(getirBut, &QPushButton::clicked, this, &HizliGirisKutulari::getirButClick);
    connect(listedenGetirBut, &QPushButton::clicked, this,
            &HizliGirisKutulari::listedenGetirButClick);
    connect(bakBut, &QPushButton::clicked, this, &HizliGirisKutulari::bakButClick);
    connect(yeniBut, &QPushButton::clicked, this, &HizliGirisKutulari::yeniButClick);
    connect(vazgecBut, &QPushButton::clicked, this, &HizliGirisKutulari::vazgecButClick);
    connect(bekleyeneKaydetBut, &QPushButton::clicked, this,
            &HizliGirisKutulari::bekleyeneKaydetButClick);
    connect(randevuyaKaydetBut, &QPushButton::clicked, this,
            &HizliGirisKutulari::randevuyaKaydetButClick);

    auto etiket = [this](const QString &metin, QWidget *alan) {
        auto *l = new QLabel(metin, this);
        l->setBuddy(alan);
        return l;
    };
    // A horizontal row of widgets; esnek adds a trailing stretch so the widgets keep their size at
    // the left.
    auto satir = [](std::initializer_list<QWidget *> alanlar, bool esnek = false) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget *w : alanlar)
            h->addWidget(w);
        if (esnek)
            h->addStretch(1);
        return h;
    };

    // Four columns of alternating labels and fields; columns 1 and 3 take the spare width.
    auto *g = new QGridLayout(this);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    g->addWidget(etiket(tr("Protokol No"), kisinoedit), 0, 0);
    g->addLayout(satir({kisinoedit, getirBut, listedenGetirBut}), 0, 1);
    g->addWidget(etiket(tr("Doğum Tarihi"), doumtarihiEdit), 0, 2);
    g->addLayout(satir({doumtarihiEdit}, true), 0, 3);
    g->addWidget(etiket(tr("Adı"), FirmaAdiEdit), 1, 0);
    g->addLayout(satir({FirmaAdiEdit, FirmaAdiEdit2}), 1, 1);
    g->addWidget(etiket(tr("Soyadı"), FirmaAdi2Edit), 1, 2);
    g->addWidget(FirmaAdi2Edit, 1, 3);
    g->addWidget(etiket(tr("Ev Telefonu"), Telefon1Edit), 2, 0);
    g->addLayout(satir({Telefon1Edit}, true), 2, 1);
    g->addWidget(etiket(tr("İş Telefonu"), Telefon2Edit), 2, 2);
    g->addLayout(satir({Telefon2Edit}, true), 2, 3);
    g->addWidget(etiket(tr("Cep Telefonu"), CepTelefonEdit), 3, 0);
    g->addLayout(satir({CepTelefonEdit}, true), 3, 1);
    g->addWidget(etiket(tr("Telefonu"), JvDotNetMaskEdit1), 3, 2);
    g->addLayout(satir({JvDotNetMaskEdit1}, true), 3, 3);
    g->addWidget(etiket(tr("R.Tarihi"), RTarihiEdit), 4, 0);
    g->addLayout(satir({RTarihiEdit, bakBut}, true), 4, 1);
    g->addWidget(etiket(tr("R.Saati"), RSaatiEdit), 4, 2);
    g->addLayout(satir({RSaatiEdit}, true), 4, 3);
    g->addWidget(etiket(tr("Doktoru"), RKiminAdSoyadBox), 5, 0);
    // The doctor box spans columns 1 to 3 of row 5.
    g->addLayout(satir({RKiminAdSoyadBox}, true), 5, 1, 1, 3);
    // Labels standing at the top of a memo get room above the text, so that the dots of a
    // capital "Ö" are not cut off.
    auto ustEtiket = [&](const QString &metin, QWidget *alan) {
        QLabel *l = etiket(metin, alan);
        l->setContentsMargins(0, 4, 0, 0);
        return l;
    };
    g->addWidget(ustEtiket(tr("Şikayeti"), konuMemo), 6, 0, Qt::AlignTop);
    g->addWidget(konuMemo, 6, 1);
    g->addWidget(ustEtiket(tr("Özgeçmiş"), adresMemo), 6, 2, Qt::AlignTop);
    g->addWidget(adresMemo, 6, 3);
    auto *dugmeler = satir({yeniBut, vazgecBut, bekleyeneKaydetBut, randevuyaKaydetBut});
    // The leading stretch pushes the buttons to the right edge.
    dugmeler->insertStretch(0, 1);
    g->addLayout(dugmeler, 7, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // Enter and Tab walk the boxes in the order of typing a visit, then the buttons.
    const QList<QWidget *> sira{kisinoedit,         FirmaAdiEdit,     FirmaAdiEdit2,
                                FirmaAdi2Edit,      doumtarihiEdit,   Telefon1Edit,
                                Telefon2Edit,       CepTelefonEdit,   JvDotNetMaskEdit1,
                                RTarihiEdit,        RSaatiEdit,       RKiminAdSoyadBox,
                                konuMemo,           adresMemo,        randevuyaKaydetBut,
                                bekleyeneKaydetBut, yeniBut,          vazgecBut,
                                getirBut,           listedenGetirBut, bakBut};
    // Each call links one widget to the next, so Tab follows the list from kisinoedit to bakBut.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira.at(i - 1), sira.at(i));
}

QLineEdit *HizliGirisKutulari::kutu(const QString &ad, const QString &maske)
{
    auto *k = new QLineEdit(this);
    k->setObjectName(ad);
    if (!maske.isEmpty())
        common::maskeUygula(k, maske);
    // Every box made here reports its double-clicks and focus losses to eventFilter.
    k->installEventFilter(this);
    m_enter->izle(k);
    return k;
}

HizliGirisPaneli HizliGirisKutulari::oku() const
{
    HizliGirisPaneli p;
    p.kisino = kisinoedit->text();
    p.adi = FirmaAdiEdit->text();
    p.adi2 = FirmaAdiEdit2->text();
    p.soyadi = FirmaAdi2Edit->text();
    // Masked boxes are read with kutuMetni, so the blanks stay in their places for the checks.
    p.evTel = kutuMetni(Telefon1Edit);
    p.isTel = kutuMetni(Telefon2Edit);
    p.cepTel = kutuMetni(CepTelefonEdit);
    p.ozgecmis = adresMemo->toPlainText();
    p.dogumTarihi = kutuMetni(doumtarihiEdit);
    p.rTarihi = kutuMetni(RTarihiEdit);
    p.rSaati = kutuMetni(RSaatiEdit);
    p.randevuTel = kutuMetni(JvDotNetMaskEdit1);
    p.doktor = RKiminAdSoyadBox->currentText();
    p.sikayet = konuMemo->toPlainText();
    p.randevuNo = randevunoEdit->text();
    p.bekleyenNo = bekleyennoEdit->text();
    return p;
}

void HizliGirisKutulari::yaz(const HizliGirisPaneli &p)
{
    kutuyaYaz(kisinoedit, p.kisino);
    kutuyaYaz(FirmaAdiEdit, p.adi);
    kutuyaYaz(FirmaAdiEdit2, p.adi2);
    kutuyaYaz(FirmaAdi2Edit, p.soyadi);
    kutuyaYaz(Telefon1Edit, p.evTel);
    kutuyaYaz(Telefon2Edit, p.isTel);
    kutuyaYaz(CepTelefonEdit, p.cepTel);
    kutuyaYaz(doumtarihiEdit, p.dogumTarihi);
    kutuyaYaz(RTarihiEdit, p.rTarihi);
    kutuyaYaz(RSaatiEdit, p.rSaati);
    kutuyaYaz(JvDotNetMaskEdit1, p.randevuTel);
    kutuyaYaz(randevunoEdit, p.randevuNo);
    kutuyaYaz(bekleyennoEdit, p.bekleyenNo);
    if (adresMemo->toPlainText() != p.ozgecmis)
        adresMemo->setPlainText(p.ozgecmis);
    if (konuMemo->toPlainText() != p.sikayet)
        konuMemo->setPlainText(p.sikayet);
    // The doctor goes through doktorSec, which also adds a name missing from the list.
    doktorSec(p.doktor);
}

void HizliGirisKutulari::odakla(HizliGirisPaneli::Kutu kutu)
{
    using K = HizliGirisPaneli::Kutu;
    // Only these five boxes can be focused by name; any other Kutu leaves the focus where it is.
    QWidget *w = kutu == K::KisiNo        ? kisinoedit
                 : kutu == K::Adi         ? FirmaAdiEdit
                 : kutu == K::RTarihi     ? RTarihiEdit
                 : kutu == K::RSaati      ? RSaatiEdit
                 : kutu == K::DogumTarihi ? doumtarihiEdit
                                          : nullptr;
    if (w)
        w->setFocus();
}

void HizliGirisKutulari::doktorlariDoldur(const QStringList &adlar)
{
    RKiminAdSoyadBox->clear();
    RKiminAdSoyadBox->addItems(adlar);
    // With no names the index is -1, so nothing is selected; otherwise the first doctor is chosen.
    RKiminAdSoyadBox->setCurrentIndex(adlar.isEmpty() ? -1 : 0);
}

void HizliGirisKutulari::doktorSec(const QString &tamAd)
{
    // An empty name keeps the current choice.
    if (tamAd.isEmpty() || RKiminAdSoyadBox->currentText() == tamAd)
        return;
    // A doctor who is no longer a user (an old appointment loaded) stays as an entry.
    int i = RKiminAdSoyadBox->findText(tamAd);
    if (i < 0) {
        RKiminAdSoyadBox->addItem(tamAd);
        i = RKiminAdSoyadBox->count() - 1;
    }
    RKiminAdSoyadBox->setCurrentIndex(i);
}

void HizliGirisKutulari::kutuyuDenetle(QLineEdit *k)
{
    // The check receives displayText, blanks included.
    QString metin = k->displayText();
    m_denetimKapali = true; // the message box takes the focus away once more
    // RSaatiEdit gets the time check, and both date boxes get the date check.
    const bool tamam = k == RSaatiEdit ? m_hizliGiris.saatKutusunuDenetle(metin)
                                       : m_hizliGiris.tarihKutusunuDenetle(metin);
    // metin goes back into the box, which is rewritten only if the text changed.
    kutuyaYaz(k, metin);
    m_denetimKapali = false;
    // A failed check returns the focus to the box.
    if (!tamam)
        k->setFocus();
}

bool HizliGirisKutulari::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::MouseButtonDblClick:
        // A double-click on the number box or a name box opens the patient list; returning true
        // keeps the box from also handling the click.
        if (nesne == kisinoedit || nesne == FirmaAdiEdit || nesne == FirmaAdiEdit2 ||
            nesne == FirmaAdi2Edit) {
            listedenGetirButClick();
            return true;
        }
        break;
    case QEvent::FocusOut: {
        // Leaving the box, not the window: a menu or another program taking the focus
        // leaves the box as it is.
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(olay)->reason();
        // Only the two date boxes and the time box are checked, and not while a check or a panel
        // operation is running.
        if ((nesne == RTarihiEdit || nesne == doumtarihiEdit || nesne == RSaatiEdit) &&
            !m_denetimKapali && neden != Qt::ActiveWindowFocusReason &&
            neden != Qt::PopupFocusReason)
            kutuyuDenetle(static_cast<QLineEdit *>(nesne));
        break;
    }
    default:
        break;
    }
    // Other events pass on to the boxes unfiltered.
    return QGroupBox::eventFilter(nesne, olay);
}

void HizliGirisKutulari::panelIslemi(const std::function<void(HizliGirisPaneli &)> &islem)
{
    // Read, operate, write back, then focus: the operation sees the boxes as they were, and its
    // changes reach them only through yaz.
    HizliGirisPaneli p = oku();
    m_denetimKapali = true; // the operation checks the boxes itself
    islem(p);
    m_denetimKapali = false;
    yaz(p);
    // p.odak names the box the operation wants focused.
    odakla(p.odak);
}

void HizliGirisKutulari::getirButClick()
{
    // Each button runs its HizliGiris operation through panelIslemi.
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.getir(p); });
}

void HizliGirisKutulari::listedenGetirButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.listedenGetir(p); });
}

void HizliGirisKutulari::yeniButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.yeni(p); });
}

void HizliGirisKutulari::vazgecButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.vazgec(p); });
}

void HizliGirisKutulari::bekleyeneKaydetButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.bekleyeneKaydet(p); });
}

void HizliGirisKutulari::randevuyaKaydetButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.randevuyaKaydet(p); });
}

void HizliGirisKutulari::bakButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { m_hizliGiris.bak(p); });
}

} // namespace pedivo::frontdesk
