#pragma once
// The print preview of a document picture: the picture fitted onto an A4 page upright or on
// its side, printed through the print dialog or saved as PDF. The picture is painted from
// memory; no file is written for it.

#include <QDialog>
#include <QImage>
#include <QPageLayout>

class QLabel;
class QPrinter;

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::cash {

class ResimOnizleme : public QDialog {
    Q_OBJECT
public:
    ResimOnizleme(const QImage &resim, QPageLayout::Orientation yon, common::Mesajlar &mesajlar,
                  QWidget *parent = nullptr);

    // The page as it is printed, at `dpi`.
    QImage sayfa(double dpi) const;
    // Paints the page onto a printer or PDF writer.
    bool yaz(QPrinter &yazici) const;

    void yazdirButClick();
    void pdfButClick();

private:
    QImage m_resim;
    QPageLayout::Orientation m_yon;
    common::Mesajlar &m_mesajlar;
    QLabel *m_sayfa;
};

} // namespace pedivo::cash
