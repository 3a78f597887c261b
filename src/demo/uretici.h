#pragma once
// The demo practice's history, written day by day in the order it happened. Each visit of the
// plan takes the road the program itself takes: an appointment (booked days before, or that
// morning), arrival on the waiting list, the examination (MuayeneYazici); around them
// appointments nobody came to, entries closed by hand, daily notes and the practice's bills.
// "Today" is written as the board stands at noon: the morning's visits are done, some
// children are waiting, one is in with each doctor, the afternoon's and the coming days'
// appointments are open.

#include "buyumeegrileri.h"
#include "demopratik.h"
#include "hastaplani.h"
#include "rastgele.h"

#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <vector>

namespace pedivo::demo {

class KasaYazici;
class MuayeneYazici;
class TarihDegerleri;
struct Tablolar;

class Uretici {
public:
    Uretici(const DemoAyari &ayar, QStringList doktorlar);
    ~Uretici();

    // Plans the patients and their visits in memory.
    void hazirla();

    // Writes everything into the clinical database `ana` (in transactions of its own) and the
    // cash movements through `kasa`.
    void yaz(const QSqlDatabase &ana, KasaYazici &kasa, const DemoPratik::Ilerleme &ilerleme);

    DemoSayilari sayilar() const { return m_sayilar; }

private:
    struct Olay;

    void gunYaz(qint64 gun);
    Olay planla(const Ziyaret &z, qint64 gun);
    void randevuAni(Olay &o, qint64 gun);
    void bugunuDuzenle(std::vector<Olay> &olaylar) const;
    void randevuYaz(const Olay &o, qint64 gun, int durum);
    void ileriRandevulariYaz();
    void kartlariYaz();
    void giderleriYaz(qint64 gun);

    DemoAyari m_ayar;
    QStringList m_doktorlar;
    Rastgele m_kok;
    Rastgele m_r;
    HastaPlani m_plan;
    BuyumeEgrileri m_egriler;

    // While writing.
    std::unique_ptr<Tablolar> m_t;
    std::unique_ptr<TarihDegerleri> m_tarihler;
    std::unique_ptr<MuayeneYazici> m_muayeneler;
    KasaYazici *m_kasa = nullptr;
    int m_mid = 0;
    int m_rid = 0;
    int m_bekleyenRid = 0;
    int m_kayitli = 0; // patients registered up to the day being written

    DemoSayilari m_sayilar;
};

} // namespace pedivo::demo
