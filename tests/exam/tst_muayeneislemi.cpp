// The examination rules on both engines: the age stored with a new examination, the save that
// links the appointment and removes the waiting entry in one transaction, what Kaydet refuses
// or leaves alone, correcting and deleting from the history, its order, and Getir.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "exam/muayenedeposu.h"
#include "exam/muayeneislemi.h"
#include "testdestek.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::exam;
using common::Cevap;
using Tur = data::Bildirici::Tur;

namespace {
// The day most cases examine on; for the seeded patient born 10.03.2020 it gives an age of 36
// months and 5 days.
const QDate kGun(2023, 3, 15);
}

// Runs every case against the one engine given at construction. main builds one object per engine,
// so each slot runs once per engine and, through init, once per data row.
class MuayeneIslemiTesti : public QObject {
    Q_OBJECT
public:
    explicit MuayeneIslemiTesti(data::Motor motor) : m_motor(motor) {}

private:
    data::Motor m_motor;
    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    // Notifier whose degisti signal carries the Tur of each table a save wrote; the spies in the
    // cases read that first argument.
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    std::unique_ptr<MuayeneIslemi> islem;

    QSqlDatabase db() const { return p->ana(); }
    int say(const QString &tablo)
    {
        // Counts the rows of `tablo` on the main connection; the name is pasted into the SQL text,
        // so callers pass only literal table names.
        return test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).toInt();
    }
    QVariant deger(const QString &sql, const QVariant &d = {})
    {
        return test::tekDeger(db(), sql, d);
    }
    // A new examination for the patient, on the working day `gun`.
    void basla(const QString &kod, QDate gun = kGun)
    {
        // The patient is looked up before Başla so the examination is opened for `kod`. A failing
        // QVERIFY here returns only from this helper, so the calling test goes on and its own
        // checks then fail too.
        QVERIFY(sicil->bul(kod));
        // The working day fixes the examination date and with it the age; only the date matters to
        // the age checks.
        islem->setCalismaTarihi(QDateTime(gun, QTime(10, 0)));
        QVERIFY(islem->basla());
    }
    void yaz(const std::function<void(MuayeneGirdisi &)> &degistir)
    {
        // Edits reach the operation only through duzenlendi, the way a form would send them: take
        // the current input, change it, hand it back. This is also what makes degisti report a
        // pending change.
        MuayeneGirdisi g = islem->girdi();
        degistir(g);
        islem->duzenlendi(g);
    }

private slots:
    void init()
    {
        // Every object is built again before each function and each data row, so a row written by
        // one case is not seen by the next.
        p = std::make_unique<test::TestPratigi>(m_motor);
        // Patient 100, born 10.03.2020, is the default patient; kGun falls five days after the
        // third birthday.
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        {}, QDate(2020, 3, 10));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        // The user's first and last name joined by a space is what the cases expect to find in the
        // doktoru column.
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        oturum->kullaniciAyarla(k);
        sicil = std::make_unique<data::SicilImleci>(db());
        // The session is handed a raw pointer to the cursor, so the cursor must outlive every use
        // the operation makes of the session.
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();
        islem = std::make_unique<MuayeneIslemi>(db(), *oturum, *m, *bildirici);
    }
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        // Released in dependency order: the operation first, then the cursor, then p, which
        // supplies the connection through ana().
        islem.reset();
        sicil.reset();
        p.reset();
    }

    void baslaYasiYazar_data()
    {
        QTest::addColumn<QDate>("dogum");
        QTest::addColumn<QDate>("muayene");
        QTest::addColumn<QVariant>("yas");
        QTest::addColumn<QString>("yilAyGun");
        // 10.03.2020 to 15.03.2023 is 36 whole months and 5 days; the stored age puts months
        // before the decimal point and days after it.
        QTest::newRow("doğum ayı geçmemiş")
            << QDate(2020, 3, 10) << kGun << QVariant(36.05) << "2,12,5";
        // The 15th is short of the 20th, so a month is borrowed. February 2023 has 28 days: 15 +
        // 28 - 20 = 23 days, with 35 whole months.
        QTest::newRow("gün ödünç") << QDate(2020, 3, 20) << kGun << QVariant(35.23) << "2,11,23";
        // Here the borrowed month is December with 31 days: 20.11.2021 to 15.01.2023 is 13 months
        // and 15 + 31 - 20 = 26 days.
        QTest::newRow("ocakta aralık ödünç")
            << QDate(2021, 11, 20) << QDate(2023, 1, 15) << QVariant(13.26) << "1,1,26";
        // April lends 30 days: 25 months and 15 + 30 - 20 = 25 days, shown as 2,1,25.
        QTest::newRow("doğum ayı geçmiş")
            << QDate(2021, 3, 20) << QDate(2023, 5, 15) << QVariant(25.25) << "2,1,25";
        // Without a birth date the age column stays NULL and the year-month-day text is empty.
        QTest::newRow("doğum tarihi yok") << QDate() << kGun << QVariant() << "";
    }
    void baslaYasiYazar()
    {
        // Kaydet right after Başla stores the date, the protocol number, the age and the
        // user's name with empty clinical fields.
        QFETCH(QDate, dogum);
        QFETCH(QDate, muayene);
        QFETCH(QVariant, yas);
        QFETCH(QString, yilAyGun);
        // Patient 200 carries this row's birth date while patient 100 stays the same in every row.
        test::hastaEkle(db(), QStringLiteral("200"), QStringLiteral("Can"), QStringLiteral("Er"),
                        {}, dogum);
        basla(QStringLiteral("200"), muayene);
        // The year-month-day text is already computed by Başla, before anything is saved.
        QCOMPARE(islem->girdi().yilAyGun, yilAyGun);
        QCOMPARE(islem->baslik().dogumBilgisi, QStringLiteral("//"));
        // Saving an untouched new examination succeeds and shows no message at all.
        QVERIFY(islem->kaydet());
        QCOMPARE(m->metinler(), QStringList());
        // The column order fixes the indexes read below.
        data::Sorgu s(db(), QStringLiteral("SELECT yas, hastakodu, tarih, doktoru, sikayetbulgu, "
                                           "randevuno FROM muayene"));
        s.calistir(QStringLiteral("test"));
        QVERIFY(s.sonraki());
        // The no-birth-date row must read back NULL. Otherwise QCOMPARE on doubles compares
        // fuzzily, so 36.05 matches whatever numeric type either engine returns.
        if (yas.isNull())
            QVERIFY(s.deger(0).isNull());
        else
            QCOMPARE(s.deger(0).toDouble(), yas.toDouble());
        QCOMPARE(s.deger(1).toString(), QStringLiteral("200"));
        QCOMPARE(data::tarihdegeri::oku(s.deger(2)).date(), muayene);
        QCOMPARE(s.deger(3).toString(), QStringLiteral("Ayşe Kaya"));
        QVERIFY(s.deger(4).isNull());
        QVERIFY(s.deger(5).isNull());
        // After a successful save the operation is back in browsing and the history already lists
        // the new row.
        QCOMPARE(islem->durum(), MuayeneIslemi::Durum::Gezinme);
        QCOMPARE(islem->gecmis()->rowCount(), 1);
    }

    void kaydetHepsiniBirlikteYazar()
    {
        // One appointment and one waiting entry with default fields; both are bound to the new
        // examination before it is saved.
        const int rid = test::ziyaretEkle(db(), QStringLiteral("randevu"), {});
        test::Ziyaret z;
        z.durum = 787878787;
        const int bid = test::ziyaretEkle(db(), QStringLiteral("bekleyen"), z);
        basla(QStringLiteral("100"));
        islem->randevuBagla(rid, std::nullopt);
        islem->bekleyenBagla(bid);
        yaz([](MuayeneGirdisi &g) { g.sikayetbulgu = QStringLiteral("Öksürük"); });

        // The waiting entry cannot be deleted: nothing of the save is stored, and the typed
        // examination stays pending.
        const QString engel =
            m_motor == data::Motor::SQLite
                ? QStringLiteral("CREATE TRIGGER engel BEFORE DELETE ON bekleyen BEGIN SELECT "
                                 "RAISE(ABORT, 'silme engellendi'); END")
                : QStringLiteral("CREATE TRIGGER engel BEFORE DELETE ON bekleyen FOR EACH ROW "
                                 "EXECUTE FUNCTION engelle()");
        // A PostgreSQL trigger has to call a function, so the raising function is created first.
        // SQLite raises inside the trigger body itself.
        if (m_motor == data::Motor::PostgreSQL)
            data::calistir(db(),
                           QStringLiteral("CREATE FUNCTION engelle() RETURNS trigger AS $$ "
                                          "BEGIN RAISE EXCEPTION 'silme engellendi'; END $$ "
                                          "LANGUAGE plpgsql"),
                           QStringLiteral("test"));
        data::calistir(db(), engel, QStringLiteral("test"));
        // The spy starts after the trigger set-up, so it counts only the notices sent by the two
        // saves below.
        QSignalSpy bildirimler(bildirici.get(), &data::Bildirici::degisti);
        // The insert, the appointment link and the delete share one transaction, so the refused
        // delete also undoes the first two, as the counts below show.
        QVERIFY(!islem->kaydet());
        QCOMPARE(m->metinler().size(), 1);
        QVERIFY(m->sonMetin().contains(QStringLiteral("silme engellendi")));
        QCOMPARE(say(QStringLiteral("muayene")), 0);
        QVERIFY(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).isNull());
        QCOMPARE(say(QStringLiteral("bekleyen")), 1);
        // The input is still marked changed, so the same Kaydet can be repeated later without
        // retyping.
        QVERIFY(islem->degisti());
        // No notice goes out for a save that did not commit.
        QCOMPARE(bildirimler.size(), 0);

        // Once it can, one save stores the examination, links the appointment to it and
        // deletes the waiting entry.
        data::calistir(
            db(),
            QStringLiteral("DROP TRIGGER engel") +
                (m_motor == data::Motor::SQLite ? QString() : QStringLiteral(" ON bekleyen")),
            QStringLiteral("test"));
        // With the trigger gone (PostgreSQL's DROP TRIGGER needs the table name, SQLite's does
        // not), the same pending input saves.
        QVERIFY(islem->kaydet());
        const int mid = deger(QStringLiteral("SELECT mid FROM muayene")).toInt();
        // The link runs both ways: the appointment gets the new mid, and the examination keeps the
        // appointment id.
        QCOMPARE(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).toInt(), mid);
        QCOMPARE(deger(QStringLiteral("SELECT randevuno FROM muayene")).toInt(), rid);
        QCOMPARE(deger(QStringLiteral("SELECT sikayetbulgu FROM muayene")).toString(),
                 QStringLiteral("Öksürük"));
        QCOMPARE(say(QStringLiteral("bekleyen")), 0);
        // The bound waiting number is cleared once its row has been deleted.
        QCOMPARE(islem->bekleyenNo(), std::nullopt);
        // One notice per table written, in this order: examination, appointment, waiting list.
        QList<Tur> turler;
        for (const auto &b : bildirimler)
            turler << b.at(0).value<Tur>();
        QCOMPARE(turler, (QList<Tur>{Tur::Muayene, Tur::Randevu, Tur::Bekleyen}));
    }

    void baskaYerdeDegisenRandevuBaglanmaz()
    {
        const int rid = test::ziyaretEkle(db(), QStringLiteral("randevu"), {});
        basla(QStringLiteral("100"));
        islem->randevuBagla(rid, std::nullopt);
        // Meanwhile the front desk closed the appointment by hand.
        data::Sorgu(db(), QStringLiteral("UPDATE randevu SET muayenekodu = 999999"))
            .calistir(QStringLiteral("test"));
        // The save still succeeds and the examination is stored. Only the link is skipped, leaving
        // 999999 in place, and a single message reports it.
        QVERIFY(islem->kaydet());
        QCOMPARE(say(QStringLiteral("muayene")), 1);
        QCOMPARE(deger(QStringLiteral("SELECT muayenekodu FROM randevu")).toInt(), 999999);
        QCOMPARE(m->metinler().size(), 1);
        QVERIFY(m->sonMetin().contains(QStringLiteral("bağlanmadı")));
    }

    void degisiklikYokkenKaydetDokunmaz()
    {
        // A waiting-list patient whose examination is dropped keeps the waiting entry; Kaydet
        // without a change deletes nothing either.
        const int bid = test::ziyaretEkle(db(), QStringLiteral("bekleyen"), {});
        basla(QStringLiteral("100"));
        islem->bekleyenBagla(bid);
        islem->vazgec();
        QVERIFY(!islem->satirVar());
        QCOMPARE(islem->bekleyenNo(), std::optional<int>(bid));
        // With nothing open, Kaydet still returns true, and it writes, deletes and shows nothing.
        QVERIFY(islem->kaydet());
        QCOMPARE(say(QStringLiteral("bekleyen")), 1);
        QCOMPARE(say(QStringLiteral("muayene")), 0);
        QCOMPARE(m->metinler(), QStringList());
    }

    void tarihsizMuayeneAtilmaz_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("mesaj");
        // An empty date has its own message. A half-filled mask and a date that does not exist, 31
        // February, both quote the text exactly as typed.
        QTest::newRow("boş") << ""
                             << "Muayenenin tarih ve saatini girmelisiniz!";
        QTest::newRow("yarım") << "15.03.20__-__:__"
                               << "\"15.03.20__-__:__\" tarih girişiniz uygun değil!";
        QTest::newRow("olmayan gün") << "31.02.2023-10:00"
                                     << "\"31.02.2023-10:00\" tarih girişiniz uygun değil!";
    }
    void tarihsizMuayeneAtilmaz()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, mesaj);
        basla(QStringLiteral("100"));
        yaz([&](MuayeneGirdisi &g) {
            g.tarih = tarih;
            g.tani = QStringLiteral("Bronşit");
        });
        // The save is refused before anything is written. The typed diagnosis and the changed flag
        // stay, so the date can be fixed and the save retried.
        QVERIFY(!islem->kaydet());
        QCOMPARE(m->metinler(), QStringList{mesaj});
        QCOMPARE(say(QStringLiteral("muayene")), 0);
        QCOMPARE(islem->girdi().tani, QStringLiteral("Bronşit"));
        QVERIFY(islem->degisti());
    }

    void tarihtenCikinYasYenilenir()
    {
        basla(QStringLiteral("100"));
        MuayeneGirdisi g = islem->girdi();
        g.tarih = QStringLiteral("20.03.2023-09:30");
        // Leaving the date field recomputes the age from the new date: 10.03.2020 to 20.03.2023 is
        // 36 months and 10 days. It is shown with a comma as 36,10 and stored as 36.10.
        QVERIFY(islem->tarihtenCikildi(g));
        QCOMPARE(islem->girdi().yas, QStringLiteral("36,10"));
        QCOMPARE(islem->girdi().yilAyGun, QStringLiteral("2,12,10"));
        QVERIFY(islem->kaydet());
        QCOMPARE(deger(QStringLiteral("SELECT yas FROM muayene")).toDouble(), 36.10);
        // The typed dd.MM.yyyy-HH:mm text becomes the stored date and time.
        QCOMPARE(data::tarihdegeri::oku(deger(QStringLiteral("SELECT tarih FROM muayene"))),
                 QDateTime(QDate(2023, 3, 20), QTime(9, 30)));
    }

    void duzeltmeVeBaskaYerdekiDegisiklik()
    {
        // An older examination written by another doctor; its complaint, checked below, reads
        // Öksürük.
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 5), QTime(9, 0)),
                          QStringLiteral("Cem Er"));
        basla(QStringLiteral("100"));
        // "Bu Satırı Düzelt" asks about the new examination; No keeps it.
        m->cevapla(Cevap::Hayir);
        QVERIFY(!islem->satiriDuzelt(true));
        QCOMPARE(islem->durum(), MuayeneIslemi::Durum::Ekleme);
        m->cevapla(Cevap::Evet);
        QVERIFY(islem->satiriDuzelt(true));
        // Both calls asked the same leave-without-saving question, hence the text twice. Evet
        // dropped the new examination and opened the seeded row.
        QCOMPARE(m->metinler(), QStringList(2, "İşlenen bilgiler kayıt edilmeden çıkılsınmı?"));
        QCOMPARE(islem->durum(), MuayeneIslemi::Durum::Duzenleme);
        QCOMPARE(islem->girdi().sikayetbulgu, QStringLiteral("Öksürük"));
        // A loaded row shows its date in the same dd.MM.yyyy-HH:mm form that is typed.
        QCOMPARE(islem->girdi().tarih, QStringLiteral("05.01.2023-09:00"));

        yaz([](MuayeneGirdisi &g) { g.tani = QStringLiteral("Farenjit"); });
        QVERIFY(islem->kaydet());
        QCOMPARE(deger(QStringLiteral("SELECT tani FROM muayene")).toString(),
                 QStringLiteral("Farenjit"));
        // Saving a correction rewrites doktoru to the session user, replacing Cem Er.
        QCOMPARE(deger(QStringLiteral("SELECT doktoru FROM muayene")).toString(),
                 QStringLiteral("Ayşe Kaya"));
        // A correction updates the row in place; no second examination appears.
        QCOMPARE(say(QStringLiteral("muayene")), 1);

        // Someone else corrects the same examination meanwhile: ours is not written over it.
        QVERIFY(islem->satiriDuzelt(true));
        yaz([](MuayeneGirdisi &g) { g.tani = QStringLiteral("Grip"); });
        // A second connection stands for another user, so the main connection finds the row
        // changed underneath it.
        QSqlDatabase ikinci = p->ikinciBaglanti(QStringLiteral("ikinci-muayene"));
        data::Sorgu(ikinci, QStringLiteral("UPDATE muayene SET tani = 'Otit'"))
            .calistir(QStringLiteral("test"));
        m->temizle();
        // The conflicting save still returns true. It reports the conflict, leaves Otit in the
        // table, reloads Otit into the input and returns to browsing.
        QVERIFY(islem->kaydet());
        QCOMPARE(m->metinler().size(), 1);
        QVERIFY(m->sonMetin().contains(QStringLiteral("başka bir yerde değiştirilmiş")));
        QCOMPARE(deger(QStringLiteral("SELECT tani FROM muayene")).toString(),
                 QStringLiteral("Otit"));
        QCOMPARE(islem->girdi().tani, QStringLiteral("Otit"));
        QCOMPARE(islem->durum(), MuayeneIslemi::Durum::Gezinme);
    }

    void duzeltBekleyeniDoktoruylaKaydeder()
    {
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 5), QTime(9, 0)));
        const int bid = test::ziyaretEkle(db(), QStringLiteral("bekleyen"), {});
        basla(QStringLiteral("100"));
        // setGecmisSatiri picks the seeded row while a new examination is pending.
        // satiriDuzelt(false) then saves the pending one without asking, deleting the bound
        // waiting entry, before opening the chosen row.
        islem->bekleyenBagla(bid);
        yaz([](MuayeneGirdisi &g) { g.sikayetbulgu = QStringLiteral("Ateş"); });
        islem->setGecmisSatiri(0);
        QVERIFY(islem->satiriDuzelt(false));
        QCOMPARE(m->metinler(), QStringList());
        // The saved pending examination is found by its complaint and carries the session user as
        // doctor.
        QCOMPARE(deger(QStringLiteral("SELECT doktoru FROM muayene WHERE sikayetbulgu = 'Ateş'"))
                     .toString(),
                 QStringLiteral("Ayşe Kaya"));
        QCOMPARE(say(QStringLiteral("bekleyen")), 0);
        // The row chosen in the list, not the one just stored, is open for correction.
        QCOMPARE(islem->girdi().sikayetbulgu, QStringLiteral("Öksürük"));
        QCOMPARE(islem->durum(), MuayeneIslemi::Durum::Duzenleme);
    }

    void silmeIkiCevapIster_data()
    {
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<bool>("silindi");
        // The second question asks whether to stop, so only Evet then Hayır deletes. Evet twice
        // stops, and Hayır ends it at the first question.
        QTest::newRow("Evet, Hayır") << QList<Cevap>{Cevap::Evet, Cevap::Hayir} << true;
        QTest::newRow("Evet, Evet") << QList<Cevap>{Cevap::Evet, Cevap::Evet} << false;
        QTest::newRow("Hayır") << QList<Cevap>{Cevap::Hayir} << false;
    }
    void silmeIkiCevapIster()
    {
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(bool, silindi);
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(kGun, QTime(9, 0)));
        // mid ties the fee row below to the examination through cari.mkodu.
        const int mid = deger(QStringLiteral("SELECT mid FROM muayene")).toInt();
        // A fee of the examination.
        data::Sorgu(db(), QStringLiteral("INSERT INTO cari (mkodu, borc) VALUES (:m, 150)"))
            .bagla(QStringLiteral(":m"), QString::number(mid))
            .calistir(QStringLiteral("test"));
        QVERIFY(sicil->bul(QStringLiteral("100")));
        // The history is read here because no Başla ran, so the list holds the examination to
        // delete.
        islem->gecmisiYenile();
        for (Cevap c : cevaplar)
            m->cevapla(c);
        islem->satiriSil();
        // The first question names the examination's day as dd.MM.yyyy and carries no icon.
        QCOMPARE(m->metinler().first(),
                 QStringLiteral("Seçili \"15.03.2023\" tarihli kaydı silmek istediğinize "
                                "eminmisiniz?"));
        QCOMPARE(m->kayitlar().first().simge, common::Simge::Yok);
        if (cevaplar.size() > 1)
            QCOMPARE(m->metinler().at(1),
                     QStringLiteral("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! "
                                    "Silme işlemini durdurmak istermisiniz?"));
        // Deleting removes the examination and its history row, but in every row the fee stays in
        // cari.
        QCOMPARE(say(QStringLiteral("muayene")), silindi ? 0 : 1);
        QCOMPARE(islem->gecmis()->rowCount(), silindi ? 0 : 1);
        QCOMPARE(say(QStringLiteral("cari")), 1);
    }

    void gecmisTarihSirasiyla()
    {
        // Inserted out of order, 10, 3 and 20, so the order shown can only come from sorting.
        for (int gun : {10, 3, 20})
            test::muayeneEkle(db(), QStringLiteral("100"),
                              QDateTime(QDate(2023, 1, gun), QTime(9, 0)));
        // Patient 101's examination must not appear in patient 100's history or in its count.
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Can"), QStringLiteral("Er"));
        test::muayeneEkle(db(), QStringLiteral("101"), QDateTime(QDate(2023, 1, 15), QTime(9, 0)));
        QVERIFY(sicil->bul(QStringLiteral("100")));
        const auto gunler = [this] {
            QList<int> l;
            for (const MuayeneKaydi &k : islem->gecmis()->satirlar())
                l << k.tarih.date().day();
            return l;
        };
        islem->gecmisiYenile();
        QCOMPARE(gunler(), (QList<int>{20, 10, 3}));
        // Counts only the three rows of patient 100.
        QCOMPARE(islem->sayiMetni(), QStringLiteral("Muayene Sayısı: 3"));
        // First title click ascending, second descending; a refresh is newest first and
        // keeps the switch.
        islem->basliktanSirala();
        QCOMPARE(gunler(), (QList<int>{3, 10, 20}));
        islem->basliktanSirala();
        QCOMPARE(gunler(), (QList<int>{20, 10, 3}));
        islem->basliktanSirala();
        islem->gecmisiYenile();
        QCOMPARE(gunler(), (QList<int>{20, 10, 3}));
        // After three clicks, as after one, the session's direction flag is true, even though the
        // refresh showed newest first.
        QVERIFY(oturum->muayeneSiraYonu);
        // The tooltip rule: text columns only, and only when not empty.
        QCOMPARE(islem->gecmis()->ipucu(0, MuayeneGecmisi::Sikayet), QStringLiteral("Öksürük"));
        // Yas is not a text column, and Hikayesi is empty in the seeded rows, so neither gives a
        // tooltip.
        QCOMPARE(islem->gecmis()->ipucu(0, MuayeneGecmisi::Yas), QString());
        QCOMPARE(islem->gecmis()->ipucu(0, MuayeneGecmisi::Hikayesi), QString());
    }

    // "Vazgeç" shows the history as Başla read it, unless an examination was written since
    // (here, the notice of another window's save): then it reads it again. A history shown in
    // another order comes back newest first.
    void vazgecGecmisiGosterir()
    {
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 10), QTime(9, 0)));
        test::muayeneEkle(db(), QStringLiteral("100"), QDateTime(QDate(2023, 1, 3), QTime(9, 0)));
        basla(QStringLiteral("100"));
        QCOMPARE(islem->gecmis()->rowCount(), 2);
        QList<data::SorguKaydi> okunan;
        // Every query run during vazgec is recorded, and none may read muayene. This shows that
        // the list shown is the one Başla read.
        data::sorguKaydediciAyarla([&okunan](const data::SorguKaydi &k) { okunan << k; });
        islem->vazgec();
        // The recorder is removed before the checks so later queries are not collected.
        data::sorguKaydediciAyarla({});
        for (const data::SorguKaydi &k : okunan)
            QVERIFY2(!k.sql.contains(QStringLiteral("FROM muayene")), qPrintable(k.sql));
        QCOMPARE(islem->gecmis()->rowCount(), 2);
        QCOMPARE(islem->satirVar(), true);

        basla(QStringLiteral("100"));
        // A second repository on the same connection and notifier writes an examination, as
        // another window would. Its notice is what makes vazgec read the history again, newest
        // first.
        MuayeneDeposu baska(db(), *bildirici);
        MuayeneDeposu::Kayit k;
        k.yeni.hastakodu = QStringLiteral("100");
        k.yeni.tarih = QDateTime(QDate(2023, 2, 1), QTime(11, 0));
        QVERIFY(baska.kaydet(k).yazildi);
        islem->vazgec();
        QCOMPARE(islem->gecmis()->rowCount(), 3);
        QCOMPARE(islem->gecmis()->satirlar().first().tarih.date(), QDate(2023, 2, 1));

        // The list is shown oldest first before vazgec to show that vazgec resets it to newest
        // first.
        islem->basliktanSirala();
        QCOMPARE(islem->gecmis()->satirlar().first().tarih.date(), QDate(2023, 1, 3));
        islem->vazgec();
        QCOMPARE(islem->gecmis()->satirlar().first().tarih.date(), QDate(2023, 2, 1));
    }

    void getir_data()
    {
        QTest::addColumn<QString>("kisino");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("soyadi");
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("mesajlar");
        using S = MuayeneIslemi::GetirSonucu;
        const QString kodYok =
            QStringLiteral("Bu kodla kayıtlı protokol bulunamadı! Listeden aramak istermisiniz?");
        const QString adYok =
            QStringLiteral("Bu ad ve soyadla kayıt bulunamadı! Açmak istermisiniz?");
        const QString liste = QStringLiteral("Listeden aramak istermisiniz?");
        // Patient 102 is Ayşe Yılmaz; 101, Ayten Kurt, shares the first-name prefix Ay.
        QTest::newRow("kodla") << "102"
                               << ""
                               << "" << QList<Cevap>{} << int(S::Basla) << "102" << QStringList{};
        // Surrounding spaces and a leading zero are dropped before the code is looked up.
        QTest::newRow("kod, boşluk ve sıfırla")
            << " 0102 "
            << ""
            << "" << QList<Cevap>{} << int(S::Basla) << "102" << QStringList{};
        // A code containing a letter is refused outright even though the names would match, and
        // the cursor stays on 100.
        QTest::newRow("kod, harfli")
            << "102a"
            << "Ayşe"
            << "Yıl" << QList<Cevap>{} << int(S::Yok) << "100"
            << QStringList{"Protokol numarası yalnız rakamlardan oluşabilir! 102a kullanılamaz."};
        QTest::newRow("kod, arada boşluk")
            << "10 2"
            << ""
            << "" << QList<Cevap>{} << int(S::Yok) << "100"
            << QStringList{"Protokol numarası yalnız rakamlardan oluşabilir! 10 2 kullanılamaz."};
        // Names match by prefix regardless of case: ay fits both Ayşe and Ayten, and yı leaves
        // only Yılmaz.
        QTest::newRow("ad önekleri")
            << ""
            << "ay"
            << "yı" << QList<Cevap>{} << int(S::Basla) << "102" << QStringList{};
        // A first name without any surname letter is refused.
        QTest::newRow("soyadı yok")
            << ""
            << "Ay"
            << "" << QList<Cevap>{} << int(S::Yok) << "100"
            << QStringList{"En azından soyadının bir harfini girmelisiniz!"};
        // An unknown code asks whether to search the list; Evet goes there.
        QTest::newRow("kod yok, listeye")
            << "999"
            << ""
            << "" << QList<Cevap>{Cevap::Evet} << int(S::ProtokolListesi) << "100"
            << QStringList{kodYok};
        // Hayır falls back to the names, which find 102 and start an examination.
        QTest::newRow("kod yok, adla")
            << "999"
            << "Ayşe"
            << "Yıl" << QList<Cevap>{Cevap::Hayir} << int(S::Basla) << "102" << QStringList{kodYok};
        // An unknown name offers to open a registry card; Evet returns SicilKarti.
        QTest::newRow("ad yok, aç") << ""
                                    << "Zeki"
                                    << "Zor" << QList<Cevap>{Cevap::Evet} << int(S::SicilKarti)
                                    << "100" << QStringList{adYok};
        // Iptal on that offer leads to a second question about the list, answered Evet.
        QTest::newRow("ad yok, listeye")
            << ""
            << "Zeki"
            << "Zor" << QList<Cevap>{Cevap::Iptal, Cevap::Evet} << int(S::ProtokolListesi) << "100"
            << QStringList{adYok, liste};
    }
    void getir()
    {
        QFETCH(QString, kisino);
        QFETCH(QString, adi);
        QFETCH(QString, soyadi);
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(int, sonuc);
        QFETCH(QString, hasta);
        QFETCH(QStringList, mesajlar);
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Ayten"),
                        QStringLiteral("Kurt"));
        test::hastaEkle(db(), QStringLiteral("102"), QStringLiteral("Ayşe"),
                        QStringLiteral("Yılmaz"));
        QVERIFY(sicil->bul(QStringLiteral("100")));
        for (Cevap c : cevaplar)
            m->cevapla(c);
        QCOMPARE(int(islem->getir(kisino, adi, soyadi)), sonuc);
        // Only a Basla outcome moves the cursor; every other outcome leaves it on patient 100.
        QCOMPARE(sicil->hastaKodu(), hasta);
        QCOMPARE(m->metinler(), mesajlar);
        // Only the list outcome sets the session's caller to Muayene; every other outcome leaves
        // it at Yok.
        QVERIFY(oturum->sicrapCagiran == (sonuc == int(MuayeneIslemi::GetirSonucu::ProtokolListesi)
                                              ? common::Cagiran::Muayene
                                              : common::Cagiran::Yok));
    }
};

// Runs the whole suite once per engine from testMotorlari, each time on a new test object. Exit
// codes are ORed, so a failure on any engine makes the result non-zero.
int main(int argc, char **argv)
{
    // QSqlDatabase needs an application object to load its drivers; one is made for all engines.
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    for (data::Motor motor : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(motor)));
        MuayeneIslemiTesti t(motor);
        // Each run parses the same command line, so a chosen function or row runs on every engine.
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_muayeneislemi.moc"
