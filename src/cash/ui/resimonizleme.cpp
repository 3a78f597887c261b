/*
 * Shows a picture on an A4 page with 10 mm margins. sayfa renders the page into an image for the
 * on-screen preview, and yaz paints the same fit onto a printer, which both buttons use. Both go
 * through yerlesim and sayfaDuzeni, so preview, print and PDF share the layout.
 */
#include "cash/ui/resimonizleme.h"

#include "common/mesajlar.h"
#include "common/ui/raporonizleme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pedivo::cash {

namespace {
// The picture's place on the page: fitted into the printable area, proportions kept.
QRectF yerlesim(const QSizeF &alan, const QSize &resim)
{
    // The rectangle starts at the origin. sayfa moves it into the margins itself, while on a
    // printer the painter's origin is already the printable area.
    QSizeF s = QSizeF(resim).scaled(alan, Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), s);
}

QPageLayout sayfaDuzeni(QPageLayout::Orientation yon)
{
    return QPageLayout(QPageSize(QPageSize::A4), yon, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}
} // namespace

ResimOnizleme::ResimOnizleme(const QImage &resim, QPageLayout::Orientation yon,
                             common::Mesajlar &mesajlar, QWidget *parent)
    : QDialog(parent), m_resim(resim), m_yon(yon), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("resimOnizleme"));
    setWindowTitle(common::RaporOnizleme::pencereBasligi(tr("Kasa Evrakı")));
    auto *v = new QVBoxLayout(this);
    auto *alan = new QScrollArea(this);
    m_sayfa = new QLabel(alan);
    m_sayfa->setObjectName(QStringLiteral("sayfaResmi"));
    m_sayfa->setAlignment(Qt::AlignCenter);
    alan->setWidget(m_sayfa);
    alan->setWidgetResizable(true);
    alan->setBackgroundRole(QPalette::Dark);
    v->addWidget(alan, 1);
    auto *h = new QHBoxLayout;
    auto *yazdir = new QPushButton(tr("Yazdır"), this);
    yazdir->setObjectName(QStringLiteral("yazdirBut"));
    auto *pdf = new QPushButton(tr("PDF Olarak Sakla"), this);
    pdf->setObjectName(QStringLiteral("pdfBut"));
    auto *kapat = new QPushButton(tr("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapatBut"));
    h->addStretch(1);
    h->addWidget(yazdir);
    h->addWidget(pdf);
    h->addWidget(kapat);
    v->addLayout(h);
    connect(yazdir, &QPushButton::clicked, this, &ResimOnizleme::yazdirButClick);
    connect(pdf, &QPushButton::clicked, this, &ResimOnizleme::pdfButClick);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // The preview is a fixed 60 dpi image; it is not redrawn when the window is resized.
    m_sayfa->setPixmap(QPixmap::fromImage(sayfa(60)));
    resize(yon == QPageLayout::Portrait ? QSize(600, 800) : QSize(820, 640));
}

QImage ResimOnizleme::sayfa(double dpi) const
{
    const QPageLayout d = sayfaDuzeni(m_yon);
    const QSizeF mm = d.fullRect(QPageLayout::Millimeter).size();
    // Example at 60 dpi, upright: 210×297 mm gives 496×702 pixels, the margins come to 23.6 pixels
    // and the printable area to 448.8×654.3. A 1000×500 picture is scaled to 448.8×224.4 and
    // placed at (23.6, 23.6).
    const QSize piksel((mm * dpi / 25.4).toSize());
    QImage s(piksel, QImage::Format_RGB32);
    s.fill(Qt::white);
    QPainter p(&s);
    const QRectF ic = d.paintRect(QPageLayout::Millimeter);
    const QRectF icPiksel(ic.topLeft() * dpi / 25.4, ic.size() * dpi / 25.4);
    const QRectF r = yerlesim(icPiksel.size(), m_resim.size()).translated(icPiksel.topLeft());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, m_resim);
    p.setPen(QColor(200, 200, 200));
    // The frame is drawn one pixel in from the right and bottom edges so it stays inside the
    // image; it marks the edge of the page.
    p.drawRect(QRect(0, 0, piksel.width() - 1, piksel.height() - 1));
    return s;
}

bool ResimOnizleme::yaz(QPrinter &yazici) const
{
    // The layout is applied here too, so the print and PDF paths both get the A4 page and
    // orientation.
    yazici.setPageLayout(sayfaDuzeni(m_yon));
    QPainter p;
    if (!p.begin(&yazici))
        return false;
    const QRect alan = yazici.pageLayout().paintRectPixels(yazici.resolution());
    const QRectF r = yerlesim(alan.size(), m_resim.size());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, m_resim);
    // end() reports whether the painting was finished, and the buttons turn a failure into an
    // error message.
    return p.end();
}

void ResimOnizleme::yazdirButClick()
{
    QPrinter yazici(QPrinter::HighResolution);
    // Set before the dialog so it opens with the page and orientation already chosen.
    yazici.setPageLayout(sayfaDuzeni(m_yon));
    QPrintDialog d(&yazici, this);
    if (d.exec() != QDialog::Accepted)
        return;
    if (!yaz(yazici))
        m_mesajlar.hata(tr("Yazıcıya yazılamadı."));
}

void ResimOnizleme::pdfButClick()
{
    const QString yol = m_mesajlar.dosyaKaydet(tr("PDF Olarak Sakla"), tr("Kasa Evrakı.pdf"),
                                               tr("PDF Dosyası (*.pdf)"));
    // An empty path means the save dialog was cancelled.
    if (yol.isEmpty())
        return;
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(yol);
    if (!yaz(yazici))
        m_mesajlar.hata(tr("PDF dosyası yazılamadı: %1").arg(yol));
}

} // namespace pedivo::cash
