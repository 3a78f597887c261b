/*
 * Builds the front desk's daily board window and joins its parts. It lays out the navigation
 * column, the quick-entry panel, the options strip, the three lists with their headings and the
 * daily note. The options strip's signals drive refresh, print, log-out and help. Yenile stores
 * the chosen day and doctor in m_suzgec, and every later reload reads that snapshot rather than
 * the boxes. Change notices reload the lists only between hazirla and a log-out or close, which is
 * what m_hazir tracks. Setup order matters: models before grids, the pop-up before the navigation
 * keys, and PanoMenuleri before setPencereler.
 */
#include "frontdesk/ui/tanamenuf.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"
#include "frontdesk/panoraporu.h"
#include "frontdesk/ui/gezinmecubugu.h"
#include "frontdesk/ui/gunluknotkutusu.h"
#include "frontdesk/ui/hizligiriskutulari.h"
#include "frontdesk/ui/izgaraenterfiltresi.h"
#include "frontdesk/ui/panomenuleri.h"
#include "frontdesk/ui/panosecenekleri.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

namespace {

// Heading label shown above one list, drawn as a blue bar with white bold text; the object name is
// set from the caller's name.
QLabel *baslikEtiketi(const QString &metin, const QString &ad, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(ad);
    l->setStyleSheet(QStringLiteral("QLabel { background: #2f5d8c; color: white; "
                                    "font-weight: bold; padding: 3px 6px; }"));
    return l;
}

// Read-only table on one board model: single-cell selection, no row numbers and the last column
// stretched. Each row is the font height plus 6 px, so a 14 px font gives 20 px rows.
QTableView *izgara(const QString &ad, PanoListesi *model, QWidget *ebeveyn)
{
    auto *g = new QTableView(ebeveyn);
    g->setObjectName(ad);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    // Done after setModel, as hiding works on header sections that only exist once the model is
    // set.
    for (int s : model->gizliSutunlar())
        g->setColumnHidden(s, true);
    return g;
}

} // namespace

// Order rules: m_hizliGiris is made in the initialiser list before paneliKur dereferences it. The
// models are made before arayuzuKur hands them to the grids. PanoMenuleri needs the three grids to
// exist. setPencereler({}) comes last because it uses m_menuler, m_panel and the navigation
// actions.
Tanamenuf::Tanamenuf(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici, common::ThazirlaF *hazirlaF,
                     common::TyardimF *yardimF, QWidget *parent)
    : QMainWindow(parent), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(bildirici),
      m_hazirlaF(hazirlaF), m_yardimF(yardimF), m_depo(db, bildirici),
      m_hizliGiris(std::make_unique<HizliGiris>(db, oturum, mesajlar, bildirici))
{
    setObjectName(QStringLiteral("Tanamenuf"));
    // The models are parented to the window, so they are freed with it.
    m_bekleyenModel = new PanoListesi(PanoListesi::Tur::Bekleyen, this);
    m_randevuModel = new PanoListesi(PanoListesi::Tur::Randevu, this);
    m_muayeneModel = new PanoListesi(PanoListesi::Tur::Muayene, this);
    arayuzuKur();
    m_menuler =
        new PanoMenuleri(*this, new PanoEylemleri(db, oturum, mesajlar, bildirici, *m_hizliGiris),
                         JvDBUltimGrid1, bekleyenGrid, bolumgrid2);
    // Starts with every optional window absent, so the panel's two buttons and the two navigation
    // items are disabled until real windows are passed.
    setPencereler({});
    // Every notice reaches degisiklikGeldi as an int; that method ignores it until hazirla has
    // run.
    connect(&m_bildirici, &data::Bildirici::degisti, this,
            [this](data::Bildirici::Tur t) { degisiklikGeldi(int(t)); });
    // A user change in the session rewrites the practice name in the navigation column.
    connect(&m_oturum, &common::Oturum::kullaniciDegisti, this,
            [this] { m_gezinme->firmaEtiketi()->setText(m_oturum.kullanici().firmaadi); });
}

Tanamenuf::~Tanamenuf() = default;

// ---- building the window ---------------------------------------------------------------

void Tanamenuf::arayuzuKur()
{
    setWindowTitle(tr("Vexalo Pedivo - Ana Menü"));
    // Qt passes a widget's locale on to its children, so the dates in the boxes and lists follow
    // Turkish conventions unless a child sets its own.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));

    auto *merkez = new QWidget(this);
    auto *yatay = new QHBoxLayout(merkez);
    yatay->setContentsMargins(0, 0, 4, 0);
    m_gezinme = new GezinmeCubugu(merkez);
    m_gezinme->setFixedWidth(190);
    yatay->addWidget(m_gezinme);

    auto *sag = new QVBoxLayout;
    sag->setContentsMargins(0, 4, 0, 0);
    auto *ust = new QHBoxLayout;
    // The panel takes the spare width; the options strip keeps its size hint.
    ust->addWidget(paneliKur(), 1);
    ust->addWidget(secenekleriKur());
    sag->addLayout(ust);
    sag->addWidget(listeleriKur(), 1);
    yatay->addLayout(sag, 1);
    setCentralWidget(merkez);

    // Only a legend; the keys themselves are the actions made in eylemleriKur and gezinmeyiKur.
    auto *tuslar = new QLabel(tr("F2 Kaydet   F3 Vazgeç   F4 Yazdır   F5 Yeni Randevu   "
                                 "F6 Hasta Listeleri   F7 Yeni Hasta Girişi   F8 Muayene "
                                 "İşlemleri   F9 Randevular   F10 Kapat   F11 Aşı Kartları   "
                                 "F12 Günlük Raporlar"),
                              this);
    tuslar->setObjectName(QStringLiteral("tusListesi"));
    statusBar()->addWidget(tuslar, 1);

    // eylemleriKur must run first, because gezinmeyiKur reads m_popup's actions and adds the
    // navigation keys to them.
    eylemleriKur();
    gezinmeyiKur();
}

QWidget *Tanamenuf::paneliKur()
{
    m_panel = new HizliGirisKutulari(*m_hizliGiris, this);
    return m_panel;
}

QWidget *Tanamenuf::secenekleriKur()
{
    m_secenekler = new PanoSecenekleri(this);
    // The calendar, the date box and "GÜNCELLE" all arrive here as one request, so every refresh
    // goes through Yenile.
    connect(m_secenekler, &PanoSecenekleri::yenileIstendi, this, &Tanamenuf::Yenile);
    connect(m_secenekler, &PanoSecenekleri::doktorFiltresiDegisti, this,
            &Tanamenuf::doktorFiltresiDegisti);
    connect(m_secenekler, &PanoSecenekleri::doktorSecildi, this, &Tanamenuf::doktorSecildi);
    connect(m_secenekler, &PanoSecenekleri::doktorlarIstendi, this, &Tanamenuf::doktorlistehazirla);
    connect(m_secenekler, &PanoSecenekleri::yazdirIstendi, this, &Tanamenuf::yazdirButClick);
    connect(m_secenekler, &PanoSecenekleri::kapatIstendi, this, &Tanamenuf::kapatButClick);
    connect(m_secenekler, &PanoSecenekleri::yardimIstendi, this, &Tanamenuf::yardimGoster);
    return m_secenekler;
}

QWidget *Tanamenuf::listeleriKur()
{
    // Top to bottom: waiting list, appointments, then a horizontal split of examinations and
    // notes. Non-collapsible children mean no pane can be dragged to zero.
    auto *dikey = new QSplitter(Qt::Vertical, this);
    dikey->setObjectName(QStringLiteral("listeAyirici"));
    dikey->setChildrenCollapsible(false);

    // Stacks a heading flush over its content; the widget has no parent until the splitter's
    // addWidget takes it.
    auto liste = [](QLabel *baslik, QWidget *icerik) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(baslik);
        v->addWidget(icerik, 1);
        return w;
    };

    // Headings start with the text for no doctor filter; listeleriYukle rewrites them with the
    // filter of each refresh.
    bekleyenBaslik =
        baslikEtiketi(PanoDeposu::bekleyenBasligi({}), QStringLiteral("bekleyenBaslik"), this);
    bekleyenGrid = izgara(QStringLiteral("bekleyenGrid"), m_bekleyenModel, this);
    randevuBaslik =
        baslikEtiketi(PanoDeposu::randevuBasligi({}), QStringLiteral("randevuBaslik"), this);
    JvDBUltimGrid1 = izgara(QStringLiteral("JvDBUltimGrid1"), m_randevuModel, this);
    muayeneBaslik = baslikEtiketi(tr("YAPILAN MUAYENELER"), QStringLiteral("muayeneBaslik"), this);
    bolumgrid2 = izgara(QStringLiteral("bolumgrid2"), m_muayeneModel, this);
    // Only the examinations header reacts to clicks; the click handler at the end of this method
    // flips the order.
    bolumgrid2->horizontalHeader()->setSectionsClickable(true);
    bolumgrid2->horizontalHeader()->setToolTip(tr("Sıralamayı çevirmek için tıklayın"));
    auto *notBaslik = baslikEtiketi(tr("GÜNLÜK NOTLAR"), QStringLiteral("notBaslik"), this);
    m_not = new GunlukNotKutusu(m_depo, m_mesajlar, this);

    // The two upper lists get the SatiraGec kind and the examinations list SatirdaKal. The filters
    // are not stored here.
    new IzgaraEnterFiltresi(bekleyenGrid, IzgaraEnterFiltresi::Kip::SatiraGec);
    new IzgaraEnterFiltresi(JvDBUltimGrid1, IzgaraEnterFiltresi::Kip::SatiraGec);
    new IzgaraEnterFiltresi(bolumgrid2, IzgaraEnterFiltresi::Kip::SatirdaKal);

    // Each column as wide as its title or a typical value, whichever is wider; the
    // waiting list's values may be bold.
    const QString ad = QStringLiteral("Abdurrahman"), soyad = QStringLiteral("Karaosmanoğlu");
    const QString tel = QStringLiteral("(000) 000 00 00"),
                  doktor = QStringLiteral("Ayşe Nur Yılmaz");
    const QString sikayet = QStringLiteral("Ateş, öksürük ve boğaz ağrısı");
    // Samples are listed per grid in model column order and must stay aligned with the models'
    // columns. An empty sample, like the waiting list's third, lets the title alone decide.
    // Columns past the sample count keep the default width.
    for (auto [g, ornekler] :
         {std::pair{bekleyenGrid, QStringList{ad, soyad, QString(), sikayet, doktor, tel, tel}},
          std::pair{JvDBUltimGrid1,
                    QStringList{ad, soyad, QStringLiteral("00.00.0000"), QStringLiteral("00:00"),
                                QStringLiteral("00.00.0000"), sikayet, doktor, tel, tel}},
          std::pair{bolumgrid2, QStringList{QStringLiteral("00.00.0000-00:00"),
                                            ad + QLatin1Char(' ') + soyad, tel, tel, doktor}}}) {
        // The bold font is used for every grid. Example: a 40 px title and a 90 px sample give a
        // column of 90 + 14 = 104 px.
        QFont kalin = g->font();
        kalin.setBold(true);
        const QFontMetrics fm(kalin);
        for (int i = 0; i < ornekler.size(); ++i) {
            const QString baslik = g->model()->headerData(i, Qt::Horizontal).toString();
            g->setColumnWidth(
                i, qMax(fm.horizontalAdvance(baslik), fm.horizontalAdvance(ornekler.at(i))) + 14);
        }
    }

    dikey->addWidget(liste(bekleyenBaslik, bekleyenGrid));
    dikey->addWidget(liste(randevuBaslik, JvDBUltimGrid1));
    auto *yatay = new QSplitter(Qt::Horizontal, dikey);
    yatay->setChildrenCollapsible(false);
    yatay->addWidget(liste(muayeneBaslik, bolumgrid2));
    yatay->addWidget(liste(notBaslik, m_not));
    // Of any extra width, examinations get three parts and notes one.
    yatay->setStretchFactor(0, 3);
    yatay->setStretchFactor(1, 1);
    dikey->addWidget(yatay);

    // The direction lives in the session, so it outlasts this window. Only the examinations are
    // reloaded, under the last refresh's filter.
    connect(bolumgrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        m_oturum.muayeneSiraYonu = !m_oturum.muayeneSiraYonu;
        muayeneleriYukle();
    });
    return dikey;
}

// Each navigation item starts disabled with the "not in this version" tooltip and is registered
// under its Gezinme key. gezinmeBagla, setPencereler or yerTutuculariKur enable it later.
QAction *Tanamenuf::eylem(Gezinme g, const QString &ad, const QString &metin)
{
    auto *a = new QAction(metin, this);
    a->setObjectName(ad);
    a->setEnabled(false);
    a->setToolTip(tr("Bu ekran bu sürümde henüz bulunmuyor."));
    m_gezinmeEylemleri.insert(g, a);
    return a;
}

void Tanamenuf::gezinmeyiKur()
{
    using G = Gezinme;
    // The third argument is true for "İşlemler" and "Yardım" and false for "Ayarlar" and
    // "Yedekler".
    auto *islemler = m_gezinme->grupEkle(tr("İşlemler"), QStringLiteral("islemlerGrubu"), true);
    islemler->ogeEkle(eylem(G::ProtokolListeleri, QStringLiteral("protokolListeleriItem"),
                            tr("Protokol Listeleri")));
    islemler->ogeEkle(
        eylem(G::ProtokolDetay, QStringLiteral("protokolDetayItem"), tr("Protokol Detay")));
    islemler->ogeEkle(eylem(G::YeniProtokolGirisi, QStringLiteral("yeniProtokolGirisiItem"),
                            tr("Yeni Protokol Girişi ")));
    islemler->ogeEkle(eylem(G::MuayeneIslemleri, QStringLiteral("muayeneIslemleriItem"),
                            tr("Muayene İşlemleri")));
    islemler->ogeEkle(eylem(G::ProtokolOdemeDetay, QStringLiteral("protokolOdemeDetayItem"),
                            tr("Protokol Ödeme Detay")));
    islemler->ogeEkle(eylem(G::Randevular, QStringLiteral("randevularItem"), tr("Randevular")));
    islemler->ogeEkle(eylem(G::AsiKartlari, QStringLiteral("asiKartlariItem"), tr("Aşı Kartları")));
    islemler->ogeEkle(
        eylem(G::AsiCagriListeleri, QStringLiteral("asiCagriListeleriItem"), tr("Aşısı Gelenler")));
    islemler->ogeEkle(
        eylem(G::GunlukRaporlar, QStringLiteral("gunlukRaporlarItem"), tr("Günlük Raporlar")));
    QAction *kasaCari =
        eylem(G::KasaCariRaporu, QStringLiteral("kasaCariRaporuItem"), tr("Kasa-Cari Raporu"));
    // Registered like the others, so it can be bound or enabled, but never shown in the column.
    kasaCari->setVisible(false);
    islemler->ogeEkle(kasaCari);
    islemler->ogeEkle(
        eylem(G::KasaIslemleri, QStringLiteral("kasaIslemleriItem"), tr("Kasa İşlemleri")));
    islemler->ogeEkle(eylem(G::KasaIslemTuruGirisi, QStringLiteral("kasaIslemTuruGirisiItem"),
                            tr("Kasa İşlem Türü Girişi")));

    auto *ayarlar = m_gezinme->grupEkle(tr("Ayarlar"), QStringLiteral("ayarlarGrubu"), false);
    ayarlar->ogeEkle(
        eylem(G::SifreIslemleri, QStringLiteral("sifreIslemleriItem"), tr("Şifre İşlemleri")));
    ayarlar->ogeEkle(eylem(G::ProgramiGuncelle, QStringLiteral("programiGuncelleItem"),
                           tr("Programı Güncelle")));
    ayarlar->ogeEkle(eylem(G::OdemeSekliGirisi, QStringLiteral("odemeSekliGirisiItem"),
                           tr("Ödeme Şekli Girişi")));
    ayarlar->ogeEkle(eylem(G::VeritabaniAyarlari, QStringLiteral("veritabaniAyarlariItem"),
                           tr("Veritabanı Ayarları")));

    auto *yedekler = m_gezinme->grupEkle(tr("Yedekler"), QStringLiteral("yedeklerGrubu"), false);
    yedekler->ogeEkle(eylem(G::YedeklemeIslemiYap, QStringLiteral("yedeklemeIslemiYapItem"),
                            tr("Yedekleme İşlemi Yap")));
    yedekler->ogeEkle(eylem(G::YedektenGeriYukle, QStringLiteral("yedektenGeriYukleItem"),
                            tr("Yedekten Geri Yükle")));

    auto *yardim = m_gezinme->grupEkle(tr("Yardım"), QStringLiteral("yardimGrubu"), true);
    yardim->ogeEkle(
        eylem(G::PedivoProgrami, QStringLiteral("pedivoProgramiItem"), tr("Pedivo Programı")));
    yardim->bilgiEkle(tr("Vexalo Pedivo"));
    // The version line appears only when the application has a version set.
    if (!QCoreApplication::applicationVersion().isEmpty())
        yardim->bilgiEkle(tr("Sürüm %1").arg(QCoreApplication::applicationVersion()));
    yardim->bilgiEkle(tr("Çocuk sağlığı muayenehane programı"));

    // Items this window serves itself.
    gezinmeBagla(G::SifreIslemleri, [this] { cikisYap(); });
    gezinmeBagla(G::PedivoProgrami, [this] { yardimGoster(); });
    // Context here is m_panel, not this window. gezinmeBagla's disconnect(this) therefore leaves
    // this link in place.
    connect(gezinmeEylemi(G::ProtokolListeleri), &QAction::triggered, m_panel,
            &HizliGirisKutulari::listedenGetirButClick);
    // m_pencereler is read at trigger time, so a later setPencereler takes effect without
    // reconnecting.
    connect(gezinmeEylemi(G::YeniProtokolGirisi), &QAction::triggered, this, [this] {
        if (m_pencereler.yeniProtokolGirisi)
            m_pencereler.yeniProtokolGirisi();
    });

    // Function keys of the navigation items, in the pop-up menu.
    struct Kisayol {
        Gezinme oge;
        const char *metin;
        Qt::Key tus;
    };
    const Kisayol kisayollar[] = {
        {G::YeniProtokolGirisi, QT_TR_NOOP("Yeni Hasta Girişi"), Qt::Key_F7},
        {G::MuayeneIslemleri, QT_TR_NOOP("Muayene İşlemleri"), Qt::Key_F8},
        {G::Randevular, QT_TR_NOOP("Randevular"), Qt::Key_F9},
        {G::AsiKartlari, QT_TR_NOOP("Aşı Kartları"), Qt::Key_F11},
        {G::GunlukRaporlar, QT_TR_NOOP("Günlük Raporlar"), Qt::Key_F12}};
    QList<QAction *> popupSirasi = m_popup->actions();
    // Each function key is its own window action. It copies its item's enabled state now and on
    // every change, and triggering it triggers the item. So whatever gezinmeBagla binds later also
    // runs from the key.
    for (const Kisayol &k : kisayollar) {
        QAction *oge = gezinmeEylemi(k.oge);
        auto *a = new QAction(tr(k.metin), this);
        a->setShortcut(QKeySequence(k.tus));
        a->setObjectName(oge->objectName() + QStringLiteral("Tusu"));
        auto esitle = [a, oge] { a->setEnabled(oge->isEnabled()); };
        esitle();
        connect(oge, &QAction::changed, a, esitle);
        connect(a, &QAction::triggered, oge, &QAction::trigger);
        addAction(a);
        popupSirasi << a;
    }
    // The menu in the order of its function keys.
    std::stable_sort(popupSirasi.begin(), popupSirasi.end(), [](QAction *x, QAction *y) {
        return x->shortcut()[0].key() < y->shortcut()[0].key();
    });
    m_popup->clear();
    m_popup->addActions(popupSirasi);
}

// Makes the pop-up menu and the board's own keys F2–F6 and F10. Adding each to the window as well
// keeps its shortcut working while the menu is closed.
void Tanamenuf::eylemleriKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("anaPopup"));
    auto ekle = [this](const QString &metin, Qt::Key tus, const QString &ad,
                       std::function<void()> is) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(QKeySequence(tus));
        // An empty handler leaves the key disabled, as with F6 here.
        if (is)
            connect(a, &QAction::triggered, this, is);
        else
            a->setEnabled(false);
        addAction(a);
        m_popup->addAction(a);
    };
    ekle(tr("Kaydet"), Qt::Key_F2, QStringLiteral("kaydetTusu"),
         [this] { m_panel->randevuyaKaydetButClick(); });
    ekle(tr("Vazgeç"), Qt::Key_F3, QStringLiteral("vazgecTusu"),
         [this] { m_panel->vazgecButClick(); });
    ekle(tr("Yazdır (Önizleme)"), Qt::Key_F4, QStringLiteral("yazdirTusu"),
         [this] { yazdirButClick(); });
    ekle(tr("Yeni Randevu"), Qt::Key_F5, QStringLiteral("yeniRandevuTusu"),
         [this] { m_panel->yeniButClick(); });
    ekle(tr("Hasta Listeleri"), Qt::Key_F6, QStringLiteral("hastaListeleriTusu"), {});
    ekle(tr("Kapat"), Qt::Key_F10, QStringLiteral("kapatTusu"), [this] { kapatButClick(); });
}

// ---- public operations -------------------------------------------------------------------

void Tanamenuf::setPencereler(const OnBuroPencereleri &pencereler)
{
    // Stored for the YeniProtokolGirisi handler and forwarded unchanged to the pop-up menus.
    m_pencereler = pencereler;
    m_menuler->setPencereler(pencereler);
    // The protocol list and the appointment list are prepared behind the wait window.
    OnBuroPencereleri cekirdege = pencereler;
    if (pencereler.protokolListesi && m_hazirlaF)
        cekirdege.protokolListesi = [this, f = pencereler.protokolListesi] {
            const common::ThazirlaF::Bekleme bekle(m_hazirlaF,
                                                   tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
            f();
        };
    if (pencereler.randevuListesi && m_hazirlaF)
        cekirdege.randevuListesi = [this, f = pencereler.randevuListesi](QDate t) {
            const common::ThazirlaF::Bekleme bekle(m_hazirlaF,
                                                   tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
            f(t);
        };
    m_hizliGiris->setPencereler(cekirdege);

    const QString yok = tr("Bu ekran bu sürümde henüz bulunmuyor.");
    // An empty std::function converts to false, so a missing window disables its button and gives
    // the "not in this version" tooltip.
    m_panel->listedenGetirBut->setEnabled(bool(pencereler.protokolListesi));
    m_panel->listedenGetirBut->setToolTip(pencereler.protokolListesi ? QString() : yok);
    m_panel->bakBut->setEnabled(bool(pencereler.randevuListesi));
    m_panel->bakBut->setToolTip(pencereler.randevuListesi ? QString() : yok);
    gezinmeEylemi(Gezinme::ProtokolListeleri)->setEnabled(bool(pencereler.protokolListesi));
    gezinmeEylemi(Gezinme::YeniProtokolGirisi)->setEnabled(bool(pencereler.yeniProtokolGirisi));
}

// Items still disabled here get a handler that shows the message, and are enabled. Items already
// bound or enabled are skipped. The hidden KasaCariRaporu is enabled too but stays hidden.
void Tanamenuf::yerTutuculariKur()
{
    const QString yok = tr("Bu ekran bu sürümde henüz bulunmuyor.");
    for (QAction *a : std::as_const(m_gezinmeEylemleri)) {
        if (a->isEnabled())
            continue;
        // Connected with this window as context, so that a later gezinmeBagla replaces it.
        connect(a, &QAction::triggered, this, [this, yok] { m_mesajlar.bilgi(yok); });
        a->setEnabled(true);
    }
    // The panel's two buttons say themselves which window is missing.
    for (QPushButton *b : {m_panel->listedenGetirBut, m_panel->bakBut})
        b->setEnabled(true);
}

// Drops every link from the item to this window, including a placeholder, an earlier binding or
// the F7 handler, then connects `is`. Links to other receivers stay, such as the panel's link and
// the function key's forward.
void Tanamenuf::gezinmeBagla(Gezinme oge, std::function<void()> is)
{
    QAction *a = gezinmeEylemi(oge);
    a->disconnect(this);
    connect(a, &QAction::triggered, this, [is] { is(); });
    a->setEnabled(true);
    a->setToolTip({});
}

// QMap::value returns null for a missing key, but gezinmeyiKur registers every Gezinme value.
QAction *Tanamenuf::gezinmeEylemi(Gezinme oge) const
{
    return m_gezinmeEylemleri.value(oge);
}

// The doctor list is filled before the user's name is chosen, since choosing needs the names in
// the boxes. m_hazir is set before Yenile, so notices reload the lists from then on.
void Tanamenuf::hazirla()
{
    m_gezinme->firmaEtiketi()->setText(m_oturum.kullanici().firmaadi);
    panoTarihiniAyarla(QDate::currentDate());
    doktorlistehazirla();
    doktorAdiniAyarla(m_oturum.kullanici().tamAdi());
    m_hazir = true;
    Yenile();
}

void Tanamenuf::panoTarihiniAyarla(QDate tarih)
{
    m_secenekler->setTarih(tarih);
}

QDate Tanamenuf::panoTarihi() const
{
    return m_secenekler->tarih();
}

void Tanamenuf::doktorFiltresiniAyarla(bool acik)
{
    m_secenekler->setDoktorFiltresi(acik);
}

void Tanamenuf::doktorSec(int sira)
{
    m_secenekler->doktorSec(sira);
}

void Tanamenuf::Yenile()
{
    // Runs before the date is changed, since m_not->goster later loads the new day.
    m_not->birak();
    // setTarih requests no refresh, so this cannot loop back into Yenile.
    panoTarihiniAyarla(m_secenekler->takvimTarihi());
    if (isVisible())
        m_secenekler->tariheOdaklan();
    // The snapshot every reload uses: the day and the optional doctor, which is empty while
    // "Doktoru Filtrele" is off. panoYenilendi still gets the selected name.
    m_suzgec.gun = m_secenekler->tarih();
    m_suzgec.doktor = m_secenekler->doktorSuzgeci();
    emit panoYenilendi(m_suzgec.gun, m_secenekler->seciliDoktor());
    listeleriYukle();
}

void Tanamenuf::listeleriYukle()
{
    // m_suzgec.gun stays invalid until the first Yenile, so an early notice or header click loads
    // nothing.
    if (!m_suzgec.gun.isValid())
        return;
    // Headings are set outside dene and change even when a load fails.
    bekleyenBaslik->setText(PanoDeposu::bekleyenBasligi(m_suzgec.doktor));
    randevuBaslik->setText(PanoDeposu::randevuBasligi(m_suzgec.doktor));
    data::dene(m_mesajlar, [&] {
        m_bekleyenModel->setKayitlar(m_depo.bekleyenler(m_suzgec));
        m_randevuModel->setKayitlar(m_depo.randevular(m_suzgec));
        m_muayeneModel->setMuayeneler(m_depo.muayeneler(m_suzgec, m_oturum.muayeneSiraYonu));
        m_not->goster(m_suzgec.gun);
    });
}

void Tanamenuf::muayeneleriYukle()
{
    // Uses the snapshot, not the current boxes: an unconfirmed change in the options strip has no
    // effect here.
    if (!m_suzgec.gun.isValid())
        return;
    data::dene(m_mesajlar, [&] {
        m_muayeneModel->setMuayeneler(m_depo.muayeneler(m_suzgec, m_oturum.muayeneSiraYonu));
    });
}

void Tanamenuf::degisiklikGeldi(int tur)
{
    using T = data::Bildirici::Tur;
    // Before hazirla or after a log-out or close, notices are dropped. Kinds not listed below are
    // ignored.
    if (!m_hazir)
        return;
    switch (T(tur)) {
    case T::Randevu:
    case T::Bekleyen:
    case T::Muayene:
    case T::Hasta:
    case T::GunlukNot:
    case T::TumVeriler:
        listeleriYukle();
        break;
    default:
        break;
    }
}

void Tanamenuf::doktorlistehazirla()
{
    QStringList adlar;
    // When dene returns false, the boxes keep their old names and no signal is sent.
    if (!data::dene(m_mesajlar, [&] {
            for (const PanoDeposu::Doktor &d : m_depo.doktorlar())
                adlar << d.adsoyad;
        }))
        return;
    // The panel, the options strip and the listeners all get the same list.
    m_panel->doktorlariDoldur(adlar);
    m_secenekler->doktorlariDoldur(adlar);
    emit doktorListesiHazirlandi(adlar);
}

QStringList Tanamenuf::doktorAdlari() const
{
    return m_secenekler->doktorAdlari();
}

void Tanamenuf::doktorAdiniAyarla(const QString &tamAd)
{
    m_panel->doktorSec(tamAd);
    m_secenekler->doktorAdiniSec(tamAd);
}

// ---- the quick-entry panel -----------------------------------------------------------------

HizliGirisPaneli Tanamenuf::paneliOku() const
{
    return m_panel->oku();
}

void Tanamenuf::paneliYaz(const HizliGirisPaneli &p)
{
    m_panel->yaz(p);
}

// The panel is written back even when the code is not found; the return tells whether it was.
bool Tanamenuf::hastayiPaneleAl(const QString &hastaKodu)
{
    HizliGirisPaneli p = paneliOku();
    const bool bulundu = m_hizliGiris->hastayiPaneleAl(p, hastaKodu);
    paneliYaz(p);
    return bulundu;
}

// This overload takes the record already read, with no lookup by code.
void Tanamenuf::hastayiPaneleAl(const data::Hasta &h)
{
    HizliGirisPaneli p = paneliOku();
    HizliGiris::hastayiPaneleAl(p, h);
    paneliYaz(p);
}

void Tanamenuf::saklaButClick()
{
    m_not->saklaButClick();
}

// ---- printing, help, closing -----------------------------------------------------------------

void Tanamenuf::yazdirButClick()
{
    const int secim = m_secenekler->yazdirmaSecimi();
    // 1 gives appointments, 2 examinations, and any other value, 0 included, the waiting list.
    PanoListesi *liste = secim == 1   ? m_randevuModel
                         : secim == 2 ? m_muayeneModel
                                      : m_bekleyenModel;
    auto *onizleme = new common::RaporOnizleme(PanoRaporu::olustur(*liste, m_oturum.kullanici()),
                                               m_mesajlar, this);
    onizleme->setObjectName(QStringLiteral("panoOnizleme"));
    // Each print builds a fresh preview, freed when it closes.
    onizleme->setAttribute(Qt::WA_DeleteOnClose);
    onizleme->open();
}

void Tanamenuf::yardimGoster()
{
    // Help opens only once a help window has been set.
    if (m_yardimF)
        m_yardimF->goster(QStringLiteral("yanamenu"));
}

void Tanamenuf::kapatButClick()
{
    cikisYap();
}

// The shared path of F10, "Kapat" and "Şifre İşlemleri". m_hazir is cleared so notices stop
// reloading the hidden board. The window hides before the signal, so the receiver finds it already
// hidden.
void Tanamenuf::cikisYap()
{
    m_not->birak();
    m_hazir = false;
    hide();
    emit cikisIstendi();
}

void Tanamenuf::closeEvent(QCloseEvent *olay)
{
    // The question is skipped only when the session's cikisSerbest is "tamam". Any answer but
    // Evet, including İptal, keeps the window open.
    if (m_oturum.cikisSerbest != QLatin1String("tamam") &&
        m_mesajlar.sor(tr("Programı kapatmak istediğinize eminmisiniz?"),
                       common::Dugmeler::EvetHayirIptal) != common::Cevap::Evet) {
        olay->ignore();
        return;
    }
    // Same clean-up as a log-out, then the end-of-program signal.
    m_not->birak();
    m_hazir = false;
    olay->accept();
    emit programKapatIstendi();
}

void Tanamenuf::contextMenuEvent(QContextMenuEvent *olay)
{
    // Opens at the cursor for right-clicks on any part of the window whose child does not handle
    // the event itself.
    m_popup->popup(olay->globalPos());
}

} // namespace pedivo::frontdesk
