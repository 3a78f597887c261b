/*
 * Keeps one cash book per year, a KasaYYYY.db file with SQLite or a prefixed schema with
 * PostgreSQL, and moves balances between the years. hazirla opens a new year from the template and
 * writes the previous book's closing balance for each payment method as carry-over rows marked
 * with kDevirIsareti and dated 1 January. devriKaydir later shifts those rows when an earlier
 * year's figures change, over the years that izleyenYillar finds still chained to it. Kapsam lets
 * one connection query several years: it attaches the other books under SQLite and gives schema
 * names under PostgreSQL, and it must outlive every query that uses its table names.
 */
#include "cash/kasayillari.h"

#include "data/dosyaislemleri.h"
#include "data/islem.h"
#include "data/kurus.h"
#include "data/semagocu.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pedivo::cash {

namespace {

const QString kYer = QStringLiteral("kasa yılı");

QVariant tutarDegeri(Tutar t)
{
    // A zero amount is bound as a NULL of type double, so the empty side of a movement stays NULL.
    return t.sifir() ? QVariant(QMetaType::fromType<double>()) : t.deger();
}

QVariant metinDegeri(const QString &s)
{
    // An empty payment method becomes NULL, which is why cinsiKosulu turns an empty method into IS
    // NULL.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// A condition on `doviz_cinsi` that also matches an empty type.
QString cinsiKosulu(const QString &cinsi)
{
    return cinsi.isEmpty() ? QStringLiteral("doviz_cinsi IS NULL")
                           : QStringLiteral("doviz_cinsi = :cinsi");
}

// One carry-over movement of `yil` holding `bakiye` of `cinsi`, brought from `kaynakYil`.
void devirEkle(const QSqlDatabase &db, const QString &tablo, int yil, const QString &cinsi,
               Tutar bakiye, int kaynakYil)
{
    // The sign picks the side: a balance of -250 gives no debit and a credit of 250, while a
    // balance of 250 gives a debit of 250.
    const Tutar borc = bakiye.negatif() ? Tutar() : bakiye;
    const Tutar alacak = bakiye.negatif() ? -bakiye : Tutar();
    data::Sorgu s(db, QStringLiteral("INSERT INTO %1 (cekid, islem_tarihi, borc_tutar, "
                                     "alacak_tutar, neden, doviz_cinsi, doviz_borc, doviz_alacak, "
                                     "aciklama, doviz_kuru) VALUES (:isaret, :tarih, :borc, "
                                     ":alacak, :neden, :cinsi, :borc2, :alacak2, :aciklama, 1)")
                          .arg(tablo));
    // The foreign-currency columns repeat the same amounts at a rate of 1.
    s.bagla(QStringLiteral(":isaret"), kDevirIsareti)
        .bagla(QStringLiteral(":tarih"), data::tarihdegeri::yaz(QDate(yil, 1, 1)))
        .bagla(QStringLiteral(":borc"), tutarDegeri(borc))
        .bagla(QStringLiteral(":alacak"), tutarDegeri(alacak))
        .bagla(QStringLiteral(":neden"), kDevirNedeni)
        .bagla(QStringLiteral(":cinsi"), metinDegeri(cinsi))
        .bagla(QStringLiteral(":borc2"), tutarDegeri(borc))
        .bagla(QStringLiteral(":alacak2"), tutarDegeri(alacak))
        .bagla(QStringLiteral(":aciklama"),
               KasaYillari::tr("%1 yılından devreden kasa").arg(kaynakYil))
        .calistir(kYer);
}

int devirSayisi(const QSqlDatabase &db, const QString &tablo)
{
    // Counts only the rows whose cekid carries the carry-over mark; devirMi's placeholder is bound
    // here.
    return data::Sorgu(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                               .arg(tablo, KasaYillari::devirMi()))
        .bagla(QStringLiteral(":isaret"), kDevirIsareti)
        .tekDeger(kYer)
        .toInt();
}

void baglantiyiBirak(const QString &ad)
{
    if (!QSqlDatabase::contains(ad))
        return;
    {
        // The handle lives in an inner scope so it is gone before removeDatabase; Qt warns when a
        // connection is removed while a handle to it still exists.
        QSqlDatabase db = QSqlDatabase::database(ad, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

QString geciciBaglantiAdi()
{
    // Each call gives a fresh name, so the two books opened while a year is created never share or
    // replace a named connection.
    return QStringLiteral("kasa-yili-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

KasaYillari::KasaYillari(data::Baglantilar &baglantilar) : m_baglantilar(baglantilar) {}

QString KasaYillari::kasaAdi(int yil)
{
    // Zero-padded to four digits: 2024 gives "Kasa2024" and 987 gives "Kasa0987".
    return QStringLiteral("Kasa%1").arg(yil, 4, 10, QLatin1Char('0'));
}

int KasaYillari::kasaYili(const QString &kasaAdi)
{
    static const QRegularExpression r(QStringLiteral("^Kasa(\\d{4})$"));
    const auto m = r.match(kasaAdi);
    // Anything other than "Kasa" followed by exactly four digits gives 0, for example "Kasa24".
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString KasaYillari::dosyaYolu(int yil) const
{
    return QDir(m_baglantilar.ayar().klasor)
        .filePath(data::BaglantiAyari::goreliDosya(data::Dosya::Kasa, kasaAdi(yil)));
}

QString KasaYillari::semaAdi(int yil) const
{
    return m_baglantilar.ayar().semaAdi(data::Dosya::Kasa, kasaAdi(yil));
}

QList<int> KasaYillari::yillar() const
{
    QList<int> l;
    if (motor() == data::Motor::SQLite) {
        // SQLite books are found as files named like Kasa2024.db in this folder; all other files
        // are ignored.
        const QDir d(QDir(m_baglantilar.ayar().klasor).filePath(QStringLiteral("AnaData")));
        static const QRegularExpression r(QStringLiteral("^Kasa(\\d{4})\\.db$"));
        for (const QString &ad : d.entryList(QDir::Files)) {
            const auto m = r.match(ad);
            if (m.hasMatch())
                l << m.captured(1).toInt();
        }
    } else {
        const QString onek = m_baglantilar.ayar().semaOneki + QStringLiteral("kasa");
        // The prefix is escaped so its characters match literally: with the prefix "pdv_", the
        // schema "pdv_kasa2023" gives 2023.
        const QRegularExpression r(QStringLiteral("^") + QRegularExpression::escape(onek) +
                                   QStringLiteral("(\\d{4})$"));
        // ana() is not const, hence the cast; the query only reads the catalogue.
        data::Sorgu s(const_cast<data::Baglantilar &>(m_baglantilar).ana(),
                      QStringLiteral("SELECT nspname FROM pg_namespace"));
        s.calistir(kYer);
        while (s.sonraki()) {
            const auto m = r.match(s.deger(0).toString());
            if (m.hasMatch())
                l << m.captured(1).toInt();
        }
    }
    // sonrakiYillar and hazirla's search for the previous year rely on this ascending order.
    std::sort(l.begin(), l.end());
    return l;
}

bool KasaYillari::varMi(int yil) const
{
    // With PostgreSQL the schema list is read again on each call.
    if (motor() == data::Motor::SQLite)
        return QFileInfo(dosyaYolu(yil)).isFile();
    return yillar().contains(yil);
}

QList<int> KasaYillari::sonrakiYillar(int yil) const
{
    QList<int> l;
    for (int y : yillar())
        if (y > yil)
            l << y;
    return l;
}

bool KasaYillari::hazirla(int yil, QDate bugun)
{
    if (yil < 1900 || yil > 9999)
        throw data::VeriHatasi(kYer, tr("Geçersiz kasa yılı: %1").arg(yil));
    // An existing book is left untouched and reported with false.
    if (varMi(yil))
        return false;
    // A slip of the keyboard must not open the book of a distant year.
    if (yil > bugun.year() + 1)
        throw data::VeriHatasi(kYer, tr("%1 yılına ait kasa oluşturulamaz: en çok gelecek yılın "
                                        "(%2) kasası açılabilir.")
                                         .arg(yil)
                                         .arg(bugun.year() + 1));
    // Finds the last existing year below yil, or 0 when there is none: with books for 2021 and
    // 2023, creating 2024 carries from 2023 and creating 2022 carries from 2021.
    int onceki = 0;
    for (int y : yillar())
        if (y < yil)
            onceki = y;
    return motor() == data::Motor::SQLite ? sqliteOlustur(yil, onceki) : pgOlustur(yil, onceki);
}

bool KasaYillari::sqliteOlustur(int yil, int onceki)
{
    const QString klasor = m_baglantilar.ayar().klasor;
    const QString sablon = QDir(klasor).filePath(QStringLiteral("Kasa.db"));
    if (!QFileInfo(sablon).isFile())
        throw data::VeriHatasi(kYer, tr("Kasa oluşturulması için gerekli dosya bulunamadı!"));
    const QString hedef = dosyaYolu(yil);
    // The book is built under a temporary name in the target's folder, so it becomes visible only
    // when complete and the final link stays on one file system.
    const QString gecici =
        data::dosya::geciciAd(QFileInfo(hedef).absolutePath(), QStringLiteral("kasayili"));
    const QString yeniAd = geciciBaglantiAdi();
    const QString oncekiAd = geciciBaglantiAdi();
    std::optional<data::Islem> tutma;
    // Runs on both success and failure. The hold on the previous year ends first, then both
    // connections are dropped, then the temporary file and its journal are removed; the linked
    // target keeps the data.
    const auto temizle = [&] {
        tutma.reset();
        baglantiyiBirak(yeniAd);
        baglantiyiBirak(oncekiAd);
        QFile::remove(gecici);
        QFile::remove(gecici + QStringLiteral("-journal"));
    };
    try {
        if (!QFile::copy(sablon, gecici))
            throw data::VeriHatasi(kYer, tr("Kasa şablonu kopyalanamadı: %1").arg(hedef));
        data::dosya::sahibineOzel(gecici);
        QMap<QString, Tutar> kapanis;
        if (onceki > 0) {
            // The previous year is held against writers until the new book is in place, so
            // the carry-over is exactly its closing balance.
            QSqlDatabase odb = data::Baglantilar::baglan(m_baglantilar.ayar(), data::Dosya::Kasa,
                                                         oncekiAd, kasaAdi(onceki));
            tutma.emplace(odb, kYer);
            // The previous year's closing balances per payment method, read from its nakit table.
            kapanis = kapanislar(odb, QStringLiteral("nakit"));
        }
        {
            QSqlDatabase ydb = data::Baglantilar::baglan(m_baglantilar.ayar(), data::Dosya::Kasa,
                                                         yeniAd, kasaAdi(yil), gecici);
            // Without a previous year the new book has no carry-over rows.
            if (onceki > 0) {
                data::Islem islem(ydb, kYer);
                devirleriYaz(ydb, QStringLiteral("nakit"), yil, kapanis, onceki);
                islem.onayla();
            }
            ydb.close();
        }
        baglantiyiBirak(yeniAd);
        // The file's contents are flushed to disk before it gets its final name.
        if (!data::dosya::esitle(gecici))
            throw data::VeriHatasi(kYer, tr("Dosya diske yazılamadı: %1").arg(gecici));
        // A link never replaces a file: a book another workstation made meanwhile stays.
        const QByteArray a = QFile::encodeName(gecici);
        const QByteArray b = QFile::encodeName(hedef);
        bool yapildi = true;
        // link fails with EEXIST when the target already exists; that case is reported as false,
        // not as an error.
        if (::link(a.constData(), b.constData()) != 0) {
            if (errno != EEXIST)
                throw data::VeriHatasi(
                    kYer, tr("%1 dosyası oluşturulamadı: %2")
                              .arg(hedef, QString::fromLocal8Bit(std::strerror(errno))));
            yapildi = false;
        }
        // The directory is flushed as well, so the new entry survives a crash.
        data::dosya::esitle(QFileInfo(hedef).absolutePath());
        temizle();
        return yapildi;
    } catch (...) {
        temizle();
        throw;
    }
}

bool KasaYillari::pgOlustur(int yil, int onceki)
{
    const QString sema = semaAdi(yil);
    const QString oncekiSema = onceki > 0 ? semaAdi(onceki) : QString();
    // Both names are checked because they are pasted into the SQL text.
    if (!data::BaglantiAyari::guvenliAd(sema) ||
        (onceki > 0 && !data::BaglantiAyari::guvenliAd(oncekiSema)))
        throw data::VeriHatasi(kYer, tr("Geçersiz şema adı: %1").arg(sema));
    QSqlDatabase db = m_baglantilar.ana();
    try {
        data::Islem islem(db, kYer);
        // Names checked above; they cannot be bound values.
        data::calistir(db, QStringLiteral("CREATE SCHEMA %1").arg(sema), kYer);
        // SET LOCAL lasts only until the transaction ends, so the tables SemaGocu creates land in
        // the new schema and the connection's usual path comes back afterwards.
        data::calistir(db, QStringLiteral("SET LOCAL search_path TO %1").arg(sema), kYer);
        data::SemaGocu::olustur(db, data::Dosya::Kasa);
        if (onceki > 0) {
            const QString tablo = oncekiSema + QStringLiteral(".nakit");
            // SHARE mode blocks writers to the previous year until commit, so the closing balances
            // read next are the ones carried.
            data::calistir(db, QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(tablo), kYer);
            devirleriYaz(db, sema + QStringLiteral(".nakit"), yil, kapanislar(db, tablo), onceki);
        }
        islem.onayla();
        return true;
    } catch (const data::VeriHatasi &) {
        // Another workstation made the same year at the same moment: its book is used.
        if (yillar().contains(yil))
            return false;
        throw;
    }
}

void KasaYillari::yukle(int yil)
{
    // The previous name is kept so that a failing open leaves the connections pointing at the book
    // that was loaded.
    const QString eski = m_baglantilar.kasaAdi();
    m_baglantilar.kasayiYonlendir(kasaAdi(yil));
    try {
        // Opening at once turns a missing or unreadable book into an error here.
        m_baglantilar.kasa();
    } catch (...) {
        m_baglantilar.kasayiYonlendir(eski);
        throw;
    }
}

QString KasaYillari::devirMi()
{
    return QStringLiteral("cekid = :isaret");
}

QString KasaYillari::devirDegil()
{
    // The NULL test is needed because cekid <> :isaret is NULL, not true, for rows without a
    // cekid.
    return QStringLiteral("(cekid IS NULL OR cekid <> :isaret)");
}

QMap<QString, Tutar> KasaYillari::kapanislar(const QSqlDatabase &db, const QString &nakitTablosu)
{
    data::Sorgu s(db, QStringLiteral("SELECT doviz_cinsi, %1, %2 FROM %3 GROUP BY doviz_cinsi")
                          .arg(data::kurusToplami(QStringLiteral("borc_tutar")),
                               data::kurusToplami(QStringLiteral("alacak_tutar")), nakitTablosu));
    s.calistir(kYer);
    QMap<QString, Tutar> m;
    while (s.sonraki())
        m[s.deger(0).toString()] +=
            Tutar::kurustan(s.deger(1).toLongLong() - s.deger(2).toLongLong());
    return m;
}

int KasaYillari::devirleriYaz(const QSqlDatabase &db, const QString &nakitTablosu, int yil,
                              const QMap<QString, Tutar> &kapanis, int kaynakYil)
{
    int yazilan = 0;
    for (auto it = kapanis.cbegin(); it != kapanis.cend(); ++it) {
        // Methods that close at zero get no carry-over row; the count returned covers only the
        // rows written.
        if (it.value().sifir())
            continue;
        devirEkle(db, nakitTablosu, yil, it.key(), it.value(), kaynakYil);
        ++yazilan;
    }
    return yazilan;
}

QList<int> KasaYillari::izleyenYillar(const Kapsam &kapsam, int yil, const QList<int> &sonrakiler)
{
    QList<int> l;
    int onceki = yil;
    // Walks the later years in ascending order and stops at the first one that breaks the chain.
    for (int y : sonrakiler) {
        // A year with carry-over rows follows on. A year without them follows only if the year
        // before closed at zero in every method (an empty map counts as zero). From 2022 with 2023
        // and 2024: 2023 has rows and is kept, but 2024 has none while 2023 closes at 500, so the
        // result is [2023].
        if (devirSayisi(kapsam.db(), kapsam.tablo(y, QStringLiteral("nakit"))) == 0) {
            const QMap<QString, Tutar> kapanis =
                kapanislar(kapsam.db(), kapsam.tablo(onceki, QStringLiteral("nakit")));
            const bool sifir = std::all_of(kapanis.cbegin(), kapanis.cend(),
                                           [](const Tutar &t) { return t.sifir(); });
            if (!sifir)
                break;
        }
        l << y;
        onceki = y;
    }
    return l;
}

void KasaYillari::devriKaydir(const Kapsam &kapsam, const QList<int> &yillar, const QString &cinsi,
                              Tutar fark)
{
    // A change in an earlier year moves each later closing balance by the same amount, so the same
    // fark is added to each listed year's carry-over row.
    if (fark.sifir())
        return;
    const QSqlDatabase db = kapsam.db();
    for (int y : yillar) {
        const QString tablo = kapsam.tablo(y, QStringLiteral("nakit"));
        // Only the first carry-over row of the method, by nid, is adjusted.
        data::Sorgu s(db, QStringLiteral("SELECT nid, borc_tutar, alacak_tutar FROM %1 WHERE "
                                         "%2 AND %3 ORDER BY nid")
                              .arg(tablo, devirMi(), cinsiKosulu(cinsi)));
        s.bagla(QStringLiteral(":isaret"), kDevirIsareti);
        // Nothing is bound for an empty method, whose condition is IS NULL.
        if (!cinsi.isEmpty())
            s.bagla(QStringLiteral(":cinsi"), cinsi);
        s.calistir(kYer);
        if (!s.sonraki()) {
            // With no row yet, one is written for fark alone. It is credited to the latest
            // existing year before y, or to y - 1 when there is none.
            int kaynak = 0;
            for (int o : kapsam.yillar().yillar())
                if (o < y)
                    kaynak = o;
            devirEkle(db, tablo, y, cinsi, fark, kaynak > 0 ? kaynak : y - 1);
            continue;
        }
        const int nid = s.deger(0).toInt();
        // A carry-over of 500 on the debit side with a fark of -700 gives -200, which is written
        // as a credit of 200.
        const Tutar yeni = Tutar::degerden(s.deger(1)) - Tutar::degerden(s.deger(2)) + fark;
        // The select is finished before the same connection runs the update or the delete.
        s.ham().finish();
        if (yeni.sifir()) {
            // Nothing is carried over any more: no row of zero.
            data::Sorgu(db, QStringLiteral("DELETE FROM %1 WHERE nid = :nid").arg(tablo))
                .bagla(QStringLiteral(":nid"), nid)
                .calistir(kYer);
            continue;
        }
        const Tutar borc = yeni.negatif() ? Tutar() : yeni;
        const Tutar alacak = yeni.negatif() ? -yeni : Tutar();
        data::Sorgu(db,
                    QStringLiteral("UPDATE %1 SET borc_tutar = :borc, alacak_tutar = :alacak, "
                                   "doviz_borc = :borc2, doviz_alacak = :alacak2 WHERE nid = :nid")
                        .arg(tablo))
            .bagla(QStringLiteral(":borc"), tutarDegeri(borc))
            .bagla(QStringLiteral(":alacak"), tutarDegeri(alacak))
            .bagla(QStringLiteral(":borc2"), tutarDegeri(borc))
            .bagla(QStringLiteral(":alacak2"), tutarDegeri(alacak))
            .bagla(QStringLiteral(":nid"), nid)
            .calistir(kYer);
    }
}

// --- Kapsam ---

KasaYillari::Kapsam::Kapsam(KasaYillari &yillar, const QList<int> &digerYillar, bool anaVeritabani)
    : m_yillar(yillar), m_db(yillar.db()), m_yukluYil(yillar.yukluYil())
{
    // PostgreSQL needs no attaching, since every schema is reachable on the one connection; only
    // the names that are pasted into SQL are checked.
    if (yillar.motor() != data::Motor::SQLite) {
        for (int y : digerYillar)
            if (!data::BaglantiAyari::guvenliAd(yillar.semaAdi(y)))
                throw data::VeriHatasi(kYer, tr("Geçersiz şema adı: %1").arg(yillar.semaAdi(y)));
        const QString ana = yillar.baglantilar().ayar().semaAdi(data::Dosya::Ana);
        if (anaVeritabani && !data::BaglantiAyari::guvenliAd(ana))
            throw data::VeriHatasi(kYer, tr("Geçersiz şema adı: %1").arg(ana));
        return;
    }
    try {
        if (anaVeritabani) {
            const QString yol = QDir(yillar.baglantilar().ayar().klasor)
                                    .filePath(data::BaglantiAyari::goreliDosya(data::Dosya::Ana));
            // The main database is attached as "ana", the name anaTablo uses.
            data::Sorgu(m_db, QStringLiteral("ATTACH DATABASE :yol AS ana"))
                .bagla(QStringLiteral(":yol"), yol)
                .calistir(kYer);
            // A name is recorded only after its attach succeeds, so the cleanup below and the
            // destructor detach exactly what was attached.
            m_eklenenler << QStringLiteral("ana");
            // Written as safely as through the clinical connection itself.
            data::Sorgu(m_db, QStringLiteral("PRAGMA ana.synchronous = EXTRA")).calistir(kYer);
        }
        for (int y : digerYillar) {
            // The loaded year is already "main", and a year listed twice is attached only once.
            if (y == m_yukluYil || m_eklenenler.contains(QStringLiteral("k%1").arg(y)))
                continue;
            const QString yol = yillar.dosyaYolu(y);
            if (!QFileInfo(yol).isFile())
                throw data::VeriHatasi(kYer, tr("%1 yılının kasa dosyası bulunamadı.").arg(y));
            const QString ad = QStringLiteral("k%1").arg(y);
            data::Sorgu(m_db, QStringLiteral("ATTACH DATABASE :yol AS %1").arg(ad))
                .bagla(QStringLiteral(":yol"), yol)
                .calistir(kYer);
            m_eklenenler << ad;
        }
    } catch (...) {
        // A failed attach leaves no earlier attachment behind; errors from detaching are ignored.
        for (const QString &ad : std::as_const(m_eklenenler))
            QSqlQuery(m_db).exec(QStringLiteral("DETACH DATABASE %1").arg(ad));
        throw;
    }
}

KasaYillari::Kapsam::~Kapsam()
{
    for (const QString &ad : std::as_const(m_eklenenler))
        QSqlQuery(m_db).exec(QStringLiteral("DETACH DATABASE %1").arg(ad));
}

QString KasaYillari::Kapsam::anaTablo(const QString &ad) const
{
    if (m_yillar.motor() != data::Motor::SQLite)
        return m_yillar.baglantilar().ayar().semaAdi(data::Dosya::Ana) + QLatin1Char('.') + ad;
    return QStringLiteral("ana.") + ad;
}

QString KasaYillari::Kapsam::tablo(int yil, const QString &ad) const
{
    if (m_yillar.motor() != data::Motor::SQLite)
        return m_yillar.semaAdi(yil) + QLatin1Char('.') + ad;
    // With 2024 loaded under SQLite, tablo(2023, "nakit") gives "k2023.nakit" and tablo(2024,
    // "nakit") gives "main.nakit".
    return (yil == m_yukluYil ? QStringLiteral("main") : QStringLiteral("k%1").arg(yil)) +
           QLatin1Char('.') + ad;
}

} // namespace pedivo::cash
