#include "uretici.h"

#include "kasayazici.h"
#include "kelimeler.h"
#include "muayeneyazici.h"
#include "sicilsatirlari.h"
#include "tablolar.h"
#include "tarihdegerleri.h"
#include "ucretler.h"

#include "common/metin.h"
#include "common/tarih.h"
#include "data/islem.h"
#include "data/ziyaretdeposu.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace pedivo::demo {

namespace {

constexpr int kSimdi = HastaPlani::kSimdi;

// The states of a visit in `muayenekodu`, as the program writes them.
constexpr int kRandevuGeldi = data::durum::kGeldi;
constexpr int kMuayenede = data::durum::kMuayenede;
constexpr int kElleKapandi = data::durum::kGerceklesti;

enum Kanal {
    RandevudanMuayene, // "Muayene Yap" on the appointment; it gets the examination's number
    RandevuBekleyen,   // arrived ("Randevuya Geldi"), examined from the waiting list
    Bekleyen,          // came without an appointment, examined from the waiting list
    RandevuKapandi,    // appointment closed by hand, examined through the protocol list
    BekleyenKapandi,   // waiting entry closed by hand, examined through the protocol list
    Gelmedi,           // an appointment nobody came to
    KayitsizRandevu,   // booked by phone before the child was registered
};

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::demo::Uretici", s);
}

// The complaints as typed at the desk, in at most `sinir` characters (whole complaints).
QString sikayetMetni(const QStringList &sikayetler, int sinir)
{
    QString s;
    for (int i = 0; i < sikayetler.size(); ++i) {
        const QString yeni = i == 0 ? sikayetler.at(i)
                                    : s + QStringLiteral(", ") + common::trKucuk(sikayetler.at(i));
        if (yeni.size() > sinir)
            break;
        s = yeni;
    }
    return s;
}

QString ayAdi(int ay)
{
    static const QStringList adlar = {
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return adlar.at(ay - 1);
}

} // namespace

// One visit, or one appointment nobody came to, on the day being written.
struct Uretici::Olay {
    const Ziyaret *z = nullptr;
    int hasta = -1; // -1: a person not (yet) in the register
    Kanal kanal = Bekleyen;
    int doktor = 0;
    int slot = -1;    // appointment time, minutes after midnight
    int gelis = -1;   // arrival on the waiting list
    int muayene = -1; // start of the examination; -1 when none is made (yet)
    int saniye = 0;
    qint64 kayitGun = 0; // when the appointment was booked
    int kayitDakika = 0;
    int kayitSaniye = 0;
    int randevuDurumu = 0;   // for appointments without an examination; 0: open (empty)
    int bekleyenDurumu = -1; // -1: no waiting row stays; 0: waiting (empty); else the state
    bool randevuVar = false;
    bool bekleyenVar = false; // went through the waiting list (an entry number was used)
    int mid = 0;
    int rid = 0;
    QString adi; // persons not in the register only
    QString soyadi;
    QStringList sikayetler;
};

Uretici::Uretici(const DemoAyari &ayar, QStringList doktorlar)
    : m_ayar(ayar), m_doktorlar(std::move(doktorlar)), m_kok(ayar.tohum), m_r(m_kok.dal(1)),
      m_plan(ayar, int(m_doktorlar.size()))
{
}

Uretici::~Uretici() = default;

void Uretici::hazirla()
{
    m_plan.olustur(m_kok);
}

void Uretici::yaz(const QSqlDatabase &ana, KasaYazici &kasa, const DemoPratik::Ilerleme &ilerleme)
{
    m_t = std::make_unique<Tablolar>(ana);
    // Birth dates go back eighteen years before the first day.
    m_tarihler = std::make_unique<TarihDegerleri>(m_plan.ilk() - 7000, m_plan.ufuk());
    m_muayeneler = std::make_unique<MuayeneYazici>(m_plan, *m_t, *m_tarihler, m_egriler, kasa,
                                                   m_doktorlar, m_kok.dal(6));
    m_kasa = &kasa;
    m_r = m_kok.dal(4);
    const QString yer = tr("deneme verisi");
    // The prepared statements go before the connection does, also when writing fails (after
    // the open transaction below has rolled back).
    struct Birak {
        Uretici *u;
        ~Birak()
        {
            u->m_muayeneler.reset();
            u->m_t.reset();
            u->m_kasa = nullptr;
        }
    } birak{this};

    {
        data::Islem islem(ana, yer);
        int asit = 0;
        for (const kelimeler::AsiTuru &a : kelimeler::asiTurleri())
            m_t->asitur.ekle({++asit, a.ad, a.aralik, a.adet, a.aciklama});
        for (const kelimeler::Tetkik &t : kelimeler::tetkikler())
            m_t->laborana.ekle({t.ad, t.alt, t.ust, t.aciklama});
        sicilSatirlariniYaz(m_plan, *m_t, *m_tarihler, m_egriler, m_doktorlar, m_kok.dal(5));
        islem.onayla();
    }

    std::optional<data::Islem> islem;
    int ay = 0;
    int yil = QDate::fromJulianDay(m_plan.ilk()).year();
    qint64 yilBasi = 0;
    auto yilBitti = [&] {
        if (ilerleme)
            ilerleme(tr("%1: %2 muayene").arg(yil).arg(m_t->muayene.sayi() - yilBasi));
        yilBasi = m_t->muayene.sayi();
    };
    for (qint64 g = m_plan.ilk(); g <= m_plan.son(); ++g) {
        const QDate tarih = QDate::fromJulianDay(g);
        if (tarih.month() != ay) {
            // One transaction a month.
            if (islem)
                islem->onayla();
            islem.emplace(ana, yer);
            ay = tarih.month();
        }
        if (tarih.year() != yil) {
            yilBitti();
            yil = tarih.year();
        }
        gunYaz(g);
    }
    ileriRandevulariYaz();
    kartlariYaz();
    islem->onayla();
    islem.reset();
    yilBitti();

    m_sayilar.hasta = m_t->hastasicil.sayi();
    m_sayilar.muayene = m_t->muayene.sayi();
    m_sayilar.randevu = m_t->randevu.sayi();
    m_sayilar.bekleyen = m_t->bekleyen.sayi();
    m_sayilar.recete = m_t->recete.sayi();
    m_sayilar.laboratuar = m_t->laboratuar.sayi();
    m_sayilar.asitakip = m_t->asitakip.sayi();
    m_sayilar.asitakip2 = m_t->asitakip2.sayi();
    m_sayilar.cari = m_t->cari.sayi();
    m_sayilar.kasatak = m_t->kasatak.sayi();
    m_sayilar.gunluknot = m_t->gunluknot.sayi();
}

void Uretici::randevuAni(Olay &o, qint64 gun)
{
    const Takvim &takvim = m_plan.takvim();
    auto oncekiAcik = [&](qint64 g) {
        while (!takvim.acik(g))
            --g;
        return g;
    };
    qint64 g;
    int dk;
    const ZiyaretTuru tur = o.z ? o.z->tur : ZiyaretTuru::Saglam;
    if (o.kanal == KayitsizRandevu) {
        g = oncekiAcik(gun - m_r.aralik(0, 10));
        dk = takvim.dakika(g, m_r.birim());
    } else if (tur == ZiyaretTuru::Hasta) {
        // An ill child is booked that morning or the afternoon before.
        if (m_r.olasilik(0.6)) {
            g = gun;
            dk = m_r.aralik(8 * 60 + 30, std::max(8 * 60 + 31, o.slot - 20));
        } else {
            g = oncekiAcik(gun - 1);
            dk = m_r.aralik(13 * 60 + 30, 18 * 60);
        }
    } else if (tur == ZiyaretTuru::Kontrol) {
        // At the examination the follow-up is for.
        g = oncekiAcik(gun - m_r.aralik(3, 10));
        dk = takvim.dakika(g, m_r.birim());
    } else {
        g = oncekiAcik(gun - m_r.aralik(1, 30));
        dk = takvim.dakika(g, m_r.birim());
    }
    if (g < m_plan.ilk()) {
        g = m_plan.ilk();
        dk = 8 * 60 + m_r.aralik(0, 25);
    }
    // Always before the appointment.
    if (g > gun || (g == gun && dk >= o.slot - 5)) {
        g = gun;
        dk = o.slot - 30;
    }
    o.kayitGun = g;
    o.kayitDakika = dk;
    o.kayitSaniye = m_r.aralik(0, 59);
}

Uretici::Olay Uretici::planla(const Ziyaret &z, qint64 gun)
{
    const Takvim &takvim = m_plan.takvim();
    const Hasta &h = m_plan.hasta(z.hasta);
    Olay o;
    o.z = &z;
    o.hasta = z.hasta;
    o.doktor = m_r.olasilik(0.85) ? h.doktor : m_r.aralik(0, int(m_doktorlar.size()) - 1);

    // A new child is registered at the desk and waits; the others mostly come by appointment.
    if (z.ilk) {
        o.kanal = Bekleyen;
    } else {
        const double x = m_r.birim();
        if (z.tur == ZiyaretTuru::Hasta)
            o.kanal = x < 0.45   ? RandevudanMuayene
                      : x < 0.72 ? RandevuBekleyen
                      : x < 0.94 ? Bekleyen
                      : x < 0.98 ? RandevuKapandi
                                 : BekleyenKapandi;
        else
            o.kanal = x < 0.62   ? RandevudanMuayene
                      : x < 0.92 ? RandevuBekleyen
                      : x < 0.95 ? Bekleyen
                      : x < 0.99 ? RandevuKapandi
                                 : BekleyenKapandi;
    }
    o.randevuVar =
        o.kanal == RandevudanMuayene || o.kanal == RandevuBekleyen || o.kanal == RandevuKapandi;
    o.bekleyenVar = o.kanal == RandevuBekleyen || o.kanal == Bekleyen || o.kanal == BekleyenKapandi;

    const QList<Aralik> saatler = takvim.saatler(gun);
    const int kapanis = saatler.isEmpty() ? 18 * 60 : saatler.last().son;
    if (o.randevuVar) {
        o.slot = takvim.dakika(gun, m_r.birim()) / 10 * 10;
        if (o.kanal == RandevuBekleyen) {
            o.gelis = std::max(8 * 60 + 45, o.slot - m_r.aralik(0, 20));
            o.muayene = o.slot + m_r.aralik(5, 45);
        } else {
            o.muayene = o.slot + m_r.aralik(0, 30);
        }
    } else if (z.ilk) {
        o.gelis = h.kayitDakika;
        o.muayene = o.gelis + m_r.aralik(15, 60);
    } else {
        o.gelis = takvim.dakika(gun, m_r.birim());
        o.muayene = o.gelis + m_r.aralik(10, 60);
    }
    o.muayene = std::min(takvim.calismaSaatine(gun, o.muayene), kapanis + 30);
    o.saniye = m_r.aralik(0, 59);
    if (o.randevuVar)
        randevuAni(o, gun);

    // What the family says at the desk; the examination writes it up.
    switch (z.tur) {
    case ZiyaretTuru::Yenidogan:
        o.sikayetler << QStringLiteral("Yenidoğan kontrolü");
        break;
    case ZiyaretTuru::Saglam: {
        bool asi = false;
        if (z.ek >= 0) {
            const int ay = kelimeler::saglamCocukAylari().at(z.ek);
            for (const kelimeler::AsiDozu &d : kelimeler::asiTakvimi())
                asi = asi || d.ay == ay;
        }
        o.sikayetler << (z.ilk ? QStringLiteral("İlk muayene")
                         : asi ? QStringLiteral("Aşı")
                               : QStringLiteral("Rutin kontrol"));
        break;
    }
    case ZiyaretTuru::Kontrol:
        o.sikayetler << QStringLiteral("Kontrol");
        break;
    case ZiyaretTuru::Hasta: {
        const QStringList &s = kelimeler::hastaliklar().at(z.ek).sikayetler;
        o.sikayetler << s.first();
        for (int i = 1; i < s.size(); ++i)
            if (m_r.olasilik(0.4) && o.sikayetler.size() < 3)
                o.sikayetler << s.at(i);
        break;
    }
    }
    return o;
}

void Uretici::bugunuDuzenle(std::vector<Olay> &olaylar) const
{
    // Today at noon: what was to happen later has not happened yet.
    std::vector<Olay> kalan;
    for (Olay &o : olaylar) {
        if (o.kanal == Gelmedi || o.kanal == KayitsizRandevu) {
            if (o.kanal == Gelmedi && o.slot >= kSimdi)
                o.randevuDurumu = 0;
            kalan.push_back(o);
            continue;
        }
        const bool geldi = o.gelis >= 0 ? o.gelis < kSimdi : o.slot < kSimdi;
        if (!geldi) {
            if (!o.randevuVar)
                continue; // a child without an appointment who has not come
            o.muayene = -1;
            o.gelis = -1;
            o.bekleyenVar = false;
            kalan.push_back(o);
            continue;
        }
        if (o.bekleyenVar && (o.gelis >= kSimdi - 40 || o.muayene >= kSimdi)) {
            // Those who came in the last forty minutes are still waiting.
            o.muayene = -1;
            o.bekleyenDurumu = 0;
        } else if (o.muayene >= kSimdi) {
            // Being examined from the appointment: it stays open until the examination is saved.
            o.muayene = -1;
        }
        kalan.push_back(o);
    }
    // Each doctor has the first of their waiting patients in the examination room.
    for (int d = 0; d < m_doktorlar.size(); ++d) {
        Olay *ilk = nullptr;
        for (Olay &o : kalan)
            if (o.bekleyenDurumu == 0 && o.doktor == d && (!ilk || o.gelis < ilk->gelis))
                ilk = &o;
        if (ilk)
            ilk->bekleyenDurumu = kMuayenede;
    }
    olaylar.swap(kalan);
}

void Uretici::randevuYaz(const Olay &o, qint64 gun, int durum)
{
    const QVariant bos;
    const Hasta *h = o.hasta >= 0 ? &m_plan.hasta(o.hasta) : nullptr;
    // The appointment's telephone: the home line, else now and then the mobile typed again.
    QVariant evTelefonu = bos;
    if (h && !h->evtel.isEmpty())
        evTelefonu = h->evtel;
    else if (h && m_r.olasilik(0.3))
        evTelefonu = h->ceptel;
    m_t->randevu.ekle({o.rid, h ? QVariant(QString::number(h->kod)) : bos, h ? h->adi : o.adi,
                       h ? h->soyadi : o.soyadi, m_tarihler->gun(gun),
                       m_tarihler->an(o.kayitGun, o.kayitDakika, o.kayitSaniye),
                       sikayetMetni(o.sikayetler, 40), m_doktorlar.at(o.doktor),
                       durum > 0 ? QVariant(durum) : bos, m_tarihler->saat(o.slot), evTelefonu,
                       h ? QVariant(h->ceptel) : bos});
}

void Uretici::gunYaz(qint64 gun)
{
    const QVariant bos;
    const Takvim &takvim = m_plan.takvim();
    const std::vector<Hasta> &hastalar = m_plan.hastalar();
    while (m_kayitli < int(hastalar.size()) && hastalar[size_t(m_kayitli)].kayit <= gun)
        ++m_kayitli;

    giderleriYaz(gun);
    if (!takvim.acik(gun))
        return;
    m_muayeneler->borclariOde(gun);

    std::vector<Olay> olaylar;
    const std::vector<Ziyaret> &ziyaretler = m_plan.ziyaretler(gun);
    olaylar.reserve(ziyaretler.size() * 5 / 4);
    int randevuSayisi = 0;
    for (const Ziyaret &z : ziyaretler) {
        olaylar.push_back(planla(z, gun));
        randevuSayisi += olaylar.back().randevuVar ? 1 : 0;
        // A new family often rang before coming; the appointment has no protocol number yet
        // and is closed by hand once the child is registered.
        if (z.ilk && m_r.olasilik(0.35)) {
            const Hasta &h = m_plan.hasta(z.hasta);
            Olay r;
            r.kanal = KayitsizRandevu;
            r.randevuVar = true;
            r.doktor = olaylar.back().doktor;
            r.slot = std::max(9 * 60, h.kayitDakika / 10 * 10);
            r.adi = h.adi;
            r.soyadi = h.soyadi;
            r.sikayetler = olaylar.back().sikayetler;
            r.randevuDurumu = kElleKapandi;
            randevuAni(r, gun);
            olaylar.push_back(r);
        }
    }
    // Appointments nobody came to: most stay open, a few are closed by hand.
    const int gelmeyen = m_r.poisson(randevuSayisi * 0.15);
    for (int i = 0; i < gelmeyen; ++i) {
        const int hi = m_plan.aktifHasta(gun, m_kayitli, m_r);
        if (hi < 0)
            break;
        Olay r;
        r.kanal = Gelmedi;
        r.hasta = hi;
        r.randevuVar = true;
        r.doktor = m_r.olasilik(0.85) ? m_plan.hasta(hi).doktor
                                      : m_r.aralik(0, int(m_doktorlar.size()) - 1);
        r.slot = takvim.dakika(gun, m_r.birim()) / 10 * 10;
        r.sikayetler << (m_r.olasilik(0.5) ? QStringLiteral("Kontrol") : QStringLiteral("Aşı"));
        r.randevuDurumu = m_r.olasilik(0.15) ? kElleKapandi : 0;
        randevuAni(r, gun);
        olaylar.push_back(r);
    }
    if (gun == m_plan.son())
        bugunuDuzenle(olaylar);

    // Numbers in the order the rows were made: examinations by their time, appointments by
    // theirs, waiting entries by arrival.
    std::vector<int> sira(olaylar.size());
    for (size_t i = 0; i < sira.size(); ++i)
        sira[i] = int(i);
    auto sirala = [&](auto anahtar) {
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            return anahtar(olaylar[size_t(a)]) < anahtar(olaylar[size_t(b)]);
        });
    };
    auto muayeneSirasi = [](const Olay &o) { return o.muayene * 60 + o.saniye; };
    sirala(muayeneSirasi);
    for (int i : sira)
        if (olaylar[size_t(i)].muayene >= 0)
            olaylar[size_t(i)].mid = ++m_mid;

    sirala([](const Olay &o) { return o.slot; });
    for (int i : sira) {
        Olay &o = olaylar[size_t(i)];
        if (!o.randevuVar)
            continue;
        o.rid = ++m_rid;
        int durum = o.randevuDurumu;
        if (o.kanal == RandevudanMuayene)
            durum = o.mid;
        else if (o.kanal == RandevuBekleyen)
            durum = o.gelis >= 0 ? kRandevuGeldi : 0;
        else if (o.kanal == RandevuKapandi)
            durum = o.muayene >= 0 ? kElleKapandi : 0;
        randevuYaz(o, gun, durum);
    }

    sirala([](const Olay &o) { return o.gelis; });
    for (int i : sira) {
        const Olay &o = olaylar[size_t(i)];
        if (!o.bekleyenVar || o.gelis < 0)
            continue;
        // Entries whose examination was saved were deleted; their numbers stay used.
        const int rid = ++m_bekleyenRid;
        int durum = o.bekleyenDurumu;
        if (o.kanal == BekleyenKapandi && o.muayene >= 0)
            durum = kElleKapandi;
        if (durum < 0)
            continue;
        const Hasta &h = m_plan.hasta(o.hasta);
        m_t->bekleyen.ekle({rid, QString::number(h.kod), h.adi, h.soyadi, m_tarihler->gun(gun),
                            m_tarihler->saat(o.gelis),
                            m_tarihler->an(gun, o.gelis, m_r.aralik(0, 59)),
                            sikayetMetni(o.sikayetler, 40), m_doktorlar.at(o.doktor),
                            durum > 0 ? QVariant(durum) : bos,
                            h.evtel.isEmpty() ? bos : QVariant(h.evtel), h.ceptel});
    }

    sirala(muayeneSirasi);
    for (int i : sira) {
        const Olay &o = olaylar[size_t(i)];
        if (o.mid <= 0)
            continue;
        m_muayeneler->yaz({o.z, o.mid, o.kanal == RandevudanMuayene ? o.rid : 0, gun, o.muayene,
                           o.saniye, o.doktor, o.sikayetler});
    }

    if (gun == m_plan.son() || m_r.olasilik(0.2)) {
        QString not_ = m_r.sec(kelimeler::gunlukNotlar());
        if (m_r.olasilik(0.15))
            not_ = QStringLiteral("Dr. %1 öğleden sonra izinli.").arg(m_r.sec(m_doktorlar));
        m_t->gunluknot.ekle({m_tarihler->gun(gun), not_});
    }
}

void Uretici::giderleriYaz(qint64 gun)
{
    // The practice's own bills, on their day of the month (or the next working day).
    const Takvim &takvim = m_plan.takvim();
    if (!takvim.acik(gun))
        return;
    const QDate tarih = QDate::fromJulianDay(gun);
    const int ay = tarih.month();
    for (const kelimeler::Gider &g : kelimeler::aylikGiderler()) {
        const QDate vade(tarih.year(), ay, std::min(g.gun, tarih.daysInMonth()));
        if (takvim.acikGun(vade.toJulianDay()) != gun)
            continue;
        double tutar;
        if (g.sabit) {
            // Agreed for the year.
            tutar = yuvarla(g.tutar * fiyatEndeksi(QDate(tarih.year(), 1, 1).toJulianDay()), 10);
        } else {
            tutar = g.tutar * fiyatEndeksi(gun);
            if (g.kisin)
                tutar *= (ay == 12 || ay <= 3) ? 2.2 : (ay == 4 || ay == 11) ? 1.2 : 0.3;
            tutar = yuvarla(tutar * (1 + 0.08 * m_r.normal()), 0.01);
        }
        m_kasa->hareket(gun, 0, tutar, g.neden,
                        g.tutar >= 10000 ? QStringLiteral("Banka") : QStringLiteral("Nakit"),
                        QStringLiteral("%1 - %2 %3").arg(g.aciklama, ayAdi(ay)).arg(tarih.year()));
    }
    // Other expenses now and then (about 25 working days a month).
    for (const kelimeler::AraGider &g : kelimeler::araGiderler()) {
        if (!m_r.olasilik(g.aylikOlasilik / 25))
            continue;
        const double tutar = yuvarla(g.tutar * fiyatEndeksi(gun) * (0.6 + 0.8 * m_r.birim()), 0.01);
        const bool bankaya = g.neden == QStringLiteral("Bankaya Yatırılan");
        m_kasa->hareket(gun, 0, tutar, g.neden, bankaya ? QStringLiteral("Nakit") : odemeSekli(m_r),
                        g.aciklama);
    }
}

void Uretici::ileriRandevulariYaz()
{
    // The coming days' appointments booked by now, and calls from families not registered yet.
    const Takvim &takvim = m_plan.takvim();
    const qint64 son = m_plan.son();
    for (qint64 gun = son + 1; gun <= m_plan.ufuk(); ++gun) {
        if (!takvim.acik(gun))
            continue;
        std::vector<Olay> olaylar;
        for (const Ziyaret &z : m_plan.ziyaretler(gun)) {
            if (z.ilk)
                continue;
            Olay o = planla(z, gun);
            if (!o.randevuVar || o.kayitGun > son || (o.kayitGun == son && o.kayitDakika >= kSimdi))
                continue;
            olaylar.push_back(o);
        }
        if (gun <= son + 10) {
            const int n = m_r.aralik(1, 3);
            for (int i = 0; i < n; ++i) {
                Olay o;
                o.kanal = KayitsizRandevu;
                o.randevuVar = true;
                o.doktor = m_r.aralik(0, int(m_doktorlar.size()) - 1);
                o.slot = takvim.dakika(gun, m_r.birim()) / 10 * 10;
                o.adi =
                    m_r.sec(m_r.olasilik(0.5) ? kelimeler::kizAdlari() : kelimeler::erkekAdlari());
                o.soyadi = m_r.sec(kelimeler::soyadlari());
                o.sikayetler << QStringLiteral("İlk muayene");
                o.kayitGun = son - m_r.aralik(0, 3);
                while (!takvim.acik(o.kayitGun))
                    --o.kayitGun;
                o.kayitDakika = takvim.dakika(o.kayitGun, m_r.birim() * 0.3);
                o.kayitSaniye = m_r.aralik(0, 59);
                olaylar.push_back(o);
            }
        }
        std::stable_sort(olaylar.begin(), olaylar.end(),
                         [](const Olay &a, const Olay &b) { return a.slot < b.slot; });
        for (Olay &o : olaylar) {
            o.rid = ++m_rid;
            randevuYaz(o, gun, 0);
        }
    }
}

void Uretici::kartlariYaz()
{
    // The vaccination cards as they stand today: one row per vaccine type for every child
    // whose card was opened ("Tüm Aşı Türlerini Ekle"), the dose cells holding dates.
    const QVariant bos;
    const QList<kelimeler::AsiTuru> &turler = kelimeler::asiTurleri();
    const QList<kelimeler::AsiDozu> &takvim = kelimeler::asiTakvimi();
    for (const Hasta &h : m_plan.hastalar()) {
        if (!h.kart)
            continue;
        const QString kod = QString::number(h.kod);
        for (int t = 0; t < turler.size(); ++t) {
            QVariant hucre[5];
            for (int i = 0; i < takvim.size(); ++i) {
                const kelimeler::AsiDozu &d = takvim.at(i);
                if (d.tur == t && h.dozlar[size_t(i)] > 0)
                    hucre[d.hucre] = common::tarihMetni(QDate::fromJulianDay(h.dozlar[size_t(i)]));
            }
            m_t->asitakip2.ekle({kod, turler.at(t).ad, hucre[0], hucre[1], hucre[2], hucre[3],
                                 hucre[4], bos, t + 1});
        }
    }
}

} // namespace pedivo::demo
