// The protocol list without a screen, on both engines: the eleven tests of the exact search,
// the step-through search, sorting by a grid column only, the printed list, the spreadsheet
// file and the appointment panel's rule; the searches on a register of 100,000 patients.

#include "common/oturum.h"
#include "common/raporduzeni.h"
#include "data/islem.h"
#include "data/satirokuyucu.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "patients/protokollistesi.h"
#include "patients/randevupaneli.h"
#include "patients/sayfalimodel.h"
#include "patients/sicilaktarimi.h"
#include "patients/sicilraporu.h"
#include "testdestek.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace pedivo;
using namespace pedivo::patients;
using data::Motor;

namespace {

// Inserts one register row and returns its new record number. The column list and the named
// placeholders (":" plus the column name) both come from the map's keys, so each key must be a
// column of hastasicil. QDate values are first turned into the stored date form by
// tarihdegeri::yaz, and every other value is bound as it is given.
int ekle(const QSqlDatabase &db, const QVariantMap &alanlar)
{
    // Both lists follow the map's key order, the same order in which the second loop binds the
    // values, so every placeholder meets its own value.
    QStringList sutunlar;
    QStringList yerler;
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        sutunlar << it.key();
        yerler << u':' + it.key();
    }
    // RETURNING hid makes the insert yield one result row that holds the record number just given.
    data::Sorgu s(db, QStringLiteral("INSERT INTO hastasicil (%1) VALUES (%2) RETURNING hid")
                          .arg(sutunlar.join(", "), yerler.join(", ")));
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        // Only a value of type QDate is converted. A date-time that is already written, as in the
        // page test, is passed through unchanged.
        const QVariant v = it.value().typeId() == QMetaType::QDate
                               ? data::tarihdegeri::yaz(it.value().toDate())
                               : it.value();
        s.bagla(u':' + it.key(), v);
    }
    s.calistir("test");
    // Steps onto the single returned row, whose column 0 is the new hid.
    s.sonraki();
    const int hid = s.deger(0).toInt();
    // Releases the result so that the open statement does not stay active while the caller runs
    // further statements on the same connection.
    s.ham().finish();
    return hid;
}

// Returns the hasta_kodu of each row that the list's model holds now, in the shown order. The
// tests compare searches and sorts as these code lists.
QStringList kodlar(const ProtokolListesi &l)
{
    QStringList k;
    for (int i = 0; i < l.model()->rowCount(); ++i)
        k << l.model()->deger(i, "hasta_kodu").toString();
    return k;
}

// The first sheet of an .xlsx file read back with the standard library's zip reader: every
// cell as [reference, value, number format or ""].
QJsonArray xlsxHucreleri(const QString &yol, QString *hata)
{
    // The script maps each cell's style index (attribute s, 0 when absent) through cellXfs to the
    // custom numFmt formatCode. A style with a built-in format gives "". A cell's value is its
    // inline string text if it has one, otherwise the text of its v element.
    const QString betik = QStringLiteral(R"(
import json, sys, zipfile, xml.etree.ElementTree as ET
n = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
st = ET.fromstring(z.read('xl/styles.xml'))
fmts = {f.get('numFmtId'): f.get('formatCode') for f in st.iterfind('m:numFmts/m:numFmt', n)}
xfs = [fmts.get(x.get('numFmtId'), '') for x in st.iterfind('m:cellXfs/m:xf', n)]
sh = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
out = []
for c in sh.iterfind('.//m:c', n):
    v = c.find('m:v', n)
    t = c.find('m:is/m:t', n)
    val = t.text if t is not None else (v.text if v is not None else '')
    out.append([c.get('r'), val or '', xfs[int(c.get('s', '0'))]])
print(json.dumps(out))
)");
    QProcess p;
    // The script is passed with -c, and the file path reaches it as sys.argv[1].
    p.start("python3", {"-c", betik, yol});
    // If the script times out after 30 s or exits non-zero, its stderr goes into *hata and an
    // empty array is returned. Callers detect this with isEmpty. hata must point to a string.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *hata = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    // The script prints one JSON array, one [reference, value, format] triple per cell, in the
    // sheet's order.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Finds a cell by its reference, such as "B2", with a linear search. It returns the value text
// and, when bicim is given, writes the number format there. "<yok>" means the sheet has no such
// cell: a column past the last field, a row past the last patient, or a cell the file leaves out.
QString hucre(const QJsonArray &hucreler, const QString &ref, QString *bicim = nullptr)
{
    for (const QJsonValue &h : hucreler) {
        const QJsonArray a = h.toArray();
        if (a.at(0).toString() == ref) {
            if (bicim)
                *bicim = a.at(2).toString();
            return a.at(1).toString();
        }
    }
    return QStringLiteral("<yok>");
}

} // namespace

// Qt Test object run once per engine by main. init and cleanup give every test function, and every
// data row, a fresh register, session and list.
class ProtokolListesiTesti : public QObject {
    Q_OBJECT
public:
    // The engine chosen here decides which database init builds for each test.
    explicit ProtokolListesiTesti(Motor motor) : m_motor(motor) {}

private:
    Motor m_motor;
    std::unique_ptr<test::TestPratigi> p;
    // The session outlives each list, so the sort direction it carries alternates across every
    // list opened on it, as siralamaBeyazListeVeYon shows.
    std::unique_ptr<common::Oturum> oturum;
    std::unique_ptr<ProtokolListesi> liste;

    QSqlDatabase db() const { return p->ana(); }

    // The register of the search cases, in record-number order.
    void aramaSicili()
    {
        // The nine rows cover the exact-search cases: different letter cases of the same first
        // name, a two-word name, second name (adi2), father (baba), mother (anne), Turkish
        // capitals İ and I, an empty first name, and a non-numeric code A1.
        ekle(db(), {{"hasta_kodu", "120"}, {"adi", "Ahmet"}, {"soyadi", "Kaya"}});
        ekle(db(), {{"hasta_kodu", "12"}, {"adi", "AHMET"}, {"soyadi", "Demir"}});
        ekle(db(), {{"hasta_kodu", "13"}, {"adi", "Ahmet Can"}, {"soyadi", "Ak"}});
        ekle(db(), {{"hasta_kodu", "14"}, {"adi", "ahmet"}, {"soyadi", "Öz"}});
        ekle(db(), {{"hasta_kodu", "15"}, {"adi", "Mehmet"}, {"adi2", "AHMET"}, {"soyadi", "Uz"}});
        ekle(db(), {{"hasta_kodu", "16"}, {"adi", "Ali"}, {"soyadi", "IŞIK"}, {"baba", "Ahmet"}});
        ekle(db(), {{"hasta_kodu", "17"}, {"adi", "Veli"}, {"soyadi", "Tan"}, {"anne", "İPEK"}});
        ekle(db(), {{"hasta_kodu", "18"}, {"adi", ""}, {"soyadi", "Boş"}});
        ekle(db(), {{"hasta_kodu", "A1"}, {"adi", "Can"}, {"soyadi", "Yılmaz"}});
    }

private slots:
    void init()
    {
        // A new test database on this object's engine for each test.
        p = std::make_unique<test::TestPratigi>(m_motor);
        oturum = std::make_unique<common::Oturum>();
        // The list under test reads the main connection and shares the session.
        liste = std::make_unique<ProtokolListesi>(db(), *oturum);
    }
    void cleanup()
    {
        // The list goes first because it was built on the connection that db() takes from p.
        liste.reset();
        p.reset();
    }

    void tamArama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("bulunan");
        // "Ahmet" matches a field equal to the text as typed or to its capitals "AHMET": codes
        // 120, 12, 15 (second name) and 16 (father). 13 is left out because its whole field is
        // "Ahmet Can", and 14 because it holds "ahmet".
        QTest::newRow("Ahmet: ad, AHMET, ikinci ad, baba")
            << "Ahmet" << QStringList{"120", "12", "15", "16"};
        // Lowercase "ahmet" finds 14 as typed, and 12 and 15 through "AHMET". 120's "Ahmet" equals
        // neither form.
        QTest::newRow("ahmet: yazildigi gibi ve buyuk harfle")
            << "ahmet" << QStringList{"12", "14", "15"};
        // With a leading space the typed form matches nothing. Only the capital form still finds
        // "AHMET", so the space is dropped from that form alone.
        QTest::newRow("bastaki bosluk yalniz buyuk harfle") << " Ahmet" << QStringList{"12", "15"};
        QTest::newRow("protokol tam esit") << "12" << QStringList{"12"};
        // " 012 " is read as the number 12 and matches code "12". "1 2" is not a number, so no
        // code matches.
        QTest::newRow("protokol, bosluklar ve sifir") << " 012 " << QStringList{"12"};
        QTest::newRow("protokol, arada bosluk bir sayi degil") << "1 2" << QStringList{};
        // The protocol code is compared as typed, without capitals, so "a1" misses "A1".
        QTest::newRow("protokol buyutulmez") << "a1" << QStringList{};
        QTest::newRow("sayi olmayan eski protokol tam esit") << "A1" << QStringList{"A1"};
        QTest::newRow("anne buyuk harfle") << "ipek" << QStringList{"17"};
        // Turkish capitals: "ışık" becomes "IŞIK", and "ipek" becomes "İPEK".
        QTest::newRow("Turkce buyuk harf") << "ışık" << QStringList{"16"};
        QTest::newRow("iki kelime") << "Ahmet Can" << QStringList{"13"};
        // An empty text matches only the row whose first name is empty (code 18).
        QTest::newRow("bos metin yalniz bos alanlari bulur") << "" << QStringList{"18"};
    }
    void tamArama()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, bulunan);
        aramaSicili();
        liste->ac();
        liste->ara(metin);
        // A search turns the filter on. The found rows keep record-number order.
        QVERIFY(liste->filtreAcik());
        QCOMPARE(kodlar(*liste), bulunan);
        liste->filtreyiKapat();
        // Closing the filter brings back all nine rows of aramaSicili.
        QCOMPARE(liste->model()->rowCount(), 9);
    }

    // The grid's length (its scroll bar) is the number of listed patients: a patient that an
    // exact search finds through several names is one row, and the whole register follows
    // patients added and deleted on another workstation once the list is read again.
    void satirSayisiListelenenHastalar()
    {
        aramaSicili();
        const int ece = ekle(db(), {{"hasta_kodu", "Ece"},
                                    {"adi", "Ece"},
                                    {"soyadi", "ECE"},
                                    {"baba", "Ece"},
                                    {"anne", "ECE"}});
        liste->ac();
        // Ten rows: the nine of aramaSicili plus Ece.
        QCOMPARE(liste->model()->rowCount(), 10);
        liste->ara("Ece");
        QCOMPARE(liste->model()->rowCount(), 1);
        QCOMPARE(liste->model()->anahtar(0), ece);
        liste->ara("Ahmet");
        QCOMPARE(liste->model()->rowCount(), 4);
        liste->filtreyiKapat();
        // A second connection stands for another workstation. The list sees its changes only after
        // yenile.
        const QSqlDatabase ikinci = p->ikinciBaglanti("ikinci-liste");
        ekle(ikinci, {{"hasta_kodu", "40"}, {"adi", "Naz"}});
        ekle(ikinci, {{"hasta_kodu", "41"}, {"adi", "Naz"}});
        data::Sorgu(ikinci, "DELETE FROM hastasicil WHERE hid = :h").bagla(":h", ece).calistir("t");
        liste->yenile();
        // 10 + 2 added − 1 deleted = 11. The new rows come last in record-number order, hence "41"
        // at the end.
        QCOMPARE(liste->model()->rowCount(), 11);
        QCOMPARE(kodlar(*liste).last(), QStringLiteral("41"));
        QVERIFY(liste->sirala("soyadi"));
        QCOMPARE(liste->model()->rowCount(), 11);
        // A sorted list still counts exactly the register's rows, so no row at the end is left
        // without a code.
        QVERIFY(!kodlar(*liste).contains(QString())); // no row beyond the register
    }

    // A list opened by keys reads a page's rows in the engine's order and shows them in the
    // list's; a row deleted meanwhile stays empty in its place, and each value keeps its kind.
    void anahtarlaAcilanSayfaSirayiVeTurleriKorur()
    {
        const int a = ekle(db(), {{"hasta_kodu", "1"},
                                  {"adi", "Zeynep"},
                                  {"dogumkilo", 3.25},
                                  {"dogumtarihi", QDate(2020, 1, 31)}});
        const int b = ekle(db(), {{"hasta_kodu", "2"}, {"adi", "Müge"}});
        const int c =
            ekle(db(), {{"hasta_kodu", "3"},
                        {"adi", "Ali"},
                        {"dogumkilo", 4},
                        {"dogumtarihi",
                         data::tarihdegeri::yaz(QDateTime(QDate(2021, 12, 9), QTime(7, 5, 3)))}});
        // Six grid columns over three fields. dogumtarihi appears three times, as a date, a time
        // and a date with time.
        SayfaliModel m(db(), "hastasicil", "hid",
                       {{"hasta_kodu", "No"},
                        {"adi", "Adı"},
                        {"dogumkilo", "Kilo"},
                        {"dogumtarihi", "Doğum", SayfaliModel::Bicim::Tarih},
                        {"dogumtarihi", "Saat", SayfaliModel::Bicim::Saat},
                        {"dogumtarihi", "Doğum anı", SayfaliModel::Bicim::TarihSaat}});
        ListeSorgusu sorgu;
        // The condition and its bound values select the three new rows. "adi DESC" orders them
        // Zeynep (a), Müge (b), Ali (c).
        sorgu.kosul = QStringLiteral("hid IN (:a, :b, :c)");
        sorgu.degerler = {{":a", a}, {":b", b}, {":c", c}};
        sorgu.siralama = QStringLiteral("adi DESC");
        m.ac(sorgu);
        QCOMPARE(m.rowCount(), 3);
        // b is deleted after the list is opened but before any cell is read, so the page read
        // later no longer finds row 1. Row 1 stays where it was, with no values.
        data::Sorgu(p->ikinciBaglanti("ikinci-sayfa"), "DELETE FROM hastasicil WHERE hid = :h")
            .bagla(":h", b)
            .calistir("t");
        const auto metin = [&m](int r, int c) { return m.data(m.index(r, c)).toString(); };
        QCOMPARE(m.anahtar(0), a);
        QCOMPARE(metin(0, 1), QStringLiteral("Zeynep"));
        // Tarih shows a date as dd.MM.yyyy: 2020-01-31 becomes "31.01.2020".
        QCOMPARE(metin(0, 3), QStringLiteral("31.01.2020"));
        QCOMPARE(m.deger(0, "dogumkilo").toDouble(), 3.25);
        // The weight comes back as a double, not as text.
        QCOMPARE(m.deger(0, "dogumkilo").typeId(), QMetaType::Double);
        QVERIFY(!m.data(m.index(1, 1)).isValid()); // Müge, deleted
        QVERIFY(m.deger(1, "adi").isNull());
        QCOMPARE(metin(2, 0), QStringLiteral("3"));
        QCOMPARE(metin(2, 1), QStringLiteral("Ali"));
        // The whole weight 4 is shown as "4", with no decimals.
        QCOMPARE(metin(2, 2), QStringLiteral("4"));
        QCOMPARE(metin(2, 3), QStringLiteral("09.12.2021"));
        // Saat drops the seconds: 07:05:03 becomes "07:05". TarihSaat joins date and time with
        // "-".
        QCOMPARE(metin(2, 4), QStringLiteral("07:05"));
        QCOMPARE(metin(2, 5), QStringLiteral("09.12.2021-07:05"));
        // The kept values become the QVariants a statement gives, of the same kinds.
        data::Sorgu s(db(), "SELECT hasta_kodu, dogumkilo, dogumtarihi FROM hastasicil "
                            "WHERE hid = :h");
        s.bagla(":h", c).calistir("t");
        QVERIFY(s.sonraki());
        const QStringList alanlar{"hasta_kodu", "dogumkilo", "dogumtarihi"};
        for (int j = 0; j < alanlar.size(); ++j) {
            QCOMPARE(m.deger(2, alanlar.at(j)).metaType(), s.deger(j).metaType());
            QCOMPARE(m.deger(2, alanlar.at(j)), s.deger(j));
        }
        // A cell shown straight from the engine's bytes reads as the value formatted.
        for (int r : {0, 2})
            for (int j = 0; j < m.columnCount(); ++j)
                QCOMPARE(metin(r, j), SayfaliModel::bicimle(m.deger(r, j == 0   ? "hasta_kodu"
                                                                       : j == 1 ? "adi"
                                                                       : j == 2 ? "dogumkilo"
                                                                                : "dogumtarihi"),
                                                            m.sutunlar().at(j).bicim));
    }

    void bosTarihBosGosterilir()
    {
        ekle(db(), {{"hasta_kodu", "1"}, {"adi", "Ali"}});
        SayfaliModel m(db(), "hastasicil", "hid",
                       {{"adi", "Adı"}, {"dogumtarihi", "Doğum", SayfaliModel::Bicim::Tarih}});
        // An empty ListeSorgusu opens the whole table.
        m.ac({});
        QVERIFY(m.deger(0, "dogumtarihi").isNull());
        // A NULL date shows as empty text, not as some default date.
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString());
    }

    void siraylaArama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("secili");
        QTest::addColumn<int>("beklenen");
        // Rows: 0 Can Yılmaz, 1 Ali IŞIK, 2 Canan Er, 3 Mehmet Kaya (second name Can).
        QTest::newRow("sonraki eslesme") << "can" << 0 << 2;
        QTest::newRow("ikinci ad") << "can" << 2 << 3;
        // From the last row the search wraps round to row 0. The selected row itself is tried
        // last, so "canan" from row 2 stays on row 2.
        QTest::newRow("sondan basa doner") << "can" << 3 << 0;
        QTest::newRow("secili satir en son denenir") << "canan" << 2 << 2;
        // "can yıl" runs across first name and surname, so it reaches Can Yılmaz. "ış" finds IŞIK,
        // the Turkish lowercase matching the capitals.
        QTest::newRow("adlar arasinda") << "can yıl" << 3 << 0;
        QTest::newRow("Turkce kucuk harf") << "ış" << 0 << 1;
        QTest::newRow("buyuk harfle yazilan") << "MEHMET" << 0 << 3;
        // With no match, or with an empty box, the result is the selected row itself.
        QTest::newRow("eslesme yok: yerinde kalir") << "xyz" << 2 << 2;
        QTest::newRow("bos kutu: yerinde kalir") << "" << 1 << 1;
    }
    void siraylaArama()
    {
        QFETCH(QString, metin);
        QFETCH(int, secili);
        QFETCH(int, beklenen);
        ekle(db(), {{"hasta_kodu", "1"}, {"adi", "Can"}, {"soyadi", "Yılmaz"}});
        ekle(db(), {{"hasta_kodu", "2"}, {"adi", "Ali"}, {"soyadi", "IŞIK"}});
        ekle(db(), {{"hasta_kodu", "3"}, {"adi", "Canan"}, {"soyadi", "Er"}});
        ekle(db(), {{"hasta_kodu", "4"}, {"adi", "Mehmet"}, {"soyadi", "Kaya"}, {"adi2", "Can"}});
        liste->ac();
        QCOMPARE(liste->siraylaAra(metin, secili), beklenen);
    }

    void siraylaAramaSuzgeciKapatir()
    {
        ekle(db(), {{"hasta_kodu", "1"}, {"adi", "Can"}, {"soyadi", "Er"}});
        ekle(db(), {{"hasta_kodu", "2"}, {"adi", "Ali"}, {"soyadi", "Can"}});
        ekle(db(), {{"hasta_kodu", "3"}, {"adi", "Cem"}, {"soyadi", "Can"}});
        liste->ac();
        // The filter narrows the list to Cem alone.
        liste->ara("Cem");
        QCOMPARE(liste->model()->rowCount(), 1);
        // The whole register again, searched from its first row.
        QCOMPARE(liste->siraylaAra("can", 0), 1);
        QVERIFY(!liste->filtreAcik());
        QCOMPARE(liste->model()->rowCount(), 3);
        // Sorted by surname descending (Er, Can, Can): the search follows the shown order.
        QVERIFY(liste->sirala("soyadi"));
        // A fresh session: the first click sorts ascending and the second descending. The two
        // "Can" surnames tie and stay in record-number order, 2 before 3.
        QVERIFY(liste->sirala("soyadi"));
        QCOMPARE(kodlar(*liste), (QStringList{"1", "2", "3"}));
        // "cem" is found at shown row 2 (code 3) in the sorted order.
        QCOMPARE(liste->siraylaAra("cem", 0), 2);
    }

    void siralamaBeyazListeVeYon()
    {
        ekle(db(), {{"hasta_kodu", "1"}, {"adi", "Cem"}, {"soyadi", "Ak"}});
        ekle(db(), {{"hasta_kodu", "2"}, {"soyadi", "Ak"}}); // no first name
        ekle(db(), {{"hasta_kodu", "3"}, {"adi", "Ali"}, {"soyadi", "Bal"}});
        liste->ac();
        // Only the grid's columns; nothing changes for any other text.
        QVERIFY(!liste->sirala("adi; DROP TABLE hastasicil"));
        QVERIFY(!liste->sirala("resim"));
        QVERIFY(!liste->sirala(99));
        QVERIFY(liste->siraAlani().isEmpty());
        QCOMPARE(kodlar(*liste), (QStringList{"1", "2", "3"}));

        // First click ascending, empty values first on both engines.
        QVERIFY(liste->sirala(1)); // "Adı"
        QCOMPARE(liste->siraYonu(), QStringLiteral("ASC"));
        QCOMPARE(kodlar(*liste), (QStringList{"2", "3", "1"}));
        // Another column: descending, since the direction belongs to the session.
        liste->ara("Ak");
        QVERIFY(liste->sirala("soyadi"));
        QCOMPARE(liste->siraYonu(), QStringLiteral("DESC"));
        QVERIFY(liste->filtreAcik()); // the filter stays
        // Both values are "Ak", so the tie keeps record-number order even though the sort is
        // descending.
        QCOMPARE(kodlar(*liste), (QStringList{"1", "2"}));
        // A new opening of the list goes on alternating.
        ProtokolListesi ikinci(db(), *oturum);
        ikinci.ac();
        QVERIFY(ikinci.sirala("adi"));
        QCOMPARE(ikinci.siraYonu(), QStringLiteral("ASC"));
        QVERIFY(ikinci.sirala("adi"));
        QCOMPARE(kodlar(ikinci), (QStringList{"1", "3", "2"}));
        // eskikod puts the list back in record-number order.
        ikinci.eskikod();
        QCOMPARE(kodlar(ikinci), (QStringList{"1", "2", "3"}));
    }

    void yazdirmaListeyiOldugugibiBasar()
    {
        ekle(db(), {{"hasta_kodu", "1"},
                    {"adi", "Zeynep"},
                    {"soyadi", "Şahin"},
                    {"dogumtarihi", QDate(2019, 3, 7)},
                    {"evadresi", "Çiçek Sok. 5"},
                    {"evtel", "(212) 555 12 34"}});
        ekle(db(), {{"hasta_kodu", "2"}, {"adi", "Gizli"}, {"soyadi", "Kalsın"}});
        liste->ac();
        // The report is built from the list's query, so it covers only the listed patient Zeynep.
        liste->ara("Zeynep");
        // The user and practice fields appear on the printed page and are checked below among the
        // expected texts.
        common::Kullanici k;
        k.kullanici = "ayse";
        k.firmaadi = "Gül Çocuk Muayenehanesi";
        k.firmaadres = "Bağdat Cad. 1";
        k.firmatel = "02125550000";
        const common::RaporTanimi r = sicilKartlariRaporu(db(), liste->sorgu(), k);
        QCOMPARE(r.konu, QStringLiteral("Aşı Takip Kartları"));
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath("sicil.pdf");
        QVERIFY(common::pdfYaz(r, pdf));
        // The PDF's text is extracted and searched for the header, the column titles, the date in
        // dd.MM.yyyy form, the user name and the page count.
        const QString metin = test::pdfMetni(pdf);
        for (const char *beklenen :
             {"HASTA SİCİL KARTLARI RAPORU", "Gül Çocuk Muayenehanesi", "D. TARİHİ", "ADI",
              "SOYADI", "ADRESİ", "EV TELEFONU", "07.03.2019", "Zeynep", "Şahin", "Çiçek Sok. 5",
              "(212) 555 12 34", "ayse", "02125550000", "Sayfa 1 / 1"})
            QVERIFY2(metin.contains(QString::fromUtf8(beklenen)), beklenen);
        // The patient the search left out must not be printed.
        QVERIFY(!metin.contains("Gizli"));
    }

    void tabloDosyasi()
    {
        ekle(db(), {{"hasta_kodu", "7"}, {"adi", "Ada"}, {"soyadi", "Öz"}});
        // Values of several kinds: a date, an 11-digit number held as a double, an integer
        // postcode, picture bytes and a two-line history.
        ekle(db(), {{"hasta_kodu", "5"},
                    {"adi", "Şule"},
                    {"soyadi", "Işık"},
                    {"dogumtarihi", QDate(2019, 3, 7)},
                    {"tckimlik", 12345678901.0},
                    {"evpostakodu", 34710},
                    {"resim", QByteArray("\x89PNG", 4)},
                    {"ozgecmis", "Astım\nAlerji"}});
        liste->ac();
        // Codes sort as text here, but "5" before "7" holds either way.
        QVERIFY(liste->sirala("hasta_kodu")); // ascending: 5 before 7
        QTemporaryDir klasor;
        const QString yol = klasor.filePath("liste.xlsx");
        QString hata;
        QVERIFY2(SicilAktarimi::yaz(db(), liste->sorgu(), yol, &hata), qPrintable(hata));
        // The file must not be readable by the group or by others.
        QCOMPARE(QFile::permissions(yol) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        const QJsonArray h = xlsxHucreleri(yol, &hata);
        QVERIFY2(!h.isEmpty(), qPrintable(hata));

        const QStringList alanlar = SicilAktarimi::alanlar();
        // 44 fields fill columns A to AR: AR is 26 + 18 = 44, so AS (45) has no header cell.
        QCOMPARE(alanlar.size(), 44);
        QCOMPARE(alanlar.first(), QStringLiteral("hasta_kodu"));
        QCOMPARE(alanlar.last(), QStringLiteral("ozgecmis"));
        QCOMPARE(hucre(h, "A1"), QStringLiteral("hasta_kodu"));
        QCOMPARE(hucre(h, "D1"), QStringLiteral("soyadi"));
        QCOMPARE(hucre(h, "E1"), QStringLiteral("resim"));
        QCOMPARE(hucre(h, "AR1"), QStringLiteral("ozgecmis"));
        QCOMPARE(hucre(h, "AS1"), QStringLiteral("<yok>"));
        // Row 2 is patient 5 (the list's order), with real values.
        QCOMPARE(hucre(h, "A2"), QStringLiteral("5"));
        QCOMPARE(hucre(h, "B2"), QStringLiteral("Şule"));
        // The picture column holds a fixed text, not the image bytes.
        QCOMPARE(hucre(h, "E2"), SicilAktarimi::resimVarMetni());
        QString bicim;
        // The date is a day count from 1899-12-30, the spreadsheet epoch, with a dd.mm.yyyy number
        // format, so a spreadsheet shows it as 07.03.2019.
        QCOMPARE(hucre(h, "G2", &bicim).toInt(), QDate(1899, 12, 30).daysTo(QDate(2019, 3, 7)));
        QCOMPARE(bicim, QStringLiteral("dd.mm.yyyy"));
        // The identity number and the postcode stay numeric cells, and the line break in the
        // history survives.
        QCOMPARE(hucre(h, "H2").toDouble(), 12345678901.0);
        QCOMPARE(hucre(h, "AE2").toInt(), 34710);
        QCOMPARE(hucre(h, "AR2"), QStringLiteral("Astım\nAlerji"));
        QCOMPARE(hucre(h, "A3"), QStringLiteral("7"));
        // Patient 7 has no picture, so the file has no cell there at all. There are only two
        // patients, so row 4 is absent.
        QCOMPARE(hucre(h, "E3"), QStringLiteral("<yok>"));
        QCOMPARE(hucre(h, "A4"), QStringLiteral("<yok>"));

        // An empty list: the header row only.
        liste->ara("Yok Böyle");
        QVERIFY(SicilAktarimi::yaz(db(), liste->sorgu(), yol, &hata));
        const QJsonArray bos = xlsxHucreleri(yol, &hata);
        // 44 cells, the header row alone.
        QCOMPARE(bos.size(), 44);

        // A file that cannot be written: the system's message, no file.
        const QString olmayan = klasor.filePath("yok/klasor/liste.xlsx");
        hata.clear();
        // The folder does not exist: the write fails with the operating system's message and
        // leaves no file behind.
        QVERIFY(!SicilAktarimi::yaz(db(), liste->sorgu(), olmayan, &hata));
        QVERIFY2(hata.contains(QStringLiteral("No such file or directory")), qPrintable(hata));
        QVERIFY(!QFile::exists(olmayan));
        QCOMPARE(SicilAktarimi::hataMesaji("Erişim engellendi"),
                 QStringLiteral("Excel açılamadı. Sistem Mesajı: Erişim engellendi"));
    }

    void randevuPaneliKurali()
    {
        const QDate bugun = QDate::currentDate();
        // Inserts one appointment at 10:30 with the given code, date, examination code and name.
        // Names tell the rows apart in the checks.
        auto randevu = [&](const QVariant &kod, const QDate &tarih, const QVariant &muayenekodu,
                           const QString &ad) {
            data::Sorgu s(db(), "INSERT INTO randevu (hasta_kodu, hastaadi, randevutarihi, "
                                "randevusaati, muayenekodu) VALUES (:k, :a, :t, :s, :m)");
            s.bagla(":k", kod).bagla(":a", ad).bagla(":t", data::tarihdegeri::yaz(tarih));
            s.bagla(":s", data::tarihdegeri::saatYaz(QTime(10, 30))).bagla(":m", muayenekodu);
            s.calistir("test");
        };
        // A null int, bound so that muayenekodu is stored as NULL.
        const QVariant bos(QMetaType::fromType<int>());
        randevu("1", bugun, bos, "bugun");
        randevu("1", bugun.addDays(3), 0, "sonra");
        randevu("1", bugun.addDays(2), 777777777, "geldi");
        randevu("1", bugun.addDays(-2), bos, "gecmis");
        randevu("2", bugun.addDays(1), bos, "baskasi");
        randevu(QVariant(QMetaType::fromType<QString>()), QDate(), bos, "tarihsiz");

        RandevuPaneli panel(db());
        auto adlar = [&] {
            QStringList l;
            for (int i = 0; i < panel.model()->rowCount(); ++i)
                l << panel.model()->deger(i, "hastaadi").toString();
            return l;
        };
        // For patient 1, only appointments from today on whose examination code is NULL or 0
        // remain. The examined one (777777777), the past one and the other patient's are dropped.
        // The two remaining come in date order.
        panel.uygula(RandevuPaneli::Secim::BuHasta, "1");
        QCOMPARE(adlar(), (QStringList{"bugun", "sonra"}));
        // Column 3 shows the stored time as hh:mm.
        QCOMPARE(panel.model()->data(panel.model()->index(0, 3)).toString(),
                 QStringLiteral("10:30"));
        panel.uygula(RandevuPaneli::Secim::Tumu, "1");
        // For every patient: today's, tomorrow's (the other patient) and the one in three days, in
        // date order.
        QCOMPARE(adlar(), (QStringList{"bugun", "baskasi", "sonra"}));
        panel.uygula(RandevuPaneli::Secim::Yok, "1");
        // No selection lists all six. The appointment without a date comes first.
        QCOMPARE(adlar().size(), 6);
        QCOMPARE(adlar().first(), QStringLiteral("tarihsiz"));
    }

    // The list is read a page at a time along its order: whether the pages are read in turn
    // (each from where the one before ended) or out of turn (by position), and whether a
    // patient's row is found in a page read or by counting, the rows are the register in the
    // shown order — empty values first ascending and last descending, equal values in
    // record-number order.
    void sayfalarSirayiKorur_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<bool>("artan");
        QTest::newRow("kayıt sırası") << "" << true;
        QTest::newRow("soyadı artan") << "soyadi" << true;
        QTest::newRow("soyadı azalan") << "soyadi" << false;
        QTest::newRow("cinsiyet artan, boşlar") << "cinsiyeti" << true;
        QTest::newRow("cinsiyet azalan, boşlar") << "cinsiyeti" << false;
    }
    void sayfalarSirayiKorur()
    {
        QFETCH(QString, alan);
        QFETCH(bool, artan);
        const QStringList soyadlari{"Er", "Ak", "Dal", "Can", "Bal"};
        struct Satir {
            int hid;
            QString deger;
        };
        QList<Satir> beklenen;
        {
            // All 345 inserts run in one transaction, committed by onayla before the block ends.
            data::Islem islem(db(), "t");
            for (int i = 0; i < 345; ++i) {
                // Every 11th row (i % 11 == 0) has no surname, and the rest cycle through five.
                // Gender is empty when i % 3 == 0, else "Kız" for odd i and "Erkek" for even i.
                // For example, i = 1 gives Ak/Kız, i = 2 gives Dal/Erkek and i = 3 gives Can with
                // no gender.
                const QString soyadi = i % 11 == 0 ? QString() : soyadlari.at(i % 5);
                const QString cinsiyeti = i % 3 == 0 ? QString() : (i % 2 ? "Kız" : "Erkek");
                QVariantMap a{{"hasta_kodu", QString::number(i + 1)}, {"adi", "Ad"}};
                if (!soyadi.isEmpty())
                    a.insert("soyadi", soyadi);
                if (!cinsiyeti.isEmpty())
                    a.insert("cinsiyeti", cinsiyeti);
                const int hid = ekle(db(), a);
                // For the record-order case every value is empty, so the sort below falls back to
                // hid alone.
                beklenen << Satir{hid, alan == "soyadi"      ? soyadi
                                       : alan == "cinsiyeti" ? cinsiyeti
                                                             : QString()};
            }
            islem.onayla();
        }
        // The expected order: equal values by hid, empty values first ascending and last
        // descending, otherwise plain string comparison.
        std::stable_sort(beklenen.begin(), beklenen.end(), [artan](const Satir &a, const Satir &b) {
            if (a.deger == b.deger)
                return a.hid < b.hid;
            if (a.deger.isEmpty() || b.deger.isEmpty())
                return artan ? a.deger.isEmpty() : b.deger.isEmpty();
            return artan ? a.deger < b.deger : a.deger > b.deger;
        });
        QList<int> beklenenAnahtarlar;
        for (const Satir &r : beklenen)
            beklenenAnahtarlar << r.hid;

        auto sirala = [&](ProtokolListesi &l) {
            l.ac();
            if (!alan.isEmpty()) {
                // The click flips the session's direction, so it is set to the opposite first.
                // This also gives the second list the same direction.
                oturum->siraYonu = !artan; // the click turns it round
                QVERIFY(l.sirala(alan));
            }
        };
        // In turn.
        sirala(*liste);
        QCOMPARE(liste->model()->rowCount(), 345);
        QList<int> okunan;
        // Reading rows 0 to 344 in turn fetches each page from where the one before ended.
        for (int r = 0; r < 345; ++r)
            okunan << liste->model()->anahtar(r);
        QCOMPARE(okunan, beklenenAnahtarlar);
        // Out of turn, and rows found without their page.
        ProtokolListesi atlayarak(db(), *oturum);
        sirala(atlayarak);
        // On a fresh list, every 17th key's position is found by counting, before any page is
        // read.
        for (int k = 0; k < beklenenAnahtarlar.size(); k += 17)
            QCOMPARE(atlayarak.model()->satirBul(beklenenAnahtarlar.at(k)), k);
        // Positions far apart and out of order, each read by its own position.
        for (int r : {344, 250, 120, 0, 199, 200})
            QCOMPARE(atlayarak.model()->anahtar(r), beklenenAnahtarlar.at(r));
        // A key not in the register gives -1.
        QCOMPARE(atlayarak.model()->satirBul(999999), -1);
        // A row with its values, read with its page.
        const int son = beklenenAnahtarlar.last();
        // The last row's code, read with its page, equals the patient record that the first list
        // gives for the same key.
        QCOMPARE(atlayarak.model()->deger(344, "hasta_kodu").toString(),
                 liste->hasta(son).hastaKodu);
    }

    // Every statement the list runs to open, page, search exactly and sort by a column reads
    // the register through an index, never row by row (the long history texts excepted from
    // sorting). On a register of 100,000 patients a scan is what makes a click slow.
    void aramaVeSiralamaIndeksle()
    {
        aramaSicili();
        // 250 more rows (259 in all) so that the list has pages beyond the first to read.
        for (int i = 0; i < 250; ++i)
            ekle(db(), {{"hasta_kodu", QString::number(1000 + i)},
                        {"adi", QStringList{"Ece", "Naz", "Ali"}.at(i % 3)},
                        {"soyadi", QStringList{"Er", "Ak", "Tan", "Uz"}.at(i % 4)}});
        QList<data::SorguKaydi> sorgular;
        data::sorguKaydediciAyarla([&sorgular](const data::SorguKaydi &k) { sorgular << k; });
        // The first page, a page out of turn and a page in turn.
        auto oku = [](SayfaliModel *m) {
            for (int r : {0, 230, 150})
                m->data(m->index(qMin(r, m->rowCount() - 1), 0));
        };
        liste->ac();
        oku(liste->model());
        liste->model()->satirBul(liste->model()->anahtar(8));
        liste->ara("Ahmet");
        oku(liste->model());
        // After the filter is closed, the step search from row 0 finds "AHMET" at row 1.
        QCOMPARE(liste->siraylaAra("ahmet", 0), 1);
        for (const auto &s : ProtokolListesi::izgaraSutunlari()) {
            if (s.alan == "ozgecmis" || s.alan == "soygecmis")
                continue;
            // Each column is opened twice on the shared session. With an even count per column,
            // every column is sorted once ascending and once descending.
            for (int i = 0; i < 2; ++i) {
                ProtokolListesi l(db(), *oturum);
                l.ac();
                QVERIFY(l.sirala(s.alan));
                // Key 5 exists, so its position must be found.
                QVERIFY(l.model()->satirBul(5) >= 0); // counted: no page is read yet
                oku(l.model());
                l.siraylaAra("ahmet", 200);
            }
        }
        data::sorguKaydediciAyarla({});
        // Guards against a recorder that caught almost nothing.
        QVERIFY(sorgular.size() > 40);
        if (m_motor == Motor::PostgreSQL) {
            sunucuSayfalariIndekstenOkunur(sorgular);
            return;
        }
        // On SQLite each recorded SELECT is planned again under EXPLAIN QUERY PLAN, with the
        // values it ran with.
        for (const data::SorguKaydi &k : sorgular) {
            if (!k.sql.startsWith("SELECT"))
                continue;
            QSqlQuery q(db());
            QVERIFY2(q.prepare("EXPLAIN QUERY PLAN " + k.sql), qPrintable(k.sql));
            for (const auto &[ad, deger] : k.degerler)
                q.bindValue(ad, deger);
            QVERIFY2(q.exec(), qPrintable(k.sql));
            // The first rows in record-number order are a walk from the start of the table
            // that stops at the limit, not a scan.
            const bool basindan = k.sql.contains(
                QRegularExpression("FROM hastasicil ORDER BY hid ASC LIMIT \\d+( OFFSET \\d+)?$"));
            while (q.next()) {
                // Column 3 of a SQLite plan row is its detail text, such as "SCAN hastasicil" or
                // "SEARCH ... USING INDEX".
                const QString adim = q.value(3).toString();
                // A full scan of hastasicil, one without " USING ", fails the test, except in the
                // first-rows-in-record-order statement.
                QVERIFY2(basindan ||
                             !(adim.startsWith("SCAN hastasicil") && !adim.contains(" USING ")),
                         qPrintable(adim + " ← " + k.sql));
            }
        }
    }

private:
    // On the server a page in a column's ascending order is read from an index in that order
    // (the column, then the key), not by sorting every row that shares the first value: with
    // the planner's sorts and scans forbidden, no sort is left in the plan.
    void sunucuSayfalariIndekstenOkunur(const QList<data::SorguKaydi> &sorgular)
    {
        // Matches pages sorted by one column ascending, then by hid, with a limit and no offset.
        // The capture is the column.
        const QRegularExpression sirali("ORDER BY (\\w+) ASC, hid ASC LIMIT \\d+$");
        QStringList siralananlar;
        // SET LOCAL holds only inside the transaction opened here. With sequential scans and sorts
        // disabled, a Sort node remains only where no index supplies the order.
        data::Islem islem(db(), "t");
        for (const char *ayar : {"SET LOCAL enable_seqscan = off", "SET LOCAL enable_sort = off",
                                 "SET LOCAL enable_incremental_sort = off"})
            data::calistir(db(), ayar, "t");
        for (const data::SorguKaydi &k : sorgular) {
            const auto m = sirali.match(k.sql);
            if (!m.hasMatch())
                continue;
            siralananlar << m.captured(1);
            // One unnamed statement: the server does not prepare an EXPLAIN.
            data::SatirOkuyucu q(db(), "EXPLAIN " + k.sql);
            for (const auto &[ad, deger] : k.degerler)
                q.bagla(ad, deger);
            q.calistir("t");
            QStringList plan;
            while (q.sonraki())
                plan << q.metin(0);
            // Any "Sort" in the plan means the page was not read from an index.
            QVERIFY2(!plan.join('\n').contains("Sort"),
                     qPrintable(plan.join('\n') + "\n← " + k.sql));
        }
        siralananlar.removeDuplicates();
        // More than ten distinct columns must have been checked, so the loop cannot pass on few
        // matches.
        QVERIFY2(siralananlar.size() > 10, qPrintable(siralananlar.join(' ')));
    }

private slots:

    void yuzBinHasta()
    {
        if (m_motor != Motor::SQLite)
            QSKIP("the generated register is written on SQLite only");
        const int n = 100000;
        {
            QSqlQuery q(db());
            // One IMMEDIATE transaction for all 100,000 inserts, reusing one prepared statement
            // with positional values.
            QVERIFY(q.exec("BEGIN IMMEDIATE"));
            QVERIFY(q.prepare(
                "INSERT INTO hastasicil (hasta_kodu, adi, soyadi, adi2) VALUES (?, ?, ?, ?)"));
            const QStringList adlar{"Ali", "Ayşe", "Mehmet", "Zeynep",
                                    "Can", "Elif", "Emre",   "Deniz"};
            const QStringList soyadlar{"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk"};
            for (int i = 1; i <= n; ++i) {
                q.bindValue(0, QString::number(i));
                // First names cycle with i mod 8 and surnames with i mod 6.
                q.bindValue(1, adlar.at(i % adlar.size()));
                q.bindValue(2, soyadlar.at(i % soyadlar.size()));
                // Only i = 99990 gets a second name. Its code starts at 1, so it sits at row 99989
                // in record order.
                q.bindValue(3, i == 99990 ? QStringLiteral("Benzersiz") : QString());
                QVERIFY(q.exec());
            }
            QVERIFY(q.exec("COMMIT"));
        }
        QElapsedTimer t;
        t.start();
        liste->ac();
        QCOMPARE(liste->model()->rowCount(), n);
        const qint64 acilis = t.restart();
        // Exact search by protocol code on the full register.
        liste->ara("54321");
        QCOMPARE(kodlar(*liste), QStringList{"54321"});
        const qint64 ara = t.restart();
        // From row 10 the only match lies near the end; from there the search wraps around.
        QCOMPARE(liste->siraylaAra("benzer", 10), 99989);
        // From its own row the search wraps round the whole register back to row 99989.
        QCOMPARE(liste->siraylaAra("benzer", 99989), 99989);
        const qint64 sirayla = t.restart();
        QVERIFY(liste->sirala("soyadi"));
        // "Demir" first means code-point order: Ç, Ö and Ş sort after the ASCII letters, so Çelik
        // does not precede Demir.
        QCOMPARE(liste->model()->deger(0, "soyadi").toString(), QStringLiteral("Demir"));
        const qint64 sirala = t.elapsed();
        qInfo("100000 hasta: açılış %lld ms, arama %lld ms, iki sırayla arama %lld ms, "
              "sıralama %lld ms",
              acilis, ara, sirayla, sirala);
        // Generous bounds: they catch a search that reads row by row, not a slow machine.
        QVERIFY(acilis < 3000 && ara < 3000 && sirayla < 6000 && sirala < 3000);
    }
};

int main(int argc, char **argv)
{
    // Reports lay out text: fonts need the GUI application (offscreen).
    QGuiApplication app(argc, argv);
    int sonuc = 0;
    // The whole test object runs once for each engine that testMotorlari gives, each time on a new
    // object.
    for (Motor m : test::testMotorlari()) {
        qInfo("engine: %s", qPrintable(test::motorAdi(m)));
        ProtokolListesiTesti t(m);
        // The exit codes are OR-ed, so a failure on any engine makes the result non-zero.
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_protokollistesi.moc"
