/*
 * Builds the test entry window for one examination: a header with the date, the child and the age
 * and sex, a grid of test rows edited through TetkikIslemi, and a memo with the detail of the
 * current row. The memo follows the model on reset, on row removal, when the current row changes
 * and on geriDonuldu. Typing in the memo writes back through setDetay, and m_detayYaziliyor keeps
 * the window's own writes from looping back. The catalogue opens through a callback set by
 * setKatalogAc, and catalogue changes announced by the Bildirici reload the type names while the
 * window is visible.
 */
#include "lab/ui/ttetkikgirisf.h"

#include "common/tarih.h"
#include "data/bildirici.h"
#include "exam/ui/izgaragorunumu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::lab {

TtetkikgirisF::TtetkikgirisF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                             data::Bildirici &bildirici, QWidget *parent)
    : exam::SatirPenceresi(oturum, mesajlar, parent), m_islem(db, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TtetkikgirisF"));
    setWindowTitle(tr("Vexalo Pedivo - Tetkik Girişi"));
    resize(1000, 600);

    auto *v = new QVBoxLayout(this);
    // Header: the examination and the child.
    auto *ust = new QHBoxLayout;
    auto *baslik = new QFrame(this);
    baslik->setObjectName(QStringLiteral("tetkikBasligi"));
    baslik->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(baslik);
    const auto etiket = [baslik](const QString &metin) {
        auto *l = new QLabel(metin, baslik);
        return l;
    };
    // Value labels are bold, selectable with the mouse and named, unlike the plain caption labels.
    const auto deger = [baslik](const QString &ad) {
        auto *l = new QLabel(baslik);
        l->setObjectName(ad);
        l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    tarihLabel = deger(QStringLiteral("tarihLabel"));
    hastaLabel = deger(QStringLiteral("hastaLabel"));
    yasLabel = deger(QStringLiteral("yasLabel"));
    g->addWidget(etiket(tr("Muayene Tarih ve Saati")), 0, 0);
    g->addWidget(tarihLabel, 0, 1);
    g->addWidget(etiket(tr("Adı Soyadı")), 1, 0);
    g->addWidget(hastaLabel, 1, 1);
    g->addWidget(etiket(tr("Yaşı, Cinsiyeti")), 2, 0);
    g->addWidget(yasLabel, 2, 1);
    g->setColumnStretch(1, 1);
    ust->addWidget(baslik, 1);

    auto *panel = new QGroupBox(tr("Tetkikleri"), this);
    panel->setObjectName(QStringLiteral("tetkikleriPaneli"));
    auto *pv = new QHBoxLayout(panel);
    const auto dugme = [](QWidget *ebeveyn, QBoxLayout *yer, const QString &metin,
                          const QString &ad) {
        auto *b = new QPushButton(metin, ebeveyn);
        b->setObjectName(ad);
        yer->addWidget(b);
        return b;
    };
    // The buttons come in pairs with one handler each: "Giriş" and "Yeni Tetkik Ekle" add a row,
    // both "Yazdır" print, and "Tetkik Türü" and "Yeni Tetkik Türü Ekle" open the catalogue.
    girisBut = dugme(panel, pv, tr("Giriş"), QStringLiteral("girisBut"));
    yazdir1But = dugme(panel, pv, tr("Yazdır"), QStringLiteral("yazdir1But"));
    tetkikTuruBut = dugme(panel, pv, tr("Tetkik Türü"), QStringLiteral("tetkikTuruBut"));
    ust->addWidget(panel);
    v->addLayout(ust);

    auto *cubuk = new QFrame(this);
    cubuk->setObjectName(QStringLiteral("tetkikCubugu"));
    auto *ch = new QHBoxLayout(cubuk);
    ch->setContentsMargins(0, 0, 0, 0);
    saklaBut = dugme(cubuk, ch, tr("Sakla"), QStringLiteral("saklaBut"));
    yeniTetkikEkleBut =
        dugme(cubuk, ch, tr("Yeni Tetkik Ekle"), QStringLiteral("yeniTetkikEkleBut"));
    giristenVazgecBut =
        dugme(cubuk, ch, tr("Girişten Vazgeç"), QStringLiteral("giristenVazgecBut"));
    satirSilBut = dugme(cubuk, ch, tr("Satır Sil"), QStringLiteral("satirSilBut"));
    yazdirBut = dugme(cubuk, ch, tr("Yazdır"), QStringLiteral("yazdirBut"));
    yeniTetkikTuruEkleBut =
        dugme(cubuk, ch, tr("Yeni Tetkik Türü Ekle"), QStringLiteral("yeniTetkikTuruEkleBut"));
    ch->addStretch(1);
    kapatBut = dugme(cubuk, ch, tr("Kapat"), QStringLiteral("kapatBut"));
    v->addWidget(cubuk);

    tetkikGrid =
        izgaraKur(m_islem, QStringLiteral("tetkikGrid"), QStringLiteral("laboratuarOnizleme"));
    tetkikGrid->setUzunluk(&TetkikIslemi::uzunluk);
    // Only the Tur column gets a choice list, the catalogue's type names; every other column gets
    // an empty list.
    tetkikGrid->setSecenekler([this](int sutun) {
        return sutun == TetkikIslemi::Tur ? m_islem.turAdlari() : QStringList();
    });
    tetkikGrid->setColumnWidth(TetkikIslemi::Tur, 120);
    tetkikGrid->setColumnWidth(TetkikIslemi::Alt, 80);
    tetkikGrid->setColumnWidth(TetkikIslemi::Ust, 80);
    tetkikGrid->setColumnWidth(TetkikIslemi::Birim, 70);
    tetkikGrid->setColumnWidth(TetkikIslemi::Sonuc, 140);
    tetkikGrid->setColumnWidth(TetkikIslemi::Isaret, 40);
    tetkikGrid->setColumnWidth(TetkikIslemi::Aciklama, 300);
    tetkikGrid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(tetkikGrid, 3);

    auto *detayBaslik = new QLabel(
        tr("      Tetkik Detay Bilgi Girişi (Tetkik Alanındaki Tetkik Türüne Göre)"), this);
    detayBaslik->setObjectName(QStringLiteral("detayBaslik"));
    v->addWidget(detayBaslik);
    detayMemo = new QPlainTextEdit(this);
    detayMemo->setObjectName(QStringLiteral("detayMemo"));
    detayMemo->setMaximumHeight(110);
    v->addWidget(detayMemo, 1);

    connect(girisBut, &QPushButton::clicked, this, &TtetkikgirisF::yeniTetkikEkleButClick);
    connect(yeniTetkikEkleBut, &QPushButton::clicked, this, &TtetkikgirisF::yeniTetkikEkleButClick);
    connect(yazdir1But, &QPushButton::clicked, this, &TtetkikgirisF::yazdirButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TtetkikgirisF::yazdirButClick);
    connect(tetkikTuruBut, &QPushButton::clicked, this, &TtetkikgirisF::yeniTetkikTuruEkleButClick);
    connect(yeniTetkikTuruEkleBut, &QPushButton::clicked, this,
            &TtetkikgirisF::yeniTetkikTuruEkleButClick);
    connect(saklaBut, &QPushButton::clicked, this, &TtetkikgirisF::saklaButClick);
    connect(giristenVazgecBut, &QPushButton::clicked, this, &TtetkikgirisF::giristenVazgecButClick);
    connect(satirSilBut, &QPushButton::clicked, this, &TtetkikgirisF::satirSilButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TtetkikgirisF::kapatButClick);

    connect(&m_islem, &TetkikIslemi::duzenlenebilirDegisti, this,
            &TtetkikgirisF::duzenlenebilirligiGoster);
    connect(&m_islem, &QAbstractItemModel::modelReset, this, &TtetkikgirisF::detayGoster);
    connect(&m_islem, &QAbstractItemModel::rowsRemoved, this, &TtetkikgirisF::detayGoster);
    connect(tetkikGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TtetkikgirisF::detayGoster);
    connect(tetkikGrid, &exam::IzgaraGorunumu::geriDonuldu, this, &TtetkikgirisF::detayGoster);
    // Edits made by the window itself are skipped through the flag. When the model refuses the
    // text, the memo is reset to the model's detail.
    connect(detayMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_detayYaziliyor)
            return;
        const QModelIndex i = tetkikGrid->currentIndex();
        if (i.isValid() && !m_islem.setDetay(i.row(), detayMemo->toPlainText()))
            detayGoster();
    });
    // The memo starts read-only until the model reports that rows can be edited.
    duzenlenebilirligiGoster(false);
    // The catalogue's names, normal values and bands follow its window.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur tur) {
        // Reacts only to test or whole-data changes, and only while the window is visible.
        if ((tur == data::Bildirici::Tur::Tetkik || tur == data::Bildirici::Tur::TumVeriler) &&
            isVisible())
            m_islem.turleriOku();
    });
}

void TtetkikgirisF::setKatalogAc(std::function<void()> f)
{
    // An empty function disables both catalogue buttons; a set one enables them.
    m_katalogAc = std::move(f);
    tetkikTuruBut->setEnabled(bool(m_katalogAc));
    yeniTetkikTuruEkleBut->setEnabled(bool(m_katalogAc));
}

void TtetkikgirisF::baslikGoster()
{
    const exam::BaglamBilgisi &b = m_islem.bilgi();
    // The date comes from the stored examination when there is one, otherwise from the context. An
    // unsaved context gets " (kaydedilmedi)".
    const QDateTime tarih = b.muayene ? b.muayene->tarih : m_islem.baglam().tarih;
    QString t = common::tarihSaatMetni(tarih);
    if (!m_islem.baglam().kayitli())
        t += tr(" (kaydedilmedi)");
    tarihLabel->setText(t);
    // Falls back to the patient code when no patient record is loaded.
    hastaLabel->setText(b.hasta ? b.hasta->ilkAdi + QLatin1Char(' ') + b.hasta->soyadi
                                : m_islem.baglam().hastakodu);
    QString yas = m_islem.yasAy() ? m_islem.yasMetni() : tr("doğum tarihi bilinmiyor");
    // The sex is added only when its text is not empty.
    if (const QString c = TetkikAraliklari::cinsiyetMetni(m_islem.cinsiyet()); !c.isEmpty())
        yas += QStringLiteral(", ") + c;
    yasLabel->setText(yas);
}

void TtetkikgirisF::detayGoster()
{
    const QModelIndex i = tetkikGrid->currentIndex();
    const QString metin = i.isValid() ? m_islem.detay(i.row()) : QString();
    // Same text means no write, which avoids a needless textChanged and keeps the cursor where it
    // is.
    if (detayMemo->toPlainText() == metin)
        return;
    m_detayYaziliyor = true;
    detayMemo->setPlainText(metin);
    m_detayYaziliyor = false;
}

void TtetkikgirisF::duzenlenebilirligiGoster(bool evet)
{
    detayMemo->setReadOnly(!evet);
}

void TtetkikgirisF::yeniTetkikEkleButClick()
{
    satirEkle();
}

void TtetkikgirisF::giristenVazgecButClick()
{
    // The open cell editor is closed before the rows are discarded, and the memo then shows the
    // current row's restored detail.
    tetkikGrid->duzenlemeyiBitir();
    m_islem.vazgec();
    detayGoster();
}

void TtetkikgirisF::yeniTetkikTuruEkleButClick()
{
    tetkikGrid->duzenlemeyiBitir();
    // Nothing opens when no callback is set or when turEklemedenOnce returns false.
    if (!m_katalogAc || !m_islem.turEklemedenOnce())
        return;
    m_katalogAc();
}

} // namespace pedivo::lab
