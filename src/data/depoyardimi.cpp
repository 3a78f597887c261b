/*
 * Shared helpers for the examination stores' reads and writes: typed NULL values for empty texts
 * and absent numbers and back, catalogue names found and renamed under the Turkish folding,
 * optimistic edits, deletes, and the reading and appending of an examination's lines. Every column
 * name goes through sutunAdi, which checks it against the schema and quotes it for the
 * connection's engine before it enters SQL text. Each write runs inside a data::Islem and reaches
 * onayla only after its statement ran, and callbacks such as degisince and yazilinca run after
 * that. duzelt builds on iyimserYaz, and muayeneyeEkle reads its new key through donenAnahtar.
 */
#include "data/depoyardimi.h"

#include "common/metin.h"
#include "data/islem.h"
#include "data/lehce.h"
#include "data/sema.h"
#include "data/sorgu.h"

#include <QCoreApplication>

namespace pedivo::data::depo {

namespace {

// Both sides of every name comparison go through this, so spellings that differ only in case or
// surrounding spaces fold to one string.
QString katla(const QString &ad)
{
    return common::trKatla(ad.trimmed());
}

// The identifier of a column of the schema for SQL text; throws for any other name.
QString sutunAdi(const QSqlDatabase &db, const QString &tablo, const QString &sutun,
                 const QString &yer)
{
    if (!data::sema::sutunVar(tablo, sutun))
        throw data::VeriHatasi(yer, QCoreApplication::translate("pedivo::exam::depo",
                                                                "Bilinmeyen tablo ya da sütun: "
                                                                "%1.%2")
                                        .arg(tablo, sutun));
    // The quoting depends on the engine Lehce::motor reports for this connection, so one column
    // name yields each dialect's identifier.
    return data::sema::tanimlayici(data::Lehce::motor(db), sutun);
}

} // namespace

QVariant metinDegeri(const QString &s)
{
    // An empty text is stored as a NULL of string type, and metni turns a NULL back into an empty
    // string, so "" survives the round trip as "".
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariant sayiDegeri(const std::optional<int> &n)
{
    // A missing number becomes a NULL that is still typed int.
    return n ? QVariant(*n) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> sayisi(const QVariant &v)
{
    // A NULL column reads as nullopt and not as the 0 that toInt would give.
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

QVariant ondalikDegeri(const std::optional<double> &d)
{
    return d ? QVariant(*d) : QVariant(QMetaType::fromType<double>());
}

void degistiyse(QList<Degisiklik> &d, const char *sutun, const QVariant &okunan,
                const QVariant &yeni)
{
    // Only columns whose value differs are added, so an edit that changes nothing leaves the list
    // empty, and duzelt then reports it written without touching the database.
    if (okunan != yeni)
        d << Degisiklik{QString::fromLatin1(sutun), okunan, yeni};
}

std::optional<QString> ayniAdliBaskaSatir(const QSqlDatabase &db, const QString &tablo,
                                          const QString &anahtarSutun, const QString &adSutunu,
                                          int anahtar, const QString &ad, const QString &yer)
{
    // Every key and name of the table is read and folded here in C++, since the comparison uses
    // the program's own Turkish folding and not the engine's.
    data::Sorgu s(db, QStringLiteral("SELECT %1, %2 FROM %3")
                          .arg(sutunAdi(db, tablo, anahtarSutun, yer),
                               sutunAdi(db, tablo, adSutunu, yer), tablo));
    s.calistir(yer);
    const QString aranan = katla(ad);
    while (s.sonraki()) {
        // The row with the given key is skipped, so a row renamed to another casing of its own
        // name is no conflict. The other row's stored spelling is returned, not `ad`.
        if (s.deger(0).toInt() != anahtar && katla(s.deger(1).toString()) == aranan)
            return s.deger(1).toString();
    }
    return std::nullopt;
}

QStringList yazimlari(const QSqlDatabase &db, const QString &tablo, const QString &sutun,
                      const QString &ad, const QString &yer)
{
    // The distinct values are an index scan; the folding is our own.
    const QString s = sutunAdi(db, tablo, sutun, yer);
    // NULLs are left out, and several stored spellings can fold to the same `ad`, so the list may
    // hold more than one entry.
    data::Sorgu q(db,
                  QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(s, tablo));
    q.calistir(yer);
    const QString aranan = katla(ad);
    QStringList l;
    while (q.sonraki()) {
        const QString v = q.deger(0).toString();
        if (katla(v) == aranan)
            l << v;
    }
    return l;
}

void adiDegistir(const QSqlDatabase &db, const QString &tablo, const QString &sutun,
                 const QString &eskiAd, const QString &yeniAd, const QString &yer)
{
    const QString s = sutunAdi(db, tablo, sutun, yer);
    // One UPDATE per stored spelling, each matched exactly, so every row whose value folds to
    // eskiAd takes yeniAd. When no spelling matches, nothing is run.
    for (const QString &eski : yazimlari(db, tablo, sutun, eskiAd, yer)) {
        data::Sorgu q(db,
                      QStringLiteral("UPDATE %1 SET %2 = :yeni WHERE %2 = :eski").arg(tablo, s));
        q.bagla(QStringLiteral(":yeni"), yeniAd).bagla(QStringLiteral(":eski"), eski).calistir(yer);
    }
}

std::optional<int> donenAnahtar(data::Sorgu &s)
{
    // No returned row means the INSERT ... SELECT found no source row and wrote nothing.
    if (!s.sonraki())
        return std::nullopt;
    const int anahtar = s.deger(0).toInt();
    // QSqlQuery::finish tells the driver that no more rows will be fetched after the single key.
    s.ham().finish();
    return anahtar;
}

data::IyimserGuncelleme::Sonuc iyimserYaz(const QSqlDatabase &db, const QString &tablo,
                                          const QString &anahtarSutun, int anahtar,
                                          const QList<Degisiklik> &degisiklikler,
                                          const QString &yer)
{
    data::Islem islem(db, yer);
    const auto g =
        data::IyimserGuncelleme::guncelle(db, tablo, anahtarSutun, anahtar, degisiklikler);
    // The transaction is confirmed whether or not the guarded update wrote, and the caller reads
    // the result from g.
    islem.onayla();
    return g;
}

YazmaSonucu duzelt(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun,
                   int anahtar, const QList<Degisiklik> &degisiklikler, const QString &yer,
                   const std::function<void()> &degisince,
                   const std::function<void(const QSqlRecord &)> &degismis)
{
    YazmaSonucu sonuc;
    sonuc.anahtar = anahtar;
    // Nothing to write opens no transaction and runs neither callback.
    if (degisiklikler.isEmpty()) {
        sonuc.yazildi = true;
        return sonuc;
    }
    const auto g = iyimserYaz(db, tablo, anahtarSutun, anahtar, degisiklikler, yer);
    sonuc.yazildi = g.yazildi;
    sonuc.mesaj = g.mesaj();
    if (sonuc.yazildi && degisince)
        degisince();
    // The current row is handed over only when the write was refused because the row changed. For
    // a deleted row only the message explains.
    if (!sonuc.yazildi && !g.silinmis && degismis)
        degismis(g.guncel);
    return sonuc;
}

bool sil(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun, int anahtar,
         const QString &yer)
{
    data::Islem islem(db, yer);
    data::Sorgu s(db, QStringLiteral("DELETE FROM %1 WHERE %2 = :anahtar")
                          .arg(tablo, sutunAdi(db, tablo, anahtarSutun, yer)));
    s.bagla(QStringLiteral(":anahtar"), anahtar).calistir(yer);
    // Zero affected rows means the row was already gone. The transaction is still confirmed and
    // the answer is false.
    const int silinen = s.etkilenen();
    islem.onayla();
    return silinen > 0;
}

void satirlariOku(const QSqlDatabase &db, const SatirTablosu &t, int mid, const QString &yer,
                  const std::function<void(const QSqlRecord &)> &satir)
{
    // The key is put first, so ORDER BY on the first column sorts by key, which is the order of
    // entry.
    QStringList sutunlar{sutunAdi(db, t.tablo, t.anahtarSutun, yer)};
    for (const QString &s : t.sutunlar)
        sutunlar << sutunAdi(db, t.tablo, s, yer);
    data::Sorgu s(db, QStringLiteral("SELECT %1 FROM %2 WHERE muayeneno = :mid ORDER BY %3")
                          .arg(sutunlar.join(QStringLiteral(", ")), t.tablo, sutunlar.first()));
    s.bagla(QStringLiteral(":mid"), mid).calistir(yer);
    while (s.sonraki())
        satir(s.kayit());
}

YazmaSonucu muayeneyeEkle(const QSqlDatabase &db, const SatirTablosu &t, int mid,
                          const QVariantList &degerler, const QString &muayeneYok,
                          const QString &yer, const std::function<void(int)> &yazilinca)
{
    QStringList sutunlar, yerler;
    // One placeholder per column, :d0, :d1 and so on, in the order of t.sutunlar and of
    // `degerler`.
    for (int i = 0; i < t.sutunlar.size(); ++i) {
        sutunlar << sutunAdi(db, t.tablo, t.sutunlar.at(i), yer);
        yerler << QStringLiteral(":d%1").arg(i);
    }
    YazmaSonucu sonuc;
    {
        data::Islem islem(db, yer);
        // The protocol number is the examination's own, read in the same statement.
        data::Sorgu s(db, QStringLiteral("INSERT INTO %1 (muayeneno, hastakodu, %2) SELECT mid, "
                                         "hastakodu, %3 FROM muayene WHERE mid = :mid RETURNING "
                                         "%4")
                              .arg(t.tablo, sutunlar.join(QStringLiteral(", ")),
                                   yerler.join(QStringLiteral(", ")),
                                   sutunAdi(db, t.tablo, t.anahtarSutun, yer)));
        for (int i = 0; i < yerler.size(); ++i)
            s.bagla(yerler.at(i), degerler.value(i));
        s.bagla(QStringLiteral(":mid"), mid).calistir(yer);
        const auto anahtar = donenAnahtar(s);
        // This returns before onayla, with yazildi false and anahtar still -1.
        if (!anahtar) {
            sonuc.mesaj = muayeneYok;
            return sonuc;
        }
        sonuc.anahtar = *anahtar;
        islem.onayla();
    }
    // The result is set and the callback runs only after the transaction block has closed.
    sonuc.yazildi = true;
    if (yazilinca)
        yazilinca(sonuc.anahtar);
    return sonuc;
}

QList<Degisiklik> farklar(const SatirTablosu &t, const QVariantList &okunan,
                          const QVariantList &yeni)
{
    QList<Degisiklik> d;
    // Values are compared by position. For example, with columns {a, b}, read {1, 2} and new {1,
    // 3}, only b is listed, going from 2 to 3.
    for (int i = 0; i < t.sutunlar.size(); ++i)
        if (okunan.value(i) != yeni.value(i))
            d << Degisiklik{t.sutunlar.at(i), okunan.value(i), yeni.value(i)};
    return d;
}

} // namespace pedivo::data::depo
