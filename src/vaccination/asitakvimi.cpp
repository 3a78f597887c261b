/*
 * Judges each scheduled vaccine dose of a child against the card cells and the log entries, and
 * turns the verdicts, doses and ages into captions. The constructor sorts the schedule so that
 * each vaccine's rows sit together in due-age order, and it works out each row's name key and card
 * cell once. hesapla then walks each vaccine's run of rows. A dose takes its date from the card
 * cell first, or else from the earliest log date that fits, and each dose found becomes the
 * previous dose for the one after it. Names met while judging are cached with their keys in
 * m_adAnahtarlari.
 */
#include "vaccination/asitakvimi.h"

#include "common/metin.h"
#include "common/tarih.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace pedivo::vaccination {

AsiTakvimi::AsiTakvimi(QList<TakvimSatiri> satirlar) : m_satirlar(std::move(satirlar))
{
    // Vaccines in the order of their first due age (then as listed), doses by due age.
    QHash<QString, std::pair<int, int>> ilk; // key -> (first due age, first position)
    // First pass: for each key, the smallest due age of its rows and the position where it first
    // appears.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const TakvimSatiri &s = m_satirlar.at(i);
        const QString k = anahtar(s.asiadi);
        auto it = ilk.find(k);
        if (it == ilk.end())
            ilk.insert(k, {s.vadeGun, i});
        else
            it->first = std::min(it->first, s.vadeGun);
    }
    std::stable_sort(m_satirlar.begin(), m_satirlar.end(),
                     [&ilk](const TakvimSatiri &a, const TakvimSatiri &b) {
                         const auto ia = ilk.value(anahtar(a.asiadi));
                         const auto ib = ilk.value(anahtar(b.asiadi));
                         // Pairs compare by first due age, then by first position. Every row of
                         // one vaccine has the same pair, so a vaccine's rows end up together,
                         // which hesapla relies on. Two vaccines that start at the same age keep
                         // their listed order.
                         if (ia != ib)
                             return ia < ib;
                         if (a.vadeGun != b.vadeGun)
                             return a.vadeGun < b.vadeGun;
                         return a.atid < b.atid;
                     });
    // The keys and card cells are worked out once: the recall lists judge thousands of
    // children with one schedule.
    int doz = 0, rapel = 0;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        m_anahtarlar << anahtar(m_satirlar.at(i).asiadi);
        // The counters restart at each new vaccine's run. For example, "1. doz", "2. doz", "Rapel"
        // get Doz1, Doz2 and Rapel1. Doses past the limits get -1, meaning no card cell.
        if (i == 0 || m_anahtarlar.at(i) != m_anahtarlar.at(i - 1))
            doz = rapel = 0;
        if (rapelMi(m_satirlar.at(i).dozadi))
            m_hucreler << (rapel < 2 ? KartSatiri::Rapel1 + rapel++ : -1);
        else
            m_hucreler << (doz < 4 ? KartSatiri::Doz1 + doz++ : -1);
    }
}

// Names that differ only in case folding by common::trKatla or in spacing share one key.
QString AsiTakvimi::anahtar(const QString &asiadi)
{
    const QString katli = common::trKatla(asiadi);
    QString k;
    k.reserve(katli.size());
    for (const QChar c : katli)
        if (!c.isSpace())
            k += c;
    return k;
}

// A dose is a booster when its trimmed, folded name begins with "rapel".
bool AsiTakvimi::rapelMi(const QString &dozadi)
{
    return common::trKatla(dozadi.trimmed()).startsWith(QStringLiteral("rapel"));
}

// Returns the cells of the matching vaccine's rows in sorted order, or an empty list for an
// unknown name.
QList<int> AsiTakvimi::hucreler(const QString &asiadi) const
{
    const QString k = anahtar(asiadi);
    QList<int> l;
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (m_anahtarlar.at(i) == k)
            l << m_hucreler.at(i);
    return l;
}

QDate AsiTakvimi::hucreTarihi(const QString &metin)
{
    // Day and month of one or two digits, the year of four, parted by ".", "/" or "-"; read
    // by hand, as the recall lists read every cell of thousands of cards.
    const QString t = metin.trimmed();
    qsizetype i = 0;
    // Reads at most enCok digits and succeeds when at least enAz were read. For example,
    // "5.3.2024" yields 5, 3 and 2024. "05/03/24" fails because the year needs four digits.
    const auto sayi = [&t, &i](int enAz, int enCok, int &n) {
        const qsizetype bas = i;
        n = 0;
        while (i < t.size() && i - bas < enCok && t.at(i) >= u'0' && t.at(i) <= u'9')
            n = n * 10 + (t.at(i++).unicode() - u'0');
        return i - bas >= enAz;
    };
    const auto ayrac = [&t, &i] {
        if (i >= t.size() || (t.at(i) != u'.' && t.at(i) != u'/' && t.at(i) != u'-'))
            return false;
        ++i;
        return true;
    };
    int gun = 0, ay = 0, yil = 0;
    // The check on i rejects any trailing text after the year.
    if (!sayi(1, 2, gun) || !ayrac() || !sayi(1, 2, ay) || !ayrac() || !sayi(4, 4, yil) ||
        i != t.size())
        return {};
    // An impossible day such as 31.2.2024 gives an invalid date, which the caller treats as a
    // remark.
    return QDate(yil, ay, gun);
}

// Returns an empty list when the birth date or the day is invalid.
QList<DozSonucu> AsiTakvimi::hesapla(QDate dogum, const QList<AsiKaydi> &kayitlar,
                                     const QList<KartSatiri> &kart, QDate gun) const
{
    QList<DozSonucu> sonuc;
    if (!dogum.isValid() || !gun.isValid())
        return sonuc;
    sonuc.reserve(m_satirlar.size());
    // The log dates of each vaccine that can count: from the birth up to the day.
    const auto anahtari = [this](const QString &ad) {
        auto it = m_adAnahtarlari.constFind(ad);
        if (it == m_adAnahtarlari.constEnd())
            it = m_adAnahtarlari.insert(ad, anahtar(ad));
        return *it;
    };
    QHash<QString, QList<QDate>> tarihler;
    for (const AsiKaydi &k : kayitlar)
        if (k.tarih.isValid() && k.tarih >= dogum && k.tarih <= gun)
            tarihler[anahtari(k.asiadi)] << k.tarih;
    // When several card rows share a key, only the first one counts.
    QHash<QString, const KartSatiri *> kartlar;
    for (const KartSatiri &k : kart) {
        const QString a = anahtari(k.asiadi);
        if (!kartlar.contains(a))
            kartlar.insert(a, &k);
    }

    int i = 0;
    while (i < m_satirlar.size()) {
        const QString &k = m_anahtarlar.at(i);
        int son = i;
        while (son < m_satirlar.size() && m_anahtarlar.at(son) == k)
            ++son;
        // The pool is sorted and deduplicated, so a day logged twice counts as one dose.
        QList<QDate> havuz = tarihler.value(k);
        std::sort(havuz.begin(), havuz.end());
        havuz.erase(std::unique(havuz.begin(), havuz.end()), havuz.end());
        const KartSatiri *kartSatiri = kartlar.value(k);
        std::optional<QDate> onceki; // the previous dose's day, when known

        for (int j = i; j < son; ++j) {
            const TakvimSatiri &s = m_satirlar.at(j);
            DozSonucu d;
            d.doz = s;
            d.hucre = m_hucreler.at(j);
            // A date in the card cell gives the dose on that day; any other text is a remark.
            const QString metin =
                kartSatiri && d.hucre >= 0 ? kartSatiri->hucreler.at(d.hucre).trimmed() : QString();
            // A valid card date between the birth and the day settles the dose. That date leaves
            // the pool, so a log entry for the same day is not used again. A date outside that
            // range, or any other text, is kept as the remark and the log is searched instead.
            if (!metin.isEmpty()) {
                const QDate t = hucreTarihi(metin);
                if (t.isValid() && t >= dogum && t <= gun) {
                    d.durum = DozDurumu::Yapildi;
                    d.yapildigi = t;
                    d.vade = dogum.addDays(s.vadeGun);
                    havuz.removeAll(t);
                    onceki = t;
                    sonuc << d;
                    continue;
                }
                d.kartNotu = metin;
            }
            // Otherwise the first log date that can be this dose.
            const QDate enErken = dogum.addDays(s.enErkenGun);
            int bulunan = -1;
            // Skips dates not after the previous dose, dates before the earliest age, and dates
            // inside the interval. For example, with the previous dose on 1 Mar and aralikGun 28,
            // dates before 29 Mar are skipped.
            for (int h = 0; h < havuz.size(); ++h) {
                const QDate t = havuz.at(h);
                if (onceki && t <= *onceki)
                    continue;
                if (t < enErken)
                    continue;
                if (onceki && s.aralikGun && t < onceki->addDays(*s.aralikGun))
                    continue;
                bulunan = h;
                break;
            }
            // The due date is the birth plus vadeGun, moved later when the interval from the
            // previous dose ends later. For example, a birth on 1 Jan with vadeGun 60 gives 2 Mar.
            // A previous dose on 20 Feb with a 28-day interval gives 19 Mar, which wins.
            d.vade = dogum.addDays(s.vadeGun);
            if (onceki && s.aralikGun)
                d.vade = std::max(d.vade, onceki->addDays(*s.aralikGun));
            if (bulunan >= 0) {
                d.durum = DozDurumu::Yapildi;
                d.yapildigi = havuz.at(bulunan);
                onceki = d.yapildigi;
                // The dates before it did not count as a dose.
                havuz.erase(havuz.begin(), havuz.begin() + bulunan + 1);
            } else if (d.vade < gun) {
                d.durum = DozDurumu::Gecikti;
            } else if (d.vade <= gun.addDays(kYaklasanGun)) {
                d.durum = DozDurumu::ZamaniGeldi;
            } else {
                d.durum = DozDurumu::Erken;
            }
            sonuc << d;
        }
        i = son;
    }
    return sonuc;
}

QString AsiTakvimi::durumMetni(DozDurumu d)
{
    switch (d) {
    case DozDurumu::Yapildi:
        return tr("yapıldı");
    case DozDurumu::ZamaniGeldi:
        return tr("zamanı geldi");
    case DozDurumu::Gecikti:
        return tr("gecikti");
    case DozDurumu::Erken:
        return tr("erken");
    }
    return {};
}

QString AsiTakvimi::dozMetni(const TakvimSatiri &s)
{
    return s.asiadi.trimmed() + QLatin1Char(' ') + s.dozadi.trimmed();
}

QString AsiTakvimi::notluDozMetni(const DozSonucu &d)
{
    const QString m = dozMetni(d.doz);
    return d.kartNotu.isEmpty() ? m : m + QStringLiteral(" (") + d.kartNotu + QLatin1Char(')');
}

// The due date and the quoted remark, if any, follow the dose name in parentheses.
QString AsiTakvimi::vadeliDozMetni(const DozSonucu &d)
{
    QString m = dozMetni(d.doz) + QStringLiteral(" (") + common::tarihMetni(d.vade);
    if (!d.kartNotu.isEmpty())
        m += QStringLiteral(", \"") + d.kartNotu + QLatin1Char('"');
    return m + QLatin1Char(')');
}

// Names at most enCok late doses and counts the rest. For example, with enCok 3 and five late
// doses, three are named and " ve 2 doz daha" follows. Returns empty when no dose is late.
QString AsiTakvimi::gecikenOzeti(const QList<DozSonucu> &dozlar, int enCok)
{
    QStringList l;
    int toplam = 0;
    for (const DozSonucu &d : dozlar) {
        if (d.durum != DozDurumu::Gecikti)
            continue;
        if (++toplam <= enCok)
            l << notluDozMetni(d);
    }
    if (l.isEmpty())
        return {};
    QString metin = tr("Geciken aşı: %1").arg(l.join(QStringLiteral(", ")));
    if (toplam > enCok)
        metin += tr(" ve %1 doz daha").arg(toplam - enCok);
    return metin;
}

QString AsiTakvimi::yasMetni(int gun)
{
    if (gun <= 0)
        return tr("doğumda");
    if (gun < 28)
        return tr("%1 gün").arg(gun);
    const double ay = gun / 30.4375;
    if (ay < 60 || std::abs(gun / 365.25 - std::round(gun / 365.25)) > 0.02)
        return tr("%1 ay").arg(int(std::lround(ay)));
    return tr("%1 yaş").arg(int(std::lround(gun / 365.25)));
}

// The inverse of yasMetni. A number with no unit is days. For example, "3 ay" gives
// lround(91.3125) = 91 and "2 yaş" gives 731. Any other text gives nullopt.
std::optional<int> AsiTakvimi::yasOku(const QString &metin)
{
    const QString m = common::trKatla(metin.trimmed());
    if (m == QStringLiteral("doğumda"))
        return 0;
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})\\s*(gün|g|ay|a|yaş|yıl|y)?$"));
    const auto e = re.match(m);
    if (!e.hasMatch())
        return std::nullopt;
    const int n = e.captured(1).toInt();
    const QString birim = e.captured(2);
    if (birim.isEmpty() || birim == QStringLiteral("gün") || birim == QStringLiteral("g"))
        return n;
    if (birim == QStringLiteral("ay") || birim == QStringLiteral("a"))
        return int(std::lround(n * 30.4375));
    return int(std::lround(n * 365.25));
}

} // namespace pedivo::vaccination
