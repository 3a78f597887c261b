/*
 * The patient accounts window: it lays out the widgets and lets HesapIslemi hold the rules and the
 * data. The header's boxes are copied into HesapIslemi's condition by kosuluOku before every
 * reload or recount. Button handlers call HesapIslemi, which signals back. muayenelerDegisti only
 * retitles the examination group, while satirlariGoster redraws the charge lines, the account
 * movements, the totals and the enabled buttons from HesapIslemi's current state. Selecting a row
 * in the examination list passes the row to muayeneSec. When satirlariGoster moves the selection
 * itself, it blocks the selection model's signals so that muayeneSec is not called a second time.
 * The refund dialog, the cash book and the detailed report are supplied from outside through
 * setKasa and setAyrintiliRapor.
 */
#include "accounts/ui/tkasaf.h"

#include "accounts/ui/tiadef.h"
#include "cash/odemesekilleri.h"
#include "common/mesajlar.h"
#include "common/tarih.h"
#include "common/ui/parakutusufiltresi.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "patients/sayfalimodel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::accounts {

namespace {

// Shared setup for the three lists: one whole row is selected at a time, cells are read-only, rows
// are 20 pixels high, there is no row header and the last column stretches.
QTableView *izgara(const QString &ad, QWidget *ebeveyn)
{
    auto *g = new QTableView(ebeveyn);
    g->setObjectName(ad);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Money boxes are right-aligned and get ParaKutusuFiltresi, which is parented to the box itself.
QLineEdit *kutu(const QString &ad, QWidget *ebeveyn, bool para = false)
{
    auto *k = new QLineEdit(ebeveyn);
    k->setObjectName(ad);
    if (para) {
        k->setAlignment(Qt::AlignRight);
        k->installEventFilter(new common::ParaKutusuFiltresi(k));
    }
    return k;
}

// Every date box starts at today. basligiKur and hazirla then move the ones that need another day.
QDateEdit *tarihKutusu(const QString &ad, QWidget *ebeveyn)
{
    auto *t = new QDateEdit(QDate::currentDate(), ebeveyn);
    t->setObjectName(ad);
    t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    t->setCalendarPopup(true);
    return t;
}

// `sag` right-aligns amounts; text cells keep the default alignment.
QStandardItem *hucre(const QString &metin, bool sag = false)
{
    auto *h = new QStandardItem(metin);
    if (sag)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return h;
}

// Money given back stands out in the account list.
const QColor kIadeRengi(170, 30, 30);

} // namespace

// m_islem is built in the initializer list, so it exists when solPaneliKur gives its examination
// model to muayeneGrid.
TkasaF::TkasaF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, QWidget *parent)
    : QMainWindow(parent), m_mesajlar(mesajlar), m_islem(db, oturum, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TkasaF"));
    setWindowTitle(tr("Vexalo Pedivo - Hesap İşlemleri"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(1200, 720);

    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);
    v->setContentsMargins(6, 4, 6, 2);
    v->addWidget(basligiKur());
    auto *ayirici = new QSplitter(Qt::Horizontal, merkez);
    ayirici->setChildrenCollapsible(false);
    ayirici->addWidget(solPaneliKur());
    ayirici->addWidget(sagPaneliKur());
    ayirici->setStretchFactor(0, 3);
    ayirici->setStretchFactor(1, 2);
    v->addWidget(ayirici, 1);
    setCentralWidget(merkez);
    auto *durum = new QLabel(durumMetni(), this);
    durum->setObjectName(QStringLiteral("durumMetni"));
    statusBar()->addWidget(durum, 1);
    eylemleriKur();

    // The two signals are connected before the first drawing. The two direct calls then set the
    // title and disable the selection-bound buttons while nothing is selected.
    connect(&m_islem, &HesapIslemi::muayenelerDegisti, this, &TkasaF::muayeneleriGoster);
    connect(&m_islem, &HesapIslemi::satirlarDegisti, this, &TkasaF::satirlariGoster);
    muayeneleriGoster();
    satirlariGoster();
}

TkasaF::~TkasaF() = default;

QString TkasaF::durumMetni()
{
    return tr("F2 Kaydet - F4 Yazdır - F5 Ayrıntılı Rapor - F10 Kapat");
}

QWidget *TkasaF::basligiKur()
{
    auto *alan = new QFrame(this);
    alan->setFrameShape(QFrame::StyledPanel);
    auto *h = new QHBoxLayout(alan);
    h->setContentsMargins(6, 4, 6, 4);
    ilkTarihPicker = tarihKutusu(QStringLiteral("ilkTarihPicker"), alan);
    // Opens with a 30-day range ending today, the same as HesapKosulu's defaults. hazirla later
    // sets both dates to today.
    ilkTarihPicker->setDate(QDate::currentDate().addDays(-30));
    sonTarihPicker = tarihKutusu(QStringLiteral("sonTarihPicker"), alan);
    protokolNoEdit = kutu(QStringLiteral("protokolNoEdit"), alan);
    protokolNoEdit->setMaximumWidth(110);
    protokolEvetCheck = new QCheckBox(tr("Evet"), alan);
    protokolEvetCheck->setObjectName(QStringLiteral("protokolEvetCheck"));
    doktorBox = new QComboBox(alan);
    doktorBox->setObjectName(QStringLiteral("doktorBox"));
    doktorBox->setEditable(true);
    doktorBox->setMinimumContentsLength(18);
    doktorOkBut = new QPushButton(tr("OK"), alan);
    doktorOkBut->setObjectName(QStringLiteral("doktorOkBut"));
    doktorAdinaGoreCheck = new QCheckBox(tr("Doktor adına göre"), alan);
    doktorAdinaGoreCheck->setObjectName(QStringLiteral("doktorAdinaGoreCheck"));
    sorguyuYenileBut = new QPushButton(tr("Sorguyu Yenile"), alan);
    sorguyuYenileBut->setObjectName(QStringLiteral("sorguyuYenileBut"));
    kapatBut = new QPushButton(tr("Kapat"), alan);
    kapatBut->setObjectName(QStringLiteral("kapatBut"));
    ayrintiliRaporBut = new QPushButton(tr("Ayrıntılı Rapor"), alan);
    ayrintiliRaporBut->setObjectName(QStringLiteral("ayrintiliRaporBut"));
    // Hidden, but still connected below. F5 and the pop-up menu reach ayrintiliRaporClick through
    // the action made in eylemleriKur.
    ayrintiliRaporBut->setVisible(false); // F5 and the pop-up menu reach it

    h->addWidget(new QLabel(tr("İlk Tarih"), alan));
    h->addWidget(ilkTarihPicker);
    h->addWidget(new QLabel(tr("Son Tarih"), alan));
    h->addWidget(sonTarihPicker);
    h->addSpacing(12);
    h->addWidget(new QLabel(tr("Protokol No"), alan));
    h->addWidget(protokolNoEdit);
    h->addWidget(protokolEvetCheck);
    h->addSpacing(12);
    h->addWidget(doktorBox);
    h->addWidget(doktorOkBut);
    h->addWidget(doktorAdinaGoreCheck);
    h->addStretch(1);
    h->addWidget(sorguyuYenileBut);
    h->addWidget(ayrintiliRaporBut);
    h->addWidget(kapatBut);

    connect(sorguyuYenileBut, &QPushButton::clicked, this, &TkasaF::sorguyuYenileButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TkasaF::kapatButClick);
    connect(ayrintiliRaporBut, &QPushButton::clicked, this, &TkasaF::ayrintiliRaporClick);
    // "OK" only calls the doctor-list callback when one has been set; the window does not fill the
    // box itself.
    connect(doktorOkBut, &QPushButton::clicked, this, [this] {
        if (m_doktorListesiniYenile)
            m_doktorListesiniYenile();
    });
    // The doctor filter narrows the movements at once.
    const auto filtre = [this] {
        kosuluOku();
        m_islem.hesabiYenile();
        satirlariGoster();
    };
    connect(doktorAdinaGoreCheck, &QCheckBox::toggled, this, filtre);
    // Typing or choosing a doctor recounts the movements only while "Doktor adına göre" is ticked.
    // Otherwise the text change is ignored.
    connect(doktorBox, &QComboBox::currentTextChanged, this, [this, filtre] {
        if (doktorAdinaGoreCheck->isChecked())
            filtre();
    });
    // The filter catches Enter in the protocol box and moves focus on (see eventFilter).
    protokolNoEdit->installEventFilter(this);
    return alan;
}

QWidget *TkasaF::solPaneliKur()
{
    auto *alan = new QWidget(this);
    auto *v = new QVBoxLayout(alan);
    v->setContentsMargins(0, 0, 0, 0);
    muayeneGrubu = new QGroupBox(tr("Yapılan Muayene Raporu"), alan);
    muayeneGrubu->setObjectName(QStringLiteral("muayeneGrubu"));
    auto *mv = new QVBoxLayout(muayeneGrubu);
    muayeneGrid = izgara(QStringLiteral("muayeneGrid"), muayeneGrubu);
    muayeneGrid->setModel(m_islem.muayeneler());
    // Seven widths for the examination list's first seven columns; the last column then stretches.
    const int genislikler[] = {60, 150, 76, 170, 170, 175, 250};
    for (int i = 0; i < 7; ++i)
        muayeneGrid->setColumnWidth(i, genislikler[i]);
    mv->addWidget(muayeneGrid);
    v->addWidget(muayeneGrubu, 3);

    auto *ucret = new QGroupBox(tr("Muayene Ücret İşlemi Girişi"), alan);
    ucret->setObjectName(QStringLiteral("ucretGrubu"));
    auto *g = new QGridLayout(ucret);
    muayeneTarihiEdit = kutu(QStringLiteral("muayeneTarihiEdit"), ucret);
    muayeneTarihiEdit->setReadOnly(true);
    muayeneTarihiEdit->setMaximumWidth(110);
    hastaAdiLabel = new QLabel(ucret);
    hastaAdiLabel->setObjectName(QStringLiteral("hastaAdiLabel"));
    QFont kalin = hastaAdiLabel->font();
    kalin.setBold(true);
    hastaAdiLabel->setFont(kalin);
    ucretYazdirBut = new QPushButton(tr("Yazdır"), ucret);
    ucretYazdirBut->setObjectName(QStringLiteral("ucretYazdirBut"));
    cariGrid = izgara(QStringLiteral("cariGrid"), ucret);
    // The model is parented to the window and is refilled from scratch in satirlariGoster.
    m_cariModel = new QStandardItemModel(0, 3, this);
    m_cariModel->setHorizontalHeaderLabels({tr("Yapılan İşlem"), tr("Tutarı"), tr("Açıklama")});
    cariGrid->setModel(m_cariModel);
    cariGrid->setColumnWidth(0, 140);
    cariGrid->setColumnWidth(1, 90);
    // The charge list has its own menu with "Bu Satırı Sil". The window-wide pop-up of
    // contextMenuEvent is used elsewhere.
    cariGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    tutarEdit = kutu(QStringLiteral("tutarEdit"), ucret, true);
    aciklamaEdit = kutu(QStringLiteral("aciklamaEdit"), ucret);
    aciklamaEdit->setMaxLength(HesapDeposu::kAciklamaUzunlugu);
    yapIslemEdit = kutu(QStringLiteral("yapIslemEdit"), ucret);
    yapIslemEdit->setMaxLength(HesapDeposu::kIslemUzunlugu);
    islemUcretiEkleBut = new QPushButton(tr("İşlem Ücreti Ekle"), ucret);
    islemUcretiEkleBut->setObjectName(QStringLiteral("islemUcretiEkleBut"));

    auto *ust = new QHBoxLayout;
    ust->addWidget(muayeneTarihiEdit);
    ust->addWidget(hastaAdiLabel, 1);
    ust->addWidget(ucretYazdirBut);
    g->addLayout(ust, 0, 0, 1, 4);
    g->addWidget(cariGrid, 1, 0, 1, 4);
    g->addWidget(new QLabel(tr("Tutarı"), ucret), 2, 0);
    g->addWidget(tutarEdit, 2, 1);
    g->addWidget(new QLabel(tr("Yap.İşlem"), ucret), 2, 2);
    g->addWidget(yapIslemEdit, 2, 3);
    g->addWidget(new QLabel(tr("Açıklama"), ucret), 3, 0);
    g->addWidget(aciklamaEdit, 3, 1, 1, 2);
    g->addWidget(islemUcretiEkleBut, 3, 3);
    v->addWidget(ucret, 2);

    m_cariPopup = new QMenu(this);
    m_cariPopup->setObjectName(QStringLiteral("cariPopup"));
    QAction *sil = m_cariPopup->addAction(tr("Bu Satırı Sil"));
    sil->setObjectName(QStringLiteral("buSatiriSilEylemi"));
    connect(sil, &QAction::triggered, this, &TkasaF::buSatiriSilClick);
    connect(cariGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_cariPopup->popup(cariGrid->viewport()->mapToGlobal(p)); });

    // Only a change of the current row is passed on. The comparison skips a row HesapIslemi
    // already holds, such as one selected by satirlariGoster.
    connect(muayeneGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.row() != m_islem.seciliSatir())
                    m_islem.muayeneSec(i.row());
            });
    connect(ucretYazdirBut, &QPushButton::clicked, this, &TkasaF::ucretYazdirButClick);
    connect(islemUcretiEkleBut, &QPushButton::clicked, this, &TkasaF::islemUcretiEkleButClick);
    // Only the charge list's Enter handling is installed here; the movement list gets its own in
    // sagPaneliKur.
    for (QTableView *t : {cariGrid})
        t->installEventFilter(this);
    return alan;
}

QWidget *TkasaF::sagPaneliKur()
{
    auto *alan = new QGroupBox(tr("Hasta Hesabı"), this);
    alan->setObjectName(QStringLiteral("hesapGrubu"));
    auto *g = new QGridLayout(alan);
    hastaAdiLabel2 = new QLabel(alan);
    hastaAdiLabel2->setObjectName(QStringLiteral("hastaAdiLabel2"));
    QFont kalin = hastaAdiLabel2->font();
    kalin.setBold(true);
    hastaAdiLabel2->setFont(kalin);
    odemeTarihiPicker = tarihKutusu(QStringLiteral("odemeTarihiPicker"), alan);
    odemeEdit = kutu(QStringLiteral("odemeEdit"), alan, true);
    odemeAciklamaEdit = kutu(QStringLiteral("odemeAciklamaEdit"), alan);
    odemeAciklamaEdit->setMaxLength(HesapDeposu::kAciklamaUzunlugu);
    odemeEkleBut = new QPushButton(tr("Ödeme Ekle"), alan);
    odemeEkleBut->setObjectName(QStringLiteral("odemeEkleBut"));
    iadeBut = new QPushButton(tr("İade"), alan);
    iadeBut->setObjectName(QStringLiteral("iadeBut"));
    iadeBut->setToolTip(tr("Hastaya para iade et (kasadan çıkış olarak da yazılır)"));
    kasaGrid = izgara(QStringLiteral("kasaGrid"), alan);
    // Six columns, of which five get widths. The sixth, the doctor, takes the stretch.
    m_kasaModel = new QStandardItemModel(0, 6, this);
    m_kasaModel->setHorizontalHeaderLabels(
        {tr("Tarih"), tr("İşlem Borcu"), tr("Ödeme"), tr("İade"), tr("Açıklama"), tr("Doktoru")});
    kasaGrid->setModel(m_kasaModel);
    const int genislikler[] = {76, 90, 90, 80, 200};
    for (int i = 0; i < 5; ++i)
        kasaGrid->setColumnWidth(i, genislikler[i]);
    islemBorcuEdit = kutu(QStringLiteral("islemBorcuEdit"), alan);
    odemesiEdit = kutu(QStringLiteral("odemesiEdit"), alan);
    iadesiEdit = kutu(QStringLiteral("iadesiEdit"), alan);
    kalanBorcuEdit = kutu(QStringLiteral("kalanBorcuEdit"), alan);
    // The four total boxes are output only; satirlariGoster writes them.
    for (QLineEdit *k : {islemBorcuEdit, odemesiEdit, iadesiEdit, kalanBorcuEdit}) {
        k->setReadOnly(true);
        k->setAlignment(Qt::AlignRight);
    }
    kalanBorcuEdit->setFont(kalin);
    ayrintiGosterBut = new QPushButton(tr("Ayrıntı Göster"), alan);
    ayrintiGosterBut->setObjectName(QStringLiteral("ayrintiGosterBut"));
    tekrarToplaBut = new QPushButton(tr("Tekrar Topla"), alan);
    tekrarToplaBut->setObjectName(QStringLiteral("tekrarToplaBut"));
    hesapYazdirBut = new QPushButton(tr("Yazdır"), alan);
    hesapYazdirBut->setObjectName(QStringLiteral("hesapYazdirBut"));

    g->addWidget(hastaAdiLabel2, 0, 0, 1, 4);
    g->addWidget(new QLabel(tr("Ödeme Tarihi"), alan), 1, 0);
    g->addWidget(odemeTarihiPicker, 1, 1);
    g->addWidget(new QLabel(tr("Ödeme"), alan), 1, 2);
    g->addWidget(odemeEdit, 1, 3);
    g->addWidget(new QLabel(tr("Açıklama"), alan), 2, 0);
    g->addWidget(odemeAciklamaEdit, 2, 1, 1, 2);
    auto *odemeDugmeleri = new QHBoxLayout;
    odemeDugmeleri->addWidget(odemeEkleBut, 1);
    odemeDugmeleri->addWidget(iadeBut);
    g->addLayout(odemeDugmeleri, 2, 3);
    g->addWidget(kasaGrid, 3, 0, 1, 4);
    auto *toplamlar = new QGridLayout;
    int sutun = 0;
    for (const QString &baslik :
         {tr("İşlem Borcu"), tr("Ödemesi"), tr("İadesi"), tr("Kalan Borcu")}) {
        auto *e = new QLabel(baslik, alan);
        // Room above the capitals for the dots of "Ö" and "İ".
        e->setMinimumHeight(e->fontMetrics().height() + 4);
        toplamlar->addWidget(e, 0, sutun++);
    }
    toplamlar->addWidget(islemBorcuEdit, 1, 0);
    toplamlar->addWidget(odemesiEdit, 1, 1);
    toplamlar->addWidget(iadesiEdit, 1, 2);
    toplamlar->addWidget(kalanBorcuEdit, 1, 3);
    g->addLayout(toplamlar, 4, 0, 1, 4);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(ayrintiGosterBut);
    dugmeler->addWidget(tekrarToplaBut);
    dugmeler->addStretch(1);
    dugmeler->addWidget(hesapYazdirBut);
    g->addLayout(dugmeler, 5, 0, 1, 4);
    // The movement list takes the extra height of the panel.
    g->setRowStretch(3, 1);

    connect(odemeEkleBut, &QPushButton::clicked, this, &TkasaF::odemeEkleButClick);
    connect(iadeBut, &QPushButton::clicked, this, &TkasaF::iadeButClick);
    connect(ayrintiGosterBut, &QPushButton::clicked, this, &TkasaF::ayrintiGosterButClick);
    connect(tekrarToplaBut, &QPushButton::clicked, this, &TkasaF::tekrarToplaButClick);
    connect(hesapYazdirBut, &QPushButton::clicked, this, &TkasaF::hesapYazdirButClick);
    kasaGrid->installEventFilter(this);
    return alan;
}

void TkasaF::eylemleriKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("kasaPopup"));
    // Each action goes both on the window, where its shortcut works anywhere in the window, and on
    // the pop-up menu. An empty function leaves the action unconnected.
    auto eylem = [this](const QString &metin, const QString &ad, QKeySequence tus,
                        std::function<void()> is) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WindowShortcut);
        if (is)
            connect(a, &QAction::triggered, this, is);
        addAction(a);
        m_popup->addAction(a);
        return a;
    };
    // F2 and F4 carry no action of their own here: each list has its own button.
    eylem(tr("Kaydet"), QStringLiteral("kaydetEylemi"), Qt::Key_F2, {})->setEnabled(false);
    eylem(tr("Yazdır"), QStringLiteral("yazdirEylemi"), Qt::Key_F4, {})->setEnabled(false);
    eylem(tr("Ayrıntılı Rapor"), QStringLiteral("ayrintiliRaporEylemi"), Qt::Key_F5,
          [this] { ayrintiliRaporClick(); });
    eylem(tr("Kapat"), QStringLiteral("kapatEylemi"), Qt::Key_F10, [this] { kapatButClick(); });
}

// Redraws at once so that the refund button's state follows the new cash book. A null `kasa`
// leaves it disabled.
void TkasaF::setKasa(cash::KasaDeposu *kasa, const cash::OdemeSekilleri *odemeSekilleri)
{
    m_islem.setKasa(kasa);
    m_odemeSekilleri = odemeSekilleri;
    satirlariGoster();
}

void TkasaF::setAyrintiliRapor(std::function<void(const AyrintiliRaporDevri &)> f)
{
    m_ayrintiliRapor = std::move(f);
}

// The user's typed doctor survives a refill: the list is replaced, the first entry is selected,
// and the earlier text is put back when there was one. The signal blocker stops these steps from
// running the doctor filter.
void TkasaF::doktorlariDoldur(const QStringList &doktorlar)
{
    const QString secili = doktorBox->currentText();
    const QSignalBlocker b(doktorBox);
    doktorBox->clear();
    doktorBox->addItems(doktorlar);
    doktorBox->setCurrentIndex(doktorlar.isEmpty() ? -1 : 0);
    if (!secili.isEmpty())
        doktorBox->setEditText(secili);
}

// Puts the given user into the doctor box without triggering the filter. All three date boxes are
// set to today, which replaces the 30-day default.
void TkasaF::hazirla(const QStringList &doktorlar, const QString &kullanici)
{
    doktorlariDoldur(doktorlar);
    const QSignalBlocker b(doktorBox);
    doktorBox->setEditText(kullanici);
    ilkTarihPicker->setDate(QDate::currentDate());
    sonTarihPicker->setDate(QDate::currentDate());
    odemeTarihiPicker->setDate(QDate::currentDate());
}

// Copies the header into HesapIslemi's condition. It must run before yenile or hesabiYenile, which
// read that condition and not the widgets.
void TkasaF::kosuluOku()
{
    HesapKosulu &k = m_islem.kosul();
    k.ilk = ilkTarihPicker->date();
    k.son = sonTarihPicker->date();
    k.protokolNo = protokolNoEdit->text().trimmed();
    k.protokolFiltresi = protokolEvetCheck->isChecked();
    k.doktor = doktorBox->currentText();
    k.doktorFiltresi = doktorAdinaGoreCheck->isChecked();
}

// Maximizes only a hidden window; an open window keeps the size the user gave it.
void TkasaF::goster()
{
    if (!isVisible())
        showMaximized();
    raise();
    activateWindow();
}

// Lists the whole date range: the protocol filter is cleared and unticked before the reload.
void TkasaF::protokolOdemeDetay()
{
    protokolNoEdit->clear();
    protokolEvetCheck->setChecked(false);
    goster();
    sorguyuYenileButClick();
}

// The patient code goes into the protocol box with the filter ticked, so the reload lists that
// code's examinations.
void TkasaF::hastaIcinAc(const QString &hastaKodu)
{
    protokolNoEdit->setText(hastaKodu);
    protokolEvetCheck->setChecked(true);
    goster();
    sorguyuYenileButClick();
}

// Only sets the header; the list changes at the next "Sorguyu Yenile".
void TkasaF::raporKosulunuAl(QDate ilk, QDate son, bool protokolFiltresi)
{
    ilkTarihPicker->setDate(ilk);
    sonTarihPicker->setDate(son);
    protokolEvetCheck->setChecked(protokolFiltresi);
}

void TkasaF::sorguyuYenileButClick()
{
    // A reversed range, such as İlk Tarih 12.03.2026 with Son Tarih 11.03.2026, is refused before
    // the condition is touched, so the old list stays.
    if (sonTarihPicker->date() < ilkTarihPicker->date()) {
        m_mesajlar.uyari(tr("Son Tarih İlk Tarih'ten önce olamaz!"));
        return;
    }
    kosuluOku();
    {
        // The inner block limits the Bekleme object to the reload itself; it is gone before the
        // boxes are cleared.
        const common::ThazirlaF::Bekleme bekle(m_hazirlaF, tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        m_islem.yenile();
    }
    // After every reload the entry boxes are emptied, so text typed for the previous selection is
    // not booked to the new one.
    for (QLineEdit *k : {tutarEdit, odemeEdit, aciklamaEdit, odemeAciklamaEdit, yapIslemEdit})
        k->clear();
}

void TkasaF::muayeneleriGoster()
{
    muayeneGrubu->setTitle(m_islem.listeBasligi());
}

void TkasaF::satirlariGoster()
{
    const auto &secili = m_islem.secili();
    // Brings the list's current row into line with HesapIslemi's selection when the two differ.
    // With signals blocked, currentRowChanged does not call muayeneSec again; -1 clears the
    // selection.
    if (muayeneGrid->currentIndex().row() != m_islem.seciliSatir()) {
        const QSignalBlocker b(muayeneGrid->selectionModel());
        if (m_islem.seciliSatir() >= 0)
            muayeneGrid->selectRow(m_islem.seciliSatir());
        else
            muayeneGrid->clearSelection();
    }
    muayeneTarihiEdit->setText(secili ? common::tarihMetni(secili->tarih.date()) : QString());
    hastaAdiLabel->setText(m_islem.hastaAdi());
    hastaAdiLabel2->setText(m_islem.hastaAdi());

    // Both models are emptied and rebuilt from HesapIslemi's lists, so each call shows exactly its
    // current state.
    m_cariModel->removeRows(0, m_cariModel->rowCount());
    for (const CariSatiri &c : m_islem.cariSatirlari())
        m_cariModel->appendRow({hucre(c.islem), hucre(c.borc.metin(), true), hucre(c.aciklama)});
    m_kasaModel->removeRows(0, m_kasaModel->rowCount());
    for (const HesapSatiri &h : m_islem.hesapSatirlari()) {
        // Only refund lines fill the refund column. Their refund and description cells are
        // coloured, and the other four cells stay plain.
        QStandardItem *iade = hucre(h.iadeMi ? h.iade.metin() : QString(), true);
        QStandardItem *aciklama = hucre(HesapIslemi::aciklamaMetni(h));
        if (h.iadeMi)
            for (QStandardItem *i : {iade, aciklama})
                i->setForeground(kIadeRengi);
        m_kasaModel->appendRow({hucre(common::tarihMetni(h.tarih.date())),
                                hucre(h.islemBorcu.metin(), true), hucre(h.odeme.metin(), true),
                                iade, aciklama, hucre(h.doktoru)});
    }
    const HesapToplami t = m_islem.toplam();
    islemBorcuEdit->setText(t.islemBorcu.metin());
    odemesiEdit->setText(t.odeme.metin());
    iadesiEdit->setText(t.iade.metin());
    kalanBorcuEdit->setText(t.kalan().metin());
    // The charge, payment and print buttons need a selected examination. The refund also needs a
    // cash book.
    const bool var = secili.has_value();
    for (QWidget *w : std::initializer_list<QWidget *>{islemUcretiEkleBut, odemeEkleBut,
                                                       ucretYazdirBut, hesapYazdirBut})
        w->setEnabled(var);
    iadeBut->setEnabled(var && m_islem.kasaVar());
}

void TkasaF::islemUcretiEkleButClick()
{
    // Boxes are cleared only on success; a refused entry keeps what was typed.
    if (m_islem.islemUcretiEkle(tutarEdit->text(), aciklamaEdit->text(), yapIslemEdit->text()))
        for (QLineEdit *k : {tutarEdit, aciklamaEdit, yapIslemEdit})
            k->clear();
}

void TkasaF::odemeEkleButClick()
{
    if (m_islem.odemeEkle(odemeTarihiPicker->date(), odemeEdit->text(), odemeAciklamaEdit->text()))
        for (QLineEdit *k : {odemeEdit, odemeAciklamaEdit})
            k->clear();
}

void TkasaF::iadeButClick()
{
    // Guards the same conditions that enable the button, since the handler can also be called
    // directly.
    if (!m_islem.secili() || !m_islem.kasaVar())
        return;
    // The dialog is made once, parented to the window, and reused. hazirla empties it and refills
    // its labels before each opening.
    if (!m_iadeF)
        m_iadeF = new TiadeF(m_islem, this);
    // Without a payment-method source the method box is empty, and iadeEt then refuses the refund.
    m_iadeF->hazirla(m_odemeSekilleri ? m_odemeSekilleri->liste() : QStringList());
    m_iadeF->open();
}

void TkasaF::buSatiriSilClick()
{
    const QModelIndex i = cariGrid->currentIndex();
    // With no current row, the first charge line is used when there is one; otherwise -1 is
    // passed.
    m_islem.cariSatiriSil(i.isValid() ? i.row() : (m_cariModel->rowCount() > 0 ? 0 : -1));
}

void TkasaF::ayrintiGosterButClick()
{
    const QModelIndex i = kasaGrid->currentIndex();
    if (!i.isValid())
        return;
    // On -1 ayrintiSatiri has already shown its message, so the list is left as it is.
    const int satir = m_islem.ayrintiSatiri(i.row());
    if (satir >= 0) {
        muayeneGrid->selectRow(satir);
        muayeneGrid->scrollTo(muayeneGrid->model()->index(satir, 0));
    }
}

void TkasaF::tekrarToplaButClick()
{
    kosuluOku();
    m_islem.hesabiYenile();
    satirlariGoster();
}

// Each preview is a new window-modal dialog that deletes itself when closed.
void TkasaF::onizle(const common::RaporTanimi &r)
{
    auto *o = new common::RaporOnizleme(r, m_mesajlar, this);
    o->setObjectName(QStringLiteral("hesapOnizleme"));
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void TkasaF::ucretYazdirButClick()
{
    if (m_islem.secili())
        onizle(m_islem.ucretRaporu());
}

void TkasaF::hesapYazdirButClick()
{
    if (m_islem.secili())
        onizle(m_islem.hesapRaporu());
}

void TkasaF::ayrintiliRaporClick()
{
    // Without a callback from setAyrintiliRapor, F5 and the menu item do nothing.
    if (!m_ayrintiliRapor)
        return;
    AyrintiliRaporDevri d;
    d.ilk = ilkTarihPicker->date();
    d.son = sonTarihPicker->date();
    // Without a selected examination the protocol number stays empty and only the date range is
    // passed.
    if (m_islem.secili())
        d.protokolNo = m_islem.secili()->hastakodu;
    m_ayrintiliRapor(d);
}

bool TkasaF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto *t = static_cast<QKeyEvent *>(olay);
        // Any key other than Return or Enter goes to the base handler unchanged.
        if (t->key() != Qt::Key_Return && t->key() != Qt::Key_Enter)
            return QMainWindow::eventFilter(nesne, olay);
        // In the two lists Enter moves one column on, from the last back to the first.
        if (auto *g = qobject_cast<QTableView *>(nesne)) {
            const QModelIndex i = g->currentIndex();
            if (i.isValid()) {
                // Wraps around: in the three-column charge list, column 2 goes to (2+1)%3 = 0; in
                // the six-column movement list, column 5 goes to 0. Enter is consumed even without
                // a current cell.
                const int sutun = (i.column() + 1) % g->model()->columnCount();
                g->setCurrentIndex(g->model()->index(i.row(), sutun));
            }
            return true;
        }
        // Enter in the protocol box moves focus on instead of reaching the window.
        if (nesne == protokolNoEdit) {
            focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(nesne, olay);
}

void TkasaF::contextMenuEvent(QContextMenuEvent *olay)
{
    // Shows the F2/F4/F5/F10 menu anywhere in the window. The charge list uses its own custom menu
    // instead.
    m_popup->popup(olay->globalPos());
}

} // namespace pedivo::accounts
