// The main operations of the front desk, the register and the examination on demo practices
// of several sizes. Each operation runs three ways: as the program runs it ("bizim"), as the
// bare SQLite engine running exactly the statements the program ran ("motor"), and as the
// engine running the least SQL that yields the same rows ("taban", where one is written down),
// so that a ratio near 1 over a poor statement shows. Times are CPU time per run, the median
// of three repetitions with their spread, and wall time beside them. An operation that writes
// puts the practice back after every run (outside the timing), so every run reads the same
// rows. The tables at the end give every figure per size, then the ratios and the growth from
// the smallest practice to the largest.
//
//
// A practice whose Ayar.ini names a PostgreSQL server is measured on the server: the front
// desk's and the examination's operations, beside the same statements sent by bare libpq from
// this process ("motor", bench/pgmotorkiyasi.h), in a table of their own ("## PostgreSQL").
// CPU time there is this process's alone (the server's work is in neither side's CPU time,
// but in both sides' wall time), so wall time is shown for both sides.
//
//   pedivo_bench 1=/path/to/1year 5=/path/to/5years 20=/path/to/20years [benchmark options]
//   PEDIVO_BENCH_SQL=1 pedivo_bench ...   also prints the statements of every operation
//   pedivo_bench --guncelle DIR   brings every database file of a practice folder to the
//                                 program's schema version (before it is moved to a server)

#include "motorkiyasi.h"
#include "pgmotorkiyasi.h"

#include "accounts/hesapislemi.h"
#include "appointments/randevulistesi.h"
#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasaraporlari.h"
#include "cash/kasayillari.h"
#include "common/metin.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/baglantilar.h"
#include "data/kullanicideposu.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/sunucuyatasima.h"
#include "data/tarihdegeri.h"
#include "data/yedekleme.h"
#include "exam/muayeneislemi.h"
#include "frontdesk/hizligiris.h"
#include "frontdesk/panodeposu.h"
#include "patients/protokollistesi.h"
#include "patients/sayfalimodel.h"
#include "patients/sicilkarti.h"
#include "reports/alacakraporu.h"
#include "reports/genelrapor.h"
#include "vaccination/asicagrisi.h"

#include "data/bildirici.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace pedivo;

namespace {

// Stores take the change notifier by pointer or by reference; this hands it either way.
struct BildiriciVer {
    data::Bildirici &b;
    operator data::Bildirici *() const { return &b; }
    operator data::Bildirici &() const { return b; }
};

// One practice with everything the operations need, opened once.
struct Pratik {
    int yil = 0;
    QString klasor;
    std::unique_ptr<data::Baglantilar> baglantilar;
    std::unique_ptr<bench::MotorKiyasi> motor;     // SQLite
    std::unique_ptr<bench::PgMotorKiyasi> pgMotor; // PostgreSQL
    common::Oturum oturum;
    common::SenaryoMesajlar mesajlar;
    data::Bildirici bildirici;
    // Each operation's objects hear their own notices only: an open list of one operation
    // would otherwise read itself again at every save of another, which the engine's column
    // does not do. hazirla() runs with `etkin` set to the operation's own notifier.
    std::vector<std::unique_ptr<data::Bildirici>> islemBildiricileri;
    data::Bildirici *etkin = &bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    QDate gun;            // the last full working day of the practice
    QString doktor;       // a doctor of the practice
    QString soyadi;       // a surname in the register
    QString yuzMuayeneli; // the patient with the number of examinations closest to a hundred
    int yuzMuayeneSayisi = 0;

    BildiriciVer b() { return {*etkin}; }
    // The cash book of the practice's last year, and the engine on that year's file.
    std::unique_ptr<cash::KasaYillari> kasaYillari;
    std::unique_ptr<cash::KasaDeposu> kasaDeposu;
    std::unique_ptr<cash::KasaDefteri> kasaDefteri;
    std::unique_ptr<bench::MotorKiyasi> kasaMotoru;

    QSqlDatabase db() const { return baglantilar->ana(); }
    bool sunucuda() const { return pgMotor != nullptr; }
};

using Sorgular = QList<data::SorguKaydi>;

struct Islem {
    QString ad;
    std::function<std::function<void()>(Pratik &)> hazirla; // gives the operation to time
    bool kasa = false;                                      // runs on the cash book's file
    // The floor: the least SQL giving the same rows, from the statements the program ran and
    // the practice; empty function: none written down for this operation.
    std::function<Sorgular(Pratik &, const Sorgular &)> taban = {};
    bool yazar = false; // writes rows: the practice is put back after every run
};

data::SorguKaydi sorgu(const QString &sql, QList<QPair<QString, QVariant>> degerler = {})
{
    return {sql, std::move(degerler)};
}

// Only the statements that write (and their transaction): the floor of a save.
Sorgular yazanlar(const Sorgular &l)
{
    Sorgular y;
    for (const data::SorguKaydi &k : l) {
        const QString bas = k.sql.trimmed().left(8).toUpper();
        if (!bas.startsWith(QLatin1String("SELECT")) && !bas.startsWith(QLatin1String("PRAGMA")))
            y << k;
    }
    return y;
}

// The largest key of each table a write adds to, so that the rows added can be taken out.
struct Anlik {
    QList<QPair<QString, qint64>> enBuyuk;

    static Anlik al(const QSqlDatabase &db)
    {
        Anlik a;
        for (const auto &[tablo, anahtar] :
             {QPair<QString, QString>{QStringLiteral("muayene"), QStringLiteral("mid")},
              {QStringLiteral("randevu"), QStringLiteral("rid")},
              {QStringLiteral("bekleyen"), QStringLiteral("rid")}}) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(anahtar, tablo));
            a.enBuyuk.append({QStringLiteral("DELETE FROM %1 WHERE %2 > ").arg(tablo, anahtar),
                              q.next() ? q.value(0).toLongLong() : 0});
        }
        return a;
    }
    void geriAl(const QSqlDatabase &db) const
    {
        for (const auto &[sil, n] : enBuyuk)
            QSqlQuery(db).exec(sil + QString::number(n));
    }
};

// Per repetition, by "operation|size|side": CPU and wall time per run in microseconds.
struct Olcum {
    QList<double> cpu, duvar;
};
QMap<QString, Olcum> g_sonuclar;

class Toplayici : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0)
                continue;
            const double m = 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            Olcum &o = g_sonuclar[QString::fromStdString(r.run_name.function_name)];
            o.cpu << r.GetAdjustedCPUTime() * m;
            o.duvar << r.GetAdjustedRealTime() * m;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double medyan(QList<double> l)
{
    if (l.isEmpty())
        return -1;
    std::sort(l.begin(), l.end());
    return l.size() % 2 ? l.at(l.size() / 2) : (l.at(l.size() / 2 - 1) + l.at(l.size() / 2)) / 2;
}

// The spread of the repetitions around their median: (largest - smallest) / median.
double yayilim(const QList<double> &l)
{
    const double m = medyan(l);
    if (l.size() < 2 || m <= 0)
        return 0;
    return (*std::max_element(l.begin(), l.end()) - *std::min_element(l.begin(), l.end())) / m;
}

QString sure(double us)
{
    if (us < 0)
        return QStringLiteral("–");
    if (us >= 1000.0)
        return QString::number(us / 1000.0, 'f', 2) + QStringLiteral(" ms");
    return QString::number(us, 'f', 1) + QStringLiteral(" µs");
}

QString oran(double a, double b)
{
    return a > 0 && b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("–");
}

QString anahtar(const QString &ad, int yil, const char *taraf)
{
    return QStringLiteral("%1|%2|%3").arg(ad).arg(yil).arg(QLatin1String(taraf));
}

double cpu(const QString &ad, int yil, const char *taraf)
{
    return medyan(g_sonuclar.value(anahtar(ad, yil, taraf)).cpu);
}

void tabloYaz(const QList<Islem> &l, const QList<int> &yillar, const QMap<int, QString> &notlar)
{
    QTextStream out(stdout);
    for (int y : yillar) {
        out << "\n### " << y << " yıl"
            << (notlar.value(y).isEmpty()
                    ? QString()
                    : QStringLiteral(" (") + notlar.value(y) + QLatin1Char(')'))
            << "\n\n| İşlem | bizim CPU | yayılım | bizim duvar | motor CPU | taban CPU | bizim ÷ "
               "motor | "
               "motor ÷ taban |\n|---|---|---|---|---|---|---|---|\n";
        for (const Islem &i : l) {
            const Olcum biz = g_sonuclar.value(anahtar(i.ad, y, "biz"));
            if (biz.cpu.isEmpty())
                continue;
            const double b = medyan(biz.cpu), m = cpu(i.ad, y, "motor"), t = cpu(i.ad, y, "taban");
            out << "| " << i.ad << " | " << sure(b) << " | ±"
                << QString::number(yayilim(biz.cpu) * 50, 'f', 0) << " % | "
                << sure(medyan(biz.duvar)) << " | " << sure(m) << " | " << sure(t) << " | "
                << oran(b, m) << " | " << oran(m, t) << " |\n";
        }
    }
    out << "\n| İşlem |";
    for (int y : yillar)
        out << " " << y << " yıl: bizim ÷ motor |";
    out << " bizim ÷ taban " << yillar.last() << " yıl | büyüme " << yillar.first() << "→"
        << yillar.last() << " (bizim CPU) |\n|---|";
    for (int k = 0; k < yillar.size() + 2; ++k)
        out << "---|";
    out << "\n";
    for (const Islem &i : l) {
        if (cpu(i.ad, yillar.first(), "biz") < 0 && cpu(i.ad, yillar.last(), "biz") < 0)
            continue;
        out << "| " << i.ad << " |";
        for (int y : yillar)
            out << " " << oran(cpu(i.ad, y, "biz"), cpu(i.ad, y, "motor")) << " |";
        const double ilk = cpu(i.ad, yillar.first(), "biz"), son = cpu(i.ad, yillar.last(), "biz");
        out << " " << oran(son, cpu(i.ad, yillar.last(), "taban")) << " | "
            << (ilk > 0 && son > 0 ? QString::number(son / ilk, 'f', 2) + QStringLiteral("×")
                                   : QStringLiteral("–"))
            << " |\n";
    }
    out.flush();
}

double duvar(const QString &ad, int yil, const char *taraf)
{
    return medyan(g_sonuclar.value(anahtar(ad, yil, taraf)).duvar);
}

QString buyume(double ilk, double son)
{
    return ilk > 0 && son > 0 ? QString::number(son / ilk, 'f', 2) + QStringLiteral("×")
                              : QStringLiteral("–");
}

// The tables of a practice on a server: CPU and wall time of both sides, as the server's work
// shows in wall time only.
void sunucuTablosuYaz(const QList<Islem> &l, const QList<int> &yillar,
                      const QMap<int, QString> &notlar)
{
    QTextStream out(stdout);
    for (int y : yillar) {
        out << "\n### " << y << " yıl, PostgreSQL"
            << (notlar.value(y).isEmpty()
                    ? QString()
                    : QStringLiteral(" (") + notlar.value(y) + QLatin1Char(')'))
            << "\n\n| İşlem | bizim CPU | yayılım | bizim duvar | motor CPU | motor duvar | "
               "bizim ÷ motor (CPU) | bizim ÷ motor (duvar) |\n|---|---|---|---|---|---|---|---|\n";
        for (const Islem &i : l) {
            const Olcum biz = g_sonuclar.value(anahtar(i.ad, y, "biz"));
            if (biz.cpu.isEmpty())
                continue;
            const double b = medyan(biz.cpu), bd = medyan(biz.duvar), m = cpu(i.ad, y, "motor"),
                         md = duvar(i.ad, y, "motor");
            out << "| " << i.ad << " | " << sure(b) << " | ±"
                << QString::number(yayilim(biz.cpu) * 50, 'f', 0) << " % | " << sure(bd) << " | "
                << sure(m) << " | " << sure(md) << " | " << oran(b, m) << " | " << oran(bd, md)
                << " |\n";
        }
    }
    out << "\n| İşlem |";
    for (int y : yillar)
        out << " " << y << " yıl: bizim ÷ motor, CPU / duvar |";
    out << " büyüme " << yillar.first() << "→" << yillar.last() << " (bizim CPU) | büyüme "
        << yillar.first() << "→" << yillar.last() << " (bizim duvar) |\n|---|";
    for (int k = 0; k < yillar.size() + 2; ++k)
        out << "---|";
    out << "\n";
    for (const Islem &i : l) {
        if (cpu(i.ad, yillar.first(), "biz") < 0 && cpu(i.ad, yillar.last(), "biz") < 0)
            continue;
        out << "| " << i.ad << " |";
        for (int y : yillar)
            out << " " << oran(cpu(i.ad, y, "biz"), cpu(i.ad, y, "motor")) << " / "
                << oran(duvar(i.ad, y, "biz"), duvar(i.ad, y, "motor")) << " |";
        out << " " << buyume(cpu(i.ad, yillar.first(), "biz"), cpu(i.ad, yillar.last(), "biz"))
            << " | "
            << buyume(duvar(i.ad, yillar.first(), "biz"), duvar(i.ad, yillar.last(), "biz"))
            << " |\n";
    }
    out.flush();
}

// The operations measured on a server as well: what the front desk and the examination
// screen wait on.
const QStringList &sunucuIslemleri()
{
    static const QStringList l{QStringLiteral("Pano yenileme (tüm doktorlar)"),
                               QStringLiteral("Pano yenileme (doktor süzgeci)"),
                               QStringLiteral("Randevu kaydı (hızlı giriş)"),
                               QStringLiteral("Protokol listesi ilk sayfa"),
                               QStringLiteral("Protokol listesi tam arama"),
                               QStringLiteral("Sırayla arama (tüm sicil, başa dönerek)"),
                               QStringLiteral("Sırayla arama (sık bir soyadının başı)"),
                               QStringLiteral("Protokol listesi sütuna göre sıralama"),
                               QStringLiteral("Sonraki protokol numarası"),
                               QStringLiteral("Başla (100 muayeneli hasta) ve Vazgeç"),
                               QStringLiteral("Başla ve Kaydet (100 muayeneli hasta)"),
                               QStringLiteral("Muayene geçmişi yenileme")};
    return l;
}

// `--guncelle DIR`: opens every database file of the practice once, which brings it to the
// program's schema version, as the program itself does when it opens a practice.
int guncelle(const QString &klasor)
{
    try {
        data::BaglantiAyari ayar;
        ayar.klasor = klasor;
        data::BaglantiAyari hedef = ayar;
        hedef.motor = data::Motor::PostgreSQL;
        for (const auto &k : data::SunucuyaTasima::kaynaklar(klasor, hedef)) {
            const QString ad = QStringLiteral("guncelle-") + k.sema;
            data::Baglantilar::baglan(ayar, k.dosya, ad, k.kasaAdi).close();
            QSqlDatabase::removeDatabase(ad);
        }
        return 0;
    } catch (const data::VeriHatasi &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.motorMesaji()));
        return 1;
    }
}

std::unique_ptr<Pratik> pratikAc(int yil, const QString &klasor)
{
    auto p = std::make_unique<Pratik>();
    p->yil = yil;
    p->klasor = klasor;
    // The files of the folder, or the server its Ayar.ini names.
    const data::BaglantiAyari ayar = data::BaglantiAyari::pratikten(klasor);
    p->baglantilar = std::make_unique<data::Baglantilar>(ayar, QStringLiteral("-%1").arg(yil));
    p->baglantilar->ac();
    if (ayar.motor == data::Motor::PostgreSQL)
        p->pgMotor = std::make_unique<bench::PgMotorKiyasi>(ayar, data::Dosya::Ana);
    else
        p->motor = std::make_unique<bench::MotorKiyasi>(klasor + QStringLiteral("/Data/Pedivo.db"));
    data::KullaniciDeposu kullanicilar(p->db(), p->b());
    const auto ilk = kullanicilar.tumu().value(0);
    p->oturum.kullaniciAyarla(ilk.kullaniciBilgisi());
    p->doktor = ilk.kullaniciBilgisi().tamAdi();
    p->sicil = std::make_unique<data::SicilImleci>(p->db());
    p->oturum.sicilAyarla(p->sicil.get());
    // The last full working day: the day before the last one with examinations (the
    // generation stops in the middle of its last day, with patients still waiting).
    const QDate sonGun = data::tarihdegeri::oku(
                             data::Sorgu(p->db(), QStringLiteral("SELECT max(tarih) FROM muayene"))
                                 .tekDeger(QStringLiteral("bench")))
                             .date();
    p->gun = data::tarihdegeri::oku(
                 data::Sorgu(p->db(),
                             QStringLiteral("SELECT max(tarih) FROM muayene WHERE tarih < :gun"))
                     .bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(sonGun))
                     .tekDeger(QStringLiteral("bench")))
                 .date();
    p->soyadi = data::Sorgu(p->db(), QStringLiteral("SELECT soyadi FROM hastasicil WHERE hid = "
                                                    "(SELECT max(hid) FROM hastasicil)"))
                    .tekDeger(QStringLiteral("bench"))
                    .toString();
    data::Sorgu yuz(p->db(),
                    QStringLiteral("SELECT hastakodu, count(*) FROM muayene GROUP BY hastakodu "
                                   "ORDER BY abs(count(*) - 100), hastakodu LIMIT 1"));
    yuz.calistir(QStringLiteral("bench"));
    if (yuz.sonraki()) {
        p->yuzMuayeneli = yuz.deger(0).toString();
        p->yuzMuayeneSayisi = yuz.deger(1).toInt();
    }
    if (p->sunucuda())
        return p; // the cash book's operations are measured on the files only
    p->kasaYillari = std::make_unique<cash::KasaYillari>(*p->baglantilar);
    const QList<int> kasaYillari = p->kasaYillari->yillar();
    if (kasaYillari.isEmpty())
        qFatal("no cash book in %s", qPrintable(klasor));
    p->kasaDeposu = std::make_unique<cash::KasaDeposu>(*p->kasaYillari, p->b());
    p->kasaDefteri = std::make_unique<cash::KasaDefteri>(*p->kasaYillari, *p->kasaDeposu,
                                                         p->mesajlar, p->bildirici);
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
    return std::make_shared<exam::MuayeneIslemi>(p.db(), p.oturum, p.mesajlar, p.b());
}

// The grid's columns of the protocol list, for the floor's statements.
QString listeSutunlari()
{
    QStringList l{QStringLiteral("hid")};
    for (const auto &s : patients::ProtokolListesi::izgaraSutunlari())
        l << s.alan;
    return l.join(QStringLiteral(", "));
}

// The register's number of rows: the count the engine keeps (schema 7), else a count.
data::SorguKaydi sicilSayisi(Pratik &p)
{
    if (p.motor->tabloVar(QStringLiteral("satirsayisi")))
        return sorgu(QStringLiteral("SELECT sayi FROM satirsayisi WHERE tablo = 'hastasicil'"));
    return sorgu(QStringLiteral("SELECT count(*) FROM hastasicil"));
}

// The board's three lists of a day, as the least SQL gives them.
Sorgular panoTabani(Pratik &p, bool doktorlu)
{
    const QString dk = doktorlu ? QStringLiteral(" AND doktoru = :doktor") : QString();
    QList<QPair<QString, QVariant>> d{{QStringLiteral(":gun"), data::tarihdegeri::yaz(p.gun)}};
    if (doktorlu)
        d.append({QStringLiteral(":doktor"), p.doktor});
    const QString kayit =
        QStringLiteral("SELECT rid, hasta_kodu, hastaadi, hastasoyadi, randevutarihi, "
                       "randevusaati, kayittarihi, sikayeti, doktoru, evtelefonu, ceptel, "
                       "muayenekodu FROM %1 WHERE randevutarihi = :gun AND %2%3 "
                       "ORDER BY randevusaati, rid");
    auto md = d;
    md.append({QStringLiteral(":ertesi"), data::tarihdegeri::yaz(p.gun.addDays(1))});
    return {
        sorgu(kayit.arg(QStringLiteral("bekleyen"),
                        QStringLiteral("(muayenekodu IS NULL OR muayenekodu = 787878787)"), dk),
              d),
        sorgu(kayit.arg(QStringLiteral("randevu"), QStringLiteral("muayenekodu IS NULL"), dk), d),
        sorgu(QStringLiteral(
                  "SELECT m.tarih, m.hastakodu, h.hasta_kodu, h.adi, h.soyadi, h.evtel, "
                  "h.ceptel, m.sikayetbulgu, m.doktoru FROM muayene m "
                  "JOIN hastasicil h ON m.hastakodu = h.hasta_kodu WHERE m.tarih >= :gun AND "
                  "m.tarih < :ertesi%1 ORDER BY m.tarih, m.mid")
                  .arg(doktorlu ? QStringLiteral(" AND m.doktoru = :doktor") : QString()),
              md)};
}

// The examination start: the patient's row and the history, each read once.
Sorgular baslaTabani(Pratik &p)
{
    const QList<QPair<QString, QVariant>> k{{QStringLiteral(":k"), p.yuzMuayeneli}};
    return {
        sorgu(QStringLiteral("SELECT * FROM hastasicil WHERE hasta_kodu = :k ORDER BY hid LIMIT 1"),
              k),
        sorgu(QStringLiteral(
                  "SELECT * FROM muayene WHERE hastakodu = :k ORDER BY tarih DESC, mid DESC"),
              k)};
}

// The names the exact search compares, each on its own index.
QString tamAramaBirlesimi()
{
    QStringList l;
    for (const char *s : {"hasta_kodu", "adi", "adi2", "soyadi", "baba", "anne"})
        l << QStringLiteral("SELECT hid FROM hastasicil WHERE %1 = :t").arg(QLatin1String(s));
    for (const char *s : {"adi", "adi2", "soyadi", "baba", "anne"})
        l << QStringLiteral("SELECT hid FROM hastasicil WHERE %1 = :b").arg(QLatin1String(s));
    return l.join(QStringLiteral(" UNION "));
}

QList<Islem> islemler()
{
    QList<Islem> l;
    for (const bool doktorlu : {false, true})
        l.append({doktorlu ? QStringLiteral("Pano yenileme (doktor süzgeci)")
                           : QStringLiteral("Pano yenileme (tüm doktorlar)"),
                  [doktorlu](Pratik &p) {
                      return std::function<void()>([&p, doktorlu] {
                          frontdesk::PanoDeposu d(p.db(), p.bildirici);
                          frontdesk::PanoSuzgeci s;
                          s.gun = p.gun;
                          if (doktorlu)
                              s.doktor = p.doktor;
                          benchmark::DoNotOptimize(d.bekleyenler(s));
                          benchmark::DoNotOptimize(d.randevular(s));
                          benchmark::DoNotOptimize(d.muayeneler(s, false));
                      });
                  },
                  false,
                  [doktorlu](Pratik &p, const Sorgular &) { return panoTabani(p, doktorlu); }});
    l.append({QStringLiteral("Randevu kaydı (hızlı giriş)"),
              [](Pratik &p) {
                  auto giris =
                      std::make_shared<frontdesk::HizliGiris>(p.db(), p.oturum, p.mesajlar, p.b());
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
              },
              false, [](Pratik &, const Sorgular &l) { return yazanlar(l); }, true});
    // The first screen of the protocol list: its rows and the first hundred of them in full.
    auto ilkEkran = [](patients::SayfaliModel *m) {
        const int n = qMin(100, m->rowCount());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                benchmark::DoNotOptimize(m->data(m->index(r, c)));
    };
    l.append({QStringLiteral("Protokol listesi ilk sayfa"),
              [ilkEkran](Pratik &p) {
                  return std::function<void()>([&p, ilkEkran] {
                      patients::ProtokolListesi liste(p.db(), p.oturum);
                      liste.ac();
                      ilkEkran(liste.model());
                  });
              },
              false,
              [](Pratik &p, const Sorgular &) {
                  return Sorgular{
                      sicilSayisi(p),
                      sorgu(QStringLiteral("SELECT %1 FROM hastasicil ORDER BY hid LIMIT 100")
                                .arg(listeSutunlari()))};
              }});
    l.append(
        {QStringLiteral("Protokol listesi tam arama"),
         [ilkEkran](Pratik &p) {
             auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
             liste->ac();
             return std::function<void()>([&p, liste, ilkEkran] {
                 liste->ara(p.soyadi);
                 ilkEkran(liste->model());
             });
         },
         false,
         [](Pratik &p, const Sorgular &) {
             const QList<QPair<QString, QVariant>> d{
                 {QStringLiteral(":t"), p.soyadi},
                 {QStringLiteral(":b"), common::trBuyuk(p.soyadi)}};
             return Sorgular{
                 sorgu(QStringLiteral("SELECT count(*) FROM (%1)").arg(tamAramaBirlesimi()), d),
                 sorgu(QStringLiteral(
                           "SELECT %1 FROM hastasicil WHERE hid IN (%2) ORDER BY hid LIMIT 100")
                           .arg(listeSutunlari(), tamAramaBirlesimi()),
                       d)};
         }});
    // The step-through search for a name nobody has (the whole register is looked through),
    // and for the first letters of a surname that many share (many rows match).
    for (const bool bulunan : {false, true})
        l.append({bulunan ? QStringLiteral("Sırayla arama (sık bir soyadının başı)")
                          : QStringLiteral("Sırayla arama (tüm sicil, başa dönerek)"),
                  [bulunan](Pratik &p) {
                      auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
                      liste->ac();
                      const QString aranan = bulunan ? common::trKucuk(p.soyadi).left(4)
                                                     : QStringLiteral("bulunmayan-ad");
                      return std::function<void()>([liste, aranan] {
                          benchmark::DoNotOptimize(liste->siraylaAra(aranan, 0));
                      });
                  },
                  false,
                  [bulunan](Pratik &p, const Sorgular &) {
                      // With the register's name index: the matching records; without it the
                      // engine has to read every name.
                      if (!p.motor->tabloVar(QStringLiteral("hastaarama")))
                          return Sorgular{sorgu(
                              QStringLiteral("SELECT hid, adi, soyadi, adi2 FROM hastasicil"))};
                      const QString aranan = bulunan ? common::trKucuk(p.soyadi).left(4)
                                                     : QStringLiteral("bulunmayan-ad");
                      return Sorgular{sorgu(
                          QStringLiteral("SELECT rowid FROM hastaarama WHERE hastaarama "
                                         "MATCH :q ORDER BY rowid LIMIT 1"),
                          {{QStringLiteral(":q"), QLatin1Char('"') + aranan + QLatin1Char('"')}})};
                  }});
    l.append(
        {QStringLiteral("Protokol listesi sütuna göre sıralama"),
         [](Pratik &p) {
             auto liste = std::make_shared<patients::ProtokolListesi>(p.db(), p.oturum);
             liste->ac();
             return std::function<void()>([&p, liste] {
                 // Always ascending, so that every run reads the same rows.
                 p.oturum.siraYonu = false;
                 liste->sirala(QStringLiteral("soyadi"));
                 auto *m = liste->model();
                 for (int r = 0; r < qMin(100, m->rowCount()); ++r)
                     benchmark::DoNotOptimize(m->data(m->index(r, 1)));
             });
         },
         false,
         [](Pratik &p, const Sorgular &) {
             return Sorgular{
                 sicilSayisi(p),
                 sorgu(QStringLiteral("SELECT %1 FROM hastasicil ORDER BY soyadi, hid LIMIT 100")
                           .arg(listeSutunlari()))};
         }});
    l.append({QStringLiteral("Sonraki protokol numarası"),
              [](Pratik &p) {
                  auto kart =
                      std::make_shared<patients::SicilKarti>(p.db(), p.oturum, p.mesajlar, p.b());
                  return std::function<void()>(
                      [kart] { benchmark::DoNotOptimize(kart->sonrakiNo()); });
              },
              false, [](Pratik &, const Sorgular &l) { return l; }});
    l.append({QStringLiteral("Başla (100 muayeneli hasta) ve Vazgeç"),
              [](Pratik &p) {
                  auto islem = muayeneIslemi(p);
                  return std::function<void()>([islem] {
                      if (!islem->basla())
                          qFatal("Başla failed");
                      islem->vazgec();
                  });
              },
              false, [](Pratik &p, const Sorgular &) { return baslaTabani(p); }});
    l.append({QStringLiteral("Başla ve Kaydet (100 muayeneli hasta)"),
              [](Pratik &p) {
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
              },
              false, [](Pratik &p, const Sorgular &l) { return baslaTabani(p) + yazanlar(l); },
              true});
    // The front desk's vaccination recall lists for the busiest day: the children whose doses
    // fall due within the next 7 days, and those whose doses fell due in the last 30 days.
    l.append({QStringLiteral("Aşı çağrı listeleri (7 gün gelen, 30 gün geciken)"), [](Pratik &p) {
                  return std::function<void()>([&p] {
                      const vaccination::AsiDeposu depo(p.db(), p.bildirici);
                      benchmark::DoNotOptimize(vaccination::AsiCagrisi::gelenler(depo, p.gun, 7));
                      benchmark::DoNotOptimize(
                          vaccination::AsiCagrisi::gecikenler(depo, p.gun, 30));
                  });
              }});
    l.append({QStringLiteral("Muayene geçmişi yenileme"),
              [](Pratik &p) {
                  auto islem = muayeneIslemi(p);
                  islem->basla();
                  islem->vazgec();
                  return std::function<void()>([islem] { islem->gecmisiYenile(); });
              },
              false, [](Pratik &p, const Sorgular &) { return Sorgular{baslaTabani(p).at(1)}; }});
    // The patient accounts as "Hesap" opens them: the patient's examinations of the last 30
    // days, the first one's charges, the patient's movements and totals.
    l.append({QStringLiteral("Hesap penceresi açılışı (100 muayeneli hasta)"), [](Pratik &p) {
                  auto islem =
                      std::make_shared<accounts::HesapIslemi>(p.db(), p.oturum, p.mesajlar, p.b());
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
        l.append(
            {gun == 30 ? QStringLiteral("Genel rapor (bir ay)")
                       : QStringLiteral("Genel rapor (bir yıl)"),
             [gun](Pratik &p) {
                 auto rapor = std::make_shared<reports::GenelRapor>(p.db());
                 return std::function<void()>([&p, rapor, gun] {
                     rapor->YapilanMuayene({p.gun.addDays(1 - gun), p.gun, {}, false});
                     for (auto *liste : {rapor->muayeneler(), rapor->hesaplar(), rapor->asilar()})
                         for (int r = 0; r < qMin(40, liste->rowCount()); ++r)
                             for (int c = 0; c < liste->columnCount(); ++c)
                                 benchmark::DoNotOptimize(liste->metin(r, c));
                     benchmark::DoNotOptimize(rapor->toplam());
                 });
             }});
    // The appointment list over the month after the busiest day.
    l.append({QStringLiteral("Randevu listesi (bir ay)"), [](Pratik &p) {
                  auto liste =
                      std::make_shared<appointments::RandevuListesi>(p.db(), p.mesajlar, p.b());
                  return std::function<void()>([&p, liste] {
                      liste->sorgula({p.gun, p.gun.addDays(30), {}});
                      auto *m = liste->model();
                      for (int r = 0; r < qMin(40, m->rowCount()); ++r)
                          for (int c = 0; c < m->columnCount(); ++c)
                              benchmark::DoNotOptimize(m->data(m->index(r, c)));
                  });
              }});
    // The cash book: another day chosen, with its movements and its three balances; a run
    // goes to the day before the last and back, so that every run reads the same rows.
    l.append({QStringLiteral("Kasa defteri gün değişimi (iki gün)"),
              [](Pratik &p) {
                  return std::function<void()>([&p] {
                      const QList<QDate> &gunler = p.kasaDefteri->gunler();
                      for (int i : {1, 0}) {
                          p.kasaDefteri->gunSec(gunler.at(qMin(i, int(gunler.size()) - 1)));
                          benchmark::DoNotOptimize(p.kasaDefteri->gunSonu());
                      }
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
    // As the program starts (the time zone read once).
    data::tarihdegeri::saatDiliminiBirKezOku();
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--guncelle") == 0)
        return guncelle(QString::fromLocal8Bit(argv[2]));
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
    const bool sunucuda = pratikler.front()->sunucuda();
    for (const auto &p : pratikler)
        if (p->sunucuda() != sunucuda) {
            std::fprintf(stderr, "pedivo_bench: measure files and a server in separate runs\n");
            return 2;
        }
    QList<Islem> l = islemler();
    if (sunucuda) {
        QList<Islem> s;
        for (const QString &ad : sunucuIslemleri()) {
            const auto i =
                std::find_if(l.cbegin(), l.cend(), [&](const Islem &x) { return x.ad == ad; });
            if (i == l.cend())
                qFatal("no operation named %s", qPrintable(ad));
            s << *i;
        }
        l = s;
    }
    const bool sqlYaz = qEnvironmentVariableIsSet("PEDIVO_BENCH_SQL");
    auto kaydet = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMicrosecond)->MinTime(0.3)->Repetitions(3)->ReportAggregatesOnly(false);
    };
    for (const Islem &i : l) {
        for (auto &p : pratikler) {
            Pratik *pp = p.get();
            bench::MotorKiyasi *motor = i.kasa ? pp->kasaMotoru.get() : pp->motor.get();
            const QSqlDatabase db = i.kasa ? pp->kasaYillari->db() : pp->db();
            // A writing operation puts back what it added after every run, outside the time.
            std::shared_ptr<Anlik> anlik;
            if (i.yazar)
                anlik = std::make_shared<Anlik>(Anlik::al(db));
            pp->islemBildiricileri.push_back(std::make_unique<data::Bildirici>());
            pp->etkin = pp->islemBildiricileri.back().get();
            auto is = i.hazirla(*pp);
            pp->etkin = &pp->bildirici;
            const auto sorgular = bench::MotorKiyasi::kaydet(is);
            if (anlik)
                anlik->geriAl(db);
            // The floor's statements are written for SQLite.
            const Sorgular taban = i.taban && !pp->sunucuda() ? i.taban(*pp, sorgular) : Sorgular{};
            if (sqlYaz) {
                std::printf("\n== %s, %d yıl\n", qPrintable(i.ad), pp->yil);
                for (const auto &k : sorgular)
                    std::printf("  biz: %s\n", qPrintable(k.sql));
                for (const auto &k : taban)
                    std::printf("  taban: %s\n", qPrintable(k.sql));
            }
            auto geriAl = [anlik, db](benchmark::State &st) {
                if (!anlik)
                    return;
                st.PauseTiming();
                anlik->geriAl(db);
                st.ResumeTiming();
            };
            kaydet(benchmark::RegisterBenchmark(
                QStringLiteral("%1|%2|biz").arg(i.ad).arg(pp->yil).toStdString().c_str(),
                [is, geriAl](benchmark::State &st) {
                    for (auto _ : st) {
                        is();
                        geriAl(st);
                    }
                }));
            std::function<void()> motorda;
            if (pp->sunucuda())
                motorda = [m = pp->pgMotor.get(), s = bench::PgMotorKiyasi::cevir(sorgular)] {
                    m->oynat(s);
                };
            else
                motorda = [motor, sorgular] { motor->oynat(sorgular); };
            kaydet(benchmark::RegisterBenchmark(
                QStringLiteral("%1|%2|motor").arg(i.ad).arg(pp->yil).toStdString().c_str(),
                [motorda, geriAl](benchmark::State &st) {
                    for (auto _ : st) {
                        motorda();
                        geriAl(st);
                    }
                }));
            if (!taban.isEmpty())
                kaydet(benchmark::RegisterBenchmark(
                    QStringLiteral("%1|%2|taban").arg(i.ad).arg(pp->yil).toStdString().c_str(),
                    [motor, taban, geriAl](benchmark::State &st) {
                        for (auto _ : st) {
                            motor->oynat(taban);
                            geriAl(st);
                        }
                    }));
        }
    }
    // The closing backup of the whole clinical database, beside gzip -1 of the same file.
    const QString yedekAdi = QStringLiteral("Kapanış yedeği (motor: gzip -1)");
    // A practice on a server is backed up by the server's own dump, measured elsewhere.
    for (auto &p : pratikler) {
        if (p->sunucuda())
            break;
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
    if (!sunucuda)
        tablo.append({yedekAdi, {}});

    int n = int(kalan.size());
    benchmark::Initialize(&n, kalan.data());
    Toplayici toplayici;
    benchmark::RunSpecifiedBenchmarks(&toplayici);
    QMap<int, QString> notlar;
    for (auto &p : pratikler)
        notlar.insert(p->yil, QStringLiteral("pano günü %1; \"100 muayeneli hasta\": %2 muayene")
                                  .arg(p->gun.toString(QStringLiteral("dd.MM.yyyy")))
                                  .arg(p->yuzMuayeneSayisi));
    if (sunucuda) {
        std::printf("\n## PostgreSQL %s\n", qPrintable(pratikler.front()->pgMotor->sunucu()));
        std::fflush(stdout);
        sunucuTablosuYaz(tablo, yillar, notlar);
    } else {
        tabloYaz(tablo, yillar, notlar);
    }
    benchmark::Shutdown();
    return 0;
}
