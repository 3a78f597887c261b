#include "prescriptions/ui/trecetef.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/raporonizleme.h"
#include "exam/ui/izgaragorunumu.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::prescriptions {

TreceteF::TreceteF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici, QWidget *parent)
    : QWidget(parent, Qt::Window), m_oturum(oturum), m_mesajlar(mesajlar),
      m_islem(db, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TreceteF"));
    setWindowTitle(tr("Vexalo Pedivo - Reçete Girişi"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(760, 460);

    auto *v = new QVBoxLayout(this);
    baglamLabel = new QLabel(this);
    baglamLabel->setObjectName(QStringLiteral("baglamLabel"));
    baglamLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    v->addWidget(baglamLabel);

    auto *cubuk = new QGroupBox(tr("Reçete"), this);
    cubuk->setObjectName(QStringLiteral("receteCubugu"));
    auto *h = new QHBoxLayout(cubuk);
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
    h->addStretch(1);
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    v->addWidget(cubuk);

    receteGrid = new exam::IzgaraGorunumu(this);
    receteGrid->setObjectName(QStringLiteral("receteGrid"));
    receteGrid->setModel(&m_islem);
    receteGrid->setUzunluk(&ReceteIslemi::uzunluk);
    receteGrid->setColumnWidth(ReceteIslemi::IlacKodu, 60);
    receteGrid->setColumnWidth(ReceteIslemi::IlacAdi, 260);
    receteGrid->setColumnWidth(ReceteIslemi::Doz, 120);
    receteGrid->setColumnWidth(ReceteIslemi::Sure, 60);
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
    connect(&m_islem, &ReceteIslemi::baglamDegisti, this, &TreceteF::baslikGoster);
    // Leaving a line stores it; when it cannot be stored the cursor goes back to it.
    receteGrid->setSatirdanCikis([this](int satir) { return m_islem.satirdanCikildi(satir); },
                                 [this] { return m_islem.bekleyenSatir(); });
}

bool TreceteF::ac(const exam::MuayeneBaglami &baglam)
{
    receteGrid->duzenlemeyiBitir();
    if (!m_islem.kapatilirken())
        return false;
    m_islem.ac(baglam);
    if (m_islem.rowCount() > 0)
        receteGrid->setCurrentIndex(m_islem.index(0, 0));
    show();
    raise();
    activateWindow();
    return true;
}

void TreceteF::izle(const exam::MuayeneBaglami &baglam)
{
    if (!isVisible())
        return;
    receteGrid->duzenlemeyiBitir();
    if (m_islem.izle(baglam) && m_islem.rowCount() > 0)
        receteGrid->setCurrentIndex(m_islem.index(0, 0));
}

void TreceteF::baslikGoster()
{
    baglamLabel->setText(m_islem.baslikMetni());
}

void TreceteF::ekleButClick()
{
    receteGrid->duzenlemeyiBitir();
    const int satir = m_islem.ekle();
    if (satir < 0)
        return;
    receteGrid->setCurrentIndex(m_islem.index(satir, ReceteIslemi::IlacKodu));
    receteGrid->setFocus();
}

void TreceteF::saklaButClick()
{
    receteGrid->duzenlemeyiBitir();
    m_islem.sakla();
}

void TreceteF::satirSilButClick()
{
    receteGrid->duzenlemeyiBitir();
    m_islem.satirSil(receteGrid->currentIndex().isValid() ? receteGrid->currentIndex().row() : -1);
}

void TreceteF::yazdirButClick()
{
    receteGrid->duzenlemeyiBitir();
    if (!m_islem.sakla())
        return;
    auto *o = new common::RaporOnizleme(m_islem.rapor(m_oturum.kullanici()), m_mesajlar, this);
    o->setObjectName(QStringLiteral("receteOnizleme"));
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void TreceteF::kapatButClick()
{
    close();
}

void TreceteF::closeEvent(QCloseEvent *olay)
{
    receteGrid->duzenlemeyiBitir();
    if (!m_islem.kapatilirken()) {
        olay->ignore();
        return;
    }
    olay->accept();
}

void TreceteF::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    if (olay->spontaneous())
        return;
    // Hidden by the program rather than closed: a pending line is settled all the same.
    receteGrid->duzenlemeyiBitir();
    m_islem.kapatilirken();
}

} // namespace pedivo::prescriptions
