/*
 * Turns a report definition into positioned text and page breaks once, then paints pages from that
 * result. The constructor runs four passes in a fixed order. First come the column edges and
 * titles, then the page-1 header block, then the wrapping of every line into cells with heights,
 * and last the split of lines into per-page Yerlesim lists. The later passes read what the earlier
 * ones produced: m_sutunX, the header bottom and the line heights. Painting only reads the stored
 * layout and scales layout units by the painter's transform, so the preview picture, a printer and
 * a PDF file all get the same pages.
 */
#include "common/raporduzeni.h"

#include "common/telefon.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

namespace pedivo::common {

namespace {

// Millimetres to layout units: 25.4 mm is 1200 units, so the 10 mm top margin becomes about 472.4.
constexpr double mm(double deger)
{
    return deger * RaporDuzeni::kDpi / 25.4;
}

// Page furniture, in millimetres.
constexpr double kSolSagKenar = 12;
constexpr double kUstKenar = 10;
constexpr double kAltKenar = 8;
constexpr double kHucreYatay = 1.2; // text inside a cell keeps this far from its sides
constexpr double kHucreDikey = 0.6; // and this far from its top and bottom

// Fill for every other data line when the definition asks for shading.
const QColor kGolge(0xF0, 0xF0, 0xF0);

QFont yaziTipi(double punto, bool kalin)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Sizes in layout units; the painter's transform scales them with everything else.
    f.setPixelSize(qMax(1, qRound(punto * RaporDuzeni::kDpi / 72.0)));
    f.setBold(kalin);
    f.setHintingPreference(QFont::PreferNoHinting);
    // A spacing that is not zero turns the font's ligatures off, so that "fl" stays two letters
    // and a PDF's text can be searched and copied as printed.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return f;
}

// satirYaz measures the whole string, so a blank left at the end of a wrapped line would push
// right-aligned or centred text off its place.
QString sondakiBosluksuz(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Breaks a text into the lines it takes in `genislik`: at "\n" always, and between words (or
// inside a word longer than the width) when `kaydir`; otherwise each line is cut with "…".
QStringList satirlaraBol(const QString &metin, const QFont &font, double genislik, bool kaydir)
{
    QString t = metin;
    // CR LF and a lone CR both become LF before the split, so "\r\n" does not yield an extra empty
    // paragraph.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetricsF fm(font);
    QStringList sonuc;
    const QStringList paragraflar = t.split(QLatin1Char('\n'));
    for (const QString &paragraf : paragraflar) {
        // Without wrapping each paragraph is cut to one line ending in "…"; an empty paragraph
        // still gives one empty line, so blank lines keep their height.
        if (!kaydir || paragraf.isEmpty()) {
            sonuc << sondakiBosluksuz(fm.elidedText(paragraf, Qt::ElideRight, genislik));
            continue;
        }
        QTextLayout duzen(paragraf, font);
        QTextOption secenek;
        secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        duzen.setTextOption(secenek);
        duzen.beginLayout();
        // Each created line takes as much text as fits in `genislik`, and its text is then cut
        // from the paragraph by start and length.
        for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
            satir.setLineWidth(genislik);
            sonuc << sondakiBosluksuz(paragraf.mid(satir.textStart(), satir.textLength()));
        }
        duzen.endLayout();
    }
    if (sonuc.isEmpty())
        sonuc << QString();
    return sonuc;
}

void satirYaz(QPainter &p, const QFontMetricsF &fm, double x, double genislik, double taban,
              const QString &metin, Qt::Alignment hiza)
{
    if (metin.isEmpty())
        return;
    const double w = fm.horizontalAdvance(metin);
    // Right alignment is tested before centring, so a value carrying both flags is placed on the
    // right.
    if (hiza & Qt::AlignRight)
        x += genislik - w;
    else if (hiza & Qt::AlignHCenter)
        x += (genislik - w) / 2;
    // The point is the baseline's left end, which is why callers pass a baseline rather than a
    // top.
    p.drawText(QPointF(x, taban), metin);
}

} // namespace

RaporDuzeni::RaporDuzeni(const RaporTanimi &tanim) : m_tanim(tanim)
{
    // A4 in layout units is about 9921 by 14031; landscape swaps the two.
    const QSizeF a4(mm(210), mm(297));
    m_sayfa = m_tanim.yon == SayfaYonu::Yatay ? a4.transposed() : a4;
    m_sol = mm(kSolSagKenar);
    m_sag = m_sayfa.width() - mm(kSolSagKenar);
    m_ust = mm(kUstKenar);

    m_govde = yaziTipi(m_tanim.yaziBoyu, false);
    m_govdeKalin = yaziTipi(m_tanim.yaziBoyu, true);
    m_kucuk = yaziTipi(8, false);
    // One pitch for regular and bold text, the larger of the two, so that the lines of
    // neighbouring cells stay level.
    m_satirAraligi =
        qMax(QFontMetricsF(m_govde).lineSpacing(), QFontMetricsF(m_govdeKalin).lineSpacing());
    // The footer: a rule, a gap and one small line above the bottom margin.
    m_govdeAlti = m_sayfa.height() - mm(kAltKenar) - QFontMetricsF(m_kucuk).lineSpacing() - mm(3);

    sutunlariYerlestir();
    basligiYerlestir();
    satirlariHazirla();
    sayfala();
}

QList<int> RaporDuzeni::sayfaSatirlari(int sayfa) const
{
    QList<int> l;
    for (const Yerlesim &y : m_sayfalar.at(sayfa))
        l << y.satir;
    return l;
}

// Fixed columns take their millimetres first, and the rest of the width is shared by the `oran`
// weights. On a 186 mm body with one 30 mm column and weights 1 and 3, those two columns get 39 mm
// and 117 mm. A negative weight counts as 0, and a weighted column gets no width when every weight
// is 0.
void RaporDuzeni::sutunlariYerlestir()
{
    const double genislik = m_sag - m_sol;
    double sabit = 0, oranlar = 0;
    for (const RaporSutunu &s : m_tanim.sutunlar) {
        if (s.sabitMm > 0)
            sabit += mm(s.sabitMm);
        else
            oranlar += qMax(0.0, s.oran);
    }
    const double kalan = qMax(0.0, genislik - sabit);
    double x = m_sol;
    m_sutunX.clear();
    for (const RaporSutunu &s : m_tanim.sutunlar) {
        m_sutunX << x;
        if (s.sabitMm > 0)
            x += mm(s.sabitMm);
        else if (oranlar > 0)
            x += kalan * qMax(0.0, s.oran) / oranlar;
    }
    // The closing edge gives m_sutunX one more entry than there are columns. With no columns, the
    // single span is the full body width that cells then use.
    m_sutunX << x;
    if (m_tanim.sutunlar.isEmpty())
        m_sutunX = {m_sol, m_sag};

    // Column titles: bold, wrapped inside their column.
    m_sutunBasliklari.clear();
    double alt = 0;
    for (int i = 0; i < m_tanim.sutunlar.size(); ++i) {
        const RaporSutunu &s = m_tanim.sutunlar.at(i);
        const double x0 = m_sutunX.at(i) + mm(kHucreYatay);
        const double w = m_sutunX.at(i + 1) - m_sutunX.at(i) - 2 * mm(kHucreYatay);
        // Title tops are relative to the top of the title band; sayfaCiz adds that band's page
        // position as `dy`.
        alt = qMax(alt, yaziEkle(m_sutunBasliklari, x0, mm(kHucreDikey) * 2, w, s.baslik,
                                 m_govdeKalin, s.hiza));
    }
    // Band height is the lowest title bottom plus the bottom padding, and 0 when there are no
    // columns.
    m_sutunBaslikYuksekligi = m_tanim.sutunlar.isEmpty() ? 0 : alt + 2 * mm(kHucreDikey);
}

void RaporDuzeni::basligiYerlestir()
{
    m_baslikBlogu.clear();
    const QFont firmaYazisi = yaziTipi(12, true);
    const QFont bilgiYazisi = yaziTipi(9, false);
    const QFont baslikYazisi = yaziTipi(12, true);
    const double genislik = m_sag - m_sol;

    // Practice on the left, print date and user on the right.
    const double solGenislik = genislik * 0.62;
    const double sagGenislik = genislik * 0.36;
    double sol = m_ust, sag = m_ust;
    const RaporBasligi &f = m_tanim.firma;
    if (!f.firmaadi.trimmed().isEmpty())
        sol = yaziEkle(m_baslikBlogu, m_sol, sol, solGenislik, f.firmaadi, firmaYazisi,
                       Qt::AlignLeft);
    if (!f.firmatel.trimmed().isEmpty())
        sol = yaziEkle(m_baslikBlogu, m_sol, sol, solGenislik,
                       tr("Tel : %1").arg(telefonMetni(f.firmatel)), bilgiYazisi, Qt::AlignLeft);
    if (!f.firmaadres.trimmed().isEmpty())
        sol = yaziEkle(m_baslikBlogu, m_sol, sol, solGenislik, f.firmaadres, bilgiYazisi,
                       Qt::AlignLeft);
    if (m_tanim.yazimZamani.isValid())
        sag = yaziEkle(
            m_baslikBlogu, m_sag - sagGenislik, sag, sagGenislik,
            tr("Tarih : %1").arg(m_tanim.yazimZamani.toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
            bilgiYazisi, Qt::AlignRight);
    if (!f.kullanici.trimmed().isEmpty())
        sag = yaziEkle(m_baslikBlogu, m_sag - sagGenislik, sag, sagGenislik,
                       tr("Kullanıcı : %1").arg(f.kullanici), bilgiYazisi, Qt::AlignRight);
    // The heading starts below whichever side block reaches lower.
    double y = qMax(sol, sag);

    if (!m_tanim.baslik.trimmed().isEmpty()) {
        // The 4 mm gap is only added when something was already placed above the heading.
        y += mm(y > m_ust ? 4 : 0);
        y = yaziEkle(m_baslikBlogu, m_sol, y, genislik, m_tanim.baslik, baslikYazisi,
                     Qt::AlignHCenter);
    }

    // Labelled lines: the labels bold in one column, the values after a common colon.
    if (!m_tanim.ekSatirlar.isEmpty()) {
        y += mm(3);
        const QFontMetricsF fm(m_govdeKalin);
        double etiketGenisligi = 0;
        for (const RaporEkSatiri &e : m_tanim.ekSatirlar)
            etiketGenisligi = qMax(etiketGenisligi, fm.horizontalAdvance(e.etiket));
        // The colons stand 1.5 mm after the widest label, so every value starts at the same x.
        const double iki = m_sol + etiketGenisligi + mm(1.5);
        const double ikiGenislik = fm.horizontalAdvance(QStringLiteral(": "));
        const double deger = iki + ikiGenislik;
        for (const RaporEkSatiri &e : m_tanim.ekSatirlar) {
            if (e.etiket.isEmpty()) { // a plain line, e.g. the date of a day's list
                y = yaziEkle(m_baslikBlogu, m_sol, y, m_sag - m_sol, e.deger, m_govde,
                             Qt::AlignLeft);
                continue;
            }
            // Label and colon are not wrapped, and their bottoms are ignored; only the value's
            // bottom moves `y`, so a wrapped value pushes the next line down.
            yaziEkle(m_baslikBlogu, m_sol, y, etiketGenisligi, e.etiket, m_govdeKalin,
                     Qt::AlignLeft, false);
            yaziEkle(m_baslikBlogu, iki, y, ikiGenislik, QStringLiteral(":"), m_govdeKalin,
                     Qt::AlignLeft, false);
            y = yaziEkle(m_baslikBlogu, deger, y, m_sag - deger, e.deger, m_govde, Qt::AlignLeft);
        }
    }
    // With an empty header block, page 1's column titles start at the top margin like those of the
    // other pages.
    m_baslikBloguAlti = y > m_ust ? y + mm(4) : m_ust;
}

void RaporDuzeni::satirlariHazirla()
{
    const QList<RaporSatiri> &kaynak = m_tanim.satirlar();
    const int sutunSayisi = int(m_tanim.sutunlar.size());
    const double enAz = mm(m_tanim.enAzSatirYuksekligiMm);
    m_satirlar.clear();
    m_satirlar.reserve(kaynak.size());
    int veriNo = 0;
    for (int i = 0; i < kaynak.size(); ++i) {
        const RaporSatiri &r = kaynak.at(i);
        const bool veri = r.tur == RaporSatiri::Tur::Veri;
        Satir s;
        s.metinSatiri = 1;
        for (const RaporHucresi &h : r.hucreler) {
            // When columns exist, a cell naming a column outside them is dropped; with no columns
            // every cell spans the whole body.
            if (sutunSayisi > 0 && (h.sutun < 0 || h.sutun >= sutunSayisi))
                continue;
            const int ilk = sutunSayisi > 0 ? h.sutun : 0;
            // A span is cut at the last column: a cell in column 2 spanning 3 of 4 columns gets
            // `son` = 4, the right edge.
            const int son = sutunSayisi > 0 ? qMin(sutunSayisi, ilk + qMax(1, h.kapsam)) : 1;
            const RaporSutunu *sutun = sutunSayisi > 0 ? &m_tanim.sutunlar.at(ilk) : nullptr;
            Hucre c;
            c.x = m_sutunX.at(ilk) + mm(kHucreYatay);
            c.genislik = qMax(0.0, m_sutunX.at(son) - m_sutunX.at(ilk) - 2 * mm(kHucreYatay));
            // A zero alignment on the cell falls back to its column's alignment, and to left
            // alignment without a column.
            c.hiza = h.hiza ? h.hiza : (sutun ? sutun->hiza : Qt::AlignLeft);
            c.kalin = h.kalin || !veri;
            // Headings and summaries are always bold and wrapped; data cells wrap only when their
            // column allows it and are otherwise cut with "…".
            const bool kaydir = !veri || !sutun || sutun->kaydir;
            c.satirlar =
                satirlaraBol(h.metin, c.kalin ? m_govdeKalin : m_govde, c.genislik, kaydir);
            s.metinSatiri = qMax(s.metinSatiri, int(c.satirlar.size()));
            s.hucreler << c;
        }
        // A line with 3 text lines at a 150-unit pitch is 2 × 28.35 + 450 ≈ 506.7 units high,
        // unless the minimum line height is larger.
        s.yukseklik = qMax(enAz, 2 * mm(kHucreDikey) + s.metinSatiri * m_satirAraligi);
        if (veri)
            s.golgeli = m_tanim.golgeli && (++veriNo % 2 == 1);
        // A group heading is chained to the line after it, and a summary line to a following
        // summary line; sayfala keeps a chain on one page when it can.
        s.sonrakiyleBirlikte = r.tur == RaporSatiri::Tur::GrupBasi ||
                               (r.tur == RaporSatiri::Tur::Ozet && i + 1 < kaynak.size() &&
                                kaynak.at(i + 1).tur == RaporSatiri::Tur::Ozet);
        m_satirlar << s;
    }
}

void RaporDuzeni::sayfala()
{
    m_sayfalar.clear();
    m_sayfalar.emplaceBack();
    // From page 2 on, the body starts under the column titles at the top margin.
    const double ustSayfa = m_ust + m_sutunBaslikYuksekligi; // body top from page 2 on
    const double tamGovde = m_govdeAlti - ustSayfa;
    const double pay = 0.01; // rounding
    double y = m_baslikBloguAlti + m_sutunBaslikYuksekligi;
    auto yeniSayfa = [&] {
        m_sayfalar.emplaceBack();
        y = ustSayfa;
    };
    auto yerlestir = [&](int satir, int ilk, int adet, double h) {
        m_sayfalar.last().append({satir, ilk, adet, y, h, m_satirlar.at(satir).golgeli});
        y += h;
    };

    for (int i = 0; i < m_satirlar.size(); ++i) {
        const Satir &s = m_satirlar.at(i);
        // A group heading goes with the line after it, the summary lines stay together.
        double zincir = s.yukseklik;
        // The chain height adds up lines while each one is marked to stay with the next.
        for (int j = i; j + 1 < m_satirlar.size() && m_satirlar.at(j).sonrakiyleBirlikte; ++j)
            zincir += m_satirlar.at(j + 1).yukseklik;
        // The chain moves to a fresh page only if the page already holds lines, the chain does not
        // fit and it would fit on an empty page; a chain taller than a page just flows.
        if (!m_sayfalar.last().isEmpty() && y + zincir > m_govdeAlti + pay && zincir <= tamGovde)
            yeniSayfa();

        // The 0.01 tolerance keeps a line that fills the page exactly from being pushed off by
        // rounding.
        if (y + s.yukseklik <= m_govdeAlti + pay) {
            yerlestir(i, 0, s.metinSatiri, s.yukseklik);
            continue;
        }
        // A fresh page is tried once; a line that does not fit even on an empty page falls through
        // to the split.
        if (!m_sayfalar.last().isEmpty()) {
            yeniSayfa();
            if (y + s.yukseklik <= m_govdeAlti + pay) {
                yerlestir(i, 0, s.metinSatiri, s.yukseklik);
                continue;
            }
        }
        // Taller than the empty page it starts on: split it between text lines.
        int ilk = 0;
        while (ilk < s.metinSatiri) {
            // Text lines that fit below `y` after the padding. With 1000 units left, 56.7 of
            // padding and a 150 pitch, floor(943.3 / 150) gives 6.
            const int sigan =
                int(std::floor((m_govdeAlti + pay - y - 2 * mm(kHucreDikey)) / m_satirAraligi));
            // When none fit, a page with lines is left for a new one. On an empty page qBound
            // still places one line, so the loop always advances.
            if (sigan < 1 && !m_sayfalar.last().isEmpty()) {
                yeniSayfa();
                continue;
            }
            const int adet = qBound(1, sigan, s.metinSatiri - ilk);
            yerlestir(i, ilk, adet, 2 * mm(kHucreDikey) + adet * m_satirAraligi);
            ilk += adet;
            if (ilk < s.metinSatiri)
                yeniSayfa();
        }
    }
}

double RaporDuzeni::yaziEkle(QList<Yazi> &liste, double x, double y, double genislik,
                             const QString &metin, const QFont &font, Qt::Alignment hiza,
                             bool kaydir) const
{
    Yazi yazi;
    yazi.satirlar = satirlaraBol(metin, font, genislik, kaydir);
    // Height uses this font's own spacing rather than m_satirAraligi, since header text comes in
    // several sizes.
    const double yukseklik = yazi.satirlar.size() * QFontMetricsF(font).lineSpacing();
    yazi.kutu = QRectF(x, y, genislik, yukseklik);
    yazi.font = font;
    yazi.hiza = hiza;
    liste << yazi;
    // The bottom is returned so that callers can stack blocks one under another.
    return y + yukseklik;
}

void RaporDuzeni::yazilariCiz(QPainter &p, const QList<Yazi> &liste, double dy) const
{
    for (const Yazi &yazi : liste) {
        const QFontMetricsF fm(yazi.font);
        p.setFont(yazi.font);
        // The first baseline is one ascent below the box top, shifted by `dy`, which is non-zero
        // for the column titles.
        double taban = yazi.kutu.top() + dy + fm.ascent();
        for (const QString &satir : yazi.satirlar) {
            satirYaz(p, fm, yazi.kutu.left(), yazi.kutu.width(), taban, satir, yazi.hiza);
            taban += fm.lineSpacing();
        }
    }
}

void RaporDuzeni::parcaCiz(QPainter &p, const Yerlesim &y) const
{
    const Satir &s = m_satirlar.at(y.satir);
    const QList<RaporSatiri> &kaynak = m_tanim.satirlar();
    const RaporSatiri::Tur tur = kaynak.at(y.satir).tur;
    if (y.golgeli)
        p.fillRect(QRectF(m_sol, y.y, m_sag - m_sol, y.yukseklik), kGolge);
    // A summary run gets a rule above its first line, and only above the first part of that line
    // when it is split.
    if (tur == RaporSatiri::Tur::Ozet && y.ilkMetinSatiri == 0 &&
        (y.satir == 0 || kaynak.at(y.satir - 1).tur != RaporSatiri::Tur::Ozet)) {
        p.setPen(QPen(Qt::black, mm(0.3)));
        p.drawLine(QPointF(m_sol, y.y), QPointF(m_sag, y.y));
    }
    p.setPen(Qt::black);
    for (const Hucre &h : s.hucreler) {
        const QFont &font = h.kalin ? m_govdeKalin : m_govde;
        const QFontMetricsF fm(font);
        p.setFont(font);
        double taban = y.y + mm(kHucreDikey) + fm.ascent();
        // A part shows only its own range of text lines; a cell with fewer lines than the tallest
        // cell stops early.
        for (int k = y.ilkMetinSatiri;
             k < y.ilkMetinSatiri + y.metinSatiri && k < h.satirlar.size(); ++k) {
            satirYaz(p, fm, h.x, h.genislik, taban, h.satirlar.at(k), h.hiza);
            taban += m_satirAraligi;
        }
    }
}

void RaporDuzeni::sayfaCiz(QPainter &p, int sayfa) const
{
    if (sayfa < 0 || sayfa >= m_sayfalar.size())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);

    if (sayfa == 0)
        yazilariCiz(p, m_baslikBlogu, 0);

    for (const Yerlesim &y : m_sayfalar.at(sayfa))
        parcaCiz(p, y);

    // Column titles after the lines, so that a shaded first line leaves their rule whole.
    if (!m_tanim.sutunlar.isEmpty()) {
        // These tops match where sayfala started the body: the header-block bottom on page 1, and
        // the top margin on the other pages.
        const double ust = sayfa == 0 ? m_baslikBloguAlti : m_ust;
        p.setPen(QPen(Qt::black, mm(0.3)));
        p.drawLine(QPointF(m_sol, ust), QPointF(m_sag, ust));
        p.drawLine(QPointF(m_sol, ust + m_sutunBaslikYuksekligi),
                   QPointF(m_sag, ust + m_sutunBaslikYuksekligi));
        p.setPen(Qt::black);
        yazilariCiz(p, m_sutunBasliklari, ust);
    }

    // Footer.
    const double cizgi = m_govdeAlti + mm(1.5);
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawLine(QPointF(m_sol, cizgi), QPointF(m_sag, cizgi));
    p.setPen(Qt::black);
    p.setFont(m_kucuk);
    const QFontMetricsF fm(m_kucuk);
    const double taban = cizgi + mm(1.5) + fm.ascent();
    const double genislik = m_sag - m_sol;
    // The total page count is known here because the whole layout was made in the constructor.
    satirYaz(p, fm, m_sol, genislik, taban, tr("Sayfa %1 / %2").arg(sayfa + 1).arg(sayfaSayisi()),
             Qt::AlignHCenter);
    // Each side footer gets a third of the width and is cut with "…", keeping it clear of the
    // centred page number.
    satirYaz(p, fm, m_sol, genislik / 3, taban,
             fm.elidedText(m_tanim.sayfaAltiSol, Qt::ElideRight, genislik / 3), Qt::AlignLeft);
    satirYaz(p, fm, m_sag - genislik / 3, genislik / 3, taban,
             fm.elidedText(m_tanim.sayfaAltiSag, Qt::ElideRight, genislik / 3), Qt::AlignRight);
    p.restore();
}

QImage RaporDuzeni::sayfaResmi(int sayfa, double dpi) const
{
    const double olcek = dpi / kDpi;
    // The scale is dpi / 1200: at 100 dpi a portrait page becomes about 827 × 1169 pixels.
    QImage resim((m_sayfa * olcek).toSize(), QImage::Format_RGB32);
    resim.setDotsPerMeterX(qRound(dpi / 0.0254));
    resim.setDotsPerMeterY(qRound(dpi / 0.0254));
    resim.fill(Qt::white);
    QPainter p(&resim);
    p.scale(olcek, olcek);
    sayfaCiz(p, sayfa);
    return resim;
}

bool RaporDuzeni::cihazaYaz(QPagedPaintDevice *cihaz, QString *hata, int ilk, int son) const
{
    // sayfala always creates a first page, so the upper bound is never below 0; `son` = -1 means
    // the last page.
    ilk = qBound(0, ilk, sayfaSayisi() - 1);
    son = son < 0 ? sayfaSayisi() - 1 : qBound(ilk, son, sayfaSayisi() - 1);
    const QPageLayout istenen(QPageSize(QPageSize::A4),
                              m_tanim.yon == SayfaYonu::Yatay ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait,
                              QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A printer may keep margins of its own; the painter's origin then stands at them.
    cihaz->setPageLayout(istenen);
    QPainter p;
    if (!p.begin(cihaz)) {
        if (hata)
            *hata = tr("Rapor yazdırılamadı: yazıcı ya da dosya açılamadı.");
        return false;
    }
    const int dpi = cihaz->logicalDpiX();
    // Shifting by the device's margins puts layout origin 0,0 at the paper's corner instead of at
    // the printable area's corner.
    const QMargins kenar = cihaz->pageLayout().marginsPixels(dpi);
    for (int i = ilk; i <= son; ++i) {
        // A new page is opened before every page except the first, which begin() already provides.
        if (i > ilk && !cihaz->newPage()) {
            if (hata)
                *hata = tr("Rapor yazdırılamadı: yeni sayfa açılamadı.");
            return false;
        }
        // The transform is rebuilt for each page so that the scale does not compound; a 600 dpi
        // device gives a scale of 0.5.
        p.resetTransform();
        p.translate(-kenar.left(), -kenar.top());
        p.scale(dpi / kDpi, dpi / kDpi);
        sayfaCiz(p, i);
    }
    if (!p.end()) {
        if (hata)
            *hata = tr("Rapor yazdırılamadı.");
        return false;
    }
    return true;
}

bool pdfYaz(const RaporTanimi &tanim, const QString &yol, QString *hata)
{
    // The layout is built only for this write and then discarded.
    return pdfYaz(RaporDuzeni(tanim), yol, hata);
}

bool pdfYaz(const RaporDuzeni &duzen, const QString &yol, QString *hata)
{
    QPdfWriter yazici(yol);
    // With the writer's resolution equal to kDpi, the scale in cihazaYaz comes to 1.
    yazici.setResolution(int(RaporDuzeni::kDpi));
    yazici.setTitle(duzen.tanim().baslik);
    yazici.setCreator(QStringLiteral("Vexalo Pedivo"));
    if (duzen.cihazaYaz(&yazici))
        return true;
    if (hata)
        *hata = QCoreApplication::translate("RaporDuzeni", "PDF dosyası yazılamadı: %1").arg(yol);
    return false;
}

} // namespace pedivo::common
