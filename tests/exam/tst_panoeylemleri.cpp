// The board's list actions on both engines: the two-question deletion, closing exactly the
// chosen row by hand, never over someone else's change, the waiting entry put under
// examination, the hand-overs to the examination screen, loading rows into the quick-entry
// panel, and the appointment held while its examination is made.

#include "../frontdesk/onburoverisi.h"
#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/bildirici.h"
#include "data/sicilimleci.h"
#include "frontdesk/panoeylemleri.h"
#include "frontdesk/ziyaretdurumu.h"
#include "testdestek.h"

#include <QtTest>

using namespace pedivo;
using namespace pedivo::frontdesk;
using common::Cevap;

class PanoEylemleriTesti : public QObject {
    Q_OBJECT
public:
    // main passes the engine in, so the same slots run once against each database engine.
    explicit PanoEylemleriTesti(data::Motor motor) : m_motor(motor) {}

private:
    data::Motor m_motor;
    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    std::unique_ptr<data::SicilImleci> sicil;
    std::unique_ptr<HizliGiris> hizli;
    std::unique_ptr<PanoEylemleri> e;
    // Hand-overs collected by the examination-screen callback set in init.
    QList<MuayeneDevri> devirler;

    QSqlDatabase db() const { return p->ana(); }
    // The board filter for 5 March 2024, the default date of test::Ziyaret, so every row the tests
    // add falls inside it.
    const PanoSuzgeci gun{QDate(2024, 3, 5), {}};
    QList<PanoKaydi> randevular() { return PanoDeposu::okumaIcin(db()).randevular(gun); }
    QList<PanoKaydi> bekleyenler() { return PanoDeposu::okumaIcin(db()).bekleyenler(gun); }
    // muayenekodu is the row's state; NULL is the open or waiting state.
    QVariant durum(const QString &tablo, int rid)
    {
        return test::tekDeger(
            db(), QStringLiteral("SELECT muayenekodu FROM %1 WHERE rid = :d").arg(tablo), rid);
    }
    // Defaults to patient code "100", which init registers as Ali Veli.
    int ziyaret(const QString &tablo, const QString &adi, QTime saat, const QString &kod = "100")
    {
        test::Ziyaret z;
        z.adi = adi;
        z.saat = saat;
        z.hastaKodu = kod;
        return test::ziyaretEkle(db(), tablo, z);
    }

private slots:
    // A fresh practice for every test. The register cursor is made before it is given to the
    // session, and hizli before e, because PanoEylemleri takes the quick-entry panel by reference.
    void init()
    {
        p = std::make_unique<test::TestPratigi>(m_motor);
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        test::hastaEkle(db(), QStringLiteral("101"), QStringLiteral("Can"), QStringLiteral("Er"));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        sicil = std::make_unique<data::SicilImleci>(db());
        oturum->sicilAyarla(sicil.get());
        bildirici = std::make_unique<data::Bildirici>();
        hizli = std::make_unique<HizliGiris>(db(), *oturum, *m, *bildirici);
        e = std::make_unique<PanoEylemleri>(db(), *oturum, *m, *bildirici, *hizli);
        devirler.clear();
        OnBuroPencereleri pen;
        pen.muayeneEkrani = [this](const MuayeneDevri &d) { devirler << d; };
        e->setPencereler(pen);
    }
    // Fails the test when the scripted messages report unexpected questions. e goes first because
    // it refers to hizli, and p goes last because it owns the database.
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        e.reset();
        hizli.reset();
        sicil.reset();
        p.reset();
    }

    // The first question asks for confirmation and the second asks whether to abort. Evet then
    // Hayır or İptal deletes, Evet then Evet aborts, and Hayır or İptal at the first question
    // stops after one question.
    void randevuSilmeIkiSoru_data()
    {
        QTest::addColumn<QList<Cevap>>("cevaplar");
        QTest::addColumn<bool>("silindi");
        QTest::newRow("Evet, Hayır") << QList<Cevap>{Cevap::Evet, Cevap::Hayir} << true;
        QTest::newRow("Evet, İptal") << QList<Cevap>{Cevap::Evet, Cevap::Iptal} << true;
        QTest::newRow("Evet, Evet") << QList<Cevap>{Cevap::Evet, Cevap::Evet} << false;
        QTest::newRow("Hayır") << QList<Cevap>{Cevap::Hayir} << false;
        QTest::newRow("İptal") << QList<Cevap>{Cevap::Iptal} << false;
    }
    void randevuSilmeIkiSoru()
    {
        QFETCH(QList<Cevap>, cevaplar);
        QFETCH(bool, silindi);
        const int rid = ziyaret(QStringLiteral("randevu"), QStringLiteral("Ali"), QTime(9, 0));
        HizliGirisPaneli panel;
        panel.randevuNo = QString::number(rid);
        // Answers are queued before the call and used in the order the questions come.
        for (Cevap c : cevaplar)
            m->cevapla(c);
        const PanoKaydi r = randevular().first();
        QCOMPARE(e->randevuyuSil(&r, panel), silindi);
        QCOMPARE(m->metinler().first(),
                 QStringLiteral("Randevu kaydını silmek istediğinize eminmisiniz?"));
        // The second question is only checked when two answers were scripted, since a Hayır or
        // İptal at the first question ends the action before it.
        if (cevaplar.size() > 1)
            QCOMPARE(m->metinler().at(1),
                     QStringLiteral("Bu kayda tekrar ulaşmanız mümkün olmayacaktır. İşlemi "
                                    "kesmek istermisiniz?"));
        QCOMPARE(m->kayitlar().first().dugmeler, common::Dugmeler::EvetHayirIptal);
        QCOMPARE(randevular().size(), silindi ? 0 : 1);
        // A deletion clears the panel's appointment number; when nothing is deleted the number
        // stays.
        QCOMPARE(panel.randevuNo.isEmpty(), silindi);
    }

    void elleKapatmaSeciliSatiri()
    {
        // Three appointments at 9, 10 and 11; the board lists them by time, so at(1) is the 10:00
        // one.
        for (int s : {9, 10, 11})
            ziyaret(QStringLiteral("randevu"), QStringLiteral("R%1").arg(s), QTime(s, 0));
        const int ikinci = randevular().at(1).rid;
        m->cevapla(Cevap::Evet);
        const PanoKaydi r = randevular().at(1);
        QVERIFY(e->randevuGerceklesti(&r));
        QCOMPARE(m->metinler(), QStringList{"Bu randevuyu görüşme yapılanlara çıkarmak "
                                            "istediğinize eminmisiniz?"});
        // Only the chosen row is closed, and R9 and R11 remain, so the board lists only rows not
        // yet done.
        QCOMPARE(durum(QStringLiteral("randevu"), ikinci).toInt(), durum::kGerceklesti);
        QStringList kalan;
        for (const PanoKaydi &k : randevular())
            kalan << k.hastaAdi;
        QCOMPARE(kalan, (QStringList{"R9", "R11"}));

        // The waiting list's counterpart, under examination or not; No leaves it.
        const int b = ziyaret(QStringLiteral("bekleyen"), QStringLiteral("B"), QTime(9, 0));
        // The Hayır answers the first call, which returns false and leaves the state NULL; the
        // Evet answers the second call.
        m->cevapla({Cevap::Hayir, Cevap::Evet});
        PanoKaydi k = bekleyenler().first();
        QVERIFY(!e->muayeneGerceklesti(&k));
        QVERIFY(durum(QStringLiteral("bekleyen"), b).isNull());
        QVERIFY(e->muayeneGerceklesti(&k));
        QCOMPARE(m->metinler().last(), QStringLiteral("Bu bekleyen muayeneyi görüşme "
                                                      "yapılanlara çıkarmak istediğinize "
                                                      "eminmisiniz?"));
        QCOMPARE(durum(QStringLiteral("bekleyen"), b).toInt(), durum::kGerceklesti);
        QVERIFY(bekleyenler().isEmpty());
    }

    void baskaYerdekiDurumEzilmez()
    {
        const int rid = ziyaret(QStringLiteral("randevu"), QStringLiteral("Ali"), QTime(9, 0));
        const PanoKaydi okunan = randevular().first();
        // Another workstation moves the patient to the waiting list meanwhile.
        data::Sorgu(p->ikinciBaglanti(QStringLiteral("ikinci-pano")),
                    QStringLiteral("UPDATE randevu SET muayenekodu = 777777777"))
            .calistir(QStringLiteral("test"));
        m->cevapla(Cevap::Evet);
        e->randevuGerceklesti(&okunan);
        // The confirmation comes first, then the notice that the row was changed elsewhere. The
        // row is not closed and compares equal to durum::kGeldi.
        QCOMPARE(m->metinler().size(), 2);
        QVERIFY(m->sonMetin().contains(QStringLiteral("başka bir yerde değiştirilmiş")));
        QCOMPARE(durum(QStringLiteral("randevu"), rid).toInt(), durum::kGeldi);
    }

    void bekleyendenMuayene()
    {
        const int b = ziyaret(QStringLiteral("bekleyen"), QStringLiteral("Ali"), QTime(9, 0));
        // The cursor is first moved to patient 101, so the check below shows that the action moved
        // it to the entry's patient 100.
        sicil->bul(QStringLiteral("101"));
        PanoKaydi k = bekleyenler().first();
        QVERIFY(e->bekleyendenMuayene(&k));
        QCOMPARE(durum(QStringLiteral("bekleyen"), b).toInt(), durum::kMuayenede);
        QCOMPARE(sicil->hastaKodu(), QStringLiteral("100"));
        QCOMPARE(devirler.size(), 1);
        QCOMPARE(devirler.first().kaynak, MuayeneDevri::Kaynak::Bekleyen);
        QCOMPARE(devirler.first().rid, b);
        // A second time: still under examination, still listed, the same number handed over.
        k = bekleyenler().first();
        QCOMPARE(k.muayeneKodu, std::optional<int>(durum::kMuayenede));
        // A second call on an entry already under examination returns false but still hands over
        // the same number without asking anything.
        QVERIFY(!e->bekleyendenMuayene(&k));
        QCOMPARE(devirler.size(), 2);
        QCOMPARE(devirler.last().rid, b);
        QCOMPARE(m->metinler(), QStringList());
    }

    void randevudanMuayeneRandevuyuTutar()
    {
        const int rid = ziyaret(QStringLiteral("randevu"), QStringLiteral("Ali"), QTime(9, 0));
        const PanoKaydi r = randevular().first();
        e->randevudanMuayene(&r);
        QCOMPARE(devirler.size(), 1);
        QCOMPARE(devirler.first().kaynak, MuayeneDevri::Kaynak::Randevu);
        QCOMPARE(devirler.first().rid, rid);
        // The hand-over of an appointment carries no appointment state.
        QCOMPARE(devirler.first().randevuDurumu, std::nullopt);
        QCOMPARE(sicil->hastaKodu(), QStringLiteral("100"));
        // While held, "Yeni" of the panel asks before letting it go.
        QVERIFY(hizli->randevuDuzenleniyor());
        QVERIFY(e->randevuTutuluyor());
        // Its examination stored: the appointment is let go.
        data::Sorgu(db(), QStringLiteral("UPDATE randevu SET muayenekodu = 5"))
            .calistir(QStringLiteral("test"));
        bildirici->bildir(data::Bildirici::Tur::Randevu);
        QVERIFY(!hizli->randevuDuzenleniyor());
        QVERIFY(!e->randevuTutuluyor());
    }

    void bosListeVeKayitsizHasta()
    {
        // Empty lists: the examine actions say so, the others do nothing.
        QVERIFY(!e->randevudanMuayene(nullptr));
        QVERIFY(!e->bekleyendenMuayene(nullptr));
        QVERIFY(!e->muayeneyeBak(nullptr));
        HizliGirisPaneli panel;
        QVERIFY(!e->randevuyuSil(nullptr, panel));
        QVERIFY(!e->randevuGerceklesti(nullptr));
        QCOMPARE(m->metinler(), QStringList(3, "En azından bir kayıt seçmelisiniz!"));
        QVERIFY(devirler.isEmpty());

        // An appointment of a person not in the register: only the protocol number goes into
        // the panel, no examination starts, yet it can be deleted.
        m->temizle();
        ziyaret(QStringLiteral("randevu"), QStringLiteral("Yeni"), QTime(9, 0),
                QStringLiteral("555"));
        // The cursor is set to 101 so that the check further down can show a failed examine leaves
        // it unchanged.
        sicil->bul(QStringLiteral("101"));
        const PanoKaydi r = randevular().first();
        panel.randevuNo = QStringLiteral("7");
        panel.adi = QStringLiteral("Eski");
        // An unregistered patient fills only kisino with "555". The appointment number is cleared
        // and the name already in the panel is kept.
        e->randevuyuPaneleAl(r, panel);
        QCOMPARE(panel.kisino, QStringLiteral("555"));
        QCOMPARE(panel.randevuNo, QString());
        QCOMPARE(panel.adi, QStringLiteral("Eski"));
        QVERIFY(!e->randevudanMuayene(&r));
        QCOMPARE(sicil->hastaKodu(), QStringLiteral("101"));
        QVERIFY(devirler.isEmpty());
        // By this point the not-found message is expected twice.
        QCOMPARE(m->metinler(), QStringList(2, "Bu kodla kayıtlı protokol bulunamadı! "));
        // Evet and then Hayır let the two-question deletion go through.
        m->cevapla({Cevap::Evet, Cevap::Hayir});
        QVERIFY(e->randevuyuSil(&r, panel));
        QVERIFY(randevular().isEmpty());
    }

    void paneleYuklenenKayitlar()
    {
        // "Bilgileri Değiştir" on a waiting entry, then "Randevuya Geldi" on an appointment:
        // "Bekleyene Kaydet" appends a new waiting entry and leaves the first one as it was.
        const int b = ziyaret(QStringLiteral("bekleyen"), QStringLiteral("Ali"), QTime(8, 0));
        const int rid = ziyaret(QStringLiteral("randevu"), QStringLiteral("Ali"), QTime(9, 30));
        HizliGirisPaneli panel;
        // Preset so that the check below shows the appointment's doctor, the Ziyaret default,
        // overwrites it.
        panel.doktor = QStringLiteral("Cem Er");
        e->bekleyeniPaneleAl(bekleyenler().first(), panel);
        QCOMPARE(panel.bekleyenNo, QString::number(b));
        e->randevuyuPaneleAl(randevular().first(), panel);
        QCOMPARE(panel.kisino, QStringLiteral("100"));
        // adi2 "Can" comes from the register row written by hastaEkle, since the appointment row
        // has no such column.
        QCOMPARE(panel.adi2, QStringLiteral("Can"));
        // The date is filled as dd.MM.yyyy and the time as HH:mm.
        QCOMPARE(panel.rTarihi, QStringLiteral("05.03.2024"));
        QCOMPARE(panel.rSaati, QStringLiteral("09:30"));
        QCOMPARE(panel.randevuTel, QStringLiteral("(212) 555 11 22"));
        QCOMPARE(panel.sikayet, QStringLiteral("Ateş"));
        QCOMPARE(panel.doktor, QStringLiteral("Ayşe Kaya"));
        QCOMPARE(panel.randevuNo, QString::number(rid));
        // Loading the appointment clears the waiting number set by the first load, so
        // bekleyeneKaydet appends a new entry instead of changing that one.
        QCOMPARE(panel.bekleyenNo, QString());
        QVERIFY(hizli->bekleyeneKaydet(panel));
        // Saving to the waiting list marks the appointment kGeldi.
        QCOMPARE(durum(QStringLiteral("randevu"), rid).toInt(), durum::kGeldi);
        QCOMPARE(bekleyenler().size(), 2);
        // The first waiting entry still has its 08:00 time, so it was not rewritten.
        QCOMPARE(data::tarihdegeri::saatOku(test::tekDeger(
                     db(), QStringLiteral("SELECT randevusaati FROM bekleyen WHERE rid = :d"), b)),
                 QTime(8, 0));
        QCOMPARE(m->metinler(), QStringList());
    }
};

// A hand-written main instead of QTEST_MAIN runs the whole class once per engine from
// testMotorlari. The results are ORed, so a failure on any engine gives a non-zero exit.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int sonuc = 0;
    for (data::Motor motor : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(motor)));
        PanoEylemleriTesti t(motor);
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_panoeylemleri.moc"
