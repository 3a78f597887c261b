/*
 * Builds the prescription entry window: a bold header label, a button bar in a group box, and a
 * grid over the ReceteIslemi model, then wires the buttons to their handlers. The grid is created
 * by the base's izgaraKur and is handed the same length table that setData checks. Only the header
 * text and "Ekle" are defined here; the other handlers come from SatirPenceresi.
 */
#include "prescriptions/ui/trecetef.h"

#include "exam/ui/izgaragorunumu.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::prescriptions {

TreceteF::TreceteF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici, QWidget *parent)
    : exam::SatirPenceresi(oturum, mesajlar, parent), m_islem(db, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TreceteF"));
    setWindowTitle(tr("Vexalo Pedivo - Reçete Girişi"));
    resize(760, 460);

    auto *v = new QVBoxLayout(this);
    baglamLabel = new QLabel(this);
    baglamLabel->setObjectName(QStringLiteral("baglamLabel"));
    baglamLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    v->addWidget(baglamLabel);

    auto *cubuk = new QGroupBox(tr("Reçete"), this);
    cubuk->setObjectName(QStringLiteral("receteCubugu"));
    auto *h = new QHBoxLayout(cubuk);
    // Each button is parented to the group box and appended to its row, so the call order below is
    // the left-to-right order.
    const auto dugme = [cubuk, h](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, cubuk);
        b->setObjectName(ad);
        b->setMinimumWidth(90);
        h->addWidget(b);
        return b;
    };
    ekleBut = dugme(tr("Ekle"), QStringLiteral("ekleBut"));
    saklaBut = dugme(tr("Sakla"), QStringLiteral("saklaBut"));
    satirSilBut = dugme(tr("Satır Sil"), QStringLiteral("satirSilBut"));
    yazdirBut = dugme(tr("Yazdır"), QStringLiteral("yazdirBut"));
    // The stretch pushes "Kapat" to the far right, apart from the editing buttons.
    h->addStretch(1);
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    v->addWidget(cubuk);

    receteGrid = izgaraKur(m_islem, QStringLiteral("receteGrid"), QStringLiteral("receteOnizleme"));
    receteGrid->setUzunluk(&ReceteIslemi::uzunluk);
    receteGrid->setColumnWidth(ReceteIslemi::IlacKodu, 60);
    receteGrid->setColumnWidth(ReceteIslemi::IlacAdi, 260);
    receteGrid->setColumnWidth(ReceteIslemi::Doz, 120);
    receteGrid->setColumnWidth(ReceteIslemi::Sure, 60);
    // The drug name column takes the spare width as the window grows; the widths set above stay
    // for the others.
    receteGrid->horizontalHeader()->setSectionResizeMode(ReceteIslemi::IlacAdi,
                                                         QHeaderView::Stretch);
    v->addWidget(receteGrid, 1);

    connect(ekleBut, &QPushButton::clicked, this, &TreceteF::ekleButClick);
    connect(saklaBut, &QPushButton::clicked, this, &TreceteF::saklaButClick);
    connect(satirSilBut, &QPushButton::clicked, this, &TreceteF::satirSilButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TreceteF::yazdirButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TreceteF::kapatButClick);
    // Moving past the last line adds one.
    connect(receteGrid, &exam::IzgaraGorunumu::sonaGelindi, this, &TreceteF::ekleButClick);
}

void TreceteF::baslikGoster()
{
    // The base calls this; the text comes from the model's context and the loaded examination.
    baglamLabel->setText(m_islem.baslikMetni());
}

void TreceteF::ekleButClick()
{
    // The button and the grid's end-of-list signal both reach the base's satirEkle through here.
    satirEkle();
}

} // namespace pedivo::prescriptions
