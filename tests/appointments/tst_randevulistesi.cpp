// The appointment list: which appointments a range lists (the date rule, the open state, the
// doctor's whole name), deleting only while an appointment is still open, the hand-over to the
// front desk's panel, the window's keys and hiding, and the print.

#include "../frontdesk/onburoverisi.h"
#include "appointments/onburodevri.h"
#include "appointments/ui/trandevuf.h"
#include "common/oturum.h"
#include "common/raporduzeni.h"
#include "common/senaryomesajlar.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/ziyaretdeposu.h"
#include "frontdesk/ui/hizligiriskutulari.h"
#include "frontdesk/ui/tanamenuf.h"
#include "testdestek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace pedivo;
using appointments::RandevuKosulu;
using appointments::RandevuListesi;
using appointments::TrandevuF;
using common::Cevap;

namespace {
// A Monday; the list's week runs from it to the Sunday after.
const QDate kPazartesi(2026, 3, 2);
} // namespace

// Each test function gets a fresh practice from init with eight appointments: four in the week
// that are still open, one on each side of the week's end, and three closed ones on the Thursday.
// The tests look rows up by their complaint text, and cleanup fails if the scripted messages
// report any question that was not expected.
class TstRandevuListesi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestPratigi> p;
    std::unique_ptr<common::SenaryoMesajlar> m;
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<data::Bildirici> bildirici;
    // Filled by ekle and cleared in init. The complaint texts are unique within a test, so a
    // complaint picks out exactly one row id. A second ekle with the same complaint would replace
    // the stored id.
    QMap<QString, int> rid; // by complaint

    // Valid only between init and cleanup, because cleanup destroys the practice that owns the
    // connection.
    QSqlDatabase db() const { return p->ana(); }
    // With no arguments beyond complaint and date, the appointment has no state (which the list
    // treats as open), belongs to the default doctor and to patient 100, and is at 09:00. The
    // stored date and the appointment time are separate values.
    int ekle(const QString &sikayet, const QDateTime &tarih, std::optional<int> durum = {},
             const QString &doktor = QStringLiteral("Ayşe Kaya"),
             const QString &hastaKodu = QStringLiteral("100"), QTime saat = QTime(9, 0))
    {
        test::Ziyaret z;
        z.sikayet = sikayet;
        z.tarih = tarih;
        z.durum = durum;
        z.doktor = doktor;
        z.hastaKodu = hastaKodu;
        z.saat = saat;
        // An empty patient code stands for a person who is not in the register, so the name and
        // home phone are stored on the appointment itself. The hand-over and the print read them
        // from there.
        if (hastaKodu.isEmpty()) {
            z.adi = QStringLiteral("Deniz");
            z.soyadi = QStringLiteral("Ak");
            z.evtel = QStringLiteral("(216) 777 88 99");
        }
        const int r = test::ziyaretEkle(db(), QStringLiteral("randevu"), z);
        rid.insert(sikayet, r);
        return r;
    }
    // Returns the complaint of each model row in model order, so comparing it with a list checks
    // both which rows the query returned and how it sorted them.
    static QStringList sikayetler(const RandevuListesi &l)
    {
        QStringList s;
        for (int i = 0; i < l.model()->rowCount(); ++i)
            s << l.model()->deger(i, QStringLiteral("sikayeti")).toString();
        return s;
    }
    // Counts every row whatever its state, so the closed appointments are included. After init the
    // count is 8.
    int randevuSayisi()
    {
        return test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM randevu")).toInt();
    }
    // True only when exactly one row carries the id. A row deleted here or from another connection
    // gives false.
    bool varMi(int r)
    {
        return test::tekDeger(db(), QStringLiteral("SELECT count(*) FROM randevu WHERE rid = :d"),
                              r)
                   .toInt() == 1;
    }

private slots:
    // Users and the patient are added before the appointments that name them. The messages,
    // session and notifier are built after the data, so the fixture starts with no recorded
    // messages.
    void init()
    {
        p = std::make_unique<test::TestPratigi>();
        test::kullaniciEkle(db(), QStringLiteral("ayse"), QStringLiteral("Ayşe"),
                            QStringLiteral("Kaya"));
        test::kullaniciEkle(db(), QStringLiteral("sean"), QStringLiteral("Sean"),
                            QStringLiteral("O'Neil"));
        test::hastaEkle(db(), QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Veli"),
                        QStringLiteral("(212) 555 11 22"));
        rid.clear();
        // Midnight, so these rows carry a bare day. İki deliberately stores 23:59:59 instead, to
        // test the end of the range.
        const QTime gece(0, 0);
        ekle(QStringLiteral("Bir"), QDateTime(kPazartesi, gece));
        // A stored date with a time part on the last day of the week.
        ekle(QStringLiteral("İki"), QDateTime(kPazartesi.addDays(6), QTime(23, 59, 59)), {},
             QStringLiteral("Sean O'Neil"));
        // The following Monday at 00:00, one day past the week. It must only appear when the range
        // reaches day 7.
        ekle(QStringLiteral("Üç"), QDateTime(kPazartesi.addDays(7), gece));
        // Dört, Beş and Altı all share Thursday with Yedi. Their non-zero states keep them out of
        // every list, while Yedi's state 0 keeps it in.
        ekle(QStringLiteral("Dört"), QDateTime(kPazartesi.addDays(3), gece), data::durum::kGeldi);
        ekle(QStringLiteral("Beş"), QDateTime(kPazartesi.addDays(3), gece), 55);
        ekle(QStringLiteral("Altı"), QDateTime(kPazartesi.addDays(3), gece),
             data::durum::kGerceklesti);
        const QString ayse = QStringLiteral("Ayşe Kaya");
        // An explicit state 0 is open, just like an absent state. The 14:00 time places it after
        // Sekiz in the week's order.
        ekle(QStringLiteral("Yedi"), QDateTime(kPazartesi.addDays(3), gece), 0, ayse,
             QStringLiteral("100"), QTime(14, 0));
        // Wednesday at 11:30 with no patient code. Both the 11:30 and the stored phone appear
        // later in the printed list.
        ekle(QStringLiteral("Sekiz"), QDateTime(kPazartesi.addDays(2), gece), {}, ayse, QString(),
             QTime(11, 30));
        m = std::make_unique<common::SenaryoMesajlar>();
        oturum = std::make_unique<common::Oturum>();
        common::Kullanici k;
        k.sid = 1;
        k.kullanici = QStringLiteral("ayse");
        k.adi = QStringLiteral("Ayşe");
        k.soyadi = QStringLiteral("Kaya");
        // The practice details on the session are what the print's heading shows.
        // yazdirmaVeAktarma looks for the practice name in the PDF text.
        k.firmaadi = QStringLiteral("Çınar Çocuk Sağlığı");
        k.firmaadres = QStringLiteral("Gül Sokak 3, Üsküdar");
        k.firmatel = QStringLiteral("2163334455");
        oturum->kullaniciAyarla(k);
        bildirici = std::make_unique<data::Bildirici>();
    }
    // The unexpected-question check runs first, while the messages object still exists. The
    // notifier is released before the practice so that nothing tied to it outlives the database. m
    // and oturum are replaced in the next init.
    void cleanup()
    {
        QCOMPARE(m->beklenmeyenSorular(), 0);
        bildirici.reset();
        p.reset();
    }

    void listelenenler_data();
    void listelenenler();
    void bitistenSonraBaslangicReddedilir();
    void silme_data();
    void silme();
    void baskaBilgisayarGeldiDediyseSilinmez();
    void bosListedeHicbirSeyOlmaz();
    void onBuroHaftayiListelerDegistirir();
    void bekleyenDegisiklikIcinSorar();
    void kayitsizKisiDeDevredilir();
    void degistirSicildekiHastayiArar_data();
    void degistirSicildekiHastayiArar();
    void gizlemeDoktorFiltresiniKaldirirVeBakGunuAcar();
    void yazdirmaVeAktarma();
};

// Each row gives a range as day offsets from the Monday, plus an optional doctor, and expects the
// complaints in list order.
void TstRandevuListesi::listelenenler_data()
{
    QTest::addColumn<int>("ilk"); // days after the Monday
    QTest::addColumn<int>("son");
    QTest::addColumn<QString>("doktor"); // "-": no doctor condition
    QTest::addColumn<QStringList>("beklenen");

    // Closed appointments (arrived, examined, closed by hand) never show; state 0 is open.
    QTest::newRow("the week, by date and time")
        << 0 << 6 << "-"
        << QStringList{QStringLiteral("Bir"), QStringLiteral("Sekiz"), QStringLiteral("Yedi"),
                       QStringLiteral("İki")};
    // A one-day range on the Monday still includes Bir's 00:00, so the first day's start is
    // inclusive.
    QTest::newRow("one day: 00:00 of the first day") << 0 << 0 << "-" << QStringList{"Bir"};
    // Day 7 alone lists only Üç. Together with İki at 23:59:59 on day 6 appearing in the week row,
    // this shows that the last day runs to its end and no further.
    QTest::newRow("00:00 of the day after is not in the week")
        << 7 << 7 << "-" << QStringList{"Üç"};
    // Over days 0 to 7 the default doctor would also list Bir, Sekiz, Yedi and Üç. The filter
    // leaves only İki, and the apostrophe in the name must not break the query.
    QTest::newRow("a doctor named O'Neil") << 0 << 7 << "Sean O'Neil" << QStringList{"İki"};
    // The doctor name is compared exactly: a different letter case or a trailing blank matches no
    // row.
    QTest::newRow("another letter case lists nothing") << 0 << 7 << "sean o'neil" << QStringList{};
    QTest::newRow("a trailing blank lists nothing") << 0 << 7 << "Sean O'Neil " << QStringList{};
}

// A "-" row leaves the condition's doctor empty, so all doctors are listed.
void TstRandevuListesi::listelenenler()
{
    QFETCH(int, ilk);
    QFETCH(int, son);
    QFETCH(QString, doktor);
    QFETCH(QStringList, beklenen);
    RandevuListesi l(db(), *m, *bildirici);
    // The fields are the first day, the last day and an optional doctor, in that order.
    RandevuKosulu k{kPazartesi.addDays(ilk), kPazartesi.addDays(son), {}};
    if (doktor != u"-")
        k.doktor = doktor;
    QVERIFY(l.sorgula(k));
    QCOMPARE(sikayetler(l), beklenen);
}

// A reversed range is refused with the date-order message. The model is not cleared, so the
// earlier week's four rows remain.
void TstRandevuListesi::bitistenSonraBaslangicReddedilir()
{
    RandevuListesi l(db(), *m, *bildirici);
    QVERIFY(l.sorgula({kPazartesi, kPazartesi.addDays(6), {}}));
    QVERIFY(!l.sorgula({kPazartesi.addDays(6), kPazartesi, {}}));
    QCOMPARE(m->sonMetin(), RandevuListesi::tarihSirasiMesaji());
    // The last list stays as it was.
    QCOMPARE(l.model()->rowCount(), 4);
}

// Deleting asks two questions. The first must be answered Evet and the second Hayır for the row to
// go. A Hayır to the first question ends it there, so only one answer is queued in that case.
void TstRandevuListesi::silme_data()
{
    QTest::addColumn<QList<Cevap>>("cevaplar");
    QTest::addColumn<bool>("silinir");
    QTest::newRow("Evet, then Hayır deletes") << QList<Cevap>{Cevap::Evet, Cevap::Hayir} << true;
    QTest::newRow("Evet, then Evet stops") << QList<Cevap>{Cevap::Evet, Cevap::Evet} << false;
    QTest::newRow("Hayır stops at once") << QList<Cevap>{Cevap::Hayir} << false;
}

// The week's list is Bir, Sekiz, Yedi, İki, so row 1 is Sekiz. The answers are queued before sil,
// which consumes them in order.
void TstRandevuListesi::silme()
{
    QFETCH(QList<Cevap>, cevaplar);
    QFETCH(bool, silinir);
    RandevuListesi l(db(), *m, *bildirici);
    QVERIFY(l.sorgula({kPazartesi, kPazartesi.addDays(6), {}}));
    for (Cevap c : cevaplar)
        m->cevapla(c);
    QCOMPARE(l.sil(1), silinir); // "Sekiz"
    // Only the chosen row changes: the table goes from 8 to 7 and the model from 4 rows to 3 when
    // it is deleted. Both stay as they were when the answers stop it.
    QCOMPARE(varMi(rid.value(QStringLiteral("Sekiz"))), !silinir);
    QCOMPARE(m->kayitlar().first().metin, QStringLiteral("Kayıt silinsin mi?"));
    QCOMPARE(m->kayitlar().first().simge, common::Simge::Yok);
    // Nothing else is touched; the list follows.
    QCOMPARE(randevuSayisi(), silinir ? 7 : 8);
    QCOMPARE(l.model()->rowCount(), silinir ? 3 : 4);
}

// The list is read first and the row is changed afterwards through a second connection. This
// checks that sil looks at the row's current state instead of trusting what the list holds.
void TstRandevuListesi::baskaBilgisayarGeldiDediyseSilinmez()
{
    RandevuListesi l(db(), *m, *bildirici);
    QVERIFY(l.sorgula({kPazartesi, kPazartesi, {}}));
    const int r = rid.value(QStringLiteral("Bir"));
    // Another workstation turns the appointment into an arrival after the list was read.
    QSqlDatabase ikinci = p->ikinciBaglanti(QStringLiteral("ikinci"));
    // A separate repository on the second connection with a silent notifier, so this fixture's
    // notifier learns nothing of the change.
    data::ZiyaretDeposu(ikinci, test::sessizBildirici())
        .durumYaz(data::ZiyaretTablosu::Randevu, r, QVariant(QMetaType::fromType<int>()),
                  data::durum::kGeldi);
    // Both answers agree to delete, so it is the row's new state alone that stops the deletion.
    // Afterwards the list re-reads and Bir, now closed, drops out, leaving 0 rows.
    m->cevapla({Cevap::Evet, Cevap::Hayir});
    QVERIFY(!l.sil(0));
    QVERIFY(varMi(r));
    QVERIFY2(m->sonMetin().contains(QStringLiteral("gelmiş olarak kaydedildi")),
             qPrintable(m->sonMetin()));
    QCOMPARE(l.model()->rowCount(), 0);
    // An examination linked meanwhile is said so too; a row deleted elsewhere likewise.
    QVERIFY(l.sorgula({kPazartesi.addDays(7), kPazartesi.addDays(7), {}}));
    data::ZiyaretDeposu(ikinci, test::sessizBildirici())
        .durumYaz(data::ZiyaretTablosu::Randevu, rid.value(QStringLiteral("Üç")),
                  QVariant(QMetaType::fromType<int>()), 42);
    // Üç now carries state 42, and the refusal message speaks of an examination instead of an
    // arrival.
    m->cevapla({Cevap::Evet, Cevap::Hayir});
    QVERIFY(!l.sil(0));
    QVERIFY(m->sonMetin().contains(QStringLiteral("muayenesi yapıldı")));
    QVERIFY(l.sorgula({kPazartesi.addDays(2), kPazartesi.addDays(2), {}}));
    data::ZiyaretDeposu(ikinci, test::sessizBildirici())
        .sil(data::ZiyaretTablosu::Randevu, rid.value(QStringLiteral("Sekiz")));
    // The row no longer exists at all, and the message says it was deleted.
    m->cevapla({Cevap::Evet, Cevap::Hayir});
    QVERIFY(!l.sil(0));
    QVERIFY(m->sonMetin().contains(QStringLiteral("silinmiş")));
}

// With no query yet, and with an empty range in 2030, index 0 is out of range. sil and devir both
// return false without showing any message or question, and all 8 rows remain.
void TstRandevuListesi::bosListedeHicbirSeyOlmaz()
{
    RandevuListesi l(db(), *m, *bildirici);
    QVERIFY(!l.sil(0)); // before any query
    QVERIFY(l.sorgula({QDate(2030, 1, 1), QDate(2030, 1, 2), {}}));
    QVERIFY(!l.sil(0));
    QVERIFY(!l.devir(0));
    QVERIFY(m->kayitlar().isEmpty());
    QCOMPARE(randevuSayisi(), 8);
}

// ---- the window with the board --------------------------------------------------------------

namespace {

// Keeps the board and the appointment window together because the window's hand-over callback
// holds a raw pointer to the board. Members are destroyed in reverse order, so the window goes
// before the board it points to.
struct Masa {
    std::unique_ptr<frontdesk::Tanamenuf> pano;
    std::unique_ptr<TrandevuF> pencere;
};

} // namespace

// Builds the front desk and the appointment window, and connects the hand-over and the board's
// list opener as the program does. The window's doctor list is taken from the board after the
// board has been prepared.
static Masa masaKur(QSqlDatabase db, common::Oturum &oturum, common::SenaryoMesajlar &m,
                    data::Bildirici &bildirici)
{
    Masa s;
    s.pano = std::make_unique<frontdesk::Tanamenuf>(db, oturum, m, bildirici);
    s.pencere = std::make_unique<TrandevuF>(db, oturum, m, bildirici);
    frontdesk::Tanamenuf *pano = s.pano.get();
    TrandevuF *pencere = s.pencere.get();
    // As the program wires them.
    pencere->setOnBuroyaDevret([pano, &m](const appointments::RandevuDevri &d) {
        // The panel is read as a copy and written back only when paneleAl succeeds. A refused
        // hand-over leaves the board's panel exactly as it was, which degistirSicildekiHastayiArar
        // checks.
        frontdesk::HizliGirisPaneli panel = pano->paneliOku();
        if (!appointments::OnBuroDevri::paneleAl(d, pano->hizliGiris(), panel, m))
            return false;
        pano->paneliYaz(panel);
        pano->show();
        return true;
    });
    // Only the appointment-list opener is set. The quick entry's "Bak" reaches the window through
    // it.
    frontdesk::OnBuroPencereleri ob;
    ob.randevuListesi = [pencere](QDate gun) { pencere->gunIcinAc(gun); };
    pano->setPencereler(ob);
    pano->show();
    pano->hazirla();
    pencere->hazirla(pano->doktorAdlari(), QStringLiteral("Ayşe Kaya"));
    return s;
}

// The default doctor is preselected, so ticking the filter leaves Bir, Sekiz and Yedi. İki belongs
// to the other doctor.
void TstRandevuListesi::onBuroHaftayiListelerDegistirir()
{
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    w->resize(1366, 768);
    w->ac();
    QCOMPARE(w->windowTitle(), QStringLiteral("Vexalo Pedivo - Randevular"));
    // Next week's appointments of one doctor.
    w->findChild<QDateEdit *>(QStringLiteral("ilkTarihiPicker"))->setDate(kPazartesi);
    w->findChild<QDateEdit *>(QStringLiteral("sonTarihiPicker"))->setDate(kPazartesi.addDays(6));
    QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("doktorCombo"))->currentText(),
             QStringLiteral("Ayşe Kaya"));
    w->findChild<QCheckBox *>(QStringLiteral("doktorFiltreleCheck"))->setChecked(true);
    auto *grid = w->findChild<QTableView *>(QStringLiteral("randevuGrid"));
    QCOMPARE(sikayetler(w->liste()),
             (QStringList{QStringLiteral("Bir"), QStringLiteral("Sekiz"), QStringLiteral("Yedi")}));
    test::goruntuKaydet(w, QStringLiteral("trandevuf-1366"));
    w->resize(1920, 1080);
    test::goruntuKaydet(w, QStringLiteral("trandevuf-1920"));

    // "Değiştir" (F8) on "Yedi": the panel holds the appointment, the window is hidden.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    // Key clicks go to the active window, so the test waits for activation before sending F8.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // F8 hands over the current row, which is Yedi at grid row 2. On success the window hides
    // itself.
    QTest::keyClick(w, Qt::Key_F8);
    QVERIFY(!w->isVisible());
    frontdesk::HizliGirisPaneli panel = s.pano->paneliOku();
    QCOMPARE(panel.kisino, QStringLiteral("100"));
    QCOMPARE(panel.adi, QStringLiteral("Ali"));
    QCOMPARE(panel.adi2, QStringLiteral("Can"));
    QCOMPARE(panel.rTarihi, kPazartesi.addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(panel.rSaati, QStringLiteral("14:00"));
    QCOMPARE(panel.sikayet, QStringLiteral("Yedi"));
    QCOMPARE(panel.randevuNo, QString::number(rid.value(QStringLiteral("Yedi"))));

    // The front desk moves it to the next day at 15:30 and saves: the same row changes.
    panel.rTarihi = kPazartesi.addDays(4).toString(QStringLiteral("dd.MM.yyyy"));
    panel.rSaati = QStringLiteral("15:30");
    s.pano->paneliYaz(panel);
    s.pano->hizliGirisPaneli().randevuyaKaydetButClick();
    // Saving the handed-over panel updates Yedi's own row, so the count stays at 8 and only its
    // day and time change.
    QCOMPARE(randevuSayisi(), 8);
    QCOMPARE(data::tarihdegeri::gunOku(test::tekDeger(
                 db(), QStringLiteral("SELECT randevutarihi FROM randevu WHERE rid = :d"),
                 rid.value(QStringLiteral("Yedi")))),
             kPazartesi.addDays(4));
    QCOMPARE(data::tarihdegeri::saatOku(test::tekDeger(
                 db(), QStringLiteral("SELECT randevusaati FROM randevu WHERE rid = :d"),
                 rid.value(QStringLiteral("Yedi")))),
             QTime(15, 30));
}

// gunIcinAc on the Monday lists only Bir. Editing the panel's name makes the panel differ from
// what was last handed over.
void TstRandevuListesi::bekleyenDegisiklikIcinSorar()
{
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    w->gunIcinAc(kPazartesi);
    frontdesk::HizliGirisPaneli panel = s.pano->paneliOku();
    panel.adi = QStringLiteral("Zeynep");
    s.pano->paneliYaz(panel);
    // "Hayır" keeps what was typed; the list stays open.
    m->cevapla(Cevap::Hayir);
    w->degistirButClick();
    QCOMPARE(m->sonMetin(), QStringLiteral("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?"));
    QVERIFY(w->isVisible());
    QCOMPARE(s.pano->paneliOku().adi, QStringLiteral("Zeynep"));
    QVERIFY(s.pano->paneliOku().randevuNo.isEmpty());
    // "Evet" lets it go.
    m->cevapla(Cevap::Evet);
    w->degistirButClick();
    QVERIFY(!w->isVisible());
    QCOMPARE(s.pano->paneliOku().adi, QStringLiteral("Ali"));
    QCOMPARE(s.pano->paneliOku().randevuNo, QString::number(rid.value(QStringLiteral("Bir"))));
}

// Sekiz is handed over without any question. The patient number stays empty, and the name, phone
// and time come from the appointment row itself.
void TstRandevuListesi::kayitsizKisiDeDevredilir()
{
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    w->gunIcinAc(kPazartesi.addDays(2));
    QCOMPARE(sikayetler(w->liste()), QStringList{QStringLiteral("Sekiz")});
    w->degistirButClick();
    QVERIFY(!w->isVisible());
    const frontdesk::HizliGirisPaneli panel = s.pano->paneliOku();
    QCOMPARE(panel.kisino, QString());
    QCOMPARE(panel.adi, QStringLiteral("Deniz"));
    QCOMPARE(panel.soyadi, QStringLiteral("Ak"));
    QCOMPARE(panel.randevuTel, QStringLiteral("(216) 777 88 99"));
    QCOMPARE(panel.rSaati, QStringLiteral("11:30"));
    QCOMPARE(panel.randevuNo, QString::number(rid.value(QStringLiteral("Sekiz"))));
    QVERIFY(m->kayitlar().isEmpty());
}

// "Değiştir" finds the appointment's patient by the register's rule for protocol numbers (an
// older entry's "0100" is the patient 100); a patient no longer in the register stops it with
// the message, and the list stays open with the panel untouched.
void TstRandevuListesi::degistirSicildekiHastayiArar_data()
{
    QTest::addColumn<QString>("hastaKodu");
    QTest::addColumn<bool>("hastaSilinir");
    QTest::addColumn<bool>("devredilir");
    QTest::newRow("kayıtlı hasta") << "100" << false << true;
    QTest::newRow("sıfırla ve boşlukla yazılmış eski kayıt") << "0100 " << false << true;
    QTest::newRow("silinmiş hasta") << "100" << true << false;
    QTest::newRow("sicilde hiç olmayan numara") << "555" << false << false;
}

// Dokuz is the only appointment on Saturday, so the list holds just that row. When hastaSilinir is
// set, patient 100 is removed after the appointment is stored.
void TstRandevuListesi::degistirSicildekiHastayiArar()
{
    QFETCH(QString, hastaKodu);
    QFETCH(bool, hastaSilinir);
    QFETCH(bool, devredilir);
    const QDate gun = kPazartesi.addDays(5);
    ekle(QStringLiteral("Dokuz"), QDateTime(gun, QTime(0, 0)), {}, QStringLiteral("Ayşe Kaya"),
         hastaKodu, QTime(16, 45));
    if (hastaSilinir)
        data::Sorgu(db(), QStringLiteral("DELETE FROM hastasicil WHERE hasta_kodu = '100'"))
            .calistir(QStringLiteral("test"));
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    w->gunIcinAc(gun);
    QCOMPARE(sikayetler(w->liste()), QStringList{QStringLiteral("Dokuz")});
    w->degistirButClick();
    const frontdesk::HizliGirisPaneli panel = s.pano->paneliOku();
    // Both "100" and "0100 " resolve to patient 100 in the register, so the panel shows that
    // patient's number and name.
    if (devredilir) {
        QVERIFY(m->kayitlar().isEmpty());
        QVERIFY(!w->isVisible());
        QCOMPARE(panel.kisino, QStringLiteral("100"));
        QCOMPARE(panel.adi, QStringLiteral("Ali"));
        QCOMPARE(panel.randevuNo, QString::number(rid.value(QStringLiteral("Dokuz"))));
        return;
    }
    // A single message, including its trailing blank, and nothing written to the panel. The window
    // stays visible so the user can choose again.
    QCOMPARE(m->metinler(), QStringList{QStringLiteral("Bu kodla kayıtlı protokol bulunamadı! ")});
    QVERIFY(w->isVisible());
    QCOMPARE(panel.kisino, QString());
    QCOMPARE(panel.randevuNo, QString());
}

// "Bak" with Sunday typed in opens the window on that day, which holds only İki. Filtering to the
// default doctor therefore empties the list.
void TstRandevuListesi::gizlemeDoktorFiltresiniKaldirirVeBakGunuAcar()
{
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    // The quick entry's "Bak" with a typed day.
    frontdesk::HizliGirisPaneli panel = s.pano->paneliOku();
    panel.rTarihi = kPazartesi.addDays(6).toString(QStringLiteral("dd.MM.yyyy"));
    s.pano->paneliYaz(panel);
    s.pano->hizliGirisPaneli().bakButClick();
    QVERIFY(w->isVisible());
    QCOMPARE(w->findChild<QDateEdit *>(QStringLiteral("ilkTarihiPicker"))->date(),
             kPazartesi.addDays(6));
    QCOMPARE(sikayetler(w->liste()), QStringList{QStringLiteral("İki")});
    auto *filtre = w->findChild<QCheckBox *>(QStringLiteral("doktorFiltreleCheck"));
    filtre->setChecked(true); // Ayşe Kaya
    QCOMPARE(w->liste().model()->rowCount(), 0);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // F10 hides the window and unticks the doctor filter, and the list re-reads the same day
    // without the filter, showing İki again.
    QTest::keyClick(w, Qt::Key_F10);
    QVERIFY(!w->isVisible());
    QVERIFY(!filtre->isChecked());
    QCOMPARE(sikayetler(w->liste()), QStringList{QStringLiteral("İki")});
    // A row booked elsewhere shows up in the open list.
    ekle(QStringLiteral("Dokuz"), QDateTime(kPazartesi.addDays(6), QTime(0, 0)));
    // The row is inserted directly, so only this Randevu notification makes the list re-read. The
    // model reaches 2 rows even though the window is hidden.
    bildirici->bildir(data::Bildirici::Tur::Randevu);
    QCOMPARE(w->liste().model()->rowCount(), 2);
}

// Days 0 to 7 list five open appointments: Bir, Sekiz, Yedi, İki and Üç. This is why the preview's
// layout has 5 data rows.
void TstRandevuListesi::yazdirmaVeAktarma()
{
    Masa s = masaKur(db(), *oturum, *m, *bildirici);
    TrandevuF *w = s.pencere.get();
    w->findChild<QDateEdit *>(QStringLiteral("ilkTarihiPicker"))->setDate(kPazartesi);
    w->findChild<QDateEdit *>(QStringLiteral("sonTarihiPicker"))->setDate(kPazartesi.addDays(7));
    w->ac();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // F4 builds the print preview as a child of the window, which is why findChild reaches it.
    QTest::keyClick(w, Qt::Key_F4);
    auto *o = w->findChild<common::RaporOnizleme *>();
    QVERIFY(o);
    QCOMPARE(o->windowTitle(), QStringLiteral("Vexalo Rapor Önizleme - Randevu Takip Kartları"));
    QCOMPARE(o->duzen().tanim().baslik, QStringLiteral("RANDEVU LİSTESİ"));
    QCOMPARE(o->duzen().tanim().veriSatiriSayisi(), 5);
    test::goruntuKaydet(o, QStringLiteral("trandevuf-onizleme"));
    const QString pdf = QDir(p->klasor()).filePath(QStringLiteral("randevular.pdf"));
    QVERIFY(common::pdfYaz(o->duzen(), pdf));
    o->close();
    // The PDF text must contain the heading, a column title, the practice name, Sekiz's time and
    // stored phone, and a one-page footer.
    const QString metin = test::pdfMetni(pdf);
    for (const QString &parca : {QStringLiteral("RANDEVU LİSTESİ"), QStringLiteral("ŞİKAYETİ"),
                                 QStringLiteral("Çınar Çocuk Sağlığı"), QStringLiteral("11:30"),
                                 QStringLiteral("(216) 777 88 99"), QStringLiteral("Sayfa 1 / 1")})
        QVERIFY2(metin.contains(parca), qPrintable(parca));
    // When the variable names a folder, the PDF is copied there for inspection. The test passes
    // either way.
    if (const QString k = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU"); !k.isEmpty())
        QFile::copy(pdf, k + QStringLiteral("/trandevuf-rapor.pdf"));

    // The export asks where to save, then opens the file.
    const QString xlsx = QDir(p->klasor()).filePath(QStringLiteral("randevular"));
    m->dosyaSec(xlsx);
    m->masaustuSonucu(false);
    w->findChild<QPushButton *>(QStringLiteral("aktarBut"))->click();
    QVERIFY(QFile::exists(xlsx + QStringLiteral(".xlsx")));
    QVERIFY(QFileInfo(xlsx + QStringLiteral(".xlsx")).size() > 1000);
}

// QTEST_MAIN, not the guiless variant, because these tests create and show widgets.
QTEST_MAIN(TstRandevuListesi)
#include "tst_randevulistesi.moc"
