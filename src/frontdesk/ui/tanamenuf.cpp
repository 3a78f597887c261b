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
#include "frontdesk/ui/hizligiriskutulari.h"
#include "frontdesk/ui/izgaraenterfiltresi.h"
#include "frontdesk/ui/panomenuleri.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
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
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

namespace {

QLabel *baslikEtiketi(const QString &metin, const QString &ad, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(ad);
    l->setStyleSheet(QStringLiteral("QLabel { background: #2f5d8c; color: white; "
                                    "font-weight: bold; padding: 3px 6px; }"));
    return l;
}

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
    for (int s : model->gizliSutunlar())
        g->setColumnHidden(s, true);
    return g;
}

} // namespace

Tanamenuf::Tanamenuf(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici, common::ThazirlaF *hazirlaF,
                     common::TyardimF *yardimF, QWidget *parent)
    : QMainWindow(parent), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(bildirici),
      m_hazirlaF(hazirlaF), m_yardimF(yardimF), m_depo(db, bildirici),
      m_hizliGiris(std::make_unique<HizliGiris>(db, oturum, mesajlar, bildirici))
{
    setObjectName(QStringLiteral("Tanamenuf"));
    m_bekleyenModel = new PanoListesi(PanoListesi::Tur::Bekleyen, this);
    m_randevuModel = new PanoListesi(PanoListesi::Tur::Randevu, this);
    m_muayeneModel = new PanoListesi(PanoListesi::Tur::Muayene, this);
    arayuzuKur();
    m_menuler =
        new PanoMenuleri(*this, new PanoEylemleri(db, oturum, mesajlar, bildirici, *m_hizliGiris),
                         JvDBUltimGrid1, bekleyenGrid, bolumgrid2);
    setPencereler({});
    connect(&m_bildirici, &data::Bildirici::degisti, this,
            [this](data::Bildirici::Tur t) { degisiklikGeldi(int(t)); });
    connect(&m_oturum, &common::Oturum::kullaniciDegisti, this,
            [this] { m_gezinme->firmaEtiketi()->setText(m_oturum.kullanici().firmaadi); });
}

Tanamenuf::~Tanamenuf() = default;

// ---- building the window ---------------------------------------------------------------

void Tanamenuf::arayuzuKur()
{
    setWindowTitle(tr("Vexalo Pedivo - Ana Menü"));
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
    ust->addWidget(paneliKur(), 1);
    ust->addWidget(secenekleriKur());
    sag->addLayout(ust);
    sag->addWidget(listeleriKur(), 1);
    yatay->addLayout(sag, 1);
    setCentralWidget(merkez);

    auto *tuslar = new QLabel(tr("F2 Kaydet   F3 Vazgeç   F4 Yazdır   F5 Yeni Randevu   "
                                 "F6 Hasta Listeleri   F7 Yeni Hasta Girişi   F8 Muayene "
                                 "İşlemleri   F9 Randevular   F10 Kapat   F11 Aşı Kartları   "
                                 "F12 Günlük Raporlar"),
                              this);
    tuslar->setObjectName(QStringLiteral("tusListesi"));
    statusBar()->addWidget(tuslar, 1);

    eylemleriKur();
    gezinmeyiKur();
}

QWidget *Tanamenuf::paneliKur()
{
    m_panel = new HizliGirisKutulari(*m_hizliGiris, this);
    connect(m_panel->getirBut, &QPushButton::clicked, this, &Tanamenuf::getirButClick);
    connect(m_panel->listedenGetirBut, &QPushButton::clicked, this,
            &Tanamenuf::listedenGetirButClick);
    connect(m_panel, &HizliGirisKutulari::listedenGetirIstendi, this,
            &Tanamenuf::listedenGetirButClick);
    connect(m_panel->bakBut, &QPushButton::clicked, this, &Tanamenuf::bakButClick);
    connect(m_panel->yeniBut, &QPushButton::clicked, this, &Tanamenuf::yeniButClick);
    connect(m_panel->vazgecBut, &QPushButton::clicked, this, &Tanamenuf::vazgecButClick);
    connect(m_panel->bekleyeneKaydetBut, &QPushButton::clicked, this,
            &Tanamenuf::bekleyeneKaydetButClick);
    connect(m_panel->randevuyaKaydetBut, &QPushButton::clicked, this,
            &Tanamenuf::randevuyaKaydetButClick);
    return m_panel;
}

QWidget *Tanamenuf::secenekleriKur()
{
    auto *alan = new QWidget(this);
    auto *h = new QHBoxLayout(alan);
    h->setContentsMargins(0, 0, 0, 0);

    JvMonthCalendar1 = new QCalendarWidget(alan);
    JvMonthCalendar1->setObjectName(QStringLiteral("JvMonthCalendar1"));
    JvMonthCalendar1->setLocale(locale());
    JvMonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    JvMonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    JvMonthCalendar1->setFixedSize(JvMonthCalendar1->sizeHint().expandedTo(QSize(250, 190)));
    h->addWidget(JvMonthCalendar1, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout;
    v->setSpacing(4);
    JvDateTimePicker1 = new QDateEdit(alan);
    JvDateTimePicker1->setObjectName(QStringLiteral("JvDateTimePicker1"));
    JvDateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    JvDateTimePicker1->setCalendarPopup(true);
    JvDateTimePicker1->setLocale(locale());
    JvDateTimePicker1->installEventFilter(this);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(new QLabel(tr("Tarih"), alan));
    tarihSatiri->addWidget(JvDateTimePicker1, 1);
    v->addLayout(tarihSatiri);

    CheckBox1 = new QCheckBox(tr("Doktoru Filtrele"), alan);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->installEventFilter(this);
    v->addWidget(CheckBox1);
    ComboBox1 = new QComboBox(alan);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumContentsLength(16);
    ComboBox1->installEventFilter(this);
    doktorlarBut = new QPushButton(QStringLiteral("..."), alan);
    doktorlarBut->setObjectName(QStringLiteral("doktorlarBut"));
    doktorlarBut->setToolTip(tr("Doktor listesini yenile"));
    doktorlarBut->setFixedWidth(
        doktorlarBut->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto *doktorSatiri = new QHBoxLayout;
    doktorSatiri->addWidget(ComboBox1, 1);
    doktorSatiri->addWidget(doktorlarBut);
    v->addLayout(doktorSatiri);

    guncelleBut = new QPushButton(tr("GÜNCELLE"), alan);
    guncelleBut->setObjectName(QStringLiteral("guncelleBut"));
    v->addWidget(guncelleBut);

    RadioGroup1 = new QGroupBox(tr("Yazdırma Seçenekleri"), alan);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *rv = new QVBoxLayout(RadioGroup1);
    rv->setSpacing(1);
    m_yazdirmaSecenekleri = new QButtonGroup(this);
    const QString secenekler[] = {tr("Bekleyen Muayeneler"), tr("Günün Randevuları"),
                                  tr("Yapılan Muayeneler")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(secenekler[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        r->installEventFilter(this);
        m_yazdirmaSecenekleri->addButton(r, i);
        rv->addWidget(r);
    }
    m_yazdirmaSecenekleri->button(0)->setChecked(true);
    v->addWidget(RadioGroup1);

    yazdirBut = new QPushButton(tr("YAZDIR"), alan);
    yazdirBut->setObjectName(QStringLiteral("yazdirBut"));
    kapatBut = new QPushButton(tr("Kapat"), alan);
    kapatBut->setObjectName(QStringLiteral("kapatBut"));
    yardimBut = new QPushButton(alan);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    auto *alt = new QHBoxLayout;
    alt->addWidget(yazdirBut, 1);
    alt->addWidget(kapatBut, 1);
    alt->addWidget(yardimBut);
    v->addLayout(alt);
    v->addStretch(1);
    h->addLayout(v);

    connect(JvMonthCalendar1, &QCalendarWidget::clicked, this, [this] { Yenile(); });
    connect(JvDateTimePicker1, &QDateEdit::dateChanged, this, [this](QDate t) {
        JvMonthCalendar1->setSelectedDate(t);
        Yenile();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &Tanamenuf::doktorFiltresiDegisti);
    connect(ComboBox1, &QComboBox::activated, this, &Tanamenuf::doktorSecildi);
    connect(doktorlarBut, &QPushButton::clicked, this, &Tanamenuf::doktorlistehazirla);
    connect(guncelleBut, &QPushButton::clicked, this, &Tanamenuf::Yenile);
    connect(yazdirBut, &QPushButton::clicked, this, &Tanamenuf::yazdirButClick);
    connect(kapatBut, &QPushButton::clicked, this, &Tanamenuf::kapatButClick);
    connect(yardimBut, &QPushButton::clicked, this, &Tanamenuf::yardimGoster);
    return alan;
}

QWidget *Tanamenuf::listeleriKur()
{
    auto *dikey = new QSplitter(Qt::Vertical, this);
    dikey->setObjectName(QStringLiteral("listeAyirici"));
    dikey->setChildrenCollapsible(false);

    auto liste = [](QLabel *baslik, QWidget *icerik, QWidget *alt = nullptr) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(baslik);
        v->addWidget(icerik, 1);
        if (alt)
            v->addWidget(alt, 0, Qt::AlignRight);
        return w;
    };

    bekleyenBaslik =
        baslikEtiketi(PanoDeposu::bekleyenBasligi({}), QStringLiteral("bekleyenBaslik"), this);
    bekleyenGrid = izgara(QStringLiteral("bekleyenGrid"), m_bekleyenModel, this);
    randevuBaslik =
        baslikEtiketi(PanoDeposu::randevuBasligi({}), QStringLiteral("randevuBaslik"), this);
    JvDBUltimGrid1 = izgara(QStringLiteral("JvDBUltimGrid1"), m_randevuModel, this);
    muayeneBaslik = baslikEtiketi(tr("YAPILAN MUAYENELER"), QStringLiteral("muayeneBaslik"), this);
    bolumgrid2 = izgara(QStringLiteral("bolumgrid2"), m_muayeneModel, this);
    bolumgrid2->horizontalHeader()->setSectionsClickable(true);
    bolumgrid2->horizontalHeader()->setToolTip(tr("Sıralamayı çevirmek için tıklayın"));
    notBaslik = baslikEtiketi(tr("GÜNLÜK NOTLAR"), QStringLiteral("notBaslik"), this);
    JvDotNetDBMemo5 = new QPlainTextEdit(this);
    JvDotNetDBMemo5->setObjectName(QStringLiteral("JvDotNetDBMemo5"));
    JvDotNetDBMemo5->installEventFilter(this);
    saklaBut = new QPushButton(tr("Sakla"), this);
    saklaBut->setObjectName(QStringLiteral("saklaBut"));

    new IzgaraEnterFiltresi(bekleyenGrid, IzgaraEnterFiltresi::Kip::SatiraGec);
    new IzgaraEnterFiltresi(JvDBUltimGrid1, IzgaraEnterFiltresi::Kip::SatiraGec);
    new IzgaraEnterFiltresi(bolumgrid2, IzgaraEnterFiltresi::Kip::SatirdaKal);

    // Each column as wide as its title or a typical value, whichever is wider; the
    // waiting list's values may be bold.
    const QString ad = QStringLiteral("Abdurrahman"), soyad = QStringLiteral("Karaosmanoğlu");
    const QString tel = QStringLiteral("(000) 000 00 00"),
                  doktor = QStringLiteral("Ayşe Nur Yılmaz");
    const QString sikayet = QStringLiteral("Ateş, öksürük ve boğaz ağrısı");
    for (auto [g, ornekler] :
         {std::pair{bekleyenGrid, QStringList{ad, soyad, QString(), sikayet, doktor, tel, tel}},
          std::pair{JvDBUltimGrid1,
                    QStringList{ad, soyad, QStringLiteral("00.00.0000"), QStringLiteral("00:00"),
                                QStringLiteral("00.00.0000"), sikayet, doktor, tel, tel}},
          std::pair{bolumgrid2, QStringList{QStringLiteral("00.00.0000-00:00"),
                                            ad + QLatin1Char(' ') + soyad, tel, tel, doktor}}}) {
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
    yatay->addWidget(liste(notBaslik, JvDotNetDBMemo5, saklaBut));
    yatay->setStretchFactor(0, 3);
    yatay->setStretchFactor(1, 1);
    dikey->addWidget(yatay);

    connect(bolumgrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        m_oturum.muayeneSiraYonu = !m_oturum.muayeneSiraYonu;
        muayeneleriYukle();
    });
    connect(saklaBut, &QPushButton::clicked, this, &Tanamenuf::saklaButClick);
    return dikey;
}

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
    if (!QCoreApplication::applicationVersion().isEmpty())
        yardim->bilgiEkle(tr("Sürüm %1").arg(QCoreApplication::applicationVersion()));
    yardim->bilgiEkle(tr("Çocuk sağlığı muayenehane programı"));

    // Items this window serves itself.
    gezinmeBagla(G::SifreIslemleri, [this] { cikisYap(); });
    gezinmeBagla(G::PedivoProgrami, [this] { yardimGoster(); });
    connect(gezinmeEylemi(G::ProtokolListeleri), &QAction::triggered, this,
            &Tanamenuf::listedenGetirButClick);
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

void Tanamenuf::eylemleriKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("anaPopup"));
    auto ekle = [this](const QString &metin, Qt::Key tus, const QString &ad,
                       std::function<void()> is) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(QKeySequence(tus));
        if (is)
            connect(a, &QAction::triggered, this, is);
        else
            a->setEnabled(false);
        addAction(a);
        m_popup->addAction(a);
    };
    ekle(tr("Kaydet"), Qt::Key_F2, QStringLiteral("kaydetTusu"),
         [this] { randevuyaKaydetButClick(); });
    ekle(tr("Vazgeç"), Qt::Key_F3, QStringLiteral("vazgecTusu"), [this] { vazgecButClick(); });
    ekle(tr("Yazdır (Önizleme)"), Qt::Key_F4, QStringLiteral("yazdirTusu"),
         [this] { yazdirButClick(); });
    ekle(tr("Yeni Randevu"), Qt::Key_F5, QStringLiteral("yeniRandevuTusu"),
         [this] { yeniButClick(); });
    ekle(tr("Hasta Listeleri"), Qt::Key_F6, QStringLiteral("hastaListeleriTusu"), {});
    ekle(tr("Kapat"), Qt::Key_F10, QStringLiteral("kapatTusu"), [this] { kapatButClick(); });
}

// ---- public operations -------------------------------------------------------------------

void Tanamenuf::setPencereler(const OnBuroPencereleri &pencereler)
{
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
    m_panel->listedenGetirBut->setEnabled(bool(pencereler.protokolListesi));
    m_panel->listedenGetirBut->setToolTip(pencereler.protokolListesi ? QString() : yok);
    m_panel->bakBut->setEnabled(bool(pencereler.randevuListesi));
    m_panel->bakBut->setToolTip(pencereler.randevuListesi ? QString() : yok);
    gezinmeEylemi(Gezinme::ProtokolListeleri)->setEnabled(bool(pencereler.protokolListesi));
    gezinmeEylemi(Gezinme::YeniProtokolGirisi)->setEnabled(bool(pencereler.yeniProtokolGirisi));
}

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

void Tanamenuf::gezinmeBagla(Gezinme oge, std::function<void()> is)
{
    QAction *a = gezinmeEylemi(oge);
    a->disconnect(this);
    connect(a, &QAction::triggered, this, [is] { is(); });
    a->setEnabled(true);
    a->setToolTip({});
}

QAction *Tanamenuf::gezinmeEylemi(Gezinme oge) const
{
    return m_gezinmeEylemleri.value(oge);
}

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
    JvMonthCalendar1->setSelectedDate(tarih);
    const QSignalBlocker b(JvDateTimePicker1);
    JvDateTimePicker1->setDate(tarih);
}

QDate Tanamenuf::panoTarihi() const
{
    return JvDateTimePicker1->date();
}

void Tanamenuf::doktorFiltresiniAyarla(bool acik)
{
    CheckBox1->setChecked(acik);
}

void Tanamenuf::doktorSec(int sira)
{
    if (sira >= 0 && sira < ComboBox1->count())
        ComboBox1->setCurrentIndex(sira);
}

void Tanamenuf::Yenile()
{
    notuBirak();
    panoTarihiniAyarla(JvMonthCalendar1->selectedDate());
    if (isVisible())
        JvDateTimePicker1->setFocus();
    m_suzgec.gun = JvDateTimePicker1->date();
    m_suzgec.doktor =
        CheckBox1->isChecked() ? std::optional<QString>(ComboBox1->currentText()) : std::nullopt;
    emit panoYenilendi(m_suzgec.gun, ComboBox1->currentText());
    listeleriYukle();
}

void Tanamenuf::listeleriYukle()
{
    if (!m_suzgec.gun.isValid())
        return;
    bekleyenBaslik->setText(PanoDeposu::bekleyenBasligi(m_suzgec.doktor));
    randevuBaslik->setText(PanoDeposu::randevuBasligi(m_suzgec.doktor));
    try {
        m_bekleyenModel->setKayitlar(m_depo.bekleyenler(m_suzgec));
        m_randevuModel->setKayitlar(m_depo.randevular(m_suzgec));
        m_muayeneModel->setMuayeneler(m_depo.muayeneler(m_suzgec, m_oturum.muayeneSiraYonu));
        if (!m_not)
            JvDotNetDBMemo5->setPlainText(m_depo.notMetni(m_suzgec.gun));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void Tanamenuf::muayeneleriYukle()
{
    if (!m_suzgec.gun.isValid())
        return;
    try {
        m_muayeneModel->setMuayeneler(m_depo.muayeneler(m_suzgec, m_oturum.muayeneSiraYonu));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void Tanamenuf::degisiklikGeldi(int tur)
{
    using T = data::Bildirici::Tur;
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
    try {
        for (const PanoDeposu::Doktor &d : m_depo.doktorlar())
            adlar << d.adsoyad;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return;
    }
    m_panel->doktorlariDoldur(adlar);
    const QSignalBlocker b(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(adlar);
    ComboBox1->setCurrentIndex(adlar.isEmpty() ? -1 : 0);
    emit doktorListesiHazirlandi(adlar);
}

QStringList Tanamenuf::doktorAdlari() const
{
    QStringList l;
    for (int i = 0; i < ComboBox1->count(); ++i)
        l << ComboBox1->itemText(i);
    return l;
}

void Tanamenuf::doktorAdiniAyarla(const QString &tamAd)
{
    m_panel->doktorSec(tamAd);
    if (const int i = ComboBox1->findText(tamAd); i >= 0)
        ComboBox1->setCurrentIndex(i);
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

bool Tanamenuf::hastayiPaneleAl(const QString &hastaKodu)
{
    HizliGirisPaneli p = paneliOku();
    const bool bulundu = m_hizliGiris->hastayiPaneleAl(p, hastaKodu);
    paneliYaz(p);
    return bulundu;
}

void Tanamenuf::hastayiPaneleAl(const data::Hasta &h)
{
    HizliGirisPaneli p = paneliOku();
    HizliGiris::hastayiPaneleAl(p, h);
    paneliYaz(p);
}

void Tanamenuf::panelIslemi(const std::function<bool(HizliGirisPaneli &)> &islem)
{
    HizliGirisPaneli p = paneliOku();
    // The lists follow a save through the change notices.
    m_panel->setDenetimKapali(true); // the operation checks the boxes itself
    islem(p);
    m_panel->setDenetimKapali(false);
    paneliYaz(p);
    m_panel->odakla(p.odak);
}

void Tanamenuf::getirButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) {
        m_hizliGiris->getir(p);
        return false;
    });
}

void Tanamenuf::listedenGetirButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) {
        m_hizliGiris->listedenGetir(p);
        return false;
    });
}

void Tanamenuf::yeniButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) {
        m_hizliGiris->yeni(p);
        return false;
    });
}

void Tanamenuf::vazgecButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) {
        m_hizliGiris->vazgec(p);
        return false;
    });
}

void Tanamenuf::bekleyeneKaydetButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { return m_hizliGiris->bekleyeneKaydet(p); });
}

void Tanamenuf::randevuyaKaydetButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) { return m_hizliGiris->randevuyaKaydet(p); });
}

void Tanamenuf::bakButClick()
{
    panelIslemi([this](HizliGirisPaneli &p) {
        m_hizliGiris->bak(p);
        return false;
    });
}

// ---- the daily note -------------------------------------------------------------------------

void Tanamenuf::notaGir()
{
    if (m_not || !m_suzgec.gun.isValid())
        return;
    try {
        m_not = m_depo.notaGir(m_suzgec.gun);
        const QString okunan = m_not->okunan.toString();
        if (JvDotNetDBMemo5->toPlainText() != okunan)
            JvDotNetDBMemo5->setPlainText(okunan);
    } catch (const data::VeriHatasi &e) {
        m_not.reset();
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void Tanamenuf::notuBirak()
{
    if (!m_not)
        return;
    PanoDeposu::GunlukNot n = *m_not;
    m_not.reset();
    try {
        const QString mesaj = m_depo.notuSakla(n, JvDotNetDBMemo5->toPlainText());
        if (!mesaj.isEmpty()) {
            m_mesajlar.uyari(mesaj);
            JvDotNetDBMemo5->setPlainText(m_depo.notMetni(n.gun));
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void Tanamenuf::saklaButClick()
{
    notuBirak();
}

// ---- printing, help, closing -----------------------------------------------------------------

void Tanamenuf::yazdirButClick()
{
    PanoListesi *liste = m_yazdirmaSecenekleri->checkedId() == 1   ? m_randevuModel
                         : m_yazdirmaSecenekleri->checkedId() == 2 ? m_muayeneModel
                                                                   : m_bekleyenModel;
    auto *onizleme = new common::RaporOnizleme(PanoRaporu::olustur(*liste, m_oturum.kullanici()),
                                               m_mesajlar, this);
    onizleme->setObjectName(QStringLiteral("panoOnizleme"));
    onizleme->setAttribute(Qt::WA_DeleteOnClose);
    onizleme->open();
}

void Tanamenuf::yardimGoster()
{
    if (m_yardimF)
        m_yardimF->goster(QStringLiteral("yanamenu"));
}

void Tanamenuf::kapatButClick()
{
    cikisYap();
}

void Tanamenuf::cikisYap()
{
    notuBirak();
    m_hazir = false;
    hide();
    emit cikisIstendi();
}

void Tanamenuf::closeEvent(QCloseEvent *olay)
{
    if (m_oturum.cikisSerbest != QLatin1String("tamam") &&
        m_mesajlar.sor(tr("Programı kapatmak istediğinize eminmisiniz?"),
                       common::Dugmeler::EvetHayirIptal) != common::Cevap::Evet) {
        olay->ignore();
        return;
    }
    notuBirak();
    m_hazir = false;
    olay->accept();
    emit programKapatIstendi();
}

void Tanamenuf::contextMenuEvent(QContextMenuEvent *olay)
{
    m_popup->popup(olay->globalPos());
}

bool Tanamenuf::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress && nesne != JvDotNetDBMemo5) {
        // Enter moves to the next control; the note and the grids keep theirs.
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (olay->type() == QEvent::FocusIn && nesne == JvDotNetDBMemo5) {
        notaGir();
    } else if (olay->type() == QEvent::FocusOut && nesne == JvDotNetDBMemo5 &&
               static_cast<QFocusEvent *>(olay)->reason() != Qt::PopupFocusReason) {
        notuBirak();
    }
    return QMainWindow::eventFilter(nesne, olay);
}

} // namespace pedivo::frontdesk
