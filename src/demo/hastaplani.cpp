/*
 * Builds the demo practice's patients and their visit calendar entirely in memory. The constructor
 * fixes the day range, from the first data day through today plus kIleriGun, and sizes one visit
 * list per day. olustur() must then be called once: it creates patients first because the visit
 * pass reads them. Patients are stored in registration order, so a patient's index plus one is its
 * protocol number, and every Ziyaret refers back to its patient by that index. Arrivals are a
 * Poisson count per open day, and illness visits come from thinning a constant-rate stream down to
 * a rate that depends on age and season.
 */
#include "hastaplani.h"

#include "kelimeler.h"

#include <algorithm>
#include <iterator>

namespace pedivo::demo {

namespace {

// Scaled by the length of the span: a data span of 730 days expects 5000 × 730 / 365.25 ≈ 3996
// arrivals in total.
constexpr double kYillikYeniHasta = 5000;
constexpr double kYilGun = 365.25;
// kYilGun / 12, so dividing a day count by it gives an age in months that lines up with the month
// bounds of kelimeler::hastaliklar() and saglamCocukAylari().
constexpr double kAyGun = 30.4375;

// Clamps x into [alt, ust]; if alt is above ust the result is alt.
double kirp(double x, double alt, double ust)
{
    return std::max(alt, std::min(ust, x));
}

// Months run 1–12. December through March raise the rate and June through August lower it; 1.35 is
// the largest factor, which the ceiling rate in ziyaretleriOlustur depends on.
double mevsim(int ay)
{
    if (ay == 12 || ay <= 3)
        return 1.35;
    if (ay >= 6 && ay <= 8)
        return 0.6;
    return 1.0;
}

// Illness visits a year by age (months).
double hastalikOrani(double ayYas)
{
    // Bands are half-open: 11.9 months gives 2.8 and 12 gives 4.0. The peak of 4.0 times the
    // winter 1.35 is the 5.4 used as enCokOran.
    if (ayYas < 12)
        return 2.8;
    if (ayYas < 36)
        return 4.0;
    if (ayYas < 72)
        return 2.8;
    if (ayYas < 144)
        return 2.2;
    return 1.3;
}

} // namespace

// m_ilk is the day after the same calendar day `yil` years back, so m_ilk..m_son covers `yil`
// years ending today. m_ufuk can be initialised from m_son only because m_son is declared before
// it.
HastaPlani::HastaPlani(const DemoAyari &ayar, int doktorSayisi)
    : m_takvim(ayar.bugun), m_doktorSayisi(doktorSayisi),
      m_ilk(ayar.bugun.addYears(-ayar.yil).addDays(1).toJulianDay()),
      m_son(ayar.bugun.toJulianDay()), m_ufuk(m_son + kIleriGun)
{
    // One slot per day from m_ilk through m_ufuk inclusive; ekle and ziyaretler index it with gun
    // - m_ilk.
    m_gunler.resize(size_t(m_ufuk - m_ilk + 1));
}

// Patients must exist before visits are planned, because ziyaretleriOlustur reads m_hastalar. Each
// step gets its own generator from kok.dal with a different argument.
void HastaPlani::olustur(const Rastgele &kok)
{
    hastalariOlustur(kok.dal(2));
    ziyaretleriOlustur(kok.dal(3));
}

// Tries at most 8 random indexes among the first `kayitli` patients, which are the earliest
// registered because m_hastalar is in arrival order. Both bounds are strict, so a child registered
// or leaving on `gun` is not returned. With kayitli 0 the loop never runs and the result is -1.
int HastaPlani::aktifHasta(qint64 gun, int kayitli, Rastgele &r) const
{
    for (int deneme = 0; deneme < 8 && kayitli > 0; ++deneme) {
        const int i = r.aralik(0, kayitli - 1);
        const Hasta &h = m_hastalar[size_t(i)];
        if (h.kayit < gun && h.ayrilis > gun)
            return i;
    }
    return -1;
}

void HastaPlani::hastalariOlustur(Rastgele r)
{
    // New patients come on working days, half as many on Saturdays.
    double toplamAgirlik = 0;
    // The weight is the number of open weekdays plus half the open Saturdays. It is divided by
    // only inside the open-day branch below, so a span with no open day never divides by zero.
    for (qint64 g = m_ilk; g <= m_son; ++g)
        if (m_takvim.acik(g))
            toplamAgirlik += Takvim::cumartesi(g) ? 0.5 : 1.0;
    const double beklenen = kYillikYeniHasta * double(m_son - m_ilk + 1) / kYilGun;

    struct Gelis {
        qint64 gun;
        int dakika;
    };
    std::vector<Gelis> gelisler;
    for (qint64 g = m_ilk; g <= m_son; ++g) {
        if (!m_takvim.acik(g))
            continue;
        // Example: 250 open weekdays and 50 open Saturdays give a weight of 275. For a 365-day
        // span beklenen ≈ 4996.6, so lambda ≈ 18.2 on a weekday and ≈ 9.1 on a Saturday.
        const double lambda = beklenen * (Takvim::cumartesi(g) ? 0.5 : 1.0) / toplamAgirlik;
        const int n = r.poisson(lambda);
        for (int i = 0; i < n; ++i) {
            const int dakika = m_takvim.dakika(g, r.birim());
            // On today itself, arrivals at or after minute 710 (ten minutes before kSimdi) are
            // dropped.
            if (g == m_son && dakika >= kSimdi - 10)
                continue;
            gelisler.push_back({g, dakika});
        }
    }
    // Protocol numbers in the order the children were registered.
    std::stable_sort(gelisler.begin(), gelisler.end(), [](const Gelis &a, const Gelis &b) {
        // The loop already produces days in ascending order, so this mainly orders arrivals within
        // a day by minute; the sorted index i becomes protocol number i + 1.
        return a.gun != b.gun ? a.gun < b.gun : a.dakika < b.dakika;
    });

    // Shares for up to three doctors. With fewer doctors, std::min folds the later shares onto the
    // last one: two doctors get 0.5 and 0.5, and a single doctor gets every child.
    const double doktorPayi[] = {0.5, 0.3, 0.2};
    static const int operatorler[] = {505, 506, 507, 530, 531, 532, 533, 534, 535,
                                      536, 537, 538, 539, 541, 542, 543, 544, 545,
                                      546, 547, 548, 549, 551, 552, 553, 554, 555};
    m_hastalar.resize(gelisler.size());
    for (size_t i = 0; i < gelisler.size(); ++i) {
        Hasta &h = m_hastalar[i];
        h.kod = int(i) + 1;
        h.kayit = gelisler[i].gun;
        h.kayitDakika = gelisler[i].dakika;
        h.cinsiyet = r.olasilik(0.51) ? 1 : 2;
        // 55 % of arrivals are newborns aged 3–20 days.
        h.yenidogan = r.olasilik(0.55);
        qint64 yasGun;
        if (h.yenidogan) {
            yasGun = r.aralik(3, 20);
        } else {
            // The rest split 50 % at 30–730 days, 35 % at 731–2555 and 15 % at 2556–5475, so no
            // one registers at 21–29 days old.
            const double x = r.birim();
            yasGun = x < 0.5    ? r.aralik(30, 730)
                     : x < 0.85 ? r.aralik(731, 2555)
                                : r.aralik(2556, 5475);
        }
        h.dogum = h.kayit - yasGun;
        // Children leave at eighteen, most of them long before (they move, change doctors).
        const qint64 onSekiz = QDate::fromJulianDay(h.dogum).addYears(18).toJulianDay();
        // Leaving is the earlier of the eighteenth birthday and a stay drawn by r.ustel with
        // argument 1.5 × kYilGun, counted from the day after registration.
        h.ayrilis = std::min(onSekiz, h.kayit + 1 + qint64(r.ustel(1.5 * kYilGun)));
        h.doktor = std::min(m_doktorSayisi - 1, r.agirlikli(doktorPayi, 3));
        // The growth positions are chained: weight is drawn first, height leans 0.5 on weight and
        // head 0.4 on height, and each is clamped to ±2.
        h.zKilo = float(kirp(0.85 * r.normal(), -2.0, 2.0));
        h.zBoy = float(kirp(0.5 * h.zKilo + 0.7 * r.normal(), -2.0, 2.0));
        h.zBas = float(kirp(0.4 * h.zBoy + 0.8 * r.normal(), -2.0, 2.0));
        // A card is far likelier for children registered under two years old (92 %) than for older
        // ones (45 %); the rotavirus flag can be set only for children under 60 days.
        h.kart = r.olasilik(yasGun < 730 ? 0.92 : 0.45);
        h.rotavirus = yasGun < 60 && r.olasilik(0.4);

        const QStringList &adlar =
            h.cinsiyet == 1 ? kelimeler::erkekAdlari() : kelimeler::kizAdlari();
        h.adi = r.sec(adlar);
        if (r.olasilik(0.18)) {
            h.adi2 = r.sec(h.cinsiyet == 1 ? kelimeler::erkekIkinciAdlari()
                                           : kelimeler::kizIkinciAdlari());
            // The second-name lists share entries with the first-name lists, so an equal pair can
            // be drawn; it is dropped, not redrawn.
            if (h.adi2 == h.adi)
                h.adi2.clear();
        }
        h.soyadi = r.sec(kelimeler::soyadlari());
        h.ceptel = kelimeler::telefon(operatorler[r.aralik(0, int(std::size(operatorler)) - 1)],
                                      r.aralik(2000000, 9999999));
        // 60 % also get a home number with code 232 and a subscriber part from 3000000–4999999.
        if (r.olasilik(0.6))
            h.evtel = kelimeler::telefon(232, r.aralik(3000000, 4999999));
    }
}

// An illness gets weight zero outside its half-open month range. December–March multiply by its
// winter factor, April–June by its spring factor, and July–November keep the base weight. Example:
// a 30-month-old in January gives the first entry 30 × 1.6 = 48, tonsillopharyngitis 15 × 1.5 =
// 22.5 and bronchiolitis 0, because 30 ≥ 24.
int HastaPlani::hastalikSec(double ayYas, int ay, Rastgele &r)
{
    const QList<kelimeler::Hastalik> &l = kelimeler::hastaliklar();
    std::vector<double> agirlik(size_t(l.size()), 0.0);
    for (int i = 0; i < l.size(); ++i) {
        const kelimeler::Hastalik &h = l.at(i);
        if (ayYas < h.yasAlt || ayYas >= h.yasUst)
            continue;
        double a = h.agirlik;
        if (ay == 12 || ay <= 3)
            a *= h.kis;
        else if (ay >= 4 && ay <= 6)
            a *= h.ilkbahar;
        agirlik[size_t(i)] = a;
    }
    return r.agirlikli(agirlik.data(), int(agirlik.size()));
}

// Visits outside m_ilk..m_ufuk are dropped silently, so planners can aim past either end;
// ziyaretler() makes no such check.
void HastaPlani::ekle(qint64 gun, const Ziyaret &z)
{
    if (gun < m_ilk || gun > m_ufuk)
        return;
    m_gunler[size_t(gun - m_ilk)].push_back(z);
}

void HastaPlani::ziyaretleriOlustur(Rastgele r)
{
    const QList<int> &aylar = kelimeler::saglamCocukAylari();
    // 5.4 is the highest hastalikOrani (4.0) times the highest mevsim (1.35). Candidates are drawn
    // at this ceiling rate, which keeps every acceptance probability at or below 1.
    const double enCokOran = 4.0 * 1.35;
    for (size_t i = 0; i < m_hastalar.size(); ++i) {
        const Hasta &h = m_hastalar[i];
        const int hi = int(i);
        const QDate dogum = QDate::fromJulianDay(h.dogum);

        // The visit on which the child is registered.
        Ziyaret ilk{hi, ZiyaretTuru::Saglam, -1, true};
        // The registration visit defaults to a well visit with ek -1. Newborns get ek 0, and 55 %
        // of the other children come ill, with an illness chosen for their age in months at
        // registration.
        if (h.yenidogan) {
            ilk.tur = ZiyaretTuru::Yenidogan;
            ilk.ek = 0;
        } else if (r.olasilik(0.55)) {
            ilk.tur = ZiyaretTuru::Hasta;
            ilk.ek = qint16(hastalikSec((h.kayit - h.dogum) / kAyGun,
                                        QDate::fromJulianDay(h.kayit).month(), r));
        }
        ekle(h.kayit, ilk);

        // Well-child visits on the schedule; fewer come as the child grows.
        for (int k = 1; k < aylar.size(); ++k) {
            const int ay = aylar.at(k);
            const qint64 vade = dogum.addMonths(ay).toJulianDay();
            // Schedule ages ascend, so due dates up to 5 days after registration are skipped and
            // the first one past leaving or the horizon ends the loop.
            if (vade <= h.kayit + 5)
                continue;
            if (vade >= h.ayrilis || vade > m_ufuk)
                break;
            // Attendance is 88 % up to 24 months, 70 % up to 72 months and 45 % after that.
            if (!r.olasilik(ay <= 24 ? 0.88 : ay <= 72 ? 0.7 : 0.45))
                continue;
            // The visit lands between 3 days before and 10 days after its due day and is moved to
            // an open day. It is then checked against registration and leaving again, since the
            // shift can cross either.
            const qint64 gun = m_takvim.acikGun(vade + r.aralik(-3, 10));
            if (gun <= h.kayit || gun >= h.ayrilis)
                continue;
            ekle(gun, {hi, ZiyaretTuru::Saglam, qint16(k), false});
        }

        // Illnesses, thinned from the highest rate; a few come back for a follow-up.
        double t = double(h.kayit) + 1;
        for (;;) {
            t += r.ustel(kYilGun / enCokOran);
            if (t >= double(h.ayrilis) || t > double(m_ufuk))
                break;
            const double ayYas = (t - double(h.dogum)) / kAyGun;
            const int ay = QDate::fromJulianDay(qint64(t)).month();
            // Each candidate is kept with probability rate / 5.4. Example: a 6-month-old in July
            // is kept with 2.8 × 0.6 / 5.4 ≈ 0.31, while a 2-year-old in January is kept with 4.0
            // × 1.35 / 5.4 = 1.
            if (!r.olasilik(hastalikOrani(ayYas) * mevsim(ay) / enCokOran))
                continue;
            const qint64 gun = m_takvim.acikGun(qint64(t));
            // Moving to an open day can pass leaving or the horizon; later candidates only come
            // later, so the loop stops here.
            if (gun >= h.ayrilis || gun > m_ufuk)
                break;
            const int hastalik = hastalikSec(ayYas, ay, r);
            ekle(gun, {hi, ZiyaretTuru::Hasta, qint16(hastalik), false});
            // 20 % of illnesses get a follow-up for the same illness 3–10 days later. Follow-ups
            // past the horizon are dropped by ekle.
            if (r.olasilik(0.2)) {
                const qint64 kontrol = m_takvim.acikGun(gun + r.aralik(3, 10));
                if (kontrol < h.ayrilis)
                    ekle(kontrol, {hi, ZiyaretTuru::Kontrol, qint16(hastalik), false});
            }
        }
    }
}

} // namespace pedivo::demo
