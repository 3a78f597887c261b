// The daily board's data on both engines: which appointments and waiting entries a day lists,
// the doctor filter, the day's examinations, the doctor list and the day's note; the lists'
// columns and colours and their print.

#include "common/raporduzeni.h"
#include "data/bildirici.h"
#include "frontdesk/panodeposu.h"
#include "frontdesk/panolistesi.h"
#include "frontdesk/panoraporu.h"
#include "frontdesk/ziyaretdurumu.h"
#include "onburoverisi.h"
#include "testdestek.h"

#include <QFont>
#include <QSignalSpy>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::frontdesk;
using test::Ziyaret;

namespace {
// Checks the board's data layer and list model on each engine that test::testMotorlari returns.
// init builds a fresh TestPratigi for every slot, and rows are seeded through test helpers.
// PanoDeposu then reads the day's appointments, waiting entries, examinations, doctors and note,
// and YapilanMuayene runs the examination query directly. PanoListesi and PanoRaporu turn those
// rows into columns, colours and a PDF. main runs the whole class once per engine, and the two
// slots that build their rows without the database run only on SQLite.
const QDate kGun(2024, 3, 5);

// Reduces records to their patient names in list order, so one comparison checks both which rows
// came back and how they were sorted.
QStringList adlar(const QList<PanoKaydi> &l)
{
    QStringList s;
    for (const PanoKaydi &k : l)
        s << k.hastaAdi;
    return s;
}
} // namespace

// Takes the engine in its constructor instead of having a default one, so main creates it and
// calls QTest::qExec itself, once per engine.
class PanoTesti : public QObject {
    Q_OBJECT
public:
    explicit PanoTesti(data::Motor motor) : m_motor(motor) {}

private:
    // Set once by main; init reads it to build each fixture, and the slots that need no SQL
    // compare it to SQLite to skip themselves.
    data::Motor m_motor;
    // init replaces it before every slot and cleanup destroys it, so no rows leak from one test to
    // the next; db() dereferences it and is only usable between those two calls.
    std::unique_ptr<test::TestPratigi> p;
    QSqlDatabase db() const { return p->ana(); }

    // Adds one row to the named visit table. The date defaults to midnight of the test day and the
    // doctor to the default name, so the day and doctor filters match unless a test overrides
    // them. An empty durum leaves the entry without a status code.
    void ziyaret(const QString &tablo, const QString &adi, QTime saat, std::optional<int> durum,
                 QDateTime tarih = QDateTime(kGun, QTime(0, 0)),
                 const QString &doktor = QStringLiteral("Ayşe Kaya"))
    {
        Ziyaret z;
        z.adi = adi;
        z.saat = saat;
        z.durum = durum;
        z.tarih = tarih;
        z.doktor = doktor;
        test::ziyaretEkle(db(), tablo, z);
    }

private slots:
    // Qt Test calls this before each slot, so every test starts from an empty practice on the
    // current engine.
    void init() { p = std::make_unique<test::TestPratigi>(m_motor); }
    void cleanup() { p.reset(); }

    void gununListeleriDurumaGore()
    {
        // Open appointments only; waiting and under-examination entries only; the day at
        // 00:00 only; by time of day.
        for (const QString &t : {QStringLiteral("randevu"), QStringLiteral("bekleyen")}) {
            // The same eight rows go into both tables, so any difference between the two lists
            // comes only from each list's own status rule.
            ziyaret(t, QStringLiteral("Öğle"), QTime(13, 0), {});
            ziyaret(t, QStringLiteral("Sabah"), QTime(8, 30), {});
            ziyaret(t, QStringLiteral("Geldi"), QTime(9, 0), durum::kGeldi);
            ziyaret(t, QStringLiteral("Muayenede"), QTime(10, 0), durum::kMuayenede);
            ziyaret(t, QStringLiteral("Kapandı"), QTime(11, 0), durum::kGerceklesti);
            // A status outside the named constants; the assertions below show that neither list
            // includes it.
            ziyaret(t, QStringLiteral("Muayene edildi"), QTime(12, 0), 42);
            // The next day's entry tests the day boundary, and the row on the test day at 10:00
            // shows that a date column with a time part does not count as that day.
            ziyaret(t, QStringLiteral("Ertesi gün"), QTime(8, 0), {},
                    QDateTime(kGun.addDays(1), QTime(0, 0)));
            ziyaret(t, QStringLiteral("Saatli tarih"), QTime(8, 0), {},
                    QDateTime(kGun, QTime(10, 0)));
        }
        auto depo = PanoDeposu::okumaIcin(db());
        const PanoSuzgeci s{kGun, {}};
        // Appointments keep only the two rows with no status. They are ordered 08:30 then 13:00,
        // which puts Sabah first although it was inserted second.
        QCOMPARE(adlar(depo.randevular(s)), (QStringList{"Sabah", "Öğle"}));
        // Waiting entries keep the two rows with no status plus the one under examination, whose
        // 10:00 falls between 08:30 and 13:00. Geldi, Kapandı and the row with code 42 drop out.
        QCOMPARE(adlar(depo.bekleyenler(s)), (QStringList{"Sabah", "Muayenede", "Öğle"}));
        // Index 1 is the row under examination; its status must reach muayeneKodu, the field the
        // list model uses for its red, bold drawing.
        const PanoKaydi k = depo.bekleyenler(s).at(1);
        QCOMPARE(k.muayeneKodu, std::optional<int>(durum::kMuayenede));
        QCOMPARE(k.tarih, kGun);
        QCOMPARE(k.saat, QTime(10, 0));
        // ziyaret passes no phone, so this checks that the value test::ziyaretEkle stores reaches
        // evTelefonu.
        QCOMPARE(k.evTelefonu, QStringLiteral("(212) 555 11 22"));
    }

    // Three cases: filter off, filter on a doctor with one appointment, and filter on a name that
    // matches nothing. The titles show that the name is added whenever the filter is on, even when
    // the list is empty.
    void doktorSuzgeci_data()
    {
        QTest::addColumn<bool>("suzgec");
        QTest::addColumn<QString>("doktor");
        QTest::addColumn<QStringList>("randevular");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("kapalı") << false << QString() << QStringList{"Ali", "Can"}
                                << "GÜNÜN RANDEVULARI";
        QTest::newRow("bir doktor")
            << true << "Cem Er" << QStringList{"Can"} << "GÜNÜN RANDEVULARI (Cem Er)";
        QTest::newRow("eşleşmeyen")
            << true << "Yok Böyle" << QStringList{} << "GÜNÜN RANDEVULARI (Yok Böyle)";
    }
    // Seeds one appointment per doctor, a waiting entry only for the second doctor and one
    // examination made without a doctor argument. All three lists are then checked under the same
    // filter.
    void doktorSuzgeci()
    {
        QFETCH(bool, suzgec);
        QFETCH(QString, doktor);
        QFETCH(QStringList, randevular);
        QFETCH(QString, baslik);
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Ali"), QTime(9, 0), {});
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Can"), QTime(9, 30), {},
                QDateTime(kGun, QTime(0, 0)), QStringLiteral("Cem Er"));
        ziyaret(QStringLiteral("bekleyen"), QStringLiteral("Can"), QTime(9, 30), {},
                QDateTime(kGun, QTime(0, 0)), QStringLiteral("Cem Er"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(kGun, QTime(10, 0)));

        // An off filter is std::nullopt, so the non-matching name in the third case is still a
        // real filter and empties the appointment list.
        const PanoSuzgeci s{kGun, suzgec ? std::optional<QString>(doktor) : std::nullopt};
        auto depo = PanoDeposu::okumaIcin(db());
        QCOMPARE(adlar(depo.randevular(s)), randevular);
        QCOMPARE(PanoDeposu::randevuBasligi(s.doktor), baslik);
        // The waiting title is expected to match the appointment title with only the heading
        // swapped, so both must attach the doctor name in the same way.
        QCOMPARE(PanoDeposu::bekleyenBasligi(s.doktor),
                 QString(baslik).replace(QStringLiteral("GÜNÜN RANDEVULARI"),
                                         QStringLiteral("BEKLEYEN MUAYENELER")));
        // The same doctor in all three lists.
        QCOMPARE(depo.bekleyenler(s).size(), randevular.contains(QStringLiteral("Can")) ? 1 : 0);
        // The examination is expected exactly when the first doctor's appointment is listed, which
        // happens only in the case with the filter off.
        QCOMPARE(depo.muayeneler(s, false).size(),
                 randevular.contains(QStringLiteral("Ali")) ? 1 : 0);
    }

    // Four examinations of two patients around the test day, plus one for a code with no register
    // row, check that a day runs from 00:00:00 to 23:59:59 inclusive.
    void yapilanMuayeneGununTamami()
    {
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Şule"),
                        QStringLiteral("Işık"));
        test::muayeneEkle(db(), QStringLiteral("100"),
                          QDateTime(kGun.addDays(-1), QTime(23, 59, 59)));
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(kGun, QTime(23, 59, 59)));
        test::muayeneEkle(db(), QStringLiteral("101"), QDateTime(kGun, QTime(0, 0)),
                          QStringLiteral("Cem Er"));
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(kGun.addDays(1), QTime(0, 0)));
        // An examination whose patient is no longer in the register is not listed.
        test::muayeneEkle(db(), QStringLiteral("999"), QDateTime(kGun, QTime(12, 0)));

        YapilanMuayeneKosulu k{kGun, kGun, {}, false};
        auto l = YapilanMuayene::calistir(db(), k);
        // Two of the five rows fall in the day, at 00:00 and 23:59:59. The previous day's last
        // second, the next day's midnight and the unregistered code drop out, and ascending order
        // puts 00:00 first.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).tarih, QDateTime(kGun, QTime(0, 0)));
        QCOMPARE(l.at(0).adsoyad, QStringLiteral("Şule Işık"));
        QCOMPARE(l.at(1).tarih, QDateTime(kGun, QTime(23, 59, 59)));
        QCOMPARE(l.at(1).evtel, QStringLiteral("(212) 555 11 22"));
        // No complaint is passed to muayeneEkle, so this text comes from that helper's default.
        QCOMPARE(l.at(1).sikayetbulgu, QStringLiteral("Öksürük"));

        // Descending order puts the 23:59:59 examination, of patient 100, first.
        k.azalan = true;
        QCOMPARE(YapilanMuayene::calistir(db(), k).first().hastakodu, QStringLiteral("100"));
        k.doktor = QStringLiteral("Cem Er");
        // Only the 00:00 examination was given the second doctor, so filtering on that doctor
        // leaves one row. The three-day range below gives 4: all four registered rows, still
        // without the unknown code.
        QCOMPARE(YapilanMuayene::calistir(db(), k).size(), 1);
        // A first date after the last lists nothing.
        QVERIFY(YapilanMuayene::calistir(db(), {kGun.addDays(1), kGun, {}, false}).isEmpty());
        // A range lists both days whole.
        QCOMPARE(
            YapilanMuayene::calistir(db(), {kGun.addDays(-1), kGun.addDays(1), {}, false}).size(),
            4);
    }

    // Users are inserted out of order. A code-point sort would give Ayşe, Cem, Zeynep, Çağla,
    // İsmail, because Ç and İ lie above Z, so the expected order checks a Turkish-aware sort.
    void doktorListesi()
    {
        for (const auto &[kod, adi, soyadi] :
             {std::tuple{"z", "Zeynep", "Ak"}, std::tuple{"c2", "Çağla", "Su"},
              std::tuple{"c1", "Cem", "Er"}, std::tuple{"i", "İsmail", "Öz"},
              std::tuple{"a", "Ayşe", "Kaya"}})
            test::kullaniciEkle(db(), QString::fromUtf8(kod), QString::fromUtf8(adi),
                                QString::fromUtf8(soyadi));
        QStringList l;
        // Each entry's adsoyad is the first name, a space and the surname, as the expected strings
        // show.
        for (const auto &d : PanoDeposu::okumaIcin(db()).doktorlar())
            l << d.adsoyad;
        QCOMPARE(l, (QStringList{"Ayşe Kaya", "Cem Er", "Çağla Su", "İsmail Öz", "Zeynep Ak"}));
    }

    void gunlukNotEklenirSonraDuzeltilir()
    {
        // The spy counts each degisti emission, showing which stores notify other views and which
        // do not.
        data::Bildirici b;
        QSignalSpy bildirim(&b, &data::Bildirici::degisti);
        // Built on the Bildirici, unlike the okumaIcin stores elsewhere, since this test writes
        // notes.
        PanoDeposu depo(db(), b);
        // Entering and leaving a day without a note stores an empty note for the day.
        auto n = depo.notaGir(kGun);
        // A gid of -1 marks a note that has no stored row yet.
        QCOMPARE(n.gid, -1);
        // An empty returned string means the store succeeded; a failed store returns a message, as
        // the conflict test shows.
        QCOMPARE(depo.notuSakla(n, QString()), QString());
        const auto sayi = [&] {
            return test::tekDeger(db(),
                                  QStringLiteral("SELECT count(*) FROM gunluknot WHERE tarih = :d"),
                                  data::tarihdegeri::yaz(kGun))
                .toInt();
        };
        QCOMPARE(sayi(), 1);
        // One notification for creating the day's row.
        QCOMPARE(bildirim.size(), 1);

        // A second visit edits the same row.
        auto ikinci = depo.notaGir(kGun);
        // The second visit reuses the row id the first store left, which is why the count stays at
        // one after the edit.
        QCOMPARE(ikinci.gid, n.gid);
        QCOMPARE(depo.notuSakla(ikinci, QStringLiteral("Dr. Cem 14:00'te çıkacak")), QString());
        QCOMPARE(sayi(), 1);
        QCOMPARE(depo.notMetni(kGun), QStringLiteral("Dr. Cem 14:00'te çıkacak"));
        // A day with no row reads back as an empty string.
        QCOMPARE(depo.notMetni(kGun.addDays(1)), QString());
        // Storing again without a change writes nothing.
        QCOMPARE(depo.notuSakla(ikinci, QStringLiteral("Dr. Cem 14:00'te çıkacak")), QString());
        // Two in total: one for creating the row and one for the edit, none for the unchanged
        // store.
        QCOMPARE(bildirim.size(), 2);
    }

    // Runs the race once when the day has no row yet and once when a note already exists, covering
    // both the insert and the update path.
    void gunlukNotBaskaYerdeYazilmissa_data()
    {
        QTest::addColumn<bool>("notVardi");
        QTest::newRow("iki yerde ilk not") << false;
        QTest::newRow("iki yerde düzeltme") << true;
    }
    // Two stores on separate connections read the same day. The other desk stores first, so this
    // desk's stale store must return a message and keep the other desk's text. The final count
    // shows that losing the race adds no second row for the day.
    void gunlukNotBaskaYerdeYazilmissa()
    {
        QFETCH(bool, notVardi);
        data::Bildirici b;
        PanoDeposu burasi(db(), b);
        PanoDeposu orasi(p->ikinciBaglanti(QStringLiteral("ikinci-masa")), b);
        if (notVardi) {
            auto n = burasi.notaGir(kGun);
            burasi.notuSakla(n, QStringLiteral("ilk"));
        }
        auto bizim = burasi.notaGir(kGun);
        auto onlarin = orasi.notaGir(kGun);
        QCOMPARE(orasi.notuSakla(onlarin, QStringLiteral("orada yazılan")), QString());
        QVERIFY(!burasi.notuSakla(bizim, QStringLiteral("burada yazılan")).isEmpty());
        QCOMPARE(burasi.notMetni(kGun), QStringLiteral("orada yazılan"));
        QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM gunluknot")).toInt(), 1);
    }

    // Builds PanoKaydi rows by hand, so only the model's formatting is tested and no database is
    // involved.
    void listeSutunlariVeRenkleri()
    {
        if (m_motor != data::Motor::SQLite)
            QSKIP("no SQL involved");
        PanoKaydi a;
        a.hastaAdi = QStringLiteral("Ali");
        a.tarih = kGun;
        a.saat = QTime(9, 5);
        a.kayitTarihi = QDateTime(QDate(2024, 3, 1), QTime(10, 30));
        // b differs from a only by its status code, so the colour and bold rules are tested in
        // isolation.
        PanoKaydi b = a;
        b.muayeneKodu = durum::kMuayenede;

        PanoListesi bekleyen(PanoListesi::Tur::Bekleyen);
        bekleyen.setKayitlar({a, b});
        // In the waiting list, column 2 holds the time as hh:mm: QTime(9, 5) shows as 09:05.
        QCOMPARE(bekleyen.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Geliş Saati"));
        QCOMPARE(bekleyen.index(0, 2).data().toString(), QStringLiteral("09:05"));
        // A plain row returns no foreground value at all, leaving the view's default colour. The
        // red row's bold font is checked on column 3, not just the first column.
        QVERIFY(!bekleyen.index(0, 0).data(Qt::ForegroundRole).isValid());
        QCOMPARE(bekleyen.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(bekleyen.index(1, 3).data(Qt::FontRole).value<QFont>().bold());

        PanoListesi randevu(PanoListesi::Tur::Randevu);
        randevu.setKayitlar({a, a, a});
        // The appointment list has nine columns and reports column 2, the date, as hidden; the
        // column still formats as dd.MM.yyyy.
        QCOMPARE(randevu.columnCount(), 9);
        QCOMPARE(randevu.gizliSutunlar(), QList<int>{2});
        QCOMPARE(randevu.index(0, 2).data().toString(), QStringLiteral("05.03.2024"));
        // Column 4 shows only the date part of kayitTarihi and drops its 10:30.
        QCOMPARE(randevu.index(0, 4).data().toString(), QStringLiteral("01.03.2024"));
        // Backgrounds alternate by row: rows 0 and 2 are pale yellow and row 1 is white, and the
        // colour also holds on other columns such as 5.
        QCOMPARE(randevu.index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 255, 192));
        QCOMPARE(randevu.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(randevu.index(2, 5).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 255, 192));

        YapilanMuayeneSatiri m;
        m.tarih = QDateTime(kGun, QTime(14, 5));
        PanoListesi muayene(PanoListesi::Tur::Muayene);
        muayene.setMuayeneler({m});
        QCOMPARE(muayene.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tarih ve Saat"));
        // Examinations show date and time in one cell as dd.MM.yyyy-hh:mm, here with 14:05 after
        // the hyphen.
        QCOMPARE(muayene.index(0, 0).data().toString(), QStringLiteral("05.03.2024-14:05"));
    }

    // Prints to a temporary PDF and searches its extracted text for the header block, title,
    // column heads, row values, page footer, user name and phone.
    void listelerYazdirilir()
    {
        if (m_motor != data::Motor::SQLite)
            QSKIP("the print reads no SQL");
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Gülşen"), QTime(9, 5), {});
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(kGun, QTime(14, 5)));
        auto depo = PanoDeposu::okumaIcin(db());
        common::Kullanici k;
        k.kullanici = QStringLiteral("resepsiyon");
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
        k.firmatel = QStringLiteral("2163334455");

        PanoListesi randevu(PanoListesi::Tur::Randevu);
        randevu.setKayitlar(depo.randevular({kGun, {}}));
        // The report is built from the list model and the user record; its konu names the report
        // kind.
        const common::RaporTanimi r = PanoRaporu::olustur(randevu, k);
        QCOMPARE(r.konu, QStringLiteral("Günlük Randevular"));
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("randevular.pdf"));
        QVERIFY(common::pdfYaz(r, pdf));
        const QString metin = test::pdfMetni(pdf);
        // When the image-folder variable is set, the PDF is also copied there for viewing by hand;
        // the test result does not depend on it.
        if (const QString k = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU"); !k.isEmpty())
            QFile::copy(pdf, k + QStringLiteral("/pano-randevular.pdf"));
        // Each expected string is checked on its own, and a failure prints the whole extracted
        // text after it. The date appears in long form with the month name, unlike the list's
        // numeric dates.
        for (const QString &beklenen :
             {QStringLiteral("Çınar Çocuk Sağlığı"), QStringLiteral("Gül Sokak 3, Üsküdar"),
              QStringLiteral("5 Mart 2024"), QStringLiteral("GÜNÜN RANDEVULARI LİSTESİ"),
              QStringLiteral("SAAT"), QStringLiteral("ŞİKAYETİ"), QStringLiteral("TELEFONU"),
              QStringLiteral("09:05"), QStringLiteral("Gülşen"), QStringLiteral("(212) 555 11 22"),
              QStringLiteral("Sayfa 1 / 1"), QStringLiteral("resepsiyon"),
              QStringLiteral("2163334455")})
            QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + metin));

        PanoListesi muayene(PanoListesi::Tur::Muayene);
        // Reuses the same file path, so the earlier PDF is overwritten before its text is read.
        muayene.setMuayeneler(depo.muayeneler({kGun, {}}, false));
        QVERIFY(common::pdfYaz(PanoRaporu::olustur(muayene, k), pdf));
        const QString m = test::pdfMetni(pdf);
        QVERIFY(m.contains(QStringLiteral("YAPILAN MUAYENELER LİSTESİ")));
        QVERIFY(m.contains(QStringLiteral("KODU")));
        QVERIFY(m.contains(QStringLiteral("Öksürük")));

        // An empty list prints an empty report: no date, no lines.
        PanoListesi bos(PanoListesi::Tur::Bekleyen);
        // A waiting list with no rows still gives a titled report with zero data rows, no extra
        // lines and one page.
        const common::RaporTanimi b = PanoRaporu::olustur(bos, k);
        QCOMPARE(b.baslik, QStringLiteral("BEKLEYEN MUAYENE LİSTESİ"));
        QCOMPARE(b.veriSatiriSayisi(), 0);
        QVERIFY(b.ekSatirlar.isEmpty());
        QCOMPARE(common::RaporDuzeni(b).sayfaSayisi(), 1);
    }
};

// Uses a QGuiApplication because fonts and PDF painting need one. Results are ORed, so a failure
// on any engine makes the exit code non-zero.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int sonuc = 0;
    for (data::Motor m : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(m)));
        // A new test object per engine; init and cleanup still run around each of its slots.
        PanoTesti t(m);
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_pano.moc"
