#pragma once
// Lays a report out on A4 pages and paints them. The layout is made once, in device-free
// units (1/1200 inch), so the page count is known before the first page is painted
// ("Sayfa N / M"); the same pages then go to a PDF file, a printer or the preview.
//
// Page 1 opens with the practice block, the heading and the labelled lines; every page carries
// the column titles and the footer. A line that does not fit under the last one starts the
// next page; only a line taller than a whole page is split, between two of its text lines.

#include "common/raportanimi.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;
class QPagedPaintDevice;

namespace pedivo::common {

class RaporDuzeni {
    Q_DECLARE_TR_FUNCTIONS(RaporDuzeni)
public:
    static constexpr double kDpi = 1200.0; // layout units per inch

    // Where a line (or the part of a split line) stands on its page, in layout units.
    struct Yerlesim {
        int satir = 0;          // index into RaporTanimi::satirlar()
        int ilkMetinSatiri = 0; // first text line of the part shown here
        int metinSatiri = 0;    // text lines shown here
        double y = 0;
        double yukseklik = 0;
        bool golgeli = false;
    };

    explicit RaporDuzeni(const RaporTanimi &tanim);

    const RaporTanimi &tanim() const { return m_tanim; }
    int sayfaSayisi() const { return int(m_sayfalar.size()); }
    // The lines on page `sayfa` (0-based), top to bottom; a split line is on several pages.
    QList<int> sayfaSatirlari(int sayfa) const;
    const QList<Yerlesim> &yerlesimler(int sayfa) const { return m_sayfalar.at(sayfa); }
    // Text lines of a line after wrapping (the tallest of its cells).
    int metinSatiriSayisi(int satir) const { return m_satirlar.at(satir).metinSatiri; }

    QSizeF sayfaBoyutu() const { return m_sayfa; }        // layout units
    double govdeAltSiniri() const { return m_govdeAlti; } // lines end above this, footer below

    // Paints one page in layout units: the painter's transform maps them to the device.
    void sayfaCiz(QPainter &p, int sayfa) const;
    // One page as a picture at `dpi`, white background (preview, tests).
    QImage sayfaResmi(int sayfa, double dpi) const;
    // Pages `ilk`..`son` (0-based, -1: the last) onto a printer or PDF writer: sets A4 and the
    // orientation, then paints.
    bool cihazaYaz(QPagedPaintDevice *cihaz, QString *hata = nullptr, int ilk = 0,
                   int son = -1) const;

private:
    struct Hucre {
        double x = 0;
        double genislik = 0;
        Qt::Alignment hiza;
        bool kalin = false;
        QStringList satirlar;
    };
    struct Satir {
        QList<Hucre> hucreler;
        int metinSatiri = 1;
        double yukseklik = 0;
        bool golgeli = false;
        bool sonrakiyleBirlikte = false;
    };
    struct Yazi {
        QRectF kutu; // x, width and the top of the first line
        QStringList satirlar;
        QFont font;
        Qt::Alignment hiza;
    };

    void sutunlariYerlestir();
    void basligiYerlestir();
    void satirlariHazirla();
    void sayfala();
    double yaziEkle(QList<Yazi> &liste, double x, double y, double genislik, const QString &metin,
                    const QFont &font, Qt::Alignment hiza, bool kaydir = true) const;
    void yazilariCiz(QPainter &p, const QList<Yazi> &liste, double dy) const;
    void parcaCiz(QPainter &p, const Yerlesim &y) const;

    RaporTanimi m_tanim;
    QSizeF m_sayfa;
    double m_sol = 0, m_sag = 0, m_ust = 0, m_govdeAlti = 0;
    QFont m_govde, m_govdeKalin, m_kucuk;
    double m_satirAraligi = 0; // line spacing of the line font
    QList<double> m_sutunX;    // left edge of each column, and the right edge of the last
    QList<Yazi> m_baslikBlogu; // page 1 only
    double m_baslikBloguAlti = 0;
    QList<Yazi> m_sutunBasliklari; // relative to the top of the page header
    double m_sutunBaslikYuksekligi = 0;
    QList<Satir> m_satirlar;
    QList<QList<Yerlesim>> m_sayfalar;
};

// Writes the report as a PDF file. False (and `hata`) when the file cannot be written.
bool pdfYaz(const RaporTanimi &tanim, const QString &yol, QString *hata = nullptr);
bool pdfYaz(const RaporDuzeni &duzen, const QString &yol, QString *hata = nullptr);

} // namespace pedivo::common
