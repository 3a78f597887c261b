/*
 * Builds the cash reports as common::RaporTanimi. The daily report uses only what a KasaDefteri
 * already holds. The four range reports use an AralikVerisi that oku reads year by year: the
 * balance before the range (devir) and the range's movements in date order. gunToplamlari and
 * nedenToplamlari group those movements by day or by reason together with the payment method, and
 * aralik lays them out by Tur. raporAdi and raporTuru map each Tur to a fixed name and back.
 */
#include "cash/kasaraporlari.h"

#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "cash/odemesekilleri.h"
#include "common/para.h"
#include "common/tarih.h"
#include "data/kurus.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QLocale>
#include <QMap>

namespace pedivo::cash {

namespace {

const QString kYer = QStringLiteral("kasa raporu");

// In a movement line a zero amount prints as blank. Totals use metin() instead, so they still show
// zero.
QString satirTutari(Tutar t)
{
    return t.sifir() ? QString() : common::paraKutusuMetni(t.sayi());
}

// Turkish month names, whatever the system locale is.
QString uzunTarih(QDate g)
{
    return QLocale(QLocale::Turkish).toString(g, QStringLiteral("dd.MMMM.yyyy"));
}

QString gunAdi(QDate g)
{
    return QLocale(QLocale::Turkish).toString(g, QStringLiteral("dddd"));
}

// The columns of the movement reports.
void hareketSutunlari(common::RaporTanimi &r)
{
    // Column indices 0–5 follow this order. hareketSatiri fills them in the same order, and
    // hareketRaporuSonu puts its totals from index 4, which is GİREN, followed by 5, which is
    // ÇIKAN.
    r.sabitSutun(KasaRaporlari::tr("SN"), 10, Qt::AlignRight);
    r.sabitSutun(KasaRaporlari::tr("İŞLEM TARİHİ"), 24, Qt::AlignHCenter);
    r.sutun(KasaRaporlari::tr("AÇIKLAMA"), 1).kaydir = true;
    r.sabitSutun(KasaRaporlari::tr("İŞLEM\nCİNSİ"), 16);
    r.sabitSutun(KasaRaporlari::tr("GİREN\nPARA"), 28, Qt::AlignRight);
    r.sabitSutun(KasaRaporlari::tr("ÇIKAN\nPARA"), 28, Qt::AlignRight);
}

// In the detailed form, the reason goes on a second line under the description. An empty reason
// adds nothing.
void hareketSatiri(common::RaporTanimi &r, int sn, const KasaHareketi &h, bool neden)
{
    QString aciklama = h.aciklama;
    if (neden && !h.neden.isEmpty())
        aciklama += QLatin1Char('\n') + h.neden;
    r.satir({QString::number(sn), common::tarihMetni(h.tarih), aciklama, h.cinsi,
             satirTutari(h.borc), satirTutari(h.alacak)});
}

// The label spans columns 0 to ilkDeger−1, and each value takes one column from ilkDeger on.
// Example: ilkDeger 4 with two values puts the label across columns 0–3 and the values in columns
// 4 and 5.
void ikiDegerliOzet(common::RaporTanimi &r, const QString &etiket, int ilkDeger,
                    const QStringList &degerler)
{
    QList<common::RaporHucresi> h{{etiket, 0, ilkDeger, Qt::AlignRight}};
    for (int i = 0; i < degerler.size(); ++i)
        h.append({degerler.at(i), ilkDeger + i});
    r.ozet(h);
}

// An empty method, meaning all methods, prints as the "Hepsi" label.
QString cinsiMetni(const QString &cinsi)
{
    return cinsi.isEmpty() ? OdemeSekilleri::hepsi() : cinsi;
}

// The movement reports of a day and of a range: the columns, the method and the till at the
// start above the movements; the totals, their net and the till at the end below them.
void hareketRaporuBasi(common::RaporTanimi &r, const QString &cinsi, const QString &basEtiketi,
                       Tutar bas)
{
    hareketSutunlari(r);
    r.ekSatir(KasaRaporlari::tr("KASA İŞLEM CİNSİ"), cinsiMetni(cinsi));
    r.ekSatir(basEtiketi, bas.metin());
}

void hareketRaporuSonu(common::RaporTanimi &r, const KasaToplami &toplam, const QString &sonEtiketi,
                       Tutar son)
{
    ikiDegerliOzet(r, KasaRaporlari::tr("GÜNE AİT KASA TOPLAMLARI"), 4,
                   {toplam.borc.metin(), toplam.alacak.metin()});
    r.ozet(KasaRaporlari::tr("GÜNİÇİ KASA NETİ"), toplam.bakiye().metin(), 4);
    r.ozet(sonEtiketi, son.metin(), 4);
}

// The totals of the movements by a key (`kaynak`, into the group's `hedef`) and the payment
// method, in the order of the key, then of the method.
template <typename Anahtar>
QList<KasaRaporlari::Grup> grupToplamlari(const QList<KasaHareketi> &hareketler,
                                          Anahtar KasaHareketi::*kaynak,
                                          Anahtar KasaRaporlari::Grup::*hedef)
{
    // QMap keeps its keys sorted, which gives the order of key first, then method. Example: on 3
    // May, NAKİT 100 in and NAKİT 40 out make one group with 100 and 40.
    QMap<QPair<Anahtar, QString>, KasaToplami> m;
    for (const KasaHareketi &h : hareketler)
        m[{h.*kaynak, h.cinsi}] += KasaToplami{h.borc, h.alacak};
    QList<KasaRaporlari::Grup> l;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        KasaRaporlari::Grup g;
        g.*hedef = it.key().first;
        g.cinsi = it.key().second;
        g.toplam = it.value();
        l.append(g);
    }
    return l;
}

} // namespace

QString KasaRaporlari::raporAdi(Tur tur)
{
    switch (tur) {
    case Tur::IkiTarihArasi:
        return QStringLiteral("ikitariharasi");
    case Tur::IkiTarihDetay:
        return QStringLiteral("ikitariharasidetay");
    case Tur::IslemTuru:
        return QStringLiteral("islemturu");
    case Tur::GunToplamlari:
        return QStringLiteral("guntoplamlari");
    }
    // Reached only for a value outside the listed cases.
    return {};
}

// Reverses raporAdi by trying each Tur. A new Tur has to be added to both functions. An unknown
// name gives nullopt.
std::optional<KasaRaporlari::Tur> KasaRaporlari::raporTuru(const QString &ad)
{
    for (Tur t : {Tur::IkiTarihArasi, Tur::IkiTarihDetay, Tur::IslemTuru, Tur::GunToplamlari})
        if (raporAdi(t) == ad)
            return t;
    return std::nullopt;
}

// An invalid or reversed range gives empty data. Only years that have a book are visited. The
// opening balance is read from the first such year in the range, and later years add only their
// movements.
KasaRaporlari::AralikVerisi KasaRaporlari::oku(KasaYillari &yillar, const Aralik &a)
{
    AralikVerisi v;
    if (!a.ilk.isValid() || !a.son.isValid() || a.son < a.ilk)
        return v;
    bool ilkYil = true;
    for (int y : yillar.yillar()) {
        if (y < a.ilk.year() || y > a.son.year())
            continue;
        // One year's book at a time is reachable, however long the range.
        KasaYillari::Kapsam kapsam(yillar, {y});
        const QString tablo = kapsam.tablo(y, QStringLiteral("nakit"));
        const QString cinsiKosulu =
            a.cinsi.isEmpty() ? QString() : QStringLiteral(" AND doviz_cinsi = :cinsi");
        // Example: for 10 March–20 April 2024, this is everything before 10 March. The carry-over
        // is dated 1 January, so it is already included. The OR is what brings it in when the
        // range starts on 1 January.
        if (ilkYil) {
            // Everything before the first day, with the year's carry-over even when the range
            // starts on 1 January; added in kuruş.
            data::Sorgu s(kapsam.db(),
                          QStringLiteral("SELECT %1, %2 FROM %3 WHERE (islem_tarihi < :ilk OR "
                                         "%4)%5")
                              .arg(data::kurusToplami(QStringLiteral("borc_tutar")),
                                   data::kurusToplami(QStringLiteral("alacak_tutar")), tablo,
                                   KasaYillari::devirMi(), cinsiKosulu));
            s.bagla(QStringLiteral(":ilk"), data::tarihdegeri::yaz(a.ilk))
                .bagla(QStringLiteral(":isaret"), kDevirIsareti);
            if (!a.cinsi.isEmpty())
                s.bagla(QStringLiteral(":cinsi"), a.cinsi);
            s.calistir(kYer);
            if (s.sonraki()) {
                v.devir.borc = Tutar::kurustan(s.deger(0).toLongLong());
                v.devir.alacak = Tutar::kurustan(s.deger(1).toLongLong());
            }
        }
        // The carry-overs are never movements of the range: the first year's is carried in
        // above, the later years' are already counted in the years before them.
        data::Sorgu s(
            kapsam.db(),
            QStringLiteral("SELECT %1 FROM %2 WHERE islem_tarihi >= :ilk AND "
                           "islem_tarihi < :sonraki AND %3%4 ORDER BY islem_tarihi, nid")
                .arg(KasaDeposu::sutunlar(), tablo, KasaYillari::devirDegil(), cinsiKosulu));
        // The same bounds apply to every year. Rows of a year outside the range simply do not
        // match them.
        s.bagla(QStringLiteral(":ilk"), data::tarihdegeri::yaz(a.ilk))
            .bagla(QStringLiteral(":sonraki"), data::tarihdegeri::yaz(a.son.addDays(1)))
            .bagla(QStringLiteral(":isaret"), kDevirIsareti);
        if (!a.cinsi.isEmpty())
            s.bagla(QStringLiteral(":cinsi"), a.cinsi);
        s.calistir(kYer);
        while (s.sonraki())
            v.hareketler << KasaDeposu::satirOku(s);
        ilkYil = false;
    }
    return v;
}

QList<KasaRaporlari::Grup> KasaRaporlari::gunToplamlari(const QList<KasaHareketi> &hareketler)
{
    return grupToplamlari(hareketler, &KasaHareketi::tarih, &Grup::gun);
}

QList<KasaRaporlari::Grup> KasaRaporlari::nedenToplamlari(const QList<KasaHareketi> &hareketler)
{
    return grupToplamlari(hareketler, &KasaHareketi::neden, &Grup::neden);
}

// Reads nothing itself. It prints the selected day, the method, the balances and the movements
// already held by the defter.
common::RaporTanimi KasaRaporlari::gunluk(const KasaDefteri &defter,
                                          const common::RaporBasligi &firma, bool detay)
{
    common::RaporTanimi r(common::tarihMetni(defter.seciliGun()) + tr(" KASA HAREKETLERİ"), firma);
    r.konu = detay ? tr("Günlük Kasa Detay") : tr("Günlük Kasa Raporu");
    hareketRaporuBasi(r, defter.tur(), tr("GÜN BAŞI KASA MEVCUDU"), defter.gunBasi().bakiye());
    int sn = 0;
    for (const KasaHareketi &h : defter.hareketler())
        hareketSatiri(r, ++sn, h, detay);
    hareketRaporuSonu(r, defter.gunIci(), tr("GÜN SONU DEVİR KASA MEVCUDU"), defter.gunSonu());
    return r;
}

common::RaporTanimi KasaRaporlari::aralik(Tur tur, const Aralik &a, const AralikVerisi &v,
                                          const common::RaporBasligi &firma)
{
    const QString tarihler = common::tarihMetni(a.ilk) + QStringLiteral(" - ") +
                             common::tarihMetni(a.son) + QLatin1Char('\n');
    // The range's totals over all movements. Example: a devir of 500 with 300 in and 120 out gives
    // a net of 180 and a closing balance of 680.
    KasaToplami donem;
    for (const KasaHareketi &h : v.hareketler)
        donem += KasaToplami{h.borc, h.alacak};
    const Tutar devir = v.devir.bakiye();
    common::RaporTanimi r;
    switch (tur) {
    case Tur::IkiTarihArasi:
    case Tur::IkiTarihDetay: {
        const bool detay = tur == Tur::IkiTarihDetay;
        r = common::RaporTanimi(tarihler + (detay ? tr("TARİHLERİ ARASI DETAY KASA HAREKETLERİ")
                                                  : tr("TARİHLERİ ARASI KASA HAREKETLERİ")),
                                firma);
        r.konu = detay ? tr("İki Tarih Detay Raporu") : tr("İki Tarih Arası Rapor");
        hareketRaporuBasi(r, a.cinsi, tr("TARİH BAŞI KASA MEVCUDU"), devir);
        int sn = 0;
        if (!detay) {
            for (const KasaHareketi &h : v.hareketler)
                hareketSatiri(r, ++sn, h, false);
        } else {
            // Each day and method's total, then exactly its own movements.
            QMap<QPair<QDate, QString>, QList<KasaHareketi>> gruplar;
            for (const KasaHareketi &h : v.hareketler)
                gruplar[{h.tarih, h.cinsi}] << h;
            for (const Grup &g : gunToplamlari(v.hareketler)) {
                r.grupBasi(QList<common::RaporHucresi>{{uzunTarih(g.gun) + QStringLiteral("   ") +
                                                            gunAdi(g.gun) + QStringLiteral("   ") +
                                                            tr("TOPLAMI"),
                                                        0, 3, Qt::AlignLeft, true},
                                                       {g.cinsi, 3, 1, {}, true},
                                                       {g.toplam.borc.metin(), 4, 1, {}, true},
                                                       {g.toplam.alacak.metin(), 5, 1, {}, true}});
                for (const KasaHareketi &h : gruplar.value({g.gun, g.cinsi}))
                    hareketSatiri(r, ++sn, h, false);
            }
        }
        hareketRaporuSonu(r, donem, tr("TARİH SONU DEVİR KASA MEVCUDU"), devir + donem.bakiye());
        break;
    }
    // This report has no opening balance. The label spans columns 0–2, and the period's in, out
    // and net go into columns 3–5, under GİREN, ÇIKAN and GİREN - ÇIKAN.
    case Tur::IslemTuru: {
        r = common::RaporTanimi(
            tarihler + tr("TARİHLERİ ARASI İŞLEM TÜRLERİNE GÖRE KASA TOPLAMLARI"), firma);
        r.konu = tr("İşlem Türü Raporu");
        r.sabitSutun(tr("SN"), 10, Qt::AlignRight);
        r.sutun(tr("İŞLEM TÜRÜ"), 1).kaydir = true;
        r.sabitSutun(tr("İŞLEM\nCİNSİ"), 16);
        r.sabitSutun(tr("GİREN\nPARA"), 28, Qt::AlignRight);
        r.sabitSutun(tr("ÇIKAN\nPARA"), 28, Qt::AlignRight);
        r.sabitSutun(tr("GİREN - ÇIKAN\nPARA"), 30, Qt::AlignRight);
        r.ekSatir(tr("KASA İŞLEM CİNSİ"), cinsiMetni(a.cinsi));
        int sn = 0;
        for (const Grup &g : nedenToplamlari(v.hareketler))
            r.satir({QString::number(++sn), g.neden, g.cinsi, g.toplam.borc.metin(),
                     g.toplam.alacak.metin(), g.toplam.bakiye().metin()});
        ikiDegerliOzet(r, tr("DÖNEME AİT KASA TOPLAMLARI"), 3,
                       {donem.borc.metin(), donem.alacak.metin(), donem.bakiye().metin()});
        break;
    }
    case Tur::GunToplamlari: {
        r = common::RaporTanimi(tarihler + tr("TARİHLERİ ARASI GÜNLÜK KASA TOPLAMLARI"), firma);
        r.konu = tr("Gün Toplamları Raporu");
        r.sabitSutun(tr("SN"), 10, Qt::AlignRight);
        r.sutun(tr("İŞLEM TARİHİ"), 1.2);
        r.sutun(tr("İŞLEM GÜNÜ"), 1);
        r.sabitSutun(tr("İŞLEM\nCİNSİ"), 16);
        r.sabitSutun(tr("GİREN\nPARA"), 28, Qt::AlignRight);
        r.sabitSutun(tr("ÇIKAN\nPARA"), 28, Qt::AlignRight);
        r.sabitSutun(tr("GİREN-ÇIKAN\nPARA"), 28, Qt::AlignRight);
        r.ekSatir(tr("KASA İŞLEM CİNSİ"), cinsiMetni(a.cinsi));
        r.ekSatir(tr("TARİH BAŞI KASA MEVCUDU"), devir.metin());
        int sn = 0;
        for (const Grup &g : gunToplamlari(v.hareketler))
            r.satir({QString::number(++sn), uzunTarih(g.gun), gunAdi(g.gun), g.cinsi,
                     g.toplam.borc.metin(), g.toplam.alacak.metin(), g.toplam.bakiye().metin()});
        // The label spans columns 0–3, and the values go into columns 4–6. The closing balance
        // below is placed in column 6, under the net.
        ikiDegerliOzet(r, tr("DÖNEME AİT KASA TOPLAMLARI"), 4,
                       {donem.borc.metin(), donem.alacak.metin(), donem.bakiye().metin()});
        r.ozet(tr("TARİH SONU DEVİR KASA MEVCUDU"), (devir + donem.bakiye()).metin(), 6);
        break;
    }
    }
    return r;
}

} // namespace pedivo::cash
