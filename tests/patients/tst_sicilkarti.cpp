// The registry card's record without a screen, on both engines: the next protocol number, the
// duplicate test, storing new and corrected patients (never over someone else's change),
// deleting, moving, closing with the caller marks, the photograph's size rule and the
// birth-date check.

#include "common/metin.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "patients/sicilkarti.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::patients;
using common::Cevap;
using data::Motor;

namespace {

// Inserts a patient straight into hastasicil, bypassing the card, and returns the hid that the
// RETURNING clause reports. Patients get hid values in insertion order, which the tests rely on
// when they speak of the last record.
int hastaEkle(const QSqlDatabase &db, const QString &kod,
              const QString &adi = QStringLiteral("Ali"),
              const QString &soyadi = QStringLiteral("Yılmaz"))
{
    data::Sorgu s(db, QStringLiteral("INSERT INTO hastasicil (hasta_kodu, adi, soyadi) VALUES (:k, "
                                     ":a, :s) RETURNING hid"));
    // A null kod is bound as a typed null QVariant, so the column receives SQL NULL rather than an
    // empty string.
    s.bagla(QStringLiteral(":k"), kod.isNull() ? QVariant(QMetaType::fromType<QString>()) : kod)
        .bagla(QStringLiteral(":a"), adi)
        .bagla(QStringLiteral(":s"), soyadi)
        .calistir(QStringLiteral("test"));
    // The insert returns exactly one row; the new hid is read from its first column.
    s.sonraki();
    const int hid = s.deger(0).toInt();
    // Finishes the underlying query once its single row has been read, so no result set stays open
    // before the next statement on the connection.
    s.ham().finish();
    return hid;
}

// Runs a one-value query against one patient. The sql must contain the :hid placeholder, because
// that is the only value bound.
QVariant tekDeger(const QSqlDatabase &db, const QString &sql, int hid)
{
    data::Sorgu s(db, sql);
    s.bagla(QStringLiteral(":hid"), hid);
    return s.tekDeger(QStringLiteral("test"));
}

} // namespace

// The whole suite runs once per engine, and main builds a separate object for each run. Before
// every test function, init builds a fresh fixture, session, cursor, notifier and card, so tests
// share no rows or state.
class SicilKartiTesti : public QObject {
    Q_OBJECT
public:
    // Keeps the engine so that each init builds its fixture on it.
    explicit SicilKartiTesti(Motor motor) : m_motor(motor) {}

private:
    Motor m_motor;
    // Rebuilt in every init and released in cleanup.
    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::Oturum> oturum;
    // Registered in the session at init. Tests move it directly and then check that the card
    // follows.
    std::unique_ptr<data::SicilImleci> imlec;
    std::unique_ptr<data::Bildirici> bildirici;
    // A plain member that outlives single tests, which is why init clears it. Answers queued with
    // cevapla are consumed in order by the card's questions.
    common::SenaryoMesajlar mesajlar;
    // Built last, because its constructor takes the connection, session, message queue and
    // notifier, all of which must already exist.
    std::unique_ptr<SicilKarti> kart;

    // The connection that the cursor, the card and the helper queries share. Only the concurrency
    // test opens a second one.
    QSqlDatabase db() const { return p->ana(); }

    void kartiKur() { kart = std::make_unique<SicilKarti>(db(), *oturum, mesajlar, *bildirici); }

    // Counts every row in hastasicil. Tests use it to prove whether a store or a delete really
    // reached the table.
    int satirSayisi()
    {
        return data::Sorgu(db(), QStringLiteral("SELECT count(*) FROM hastasicil"))
            .tekDeger(QStringLiteral("test"))
            .toInt();
    }

private slots:
    // Order matters: the cursor needs the connection, the session needs the cursor and user, and
    // the card needs the session. The card therefore sees user Ayşe Kaya, whose full name a new
    // record puts into doktoru.
    void init()
    {
        p = std::make_unique<test::TestPratigi>(m_motor);
        oturum = std::make_unique<common::Oturum>();
        imlec = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(imlec.get());
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        // Answers or texts left over from the previous test would otherwise leak into this one.
        mesajlar.temizle();
        kartiKur();
    }
    // Resets run in the reverse of init's build order, card first, because the card holds
    // references to what init built before it.
    void cleanup()
    {
        // Every test must end with beklenmeyenSorular() at zero, and this is checked before
        // anything is destroyed.
        QCOMPARE(mesajlar.beklenmeyenSorular(), 0);
        kart.reset();
        imlec.reset();
        p.reset();
    }

    // Codes are inserted in this order, so the last one listed is the last record. The next number
    // comes from that record, not from the largest code, as the "son kayit belirler" row shows:
    // {"900","12"} gives 13.
    void yeniKayitSonrakiNumarayiVerir_data()
    {
        QTest::addColumn<QStringList>("kodlar"); // in record-number order
        QTest::addColumn<QString>("beklenen");   // empty: the conversion fails
        QTest::newRow("bos sicil") << QStringList{} << "1";
        QTest::newRow("41") << QStringList{"7", "41"} << "42";
        QTest::newRow("son kayit belirler") << QStringList{"900", "12"} << "13";
        // Leading zeros and non-digit characters are dropped before adding one. "00099" gives 100,
        // "P-15" gives 16, and "A12B3" keeps 123 and gives 124.
        QTest::newRow("onde sifirlar") << QStringList{"00099"} << "100";
        QTest::newRow("harfler ve eksi") << QStringList{"P-15"} << "16";
        QTest::newRow("harf arasi rakamlar") << QStringList{"A12B3"} << "124";
        // "1,2,3" cannot be turned into a number, so the card refuses to start a new record.
        QTest::newRow("iki virgul") << QStringList{"1,2,3"} << "";
    }
    void yeniKayitSonrakiNumarayiVerir()
    {
        QFETCH(QStringList, kodlar);
        QFETCH(QString, beklenen);
        for (const QString &k : kodlar)
            hastaEkle(db(), k);
        // Starts from the first patient, so the check at the end shows that yeniKayit itself moves
        // the cursor to the last patient.
        imlec->ilk();
        const bool basladi = kart->yeniKayit();
        // When the conversion fails, the card names the offending last code, stays in browsing
        // state and keeps the protocol field read-only.
        if (beklenen.isEmpty()) {
            QVERIFY(!basladi);
            QCOMPARE(mesajlar.sonMetin(), common::sayiDegilMesaji(kodlar.last()));
            QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
            QVERIFY(!kart->protokolYazilabilir());
            return;
        }
        QVERIFY(basladi);
        QCOMPARE(kart->durum(), SicilKarti::Durum::Ekleme);
        QCOMPARE(kart->metin("hasta_kodu"), beklenen);
        QCOMPARE(kart->metin("doktoru"), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(kart->metin("adi"), QString());
        QVERIFY(kart->protokolYazilabilir());
        // A freshly started record already counts as changed, because its number and doctor are
        // filled in.
        QVERIFY(kart->degisti());
        // The cursor stands on the last patient while the new one is being entered.
        if (!kodlar.isEmpty())
            QCOMPARE(imlec->hastaKodu(), kodlar.last());
    }

    // An edited card asks before starting a new record. Hayir keeps the edit and the editing
    // state. Evet drops the edit and proposes 6 after the stored 5, so the same question appears
    // twice.
    void yeniKayitDegisiklikIcinSorar()
    {
        hastaEkle(db(), "5", "Ali");
        imlec->ilk();
        kart->metinAyarla("adi", "Veli");
        mesajlar.cevapla(Cevap::Hayir);
        QVERIFY(!kart->yeniKayit());
        QCOMPARE(kart->metin("adi"), QStringLiteral("Veli"));
        QCOMPARE(kart->durum(), SicilKarti::Durum::Duzenleme);
        mesajlar.cevapla(Cevap::Evet);
        QVERIFY(kart->yeniKayit());
        QCOMPARE(mesajlar.metinler(),
                 QStringList(2, QStringLiteral("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")));
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("6"));
    }

    // Each row stores the listed codes, then tries to save a new patient with yeniKod. An empty
    // mesaj means the save must succeed.
    void mukerrerKodDenetlenir_data()
    {
        QTest::addColumn<QStringList>("kayitli");
        QTest::addColumn<QString>("yeniKod");
        QTest::addColumn<QString>("mesaj"); // empty: stored
        // The next free number is proposed in place of a taken one.
        const QString mukerrer =
            QStringLiteral("Mükerrer hasta kodu kullanamazsınız! %1 kayıtlarda mevcut!\n"
                           "Önerilen protokol numarası: 13");
        const QString bos =
            QStringLiteral("Hasta Kodu, Adı ve Soyadı kısımlarını boş geçemezsiniz!");
        const QString rakam =
            QStringLiteral("Protokol numarası yalnız rakamlardan oluşabilir! %1 kullanılamaz.");
        QTest::newRow("esit") << QStringList{"12"} << "12" << mukerrer.arg("12");
        // Only equal numbers clash: 12 and 120 coexist in either order.
        QTest::newRow("120 varken 12") << QStringList{"120"} << "12" << QString();
        QTest::newRow("12 varken 120") << QStringList{"12"} << "120" << QString();
        // Blanks around the code are ignored, so "12 " and " 12" both collide with 12.
        QTest::newRow("12 varken '12 '") << QStringList{"12"} << "12 " << mukerrer.arg("12");
        QTest::newRow("12 varken ' 12'") << QStringList{"12"} << " 12" << mukerrer.arg("12");
        QTest::newRow("harfli") << QStringList{"1"} << "1a" << rakam.arg("1a");
        QTest::newRow("bos kod, dolu sicil") << QStringList{"1"} << "" << bos;
        QTest::newRow("yalniz bosluk") << QStringList{"1"} << "  " << bos;
        QTest::newRow("bos kod, bos sicil") << QStringList{} << "" << bos;
        // The underscore is refused by the digits-only rule, like any other non-digit.
        QTest::newRow("joker yok") << QStringList{"1234"} << "1_" << rakam.arg("1_");
        // Leading zeros do not make another number; the message names the number as kept.
        QTest::newRow("12 varken 012") << QStringList{"12"} << "012" << mukerrer.arg("12");
        // The message quotes the stored code as written, "0012", not the number it reads as.
        QTest::newRow("0012 varken 12") << QStringList{"0012"} << "12" << mukerrer.arg("0012");
        QTest::newRow("arada bosluk") << QStringList{"1"} << "1 2" << rakam.arg("1 2");
        // " 0012" is accepted when only 5 exists, and is stored as 12.
        QTest::newRow("sifirla yazilan yeni no") << QStringList{"5"} << " 0012" << QString();
    }
    void mukerrerKodDenetlenir()
    {
        QFETCH(QStringList, kayitli);
        QFETCH(QString, yeniKod);
        QFETCH(QString, mesaj);
        for (const QString &k : kayitli)
            hastaEkle(db(), k);
        QVERIFY(kart->yeniKayit());
        kart->metinAyarla("hasta_kodu", yeniKod);
        kart->metinAyarla("adi", "Can");
        kart->metinAyarla("soyadi", "Er");
        // The count is taken before saving, and the messages are cleared, so sonMetin below can
        // only come from this kaydet call.
        const int once = satirSayisi();
        mesajlar.temizle();
        const bool kaydedildi = kart->kaydet();
        QCOMPARE(kaydedildi, mesaj.isEmpty());
        QCOMPARE(satirSayisi(), once + (kaydedildi ? 1 : 0));
        // Stored without blanks and leading zeros.
        if (kaydedildi)
            QCOMPARE(kart->metin("hasta_kodu"), data::ProtokolNo::oku(yeniKod).no);
        if (!kaydedildi) {
            QCOMPARE(mesajlar.sonMetin(), mesaj);
            // The new record stays on screen as typed.
            QCOMPARE(kart->durum(), SicilKarti::Durum::Ekleme);
            QCOMPARE(kart->metin("adi"), QStringLiteral("Can"));
        }
    }

    // otomatikKod numbers from the last record, which here is the patient itself with code 7, so
    // it gives 8. Typing 12 is then accepted, since 120 is a different number.
    void duzeltmedeMukerrerDenetimiYok()
    {
        hastaEkle(db(), "120");
        const int hid = hastaEkle(db(), "7");
        imlec->git(hid);
        kart->metinAyarla("adi", "Deniz");
        QVERIFY(kart->otomatikKod()); // renumbers the patient after the last one
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("8"));
        kart->metinAyarla("hasta_kodu", "12");
        QVERIFY(kart->kaydet());
        QCOMPARE(
            tekDeger(db(), "SELECT hasta_kodu FROM hastasicil WHERE hid = :hid", hid).toString(),
            QStringLiteral("12"));
    }

    // A renumbered patient's number goes through the same rule as a new one: another
    // patient's number, however written, is refused with the card's message instead of the
    // engine's; blanks and leading zeros are dropped.
    void duzeltmedeProtokolNoKurali()
    {
        hastaEkle(db(), "120");
        const int hid = hastaEkle(db(), "7");
        imlec->git(hid);
        kart->metinAyarla("adi", "Deniz");
        QVERIFY(kart->otomatikKod());
        // "0120" reads as 120 and is refused as another patient's number. "1 3" has an inner blank
        // and is refused as non-digit. Only the start of each message is compared, because the
        // duplicate message goes on with a suggested number.
        for (const auto &[kod, mesaj] :
             {std::pair{"0120", "Mükerrer hasta kodu kullanamazsınız! 120 kayıtlarda mevcut!"},
              std::pair{"1 3", "Protokol numarası yalnız rakamlardan oluşabilir! 1 3 "
                               "kullanılamaz."}}) {
            kart->metinAyarla("hasta_kodu", QString::fromUtf8(kod));
            mesajlar.temizle();
            QVERIFY(!kart->kaydet());
            QVERIFY2(mesajlar.sonMetin().startsWith(QString::fromUtf8(mesaj)),
                     qPrintable(mesajlar.sonMetin()));
            // A refused correction stays in editing state with the typed code still on the card.
            QCOMPARE(kart->durum(), SicilKarti::Durum::Duzenleme);
        }
        // Outer blanks and the leading zero are dropped, so " 013 " is stored as 13.
        kart->metinAyarla("hasta_kodu", " 013 ");
        QVERIFY(kart->kaydet());
        QCOMPARE(
            tekDeger(db(), "SELECT hasta_kodu FROM hastasicil WHERE hid = :hid", hid).toString(),
            QStringLiteral("13"));
    }

    // On a patient that is merely shown and not edited, otomatikKod does nothing and the protocol
    // number stays read-only.
    void otomatikKodYalnizDuzenlemede()
    {
        const int hid = hastaEkle(db(), "3");
        imlec->git(hid);
        QVERIFY(!kart->otomatikKod());
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("3"));
        QVERIFY(!kart->protokolYazilabilir());
        // Typing into a read-only protocol number is ignored.
        kart->metinAyarla("hasta_kodu", "99");
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("3"));
    }

    // Fills every kind of field on a new record and checks how each one is stored. The notifier
    // must fire exactly once, with kind Hasta.
    void yeniHastaButunAlanlariylaSaklanir()
    {
        QSignalSpy bildirim(bildirici.get(), &data::Bildirici::degisti);
        QVERIFY(kart->yeniKayit());
        const QList<std::pair<QString, QString>> yazilan{{"adi", "Zeynep"},
                                                         {"adi2", "Nur"},
                                                         {"soyadi", "Öztürk"},
                                                         {"anne", "Şule"},
                                                         {"baba", "İlhan"},
                                                         {"evtel", "(212) 555 12 34"},
                                                         {"ceptel", "(532) 1** ** **"},
                                                         {"istel", "(***) *** ** **"},
                                                         {"dogumtarihi", "07.03.2019"},
                                                         {"dogumkilo", "3,45"},
                                                         {"tckimlik", "12345678901"},
                                                         {"evpostakodu", "34710"},
                                                         {"cinsiyeti", "Kız"},
                                                         {"sosyalguvku", "Bağ-Kur"},
                                                         {"alerji", "Penisilin\nYumurta"}};
        for (const auto &[alan, metin] : yazilan)
            kart->metinAyarla(alan, metin);
        // The birth date is checked before the store. The store also checks it itself, as
        // gecersizDogumTarihiSilinir shows.
        QVERIFY(kart->dogumTarihiniDenetle());
        QVERIFY(kart->kaydet());
        QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
        QVERIFY(!kart->protokolYazilabilir());
        QCOMPARE(bildirim.size(), 1);
        QCOMPARE(bildirim.first().first().value<data::Bildirici::Tur>(),
                 data::Bildirici::Tur::Hasta);

        // The cursor stands on the new patient, and the row holds what was typed.
        QVERIFY(!imlec->bos());
        const QSqlRecord r = imlec->kayit();
        // The first patient in an empty registry gets number 1.
        QCOMPARE(r.value("hasta_kodu").toString(), QStringLiteral("1"));
        QCOMPARE(r.value("doktoru").toString(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(r.value("soyadi").toString(), QStringLiteral("Öztürk"));
        QCOMPARE(r.value("evtel").toString(), QStringLiteral("(212) 555 12 34"));
        // Mask placeholders are cut from phone numbers: "(532) 1** ** **" is stored as "(532) 1".
        QCOMPARE(r.value("ceptel").toString(), QStringLiteral("(532) 1"));
        // A phone number that holds only placeholders is stored as NULL.
        QVERIFY(r.value("istel").isNull());
        QCOMPARE(data::tarihdegeri::gunOku(r.value("dogumtarihi")), QDate(2019, 3, 7));
        QCOMPARE(r.value("dogumkilo").toDouble(), 3.45);
        // Read back as a number, so the 11-digit value is compared as a double.
        QCOMPARE(r.value("tckimlik").toDouble(), 12345678901.0);
        QCOMPARE(r.value("evpostakodu").toInt(), 34710);
        QCOMPARE(r.value("sosyalguvku").toString(), QStringLiteral("Bağ-Kur"));
        QCOMPARE(r.value("alerji").toString(), QStringLiteral("Penisilin\nYumurta"));
        // A field that was never typed stays NULL.
        QVERIFY(r.value("web").isNull());
        QCOMPARE(kart->metin("hid"), QString::number(imlec->hid()));
        // After the store, the card shows the weight again with a decimal comma.
        QCOMPARE(kart->metin("dogumkilo"), QStringLiteral("3,45"));
    }

    // A missing surname refuses the store, and no row is inserted.
    void bosAdlarSaklanmaz()
    {
        QVERIFY(kart->yeniKayit());
        kart->metinAyarla("adi", "Can");
        QVERIFY(!kart->kaydet());
        QCOMPARE(mesajlar.sonMetin(),
                 QStringLiteral("Hasta Kodu, Adı ve Soyadı kısımlarını boş geçemezsiniz!"));
        QCOMPARE(satirSayisi(), 0);
    }

    // When the caller mark is RKayit, a successful store calls the registered callback once, with
    // the new patient already current, and resets the mark to Yok.
    void rkayitSonrasiRandevuyaKaydetCalisir()
    {
        int cagri = 0;
        kart->setRandevuyaKaydet([&] {
            // By then the patient is stored and current.
            QCOMPARE(imlec->deger("adi").toString(), QStringLiteral("Ece"));
            ++cagri;
        });
        oturum->ozlukCagiran = common::Cagiran::RKayit;
        data::Hasta h;
        h.adi = QStringLiteral("Ece");
        h.soyadi = QStringLiteral("Tan");
        h.evtel = QStringLiteral("(212) 555 00 11");
        h.dogumTarihi = QDate(2020, 2, 29);
        // Starts a new record filled from a data::Hasta. The birth date is shown in dd.MM.yyyy
        // form.
        QVERIFY(kart->yeniKayit(h));
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("1"));
        QCOMPARE(kart->metin("dogumtarihi"), QStringLiteral("29.02.2020"));
        QVERIFY(kart->kaydet());
        QCOMPARE(cagri, 1);
        QVERIFY(oturum->ozlukCagiran == common::Cagiran::Yok);

        // Without the front desk wired, the card says so instead of doing nothing.
        kart->setRandevuyaKaydet({});
        oturum->ozlukCagiran = common::Cagiran::RKayit;
        QVERIFY(kart->yeniKayit(h));
        QVERIFY(kart->kaydet());
        QCOMPARE(mesajlar.sonMetin(), SicilKarti::randevuKaydiYokMesaji());
        QVERIFY(oturum->ozlukCagiran == common::Cagiran::Yok);
    }

    // Another connection changes the same patient between load and store. A change to a different
    // column lets the store go through, while a change to the same column is refused.
    void duzeltmeBaskasininDegisikliginiEzmez()
    {
        const int hid = hastaEkle(db(), "10", "Ali", "Kurt");
        imlec->git(hid);
        QSqlDatabase ikinci = p->ikinciBaglanti(QStringLiteral("ikinci-kart"));

        // A change of another column elsewhere does not stop this one, and survives it.
        data::Sorgu(ikinci, "UPDATE hastasicil SET evtel = '(212) 000 00 00' WHERE hid = :hid")
            .bagla(":hid", hid)
            .calistir("test");
        kart->metinAyarla("adi", "Alihan");
        QVERIFY(kart->kaydet());
        QCOMPARE(tekDeger(db(), "SELECT adi FROM hastasicil WHERE hid = :hid", hid).toString(),
                 QStringLiteral("Alihan"));
        QCOMPARE(tekDeger(db(), "SELECT evtel FROM hastasicil WHERE hid = :hid", hid).toString(),
                 QStringLiteral("(212) 000 00 00"));

        // The same column changed elsewhere: refused, and the card shows the stored value.
        kart->metinAyarla("adi", "Alper");
        // adi is changed elsewhere after the local edit. The store is refused, the card reloads
        // the stored "Ahmet" and returns to browsing.
        data::Sorgu(ikinci, "UPDATE hastasicil SET adi = 'Ahmet' WHERE hid = :hid")
            .bagla(":hid", hid)
            .calistir("test");
        QVERIFY(!kart->kaydet());
        QVERIFY(mesajlar.sonMetin().contains(QStringLiteral("başka bir yerde değiştirilmiş")));
        QCOMPARE(kart->metin("adi"), QStringLiteral("Ahmet"));
        QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
        QCOMPARE(tekDeger(db(), "SELECT adi FROM hastasicil WHERE hid = :hid", hid).toString(),
                 QStringLiteral("Ahmet"));
    }

    // Deleting asks twice, and the second question asks whether to abort. Evet then Hayir deletes;
    // Hayir stops at once; Evet twice aborts.
    void silmeIkiSoruIster_data()
    {
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<bool>("silindi");
        QTest::newRow("evet, hayir") << QList<Cevap>{Cevap::Evet, Cevap::Hayir} << true;
        QTest::newRow("hayir") << QList<Cevap>{Cevap::Hayir} << false;
        QTest::newRow("evet, evet") << QList<Cevap>{Cevap::Evet, Cevap::Evet} << false;
    }
    void silmeIkiSoruIster()
    {
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(bool, silindi);
        const int a = hastaEkle(db(), "1");
        const int b = hastaEkle(db(), "2");
        const int c = hastaEkle(db(), "3");
        // An appointment that uses the patient's code "2" checks that deleting the patient leaves
        // appointments untouched.
        data::Sorgu(db(), "INSERT INTO randevu (hasta_kodu, hastaadi) VALUES ('2', 'Ali')")
            .calistir("test");
        imlec->git(b);
        // Answers are queued before sil, which consumes them in order.
        for (Cevap cv : cevaplar)
            mesajlar.cevapla(cv);
        QCOMPARE(kart->sil(), silindi);
        QCOMPARE(mesajlar.metinler().first(), QStringLiteral("Kayıt silinsin mi?"));
        if (cevaplar.size() > 1)
            QCOMPARE(mesajlar.metinler().at(1),
                     QStringLiteral("Kayıt silinirse bir daha bu kayda ulaşamayacaksınız?Silme "
                                    "işlemini kesmek istermisiniz?"));
        QCOMPARE(satirSayisi(), silindi ? 2 : 3);
        // The cursor goes to the next patient; the appointment stays.
        QCOMPARE(imlec->hid(), silindi ? c : b);
        QCOMPARE(data::Sorgu(db(), "SELECT count(*) FROM randevu").tekDeger("test").toInt(), 1);
        Q_UNUSED(a)
    }

    // Deleting the last record moves to the previous one. Deleting the only remaining one leaves
    // the cursor empty and the card blank.
    void sonKayitSilininceOncekineGecer()
    {
        const int a = hastaEkle(db(), "1");
        const int b = hastaEkle(db(), "2");
        imlec->git(b);
        mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        QVERIFY(kart->sil());
        QCOMPARE(imlec->hid(), a);
        QCOMPARE(kart->metin("hasta_kodu"), QStringLiteral("1"));
        mesajlar.cevapla({Cevap::Evet, Cevap::Hayir});
        QVERIFY(kart->sil());
        QVERIFY(imlec->bos());
        QCOMPARE(kart->metin("hasta_kodu"), QString());
    }

    // Moving without an edit asks nothing. With an edit, Hayir blocks the move and keeps the edit.
    // Evet drops the edit and moves, and the table keeps "Can".
    void gezinmeDegisiklikIcinSorar()
    {
        const int a = hastaEkle(db(), "1", "Ali");
        const int b = hastaEkle(db(), "2", "Can");
        imlec->git(a);
        QVERIFY(kart->sonrakiKayit()); // unchanged: no question
        QCOMPARE(imlec->hid(), b);
        kart->metinAyarla("adi", "Cem");
        mesajlar.cevapla(Cevap::Hayir);
        QVERIFY(!kart->ilkKayit());
        QCOMPARE(imlec->hid(), b);
        QCOMPARE(kart->metin("adi"), QStringLiteral("Cem"));
        mesajlar.cevapla(Cevap::Evet);
        QVERIFY(kart->ilkKayit());
        QCOMPARE(imlec->hid(), a);
        QCOMPARE(kart->metin("adi"), QStringLiteral("Ali"));
        QCOMPARE(tekDeger(db(), "SELECT adi FROM hastasicil WHERE hid = :hid", b).toString(),
                 QStringLiteral("Can"));
    }

    // vazgec asks even on an unchanged card. On a new record, Evet returns to browsing on the
    // patient that was current before, here Ali.
    void vazgecHerZamanSorar()
    {
        const int a = hastaEkle(db(), "1", "Ali");
        imlec->git(a);
        mesajlar.cevapla(Cevap::Evet);
        QVERIFY(kart->vazgec());
        QCOMPARE(mesajlar.metinler(),
                 QStringList{QStringLiteral("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")});
        QVERIFY(kart->yeniKayit());
        kart->metinAyarla("adi", "Yeni");
        mesajlar.cevapla(Cevap::Evet);
        QVERIFY(kart->vazgec());
        QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
        QCOMPARE(kart->metin("adi"), QStringLiteral("Ali"));
        QVERIFY(!kart->protokolYazilabilir());
    }

    void kapatIsaretlereGoreDavranir()
    {
        hastaEkle(db(), "1", "Ali");
        const int son = hastaEkle(db(), "2", "Can");
        // Takes the first patient's hid as one less than the second's, so the two inserts must
        // receive consecutive hid values.
        const int ilk = son - 1;

        // A fresh new record with empty names is dropped without a question.
        imlec->git(ilk);
        // yeniKayit put the cursor on the last patient, son. Closing a new record whose names are
        // still empty drops it without a question and leaves son current.
        QVERIFY(kart->yeniKayit());
        QVERIFY(kart->kapat());
        QVERIFY(mesajlar.metinler().isEmpty());
        QCOMPARE(imlec->hid(), son);
        QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);

        // Typed names: asked; "Hayır" keeps the card open as it is.
        QVERIFY(kart->yeniKayit());
        kart->metinAyarla("soyadi", "Er");
        mesajlar.cevapla(Cevap::Hayir);
        // Once a name has been typed, closing asks. Hayir returns false and the card stays as it
        // was.
        QVERIFY(!kart->kapat());
        QCOMPARE(kart->metin("soyadi"), QStringLiteral("Er"));

        // A correction dropped on closing leaves that patient current.
        mesajlar.cevapla(Cevap::Evet);
        // Drops the new record, so that a correction of the first patient can be tested.
        QVERIFY(kart->vazgec());
        imlec->git(ilk);
        kart->metinAyarla("adi", "Alican");
        mesajlar.cevapla(Cevap::Evet);
        int muayene = 0;
        // With caller mark Muayene, a close that drops the correction calls the examination
        // callback while that patient is current, then clears the mark. The card shows the stored
        // name again.
        kart->setMuayeneyeDon([&] {
            QCOMPARE(imlec->hid(), ilk);
            ++muayene;
        });
        oturum->ozlukCagiran = common::Cagiran::Muayene;
        QVERIFY(kart->kapat());
        QCOMPARE(muayene, 1);
        QVERIFY(oturum->ozlukCagiran == common::Cagiran::Yok);
        QCOMPARE(kart->metin("adi"), QStringLiteral("Ali"));

        // The examination screen not wired yet: said so.
        kart->setMuayeneyeDon({});
        oturum->ozlukCagiran = common::Cagiran::Muayene;
        QVERIFY(kart->kapat());
        QCOMPARE(mesajlar.sonMetin(), SicilKarti::muayeneEkraniYokMesaji());
        QVERIFY(oturum->ozlukCagiran == common::Cagiran::Yok);
    }

    // The size limit lies between 256000 and 256001 bytes. A refused photograph gets a message
    // that reports its size.
    void resimBoyutSiniri_data()
    {
        QTest::addColumn<int>("bayt");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("256000") << 256000 << QString();
        QTest::newRow("256001")
            << 256001 << "Resim Boyutu 50 KB 50 KB tan büyük resim yüklemesi yapamazsınız!";
        QTest::newRow("300000")
            << 300000 << "Resim Boyutu 58,59 KB 50 KB tan büyük resim yüklemesi yapamazsınız!";
    }
    void resimBoyutSiniri()
    {
        QFETCH(int, bayt);
        QFETCH(QString, mesaj);
        const int hid = hastaEkle(db(), "1");
        imlec->git(hid);
        // The temporary folder and its file are removed when the test function returns.
        QTemporaryDir klasor;
        const QString yol = klasor.filePath("foto.jpg");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bayt, 'x'));
        f.close();
        // Returns true only when the photograph is accepted. Acceptance puts the card into
        // editing, and refusal leaves it browsing.
        QCOMPARE(kart->resimEkle(yol), mesaj.isEmpty());
        if (!mesaj.isEmpty()) {
            QCOMPARE(mesajlar.sonMetin(), mesaj);
            QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
            return;
        }
        QCOMPARE(kart->durum(), SicilKarti::Durum::Duzenleme);
        QVERIFY(kart->kaydet());
        QCOMPARE(tekDeger(db(), "SELECT resim FROM hastasicil WHERE hid = :hid", hid).toByteArray(),
                 QByteArray(bayt, 'x'));
        // Removing the photograph and storing writes NULL to resim.
        kart->resimSil();
        QVERIFY(kart->kaydet());
        QVERIFY(tekDeger(db(), "SELECT resim FROM hastasicil WHERE hid = :hid", hid).isNull());
    }

    // kutu is the masked box text, with underscores as blanks. An empty box or an all-blank mask
    // gives a null date with the empty flag set. Any other unreadable text gives a null date with
    // the flag cleared.
    void dogumTarihiOkunur_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QDate>("tarih"); // null: refused (unless empty)
        QTest::addColumn<bool>("bos");
        QTest::newRow("tam") << "07.03.2019" << QDate(2019, 3, 7) << false;
        // One-digit day and month with a trailing blank are accepted: "7_.3_.2019" gives 7 March
        // 2019.
        QTest::newRow("kisa gun ve ay") << "7_.3_.2019" << QDate(2019, 3, 7) << false;
        // A two-digit year with blanks after it reads as 2019. A three-digit year is refused.
        QTest::newRow("iki haneli yil") << "07.03.19__" << QDate(2019, 3, 7) << false;
        QTest::newRow("artik gun") << "29.02.2024" << QDate(2024, 2, 29) << false;
        QTest::newRow("olmayan gun") << "31.02.2019" << QDate() << false;
        QTest::newRow("ay 13") << "01.13.2019" << QDate() << false;
        QTest::newRow("yilsiz") << "07.03.____" << QDate() << false;
        QTest::newRow("uc haneli yil") << "07.03.201_" << QDate() << false;
        QTest::newRow("bos maske") << "__.__.____" << QDate() << true;
        QTest::newRow("bos") << "" << QDate() << true;
    }
    // dogumTarihiOku is static, so no card or row is needed.
    void dogumTarihiOkunur()
    {
        QFETCH(QString, kutu);
        QFETCH(QDate, tarih);
        QFETCH(bool, bos);
        bool okunanBos = false;
        QCOMPARE(SicilKarti::dogumTarihiOku(kutu, &okunanBos), tarih);
        QCOMPARE(okunanBos, bos);
    }

    // An invalid date is refused with a message, and the field is cleared, which emits alanDegisti
    // exactly once.
    void gecersizDogumTarihiSilinir()
    {
        const int hid = hastaEkle(db(), "1");
        imlec->git(hid);
        QSignalSpy alan(kart.get(), &SicilKarti::alanDegisti);
        kart->metinAyarla("dogumtarihi", "31.02.2019");
        QVERIFY(!kart->dogumTarihiniDenetle());
        QCOMPARE(mesajlar.sonMetin(), QStringLiteral("Doğum tarihi geçerli formatta değil"));
        QCOMPARE(kart->metin("dogumtarihi"), QString());
        QCOMPARE(alan.size(), 1);
        // A store checks a date typed but not yet checked (F2 straight from the box).
        kart->metinAyarla("dogumtarihi", "5_.3_.19__");
        QVERIFY(kart->kaydet());
        QCOMPARE(data::tarihdegeri::gunOku(
                     tekDeger(db(), "SELECT dogumtarihi FROM hastasicil WHERE hid = :hid", hid)),
                 QDate(2019, 3, 5));
        QCOMPARE(kart->metin("dogumtarihi"), QStringLiteral("05.03.2019"));
    }

    // When the cursor is moved from outside the card, an unstored edit is dropped without a
    // question. No answer is queued, so cleanup would catch any question asked.
    void baskaPencereImleciTasiyincaKartIzler()
    {
        const int a = hastaEkle(db(), "1", "Ali");
        const int b = hastaEkle(db(), "2", "Can");
        imlec->git(a);
        kart->metinAyarla("adi", "Değişti");
        // The protocol list's choice moves the cursor: an unstored change is lost.
        imlec->git(b);
        QCOMPARE(kart->durum(), SicilKarti::Durum::Gezinme);
        QCOMPARE(kart->metin("adi"), QStringLiteral("Can"));
    }

    void bosSiciledeYazmakYeniKayitBaslatir()
    {
        // In an empty registry, typing into a field starts a new record. Storing then fails on the
        // blank-names rule, because the surname is missing.
        kart->metinAyarla("adi", "Ada");
        QCOMPARE(kart->durum(), SicilKarti::Durum::Ekleme);
        QVERIFY(!kart->kaydet());
        QCOMPARE(mesajlar.sonMetin(),
                 QStringLiteral("Hasta Kodu, Adı ve Soyadı kısımlarını boş geçemezsiniz!"));
    }
};

int main(int argc, char **argv)
{
    // A core application suffices, since the card is tested without any screen.
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    // Runs the whole suite once for each engine from testMotorlari, each time on a new test
    // object.
    for (Motor m : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(m)));
        SicilKartiTesti t(m);
        // Exit codes are ORed together, so a failure on any engine makes the result nonzero.
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_sicilkarti.moc"
