/*
 * A patient's vaccination follow-up window with two tabs. The card tab has a card grid that is
 * edited in place, a grid with the status of each dose against the schedule, and memos for the
 * current card row. The standard tab has an entry form, a log list and print options. A hidden
 * panel edits vaccine types and the schedule. TasilarF only builds and wires the widgets: the
 * patient data lives in AsiIslemi (m_islem) and the types in AsiTuruIslemi (m_turIslemi), and the
 * window redraws when their signals arrive. m_gosteriliyor is raised while model values are pushed
 * into editors, so the change handlers do not write them back. Pending edits are stored before
 * opening another patient, printing, hiding the panel or closing, and a failed store stops that
 * step.
 */
#include "vaccination/ui/tasilarf.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/maskelikutu.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::vaccination {

// Builds both tabs and the type panel, the key actions and the signal wiring, and then fills the
// patient labels and entry form from m_islem. Both operation objects share the same database,
// message sink and change notifier.
TasilarF::TasilarF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici, common::TyardimF *yardimF, QWidget *parent)
    : QWidget(parent, Qt::Window), m_oturum(oturum), m_mesajlar(mesajlar), m_yardimF(yardimF),
      m_islem(db, mesajlar, bildirici), m_turIslemi(db, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TasilarF"));
    setWindowTitle(tr("Vexalo Pedivo - Aşı Takip Kartları"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(1180, 720);

    auto *v = new QVBoxLayout(this);
    gecikenLabel = new QLabel(this);
    gecikenLabel->setObjectName(QStringLiteral("gecikenLabel"));
    gecikenLabel->setStyleSheet(QStringLiteral("color: #a01010; font-weight: bold;"));
    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("PageControl1"));
    // Tab index 0 is the card and index 1 is the standard log. ac() relies on index 1 when it
    // opens a new entry.
    sayfalar->addTab(kartSekmesiKur(), tr("Kartlı Takip"));
    sayfalar->addTab(kayitSekmesiKur(), tr("Standart Takip"));
    v->addWidget(sayfalar, 3);
    // turPaneliKur() assigns asiTurleriPaneli, so the hide below must come after it. The panel
    // sits under the tabs with stretch 2 and stays hidden until yeniTurButClick shows it.
    v->addWidget(turPaneliKur(), 2);
    asiTurleriPaneli->hide();

    // The keys, in the window's pop-up menu.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("asiPopup"));
    // Creates one action with its key and adds it both to the window and to the pop-up menu. Qt
    // only fires an action's shortcut when the action belongs to a shown widget, and the menu is
    // shown only on a right click.
    const auto eylem = [this](const QString &metin, const QString &ad, Qt::Key tus,
                              void (TasilarF::*is)()) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(tus);
        // The window context lets F6/F8/F9/F10 work from any child, including the type panel and
        // the grids.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, is);
        addAction(a);
        m_popup->addAction(a);
    };
    eylem(tr("Kaydet   "), QStringLiteral("kaydetEylemi"), Qt::Key_F6, &TasilarF::kaydetButClick);
    eylem(tr("Vazgeç"), QStringLiteral("vazgecEylemi"), Qt::Key_F8, &TasilarF::vazgecButClick);
    eylem(tr("Yeni Aşı Türü     "), QStringLiteral("yeniTurEylemi"), Qt::Key_F9,
          &TasilarF::yeniTurButClick);
    eylem(tr("Kapat           "), QStringLiteral("kapatEylemi"), Qt::Key_F10,
          &TasilarF::kapatButClick);

    // The three signals from m_islem redraw the patient block, the two type combos and the entry
    // form.
    connect(&m_islem, &AsiIslemi::hastaDegisti, this, &TasilarF::hastayiGoster);
    connect(&m_islem, &AsiIslemi::turlerDegisti, this, &TasilarF::turleriGoster);
    connect(&m_islem, &AsiIslemi::girisDegistirildi, this, &TasilarF::girisiGoster);
    // The delay summary above the dose grid follows each rebuild of the dose model.
    connect(m_islem.dozModeli(), &QAbstractItemModel::modelReset, this,
            [this] { gecikenLabel->setText(m_islem.gecikenOzeti()); });
    // Changes stored from the type panel make m_islem reread its type names and schedule, so the
    // combos and the dose status follow.
    connect(&m_turIslemi, &AsiTuruIslemi::degisti, this, [this] {
        m_islem.turleriOku();
        m_islem.takvimiOku();
    });
    // Outside notices only matter while the window is shown and only for the vaccine, patient or
    // all-data kinds. The type list is reread only when no type row is pending, so an unsaved type
    // edit is not overwritten.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        using T = data::Bildirici::Tur;
        if (!isVisible() || (t != T::Asi && t != T::Hasta && t != T::TumVeriler))
            return;
        m_islem.oku();
        if (!m_turIslemi.bekliyor())
            m_turIslemi.oku();
    });
    // The type panel goes when the focus leaves it for another part of the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *yeni) {
        if (!asiTurleriPaneli->isVisible() || !eski || !yeni || yeni->window() != this)
            return;
        if (asiTurleriPaneli->isAncestorOf(eski) && !asiTurleriPaneli->isAncestorOf(yeni))
            turPaneliniGizle();
    });
    // Enter moves on in the one-line fields and the lists.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QTableView *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QRadioButton *>(w))
            w->installEventFilter(this);
    // Fills the labels and enables or disables the entry fields from m_islem's current state
    // before any patient is opened.
    hastayiGoster();
    girisiGoster();
}

// Creates a push button with the given object name under the given parent.
QPushButton *TasilarF::dugme(const QString &metin, const QString &ad, QWidget *ebeveyn)
{
    auto *b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    return b;
}

// Shared grid setup: single-row selection, no row numbers, and rows as tall as the font plus 6
// pixels. Tab key navigation is off, so Tab leaves the grid instead of walking its cells. The
// editable grids switch to cell selection after this.
QTableView *TasilarF::izgara(const QString &ad, QWidget *ebeveyn)
{
    auto *g = new QTableView(ebeveyn);
    g->setObjectName(ad);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    return g;
}

// Builds the name, surname, birth date and age line used on each tab. The slot in the label arrays
// comes from yasAdi: "Label9" gives 0 (card tab), and any other name gives 1. The age label is
// handed back through yasLabel into Label9 or Label16.
QWidget *TasilarF::hastaBlogu(QLabel **yasLabel, const QString &yasAdi)
{
    // For example, "Label16" gives i = 1, so the labels are named adiLabel2, soyadiLabel2 and
    // dogumLabel2.
    const int i = yasAdi == QLatin1String("Label9") ? 0 : 1;
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    const auto deger = [w](const QString &ad) {
        auto *l = new QLabel(w);
        l->setObjectName(ad);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // The values can be selected with the mouse for copying, but not edited.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    adiLabel[i] = deger(QStringLiteral("adiLabel%1").arg(i + 1));
    soyadiLabel[i] = deger(QStringLiteral("soyadiLabel%1").arg(i + 1));
    dogumLabel[i] = deger(QStringLiteral("dogumLabel%1").arg(i + 1));
    *yasLabel = deger(yasAdi);
    h->addWidget(new QLabel(tr("Adı    :"), w));
    h->addWidget(adiLabel[i]);
    h->addSpacing(16);
    h->addWidget(new QLabel(tr("Soyadı  :"), w));
    h->addWidget(soyadiLabel[i]);
    h->addSpacing(16);
    h->addWidget(new QLabel(tr("Doğum Tarihi :"), w));
    h->addWidget(dogumLabel[i]);
    h->addSpacing(16);
    h->addWidget(new QLabel(tr("Yaş :"), w));
    h->addWidget(*yasLabel);
    h->addStretch(1);
    return w;
}

QWidget *TasilarF::kartSekmesiKur()
{
    auto *sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("kartliTakipSayfasi"));
    auto *v = new QVBoxLayout(sayfa);
    // The card tab uses slot 0 of the label arrays and Label9 for the age.
    v->addWidget(hastaBlogu(&Label9, QStringLiteral("Label9")));

    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(tr("Aşı Türü Seç"), sayfa));
    asiTuruCombo = new QComboBox(sayfa);
    asiTuruCombo->setObjectName(QStringLiteral("asiTuruCombo"));
    asiTuruCombo->setMinimumWidth(180);
    ust->addWidget(asiTuruCombo);
    asiTuruEkleBut = dugme(tr("Aşı Türü Ekle"), QStringLiteral("asiTuruEkleBut"), sayfa);
    tumTurleriEkleBut =
        dugme(tr("Tüm Aşı Türlerini Ekle"), QStringLiteral("tumTurleriEkleBut"), sayfa);
    yeniTurBut = dugme(tr("Yeni Aşı Türü Gir "), QStringLiteral("yeniTurBut"), sayfa);
    auto *yardim = new QPushButton(sayfa);
    yardim->setObjectName(QStringLiteral("yardimBut"));
    yardim->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardim->setToolTip(tr("Yardım"));
    for (QPushButton *b : {asiTuruEkleBut, tumTurleriEkleBut, yeniTurBut, yardim})
        ust->addWidget(b);
    ust->addStretch(1);
    v->addLayout(ust);

    auto *orta = new QHBoxLayout;
    auto *kartKutusu = new QGroupBox(tr("Yapılan Aşılar"), sayfa);
    auto *kv = new QVBoxLayout(kartKutusu);
    kartGrid = izgara(QStringLiteral("kartGrid"), kartKutusu);
    kartGrid->setModel(m_islem.kartModeli());
    // The card is edited in place: single cells are selected, and editing starts on a double
    // click, the edit key or any typed key.
    kartGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    kartGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Every card column gets the same width of 117 pixels.
    for (int s = 0; s < AsiKartiModeli::SutunSayisi; ++s)
        kartGrid->setColumnWidth(s, 117);
    kv->addWidget(kartGrid);
    auto *kb = new QHBoxLayout;
    kartSilBut = dugme(tr("Aşı Sil"), QStringLiteral("kartSilBut"), kartKutusu);
    kartYazdirBut = dugme(tr("Yazdır"), QStringLiteral("kartYazdirBut"), kartKutusu);
    auto *renkler =
        new QLabel(tr("<span style='background:#d6f0d0'>&nbsp;yapıldı&nbsp;</span> "
                      "<span style='background:#fff0b3'>&nbsp;zamanı geldi&nbsp;</span> "
                      "<span style='background:#f8c8c4'>&nbsp;gecikti&nbsp;</span> "
                      "<span>&nbsp;erken&nbsp;</span>"),
                   kartKutusu);
    renkler->setObjectName(QStringLiteral("renkAciklamasi"));
    kb->addWidget(renkler);
    kb->addStretch(1);
    kb->addWidget(kartSilBut);
    kb->addWidget(kartYazdirBut);
    kv->addLayout(kb);
    orta->addWidget(kartKutusu, 3);

    auto *dozKutusu = new QGroupBox(tr("Aşı Takvimine Göre Durum"), sayfa);
    auto *dv = new QVBoxLayout(dozKutusu);
    // gecikenLabel is created in the constructor and only placed here. Its text is set by the
    // constructor's handlers and by hastayiGoster.
    dv->addWidget(gecikenLabel);
    dozGrid = izgara(QStringLiteral("dozGrid"), dozKutusu);
    dozGrid->setModel(m_islem.dozModeli());
    // The dose status is read-only; it comes from m_islem's dose model.
    dozGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dozGrid->setColumnWidth(DozDurumuModeli::Asi, 96);
    dozGrid->setColumnWidth(DozDurumuModeli::Doz, 50);
    dozGrid->setColumnWidth(DozDurumuModeli::Vade, 78);
    dozGrid->setColumnWidth(DozDurumuModeli::Durum, 84);
    dozGrid->setColumnWidth(DozDurumuModeli::Yapildigi, 100);
    dozGrid->horizontalHeader()->setStretchLastSection(true);
    dv->addWidget(dozGrid);
    orta->addWidget(dozKutusu, 2);
    v->addLayout(orta, 1);

    auto *alt = new QGridLayout;
    kartAciklamaMemo = new QPlainTextEdit(sayfa);
    kartAciklamaMemo->setObjectName(QStringLiteral("kartAciklamaMemo"));
    kartNotMemo = new QPlainTextEdit(sayfa);
    kartNotMemo->setObjectName(QStringLiteral("kartNotMemo"));
    for (QPlainTextEdit *m : {kartAciklamaMemo, kartNotMemo})
        m->setFixedHeight(52);
    alt->addWidget(new QLabel(tr("Açıklama"), sayfa), 0, 0);
    alt->addWidget(kartAciklamaMemo, 1, 0);
    alt->addWidget(new QLabel(tr("Not"), sayfa), 0, 1);
    alt->addWidget(kartNotMemo, 1, 1);
    v->addLayout(alt);

    connect(asiTuruEkleBut, &QPushButton::clicked, this, &TasilarF::asiTuruEkleButClick);
    connect(tumTurleriEkleBut, &QPushButton::clicked, this, &TasilarF::tumTurleriEkleButClick);
    connect(yeniTurBut, &QPushButton::clicked, this, &TasilarF::yeniTurButClick);
    connect(yardim, &QPushButton::clicked, this, &TasilarF::yardimButClick);
    connect(kartSilBut, &QPushButton::clicked, this, &TasilarF::kartSilButClick);
    connect(kartYazdirBut, &QPushButton::clicked, this, &TasilarF::kartYazdirButClick);
    // Moving to another card row while a card row is pending stores the left row first. Storing
    // can rebuild the card model and lose the cursor, so the chosen cell is set again with
    // selection signals blocked, which keeps this handler from running for it. The memos then show
    // the new row.
    connect(kartGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdi, const QModelIndex &once) {
                // A move along the same row (column change only) stores nothing.
                if (simdi.row() == once.row())
                    return;
                // The row left is stored; the grid stays on the row chosen.
                if (m_islem.kartBekliyor()) {
                    const int satir = simdi.row();
                    const int sutun = simdi.column();
                    m_islem.kartSatirindanCikildi();
                    // The row can be -1 when the new index is invalid, or past the end when the
                    // store shortened the card; the cursor is not restored in those cases.
                    if (satir >= 0 && satir < m_islem.kart().size()) {
                        const QSignalBlocker b(kartGrid->selectionModel());
                        kartGrid->setCurrentIndex(m_islem.kartModeli()->index(satir, sutun));
                    }
                }
                kartMetinleriniGoster();
            });
    // After any card rebuild the memos show the current row again, or are emptied and disabled.
    connect(m_islem.kartModeli(), &QAbstractItemModel::modelReset, this,
            &TasilarF::kartMetinleriniGoster);
    // Typing in either memo writes both texts to the current card row at once. The fill done by
    // kartMetinleriniGoster is skipped through m_gosteriliyor.
    for (QPlainTextEdit *m : {kartAciklamaMemo, kartNotMemo})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (m_gosteriliyor)
                return;
            m_islem.setKartMetinleri(kartSatiri(), kartAciklamaMemo->toPlainText(),
                                     kartNotMemo->toPlainText());
        });
    return sayfa;
}

QWidget *TasilarF::kayitSekmesiKur()
{
    auto *sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("standartTakipSayfasi"));
    auto *v = new QVBoxLayout(sayfa);
    // The standard tab uses slot 1 of the label arrays and Label16 for the age.
    v->addWidget(hastaBlogu(&Label16, QStringLiteral("Label16")));

    auto *ust = new QHBoxLayout;
    auto *giris = new QGroupBox(sayfa);
    giris->setObjectName(QStringLiteral("girisAlanlari"));
    auto *g = new QGridLayout(giris);
    girisTuruCombo = new QComboBox(giris);
    girisTuruCombo->setObjectName(QStringLiteral("girisTuruCombo"));
    asiadiEdit = new QLineEdit(giris);
    asiadiEdit->setObjectName(QStringLiteral("asiadiEdit"));
    // The limit comes from the stored column width of asitakip.asiadi.
    asiadiEdit->setMaxLength(
        AsiDeposu::uzunluk(QStringLiteral("asitakip"), QStringLiteral("asiadi")));
    tarihEdit = new QLineEdit(giris);
    tarihEdit->setObjectName(QStringLiteral("tarihEdit"));
    common::maskeUygula(tarihEdit, QStringLiteral("99.99.9999;_"));
    // The width fits the sample text "00.00.00000" plus 16 pixels of padding.
    tarihEdit->setFixedWidth(
        tarihEdit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    bugunEdit = new QLineEdit(giris);
    bugunEdit->setObjectName(QStringLiteral("bugunEdit"));
    // Today's date is only shown here. With no focus policy, Tab passes over it.
    bugunEdit->setReadOnly(true);
    bugunEdit->setFocusPolicy(Qt::NoFocus);
    bugunEdit->setFixedWidth(tarihEdit->width());
    aciklamaMemo = new QPlainTextEdit(giris);
    aciklamaMemo->setObjectName(QStringLiteral("aciklamaMemo"));
    notMemo = new QPlainTextEdit(giris);
    notMemo->setObjectName(QStringLiteral("notMemo"));
    for (QPlainTextEdit *m : {aciklamaMemo, notMemo})
        m->setFixedHeight(46);
    g->addWidget(new QLabel(tr("Aşı Türü Seç"), giris), 0, 0);
    g->addWidget(girisTuruCombo, 0, 1);
    g->addWidget(new QLabel(tr("Aşı Adı"), giris), 1, 0);
    g->addWidget(asiadiEdit, 1, 1);
    g->addWidget(new QLabel(tr("Tarih"), giris), 0, 2);
    g->addWidget(tarihEdit, 0, 3);
    g->addWidget(new QLabel(tr("Bugün"), giris), 1, 2);
    g->addWidget(bugunEdit, 1, 3);
    g->addWidget(new QLabel(tr("Açıklama"), giris), 2, 0);
    g->addWidget(aciklamaMemo, 2, 1, 1, 3);
    g->addWidget(new QLabel(tr("Not"), giris), 3, 0);
    g->addWidget(notMemo, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    ust->addWidget(giris, 3);

    auto *sag = new QVBoxLayout;
    auto *dg = new QGridLayout;
    kaydetBut = dugme(tr("Kaydet"), QStringLiteral("kaydetBut"), sayfa);
    vazgecBut = dugme(tr("Vazgeç"), QStringLiteral("vazgecBut"), sayfa);
    degistirBut = dugme(tr("Değiştir"), QStringLiteral("degistirBut"), sayfa);
    yeniTurBut2 = dugme(tr("Yeni Aşı Türü Gir "), QStringLiteral("yeniTurBut2"), sayfa);
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"), sayfa);
    auto *yardim = new QPushButton(sayfa);
    yardim->setObjectName(QStringLiteral("yardimBut2"));
    yardim->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardim->setToolTip(tr("Yardım"));
    dg->addWidget(kaydetBut, 0, 0);
    dg->addWidget(vazgecBut, 0, 1);
    dg->addWidget(degistirBut, 1, 0);
    dg->addWidget(yeniTurBut2, 1, 1);
    dg->addWidget(kapatBut, 2, 0);
    dg->addWidget(yardim, 2, 1);
    sag->addLayout(dg);
    ayniAciklamaCheck = new QCheckBox(tr("Aynı açıklama ve notu diğerlerine al"), sayfa);
    ayniAciklamaCheck->setObjectName(QStringLiteral("ayniAciklamaCheck"));
    // The default is set before the toggled connection further down, so this initial state is not
    // sent to m_islem by that handler.
    ayniAciklamaCheck->setChecked(true);
    sag->addWidget(ayniAciklamaCheck);
    sag->addStretch(1);
    ust->addLayout(sag, 1);

    auto *secenek = new QGroupBox(tr("  Yazdırma Seçenekleri  "), sayfa);
    secenek->setObjectName(QStringLiteral("yazdirmaSecenekleriKutusu"));
    auto *sv = new QVBoxLayout(secenek);
    // The button ids are the list positions 0 to 4. listeYazdirButClick casts the checked id
    // straight to AsiIslemi::Yazdirma, so the order of these texts must follow that enum.
    yazdirmaSecenekleri = new QButtonGroup(this);
    const QStringList secenekler{tr("Tüm Aşıları Yazdır"), tr("Seçili Aşıyı Yazdır"),
                                 tr("Seçili Tek Aşıyı Yazdır"), tr("Giriş Yapılan Aşıyı Yaz"),
                                 tr("Tüm Aşıları Yazdır2")};
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *r = new QRadioButton(secenekler.at(i), secenek);
        r->setObjectName(QStringLiteral("yazdirmaSecenegi%1").arg(i + 1));
        yazdirmaSecenekleri->addButton(r, i);
        sv->addWidget(r);
    }
    // The first option, printing all vaccinations, is the default.
    yazdirmaSecenekleri->button(0)->setChecked(true);
    ust->addWidget(secenek, 1);
    v->addLayout(ust);

    auto *listeKutusu = new QGroupBox(tr("Yapılan Aşılar"), sayfa);
    auto *lv = new QVBoxLayout(listeKutusu);
    auto *bar = new QHBoxLayout;
    asiEkleBut = dugme(tr("Aşı Ekle"), QStringLiteral("asiEkleBut"), listeKutusu);
    guncelleBut = dugme(tr("Güncelle"), QStringLiteral("guncelleBut"), listeKutusu);
    listeSilBut = dugme(tr("Aşı Sil"), QStringLiteral("listeSilBut"), listeKutusu);
    listeYazdirBut = dugme(tr("Yazdır"), QStringLiteral("listeYazdirBut"), listeKutusu);
    alanlariGenisletCheck = new QCheckBox(tr("Alanları Genişlet"), listeKutusu);
    alanlariGenisletCheck->setObjectName(QStringLiteral("alanlariGenisletCheck"));
    for (QPushButton *b : {asiEkleBut, guncelleBut, listeSilBut, listeYazdirBut})
        bar->addWidget(b);
    bar->addWidget(alanlariGenisletCheck);
    bar->addStretch(1);
    lv->addLayout(bar);
    listeGrid = izgara(QStringLiteral("listeGrid"), listeKutusu);
    listeGrid->setModel(m_islem.listeModeli());
    // The log cannot be edited in place. A row is changed through the entry form, opened by
    // Değiştir or a double click.
    listeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listeGrid->setColumnWidth(AsiListesiModeli::Ad, 110);
    listeGrid->setColumnWidth(AsiListesiModeli::Tarih, 90);
    listeGrid->setColumnWidth(AsiListesiModeli::Aciklama, 250);
    listeGrid->setColumnWidth(AsiListesiModeli::Not, 250);
    listeGrid->horizontalHeader()->setStretchLastSection(true);
    listeGrid->setWordWrap(true);
    lv->addWidget(listeGrid);
    v->addWidget(listeKutusu, 1);

    connect(kaydetBut, &QPushButton::clicked, this, &TasilarF::kaydetButClick);
    connect(vazgecBut, &QPushButton::clicked, this, &TasilarF::vazgecButClick);
    connect(degistirBut, &QPushButton::clicked, this, &TasilarF::degistirButClick);
    connect(yeniTurBut2, &QPushButton::clicked, this, &TasilarF::yeniTurButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TasilarF::kapatButClick);
    connect(yardim, &QPushButton::clicked, this, &TasilarF::yardimButClick);
    connect(asiEkleBut, &QPushButton::clicked, this, &TasilarF::asiEkleButClick);
    connect(guncelleBut, &QPushButton::clicked, this, &TasilarF::guncelleButClick);
    connect(listeSilBut, &QPushButton::clicked, this, &TasilarF::listeSilButClick);
    connect(listeYazdirBut, &QPushButton::clicked, this, &TasilarF::listeYazdirButClick);
    connect(ayniAciklamaCheck, &QCheckBox::toggled, this,
            [this](bool b) { m_islem.setAyniAciklama(b); });
    // Row height is 41 when the box is checked, otherwise 17 + font height / 3; a 15-pixel font
    // gives 17 + 5 = 22. It is connected only to clicked, so until the first click the height from
    // izgara stays.
    const auto genislet = [this] {
        listeGrid->verticalHeader()->setDefaultSectionSize(
            alanlariGenisletCheck->isChecked() ? 41 : 17 + listeGrid->fontMetrics().height() / 3);
    };
    connect(alanlariGenisletCheck, &QCheckBox::clicked, this, genislet);
    // Fires only on a user choice. With an entry open, the chosen type name becomes the vaccine
    // name and the form is read into m_islem.
    connect(girisTuruCombo, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || !m_islem.girisAcik())
            return;
        asiadiEdit->setText(girisTuruCombo->itemText(i));
        girisiOku();
    });
    // textEdited fires only on user typing, not on girisiGoster's setText. The memos have no such
    // signal, so girisiOku skips them through m_gosteriliyor.
    connect(asiadiEdit, &QLineEdit::textEdited, this, &TasilarF::girisiOku);
    connect(tarihEdit, &QLineEdit::textEdited, this, &TasilarF::girisiOku);
    connect(aciklamaMemo, &QPlainTextEdit::textChanged, this, &TasilarF::girisiOku);
    connect(notMemo, &QPlainTextEdit::textChanged, this, &TasilarF::girisiOku);
    // A double click on a log row opens it in the form, the same as Değiştir.
    connect(listeGrid, &QTableView::doubleClicked, this, &TasilarF::degistirButClick);
    return sayfa;
}

QWidget *TasilarF::turPaneliKur()
{
    asiTurleriPaneli = new QGroupBox(tr("Aşı Türleri"), this);
    asiTurleriPaneli->setObjectName(QStringLiteral("asiTurleriPaneli"));
    auto *h = new QHBoxLayout(asiTurleriPaneli);

    auto *sol = new QVBoxLayout;
    turGrid = izgara(QStringLiteral("turGrid"), asiTurleriPaneli);
    // m_turIslemi is itself the model for the type grid; its schedule model feeds the grid on the
    // right.
    turGrid->setModel(&m_turIslemi);
    turGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    turGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    turGrid->setColumnWidth(AsiTuruIslemi::Ad, 120);
    turGrid->setColumnWidth(AsiTuruIslemi::Aralik, 90);
    turGrid->setColumnWidth(AsiTuruIslemi::Adet, 80);
    turGrid->horizontalHeader()->setStretchLastSection(true);
    sol->addWidget(turGrid);
    auto *tb = new QHBoxLayout;
    turSaklaBut = dugme(tr("Aşı Tür Sakla"), QStringLiteral("turSaklaBut"), asiTurleriPaneli);
    turEkleBut = dugme(tr("Aşı Tür Ekle"), QStringLiteral("turEkleBut"), asiTurleriPaneli);
    turSilBut = dugme(tr("Aşı Türü Sil"), QStringLiteral("turSilBut"), asiTurleriPaneli);
    turGuncelleBut = dugme(tr("Güncelle"), QStringLiteral("turGuncelleBut"), asiTurleriPaneli);
    turYazdirBut = dugme(tr("Yazdır"), QStringLiteral("turYazdirBut"), asiTurleriPaneli);
    for (QPushButton *b : {turSaklaBut, turEkleBut, turSilBut, turGuncelleBut, turYazdirBut})
        tb->addWidget(b);
    tb->addStretch(1);
    sol->addLayout(tb);
    h->addLayout(sol, 1);

    auto *sag = new QVBoxLayout;
    auto *baslik = new QLabel(tr("Aşı Takvimi (yaşlar gün olarak; \"2 ay\", \"13 yaş\" da "
                                 "yazılabilir)"),
                              asiTurleriPaneli);
    sag->addWidget(baslik);
    takvimGrid = izgara(QStringLiteral("takvimGrid"), asiTurleriPaneli);
    takvimGrid->setModel(m_turIslemi.takvimModeli());
    takvimGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    takvimGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    takvimGrid->setColumnWidth(AsiTakvimiModeli::Asi, 110);
    takvimGrid->setColumnWidth(AsiTakvimiModeli::Doz, 64);
    takvimGrid->setColumnWidth(AsiTakvimiModeli::Vade, 90);
    takvimGrid->setColumnWidth(AsiTakvimiModeli::Yas, 64);
    takvimGrid->setColumnWidth(AsiTakvimiModeli::EnErken, 96);
    takvimGrid->horizontalHeader()->setStretchLastSection(true);
    sag->addWidget(takvimGrid);
    auto *kb = new QHBoxLayout;
    takvimEkleBut =
        dugme(tr("Takvim Satırı Ekle"), QStringLiteral("takvimEkleBut"), asiTurleriPaneli);
    takvimSilBut =
        dugme(tr("Takvim Satırını Sil"), QStringLiteral("takvimSilBut"), asiTurleriPaneli);
    eksikTurlerBut = dugme(tr("Takvimdeki Aşıları Türlere Ekle"), QStringLiteral("eksikTurlerBut"),
                           asiTurleriPaneli);
    for (QPushButton *b : {takvimEkleBut, takvimSilBut, eksikTurlerBut})
        kb->addWidget(b);
    kb->addStretch(1);
    sag->addLayout(kb);
    h->addLayout(sag, 1);

    connect(turSaklaBut, &QPushButton::clicked, this, &TasilarF::turSaklaButClick);
    connect(turEkleBut, &QPushButton::clicked, this, &TasilarF::turEkleButClick);
    connect(turSilBut, &QPushButton::clicked, this, &TasilarF::turSilButClick);
    connect(turGuncelleBut, &QPushButton::clicked, this, &TasilarF::turGuncelleButClick);
    connect(turYazdirBut, &QPushButton::clicked, this, &TasilarF::turYazdirButClick);
    // Leaving a type row that has pending edits stores it.
    connect(turGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdi, const QModelIndex &once) {
                if (simdi.row() != once.row() && m_turIslemi.bekliyor())
                    m_turIslemi.satirdanCikildi();
            });
    // Any row change in the schedule stores the schedule, whether or not it was changed.
    connect(takvimGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdi, const QModelIndex &once) {
                if (simdi.row() != once.row())
                    m_turIslemi.takvimSakla();
            });
    // Adds a schedule row for the type under the cursor, or one with no vaccine name when no type
    // row is current. The cursor goes to the new row, which is taken to be the last, in the Doz
    // column, or in the Asi column when the name is empty so it can be typed.
    connect(takvimEkleBut, &QPushButton::clicked, this, [this] {
        const QModelIndex t = turGrid->currentIndex();
        const QString ad = t.isValid() && t.row() < m_turIslemi.turler().size()
                               ? m_turIslemi.turler().at(t.row()).asiadi
                               : QString();
        m_turIslemi.takvimSatiriEkle(ad);
        const int satir = int(m_turIslemi.takvim().size()) - 1;
        takvimGrid->setFocus();
        takvimGrid->setCurrentIndex(m_turIslemi.takvimModeli()->index(
            satir, ad.isEmpty() ? AsiTakvimiModeli::Asi : AsiTakvimiModeli::Doz));
    });
    connect(takvimSilBut, &QPushButton::clicked, this,
            [this] { m_turIslemi.takvimSil(takvimGrid->currentIndex().row()); });
    // Adds a type for each vaccine in the schedule that has none and reports how many were added.
    connect(eksikTurlerBut, &QPushButton::clicked, this, [this] {
        const int n = m_turIslemi.eksikTurleriEkle();
        m_mesajlar.bilgi(n > 0 ? tr("%1 aşı türü eklendi.").arg(n)
                               : tr("Takvimdeki bütün aşıların türü zaten var."));
    });
    return asiTurleriPaneli;
}

// Opens a patient and returns whether it did. Pending type and schedule edits are stored first; a
// failure there, or a failed m_islem.ac, returns false and leaves the window as it was. With
// yeniGiris, the standard tab opens on a new entry with the cursor in the type combo.
bool TasilarF::ac(const QString &hastaKodu, QDate tarih, bool yeniGiris)
{
    if (!m_turIslemi.sakla() || !m_turIslemi.takvimSakla())
        return false;
    if (!m_islem.ac(hastaKodu, tarih))
        return false;
    m_turIslemi.oku();
    show();
    raise();
    activateWindow();
    if (yeniGiris) {
        sayfalar->setCurrentIndex(1);
        m_islem.yeniKayit();
        girisTuruCombo->setFocus();
    }
    return true;
}

// Each show resets both the displayed date and m_islem's notion of today, so a window kept open
// past midnight gets the new day when shown again.
void TasilarF::showEvent(QShowEvent *olay)
{
    // "Bugün" is today each time the window is shown.
    bugunEdit->setText(common::tarihMetni(QDate::currentDate()));
    m_islem.setBugun(QDate::currentDate());
    QWidget::showEvent(olay);
}

// Fills both tabs' patient blocks, the delay summary and the card memos from m_islem. A non-blank
// second name is added after a space, so "Ali" and "Can" show as "Ali Can".
void TasilarF::hastayiGoster()
{
    const AsiHastasi &h = m_islem.hasta();
    QString adi = h.adi;
    if (!h.adi2.trimmed().isEmpty())
        adi += QLatin1Char(' ') + h.adi2;
    for (int i = 0; i < 2; ++i) {
        adiLabel[i]->setText(adi);
        soyadiLabel[i]->setText(h.soyadi);
        dogumLabel[i]->setText(common::tarihMetni(h.dogum));
    }
    const QString yas = m_islem.yasMetni();
    Label9->setText(yas);
    Label16->setText(yas);
    gecikenLabel->setText(m_islem.gecikenOzeti());
    kartMetinleriniGoster();
}

// Refills both type combos with their signals blocked. The card combo keeps its previous type by
// name, or falls back to the first item: with "BCG" now at position 3 it stays on 3, and when it
// is gone indexOf gives -1, so qMax makes it 0. The entry combo is always left with no choice.
void TasilarF::turleriGoster()
{
    const QStringList adlar = m_islem.turAdlari();
    for (QComboBox *c : {asiTuruCombo, girisTuruCombo}) {
        const QString secili = c->currentText();
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(adlar);
        c->setCurrentIndex(c == girisTuruCombo ? -1 : qMax(0, adlar.indexOf(secili)));
    }
}

// Pushes m_islem's entry into the form. m_gosteriliyor stops the change handlers from sending it
// straight back. The fields and the Kaydet and Vazgeç buttons are enabled only while an entry is
// open. The combo shows -1 when the entry is closed or its name is not a known type.
void TasilarF::girisiGoster()
{
    m_gosteriliyor = true;
    const bool acik = m_islem.girisAcik();
    const AsiKaydi &k = m_islem.giris();
    asiadiEdit->setText(k.asiadi);
    tarihEdit->setText(k.tarih.isValid() ? common::tarihMetni(k.tarih) : QString());
    aciklamaMemo->setPlainText(k.aciklama);
    notMemo->setPlainText(k.notu);
    girisTuruCombo->setCurrentIndex(acik ? m_islem.turAdlari().indexOf(k.asiadi) : -1);
    for (QWidget *w : std::initializer_list<QWidget *>{girisTuruCombo, asiadiEdit, tarihEdit,
                                                       aciklamaMemo, notMemo})
        w->setEnabled(acik);
    kaydetBut->setEnabled(acik);
    vazgecBut->setEnabled(acik);
    m_gosteriliyor = false;
}

// Copies the form over a copy of the current entry and hands it back through setGiris. Nothing
// happens while the form is being filled or when no entry is open.
void TasilarF::girisiOku()
{
    if (m_gosteriliyor || !m_islem.girisAcik())
        return;
    AsiKaydi k = m_islem.giris();
    k.asiadi = asiadiEdit->text();
    k.tarih = common::metindenTarih(tarihEdit->displayText());
    k.aciklama = aciklamaMemo->toPlainText();
    k.notu = notMemo->toPlainText();
    m_islem.setGiris(k);
}

// Shows the aciklama and notu of the current card row. With no valid row, both memos are emptied
// and disabled, so their edits cannot reach the card.
void TasilarF::kartMetinleriniGoster()
{
    m_gosteriliyor = true;
    const int satir = kartSatiri();
    const bool var = satir >= 0 && satir < m_islem.kart().size();
    kartAciklamaMemo->setPlainText(var ? m_islem.kart().at(satir).aciklama : QString());
    kartNotMemo->setPlainText(var ? m_islem.kart().at(satir).notu : QString());
    kartAciklamaMemo->setEnabled(var);
    kartNotMemo->setEnabled(var);
    m_gosteriliyor = false;
}

// Returns -1 when the log grid has no current cell; callers pass it on to m_islem as is.
int TasilarF::listeSatiri() const
{
    const QModelIndex i = listeGrid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Returns -1 when the card grid has no current cell.
int TasilarF::kartSatiri() const
{
    const QModelIndex i = kartGrid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The preview is a child of this window and is deleted when it is closed.
void TasilarF::onizle(const common::RaporTanimi &r)
{
    auto *o = new common::RaporOnizleme(r, m_mesajlar, this);
    o->setObjectName(QStringLiteral("asiOnizleme"));
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

// ---- the card ----------------------------------------------------------------------------

void TasilarF::asiTuruEkleButClick()
{
    // Passes -1 when the combo is empty.
    m_islem.turuKartaEkle(asiTuruCombo->currentIndex());
}

void TasilarF::tumTurleriEkleButClick()
{
    m_islem.tumTurleriEkle();
}

void TasilarF::kartSilButClick()
{
    m_islem.kartSatiriniSil(kartSatiri());
}

void TasilarF::kartYazdirButClick()
{
    // A pending card row must be stored before the card is printed; a failed store cancels the
    // print.
    if (!m_islem.kartSatirindanCikildi())
        return;
    onizle(m_islem.kartRaporu(m_oturum.kullanici()));
}

// ---- the log -----------------------------------------------------------------------------

bool TasilarF::kartiSakla()
{
    const QModelIndex i = kartGrid->currentIndex();
    if (QWidget *editor = i.isValid() ? kartGrid->indexWidget(i) : nullptr)
        kartGrid->itemDelegateForIndex(i)->setModelData(editor, kartGrid->model(), i);
    if (!m_islem.kartBekliyor())
        return true;
    const bool tamam = m_islem.kartSatirindanCikildi();
    if (i.isValid() && i.row() < m_islem.kart().size()) {
        const QSignalBlocker b(kartGrid->selectionModel());
        kartGrid->setCurrentIndex(m_islem.kartModeli()->index(i.row(), i.column()));
    }
    return tamam;
}

// "Kaydet" (F6) stores what is pending on either tab: the card cell being typed and the
// vaccination being entered.
void TasilarF::kaydetButClick()
{
    if (!kartiSakla())
        return;
    girisiOku();
    // Only an invalid date that the user has changed stops the save; any other result of the check
    // lets m_islem.kaydet go ahead.
    const common::KutuDenetimi d = common::tarihKutusunuDenetle(tarihEdit->displayText());
    if (m_islem.girisDegisti() && d.durum == common::KutuDenetimi::Durum::Gecersiz) {
        m_mesajlar.uyari(d.mesaj);
        tarihEdit->clear();
        tarihEdit->setFocus();
        return;
    }
    m_islem.kaydet();
}

void TasilarF::vazgecButClick()
{
    m_islem.vazgec();
}

void TasilarF::degistirButClick()
{
    // With no log row selected, -1 is passed.
    m_islem.degistir(listeSatiri());
}

void TasilarF::asiEkleButClick()
{
    // Starts an empty entry and puts the cursor on the type combo to choose its type.
    m_islem.yeniKayit();
    girisTuruCombo->setFocus();
}

void TasilarF::guncelleButClick()
{
    m_islem.listeyiOku();
}

void TasilarF::listeSilButClick()
{
    m_islem.kayitSil(listeSatiri());
}

void TasilarF::listeYazdirButClick()
{
    // The form is read first, so the report sees the text currently in the entry form. No preview
    // opens when the returned report is empty.
    girisiOku();
    const auto r = m_islem.kayitRaporu(AsiIslemi::Yazdirma(yazdirmaSecenekleri->checkedId()),
                                       listeSatiri(), m_oturum.kullanici());
    if (r)
        onizle(*r);
}

void TasilarF::kapatButClick()
{
    // Goes through closeEvent, so pending edits are handled there.
    close();
}

// The steps run in order, and the first failure stops the rest: the form is read, then the card,
// type rows, schedule, and finally m_islem's pending entries. On a failure the close is ignored
// and the window stays open. On success the panel is hidden, so the next show starts without it.
void TasilarF::closeEvent(QCloseEvent *olay)
{
    girisiOku();
    // Pending changes are offered for storing (the card cell being typed included); a row
    // that cannot be stored keeps the window.
    if (!kartiSakla() || !m_turIslemi.sakla() || !m_turIslemi.takvimSakla() ||
        !m_islem.bekleyenleriSonuclandir()) {
        olay->ignore();
        return;
    }
    asiTurleriPaneli->hide();
    olay->accept();
}

// Opens the "yasikart" help topic; nothing happens when no help window was given.
void TasilarF::yardimButClick()
{
    if (m_yardimF)
        m_yardimF->goster(QStringLiteral("yasikart"));
}

// ---- the type panel ----------------------------------------------------------------------

void TasilarF::yeniTurButClick()
{
    m_turIslemi.oku();
    asiTurleriPaneli->show();
    turGrid->setFocus();
    if (m_turIslemi.rowCount() > 0 && !turGrid->currentIndex().isValid())
        turGrid->setCurrentIndex(m_turIslemi.index(0, 0));
}

// The panel stays visible when either store fails.
void TasilarF::turPaneliniGizle()
{
    if (!m_turIslemi.sakla() || !m_turIslemi.takvimSakla())
        return;
    asiTurleriPaneli->hide();
}

// The results are not checked, and the panel stays open either way.
void TasilarF::turSaklaButClick()
{
    m_turIslemi.sakla();
    m_turIslemi.takvimSakla();
}

// The cursor goes to the name cell of the last row, where the new type is taken to be, with focus
// already on the grid so typing starts there.
void TasilarF::turEkleButClick()
{
    m_turIslemi.ekle();
    turGrid->setFocus();
    turGrid->setCurrentIndex(m_turIslemi.index(m_turIslemi.rowCount() - 1, AsiTuruIslemi::Ad));
}

// Nothing happens when no type cell is current.
void TasilarF::turSilButClick()
{
    const QModelIndex i = turGrid->currentIndex();
    if (i.isValid())
        m_turIslemi.sil(i.row());
}

void TasilarF::turGuncelleButClick()
{
    m_turIslemi.oku();
}

// A report error is shown as an error message instead of a preview.
void TasilarF::turYazdirButClick()
{
    try {
        onizle(m_turIslemi.rapor(m_oturum.kullanici()));
    } catch (const common::RaporHatasi &h) {
        m_mesajlar.hata(h.metin());
    }
}

// ---- keys --------------------------------------------------------------------------------

void TasilarF::contextMenuEvent(QContextMenuEvent *olay)
{
    // Shows the same key actions that the window holds, at the pointer.
    m_popup->popup(olay->globalPos());
}

// Only Enter is handled here, and it is always consumed; other events go to the base class. In a
// grid, Enter moves to the next column of the same row and wraps: with 4 columns, column 3 gives
// (3 + 1) % 4 = 0. On the card the row is stored as well. Other filtered fields move on to the
// next field.
bool TasilarF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (!common::enterBasildi(olay))
        return QWidget::eventFilter(nesne, olay);
    if (auto *g = qobject_cast<QTableView *>(nesne)) {
        // The next column of the row, from the last to the first; on the card the row typed
        // into is stored.
        const QModelIndex i = g->currentIndex();
        if (i.isValid())
            g->setCurrentIndex(
                g->model()->index(i.row(), (i.column() + 1) % g->model()->columnCount()));
        if (g == kartGrid)
            kartiSakla();
        return true;
    }
    if (nesne == tarihEdit) {
        const common::KutuDenetimi d = common::tarihKutusunuDenetle(tarihEdit->displayText());
        // An invalid date is reported and cleared, and the focus stays in the field.
        if (d.durum == common::KutuDenetimi::Durum::Gecersiz) {
            m_mesajlar.uyari(d.mesaj);
            tarihEdit->clear();
            return true;
        }
        if (d.durum == common::KutuDenetimi::Durum::Gecerli) {
            // setText does not emit textEdited, so the corrected date is read into the entry here.
            // A date that is neither valid nor invalid moves on unchanged.
            tarihEdit->setText(d.duzeltilmisMetin);
            girisiOku();
        }
    }
    common::sonrakiKutuya(this);
    return true;
}

} // namespace pedivo::vaccination
