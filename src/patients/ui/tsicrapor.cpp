/*
 * Builds the protocol-list window: a search bar, a read-only grid over m_liste's model, an
 * appointment panel and function-key actions. Search, sequential search and header sorting go
 * through m_liste, and satirSec then sets the current row. "Seç" makes the selected row the
 * session's current patient and hands it on according to m_oturum.sicrapCagiran. It then closes
 * through kapatmaAdimlari, the same step that "Kapat" and closing the window use, which resets the
 * caller to Yok. Patient and appointment notifications refresh the list and the panel.
 */
#include "patients/ui/tsicrapor.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/excelaktarimi.h"
#include "common/ui/ilkharfbuyutfiltresi.h"
#include "common/ui/penceretuslari.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/veritabanihatasi.h"
#include "patients/sicilaktarimi.h"
#include "patients/sicilkarti.h"
#include "patients/sicilraporu.h"
#include "patients/ui/randevupanelikutusu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::patients {

QString Tsicrapor::tusListesi()
{
    return tr("  F4 Yazdır - F5 Yeni Arama - F6 Ara  -  F8 Seç - F10 Kapat");
}

// Shown when the caller is Randevu but no m_randevuyaAktar callback is set.
QString Tsicrapor::hizliGirisYokMesaji()
{
    return tr("Ana Menü'nün hızlı giriş kutuları bu sürümde bağlı değil; seçilen hasta "
              "aktarılamadı.");
}

// A plain Qt::Window keeps the normal title-bar buttons; closing through them runs closeEvent.
Tsicrapor::Tsicrapor(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici, common::TyardimF *yardim,
                     common::ThazirlaF *hazirla, QWidget *parent)
    : QWidget(parent, Qt::Window), m_db(db), m_oturum(oturum), m_mesajlar(mesajlar),
      m_yardim(yardim), m_hazirla(hazirla), m_liste(db, oturum), m_randevuPaneli(db)
{
    setObjectName(QStringLiteral("sicrapor"));
    setWindowTitle(tr("Vexalo Pedivo - Protokol Kayıtları"));

    auto dugme = [this](const QString &baslik, const char *ad, void (Tsicrapor::*isleyici)()) {
        auto *b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        connect(b, &QPushButton::clicked, this, isleyici);
        return b;
    };
    auto *aramaEtiketi =
        new QLabel(tr("Protokol no veya Adı veya Soyadı veya Baba adı veya Anne Adı "), this);
    m_aramaEdit = new QLineEdit(this);
    m_aramaEdit->setObjectName(QStringLiteral("aramaEdit"));
    m_aramaEdit->installEventFilter(new common::IlkHarfBuyutFiltresi(m_aramaEdit));
    aramaEtiketi->setBuddy(m_aramaEdit);
    m_siraliEdit = new QLineEdit(this);
    m_siraliEdit->setObjectName(QStringLiteral("siraliEdit"));
    auto *yardimBut = dugme(QStringLiteral("?"), "yardimBut", &Tsicrapor::yardimButClick);
    yardimBut->setToolTip(tr("Yardım"));
    yardimBut->setFixedWidth(32);

    auto *arama = new QGridLayout;
    // The label spans three columns. Row 1 holds the search box with "Ara" and "Yeni Arama"; row 2
    // holds the sequential-search box with its button spanning two columns.
    arama->addWidget(aramaEtiketi, 0, 0, 1, 3);
    arama->addWidget(m_aramaEdit, 1, 0);
    arama->addWidget(dugme(tr("Ara"), "araBut", &Tsicrapor::araButClick), 1, 1);
    arama->addWidget(dugme(tr("Yeni Arama"), "yeniAramaBut", &Tsicrapor::yeniAramaButClick), 1, 2);
    arama->addWidget(m_siraliEdit, 2, 0);
    arama->addWidget(dugme(tr("Sırayla arama yap"), "siraliAraBut", &Tsicrapor::siraliAraButClick),
                     2, 1, 1, 2);
    arama->setColumnStretch(0, 1);
    for (QLineEdit *e : {m_aramaEdit, m_siraliEdit}) {
        e->setMinimumWidth(220);
        e->setMaximumWidth(480);
    }
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(dugme(tr("Seç"), "secBut", &Tsicrapor::secButClick));
    dugmeler->addWidget(dugme(tr("Yazdır"), "yazdirBut", &Tsicrapor::yazdirButClick));
    dugmeler->addWidget(dugme(tr("Excel"), "aktarBut", &Tsicrapor::aktarButClick));
    dugmeler->addWidget(yardimBut);
    dugmeler->addWidget(dugme(tr("Kapat"), "kapatBut", &Tsicrapor::kapatButClick));
    auto *ust = new QHBoxLayout;
    ust->addLayout(arama);
    ust->addStretch(1);
    ust->addLayout(dugmeler);
    ust->setAlignment(dugmeler, Qt::AlignBottom);

    m_izgara = new QTableView(this);
    m_izgara->setObjectName(QStringLiteral("sicrapGrid"));
    m_izgara->setModel(m_liste.model());
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->setWordWrap(true);
    m_izgara->verticalHeader()->hide();
    m_izgara->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_izgara->verticalHeader()->setDefaultSectionSize(20);
    m_izgara->horizontalHeader()->setSectionsClickable(true);
    m_izgara->horizontalHeader()->setHighlightSections(false);
    // Column widths by position, for the first 17 columns.
    const int genislik[] = {80,  110, 110, 70,  90,  90,  130, 70, 110,
                            110, 90,  110, 120, 120, 120, 200, 200};
    for (int i = 0; i < int(std::size(genislik)); ++i)
        m_izgara->setColumnWidth(i, genislik[i]);
    connect(m_izgara->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Tsicrapor::baslikClick);
    // A double click acts as "Seç".
    connect(m_izgara, &QTableView::doubleClicked, this, [this] { secButClick(); });

    m_panelKutusu = new RandevuPaneliKutusu(m_randevuPaneli, true, this);
    // The panel starts on the current-patient option.
    m_panelKutusu->secimAyarla(RandevuPaneli::Secim::BuHasta);
    connect(m_panelKutusu, &RandevuPaneliKutusu::uygulanacak, this,
            &Tsicrapor::randevuPaneliniUygula);

    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(m_izgara);
    bolme->addWidget(m_panelKutusu);
    // The grid gets three parts of any extra height to the panel's one.
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    bolme->setChildrenCollapsible(false);

    auto *tuslar = new common::PencereTuslari(this, tusListesi(), QStringLiteral("sicrapMenu"));

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(bolme, 1);
    duzen->addWidget(tuslar->durumCubugu());

    // The context menu and the function keys; "Yazdır (Önizleme)" works by its key only.
    tuslar->yalnizTus(tr("Yazdır (Önizleme)"), Qt::Key_F4, this, &Tsicrapor::yazdirButClick);
    tuslar->eylem(tr("Yeni Arama"), Qt::Key_F5, this, &Tsicrapor::yeniAramaButClick);
    tuslar->eylem(tr("Ara"), Qt::Key_F6, this, &Tsicrapor::araButClick);
    tuslar->eylem(tr("Seç"), Qt::Key_F8, this, &Tsicrapor::secButClick);
    tuslar->eylem(tr("Kapat"), Qt::Key_F10, this, &Tsicrapor::kapatButClick);

    // The window sees every key first (Enter).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // hastaDegisti does nothing while the list is closed; appointment changes always refresh the
    // panel.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur tur) {
        if (tur == data::Bildirici::Tur::Hasta || tur == data::Bildirici::Tur::TumVeriler)
            hastaDegisti();
        if (tur == data::Bildirici::Tur::Randevu || tur == data::Bildirici::Tur::TumVeriler)
            m_randevuPaneli.yenile();
    });
    resize(1200, 760);
}

void Tsicrapor::goster()
{
    data::dene(m_mesajlar, [&] {
        // Filter closing and opening run in one dene, so a failure in the first skips the second.
        m_liste.filtreyiKapat();
        m_liste.ac();
    });
    // Selects the first row when nothing is current; with an empty list satirSec just clears the
    // current index.
    if (seciliSatir() < 0)
        satirSec(0);
    showMaximized();
    raise();
    activateWindow();
    m_aramaEdit->setFocus();
}

int Tsicrapor::seciliSatir() const
{
    const QModelIndex i = m_izgara->currentIndex();
    // -1 means no current cell.
    return i.isValid() ? i.row() : -1;
}

void Tsicrapor::satirSec(int satir)
{
    // Out-of-range rows, including -1 and any row of an empty model, clear the current index.
    if (satir < 0 || satir >= m_liste.model()->rowCount()) {
        m_izgara->setCurrentIndex({});
        return;
    }
    // Keeps the current column, or column 0 when there is none, so moving between rows does not
    // reset the horizontal position.
    const int sutun = qMax(0, m_izgara->currentIndex().column());
    const QModelIndex i = m_liste.model()->index(satir, sutun);
    m_izgara->setCurrentIndex(i);
    m_izgara->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void Tsicrapor::hastaDegisti()
{
    if (!m_liste.acik())
        return;
    // The selected record's key is remembered before the refresh and found again afterwards; if it
    // is gone, the first row is selected.
    const int hid = m_liste.model()->anahtar(seciliSatir());
    // When the refresh fails, the selection is left as it was.
    if (!data::dene(m_mesajlar, [&] { m_liste.yenile(); }))
        return;
    const int satir = m_liste.model()->satirBul(hid);
    satirSec(satir >= 0 ? satir : 0);
}

void Tsicrapor::araButClick()
{
    data::dene(m_mesajlar, [&] { m_liste.ara(m_aramaEdit->text()); });
    // Runs even if the search fails, so the first row is selected either way.
    satirSec(0);
}

void Tsicrapor::yeniAramaButClick()
{
    m_aramaEdit->clear();
    araButClick();
}

void Tsicrapor::siraliAraButClick()
{
    // Searches from the current row; a negative result clears the selection through satirSec.
    data::dene(m_mesajlar,
               [&] { satirSec(m_liste.siraylaAra(m_siraliEdit->text(), seciliSatir())); });
}

void Tsicrapor::baslikClick(int sutun)
{
    data::dene(m_mesajlar, [&] {
        // The selection moves to the first row only when sirala reports that it sorted.
        if (m_liste.sirala(sutun))
            satirSec(0);
    });
}

void Tsicrapor::secButClick()
{
    const int hid = m_liste.model()->anahtar(seciliSatir());
    if (hid < 0)
        return; // an empty list: nobody to choose
    // The wait window is hidden again on every path that follows.
    if (m_hazirla)
        m_hazirla->goster(tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    data::Hasta hasta;
    try {
        // The chosen row itself becomes the current patient (by its record number).
        m_oturum.sicil()->git(hid);
        hasta = m_liste.hasta(hid);
    } catch (const data::VeriHatasi &e) {
        if (m_hazirla)
            m_hazirla->gizle();
        m_mesajlar.hata(e.kullaniciMetni());
        return;
    }
    if (hasta.hid < 0) {
        // Deleted elsewhere since the list was read.
        if (m_hazirla)
            m_hazirla->gizle();
        hastaDegisti();
        return;
    }
    // Captured before kapatmaAdimlari resets it, so the signal still carries the caller.
    const common::Cagiran cagiran = m_oturum.sicrapCagiran;
    if (cagiran == common::Cagiran::Randevu) {
        if (m_randevuyaAktar)
            m_randevuyaAktar(hasta);
        else
            m_mesajlar.uyari(hizliGirisYokMesaji());
    } else if (cagiran == common::Cagiran::Muayene) {
        // Reset first so that kapatmaAdimlari, which also starts the examination for Muayene, does
        // not run it a second time.
        m_oturum.sicrapCagiran = common::Cagiran::Yok;
        if (m_muayeneBasla)
            m_muayeneBasla();
        else
            m_mesajlar.uyari(SicilKarti::muayeneEkraniYokMesaji());
    }
    kapatmaAdimlari();
    emit hastaSecildi(hasta, cagiran);
    if (m_hazirla)
        m_hazirla->gizle();
}

// Shared by "Seç", "Kapat" and closeEvent. It clears the search and resets the caller before
// acting on it. A caller of Muayene still gets the examination started even when the list is
// closed without a choice.
void Tsicrapor::kapatmaAdimlari()
{
    m_aramaEdit->clear();
    const common::Cagiran cagiran = m_oturum.sicrapCagiran;
    m_oturum.sicrapCagiran = common::Cagiran::Yok;
    if (cagiran == common::Cagiran::Muayene) {
        if (m_muayeneBasla)
            m_muayeneBasla();
        else
            m_mesajlar.uyari(SicilKarti::muayeneEkraniYokMesaji());
    }
    m_liste.kapat();
    hide();
}

void Tsicrapor::kapatButClick()
{
    kapatmaAdimlari();
}

void Tsicrapor::closeEvent(QCloseEvent *olay)
{
    kapatmaAdimlari();
    // Accepting lets the window close once the list is closed and the window hidden.
    olay->accept();
}

void Tsicrapor::yazdirButClick()
{
    std::optional<common::RaporTanimi> r;
    try {
        // The wait window lives only while the report is built, so it is gone before the preview
        // or the error message appears.
        const common::ThazirlaF::Bekleme bekle(m_hazirla, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        // Built from the list's current query, so it prints the rows the grid holds.
        r = sicilKartlariRaporu(m_db, m_liste.sorgu(), m_oturum.kullanici());
    } catch (const common::RaporHatasi &e) {
        m_mesajlar.hata(e.metin());
        return;
    }
    common::RaporOnizleme onizleme(*r, m_mesajlar, this);
    onizleme.exec();
}

void Tsicrapor::aktarButClick()
{
    common::ExcelAktarimi::aktar(
        m_mesajlar, m_hazirla, SicilAktarimi::onerilenDosyaAdi(),
        [this](const QString &yol, QString *hata) {
            // Also writes the list's current query.
            return SicilAktarimi::yaz(m_db, m_liste.sorgu(), yol, hata);
        },
        &SicilAktarimi::hataMesaji);
}

void Tsicrapor::yardimButClick()
{
    if (m_yardim)
        m_yardim->goster(QStringLiteral("yprotliste"));
}

void Tsicrapor::randevuPaneliniUygula()
{
    const int satir = seciliSatir();
    // Reads the hasta_kodu of the selected grid row.
    const QString kod = m_liste.model()->deger(satir, QStringLiteral("hasta_kodu")).toString();
    data::dene(m_mesajlar, [&] { m_randevuPaneli.uygula(m_panelKutusu->secim(), kod); });
}

bool Tsicrapor::eventFilter(QObject *nesne, QEvent *olay)
{
    // Only Enter and Return outside menus are handled; every other event goes to the base class.
    if (olay->type() != QEvent::KeyPress)
        return QWidget::eventFilter(nesne, olay);
    const auto *tus = static_cast<QKeyEvent *>(olay);
    if ((tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter) ||
        qobject_cast<QMenu *>(nesne))
        return QWidget::eventFilter(nesne, olay);
    auto *izgara = qobject_cast<QTableView *>(nesne);
    // Key events on the grid's viewport are treated as the grid's own.
    if (!izgara && nesne->parent())
        izgara = qobject_cast<QTableView *>(nesne->parent()); // its viewport
    if (izgara) {
        // One column to the right; from the last one back to the first.
        const QModelIndex i = izgara->currentIndex();
        if (i.isValid()) {
            // Moves the current cell one column right and wraps, e.g. with 17 columns, column 16
            // goes to (16+1) % 17 = 0. Enter is consumed even when no cell is current.
            const int sutun = (i.column() + 1) % izgara->model()->columnCount();
            izgara->setCurrentIndex(izgara->model()->index(i.row(), sutun));
        }
        return true;
    }
    // Anywhere outside the grid, Enter moves focus to the next widget.
    focusNextChild();
    return true;
}

void Tsicrapor::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    // Releases the windows registered through bekleyenEkle, whatever hid this one.
    m_bekleyenler.birak();
}

} // namespace pedivo::patients
