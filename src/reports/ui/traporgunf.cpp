/*
 * Builds and drives the general report window: a date-range bar with refresh, kind choice, print,
 * export and close, above three side-by-side lists bound to GenelRapor's examination, account and
 * vaccination models, each with a bold title and its own counters beneath. Buttons, the
 * examination header and the open requests go through calistir, which reads the bar and the
 * session's sort order into a GenelRaporKosulu, runs m_rapor and redraws every title and counter
 * through gosterge. Change notices rerun m_rapor directly with the condition each kind last ran
 * with. m_eski records that rows may have changed while the window was hidden, so that
 * muayenedenAc reruns instead of trusting the lists.
 */
#include "reports/ui/traporgunf.h"

#include "common/oturum.h"
#include "common/ui/excelaktarimi.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/thazirlaf.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::reports {

namespace {

// Joins each name with its count, e.g. X with 3 and Y with 5 give "X: 3   ·   Y: 5"; an empty list
// gives an empty text, which clears the label.
QString sayimMetni(const QList<GenelRapor::Sayim> &l)
{
    QStringList p;
    for (const GenelRapor::Sayim &s : l)
        p << QStringLiteral("%1: %2").arg(s.ad).arg(s.sayi);
    return p.join(QStringLiteral("   ·   "));
}

} // namespace

// The base window gets the object names and texts of its two date pickers and its doctor filter
// check, plus the doctor list width and spacing; m_rapor is parented to this window, so Qt deletes
// it with the window.
TraporGunF::TraporGunF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       data::Bildirici &bildirici, QWidget *parent)
    : TarihAraligiPenceresi({.ilkTarihAdi = QStringLiteral("ilkTarihPicker"),
                             .ilkTarihMetni = tr("İlk Tarih"),
                             .sonTarihAdi = QStringLiteral("sonTarihPicker"),
                             .sonTarihMetni = tr("Son Tarih"),
                             .filtreAdi = QStringLiteral("dokFiltreleCheck"),
                             .filtreMetni = tr("Dok. Filtrele"),
                             .doktorGenisligi = 10,
                             .aralik = 4},
                            parent),
      m_oturum(oturum), m_mesajlar(mesajlar), m_rapor(new GenelRapor(std::move(db), this))
{
    setObjectName(QStringLiteral("TraporGunF"));
    setWindowTitle(tr("Vexalo Pedivo - Genel Raporlama"));
    arayuzuKur();
    // Must follow arayuzuKur, because it writes into the labels and boxes created there; with no
    // report run yet, the titles fall back to their plain names.
    gosterge();
    // The notice kind is passed on as an int and turned back into a Bildirici::Tur inside
    // degisiklikGeldi.
    connect(&bildirici, &data::Bildirici::degisti, this,
            [this](data::Bildirici::Tur t) { degisiklikGeldi(int(t)); });
}

TraporGunF::~TraporGunF() = default;

QString TraporGunF::durumMetni()
{
    return tr("Vexalo Pedivo - Muayene, hesap ve aşı raporları");
}

// Builds one column of the splitter: title, table and the given widget beneath it. It hands the
// new title and table back through the two reference parameters so the caller's members point at
// them.
QWidget *TraporGunF::listeKur(QLabel *&baslik, QTableView *&grid, GenelRaporListesi *model,
                              const QString &ad, QWidget *alt)
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    baslik = new QLabel(w);
    baslik->setObjectName(ad + QStringLiteral("Baslik"));
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    baslik->setWordWrap(true);
    grid = new QTableView(w);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    // Movable sections matter beyond looks: yazdirButClick prints the columns in the order the
    // user has dragged them into.
    grid->horizontalHeader()->setSectionsMovable(true);
    // Each column as wide as its designed width, and never narrower than a typical value.
    const QFontMetrics fm(grid->font());
    for (int i = 0; i < model->sutunlar().size(); ++i) {
        const GenelRaporListesi::Sutun &c = model->sutunlar().at(i);
        QString ornek = c.baslik;
        switch (c.bicim) {
        case GenelRaporListesi::Bicim::Tarih:
            ornek = QStringLiteral("00.00.0000");
            break;
        case GenelRaporListesi::Bicim::TarihSaat:
            ornek = QStringLiteral("00.00.0000-00:00");
            break;
        case GenelRaporListesi::Bicim::Para:
            ornek = QStringLiteral("00.000,00");
            break;
        case GenelRaporListesi::Bicim::Metin:
            break;
        }
        // A sample text is measured with 16 pixels added for padding. For example, a designed
        // width of 60 and a date sample measuring 70 pixels give 86, while a plain text column
        // uses its own title as the sample.
        grid->setColumnWidth(i, qMax(c.genislik, fm.horizontalAdvance(ornek) + 16));
        // Columns the model marks as not visible stay hidden, and printing skips them too.
        grid->setColumnHidden(i, !model->sutunlar().at(i).gorunur);
    }
    v->addWidget(baslik);
    v->addWidget(grid, 1);
    v->addWidget(alt);
    return w;
}

// Lays out the bar, the three lists with their counters and the status line, then wires every
// signal. The members used by gosterge and the handlers exist only after this runs.
void TraporGunF::arayuzuKur()
{
    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);

    // The bar already holds the date pickers and the doctor filter from the base window; the
    // refresh button, kind choice, print, export, close and help are appended after them in this
    // order.
    common::TarihAraligiCubugu *ust = cubuk();
    ust->bosluk(4);
    yenileBut = ust->dugme(tr("Raporu Yenile"), QStringLiteral("yenileBut"));
    ust->esnet();
    muayeneRadio = new QRadioButton(tr("Muayene Raporu"), this);
    muayeneRadio->setObjectName(QStringLiteral("muayeneRadio"));
    asiRadio = new QRadioButton(tr("Aşı Raporu"), this);
    asiRadio->setObjectName(QStringLiteral("asiRadio"));
    hesapRadio = new QRadioButton(tr("Hesap Raporu"), this);
    hesapRadio->setObjectName(QStringLiteral("hesapRadio"));
    m_secim = new QButtonGroup(this);
    // Each radio's id is the numeric value of its GenelRapor::Tur, so yazdirButClick can turn
    // checkedId back into the kind to print.
    m_secim->addButton(muayeneRadio, int(GenelRapor::Tur::Muayene));
    m_secim->addButton(asiRadio, int(GenelRapor::Tur::Asi));
    m_secim->addButton(hesapRadio, int(GenelRapor::Tur::Hesap));
    // Exactly one kind is always checked, so checkedId never yields the group's "none" value of
    // -1.
    muayeneRadio->setChecked(true);
    for (QRadioButton *r : {muayeneRadio, asiRadio, hesapRadio})
        ust->ekle(r);
    yazdirBut = ust->dugme(tr("Yazdır"), QStringLiteral("yazdirBut"));
    aktarBut = ust->dugme(tr("Excel'e Aktar"), QStringLiteral("aktarBut"));
    kapatBut = ust->dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    yardimBut = yardimDugmesi(QStringLiteral("yraporlar"));
    v->addWidget(ust);

    // Creates a named label for the counters; only the labels that may wrap long text pass true.
    auto etiket = [this](const QString &ad, bool kaydir = false) {
        auto *e = new QLabel(this);
        e->setObjectName(ad);
        e->setWordWrap(kaydir);
        return e;
    };
    // Under the examinations: their count and the count per doctor.
    auto *muayeneAlti = new QWidget(this);
    {
        auto *a = new QVBoxLayout(muayeneAlti);
        a->setContentsMargins(0, 0, 0, 0);
        muayeneSayisiEtiketi = etiket(QStringLiteral("muayeneSayisiEtiketi"));
        doktorSayimEtiketi = etiket(QStringLiteral("doktorSayimEtiketi"), true);
        a->addWidget(muayeneSayisiEtiketi);
        a->addWidget(doktorSayimEtiketi);
    }
    // Under the movements: "Borç", "Ödeme", "İade", "Kalan" and the movements per doctor.
    auto *hesapAlti = new QWidget(this);
    {
        auto *g = new QGridLayout(hesapAlti);
        g->setContentsMargins(0, 0, 0, 0);
        // Read-only, right-aligned boxes for the four totals that gosterge fills.
        auto kutu = [this](const QString &ad) {
            auto *e = new QLineEdit(this);
            e->setObjectName(ad);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            return e;
        };
        borcEdit = kutu(QStringLiteral("borcEdit"));
        odemeEdit = kutu(QStringLiteral("odemeEdit"));
        iadeEdit = kutu(QStringLiteral("iadeEdit"));
        kalanEdit = kutu(QStringLiteral("kalanEdit"));
        g->setVerticalSpacing(2);
        // Row 0 holds the four captions, row 1 the four boxes beneath them, and row 2 the
        // per-doctor lines spanning all four columns.
        int sutun = 0;
        for (const QString &metin : {tr("Borç"), tr("Ödeme"), tr("İade"), tr("Kalan")}) {
            auto *e = new QLabel(metin, this);
            // Room above the capitals for the dots of "Ö".
            e->setMinimumHeight(e->fontMetrics().height() + 4);
            g->addWidget(e, 0, sutun++);
        }
        g->addWidget(borcEdit, 1, 0);
        g->addWidget(odemeEdit, 1, 1);
        g->addWidget(iadeEdit, 1, 2);
        g->addWidget(kalanEdit, 1, 3);
        // One doctor a line, so that the label is as high as its lines.
        hesapSayimEtiketi = etiket(QStringLiteral("hesapSayimEtiketi"));
        g->addWidget(hesapSayimEtiketi, 2, 0, 1, 4);
    }
    // Under the vaccinations: their count and the doses per vaccine.
    auto *asiAlti = new QWidget(this);
    {
        auto *a = new QVBoxLayout(asiAlti);
        a->setContentsMargins(0, 0, 0, 0);
        asiSayisiEtiketi = etiket(QStringLiteral("asiSayisiEtiketi"));
        asiSayimEtiketi = etiket(QStringLiteral("asiSayimEtiketi"), true);
        a->addWidget(asiSayisiEtiketi);
        a->addWidget(asiSayimEtiketi);
    }

    auto *ayirici = new QSplitter(Qt::Horizontal, this);
    ayirici->setObjectName(QStringLiteral("listeAyirici"));
    ayirici->setChildrenCollapsible(false);
    ayirici->addWidget(listeKur(muayeneBaslik, rap1mGrid, m_rapor->muayeneler(),
                                QStringLiteral("muayene"), muayeneAlti));
    ayirici->addWidget(
        listeKur(hesapBaslik, rap1Grid, m_rapor->hesaplar(), QStringLiteral("hesap"), hesapAlti));
    ayirici->addWidget(
        listeKur(asiBaslik, rapAsiGrid, m_rapor->asilar(), QStringLiteral("asi"), asiAlti));
    rap1mGrid->setObjectName(QStringLiteral("rap1mGrid"));
    rap1Grid->setObjectName(QStringLiteral("rap1Grid"));
    rapAsiGrid->setObjectName(QStringLiteral("rapAsiGrid"));
    // The examinations carry the most columns; the movements' five amounts and dates need
    // about as much room as the vaccinations.
    ayirici->setStretchFactor(0, 5);
    // The factors share out any extra room in a 5:4:3 ratio; the initial sizes set the starting
    // split.
    ayirici->setStretchFactor(1, 4);
    ayirici->setStretchFactor(2, 3);
    ayirici->setSizes({540, 450, 350});
    v->addWidget(ayirici, 1);
    setCentralWidget(merkez);

    auto *durum = new QLabel(durumMetni(), this);
    durum->setObjectName(QStringLiteral("durumMetni"));
    statusBar()->addWidget(durum, 1);

    // Only the refresh button is wired to run the report; the print and export handlers run it
    // themselves when nothing has run yet.
    connect(yenileBut, &QPushButton::clicked, this, &TraporGunF::raporuYenileButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TraporGunF::yazdirButClick);
    connect(aktarBut, &QPushButton::clicked, this, &TraporGunF::aktarButClick);
    // Closing only hides the window, which is created once and reused, and hiding triggers
    // hideEvent's reset.
    connect(kapatBut, &QPushButton::clicked, this, &QWidget::hide);
    // The bar's doctor filter and doctor choice are passed on as this window's own signals.
    connect(cubuk(), &common::TarihAraligiCubugu::doktorFiltresiDegisti, this,
            &TraporGunF::doktorFiltresiDegisti);
    connect(cubuk(), &common::TarihAraligiCubugu::doktorSecildi, this, &TraporGunF::doktorSecildi);
    // A click on a title of the examinations reverses their order (shared with the board).
    connect(rap1mGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // The order is flipped even when the dates turn out invalid, so the next valid run uses
        // the new order; kosulOku reads it as the descending flag.
        m_oturum.muayeneSiraYonu = !m_oturum.muayeneSiraYonu;
        if (!tarihlerGecerli())
            return;
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        calistir(GenelRapor::Tur::Muayene);
    });
}

// Does nothing while the window is visible. While hidden it copies the board's day and doctor text
// into the bar and sets m_eski, because the lists now trail the board.
void TraporGunF::panoYenilendi(QDate tarih, const QString &doktor)
{
    if (isVisible())
        return; // the report on screen stays as the user asked for it
    cubuk()->setGun(tarih);
    cubuk()->setDoktorMetni(doktor);
    m_eski = true;
}

// Forwards the board's filter state to the bar.
void TraporGunF::doktorFiltresiniAyarla(bool acik)
{
    cubuk()->setDoktorFiltresi(acik);
}

// Forwards the board's chosen doctor position to the bar.
void TraporGunF::doktorSec(int sira)
{
    cubuk()->doktorSec(sira);
}

// Reads both dates and the doctor filter from the bar; the sort direction comes from the session,
// where the examination header toggles it.
GenelRaporKosulu TraporGunF::kosulOku() const
{
    GenelRaporKosulu k;
    k.ilk = cubuk()->ilk();
    k.son = cubuk()->son();
    k.doktor = cubuk()->doktorSuzgeci();
    k.azalan = m_oturum.muayeneSiraYonu;
    return k;
}

// Hands the date check and m_mesajlar to the bar; every run path calls this first and stops on
// false.
bool TraporGunF::tarihlerGecerli()
{
    return cubuk()->tarihlerGecerli(m_mesajlar);
}

// Runs one report kind for the current bar condition and returns false when a VeriHatasi was
// raised. Only the examination run clears m_eski.
bool TraporGunF::calistir(GenelRapor::Tur neyi)
{
    const GenelRaporKosulu k = kosulOku();
    bool tamam = true;
    try {
        switch (neyi) {
        case GenelRapor::Tur::Muayene:
            m_rapor->YapilanMuayene(k);
            m_eski = false;
            break;
        case GenelRapor::Tur::Hesap:
            m_rapor->HesapRaporu(k);
            break;
        case GenelRapor::Tur::Asi:
            m_rapor->AsiRapor(k);
            break;
        }
    } catch (const data::VeriHatasi &e) {
        // The user-facing text of the error is shown and the run reported as failed to the caller.
        m_mesajlar.hata(e.kullaniciMetni());
        tamam = false;
    }
    // Runs after success and failure alike, so titles and counters show whatever m_rapor now
    // holds.
    gosterge();
    return tamam;
}

// Fills every title, counter and total from m_rapor's current state. A kind that has never run
// keeps its plain title, because its kosul is empty.
void TraporGunF::gosterge()
{
    const auto baslik = [this](GenelRapor::Tur t, const QString &bos) {
        const auto &k = m_rapor->kosul(t);
        return k ? GenelRapor::baslik(t, *k) : bos;
    };
    muayeneBaslik->setText(baslik(GenelRapor::Tur::Muayene, tr("Yapılan Muayene Raporu")));
    hesapBaslik->setText(baslik(GenelRapor::Tur::Hesap, tr("Hesap Raporu")));
    asiBaslik->setText(baslik(GenelRapor::Tur::Asi, tr("Aşı Raporu")));
    // The counts are the model row counts, so they match what the tables show.
    muayeneSayisiEtiketi->setText(
        tr("Toplam %1 muayene işlemi bulundu.").arg(m_rapor->muayeneler()->rowCount()));
    asiSayisiEtiketi->setText(
        tr("Toplam %1 aşı işlemi bulundu.").arg(m_rapor->asilar()->rowCount()));
    // The remainder is computed by kalan() from the totals, not read from a stored field.
    const accounts::HesapToplami &t = m_rapor->toplam();
    borcEdit->setText(t.islemBorcu.metin());
    odemeEdit->setText(t.odeme.metin());
    iadeEdit->setText(t.iade.metin());
    kalanEdit->setText(t.kalan().metin());
    doktorSayimEtiketi->setText(sayimMetni(m_rapor->doktorMuayeneleri()));
    asiSayimEtiketi->setText(sayimMetni(m_rapor->asiSayilari()));
    // One line per doctor; the refund part is left out when it is zero, e.g. "X: 4 hareket, ödeme
    // …" rather than an extra ", iade …".
    QStringList h;
    for (const GenelRapor::Sayim &s : m_rapor->doktorHesaplari())
        h << (s.iade.sifir()
                  ? tr("%1: %2 hareket, ödeme %3").arg(s.ad).arg(s.sayi).arg(s.odeme.metin())
                  : tr("%1: %2 hareket, ödeme %3, iade %4")
                        .arg(s.ad)
                        .arg(s.sayi)
                        .arg(s.odeme.metin(), s.iade.metin()));
    // Newline-joined, so this label grows one line per doctor.
    hesapSayimEtiketi->setText(h.join(u'\n'));
}

// Runs only the examination branch of calistir for the dates in the bar; the wait object b stays
// alive until the run and its redraw finish.
void TraporGunF::raporuYenileButClick()
{
    if (!tarihlerGecerli())
        return;
    const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
    calistir(GenelRapor::Tur::Muayene);
}

// The window is brought to the front even when the dates fail the check; in that case the lists
// stay as they were.
void TraporGunF::gunlukRaporlar()
{
    if (tarihlerGecerli()) {
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        calistir(GenelRapor::Tur::Muayene);
    }
    oneGetir();
}

// Sets both dates to the given day, shows the window, then reruns only when needed.
void TraporGunF::muayenedenAc(QDate tarih)
{
    cubuk()->setGun(tarih);
    oneGetir();
    // The lists are left as they are when they already show these dates.
    GenelRaporKosulu k = kosulOku();
    // The lists count as current only when nothing changed while hidden and all three kinds have
    // run with exactly these two dates. If, say, the account list never ran, its kosul is empty
    // and a rerun follows.
    bool ayni = !m_eski;
    for (GenelRapor::Tur t :
         {GenelRapor::Tur::Muayene, GenelRapor::Tur::Hesap, GenelRapor::Tur::Asi})
        ayni = ayni && m_rapor->kosul(t) && m_rapor->kosul(t)->ilk == k.ilk &&
               m_rapor->kosul(t)->son == k.son;
    if (!ayni) {
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        calistir(GenelRapor::Tur::Muayene);
    }
}

// Only notices about examinations, patients, account lines, vaccinations or all data matter; every
// other kind returns at once.
void TraporGunF::degisiklikGeldi(int tur)
{
    using T = data::Bildirici::Tur;
    switch (T(tur)) {
    case T::Muayene:
    case T::Hasta:
    case T::CariSatir:
    case T::Asi:
    case T::TumVeriler:
        break;
    default:
        return;
    }
    // While hidden, nothing runs; m_eski makes the next muayenedenAc rerun.
    if (!isVisible()) {
        m_eski = true;
        return;
    }
    // The lists on screen follow what was stored, under the conditions they were run with.
    data::dene(m_mesajlar, [&] {
        // Each kind reruns with its own stored condition, not the bar's current dates, so the
        // visible lists keep the range they were run for.
        const auto muayene = m_rapor->kosul(GenelRapor::Tur::Muayene);
        const auto hesap = m_rapor->kosul(GenelRapor::Tur::Hesap);
        const auto asi = m_rapor->kosul(GenelRapor::Tur::Asi);
        // Examination, patient and all-data notices rerun the examinations when they have a
        // condition. Only when that branch is not taken do account-line and vaccination notices
        // rerun their own lists, and only if those have run before.
        if ((T(tur) == T::Muayene || T(tur) == T::Hasta || T(tur) == T::TumVeriler) && muayene)
            m_rapor->YapilanMuayene(*muayene);
        else {
            if (T(tur) == T::CariSatir && hesap)
                m_rapor->HesapRaporu(*hesap);
            if (T(tur) == T::Asi && asi)
                m_rapor->AsiRapor(*asi);
        }
    });
    // Runs whatever the outcome of dene, keeping the screen in line with m_rapor.
    gosterge();
}

// Prints the list of the checked kind through a preview dialog. When that kind has never run, it
// first runs the examination branch and stops on a failed check or run.
void TraporGunF::yazdirButClick()
{
    // Valid because the radio ids were set to the Tur values in arayuzuKur.
    const auto tur = GenelRapor::Tur(m_secim->checkedId());
    if (!m_rapor->kosul(tur)) {
        if (!tarihlerGecerli())
            return;
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        if (!calistir(GenelRapor::Tur::Muayene))
            return;
    }
    // Selects the table whose column layout is printed; the account kind falls into the last arm.
    QTableView *grid = tur == GenelRapor::Tur::Muayene ? rap1mGrid
                       : tur == GenelRapor::Tur::Asi   ? rapAsiGrid
                                                       : rap1Grid;
    // The columns as they stand on screen: their order and their widths.
    QList<GenelRapor::YaziSutunu> sutunlar;
    const QHeaderView *h = grid->horizontalHeader();
    // Walks the columns in on-screen order and records each visible one's model index and current
    // width, e.g. a column dragged to the front is printed first.
    for (int gorsel = 0; gorsel < h->count(); ++gorsel) {
        const int mantiksal = h->logicalIndex(gorsel);
        if (!h->isSectionHidden(mantiksal))
            sutunlar.append({mantiksal, h->sectionSize(mantiksal)});
    }
    // The company name, telephone and address and the user name become the report header.
    const common::Kullanici &k = m_oturum.kullanici();
    std::optional<common::RaporTanimi> r;
    // r is used only when dene returned true; on false the handler returns before reaching it.
    if (!data::dene(m_mesajlar, [&] {
            const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN RAPOR HAZIRLANIYOR..."));
            r = m_rapor->rapor(tur, sutunlar, {k.firmaadi, k.firmatel, k.firmaadres, k.kullanici});
        }))
        return;
    auto *onizleme = new common::RaporOnizleme(*r, m_mesajlar, this);
    onizleme->setObjectName(QStringLiteral("genelRaporOnizleme"));
    // The preview frees itself when closed, so repeated prints do not pile up dialogs under this
    // window.
    onizleme->setAttribute(Qt::WA_DeleteOnClose);
    onizleme->open();
}

// Exports the report pages to a spreadsheet file. Only the examination condition is checked first;
// if it is missing, the examination branch runs and the export stops on a failed check or run.
void TraporGunF::aktarButClick()
{
    if (!m_rapor->kosul(GenelRapor::Tur::Muayene)) {
        if (!tarihlerGecerli())
            return;
        const common::ThazirlaF::Bekleme b(hazirlaF(), tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
        if (!calistir(GenelRapor::Tur::Muayene))
            return;
    }
    common::ExcelAktarimi::aktar(
        m_mesajlar, hazirlaF(), TabloAktarimi::onerilenDosyaAdi(QStringLiteral("GenelRapor")),
        [this](const QString &yol, QString *hata) {
            // The writer is called with the chosen path; a VeriHatasi while building the pages
            // becomes a false result with the engine's message in hata.
            try {
                return TabloAktarimi::yaz(m_rapor->aktarimSayfalari(), yol, hata);
            } catch (const data::VeriHatasi &e) {
                *hata = e.motorMesaji();
                return false;
            }
        });
}

// On every hide the account and vaccination lists are released and the bar's dates return to the
// board's day, when a valid one is supplied.
void TraporGunF::hideEvent(QHideEvent *olay)
{
    // The account and vaccination lists are let go; both dates go back to the board's day.
    m_rapor->hesapVeAsiKapat();
    // With no supplier set, or an invalid date from it, the bar keeps its dates.
    if (m_panoTarihi) {
        const QDate d = m_panoTarihi();
        if (d.isValid())
            cubuk()->setGun(d);
    }
    // Redraws so titles and counters match the released lists before the base class handles the
    // event.
    gosterge();
    TarihAraligiPenceresi::hideEvent(olay);
}

} // namespace pedivo::reports
