/*
 * Builds the SQL for the general report's three lists from one definition per list. `tanim` picks
 * the definition, `kosulMetni` turns the date range, the optional doctor and the list's own
 * condition into a WHERE text, and `bagla` binds the placeholders that text uses. `anahtarlar`
 * returns only the ordered keys of a range; `sayfa` then reads the full rows, with patient names,
 * for any chosen set of those keys. `sayimlar` groups the same condition into counts and, for
 * movements, kuruş sums. `kosulMetni` and `bagla` apply the same doctor test, so each placeholder
 * written is also bound.
 */
#include "reports/genelrapordeposu.h"

#include "data/kurus.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QSqlRecord>

namespace pedivo::reports {

namespace {

using data::kurusu;

// The place name handed to each `calistir` call in this file.
const QString kYer = QStringLiteral("genel rapor");

// The register row of a protocol number: the first one, should the number be given twice.
QString hastaBagi(const QString &kodSutunu)
{
    // MIN(hid) picks a single register row per protocol code, so the join gives at most one row
    // per examination, movement or dose; a code registered twice would otherwise double that row.
    return QStringLiteral("H.hid = (SELECT MIN(H2.hid) FROM hastasicil H2 WHERE H2.hasta_kodu = "
                          "%1)")
        .arg(kodSutunu);
}

// The SQL pieces of one list; the column texts carry the alias named in `tablo`.
struct Tanim {
    QString tablo; // "muayene M"
    // The key column: what `anahtarlar` returns, the first column of `sayfa` and the order's
    // tie-breaker.
    QString anahtar;
    // Compared with :ilk and :son, and the first sort column.
    QString tarih;
    QString doktor; // empty: the list has no doctor
    QString sart;   // which rows belong to the report at all
    QString sayfa;  // the page statement, %1 the keys
};

// The definitions are built on the first call and then shared; any value other than Muayene or
// Hesap yields the dose definition.
const Tanim &tanim(GenelRaporDeposu::Liste l)
{
    // The EXISTS condition and the inner join of the page agree: only examinations whose code is
    // in the register are counted or shown.
    static const Tanim muayene{
        QStringLiteral("muayene M"),
        QStringLiteral("M.mid"),
        QStringLiteral("M.tarih"),
        QStringLiteral("M.doktoru"),
        QStringLiteral("EXISTS (SELECT 1 FROM hastasicil H WHERE H.hasta_kodu = M.hastakodu)"),
        QStringLiteral("SELECT M.mid, M.tarih, M.hastakodu, H.adi, H.soyadi, H.evtel, H.ceptel, "
                       "M.sikayetbulgu, M.tani, M.tedavi, M.doktoru FROM muayene M JOIN "
                       "hastasicil H ON ") +
            hastaBagi(QStringLiteral("M.hastakodu")) + QStringLiteral(" WHERE M.mid IN (%1)")};
    // The page uses LEFT JOINs, so a movement whose code is not in the register still shows, with
    // empty names. `borc` is null on refund rows and `iade` is null on the others.
    static const Tanim hesap{
        QStringLiteral("kasatak K"), QStringLiteral("K.kid"), QStringLiteral("K.tarih"),
        QStringLiteral("K.doktoru"), QStringLiteral("K.kodu IS NOT NULL AND K.kodu <> ''"),
        // A refund's payment is stored negative: it is shown as what was given back.
        QStringLiteral("SELECT K.kid, K.tarih, K.kodu, H.adi, H.soyadi, K.islemborcu, CASE WHEN "
                       "I.kid IS NULL THEN K.borc END AS borc, CASE WHEN I.kid IS NOT NULL THEN "
                       "-K.borc END AS iade, K.doktoru, K.aciklama FROM kasatak K LEFT JOIN "
                       "hastasicil H ON ") +
            hastaBagi(QStringLiteral("K.kodu")) +
            QStringLiteral(" LEFT JOIN hesapiade I ON I.kid = K.kid WHERE K.kid IN (%1)")};
    // An empty doctor column: `kosulMetni` and `bagla` never add a doctor test for doses.
    static const Tanim asi{
        QStringLiteral("asitakip A"),
        QStringLiteral("A.asid"),
        QStringLiteral("A.tarih"),
        QString(),
        QStringLiteral("EXISTS (SELECT 1 FROM hastasicil H WHERE H.hasta_kodu = A.hkodu)"),
        QStringLiteral("SELECT A.asid, A.tarih, A.hkodu, H.adi, H.soyadi, A.asiadi, A.aciklama "
                       "FROM asitakip A JOIN hastasicil H ON ") +
            hastaBagi(QStringLiteral("A.hkodu")) + QStringLiteral(" WHERE A.asid IN (%1)")};
    switch (l) {
    case GenelRaporDeposu::Liste::Muayene:
        return muayene;
    case GenelRaporDeposu::Liste::Hesap:
        return hesap;
    case GenelRaporDeposu::Liste::Asi:
        break;
    }
    return asi;
}

// The date bounds, the doctor where the list has one, and the list's own condition.
QString kosulMetni(const Tanim &t, const GenelRaporKosulu &k)
{
    // QString::arg fills both %1 marks. With ilk 1 March and son 31 March, the range is >= 1 March
    // 00:00 and < 1 April 00:00, so a row at 23:59 on 31 March counts.
    QString m = QStringLiteral("%1 >= :ilk AND %1 < :son").arg(t.tarih);
    // An engaged optional holding an empty string still adds the test.
    if (!t.doktor.isEmpty() && k.doktor)
        m += QStringLiteral(" AND %1 = :doktor").arg(t.doktor);
    return m + QStringLiteral(" AND ") + t.sart;
}

void bagla(data::Sorgu &s, const Tanim &t, const GenelRaporKosulu &k)
{
    s.bagla(QStringLiteral(":ilk"), data::tarihdegeri::yaz(k.ilk.startOfDay()));
    // The day after `son`, matching the strict "<" of the condition text.
    s.bagla(QStringLiteral(":son"), data::tarihdegeri::yaz(k.son.addDays(1).startOfDay()));
    if (!t.doktor.isEmpty() && k.doktor)
        s.bagla(QStringLiteral(":doktor"), *k.doktor);
}

} // namespace

// Keys in date order, then key order, so rows with equal dates keep a stable order. Only
// examinations honour `azalan`.
QList<int> GenelRaporDeposu::anahtarlar(Liste l, const GenelRaporKosulu &k) const
{
    const Tanim &t = tanim(l);
    // Every movement by its key: two equal payments of one day are two rows.
    const QString sira = l == Liste::Muayene && k.azalan
                             ? QStringLiteral("%1 DESC, %2 DESC").arg(t.tarih, t.anahtar)
                             : QStringLiteral("%1, %2").arg(t.tarih, t.anahtar);
    data::Sorgu s(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(t.anahtar, t.tablo, kosulMetni(t, k), sira));
    bagla(s, t, k);
    s.calistir(kYer);
    QList<int> l2;
    while (s.sonraki())
        l2.append(s.deger(0).toInt());
    return l2;
}

// An empty key list returns an empty page without running any statement.
GenelRaporDeposu::Sayfa GenelRaporDeposu::sayfa(Liste l, const QList<int> &anahtarlar) const
{
    Sayfa p;
    if (anahtarlar.isEmpty())
        return p;
    // One named placeholder per key; keys {12, 7} give "IN (:k0,:k1)". The page statements have no
    // ORDER BY, so rows come back in the engine's order, not necessarily that of `anahtarlar`.
    QStringList yerler;
    for (int i = 0; i < anahtarlar.size(); ++i)
        yerler << QStringLiteral(":k%1").arg(i);
    data::Sorgu s(m_db, tanim(l).sayfa.arg(yerler.join(u',')));
    for (int i = 0; i < anahtarlar.size(); ++i)
        s.bagla(QStringLiteral(":k%1").arg(i), anahtarlar.at(i));
    s.calistir(kYer);
    // Names are stored in lower case, so callers find "adi" whatever case the engine reports; the
    // movement page names its CASE columns "borc" and "iade".
    const QSqlRecord kayit = s.kayit();
    for (int i = 0; i < kayit.count(); ++i)
        p.yer.insert(kayit.fieldName(i).toLower(), i);
    while (s.sonraki()) {
        QVariantList r;
        r.reserve(kayit.count());
        for (int i = 0; i < kayit.count(); ++i)
            r.append(s.deger(i));
        p.satirlar.append(std::move(r));
    }
    return p;
}

QList<GenelRaporDeposu::Sayim> GenelRaporDeposu::sayimlar(Liste l, const GenelRaporKosulu &k) const
{
    const Tanim &t = tanim(l);
    const QString kosul = kosulMetni(t, k);
    QString sql;
    switch (l) {
    case Liste::Muayene:
        sql = QStringLiteral("SELECT M.doktoru, COUNT(*) FROM muayene M WHERE %1 GROUP BY "
                             "M.doktoru ORDER BY M.doktoru")
                  .arg(kosul);
        break;
    case Liste::Hesap:
        // Payments sum only rows without a refund entry. Refunds sum the negated stored amount, so
        // a refund stored as -5000 adds 5000 to `iadeKurus`.
        sql = QStringLiteral("SELECT K.doktoru, COUNT(*), SUM(%1), SUM(CASE WHEN I.kid IS NULL "
                             "THEN %2 ELSE 0 END), SUM(CASE WHEN I.kid IS NULL THEN 0 ELSE -%2 "
                             "END) FROM kasatak K LEFT JOIN hesapiade I ON I.kid = K.kid WHERE %3 "
                             "GROUP BY K.doktoru ORDER BY K.doktoru")
                  .arg(kurusu(QStringLiteral("K.islemborcu")), kurusu(QStringLiteral("K.borc")),
                       kosul);
        break;
    case Liste::Asi:
        // Doses sort by count, largest first, then by vaccine name.
        sql = QStringLiteral("SELECT A.asiadi, COUNT(*) FROM asitakip A WHERE %1 GROUP BY "
                             "A.asiadi ORDER BY COUNT(*) DESC, A.asiadi")
                  .arg(kosul);
        break;
    }
    data::Sorgu s(m_db, sql);
    bagla(s, t, k);
    s.calistir(kYer);
    QList<Sayim> l2;
    while (s.sonraki()) {
        // A null doctor or vaccine name becomes an empty `ad`.
        Sayim y{s.deger(0).toString(), s.deger(1).toInt()};
        // The sums are read only for movements; the other lists leave them at 0.
        if (l == Liste::Hesap) {
            y.borcKurus = s.deger(2).toLongLong();
            y.odemeKurus = s.deger(3).toLongLong();
            y.iadeKurus = s.deger(4).toLongLong();
        }
        l2.append(y);
    }
    return l2;
}

} // namespace pedivo::reports
