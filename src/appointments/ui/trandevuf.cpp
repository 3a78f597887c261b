/*
 * The appointments window puts a date-range bar with buttons above a read-only grid on
 * RandevuListesi's model, with a count label and a status bar below. Buttons, F keys and the
 * context menu all lead to the same handlers. Queries run under the ThazirlaF wait window, and
 * printing or exporting with nothing listed runs a query first. "Değiştir" passes the chosen
 * appointment to m_onBuroyaDevret and hides the window only when that call accepts it. Hiding also
 * switches the doctor filter off and queries again when a list is shown.
 */
#include "appointments/ui/trandevuf.h"

#include "common/oturum.h"
#include "common/ui/excelaktarimi.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "data/veritabanihatasi.h"
#include "frontdesk/ui/izgaraenterfiltresi.h"
#include "reports/tabloaktarimi.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::appointments {

namespace {

// The report heading comes from the session user's firm name, telephone and address, plus the user
// field.
common::RaporBasligi firma(const common::Kullanici &k)
{
    return {k.firmaadi, k.firmatel, k.firmaadres, k.kullanici};
}

} // namespace

// The bar's widgets get these object names and texts. m_liste is parented to the window, so it
// lives exactly as long as the window.
TrandevuF::TrandevuF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici, QWidget *parent)
    : TarihAraligiPenceresi({.ilkTarihAdi = QStringLiteral("ilkTarihiPicker"),
                             .ilkTarihMetni = tr("İlk Tarihi"),
                             .sonTarihAdi = QStringLiteral("sonTarihiPicker"),
                             .sonTarihMetni = tr("Son Tarihi"),
                             .filtreAdi = QStringLiteral("doktorFiltreleCheck"),
                             .filtreMetni = tr("Doktoru Filtrele"),
                             .doktorGenisligi = 22,
                             .aralik = 12},
                            parent),
      m_oturum(oturum), m_mesajlar(mesajlar),
      m_liste(new RandevuListesi(std::move(db), mesajlar, bildirici, this))
{
    setObjectName(QStringLiteral("TrandevuF"));
    setWindowTitle(tr("Vexalo Pedivo - Randevular"));
    arayuzuKur();
    eylemleriKur();
    // Every model reset, whether from a query, a refresh or a deletion, updates the count and the
    // current row.
    connect(m_liste->model(), &QAbstractItemModel::modelReset, this, &TrandevuF::sayiyiGoster);
}

TrandevuF::~TrandevuF() = default;

// Lists the keys set up in eylemleriKur. F6 is left out because its action does nothing.
QString TrandevuF::durumMetni()
{
    return tr("  F4 Yazdır - F5 Randevu Sil - F7 Sorgula - F8 Değiştir - F10 Kapat");
}

void TrandevuF::arayuzuKur()
{
    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);

    common::TarihAraligiCubugu *ust = cubuk();
    // At creation: from today, thirty days on.
    ust->setTarihler(QDate::currentDate(), QDate::currentDate().addDays(30));
    ust->enterIleIlerlesin();
    // The buttons at the right end.
    ust->esnet();
    sorgulaBut = ust->dugme(tr("Yeniden Sorgula"), QStringLiteral("sorgulaBut"));
    silBut = ust->dugme(tr("Randevu Sil"), QStringLiteral("silBut"));
    degistirBut = ust->dugme(tr("Değiştir"), QStringLiteral("degistirBut"));
    yazdirBut = ust->dugme(tr("Yazdır"), QStringLiteral("yazdirBut"));
    aktarBut = ust->dugme(tr("Excel'e Aktar"), QStringLiteral("aktarBut"));
    kapatBut = ust->dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    yardimBut = yardimDugmesi(QStringLiteral("yrandevular"));
    v->addWidget(ust);

    randevuGrid = new QTableView(this);
    randevuGrid->setObjectName(QStringLiteral("randevuGrid"));
    randevuGrid->setModel(m_liste->model());
    // Read-only, whole-row and single selection: handlers take only the row of the current index.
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
            // The 18 pixels are margin. Worked case: a title 40 wide and a sample 70 wide give a
            // column 88 wide.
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
    // Switching the doctor filter runs a new query at once, under the wait window.
    connect(cubuk(), &common::TarihAraligiCubugu::doktorFiltresiDegisti, this,
            [this] { sorgulaButClick(); });
    // A double-click does the same as "Değiştir".
    connect(randevuGrid, &QTableView::doubleClicked, this, &TrandevuF::degistirButClick);
}

void TrandevuF::eylemleriKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("randevuPopup"));
    // The shortcuts work anywhere in the window, not just in the focused widget. A null handler
    // leaves the action unconnected. menude false keeps an action as a shortcut only.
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

// The same actions as the F keys, shown at the pointer.
void TrandevuF::contextMenuEvent(QContextMenuEvent *olay)
{
    m_popup->popup(olay->globalPos());
}

// The condition comes straight from the bar. When this returns false, RandevuListesi has already
// shown the reason.
bool TrandevuF::sorgula()
{
    return m_liste->sorgula({cubuk()->ilk(), cubuk()->son(), cubuk()->doktorSuzgeci()});
}

void TrandevuF::sorgulaButClick()
{
    const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    sorgula();
}

// The inner scope closes the wait window before the window is raised.
void TrandevuF::ac()
{
    {
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        sorgula();
    }
    oneGetir();
}

void TrandevuF::gunIcinAc(QDate gun)
{
    cubuk()->setGun(gun);
    oneGetir();
    sorgula(); // the board shows the wait window around this
}

// With no current row the first row is used. An empty list gives -1.
int TrandevuF::seciliSatir() const
{
    const QModelIndex i = randevuGrid->currentIndex();
    if (i.isValid())
        return i.row();
    return m_liste->model()->rowCount() > 0 ? 0 : -1;
}

// The label stays blank until a list is open. Selecting row 0 gives the keys a row to act on.
void TrandevuF::sayiyiGoster()
{
    const int n = m_liste->model()->rowCount();
    sayiEtiketi->setText(m_liste->acik() ? tr("Toplam %1 randevu listelendi.").arg(n) : QString());
    if (n > 0 && !randevuGrid->currentIndex().isValid())
        randevuGrid->setCurrentIndex(m_liste->model()->index(0, 0));
}

// The deletion re-queries, and that model reset loses the current index, so the same row and
// column are set again, clamped to the new end. Worked case: deleting row 4 of 5 leaves 4 rows,
// and the cursor goes to row 3.
void TrandevuF::silButClick()
{
    const int satir = seciliSatir();
    const int sutun = qMax(0, randevuGrid->currentIndex().column());
    if (m_liste->sil(satir) && m_liste->model()->rowCount() > 0)
        randevuGrid->setCurrentIndex(
            m_liste->model()->index(qMin(satir, m_liste->model()->rowCount() - 1), sutun));
}

// The window hides only when the front desk took the appointment. When the user kept the panel's
// unsaved work, the list stays open.
void TrandevuF::degistirButClick()
{
    const auto d = m_liste->devir(seciliSatir());
    if (!d || !m_onBuroyaDevret)
        return;
    if (!m_onBuroyaDevret(*d))
        return;
    hide();
}

// With nothing listed, a query runs first under its own wait window. The report is built through
// dene because rapor throws, and r is used only when dene succeeded.
void TrandevuF::yazdirButClick()
{
    if (!m_liste->acik()) {
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        if (!sorgula())
            return;
    }
    std::optional<common::RaporTanimi> r;
    if (!data::dene(m_mesajlar, [&] {
            const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN RAPOR HAZIRLANIYOR..."));
            r = m_liste->rapor(firma(m_oturum.kullanici()));
        }))
        return;
    auto *onizleme = new common::RaporOnizleme(*r, m_mesajlar, this);
    onizleme->setObjectName(QStringLiteral("randevuOnizleme"));
    // The preview deletes itself when closed, so repeated printing leaves no previews behind.
    onizleme->setAttribute(Qt::WA_DeleteOnClose);
    onizleme->open();
}

void TrandevuF::aktarButClick()
{
    // Only here the query runs without a wait window. ExcelAktarimi receives hazirlaF for the
    // writing.
    if (!m_liste->acik() && !sorgula())
        return;
    common::ExcelAktarimi::aktar(
        m_mesajlar, hazirlaF(),
        reports::TabloAktarimi::onerilenDosyaAdi(QStringLiteral("Randevular")),
        [this](const QString &yol, QString *hata) { return m_liste->xlsxYaz(yol, hata); });
}

void TrandevuF::kapatButClick()
{
    hide();
}

// The blocker keeps doktorFiltresiDegisti from starting the query connected in arayuzuKur, so at
// most the one query below runs.
void TrandevuF::hideEvent(QHideEvent *olay)
{
    // Hiding takes the doctor condition off; the list follows it.
    if (cubuk()->doktorFiltresi()) {
        {
            const QSignalBlocker b(cubuk());
            cubuk()->setDoktorFiltresi(false);
        }
        // The list queries again only when it is open and cubuk's sirali() holds.
        if (m_liste->acik() && cubuk()->sirali())
            sorgula();
    }
    TarihAraligiPenceresi::hideEvent(olay);
}

} // namespace pedivo::appointments
