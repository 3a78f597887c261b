/*
 * Writes one examination of the demo practice into the tables: the examination row, its
 * prescription lines, laboratory results, vaccine records, then the fee and payment lines. `yaz`
 * builds the clinical part from the visit kind, the child's growth curves and the word lists, and
 * calls `ucretYaz` last for the money. `ucretYaz` may leave part of a fee unpaid and files that
 * remainder under a later day in `m_odemeler`. `borclariOde` writes those remainders as payments
 * when the caller reaches that day. Every choice draws from the one `Rastgele` member, so the
 * order of calls decides the output.
 */
#include "muayeneyazici.h"

#include "kasayazici.h"
#include "kelimeler.h"
#include "ucretler.h"

#include "common/metin.h"
#include "common/tarih.h"

#include <algorithm>
#include <cmath>

namespace pedivo::demo {

namespace {

// Mean days per month (365.25 / 12). It turns a day difference into months: 365 days give about
// 11.99 months.
constexpr double kAyGun = 30.4375;

// Clamps x into [alt, ust]: kirp(2.5, -2.2, 2.2) gives 2.2 and kirp(-3, -2.2, 2.2) gives -2.2.
double kirp(double x, double alt, double ust)
{
    return std::max(alt, std::min(ust, x));
}

// Results are typed the Turkish way: decimal comma, no thousands separator.
QString sayiMetni(double x, int ondalik)
{
    // Example: 3.14159 with ondalik 1 becomes "3.1", then "3,1".
    QString s = QString::number(x, 'f', ondalik);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Reads a limit typed with a decimal comma. It returns NaN when the text is not a number, for
// example an empty limit; any comparison with NaN is false.
double ondalikOku(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double x = t.toDouble(&tamam);
    return tamam ? x : std::nan("");
}

// The complaints as typed: the first with its capital, the others after commas.
QString sikayetMetni(const QStringList &sikayetler)
{
    // An empty list gives an empty string. ["Ateş", "Öksürük"] gives "Ateş, " followed by the
    // second complaint passed through trKucuk.
    QStringList l;
    for (int i = 0; i < sikayetler.size(); ++i)
        l << (i == 0 ? sikayetler.at(i) : common::trKucuk(sikayetler.at(i)));
    return l.join(QStringLiteral(", "));
}

} // namespace

// The object keeps references to the plan, tables, dates, curves, cash writer and doctor list, so
// they must outlive it. There is one debt bucket per plan day, first to last inclusive: ilk 100
// and son 129 give 30 buckets.
MuayeneYazici::MuayeneYazici(HastaPlani &plan, Tablolar &tablolar, TarihDegerleri &tarihler,
                             const BuyumeEgrileri &egriler, KasaYazici &kasa,
                             const QStringList &doktorlar, Rastgele r)
    : m_plan(plan), m_t(tablolar), m_tarihler(tarihler), m_egriler(egriler), m_kasa(kasa),
      m_doktorlar(doktorlar), m_r(r), m_odemeler(size_t(plan.son() - plan.ilk() + 1))
{
}

void MuayeneYazici::yaz(const MuayeneBilgisi &m)
{
    const QVariant bos;
    Hasta &h = m_plan.hasta(m.ziyaret->hasta);
    const Ziyaret &z = *m.ziyaret;
    const QString kod = QString::number(h.kod);
    // An approximate age in months from the Julian day numbers, used for curve lookups and age
    // thresholds. The exact age from yasHesapla (`yas`) is what the row stores.
    const double ayYas = (m.gun - h.dogum) / kAyGun;
    const double yas =
        common::yasHesapla(QDate::fromJulianDay(h.dogum), QDate::fromJulianDay(m.gun)).yasAyGun();
    const QVariant an = m_tarihler.an(m.gun, m.dakika, m.saniye);

    // Measurements on the child's own curves, a little off each time; a well-child visit
    // measures everything, an ill child mostly the weight.
    const bool saglam = z.tur == ZiyaretTuru::Saglam || z.tur == ZiyaretTuru::Yenidogan;
    // The child's personal z-score gets 0.12 SD of noise and is clamped to ±2.2. It is then read
    // off the curve for this sex and age and rounded to `adim`.
    auto olc = [&](Olcu olcu, float kisisel, double adim) -> QVariant {
        const double zz = kirp(kisisel + 0.12 * m_r.normal(), -2.2, 2.2);
        return yuvarla(m_egriler.deger(olcu, h.cinsiyet, ayYas, zz), adim);
    };
    QVariant kilo = bos, boy = bos, basc = bos;
    if (saglam || m_r.olasilik(0.85))
        kilo = olc(Olcu::Kilo, h.zKilo, ayYas < 24 ? 0.01 : 0.1);
    if (saglam || m_r.olasilik(0.35))
        boy = olc(Olcu::Boy, h.zBoy, 0.1);
    // Head circumference is measured only up to the last age the head curve covers.
    if (ayYas <= m_egriler.sonYas(Olcu::Bas) && (saglam || m_r.olasilik(0.3)))
        basc = olc(Olcu::Bas, h.zBas, 0.1);

    QString bulgu, tani, tedavi;
    QVariant hikaye = bos;
    // For Hasta and Kontrol visits `z.ek` indexes the illness list. For Saglam visits it indexes
    // the well-child months instead, so no illness is looked up then.
    const kelimeler::Hastalik *hastalik =
        (z.tur == ZiyaretTuru::Hasta || z.tur == ZiyaretTuru::Kontrol)
            ? &kelimeler::hastaliklar().at(z.ek)
            : nullptr;
    QList<int> ilaclar;
    QList<int> tetkikler;
    switch (z.tur) {
    case ZiyaretTuru::Yenidogan: {
        // 20% of newborns get the mild-jaundice finding and diagnosis. A test is then ordered 60%
        // of the time.
        const bool sarilik = m_r.olasilik(0.2);
        bulgu = sarilik ? QStringLiteral("Hafif ikter mevcut. Emmesi iyi, refleksler doğal.")
                        : QStringLiteral("Genel durumu iyi. Emmesi iyi, refleksler doğal.");
        tani =
            sarilik ? QStringLiteral("Fizyolojik sarılık") : QStringLiteral("Sağlıklı yenidoğan");
        tedavi = QStringLiteral("Anne sütü önerildi, D vitamini başlandı.");
        ilaclar << 13;
        if (sarilik && m_r.olasilik(0.6))
            tetkikler << 17;
        break;
    }
    case ZiyaretTuru::Saglam:
        bulgu = QStringLiteral("Genel durumu iyi. Sistem muayeneleri doğal.");
        tani = QStringLiteral("Sağlam çocuk izlemi");
        if (ayYas < 12) {
            tedavi = QStringLiteral("D vitamini profilaksisine devam.");
            // Medicine 13 goes with the vitamin D line and 14 with the iron line, so each
            // prescription matches the text written.
            if (m_r.olasilik(0.3))
                ilaclar << 13;
            if (ayYas >= 4 && m_r.olasilik(0.3)) {
                tedavi += QStringLiteral(" Demir profilaksisi.");
                ilaclar << 14;
            }
        } else {
            tedavi = QStringLiteral("Beslenme ve gelişim önerileri verildi.");
        }
        if (ayYas >= 9 && ayYas < 13 && m_r.olasilik(0.1))
            tetkikler << 0 << 5;
        break;
    case ZiyaretTuru::Hasta: {
        // The illness must have at least one finding. The first is always written and each later
        // one with 40% chance: ["A", "B"] gives "A. B." when B is drawn.
        QStringList b{hastalik->bulgular.first()};
        for (int i = 1; i < hastalik->bulgular.size(); ++i)
            if (m_r.olasilik(0.4))
                b << hastalik->bulgular.at(i);
        bulgu = b.join(QStringLiteral(". ")) + QLatin1Char('.');
        tani = hastalik->tani;
        tedavi = hastalik->tedavi;
        if (m_r.olasilik(0.7)) {
            QStringList kucuk;
            for (const QString &s : m.sikayetler)
                kucuk << common::trKucuk(s);
            // Example output: "3 gündür ateş ve öksürük."
            hikaye = QStringLiteral("%1 gündür %2.")
                         .arg(m_r.aralik(1, 5))
                         .arg(kucuk.join(QStringLiteral(" ve ")));
        }
        if (m_r.olasilik(0.72)) {
            // 1 + Poisson(0.8) medicines, at most the list size and at most 3, always taken from
            // the front of the illness's list.
            const int n = std::min(int(hastalik->ilaclar.size()), 1 + m_r.poisson(0.8));
            for (int i = 0; i < n && i < 3; ++i)
                ilaclar << hastalik->ilaclar.at(i);
        }
        if (m_r.olasilik(hastalik->tetkikOlasiligi)) {
            // Tests are ordered with the illness's own probability: 1 + Poisson(1.0) of them,
            // capped only by the list size, again from the front.
            const int n = std::min(int(hastalik->tetkikler.size()), 1 + m_r.poisson(1.0));
            for (int i = 0; i < n; ++i)
                tetkikler << hastalik->tetkikler.at(i);
        }
        break;
    }
    case ZiyaretTuru::Kontrol:
        bulgu = QStringLiteral("Bulgular gerilemiş. Genel durumu iyi.");
        tani = hastalik->tani + QStringLiteral(" (kontrol)");
        tedavi = m_r.olasilik(0.7) ? QStringLiteral("Tedavi tamamlandı.")
                                   : QStringLiteral("Tedaviye devam, 1 hafta sonra kontrol.");
        if (m_r.olasilik(0.2) && !hastalik->ilaclar.isEmpty())
            ilaclar << hastalik->ilaclar.first();
        break;
    }

    // The vaccines due at this well-child visit: the log and the card.
    QStringList asilar;
    bool rotavirus = false;
    // A negative `ek` means this well-child visit has no vaccine month.
    if (z.tur == ZiyaretTuru::Saglam && z.ek >= 0) {
        const int ay = kelimeler::saglamCocukAylari().at(z.ek);
        const QList<kelimeler::AsiDozu> &takvim = kelimeler::asiTakvimi();
        for (int i = 0; i < takvim.size(); ++i) {
            const kelimeler::AsiDozu &d = takvim.at(i);
            const kelimeler::AsiTuru &tur = kelimeler::asiTurleri().at(d.tur);
            // Only doses due in this visit's month are given. Family-bought (`ozel`) types are
            // given only to children marked for rotavirus.
            if (d.ay != ay || (tur.ozel && !h.rotavirus))
                continue;
            asilar << tur.ad;
            rotavirus = rotavirus || tur.ozel;
            // The dose's day is stored by its position in the schedule. This is why `h` is taken
            // non-const.
            h.dozlar[size_t(i)] = qint32(m.gun);
            QString yol = tur.yol;
            // With no route set on the type, it goes into a thigh under 18 months and an arm from
            // then on, side 50/50. The route is recorded only 60% of the time.
            if (yol.isEmpty())
                yol = ayYas < 18 ? (m_r.olasilik(0.5) ? QStringLiteral("Sağ uyluk kas içi")
                                                      : QStringLiteral("Sol uyluk kas içi"))
                                 : (m_r.olasilik(0.5) ? QStringLiteral("Sağ kol kas içi")
                                                      : QStringLiteral("Sol kol kas içi"));
            m_t.asitakip.ekle(
                {kod, tur.ad, m_tarihler.gun(m.gun), m_r.olasilik(0.6) ? QVariant(yol) : bos,
                 m_r.olasilik(0.1) ? QVariant(QStringLiteral("Yan etki gözlenmedi.")) : bos});
        }
        if (!asilar.isEmpty())
            tedavi += QStringLiteral(" Yapılan aşılar: %1.").arg(asilar.join(QStringLiteral(", ")));
    }

    // A feeding note is written for 70% of children under 72 months and 20% of older ones.
    const bool beslenme = ayYas < 72 ? m_r.olasilik(0.7) : m_r.olasilik(0.2);
    m_t.muayene.ekle({m.mid, kod, an, yas, boy, kilo, basc,
                      beslenme ? QVariant(m_r.sec(kelimeler::beslenme(int(ayYas)))) : bos,
                      sikayetMetni(m.sikayetler), bulgu, tani, tedavi, hikaye,
                      m.randevuNo > 0 ? QVariant(m.randevuNo) : bos, m_doktorlar.at(m.doktor)});

    // The age bands are under 24 months, 24–83 and 84 or more: 30 months picks `dozCocuk`.
    const int yasGrubu = ayYas < 24 ? 0 : ayYas < 84 ? 1 : 2;
    for (int i : ilaclar) {
        const kelimeler::Ilac &ilac = kelimeler::ilaclar().at(i);
        const QString &doz = yasGrubu == 0   ? ilac.dozBebek
                             : yasGrubu == 1 ? ilac.dozCocuk
                                             : ilac.dozBuyuk;
        m_t.recete.ekle({m.mid, kod, ilac.ad, ilac.sure, doz});
    }
    for (int i : tetkikler) {
        const kelimeler::Tetkik &t = kelimeler::tetkikler().at(i);
        QString sonuc;
        QVariant aciklama = bos;
        if (!t.sonuclar.isEmpty()) {
            sonuc = m_r.sec(t.sonuclar);
        } else {
            // A numeric result is drawn around the mean and never falls below 0. Example: mean 12,
            // spread 1.5 and a draw of -2 give 9.0. With alt "11" this is labelled "Düşük"; with
            // an unreadable limit no label is set, so only the 30% "Normal sınırlarda" can appear.
            const double x = std::max(0.0, t.ortalama + t.sapma * m_r.normal());
            sonuc = sayiMetni(x, t.ondalik);
            if (x < ondalikOku(t.alt))
                aciklama = QStringLiteral("Düşük");
            else if (x > ondalikOku(t.ust))
                aciklama = QStringLiteral("Yüksek");
            else if (m_r.olasilik(0.3))
                aciklama = QStringLiteral("Normal sınırlarda");
        }
        m_t.laboratuar.ekle({m.mid, kod, t.ad, sonuc, aciklama,
                             m_r.olasilik(0.15)
                                 ? QVariant(QStringLiteral("Sonuç aileye telefonla bildirildi."))
                                 : bos});
    }

    // Runs last, after every clinical row is written.
    ucretYaz(m, an, !asilar.isEmpty(), rotavirus);
}

void MuayeneYazici::ucretYaz(const MuayeneBilgisi &m, const QVariant &muayeneAni, bool asiVar,
                             bool rotavirus)
{
    const QVariant bos;
    const Hasta &h = m_plan.hasta(m.ziyaret->hasta);
    const QString kod = QString::number(h.kod);
    const QString mid = QString::number(m.mid);
    const QString &doktor = m_doktorlar.at(m.doktor);
    const ZiyaretTuru tur = m.ziyaret->tur;
    // The base fee is 1500 times the day's price index, rounded to 10 and at least 10.
    double ucret = std::max(10.0, yuvarla(1500 * fiyatEndeksi(m.gun), 10));
    QString aciklama;
    switch (tur) {
    case ZiyaretTuru::Yenidogan:
        aciklama = QStringLiteral("Yenidoğan muayenesi");
        break;
    case ZiyaretTuru::Saglam:
        aciklama = asiVar ? QStringLiteral("Muayene + aşı") : QStringLiteral("Sağlam çocuk izlemi");
        break;
    case ZiyaretTuru::Hasta:
        aciklama = QStringLiteral("Muayene");
        break;
    case ZiyaretTuru::Kontrol:
        // Most follow-ups are free.
        if (m_r.olasilik(0.6))
            return;
        // A charged follow-up costs half the fee: 1500 becomes 750.
        ucret = std::max(10.0, yuvarla(ucret / 2, 10));
        aciklama = QStringLiteral("Kontrol muayenesi");
        break;
    }
    // Most pay at once; some nothing or part of it now.
    const double x = m_r.birim();
    // 90% pay in full and 6% pay nothing. The last 4% pay 30–70% rounded to 10: a fee of 1500 with
    // a draw of 0.5 gives 750.
    const double odeme = x < 0.9    ? ucret
                         : x < 0.96 ? 0.0
                                    : yuvarla(ucret * (0.3 + 0.4 * m_r.birim()), 10);

    // Saved a little after the examination; today nothing after noon.
    int dakika = m.dakika + m_r.aralik(8, 25);
    // On the plan's last day the time stays before HastaPlani::kSimdi.
    if (m.gun == m_plan.son())
        dakika = std::min(dakika, HastaPlani::kSimdi - 1);
    const QVariant an = m_tarihler.an(m.gun, dakika, m_r.aralik(0, 59));
    // As the examination screen's fee panel saves them.
    m_t.cari.ekle({mid, aciklama, an, kod, ucret, odeme, aciklama, doktor});
    // The visit line carries the fee, the amount paid and the remainder ucret − odeme.
    m_t.kasatak.ekle({an, kod, m.mid, kod, odeme, aciklama, ucret, ucret - odeme, doktor});
    const QString adSoyad = h.adi + QLatin1Char(' ') + h.soyadi;
    // Half of the nonzero payments also reach the practice's cash book.
    if (odeme > 0 && m_r.olasilik(0.5))
        m_kasa.hareket(m.gun, odeme, 0, QStringLiteral("Muayene Ücreti"), odemeSekli(m_r),
                       QStringLiteral("%1 %2 - muayene").arg(kod, adSoyad));
    if (ucret > odeme && m_r.olasilik(0.75)) {
        // 75% of unpaid remainders are filed under the day acikGun gives for 1–45 days on. A day
        // after the plan's last is dropped, and the debt is never paid.
        const qint64 g = m_plan.takvim().acikGun(m.gun + m_r.aralik(1, 45));
        if (g <= m_plan.son())
            m_odemeler[size_t(g - m_plan.ilk())].push_back(
                {m.ziyaret->hasta, m.mid, ucret - odeme, m.doktor});
    }

    // Extra services added in the patient account ("İşlem Ücreti Ekle"), mostly paid at once
    // ("Ödeme Ekle").
    // Account lines as the patient accounts write them: the protocol number in `tahkodu`
    // too, a fee line with no payment, a payment line with no fee and what is left of the fee.
    auto ek = [&](const QString &islem, double tutar) {
        // Fee lines carry the examination time. The payment line (85%) carries the visit's date,
        // with payment tutar, fee 0 and remainder −tutar.
        m_t.cari.ekle({mid, islem, muayeneAni, kod, tutar, bos, islem, doktor});
        m_t.kasatak.ekle({muayeneAni, kod, m.mid, kod, 0.0, islem, tutar, tutar, doktor});
        if (m_r.olasilik(0.85))
            m_t.kasatak.ekle({m_tarihler.gun(m.gun), kod, m.mid, kod, tutar,
                              QStringLiteral("Ödeme"), 0.0, -tutar, doktor});
    };
    if (rotavirus) {
        // Two and a half times the fee: 1500 gives 3750. Its cash movement is written on every
        // such visit.
        const double tutar = yuvarla(ucret * 2.5, 10);
        ek(QStringLiteral("Rotavirüs aşısı"), tutar);
        m_kasa.hareket(m.gun, tutar, 0, QStringLiteral("Aşı Ücreti"), odemeSekli(m_r),
                       QStringLiteral("%1 %2 - rotavirüs aşısı").arg(kod, adSoyad));
    } else if (asiVar && m_r.olasilik(0.35)) {
        // Other vaccines add a service fee 35% of the time, at 30% of the base fee.
        ek(QStringLiteral("Aşı uygulaması"), yuvarla(ucret * 0.3, 10));
    }
    // Salbutamol is the nebulised medicine given in the practice.
    if (tur == ZiyaretTuru::Hasta &&
        kelimeler::hastaliklar().at(m.ziyaret->ek).ilaclar.contains(6) && m_r.olasilik(0.3))
        ek(QStringLiteral("Nebül uygulaması"), yuvarla(ucret * 0.25, 10));
}

// Reads only the bucket for `gun`, so `gun` must lie within the plan. Entries added to that bucket
// after this call are not written by it.
void MuayeneYazici::borclariOde(qint64 gun)
{
    const QVariant bos;
    for (const Odeme &od : m_odemeler[size_t(gun - m_plan.ilk())]) {
        const Hasta &h = m_plan.hasta(od.hasta);
        const QString kod = QString::number(h.kod);
        // Each payment line has fee 0 and remainder −tutar, which offsets the remainder on the
        // original visit line. Half of them also go to the cash book.
        m_t.kasatak.ekle({m_tarihler.gun(gun), kod, od.mid, kod, od.tutar,
                          QStringLiteral("Kalan borç ödemesi"), 0.0, -od.tutar,
                          m_doktorlar.at(od.doktor)});
        if (m_r.olasilik(0.5))
            m_kasa.hareket(gun, od.tutar, 0, QStringLiteral("Muayene Ücreti"), odemeSekli(m_r),
                           QStringLiteral("%1 %2 %3 - borç ödemesi").arg(kod, h.adi, h.soyadi));
    }
}

} // namespace pedivo::demo
