#pragma once
// Who the demo practice's patients are and when each of them comes, worked out in memory
// before anything is written: about 5,000 new children a year (most of them newborns), each
// staying for a while; well-child visits on the schedule, fewer as the child grows;
// illnesses more often in the first years and in winter, now and then a follow-up.

#include "demopratik.h"
#include "rastgele.h"
#include "takvim.h"

#include <QString>

#include <array>
#include <vector>

namespace pedivo::demo {

enum class ZiyaretTuru : quint8 { Yenidogan, Saglam, Hasta, Kontrol };

struct Ziyaret {
    int hasta = 0;
    ZiyaretTuru tur = ZiyaretTuru::Saglam;
    qint16 ek =
        -1; // well visit: index of its age (saglamCocukAylari); illness, follow-up: the illness
    bool ilk = false; // the visit on which the child is registered
};

// The card cells of the vaccination schedule (asiTakvimi), one per dose.
constexpr int kDozSayisi = 22;

struct Hasta {
    int kod = 0; // the protocol number
    qint64 dogum = 0;
    qint64 kayit = 0;
    qint64 ayrilis = 0; // the first day the child no longer comes
    int kayitDakika = 0;
    int cinsiyet = 1; // 1 Erkek, 2 Kız
    int doktor = 0;
    float zKilo = 0; // the child's own place on the growth curves
    float zBoy = 0;
    float zBas = 0;
    bool yenidogan = false;
    bool kart = false;      // the family keeps a vaccination card here
    bool rotavirus = false; // the family buys the optional vaccine
    QString adi;
    QString adi2;
    QString soyadi;
    QString evtel;
    QString ceptel;
    std::array<qint32, kDozSayisi> dozlar{}; // Julian day of each dose; 0 when not given
};

class HastaPlani {
public:
    // Appointments are booked up to this many days ahead, so visits are planned that far.
    static constexpr int kIleriGun = 45;
    // "Today" stands at noon: nobody registers after it.
    static constexpr int kSimdi = 12 * 60;

    HastaPlani(const DemoAyari &ayar, int doktorSayisi);

    void olustur(const Rastgele &kok);

    const Takvim &takvim() const { return m_takvim; }
    qint64 ilk() const { return m_ilk; }   // first day of the data
    qint64 son() const { return m_son; }   // "today"
    qint64 ufuk() const { return m_ufuk; } // last day appointments are booked for

    std::vector<Hasta> &hastalar() { return m_hastalar; }
    Hasta &hasta(int i) { return m_hastalar[size_t(i)]; }
    const std::vector<Ziyaret> &ziyaretler(qint64 gun) const
    {
        return m_gunler[size_t(gun - m_ilk)];
    }

    // A child registered before `gun` among the first `kayitli` and not gone by then; -1 when
    // none is found quickly.
    int aktifHasta(qint64 gun, int kayitli, Rastgele &r) const;

private:
    void hastalariOlustur(Rastgele r);
    void ziyaretleriOlustur(Rastgele r);
    void ekle(qint64 gun, const Ziyaret &z);
    static int hastalikSec(double ayYas, int ay, Rastgele &r);

    Takvim m_takvim;
    int m_doktorSayisi;
    qint64 m_ilk;
    qint64 m_son;
    qint64 m_ufuk;
    std::vector<Hasta> m_hastalar;
    std::vector<std::vector<Ziyaret>> m_gunler; // by day, from m_ilk
};

} // namespace pedivo::demo
