// The vaccination window: the patient it was opened for stays its patient (the register may
// move, an edited row keeps its patient; opening another patient changes card, log and ages
// together); "Tüm Aşı Türlerini Ekle"; the entry's checks, its question and the carried-over
// texts; deletions after two answers; unique type names and renames that take the log along;
// the type and schedule rows pending until stored; the recall lists; the windows and prints
// looked at as pictures.

#include "common/oturum.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "testdestek.h"
#include "vaccination/asicagrisi.h"
#include "vaccination/asiislemi.h"
#include "vaccination/asituruislemi.h"
#include "vaccination/ui/tasicagrif.h"
#include "vaccination/ui/tasilarf.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using common::Cevap;
using vaccination::AsiIslemi;
using vaccination::AsiKaydi;

namespace {

// The place label that every query helper in this file passes to calistir and tekDeger.
const QString kYer = QStringLiteral("test");

// Writes a patient straight into hastasicil. The birth date goes through tarihdegeri::yaz, the
// same form the window reads back when it works out ages. The mother's name is always "Ayşe", and
// the mobile number is empty unless one is given.
void hastaEkle(const QSqlDatabase &db, const QString &kod, const QString &adi,
               const QString &soyadi, QDate dogum, const QString &cep = {})
{
    data::Sorgu(db, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi, "
                                   "dogumtarihi, ceptel, anne) VALUES (:k, :a, :s, :d, :c, :n)"))
        .bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":s"), soyadi)
        .bagla(QStringLiteral(":d"), data::tarihdegeri::yaz(dogum))
        .bagla(QStringLiteral(":c"), cep)
        .bagla(QStringLiteral(":n"), QStringLiteral("Ayşe"))
        .calistir(kYer);
}

// Adds a vaccine type with asiadedi fixed at 1. Types added by init keep their insertion order,
// Hepatit B, BCG, KPA, OPA, KKK, and turAdlari relies on this when it expects KPA at row 2.
void turEkle(const QSqlDatabase &db, const QString &ad)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO asitur (asiadi, asiadedi) VALUES (:a, 1)"))
        .bagla(QStringLiteral(":a"), ad)
        .calistir(kYer);
}

// Seeds a log row in asitakip without going through AsiIslemi, so none of the entry's checks
// apply. This is how cagriListeleri can store a name in lower case.
void kayitEkle(const QSqlDatabase &db, const QString &kod, const QString &ad, QDate t)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO asitakip (hkodu, asiadi, tarih) VALUES (:k, :a, "
                                   ":t)"))
        .bagla(QStringLiteral(":k"), kod)
        .bagla(QStringLiteral(":a"), ad)
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(t))
        .calistir(kYer);
}

// Returns the first column of the first row as an int; every caller passes a count(*) query.
int sayi(const QSqlDatabase &db, const QString &sql)
{
    return data::Sorgu(db, sql).tekDeger(kYer).toInt();
}

// A fixed user with sid 1, used for the session in pencerelerVeRaporlar and as the user passed to
// each report.
common::Kullanici kullanici()
{
    common::Kullanici k;
    k.sid = 1;
    k.kullanici = QStringLiteral("ŞÜKRÜ");
    k.adi = QStringLiteral("Zehra");
    k.soyadi = QStringLiteral("Yücel");
    k.firmaadi = QStringLiteral("Karşıyaka Çocuk Sağlığı Muayenehanesi");
    k.firmatel = QStringLiteral("2323651480");
    k.firmaadres = QStringLiteral("Menekşe Sok. No:14 Bostanlı, Karşıyaka / İzmir");
    return k;
}

// Renders a report to PDF and, when pictures are asked for, its first page to PNG.
QString pdfVeResim(const common::RaporTanimi &r, const QString &klasor, const QString &ad)
{
    // The PDF takes the given name inside the given folder. If pdfYaz fails, the empty result
    // makes every contains() check on it fail.
    const QString pdf = QDir(klasor).filePath(ad + QStringLiteral(".pdf"));
    if (!common::pdfYaz(r, pdf))
        return {};
    // PNGs are written only when PEDIVO_GORUNTU_KLASORU is set: the first page only (-f 1 -l 1),
    // at 60 dpi, named after the report. The exit status of pdftoppm is ignored, so a missing
    // converter does not fail a test.
    const QString resimler = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU");
    if (!resimler.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), pdf, QDir(resimler).filePath(ad)});
    // The text pulled from the PDF is what the tests search for headings and names.
    return test::pdfMetni(pdf);
}

} // namespace

// Each test gets a fresh practice from init and drops it in cleanup, so no rows carry over between
// tests.
class AsiIslemiTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> m_p;
    // Valid only between init and cleanup, while m_p holds a practice.
    QSqlDatabase db() const { return m_p->ana(); }
    // Read once when the test object is built, so every test in a run measures against the same
    // day. Birth dates and dose dates are all offsets from it.
    const QDate m_bugun = QDate::currentDate();

private slots:
    // Patient 101 is born 75 days before m_bugun: girisDenetimi's -80 days falls before that
    // birth, and its age text is in months and days. Patient 102 is born two years before, which
    // gives the "24 Ay" age.
    void init()
    {
        m_p = std::make_unique<test::TestPratigi>();
        hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Ali"), QStringLiteral("Kaya"),
                  m_bugun.addDays(-75), QStringLiteral("(532) 111 22 33"));
        hastaEkle(db(), QStringLiteral("102"), QStringLiteral("Elif"), QStringLiteral("Şahin"),
                  m_bugun.addYears(-2));
        for (const char *ad : {"Hepatit B", "BCG", "KPA", "OPA", "KKK"})
            turEkle(db(), QString::fromUtf8(ad));
    }
    // Releases the practice before the next init builds a new one.
    void cleanup() { m_p.reset(); }

    // The window keeps its patient: a stored row is the first patient's, an edit keeps it,
    // and opening another patient changes the card, the log and the age together.
    void hastaSabitKalir()
    {
        // Answers are queued with cevapla before the call that asks. beklenmeyenSorular is checked
        // at the end of the scenarios.
        common::SenaryoMesajlar m;
        data::SicilImleci sicil(db());
        AsiIslemi islem(db(), m, test::sessizBildirici());
        QVERIFY(sicil.bul(QStringLiteral("101")));
        // The window is opened with the code the register holds at this moment. Moving the
        // register later must not change whose row gets stored.
        QVERIFY(islem.ac(sicil.hastaKodu(), m_bugun));
        QCOMPARE(islem.yasMetni(), common::yasHesapla(m_bugun.addDays(-75), m_bugun).ayGunMetni());
        islem.yeniKayit();
        AsiKaydi k = islem.giris();
        k.asiadi = QStringLiteral("KPA");
        k.tarih = m_bugun.addDays(-10);
        islem.setGiris(k);
        // The register moves to another patient before the row is stored.
        QVERIFY(sicil.bul(QStringLiteral("102")));
        // Evet answers the save question, so the KPA row is written for 101 even though the
        // register now shows 102.
        m.cevapla(Cevap::Evet);
        QVERIFY(islem.kaydet());
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE hkodu = '101'")),
                 1);
        // Editing the row keeps it with its patient.
        islem.degistir(0);
        k = islem.giris();
        k.aciklama = QStringLiteral("Sol uyluk");
        islem.setGiris(k);
        m.cevapla(Cevap::Evet);
        QVERIFY(islem.kaydet());
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE hkodu = '101' "
                                           "AND aciklama = 'Sol uyluk'")),
                 1);
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE hkodu = '102'")),
                 0);
        // The card is filled for 101 first, so the switch to 102 can be seen to empty it.
        islem.tumTurleriEkle();
        QCOMPARE(islem.kart().size(), 5);
        // Another patient: everything follows at once.
        QVERIFY(islem.ac(QStringLiteral("102"), m_bugun));
        QCOMPARE(islem.hasta().soyadi, QStringLiteral("Şahin"));
        QVERIFY(islem.kart().isEmpty());
        QVERIFY(islem.liste().isEmpty());
        // 102 was born addYears(-2) in init, so the age text opens with 24 months.
        QVERIFY(islem.yasMetni().startsWith(QStringLiteral("24 Ay")));
        QCOMPARE(m.beklenmeyenSorular(), 0);
    }

    void tumTurleriEkle()
    {
        common::SenaryoMesajlar m;
        AsiIslemi islem(db(), m, test::sessizBildirici());
        QVERIFY(islem.ac(QStringLiteral("101"), m_bugun));
        // The index is the type's row in insertion order: 0 is Hepatit B and 2 is KPA.
        islem.turuKartaEkle(0);
        islem.turuKartaEkle(2);
        QCOMPARE(islem.kart().size(), 2);
        // Adding KPA a second time is refused with a message, and the card stays at two rows.
        islem.turuKartaEkle(2);
        QCOMPARE(m.sonMetin(), QStringLiteral("Bu aşı daha önceden eklenmiş!"));
        // Clears the recorded texts so the next check sees only what tumTurleriEkle says.
        m.temizle();
        // Only the three missing types are added, and skipping the two already there raises no
        // message.
        islem.tumTurleriEkle();
        QCOMPARE(islem.kart().size(), 5); // exactly three more
        QVERIFY(m.metinler().isEmpty());
        // Card rows go to asitakip2 at once, with no question asked.
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip2 WHERE hkodu = '101'")),
                 5);
    }

    void girisDenetimi_data()
    {
        QTest::addColumn<QString>("asi");
        QTest::addColumn<int>("gun"); // days from today; 9999: no date
        QTest::addColumn<QString>("mesaj");
        // Each row breaks one check. "aşı yok" has a valid date (yesterday) but no type. The value
        // 9999 becomes an invalid QDate. -80 days is five days before 101's birth.
        QTest::newRow("aşı yok") << QString() << -1 << "Aşı türünü seçmelisiniz!";
        QTest::newRow("tarih yok") << "KPA" << 9999 << "Aşının yapıldığı tarihi girmelisiniz!";
        QTest::newRow("yarın") << "KPA" << 1 << "Aşı tarihi bugünden sonra olamaz!";
        QTest::newRow("doğumdan önce")
            << "KPA" << -80 << "Aşı tarihi doğum tarihinden önce olamaz!";
    }
    void girisDenetimi()
    {
        QFETCH(QString, asi);
        QFETCH(int, gun);
        QFETCH(QString, mesaj);
        common::SenaryoMesajlar m;
        AsiIslemi islem(db(), m, test::sessizBildirici());
        QVERIFY(islem.ac(QStringLiteral("101"), m_bugun));
        // Kaydet with nothing pending does nothing, and asks nothing.
        QVERIFY(islem.kaydet());
        islem.yeniKayit();
        QVERIFY(islem.kaydet());
        QVERIFY(m.metinler().isEmpty());
        AsiKaydi k = islem.giris();
        k.asiadi = asi;
        k.tarih = gun == 9999 ? QDate() : m_bugun.addDays(gun);
        // A note is filled in so the refusal comes from the checked field, not from an empty
        // entry.
        k.notu = QStringLiteral("x");
        islem.setGiris(k);
        // A refused save returns false, stores nothing, and leaves the entry open with its values
        // so it can be corrected.
        QVERIFY(!islem.kaydet());
        QCOMPARE(m.sonMetin(), mesaj);
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip")), 0);
        QVERIFY(islem.girisAcik()); // the entry stays to be corrected
    }

    void aciklamaTasinir()
    {
        common::SenaryoMesajlar m;
        AsiIslemi islem(db(), m, test::sessizBildirici());
        QVERIFY(islem.ac(QStringLiteral("101"), m_bugun));
        islem.yeniKayit();
        AsiKaydi k = islem.giris();
        k.asiadi = QStringLiteral("OPA");
        k.tarih = m_bugun;
        k.aciklama = QStringLiteral("X");
        k.notu = QStringLiteral("Y");
        islem.setGiris(k);
        m.cevapla(Cevap::Evet);
        QVERIFY(islem.kaydet());
        // After a stored row, a new entry starts with the previous aciklama and notu.
        islem.yeniKayit();
        QCOMPARE(islem.giris().aciklama, QStringLiteral("X"));
        QCOMPARE(islem.giris().notu, QStringLiteral("Y"));
        // vazgec drops the open entry; with setAyniAciklama(false) the next entry starts with an
        // empty aciklama.
        islem.vazgec();
        islem.setAyniAciklama(false);
        islem.yeniKayit();
        QVERIFY(islem.giris().aciklama.isEmpty());
        // "Hayır" to the question discards the row.
        k = islem.giris();
        k.asiadi = QStringLiteral("KKK");
        k.tarih = m_bugun;
        islem.setGiris(k);
        // Hayır still makes kaydet return true, but the entry is closed and only the OPA row
        // remains in asitakip.
        m.cevapla(Cevap::Hayir);
        QVERIFY(islem.kaydet());
        QVERIFY(!islem.girisAcik());
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip")), 1);
    }

    void silmeIkiSoru()
    {
        common::SenaryoMesajlar m;
        AsiIslemi islem(db(), m, test::sessizBildirici());
        // The window has not been opened, so there is no row 0; nothing is asked and nothing is
        // shown.
        islem.kayitSil(0); // nothing happens on an empty list
        QVERIFY(m.metinler().isEmpty());
        kayitEkle(db(), QStringLiteral("101"), QStringLiteral("KPA"), m_bugun);
        QVERIFY(islem.ac(QStringLiteral("101"), m_bugun));
        // Two answers per deletion. The first confirms; the second, per the scenario, is whether
        // to stop. Evet there keeps the row, Hayır lets it go.
        m.cevapla({Cevap::Evet, Cevap::Evet}); // "stop?" yes
        islem.kayitSil(0);
        QCOMPARE(islem.liste().size(), 1);
        QCOMPARE(m.metinler().first(),
                 QStringLiteral("Seçili \"KPA\" tarihli adlı aşı kaydını silmek istediğinize "
                                "eminmisiniz?"));
        m.cevapla({Cevap::Evet, Cevap::Hayir});
        islem.kayitSil(0);
        QVERIFY(islem.liste().isEmpty());

        islem.tumTurleriEkle();
        m.temizle();
        m.cevapla({Cevap::Evet, Cevap::Hayir});
        // The same two-answer pattern removes a card row: five rows become four.
        islem.kartSatiriniSil(0);
        QCOMPARE(islem.kart().size(), 4);
        QCOMPARE(m.metinler().first(),
                 QStringLiteral("Seçili \"Hepatit B adlı aşı kaydını silmek istediğinize "
                                "eminmisiniz?"));
    }

    // Names are unique without regard to Turkish case; a rename takes the log, the card and
    // the schedule along; a deleted type leaves its rows.
    void turAdlari()
    {
        common::SenaryoMesajlar m;
        // The type editor is a model; rows are read with oku and changed through setData and
        // sakla.
        vaccination::AsiTuruIslemi t(db(), m, test::sessizBildirici());
        t.oku();
        // ekle appends row 5 after the five types. " kpa " clashes with KPA once trimmed and
        // compared without regard to case, and the message quotes the stored name.
        t.ekle();
        QVERIFY(t.setData(t.index(5, vaccination::AsiTuruIslemi::Ad), QStringLiteral(" kpa ")));
        m.cevapla(Cevap::Evet);
        QVERIFY(!t.sakla());
        QCOMPARE(m.sonMetin(), QStringLiteral("\"KPA\" adında bir aşı türü zaten var!"));
        // oku reloads from the store, dropping the refused row.
        t.oku();

        kayitEkle(db(), QStringLiteral("101"), QStringLiteral("KPA"), m_bugun);
        // Counts the shipped schedule's KPA rows. It must be above zero, or the rename check below
        // would pass on 0 equals 0.
        const int takvimde =
            sayi(db(), QStringLiteral("SELECT count(*) FROM asitakvimi WHERE asiadi = 'KPA'"));
        QVERIFY(takvimde > 0);
        const int satir = 2;
        QCOMPARE(t.turler().at(satir).asiadi, QStringLiteral("KPA"));
        QVERIFY(
            t.setData(t.index(satir, vaccination::AsiTuruIslemi::Ad), QStringLiteral("KPA-13")));
        m.cevapla(Cevap::Evet);
        // Renaming carries the log row and every schedule row over to KPA-13, as the two counts
        // confirm.
        QVERIFY(t.sakla());
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE asiadi = "
                                           "'KPA-13'")),
                 1);
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakvimi WHERE asiadi = "
                                           "'KPA-13'")),
                 takvimde);
        // Deleting the type takes two answers; the list falls to four, but the log row written
        // under the new name stays.
        m.cevapla({Cevap::Evet, Cevap::Hayir});
        t.sil(satir);
        QCOMPARE(t.turler().size(), 4);
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE asiadi = "
                                           "'KPA-13'")),
                 1);
        QCOMPARE(m.beklenmeyenSorular(), 0);
    }

    // The vaccine types and the schedule are edited alike: a row the store refuses stays
    // pending to be corrected, "Hayır" drops the typing, typing into another row stores the
    // pending one first, and a row never stored goes without a question; on either engine.
    void katalogSatirlari_data()
    {
        // Each engine from testMotorlari gets both cases. tabloSutunu is the "table WHERE column"
        // fragment that kayitli splices into its query.
        QTest::addColumn<data::Motor>("motor");
        QTest::addColumn<bool>("takvim");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("reddedilen");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("tabloSutunu");
        for (const data::Motor motor : test::testMotorlari()) {
            const QString ad = test::motorAdi(motor);
            QTest::newRow(qPrintable(ad + QStringLiteral(": aşı türleri")))
                << motor << false << int(vaccination::AsiTuruIslemi::Ad) << QStringLiteral(" kpa ")
                << QStringLiteral("\"KPA\" adında bir aşı türü zaten var!")
                << QStringLiteral("asitur WHERE asiadi");
            // The schedule case is refused with an empty dose name, so the rejected cell text is
            // empty.
            QTest::newRow(qPrintable(ad + QStringLiteral(": aşı takvimi")))
                << motor << true << int(vaccination::AsiTakvimiModeli::Doz) << QString()
                << QStringLiteral("Takvim satırının aşı adını ve dozunu girmelisiniz!")
                << QStringLiteral("asitakvimi WHERE dozadi");
        }
    }
    void katalogSatirlari()
    {
        QFETCH(data::Motor, motor);
        QFETCH(bool, takvim);
        QFETCH(int, sutun);
        QFETCH(QString, reddedilen);
        QFETCH(QString, mesaj);
        QFETCH(QString, tabloSutunu);
        test::TestPratigi pratik(motor);
        const QSqlDatabase db = pratik.ana();
        for (const char *ad : {"Hepatit B", "BCG", "KPA"})
            turEkle(db, QString::fromUtf8(ad));
        common::SenaryoMesajlar m;
        vaccination::AsiTuruIslemi t(db, m, test::sessizBildirici());
        t.oku();
        // model points at either the schedule model or t itself, so the same steps below drive
        // both editors.
        QAbstractItemModel &model = takvim ? static_cast<QAbstractItemModel &>(*t.takvimModeli())
                                           : static_cast<QAbstractItemModel &>(t);
        const auto bekliyor = [&] { return takvim ? t.takvimModeli()->bekliyor() : t.bekliyor(); };
        const auto sakla = [&] { return takvim ? t.takvimSakla() : t.sakla(); };
        const auto hucre = [&](int satir) { return model.index(satir, sutun).data().toString(); };
        // Counts rows whose chosen column equals metin. The table and column come in through arg,
        // and only the value is bound.
        const auto kayitli = [&](const QString &metin) {
            return data::Sorgu(db, QStringLiteral("SELECT count(*) FROM %1 = :m").arg(tabloSutunu))
                .bagla(QStringLiteral(":m"), metin)
                .tekDeger(kYer)
                .toInt();
        };
        // At least two rows are needed, because typing into row 1 is what stores the pending row
        // 0.
        const int n = model.rowCount();
        QVERIFY(n >= 2);
        const QString ilk = hucre(0);

        // setData accepts the text; it is held as pending rather than written.
        QVERIFY(model.setData(model.index(0, sutun), reddedilen));
        QVERIFY(bekliyor());
        m.cevapla(Cevap::Evet);
        QVERIFY(!sakla());
        QCOMPARE(m.sonMetin(), mesaj);
        QVERIFY(bekliyor());
        // While pending, the cell shows the trimmed text (" kpa " becomes "kpa").
        QCOMPARE(hucre(0), reddedilen.trimmed());

        // Hayır to the save question drops the typing: sakla returns true, nothing is pending, and
        // row 0 shows its stored text again.
        m.cevapla(Cevap::Hayir);
        QVERIFY(sakla());
        QVERIFY(!bekliyor());
        QCOMPARE(hucre(0), ilk);

        // Typing into row 1 while row 0 is pending asks the save question. The queued Evet writes
        // "Yeni 1", and row 1 becomes the pending one.
        QVERIFY(model.setData(model.index(0, sutun), QStringLiteral("Yeni 1")));
        m.cevapla(Cevap::Evet);
        QVERIFY(model.setData(model.index(1, sutun), QStringLiteral("Yeni 2")));
        QCOMPARE(m.sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        QCOMPARE(kayitli(QStringLiteral("Yeni 1")), 1);
        QVERIFY(bekliyor());
        m.cevapla(Cevap::Hayir);
        QVERIFY(sakla());
        QCOMPARE(kayitli(QStringLiteral("Yeni 2")), 0);

        m.temizle();
        // A new row is pending as soon as it is added. Deleting it at index n asks nothing and
        // leaves nothing pending.
        if (takvim)
            t.takvimSatiriEkle(QStringLiteral("KPA"));
        else
            t.ekle();
        QCOMPARE(model.rowCount(), n + 1);
        QVERIFY(bekliyor());
        if (takvim)
            t.takvimSil(n);
        else
            t.sil(n);
        QCOMPARE(model.rowCount(), n);
        QVERIFY(!bekliyor());
        QVERIFY(m.metinler().isEmpty());
        QCOMPARE(m.beklenmeyenSorular(), 0);
    }

    // Closing with a pending entry asks; "Evet" stores it.
    void kapanirkenSorar()
    {
        common::SenaryoMesajlar m;
        common::Oturum oturum;
        vaccination::TasilarF w(db(), oturum, m, test::sessizBildirici());
        QVERIFY(w.ac(QStringLiteral("101"), m_bugun, true));
        // test::yaz types into the line edits. The date edit takes focus first so its text is
        // entered as typed.
        test::yaz(w.findChild<QLineEdit *>(QStringLiteral("asiadiEdit")), QStringLiteral("BCG"));
        auto *tarih = w.findChild<QLineEdit *>(QStringLiteral("tarihEdit"));
        tarih->setFocus();
        test::yaz(tarih, m_bugun.toString(QStringLiteral("ddMMyyyy")));
        // Evet answers the question close asks, so the pending BCG row is written and the window
        // hides.
        m.cevapla(Cevap::Evet);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(m.sonMetin(), QStringLiteral("İşlenen bilgiler kayıt edilsinmi?"));
        QCOMPARE(sayi(db(), QStringLiteral("SELECT count(*) FROM asitakip WHERE hkodu = '101'")),
                 1);
        // "Bugün" shows today; the age captions the opener's date.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("bugunEdit"))->text(),
                 common::tarihMetni(QDate::currentDate()));
    }

    // A card cell takes a date by Enter and by "Kaydet" (F6), not only when the row is left; a
    // remark instead of a date leaves the dose overdue: red, on the overdue line and on the
    // recall list, with the remark beside it.
    void kartHucresiVeNotu()
    {
        common::SenaryoMesajlar m;
        common::Oturum oturum;
        vaccination::TasilarF w(db(), oturum, m, test::sessizBildirici());
        QVERIFY(w.ac(QStringLiteral("101"), m_bugun));
        w.islem().tumTurleriEkle(); // Hepatit B, BCG, KPA, OPA, KKK
        // The window must be active for focus and key clicks to reach the grid's editor.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *grid = w.findChild<QTableView *>(QStringLiteral("kartGrid"));
        // Selects a cell, opens its editor, checks that focus went to an editor inside the grid,
        // types, then presses the given key.
        const auto yaz = [&](int satir, int sutun, const QString &metin, Qt::Key tus) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(satir, sutun));
            grid->edit(grid->currentIndex());
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && grid->isAncestorOf(editor));
            test::yaz(editor, metin);
            QTest::keyClick(editor, tus);
        };
        // Reads one column of 101's asitakip2 row for the named vaccine. The column name is
        // spliced in and the name is bound.
        const auto hucre = [this](const QString &sutun, const QString &asi) {
            return data::Sorgu(db(), QStringLiteral("SELECT %1 FROM asitakip2 WHERE hkodu = '101' "
                                                    "AND asiadi = :a")
                                         .arg(sutun))
                .bagla(QStringLiteral(":a"), asi)
                .tekDeger(kYer)
                .toString();
        };
        const auto renk = [&](int satir, int sutun) {
            return grid->model()
                ->index(satir, sutun)
                .data(Qt::BackgroundRole)
                .value<QBrush>()
                .color();
        };
        // The background colours the card uses for an overdue dose and for a given one, as the
        // checks below expect.
        const QColor kirmizi(0xf8, 0xc8, 0xc4), yesil(0xd6, 0xf0, 0xd0);
        using K = vaccination::AsiKartiModeli;

        // Enter stores the cell at once; the row is not left.
        yaz(1, K::Doz1, QStringLiteral("ertelendi"), Qt::Key_Return);
        // QTRY_COMPARE waits for the store to happen after Enter is processed.
        QTRY_COMPARE(hucre(QStringLiteral("doz1"), QStringLiteral("BCG")),
                     QStringLiteral("ertelendi"));
        const QString tarih = common::tarihMetni(m_bugun.addDays(-10));
        yaz(2, K::Doz1, tarih, Qt::Key_Return);
        QTRY_COMPARE(hucre(QStringLiteral("doz1"), QStringLiteral("KPA")), tarih);
        QCOMPARE(grid->currentIndex().row(), 2);
        // "Kaydet" (F6) stores the cell being typed.
        yaz(0, K::Doz2, tarih, Qt::Key_F6);
        QCOMPARE(hucre(QStringLiteral("doz2"), QStringLiteral("Hepatit B")), tarih);
        QVERIFY(!w.islem().kartBekliyor());

        // The remark is not a dose: BCG is still late, the dated KPA dose is given.
        QCOMPARE(renk(1, K::Doz1), kirmizi);
        QCOMPARE(renk(2, K::Doz1), yesil);
        QCOMPARE(renk(0, K::Doz2), yesil);
        const QString geciken = w.findChild<QLabel *>(QStringLiteral("gecikenLabel"))->text();
        QVERIFY2(geciken.contains(QStringLiteral("BCG 1. doz (ertelendi)")), qPrintable(geciken));
        QVERIFY2(!geciken.contains(QStringLiteral("KPA 1. doz")), qPrintable(geciken));
        // gecikenler is read from the stored data, so BCG appears with its remark and the dated
        // KPA dose does not.
        const auto cagri = vaccination::AsiCagrisi::gecikenler(
            vaccination::AsiDeposu::okumaIcin(db()), m_bugun, 30);
        QString dozlar;
        for (const auto &c : cagri)
            if (c.hasta.hastaKodu == QStringLiteral("101"))
                dozlar = c.dozlarMetni();
        QVERIFY2(dozlar.contains(QStringLiteral("BCG 1. doz")) &&
                     dozlar.contains(QStringLiteral("ertelendi")) &&
                     !dozlar.contains(QStringLiteral("KPA 1. doz")),
                 qPrintable(dozlar));
        // The whole scenario shows no text and asks no question.
        QCOMPARE(m.metinler(), QStringList());
    }

    // The recall lists over a few children of the shipped schedule.
    void cagriListeleri()
    {
        // A fixed day, so the printed dates such as 10.03.2026 are known in advance.
        const QDate gun(2026, 3, 10);
        // Due on the day: the first 2-month doses of a child of 60 days.
        hastaEkle(db(), QStringLiteral("201"), QStringLiteral("Deniz"), QStringLiteral("Ak"),
                  gun.addDays(-60), QStringLiteral("(555) 000 11 22"));
        hastaEkle(db(), QStringLiteral("202"), QStringLiteral("Can"), QStringLiteral("Er"),
                  gun.addDays(-50));
        // The name is logged in lower case; the checks below show it still counts as Hepatit B.
        kayitEkle(db(), QStringLiteral("202"), QStringLiteral("hepatit b"), gun.addDays(-50));
        const auto depo = vaccination::AsiDeposu::okumaIcin(db());
        // With one day of range, only 201 is listed for the day.
        const auto gelen = vaccination::AsiCagrisi::gelenler(depo, gun, 1);
        QCOMPARE(gelen.size(), 1);
        QCOMPARE(gelen.first().hasta.hastaKodu, QStringLiteral("201"));
        QVERIFY(gelen.first().dozlarMetni().contains(QStringLiteral("KPA 1. doz (10.03.2026)")));
        const auto geciken = vaccination::AsiCagrisi::gecikenler(depo, gun, 30);
        QStringList kodlar;
        for (const auto &c : geciken)
            kodlar << c.hasta.hastaKodu;
        // 201's first Hepatit B dose fell due 60 days ago, outside the last 30; its second 30
        // days ago; the KPA due today is not late.
        QVERIFY(kodlar.contains(QStringLiteral("201")));
        const QString dozlar201 =
            geciken.at(int(kodlar.indexOf(QStringLiteral("201")))).dozlarMetni();
        // 201's overdue text is exactly one dose: the second Hepatit B dose, dated 30 days before
        // the day.
        QVERIFY2(
            dozlar201 ==
                QStringLiteral("Hepatit B 2. doz (%1)").arg(common::tarihMetni(gun.addDays(-30))),
            qPrintable(dozlar201));
        // 202 had its first Hepatit B dose at birth; the second is 20 days late.
        QVERIFY(kodlar.contains(QStringLiteral("202")));
        QVERIFY(geciken.at(int(kodlar.indexOf(QStringLiteral("202"))))
                    .dozlarMetni()
                    .contains(QStringLiteral("Hepatit B 2. doz")));

        // Printed and exported.
        QTemporaryDir d;
        const QString metin =
            pdfVeResim(vaccination::AsiCagrisi::rapor(vaccination::AsiCagrisi::Tur::Gelenler, gun,
                                                      1, gelen, kullanici()),
                       d.path(), QStringLiteral("asi-cagri-gelenler"));
        QVERIFY(metin.contains(QStringLiteral("AŞISI GELENLER 10.03.2026")));
        QVERIFY(metin.contains(QStringLiteral("Deniz Ak")));
        QVERIFY(metin.contains(QStringLiteral("(555) 000 11 22")));
        QString hata;
        const QString xlsx = d.filePath(QStringLiteral("liste.xlsx"));
        // A written sheet is expected to be larger than 1000 bytes. Writing into the missing
        // folder "yok" returns false and fills hata.
        QVERIFY2(vaccination::AsiCagrisi::xlsxYaz(xlsx, vaccination::AsiCagrisi::Tur::Gelenler, gun,
                                                  1, gelen, &hata),
                 qPrintable(hata));
        QVERIFY(QFileInfo(xlsx).size() > 1000);
        QVERIFY(!vaccination::AsiCagrisi::xlsxYaz(d.filePath(QStringLiteral("yok/liste.xlsx")),
                                                  vaccination::AsiCagrisi::Tur::Gelenler, gun, 1,
                                                  gelen, &hata));
    }

    // The windows and every print, looked at as pictures (PEDIVO_GORUNTU_KLASORU).
    void pencerelerVeRaporlar()
    {
        common::SenaryoMesajlar m;
        common::Oturum oturum;
        oturum.kullaniciAyarla(kullanici());
        const QString kod = QStringLiteral("101");
        // Hepatit B on 101's birth day and 44 days later, and BCG 15 days ago; these fill the
        // log-based prints.
        kayitEkle(db(), kod, QStringLiteral("Hepatit B"), m_bugun.addDays(-75));
        kayitEkle(db(), kod, QStringLiteral("Hepatit B"), m_bugun.addDays(-44));
        kayitEkle(db(), kod, QStringLiteral("BCG"), m_bugun.addDays(-15));
        vaccination::TasilarF w(db(), oturum, m, test::sessizBildirici());
        QVERIFY(w.ac(kod, m_bugun));
        w.islem().tumTurleriEkle();
        // Cells are set directly, and kartSatirindanCikildi stores the row and returns true. BCG
        // gets a remark instead of a date.
        w.islem().setKartHucresi(0, vaccination::KartSatiri::Doz1,
                                 common::tarihMetni(m_bugun.addDays(-75)));
        QVERIFY(w.islem().kartSatirindanCikildi());
        w.islem().setKartHucresi(1, vaccination::KartSatiri::Doz1, QStringLiteral("ertelendi"));
        QVERIFY(w.islem().kartSatirindanCikildi());
        const QString geciken = w.islem().gecikenOzeti();
        QVERIFY2(geciken.startsWith(QStringLiteral("Geciken aşı: ")), qPrintable(geciken));
        // Label9 shows the same age text the window computes.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label9"))->text(), w.islem().yasMetni());
        for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            w.resize(boyut);
            test::goruntuKaydet(&w, QStringLiteral("asi-kart-%1").arg(boyut.width()));
        }
        // The second tab, with the standard types added, is saved as its own picture.
        w.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        w.yeniTurButClick();
        test::goruntuKaydet(&w, QStringLiteral("asi-standart-turler"));

        QTemporaryDir d;
        const auto k = kullanici();
        QString t = pdfVeResim(w.islem().kartRaporu(k), d.path(), QStringLiteral("asi-rapor-kart"));
        for (const char *p : {"AŞI TAKİP KARTI", "PROTOKOL", "ADI SOYADI", "Ali Kaya", "DOZ 1",
                              "RAPEL 2", "GECİKEN AŞILAR"})
            QVERIFY2(t.contains(QString::fromUtf8(p)), p);
        // Each print choice is paired with a phrase its PDF must contain.
        const struct {
            AsiIslemi::Yazdirma s;
            const char *ad;
            const char *beklenen;
        } secenekler[] = {
            {AsiIslemi::Yazdirma::TumAsilar, "tum", "AÇIKLAMA"},
            {AsiIslemi::Yazdirma::SeciliAsi, "secili", "BCG Aşı kodlu aşı'ya ait rapor."},
            {AsiIslemi::Yazdirma::SeciliTekAsi, "tek", "RAPORLANAN AŞI"},
            {AsiIslemi::Yazdirma::TumAsilar2, "tum2", "Hepatit B"},
        };
        for (const auto &s : secenekler) {
            // Row 0 is the chosen log row. Every choice in the table yields a report.
            const auto r = w.islem().kayitRaporu(s.s, 0, k);
            QVERIFY(r);
            t = pdfVeResim(*r, d.path(), QStringLiteral("asi-rapor-%1").arg(QLatin1String(s.ad)));
            QVERIFY2(t.contains(QString::fromUtf8(s.beklenen)), s.ad);
        }
        // "Seçili Aşıyı Yazdır" prints only the chosen row's vaccine.
        const auto secili = w.islem().kayitRaporu(AsiIslemi::Yazdirma::SeciliAsi, 0, k);
        QCOMPARE(secili->veriSatiriSayisi(), 1);
        // With no entry open, the "entered vaccine" print gives no report.
        QVERIFY(!w.islem().kayitRaporu(AsiIslemi::Yazdirma::GirisYapilanAsi, 0, k));
        w.islem().yeniKayit();
        AsiKaydi g = w.islem().giris();
        g.asiadi = QStringLiteral("KPA");
        g.tarih = m_bugun;
        w.islem().setGiris(g);
        // With an entry open, row -1 prints that entry, which holds KPA.
        t = pdfVeResim(*w.islem().kayitRaporu(AsiIslemi::Yazdirma::GirisYapilanAsi, -1, k),
                       d.path(), QStringLiteral("asi-rapor-giris"));
        QVERIFY(t.contains(QStringLiteral("KPA")));
        w.islem().vazgec();
        vaccination::AsiTuruIslemi tur(db(), m, test::sessizBildirici());
        tur.oku();
        t = pdfVeResim(tur.rapor(k), d.path(), QStringLiteral("asi-rapor-turler"));
        QVERIFY(t.contains(QStringLiteral("AŞI TÜRLERİ RAPORU")));

        vaccination::TasiCagriF c(db(), oturum, m, test::sessizBildirici());
        // The recall window is opened on m_bugun and saved at both sizes.
        c.ac(m_bugun);
        for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            c.resize(boyut);
            test::goruntuKaydet(&c, QStringLiteral("asi-cagri-%1").arg(boyut.width()));
        }
        QCOMPARE(m.beklenmeyenSorular(), 0);
    }
};

QTEST_MAIN(AsiIslemiTesti)
#include "tst_asiislemi.moc"
