// The bookings of patient money without a screen: the examination screen's fee and payment,
// the accounts' extra charge and payment, deleting a row with its twin, the follow-up
// appointment. On SQLite, and on PostgreSQL when PEDIVO_TEST_PG names a server.

#include "accounts/hesapdeposu.h"
#include "accounts/hesapislemi.h"
#include "accounts/kontrolrandevusu.h"
#include "accounts/muayeneucreti.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "frontdesk/panodeposu.h"
#include "hesapverisi.h"
#include "patients/sayfalimodel.h"
#include "testdestek.h"

#include <QtTest>

using namespace pedivo;
using accounts::HesapDeposu;
using common::Cevap;
using common::Tutar;

// Each test runs once per database engine from test::testMotorlari, because initTestCase_data
// fills QtTest's global data; init builds a fresh practice for that engine, so no test sees rows
// another test wrote.
class TstHesapKayitlari : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    // Scripted message sink: it records every text shown and answers questions from answers primed
    // with cevapla. cleanup requires beklenmeyenSorular to be zero, so any test that expects a
    // question must prime its answer first.
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    // Built in init on the practice's main connection with the silent notifier; cleanup resets it
    // before the practice, the reverse of creation, so it never outlives its database.
    std::unique_ptr<HesapDeposu> depo;
    // Key returned by muayeneYaz for patient "100" at muayeneAni in init; odemeGirildigiAniTasir
    // replaces it with a second examination so the fee is booked against that one.
    int mid = -1;
    // A fixed moment on 5 March 2026; the tests that list examinations use a range of 1 to 5
    // March, so this examination falls inside it.
    const QDateTime muayeneAni = QDateTime(QDate(2026, 3, 5), QTime(10, 15));

    QSqlDatabase db() const { return p->ana(); }
    // Books a fee and a payment as texts, the way the examination screen does. The callback gives
    // the examination key with patient "100": the default -2 means the examination from init, and
    // any other value is passed on unchanged, as -1 is in muayenesizUcretYazilmaz.
    bool ucretKaydet(const QString &borcu, const QString &odeme, const QString &aciklama = {},
                     int hedef = -2)
    {
        accounts::MuayeneUcreti u(*depo, *oturum, *m);
        return u.kaydet({borcu, odeme, aciklama}, [&] {
            return std::optional<accounts::UcretMuayenesi>(
                {hedef == -2 ? mid : hedef, QStringLiteral("100")});
        });
    }

private slots:
    // The rows added here are global data: QtTest runs every test function once per row, and each
    // reads its engine with QFETCH_GLOBAL.
    void initTestCase_data()
    {
        QTest::addColumn<data::Motor>("motor");
        for (data::Motor mo : test::testMotorlari())
            QTest::newRow(qPrintable(test::motorAdi(mo))) << mo;
    }
    // Order matters: the practice first, then user "ayse" and patient "100", then the examination
    // that needs the patient. The session user is ayseKaya, whose name "Ayşe Kaya" the tests later
    // expect in the doctor columns.
    void init()
    {
        QFETCH_GLOBAL(data::Motor, motor);
        p = std::make_unique<test::TestPratigi>(motor);
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        mid = test::muayeneYaz(db(), QStringLiteral("100"), muayeneAni);
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        oturum->kullaniciAyarla(test::ayseKaya());
        depo = std::make_unique<HesapDeposu>(db(), test::sessizBildirici());
    }
    void cleanup()
    {
        // Checked first, while the message sink still exists and before the store and the practice
        // are released.
        QCOMPARE(m->beklenmeyenSorular(), 0);
        depo.reset();
        p.reset();
    }

    void ucretTablosu_data();
    void ucretTablosu();
    void aciklamaKolonunaSigar();
    void muayenesizUcretYazilmaz();
    void ikinciEklemeBasarisizsaHicbirSatirKalmaz();
    void islemUcretiVeOdemeHesabaYazilir();
    void sifirVeEksiTutarReddedilir();
    void odemeGirildigiAniTasir_data();
    void odemeGirildigiAniTasir();
    void protokolNoSuzgeci_data();
    void protokolNoSuzgeci();
    void cariSilmeEsiyleBirlikte();
    void belirsizEsSilinmez_data();
    void belirsizEsSilinmez();
    void odemeHareketiTekBasinaSilinir();
    void kontrolRandevusu();
    void gecmisTarihVeHayirKayitYapmaz();
};

// borcu is the fee text and odeme the payment text, both as typed; yazilir says whether the
// booking is expected to succeed, and ucret and odenen are the expected amounts in kuruş.
void TstHesapKayitlari::ucretTablosu_data()
{
    QTest::addColumn<QString>("borcu");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<bool>("yazilir");
    QTest::addColumn<qlonglong>("ucret");
    QTest::addColumn<qlonglong>("odenen");

    // clang-format off
    QTest::newRow("150 / 100") << "150" << "100" << true << 15000LL << 10000LL;
    // A payment without a fee is money taken towards the account: booked, kalan -100.
    QTest::newRow("empty / 100") << "" << "100" << true << 0LL << 10000LL;
    // Comma is the decimal separator: "150,10" becomes 150 lira 10 kuruş, stored as 15010 kuruş.
    QTest::newRow("150,10 / 100,05") << "150,10" << "100,05" << true << 15010LL << 10005LL;
    // Dot groups thousands: "1.250,00" reads as 1250 lira, which is 125000 kuruş.
    QTest::newRow("thousands as shown") << "1.250,00" << "" << true << 125000LL << 0LL;
    // A zero fee with a zero payment leaves nothing to book and is refused.
    QTest::newRow("0 / 0 refused") << "0" << "0" << false << 0LL << 0LL;
    QTest::newRow("empty / empty refused") << "" << "" << false << 0LL << 0LL;
    QTest::newRow("1,2,3 refused") << "1,2,3" << "100" << false << 0LL << 0LL;
    // Only two decimal places are allowed, so "100,005" is refused, not rounded.
    QTest::newRow("three decimals refused") << "150" << "100,005" << false << 0LL << 0LL;
    QTest::newRow("negative refused") << "-50" << "" << false << 0LL << 0LL;
    // clang-format on
}

void TstHesapKayitlari::ucretTablosu()
{
    QFETCH(QString, borcu);
    QFETCH(QString, odeme);
    QFETCH(bool, yazilir);
    QFETCH(qlonglong, ucret);
    QFETCH(qlonglong, odenen);

    // All or nothing: one row in both cari and kasatak on success, no row in either on refusal.
    QCOMPARE(ucretKaydet(borcu, odeme, QStringLiteral("Muayene")), yazilir);
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), yazilir ? 1 : 0);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), yazilir ? 1 : 0);
    if (!yazilir) {
        // A refused booking is expected to show exactly one message.
        QCOMPARE(m->metinler().size(), 1); // one clear message
        return;
    }
    QVERIFY(m->metinler().isEmpty());
    // cari: borc the fee, alacak the payment; kasatak: islemborcu the fee, borc the payment.
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT borc FROM cari")), ucret);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT alacak FROM cari")), odenen);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT islemborcu FROM kasatak")), ucret);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT borc FROM kasatak")), odenen);
    // kalanisborc is the fee less the payment: 15000 - 10000 = 5000 kuruş for the first row, and 0
    // - 10000 = -10000 for "empty / 100".
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT kalanisborc FROM kasatak")), ucret - odenen);
    // Every column filled by the writer: the examination, the patient twice, the doctor.
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT mkodu FROM cari")).toString(),
             QString::number(mid));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT islemkodu FROM cari")).toString(),
             QStringLiteral("100"));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT muayenekodu FROM kasatak")).toInt(), mid);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT kodu FROM kasatak")).toString(),
             QStringLiteral("100"));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT tahkodu FROM kasatak")).toString(),
             QStringLiteral("100"));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT doktoru FROM kasatak")).toString(),
             QStringLiteral("Ayşe Kaya"));
    // The account's balance agrees to the kuruş.
    QCOMPARE(depo->bakiye(QStringLiteral("100")).kalan().kurus(), ucret - odenen);
}

// The expected islem column holds only the first 20 characters of the description, while both
// aciklama columns keep the whole text.
void TstHesapKayitlari::aciklamaKolonunaSigar()
{
    const QString uzun = QStringLiteral("Kulak yıkama ve pansuman, ikinci kontrol dahil");
    QVERIFY(ucretKaydet(QStringLiteral("300"), QString(), uzun));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT islem FROM cari")).toString(),
             uzun.left(20));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT aciklama FROM cari")).toString(), uzun);
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT aciklama FROM kasatak")).toString(), uzun);
}

void TstHesapKayitlari::muayenesizUcretYazilmaz()
{
    // With -1 as the examination key the booking is refused with muayeneYokMesaji and no cari row
    // is written.
    QVERIFY(!ucretKaydet(QStringLiteral("150"), QStringLiteral("100"), {}, -1));
    QCOMPARE(m->sonMetin(), accounts::MuayeneUcreti::muayeneYokMesaji());
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
}

void TstHesapKayitlari::ikinciEklemeBasarisizsaHicbirSatirKalmaz()
{
    // Checks rollback: when the second insert fails, the first must not survive either.
    QFETCH_GLOBAL(data::Motor, motor);
    // The account line is refused by the engine after the charge was written.
    if (motor == data::Motor::SQLite) {
        // SQLite: a trigger that aborts every insert into kasatak.
        data::calistir(db(),
                       QStringLiteral("CREATE TRIGGER dolu BEFORE INSERT ON kasatak BEGIN "
                                      "SELECT RAISE(ABORT, 'kasatak dolu'); END"),
                       QStringLiteral("test"));
    } else {
        // PostgreSQL: a check constraint rejecting rows whose kodu is '100', the patient code the
        // booking writes into kasatak.
        data::calistir(db(),
                       QStringLiteral("ALTER TABLE kasatak ADD CONSTRAINT dolu CHECK "
                                      "(kodu <> '100')"),
                       QStringLiteral("test"));
    }
    QVERIFY(!ucretKaydet(QStringLiteral("150"), QStringLiteral("100")));
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 0);
    // The failure reaches the user as a message with the error icon.
    QCOMPARE(m->kayitlar().last().simge, common::Simge::Hata);
}

void TstHesapKayitlari::islemUcretiVeOdemeHesabaYazilir()
{
    // Writes straight through the store, without going through a screen.
    const auto mu = *depo->muayene(mid);
    depo->islemUcretiYaz(mu, Tutar::kurustan(25050), QStringLiteral("Aşı uygulama"),
                         QStringLiteral("Kuduz"));
    depo->odemeYaz(mu, QDateTime(QDate(2026, 3, 9), QTime(9, 30)), Tutar::kurustan(10000),
                   QStringLiteral("Kart"));
    const auto l = depo->hesapSatirlari(QStringLiteral("100"));
    QCOMPARE(l.size(), 2);
    // The charge on the examination's date and doctor, the payment at its own moment; both
    // carry the patient's number twice, so the receivables report lists them.
    QCOMPARE(l.at(0).tarih, muayeneAni);
    QCOMPARE(l.at(0).islemBorcu.kurus(), 25050);
    QCOMPARE(l.at(0).tahkodu, QStringLiteral("100"));
    QCOMPARE(l.at(1).tarih, QDateTime(QDate(2026, 3, 9), QTime(9, 30)));
    QCOMPARE(l.at(1).odeme.kurus(), 10000);
    QCOMPARE(l.at(1).tahkodu, QStringLiteral("100"));
    // The fee 25050 less the payment 10000 leaves 15050 kuruş owed, whether totalled from the rows
    // or asked from the store.
    QCOMPARE(HesapDeposu::topla(l).kalan().kurus(), 15050);
    QCOMPARE(depo->bakiye(QStringLiteral("100")).kalan().kurus(), 15050);
    const auto c = depo->cariSatirlari(mid);
    QCOMPARE(c.size(), 1);
    QCOMPARE(c.at(0).islem, QStringLiteral("Aşı uygulama"));
    QCOMPARE(c.at(0).doktoru, QStringLiteral("Ayşe Kaya"));
}

void TstHesapKayitlari::sifirVeEksiTutarReddedilir()
{
    // Patient "200" is found in the register, yet the payment below is booked to "100", the
    // patient of the selected examination.
    test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Ece"), QStringLiteral("Su"));
    // The selected examination gives the patient and the date, whatever the register's cursor.
    data::SicilImleci sicil(db());
    sicil.bul(QStringLiteral("200"));
    oturum->sicilAyarla(&sicil);
    accounts::HesapIslemi islem(db(), *oturum, *m, test::sessizBildirici());
    islem.kosul().ilk = QDate(2026, 3, 1);
    islem.kosul().son = QDate(2026, 3, 5);
    QVERIFY(islem.yenile());
    QCOMPARE(islem.secili()->mid, mid);
    // Three refusals, a zero fee, an empty payment and a negative payment, each give one message,
    // hence three texts and no kasatak row.
    QVERIFY(!islem.islemUcretiEkle(QStringLiteral("0"), {}, QStringLiteral("X")));
    QVERIFY(!islem.odemeEkle(QDate(2026, 3, 6), QString(), {}));
    QVERIFY(!islem.odemeEkle(QDate(2026, 3, 6), QStringLiteral("-5"), {}));
    QCOMPARE(m->metinler().size(), 3);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 0);
    QVERIFY(islem.odemeEkle(QDate(2026, 3, 6), QStringLiteral("40"), {}));
    QCOMPARE(test::tekDeger(db(), QStringLiteral("SELECT kodu FROM kasatak")).toString(),
             QStringLiteral("100"));
    // Only the 40 lira payment is booked, with no fee, so the balance is -4000 kuruş.
    QCOMPARE(islem.toplam().kalan().kurus(), -4000);
}

// "Protokol No" with its "Evet" reads the number by the register's rule: blanks and leading
// zeros do not change the patient; a text that is not a number is refused with a message
// rather than giving a list that is silently empty.
void TstHesapKayitlari::protokolNoSuzgeci_data()
{
    QTest::addColumn<QString>("protokolNo");
    QTest::addColumn<QString>("listelenen"); // the listed examination's patient; "!" refused
    const auto satir = [](const char *no, const char *listelenen) {
        QTest::addRow("'%s'", no) << QString::fromUtf8(no) << QString::fromUtf8(listelenen);
    };
    satir("100", "100");
    // Surrounding blanks are trimmed and leading zeros dropped, so " 0100 " selects patient 100.
    satir(" 0100 ", "100");
    satir("0200", "200");
    // A valid number with no examination in the range: no message, empty list.
    satir("300", ""); // no examination
    satir("100a", "!");
    // A blank inside the digits is refused, not removed.
    satir("10 0", "!");
}

void TstHesapKayitlari::protokolNoSuzgeci()
{
    QFETCH(QString, protokolNo);
    QFETCH(QString, listelenen);
    // A second patient, examined one hour later on the same day, so without the filter both
    // examinations would be listed.
    test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Ece"), QStringLiteral("Su"));
    test::muayeneYaz(db(), QStringLiteral("200"), muayeneAni.addSecs(3600));
    accounts::HesapIslemi islem(db(), *oturum, *m, test::sessizBildirici());
    islem.kosul().ilk = QDate(2026, 3, 1);
    islem.kosul().son = QDate(2026, 3, 5);
    islem.kosul().protokolNo = protokolNo;
    islem.kosul().protokolFiltresi = true;
    const bool reddedilir = listelenen == QLatin1String("!");
    // yenile returns false exactly when the number is refused.
    QCOMPARE(islem.yenile(), !reddedilir);
    if (reddedilir) {
        // The expected message quotes the number as trimmed.
        QCOMPARE(m->metinler(),
                 QStringList{QStringLiteral("Protokol numarası yalnız rakamlardan oluşabilir! %1 "
                                            "kullanılamaz.")
                                 .arg(protokolNo.trimmed())});
        QVERIFY(!islem.secili());
        return;
    }
    QCOMPARE(m->metinler(), QStringList());
    QCOMPARE(islem.muayeneler()->rowCount(), listelenen.isEmpty() ? 0 : 1);
    QCOMPARE(islem.secili() ? islem.secili()->hastakodu : QString(), listelenen);
}

void TstHesapKayitlari::odemeGirildigiAniTasir_data()
{
    QTest::addColumn<bool>("bugun");
    QTest::newRow("today") << true;
    QTest::newRow("an earlier day") << false;
}

void TstHesapKayitlari::odemeGirildigiAniTasir()
{
    // The fee booked at the examination; the payment for it entered afterwards with "Ödeme
    // Ekle" must list below it, on the day chosen.
    QFETCH(bool, bugun);
    // For today the fee moment is two minutes ago, but never before midnight (std::max). setTime
    // drops the milliseconds, so ucretAni holds whole seconds.
    const QDateTime simdi = QDateTime::currentDateTime();
    QDateTime ucretAni = muayeneAni;
    if (bugun) {
        ucretAni = std::max(simdi.date().startOfDay(), simdi.addSecs(-120));
        ucretAni.setTime(
            QTime(ucretAni.time().hour(), ucretAni.time().minute(), ucretAni.time().second()));
        // A new examination at that moment; mid now names it, so ucretKaydet books the fee against
        // it.
        mid = test::muayeneYaz(db(), QStringLiteral("100"), ucretAni);
    }
    QVERIFY(ucretKaydet(QStringLiteral("150"), QString(), QStringLiteral("Muayene")));
    // With no WHERE this sets the date of every kasatak row, here only the fee just booked, so the
    // fee sits at ucretAni in both cases.
    data::Sorgu(db(), QStringLiteral("UPDATE kasatak SET tarih = :t"))
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(ucretAni))
        .calistir(QStringLiteral("test"));
    accounts::HesapIslemi islem(db(), *oturum, *m, test::sessizBildirici());
    islem.kosul().ilk = ucretAni.date();
    islem.kosul().son = ucretAni.date();
    QVERIFY(islem.yenile());
    QCOMPARE(islem.secili()->mid, mid);
    // One second of slack, so a payment moment stored in whole seconds still counts as entered
    // after this point.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(islem.odemeEkle(ucretAni.date(), QStringLiteral("150"), {}));
    const auto l = islem.hesapSatirlari();
    QCOMPARE(l.size(), 2);
    QCOMPARE(l.at(0).islemBorcu.kurus(), 15000);
    QCOMPARE(l.at(1).odeme.kurus(), 15000);
    const QDateTime odemeAni = l.at(1).tarih;
    QCOMPARE(odemeAni.date(), ucretAni.date());
    // Later than the fee, so the payment lists below it.
    QVERIFY(odemeAni > ucretAni);
    if (bugun)
        QVERIFY(odemeAni >= once && odemeAni <= QDateTime::currentDateTime());
    else
        QCOMPARE(odemeAni.time(), QTime(23, 59, 59));
}

void TstHesapKayitlari::cariSilmeEsiyleBirlikte()
{
    QVERIFY(ucretKaydet(QStringLiteral("150"), QStringLiteral("100")));
    const auto mu = *depo->muayene(mid);
    depo->odemeYaz(mu, QDateTime(QDate(2026, 3, 9), QTime(9, 30)), Tutar::kurustan(5000), {});
    const int cid = test::tekDeger(db(), QStringLiteral("SELECT cid FROM cari")).toInt();
    // Deleting the fee's cari row also removes the kasatak movement written with it (fee 150,
    // payment 100), but not the separate 50 lira payment.
    QCOMPARE(depo->cariSil(cid).durum, HesapDeposu::Silme::Durum::Silindi);
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
    // Only the fee's twin went; the later payment stays.
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 1);
    QCOMPARE(test::kurus(db(), QStringLiteral("SELECT borc FROM kasatak")), 5000);

    // The other way: deleting the charge's movement takes its service line.
    depo->islemUcretiYaz(mu, Tutar::kurustan(7000), QStringLiteral("Pansuman"), {});
    // islemborcu > 0 picks the charge movement, not the 5000 kuruş payment that remains.
    const int kid = test::tekDeger(db(), QStringLiteral("SELECT kid FROM kasatak WHERE "
                                                        "islemborcu > 0"))
                        .toInt();
    QCOMPARE(depo->hareketSil(kid).durum, HesapDeposu::Silme::Durum::Silindi);
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 0);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 1);
    // A row gone meanwhile: nothing deleted, and said so.
    const auto yok = depo->hareketSil(kid);
    QCOMPARE(yok.durum, HesapDeposu::Silme::Durum::Yok);
    QVERIFY(!yok.mesaj.isEmpty());
}

void TstHesapKayitlari::belirsizEsSilinmez_data()
{
    QTest::addColumn<bool>("cariden");
    QTest::newRow("from the service line") << true;
    QTest::newRow("from the account movement") << false;
}

void TstHesapKayitlari::belirsizEsSilinmez()
{
    QFETCH(bool, cariden);
    const QString tablo = cariden ? QStringLiteral("cari") : QStringLiteral("kasatak");
    const QString esTablosu = cariden ? QStringLiteral("kasatak") : QStringLiteral("cari");
    // cariden chooses which side the deletion starts from; tekBasina asks for the chosen row to be
    // deleted even though its twin is missing.
    const auto sil = [&](int anahtar, bool tekBasina = false) {
        return cariden ? depo->cariSil(anahtar, tekBasina) : depo->hareketSil(anahtar, tekBasina);
    };
    const auto mu = *depo->muayene(mid);
    // Two identical extra charges on the same examination and date.
    depo->islemUcretiYaz(mu, Tutar::kurustan(7000), QStringLiteral("Pansuman"), {});
    depo->islemUcretiYaz(mu, Tutar::kurustan(7000), QStringLiteral("Pansuman"), {});
    // The smaller key of the two identical rows.
    const int anahtar =
        test::tekDeger(db(), cariden ? QStringLiteral("SELECT min(cid) FROM cari")
                                     : QStringLiteral("SELECT min(kid) FROM kasatak"))
            .toInt();
    // Two charges and two movements match each other: either pairing is right.
    const auto belirsiz = sil(anahtar);
    QCOMPARE(belirsiz.durum, HesapDeposu::Silme::Durum::EsBelirsiz);
    // The message is expected to give how many times the row matches.
    QVERIFY2(belirsiz.mesaj.contains(QStringLiteral("2 kez")), qPrintable(belirsiz.mesaj));
    QCOMPARE(test::sayi(db(), QStringLiteral("cari")), 2);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 2);

    // A charge whose twin is gone asks before going alone.
    data::calistir(db(), QStringLiteral("DELETE FROM ") + esTablosu, QStringLiteral("test"));
    const auto s = sil(anahtar);
    QCOMPARE(s.durum, HesapDeposu::Silme::Durum::EsYok);
    QCOMPARE(test::sayi(db(), tablo), 2);
    // Once confirmed alone, only the chosen row goes: two rows become one.
    QCOMPARE(sil(anahtar, true).durum, HesapDeposu::Silme::Durum::Silindi);
    QCOMPARE(test::sayi(db(), tablo), 1);
}

// A payment movement written alone is deleted without asking: Silindi even without tekBasina.
void TstHesapKayitlari::odemeHareketiTekBasinaSilinir()
{
    const auto mu = *depo->muayene(mid);
    depo->odemeYaz(mu, QDateTime(QDate(2026, 3, 9), QTime(9, 30)), Tutar::kurustan(5000), {});
    const int kid = test::tekDeger(db(), QStringLiteral("SELECT kid FROM kasatak")).toInt();
    QCOMPARE(depo->hareketSil(kid).durum, HesapDeposu::Silme::Durum::Silindi);
    QCOMPARE(test::sayi(db(), QStringLiteral("kasatak")), 0);
}

void TstHesapKayitlari::kontrolRandevusu()
{
    // A real notifier, so the spy can count degisti: one signal per saved appointment.
    data::Bildirici bildirici;
    QSignalSpy bildirim(&bildirici, &data::Bildirici::degisti);
    accounts::KontrolRandevusu k(db(), *oturum, *m, bildirici);
    accounts::KontrolRandevusuGirdisi g;
    g.hastaKodu = QStringLiteral("100");
    g.adi = QStringLiteral("Abdurrahman Can"); // 15 and more: cut to the column
    g.soyadi = QStringLiteral("Veli");
    g.cepTel = QStringLiteral("(532) 111 22 33");
    g.tarih = QDate(2026, 4, 20);
    g.saat = QTime(10, 30, 42);
    g.sikayet = QStringLiteral("Kontrol");
    // Primes the answer to the confirmation question that sakla asks.
    m->cevapla(Cevap::Evet);
    QVERIFY(k.sakla(g, QDate(2026, 4, 1)));
    // The question shows the date as dd.MM.yyyy and the time in hours and minutes only; the 42
    // seconds do not appear.
    QCOMPARE(m->metinler().first(), QStringLiteral("Abdurrahman Can Veli için 20.04.2026 tarihi "
                                                   "ve 10:30 saatine randevu kaydı yapılacak "
                                                   "eminmisiniz?"));
    QCOMPARE(m->sonMetin(), QStringLiteral("Kayıt yapıldı."));
    QCOMPARE(bildirim.count(), 1);

    // On the board of its day, open, with the examining doctor (the front desk chose none).
    auto pano = frontdesk::PanoDeposu::okumaIcin(db());
    frontdesk::PanoSuzgeci s;
    s.gun = QDate(2026, 4, 20);
    const auto l = pano.randevular(s);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l.at(0).hastaKodu, QStringLiteral("100"));
    QCOMPARE(l.at(0).hastaAdi, QStringLiteral("Abdurrahman Can").left(15));
    QCOMPARE(l.at(0).saat, QTime(10, 30));
    QCOMPARE(l.at(0).doktoru, QStringLiteral("Ayşe Kaya"));
    QVERIFY(!l.at(0).muayeneKodu);
    // The appointment time column is expected to carry the date 30 December 1899 with the time,
    // not the appointment's own day.
    QCOMPARE(data::tarihdegeri::oku(test::tekDeger(db(), QStringLiteral("SELECT randevusaati "
                                                                        "FROM randevu")))
                 .date(),
             QDate(1899, 12, 30));
    // No home telephone: the column is not written.
    QVERIFY(test::tekDeger(db(), QStringLiteral("SELECT evtelefonu FROM randevu")).isNull());

    // The doctor the front desk chose, quote and all.
    g.onBuroDoktoru = QStringLiteral("Sean O'Neil");
    // The second save asks again and needs its own answer.
    m->cevapla(Cevap::Evet);
    QVERIFY(k.sakla(g, QDate(2026, 4, 1)));
    // A doctor filter with an apostrophe must still match, and only the second appointment carries
    // that doctor.
    s.doktor = QStringLiteral("Sean O'Neil");
    QCOMPARE(pano.randevular(s).size(), 1);
}

void TstHesapKayitlari::gecmisTarihVeHayirKayitYapmaz()
{
    accounts::KontrolRandevusu k(db(), *oturum, *m, test::sessizBildirici());
    accounts::KontrolRandevusuGirdisi g;
    g.hastaKodu = QStringLiteral("100");
    g.adi = QStringLiteral("Ali");
    g.soyadi = QStringLiteral("Veli");
    g.tarih = QDate(2026, 3, 31);
    g.saat = QTime(9, 0);
    // No answer is primed before this call, so cleanup's check means a past date must be refused
    // without asking.
    QVERIFY(!k.sakla(g, QDate(2026, 4, 1)));
    QCOMPARE(m->sonMetin(), QStringLiteral("Geçmiş bir tarihe randevu verilemez!"));
    g.tarih = QDate(2026, 4, 1); // today is fine
    // Answering Hayir to the confirmation refuses the save.
    m->cevapla(Cevap::Hayir);
    QVERIFY(!k.sakla(g, QDate(2026, 4, 1)));
    g.hastaKodu.clear();
    // No answer is left for this call, so an empty patient code must likewise be refused without a
    // question.
    QVERIFY(!k.sakla(g, QDate(2026, 4, 1)));
    // None of the three refused saves wrote an appointment.
    QCOMPARE(test::sayi(db(), QStringLiteral("randevu")), 0);
}

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstHesapKayitlari)
#include "tst_hesapkayitlari.moc"
