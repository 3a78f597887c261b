#include "data/semagocu.h"

#include "data/asitakvimiverisi.h"
#include "data/hastaaramadizini.h"
#include "data/islem.h"
#include "data/satirsayaci.h"
#include "data/sorgu.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace pedivo::data {

namespace {

const QString kYorumOneki = QStringLiteral("pedivo-sema ");

// Migration N takes a database from version N-1 to N. Version 1 is the creation itself.
// Every migration creates the tables and indexes that the schema definition marks with its
// version; a version that must also change rows adds a step of its own here.
using Goc = std::function<void(const QSqlDatabase &, Dosya)>;
Goc sayacGocu(int surum)
{
    return [surum](const QSqlDatabase &db, Dosya d) {
        if (d == Dosya::Ana && surum == SatirSayaci::surum(Lehce::motor(db)))
            SatirSayaci::doldur(db);
    };
}
const QMap<int, Goc> &ekAdimlar()
{
    static const QMap<int, Goc> m = {
        // Version 4 adds the vaccination schedule with the shipped national schedule in it.
        {4,
         [](const QSqlDatabase &db, Dosya d) {
             if (d == Dosya::Ana)
                 AsiTakvimiVerisi::yukle(db);
         }},
        // Version 6 adds the register's name index for the step-through search, filled from
        // the register as it stands.
        // Demo practices of earlier versions lost their unique protocol-number index in the
        // bulk insert; every index the file lacks is made.
        {6,
         [](const QSqlDatabase &db, Dosya d) {
             for (const QString &komut : sema::eksikIndeksler(Lehce::motor(db), d, 6))
                 calistir(db, komut, QStringLiteral("şema güncelleme"));
             if (d == Dosya::Ana) {
                 HastaAramaDizini::olustur(db);
                 HastaAramaDizini::doldur(db);
             }
         }},
        // Version 7 keeps the register's row count on SQLite (and adds a covering index of the
        // account lines' balances), version 8 on PostgreSQL; the count is taken once from the
        // register as it stands.
        {7, sayacGocu(7)},
        {8, sayacGocu(8)},
    };
    return m;
}

QStringList &gocNotlari()
{
    static QStringList n;
    return n;
}

// Version 5 makes protocol numbers unique. Patients that share a number (given by two
// workstations at once by older versions) keep it in record order: the first keeps it, the
// others get the next free numbers, and the practice is told who got which. Every lookup by
// number already found the first of them, so the rows that name the number stay where they
// were shown.
void numaralariTeklestir(const QSqlDatabase &db, Dosya dosya)
{
    if (dosya != Dosya::Ana)
        return;
    const QString yer = QStringLiteral("protokol numaraları");
    Sorgu tum(db, QStringLiteral("SELECT hasta_kodu FROM hastasicil"));
    tum.calistir(yer);
    qint64 enBuyuk = 0;
    while (tum.sonraki()) {
        const QString k = tum.deger(0).toString().trimmed();
        bool sayi = !k.isEmpty() && k.size() <= 15;
        for (QChar c : k)
            sayi = sayi && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (sayi)
            enBuyuk = std::max(enBuyuk, k.toLongLong());
    }
    Sorgu cift(db, QStringLiteral("SELECT hid, hasta_kodu, adi, soyadi FROM hastasicil WHERE "
                                  "hasta_kodu IN (SELECT hasta_kodu FROM hastasicil GROUP BY "
                                  "hasta_kodu HAVING count(*) > 1) ORDER BY hasta_kodu, hid"));
    cift.calistir(yer);
    struct Degisiklik {
        int hid;
        QString eski, ad;
    };
    QList<Degisiklik> l;
    QString onceki;
    bool ilk = true;
    while (cift.sonraki()) {
        const QString kod = cift.deger(1).toString();
        if (ilk || kod != onceki) {
            onceki = kod;
            ilk = false;
            continue; // the first patient of the number keeps it
        }
        l << Degisiklik{
            cift.deger(0).toInt(), kod,
            (cift.deger(2).toString() + QLatin1Char(' ') + cift.deger(3).toString()).trimmed()};
    }
    cift.ham().finish();
    for (const Degisiklik &d : l) {
        const QString yeni = QString::number(++enBuyuk);
        Sorgu(db, QStringLiteral("UPDATE hastasicil SET hasta_kodu = :yeni WHERE hid = :hid"))
            .bagla(QStringLiteral(":yeni"), yeni)
            .bagla(QStringLiteral(":hid"), d.hid)
            .calistir(yer);
        gocNotlari() << QCoreApplication::translate(
                            "pedivo::data::SemaGocu",
                            "\"%1\" protokol numarası birden çok hastada kayıtlıydı; %2 adlı "
                            "hastanın numarası %3 oldu.")
                            .arg(d.eski, d.ad, yeni);
    }
}

// Steps that prepare the rows before a version's tables and indexes are created.
const QMap<int, Goc> &onAdimlar()
{
    static const QMap<int, Goc> m = {{5, numaralariTeklestir}};
    return m;
}

void goc(const QSqlDatabase &db, Dosya dosya, int hedef)
{
    if (const auto adim = onAdimlar().constFind(hedef); adim != onAdimlar().constEnd())
        (*adim)(db, dosya);
    for (const QString &komut : sema::ddl(Lehce::motor(db), dosya, hedef))
        calistir(db, komut, QStringLiteral("şema güncelleme"));
    if (const auto adim = ekAdimlar().constFind(hedef); adim != ekAdimlar().constEnd())
        (*adim)(db, dosya);
}

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::SemaGocu", s);
}

} // namespace

QStringList SemaGocu::notlar()
{
    return std::exchange(gocNotlari(), {});
}

int SemaGocu::surum(const QSqlDatabase &db)
{
    if (Lehce::motor(db) == Motor::SQLite) {
        return Sorgu(db, QStringLiteral("PRAGMA user_version"))
            .tekDeger(QStringLiteral("şema sürümü"))
            .toInt();
    }
    const QVariant yorum =
        Sorgu(db, QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace "
                                 "WHERE nspname = current_schema()"))
            .tekDeger(QStringLiteral("şema sürümü"));
    const QString y = yorum.toString();
    return y.startsWith(kYorumOneki) ? y.mid(kYorumOneki.size()).toInt() : 0;
}

void SemaGocu::surumYaz(const QSqlDatabase &db, int surum)
{
    // Neither statement takes bound values; the number is our own constant.
    if (Lehce::motor(db) == Motor::SQLite) {
        calistir(db, QStringLiteral("PRAGMA user_version = %1").arg(surum),
                 QStringLiteral("şema sürümü"));
        return;
    }
    const QString sema = Sorgu(db, QStringLiteral("SELECT current_schema()"))
                             .tekDeger(QStringLiteral("şema sürümü"))
                             .toString();
    if (!QRegularExpression(QStringLiteral("^[a-z_][a-z0-9_]*$")).match(sema).hasMatch())
        throw VeriHatasi(QStringLiteral("şema sürümü"), tr("Geçersiz şema adı: %1").arg(sema));
    calistir(db, QStringLiteral("COMMENT ON SCHEMA %1 IS '%2%3'").arg(sema, kYorumOneki).arg(surum),
             QStringLiteral("şema sürümü"));
}

void SemaGocu::olustur(const QSqlDatabase &db, Dosya dosya)
{
    const Motor m = Lehce::motor(db);
    for (const QString &komut : sema::ddl(m, dosya))
        calistir(db, komut, QStringLiteral("tablo oluşturma"));
    if (dosya == Dosya::Ana) {
        HastaAramaDizini::olustur(db);
        SatirSayaci::doldur(db);
    }
    surumYaz(db, sema::kSurum);
}

void SemaGocu::guncelle(const QSqlDatabase &db, Dosya dosya)
{
    const int s = surum(db);
    if (s == sema::kSurum)
        return;
    if (s > sema::kSurum)
        throw VeriHatasi(QStringLiteral("şema sürümü"),
                         tr("Bu veritabanı programın daha yeni bir sürümüyle yazılmış (sürüm %1); "
                            "programı güncelleyin.")
                             .arg(s));
    if (s < 1)
        throw VeriHatasi(QStringLiteral("şema sürümü"),
                         tr("Bu dosya programın veritabanlarından biri değil."));
    Islem islem(db, QStringLiteral("şema güncelleme"));
    for (int hedef = s + 1; hedef <= sema::kSurum; ++hedef)
        goc(db, dosya, hedef);
    surumYaz(db, sema::kSurum);
    islem.onayla();
}

} // namespace pedivo::data
