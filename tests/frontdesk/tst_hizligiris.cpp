// The quick-entry panel on both engines: fetching a patient, the checks of a save in their
// order with their messages, the questions about the register, appointments and waiting
// entries written, changed in place or refused when someone else changed them first.

#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "frontdesk/hizligiris.h"
#include "frontdesk/panodeposu.h"
#include "frontdesk/ziyaretdurumu.h"
#include "onburoverisi.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::frontdesk;
using common::Cevap;
using common::SenaryoMesajlar;

namespace {

// The day of the panel's default date "05.03.2024". Tests pass it as the day of the range when
// reading the board lists back through PanoDeposu.
const QDate kGun(2024, 3, 5);
// The exact question asked when the protocol number has no register record. Messages are compared
// word for word, so a change in the panel's wording must be made here too.
const QString kKayitsiz =
    QStringLiteral("Girmiş olduğunuz protokolün sicil kaydı mevcut değil! Açmak istermisiniz?");
// The exact question asked when the typed first or last name differs from the register record of
// the typed number.
const QString kAdFarkli =
    QStringLiteral("Sicil kayıttaki Adı veya Soyadı farklı! Aktarılmasını istermisiniz?");

// Builds a panel that saves with no question when patient "100" Ali Veli is registered. The mask
// "(___) ___ __ __" counts as an empty phone box: the work phone is stored as null, and the
// appointment phone falls back to the home phone.
HizliGirisPaneli panel(const QString &kisino = QStringLiteral("100"),
                       const QString &adi = QStringLiteral("Ali"))
{
    HizliGirisPaneli p;
    p.kisino = kisino;
    p.adi = adi;
    p.adi2 = QStringLiteral("Can");
    p.soyadi = QStringLiteral("Veli");
    p.evTel = QStringLiteral("(212) 555 11 22");
    p.isTel = QStringLiteral("(___) ___ __ __");
    p.cepTel = QStringLiteral("(532) 111 22 33");
    p.randevuTel = QStringLiteral("(___) ___ __ __");
    p.rTarihi = QStringLiteral("05.03.2024");
    p.rSaati = QStringLiteral("09:05");
    p.doktor = QStringLiteral("Cem Er");
    p.sikayet = QStringLiteral("Ateş ve öksürük");
    return p;
}

} // namespace

// The whole suite is run once per engine from main. Each test function gets a fresh database and
// fresh collaborators from init, so no test sees another's rows.
class HizliGirisTesti : public QObject {
    Q_OBJECT
public:
    // The engine is only stored here. init builds the fixture on it each time.
    explicit HizliGirisTesti(data::Motor motor) : m_motor(motor) {}

private:
    data::Motor m_motor;
    // The database fixture: the main connection, plus named second connections that play another
    // desk.
    std::unique_ptr<test::TestPratigi> p;
    // Records every message and question shown and hands back the scripted answers queued with
    // cevapla.
    std::unique_ptr<SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    // The object under test. It is built over the connection, session, message sink and notifier
    // above, which must outlive it.
    std::unique_ptr<HizliGiris> g;

    // The fixture's main connection. Direct checks read through it, while changes made "elsewhere"
    // go through p->ikinciBaglanti.
    QSqlDatabase db() const { return p->ana(); }
    // Counts a table's rows. The name is pasted into the SQL, so callers pass only fixed table
    // names, including the save names "randevu" and "bekleyen", which double as table names.
    int sayi(const QString &tablo)
    {
        return test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).toInt();
    }
    // Returns the first column of the first row of sql, with d bound to the single placeholder :d
    // when given.
    QVariant deger(const QString &sql, const QVariant &d = {})
    {
        return test::tekDeger(db(), sql, d);
    }
    // Runs one of the two saves by name.
    bool kaydet(const QString &islem, HizliGirisPaneli &pn)
    {
        // Any name other than "randevu" goes to the waiting-list save, so data rows must use
        // exactly these two words.
        return islem == QLatin1String("randevu") ? g->randevuyaKaydet(pn) : g->bekleyeneKaydet(pn);
    }

private slots:
    // QtTest calls this before every test function and every data row, so each row starts on an
    // empty database with the same session.
    void init()
    {
        p = std::make_unique<test::TestPratigi>(m_motor);
        m = std::make_unique<SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        // User Ayşe Kaya, id 1. Her full name later shows up as the doctor field of patients
        // registered from the panel.
        k.sid = 1;
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
        // The cursor is built on the main connection and attached to the session before HizliGiris
        // exists. Registering a patient moves this cursor, which randevudanOnceHastaKaydi checks.
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        g = std::make_unique<HizliGiris>(db(), *oturum, *m, *bildirici);
    }
    // Each test must end with beklenmeyenSorular() at zero. The object under test is destroyed
    // first, then the register cursor it reaches through the session, then the fixture whose
    // connection both use. oturum, m and bildirici are replaced by the next init.
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        g.reset();
        sicil.reset();
        p.reset();
    }

    // Row one leaves the appointment phone masked, so the home phone is stored. Row two types a
    // short date: "5_.3_.24__" is read as day 5, month 3, year 24, stored as 2024-03-05, and found
    // under kGun below.
    void randevuKaydedilir_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("randevuTel");
        QTest::addColumn<QString>("evtelefonu");
        QTest::newRow("ev telefonu") << "05.03.2024"
                                     << "(___) ___ __ __"
                                     << "(212) 555 11 22";
        QTest::newRow("randevu telefonu, kısa tarih") << "5_.3_.24__"
                                                      << "(216) 777 88 99"
                                                      << "(216) 777 88 99";
    }
    // The patient is registered with the panel's names, so the save asks nothing.
    void randevuKaydedilir()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, randevuTel);
        QFETCH(QString, evtelefonu);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        QSignalSpy bildirim(bildirici.get(), &data::Bildirici::degisti);
        HizliGirisPaneli pn = panel();
        pn.rTarihi = tarih;
        pn.randevuTel = randevuTel;
        // Lower bound for the stored creation time, taken a second early as margin.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);

        QVERIFY(g->randevuyaKaydet(pn));
        QCOMPARE(m->metinler(), QStringList());
        // The panel is empty again and keeps the doctor for the next entry.
        QCOMPARE(pn.kisino, QString());
        QCOMPARE(pn.rTarihi, QString());
        QCOMPARE(pn.doktor, QStringLiteral("Cem Er"));
        QCOMPARE(pn.durum(), HizliGirisPaneli::Durum::YeniKayit);
        // Exactly one change notification per successful save.
        QCOMPARE(bildirim.size(), 1);

        // The day at 00:00, the time on the time-of-day date, an open state.
        auto depo = PanoDeposu::okumaIcin(db());
        // Read back through the same store the board uses, limited to the panel's day.
        const auto l = depo.randevular({kGun, {}});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).saat, QTime(9, 5));
        QCOMPARE(l.at(0).hastaKodu, QStringLiteral("100"));
        QCOMPARE(l.at(0).sikayeti, QStringLiteral("Ateş ve öksürük"));
        QCOMPARE(l.at(0).doktoru, QStringLiteral("Cem Er"));
        QCOMPARE(l.at(0).evTelefonu, evtelefonu);
        QCOMPARE(l.at(0).cepTel, QStringLiteral("(532) 111 22 33"));
        QVERIFY(!l.at(0).muayeneKodu);
        // The creation time is set by the save itself, between the start of the test and now.
        QVERIFY(l.at(0).kayitTarihi >= once && l.at(0).kayitTarihi <= QDateTime::currentDateTime());
        // Checks the raw column against what saatYaz writes for 09:05, so the stored form matches
        // the writer helper and not only PanoDeposu's reading of it.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM randevu WHERE randevusaati = :d"),
                       data::tarihdegeri::saatYaz(QTime(9, 5)))
                     .toInt(),
                 1);
    }

    // Every row runs for both saves. Name, date and time messages differ by save, while the
    // invalid time and invalid date texts are shared.
    void kayittanOnceDenetimler_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QString>("mesaj");
        const QString bosTarih = QStringLiteral("__.__.____");
        for (const QString &islem : {QStringLiteral("randevu"), QStringLiteral("bekleyen")}) {
            const bool r = islem == QLatin1String("randevu");
            // Prefixes the row label with the save name so labels stay unique across the loop, and
            // fills the first column.
            auto satir = [&](const char *ad) -> QTestData & {
                return QTest::newRow(qPrintable(islem + QLatin1Char(' ') + QLatin1String(ad)))
                       << islem;
            };
            // A one-letter name counts as no name, even with a valid date and time.
            satir("tek harfli ad")
                << "A"
                << "05.03.2024"
                << "09:05" << (r ? "Firma Adı Girmelisiniz!" : "Kişi Adı Girmelisiniz!");
            // With the date and time also empty, the name message still comes first: the name is
            // checked before anything else.
            satir("ad önce gelir") << "A" << bosTarih << "__:__"
                                   << (r ? "Firma Adı Girmelisiniz!" : "Kişi Adı Girmelisiniz!");
            satir("tarih yok") << "Ali" << bosTarih << "09:05"
                               << (r ? "Randevu Tarihi Girmelisiniz!"
                                     : "Geliş Tarihi Girmelisiniz!");
            satir("saat yok") << "Ali"
                              << "05.03.2024"
                              << "__:__"
                              << (r ? "Randevu Saati Girmelisiniz!" : "Geliş Saati Girmelisiniz!");
            // 00:00 is treated as an empty time, not as midnight.
            satir("00:00 boş saattir")
                << "Ali"
                << "05.03.2024"
                << "00:00" << (r ? "Randevu Saati Girmelisiniz!" : "Geliş Saati Girmelisiniz!");
            // 24:00 and 00:30 are both refused as invalid times, with the typed text quoted in the
            // message.
            satir("geçersiz saat") << "Ali"
                                   << "05.03.2024"
                                   << "24:00"
                                   << "\"24:00\" saat girişiniz uygun değil!";
            satir("gece yarısından sonraki saat") << "Ali"
                                                  << "05.03.2024"
                                                  << "00:30"
                                                  << "\"00:30\" saat girişiniz uygun değil!";
            // An invalid date together with an invalid time reports the time, so the time is
            // checked before the date.
            satir("saat tarihten önce denetlenir") << "Ali"
                                                   << "29.02.1800"
                                                   << "24:00"
                                                   << "\"24:00\" saat girişiniz uygun değil!";
            // 29.02.1800 is refused, and so is 31.02.2019, a day the month does not have.
            satir("geçersiz yıl") << "Ali"
                                  << "29.02.1800"
                                  << "09:05"
                                  << "\"29.02.1800\" tarih girişiniz uygun değil!";
            satir("ayda olmayan gün") << "Ali"
                                      << "31.02.2019"
                                      << "09:05"
                                      << "\"31.02.2019\" tarih girişiniz uygun değil!";
        }
    }
    void kayittanOnceDenetimler()
    {
        // Stops at the first failure with its message; nothing is written.
        QFETCH(QString, islem);
        QFETCH(QString, adi);
        QFETCH(QString, tarih);
        QFETCH(QString, saat);
        QFETCH(QString, mesaj);
        // The register holds the same first name as typed, so no register question can come before
        // the check under test.
        test::hastaEkle(db(), QStringLiteral("100"), adi, QStringLiteral("Veli"));
        HizliGirisPaneli pn = panel(QStringLiteral("100"), adi);
        pn.rTarihi = tarih;
        pn.rSaati = saat;
        QVERIFY(!kaydet(islem, pn));
        QCOMPARE(m->metinler(), QStringList{mesaj});
        // The save name doubles as the table name here.
        QCOMPARE(sayi(islem), 0);
        QCOMPARE(pn.kisino, QStringLiteral("100"));
        // After an invalid time, only the time box is emptied and focused. After an invalid date,
        // the date box is. A missing value leaves the boxes as they were.
        if (mesaj.contains(QStringLiteral("saat girişiniz"))) {
            QCOMPARE(pn.rSaati, QString());
            QCOMPARE(pn.rTarihi, tarih); // the date box is left as typed
            QCOMPARE(pn.odak, HizliGirisPaneli::Kutu::RSaati);
        } else if (mesaj.contains(QStringLiteral("tarih girişiniz"))) {
            QCOMPARE(pn.rTarihi, QString());
            QCOMPARE(pn.odak, HizliGirisPaneli::Kutu::RTarihi);
        }
    }

    // Even Cancel on an empty number still saves the appointment, with an empty patient code. An
    // unknown number is stored as typed, and " 0555 " is trimmed and loses its leading zero to
    // become "555".
    void kayitsizKisiyeRandevu_data()
    {
        QTest::addColumn<QString>("kisino");
        QTest::addColumn<Cevap>("cevap");
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("boş protokol, Hayır") << QString() << Cevap::Hayir << QString();
        QTest::newRow("boş protokol, İptal") << QString() << Cevap::Iptal << QString();
        QTest::newRow("sicilde olmayan numara") << "555" << Cevap::Hayir << "555";
        QTest::newRow("sıfırla ve boşlukla yazılmış") << " 0555 " << Cevap::Hayir << "555";
    }
    void kayitsizKisiyeRandevu()
    {
        // An appointment may be given to a person not in the register.
        QFETCH(QString, kisino);
        QFETCH(Cevap, cevap);
        QFETCH(QString, saklanan);
        // One answer for the single register question.
        m->cevapla(cevap);
        HizliGirisPaneli pn = panel(kisino);
        QVERIFY(g->randevuyaKaydet(pn));
        QCOMPARE(m->metinler(), QStringList{kKayitsiz});
        // The question offers Yes, No and Cancel under the application's title.
        QCOMPARE(m->kayitlar().first().dugmeler, common::Dugmeler::EvetHayirIptal);
        QCOMPARE(m->kayitlar().first().baslik, QStringLiteral("Vexalo Pedivo"));
        QCOMPARE(sayi(QStringLiteral("randevu")), 1);
        QCOMPARE(deger(QStringLiteral("SELECT hasta_kodu FROM randevu")).toString(), saklanan);
        // Declining the question never creates a register record.
        QCOMPARE(sayi(QStringLiteral("hastasicil")), 0);
    }

    // "12 ", " 12" and "012" are the registered patient 12: both saves go through without a
    // question about the register and store the patient's own number; a text that is not a
    // number is refused before anything is looked up or written.
    void protokolNoYazilislari_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("kisino");
        QTest::addColumn<bool>("kaydedilir");
        // Accepted forms differ from "12" only by outer spaces and leading zeros. Refused forms
        // hold an inner space, a letter, a dot or a sign.
        for (const char *islem : {"randevu", "bekleyen"}) {
            for (const char *no : {"12 ", " 12", "012", "0012  "})
                QTest::addRow("%s '%s'", islem, no) << islem << no << true;
            for (const char *no : {"1 2", "12a", "12.", "-12"})
                QTest::addRow("%s '%s' reddedilir", islem, no) << islem << no << false;
        }
    }
    void protokolNoYazilislari()
    {
        QFETCH(QString, islem);
        QFETCH(QString, kisino);
        QFETCH(bool, kaydedilir);
        // Patient 12 is registered so the accepted forms can find it.
        test::hastaEkle(db(), QStringLiteral("12"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        HizliGirisPaneli pn = panel(kisino);
        QCOMPARE(kaydet(islem, pn), kaydedilir);
        // The register count stays at one either way: accepted forms reuse patient 12, and refused
        // forms stop before any lookup.
        QCOMPARE(sayi(QStringLiteral("hastasicil")), 1);
        if (kaydedilir) {
            QCOMPARE(m->metinler(), QStringList());
            QCOMPARE(deger(QStringLiteral("SELECT hasta_kodu FROM %1").arg(islem)).toString(),
                     QStringLiteral("12"));
            return;
        }
        // The message quotes the trimmed text, for example "1 2" from "1 2".
        QCOMPARE(m->metinler(),
                 QStringList{QStringLiteral("Protokol numarası yalnız rakamlardan oluşabilir! "
                                            "%1 kullanılamaz.")
                                 .arg(kisino.trimmed())});
        QCOMPARE(sayi(islem), 0);
        QCOMPARE(pn.kisino, kisino); // kept as typed, the focus back in the box
        QCOMPARE(pn.odak, HizliGirisPaneli::Kutu::KisiNo);
    }

    void randevudanOnceHastaKaydi()
    {
        // Yes and Yes: the patient is registered under the next number, then the appointment.
        test::hastaEkle(db(), QStringLiteral("41"), QStringLiteral("Eski"),
                        QStringLiteral("Hasta"));
        QSignalSpy bildirim(bildirici.get(), &data::Bildirici::degisti);
        // The first Yes answers kKayitsiz, the second confirms the new record.
        m->cevapla({Cevap::Evet, Cevap::Evet});
        HizliGirisPaneli pn = panel(QString());
        pn.ozgecmis = QStringLiteral("Penisilin alerjisi");
        pn.dogumTarihi = QStringLiteral("07.01.2023");
        QVERIFY(g->randevuyaKaydet(pn));
        QCOMPARE(
            m->metinler(),
            (QStringList{kKayitsiz, QStringLiteral("\"Ali Veli Can\"\n\nisimle \n\n\"42\"\n\n"
                                                   "Protokol numaralı kayıt oluşturulsun mu?")}));
        // Reads the new register row directly, bypassing the board store.
        const QSqlRecord h = [&] {
            data::Sorgu s(db(), QStringLiteral("SELECT * FROM hastasicil WHERE hasta_kodu = '42'"));
            s.calistir(QStringLiteral("test"));
            s.sonraki();
            return s.kayit();
        }();
        QCOMPARE(h.value(QStringLiteral("adi")).toString(), QStringLiteral("Ali"));
        QCOMPARE(h.value(QStringLiteral("adi2")).toString(), QStringLiteral("Can"));
        QCOMPARE(h.value(QStringLiteral("evtel")).toString(), QStringLiteral("(212) 555 11 22"));
        // The work phone was the empty mask, so it is stored as null, not as the mask text.
        QVERIFY(h.value(QStringLiteral("istel")).isNull());
        QCOMPARE(h.value(QStringLiteral("ozgecmis")).toString(),
                 QStringLiteral("Penisilin alerjisi"));
        // The birth date "07.01.2023" is day.month.year and is stored at midnight.
        QCOMPARE(data::tarihdegeri::oku(h.value(QStringLiteral("dogumtarihi"))),
                 QDateTime(QDate(2023, 1, 7), QTime(0, 0)));
        // The new patient's doctor is the session user, not the panel's "Cem Er".
        QCOMPARE(h.value(QStringLiteral("doktoru")).toString(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(deger(QStringLiteral("SELECT hasta_kodu FROM randevu")).toString(),
                 QStringLiteral("42"));
        // The session's register cursor is moved to the new patient.
        QCOMPARE(sicil->hastaKodu(), QStringLiteral("42"));
        QCOMPARE(bildirim.size(), 2); // the patient, then the appointment
    }

    void yeniHastaKartaBirakilir_data()
    {
        // One row with a register card window hooked up and one without.
        QTest::addColumn<bool>("kartVar");
        QTest::newRow("sicil ekranı yok") << false;
        QTest::newRow("sicil ekranı var") << true;
    }
    void yeniHastaKartaBirakilir()
    {
        // Yes, then No: the card gets the unsaved patient and saves the appointment later.
        QFETCH(bool, kartVar);
        std::optional<data::Hasta> karttaki;
        if (kartVar) {
            OnBuroPencereleri pen;
            // The card callback only captures the patient it is handed.
            pen.sicilKartiYeniHasta = [&](const data::Hasta &h) { karttaki = h; };
            g->setPencereler(pen);
        }
        // Yes opens a new record, and No to the confirmation hands it to the card instead of
        // saving it.
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        HizliGirisPaneli pn = panel(QString());
        QVERIFY(!g->randevuyaKaydet(pn));
        // The proposed number stays in the panel even though nothing was written.
        QCOMPARE(pn.kisino, QStringLiteral("1")); // an empty register starts at 1
        QCOMPARE(sayi(QStringLiteral("randevu")) + sayi(QStringLiteral("hastasicil")), 0);
        if (kartVar) {
            QVERIFY(karttaki);
            QCOMPARE(karttaki->hastaKodu, QStringLiteral("1"));
            QCOMPARE(karttaki->soyadi, QStringLiteral("Veli"));
            QCOMPARE(karttaki->doktoru, QStringLiteral("Ayşe Kaya"));
            // Opening the card records the quick-entry appointment as the card's caller. Without a
            // card window the caller stays unset, and the missing-window message is shown.
            QVERIFY(oturum->ozlukCagiran == common::Cagiran::RKayit);
            QCOMPARE(m->metinler().size(), 2);
        } else {
            QCOMPARE(m->sonMetin(), HizliGiris::sicilKartiYokMesaji());
            QVERIFY(oturum->ozlukCagiran == common::Cagiran::Yok);
        }
    }

    void numaraBuAradaVerilmisse()
    {
        // The number shown in the question was given to another patient before the answer.
        struct Araya : SenaryoMesajlar {
            std::function<void()> soruda;
            Cevap sor(const QString &metin, common::Dugmeler d, common::Simge s,
                      const QString &b) override
            {
                if (metin.contains(QStringLiteral("oluşturulsun")) && soruda)
                    soruda();
                return SenaryoMesajlar::sor(metin, d, s, b);
            }
        } araya;
        // Registers patient 1 over a second connection, as another desk would, after the panel has
        // offered 1 but before the user answers.
        araya.soruda = [&] {
            test::hastaEkle(p->ikinciBaglanti(QStringLiteral("ikinci-masa")), QStringLiteral("1"),
                            QStringLiteral("Başka"), QStringLiteral("Hasta"));
        };
        araya.cevapla({Cevap::Evet, Cevap::Evet});
        // A separate HizliGiris is built over araya, because g is bound to m.
        HizliGiris hg(db(), *oturum, araya, *bildirici);
        HizliGirisPaneli pn = panel(QString());
        // The patient gets the next free number instead, and the user is told which.
        QVERIFY(hg.randevuyaKaydet(pn));
        QCOMPARE(araya.sonMetin(), QStringLiteral("\"1\" protokol numarası bu arada başka bir "
                                                  "hastaya verildi; hasta \"2\" numarasıyla "
                                                  "kaydedildi."));
        // Two register rows: the other desk's patient 1 and this one as 2.
        QCOMPARE(sayi(QStringLiteral("hastasicil")), 2);
        QCOMPARE(deger(QStringLiteral("SELECT hasta_kodu FROM randevu")).toString(),
                 QStringLiteral("2"));
    }

    void sicildenFarkliAd_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<Cevap>("cevap");
        for (const QString &islem : {QStringLiteral("randevu"), QStringLiteral("bekleyen")}) {
            // Each save is run with Yes and with Cancel to the different-name question.
            QTest::newRow(qPrintable(islem + QStringLiteral(" Evet"))) << islem << Cevap::Evet;
            QTest::newRow(qPrintable(islem + QStringLiteral(" İptal"))) << islem << Cevap::Iptal;
        }
    }
    void sicildenFarkliAd()
    {
        // Names typed in another case than in the register are different names; nothing is
        // saved until the user saves again.
        QFETCH(QString, islem);
        QFETCH(Cevap, cevap);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        m->cevapla(cevap);
        // Lowercase "ali" against the registered "Ali", with no second name typed.
        HizliGirisPaneli pn = panel(QStringLiteral("100"), QStringLiteral("ali"));
        pn.adi2.clear();
        QVERIFY(!kaydet(islem, pn));
        QCOMPARE(m->metinler(), QStringList{kAdFarkli});
        QCOMPARE(m->kayitlar().first().dugmeler, common::Dugmeler::EvetHayirIptal);
        QCOMPARE(sayi(islem), 0);
        // Yes copies the register's names into the panel, including the second name "Can". Cancel
        // leaves what was typed.
        QCOMPARE(pn.adi, cevap == Cevap::Evet ? QStringLiteral("Ali") : QStringLiteral("ali"));
        QCOMPARE(pn.adi2, cevap == Cevap::Evet ? QStringLiteral("Can") : QString());
        if (cevap == Cevap::Evet) {
            // After Yes the names now match, so the repeated save asks nothing and writes one row.
            QVERIFY(kaydet(islem, pn));
            QCOMPARE(sayi(islem), 1);
        }
    }

    void bekleyenKayitliHastaIster_data()
    {
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<bool>("kartVar");
        QTest::addColumn<int>("mesajSayisi");
        QTest::addColumn<bool>("kartAcildi");
        // A waiting entry always needs a registered patient. No stops at the question. Yes without
        // a card window adds a second message. Yes with one opens the card.
        QTest::newRow("Hayır") << QList<Cevap>{Cevap::Hayir} << true << 1 << false;
        QTest::newRow("Evet, sicil ekranı yok") << QList<Cevap>{Cevap::Evet} << false << 2 << false;
        QTest::newRow("Evet, sicil ekranı var") << QList<Cevap>{Cevap::Evet} << true << 1 << true;
    }
    void bekleyenKayitliHastaIster()
    {
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(bool, kartVar);
        QFETCH(int, mesajSayisi);
        QFETCH(bool, kartAcildi);
        bool acildi = false;
        if (kartVar) {
            OnBuroPencereleri pen;
            pen.sicilKartiYeniHasta = [&](const data::Hasta &h) {
                // True only when the card receives the typed name with an empty code. No number is
                // proposed here, unlike for an appointment.
                acildi = h.hastaKodu.isEmpty() && h.adi == QLatin1String("Ali");
            };
            g->setPencereler(pen);
        }
        for (Cevap c : cevaplar)
            m->cevapla(c);
        HizliGirisPaneli pn = panel(QString());
        // The waiting-list save fails in all three rows, and nothing is written to either table.
        QVERIFY(!g->bekleyeneKaydet(pn));
        QCOMPARE(m->metinler().first(), kKayitsiz);
        QCOMPARE(m->metinler().size(), mesajSayisi);
        QCOMPARE(acildi, kartAcildi);
        QCOMPARE(sayi(QStringLiteral("bekleyen")) + sayi(QStringLiteral("hastasicil")), 0);
    }

    void randevudanBekleyene()
    {
        // The appointment loaded into the panel turns into an arrival and a new waiting entry.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        test::Ziyaret z;
        z.saat = QTime(8, 0);
        // Two identical appointments at 08:00. The first one is never loaded and serves as the
        // control.
        const int ilk = test::ziyaretEkle(db(), QStringLiteral("randevu"), z);
        const int rid = test::ziyaretEkle(db(), QStringLiteral("randevu"), z);
        HizliGirisPaneli pn = panel();
        // Loading the appointment puts the panel into the changing-appointment state and remembers
        // its id.
        g->randevuyuTut(pn, rid);
        QCOMPARE(pn.durum(), HizliGirisPaneli::Durum::RandevuDegisiyor);
        // The waiting entry takes the panel's time, not the appointment's 08:00.
        pn.rSaati = QStringLiteral("09:40");
        QVERIFY(g->bekleyeneKaydet(pn));
        QCOMPARE(m->metinler(), QStringList());
        QCOMPARE(pn.durum(), HizliGirisPaneli::Durum::YeniKayit);

        auto depo = PanoDeposu::okumaIcin(db());
        const auto randevular = depo.randevular({kGun, {}});
        QCOMPARE(randevular.size(), 1);
        // The loaded appointment, now marked with kGeldi, no longer appears in the day's list.
        // Only the untouched first one does.
        QCOMPARE(randevular.first().rid, ilk);
        QCOMPARE(
            deger(QStringLiteral("SELECT muayenekodu FROM randevu WHERE rid = :d"), rid).toInt(),
            durum::kGeldi);
        const auto bekleyenler = depo.bekleyenler({kGun, {}});
        QCOMPARE(bekleyenler.size(), 1);
        QCOMPARE(bekleyenler.first().saat, QTime(9, 40));
        QCOMPARE(bekleyenler.first().hastaKodu, QStringLiteral("100"));
        // The new waiting entry starts without an examination code.
        QVERIFY(!bekleyenler.first().muayeneKodu);
    }

    void gelisVeBekleyenBirlikteYazilir()
    {
        // The waiting entry cannot be stored (a doctor's name longer than the list's column):
        // the appointment does not turn into an arrival either, and the engine's text is shown.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        const int rid = test::ziyaretEkle(db(), QStringLiteral("randevu"), {});
        HizliGirisPaneli pn = panel(QStringLiteral("100"), QStringLiteral("Ali"));
        pn.doktor = QString(41, QLatin1Char('D'));
        g->randevuyuTut(pn, rid);
        QVERIFY(!g->bekleyeneKaydet(pn));
        QCOMPARE(m->metinler().size(), 1);
        // A database failure is shown with the error icon as a single message.
        QCOMPARE(m->kayitlar().first().simge, common::Simge::Hata);
        QVERIFY(m->sonMetin().startsWith(QStringLiteral("Veritabanı işlemi yapılamadı")));
        // The arrival mark was not kept, so marking the arrival and adding the waiting entry
        // succeed or fail together.
        QVERIFY(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).isNull());
        QCOMPARE(sayi(QStringLiteral("bekleyen")), 0);
        // The panel still holds the loaded appointment, so the save can be repeated.
        QCOMPARE(pn.randevuNo, QString::number(rid));
    }

    // A registered first name longer than the visit's copy of it is cut to fit, not refused.
    void uzunAdKisaltilir()
    {
        // Sixteen characters. The visit's copy keeps the first 15.
        const QString uzunAd = QStringLiteral("Ayşegülnurcemile");
        test::hastaEkle(db(), QStringLiteral("100"), uzunAd, QStringLiteral("Veli"));
        HizliGirisPaneli pn = panel(QStringLiteral("100"), uzunAd);
        QVERIFY(g->randevuyaKaydet(pn));
        QCOMPARE(deger(QStringLiteral("SELECT hastaadi FROM randevu")).toString(), uzunAd.left(15));
    }

    void gizliNumaraYerindeDuzeltir_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::newRow("randevu değişir") << "randevu";
        QTest::newRow("bekleyen değişir") << "bekleyen";
    }
    // Loading an entry stores its id in the panel. Saving then updates that row instead of
    // inserting a new one, and adds nothing to the other table.
    void gizliNumaraYerindeDuzeltir()
    {
        QFETCH(QString, tablo);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        const int rid = test::ziyaretEkle(db(), tablo, {});
        HizliGirisPaneli pn = panel();
        if (tablo == QLatin1String("randevu"))
            g->randevuyuTut(pn, rid);
        else
            g->bekleyeniTut(pn, rid);
        pn.sikayet = QStringLiteral("Kulak ağrısı");
        pn.rTarihi = QStringLiteral("06.03.2024");
        QVERIFY(kaydet(tablo, pn));
        QCOMPARE(sayi(tablo), 1);
        // The changed complaint and the changed date, 06.03.2024, are both written to the same
        // row.
        QCOMPARE(deger(QStringLiteral("SELECT sikayeti FROM %1 WHERE rid = :d").arg(tablo), rid)
                     .toString(),
                 QStringLiteral("Kulak ağrısı"));
        QCOMPARE(data::tarihdegeri::gunOku(
                     deger(QStringLiteral("SELECT randevutarihi FROM %1").arg(tablo))),
                 QDate(2024, 3, 6));
        QCOMPARE(sayi(QStringLiteral("randevu")) + sayi(QStringLiteral("bekleyen")), 1);
    }

    void baskaSatirYuklenirseYeniBekleyen()
    {
        // "Bilgileri Değiştir" on one waiting entry, then "Randevuya Geldi" on an appointment:
        // "Bekleyene Kaydet" appends a new entry and leaves the first one alone.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        const int bekleyen = test::ziyaretEkle(db(), QStringLiteral("bekleyen"), {});
        const int randevu = test::ziyaretEkle(db(), QStringLiteral("randevu"), {});
        HizliGirisPaneli pn = panel();
        g->bekleyeniTut(pn, bekleyen);
        // Loading an appointment clears the waiting entry loaded before it, so the save below has
        // no waiting row to update.
        g->randevuyuTut(pn, randevu);
        QCOMPARE(pn.bekleyenNo, QString());
        pn.sikayet = QStringLiteral("Yeni şikayet");
        QVERIFY(g->bekleyeneKaydet(pn));
        QCOMPARE(sayi(QStringLiteral("bekleyen")), 2);
        // The first entry keeps the helper's default complaint "Ateş".
        QCOMPARE(deger(QStringLiteral("SELECT sikayeti FROM bekleyen WHERE rid = :d"), bekleyen)
                     .toString(),
                 QStringLiteral("Ateş"));
    }

    void baskaYerdeDegisenKayitEzilmez_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("degisiklik");
        // Each row names the save to run, the table whose row is loaded, and the change another
        // connection makes after loading: closing, deleting or editing the row.
        QTest::newRow("gelen randevu başka yerde kapandı")
            << "bekleyen"
            << "randevu"
            << "UPDATE randevu SET muayenekodu = 999999";
        QTest::newRow("gelen randevu başka yerde silindi") << "bekleyen"
                                                           << "randevu"
                                                           << "DELETE FROM randevu";
        QTest::newRow("bekleyen başka yerde düzeltildi")
            << "bekleyen"
            << "bekleyen"
            << "UPDATE bekleyen SET sikayeti = 'Kusma'";
        QTest::newRow("randevu başka yerde düzeltildi") << "randevu"
                                                        << "randevu"
                                                        << "UPDATE randevu SET randevusaati = NULL";
        QTest::newRow("randevu başka yerde silindi") << "randevu"
                                                     << "randevu"
                                                     << "DELETE FROM randevu";
    }
    void baskaYerdeDegisenKayitEzilmez()
    {
        QFETCH(QString, islem);
        QFETCH(QString, tablo);
        QFETCH(QString, degisiklik);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        const int rid = test::ziyaretEkle(db(), tablo, {});
        HizliGirisPaneli pn = panel();
        if (tablo == QLatin1String("randevu"))
            g->randevuyuTut(pn, rid);
        else
            g->bekleyeniTut(pn, rid);
        // The change comes over a second connection after the row was loaded into the panel.
        QSqlQuery baska(p->ikinciBaglanti(QStringLiteral("ikinci-masa")));
        QVERIFY(baska.exec(degisiklik));

        pn.sikayet = QStringLiteral("Karın ağrısı");
        // The save is refused with one message that says the record was changed elsewhere.
        QVERIFY(!kaydet(islem, pn));
        QCOMPARE(m->metinler().size(), 1);
        QVERIFY(m->sonMetin().contains(QStringLiteral("başka bir yerde")));
        // Nothing of the save stayed: no entry, no half-written arrival.
        QCOMPARE(sayi(QStringLiteral("bekleyen")), tablo == QLatin1String("bekleyen") ? 1 : 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM %1 WHERE sikayeti = 'Karın ağrısı'")
                           .arg(tablo))
                     .toInt(),
                 0);
        // No row anywhere carries the arrival code, so a refused arrival leaves nothing half done.
        QVERIFY(deger(QStringLiteral("SELECT count(*) FROM randevu WHERE muayenekodu = :d"),
                      durum::kGeldi)
                    .toInt() == 0);
        QCOMPARE(pn.kisino, QStringLiteral("100")); // the panel keeps what was typed
        // ... so the message does not say the record's current state is on the screen.
        QVERIFY2(!m->sonMetin().contains(QStringLiteral("gösteriliyor")),
                 qPrintable(m->sonMetin()));
    }

    void getir_data()
    {
        QTest::addColumn<QString>("kisino");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("soyadi");
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<QString>("beklenenNo");
        QTest::addColumn<QStringList>("mesajlar");
        // The register below holds 5 İsmail Işık, 6 İsmet Işıl, and 7 and 8 both Ali Veli. Rows
        // fetch by number, by name prefixes, or end in questions.
        QTest::newRow("protokol no") << "6"
                                     << ""
                                     << "" << QList<Cevap>{} << "6" << QStringList{};
        // An unknown number leads to an offer to search the list. Yes with no list window shows
        // the missing-list message, and the typed number stays.
        QTest::newRow("bulunmayan no, listeden ara")
            << "77"
            << ""
            << "" << QList<Cevap>{Cevap::Evet} << "77"
            << QStringList{"Bu kodla kayıtlı protokol bulunamadı! Listeden aramak istermisiniz?",
                           HizliGiris::protokolListesiYokMesaji()};
        // Outer spaces and leading zeros are dropped when fetching, so "6 " and " 06" both load
        // patient 6 and put "6" in the box.
        QTest::newRow("protokol no, sonunda boşluk")
            << "6 "
            << ""
            << "" << QList<Cevap>{} << "6" << QStringList{};
        QTest::newRow("protokol no, başta sıfır") << " 06"
                                                  << ""
                                                  << "" << QList<Cevap>{} << "6" << QStringList{};
        // A number that is not all digits is refused even when names are typed. The box keeps the
        // text as typed, and the message quotes it trimmed, as in "6 7".
        QTest::newRow("protokol no, harfli")
            << "6a"
            << "Ali"
            << "Veli" << QList<Cevap>{} << "6a"
            << QStringList{"Protokol numarası yalnız rakamlardan oluşabilir! 6a kullanılamaz."};
        QTest::newRow("protokol no, arada boşluk")
            << " 6 7"
            << ""
            << "" << QList<Cevap>{} << " 6 7"
            << QStringList{"Protokol numarası yalnız rakamlardan oluşabilir! 6 7 kullanılamaz."};
        // A first name alone is refused: at least one letter of the last name is required.
        QTest::newRow("soyadsız ad")
            << ""
            << "Ali"
            << "" << QList<Cevap>{} << ""
            << QStringList{"En azından soyadının bir harfini girmelisiniz!"};
        // "is" and "ış" match both 5 and 6, and the first match in register order, 5, is loaded.
        QTest::newRow("ad başları, kayıt sırasında ilk")
            << ""
            << "is"
            << "ış" << QList<Cevap>{} << "5" << QStringList{};
        // Uppercase prefixes are folded the Turkish way: "İ" to "i" and "I" to "ı". So "İSM" and
        // "IŞIL" reach İsmet Işıl.
        QTest::newRow("büyük harfle yazılmış başlar")
            << ""
            << "İSM"
            << "IŞIL" << QList<Cevap>{} << "6" << QStringList{};
        QTest::newRow("no ve başka hastanın adları")
            << "8"
            << ""
            << "" << QList<Cevap>{} << "7" << QStringList{};
        // A dotless "I" folds to "ı" and cannot match "İsmail" or "İsmet". Cancel on the open
        // question then leads to the list question, answered No.
        QTest::newRow("Türkçe olmayan I bulunmaz")
            << ""
            << "ISM"
            << "ış" << QList<Cevap>{Cevap::Iptal, Cevap::Hayir} << ""
            << QStringList{"Bu ad ve soyadla kayıt bulunamadı! Açmak istermisiniz?",
                           "Listeden aramak istermisiniz?"};
        // Yes to open a new record with no card window shows the missing-card message.
        QTest::newRow("bulunmayan ad, açılsın")
            << ""
            << "Zeki"
            << "Ak" << QList<Cevap>{Cevap::Evet} << ""
            << QStringList{"Bu ad ve soyadla kayıt bulunamadı! Açmak istermisiniz?",
                           HizliGiris::sicilKartiYokMesaji()};
    }
    void getir()
    {
        QFETCH(QString, kisino);
        QFETCH(QString, adi);
        QFETCH(QString, soyadi);
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(QString, beklenenNo);
        QFETCH(QStringList, mesajlar);
        test::hastaEkle(db(), QStringLiteral("5"), QStringLiteral("İsmail"),
                        QStringLiteral("Işık"));
        // Patient 6 gets a home phone and a leap-day birth date, so the fetched values can be told
        // apart from the helper's defaults.
        test::hastaEkle(db(), QStringLiteral("6"), QStringLiteral("İsmet"), QStringLiteral("Işıl"),
                        QStringLiteral("(212) 000 11 22"), QDate(2020, 2, 29));
        test::hastaEkle(db(), QStringLiteral("7"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        test::hastaEkle(db(), QStringLiteral("8"), QStringLiteral("Ali"), QStringLiteral("Veli"));
        for (Cevap c : cevaplar)
            m->cevapla(c);
        HizliGirisPaneli pn;
        pn.kisino = kisino;
        pn.adi = adi;
        pn.soyadi = soyadi;
        g->getir(pn);
        QCOMPARE(m->metinler(), mesajlar);
        QCOMPARE(pn.kisino, beklenenNo);
        if (beklenenNo == QLatin1String("6")) {
            QCOMPARE(pn.adi, QStringLiteral("İsmet"));
            QCOMPARE(pn.soyadi, QStringLiteral("Işıl"));
            // The second name and work phone come from the helper's defaults, since this call does
            // not pass them.
            QCOMPARE(pn.adi2, QStringLiteral("Can"));
            QCOMPARE(pn.evTel, QStringLiteral("(212) 000 11 22"));
            QCOMPARE(pn.isTel, QStringLiteral("(216) 444 00 11"));
            // The birth date is shown as day.month.year.
            QCOMPARE(pn.dogumTarihi, QStringLiteral("29.02.2020"));
        }
    }

    void listedenGetir()
    {
        int listeAcildi = 0, yeniProtokol = 0;
        OnBuroPencereleri pen;
        pen.protokolListesi = [&] { ++listeAcildi; };
        pen.yeniProtokolGirisi = [&] { ++yeniProtokol; };
        g->setPencereler(pen);
        HizliGirisPaneli pn;

        // An empty register offers a new patient instead.
        m->cevapla(Cevap::Evet);
        g->listedenGetir(pn);
        QCOMPARE(m->metinler(), QStringList{"Protokol kaydı mevcut değil! Açmak istermisiniz?"});
        QCOMPARE(yeniProtokol, 1);
        QCOMPARE(listeAcildi, 0);

        test::hastaEkle(db(), QStringLiteral("5"), QStringLiteral("İsmail"),
                        QStringLiteral("Işık"));
        m->temizle();
        g->listedenGetir(pn);
        QCOMPARE(listeAcildi, 1);
        // Once a patient exists, the list opens without a question and the session records the
        // appointment panel as its caller.
        QVERIFY(oturum->sicrapCagiran == common::Cagiran::Randevu);
        QCOMPARE(m->metinler(), QStringList());

        // An appointment held for an examination is let go only on Yes.
        g->randevuDuzenlemesiBasladi(3);
        m->cevapla(Cevap::Hayir);
        g->listedenGetir(pn);
        QCOMPARE(listeAcildi, 1);
        QVERIFY(g->randevuDuzenleniyor());
        m->cevapla(Cevap::Evet);
        g->listedenGetir(pn);
        QCOMPARE(listeAcildi, 2);
        QVERIFY(!g->randevuDuzenleniyor());
        QCOMPARE(m->metinler(), (QStringList{"Yapılan değişiklik kayıt yapılmadan çıkılsınmı?",
                                             "Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"}));
    }

    void yeniVeVazgec()
    {
        int listeAcildi = 0;
        OnBuroPencereleri pen;
        pen.protokolListesi = [&] { ++listeAcildi; };
        g->setPencereler(pen);
        HizliGirisPaneli pn = panel();
        pn.randevuNo = QStringLiteral("12");
        // "Yeni" with no appointment held clears the number and the loaded appointment, but keeps
        // the doctor for the next entry.
        g->yeni(pn);
        QCOMPARE(pn.kisino, QString());
        QCOMPARE(pn.randevuNo, QString());
        QCOMPARE(pn.doktor, QStringLiteral("Cem Er"));

        // With an appointment held: "Yeni" asks, "Vazgeç" lets it go and shows the list.
        pn = panel();
        g->randevuDuzenlemesiBasladi(3);
        m->cevapla(Cevap::Hayir);
        // No to the discard question leaves the panel as it was.
        g->yeni(pn);
        QCOMPARE(pn.kisino, QStringLiteral("100"));
        // "Vazgeç" asks nothing. It clears the panel, releases the appointment and opens the list,
        // so there is only one message in all.
        g->vazgec(pn);
        QCOMPARE(pn.kisino, QString());
        QVERIFY(!g->randevuDuzenleniyor());
        QCOMPARE(listeAcildi, 1);
        QCOMPARE(m->metinler(), QStringList{"Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"});
    }

    void bak()
    {
        QDate istenen;
        HizliGirisPaneli pn;
        // An all-mask date is refused with a message before any list is asked for.
        pn.rTarihi = QStringLiteral("__.__.____");
        g->bak(pn);
        QCOMPARE(m->sonMetin(), QStringLiteral("Sorgu için Randevu Tarihi Girmelisiniz!"));
        // The short date is normalized into the box as "05.03.2024" even though no list window
        // exists yet.
        pn.rTarihi = QStringLiteral("5_.3_.24__");
        g->bak(pn);
        QCOMPARE(m->sonMetin(), HizliGiris::randevuListesiYokMesaji());
        QCOMPARE(pn.rTarihi, QStringLiteral("05.03.2024"));
        OnBuroPencereleri pen;
        pen.randevuListesi = [&](QDate t) { istenen = t; };
        g->setPencereler(pen);
        // With a window hooked up, the list is asked for kGun and no further message is added, so
        // the count stays at 2.
        g->bak(pn);
        QCOMPARE(istenen, kGun);
        QCOMPARE(m->metinler().size(), 2);
    }
};

int main(int argc, char **argv)
{
    // QtTest and the SQL module need an application object. One instance serves every engine's
    // run.
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    // The same test class runs once per engine. The exit codes are ORed together, so a failure on
    // any engine makes the result nonzero.
    for (data::Motor motor : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(motor)));
        HizliGirisTesti t(motor);
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_hizligiris.moc"
