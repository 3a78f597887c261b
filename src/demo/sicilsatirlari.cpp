/*
 * Writes one register row per planned child and, for children with a vaccination card, records the
 * doses given before registration. Each value is drawn from the Rastgele passed by value, in a
 * fixed order per child, so one seed gives the same rows. The row is bound by position into the
 * hastasicil insert from Tablolar, and optional fields go in as a null QVariant rather than empty
 * text. The dose dates stored in Hasta::dozlar are read back by kartlariYaz.
 */
#include "sicilsatirlari.h"

#include "kelimeler.h"
#include "ucretler.h"

#include <vector>

namespace pedivo::demo {

namespace {

// Each character found in `turkce` is replaced by the one at the same index in `latin`, other
// characters are kept, and the result is lowercased, so "Şükrü" becomes "sukru".
QString asciiHarfler(const QString &s)
{
    static const QString turkce = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString latin = QStringLiteral("cgiosuCGIOSU");
    QString sonuc;
    for (QChar c : s) {
        const int i = turkce.indexOf(c);
        sonuc += i >= 0 ? latin.at(i) : c;
    }
    return sonuc.toLower();
}

// A national identity number with valid check digits.
double tcKimlik(Rastgele &r)
{
    int d[11];
    d[0] = r.aralik(1, 9);
    for (int i = 1; i < 9; ++i)
        d[i] = r.aralik(0, 9);
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
    const int cift = d[1] + d[3] + d[5] + d[7];
    // The tenth digit is seven times the odd-place sum minus the even-place sum, mod 10. The +10
    // and second % keep it non-negative: tek 1 and cift 9 give -2 % 10 = -2, then 8. With d[0]=1
    // and the rest zero, d[9]=7, the sum is 8, and the number is 10000000078.
    d[9] = ((tek * 7 - cift) % 10 + 10) % 10;
    int toplam = 0;
    for (int i = 0; i < 10; ++i)
        toplam += d[i];
    d[10] = toplam % 10;
    // Eleven digits do not fit a 32-bit int, and a double holds every integer up to 2^53 exactly.
    double s = 0;
    for (int i : d)
        s = s * 10 + i;
    return s;
}

// Copies each element's `agirlik` into a contiguous array, the form Rastgele::agirlikli takes, and
// returns the drawn index into `l`.
template <class T> int agirlikliSec(const QList<T> &l, Rastgele &r)
{
    std::vector<double> a;
    for (const T &x : l)
        a.push_back(x.agirlik);
    return r.agirlikli(a.data(), int(a.size()));
}

} // namespace

void sicilSatirlariniYaz(HastaPlani &plan, Tablolar &tablolar, TarihDegerleri &tarihler,
                         const BuyumeEgrileri &egriler, const QStringList &doktorlar, Rastgele r)
{
    const QVariant bos;
    // `deger` is evaluated before the lambda body runs, so its draws are made even when the column
    // ends up empty, and the olasilik draw follows them.
    auto belki = [&](double p, const QVariant &deger) { return r.olasilik(p) ? deger : bos; };
    const QList<kelimeler::AsiDozu> &takvim = kelimeler::asiTakvimi();

    for (Hasta &h : plan.hastalar()) {
        // Birth measurements on the child's own curves; older children's families do not
        // always remember them.
        const bool dogumBilgisi = h.yenidogan || r.olasilik(0.8);
        // One offset shifts weight and length alike; head size gets none.
        const double sapma = 0.25 * r.normal();
        QVariant kilo = bos, boy = bos, bas = bos, sekil = bos;
        if (dogumBilgisi) {
            kilo = yuvarla(egriler.deger(Olcu::Kilo, h.cinsiyet, 0, h.zKilo + sapma), 0.01);
            boy = yuvarla(egriler.deger(Olcu::Boy, h.cinsiyet, 0, h.zBoy + sapma), 0.5);
            bas = yuvarla(egriler.deger(Olcu::Bas, h.cinsiyet, 0, h.zBas), 0.5);
            const double x = r.birim();
            sekil = x < 0.53   ? QStringLiteral("Sezaryen")
                    : x < 0.98 ? QStringLiteral("Normal")
                               : QStringLiteral("Vakum");
        }
        const kelimeler::Ilce &ilce =
            kelimeler::ilceler().at(agirlikliSec(kelimeler::ilceler(), r));
        // A new number is given only to a child who has a home line and lives outside İzmir. It
        // uses the area code of the drawn district's province.
        if (!h.evtel.isEmpty() && ilce.il != QStringLiteral("İzmir"))
            h.evtel = kelimeler::telefon(kelimeler::alanKodu(ilce.il), r.aralik(2000000, 4999999));
        const QString adres = QStringLiteral("%1 No:%2 D:%3")
                                  .arg(r.sec(kelimeler::sokaklar()))
                                  .arg(r.aralik(1, 180))
                                  .arg(r.aralik(1, 24));
        QString eposta;
        if (r.olasilik(0.08)) {
            eposta = asciiHarfler(h.adi) + QLatin1Char('.') + asciiHarfler(h.soyadi) +
                     QStringLiteral("@example.com");
            if (eposta.size() > 25)
                eposta.clear();
        }
        const int sgk = agirlikliSec(kelimeler::sosyalGuvenlikKurumlari(), r);
        const QVariant tc = belki(0.9, tcKimlik(r));
        const QVariant yer = belki(0.7, r.sec(kelimeler::dogumYerleri()));
        const QVariant kan =
            belki(0.75, kelimeler::kanGruplari().at(agirlikliSec(kelimeler::kanGruplari(), r)).ad);
        const QVariant alerji = belki(0.05, r.sec(kelimeler::alerjiler()));
        const QString anne = r.sec(kelimeler::anneAdlari());
        const QString baba = r.sec(kelimeler::babaAdlari());
        const QVariant meslek = belki(0.7, r.sec(kelimeler::meslekler()));
        // Only the first three institutions in the list get a number, and only 60 % of those.
        const QVariant sgkNo = sgk < 3 ? belki(0.6, double(r.aralik(100000000, 999999999))) : bos;
        const QVariant isTel = belki(0.2, kelimeler::telefon(232, r.aralik(2000000, 4999999)));
        // Adds 0 to 50 in steps of ten, so a base of 35100 gives one of 35100, 35110 … 35150.
        const int postaKodu = ilce.postaKodu + r.aralik(0, 5) * 10;
        const QVariant mahalle = belki(0.5, r.sec(kelimeler::mahalleler()));
        const QVariant soygecmis = belki(0.1, r.sec(kelimeler::soygecmisler()));
        const QVariant ozgecmis = belki(0.3, r.sec(kelimeler::ozgecmisler()));

        // The values are bound by position, so this order must stay that of the hastasicil columns
        // in Tablolar. mahalle lands in aciklama2 and the birth place in dogumhastahane.
        tablolar.hastasicil.ekle({h.kod,
                                  QString::number(h.kod),
                                  h.adi,
                                  h.adi2.isEmpty() ? bos : QVariant(h.adi2),
                                  h.soyadi,
                                  h.cinsiyet == 1 ? QStringLiteral("Erkek") : QStringLiteral("Kız"),
                                  tarihler.gun(h.dogum),
                                  tc,
                                  kilo,
                                  boy,
                                  bas,
                                  sekil,
                                  yer,
                                  kan,
                                  alerji,
                                  anne,
                                  baba,
                                  meslek,
                                  kelimeler::sosyalGuvenlikKurumlari().at(sgk).ad,
                                  sgkNo,
                                  h.evtel.isEmpty() ? bos : QVariant(h.evtel),
                                  isTel,
                                  h.ceptel,
                                  adres,
                                  ilce.ad,
                                  ilce.il,
                                  postaKodu,
                                  eposta.isEmpty() ? bos : QVariant(eposta),
                                  mahalle,
                                  doktorlar.at(h.doktor),
                                  soygecmis,
                                  ozgecmis});

        // Doses due before the child came here were given elsewhere; the family's card says
        // when, most of the time.
        if (!h.kart)
            continue;
        const QDate dogum = QDate::fromJulianDay(h.dogum);
        for (int i = 0; i < takvim.size(); ++i) {
            const kelimeler::AsiDozu &d = takvim.at(i);
            if (kelimeler::asiTurleri().at(d.tur).ozel && !h.rotavirus)
                continue;
            const qint64 vade = dogum.addMonths(d.ay).toJulianDay();
            // Doses due more than five days after registration are left out here, and 92 % of the
            // rest are recorded.
            if (vade > h.kayit + 5 || !r.olasilik(0.92))
                continue;
            // A dose may be dated up to ten days late, but always before the registration day:
            // registered on day K and due K+3, it is dated K-1. Index i matches asiTakvimi.
            h.dozlar[size_t(i)] = qint32(std::min(h.kayit - 1, vade + r.aralik(0, 10)));
        }
    }
}

} // namespace pedivo::demo
