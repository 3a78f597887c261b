/*
 * A preview dialog for a laid-out report. It renders the current page as an image at the screen's
 * dpi times the zoom and shows it in a scroll area. Buttons and shortcuts handle paging, zoom
 * steps, fitting, printing and PDF. The shared state is m_sayfa, m_yakinlik and m_sigdir, and
 * every change ends in sayfayiGoster, which redraws the page and resets the buttons.
 */
#include "common/ui/raporonizleme.h"

#include "common/sonklasor.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace pedivo::common {

namespace {

// The zoom steps in ascending order; the binary searches in the step methods rely on this order.
constexpr std::array kYakinliklar{0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

} // namespace

RaporOnizleme::RaporOnizleme(const RaporTanimi &tanim, Mesajlar &mesajlar, QWidget *parent)
    : QDialog(parent), m_duzen(tanim), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("raporOnizleme"));
    setWindowTitle(pencereBasligi(tanim.konu));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // A button with a shortcut also gets a dialog-level action, so the key works wherever the
    // focus is, and the tooltip shows the key in native form.
    auto dugme = [this](QPushButton *&b, const QString &ad, const QString &metin,
                        const QKeySequence &kisayol, void (RaporOnizleme::*islev)()) {
        b = new QPushButton(metin, this);
        b->setObjectName(ad);
        b->setAutoDefault(false); // Enter must not print
        if (!kisayol.isEmpty()) {
            auto *eylem = new QAction(this);
            eylem->setShortcut(kisayol);
            addAction(eylem);
            connect(eylem, &QAction::triggered, this, islev);
            b->setToolTip(
                QStringLiteral("%1 (%2)").arg(metin, kisayol.toString(QKeySequence::NativeText)));
        }
        connect(b, &QPushButton::clicked, this, islev);
    };
    dugme(m_ilkBut, QStringLiteral("ilkBut"), tr("İlk"), QKeySequence(Qt::Key_Home),
          &RaporOnizleme::ilkSayfa);
    dugme(m_oncekiBut, QStringLiteral("oncekiBut"), tr("Önceki"), QKeySequence(Qt::Key_PageUp),
          &RaporOnizleme::oncekiSayfa);
    dugme(m_sonrakiBut, QStringLiteral("sonrakiBut"), tr("Sonraki"), QKeySequence(Qt::Key_PageDown),
          &RaporOnizleme::sonrakiSayfa);
    dugme(m_sonBut, QStringLiteral("sonBut"), tr("Son"), QKeySequence(Qt::Key_End),
          &RaporOnizleme::sonSayfa);
    dugme(m_yakinlastirBut, QStringLiteral("yakinlastirBut"), tr("Yakınlaştır"),
          QKeySequence(Qt::CTRL | Qt::Key_Plus), &RaporOnizleme::yakinlastir);
    dugme(m_uzaklastirBut, QStringLiteral("uzaklastirBut"), tr("Uzaklaştır"),
          QKeySequence(Qt::CTRL | Qt::Key_Minus), &RaporOnizleme::uzaklastir);
    dugme(m_sigdirBut, QStringLiteral("sigdirBut"), tr("Sığdır"),
          QKeySequence(Qt::CTRL | Qt::Key_0), &RaporOnizleme::sigdir);
    dugme(m_yazdirBut, QStringLiteral("yazdirBut"), tr("Yazdır"),
          QKeySequence(Qt::CTRL | Qt::Key_P), &RaporOnizleme::yazdirButClick);
    dugme(m_pdfBut, QStringLiteral("pdfBut"), tr("PDF Kaydet"), QKeySequence(Qt::CTRL | Qt::Key_S),
          &RaporOnizleme::pdfButClick);
    m_kapatBut = new QPushButton(tr("Kapat"), this);
    m_kapatBut->setObjectName(QStringLiteral("kapatBut"));
    m_kapatBut->setAutoDefault(false);
    connect(m_kapatBut, &QPushButton::clicked, this, &QDialog::reject);

    m_sayfaEtiketi = new QLabel(this);
    m_sayfaEtiketi->setObjectName(QStringLiteral("sayfaEtiketi"));
    m_sayfaEtiketi->setAlignment(Qt::AlignCenter);
    m_sayfaEtiketi->setMinimumWidth(
        m_sayfaEtiketi->fontMetrics().horizontalAdvance(tr("Sayfa %1 / %2").arg(8888).arg(8888)));
    m_yakinlikEtiketi = new QLabel(this);
    m_yakinlikEtiketi->setObjectName(QStringLiteral("yakinlikEtiketi"));
    m_yakinlikEtiketi->setAlignment(Qt::AlignCenter);
    m_yakinlikEtiketi->setMinimumWidth(
        m_yakinlikEtiketi->fontMetrics().horizontalAdvance(QStringLiteral("%8888")));

    auto *arac = new QHBoxLayout;
    arac->addWidget(m_yazdirBut);
    arac->addWidget(m_pdfBut);
    arac->addSpacing(16);
    arac->addWidget(m_ilkBut);
    arac->addWidget(m_oncekiBut);
    arac->addWidget(m_sayfaEtiketi);
    arac->addWidget(m_sonrakiBut);
    arac->addWidget(m_sonBut);
    arac->addSpacing(16);
    arac->addWidget(m_uzaklastirBut);
    arac->addWidget(m_yakinlikEtiketi);
    arac->addWidget(m_yakinlastirBut);
    arac->addWidget(m_sigdirBut);
    arac->addStretch();
    arac->addWidget(m_kapatBut);

    m_sayfaResmi = new QLabel;
    m_sayfaResmi->setObjectName(QStringLiteral("sayfaResmi"));
    m_sayfaAlani = new QScrollArea(this);
    m_sayfaAlani->setObjectName(QStringLiteral("sayfaAlani"));
    m_sayfaAlani->setAlignment(Qt::AlignCenter);
    m_sayfaAlani->setBackgroundRole(QPalette::Dark);
    m_sayfaAlani->setWidget(m_sayfaResmi);

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(arac);
    duzen->addWidget(m_sayfaAlani, 1);

    // The window is at most 1000 pixels wide and 90% of the available height, centred on the
    // parent's screen or the primary one. With no screen it keeps its default size.
    if (const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        resize(qMin(alan.width(), 1000), alan.height() * 9 / 10);
        move(alan.center() - rect().center());
    }
    sayfayiGoster();
}

QString RaporOnizleme::pencereBasligi(const QString &konu)
{
    return konu.isEmpty() ? tr("Vexalo Rapor Önizleme")
                          : tr("Vexalo Rapor Önizleme - %1").arg(konu);
}

void RaporOnizleme::sayfayaGit(int sayfa)
{
    // Out-of-range requests are clamped, so page 99 of a 5-page report shows the fifth. The same
    // page causes no redraw.
    sayfa = qBound(0, sayfa, m_duzen.sayfaSayisi() - 1);
    if (sayfa == m_sayfa)
        return;
    m_sayfa = sayfa;
    sayfayiGoster();
}

void RaporOnizleme::yakinlastir()
{
    // The 0.001 tolerance steps past the current value despite rounding: 0.67 finds 0.75, a fit
    // zoom of 0.8 finds 0.9, and 4.0 finds nothing and stays.
    const auto it = std::upper_bound(kYakinliklar.begin(), kYakinliklar.end(), m_yakinlik + 0.001);
    yakinlikAyarla(it == kYakinliklar.end() ? kYakinliklar.back() : *it);
}

void RaporOnizleme::uzaklastir()
{
    // This takes the step below the first one at or above the zoom: 0.8 gives 0.75, 0.67 gives
    // 0.5, and 0.25 stays.
    const auto it = std::lower_bound(kYakinliklar.begin(), kYakinliklar.end(), m_yakinlik - 0.001);
    yakinlikAyarla(it == kYakinliklar.begin() ? kYakinliklar.front() : *(it - 1));
}

void RaporOnizleme::sigdir()
{
    // Fit mode lasts until yakinlikAyarla clears it, so later resizes and shows refit the page.
    m_sigdir = true;
    m_yakinlik = sigdirmaYakinligi();
    sayfayiGoster();
}

void RaporOnizleme::yakinlikAyarla(double yakinlik)
{
    m_sigdir = false;
    m_yakinlik = yakinlik;
    sayfayiGoster();
}

double RaporOnizleme::sigdirmaYakinligi() const
{
    // Report units divided by kDpi give inches, and times 25.4 give millimetres; pikselMm turns
    // those into screen pixels at 100%.
    const QSizeF sayfaMm = m_duzen.sayfaBoyutu() / RaporDuzeni::kDpi * 25.4;
    const double pikselMm = logicalDpiX() / 25.4;
    // Keeps a 16-pixel margin inside the viewport.
    const QSize alan = m_sayfaAlani->viewport()->size() - QSize(16, 16);
    const double w = alan.width() / (sayfaMm.width() * pikselMm);
    const double h = alan.height() / (sayfaMm.height() * pikselMm);
    // The smaller ratio fits both sides, and the result is clamped to 0.125 through 4.0. For
    // example, a 794x1123-pixel page in an 800x900 area gives 1.008 and 0.80, so 0.80.
    return qBound(kYakinliklar.front() / 2, qMin(w, h), kYakinliklar.back());
}

void RaporOnizleme::sayfayiGoster()
{
    // The image is rendered in device pixels and tagged with the ratio, so it stays sharp on a 2x
    // screen, while the label is sized in logical pixels.
    const qreal oran = devicePixelRatioF();
    const double dpi = logicalDpiX() * m_yakinlik;
    QImage resim = m_duzen.sayfaResmi(m_sayfa, dpi * oran);
    resim.setDevicePixelRatio(oran);
    m_sayfaResmi->setPixmap(QPixmap::fromImage(resim));
    m_sayfaResmi->resize(resim.size() / oran);

    const int son = m_duzen.sayfaSayisi() - 1;
    m_sayfaEtiketi->setText(tr("Sayfa %1 / %2").arg(m_sayfa + 1).arg(son + 1));
    // The "%" comes before the number, so 0.67 shows as "%67".
    m_yakinlikEtiketi->setText(QStringLiteral("%%1").arg(qRound(m_yakinlik * 100)));
    m_ilkBut->setEnabled(m_sayfa > 0);
    m_oncekiBut->setEnabled(m_sayfa > 0);
    m_sonrakiBut->setEnabled(m_sayfa < son);
    m_sonBut->setEnabled(m_sayfa < son);
    m_uzaklastirBut->setEnabled(m_yakinlik > kYakinliklar.front() + 0.001);
    m_yakinlastirBut->setEnabled(m_yakinlik < kYakinliklar.back() - 0.001);
}

void RaporOnizleme::resizeEvent(QResizeEvent *olay)
{
    QDialog::resizeEvent(olay);
    // The fit zoom depends on the viewport size, so it is recomputed whenever the dialog is
    // resized or shown.
    if (m_sigdir)
        sigdir();
}

void RaporOnizleme::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (m_sigdir)
        sigdir();
}

void RaporOnizleme::yazdirButClick()
{
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setDocName(m_duzen.tanim().baslik);
    QPrintDialog pencere(&yazici, this);
    pencere.setWindowTitle(tr("Yazdır"));
    // The dialog offers pages 1 through the page count; yaziciyaYaz reads the choice back.
    pencere.setMinMax(1, m_duzen.sayfaSayisi());
    pencere.setOption(QAbstractPrintDialog::PrintPageRange);
    if (pencere.exec() != QDialog::Accepted)
        return;
    yaziciyaYaz(yazici);
}

bool RaporOnizleme::yaziciyaYaz(QPrinter &yazici)
{
    yazici.setFullPage(true); // the report keeps its own margins
    int ilk = 0, son = -1;
    // Dialog pages count from 1 and the renderer's from 0, so pages 2–3 become 1 and 2. The
    // default 0 and -1 cover the whole report, and "current page" prints only the shown page.
    if (yazici.printRange() == QPrinter::PageRange && yazici.fromPage() > 0) {
        ilk = yazici.fromPage() - 1;
        son = yazici.toPage() > 0 ? yazici.toPage() - 1 : -1;
    } else if (yazici.printRange() == QPrinter::CurrentPage) {
        ilk = son = m_sayfa;
    }
    // The wait cursor is restored before any error box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString hata;
    const bool tamam = m_duzen.cihazaYaz(&yazici, &hata, ilk, son);
    QGuiApplication::restoreOverrideCursor();
    if (!tamam)
        m_mesajlar.hata(hata);
    return tamam;
}

void RaporOnizleme::pdfButClick()
{
    // The name comes from the title, else the subject, else "Rapor". Forbidden characters and
    // whitespace runs become single spaces, so "Aşı / Takvim: 2" becomes "Aşı Takvim 2".
    QString ad = m_duzen.tanim().baslik.trimmed();
    if (ad.isEmpty())
        ad = m_duzen.tanim().konu.trimmed();
    ad.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]+")), QStringLiteral(" "));
    ad = ad.simplified();
    if (ad.isEmpty())
        ad = tr("Rapor");
    const QString klasor = sonKlasor(DosyaTuru::Belge);
    QString yol = m_mesajlar.dosyaKaydet(tr("PDF Olarak Kaydet"),
                                         QDir(klasor).filePath(ad + QStringLiteral(".pdf")),
                                         tr("PDF Dosyası (*.pdf)"));
    if (yol.isEmpty())
        return;
    if (QFileInfo(yol).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        yol += QStringLiteral(".pdf");
    sonKlasoruHatirla(DosyaTuru::Belge, yol);
    QString hata;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool tamam = pdfYaz(m_duzen, yol, &hata);
    QGuiApplication::restoreOverrideCursor();
    if (!tamam)
        m_mesajlar.hata(hata);
}

} // namespace pedivo::common
