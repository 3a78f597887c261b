/*
 * Builds the reporting window in code: a conditions box, the receivables list bound to the
 * AlacakRaporu model, a one-row grand-totals table and four read-only total boxes. `raporla` is
 * the single path that reads the widgets into an AlacakKosulu, runs the model, refreshes both
 * totals displays and moves to the last row. Showing, re-running, deleting and change notices all
 * end in it. A deletion goes through HesapDeposu after two confirmations, and the report is run
 * again whatever the outcome. Callbacks set from outside receive the conditions of "Yeniden
 * Raporla" and refresh the doctor lists on "OK".
 */
#include "reports/ui/traporf.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>

namespace pedivo::reports {

// The model is parented to the window and freed with it; `m_depo` gets the same connection and the
// notifier.
TraporF::TraporF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                 data::Bildirici &bildirici, QWidget *parent)
    : QMainWindow(parent), m_oturum(oturum), m_mesajlar(mesajlar), m_depo(db, bildirici),
      m_rapor(new AlacakRaporu(db, this))
{
    setObjectName(QStringLiteral("TraporF"));
    setWindowTitle(tr("Vexalo Pedivo - Raporlama"));
    // Sets the locale inherited by the child widgets, including the date edits.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(1200, 720);

    auto *merkez = new QWidget(this);
    auto *v = new QVBoxLayout(merkez);
    v->setContentsMargins(6, 4, 6, 2);

    auto *kosullar = new QGroupBox(tr("Rapor Koşulları"), merkez);
    auto *g = new QGridLayout(kosullar);
    // The helpers create children of the group box, which owns and frees them.
    auto tarih = [kosullar](const QString &ad, QDate d) {
        auto *t = new QDateEdit(d, kosullar);
        t->setObjectName(ad);
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setCalendarPopup(true);
        return t;
    };
    auto tik = [kosullar](const QString &metin, const QString &ad) {
        auto *c = new QCheckBox(metin, kosullar);
        c->setObjectName(ad);
        return c;
    };
    auto dugme = [kosullar](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, kosullar);
        b->setObjectName(ad);
        return b;
    };
    // The default range is the last 30 days; `raporla` uses the dates only while `tarihEvetCheck`
    // is ticked.
    ilkTarihPicker = tarih(QStringLiteral("ilkTarihPicker"), QDate::currentDate().addDays(-30));
    sonTarihPicker = tarih(QStringLiteral("sonTarihPicker"), QDate::currentDate());
    tarihEvetCheck = tik(tr("Evet"), QStringLiteral("tarihEvetCheck"));
    protokolNoEdit = new QLineEdit(kosullar);
    protokolNoEdit->setObjectName(QStringLiteral("protokolNoEdit"));
    protokolNoEdit->setMaximumWidth(120);
    protokolEvetCheck = tik(tr("Evet"), QStringLiteral("protokolEvetCheck"));
    bakiyeliCheck = tik(tr("Sadece Bakiyesi Olanları Raporla"), QStringLiteral("bakiyeliCheck"));
    doktorFiltreCheck = tik(tr("Doktor adına göre filtrele"), QStringLiteral("doktorFiltreCheck"));
    doktorBox = new QComboBox(kosullar);
    doktorBox->setObjectName(QStringLiteral("doktorBox"));
    // Editable, so a name not in the list can be typed; `raporla` reads `currentText`.
    doktorBox->setEditable(true);
    doktorBox->setMinimumContentsLength(18);
    doktorOkBut = dugme(tr("OK"), QStringLiteral("doktorOkBut"));
    yenidenRaporlaBut = dugme(tr("Yeniden Raporla"), QStringLiteral("yenidenRaporlaBut"));
    yazdirBut = dugme(tr("Yazdır"), QStringLiteral("yazdirBut"));
    islemiSilBut = dugme(tr("İşlemi Sil"), QStringLiteral("islemiSilBut"));
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"));

    g->addWidget(new QLabel(tr("İLK Tarihi"), kosullar), 0, 0);
    g->addWidget(ilkTarihPicker, 0, 1);
    g->addWidget(new QLabel(tr("SON Tarihi"), kosullar), 0, 2);
    g->addWidget(sonTarihPicker, 0, 3);
    g->addWidget(tarihEvetCheck, 0, 4);
    g->addWidget(new QLabel(tr("Protokol No"), kosullar), 1, 0);
    g->addWidget(protokolNoEdit, 1, 1);
    g->addWidget(protokolEvetCheck, 1, 2);
    g->addWidget(bakiyeliCheck, 1, 3, 1, 2);
    g->addWidget(doktorFiltreCheck, 0, 5);
    g->addWidget(doktorBox, 0, 6);
    g->addWidget(doktorOkBut, 0, 7);
    g->addWidget(yenidenRaporlaBut, 1, 5);
    g->setColumnStretch(8, 1);
    auto *sag = new QHBoxLayout;
    sag->addWidget(yazdirBut);
    sag->addWidget(islemiSilBut);
    sag->addWidget(kapatBut);
    g->addLayout(sag, 0, 9, 2, 1);
    v->addWidget(kosullar);

    listeGrid = new QTableView(merkez);
    listeGrid->setObjectName(QStringLiteral("listeGrid"));
    listeGrid->setModel(m_rapor);
    listeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    listeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    listeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listeGrid->setAlternatingRowColors(true);
    listeGrid->verticalHeader()->setDefaultSectionSize(20);
    listeGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listeGrid->verticalHeader()->hide();
    // One width per model column. The static_assert stops the build if the column count changes
    // without a matching width.
    const int genislikler[] = {76, 60, 90, 70, 100, 90, 90, 90, 90, 120};
    static_assert(std::size(genislikler) == AlacakRaporu::SutunSayisi);
    for (int i = 0; i < AlacakRaporu::SutunSayisi; ++i)
        listeGrid->setColumnWidth(i, genislikler[i]);
    listeGrid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(listeGrid, 1);

    auto *alt = new QHBoxLayout;
    toplamGrid = new QTableView(merkez);
    toplamGrid->setObjectName(QStringLiteral("toplamGrid"));
    // One row and four columns, refilled by `toplamlariGoster`.
    m_genelModel = new QStandardItemModel(1, 4, this);
    m_genelModel->setHorizontalHeaderLabels({tr("Borçlar Toplamı"), tr("Ödemeler Toplamı"),
                                             tr("İadeler Toplamı"), tr("Kalanlar Toplamı")});
    toplamGrid->setModel(m_genelModel);
    toplamGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    toplamGrid->verticalHeader()->hide();
    toplamGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The header height plus one row of 26 pixels.
    toplamGrid->setFixedHeight(toplamGrid->horizontalHeader()->sizeHint().height() + 26);
    toplamGrid->setToolTip(tr("Bütün hesap hareketlerinin toplamları"));
    alt->addWidget(toplamGrid, 1);
    auto *kutular = new QGridLayout;
    auto toplamKutusu = [merkez](const QString &ad) {
        auto *k = new QLineEdit(merkez);
        k->setObjectName(ad);
        k->setReadOnly(true);
        k->setAlignment(Qt::AlignRight);
        k->setMinimumWidth(120);
        return k;
    };
    toplamBorcEdit = toplamKutusu(QStringLiteral("toplamBorcEdit"));
    toplamOdemeEdit = toplamKutusu(QStringLiteral("toplamOdemeEdit"));
    toplamIadeEdit = toplamKutusu(QStringLiteral("toplamIadeEdit"));
    toplamKalanEdit = toplamKutusu(QStringLiteral("toplamKalanEdit"));
    kutular->addWidget(new QLabel(tr("Toplam Borç"), merkez), 0, 0);
    kutular->addWidget(new QLabel(tr("Toplam Ödeme"), merkez), 0, 1);
    kutular->addWidget(new QLabel(tr("Toplam İade"), merkez), 0, 2);
    kutular->addWidget(new QLabel(tr("Toplam Kalan"), merkez), 0, 3);
    kutular->addWidget(toplamBorcEdit, 1, 0);
    kutular->addWidget(toplamOdemeEdit, 1, 1);
    kutular->addWidget(toplamIadeEdit, 1, 2);
    kutular->addWidget(toplamKalanEdit, 1, 3);
    alt->addLayout(kutular);
    v->addLayout(alt);
    setCentralWidget(merkez);
    auto *durum = new QLabel(durumMetni(), this);
    durum->setObjectName(QStringLiteral("durumMetni"));
    statusBar()->addWidget(durum, 1);

    connect(yenidenRaporlaBut, &QPushButton::clicked, this, &TraporF::yenidenRaporlaButClick);
    connect(islemiSilBut, &QPushButton::clicked, this, &TraporF::islemiSilButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TraporF::yazdirButClick);
    // Kapat only hides the window, so it and its conditions remain for the next `goster` or
    // `hesaptanAc`.
    connect(kapatBut, &QPushButton::clicked, this, &QWidget::hide);
    // Does nothing until the refresh callback has been set.
    connect(doktorOkBut, &QPushButton::clicked, this, [this] {
        if (m_doktorListesiniYenile)
            m_doktorListesiniYenile();
    });
    // Movements written elsewhere show up while the report is on screen.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        // A hidden window or a model that has not been run is not queried; the next `goster` runs
        // it anyway.
        if (isVisible() && m_rapor->acik() &&
            (t == data::Bildirici::Tur::CariSatir || t == data::Bildirici::Tur::Hasta ||
             t == data::Bildirici::Tur::TumVeriler))
            raporla();
    });
    // Fills the totals from the model before any run.
    toplamlariGoster();
}

TraporF::~TraporF() = default;

QString TraporF::durumMetni()
{
    return tr("Vexalo Pedivo - Hasta hesapları ve tahsilat raporu");
}

// `clear` empties the edit text, so the current text is saved and put back; a typed name not in
// the new list survives.
void TraporF::doktorlariDoldur(const QStringList &doktorlar)
{
    const QString secili = doktorBox->currentText();
    doktorBox->clear();
    doktorBox->addItems(doktorlar);
    doktorBox->setEditText(secili);
}

// Only unticks the box; the report is not run again.
void TraporF::doktorFiltresiniKaldir()
{
    doktorFiltreCheck->setChecked(false);
}

// An empty number keeps the text already in the edit, but "Evet" is still ticked, so that text
// filters. The dates apply only if `tarihEvetCheck` is already ticked.
void TraporF::hesaptanAc(QDate ilk, QDate son, const QString &protokolNo)
{
    ilkTarihPicker->setDate(ilk);
    sonTarihPicker->setDate(son);
    if (!protokolNo.isEmpty())
        protokolNoEdit->setText(protokolNo);
    protokolEvetCheck->setChecked(true);
    goster();
}

// Maximizes only a hidden window, so a visible one keeps its size; the report is always run again.
void TraporF::goster()
{
    if (!isVisible())
        showMaximized();
    raise();
    activateWindow();
    raporla();
}

bool TraporF::raporla()
{
    AlacakKosulu k;
    // A ticked "Evet" sets the number even when the trimmed text is empty.
    if (protokolEvetCheck->isChecked())
        k.protokolNo = protokolNoEdit->text().trimmed();
    if (tarihEvetCheck->isChecked())
        k.tarih = accounts::TarihAraligi{ilkTarihPicker->date(), sonTarihPicker->date()};
    k.sadeceBakiyeli = bakiyeliCheck->isChecked();
    // The doctor filter needs both the tick and a non-empty name.
    if (doktorFiltreCheck->isChecked() && !doktorBox->currentText().isEmpty())
        k.doktor = doktorBox->currentText();
    bool tamam = true;
    try {
        m_rapor->calistir(k);
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        tamam = false;
    }
    toplamlariGoster();
    // The list stands on its last row.
    if (m_rapor->rowCount() > 0) {
        listeGrid->selectRow(m_rapor->rowCount() - 1);
        listeGrid->scrollToBottom();
    }
    return tamam;
}

void TraporF::toplamlariGoster()
{
    // `t` covers the listed rows, `g` the whole table; `kalan()` is derived by HesapToplami.
    const HesapToplami &t = m_rapor->toplam();
    toplamBorcEdit->setText(t.islemBorcu.metin());
    toplamOdemeEdit->setText(t.odeme.metin());
    toplamIadeEdit->setText(t.iade.metin());
    toplamKalanEdit->setText(t.kalan().metin());
    const HesapToplami &g = m_rapor->genelToplam();
    const QString metinler[] = {g.islemBorcu.metin(), g.odeme.metin(), g.iade.metin(),
                                g.kalan().metin()};
    // setItem replaces and deletes each cell's previous item.
    for (int i = 0; i < 4; ++i) {
        auto *h = new QStandardItem(metinler[i]);
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_genelModel->setItem(0, i, h);
    }
}

void TraporF::yenidenRaporlaButClick()
{
    // The dates' order is checked only while the date filter is on. A reversed range shows a
    // warning, hands nothing on and runs nothing.
    if (tarihEvetCheck->isChecked() && sonTarihPicker->date() < ilkTarihPicker->date()) {
        m_mesajlar.uyari(tr("SON Tarihi İLK Tarihi'nden önce olamaz!"));
        return;
    }
    // The dates and the protocol tick are handed on before the run, even when the date filter is
    // off.
    if (m_kosulDevri)
        m_kosulDevri(ilkTarihPicker->date(), sonTarihPicker->date(),
                     protokolEvetCheck->isChecked());
    raporla();
}

void TraporF::islemiSilButClick()
{
    const QModelIndex i = listeGrid->currentIndex();
    // Deletion needs a current row in a non-empty list.
    if (m_rapor->rowCount() == 0 || !i.isValid())
        return;
    // The key is read before the dialogs, from the row selected at the click.
    const int kid = m_rapor->kid(i.row());
    using common::Dugmeler;
    using common::Simge;
    if (m_mesajlar.sor(tr("Seçili kaydı silmek istediğinize eminmisiniz?"), Dugmeler::EvetHayir,
                       Simge::Yok) != common::Cevap::Evet)
        return;
    // The second question asks whether to stop, so only "Hayır" goes on.
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?"),
                       Dugmeler::EvetHayir, Simge::Yok) != common::Cevap::Hayir)
        return;
    // The deletion runs through `data::dene` with the window's message sink.
    data::dene(m_mesajlar, [&] {
        auto sonuc = m_depo.hareketSil(kid);
        using D = accounts::HesapDeposu::Silme::Durum;
        // EsYok asks again with the repository's message, and "Evet" repeats the deletion with the
        // second argument true. EsBelirsiz only warns.
        if (sonuc.durum == D::EsYok) {
            if (m_mesajlar.sor(sonuc.mesaj, Dugmeler::EvetHayir, Simge::Yok) == common::Cevap::Evet)
                sonuc = m_depo.hareketSil(kid, true);
        } else if (sonuc.durum == D::EsBelirsiz) {
            m_mesajlar.uyari(sonuc.mesaj);
        } else if (sonuc.durum == D::Silindi && !sonuc.mesaj.isEmpty()) {
            m_mesajlar.bilgi(sonuc.mesaj); // a refund's cash movement stays
        }
    });
    // A movement already gone deletes nothing; the report is run again either way.
    raporla();
}

// The print preview gets the report built with the session user's company name, phone, address and
// user name.
void TraporF::yazdirButClick()
{
    const auto &k = m_oturum.kullanici();
    auto *o = new common::RaporOnizleme(
        m_rapor->rapor({k.firmaadi, k.firmatel, k.firmaadres, k.kullanici}), m_mesajlar, this);
    o->setObjectName(QStringLiteral("raporOnizleme"));
    // The preview frees itself when closed; `open` shows it modal to this window.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

} // namespace pedivo::reports
