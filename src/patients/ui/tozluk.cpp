/*
 * Builds the registry window around SicilKarti: one box per field from SicilKarti::alanlar(), a
 * photograph with its menu, a growth-data group, a column of buttons, function-key actions and an
 * appointment panel under a splitter. Values travel both ways. Typing in a box calls
 * m_kart.metinAyarla, and the card's kayitDegisti, alanDegisti and durumDegisti signals push
 * values back through hepsiniGoster, kutuyuGoster and durumuGoster. Those display methods set
 * m_gosteriliyor so their own writes are not taken for typing. The growth data are read from and
 * written to m_buyume separately, and only after the card has stored.
 */
#include "patients/ui/tozluk.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/ilkharfbuyutfiltresi.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"
#include "patients/ui/randevupanelikutusu.h"
#include "patients/ui/tsicrapor.h"

#include "common/sonklasor.h"
#include "common/ui/maskelikutu.h"
#include "common/ui/penceretuslari.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pedivo::patients {

namespace {

using Tur = SicilKarti::Tur;

// The card shows its unfilled telephone places as "*".
const QString kTelefonMaskesi = QStringLiteral("(999) 999 99 99;*");
// Date mask: unfilled places show as "_", so a half-typed date keeps its dots in place.
const QString kTarihMaskesi = QStringLiteral("99.99.9999;_");
// Fixed size of the photograph label, and also the box the pixmap is scaled into in resmiGoster.
const QSize kResimBoyu(102, 136);

// Boxes that take a whole row: addresses and the note.
bool genis(const QString &alan)
{
    // Built once, on the first call.
    static const QStringList l{QStringLiteral("evadresi"), QStringLiteral("aciklama2"),
                               QStringLiteral("isadresi"), QStringLiteral("aciklama3"),
                               QStringLiteral("aciklama1")};
    // Any field not in this list shares a row with others, at most three to a row.
    return l.contains(alan);
}

// "hasta_kodu" → "hastaKodu".
QString deveAdi(const QString &alan)
{
    QString s;
    bool buyuk = false;
    // Each underscore is dropped and the character after it is upper-cased, so "_x" gives "X",
    // "a__b" gives "aB" and a trailing underscore simply disappears.
    for (QChar c : alan) {
        if (c == u'_') {
            buyuk = true;
            continue;
        }
        s += buyuk ? c.toUpper() : c;
        buyuk = false;
    }
    return s;
}

// A masked box as the card reads it: by position, with the mask's blanks.
QString kutuMetni(const QLineEdit *k)
{
    // Only masked boxes use displayText; kutuyuGoster compares the card's value with this same
    // form, so an unchanged masked box is not rewritten.
    return k->inputMask().isEmpty() ? k->text() : k->displayText();
}

} // namespace

QString Tozluk::tusListesi()
{
    return tr("  F2 Kaydet - F3 Vazgeç - F5 Yeni Kayıt - F6 Hasta Listeleri - F7 Sil - F8 İlk - "
              "F9 Sonraki - F10 Kapat - F11 Önceki - F12 Son");
}

// Shown by protokolListeleriButClick when no protocol list has been attached with
// setProtokolListesi.
QString Tozluk::protokolListesiYokMesaji()
{
    return tr("Protokol listesi ekranı bu sürümde henüz bulunmuyor.");
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no close, minimise or
// maximise buttons.
Tozluk::Tozluk(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, common::TyardimF *yardim, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_mesajlar(mesajlar), m_yardim(yardim), m_kart(db, oturum, mesajlar, bildirici),
      m_randevuPaneli(db), m_buyume(db, bildirici)
{
    setObjectName(QStringLiteral("ozluk"));
    setWindowTitle(tr("Vexalo Pedivo - Sicil İşlemleri"));

    // The fields, three to a row in tab order; addresses and the note take a row each.
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    // Collects the boxes in alanlar() order so the tab order can be chained after the loop.
    QList<QWidget *> sira;
    // Long-text fields go side by side in one row under the grid, each stretching equally.
    QHBoxLayout *notlar = new QHBoxLayout;
    // Grid cursor: sutun counts the fields already on the current row (0 to 2); each field takes
    // two grid columns, label then box.
    int satir = 0;
    int sutun = 0;
    for (const SicilKarti::Alan &a : SicilKarti::alanlar()) {
        QWidget *k = kutuYap(a);
        sira << k;
        auto *etiket = new QLabel(a.baslik, this);
        etiket->setBuddy(k);
        if (a.tur == Tur::UzunMetin) {
            auto *kutu = new QVBoxLayout;
            kutu->addWidget(etiket);
            kutu->addWidget(k, 1);
            notlar->addLayout(kutu, 1);
            continue;
        }
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget *yerlesen = k;
        // A field with a unit, or hasta_kodu with its ". . ." button, is wrapped in a margin-free
        // widget, and the wrapper is what goes into the grid.
        if (!a.birim.isEmpty() || a.ad == QLatin1String("hasta_kodu")) {
            auto *ek = new QWidget(this);
            auto *h = new QHBoxLayout(ek);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(k, 1);
            if (a.ad == QLatin1String("hasta_kodu")) {
                m_otomatikKodBut = new QPushButton(QStringLiteral(". . ."), this);
                m_otomatikKodBut->setObjectName(QStringLiteral("otomatikKodBut"));
                m_otomatikKodBut->setToolTip(tr("Son kayda göre otomatik kod al"));
                m_otomatikKodBut->setFixedWidth(36);
                connect(m_otomatikKodBut, &QPushButton::clicked, this,
                        &Tozluk::otomatikKodButClick);
                h->addWidget(m_otomatikKodBut);
            } else {
                h->addWidget(new QLabel(a.birim, ek));
            }
            yerlesen = ek;
        }
        // A wide field starts a new row if the current one is partly filled and spans columns 1 to
        // 5. For example, after two fields (sutun 2) an address moves down one row, and the next
        // field starts afresh at sutun 0.
        if (genis(a.ad)) {
            if (sutun > 0)
                ++satir;
            form->addWidget(etiket, satir, 0);
            form->addWidget(yerlesen, satir, 1, 1, 5);
            ++satir;
            sutun = 0;
            continue;
        }
        // Label in column 2*sutun, box in 2*sutun+1; the third field on a row (sutun 2) uses
        // columns 4 and 5.
        form->addWidget(etiket, satir, sutun * 2);
        form->addWidget(yerlesen, satir, sutun * 2 + 1);
        // The record and protocol numbers stand alone on the first row.
        if (++sutun == 3 || a.ad == QLatin1String("hasta_kodu")) {
            ++satir;
            sutun = 0;
        }
    }
    // Only the box columns 1, 3 and 5 stretch; the label columns keep their natural width.
    for (int i = 1; i < 6; i += 2)
        form->setColumnStretch(i, 1);
    // Tab order follows alanlar() order, memos included, not the visual grid order.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira.at(i - 1), sira.at(i));

    // The photograph with its menu, and the buttons beside it.
    m_resim = new QLabel(this);
    m_resim->setObjectName(QStringLiteral("resimImage"));
    m_resim->setFixedSize(kResimBoyu);
    m_resim->setFrameShape(QFrame::Box);
    m_resim->setAlignment(Qt::AlignCenter);
    // Right click then emits customContextMenuRequested with a position local to the label, which
    // is mapped to global coordinates for popup.
    m_resim->setContextMenuPolicy(Qt::CustomContextMenu);
    m_resim->setToolTip(tr("Resim eklemek için çift tıklayın"));
    m_resimMenu = new QMenu(this);
    connect(m_resimMenu->addAction(tr("Resim Ekle")), &QAction::triggered, this,
            &Tozluk::resimEkleClick);
    connect(m_resimMenu->addAction(tr("Resmi Sil")), &QAction::triggered, this,
            &Tozluk::resimSilClick);
    connect(m_resim, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_resimMenu->popup(m_resim->mapToGlobal(p)); });

    // Makes a button owned by the window, gives it an object name and connects its click to the
    // handler; the caller places it.
    auto dugme = [this](const QString &baslik, const char *ad, void (Tozluk::*isleyici)()) {
        auto *b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        connect(b, &QPushButton::clicked, this, isleyici);
        return b;
    };
    auto *dugmeler = new QGridLayout;
    dugmeler->setSpacing(4);
    const QList<QPushButton *> liste{
        dugme(tr("Kaydet"), "kaydetBut", &Tozluk::kaydetButClick),
        dugme(tr("Vazgeç"), "vazgecBut", &Tozluk::vazgecButClick),
        dugme(tr("Yeni Kayıt"), "yeniKayitBut", &Tozluk::yeniKayitButClick),
        dugme(tr("Protokol Listeleri"), "protokolListeleriBut", &Tozluk::protokolListeleriButClick),
        dugme(tr("Bu Kaydı Sil"), "silBut", &Tozluk::silButClick),
        dugme(tr("İlk Kayıt"), "ilkKayitBut", &Tozluk::ilkKayitButClick),
        dugme(tr("Önceki Kayıt"), "oncekiKayitBut", &Tozluk::oncekiKayitButClick),
        dugme(tr("Sonraki Kayıt"), "sonrakiKayitBut", &Tozluk::sonrakiKayitButClick),
        dugme(tr("Son Kayıt"), "sonKayitBut", &Tozluk::sonKayitButClick),
    };
    // One button per row in column 0, in list order.
    for (int i = 0; i < liste.size(); ++i)
        dugmeler->addWidget(liste.at(i), i, 0);
    m_asiKayitBut = dugme(tr("Aşı Kayıt"), "asiKayitBut", &Tozluk::asiKayitButClick);
    // Stays disabled until setAsiKayit supplies a callback.
    m_asiKayitBut->setEnabled(false);
    m_asiKayitBut->setToolTip(tr("Aşı kartı ekranı bu sürümde henüz bulunmuyor."));
    auto *yardimBut = dugme(QStringLiteral("?"), "yardimBut", &Tozluk::yardimButClick);
    yardimBut->setToolTip(tr("Yardım"));
    auto *sag = new QVBoxLayout;
    sag->addWidget(m_resim, 0, Qt::AlignHCenter);
    sag->addSpacing(6);
    sag->addWidget(gelisimKutusuKur());
    sag->addSpacing(6);
    sag->addLayout(dugmeler);
    sag->addStretch(1);
    sag->addWidget(m_asiKayitBut);
    sag->addWidget(yardimBut);
    sag->addWidget(dugme(tr("Kapat"), "kapatBut", &Tozluk::kapatButClick));

    auto *ust = new QWidget(this);
    auto *ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    auto *sol = new QVBoxLayout;
    sol->addLayout(form);
    sol->addLayout(notlar, 1);
    ustDuzen->addLayout(sol, 1);
    ustDuzen->addSpacing(8);
    ustDuzen->addLayout(sag);

    // false: no "Yenile" button on this window's panel, unlike the protocol list.
    m_panelKutusu = new RandevuPaneliKutusu(m_randevuPaneli, false, this);
    connect(m_panelKutusu, &RandevuPaneliKutusu::uygulanacak, this, &Tozluk::randevuPaneliniUygula);
    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(ust);
    bolme->addWidget(m_panelKutusu);
    // Extra height goes only to the appointment panel; the form keeps its size hint.
    bolme->setStretchFactor(0, 0);
    bolme->setStretchFactor(1, 1);
    bolme->setChildrenCollapsible(false);

    auto *tuslar = new common::PencereTuslari(this, tusListesi(), QStringLiteral("ozlukMenu"));

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(bolme, 1);
    duzen->addWidget(tuslar->durumCubugu());

    // The F-key actions call the same handlers as the buttons. F6 is labelled "Hasta Listeleri"
    // here but runs the protocol-list handler, and F9 is "next" while F11 is "previous".
    tuslar->eylem(tr("Kaydet"), Qt::Key_F2, this, &Tozluk::kaydetButClick);
    tuslar->eylem(tr("Vazgeç"), Qt::Key_F3, this, &Tozluk::vazgecButClick);
    tuslar->eylem(tr("Yeni Kayıt"), Qt::Key_F5, this, &Tozluk::yeniKayitButClick);
    tuslar->eylem(tr("Hasta Listeleri"), Qt::Key_F6, this, &Tozluk::protokolListeleriButClick);
    tuslar->eylem(tr("Bu Kaydı Sil"), Qt::Key_F7, this, &Tozluk::silButClick);
    tuslar->ayirici();
    tuslar->eylem(tr("İlk Kayıt"), Qt::Key_F8, this, &Tozluk::ilkKayitButClick);
    tuslar->eylem(tr("Sonraki Kayıt"), Qt::Key_F9, this, &Tozluk::sonrakiKayitButClick);
    tuslar->eylem(tr("Önceki Kayıt"), Qt::Key_F11, this, &Tozluk::oncekiKayitButClick);
    tuslar->eylem(tr("Son Kayıt"), Qt::Key_F12, this, &Tozluk::sonKayitButClick);
    tuslar->ayirici();
    tuslar->eylem(tr("Kapat"), Qt::Key_F10, this, &Tozluk::kapatButClick);

    // The window sees every key first (Enter), and the leaving of the birth-date box.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Whole record changed → every box; one field → that box; state → whether the protocol box can
    // be written.
    connect(&m_kart, &SicilKarti::kayitDegisti, this, &Tozluk::hepsiniGoster);
    connect(&m_kart, &SicilKarti::alanDegisti, this, &Tozluk::kutuyuGoster);
    connect(&m_kart, &SicilKarti::durumDegisti, this, &Tozluk::durumuGoster);
    // Patient changes reload the card only while it is visible; appointment changes refresh the
    // panel whether or not it is shown.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur tur) {
        if ((tur == data::Bildirici::Tur::Hasta || tur == data::Bildirici::Tur::TumVeriler) &&
            isVisible())
            m_kart.yenile();
        if (tur == data::Bildirici::Tur::Randevu || tur == data::Bildirici::Tur::TumVeriler)
            m_randevuPaneli.yenile();
    });
    // Shows the card's starting values and state before any signal arrives.
    hepsiniGoster();
    durumuGoster();
    resize(1280, 860);
}

// The object name is the field name in camel case plus a suffix for its kind; every box is
// registered in m_kutular under the raw field name. The lambdas copy `a`, so they do not depend on
// the caller's loop variable.
QWidget *Tozluk::kutuYap(const SicilKarti::Alan &a)
{
    const QString ad = deveAdi(a.ad);
    if (a.tur == Tur::UzunMetin) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(ad + QStringLiteral("Memo"));
        m->setTabChangesFocus(true);
        m->setMinimumHeight(60);
        m->setMaximumHeight(110);
        // setPlainText from kutuyuGoster also fires textChanged, so without this check showing a
        // record would write it straight back into the card.
        connect(m, &QPlainTextEdit::textChanged, this, [this, m, a] {
            if (!m_gosteriliyor)
                m_kart.metinAyarla(a.ad, m->toPlainText());
        });
        m_kutular.insert(a.ad, m);
        return m;
    }
    if (a.tur == Tur::Secim) {
        auto *c = new QComboBox(this);
        c->setObjectName(ad + QStringLiteral("Combo"));
        // Free text is allowed; NoInsert keeps typed text out of the item list, and the length cap
        // comes from the field.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(a.secenekler);
        c->lineEdit()->setMaxLength(a.uzunluk);
        c->lineEdit()->installEventFilter(new common::IlkHarfBuyutFiltresi(c->lineEdit()));
        // editTextChanged fires for setEditText as well as for typing, hence the same guard.
        connect(c, &QComboBox::editTextChanged, this, [this, a](const QString &t) {
            if (!m_gosteriliyor)
                m_kart.metinAyarla(a.ad, t);
        });
        m_kutular.insert(a.ad, c);
        return c;
    }
    auto *e = new QLineEdit(this);
    e->setObjectName(ad + QStringLiteral("Edit"));
    switch (a.tur) {
    case Tur::KayitNo:
        // The record number is for display only.
        e->setEnabled(false);
        e->setReadOnly(true);
        break;
    case Tur::Telefon:
        common::maskeUygula(e, kTelefonMaskesi);
        // Minimum width is the width of the mask's sample text plus 16 pixels.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("(999) 999 99 99")) +
                           16);
        break;
    case Tur::Tarih:
        common::maskeUygula(e, kTarihMaskesi);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.99.9999")) + 16);
        break;
    case Tur::Ondalik:
        // Up to uzunluk digits, then an optional comma with up to three decimals. With uzunluk 3,
        // "12,5" and "123,456" pass but "1234" does not; an empty box is accepted.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}(,\\d{0,3})?").arg(a.uzunluk)), e));
        e->setAlignment(Qt::AlignRight);
        break;
    case Tur::Tamsayi:
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(a.uzunluk)), e));
        e->setAlignment(Qt::AlignRight);
        break;
    default:
        e->setMaxLength(a.uzunluk);
        e->installEventFilter(new common::IlkHarfBuyutFiltresi(e));
    }
    // textEdited fires only for user edits, not for setText; the guard also covers edits while
    // values are being shown.
    connect(e, &QLineEdit::textEdited, this, [this, e, a] {
        if (!m_gosteriliyor)
            m_kart.metinAyarla(a.ad, kutuMetni(e));
    });
    m_kutular.insert(a.ad, e);
    return e;
}

// An empty function leaves the button disabled; the placeholder tooltip is cleared either way.
void Tozluk::setAsiKayit(std::function<void()> f)
{
    m_asiKayit = std::move(f);
    m_asiKayitBut->setEnabled(bool(m_asiKayit));
    m_asiKayitBut->setToolTip(QString());
}

void Tozluk::kutuyuGoster(const QString &alan)
{
    // "resim" has no box; it is shown through the photograph label.
    if (alan == QLatin1String("resim")) {
        resmiGoster();
        return;
    }
    QWidget *k = m_kutular.value(alan);
    // Fields without a registered box are ignored.
    if (!k)
        return;
    const QString metin = m_kart.metin(alan);
    m_gosteriliyor = true;
    if (auto *e = qobject_cast<QLineEdit *>(k)) {
        // An empty value clears the box, which also restores a mask's blanks. Otherwise the box is
        // written only when its text differs from the card's, so a box that already holds the
        // value is left alone.
        if (metin.isEmpty())
            e->clear();
        else if (kutuMetni(e) != metin)
            e->setText(metin);
    } else if (auto *c = qobject_cast<QComboBox *>(k)) {
        c->setEditText(metin);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(k)) {
        if (m->toPlainText() != metin)
            m->setPlainText(metin);
    }
    m_gosteriliyor = false;
}

// The photograph and the growth data are not among alanlar(), so they are reloaded separately.
void Tozluk::hepsiniGoster()
{
    for (const SicilKarti::Alan &a : SicilKarti::alanlar())
        kutuyuGoster(a.ad);
    resmiGoster();
    gelisimiGoster();
}

// The growth data beside the register: weeks and days of gestation at birth (the charts use
// the corrected age under 37 weeks) and the parents' heights (the target height).
QWidget *Tozluk::gelisimKutusuKur()
{
    auto *kutu = new QGroupBox(tr("Gelişim Bilgileri"), this);
    kutu->setObjectName(QStringLiteral("gelisimKutusu"));
    // Each growth box gets a regex validator, right alignment and a fixed width.
    auto sayiKutusu = [kutu](const char *ad, const QString &desen, int genislik) {
        auto *e = new QLineEdit(kutu);
        e->setObjectName(QString::fromLatin1(ad));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(desen), e));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(genislik);
        return e;
    };
    // Weeks take up to two digits and the extra day a single 0–6. Heights take up to three digits
    // with an optional comma and one decimal, e.g. "162,5".
    dogumHaftasiEdit = sayiKutusu("dogumHaftasiEdit", QStringLiteral("\\d{0,2}"), 36);
    dogumHaftasiEdit->setToolTip(tr("Doğumdaki gebelik haftası (ör. 34 hafta 2 gün)"));
    dogumGunuEdit = sayiKutusu("dogumGunuEdit", QStringLiteral("[0-6]?"), 26);
    anneBoyuEdit = sayiKutusu("anneBoyuEdit", QStringLiteral("\\d{0,3}(,\\d?)?"), 56);
    babaBoyuEdit = sayiKutusu("babaBoyuEdit", QStringLiteral("\\d{0,3}(,\\d?)?"), 56);
    auto *g = new QGridLayout(kutu);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    g->addWidget(new QLabel(tr("Doğum Haftası"), kutu), 0, 0);
    auto *hafta = new QHBoxLayout;
    hafta->addWidget(dogumHaftasiEdit);
    hafta->addWidget(new QLabel(QStringLiteral("+"), kutu));
    hafta->addWidget(dogumGunuEdit);
    hafta->addWidget(new QLabel(tr("gün"), kutu));
    hafta->addStretch(1);
    g->addLayout(hafta, 0, 1);
    g->addWidget(new QLabel(tr("Anne Boyu"), kutu), 1, 0);
    g->addWidget(anneBoyuEdit, 1, 1);
    g->addWidget(new QLabel(tr("Baba Boyu"), kutu), 2, 0);
    g->addWidget(babaBoyuEdit, 2, 1);
    g->addWidget(new QLabel(tr("CM"), kutu), 2, 2);
    g->addWidget(new QLabel(tr("CM"), kutu), 1, 2);
    // Typing in any growth box only tells the card something changed; the values themselves are
    // read at store time by gelisimiOku.
    for (QLineEdit *e : {dogumHaftasiEdit, dogumGunuEdit, anneBoyuEdit, babaBoyuEdit})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_gosteriliyor)
                m_kart.ekDegerDegisti();
        });
    return kutu;
}

void Tozluk::gelisimiGoster()
{
    // Guards against a call before gelisimKutusuKur has created the boxes.
    if (!dogumHaftasiEdit)
        return;
    growth::DogumBilgisi b;
    // A record being added has no stored growth data, so the defaults of DogumBilgisi are shown. A
    // read error is reported by dene and also leaves the defaults.
    if (m_kart.durum() != SicilKarti::Durum::Ekleme) {
        data::dene(m_mesajlar,
                   [&] { b = m_buyume.dogumBilgisi(m_kart.metin(QStringLiteral("hasta_kodu"))); });
    }
    // Turkish formatting gives a comma decimal separator, matching the validators: 162.5 becomes
    // "162,5" and 170.0 becomes "170".
    const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    auto sayi = [&](const std::optional<double> &d) {
        return d ? yerel.toString(*d, 'f', QLocale::FloatingPointShortest) : QString();
    };
    m_gosteriliyor = true;
    dogumHaftasiEdit->setText(b.hafta ? QString::number(*b.hafta) : QString());
    // The day is shown only alongside a week; with no week both boxes are empty.
    dogumGunuEdit->setText(b.hafta ? QString::number(b.gun) : QString());
    anneBoyuEdit->setText(sayi(b.anneBoyu));
    babaBoyuEdit->setText(sayi(b.babaBoyu));
    m_gosteriliyor = false;
}

growth::DogumBilgisi Tozluk::gelisimiOku() const
{
    auto sayi = [](const QLineEdit *e) -> std::optional<double> {
        bool tamam = false;
        const double d = QString(e->text()).replace(u',', u'.').toDouble(&tamam);
        return tamam ? std::optional(d) : std::nullopt;
    };
    growth::DogumBilgisi b;
    if (const auto h = sayi(dogumHaftasiEdit))
        b.hafta = int(*h);
    b.gun = int(sayi(dogumGunuEdit).value_or(0));
    b.anneBoyu = sayi(anneBoyuEdit);
    b.babaBoyu = sayi(babaBoyuEdit);
    return b;
}

void Tozluk::resmiGoster()
{
    QPixmap p;
    const QByteArray veri = m_kart.resim();
    // Empty or undecodable image data clears the label; otherwise the picture is scaled to fit
    // 102×136 with its aspect ratio kept.
    if (!veri.isEmpty() && p.loadFromData(veri))
        m_resim->setPixmap(p.scaled(kResimBoyu, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_resim->clear();
}

void Tozluk::durumuGoster()
{
    // The protocol box is read-only whenever the card does not allow the protocol number to be
    // written.
    if (auto *e = qobject_cast<QLineEdit *>(m_kutular.value(QStringLiteral("hasta_kodu"))))
        e->setReadOnly(!m_kart.protokolYazilabilir());
}

void Tozluk::goster()
{
    // raise and activateWindow bring an already-open card to the front.
    showMaximized();
    raise();
    activateWindow();
}

void Tozluk::yeniHastaGoster(const data::Hasta &hasta)
{
    goster();
    if (m_liste)
        m_liste->filtreyiKapat();
    // The card is given the front desk's values only after the window is shown.
    m_kart.yeniKayit(hasta);
}

void Tozluk::yeniHastaGirisi()
{
    // The panel is applied with the current record's hasta_kodu before "Yeni Kayıt" empties the
    // card.
    randevuPaneliniUygula();
    goster();
    yeniKayitButClick();
}

void Tozluk::randevuPaneliniUygula()
{
    data::dene(m_mesajlar, [&] {
        // Passes the chosen option and the current record's hasta_kodu; errors are reported by
        // dene.
        m_randevuPaneli.uygula(m_panelKutusu->secim(), m_kart.metin(QStringLiteral("hasta_kodu")));
    });
}

void Tozluk::kaydetButClick()
{
    // The growth data go with the patient: checked first, stored once the card has stored.
    const growth::DogumBilgisi gelisim = gelisimiOku();
    const QString hata = growth::BuyumeDeposu::denetle(gelisim);
    if (!hata.isEmpty()) {
        m_mesajlar.uyari(hata);
        return;
    }
    // Taken before kaydet, which can change the state. The growth data are written only when the
    // card was open and the store succeeded, so storing a closed card writes nothing to m_buyume.
    const bool acikti = m_kart.acik();
    if (m_liste)
        m_liste->eskikod();
    if (!m_kart.kaydet() || !acikti)
        return;
    data::dene(m_mesajlar, [&] {
        m_buyume.dogumBilgisiYaz(m_kart.metin(QStringLiteral("hasta_kodu")), gelisim);
    });
    // Reloads the growth boxes from the store after writing.
    gelisimiGoster();
}

void Tozluk::vazgecButClick()
{
    m_kart.vazgec();
}

void Tozluk::yeniKayitButClick()
{
    if (m_liste)
        m_liste->filtreyiKapat();
    // Focus moves to the name box only when the card accepted a new record.
    if (m_kart.yeniKayit())
        m_kutular.value(QStringLiteral("adi"))->setFocus();
}

void Tozluk::otomatikKodButClick()
{
    // Nothing happens unless the card is open.
    if (!m_kart.acik())
        return;
    if (m_liste)
        m_liste->eskikod();
    m_kart.otomatikKod();
}

void Tozluk::protokolListeleriButClick()
{
    if (m_liste)
        m_liste->filtreyiKapat();
    bool birakildi = false;
    // The card may refuse to continue. When it reports through birakildi, the list is refreshed
    // before it is shown.
    if (!m_kart.protokolListeleri(&birakildi))
        return;
    if (!m_liste) {
        m_mesajlar.uyari(protokolListesiYokMesaji());
        return;
    }
    if (birakildi)
        m_liste->liste().yenile();
    m_liste->goster();
}

void Tozluk::silButClick()
{
    m_kart.sil();
}

void Tozluk::ilkKayitButClick()
{
    m_kart.ilkKayit();
}

void Tozluk::sonrakiKayitButClick()
{
    m_kart.sonrakiKayit();
}

void Tozluk::oncekiKayitButClick()
{
    m_kart.oncekiKayit();
}

void Tozluk::sonKayitButClick()
{
    m_kart.sonKayit();
}

void Tozluk::kapatButClick()
{
    // The window hides only when the card agrees to close.
    if (m_kart.kapat())
        hide();
}

void Tozluk::closeEvent(QCloseEvent *olay)
{
    // Left only through "Kapat".
    olay->ignore();
    // Because the event is ignored, a refused close leaves the window open.
    kapatButClick();
}

void Tozluk::asiKayitButClick()
{
    if (m_asiKayit)
        m_asiKayit();
}

void Tozluk::resimEkleClick()
{
    const QString dosya =
        m_mesajlar.dosyaAc(tr("Resim Ekle"), common::sonKlasor(common::DosyaTuru::Resim),
                           tr("Resimler (*.jpg *.jpeg *.bmp *.png)"));
    // A cancelled dialog returns an empty name and changes nothing; otherwise the folder is
    // remembered before the file goes to the card.
    if (dosya.isEmpty())
        return;
    common::sonKlasoruHatirla(common::DosyaTuru::Resim, dosya);
    m_kart.resimEkle(dosya);
}

void Tozluk::resimSilClick()
{
    m_kart.resimSil();
}

void Tozluk::yardimButClick()
{
    if (m_yardim)
        m_yardim->goster(QStringLiteral("yprotokol"));
}

bool Tozluk::eventFilter(QObject *nesne, QEvent *olay)
{
    // A double click on the photograph adds a picture, and one on the protocol box opens the
    // lists; both are consumed.
    if (olay->type() == QEvent::MouseButtonDblClick) {
        if (nesne == m_resim) {
            resimEkleClick();
            return true;
        }
        if (nesne == m_kutular.value(QStringLiteral("hasta_kodu"))) {
            protokolListeleriButClick();
            return true;
        }
    }
    // Not consumed: the box still loses focus normally and the card checks the date.
    if (olay->type() == QEvent::FocusOut && nesne == m_kutular.value(QStringLiteral("dogumtarihi")))
        m_kart.dogumTarihiniDenetle();
    if (olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        // Enter is consumed everywhere except menus, memos and children of a memo. In an editable
        // combo it also moves focus on.
        if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) &&
            !qobject_cast<QMenu *>(nesne) && !qobject_cast<QPlainTextEdit *>(nesne) &&
            !qobject_cast<QPlainTextEdit *>(nesne->parent())) {
            // Enter moves on to the next box; in the memos it starts a new line.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void Tozluk::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    // Called after the base handler, so windows registered through bekleyenEkle are released
    // however this window was hidden.
    m_bekleyenler.birak();
}

} // namespace pedivo::patients
