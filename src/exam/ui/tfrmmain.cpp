/*
 * Runs the examination window. It builds a search bar, the patient header, a bar for the new
 * examination, the entry fields and the history in a splitter, and a bottom bar. The user's
 * actions go to the MuayeneIslemi member, which keeps the examination state and reports changes
 * through alanlarDegisti and gecmisDegisti; the window answers those signals by redrawing. Other
 * windows are mostly reached through std::function callbacks set from outside, and most setters
 * call pencereleriGuncelle so that a control works only while its callback exists. Before a
 * hand-over, a close or a hide, the pending examination is settled through gizlenirken, and the
 * window disables itself while a window it waits on is open.
 */
#include "exam/ui/tfrmmain.h"

#include "accounts/hesapdeposu.h"
#include "accounts/kontrolrandevusu.h"
#include "accounts/muayeneucreti.h"
#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/ilkharfbuyutfiltresi.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/veritabanihatasi.h"
#include "exam/muayeneraporlari.h"
#include "exam/ui/hastabasligikutusu.h"
#include "exam/ui/muayenealanlari.h"
#include "exam/ui/muayenegecmisipaneli.h"
#include "vaccination/asiislemi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace pedivo::exam {

namespace {

// Translated in TfrmMain's context, so it matches the class's tr() texts. pencereleriGuncelle sets
// tooltips with this exact text and yerTutuculariKur compares against it, so every place must get
// it from here.
QString yokIpucu()
{
    return QCoreApplication::translate("pedivo::exam::TfrmMain",
                                       "Bu ekran bu sürümde henüz bulunmuyor.");
}

// A disabled control (a button or an action) of a window not in this version says so.
template <typename Denetim> void yokSay(Denetim *d)
{
    d->setEnabled(false);
    d->setToolTip(yokIpucu());
}

} // namespace

// Builds the widgets top to bottom, then the actions, then wires the signals. The order matters:
// eylemleriKur and pencereleriGuncelle dereference buttons made by the bar builders, and the
// QLineEdit loop reaches only boxes that already exist. m_muayeneUcreti is built from
// *m_hesapDeposu, so m_hesapDeposu has to be declared before it for the initialiser to see a built
// object.
TfrmMain::TfrmMain(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici, common::ThazirlaF *hazirlaF,
                   common::TyardimF *yardimF, QWidget *parent)
    : QMainWindow(parent), m_oturum(oturum), m_mesajlar(mesajlar), m_hazirlaF(hazirlaF),
      m_yardimF(yardimF), m_islem(db, oturum, mesajlar, bildirici), m_db(db),
      m_hesapDeposu(std::make_unique<accounts::HesapDeposu>(db, bildirici)),
      m_muayeneUcreti(std::make_unique<accounts::MuayeneUcreti>(*m_hesapDeposu, oturum, mesajlar)),
      m_kontrolRandevusu(
          std::make_unique<accounts::KontrolRandevusu>(db, oturum, mesajlar, bildirici))
{
    setObjectName(QStringLiteral("TfrmMain"));
    // A vaccination stored anywhere updates the header's line of late doses.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        // Tur::TumVeriler also refreshes the line, so a change to all data is treated like a
        // stored vaccination.
        if (t == data::Bildirici::Tur::Asi || t == data::Bildirici::Tur::TumVeriler)
            asiDurumunuGoster();
    });
    setWindowTitle(tr("Vexalo Pedivo - Muayene İşlemleri"));
    // Set before the bars are built, because yeniMuayeneCubuguKur gives the date picker this
    // window's locale, and its month and day names follow it.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));

    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);
    v->setContentsMargins(6, 4, 6, 2);
    v->setSpacing(4);
    v->addWidget(aramaCubuguKur());
    m_baslik = new HastaBasligiKutusu(this);
    v->addWidget(m_baslik);
    v->addWidget(yeniMuayeneCubuguKur());
    m_alanlar = new MuayeneAlanlari(this);
    m_gecmisPaneli = new MuayeneGecmisiPaneli(m_islem.gecmis(), this);
    // The fields take the upper pane and the history the lower one. The 2:3 stretch shares extra
    // height on resizing, 400/500 is the starting split, and neither pane may collapse to nothing.
    auto *ayirici = new QSplitter(Qt::Vertical, this);
    ayirici->setChildrenCollapsible(false);
    ayirici->addWidget(m_alanlar);
    ayirici->addWidget(m_gecmisPaneli);
    ayirici->setStretchFactor(0, 2);
    ayirici->setStretchFactor(1, 3);
    ayirici->setSizes({400, 500});
    v->addWidget(ayirici, 1);
    v->addWidget(altCubukKur());
    setCentralWidget(merkez);

    auto *durum1 = new QLabel(durumMetni1(), this);
    durum1->setObjectName(QStringLiteral("durumMetni1"));
    auto *durum2 = new QLabel(durumMetni2(), this);
    durum2->setObjectName(QStringLiteral("durumMetni2"));
    statusBar()->addWidget(durum1);
    // The second label takes the stretch, so the first keeps its natural width at the left.
    statusBar()->addWidget(durum2, 1);

    // Must run before pencereleriGuncelle, which dereferences the action pointers stored here.
    eylemleriKur();
    // Enter moves to the next control in every one-line box; a double click on some opens the
    // protocol list.
    auto *enter = new common::EnterIleIlerleme(this);
    // findChildren is recursive, so this also reaches the boxes inside the header, the fields and
    // the appointment panel. A QLineEdit created after this point gets neither the Enter handling
    // nor the double-click filter.
    for (QLineEdit *k : findChildren<QLineEdit *>()) {
        enter->izle(k);
        k->installEventFilter(this);
    }

    connect(&m_islem, &MuayeneIslemi::alanlarDegisti, this, &TfrmMain::alanlariGoster);
    connect(&m_islem, &MuayeneIslemi::gecmisDegisti, this, &TfrmMain::gecmisiGoster);
    connect(m_alanlar, &MuayeneAlanlari::duzenlendi, this,
            [this] { m_islem.duzenlendi(m_alanlar->oku()); });
    connect(m_alanlar, &MuayeneAlanlari::tarihtenCikildi, this, [this] {
        // When m_islem refuses the date as it was left, focus returns to the date box so the user
        // does not move on with it.
        if (!m_islem.tarihtenCikildi(m_alanlar->oku()))
            m_alanlar->tariheOdaklan();
    });
    connect(m_gecmisPaneli, &MuayeneGecmisiPaneli::seciliSatirDegisti, this, [this](int satir) {
        // m_islem is told first, so the context emitted by gecmisSatiriniBildir already reads the
        // new row.
        m_islem.setGecmisSatiri(satir);
        gecmisSatiriniBildir();
    });
    connect(m_gecmisPaneli, &MuayeneGecmisiPaneli::siralamaIstendi, &m_islem,
            &MuayeneIslemi::basliktanSirala);
    connect(m_gecmisPaneli->listeYazdir1But, &QPushButton::clicked, this,
            &TfrmMain::listeYazdir1ButClick);
    connect(m_gecmisPaneli->listeYazdir2But, &QPushButton::clicked, this,
            &TfrmMain::listeYazdir2ButClick);
    connect(m_gecmisPaneli->buSatiriDuzeltBut, &QPushButton::clicked, this,
            &TfrmMain::buSatiriDuzeltButClick);
    connect(m_gecmisPaneli->buSatiriSilBut, &QPushButton::clicked, this, &TfrmMain::silButClick);
    connect(m_alanlar->odemeKaydetBut, &QPushButton::clicked, this, &TfrmMain::odemeKaydetButClick);
    connect(m_yeniRandevu->randevuyuSaklaBut, &QPushButton::clicked, this,
            &TfrmMain::randevuyuSaklaButClick);
    connect(calismaTarihiPicker, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime &an) { m_islem.setCalismaTarihi(an); });

    // The history follows the current patient, whichever window moves it.
    if (data::SicilImleci *sicil = m_oturum.sicil()) {
        // Without a register cursor in the session, the protocol number box is never filled and
        // the history does not follow other windows.
        connect(sicil, &data::SicilImleci::konumDegisti, this, [this, sicil] {
            protokolNoEdit->setText(sicil->hastaKodu());
            m_islem.gecmisiYenile();
        });
        protokolNoEdit->setText(sicil->hastaKodu());
    }
    // Startup order: an empty appointment panel, controls matched to the callbacks set so far, the
    // history read, then the fields drawn from m_islem's first state.
    yeniRandevuPaneliniSifirla();
    pencereleriGuncelle();
    m_islem.gecmisiYenile();
    alanlariGoster();
}

TfrmMain::~TfrmMain()
{
    // Makes hideEvent skip settling the pending examination while the window is being destroyed.
    m_kapaniyor = true;
}

// ---- building the window ---------------------------------------------------------------

QPushButton *TfrmMain::dugme(const QString &metin, const QString &ad, QWidget *ebeveyn)
{
    // Every button gets an object name, so it can be found by name with findChildren.
    auto *b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    return b;
}

QWidget *TfrmMain::aramaCubuguKur()
{
    auto *alan = new QFrame(this);
    alan->setObjectName(QStringLiteral("aramaCubugu"));
    alan->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(alan);
    g->setContentsMargins(6, 4, 6, 4);
    // A box with harf set gets the first-letter filter, parented to the box itself so the filter
    // is deleted with it.
    auto kutu = [this, alan](const QString &ad, bool harf) {
        auto *k = new QLineEdit(alan);
        k->setObjectName(ad);
        k->setMinimumWidth(96);
        if (harf)
            k->installEventFilter(new common::IlkHarfBuyutFiltresi(k));
        return k;
    };
    kisinoedit = kutu(QStringLiteral("kisinoedit"), false);
    FirmaAdiEdit = kutu(QStringLiteral("FirmaAdiEdit"), true);
    FirmaAdi2Edit = kutu(QStringLiteral("FirmaAdi2Edit"), true);
    // The captions above their boxes; "Güncelle" and "Getir" under the protocol number.
    g->setVerticalSpacing(2);
    // Row 0 holds the captions, row 1 the boxes and row 2 Güncelle and Getir. The protocol caption
    // and box span columns 0–1, so the two buttons sit side by side under them.
    g->addWidget(new QLabel(tr("Protokol No"), alan), 0, 0, 1, 2);
    g->addWidget(kisinoedit, 1, 0, 1, 2);
    g->addWidget(new QLabel(tr("Adı"), alan), 0, 2);
    g->addWidget(FirmaAdiEdit, 1, 2);
    g->addWidget(new QLabel(tr("Soyadı"), alan), 0, 3);
    g->addWidget(FirmaAdi2Edit, 1, 3);
    guncelleBut = dugme(tr("Güncelle"), QStringLiteral("guncelleBut"), alan);
    getirBut = dugme(tr("Getir"), QStringLiteral("getirBut"), alan);
    g->addWidget(guncelleBut, 2, 0);
    g->addWidget(getirBut, 2, 1);

    auto *buyukler = new QHBoxLayout;
    buyukler->setSpacing(4);
    yeniBut = dugme(tr("Yeni"), QStringLiteral("yeniBut"), alan);
    kaydetBut = dugme(tr("Kaydet"), QStringLiteral("kaydetBut"), alan);
    vazgecBut = dugme(tr("Vazgeç"), QStringLiteral("vazgecBut"), alan);
    silBut = dugme(tr("Sil"), QStringLiteral("silBut"), alan);
    randevuBut = dugme(tr("Randevu"), QStringLiteral("randevuBut"), alan);
    protokolDetayBut = dugme(tr("Protokol Detay"), QStringLiteral("protokolDetayBut"), alan);
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"), alan);
    for (QPushButton *b :
         {yeniBut, kaydetBut, vazgecBut, silBut, randevuBut, protokolDetayBut, kapatBut}) {
        b->setMinimumHeight(34);
        buyukler->addWidget(b);
    }
    // Başla runs only when it is called.
    baslaBut = dugme(tr("Başla"), QStringLiteral("baslaBut"), alan);
    // Never added to a layout and kept hidden, so it takes no room; Basla is reached by calling
    // it.
    baslaBut->setVisible(false);
    // The big buttons stand in column 4 across all three rows. Only that column stretches, so the
    // search boxes keep their width when the window widens.
    g->addLayout(buyukler, 0, 4, 3, 1);
    g->setColumnStretch(4, 1);

    connect(getirBut, &QPushButton::clicked, this, &TfrmMain::getirButClick);
    connect(guncelleBut, &QPushButton::clicked, this, &TfrmMain::guncelleButClick);
    connect(yeniBut, &QPushButton::clicked, this, &TfrmMain::yeniButClick);
    connect(kaydetBut, &QPushButton::clicked, this, &TfrmMain::kaydetButClick);
    connect(vazgecBut, &QPushButton::clicked, this, &TfrmMain::vazgecButClick);
    connect(silBut, &QPushButton::clicked, this, &TfrmMain::silButClick);
    connect(randevuBut, &QPushButton::clicked, this, &TfrmMain::randevuButClick);
    connect(protokolDetayBut, &QPushButton::clicked, this, &TfrmMain::protokolDetayButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TfrmMain::kapatButClick);
    connect(baslaBut, &QPushButton::clicked, this, &TfrmMain::Basla);
    // What is typed is the search: typing a number takes away the names Başla left beside it,
    // typing a name the number, so that Getir fetches what was typed rather than the patient
    // on the screen again. Boxes the user filled stay.
    const auto ayir = [this](const QList<QLineEdit *> &digerleri) {
        // The header is read when the user types, not when the lambda is made, so it holds the
        // values of the last baslat. Example: Başla left code 1042 in kisinoedit and the user
        // types a surname; kisinoedit still reads 1042, so it is cleared and Getir searches by
        // name alone. Had the user typed 2001 there, it would stay. Empty boxes are left alone.
        const HastaBasligi &h = m_islem.baslik();
        for (QLineEdit *k : digerleri) {
            const QString birakilan = k == kisinoedit     ? h.hastaKodu
                                      : k == FirmaAdiEdit ? h.ilkAdi
                                                          : h.soyadi;
            if (!k->text().isEmpty() && k->text() == birakilan)
                k->clear();
        }
    };
    // textEdited fires only on user typing, so the setText calls in baslat do not trigger this
    // clearing.
    connect(kisinoedit, &QLineEdit::textEdited, this, [ayir, this] {
        ayir({FirmaAdiEdit, FirmaAdi2Edit});
    });
    for (QLineEdit *k : {FirmaAdiEdit, FirmaAdi2Edit})
        connect(k, &QLineEdit::textEdited, this, [ayir, this] { ayir({kisinoedit}); });
    return alan;
}

QWidget *TfrmMain::yeniMuayeneCubuguKur()
{
    auto *alan = new QFrame(this);
    alan->setObjectName(QStringLiteral("yeniMuayeneCubugu"));
    alan->setStyleSheet(QStringLiteral("QFrame#yeniMuayeneCubugu { background: #dde7f2; }"));
    auto *h = new QHBoxLayout(alan);
    h->setContentsMargins(6, 3, 6, 3);
    auto *baslik = new QLabel(tr("Yeni Muayene"), alan);
    baslik->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    protokolNoEdit = new QLineEdit(alan);
    protokolNoEdit->setObjectName(QStringLiteral("protokolNoEdit"));
    // Read-only. It shows the register's current patient code, written by the constructor and by
    // its connection to SicilImleci::konumDegisti.
    protokolNoEdit->setReadOnly(true);
    protokolNoEdit->setMaximumWidth(110);
    bekleyennoEdit = new QLineEdit(alan);
    bekleyennoEdit->setObjectName(QStringLiteral("bekleyennoEdit"));
    // Never shown. alanlariGoster keeps m_islem's waiting number in it, or leaves it empty when
    // there is none.
    bekleyennoEdit->setVisible(false);
    yazdir1But = dugme(tr("Yazdır 1"), QStringLiteral("yazdir1But"), alan);
    yazdir2But = dugme(tr("Yazdır 2"), QStringLiteral("yazdir2But"), alan);
    muayeneSayisiLabel = new QLabel(alan);
    muayeneSayisiLabel->setObjectName(QStringLiteral("muayeneSayisiLabel"));
    // Starts on the current date and time. The minimum width fits the longest expected date text
    // in the widget's font, plus 40 pixels.
    calismaTarihiPicker = new QDateTimeEdit(QDateTime::currentDateTime(), alan);
    calismaTarihiPicker->setObjectName(QStringLiteral("calismaTarihiPicker"));
    calismaTarihiPicker->setLocale(locale());
    calismaTarihiPicker->setDisplayFormat(QStringLiteral("d MMMM yyyy dddd"));
    calismaTarihiPicker->setCalendarPopup(true);
    calismaTarihiPicker->setMinimumWidth(calismaTarihiPicker->fontMetrics().horizontalAdvance(
                                             QStringLiteral("30 Ağustos 2026 Cumartesi")) +
                                         40);
    h->addWidget(baslik);
    h->addSpacing(10);
    h->addWidget(new QLabel(tr("Protokol No"), alan));
    h->addWidget(protokolNoEdit);
    h->addWidget(yazdir1But);
    h->addWidget(yazdir2But);
    h->addSpacing(10);
    h->addWidget(muayeneSayisiLabel);
    h->addStretch(1);
    h->addWidget(calismaTarihiPicker);
    connect(yazdir1But, &QPushButton::clicked, this, &TfrmMain::yazdir1ButClick);
    connect(yazdir2But, &QPushButton::clicked, this, &TfrmMain::yazdir2ButClick);
    return alan;
}

QWidget *TfrmMain::altCubukKur()
{
    auto *alan = new QWidget(this);
    auto *h = new QHBoxLayout(alan);
    h->setContentsMargins(0, 0, 0, 0);
    gelisimGrafigiBut = dugme(tr("Gelişim Grafiği"), QStringLiteral("gelisimGrafigiBut"), alan);
    asiBut = dugme(tr("Aşı"), QStringLiteral("asiBut"), alan);
    hesapBut = dugme(tr("Hesap"), QStringLiteral("hesapBut"), alan);
    raporBut = dugme(tr("Rapor"), QStringLiteral("raporBut"), alan);
    tetkiklerBut = dugme(tr("Tetkikler"), QStringLiteral("tetkiklerBut"), alan);
    receteBut = dugme(tr("Reçete"), QStringLiteral("receteBut"), alan);
    kasaBut = dugme(tr("Kasa"), QStringLiteral("kasaBut"), alan);
    // Of these seven, only gelisimGrafigiBut is marked unavailable here, and setGelisimGrafigiAc
    // enables it. The other six get their state from pencereleriGuncelle.
    for (QPushButton *b :
         {gelisimGrafigiBut, asiBut, hesapBut, raporBut, tetkiklerBut, receteBut, kasaBut}) {
        // these follow their windows' wiring
        if (b != tetkiklerBut && b != receteBut && b != hesapBut && b != raporBut && b != asiBut &&
            b != kasaBut)
            yokSay(b);
        h->addWidget(b);
    }
    connect(tetkiklerBut, &QPushButton::clicked, this, &TfrmMain::tetkiklerButClick);
    connect(receteBut, &QPushButton::clicked, this, &TfrmMain::receteButClick);
    connect(hesapBut, &QPushButton::clicked, this, &TfrmMain::hesapButClick);
    connect(raporBut, &QPushButton::clicked, this, &TfrmMain::raporButClick);
    connect(asiBut, &QPushButton::clicked, this, &TfrmMain::asiButClick);
    // The callback is checked at click time, so setting it later needs no new connection.
    connect(kasaBut, &QPushButton::clicked, this, [this] {
        if (m_kasaAc)
            m_kasaAc();
    });
    h->addStretch(1);

    // Its randevuyuSaklaBut is connected in the constructor, which runs after this method returns.
    m_yeniRandevu = new YeniRandevuKutusu(alan);
    h->addWidget(m_yeniRandevu);

    yardimBut = new QPushButton(alan);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    h->addWidget(yardimBut);
    connect(yardimBut, &QPushButton::clicked, this, &TfrmMain::yardimButClick);
    connect(gelisimGrafigiBut, &QPushButton::clicked, this, &TfrmMain::gelisimGrafigiButClick);
    return alan;
}

QAction *TfrmMain::eylem(const QString &metin, const QString &ad, QKeySequence tus,
                         std::function<void()> is)
{
    // Added to the window with addAction, so its shortcut works anywhere in this window even
    // though the action sits in no menu bar.
    auto *a = new QAction(metin, this);
    a->setShortcut(tus);
    eylemiBagla(a, ad, std::move(is));
    addAction(a);
    return a;
}

void TfrmMain::eylemiBagla(QAction *a, const QString &ad, std::function<void()> is)
{
    a->setObjectName(ad);
    // An empty function marks the action unavailable through yokSay, whose tooltip
    // yerTutuculariKur later looks for.
    if (is)
        connect(a, &QAction::triggered, this, std::move(is));
    else
        yokSay(a);
}

void TfrmMain::eylemleriKur()
{
    QAction *sakla =
        eylem(tr("Sakla"), QStringLiteral("saklaEylemi"), Qt::Key_F2, [this] { Kaydet(); });
    QAction *vazgec =
        eylem(tr("Vazgeç"), QStringLiteral("vazgecEylemi"), Qt::Key_F3, [this] { Vazgec(); });
    m_tumunuYazdir =
        eylem(tr("Tümünü Yazdır"), QStringLiteral("tumunuYazdirEylemi"), Qt::Key_F4, [this] {
            // F4 prints only when focus is in the header, the fields or the history; elsewhere the
            // key does nothing.
            if (yazdirmaAlaninda(QApplication::focusWidget()))
                listeYazdir2ButClick();
        });
    QAction *yeniHasta = eylem(tr("Yeni Hasta İşlemi"), QStringLiteral("yeniHastaIslemiEylemi"),
                               Qt::Key_F5, [this] { yeniHastaIslemiClick(); });
    // The vaccination card and the general report are later windows.
    QAction *asiGirisi = m_asiEylemi = eylem(tr("Aşı Girişi"), QStringLiteral("asiGirisiEylemi"),
                                             Qt::Key_F8, [this] { asiButClick(); });
    m_grafikEylemi = eylem(tr("Grafik Raporu"), QStringLiteral("grafikRaporuEylemi"), Qt::Key_F9,
                           [this] { gelisimGrafigiButClick(); });
    m_grafikEylemi->setEnabled(false); // until the growth charts are connected
    QAction *cikis =
        eylem(tr("Çıkış"), QStringLiteral("cikisEylemi"), Qt::Key_F10, [this] { kapatButClick(); });
    QAction *sicil = eylem(tr("Hasta Sicil Kayıtları"), QStringLiteral("hastaSicilEylemi"),
                           Qt::Key_F11, [this] { protokolDetayButClick(); });
    QAction *randevu = eylem(tr("Randevu İşlemleri"), QStringLiteral("randevuIslemleriEylemi"),
                             Qt::Key_F12, [this] { randevuButClick(); });
    QAction *genelRapor = m_genelRaporEylemi =
        eylem(tr("Genel Rapor"), QStringLiteral("genelRaporEylemi"),
              QKeySequence(Qt::CTRL | Qt::Key_A), [this] { raporButClick(); });
    QAction *hesap = m_hesapEylemi =
        eylem(tr("Hesap"), QStringLiteral("hesapEylemi"), QKeySequence(Qt::CTRL | Qt::Key_H),
              [this] { hesapButClick(); });
    // Kept for pencereleriGuncelle, which enables each of these according to the callback behind
    // it.
    m_sicilEylemi = sicil;
    m_yeniHastaEylemi = yeniHasta;
    m_onBuroEylemi = randevu;

    // The menu shown by contextMenuEvent. Three submenus reuse the shortcut actions above, and
    // ekle adds further entries directly.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("frmMainPopup"));
    QMenu *genel = m_popup->addMenu(tr("Genel İşlemler"));
    genel->addActions({sicil, randevu, cikis});
    QMenu *girisler = m_popup->addMenu(tr("Girişler"));
    girisler->addActions({sakla, vazgec, yeniHasta, asiGirisi, hesap});
    QMenu *raporlar = m_popup->addMenu(tr("Raporlar"));
    auto *listeYazdir = new QAction(tr("Muayene Listesi Yazdır"), this);
    listeYazdir->setObjectName(QStringLiteral("muayeneListesiYazdirEylemi"));
    connect(listeYazdir, &QAction::triggered, this, &TfrmMain::listeYazdir1ButClick);
    raporlar->addActions({listeYazdir, genelRapor, m_tumunuYazdir});
    // ekle wraps a member function pointer in a lambda. Its actions belong to the menu, are not
    // added to the window and carry no shortcut.
    const auto ekle = [this](const QString &metin, const QString &ad, void (TfrmMain::*is)()) {
        QAction *a = m_popup->addAction(metin);
        eylemiBagla(a, ad, [this, is] { (this->*is)(); });
        return a;
    };
    m_asiGirEylemi = ekle(tr("Aşı Gir"), QStringLiteral("asiGirEylemi"), &TfrmMain::asiButClick);
    ekle(tr("Düzelt"), QStringLiteral("duzeltEylemi"), &TfrmMain::duzeltClick);
    ekle(tr("Detay"), QStringLiteral("detayEylemi"), &TfrmMain::detayClick);
    ekle(tr("Bu Satırı Sil"), QStringLiteral("buSatiriSilEylemi"), &TfrmMain::silButClick);
}

QString TfrmMain::durumMetni1()
{
    // Hint text only; the keys themselves come from the shortcuts set in eylemleriKur.
    return tr("F2 Sakla - F3 Vazgeç - F4 Tümünü Yazdır - F5 Yeni - F8 Aşı - F10 Kapat - F12 "
              "Randevu -  Ctrl+Del  Sil - Ctrl+A Rapor ");
}

QString TfrmMain::durumMetni2()
{
    return tr("Ctrl+H Hesap - F9 Gelişim Grafiği");
}

QString TfrmMain::protokolListesiYokMesaji()
{
    return tr("Protokol listesi ekranı bu sürümde henüz bulunmuyor; hasta listeden seçilemez.");
}

// ---- connections to other windows --------------------------------------------------------

void TfrmMain::setYardimcilar(common::ThazirlaF *hazirlaF, common::TyardimF *yardimF)
{
    // The help and wait windows can be replaced after construction. A null wait window makes bekle
    // and bitir do nothing, and a null help window disables yardimBut.
    m_hazirlaF = hazirlaF;
    m_yardimF = yardimF;
    pencereleriGuncelle();
}

void TfrmMain::setProtokolListesiAc(std::function<void(QWidget *)> f)
{
    m_protokolListesiAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setSicilKartiAc(std::function<void(QWidget *)> f)
{
    m_sicilKartiAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setSicilKartiYeniKayit(std::function<void(const QString &, const QString &)> f)
{
    // No refresh here: no control's state depends on this callback, and getirButClick checks it
    // when it is needed.
    m_sicilKartiYeniKayit = std::move(f);
}

void TfrmMain::setOnBuroyaDon(std::function<void()> f)
{
    m_onBuroyaDon = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setReceteAc(std::function<void(const MuayeneBaglami &)> f)
{
    m_receteAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setTetkikAc(std::function<void(const MuayeneBaglami &)> f)
{
    m_tetkikAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setKasaAc(std::function<void()> f)
{
    m_kasaAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setHesapAc(std::function<void(const QString &)> f)
{
    m_hesapAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::setGenelRaporAc(std::function<void(QDate)> f)
{
    m_genelRaporAc = std::move(f);
    pencereleriGuncelle();
}

void TfrmMain::pencereleriGuncelle()
{
    // Each control is enabled only while its callback exists. An unavailable one gets yokIpucu as
    // its tooltip, the mark yerTutuculariKur looks for, and an available one loses it. A later
    // call disables again any of these whose callback is still empty, even one that
    // yerTutuculariKur enabled.
    const auto ayarla = [](QWidget *w, bool var) {
        w->setEnabled(var);
        w->setToolTip(var ? QString() : yokIpucu());
    };
    ayarla(receteBut, bool(m_receteAc));
    ayarla(tetkiklerBut, bool(m_tetkikAc));
    ayarla(hesapBut, bool(m_hesapAc));
    ayarla(kasaBut, bool(m_kasaAc));
    // Actions are only enabled or disabled here; their tooltips are left as they are.
    m_hesapEylemi->setEnabled(bool(m_hesapAc));
    ayarla(raporBut, bool(m_genelRaporAc));
    ayarla(asiBut, bool(m_asiAc));
    m_asiEylemi->setEnabled(bool(m_asiAc));
    m_asiGirEylemi->setEnabled(bool(m_asiAc));
    m_genelRaporEylemi->setEnabled(bool(m_genelRaporAc));
    ayarla(yeniBut, bool(m_protokolListesiAc));
    ayarla(protokolDetayBut, bool(m_sicilKartiAc));
    ayarla(randevuBut, bool(m_onBuroyaDon));
    m_sicilEylemi->setEnabled(bool(m_sicilKartiAc));
    m_yeniHastaEylemi->setEnabled(bool(m_protokolListesiAc));
    m_onBuroEylemi->setEnabled(bool(m_onBuroyaDon));
    yardimBut->setEnabled(m_yardimF != nullptr);
}

void TfrmMain::bekle(const QString &metin)
{
    // Shows the wait window; callers pair it with bitir after the slow step.
    if (m_hazirlaF)
        m_hazirlaF->goster(metin);
}

void TfrmMain::bitir()
{
    if (m_hazirlaF)
        m_hazirlaF->gizle();
}

void TfrmMain::goster()
{
    // Maximised only when hidden, so a visible window keeps the size the user gave it.
    if (!isVisible())
        showMaximized();
    raise();
    activateWindow();
}

// ---- showing the state ------------------------------------------------------------------

void TfrmMain::alanlariGoster()
{
    m_baslik->yaz(m_islem.baslik());
    m_alanlar->yaz(m_islem.girdi());
    // The fields can be edited only while m_islem holds a row.
    m_alanlar->setDuzenlenebilir(m_islem.satirVar());
    const auto no = m_islem.bekleyenNo();
    bekleyennoEdit->setText(no ? QString::number(*no) : QString());
}

void TfrmMain::gecmisiGoster()
{
    // Runs on gecmisDegisti. It selects m_islem's row in the panel again, refreshes the count and
    // tells listeners.
    m_gecmisPaneli->satirSec(m_islem.gecmisSatiri());
    muayeneSayisiLabel->setText(m_islem.sayiMetni());
    gecmisSatiriniBildir();
}

void TfrmMain::gecmisSatiriniBildir()
{
    // Emits only when the current row exists. With no row, listeners keep the context they had.
    if (const MuayeneKaydi *k = m_islem.gecmis()->satir(m_islem.gecmisSatiri()))
        emit gecmisSatiriSecildi(MuayeneBaglami{k->mid, k->hastakodu, k->tarih});
}

// ---- operations --------------------------------------------------------------------------

void TfrmMain::baslat()
{
    // When m_islem cannot start, the boxes and the date stay as they were.
    if (!m_islem.basla())
        return;
    // The blocker lasts until the method returns, so setting the date does not run
    // setCalismaTarihi with the value just read from m_islem.
    const QSignalBlocker b(calismaTarihiPicker);
    calismaTarihiPicker->setDateTime(m_islem.calismaTarihi());
    const HastaBasligi &h = m_islem.baslik();
    // The search boxes take the header's values; ayir later compares the boxes with these to tell
    // values left here from ones the user typed.
    kisinoedit->setText(h.hastaKodu);
    FirmaAdiEdit->setText(h.ilkAdi);
    FirmaAdi2Edit->setText(h.soyadi);
    asiDurumunuGoster();
}

// The header's short line of vaccinations overdue today.
void TfrmMain::asiDurumunuGoster()
{
    // Reads the overdue vaccinations for the header's patient and birth date as of today, not the
    // working date.
    const HastaBasligi &h = m_islem.baslik();
    QString metin;
    try {
        metin =
            vaccination::AsiIslemi::gecikenOzeti(m_db, h.hastaKodu, h.dogum, QDate::currentDate());
    } catch (const data::VeriHatasi &) {
        // The header then goes without the line.
    }
    // Called with the empty text too when the query fails.
    m_baslik->gecikenAsiYaz(metin);
}

void TfrmMain::setAsiAc(std::function<void(const QString &, QDate)> f)
{
    m_asiAc = std::move(f);
    pencereleriGuncelle();
}

// "Aşı" (F8): no question; the card opens on the patient of the header.
void TfrmMain::asiButClick()
{
    // Needs both the callback and a patient in the header. The card opens on the working date, not
    // today.
    if (m_asiAc && !m_islem.baslik().hastaKodu.isEmpty())
        m_asiAc(m_islem.baslik().hastaKodu, m_islem.calismaTarihi().date());
}

bool TfrmMain::bekleyeniSonuclandir()
{
    // True once the pending examination is settled, false while it stays. Basla and the hand-overs
    // go on only on true.
    return m_islem.gizlenirken();
}

void TfrmMain::Basla()
{
    if (bekleyeniSonuclandir())
        baslat();
}

void TfrmMain::Kaydet()
{
    m_islem.kaydet();
}

void TfrmMain::Vazgec()
{
    m_islem.vazgec();
}

void TfrmMain::yerTutuculariKur()
{
    // Turns each control marked unavailable into one that says so. A disabled button or action
    // whose tooltip is exactly yokIpucu is enabled and connected to an information message.
    // Controls disabled another way, such as the chart action before setGelisimGrafigiAc, carry
    // another tooltip and are skipped. A second call finds them enabled and connects nothing
    // twice.
    const auto yok = [this] { m_mesajlar.bilgi(yokIpucu()); };
    const auto kur = [this, yok](const auto &denetimler, auto sinyal) {
        for (auto *d : denetimler) {
            if (d->isEnabled() || d->toolTip() != yokIpucu())
                continue;
            connect(d, sinyal, this, yok);
            d->setEnabled(true);
        }
    };
    kur(findChildren<QPushButton *>(), &QPushButton::clicked);
    kur(findChildren<QAction *>(), &QAction::triggered);
}

void TfrmMain::geriDon()
{
    // Enables the window again after a waiting list or card, then starts for whichever patient is
    // current now.
    setEnabled(true);
    Basla();
}

void TfrmMain::yeniRandevuPaneliniSifirla()
{
    m_yeniRandevu->sifirla();
}

void TfrmMain::odemePaneliniTemizle()
{
    // Only the three fee boxes are cleared; the examination fields stay.
    for (QLineEdit *k : {m_alanlar->borcuEdit, m_alanlar->odemeEdit, m_alanlar->aciklamaEdit})
        k->clear();
}

void TfrmMain::devral(const common::MuayeneDevri &d)
{
    // Each source of the hand-over goes its own way, and all three first settle the pending
    // examination through devralmayaHazirlan.
    switch (d.kaynak) {
    case common::MuayeneDevri::Kaynak::Randevu:
        randevudanMuayene(d.rid, d.randevuDurumu);
        break;
    case common::MuayeneDevri::Kaynak::Bekleyen:
        bekleyendenMuayene(d.rid);
        break;
    case common::MuayeneDevri::Kaynak::YapilanMuayene:
        muayeneyeBak(d.hastaKodu);
        break;
    }
}

// A hand-over from the board: the pending examination settled, the window enabled and shown.
// False when the pending examination stays (it could not be stored).
bool TfrmMain::devralmayaHazirlan()
{
    const bool hazir = bekleyeniSonuclandir();
    setEnabled(true);
    goster();
    return hazir;
}

void TfrmMain::randevudanMuayene(int rid, std::optional<int> randevuDurumu)
{
    if (!devralmayaHazirlan())
        return;
    // randevuBagla runs after baslat, with the appointment's number and its state.
    baslat();
    m_islem.randevuBagla(rid, randevuDurumu);
}

void TfrmMain::bekleyendenMuayene(int rid)
{
    if (!devralmayaHazirlan())
        return;
    baslat();
    m_islem.bekleyenBagla(rid);
}

void TfrmMain::muayeneyeBak(const QString &hastaKodu)
{
    if (!devralmayaHazirlan())
        return;
    // The code goes into the search box and Getir runs as if clicked. Vazgec then passes whatever
    // Getir began to m_islem.vazgec before the user acts.
    kisinoedit->setText(hastaKodu);
    getirButClick();
    Vazgec();
}

void TfrmMain::onBurodanAc()
{
    bekle(tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    const bool hazir = bekleyeniSonuclandir();
    setEnabled(true);
    // The window is shown even when the pending examination stays, so the user comes back to it;
    // baslat runs only once it is settled.
    if (hazir)
        baslat();
    goster();
    bitir();
    yeniRandevuPaneliniSifirla();
}

void TfrmMain::protokolListesiniAc(bool bekle)
{
    if (!m_protokolListesiAc) {
        m_mesajlar.uyari(protokolListesiYokMesaji());
        return;
    }
    m_oturum.sicrapCagiran = common::Cagiran::Muayene;
    // With bekle, this window is disabled and passed to the list, and geriDon is the method that
    // enables it again. Without bekle, the list gets a null pointer and this window stays usable.
    // Inside this method the bool hides the member function of the same name.
    if (bekle)
        setEnabled(false);
    m_protokolListesiAc(bekle ? this : nullptr);
}

void TfrmMain::getirButClick()
{
    // The names are trimmed, but the protocol number goes as typed. m_islem decides from all three
    // where the search leads.
    const QString adi = FirmaAdiEdit->text().trimmed();
    const QString soyadi = FirmaAdi2Edit->text().trimmed();
    const QString bekleme = tr("BEKLEYİN DOSYA GÜNCELLENİYOR...");
    switch (m_islem.getir(kisinoedit->text(), adi, soyadi)) {
    case MuayeneIslemi::GetirSonucu::Basla:
        bekle(bekleme);
        baslat();
        bitir();
        break;
    case MuayeneIslemi::GetirSonucu::ProtokolListesi:
        bekle(bekleme);
        protokolListesiniAc();
        bitir();
        break;
    case MuayeneIslemi::GetirSonucu::SicilKarti:
        // Without the new-record callback, only a warning is shown and nothing else changes.
        if (!m_sicilKartiYeniKayit) {
            m_mesajlar.uyari(yokIpucu());
            break;
        }
        // The card is shown for the new patient and this screen waits for it; when it
        // closes, the examination starts for whichever patient is then current, so that the
        // header, the age, the history and the number always belong to one patient.
        bekle(bekleme);
        m_oturum.ozlukCagiran = common::Cagiran::Muayene;
        setEnabled(false);
        m_sicilKartiYeniKayit(adi, soyadi);
        bitir();
        break;
    case MuayeneIslemi::GetirSonucu::Yok:
        break;
    }
}

void TfrmMain::guncelleButClick()
{
    m_islem.guncelle();
}

void TfrmMain::yeniButClick()
{
    yeniHastaSec(false);
}

void TfrmMain::yeniHastaSec(bool bekle)
{
    // Soru::Degisiklik asks about unstored changes; a refusal leaves everything as it was.
    if (!m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Degisiklik))
        return;
    if (m_islem.bekliyor()) // a row opened for correction and left unchanged
        m_islem.vazgec();
    protokolListesiniAc(bekle);
}

void TfrmMain::yeniHastaIslemiClick()
{
    if (!m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    yeniRandevuPaneliniSifirla();
    // This screen waits, disabled, until the list closes.
    yeniHastaSec(true);
}

void TfrmMain::silButClick()
{
    m_islem.satiriSil();
}

void TfrmMain::randevuButClick()
{
    // When the callback is empty, nothing is asked.
    if (!m_onBuroyaDon || !m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    m_onBuroyaDon();
}

void TfrmMain::protokolDetayButClick()
{
    if (!m_sicilKartiAc || !m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    m_oturum.ozlukCagiran = common::Cagiran::Muayene;
    // Disabled while the card is open; geriDon is the method that enables it again.
    setEnabled(false);
    m_sicilKartiAc(this);
}

void TfrmMain::kapatButClick()
{
    if (!m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    bekle(tr("BEKLEYİN DOSYALAR KAPATILIYOR..."));
    // When the window is visible, hide triggers hideEvent, which is not spontaneous here and so
    // runs gizlenirken as well.
    hide();
    bitir();
    if (m_onBuroyaDon)
        m_onBuroyaDon();
}

// The windows open on the examination chosen here and follow the rows of this patient's
// history chosen afterwards. A new examination is not discarded by opening them: lines are added to
// it once it has been stored ("Ekle" asks for that).
void TfrmMain::muayeneyleAc(const std::function<void(const MuayeneBaglami &)> &ac,
                            const QString &muayeneYokMesaji)
{
    if (!ac)
        return;
    // MuayeneBaglami::sec picks the examination from m_islem. With none, the warning is shown and
    // the window is not opened.
    if (const auto b = MuayeneBaglami::sec(m_islem))
        ac(*b);
    else
        m_mesajlar.uyari(muayeneYokMesaji);
}

void TfrmMain::receteButClick()
{
    muayeneyleAc(m_receteAc, tr("Reçete için önce bir muayene başlatın ya da eski muayeneler "
                                "listesinden bir muayene seçin."));
}

void TfrmMain::tetkiklerButClick()
{
    muayeneyleAc(m_tetkikAc, tr("Tetkikler için önce bir muayene başlatın ya da eski muayeneler "
                                "listesinden bir muayene seçin."));
}

// "Hesap" (Ctrl+H): the patient accounts, read for the current patient.
void TfrmMain::hesapButClick()
{
    if (!m_hesapAc)
        return;
    const data::SicilImleci *sicil = m_oturum.sicil();
    // The register's current record wins over the header. When the register is absent or empty,
    // the header's code is used, and that code may itself be empty.
    const QString kod = sicil && !sicil->bos() ? sicil->hastaKodu() : m_islem.baslik().hastaKodu;
    bekle(tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
    m_hesapAc(kod);
    bitir();
}

// "Rapor" (Ctrl+A): the general reports, both dates on the working date.
void TfrmMain::raporButClick()
{
    if (!m_genelRaporAc || !m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    m_genelRaporAc(m_islem.calismaTarihi().date());
}

// "Alınan Ödemeler" Kaydet: the fee and the payment go to the examination in the fields while
// it is being added or corrected, else to the history's current row. A new examination is
// stored first, when the doctor agrees, and the fee goes to the number just stored.
void TfrmMain::odemeKaydetButClick()
{
    // The three boxes are passed as typed, with no parsing here.
    accounts::UcretGirdisi g{m_alanlar->borcuEdit->text(), m_alanlar->odemeEdit->text(),
                             m_alanlar->aciklamaEdit->text()};
    // Given as a lambda for MuayeneUcreti::kaydet to call. With no examination it returns an empty
    // UcretMuayenesi, and a stored examination gives its number and patient code. An unstored one
    // asks first; a refusal, or a store that returns no number, gives nullopt.
    const auto muayene = [this]() -> std::optional<accounts::UcretMuayenesi> {
        const auto b = MuayeneBaglami::sec(m_islem);
        if (!b)
            return accounts::UcretMuayenesi{};
        if (b->kayitli())
            return accounts::UcretMuayenesi{b->mid, b->hastakodu};
        if (!m_mesajlar.evetMi(accounts::MuayeneUcreti::muayeneKaydedilsinMiSorusu()))
            return std::nullopt;
        const auto k = MuayeneBaglami::kaydet(m_islem, *b);
        if (!k.mid)
            return std::nullopt;
        return accounts::UcretMuayenesi{*k.mid, b->hastakodu};
    };
    // The fee boxes are cleared only when storing succeeds.
    if (m_muayeneUcreti->kaydet(g, muayene))
        odemePaneliniTemizle();
}

// "Randevuyu Sakla": a follow-up appointment for the patient on the screen.
void TfrmMain::randevuyuSaklaButClick()
{
    const HastaBasligi &h = m_islem.baslik();
    accounts::KontrolRandevusuGirdisi g;
    const auto k = m_islem.alanlardakiKayit();
    // The code from the record in the fields wins when it is not empty; the names and phones
    // always come from the header.
    g.hastaKodu = k && !k->hastakodu.isEmpty() ? k->hastakodu : h.hastaKodu;
    g.adi = h.adi;
    g.soyadi = h.soyadi;
    g.evTel = h.evTel;
    g.cepTel = h.cepTel;
    g.tarih = m_yeniRandevu->DateTimePicker1->date();
    g.saat = m_yeniRandevu->DateTimePicker2->time();
    g.sikayet = m_yeniRandevu->JvDotNetEdit1->text();
    // The front-office doctor is filled in only when its callback is set.
    if (m_onBuroDoktoru)
        g.onBuroDoktoru = m_onBuroDoktoru();
    if (m_kontrolRandevusu->sakla(g))
        yeniRandevuPaneliniSifirla();
}

void TfrmMain::yardimButClick()
{
    // ymuayene is the help topic key passed to TyardimF.
    if (m_yardimF)
        m_yardimF->goster(QStringLiteral("ymuayene"));
}

void TfrmMain::setGelisimGrafigiAc(std::function<bool(QDate)> f)
{
    m_gelisimGrafigiAc = std::move(f);
    // Enabled directly, not through pencereleriGuncelle. Clearing the tooltip also removes the
    // mark yerTutuculariKur looks for.
    gelisimGrafigiBut->setEnabled(bool(m_gelisimGrafigiAc));
    gelisimGrafigiBut->setToolTip(QString());
    m_grafikEylemi->setEnabled(bool(m_gelisimGrafigiAc));
}

// "Gelişim Grafiği" (F9): the pending examination is settled first; this window waits while
// the charts are open.
void TfrmMain::gelisimGrafigiButClick()
{
    if (!m_gelisimGrafigiAc || !m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    // The window is disabled only when the callback reports that the charts opened; grafiktenDon
    // enables it again.
    if (m_gelisimGrafigiAc(m_islem.calismaTarihi().date()))
        setEnabled(false);
}

void TfrmMain::grafiktenDon()
{
    setEnabled(true);
    // Raised and activated only when visible, so a hidden window is not brought back.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

// ---- the history -------------------------------------------------------------------------

void TfrmMain::buSatiriDuzeltButClick()
{
    // The two ways of correcting differ only in the flag passed to satiriDuzelt; on success, focus
    // goes to the date.
    if (m_islem.satiriDuzelt(true))
        m_alanlar->tariheOdaklan();
}

void TfrmMain::duzeltClick()
{
    if (m_islem.satiriDuzelt(false))
        m_alanlar->tariheOdaklan();
}

void TfrmMain::detayClick()
{
    m_gecmisPaneli->detay();
}

// ---- prints ------------------------------------------------------------------------------

void TfrmMain::onizle(const common::RaporTanimi &tanim)
{
    auto *o = new common::RaporOnizleme(tanim, m_mesajlar, this);
    o->setObjectName(QStringLiteral("muayeneOnizleme"));
    // Deleted when closed, so repeated previews do not pile up under this window.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void TfrmMain::yazdir1ButClick()
{
    // Nothing is printed when the fields hold no record.
    if (const auto k = m_islem.alanlardakiKayit())
        onizle(MuayeneRaporlari::muayeneRaporu(*k, m_islem.baslik(), m_oturum.kullanici()));
}

void TfrmMain::yazdir2ButClick()
{
    if (const auto k = m_islem.alanlardakiKayit())
        onizle(MuayeneRaporlari::hastaRaporu(*k, m_islem.baslik(), m_oturum.kullanici()));
}

void TfrmMain::listeYazdir(common::SayfaYonu yon)
{
    if (!m_islem.devamEdilsinMi(MuayeneIslemi::Soru::Bekleyen))
        return;
    // The list's patient: the register's current record, which the list follows.
    const data::SicilImleci *sicil = m_oturum.sicil();
    // HastaBasligi::hastadan builds a header from the register's record, while the rows always
    // come from m_islem's history.
    const HastaBasligi hasta =
        sicil && !sicil->bos() ? HastaBasligi::hastadan(sicil->hasta()) : m_islem.baslik();
    onizle(MuayeneRaporlari::takipRaporu(m_islem.gecmis()->satirlar(), hasta, m_oturum.kullanici(),
                                         yon));
}

void TfrmMain::listeYazdir1ButClick()
{
    listeYazdir(common::SayfaYonu::Yatay);
}

void TfrmMain::listeYazdir2ButClick()
{
    listeYazdir(common::SayfaYonu::Dikey);
}

// The header, the fields and the history: where the pop-up menu and F4 work.
bool TfrmMain::yazdirmaAlaninda(const QWidget *w) const
{
    // A null widget, or one outside the three areas, gives false. Descendants count, so a box
    // inside the fields is inside.
    for (const QWidget *alan :
         {static_cast<const QWidget *>(m_baslik), static_cast<const QWidget *>(m_alanlar),
          static_cast<const QWidget *>(m_gecmisPaneli)})
        if (w && (w == alan || alan->isAncestorOf(w)))
            return true;
    return false;
}

// ---- events ------------------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent *olay)
{
    // The close is refused while the pending examination cannot be settled, so the window stays
    // open with it as typed.
    if (!m_islem.gizlenirken()) {
        olay->ignore();
        return;
    }
    olay->accept();
}

void TfrmMain::hideEvent(QHideEvent *olay)
{
    QMainWindow::hideEvent(olay);
    // Non-spontaneous hides come from hide() or close() in code; spontaneous ones come from the
    // window system.
    if (olay->spontaneous() || m_kapaniyor)
        return; // minimised, or the program ends
    // A pending examination is settled whenever the window goes; one that cannot be stored
    // stays as typed for the next showing.
    m_islem.gizlenirken();
}

void TfrmMain::contextMenuEvent(QContextMenuEvent *olay)
{
    // The click point is mapped into this window to find the child under it; outside the printing
    // areas no menu appears.
    if (yazdirmaAlaninda(childAt(mapFromGlobal(olay->globalPos()))))
        m_popup->popup(olay->globalPos());
}

bool TfrmMain::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonDblClick) {
        // A double click on a search box, a one-line header text or the protocol number opens
        // the protocol list, as "Yeni".
        auto *kutu = qobject_cast<QLineEdit *>(nesne);
        // The filter sits on every QLineEdit from the constructor, so this list decides which
        // boxes react. The event is consumed, so the box does not also handle the double click
        // itself.
        if (kutu && (kutu == protokolNoEdit || m_baslik->isAncestorOf(kutu) || kutu == kisinoedit ||
                     kutu == FirmaAdiEdit || kutu == FirmaAdi2Edit)) {
            yeniButClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(nesne, olay);
}

} // namespace pedivo::exam
