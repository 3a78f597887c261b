/*
 * Drives the cash book window, which only shows and forwards what KasaDefteri holds. KasaDefteri's
 * degisti signal rebuilds both grids, the headings and the balance labels through goster. User
 * actions, such as choosing a day, a method or a date, or pressing refresh or delete, go back to
 * KasaDefteri, which then sends degisti again. New and changed movements are handed to the TkasaBF
 * set by setPencereler, and documents to TresimkasaF. Range reports go to TikitarihF, while daily
 * reports are previewed here. While goster rebuilds the grids, m_gosteriliyor stops the grids' own
 * cursor signals from sending more selections back.
 */
#include "cash/ui/tkasarf.h"

#include "cash/kasadefteri.h"
#include "cash/kasaraporlari.h"
#include "cash/odemesekilleri.h"
#include "cash/ui/tikitarihf.h"
#include "cash/ui/tkasabf.h"
#include "cash/ui/tresimkasaf.h"
#include "common/oturum.h"
#include "common/para.h"
#include "common/tarih.h"
#include "common/ui/raporonizleme.h"
#include "common/ui/tyardimf.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pedivo::cash {

namespace {

// Amounts as every money window shows them: "#,##0.00", so that nothing reads ",00".
QString tutarMetni(Tutar t)
{
    return t.metin();
}

// Builds the bold, right-aligned, framed label used for every balance figure.
QLabel *degerEtiketi(QWidget *ebeveyn, const QString &ad)
{
    auto *l = new QLabel(ebeveyn);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    l->setFrameShape(QFrame::StyledPanel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TkasaRF::TkasaRF(KasaDefteri &defter, common::Oturum &oturum, QWidget *parent)
    : QMainWindow(parent), m_defter(defter), m_oturum(oturum)
{
    setObjectName(QStringLiteral("TkasaRF"));
    setWindowTitle(tr("Vexalo Pedivo - Günlük Kasa Takip"));
    auto *merkez = new QWidget(this);
    setCentralWidget(merkez);
    auto *v = new QVBoxLayout(merkez);

    // The buttons are parented to the central widget; the lambda only saves repeating the object
    // name.
    auto dugme = [merkez](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, merkez);
        b->setObjectName(ad);
        return b;
    };

    // Header.
    auto *ust = new QHBoxLayout;
    auto *cinsKutusu = new QVBoxLayout;
    cinsKutusu->addWidget(new QLabel(tr("Kasa İşlem Cinsi"), merkez));
    dovizBox = new QComboBox(merkez);
    dovizBox->setObjectName(QStringLiteral("dovizBox"));
    dovizBox->setMinimumContentsLength(8);
    cinsKutusu->addWidget(dovizBox);
    ust->addLayout(cinsKutusu);
    tarihLabel = new QLabel(merkez);
    tarihLabel->setObjectName(QStringLiteral("tarihLabel"));
    QFont kalin = tarihLabel->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.3);
    tarihLabel->setFont(kalin);
    ust->addWidget(tarihLabel, 1);
    tarihEdit = new QDateEdit(QDate::currentDate(), merkez);
    tarihEdit->setObjectName(QStringLiteral("tarihEdit"));
    tarihEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarihEdit->setCalendarPopup(true);
    ust->addWidget(tarihEdit);
    gitBut = dugme(tr("GİT"), QStringLiteral("gitBut"));
    ust->addWidget(gitBut);
    raporGroup = new QGroupBox(tr("Raporlama Seçenekleri"), merkez);
    raporGroup->setObjectName(QStringLiteral("raporGroup"));
    auto *rg = new QGridLayout(raporGroup);
    m_raporlar = new QButtonGroup(this);
    const QStringList secenekler{tr("Günlük Kasa Raporu"),    tr("Günlük Kasa Detay"),
                                 tr("İki Tarih Arası Rapor"), tr("İki Tarih Detay Raporu"),
                                 tr("İşlem Türü Raporu"),     tr("Gün Toplamları Raporu")};
    // The radio buttons are laid out two per row, with ids equal to their position. For example, i
    // = 3 gives row 1, column 1 and id 3, which is Rapor::IkiTarihDetay.
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *r = new QRadioButton(secenekler.at(i), raporGroup);
        r->setObjectName(QStringLiteral("raporSecenegi%1").arg(i));
        m_raporlar->addButton(r, i);
        rg->addWidget(r, i / 2, i % 2);
    }
    // One button is checked from the start and the group is exclusive, so checkedId in
    // yazdirButClick always names a Rapor.
    m_raporlar->button(0)->setChecked(true);
    ust->addWidget(raporGroup);
    auto *ustDugmeler = new QVBoxLayout;
    yazdirBut = dugme(tr("YAZDIR"), QStringLiteral("yazdirBut"));
    kapatBut = dugme(tr("KAPAT"), QStringLiteral("kapatBut"));
    ustDugmeler->addWidget(yazdirBut);
    ustDugmeler->addWidget(kapatBut);
    ust->addLayout(ustDugmeler);
    v->addLayout(ust);

    // Days on the left, the day's movements on the right.
    auto *orta = new QHBoxLayout;
    gunGrid = new QTableWidget(0, 1, merkez);
    gunGrid->setObjectName(QStringLiteral("gunGrid"));
    gunGrid->setHorizontalHeaderLabels({tr("Kasa Tarihi")});
    gunGrid->setColumnWidth(0, 110);
    gunGrid->horizontalHeader()->setStretchLastSection(true);
    gunGrid->verticalHeader()->hide();
    gunGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gunGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    gunGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    gunGrid->setFixedWidth(140);
    orta->addWidget(gunGrid);

    auto *sag = new QVBoxLayout;
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(new QLabel(tr("GÜN BAŞI KASA MEVCUDU"), merkez));
    gunBasiLabel = degerEtiketi(merkez, QStringLiteral("gunBasiLabel"));
    dugmeler->addWidget(gunBasiLabel);
    dugmeler->addStretch(1);
    yeniKasaBut = dugme(tr("YENİ KASA"), QStringLiteral("yeniKasaBut"));
    degistirBut = dugme(tr("KAYDI DEĞİŞTİR"), QStringLiteral("degistirBut"));
    silBut = dugme(tr("KAYDI SİL"), QStringLiteral("silBut"));
    belgeBut = dugme(tr("BELGE EKLE"), QStringLiteral("belgeBut"));
    for (QPushButton *b : {yeniKasaBut, degistirBut, silBut, belgeBut})
        dugmeler->addWidget(b);
    sag->addLayout(dugmeler);

    kasaGrid = new QTableWidget(0, 5, merkez);
    kasaGrid->setObjectName(QStringLiteral("kasaGrid"));
    kasaGrid->setHorizontalHeaderLabels(
        {tr("Açıklama"), tr("İşlem C."), tr("Giren Para"), tr("Çıkan Para"), tr("İşlem Türü")});
    kasaGrid->setColumnWidth(0, 350);
    kasaGrid->setColumnWidth(1, 70);
    kasaGrid->setColumnWidth(2, 110);
    kasaGrid->setColumnWidth(3, 110);
    kasaGrid->horizontalHeader()->setStretchLastSection(true);
    kasaGrid->verticalHeader()->hide();
    kasaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kasaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    kasaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    kasaGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action belongs to kasaGrid and appears in its context menu. With
    // WidgetWithChildrenShortcut, Insert, Shift+Insert and Delete act only while the grid has
    // focus, so Delete typed elsewhere does not delete a movement.
    const auto eylem = [this](const QString &metin, const QString &ad, const QKeySequence &tus,
                              void (TkasaRF::*islev)()) {
        auto *a = new QAction(metin, kasaGrid);
        a->setObjectName(ad);
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        kasaGrid->addAction(a);
        connect(a, &QAction::triggered, this, islev);
    };
    eylem(tr("Para Giriş Çıkışı Yap"), QStringLiteral("paraGirisCikisiItem"),
          QKeySequence(Qt::Key_Insert), &TkasaRF::yeniKasaButClick);
    eylem(tr("Kaydı Düzelt"), QStringLiteral("kaydiDuzeltItem"),
          QKeySequence(Qt::SHIFT | Qt::Key_Insert), &TkasaRF::degistirButClick);
    eylem(tr("Kaydı Sil"), QStringLiteral("kaydiSilItem"), QKeySequence(Qt::Key_Delete),
          &TkasaRF::silButClick);
    eylem(tr("Evraklarına Bak/Ekle"), QStringLiteral("evraklarItem"), QKeySequence(),
          &TkasaRF::belgeButClick);
    sag->addWidget(kasaGrid, 1);
    orta->addLayout(sag, 1);
    v->addLayout(orta, 1);

    // Bottom: the day's totals.
    auto *alt = new QGridLayout;
    gunToplamLabel = new QLabel(merkez);
    gunToplamLabel->setObjectName(QStringLiteral("gunToplamLabel"));
    gunToplamLabel->setFont(kalin);
    alt->addWidget(gunToplamLabel, 0, 0, 2, 1);
    alt->addWidget(new QLabel(tr("GİREN PARA"), merkez), 0, 1, Qt::AlignCenter);
    alt->addWidget(new QLabel(tr("ÇIKAN PARA"), merkez), 0, 2, Qt::AlignCenter);
    alt->addWidget(new QLabel(tr("GÜN BAKİYE"), merkez), 0, 3, Qt::AlignCenter);
    alt->addWidget(new QLabel(tr("GÜN SONU KASA MEVCUDU"), merkez), 0, 4, Qt::AlignCenter);
    girenLabel = degerEtiketi(merkez, QStringLiteral("girenLabel"));
    cikanLabel = degerEtiketi(merkez, QStringLiteral("cikanLabel"));
    bakiyeLabel = degerEtiketi(merkez, QStringLiteral("bakiyeLabel"));
    gunSonuLabel = degerEtiketi(merkez, QStringLiteral("gunSonuLabel"));
    alt->addWidget(girenLabel, 1, 1);
    alt->addWidget(cikanLabel, 1, 2);
    alt->addWidget(bakiyeLabel, 1, 3);
    alt->addWidget(gunSonuLabel, 1, 4);
    guncelleBut = dugme(tr("BİLGİLERİ GÜNCELLE"), QStringLiteral("guncelleBut"));
    yardimBut = new QPushButton(merkez);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    alt->addWidget(guncelleBut, 0, 5, 2, 1);
    alt->addWidget(yardimBut, 0, 6, 2, 1);
    alt->setColumnStretch(0, 1);
    v->addLayout(alt);
    resize(1100, 650);

    // activated fires only on a user choice, so programmatic changes to the box do not reach
    // turSec. odemeSekliAyarla therefore calls turSec itself.
    connect(dovizBox, &QComboBox::activated, this,
            [this](int) { m_defter.turSec(dovizBox->currentText()); });
    // cellClicked selects the day again even when the clicked row is already current.
    // currentCellChanged covers keyboard moves.
    connect(gunGrid, &QTableWidget::cellClicked, this, [this](int r, int) { gunSec(r); });
    connect(gunGrid, &QTableWidget::currentCellChanged, this, [this](int r, int, int onceki, int) {
        // A column change within the same row is ignored, and so are cursor moves made by goster
        // while it fills the grid.
        if (!m_gosteriliyor && r != onceki)
            gunSec(r);
    });
    connect(gitBut, &QPushButton::clicked, this, &TkasaRF::gitButClick);
    connect(yeniKasaBut, &QPushButton::clicked, this, &TkasaRF::yeniKasaButClick);
    connect(degistirBut, &QPushButton::clicked, this, &TkasaRF::degistirButClick);
    connect(silBut, &QPushButton::clicked, this, &TkasaRF::silButClick);
    connect(belgeBut, &QPushButton::clicked, this, &TkasaRF::belgeButClick);
    connect(guncelleBut, &QPushButton::clicked, this, &TkasaRF::guncelleButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TkasaRF::yazdirButClick);
    // KAPAT only hides the window; the object and its state remain for the next Ac.
    connect(kapatBut, &QPushButton::clicked, this, &QWidget::hide);
    connect(kasaGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { degistirButClick(); });
    connect(kasaGrid, &QTableWidget::currentCellChanged, this, [this](int r, int, int onceki, int) {
        if (!m_gosteriliyor && r != onceki)
            evragiIzle();
    });
    connect(yardimBut, &QPushButton::clicked, this, [this] {
        if (m_yardim)
            m_yardim->goster(QStringLiteral("ykasa"));
    });
    // Every change in the book redraws the window, and a change of year rewrites the title.
    connect(&m_defter, &KasaDefteri::degisti, this, &TkasaRF::goster);
    connect(&m_defter, &KasaDefteri::yilDegisti, this, &TkasaRF::basligiYaz);
    // Setting the built-in methods also selects the first one in the book, before the first
    // goster.
    odemeSekliAyarla(OdemeSekilleri::yerlesik());
    goster();
}

void TkasaRF::basligiYaz(int yil)
{
    // The title is replaced with the open book's year.
    setWindowTitle(tr("Vexalo Pedivo - Kasa Yılı: %1").arg(yil));
}

void TkasaRF::odemeSekliAyarla(const QStringList &yontemler)
{
    dovizBox->clear();
    dovizBox->addItems(yontemler);
    // The entry from OdemeSekilleri::hepsi() is always added after the given methods, so the box
    // is never empty.
    dovizBox->addItem(OdemeSekilleri::hepsi());
    dovizBox->setCurrentIndex(0);
    // A programmatic change does not emit activated, so the book is told about the new choice
    // directly.
    m_defter.turSec(dovizBox->currentText());
}

void TkasaRF::Ac()
{
    // The date box is reset to today, and the book is opened and shown whatever ac returns.
    tarihEdit->setDate(m_defter.bugun());
    m_defter.ac();
    show();
    raise();
    activateWindow();
}

void TkasaRF::goster()
{
    // Setting current cells below emits currentCellChanged. The flag keeps those handlers from
    // calling gunSec or evragiIzle while the rebuild is in progress.
    m_gosteriliyor = true;
    const QList<QDate> &gunler = m_defter.gunler();
    gunGrid->setRowCount(int(gunler.size()));
    int secili = -1;
    for (int i = 0; i < gunler.size(); ++i) {
        auto *h = new QTableWidgetItem(common::tarihMetni(gunler.at(i)));
        h->setTextAlignment(Qt::AlignCenter);
        gunGrid->setItem(i, 0, h);
        // If the book's selected day is not in the list, secili stays -1 and the day grid's cursor
        // is left alone.
        if (gunler.at(i) == m_defter.seciliGun())
            secili = i;
    }
    if (secili >= 0)
        gunGrid->setCurrentCell(secili, 0);

    // The movement row is remembered so that a redraw keeps the cursor near where it was.
    const int eskiSatir = kasaGrid->currentRow();
    const QList<KasaHareketi> &hareketler = m_defter.hareketler();
    kasaGrid->setRowCount(int(hareketler.size()));
    for (int i = 0; i < hareketler.size(); ++i) {
        const KasaHareketi &h = hareketler.at(i);
        const QStringList metinler{h.aciklama, h.cinsi,
                                   h.borc.sifir() ? QString() : tutarMetni(h.borc),
                                   h.alacak.sifir() ? QString() : tutarMetni(h.alacak), h.neden};
        for (int s = 0; s < metinler.size(); ++s) {
            auto *o = new QTableWidgetItem(metinler.at(s));
            if (s == 2 || s == 3)
                o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Money out on light blue in dark blue; money in in orange.
            if (h.borc.sifir()) {
                o->setBackground(QColor(223, 235, 255));
                o->setForeground(QColor(12, 47, 111));
            } else {
                o->setForeground(QColor(230, 98, 19));
            }
            kasaGrid->setItem(i, s, o);
        }
    }
    if (!hareketler.isEmpty())
        kasaGrid->setCurrentCell(qBound(0, eskiSatir, int(hareketler.size()) - 1), 0);

    const QDate gun = m_defter.seciliGun();
    // With no valid selected day, only the fixed part of the heading is shown.
    tarihLabel->setText((gun.isValid() ? common::tarihMetni(gun) : QString()) +
                        tr(" TARİHLİ KASA HAREKETLERİ"));
    gunToplamLabel->setText(
        (gun.isValid() ? common::tarihMetni(gun) + QLatin1Char(' ') : QString()) +
        tr("GÜNE AİT KASA\nTOPLAMLARI"));
    // Day start shows the balance of the book's gunBasi, and the day's in, out and balance come
    // from gunIci. Day end is shown as the book's gunSonu.
    gunBasiLabel->setText(tutarMetni(m_defter.gunBasi().bakiye()));
    girenLabel->setText(tutarMetni(m_defter.gunIci().borc));
    cikanLabel->setText(tutarMetni(m_defter.gunIci().alacak));
    bakiyeLabel->setText(tutarMetni(m_defter.gunIci().bakiye()));
    gunSonuLabel->setText(tutarMetni(m_defter.gunSonu()));
    // Change, delete and document are enabled only while a movement is under the cursor.
    const bool hareketVar = seciliHareket() != nullptr;
    degistirBut->setEnabled(hareketVar);
    silBut->setEnabled(hareketVar);
    belgeBut->setEnabled(hareketVar);
    m_gosteriliyor = false;
    // Called once, after the flag is cleared, so the document window follows the final cursor row.
    evragiIzle();
}

void TkasaRF::evragiIzle()
{
    // Nothing happens when no document window has been set.
    if (m_evrak)
        m_evrak->hareketiIzle(seciliHareket());
}

const KasaHareketi *TkasaRF::seciliHareket() const
{
    const int r = kasaGrid->currentRow();
    // The returned pointer points into the book's list, so it is valid only until that list
    // changes.
    if (r < 0 || r >= m_defter.hareketler().size())
        return nullptr;
    return &m_defter.hareketler().at(r);
}

void TkasaRF::gunSec(int satir)
{
    // Rows outside the book's day list are ignored, including -1 when no row is current.
    if (satir < 0 || satir >= m_defter.gunler().size())
        return;
    m_defter.gunSec(m_defter.gunler().at(satir));
}

void TkasaRF::hareketSec(int satir)
{
    kasaGrid->setCurrentCell(satir, 0);
}

void TkasaRF::raporSec(Rapor r)
{
    // Works because the radio button ids match the enum's order.
    m_raporlar->button(int(r))->setChecked(true);
}

void TkasaRF::gitButClick()
{
    m_defter.git(tarihEdit->date());
}

// Nothing happens until setPencereler has supplied an entry window.
void TkasaRF::yeniKasaButClick()
{
    if (!m_giris)
        return;
    // A kasaYili of 0 opens the book first, and a failed open stops here.
    if (m_defter.kasaYili() == 0 && !m_defter.ac())
        return;
    // The new movement takes the selected day, or the book's today when no day is selected. It
    // also takes the method currently chosen in the book.
    const QDate gun = m_defter.seciliGun().isValid() ? m_defter.seciliGun() : m_defter.bugun();
    m_giris->yeniKasa(gun, m_defter.tur());
}

void TkasaRF::degistirButClick()
{
    if (const KasaHareketi *h = seciliHareket(); h && m_giris)
        m_giris->kaydiDegistir(*h);
}

void TkasaRF::silButClick()
{
    // A copy is passed, so the argument does not point into the list that the deletion works on.
    if (const KasaHareketi *h = seciliHareket())
        m_defter.sil(KasaHareketi(*h));
}

void TkasaRF::belgeButClick()
{
    // Documents open only for a movement whose nid is at least 1, and only when a document window
    // is set.
    if (const KasaHareketi *h = seciliHareket(); h && h->nid >= 1 && m_evrak)
        m_evrak->ac(*h);
}

void TkasaRF::guncelleButClick()
{
    m_defter.yenile();
}

void TkasaRF::yazdirButClick()
{
    // Ids 0 and 1 are the daily reports, which are built and previewed directly. The header comes
    // from the session user's firm fields.
    const auto r = Rapor(m_raporlar->checkedId());
    if (r == Rapor::GunlukKasa || r == Rapor::GunlukKasaDetay) {
        const common::Kullanici &k = m_oturum.kullanici();
        const common::RaporBasligi firma{k.firmaadi, k.firmatel, k.firmaadres, k.kullanici};
        auto *o = new common::RaporOnizleme(
            KasaRaporlari::gunluk(m_defter, firma, r == Rapor::GunlukKasaDetay),
            m_defter.mesajlar(), this);
        o->setObjectName(QStringLiteral("gunlukKasaOnizleme"));
        // The preview deletes itself when closed, so each YAZDIR creates a fresh one.
        o->setAttribute(Qt::WA_DeleteOnClose);
        o->open();
        return;
    }
    // Maps the other four choices onto report types by subtracting 2. For example,
    // Rapor::IslemTuru (4) gives turler[2], which is Tur::IslemTuru.
    static const KasaRaporlari::Tur turler[] = {
        KasaRaporlari::Tur::IkiTarihArasi, KasaRaporlari::Tur::IkiTarihDetay,
        KasaRaporlari::Tur::IslemTuru, KasaRaporlari::Tur::GunToplamlari};
    if (m_aralik)
        m_aralik->ac(KasaRaporlari::raporAdi(turler[int(r) - 2]));
}

} // namespace pedivo::cash
