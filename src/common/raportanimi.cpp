/*
 * Builds a report description step by step: each call appends one column, one extra heading line
 * or one printed line, in the order made. Data lines get one cell per text in column order and are
 * counted. Group and summary bands share one append path, and only data lines add to the counter.
 * The short grupBasi and ozet overloads size their cells from the current column count, so the
 * columns should be added before them.
 */
#include "common/raportanimi.h"

namespace pedivo::common {

RaporTanimi::RaporTanimi(const QString &baslik, const RaporBasligi &firma, SayfaYonu yon)
    : baslik(baslik), firma(firma), yon(yon)
{
}

RaporSutunu &RaporTanimi::sutun(const QString &baslik, double oran, Qt::Alignment hiza)
{
    RaporSutunu s;
    s.baslik = baslik;
    s.oran = oran;
    s.hiza = hiza;
    sutunlar.append(s);
    // The reference points into `sutunlar` itself, so the caller's changes (such as `.kaydir =
    // true`) reach the stored column; sabitSutun relies on this.
    return sutunlar.last();
}

RaporSutunu &RaporTanimi::sabitSutun(const QString &baslik, double mm, Qt::Alignment hiza)
{
    // A proportional column with share 0 is added, then made fixed-width, so it takes nothing from
    // the space left over.
    RaporSutunu &s = sutun(baslik, 0, hiza);
    s.sabitMm = mm;
    return s;
}

void RaporTanimi::ekSatir(const QString &etiket, const QString &deger)
{
    ekSatirlar.append({etiket, deger});
}

int RaporTanimi::satir(const QStringList &metinler)
{
    RaporSatiri s;
    s.hucreler.reserve(metinler.size());
    for (int i = 0; i < metinler.size(); ++i)
        s.hucreler.append({metinler.at(i), i});
    m_satirlar.append(std::move(s));
    // Bands never reach this counter, so the returned number runs only over data lines.
    return ++m_veriSayisi;
}

void RaporTanimi::grupBasi(const QString &metin)
{
    // The cell spans every column, and at least one when none is defined yet.
    grupBasi({{metin, 0, int(qMax<qsizetype>(1, sutunlar.size())), Qt::AlignLeft}});
}

void RaporTanimi::grupBasi(const QList<RaporHucresi> &hucreler)
{
    bantEkle(RaporSatiri::Tur::GrupBasi, hucreler);
}

void RaporTanimi::grupSonu(const QList<RaporHucresi> &hucreler)
{
    bantEkle(RaporSatiri::Tur::GrupSonu, hucreler);
}

void RaporTanimi::ozet(const QList<RaporHucresi> &hucreler)
{
    bantEkle(RaporSatiri::Tur::Ozet, hucreler);
}

void RaporTanimi::ozet(const QString &etiket, const QString &deger, int degerSutunu)
{
    // `son` is the index of the last column, or 0 when there are no columns.
    const int son = int(qMax<qsizetype>(1, sutunlar.size())) - 1;
    if (degerSutunu < 0 || degerSutunu > son)
        degerSutunu = son;
    QList<RaporHucresi> h;
    // With four columns and -1, degerSutunu becomes 3: the label covers columns 0–2 right-aligned
    // and the value sits in column 3.
    if (degerSutunu > 0)
        h.append({etiket, 0, degerSutunu, Qt::AlignRight});
    else
        h.append({etiket, 0, 1, Qt::AlignLeft});
    // With the value asked for column 0 and two or more columns, the value moves to column 1. With
    // one column or none, "etiket  deger" shares one cell.
    if (degerSutunu > 0 || sutunlar.size() > 1)
        h.append({deger, degerSutunu > 0 ? degerSutunu : 1});
    else
        h.first().metin += QStringLiteral("  ") + deger;
    ozet(h);
}

void RaporTanimi::bantEkle(RaporSatiri::Tur tur, const QList<RaporHucresi> &hucreler)
{
    m_satirlar.append({tur, hucreler});
}

} // namespace pedivo::common
