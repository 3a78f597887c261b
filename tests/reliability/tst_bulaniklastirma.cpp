// Fuzzing of the text parsers and of the readers of outside files with a seeded random table:
// dates, times, money, numbers, protocol numbers, telephone texts, Yedek.ini, Ayar.ini, backup
// archives, database files and databases whose schema was rewritten in place. Each input must give
// an answer or a Turkish refusal (VeriHatasi), never a crash, a hang or an undefined operation (the
// CI runs this under ASan/UBSan).
//
// PEDIVO_FUZZ_SANIYE sets the seconds each fuzzer runs (default 2; the sanitizer run gives 60);
// PEDIVO_FUZZ_TOHUM the seed (default 1). A failing input is printed with its seed and round.

#include "common/metin.h"
#include "common/para.h"
#include "common/tarih.h"
#include "common/telefon.h"
#include "data/baglantiayari.h"
#include "data/veritabanidenetimi.h"
#include "data/yedekleme.h"
#include "data/ziparsivi.h"
#include "frontdesk/guncellemebildirgesi.h"
#include "testdestek.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>

using namespace pedivo;

namespace {

int saniye()
{
    bool tamam = false;
    const int s = qEnvironmentVariableIntValue("PEDIVO_FUZZ_SANIYE", &tamam);
    return tamam && s > 0 ? s : 2;
}

quint32 tohum()
{
    bool tamam = false;
    const int t = qEnvironmentVariableIntValue("PEDIVO_FUZZ_TOHUM", &tamam);
    return tamam ? quint32(t) : 1u;
}

// Characters the practice's boxes meet, and some they should never meet.
const QString kHarfler = QStringLiteral(
    "0123456789 .,:-+/()_*#%'\"\\;=[]\nçğıİöşüÇĞIÖŞÜaAzZ\t\u0000\u00A0\u202E\uFFFD€$");

QString rastgeleMetin(QRandomGenerator &r, int enCok = 24)
{
    const int n = int(r.bounded(enCok + 1));
    QString s;
    for (int i = 0; i < n; ++i)
        s += kHarfler.at(int(r.bounded(kHarfler.size())));
    return s;
}

QByteArray rastgeleBaytlar(QRandomGenerator &r, int enCok)
{
    QByteArray b(int(r.bounded(enCok + 1)), Qt::Uninitialized);
    for (char &c : b)
        c = char(r.bounded(256));
    return b;
}

// Flips, overwrites, cuts or grows a valid input.
QByteArray bozulmus(QRandomGenerator &r, QByteArray b)
{
    const int n = 1 + int(r.bounded(8));
    for (int i = 0; i < n && !b.isEmpty(); ++i) {
        const int yer = int(r.bounded(b.size()));
        switch (r.bounded(5)) {
        case 0:
            b[yer] = char(b[yer] ^ (1 << r.bounded(8)));
            break;
        case 1:
            b[yer] = char(r.bounded(256));
            break;
        case 2:
            b.truncate(yer);
            break;
        case 3:
            b.insert(yer, rastgeleBaytlar(r, 16));
            break;
        default:
            // Sizes and offsets in headers: a byte set to an extreme.
            b[yer] = char(r.bounded(2) ? 0xFF : 0x00);
        }
    }
    return b;
}

void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `adim` over and over for the fuzzer's time; returns the rounds made.
template <typename F> qint64 calistir(const char *ad, F adim)
{
    QRandomGenerator r(tohum());
    QElapsedTimer t;
    t.start();
    qint64 tur = 0;
    while (t.elapsed() < saniye() * 1000LL) {
        adim(r, tur);
        ++tur;
    }
    qInfo("%s: %lld tur, %d s, tohum %u", ad, tur, saniye(), tohum());
    return tur;
}

} // namespace

class Bulaniklastirma : public QObject {
    Q_OBJECT

private slots:
    void metinCozuculeri()
    {
        calistir("metin çözücüleri", [](QRandomGenerator &r, qint64) {
            const QString s = rastgeleMetin(r);
            const auto tarih = common::tarihKutusunuDenetle(s);
            // A valid box holds a "gg.aa.yyyy" text (a day the month lacks is metindenTarih's).
            static const QRegularExpression bicim(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
            if (tarih.durum == common::KutuDenetimi::Durum::Gecerli)
                QVERIFY2(bicim.match(tarih.duzeltilmisMetin).hasMatch(), qPrintable(s));
            common::saatKutusunuDenetle(s);
            common::metindenTarih(s);
            if (const auto sayi = common::sayiyaCevirDene(s))
                QVERIFY2(std::isfinite(*sayi), qPrintable(s));
            if (const auto para = common::paraOkuDene(s))
                QVERIFY2(std::isfinite(*para), qPrintable(s));
            common::trBuyuk(s);
            common::trKatla(s);
            common::telefonMetni(s);
            QVERIFY(common::telefonRakamlari(s).size() <= s.size());
        });
    }

    void protokolNumaralari()
    {
        calistir("protokol numaraları", [](QRandomGenerator &r, qint64) {
            QString s;
            const int n = int(r.bounded(20));
            for (int i = 0; i < n; ++i)
                s += r.bounded(10) ? QChar(u'0' + char16_t(r.bounded(10)))
                                   : kHarfler.at(int(r.bounded(kHarfler.size())));
            const auto sonraki = common::sonrakiProtokolNo(s);
            // A number of digits only (as the register keeps them) is followed by the next one.
            static const QRegularExpression rakam(QStringLiteral("^[0-9]{1,15}$"));
            if (rakam.match(s).hasMatch()) {
                QVERIFY2(sonraki.has_value(), qPrintable(s));
                QCOMPARE(sonraki->toULongLong(), s.toULongLong() + 1);
            }
        });
    }

    void ayarDosyalari()
    {
        QTemporaryDir d;
        calistir("Yedek.ini ve Ayar.ini", [&](QRandomGenerator &r, qint64) {
            QByteArray ini =
                "[Tarih]\ngun=5\nay=3\nyil=2026\n[Kacta]\nkac=4\n[veritabani]\nmotor=postgresql\n"
                "sunucu=127.0.0.1\nport=5432\n";
            ini = r.bounded(3) ? bozulmus(r, ini) : rastgeleBaytlar(r, 300);
            yaz(d.filePath(QStringLiteral("Yedek.ini")), ini);
            yaz(d.filePath(QStringLiteral("Ayar.ini")), ini);
            const data::YedekDurumu y =
                data::YedekDurumu::oku(d.filePath(QStringLiteral("Yedek.ini")));
            y.sonrakiNumara();
            try {
                data::BaglantiAyari::pratikten(d.path());
            } catch (const data::VeriHatasi &) {
            }
        });
    }

    // The update manifest as served: a damaged one is refused with a message, a read one
    // always names a bare package file of a sane size; a random signature never verifies.
    void guncellemeBildirgesi()
    {
        const QByteArray gecerli = "urun=pedivo\nsurum=0.2.0\ndosya=pedivo_0.2.0_amd64.deb\n"
                                   "boyut=18734120\nsha256=" +
                                   QByteArray(64, 'a') + "\ngecerlilik=2099-06-30\n";
        calistir("güncelleme bildirgesi", [&](QRandomGenerator &r, qint64) {
            const QByteArray metin = r.bounded(4) ? bozulmus(r, gecerli) : rastgeleBaytlar(r, 300);
            frontdesk::GuncellemeBildirgesi b;
            QString hata;
            if (b.coz(metin, &hata)) {
                QVERIFY2(!b.dosya.contains(QLatin1Char('/')) &&
                             !b.dosya.contains(QLatin1Char('\\')),
                         qPrintable(b.dosya));
                QVERIFY(b.boyut > 0 && b.boyut <= frontdesk::GuncellemeBildirgesi::kEnBuyukPaket);
            } else {
                QVERIFY(!hata.isEmpty());
            }
            QVERIFY(!frontdesk::GuncellemeBildirgesi::imzaDogruMu(
                metin, rastgeleBaytlar(r, 64).toBase64(),
                frontdesk::GuncellemeBildirgesi::yerlesikAnahtar()));
        });
    }

    // Damaged and hostile backup archives: refused with a message, or extracted no larger
    // than they declare.
    void yedekArsivleri()
    {
        test::TestPratigi p;
        data::Yedekleme y(p.klasor());
        const QString iyi = p.klasor() + QStringLiteral("/Yedek/iyi.zip");
        y.yedekle(iyi);
        const QByteArray kaynak = oku(iyi);
        QTemporaryDir d;
        qint64 reddedilen = 0, kabul = 0;
        const qint64 tur = calistir("yedek arşivleri", [&](QRandomGenerator &r, qint64) {
            const QString arsiv = d.filePath(QStringLiteral("a.zip"));
            yaz(arsiv, bozulmus(r, kaynak));
            try {
                const auto bilgiler = data::ZipArsivi::denetle(
                    arsiv,
                    [](const QString &ad) { return data::Yedekleme::arsivDosyasi(ad) != nullptr; },
                    QStringLiteral("Pedivo.db"), 64LL << 20);
                QStringList adlar;
                for (const auto &b : bilgiler)
                    adlar << b.ad;
                QTemporaryDir cikti(d.filePath(QStringLiteral("c-XXXXXX")));
                data::ZipArsivi::cikar(arsiv, adlar, cikti.path());
                for (const auto &b : bilgiler)
                    QVERIFY(QFileInfo(cikti.filePath(b.ad)).size() == b.boyut);
                ++kabul;
            } catch (const data::VeriHatasi &e) {
                QVERIFY(!e.motorMesaji().isEmpty());
                ++reddedilen;
            }
        });
        qInfo("yedek arşivleri: %lld bozuk arşiv, %lld reddedildi, %lld okunabildi", tur,
              reddedilen, kabul);
    }

    // A database whose schema was rewritten in place (a constraint, a collation, a type or a
    // number changed, a part taken out, an object of its own added under any name, the engine's
    // included): always refused, whatever else about it is sound.
    void semasiDegistirilmisVeritabanlari()
    {
        test::TestPratigi p;
        const QString kaynak = p.klasor() + QStringLiteral("/Data/Pedivo.db");
        QTemporaryDir d;
        QStringList nesneler;
        {
            QSqlQuery q(p.ana());
            QVERIFY(q.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE sql IS NOT NULL")));
            while (q.next())
                nesneler << q.value(0).toString();
        }
        static const char *ekler[] = {" CHECK (1)", " COLLATE NOCASE", " DEFAULT 0",
                                      " UNIQUE",    " NOT NULL",       " DESC"};
        static const char *adlar[] = {"sqlite_autoindex_hastasicil_9", "sqlite_stat1",
                                      "sqlite_sequence", "sqlite_stat4", "x"};
        qint64 reddedilen = 0;
        const qint64 tur = calistir("şeması değiştirilmiş veritabanları", [&](QRandomGenerator &r,
                                                                              qint64 n) {
            const QString yol = d.filePath(QStringLiteral("Pedivo.db"));
            QFile::remove(yol);
            QVERIFY(QFile::copy(kaynak, yol));
            const QString baglanti = QStringLiteral("bozucu");
            QString degisiklik;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), baglanti);
                db.setDatabaseName(yol);
                QVERIFY(db.open());
                QSqlQuery q(db);
                q.exec(QStringLiteral("PRAGMA writable_schema = ON"));
                const QString ad = nesneler.at(int(r.bounded(nesneler.size())));
                q.prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = ?"));
                q.addBindValue(ad);
                q.exec();
                q.next();
                const QString eski = q.value(0).toString();
                QString yeni = eski;
                const int yer = 1 + int(r.bounded(qMax(1, int(yeni.size()) - 1)));
                switch (r.bounded(4)) {
                case 0:
                    yeni.insert(yer, QLatin1String(ekler[r.bounded(6)]));
                    break;
                case 1:
                    yeni.remove(yer, 1 + int(r.bounded(12)));
                    break;
                case 2:
                    for (int i = yer; i < yeni.size(); ++i)
                        if (yeni.at(i).isDigit()) {
                            yeni[i] = QChar(u'0' + (yeni.at(i).digitValue() + 1) % 10);
                            break;
                        }
                    break;
                default: {
                    const QString nesne = QLatin1String(adlar[r.bounded(5)]);
                    q.exec(QStringLiteral("INSERT INTO sqlite_schema VALUES ('trigger', '%1', "
                                          "'hastasicil', 0, 'CREATE TRIGGER %1 AFTER INSERT ON "
                                          "hastasicil BEGIN DELETE FROM muayene; END')")
                               .arg(nesne));
                    degisiklik = QStringLiteral("tetikleyici ") + nesne;
                }
                }
                auto yalin = [](QString t) {
                    t.remove(QRegularExpression(QStringLiteral("[\\s\"]")));
                    return t.toLower();
                };
                if (degisiklik.isEmpty() && yalin(yeni) != yalin(eski)) {
                    q.prepare(QStringLiteral("UPDATE sqlite_schema SET sql = ? WHERE name = ?"));
                    q.addBindValue(yeni);
                    q.addBindValue(ad);
                    q.exec();
                    degisiklik = ad + QStringLiteral(": ") + yeni;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(baglanti);
            if (degisiklik.isEmpty())
                return;
            try {
                data::VeritabaniDenetimi::denetle(yol, QStringLiteral("Pedivo.db"),
                                                  data::Dosya::Ana,
                                                  data::VeritabaniDenetimi::Butunluk::Tam);
                QFAIL(qPrintable(QStringLiteral("kabul edildi (tohum %1, tur %2): %3")
                                     .arg(tohum())
                                     .arg(n)
                                     .arg(degisiklik)));
            } catch (const data::VeriHatasi &e) {
                QVERIFY(!e.motorMesaji().isEmpty());
                ++reddedilen;
            }
        });
        qInfo("şeması değiştirilmiş veritabanları: %lld tur, %lld reddedildi, kabul edilen 0", tur,
              reddedilen);
    }

    // Damaged database files: the check refuses them with a message or finds them sound.
    void veritabaniDosyalari()
    {
        test::TestPratigi p;
        const QByteArray kaynak = oku(p.klasor() + QStringLiteral("/Data/Pedivo.db"));
        QTemporaryDir d;
        calistir("veritabanı dosyaları", [&](QRandomGenerator &r, qint64) {
            const QString yol = d.filePath(QStringLiteral("Pedivo.db"));
            yaz(yol, bozulmus(r, kaynak));
            try {
                data::VeritabaniDenetimi::denetle(yol, QStringLiteral("Pedivo.db"),
                                                  data::Dosya::Ana,
                                                  data::VeritabaniDenetimi::Butunluk::Tam);
            } catch (const data::VeriHatasi &e) {
                QVERIFY(!e.motorMesaji().isEmpty());
            }
        });
    }
};

QTEST_GUILESS_MAIN(Bulaniklastirma)
#include "tst_bulaniklastirma.moc"
