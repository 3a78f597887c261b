/*
 * Shows a modal, always-on-top progress strip while Guncelleme downloads and stages an update.
 * programiGuncelle asks Guncelleme for consent, keeps the window shown only for the length of the
 * indirVeHazirla call, and lets Guncelleme report the result once the window is hidden. Progress
 * and stage texts arrive through Guncelleme's signals. The button, Escape and a close of the
 * window while a run is going all turn into a call to iptalEt.
 */
#include "frontdesk/ui/tguncellemef.h"

#include "frontdesk/guncelleme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

namespace {

// Shows the window for the length of a scope and hides it again on every way out of it.
class Gorunurluk {
public:
    // Centres the window on the primary screen's usable area before showing it; without a primary
    // screen it is shown where it already is.
    explicit Gorunurluk(QWidget *w) : m_w(w)
    {
        if (const QScreen *ekran = QGuiApplication::primaryScreen())
            m_w->move(ekran->availableGeometry().center() - m_w->rect().center());
        m_w->show();
        m_w->raise();
        m_w->activateWindow();
    }
    // Runs on a normal return and also when the wrapped call throws, so the window does not stay
    // up after the work.
    ~Gorunurluk() { m_w->hide(); }
    Gorunurluk(const Gorunurluk &) = delete;
    Gorunurluk &operator=(const Gorunurluk &) = delete;

private:
    QWidget *m_w;
};

QString megabayt(qint64 bayt)
{
    // Megabytes with one decimal in Turkish form, e.g. 1572864 bytes gives "1,5".
    return QLocale(QLocale::Turkish).toString(double(bayt) / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

// The flags give a title bar without minimise, maximise or close buttons; a close request that
// still arrives is handled in closeEvent.
TguncellemeF::TguncellemeF(Guncelleme &guncelleme, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_guncelleme(guncelleme)
{
    setObjectName(QStringLiteral("guncellemeF"));
    setWindowTitle(tr("Vexalo Pedivo Güncelleme"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(700, 65);

    baslikLabel = new QLabel(tr("Bekleyin Program Güncelleniyor"), this);
    baslikLabel->setObjectName(QStringLiteral("baslikLabel"));
    baslikLabel->setAlignment(Qt::AlignCenter);
    QFont kalin = baslikLabel->font();
    kalin.setBold(true);
    baslikLabel->setFont(kalin);

    ilerlemeBar = new QProgressBar(this);
    ilerlemeBar->setObjectName(QStringLiteral("ilerlemeBar"));
    ilerlemeBar->setRange(0, 0); // busy until the package's size is known
    ilerlemeBar->setTextVisible(true);
    iptalBut = new QPushButton(tr("İptal"), this);
    iptalBut->setObjectName(QStringLiteral("iptalBut"));
    iptalBut->setToolTip(tr("İndirmeyi durdurur; hiçbir dosya değiştirilmez."));

    auto *alt = new QHBoxLayout;
    alt->addWidget(ilerlemeBar, 1);
    alt->addWidget(iptalBut);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(8, 4, 8, 4);
    duzen->setSpacing(2);
    duzen->addWidget(baslikLabel);
    duzen->addLayout(alt);

    connect(iptalBut, &QPushButton::clicked, &m_guncelleme, &Guncelleme::iptalEt);
    connect(&m_guncelleme, &Guncelleme::ilerleme, this, &TguncellemeF::ilerlemeGoster);
    connect(&m_guncelleme, &Guncelleme::asamaDegisti, this, [this](const QString &metin) {
        ilerlemeBar->setFormat(metin);
        if (ilerlemeBar->maximum() == 0)
            ilerlemeBar->setRange(0, 0);
    });
}

void TguncellemeF::programiGuncelle()
{
    // Nothing happens while a run is already going or when the user declines the question.
    if (m_guncelleme.calisiyor() || !m_guncelleme.onayAl())
        return;
    Guncelleme::Sonuc sonuc;
    {
        // Reset before showing, because a previous run may have left the bar at per mille values
        // with a download text.
        ilerlemeBar->setRange(0, 0);
        ilerlemeBar->setFormat(QString());
        iptalBut->setEnabled(true);
        // The scope ends before sonucuBildir, so the result is reported with the strip already
        // hidden.
        const Gorunurluk gorunur(this);
        sonuc = m_guncelleme.indirVeHazirla();
    }
    m_guncelleme.sonucuBildir(sonuc);
}

void TguncellemeF::ilerlemeGoster(qint64 alinan, qint64 toplam)
{
    // An unknown or zero total leaves the bar as it is, which also keeps the division below away
    // from zero.
    if (toplam <= 0)
        return;
    // Per mille, so that packages beyond 2 GB would not overflow the bar.
    ilerlemeBar->setRange(0, 1000);
    // For example 3 MB of 12 MB gives 3145728000 / 12582912 = 250, a quarter of the bar, labelled
    // "3,0 MB / 12,0 MB indirildi".
    ilerlemeBar->setValue(int(qBound(qint64(0), alinan * 1000 / toplam, qint64(1000))));
    ilerlemeBar->setFormat(tr("%1 MB / %2 MB indirildi").arg(megabayt(alinan), megabayt(toplam)));
}

void TguncellemeF::closeEvent(QCloseEvent *olay)
{
    // The window goes when the work is done; closing it asks for a cancel.
    if (m_guncelleme.calisiyor()) {
        m_guncelleme.iptalEt();
        olay->ignore();
        return;
    }
    QWidget::closeEvent(olay);
}

void TguncellemeF::keyPressEvent(QKeyEvent *olay)
{
    // Escape cancels and is consumed here whether or not a run is going; other keys keep the
    // default handling.
    if (olay->key() == Qt::Key_Escape) {
        m_guncelleme.iptalEt();
        return;
    }
    QWidget::keyPressEvent(olay);
}

} // namespace pedivo::frontdesk
