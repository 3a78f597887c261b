/*
 * Builds the report descriptions (RaporTanimi) of the examination prints from MuayeneKaydi rows
 * and the HastaBasligi header; nothing is printed here. Each function opens with the practice
 * block taken from the user's Kullanici and the "PROTOKOL" and "ADI SOYADI" lines. The two
 * single-examination reports follow these with labelled lines and text blocks. The list report
 * defines fixed columns and adds one row per examination.
 */
#include "exam/muayeneraporlari.h"

#include "common/tarih.h"

namespace pedivo::exam {

using common::RaporTanimi;
using common::SayfaYonu;

namespace {

// Only the date is printed; the time of the examination is dropped.
QString tarih(const MuayeneKaydi &k)
{
    return common::tarihMetni(k.tarih.date());
}

void kimlik(RaporTanimi &r, const QString &protokol, const HastaBasligi &hasta)
{
    r.ekSatir(MuayeneRaporlari::tr("PROTOKOL"), protokol);
    r.ekSatir(MuayeneRaporlari::tr("ADI SOYADI"), hasta.tamAdi());
}

} // namespace

common::RaporBasligi MuayeneRaporlari::firma(const common::Kullanici &kullanici)
{
    // The four user values go in positionally: firm name, phone, address, then the user.
    return {kullanici.firmaadi, kullanici.firmatel, kullanici.firmaadres, kullanici.kullanici};
}

RaporTanimi MuayeneRaporlari::muayeneRaporu(const MuayeneKaydi &k, const HastaBasligi &hasta,
                                            const common::Kullanici &kullanici)
{
    RaporTanimi r(tr("MUAYENE RAPORU"), firma(kullanici));
    r.konu = tr("Protokol Takip Kartları");
    // The two single-examination reports switch this off, while takipRaporu keeps the
    // description's default.
    r.golgeli = false;
    kimlik(r, hasta.hastaKodu, hasta);
    r.ekSatir(tr("MUA. TARİHİ"), tarih(k));
    r.ekSatir(tr("YAŞ"), MuayeneMetinleri::yasMetni(k.yas));
    r.ekSatir(tr("KİLO"), MuayeneMetinleri::olcuMetni(k.kilo));
    r.ekSatir(tr("BOY"), MuayeneMetinleri::olcuMetni(k.boy));
    r.ekSatir(tr("B.Ç."), MuayeneMetinleri::olcuMetni(k.basc));
    // The pairs keep the print order. Each becomes a group heading followed by a one-cell row, so
    // an empty field still prints its label.
    const std::pair<QString, QString> bloklar[] = {
        {tr("BESLENME :"), k.beslenme}, {tr("ŞİKAYET :"), k.sikayetbulgu},
        {tr("HİKAYESİ"), k.not_},       {tr("BULGU :"), k.bulgu},
        {tr("TANI :"), k.tani},         {tr("TEDAVİ :"), k.tedavi}};
    for (const auto &[etiket, metin] : bloklar) {
        r.grupBasi(etiket);
        r.satir({metin});
    }
    return r;
}

RaporTanimi MuayeneRaporlari::hastaRaporu(const MuayeneKaydi &k, const HastaBasligi &hasta,
                                          const common::Kullanici &kullanici)
{
    RaporTanimi r(tr("HASTA RAPORU"), firma(kullanici));
    r.konu = tr("Hasta Takip Kartları");
    r.golgeli = false;
    kimlik(r, hasta.hastaKodu, hasta);
    r.ekSatir(tr("MUA. TARİHİ"), tarih(k));
    const std::pair<QString, QString> satirlar[] = {
        {tr("BESLENME : "), k.beslenme}, {tr("ŞİKAYET : "), k.sikayetbulgu},
        {tr("HİKAYESİ : "), k.not_},     {tr("BULGU : "), k.bulgu},
        {tr("TANI : "), k.tani},         {tr("TEDAVİ : "), k.tedavi}};
    QStringList metin;
    // An empty string after each line puts a blank line between fields when joined. For two
    // fields, "A", "", "B", "" joins to "A\n\nB\n", all in one cell.
    for (const auto &[etiket, deger] : satirlar)
        metin << etiket + deger << QString();
    r.satir({metin.join(QLatin1Char('\n'))});
    return r;
}

RaporTanimi MuayeneRaporlari::takipRaporu(const QList<MuayeneKaydi> &satirlar,
                                          const HastaBasligi &hasta,
                                          const common::Kullanici &kullanici, SayfaYonu yon)
{
    RaporTanimi r(tr("HASTA TAKİP RAPORU"), firma(kullanici), yon);
    r.konu = tr("Protokol Takip Kartları");
    // The protocol comes from the first row's `hastakodu` when rows exist, else from the header.
    // An empty list still yields the identity lines and the column titles.
    kimlik(r, satirlar.isEmpty() ? hasta.hastaKodu : satirlar.first().hastakodu, hasta);
    // Wide enough for "28.03.2023" and "136,25" in the report's font.
    r.sabitSutun(tr("TARİH"), 25);
    r.sabitSutun(tr("YAŞ"), 15, Qt::AlignRight);
    r.sabitSutun(tr("BOY"), 14, Qt::AlignRight);
    r.sabitSutun(tr("KİLO"), 14, Qt::AlignRight);
    r.sabitSutun(tr("B.Ç."), 14, Qt::AlignRight);
    // The landscape layout adds five wrapped columns that leave out `not_`. The portrait layout
    // uses one wrapped "MUAYENE" column whose text includes `not_` but not `bulgu`.
    const bool yatay = yon == SayfaYonu::Yatay;
    if (yatay) {
        for (const QString &baslik :
             {tr("BESLENME"), tr("ŞİKAYET"), tr("BULGU"), tr("TANI"), tr("TEDAVİ")})
            r.sutun(baslik).kaydir = true;
    } else {
        r.sutun(tr("MUAYENE")).kaydir = true;
    }
    for (const MuayeneKaydi &k : satirlar) {
        // The cell order must match the column order above: the five fixed columns first, then the
        // wrapped one or ones.
        QStringList hucreler{
            tarih(k), MuayeneMetinleri::yasMetni(k.yas), MuayeneMetinleri::olcuMetni(k.boy),
            MuayeneMetinleri::olcuMetni(k.kilo), MuayeneMetinleri::olcuMetni(k.basc)};
        if (yatay)
            hucreler << k.beslenme << k.sikayetbulgu << k.bulgu << k.tani << k.tedavi;
        else
            hucreler << tr("BESLENME : ") + k.beslenme + tr(" ŞİKAYET : ") + k.sikayetbulgu +
                            tr(" HİKAYESİ : ") + k.not_ + tr(" TANI : ") + k.tani +
                            tr(" TEDAVİ : ") + k.tedavi;
        r.satir(hucreler);
    }
    return r;
}

} // namespace pedivo::exam
