/*
 * Turns a patient's birth values and examinations into chart points. Each measurement is placed at
 * its age in days, converted to months and corrected for prematurity where BuyumeYasi allows it,
 * then scored against the LMS reference that Referanslar picks for the chosen setting. degerlendir
 * scores one value. hesapla builds every point with it, sorts the points by age, then walks the
 * sorted list to add height velocity and downward centile-crossing warnings from earlier points.
 * persentiller reuses degerlendir for the list's centile column.
 */
#include "growth/buyumehesabi.h"

#include "common/metin.h"
#include "growth/buyumeyasi.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pedivo::growth {

namespace {

// Biologically implausible z-scores (WHO's flags for its anthropometric indicators).
bool zSupheli(Olcu o, double z)
{
    switch (o) {
    case Olcu::Kilo:
        return z < -6 || z > 5;
    case Olcu::Boy:
        return std::abs(z) > 6;
    default:
        return std::abs(z) > 5;
    }
}

// Without a reference at this age: the limits no child's measurement passes.
bool sinirDisi(Olcu o, double x)
{
    switch (o) {
    case Olcu::Kilo:
    case Olcu::BoyaGoreKilo:
        return x < 0.3 || x > 250;
    case Olcu::Boy:
        return x < 20 || x > 230;
    case Olcu::Bas:
        return x < 15 || x > 70;
    case Olcu::Vki:
        return x < 5 || x > 80;
    }
    return false;
}

QString sayi(double x, int basamak)
{
    // Turkish separators: 2.43 with one digit gives "2,4".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', basamak);
}

// The measures of a point for the crossing check.
std::optional<double> zDegeri(const std::optional<OlcuDegeri> &d)
{
    // A missing, implausible or unscored value takes no part in the crossing check.
    if (!d || d->supheli || !d->z)
        return std::nullopt;
    return d->z;
}

} // namespace

int BuyumeHastasi::cinsiyetKodu() const
{
    const QString c = common::trBuyuk(cinsiyeti);
    if (c == QLatin1String("ERKEK"))
        return 1;
    if (c == QStringLiteral("KIZ"))
        return 2;
    return 0;
}

const std::optional<OlcuDegeri> &Nokta::deger(Olcu o) const
{
    switch (o) {
    case Olcu::Kilo:
        return kilo;
    case Olcu::Boy:
        return boy;
    case Olcu::Bas:
        return bas;
    case Olcu::Vki:
        return vki;
    case Olcu::BoyaGoreKilo:
        return boyaGoreKilo;
    }
    // Reached only for a value outside the enumerators; it falls back to kilo so that a reference
    // can still be returned.
    return kilo;
}

OlcuDegeri BuyumeHesabi::degerlendir(Olcu olcu, int cinsiyet, double yasAy, double deger,
                                     ReferansSecimi secim, double boy)
{
    OlcuDegeri d;
    d.deger = deger;
    // Also catches NaN, since NaN > 0 is false.
    if (!(deger > 0)) {
        d.supheli = true;
        d.supheNedeni = tr("değer sıfır ya da eksi");
        return d;
    }
    d.miadOncesi = yasAy < 0;
    d.kaynak = Referanslar::kaynak(secim, olcu, yasAy);
    // Without a known sex (0) no reference is looked up and z stays empty.
    if (d.kaynak && cinsiyet != 0) {
        if (const auto p = Referanslar::hepsi().lms(*d.kaynak, olcu, cinsiyet, yasAy, boy)) {
            const double z =
                Referanslar::kisitli(*d.kaynak, olcu) ? p->kisitliZ(deger) : p->z(deger);
            // A non-finite z is dropped, which leaves the value unscored.
            if (std::isfinite(z)) {
                d.z = z;
                d.yuzdelik = Lms::yuzdelik(z);
            }
        }
    }
    // Without a z the source is cleared, so kaynak is set only when a score was made.
    if (!d.z)
        d.kaynak.reset();
    // The limits apply with or without a reference. A weight of 3200 (grams typed as kilograms) is
    // over the 250 limit and gets the grams reason; the z is appended only when its size is under
    // 10.
    if (sinirDisi(olcu, deger) || (d.z && zSupheli(olcu, *d.z))) {
        d.supheli = true;
        d.supheNedeni = (olcu == Olcu::Kilo && deger >= 250)
                            ? tr("kilo gram olarak girilmiş olabilir")
                            : tr("olası hatalı değer");
        if (d.z && std::abs(*d.z) < 10)
            d.supheNedeni += QStringLiteral(" (z %1)").arg(zMetni(*d.z));
    }
    return d;
}

std::optional<HedefBoy> BuyumeHesabi::hedefBoy(int cinsiyet, std::optional<double> anneBoyu,
                                               std::optional<double> babaBoyu)
{
    if ((cinsiyet != 1 && cinsiyet != 2) || !anneBoyu || !babaBoyu || !(*anneBoyu > 0) ||
        !(*babaBoyu > 0))
        return std::nullopt;
    HedefBoy h;
    // Mother 160, father 176, boy: (160 + 176 + 13) / 2 = 174.5, with a range of 166 to 183; for a
    // girl the 13 is subtracted, giving 161.5.
    h.orta = (*anneBoyu + *babaBoyu + (cinsiyet == 1 ? 13.0 : -13.0)) / 2.0;
    h.alt = h.orta - 8.5;
    h.ust = h.orta + 8.5;
    // Age 240 months, the twenty-year CDC length that serves as adult height; without that row z
    // and yuzdelik stay empty.
    if (const auto p = Referanslar::hepsi().lms(Kaynak::CDC, Olcu::Boy, cinsiyet, 240)) {
        h.z = p->z(h.orta);
        h.yuzdelik = Lms::yuzdelik(*h.z);
    }
    return h;
}

int BuyumeHesabi::kesilenCizgiSayisi(double oncekiZ, double sonrakiZ)
{
    // Indices into Lms::yuzdelikZleri for the lines named; indices 1 and 7 are skipped.
    static const int buyukler[] = {0, 2, 3, 4, 5, 6, 8}; // P3 P10 P25 P50 P75 P90 P97
    int n = 0;
    for (int i : buyukler) {
        const double c = Lms::yuzdelikZleri()[i];
        // A line counts only when it lies strictly between the two z-scores with the earlier one
        // above it, so upward moves count nothing. An earlier 0.3 and a later −0.2 cross only P50
        // at z 0, giving 1.
        if (sonrakiZ < c && c < oncekiZ)
            ++n;
    }
    return n;
}

QString BuyumeHesabi::yuzdelikMetni(double p)
{
    // 45.6 gives "P46", 2.43 gives "P2,4" and 0.05 gives "<P0,1"; a decimal is kept only in the
    // tails.
    if (p < 0.1)
        return QStringLiteral("<P") + sayi(0.1, 1);
    if (p > 99.9)
        return QStringLiteral(">P") + sayi(99.9, 1);
    if (p < 3 || p > 97)
        return QStringLiteral("P") + sayi(p, 1);
    return QStringLiteral("P") + QString::number(qRound(p));
}

QString BuyumeHesabi::zMetni(double z)
{
    const QString s = sayi(std::abs(z), 2);
    // The sign is decided after rounding: −0.001 shows "+0,00" rather than "-0,00".
    return (z < 0 && s != sayi(0, 2) ? QStringLiteral("-") : QStringLiteral("+")) + s;
}

QString BuyumeHesabi::degerMetni(const std::optional<OlcuDegeri> &d)
{
    if (!d)
        return {};
    if (d->supheli)
        return tr("Hatalı? %1").arg(d->supheNedeni);
    if (!d->z)
        return d->miadOncesi ? tr("miad öncesi") : tr("referans yok");
    return QStringLiteral("%1 (z %2)").arg(yuzdelikMetni(*d->yuzdelik), zMetni(*d->z));
}

QList<std::array<QString, 3>> BuyumeHesabi::persentiller(const BuyumeHastasi &h,
                                                         const QList<Olcum> &olcumler,
                                                         ReferansSecimi secim)
{
    QList<std::array<QString, 3>> sonuc;
    const int c = h.cinsiyetKodu();
    for (const Olcum &o : olcumler) {
        std::array<QString, 3> p;
        // An examination without a usable date, or dated before birth, gets -1 and an all-empty
        // row, so the list stays aligned with olcumler.
        const qint64 gun =
            h.dogumTarihi.isValid() && o.tarih.isValid() ? h.dogumTarihi.daysTo(o.tarih) : -1;
        if (gun >= 0) {
            const double yas =
                BuyumeYasi::gundenAy(BuyumeYasi::duzeltilmisGun(gun, h.dogum.hafta, h.dogum.gun));
            const std::optional<double> degerler[] = {o.kilo, o.boy, o.basc};
            const Olcu olculer[] = {Olcu::Kilo, Olcu::Boy, Olcu::Bas};
            for (int i = 0; i < 3; ++i) {
                if (!degerler[i])
                    continue;
                const OlcuDegeri d = degerlendir(olculer[i], c, yas, *degerler[i], secim);
                // A value with no reference stays empty; an implausible one shows "?".
                p[i] = d.supheli ? QStringLiteral("?")
                       : d.z     ? yuzdelikMetni(*d.yuzdelik)
                                 : QString();
            }
        }
        sonuc << p;
    }
    return sonuc;
}

BuyumeSonucu BuyumeHesabi::hesapla(const BuyumeHastasi &hasta, const QList<Olcum> &olcumler,
                                   ReferansSecimi secim)
{
    BuyumeSonucu s;
    s.secim = secim;
    s.cinsiyet = hasta.cinsiyetKodu();
    s.hedef = hedefBoy(s.cinsiyet, hasta.dogum.anneBoyu, hasta.dogum.babaBoyu);
    // Without a birth date only the sex and the target height are filled, and no point is made.
    if (!hasta.dogumTarihi.isValid())
        return s;
    const auto hafta = hasta.dogum.hafta;
    const int hGun = hasta.dogum.gun;
    // Judged at day 0; each point below asks again for its own age.
    s.duzeltilmis = BuyumeYasi::duzeltilir(hafta, hGun, 0);

    auto noktaKur = [&](QDate tarih, qint64 yasGun, std::optional<double> kilo,
                        std::optional<double> boy, std::optional<double> bas, bool dogum) {
        Nokta n;
        n.tarih = tarih;
        n.dogum = dogum;
        n.yasGun = yasGun;
        n.gercekAy = BuyumeYasi::gundenAy(yasGun);
        // A corrected age is set only where BuyumeYasi allows it at this age; cizimAy then prefers
        // it for scoring.
        if (BuyumeYasi::duzeltilir(hafta, hGun, yasGun))
            n.duzeltilmisAy = BuyumeYasi::gundenAy(BuyumeYasi::duzeltilmisGun(yasGun, hafta, hGun));
        const double yas = n.cizimAy();
        const int c = s.cinsiyet;
        if (kilo)
            n.kilo = degerlendir(Olcu::Kilo, c, yas, *kilo, secim);
        if (boy)
            n.boy = degerlendir(Olcu::Boy, c, yas, *boy, secim);
        if (bas)
            n.bas = degerlendir(Olcu::Bas, c, yas, *bas, secim);
        // BMI and weight for length need both weight and length, neither implausible. 12 kg at 85
        // cm gives 12 / 0.85² ≈ 16.6.
        if (n.kilo && n.boy && !n.kilo->supheli && !n.boy->supheli) {
            const double m = *boy / 100.0;
            n.vki = degerlendir(Olcu::Vki, c, yas, *kilo / (m * m), secim);
            n.boyaGoreKilo = degerlendir(Olcu::BoyaGoreKilo, c, yas, *kilo, secim, *boy);
        }
        for (const auto *d : {&n.kilo, &n.boy, &n.bas})
            if (*d && (*d)->supheli)
                n.uyarilar << tr("Hatalı olabilir: %1").arg((*d)->supheNedeni);
        return n;
    };

    // The birth point is made only when the register holds at least one birth value.
    if (hasta.dogumKilo || hasta.dogumBoy || hasta.dogumBas)
        s.noktalar << noktaKur(hasta.dogumTarihi, 0, hasta.dogumKilo, hasta.dogumBoy,
                               hasta.dogumBas, true);
    for (const Olcum &o : olcumler) {
        if (!o.kilo && !o.boy && !o.basc)
            continue;
        qint64 gun = 0;
        // A dated row uses its date. An undated one uses its stored age, converted to days with
        // kAyGun and rounded. A row with neither is skipped.
        if (o.tarih.isValid())
            gun = hasta.dogumTarihi.daysTo(o.tarih);
        else if (o.yas)
            gun = std::llround(BuyumeYasi::yasAyGundenAy(*o.yas) * BuyumeYasi::kAyGun);
        else
            continue;
        // A negative age is reported with the row's date and not drawn.
        if (gun < 0) {
            s.uyarilar << tr("%1 tarihli muayene doğum tarihinden önce; çizilmedi.")
                              .arg(o.tarih.toString(QStringLiteral("dd.MM.yyyy")));
            continue;
        }
        s.noktalar << noktaKur(o.tarih, gun, o.kilo, o.boy, o.basc, false);
    }
    // Sorted by ascending age. On the same day the birth point comes first; otherwise the input
    // order is kept.
    std::stable_sort(s.noktalar.begin(), s.noktalar.end(), [](const Nokta &a, const Nokta &b) {
        return a.yasGun < b.yasGun || (a.yasGun == b.yasGun && a.dogum && !b.dogum);
    });

    for (int i = 0; i < s.noktalar.size(); ++i) {
        Nokta &n = s.noktalar[i];
        // Height velocity since the latest length at least six months before.
        if (n.boy && !n.boy->supheli) {
            for (int j = i - 1; j >= 0; --j) {
                const Nokta &o = s.noktalar.at(j);
                if (!o.boy || o.boy->supheli)
                    continue;
                // The latest earlier plausible length at least six months back is used; the tiny
                // tolerance keeps exactly six months from failing on rounding. 75 cm at day 365
                // and 82 cm at day 730 give 7 / (365 / 365.25) ≈ 7.0 cm a year.
                if (n.gercekAy - o.gercekAy >= 6.0 - 1e-9) {
                    const double yil = double(n.yasGun - o.yasGun) / 365.25;
                    n.boyHizi = (n.boy->deger - o.boy->deger) / yil;
                    n.hizBaslangici = o.tarih;
                    break;
                }
            }
        }
        // Crossing two major centile lines downward, against any earlier measurement made
        // after the first two weeks (the newborn's weight loss is not a crossing).
        for (const Olcu olcu : {Olcu::Kilo, Olcu::Boy}) {
            const auto z = zDegeri(n.deger(olcu));
            if (!z)
                continue;
            int enCok = 0;
            double enYuksek = *z;
            for (int j = 0; j < i; ++j) {
                const Nokta &o = s.noktalar.at(j);
                const auto oz = zDegeri(o.deger(olcu));
                if (!oz || o.yasGun < 14)
                    continue;
                const int k = kesilenCizgiSayisi(*oz, *z);
                // Keeps the earlier point with the most lines crossed. On a tie the first one
                // found stays, and its z is shown as the starting centile.
                if (k > enCok) {
                    enCok = k;
                    enYuksek = *oz;
                }
            }
            // Two or more lines are needed; a single crossing is not reported.
            if (enCok >= 2)
                n.uyarilar << tr("%1 %2 ana persentil çizgisini aşağı kesti (%3 → %4)")
                                  .arg(olcu == Olcu::Kilo ? tr("Kilo") : tr("Boy"))
                                  .arg(enCok)
                                  .arg(yuzdelikMetni(Lms::yuzdelik(enYuksek)),
                                       yuzdelikMetni(Lms::yuzdelik(*z)));
        }
    }
    return s;
}

} // namespace pedivo::growth
