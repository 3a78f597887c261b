// The main operations of the front desk, the register and the examination on demo practices
// of several sizes. Each operation runs twice: as the program runs it, and as the bare SQLite
// engine running exactly the statements the program ran. The table at the end gives both
// times, their ratio, and how each time grows from the smallest practice to the largest.
//
//   pedivo_bench 1=/path/to/1year 5=/path/to/5years 20=/path/to/20years [benchmark options]

#include "motorkiyasi.h"

#include "accounts/hesapislemi.h"
#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasaraporlari.h"
#include "cash/kasayillari.h"
#include "reports/alacakraporu.h"
#include "reports/genelrapor.h"
#include "appointments/randevulistesi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/baglantilar.h"
#include "data/yedekleme.h"
#include "data/kullanicideposu.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "exam/asicagrisi.h"
#include "exam/muayeneislemi.h"
#include "frontdesk/hizligiris.h"
#include "frontdesk/panodeposu.h"
#include "patients/protokollistesi.h"
#include "patients/sayfalimodel.h"
#include "patients/sicilkarti.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace pedivo;

namespace {

// One practice with everything the operations need, opened once.
struct Pratik {
    int yil = 0;
    QString klasor;
    std::unique_ptr<data::Baglantilar> baglantilar;
    std::unique_ptr<bench::MotorKiyasi> motor;
    common::Oturum oturum;
    common::SenaryoMesajlar mesajlar;
    std::unique_ptr<data::SicilImleci> sicil;
    QDate gun;      // a busy day of the practice
    QString doktor; // a doctor of the practice
    QString soyadi; // a surname in the register
    QString yuzMuayeneli; // a patient with about a hundred examinations
    // The cash book of the practice's last year, and the engine on that year's file.
    std::unique_ptr<cash::KasaYillari> kasaYillari;
    std::unique_ptr<cash::KasaDeposu> kasaDeposu;
    std::unique_ptr<cash::KasaDefteri> kasaDefteri;
    std::unique_ptr<bench::MotorKiyasi> kasaMotoru;

    QSqlDatabase db() const { return baglantilar->ana(); }
};

struct Islem {
    QString ad;
    std::function<std::function<void()>(Pratik &)> hazirla; // gives the operation to time
    bool kasa = false;                                      // runs on the cash book's file
};

// real time per iteration in microseconds, by "operation|size|side"
QMap<QString, double> g_sonuclar;

class Toplayici : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                g_sonuclar[QString::fromStdString(r.run_name.function_name)] =
                    r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

QString sure(double us)
{
    if (us >= 1000.0)
        return QString::number(us / 1000.0, 'f', 2) + QStringLiteral(" ms");
    return QString::number(us, 'f', 1) + QStringLiteral(" µs");
}

void tabloYaz(const QList<Islem> &l, const QList<int> &yillar)
{
    QTextStream out(stdout);
    out << "\n| İşlem |";
    for (int y : yillar)
        out << " " << y << " yıl: bizim | motor | oran |";
    out << " büyüme " << yillar.first() << "→" << yillar.last() << " |\n|---|";
    for (int i = 0; i < yillar.size(); ++i)
        out << "---|---|---|";
    out << "---|\n";
    for (const Islem &i : l) {
        out << "| " << i.ad << " |";
        double ilk = 0, son = 0;
        for (int y : yillar) {
            const double biz = g_sonuclar.value(QStringLiteral("%1|%2|biz").arg(i.ad).arg(y), -1);
            const double motor = g_sonuclar.value(QStringLiteral("%1|%2|motor").arg(i.ad).arg(y), -1);
            if (biz < 0) {
                out << " – | – | – |";
                continue;
            }
            out << " " << sure(biz) << " | " << (motor > 0 ? sure(motor) : QStringLiteral("–")) << " | "
                << (motor > 0 ? QString::number(biz / motor, 'f', 2) : QStringLiteral("–")) << " |";
            if (y == yillar.first())
                ilk = biz;
            if (y == yillar.last())
                son = biz;
        }
        out << " " << (ilk > 0 && son > 0 ? QString::number(son / ilk, 'f', 2) + QStringLiteral("×") : QStringLiteral("–"))
            << " |\n";
    }
    out.flush();
}

std::unique_ptr<Pratik> pratikAc(int yil, const QString &klasor)
{
    auto p = std::make_unique<Pratik>();
    p->yil = yil;
    p->klasor = klasor;
    data::BaglantiAyari ayar;
    ayar.klasor = klasor;
    p->baglantilar = std::make_unique<data::Baglantilar>(ayar, QStringLiteral("-%1").arg(yil));
    p->baglantilar->ac();
    p->motor = std::make_unique<bench::MotorKiyasi>(klasor + QStringLiteral("/Data/Pedivo.db"));
    data::KullaniciDeposu kullanicilar(p->db());
    const auto ilk = kullanicilar.tumu().value(0);
    p->oturum.kullaniciAyarla(ilk.kullaniciBilgisi());
    p->doktor = ilk.kullaniciBilgisi().tamAdi();
    p->sicil = std::make_unique<data::SicilImleci>(p->db());
    p->oturum.sicilAyarla(p->sicil.get());
    // The busiest recent day: the day of the last examination.
    p->gun = data::tarihdegeri::oku(data::Sorgu(p->db(), QStringLiteral("SELECT max(tarih) FROM muayene"))
                                        .tekDeger(QStringLiteral("bench")))
                 .date();
    p->soyadi = data::Sorgu(p->db(), QStringLiteral("SELECT soyadi FROM hastasicil WHERE hid = "
                                                    "(SELECT max(hid) FROM hastasicil)"))
                    .tekDeger(QStringLiteral("bench"))
                    .toString();
    p->yuzMuayeneli = data::Sorgu(p->db(), QStringLiteral("SELECT hastakodu FROM muayene GROUP BY hastakodu "
                                                         "ORDER BY abs(count(*) - 100), hastakodu LIMIT 1"))
                          .tekDeger(QStringLiteral("bench"))
                          .toString();
    p->kasaYillari = std::make_unique<cash::KasaYillari>(*p->baglantilar);
    const QList<int> kasaYillari = p->kasaYillari->yillar();
    if (kasaYillari.isEmpty())
        qFatal("no cash book in %s", qPrintable(klasor));
    p->kasaDeposu = std::make_unique<cash::KasaDeposu>(*p->kasaYillari);
    p->kasaDefteri =
        std::make_unique<cash::KasaDefteri>(*p->kasaYillari, *p->kasaDeposu, p->mesajlar);
    p->kasaDefteri->setBugun([y = kasaYillari.last()] { return QDate(y, 12, 31); });
    if (!p->kasaDefteri->yilaGec(kasaYillari.last()) || p->kasaDefteri->gunler().isEmpty())
        qFatal("cash book not opened: %s", qPrintable(p->mesajlar.sonMetin()));
    p->kasaMotoru =
        std::make_unique<bench::MotorKiyasi>(p->kasaYillari->dosyaYolu(kasaYillari.last()));
    return p;
}

// The examination screen's rules, standing on the patient with about a hundred examinations.
std::shared_ptr<exam::MuayeneIslemi> muayeneIslemi(Pratik &p)
{
    p.sicil->bul(p.yuzMuayeneli);
    return std::make_shared<exam::MuayeneIslemi>(p.db(), p.oturum, p.mesajlar);
}

QList<Islem> islemler()
{
    QList<Islem> l;
    l.append({QStringLiteral("Pano yenileme (tüm doktorlar)"), [](Pratik &p) {
                  return std::function<void()>([&p] {
                      frontdesk::PanoDeposu d(p.db());
                      frontdesk::PanoSuzgeci s;
                      s.gun = p.gun;
                      benchmark::DoNotOptimize(d.bekleyenler(s));
                      benchmark::DoNotOptimize(d.randevular(s));
                      benchmark::DoNotOptimize(d.muayeneler(s, false));
                  });
              }});
    l.append({QStringLiteral("Pano yenileme (doktor süzgeci)"), [](Pratik &p) {
                  return std::function<void()>([&p] {
                      frontdesk::PanoDeposu d(p.db());
                      frontdesk::PanoSuzgeci s;
                      s.gun = p.gun;
                      s.doktor = p.doktor;
                      benchmark::DoNotOptimize(d.bekleyenler(s));
                      benchmark::DoNotOptimize(d.randevular(s));
                      benchmark::DoNotOptimize(d.muayeneler(s, false));
                  });
              }});
    l.append({QStringLiteral("Randevu kaydı (hızlı giriş)"), [](Pratik &p) {
                  auto giris = std::make_shared<frontdesk::HizliGiris>(p.db(), p.oturum, p.mesajlar);
                  return std::function<void()>([&p, giris] {
                      frontdesk::HizliGirisPaneli panel;
                      panel.adi = QStringLiteral("Deneme");
                      panel.soyadi = QStringLiteral("Hasta");
                      panel.rTarihi = p.gun.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
                      panel.rSaati = QStringLiteral("10:30");
                      panel.doktor = p.doktor;
                      panel.sikayet = QStringLiteral("ateş");
                      if (!giris->randevuyaKaydet(panel))
                          qFatal("appointment not saved: %s", qPrintable(p.mesajlar.sonMetin()));
                  });
              }});
    l.append({QStringLiteral("Protokol listesi ilk sayfa"), [](Pratik &p) {
                  return std::function<void()>([&p] {
                      patients::ProtokolListesi liste(p.db(), p.oturum);
                      liste.ac();
                      auto *m = liste.model();
                      const int n = qMin(100, m->rowCount());
                      for (int r = 0; r < n; ++r)
                          for (int c = 0; c < m->columnCount(); ++c)
                              benchmark::DoNotOptimize(m->data(m->index(r, c)));
                  });
              }});
    l.append({QStringLiteral("Protokol listesi tam arama"), [](Pratik &p) {
                  auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
                  liste->ac();
                  return std::function<void()>([&p, liste] {
                      liste->ara(p.soyadi);
                      benchmark::DoNotOptimize(liste->model()->rowCount());
                  });
              }});
    l.append({QStringLiteral("Sırayla arama (tüm sicil, başa dönerek)"), [](Pratik &p) {
                  auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
                  liste->ac();
                  return std::function<void()>([liste] {
                      benchmark::DoNotOptimize(liste->siraylaAra(QStringLiteral("bulunmayan-ad"), 0));
                  });
              }});
    l.append({QStringLiteral("Protokol listesi sütuna göre sıralama"), [](Pratik &p) {
                  auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
                  liste->ac();
                  return std::function<void()>([liste] {
                      liste->sirala(QStringLiteral("soyadi"));
                      auto *m = liste->model();
                      for (int r = 0; r < qMin(100, m->rowCount()); ++r)
                          benchmark::DoNotOptimize(m->data(m->index(r, 1)));
                  });
              }});
    l.append({QStringLiteral("Sonraki protokol numarası"), [](Pratik &p) {
                  auto kart = std::make_shared<patients::SicilKarti>(p.db(), p.oturum, p.mesajlar);
                  return std::function<void()>([kart] { benchmark::DoNotOptimize(kart->sonrakiNo()); });
              }});
    l.append({QStringLiteral("Başla (100 muayeneli hasta) ve Vazgeç"), [](Pratik &p) {
                  auto islem = muayeneIslemi(p);
                  return std::function<void()>([islem] {
                      if (!islem->basla())
                          qFatal("Başla failed");
                      islem->vazgec();
                  });
              }});
    l.append({QStringLiteral("Başla ve Kaydet (100 muayeneli hasta)"), [](Pratik &p) {
                  auto islem = muayeneIslemi(p);
                  return std::function<void()>([islem] {
                      islem->basla();
                      exam::MuayeneGirdisi g = islem->girdi();
                      g.kilo = QStringLiteral("12,5");
                      g.sikayetbulgu = QStringLiteral("öksürük");
                      islem->duzenlendi(g);
                      if (!islem->kaydet())
                          qFatal("Kaydet failed");
                  });
              }});
    // The front desk's vaccination recall lists for the busiest day: the children whose doses
    // fall due within the next 7 days, and those whose doses fell due in the last 30 days.
    l.append({QStringLiteral("Aşı çağrı listeleri (7 gün gelen, 30 gün geciken)"), [](Pratik &p) {
                  return std::function<void()>([&p] {
                      const exam::AsiDeposu depo(p.db());
                      benchmark::DoNotOptimize(exam::AsiCagrisi::gelenler(depo, p.gun, 7));
                      benchmark::DoNotOptimize(exam::AsiCagrisi::gecikenler(depo, p.gun, 30));
                  });
              }});
    l.append({QStringLiteral("Muayene geçmişi yenileme"), [](Pratik &p) {
                  auto islem = muayeneIslemi(p);
                  islem->basla();
                  islem->vazgec();
                  return std::function<void()>([islem] { islem->gecmisiYenile(); });
              }});
    // The patient accounts as "Hesap" opens them: the patient's examinations of the last 30
    // days, the first one's charges, the patient's movements and totals.
    l.append({QStringLiteral("Hesap penceresi açılışı (100 muayeneli hasta)"), [](Pratik &p) {
                  auto islem =
                      std::make_shared<accounts::HesapIslemi>(p.db(), p.oturum, p.mesajlar);
                  islem->kosul().ilk = p.gun.addDays(-30);
                  islem->kosul().son = p.gun;
                  islem->kosul().protokolNo = p.yuzMuayeneli;
                  islem->kosul().protokolFiltresi = true;
                  return std::function<void()>([islem] {
                      islem->yenile();
                      auto *m = islem->muayeneler();
                      for (int r = 0; r < qMin(30, m->rowCount()); ++r)
                          benchmark::DoNotOptimize(m->data(m->index(r, 3)));
                      benchmark::DoNotOptimize(islem->toplam());
                  });
              }});
    // The receivables report over every movement, and over the patients with a balance: the
    // keys, the totals, the grand totals and the first screen of rows.
    for (const bool bakiyeli : {false, true})
        l.append({bakiyeli ? QStringLiteral("Alacak raporu (bakiyesi olanlar)")
                           : QStringLiteral("Alacak raporu (tüm hareketler)"),
                  [bakiyeli](Pratik &p) {
                      auto rapor = std::make_shared<reports::AlacakRaporu>(p.db());
                      return std::function<void()>([rapor, bakiyeli] {
                          reports::AlacakKosulu k;
                          k.sadeceBakiyeli = bakiyeli;
                          rapor->calistir(k);
                          for (int r = 0; r < qMin(40, rapor->rowCount()); ++r)
                              benchmark::DoNotOptimize(rapor->satir(r));
                      });
                  }});
    // The general reports up to the busiest day, over a month and over a year: the three lists'
    // keys, the totals and counts, and the first screen of each list.
    for (const int gun : {30, 365})
        l.append({gun == 30 ? QStringLiteral("Genel rapor (bir ay)")
                            : QStringLiteral("Genel rapor (bir yıl)"),
                  [gun](Pratik &p) {
                      auto rapor = std::make_shared<reports::GenelRapor>(p.db());
                      return std::function<void()>([&p, rapor, gun] {
                          rapor->YapilanMuayene({p.gun.addDays(1 - gun), p.gun, {}, false});
                          for (auto *liste :
                               {rapor->muayeneler(), rapor->hesaplar(), rapor->asilar()})
                              for (int r = 0; r < qMin(40, liste->rowCount()); ++r)
                                  for (int c = 0; c < liste->columnCount(); ++c)
                                      benchmark::DoNotOptimize(liste->metin(r, c));
                          benchmark::DoNotOptimize(rapor->toplam());
                      });
                  }});
    // The appointment list over the month after the busiest day.
    l.append({QStringLiteral("Randevu listesi (bir ay)"), [](Pratik &p) {
                  auto liste =
                      std::make_shared<appointments::RandevuListesi>(p.db(), p.mesajlar, nullptr);
                  return std::function<void()>([&p, liste] {
                      liste->sorgula({p.gun, p.gun.addDays(30), {}});
                      auto *m = liste->model();
                      for (int r = 0; r < qMin(40, m->rowCount()); ++r)
                          for (int c = 0; c < m->columnCount(); ++c)
                              benchmark::DoNotOptimize(m->data(m->index(r, c)));
                  });
              }});
    // The cash book: another day chosen, with its movements and its three balances.
    l.append({QStringLiteral("Kasa defteri gün değişimi"),
              [](Pratik &p) {
                  auto sira = std::make_shared<int>(0);
                  return std::function<void()>([&p, sira] {
                      const QList<QDate> &gunler = p.kasaDefteri->gunler();
                      p.kasaDefteri->gunSec(gunler.at((*sira)++ % qMin(30, int(gunler.size()))));
                      benchmark::DoNotOptimize(p.kasaDefteri->gunSonu());
                  });
              },
              true});
    // The month report of the cash book's last month: grouped by day and method, with the
    // balance carried in.
    l.append(
        {QStringLiteral("Kasa ay raporu (detay)"),
         [](Pratik &p) {
             return std::function<void()>([&p] {
                 const QDate son = p.kasaDefteri->gunler().first();
                 const cash::KasaRaporlari::Aralik a{QDate(son.year(), son.month(), 1), son, {}};
                 const auto v = cash::KasaRaporlari::oku(*p.kasaYillari, a);
                 benchmark::DoNotOptimize(cash::KasaRaporlari::aralik(
                     cash::KasaRaporlari::Tur::IkiTarihDetay, a, v, {}));
             });
         },
         true});
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> yillar;
    std::vector<std::unique_ptr<Pratik>> pratikler;
    std::vector<char *> kalan{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const int esit = a.indexOf(QLatin1Char('='));
        bool sayi = false;
        const int yil = a.left(esit).toInt(&sayi);
        if (esit > 0 && sayi) {
            yillar << yil;
            pratikler.push_back(pratikAc(yil, a.mid(esit + 1)));
        } else {
            kalan.push_back(argv[i]);
        }
    }
    if (pratikler.empty()) {
        std::fprintf(stderr, "usage: pedivo_bench 1=DIR 5=DIR 20=DIR [benchmark options]\n");
        return 2;
    }
    const QList<Islem> l = islemler();
    for (const Islem &i : l) {
        for (auto &p : pratikler) {
            Pratik *pp = p.get();
            auto is = i.hazirla(*pp);
            bench::MotorKiyasi *motor = i.kasa ? pp->kasaMotoru.get() : pp->motor.get();
            const auto sorgular = motor->kaydet(is);
            benchmark::RegisterBenchmark(
                QStringLiteral("%1|%2|biz").arg(i.ad).arg(pp->yil).toStdString().c_str(),
                [is](benchmark::State &st) {
                    for (auto _ : st)
                        is();
                })
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.5);
            benchmark::RegisterBenchmark(
                QStringLiteral("%1|%2|motor").arg(i.ad).arg(pp->yil).toStdString().c_str(),
                [motor, sorgular](benchmark::State &st) {
                    for (auto _ : st)
                        motor->oynat(sorgular);
                })
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.5);
        }
    }
    // The closing backup of the whole clinical database, beside gzip -1 of the same file.
    const QString yedekAdi = QStringLiteral("Kapanış yedeği (motor: gzip -1)");
    for (auto &p : pratikler) {
        Pratik *pp = p.get();
        benchmark::RegisterBenchmark(
            QStringLiteral("%1|%2|biz").arg(yedekAdi).arg(pp->yil).toStdString().c_str(),
            [pp](benchmark::State &st) {
                const QString arsiv = pp->klasor + QStringLiteral("/Yedek/bench.zip");
                for (auto _ : st)
                    data::Yedekleme(pp->klasor).yedekle(arsiv);
                QFile::remove(arsiv);
            })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            QStringLiteral("%1|%2|motor").arg(yedekAdi).arg(pp->yil).toStdString().c_str(),
            [pp](benchmark::State &st) {
                for (auto _ : st)
                    QProcess::execute(QStringLiteral("sh"),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("gzip -1 -c \"$0\" > /dev/null"),
                                       pp->klasor + QStringLiteral("/Data/Pedivo.db")});
            })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(1);
    }
    QList<Islem> tablo = l;
    tablo.append({yedekAdi, {}});

    int n = int(kalan.size());
    benchmark::Initialize(&n, kalan.data());
    Toplayici toplayici;
    benchmark::RunSpecifiedBenchmarks(&toplayici);
    tabloYaz(tablo, yillar);
    benchmark::Shutdown();
    return 0;
}
