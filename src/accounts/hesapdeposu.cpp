/*
 * Reads and writes a patient's account: the service lines in `cari`, the account movements in
 * `kasatak` and the refund marks in `hesapiade`. Each write opens a data::Islem, inserts its rows,
 * calls bildir and then commits. Refunds instead go through the cash store's birlikteEkle, so that
 * the cash book movement and the account rows are written in one step. Sums are taken in kuruş,
 * and a refund is stored as a negative payment, so totals add the refund sum back to report gross
 * payments and refunds apart. Deleting a service line or a movement also deletes its twin, found
 * by examination, date and both amounts.
 */
#include "accounts/hesapdeposu.h"

#include "cash/kasadeposu.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/kurus.h"
#include "data/lehce.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <stdexcept>

namespace pedivo::accounts {

namespace {

using data::kurusu;

const QString kYer = QStringLiteral("hasta hesapları");

// Empty text binds as a typed NULL string rather than ''. Any other text is cut to `uzunluk`
// characters, so a 30-character description with length 20 keeps its first 20.
QVariant metinDegeri(const QString &s, int uzunluk)
{
    if (s.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return s.left(uzunluk);
}

// Columns follow kHareketSutunlari. Index 9 is the refund mark's key, which is null when the line
// is not a refund.
HesapSatiri hareketOku(const data::Sorgu &s)
{
    HesapSatiri h;
    h.kid = s.deger(0).toInt();
    h.tarih = data::tarihdegeri::oku(s.deger(1));
    h.kodu = s.deger(2).toString();
    // A null examination number leaves muayenekodu unset rather than 0.
    if (!s.deger(3).isNull())
        h.muayenekodu = s.deger(3).toInt();
    h.tahkodu = s.deger(4).toString();
    h.odeme = Tutar::degerden(s.deger(5));
    h.islemBorcu = Tutar::degerden(s.deger(6));
    h.aciklama = s.deger(7).toString();
    h.doktoru = s.deger(8).toString();
    // A refund's payment is stored negative (HesapDeposu::iadeYaz).
    h.iadeMi = !s.deger(9).isNull();
    if (h.iadeMi) {
        // A refund read with payment -50 becomes iade 50 and payment 0, so sums over lines keep
        // payments and refunds apart.
        h.iade = -h.odeme;
        h.odeme = Tutar();
        h.iadeNedeni = s.deger(10).toString();
    }
    return h;
}

const QString kHareketSutunlari =
    QStringLiteral("K.kid, K.tarih, K.kodu, K.muayenekodu, K.tahkodu, K.borc, K.islemborcu, "
                   "K.aciklama, K.doktoru, I.kid, I.neden");
// The account lines with the mark of those that are refunds.
const QString kHareketler = QStringLiteral("kasatak K LEFT JOIN hesapiade I ON I.kid = K.kid");

// The refunds among the lines passing `kosul` (over `K`), in kuruş: only the few marked lines
// are read, whatever the number of lines.
qint64 iadeKurusu(data::Sorgu &s)
{
    s.calistir(kYer);
    return s.sonraki() ? s.deger(0).toLongLong() : 0;
}
QString iadeToplamMetni(const QString &kosul)
{
    // Refund payments are stored negative, so the negated sum is the positive refund total.
    // `kosul` refers to K, and its placeholders are bound by the caller.
    return QStringLiteral("SELECT SUM(-%1) FROM hesapiade I JOIN kasatak K ON K.kid = I.kid "
                          "WHERE %2")
        .arg(kurusu(QStringLiteral("K.borc")), kosul);
}

} // namespace

HesapDeposu::HesapDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

void HesapDeposu::bildir() const
{
    // Throws instead of writing unnoticed. Each write calls bildir before onayla, so the throw
    // leaves its transaction uncommitted.
    if (!m_bildirici)
        throw std::logic_error("HesapDeposu::okumaIcin ile kurulan depo yazamaz");
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::CariSatir);
}

std::optional<HesapMuayenesi> HesapDeposu::muayene(int mid) const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT mid, hastakodu, tarih, doktoru FROM muayene "
                                       "WHERE mid = :mid"));
    s.bagla(QStringLiteral(":mid"), mid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return HesapMuayenesi{s.deger(0).toInt(), s.deger(1).toString(),
                          data::tarihdegeri::oku(s.deger(2)), s.deger(3).toString()};
}

QList<CariSatiri> HesapDeposu::cariSatirlari(int mid) const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT cid, mkodu, islem, tarih, islemkodu, borc, alacak, "
                                       "aciklama, doktoru FROM cari WHERE mkodu = :m ORDER BY "
                                       "cid"));
    // `cari` keeps the examination number as text, so it is bound as a string.
    s.bagla(QStringLiteral(":m"), QString::number(mid)).calistir(kYer);
    QList<CariSatiri> l;
    while (s.sonraki()) {
        CariSatiri c;
        c.cid = s.deger(0).toInt();
        c.mkodu = s.deger(1).toString();
        c.islem = s.deger(2).toString();
        c.tarih = data::tarihdegeri::oku(s.deger(3));
        c.islemkodu = s.deger(4).toString();
        c.borc = Tutar::degerden(s.deger(5));
        c.alacak = Tutar::degerden(s.deger(6));
        c.aciklama = s.deger(7).toString();
        c.doktoru = s.deger(8).toString();
        l << c;
    }
    return l;
}

QList<HesapSatiri> HesapDeposu::hesapSatirlari(const QString &hastaKodu,
                                               const std::optional<QString> &doktor) const
{
    // kHareketler joins the refund marks, supplying columns 9 and 10 that hareketOku reads.
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE K.kodu = :k").arg(kHareketSutunlari, kHareketler);
    if (doktor)
        sql += QStringLiteral(" AND K.doktoru = :d");
    // Ties on date are ordered by key, which gives a fixed order.
    sql += QStringLiteral(" ORDER BY K.tarih, K.kid");
    data::Sorgu s(m_db, sql);
    s.bagla(QStringLiteral(":k"), hastaKodu);
    if (doktor)
        s.bagla(QStringLiteral(":d"), *doktor);
    s.calistir(kYer);
    QList<HesapSatiri> l;
    while (s.sonraki())
        l << hareketOku(s);
    return l;
}

// Adds lines that were already read; it does not touch the database.
HesapToplami HesapDeposu::topla(const QList<HesapSatiri> &satirlar)
{
    HesapToplami t;
    for (const HesapSatiri &h : satirlar) {
        t.islemBorcu += h.islemBorcu;
        t.odeme += h.odeme;
        t.iade += h.iade;
    }
    return t;
}

HesapToplami HesapDeposu::bakiye(const QString &hastaKodu) const
{
    // Both sums are in kuruş over all of the patient's lines. With no lines SUM gives NULL, which
    // becomes 0.
    data::Sorgu s(m_db,
                  QStringLiteral("SELECT SUM(%1), SUM(%2) FROM kasatak WHERE kodu = :k")
                      .arg(kurusu(QStringLiteral("islemborcu")), kurusu(QStringLiteral("borc"))));
    s.bagla(QStringLiteral(":k"), hastaKodu).calistir(kYer);
    HesapToplami t;
    if (s.sonraki()) {
        t.islemBorcu = Tutar::kurustan(s.deger(0).toLongLong());
        t.odeme = Tutar::kurustan(s.deger(1).toLongLong()); // net of refunds
    }
    // With payments of 200 and one refund of 50 stored as -50, the first query gives 150 and the
    // refund sum gives 50. odeme ends at 200, with iade at 50.
    data::Sorgu i(m_db, iadeToplamMetni(QStringLiteral("K.kodu = :k")));
    i.bagla(QStringLiteral(":k"), hastaKodu);
    t.iade = Tutar::kurustan(iadeKurusu(i));
    t.odeme += t.iade;
    return t;
}

namespace {

// The receivables report's conditions; `genel` keeps only the date and the balance.
QString alacakKosulMetni(const AlacakKosulu &k, bool genel)
{
    // Lines without a patient code are always left out.
    QStringList w{QStringLiteral("K.kodu IS NOT NULL AND K.kodu <> ''")};
    if (!genel && k.protokolNo)
        w << QStringLiteral("K.kodu = :kod");
    if (k.tarih)
        w << QStringLiteral("K.tarih >= :ilk AND K.tarih < :son");
    if (!genel && k.doktor)
        w << QStringLiteral("K.doktoru = :doktor");
    // A patient's balance is all charges less all payments, whatever the other conditions.
    if (k.sadeceBakiyeli)
        w << QStringLiteral("K.kodu IN (SELECT kodu FROM kasatak WHERE kodu IS NOT NULL GROUP BY "
                            "kodu HAVING SUM(%1) <> SUM(%2))")
                 .arg(kurusu(QStringLiteral("islemborcu")), kurusu(QStringLiteral("borc")));
    // The placeholders here must be exactly those that alacakBagla binds for the same `k` and
    // `genel`; the balance subquery has none.
    return w.join(QStringLiteral(" AND "));
}

void alacakBagla(data::Sorgu &s, const AlacakKosulu &k, bool genel)
{
    // Mirrors alacakKosulMetni condition by condition, binding only what it emitted.
    if (!genel && k.protokolNo)
        s.bagla(QStringLiteral(":kod"), *k.protokolNo);
    if (k.tarih) {
        s.bagla(QStringLiteral(":ilk"), data::tarihdegeri::yaz(k.tarih->baslangic()));
        s.bagla(QStringLiteral(":son"), data::tarihdegeri::yaz(k.tarih->bitis()));
    }
    if (!genel && k.doktor)
        s.bagla(QStringLiteral(":doktor"), *k.doktor);
}

const QString kAlacakYeri = QStringLiteral("alacak raporu");

} // namespace

QList<int> HesapDeposu::alacakAnahtarlari(const AlacakKosulu &k) const
{
    // Reads only the keys; alacakSatirlari fetches the rows for a given list of them.
    data::Sorgu s(m_db,
                  QStringLiteral("SELECT K.kid FROM kasatak K WHERE %1 ORDER BY K.tarih, K.kid")
                      .arg(alacakKosulMetni(k, false)));
    alacakBagla(s, k, false);
    s.calistir(kAlacakYeri);
    QList<int> anahtarlar;
    while (s.sonraki())
        anahtarlar.append(s.deger(0).toInt());
    return anahtarlar;
}

HesapToplami HesapDeposu::alacakToplami(const AlacakKosulu &k, bool genel) const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT SUM(%1), SUM(%2) FROM kasatak K WHERE %3")
                            .arg(kurusu(QStringLiteral("K.islemborcu")),
                                 kurusu(QStringLiteral("K.borc")), alacakKosulMetni(k, genel)));
    alacakBagla(s, k, genel);
    s.calistir(kAlacakYeri);
    HesapToplami h;
    if (s.sonraki()) {
        h.islemBorcu = Tutar::kurustan(s.deger(0).toLongLong());
        h.odeme = Tutar::kurustan(s.deger(1).toLongLong()); // net of refunds
    }
    // The refund sum uses the same conditions and bindings, and odeme then becomes gross payments,
    // as in bakiye.
    data::Sorgu i(m_db, iadeToplamMetni(alacakKosulMetni(k, genel)));
    alacakBagla(i, k, genel);
    h.iade = Tutar::kurustan(iadeKurusu(i));
    h.odeme += h.iade;
    return h;
}

QList<AlacakSatiri> HesapDeposu::alacakSatirlari(const QList<int> &kidler) const
{
    QList<AlacakSatiri> satirlar;
    // An empty list would produce "IN ()", so the method returns before any query is built.
    if (kidler.isEmpty())
        return satirlar;
    QStringList yerler;
    // One placeholder per key: three keys give ":k0,:k1,:k2".
    for (int i = 0; i < kidler.size(); ++i)
        yerler << QStringLiteral(":k%1").arg(i);
    // The name comes from the lowest hid with the patient's code, so duplicate registry rows do
    // not repeat a line; a code without a registry row leaves the name null. There is no ORDER BY,
    // so rows come in the server's order, not that of `kidler`.
    data::Sorgu s(m_db,
                  QStringLiteral("SELECT K.kid, K.tarih, K.kodu, H.adi, H.adi2, H.soyadi, "
                                 "K.doktoru, K.islemborcu, K.borc, K.muayenekodu, I.kid FROM "
                                 "kasatak K LEFT JOIN hastasicil H ON H.hid = (SELECT "
                                 "MIN(H2.hid) FROM hastasicil H2 WHERE H2.hasta_kodu = K.kodu) "
                                 "LEFT JOIN hesapiade I ON I.kid = K.kid WHERE K.kid IN (%1)")
                      .arg(yerler.join(u',')));
    for (int i = 0; i < kidler.size(); ++i)
        s.bagla(QStringLiteral(":k%1").arg(i), kidler.at(i));
    s.calistir(kAlacakYeri);
    while (s.sonraki()) {
        AlacakSatiri r;
        r.kid = s.deger(0).toInt();
        r.tarih = data::tarihdegeri::oku(s.deger(1));
        r.hastaKodu = s.deger(2).toString();
        r.adi = s.deger(3).toString();
        r.adi2 = s.deger(4).toString();
        r.soyadi = s.deger(5).toString();
        r.doktoru = s.deger(6).toString();
        r.borcu = Tutar::degerden(s.deger(7));
        r.odeme = Tutar::degerden(s.deger(8));
        if (!s.deger(9).isNull())
            r.muayenekodu = s.deger(9).toInt();
        if (!s.deger(10).isNull()) { // a refund: its payment is stored negative
            r.iade = -r.odeme;
            r.odeme = Tutar();
        }
        satirlar.append(r);
    }
    return satirlar;
}

namespace {

// Writes one service line. A missing `alacak` binds a typed NULL double instead of zero.
void cariEkle(const QSqlDatabase &db, const QString &mkodu, const QString &islem,
              const QDateTime &tarih, const QString &islemkodu, Tutar borc,
              std::optional<Tutar> alacak, const QString &aciklama, const QString &doktoru)
{
    data::Sorgu(db, QStringLiteral("INSERT INTO cari (mkodu, islem, tarih, islemkodu, borc, "
                                   "alacak, aciklama, doktoru) VALUES (:m, :i, :t, :ik, :b, :a, "
                                   ":ac, :d)"))
        .bagla(QStringLiteral(":m"), mkodu)
        .bagla(QStringLiteral(":i"), metinDegeri(islem, HesapDeposu::kIslemUzunlugu))
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(tarih))
        .bagla(QStringLiteral(":ik"), metinDegeri(islemkodu, 20))
        .bagla(QStringLiteral(":b"), borc.deger())
        .bagla(QStringLiteral(":a"),
               alacak ? alacak->deger() : QVariant(QMetaType::fromType<double>()))
        .bagla(QStringLiteral(":ac"), metinDegeri(aciklama, HesapDeposu::kAciklamaUzunlugu))
        .bagla(QStringLiteral(":d"), metinDegeri(doktoru, HesapDeposu::kDoktorUzunlugu))
        .calistir(kYer);
}

// The new line's key. `tablo`: "kasatak", or the clinical database's as the cash connection
// names it.
int hareketEkle(const QSqlDatabase &db, const QDateTime &tarih, const QString &kodu, int mid,
                Tutar odeme, Tutar islemBorcu, const QString &aciklama, const QString &doktoru,
                const QString &tablo = QStringLiteral("kasatak"))
{
    // The table comes from the argument, and RETURNING hands the new key to tekDeger.
    data::Sorgu s(db, QStringLiteral("INSERT INTO %1 (tarih, kodu, muayenekodu, tahkodu, borc, "
                                     "aciklama, islemborcu, kalanisborc, doktoru) VALUES (:t, "
                                     ":k, :m, :tk, :b, :ac, :ib, :kb, :d) RETURNING kid")
                          .arg(tablo));
    s.bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(tarih))
        .bagla(QStringLiteral(":k"), metinDegeri(kodu, 20))
        .bagla(QStringLiteral(":m"), mid)
        .bagla(QStringLiteral(":tk"), metinDegeri(kodu, 20))
        .bagla(QStringLiteral(":b"), odeme.deger())
        .bagla(QStringLiteral(":ac"), metinDegeri(aciklama, HesapDeposu::kAciklamaUzunlugu))
        .bagla(QStringLiteral(":ib"), islemBorcu.deger())
        .bagla(QStringLiteral(":kb"), (islemBorcu - odeme).deger())
        .bagla(QStringLiteral(":d"), metinDegeri(doktoru, HesapDeposu::kDoktorUzunlugu));
    const int kid = s.tekDeger(kYer).toInt();
    s.ham().finish(); // the transaction can commit
    return kid;
}

} // namespace

// Writes the service line and its movement together. The patient code also goes into the service
// line's islemkodu, and the payment is both the line's alacak and the movement's payment.
void HesapDeposu::ucretYaz(const Ucret &u)
{
    {
        data::Islem islem(m_db, kYer);
        cariEkle(m_db, QString::number(u.mid), u.aciklama, u.an, u.hastaKodu, u.borcu, u.odeme,
                 u.aciklama, u.doktoru);
        hareketEkle(m_db, u.an, u.hastaKodu, u.mid, u.odeme, u.borcu, u.aciklama, u.doktoru);
        bildir();
        islem.onayla();
    }
}

// A charge without a payment: the service line's alacak is NULL and the movement's payment is
// zero.
void HesapDeposu::islemUcretiYaz(const HesapMuayenesi &m, Tutar tutar, const QString &yapilanIslem,
                                 const QString &aciklama)
{
    {
        data::Islem islem(m_db, kYer);
        cariEkle(m_db, QString::number(m.mid), yapilanIslem, m.tarih, m.hastakodu, tutar,
                 std::nullopt, aciklama, m.doktoru);
        hareketEkle(m_db, m.tarih, m.hastakodu, m.mid, Tutar(), tutar, aciklama, m.doktoru);
        bildir();
        islem.onayla();
    }
}

// A payment alone writes no service line, which is why hareketSil requires no twin for a movement
// with a zero charge.
void HesapDeposu::odemeYaz(const HesapMuayenesi &m, const QDateTime &an, Tutar tutar,
                           const QString &aciklama)
{
    {
        data::Islem islem(m_db, kYer);
        hareketEkle(m_db, an, m.hastakodu, m.mid, tutar, Tutar(), aciklama, m.doktoru);
        bildir();
        islem.onayla();
    }
}

HesapDeposu::IadeSonucu HesapDeposu::iadeYaz(cash::KasaDeposu &kasa, const HesapMuayenesi &m,
                                             const Iade &i)
{
    // Checked before the cash store is touched, since the callback notifies through m_bildirici
    // directly.
    if (!m_bildirici)
        throw std::logic_error("HesapDeposu::okumaIcin ile kurulan depo yazamaz");
    // The money leaves the till by its payment method on the refund's day: a movement out of
    // the cash book, of the reason "İade".
    cash::KasaHareketi h;
    h.tarih = i.an.date();
    h.alacak = i.tutar;
    h.cinsi = i.odemeSekli;
    h.neden = kIadeNedeni;
    h.aciklama = i.kasaAciklamasi.left(kKasaAciklamaUzunlugu);
    h.kur = 1;
    h.dovizAlacak = i.tutar;

    IadeSonucu sonuc;
    // The callback gets the cash store's scope and the new cash movement's key `nid`. It returns
    // the refusal text, or an empty string once its rows are written; the outcome is then read
    // back from kasaSonucu.
    const auto kasaSonucu = kasa.birlikteEkle(
        h, QDate::currentDate(), [&](const cash::KasaYillari::Kapsam &k, int nid) -> QString {
            const QSqlDatabase db = k.db();
            // Table names come from the scope, so every row goes through the connection the scope
            // gives.
            const QString kasatak = k.anaTablo(QStringLiteral("kasatak"));
            // What the patient has paid less what was given back already, read with the lines
            // held until the commit: two workstations cannot give the same money back twice.
            data::Sorgu kilit(db,
                              QStringLiteral("SELECT kid FROM %1 WHERE kodu = :k%2")
                                  .arg(kasatak, data::Lehce::satirKilidi(data::Lehce::motor(db))));
            kilit.bagla(QStringLiteral(":k"), m.hastakodu).calistir(kYer);
            // The locking read is finished once the lines are held, before the next query runs on
            // the same connection.
            kilit.ham().finish();
            data::Sorgu o(db, QStringLiteral("SELECT SUM(%1) FROM %2 WHERE kodu = :k")
                                  .arg(kurusu(QStringLiteral("borc")), kasatak));
            o.bagla(QStringLiteral(":k"), m.hastakodu).calistir(kYer);
            // The sum includes earlier refunds as negatives. After 200 paid and 50 refunded,
            // odenen is 150, and a request for 160 is refused.
            const Tutar odenen = o.sonraki() ? Tutar::kurustan(o.deger(0).toLongLong()) : Tutar();
            o.ham().finish();
            if (i.tutar > odenen)
                return tr("İade tutarı hastanın ödediği tutarı (%1) aşamaz!").arg(odenen.metin());

            // A refund is stored as an account line whose payment (`borc`) is the amount with
            // a minus sign, so its remainder (`kalanisborc`) is the amount: every sum of the
            // payments and remainders, ours and that of any older version of the program that
            // knows nothing of refunds, gives what the patient has paid net and owes again.
            // What marks the line as a refund, its reason and the till it left by are kept in
            // `hesapiade`; the description starts with "İade: " so that a reader without that
            // table still sees what the line is.
            sonuc.kid = hareketEkle(db, i.an, m.hastakodu, m.mid, -i.tutar, Tutar(),
                                    tr("İade: %1").arg(i.neden), m.doktoru, kasatak);
            // The mark stores the refund's year and the cash movement's key, linking the account
            // line to the money that left the till.
            data::Sorgu(db, QStringLiteral("INSERT INTO %1 (kid, neden, odemesekli, kasayili, "
                                           "nakitid) VALUES (:kid, :n, :o, :y, :nid)")
                                .arg(k.anaTablo(QStringLiteral("hesapiade"))))
                .bagla(QStringLiteral(":kid"), sonuc.kid)
                .bagla(QStringLiteral(":n"), i.neden.left(kIadeNedeniUzunlugu))
                .bagla(QStringLiteral(":o"), i.odemeSekli)
                .bagla(QStringLiteral(":y"), h.tarih.year())
                .bagla(QStringLiteral(":nid"), nid)
                .calistir(kYer);
            // Notifies through the scope's connection rather than m_db, where the rows were
            // written.
            data::Islem::bildir(db, m_bildirici, data::Bildirici::Tur::CariSatir);
            sonuc.nid = nid;
            return {};
        });
    sonuc.yazildi = kasaSonucu.yazildi;
    sonuc.mesaj = kasaSonucu.mesaj;
    // Without a write, both keys are -1, whatever the callback had set.
    if (!sonuc.yazildi)
        sonuc.kid = sonuc.nid = -1;
    return sonuc;
}

namespace {

QString tarihKosulu(const QDateTime &tarih)
{
    // A NULL date can never match "= :t", so an invalid date selects rows whose date is NULL.
    return tarih.isValid() ? QStringLiteral("tarih = :t") : QStringLiteral("tarih IS NULL");
}

QList<int> anahtarlar(data::Sorgu &s)
{
    QList<int> l;
    while (s.sonraki())
        l << s.deger(0).toInt();
    return l;
}

bool sil(const QSqlDatabase &db, const QString &tablo, const QString &anahtar, int deger)
{
    // `tablo` and `anahtar` come from this file only.
    data::Sorgu s(db, QStringLiteral("DELETE FROM %1 WHERE %2 = :a").arg(tablo, anahtar));
    s.bagla(QStringLiteral(":a"), deger).calistir(kYer);
    // True only when exactly one row was deleted; zero means it was already gone.
    return s.etkilenen() == 1;
}

} // namespace

// A charge is written twice: its service line (`cari`) and its account movement (`kasatak`).
// The twins match on the examination, the date and both amounts; the columns that hold them.
struct HesapDeposu::EsTablosu {
    QString tablo;
    QString anahtar;
    QString muayene; // `cari` keeps the examination's number as text
    QString ucret;
    QString odeme;
};

namespace {

using EsTablosu = HesapDeposu::EsTablosu;

// cari.borc pairs with kasatak.islemborcu, and cari.alacak with kasatak.borc, as ucretYaz writes
// them.
const EsTablosu kCariTablosu{QStringLiteral("cari"), QStringLiteral("cid"), QStringLiteral("mkodu"),
                             QStringLiteral("borc"), QStringLiteral("alacak")};
const EsTablosu kHareketTablosu{QStringLiteral("kasatak"), QStringLiteral("kid"),
                                QStringLiteral("muayenekodu"), QStringLiteral("islemborcu"),
                                QStringLiteral("borc")};

// The rows of `t` that could be the twin of a row of the other table.
QList<int> esAnahtarlari(const QSqlDatabase &db, const EsTablosu &t, const QVariant &muayene,
                         const QDateTime &tarih, Tutar ucret, Tutar odeme)
{
    // The amounts on both sides are compared in kuruş.
    data::Sorgu es(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :m AND %4 AND %5 = :u AND "
                                      "%6 = :o")
                           .arg(t.anahtar, t.tablo, t.muayene, tarihKosulu(tarih), kurusu(t.ucret),
                                kurusu(t.odeme)));
    es.bagla(QStringLiteral(":m"), muayene);
    if (tarih.isValid())
        es.bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(tarih));
    es.bagla(QStringLiteral(":u"), ucret.kurus())
        .bagla(QStringLiteral(":o"), odeme.kurus())
        .calistir(kYer);
    return anahtarlar(es);
}

} // namespace

// Deletes the row `anahtar` of `satir` with its twin among `esler` (rows of `es`) and commits:
// refused when more than one row could be the twin (`belirsiz`, given their number); asked
// first when there is none though the row should have one (`yok`).
HesapDeposu::Silme HesapDeposu::esiyleSil(data::Islem &islem, const EsTablosu &satir, int anahtar,
                                          const EsTablosu &es, const QList<int> &esler,
                                          bool esOlmali, const QString &belirsiz,
                                          const QString &yok)
{
    Silme sonuc;
    // Ambiguity is checked first: with two candidate twins nothing is deleted, and the message
    // gets 2.
    if (esler.size() > 1) {
        sonuc.durum = Silme::Durum::EsBelirsiz;
        sonuc.mesaj = belirsiz.arg(esler.size());
        return sonuc;
    }
    if (esler.isEmpty() && esOlmali) {
        sonuc.durum = Silme::Durum::EsYok;
        sonuc.mesaj = yok;
        return sonuc;
    }
    // When the row is already gone the method stops without committing, and durum keeps its
    // default.
    if (!sil(m_db, satir.tablo, satir.anahtar, anahtar))
        return sonuc;
    // The twin's own deletion count is not checked.
    if (!esler.isEmpty())
        sil(m_db, es.tablo, es.anahtar, esler.first());
    bildir();
    islem.onayla();
    sonuc.durum = Silme::Durum::Silindi;
    return sonuc;
}

HesapDeposu::Silme HesapDeposu::cariSil(int cid, bool tekBasina)
{
    Silme sonuc;
    data::Islem islem(m_db, kYer);
    data::Sorgu oku(m_db, QStringLiteral("SELECT mkodu, tarih, borc, alacak FROM cari WHERE "
                                         "cid = :c"));
    oku.bagla(QStringLiteral(":c"), cid).calistir(kYer);
    if (!oku.sonraki()) {
        sonuc.mesaj = tr("Bu satır başka bir yerde silinmiş.");
        return sonuc;
    }
    bool sayi = false;
    // mkodu is text. When it is not a number, no twin is searched and `esler` stays empty.
    const int mid = oku.deger(0).toString().toInt(&sayi);
    const QDateTime tarih = data::tarihdegeri::oku(oku.deger(1));
    const Tutar ucret = Tutar::degerden(oku.deger(2));
    const Tutar odeme = Tutar::degerden(oku.deger(3));
    oku.ham().finish();

    const QList<int> esler =
        sayi ? esAnahtarlari(m_db, kHareketTablosu, mid, tarih, ucret, odeme) : QList<int>();
    // With tekBasina false, a missing twin yields EsYok, so the caller can ask and call again with
    // tekBasina true.
    return esiyleSil(islem, kCariTablosu, cid, kHareketTablosu, esler, !tekBasina,
                     tr("Bu işlemin hesap hareketi aynı muayene, tarih ve tutarla %1 kez "
                        "kayıtlı; hangisinin silineceği bilinemediği için silinmedi. "
                        "Hareketi Raporlama ekranından silin."),
                     tr("Bu işlemin hesap hareketi bulunamadı (silinmiş ya da değiştirilmiş "
                        "olabilir). Yalnız işlem satırı silinsin mi?"));
}

HesapDeposu::Silme HesapDeposu::hareketSil(int kid, bool tekBasina)
{
    Silme sonuc;
    data::Islem islem(m_db, kYer);
    data::Sorgu oku(m_db, QStringLiteral("SELECT K.muayenekodu, K.tarih, K.islemborcu, K.borc, "
                                         "I.kid, I.odemesekli FROM kasatak K LEFT JOIN "
                                         "hesapiade I ON I.kid = K.kid WHERE K.kid = :k"));
    oku.bagla(QStringLiteral(":k"), kid).calistir(kYer);
    if (!oku.sonraki()) {
        sonuc.mesaj = tr("Bu hareket başka bir yerde silinmiş.");
        return sonuc;
    }
    // A movement without an examination gets no twin search.
    const bool muayeneli = !oku.deger(0).isNull();
    const int mid = oku.deger(0).toInt();
    const QDateTime tarih = data::tarihdegeri::oku(oku.deger(1));
    const Tutar ucret = Tutar::degerden(oku.deger(2));
    const Tutar odeme = Tutar::degerden(oku.deger(3));
    const bool iade = !oku.deger(4).isNull();
    const QString odemeSekli = oku.deger(5).toString();
    oku.ham().finish();

    // A refund goes with its mark. Its money left the till: that movement is the cash
    // book's and stays; the user is told where it is.
    if (iade) {
        // A refund has no service line, so it is removed with its mark and no twin search.
        if (!sil(m_db, QStringLiteral("kasatak"), QStringLiteral("kid"), kid))
            return sonuc;
        sil(m_db, QStringLiteral("hesapiade"), QStringLiteral("kid"), kid);
        bildir();
        islem.onayla();
        sonuc.durum = Silme::Durum::Silindi;
        sonuc.mesaj = tr("İade satırı silindi. Parası %1 günü kasadan \"%2\" olarak çıkmış "
                         "yazılıydı; kasa defterindeki o çıkış hareketi silinmedi. Para "
                         "kasaya geri döndüyse hareketi Kasa İşlemleri'nden silin.")
                          .arg(common::tarihMetni(tarih.date()), odemeSekli);
        return sonuc;
    }

    // A payment entered in the accounts has no service line; a charge should have one.
    const QList<int> esler =
        muayeneli ? esAnahtarlari(m_db, kCariTablosu, QString::number(mid), tarih, ucret, odeme)
                  : QList<int>();
    // A movement with a zero charge, as odemeYaz writes it, needs no twin: a payment of 40 with
    // charge 0 is deleted alone even when tekBasina is false.
    return esiyleSil(islem, kHareketTablosu, kid, kCariTablosu, esler, !ucret.sifir() && !tekBasina,
                     tr("Bu hareketin işlem satırı aynı muayene, tarih ve tutarla %1 kez "
                        "kayıtlı; hangisinin silineceği bilinemediği için silinmedi. İşlem "
                        "satırını Hesap İşlemleri ekranından silin."),
                     tr("Bu hareketin işlem satırı bulunamadı (silinmiş ya da değiştirilmiş "
                        "olabilir). Yalnız hareket silinsin mi?"));
}

} // namespace pedivo::accounts
