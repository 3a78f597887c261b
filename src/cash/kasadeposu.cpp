/*
 * Reads and writes cash movements in the `nakit` table and their pictures in `resimnakit`, through
 * data::Sorgu statements on m_yillar.db() or on a KasaYillari::Kapsam that reaches several years'
 * books at once. The helpers in the anonymous namespace turn a KasaHareketi into bound values and
 * back: zero amounts, a zero rate and empty texts go out as typed NULLs and come back as zero or
 * empty. Each write opens a data::Islem, runs its statements, shifts the later years' carry-over
 * with KasaYillari::devriKaydir, notifies through bildir and commits last. Changes and deletions
 * find the row by everything that was read (eslesme) and check the affected-row count.
 */
#include "cash/kasadeposu.h"

#include "cash/kasayillari.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/kurus.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

namespace pedivo::cash {

namespace {

// The place name that every statement and transaction in this file is run under.
const QString kYer = QStringLiteral("kasa hareketi");
// hareketOku reads these columns by position (0 is nid, 10 is cekid), and KasaRaporlari reads rows
// with the same list through sutunlar(). Reordering the list here without changing hareketOku
// would mix up the fields.
const QString kSutunlar = QStringLiteral(
    "nid, islem_tarihi, borc_tutar, alacak_tutar, doviz_cinsi, neden, aciklama, doviz_kuru, "
    "doviz_borc, doviz_alacak, cekid");

// A zero amount is bound as a NULL of type double, so the column stays empty. Tutar::degerden
// reads that NULL back as 0.
QVariant tutarDegeri(Tutar t)
{
    return t.sifir() ? QVariant(QMetaType::fromType<double>()) : t.deger();
}

// An empty text becomes a typed NULL. This is why eslesme has to accept both NULL and '' for empty
// texts.
QVariant metinDegeri(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A NULL rate reads as 0. A row counts as a carry-over only when cekid holds exactly
// kDevirIsareti. A NULL or any other cekid gives false.
KasaHareketi hareketOku(const data::Sorgu &s)
{
    KasaHareketi h;
    h.nid = s.deger(0).toInt();
    h.tarih = data::tarihdegeri::gunOku(s.deger(1));
    h.borc = Tutar::degerden(s.deger(2));
    h.alacak = Tutar::degerden(s.deger(3));
    h.cinsi = metni(s.deger(4));
    h.neden = metni(s.deger(5));
    h.aciklama = metni(s.deger(6));
    h.kur = s.deger(7).isNull() ? 0 : s.deger(7).toDouble();
    h.dovizBorc = Tutar::degerden(s.deger(8));
    h.dovizAlacak = Tutar::degerden(s.deger(9));
    h.devir = !s.deger(10).isNull() && s.deger(10).toInt() == kDevirIsareti;
    return h;
}

// The values of a movement for INSERT and UPDATE.
void degerleriBagla(data::Sorgu &s, const KasaHareketi &h)
{
    // Binds the nine placeholders that kEkle and the UPDATE in degistir share. nid and cekid are
    // never bound here, so no insert or change through this path can mark a row as a carry-over.
    s.bagla(QStringLiteral(":tarih"), data::tarihdegeri::yaz(h.tarih))
        .bagla(QStringLiteral(":borc"), tutarDegeri(h.borc))
        .bagla(QStringLiteral(":alacak"), tutarDegeri(h.alacak))
        .bagla(QStringLiteral(":cinsi"), metinDegeri(h.cinsi))
        .bagla(QStringLiteral(":neden"), metinDegeri(h.neden))
        .bagla(QStringLiteral(":aciklama"), metinDegeri(h.aciklama))
        .bagla(QStringLiteral(":kur"),
               h.kur == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(h.kur))
        .bagla(QStringLiteral(":dborc"), tutarDegeri(h.dovizBorc))
        .bagla(QStringLiteral(":dalacak"), tutarDegeri(h.dovizAlacak));
}

// %1 is the table. It is plain `nakit` for the loaded year, or kapsam.tablo(...) when the row goes
// into another year's book. RETURNING hands back the new nid.
const QString kEkle = QStringLiteral(
    "INSERT INTO %1 (islem_tarihi, borc_tutar, alacak_tutar, doviz_cinsi, neden, aciklama, "
    "doviz_kuru, doviz_borc, doviz_alacak) VALUES (:tarih, :borc, :alacak, :cinsi, :neden, "
    ":aciklama, :kur, :dborc, :dalacak) RETURNING nid");

// The key an INSERT … RETURNING gave; the statement is finished so the commit can follow.
int eklenenAnahtar(data::Sorgu &s)
{
    const int anahtar = s.tekDeger(kYer).toInt();
    s.ham().finish();
    return anahtar;
}

// The row still holds what was read: the condition and its values (prefixed `:o…`).
struct Eslesme {
    // The WHERE text, made of ANDed conditions on the row as it was read.
    QString kosul;
    // Placeholder names with their values, in the form the conditions in kosul expect.
    QList<QPair<QString, QVariant>> degerler;

    // Has to be called on the same Sorgu whose text contains kosul, after the statement's own
    // values have been bound.
    void bagla(data::Sorgu &s) const
    {
        for (const auto &d : degerler)
            s.bagla(d.first, d.second);
    }
};

// The date is matched as the half-open range [tarih, tarih+1), so a row stored with a time of day
// still matches. Amounts are matched to within half a kuruş. The rate and the foreign-currency
// columns are not compared.
Eslesme eslesme(const KasaHareketi &o)
{
    Eslesme e;
    QStringList k{QStringLiteral("nid = :onid"), QStringLiteral("islem_tarihi >= :otarih"),
                  QStringLiteral("islem_tarihi < :oertesi"),
                  // Amounts in floating point: equal to the kuruş.
                  QStringLiteral("abs(coalesce(borc_tutar, 0) - :oborc) < 0.005"),
                  QStringLiteral("abs(coalesce(alacak_tutar, 0) - :oalacak) < 0.005")};
    e.degerler = {{QStringLiteral(":onid"), o.nid},
                  {QStringLiteral(":otarih"), data::tarihdegeri::yaz(o.tarih)},
                  {QStringLiteral(":oertesi"), data::tarihdegeri::yaz(o.tarih.addDays(1))},
                  {QStringLiteral(":oborc"), o.borc.sayi()},
                  {QStringLiteral(":oalacak"), o.alacak.sayi()}};
    const QList<QPair<QString, QString>> metinler = {{QStringLiteral("doviz_cinsi"), o.cinsi},
                                                     {QStringLiteral("neden"), o.neden},
                                                     {QStringLiteral("aciklama"), o.aciklama}};
    // Only non-empty texts take a placeholder, so the numbers stay dense. For example, with cinsi
    // empty and neden and aciklama set, the result is neden = :om0 and aciklama = :om1.
    int i = 0;
    for (const auto &[sutun, deger] : metinler) {
        if (deger.isEmpty()) {
            k << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(sutun);
        } else {
            const QString ad = QStringLiteral(":om%1").arg(i++);
            k << QStringLiteral("%1 = %2").arg(sutun, ad);
            e.degerler.append({ad, deger});
        }
    }
    e.kosul = k.join(QStringLiteral(" AND "));
    return e;
}

} // namespace

// Lets KasaRaporlari select the same columns that satirOku decodes.
const QString &KasaDeposu::sutunlar()
{
    return kSutunlar;
}

KasaHareketi KasaDeposu::satirOku(const data::Sorgu &s)
{
    return hareketOku(s);
}

KasaDeposu::KasaDeposu(KasaYillari &yillar, data::Bildirici &bildirici)
    : m_yillar(yillar), m_bildirici(&bildirici)
{
}

void KasaDeposu::bildir(int nid)
{
    data::Islem::bildir(m_yillar.db(), m_bildirici, data::Bildirici::Tur::KasaHareketi, nid);
}

// GROUP BY groups exact stored values, so one day stored with several times of day comes back as
// several rows. Because of the DESC order those rows are adjacent, so comparing with the last date
// added keeps one entry per day. Dates that cannot be read are skipped.
QList<QDate> KasaDeposu::gunler()
{
    data::Sorgu s(m_yillar.db(), QStringLiteral("SELECT islem_tarihi FROM nakit GROUP BY "
                                                "islem_tarihi ORDER BY islem_tarihi DESC"));
    s.calistir(kYer);
    QList<QDate> l;
    while (s.sonraki()) {
        const QDate g = data::tarihdegeri::gunOku(s.deger(0));
        // A date stored with a time of day (foreign data) still makes one day.
        if (g.isValid() && (l.isEmpty() || l.last() != g))
            l << g;
    }
    return l;
}

QList<KasaHareketi> KasaDeposu::hareketler(QDate gun, const QString &cinsi)
{
    // The carry-over is the opening balance of the year's first day, not a movement of it.
    data::Sorgu s(
        m_yillar.db(),
        QStringLiteral("SELECT %1 FROM nakit WHERE islem_tarihi >= :gun AND "
                       "islem_tarihi < :ertesi AND %2%3 ORDER BY nid")
            .arg(kSutunlar, KasaYillari::devirDegil(),
                 cinsi.isEmpty() ? QString() : QStringLiteral(" AND doviz_cinsi = :cinsi")));
    // :isaret is bound for the carry-over condition taken from KasaYillari::devirDegil(). The day
    // runs from :gun up to, but not including, :ertesi.
    s.bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(gun))
        .bagla(QStringLiteral(":ertesi"), data::tarihdegeri::yaz(gun.addDays(1)))
        .bagla(QStringLiteral(":isaret"), kDevirIsareti);
    if (!cinsi.isEmpty())
        s.bagla(QStringLiteral(":cinsi"), cinsi);
    s.calistir(kYer);
    QList<KasaHareketi> l;
    while (s.sonraki())
        l << hareketOku(s);
    return l;
}

// Empty when no row has that nid. degistir and sil use this to tell a changed row from a deleted
// one.
std::optional<KasaHareketi> KasaDeposu::hareket(int nid)
{
    data::Sorgu s(m_yillar.db(),
                  QStringLiteral("SELECT %1 FROM nakit WHERE nid = :nid").arg(kSutunlar));
    s.bagla(QStringLiteral(":nid"), nid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return hareketOku(s);
}

namespace {
// Money in and out of the rows that meet `kosul`, added in kuruş.
KasaToplami toplam(const QSqlDatabase &db, const QString &kosul, QDate gun, const QString &cinsi)
{
    // Sums are taken in whole kuruş and turned back with Tutar::kurustan. :ertesi is bound only
    // when the condition names it.
    data::Sorgu s(
        db, QStringLiteral("SELECT %1, %2 FROM nakit WHERE %3%4")
                .arg(data::kurusToplami(QStringLiteral("borc_tutar")),
                     data::kurusToplami(QStringLiteral("alacak_tutar")), kosul,
                     cinsi.isEmpty() ? QString() : QStringLiteral(" AND doviz_cinsi = :cinsi")));
    s.bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(gun))
        .bagla(QStringLiteral(":isaret"), kDevirIsareti);
    if (kosul.contains(QLatin1String(":ertesi")))
        s.bagla(QStringLiteral(":ertesi"), data::tarihdegeri::yaz(gun.addDays(1)));
    if (!cinsi.isEmpty())
        s.bagla(QStringLiteral(":cinsi"), cinsi);
    s.calistir(kYer);
    KasaToplami t;
    if (s.sonraki()) {
        t.borc = Tutar::kurustan(s.deger(0).toLongLong());
        t.alacak = Tutar::kurustan(s.deger(1).toLongLong());
    }
    return t;
}
} // namespace

// Example: on 1 January, "islem_tarihi < :gun" finds nothing in the year, and the second half adds
// the carry-over dated that day. On 5 March the first half already includes the carry-over.
KasaToplami KasaDeposu::gunBasi(QDate gun, const QString &cinsi)
{
    // Everything before the day, and the year's carry-over (dated 1 January) on its first day
    // too; written so that both halves are read through the index of the date.
    return toplam(m_yillar.db(),
                  QStringLiteral("(islem_tarihi < :gun OR (islem_tarihi < :ertesi AND %1))")
                      .arg(KasaYillari::devirMi()),
                  gun, cinsi);
}

// Leaves the carry-over out, so on 1 January it is not counted both here and in gunBasi.
KasaToplami KasaDeposu::gunIci(QDate gun, const QString &cinsi)
{
    return toplam(m_yillar.db(),
                  QStringLiteral("islem_tarihi >= :gun AND islem_tarihi < :ertesi AND %1")
                      .arg(KasaYillari::devirDegil()),
                  gun, cinsi);
}

// The scope covers the years after the loaded one, so their carry-overs change in the same
// transaction. Example: a movement of 100 in and 30 out shifts the carry-over for h.cinsi in the
// years izleyenYillar returns by +70. The insert, the shift and the notification all come before
// onayla.
KasaDeposu::Sonuc KasaDeposu::ekle(const KasaHareketi &h)
{
    const int yil = m_yillar.yukluYil();
    if (h.tarih.year() != yil)
        return {false, -1, tr("Hareketin tarihi yüklü kasa yılında (%1) değil.").arg(yil)};
    const QList<int> sonrakiler = m_yillar.sonrakiYillar(yil);
    KasaYillari::Kapsam kapsam(m_yillar, sonrakiler);
    data::Islem islem(kapsam.db(), kYer);
    const QList<int> izleyenler = KasaYillari::izleyenYillar(kapsam, yil, sonrakiler);
    data::Sorgu s(kapsam.db(), kEkle.arg(QStringLiteral("nakit")));
    degerleriBagla(s, h);
    const int nid = eklenenAnahtar(s);
    KasaYillari::devriKaydir(kapsam, izleyenler, h.cinsi, h.net());
    bildir(nid);
    islem.onayla();
    return {true, nid, {}};
}

// hazirla runs before the transaction, so the target year's book exists. The scope also includes
// that year, and the table name comes from kapsam.tablo because the year may not be the loaded
// one. anaIsi runs after the insert and the carry-over shift. A non-empty answer rolls everything
// back, with no notification.
KasaDeposu::Sonuc KasaDeposu::birlikteEkle(const KasaHareketi &h, QDate bugun, const AnaIsi &anaIsi)
{
    const int yil = h.tarih.year();
    m_yillar.hazirla(yil, bugun);
    const QList<int> sonrakiler = m_yillar.sonrakiYillar(yil);
    KasaYillari::Kapsam kapsam(m_yillar, sonrakiler + QList<int>{yil}, true);
    data::Islem islem(kapsam.db(), kYer);
    const QList<int> izleyenler = KasaYillari::izleyenYillar(kapsam, yil, sonrakiler);
    data::Sorgu s(kapsam.db(), kEkle.arg(kapsam.tablo(yil, QStringLiteral("nakit"))));
    degerleriBagla(s, h);
    const int nid = eklenenAnahtar(s);
    KasaYillari::devriKaydir(kapsam, izleyenler, h.cinsi, h.net());
    if (const QString red = anaIsi(kapsam, nid); !red.isEmpty()) {
        islem.geriAl();
        return {false, -1, red};
    }
    bildir(nid);
    islem.onayla();
    return {true, nid, {}};
}

// Carry-over rows are refused. Another year is accepted only if its book exists. Example for the
// same year: changing a net of 100 to 120 applies −100 to the following years and then +120, which
// leaves +20.
KasaDeposu::Sonuc KasaDeposu::degistir(const KasaHareketi &okunan, const KasaHareketi &yeni)
{
    if (okunan.devir)
        return {false, okunan.nid,
                tr("Devir kaydı değiştirilemez; önceki yılın kapanış bakiyesinden gelir.")};
    const int yil = m_yillar.yukluYil();
    const int hedef = yeni.tarih.year();
    if (hedef != yil && !m_yillar.varMi(hedef))
        return {false, okunan.nid, tr("%1 yılının kasa dosyası yok.").arg(hedef)};

    // The carry-over of the years after the old date loses the movement, that of the years
    // after the new date gains it.
    const QList<int> kaynakSonrasi = m_yillar.sonrakiYillar(yil);
    const QList<int> hedefSonrasi = m_yillar.sonrakiYillar(hedef);
    KasaYillari::Kapsam kapsam(m_yillar, kaynakSonrasi + hedefSonrasi + QList<int>{hedef});
    const QSqlDatabase db = kapsam.db();
    data::Islem islem(db, kYer);
    const QList<int> kaynakIzleyen = KasaYillari::izleyenYillar(kapsam, yil, kaynakSonrasi);
    const QList<int> hedefIzleyen = KasaYillari::izleyenYillar(kapsam, hedef, hedefSonrasi);
    const Eslesme e = eslesme(okunan);
    // Becomes the new key when the movement moves into another year. The result and the
    // notification then carry that new key.
    int nid = okunan.nid;
    int etkilenen = 0;
    // Within the loaded year the row is updated in place. The match conditions make the UPDATE
    // touch nothing if another workstation changed the row.
    if (hedef == yil) {
        data::Sorgu s(db, QStringLiteral("UPDATE nakit SET islem_tarihi = :tarih, borc_tutar = "
                                         ":borc, alacak_tutar = :alacak, doviz_cinsi = :cinsi, "
                                         "neden = :neden, aciklama = :aciklama, doviz_kuru = :kur, "
                                         "doviz_borc = :dborc, doviz_alacak = :dalacak WHERE %1")
                              .arg(e.kosul));
        degerleriBagla(s, yeni);
        e.bagla(s);
        etkilenen = s.calistir(kYer).etkilenen();
    } else {
        // Across years, the row is inserted into the target book, its pictures are copied and
        // removed, and the old row is deleted under the match. Only the count from that last
        // delete decides success.
        data::Sorgu ekle(db, kEkle.arg(kapsam.tablo(hedef, QStringLiteral("nakit"))));
        degerleriBagla(ekle, yeni);
        nid = eklenenAnahtar(ekle);
        // Its documents go with it.
        data::Sorgu(db, QStringLiteral("INSERT INTO %1 (cekid, firmaid, resimadi, firmakodu, "
                                       "firmaadi, cirocekid, resim, aciklama, nakidid, bordroid) "
                                       "SELECT cekid, firmaid, resimadi, firmakodu, firmaadi, "
                                       "cirocekid, resim, aciklama, :yeni, bordroid FROM %2 WHERE "
                                       "nakidid = :eski ORDER BY rid")
                            .arg(kapsam.tablo(hedef, QStringLiteral("resimnakit")),
                                 kapsam.tablo(yil, QStringLiteral("resimnakit"))))
            .bagla(QStringLiteral(":yeni"), nid)
            .bagla(QStringLiteral(":eski"), okunan.nid)
            .calistir(kYer);
        data::Sorgu(db, QStringLiteral("DELETE FROM %1 WHERE nakidid = :eski")
                            .arg(kapsam.tablo(yil, QStringLiteral("resimnakit"))))
            .bagla(QStringLiteral(":eski"), okunan.nid)
            .calistir(kYer);
        data::Sorgu sil(db, QStringLiteral("DELETE FROM %1 WHERE %2")
                                .arg(kapsam.tablo(yil, QStringLiteral("nakit")), e.kosul));
        e.bagla(sil);
        etkilenen = sil.calistir(kYer).etkilenen();
    }
    // A rollback also undoes the insert and the picture moves made in the other-year path.
    if (etkilenen != 1) {
        islem.geriAl();
        return {false, okunan.nid,
                hareket(okunan.nid)
                    ? tr("Bu kayıt siz düzenlerken başka bir yerde değiştirilmiş. Değişikliğiniz "
                         "kaydedilmedi.")
                    : tr("Bu kayıt siz düzenlerken başka bir yerde silinmiş. Değişikliğiniz "
                         "kaydedilmedi.")};
    }
    // The old values leave the carry-over of the years after the source year, under their old
    // method. The new values join the years after the target year, under their new method.
    KasaYillari::devriKaydir(kapsam, kaynakIzleyen, okunan.cinsi, -okunan.net());
    KasaYillari::devriKaydir(kapsam, hedefIzleyen, yeni.cinsi, yeni.net());
    bildir(nid);
    islem.onayla();
    return {true, nid, {}};
}

// Carry-over rows are refused. Both statements use the plain table names because the row is in the
// loaded year.
KasaDeposu::Sonuc KasaDeposu::sil(const KasaHareketi &okunan)
{
    if (okunan.devir)
        return {false, okunan.nid,
                tr("Devir kaydı silinemez; önceki yılın kapanış bakiyesinden gelir.")};
    const QList<int> sonrakiler = m_yillar.sonrakiYillar(m_yillar.yukluYil());
    KasaYillari::Kapsam kapsam(m_yillar, sonrakiler);
    const QSqlDatabase db = kapsam.db();
    data::Islem islem(db, kYer);
    const QList<int> izleyenler =
        KasaYillari::izleyenYillar(kapsam, m_yillar.yukluYil(), sonrakiler);
    // The pictures are deleted before the row. If the match then fails, the rollback brings them
    // back.
    data::Sorgu(db, QStringLiteral("DELETE FROM resimnakit WHERE nakidid = :nid"))
        .bagla(QStringLiteral(":nid"), okunan.nid)
        .calistir(kYer);
    const Eslesme e = eslesme(okunan);
    data::Sorgu s(db, QStringLiteral("DELETE FROM nakit WHERE %1").arg(e.kosul));
    e.bagla(s);
    if (s.calistir(kYer).etkilenen() != 1) {
        islem.geriAl();
        return {false, okunan.nid,
                hareket(okunan.nid) ? tr("Bu kayıt başka bir yerde değiştirilmiş; silinmedi.")
                                    : tr("Bu kayıt başka bir yerde zaten silinmiş.")};
    }
    KasaYillari::devriKaydir(kapsam, izleyenler, okunan.cinsi, -okunan.net());
    bildir(okunan.nid);
    islem.onayla();
    return {true, okunan.nid, {}};
}

// length(resim) gives the size without loading the picture. A NULL picture gives size 0.
QList<KasaEvraki> KasaDeposu::evraklar(int nid)
{
    data::Sorgu s(m_yillar.db(), QStringLiteral("SELECT rid, resimadi, length(resim) FROM "
                                                "resimnakit WHERE nakidid = :nid ORDER BY rid"));
    s.bagla(QStringLiteral(":nid"), nid).calistir(kYer);
    QList<KasaEvraki> l;
    while (s.sonraki())
        l.append({s.deger(0).toInt(), metni(s.deger(1)), s.deger(2).toLongLong()});
    return l;
}

// Returns an empty array when no such rid exists.
QByteArray KasaDeposu::evrakResmi(int rid)
{
    data::Sorgu s(m_yillar.db(), QStringLiteral("SELECT resim FROM resimnakit WHERE rid = :rid"));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    return s.sonraki() ? s.deger(0).toByteArray() : QByteArray();
}

// Checks inside the transaction that the movement still exists. An empty picture is stored as a
// typed NULL.
KasaDeposu::Sonuc KasaDeposu::evrakEkle(int nid, const QString &ad, const QByteArray &resim)
{
    const QSqlDatabase db = m_yillar.db();
    data::Islem islem(db, kYer);
    if (!hareket(nid))
        return {false, -1, tr("Belgenin ait olduğu kasa hareketi artık yok.")};
    data::Sorgu s(db, QStringLiteral("INSERT INTO resimnakit (resimadi, resim, nakidid) VALUES "
                                     "(:ad, :resim, :nid) RETURNING rid"));
    s.bagla(QStringLiteral(":ad"), metinDegeri(ad))
        .bagla(QStringLiteral(":resim"),
               resim.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(resim))
        .bagla(QStringLiteral(":nid"), nid);
    const int rid = eklenenAnahtar(s);
    bildir(nid);
    islem.onayla();
    return {true, rid, {}};
}

// Two statement texts are used, so the picture column is written only when resim is given. The
// failure return comes without a notification.
KasaDeposu::Sonuc KasaDeposu::evrakDegistir(int rid, const QString &ad,
                                            const std::optional<QByteArray> &resim)
{
    const QSqlDatabase db = m_yillar.db();
    data::Islem islem(db, kYer);
    data::Sorgu s(db,
                  resim ? QStringLiteral("UPDATE resimnakit SET resimadi = :ad, resim = :resim "
                                         "WHERE rid = :rid")
                        : QStringLiteral("UPDATE resimnakit SET resimadi = :ad WHERE rid = :rid"));
    s.bagla(QStringLiteral(":ad"), metinDegeri(ad)).bagla(QStringLiteral(":rid"), rid);
    if (resim)
        s.bagla(QStringLiteral(":resim"), *resim);
    if (s.calistir(kYer).etkilenen() != 1)
        return {false, rid, tr("Bu belge başka bir yerde silinmiş.")};
    bildir(-1);
    islem.onayla();
    return {true, rid, {}};
}

// Notifies and commits even when no row was deleted. The result tells whether exactly one row
// went.
bool KasaDeposu::evrakSil(int rid)
{
    const QSqlDatabase db = m_yillar.db();
    data::Islem islem(db, kYer);
    const bool silindi = data::Sorgu(db, QStringLiteral("DELETE FROM resimnakit WHERE rid = :rid"))
                             .bagla(QStringLiteral(":rid"), rid)
                             .calistir(kYer)
                             .etkilenen() == 1;
    bildir(-1);
    islem.onayla();
    return silindi;
}

} // namespace pedivo::cash
