// The schedule's verdict on each dose of a child on a day (given, due, overdue, early),
// with the earliest age and the minimum interval; the ages of the schedule as typed; the
// shipped schedule in a new practice and after the migration that adds it.

#include "data/asitakvimiverisi.h"
#include "data/semagocu.h"
#include "data/sorgu.h"
#include "testdestek.h"
#include "vaccination/asitakvimi.h"

#include <QtTest>

using namespace pedivo;
using vaccination::AsiKaydi;
using vaccination::AsiTakvimi;
using vaccination::DozDurumu;
using vaccination::KartSatiri;
using vaccination::TakvimSatiri;

namespace {

// A made-up schedule (test data, not the national one): "A" three doses, "B" a dose and a
// booster.
const QList<TakvimSatiri> kTakvim = {
    {1, QStringLiteral("A"), QStringLiteral("1. doz"), 0, 0, std::nullopt},
    {2, QStringLiteral("A"), QStringLiteral("2. doz"), 30, 28, 28},
    {3, QStringLiteral("A"), QStringLiteral("3. doz"), 180, 168, 56},
    {4, QStringLiteral("B"), QStringLiteral("1. doz"), 60, 42, std::nullopt},
    {5, QStringLiteral("B"), QStringLiteral("Rapel"), 365, 365, 56},
};

// Every row in this file is computed from this birth date. Since 2024 is a leap year, 2024-03-15
// is day 74 and 2024-12-31 is day 365.
const QDate kDogum(2024, 1, 1);

// A log row with only the name and date set.
AsiKaydi kayit(const QString &ad, QDate t)
{
    AsiKaydi k;
    k.asiadi = ad;
    k.tarih = t;
    return k;
}

// A card row for one vaccine with a single cell filled; hucre indexes hucreler.
KartSatiri kart(const QString &ad, int hucre, const QString &metin)
{
    KartSatiri k;
    k.asiadi = ad;
    k.hucreler[size_t(hucre)] = metin;
    return k;
}

// One letter a dose in schedule order: Y yapıldı, Z zamanı geldi, G gecikti, E erken.
QString harfler(const QList<vaccination::DozSonucu> &l)
{
    QString s;
    for (const auto &d : l)
        s += d.durum == DozDurumu::Yapildi       ? QLatin1Char('Y')
             : d.durum == DozDurumu::ZamaniGeldi ? QLatin1Char('Z')
             : d.durum == DozDurumu::Gecikti     ? QLatin1Char('G')
                                                 : QLatin1Char('E');
    return s;
}

} // namespace

// Needed so QList<AsiKaydi> and QList<KartSatiri> can be data-table columns.
Q_DECLARE_METATYPE(QList<AsiKaydi>)
Q_DECLARE_METATYPE(QList<KartSatiri>)

class AsiTakvimiTesti : public QObject {
    Q_OBJECT

private slots:
    void dozDurumlari_data()
    {
        QTest::addColumn<QList<AsiKaydi>>("kayitlar");
        QTest::addColumn<QList<KartSatiri>>("kartlar");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("beklenen"); // A1 A2 A3 B1 B-rapel

        const auto A = QStringLiteral("A"), B = QStringLiteral("B");
        // On the birth day, A1 (due day 0) and A2 (due day 30) are Z, while B1 (due day 60) is E.
        // In these rows a dose due within 30 days is Z, and one past its due day is G.
        QTest::newRow("doğum günü: ilk doz bugün, ikincisi 30 gün içinde")
            << QList<AsiKaydi>{} << QList<KartSatiri>{} << kDogum << "ZZEEE";
        // 2024-03-15 is day 74: A1 (day 0), A2 (day 30) and B1 (day 60) are past due, giving G. A3
        // (180) and the booster (365) are E.
        QTest::newRow("hiç aşı yok, 2,5 aylık")
            << QList<AsiKaydi>{} << QList<KartSatiri>{} << QDate(2024, 3, 15) << "GGEGE";
        QTest::newRow("zamanında yapılanlar")
            << QList<AsiKaydi>{kayit(A, kDogum), kayit(A, QDate(2024, 2, 1)),
                               kayit(B, QDate(2024, 3, 1))}
            << QList<KartSatiri>{} << QDate(2024, 3, 15) << "YYEYE";
        QTest::newRow("üçüncü doz 30 gün içinde")
            << QList<AsiKaydi>{kayit(A, kDogum), kayit(A, QDate(2024, 2, 1))} << QList<KartSatiri>{}
            << QDate(2024, 6, 10) << "YYZGE";
        // A2 on 20 January is day 19, below the earliest 28, so it is not counted. On day 45, A2
        // (due day 30) is G and B1 (due day 60) is Z.
        QTest::newRow("en erken yaştan önce yapılan doz sayılmaz")
            << QList<AsiKaydi>{kayit(A, kDogum), kayit(A, QDate(2024, 1, 20))}
            << QList<KartSatiri>{} << QDate(2024, 2, 15) << "YGEZE";
        // 1 February is 22 days after A1 on 10 January, under the 28-day interval, so it is
        // skipped. 20 February, 41 days after, counts as A2. A3 stays due on day 180.
        QTest::newRow("en kısa aralıktan önce yapılan doz sayılmaz, sonraki sayılır")
            << QList<AsiKaydi>{kayit(A, QDate(2024, 1, 10)), kayit(A, QDate(2024, 2, 1)),
                               kayit(A, QDate(2024, 2, 20))}
            << QList<KartSatiri>{} << QDate(2024, 2, 25) << "YYEZE";
        // B1 on 1 December pushes the booster to 1 December plus 56 days, 26 January, past day
        // 365. On 10 January that is Z.
        QTest::newRow("geç yapılan dozdan sonraki aralık zamanı öteler")
            << QList<AsiKaydi>{kayit(A, kDogum), kayit(A, QDate(2024, 2, 1)),
                               kayit(A, QDate(2024, 7, 1)), kayit(B, QDate(2024, 12, 1))}
            << QList<KartSatiri>{} << QDate(2025, 1, 10) << "YYYYZ";
        // With B1 on 1 March, the interval ends in April, so the booster is due on day 365 (31
        // December) and is G by 10 January.
        QTest::newRow("aralık ötelemeden: rapel gecikti")
            << QList<AsiKaydi>{kayit(A, kDogum), kayit(A, QDate(2024, 2, 1)),
                               kayit(A, QDate(2024, 7, 1)), kayit(B, QDate(2024, 3, 1))}
            << QList<KartSatiri>{} << QDate(2025, 1, 10) << "YYYYG";
        QTest::newRow("kart hücresinde tarih: yapıldı")
            << QList<AsiKaydi>{}
            << QList<KartSatiri>{kart(B, KartSatiri::Doz1, QStringLiteral("1.3.2024"))}
            << QDate(2024, 3, 15) << "GGEYE";
        // The card date and the log row are the same A dose, so only A1 is filled; A2 stays G on
        // day 45.
        QTest::newRow("kart tarihi ile kayıt aynı aşı: iki kez sayılmaz")
            << QList<AsiKaydi>{kayit(A, kDogum)}
            << QList<KartSatiri>{kart(A, KartSatiri::Doz1, QStringLiteral("01.01.2024"))}
            << QDate(2024, 2, 15) << "YGEZE";
        // The booster cell on 2 January 2025 is past day 365 and 307 days after B1, so the booster
        // is Y. A, given nothing, is all G.
        QTest::newRow("rapel hücresi rapel dozunu verir")
            << QList<AsiKaydi>{kayit(B, QDate(2024, 3, 1))}
            << QList<KartSatiri>{kart(B, KartSatiri::Rapel1, QStringLiteral("2.1.2025"))}
            << QDate(2025, 1, 10) << "GGGYY";
        // On 1 February (day 31), the March log row and the April card date are ignored. A2 is one
        // day past due, and B1 is 29 days off, so Z.
        QTest::newRow("gelecek tarihli kayıt ve kart hücresi sayılmaz")
            << QList<AsiKaydi>{kayit(A, QDate(2024, 3, 1))}
            << QList<KartSatiri>{kart(B, KartSatiri::Doz1, QStringLiteral("01.04.2024"))}
            << QDate(2024, 2, 1) << "GGEZE";
        // A dose dated before birth is ignored, so A1 is overdue on day 9 and A2 (due in 21 days)
        // is Z.
        QTest::newRow("doğumdan önceki kayıt sayılmaz")
            << QList<AsiKaydi>{kayit(A, QDate(2023, 12, 1))} << QList<KartSatiri>{}
            << QDate(2024, 1, 10) << "GZEEE";
        // " a " is matched to A after trimming and without regard to case.
        QTest::newRow("ad küçük harf ve boşlukla yazılmış")
            << QList<AsiKaydi>{kayit(QStringLiteral(" a "), kDogum)} << QList<KartSatiri>{}
            << QDate(2024, 1, 10) << "YZEEE";
    }
    void dozDurumlari()
    {
        QFETCH(QList<AsiKaydi>, kayitlar);
        QFETCH(QList<KartSatiri>, kartlar);
        QFETCH(QDate, gun);
        QFETCH(QString, beklenen);
        const AsiTakvimi t(kTakvim);
        // The arguments are birth date, log rows, card rows and day. The result holds one entry
        // per schedule row.
        QCOMPARE(harfler(t.hesapla(kDogum, kayitlar, kartlar, gun)), beklenen);
    }

    // A card cell that holds no date is a remark: the dose stays due or overdue, and the
    // remark goes with it into the overdue line and the lists.
    void kartNotlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen"); // A1 A2 A3 B1 B-rapel
        QTest::addColumn<QString>("not_");     // the remark shown with B 1. doz
        // On day 74, B1 (due day 60) stays G unless the cell holds a valid past date. The remark
        // is the cell text trimmed.
        QTest::newRow("ertelendi") << "ertelendi"
                                   << "GGEGE"
                                   << "ertelendi";
        QTest::newRow("yapılmadı") << "yapılmadı"
                                   << "GGEGE"
                                   << "yapılmadı";
        QTest::newRow("tire") << "-"
                              << "GGEGE"
                              << "-";
        QTest::newRow("tarihsiz yapıldı") << " yapıldı "
                                          << "GGEGE"
                                          << "yapıldı";
        // An impossible day or a day after 15 March is not a dose date, so it is kept as the
        // remark.
        QTest::newRow("olmayan gün") << "30.02.2024"
                                     << "GGEGE"
                                     << "30.02.2024";
        QTest::newRow("henüz gelmemiş gün") << "01.04.2024"
                                            << "GGEGE"
                                            << "01.04.2024";
        QTest::newRow("geçerli tarih") << "01.03.2024"
                                       << "GGEYE"
                                       << "";
        // Blank text leaves the dose overdue but gives no remark.
        QTest::newRow("boş") << "  "
                             << "GGEGE"
                             << "";
    }
    void kartNotlari()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QFETCH(QString, not_);
        const AsiTakvimi t(kTakvim);
        const auto l = t.hesapla(kDogum, {}, {kart(QStringLiteral("B"), KartSatiri::Doz1, metin)},
                                 QDate(2024, 3, 15));
        QCOMPARE(harfler(l), beklenen);
        // Index 3 is B 1. doz in kTakvim order.
        QCOMPARE(l.at(3).kartNotu, not_);
        const QString ozet = AsiTakvimi::gecikenOzeti(l);
        // An overdue B1 is named in the summary, with the remark in brackets when there is one. A
        // given B1 is not named.
        if (l.at(3).durum == DozDurumu::Gecikti)
            QVERIFY2(ozet.contains(not_.isEmpty() ? QStringLiteral("B 1. doz")
                                                  : QStringLiteral("B 1. doz (%1)").arg(not_)),
                     qPrintable(ozet));
        else
            QVERIFY2(!ozet.contains(QStringLiteral("B 1. doz")), qPrintable(ozet));
    }

    void zamanVeOzet()
    {
        const AsiTakvimi t(kTakvim);
        const auto l = t.hesapla(
            kDogum,
            {kayit(QStringLiteral("A"), kDogum), kayit(QStringLiteral("B"), QDate(2024, 12, 1))},
            {}, QDate(2025, 1, 10));
        QCOMPARE(l.size(), 5);
        // A2's due date is birth plus 30 days, 31 January; A1 on the birth day plus the 28-day
        // interval would give only 29 January.
        QCOMPARE(l.at(1).vade, QDate(2024, 1, 31));
        QCOMPARE(l.at(4).vade, QDate(2025, 1, 26)); // 1 December + 56 days, after 365 days
        QCOMPARE(l.at(3).yapildigi, QDate(2024, 12, 1));
        // On day 375, A2 and A3 are overdue, A1 is given, and the booster is not due until 26
        // January, so the summary names A's two doses.
        QCOMPARE(AsiTakvimi::gecikenOzeti(l), QStringLiteral("Geciken aşı: A 2. doz, A 3. doz"));
        // A limit of 1 names the first overdue dose and counts the rest.
        QCOMPARE(AsiTakvimi::gecikenOzeti(l, 1),
                 QStringLiteral("Geciken aşı: A 2. doz ve 1 doz daha"));
        // An invalid birth date yields no results at all.
        QVERIFY(t.hesapla(QDate(), {}, {}, QDate(2025, 1, 1)).isEmpty()); // no birth date
        // The card cells of each vaccine's doses: doses first, boosters in the booster cells.
        QCOMPARE(t.hucreler(QStringLiteral("b")),
                 (QList<int>{KartSatiri::Doz1, KartSatiri::Rapel1}));
    }

    void yaslar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("gun"); // -1: not an age
        QTest::newRow("gün") << "45" << 45;
        QTest::newRow("gün birimiyle") << "45 gün" << 45;
        // "2 ay" reads as 61 days, yet yasMetni(60) also prints "2 ay", so reading and printing
        // need not return the same day count.
        QTest::newRow("ay") << "2 ay" << 61;
        QTest::newRow("yaş") << "13 YAŞ" << 4748;
        QTest::newRow("doğumda") << "Doğumda" << 0;
        // A negative number and a spelled-out number are both rejected, giving nullopt.
        QTest::newRow("eksi") << "-3" << -1;
        QTest::newRow("yazı") << "iki ay" << -1;
    }
    void yaslar()
    {
        QFETCH(QString, metin);
        QFETCH(int, gun);
        const auto g = AsiTakvimi::yasOku(metin);
        QCOMPARE(g.value_or(-1), gun);
    }

    // What a card cell gives as the day a dose was given.
    void hucreTarihleri_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("tarih"); // invalid: no day
        // Dots, slashes or dashes are accepted, with one- or two-digit day and month, a four-digit
        // year and spaces trimmed.
        QTest::newRow("noktalı") << "07.03.2024" << QDate(2024, 3, 7);
        QTest::newRow("tek haneli, eğik çizgi") << "7/3/2024" << QDate(2024, 3, 7);
        QTest::newRow("tire, boşluklu") << "  29-2-2024 " << QDate(2024, 2, 29);
        // An impossible day, a two- or five-digit year, a three-digit day, trailing text, a lone
        // sign and an empty text all give an invalid date.
        QTest::newRow("olmayan gün") << "30.02.2024" << QDate();
        QTest::newRow("iki haneli yıl") << "07.03.24" << QDate();
        QTest::newRow("üç haneli gün") << "107.03.2024" << QDate();
        QTest::newRow("beş haneli yıl") << "07.03.20245" << QDate();
        QTest::newRow("ardında yazı") << "07.03.2024 x" << QDate();
        QTest::newRow("yalnız işaret") << "+" << QDate();
        QTest::newRow("boş") << "" << QDate();
    }
    void hucreTarihleri()
    {
        QFETCH(QString, metin);
        QFETCH(QDate, tarih);
        QCOMPARE(AsiTakvimi::hucreTarihi(metin), tarih);
    }

    void yasMetinleri()
    {
        QCOMPARE(AsiTakvimi::yasMetni(0), QStringLiteral("doğumda"));
        QCOMPARE(AsiTakvimi::yasMetni(60), QStringLiteral("2 ay"));
        // Ages up to at least 48 months print in months; 4748 days prints in years.
        QCOMPARE(AsiTakvimi::yasMetni(540), QStringLiteral("18 ay"));
        QCOMPARE(AsiTakvimi::yasMetni(1461), QStringLiteral("48 ay"));
        QCOMPARE(AsiTakvimi::yasMetni(4748), QStringLiteral("13 yaş"));
    }

    // The shipped schedule is in every new practice, and the migration that adds the table
    // brings it into an older one.
    void varsayilanTakvim()
    {
        const auto satirlar = data::AsiTakvimiVerisi::oku();
        // The shipped schedule must have at least ten rows.
        QVERIFY(satirlar.size() >= 10);
        test::TestPratigi p;
        const auto sayi = [&p] {
            return data::Sorgu(p.ana(), QStringLiteral("SELECT count(*) FROM asitakvimi"))
                .tekDeger(QStringLiteral("test"))
                .toInt();
        };
        // A new practice holds exactly the shipped schedule rows, while asitur starts empty.
        QCOMPARE(sayi(), int(satirlar.size()));
        QCOMPARE(data::Sorgu(p.ana(), QStringLiteral("SELECT count(*) FROM asitur"))
                     .tekDeger(QStringLiteral("test"))
                     .toInt(),
                 0); // the practice's types are its own
    }

    // A database of version 3 (before the schedule) gets the table and its rows from the
    // migration.
    void gocTakvimiYukler()
    {
        QTemporaryDir d;
        const QString ad = QStringLiteral("goc-testi");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(d.filePath(QStringLiteral("eski.db")));
            QVERIFY(db.open());
            // Builds the version 1 to 3 schema by running each version's DDL in order, then sets
            // SQLite's user_version to 3 before migrating.
            for (int surum = 1; surum <= 3; ++surum)
                for (const QString &komut :
                     data::sema::ddl(data::Motor::SQLite, data::Dosya::Ana, surum))
                    data::calistir(db, komut, QStringLiteral("test"));
            data::calistir(db, QStringLiteral("PRAGMA user_version = 3"), QStringLiteral("test"));
            // After the migration, the version equals kSurum and asitakvimi holds every shipped
            // row.
            data::SemaGocu::guncelle(db, data::Dosya::Ana);
            QCOMPARE(data::SemaGocu::surum(db), data::sema::kSurum);
            QCOMPARE(data::Sorgu(db, QStringLiteral("SELECT count(*) FROM asitakvimi"))
                         .tekDeger(QStringLiteral("test"))
                         .toInt(),
                     int(data::AsiTakvimiVerisi::oku().size()));
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    }

    void bozukTakvimDosyasi()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("t.csv"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // "iki" stands where DueAgeDays expects a number, so reading the file throws VeriHatasi.
        f.write("Vaccine,Dose,DueAgeDays,EarliestAgeDays,MinIntervalDays\nKPA,1. doz,iki,0,\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(data::VeriHatasi, data::AsiTakvimiVerisi::oku(yol));
    }
};

QTEST_MAIN(AsiTakvimiTesti)
#include "tst_asitakvimi.moc"
