#include "appointments/ui/trandevuf.h"

#include "common/oturum.h"
#include "common/sonklasor.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/veritabanihatasi.h"
#include "frontdesk/ui/izgaraenterfiltresi.h"
#include "reports/tabloaktarimi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::appointments {

namespace {

// The wait window from the start of an action to its end, whichever way it ends.
class Bekleme {
public:
    Bekleme(common::ThazirlaF *f, const QString &metin) : m_f(f)
    {
        if (m_f)
            m_f->goster(metin);
    }
    ~Bekleme()
    {
        if (m_f)
            m_f->gizle();
    }
    Bekleme(const Bekleme &) = delete;
    Bekleme &operator=(const Bekleme &) = delete;

private:
    common::ThazirlaF *m_f;
};

common::RaporBasligi firma(const common::Kullanici &k)
{
    return {k.firmaadi, k.firmatel, k.firmaadres, k.kullanici};
}

} // namespace

TrandevuF::TrandevuF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici, QWidget *parent)
    : QMainWindow(parent), m_oturum(oturum), m_mesajlar(mesajlar),
      m_liste(new RandevuListesi(std::move(db), mesajlar, bildirici, this))
{
    setObjectName(QStringLiteral("TrandevuF"));
    setWindowTitle(tr("Vexalo Pedivo - Randevular"));
    arayuzuKur();
    eylemleriKur();
    connect(m_liste->model(), &QAbstractItemModel::modelReset, this, &TrandevuF::sayiyiGoster);
}

TrandevuF::~TrandevuF() = default;

QString TrandevuF::durumMetni()
{
    return tr("  F4 Yazdır - F5 Randevu Sil - F7 Sorgula - F8 Değiştir - F10 Kapat");
}

void TrandevuF::arayuzuKur()
{
    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);

    auto *ust = new QHBoxLayout;
    // Enter moves the focus on from the boxes at the top, as Tab does; in the doctor box with
    // its list open it chooses the entry.
    auto *enter = new common::EnterIleIlerleme(this);
    enter->setIstisna([this](QObject *nesne) {
        return nesne == doktorCombo && doktorCombo->view()->isVisible();
    });
    auto tarihKutusu = [this, enter](const QString &ad) {
        auto *d = new QDateEdit(this);
        d->setObjectName(ad);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        enter->izle(d);
        return d;
    };
    ilkTarihiPicker = tarihKutusu(QStringLiteral("ilkTarihiPicker"));
    sonTarihiPicker = tarihKutusu(QStringLiteral("sonTarihiPicker"));
    // At creation: from today, thirty days on.
    ilkTarihiPicker->setDate(QDate::currentDate());
    sonTarihiPicker->setDate(QDate::currentDate().addDays(30));
    doktorCombo = new QComboBox(this);
    doktorCombo->setObjectName(QStringLiteral("doktorCombo"));
    doktorCombo->setEditable(true);
    doktorCombo->setInsertPolicy(QComboBox::NoInsert);
    doktorCombo->setCompleter(nullptr); // the typed text is compared exactly
    doktorCombo->setMinimumContentsLength(22);
    enter->izle(doktorCombo);
    doktorFiltreleCheck = new QCheckBox(tr("Doktoru Filtrele"), this);
    doktorFiltreleCheck->setObjectName(QStringLiteral("doktorFiltreleCheck"));
    enter->izle(doktorFiltreleCheck);

    auto *ilkEtiket = new QLabel(tr("İlk Tarihi"), this);
    ilkEtiket->setBuddy(ilkTarihiPicker);
    auto *sonEtiket = new QLabel(tr("Son Tarihi"), this);
    sonEtiket->setBuddy(sonTarihiPicker);
    auto *doktorEtiket = new QLabel(tr("Doktoru"), this);
    doktorEtiket->setBuddy(doktorCombo);
    ust->addWidget(ilkEtiket);
    ust->addWidget(ilkTarihiPicker);
    ust->addSpacing(12);
    ust->addWidget(sonEtiket);
    ust->addWidget(sonTarihiPicker);
    ust->addSpacing(12);
    ust->addWidget(doktorEtiket);
    ust->addWidget(doktorCombo);
    ust->addWidget(doktorFiltreleCheck);
    ust->addStretch(1);

    auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        return b;
    };
    sorgulaBut = dugme(tr("Yeniden Sorgula"), QStringLiteral("sorgulaBut"));
    silBut = dugme(tr("Randevu Sil"), QStringLiteral("silBut"));
    degistirBut = dugme(tr("Değiştir"), QStringLiteral("degistirBut"));
    yazdirBut = dugme(tr("Yazdır"), QStringLiteral("yazdirBut"));
    aktarBut = dugme(tr("Excel'e Aktar"), QStringLiteral("aktarBut"));
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    yardimBut = new QPushButton(this);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    for (QPushButton *b : {sorgulaBut, silBut, degistirBut, yazdirBut, aktarBut, kapatBut})
        ust->addWidget(b);
    ust->addWidget(yardimBut);
    v->addLayout(ust);

    randevuGrid = new QTableView(this);
    randevuGrid->setObjectName(QStringLiteral("randevuGrid"));
    randevuGrid->setModel(m_liste->model());
    randevuGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    randevuGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    randevuGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    randevuGrid->setAlternatingRowColors(true);
    randevuGrid->verticalHeader()->setDefaultSectionSize(20);
    randevuGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    randevuGrid->verticalHeader()->hide();
    randevuGrid->horizontalHeader()->setStretchLastSection(true);
    {
        // Each column as wide as its title or a typical value, whichever is wider.
        const QString tel = QStringLiteral("(000) 000 00 00");
        const QStringList ornekler{QStringLiteral("Abdurrahman"),
                                   QStringLiteral("Karaosmanoğlu"),
                                   QStringLiteral("00.00.0000"),
                                   QStringLiteral("00:00"),
                                   QStringLiteral("00.00.0000"),
                                   QStringLiteral("Ateş, öksürük ve boğaz ağrısı"),
                                   QStringLiteral("Aşı günü hatırlatılacak"),
                                   QStringLiteral("Ayşe Nur Yılmaz"),
                                   tel,
                                   tel};
        const QFontMetrics fm(randevuGrid->font());
        for (int i = 0; i < ornekler.size(); ++i) {
            const QString baslik = m_liste->model()->headerData(i, Qt::Horizontal).toString();
            randevuGrid->setColumnWidth(
                i, qMax(fm.horizontalAdvance(baslik), fm.horizontalAdvance(ornekler.at(i))) + 18);
        }
    }
    new frontdesk::IzgaraEnterFiltresi(randevuGrid,
                                       frontdesk::IzgaraEnterFiltresi::Kip::SatirdaKal);
    v->addWidget(randevuGrid, 1);

    sayiEtiketi = new QLabel(this);
    sayiEtiketi->setObjectName(QStringLiteral("sayiEtiketi"));
    v->addWidget(sayiEtiketi);
    setCentralWidget(merkez);

    auto *tuslar = new QLabel(durumMetni(), this);
    tuslar->setObjectName(QStringLiteral("durumMetni"));
    auto *uretici = new QLabel(tr("Vexalo Pedivo - Randevu takibi"), this);
    uretici->setObjectName(QStringLiteral("ureticiMetni"));
    statusBar()->addWidget(tuslar, 1);
    statusBar()->addPermanentWidget(uretici);

    connect(sorgulaBut, &QPushButton::clicked, this, &TrandevuF::sorgulaButClick);
    connect(silBut, &QPushButton::clicked, this, &TrandevuF::silButClick);
    connect(degistirBut, &QPushButton::clicked, this, &TrandevuF::degistirButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TrandevuF::yazdirButClick);
    connect(aktarBut, &QPushButton::clicked, this, &TrandevuF::aktarButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TrandevuF::kapatButClick);
    connect(yardimBut, &QPushButton::clicked, this, [this] {
        if (m_yardimF)
            m_yardimF->goster(QStringLiteral("yrandevular"));
    });
    connect(doktorFiltreleCheck, &QCheckBox::toggled, this, [this] { sorgulaButClick(); });
    connect(randevuGrid, &QTableView::doubleClicked, this, &TrandevuF::degistirButClick);
}

void TrandevuF::eylemleriKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("randevuPopup"));
    auto ekle = [this](const QString &metin, Qt::Key tus, const QString &ad,
                       void (TrandevuF::*is)(), bool menude = true) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(QKeySequence(tus));
        a->setShortcutContext(Qt::WindowShortcut);
        if (is)
            connect(a, &QAction::triggered, this, is);
        addAction(a);
        if (menude)
            m_popup->addAction(a);
        return a;
    };
    ekle(tr("Sorgula"), Qt::Key_F7, QStringLiteral("sorgulaEylemi"), &TrandevuF::sorgulaButClick);
    ekle(tr("Randevu Sil"), Qt::Key_F5, QStringLiteral("silEylemi"), &TrandevuF::silButClick);
    ekle(tr("Değiştir"), Qt::Key_F8, QStringLiteral("degistirEylemi"),
         &TrandevuF::degistirButClick);
    // "Ara" is kept on its key and does nothing; the print item stays out of the menu.
    ekle(tr("Ara  "), Qt::Key_F6, QStringLiteral("araEylemi"), nullptr);
    ekle(tr("Yazdır (Önizleme)"), Qt::Key_F4, QStringLiteral("yazdirEylemi"),
         &TrandevuF::yazdirButClick, false);
    ekle(tr("Kapat"), Qt::Key_F10, QStringLiteral("kapatEylemi"), &TrandevuF::kapatButClick);
}

void TrandevuF::contextMenuEvent(QContextMenuEvent *olay)
{
    m_popup->popup(olay->globalPos());
}

void TrandevuF::hazirla(const QStringList &doktorlar, const QString &kullanici)
{
    doktorlariDoldur(doktorlar);
    doktorCombo->setEditText(kullanici);
}

void TrandevuF::doktorlariDoldur(const QStringList &doktorlar)
{
    doktorCombo->clear();
    doktorCombo->addItems(doktorlar);
    doktorCombo->setCurrentIndex(doktorlar.isEmpty() ? -1 : 0);
}

bool TrandevuF::sorgula()
{
    RandevuKosulu k;
    k.ilk = ilkTarihiPicker->date();
    k.son = sonTarihiPicker->date();
    if (doktorFiltreleCheck->isChecked())
        k.doktor = doktorCombo->currentText();
    return m_liste->sorgula(k);
}

void TrandevuF::sorgulaButClick()
{
    Bekleme b(m_hazirlaF, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    sorgula();
}

void TrandevuF::ac()
{
    {
        Bekleme b(m_hazirlaF, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        sorgula();
    }
    showMaximized();
    raise();
    activateWindow();
}

void TrandevuF::gunIcinAc(QDate gun)
{
    ilkTarihiPicker->setDate(gun);
    sonTarihiPicker->setDate(gun);
    showMaximized();
    raise();
    activateWindow();
    sorgula(); // the board shows the wait window around this
}

int TrandevuF::seciliSatir() const
{
    const QModelIndex i = randevuGrid->currentIndex();
    if (i.isValid())
        return i.row();
    return m_liste->model()->rowCount() > 0 ? 0 : -1;
}

void TrandevuF::sayiyiGoster()
{
    const int n = m_liste->model()->rowCount();
    sayiEtiketi->setText(m_liste->acik() ? tr("Toplam %1 randevu listelendi.").arg(n) : QString());
    if (n > 0 && !randevuGrid->currentIndex().isValid())
        randevuGrid->setCurrentIndex(m_liste->model()->index(0, 0));
}

void TrandevuF::silButClick()
{
    const int satir = seciliSatir();
    const int sutun = qMax(0, randevuGrid->currentIndex().column());
    if (m_liste->sil(satir) && m_liste->model()->rowCount() > 0)
        randevuGrid->setCurrentIndex(
            m_liste->model()->index(qMin(satir, m_liste->model()->rowCount() - 1), sutun));
}

void TrandevuF::degistirButClick()
{
    const auto d = m_liste->devir(seciliSatir());
    if (!d || !m_onBuroyaDevret)
        return;
    if (!m_onBuroyaDevret(*d))
        return;
    hide();
}

void TrandevuF::yazdirButClick()
{
    if (!m_liste->acik()) {
        Bekleme b(m_hazirlaF, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        if (!sorgula())
            return;
    }
    std::optional<common::RaporTanimi> r;
    if (!data::dene(m_mesajlar, [&] {
            Bekleme b(m_hazirlaF, tr("BEKLEYİN RAPOR HAZIRLANIYOR..."));
            r = m_liste->rapor(firma(m_oturum.kullanici()));
        }))
        return;
    auto *onizleme = new common::RaporOnizleme(*r, m_mesajlar, this);
    onizleme->setObjectName(QStringLiteral("randevuOnizleme"));
    onizleme->setAttribute(Qt::WA_DeleteOnClose);
    onizleme->open();
}

void TrandevuF::aktarButClick()
{
    if (!m_liste->acik() && !sorgula())
        return;
    const QString onerilen =
        QDir(common::sonKlasor(common::DosyaTuru::Belge))
            .filePath(reports::TabloAktarimi::onerilenDosyaAdi(QStringLiteral("Randevular")));
    QString yol = m_mesajlar.dosyaKaydet(tr("Excel Dosyası Olarak Kaydet"), onerilen,
                                         tr("Excel Dosyası (*.xlsx)"));
    if (yol.isEmpty())
        return;
    if (QFileInfo(yol).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        yol += QStringLiteral(".xlsx");
    common::sonKlasoruHatirla(common::DosyaTuru::Belge, yol);
    QString hata;
    bool yazildi;
    {
        Bekleme b(m_hazirlaF, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        yazildi = m_liste->xlsxYaz(yol, &hata);
    }
    if (!yazildi) {
        m_mesajlar.hata(tr("Excel dosyası yazılamadı. Sistem Mesajı: %1").arg(hata));
        return;
    }
    if (!m_mesajlar.masaustundeAc(yol, &hata))
        m_mesajlar.bilgi(tr("Dosya kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
}

void TrandevuF::kapatButClick()
{
    hide();
}

void TrandevuF::hideEvent(QHideEvent *olay)
{
    // Hiding takes the doctor condition off; the list follows it.
    if (doktorFiltreleCheck->isChecked()) {
        const QSignalBlocker b(doktorFiltreleCheck);
        doktorFiltreleCheck->setChecked(false);
        if (m_liste->acik() && ilkTarihiPicker->date() <= sonTarihiPicker->date())
            sorgula();
    }
    QMainWindow::hideEvent(olay);
}

} // namespace pedivo::appointments
