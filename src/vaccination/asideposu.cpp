/*
 * Reads and writes one patient's vaccine types, card rows and log rows, and the practice's
 * schedule, and gathers the recall lists' children together with their rows. Every save runs
 * through islemdeYaz, which wraps the statements in one data::Islem transaction. A save signals
 * refusal by leaving a message in the Sonuc, and then it is never confirmed. Edits of stored rows
 * compare the row as read with the row as entered and hand only the changed columns to the
 * optimistic update. Notification goes through the notifier only after a confirmed write or an
 * actual delete.
 */
#include "vaccination/asideposu.h"

#include "common/metin.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/satirokuyucu.h"
#include "data/sema.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QSet>
#include <stdexcept>

namespace pedivo::vaccination {

namespace {

// One label shared by every statement and transaction in this file, handed to each of them when it
// runs or opens.
const QString kYer = QStringLiteral("aşı takibi");

using data::depo::Degisiklik;
using data::depo::degistiyse;
using data::depo::metinDegeri;
using data::depo::metni;
using data::depo::sayiDegeri;
using data::depo::sayisi;

// Room kept for a child's card rows and logged doses when the recall lists gather them.
constexpr int kKartBoyu = 16;

// Column names of the card's dose cells, indexed like KartSatiri::hucreler, so kartGuncelle writes
// cell i to kHucreSutunlari[i]; the order must match positions 4 to 9 of kKartSecimi.
const char *const kHucreSutunlari[KartSatiri::HucreSayisi] = {"doz1", "doz2",   "doz3",
                                                              "doz4", "rapel1", "rapel2"};

// Shared select of a card row, ending in a space so callers can append a WHERE clause. kartOku
// depends on these positions: asid at 0, asiturid at 3, the six cells at 4 to 9, aciklama at 10
// and "not" at 11. "not" is quoted because it is an SQL keyword.
const QString kKartSecimi = QStringLiteral("SELECT asid, hkodu, asiadi, asiturid, doz1, doz2, "
                                           "doz3, doz4, rapel1, rapel2, aciklama, \"not\" FROM "
                                           "asitakip2 ");

// A text of a statement's row, or of the row reader's (straight from the engine's bytes).
QString metinAl(const data::Sorgu &s, int i)
{
    return metni(s.deger(i));
}
QString metinAl(const data::SatirOkuyucu &s, int i)
{
    return s.metin(i);
}

// A card row of a statement or of the row reader (both give values by position).
template <class Okuyucu> KartSatiri kartOku(const Okuyucu &s)
{
    KartSatiri k;
    k.asid = s.deger(0).toInt();
    k.hkodu = metinAl(s, 1);
    k.asiadi = metinAl(s, 2);
    // A null type key becomes -1, the same marker AsiTuru uses for an unstored type, so a card row
    // without a linked type can be told apart from a linked one.
    k.asiturid = s.deger(3).isNull() ? -1 : s.deger(3).toInt();
    // Cell i comes from column 4 + i: i = 0 reads doz1 at 4, and i = 5 reads rapel2 at 9.
    for (int i = 0; i < KartSatiri::HucreSayisi; ++i)
        k.hucreler[size_t(i)] = metinAl(s, 4 + i);
    // Positions 10 and 11 follow the six cells; adding a cell column to kKartSecimi would shift
    // both.
    k.aciklama = metinAl(s, 10);
    k.notu = metinAl(s, 11);
    return k;
}

// The changed columns of the stored row keyed `anahtar`, in the caller's transaction, written
// when they still hold what was read; otherwise the answer says why. True when written.
bool islemdeDuzelt(AsiDeposu::Sonuc &sonuc, const QSqlDatabase &db, const QString &tablo,
                   const QString &anahtarSutun, int anahtar, const QList<Degisiklik> &d)
{
    // On a refusal the optimistic update's message goes into the answer, which makes islemdeYaz
    // skip the confirmation; the key is filled only when the row was written.
    const auto g = data::IyimserGuncelleme::guncelle(db, tablo, anahtarSutun, anahtar, d);
    if (!g.yazildi) {
        sonuc.mesaj = g.mesaj();
        return false;
    }
    sonuc.anahtar = anahtar;
    return true;
}

// Every row of the statement, each read by `satir`.
template <class Oku> auto hepsiniOku(data::Sorgu &s, Oku satir)
{
    // The statement runs here, so callers only bind parameters; the list's element type is
    // whatever `satir` returns for one row.
    s.calistir(kYer);
    QList<decltype(satir(s))> l;
    while (s.sonraki())
        l << satir(s);
    return l;
}

// Reads a log row in the column order of kayitlar' select (asid, hkodu, asiadi, tarih, aciklama,
// "not"), taking the date through tarihdegeri::gunOku.
AsiKaydi kayitOku(const data::Sorgu &s)
{
    AsiKaydi k;
    k.asid = s.deger(0).toInt();
    k.hkodu = metni(s.deger(1));
    k.asiadi = metni(s.deger(2));
    k.tarih = data::tarihdegeri::gunOku(s.deger(3));
    k.aciklama = metni(s.deger(4));
    k.notu = metni(s.deger(5));
    return k;
}

} // namespace

// Keeps the notifier by address, so it must outlive every write through this store.
AsiDeposu::AsiDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

void AsiDeposu::bildir() const
{
    // Only okumaIcin passes no notifier, so reaching this throw means a write was tried through a
    // read-only store.
    if (!m_bildirici)
        throw std::logic_error("AsiDeposu::okumaIcin ile kurulan depo yazamaz");
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Asi);
}

AsiDeposu::Sonuc AsiDeposu::islemdeYaz(const std::function<void(Sonuc &)> &yaz)
{
    // `yaz` either fills the key or leaves a message; only an empty message leads to onayla.
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        yaz(sonuc);
        if (!sonuc.mesaj.isEmpty())
            return sonuc; // refused: rolled back
        islem.onayla();
    }
    // yazildi is set and the change announced only after the block has closed, that is after the
    // transaction object is gone.
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

bool AsiDeposu::silVeBildir(const QString &tablo, const QString &anahtarSutun, int anahtar)
{
    // sil reports whether a row went, so deleting a key that no longer exists announces nothing
    // and returns false.
    const bool silindi = data::depo::sil(m_db, tablo, anahtarSutun, anahtar, kYer);
    if (silindi)
        bildir();
    return silindi;
}

// Looks the declared length up in the schema description, not in the database; an unknown table or
// column gives 0, so a length check against it refuses any non-empty text.
int AsiDeposu::uzunluk(const QString &tablo, const QString &sutun)
{
    const data::Tablo *t = data::sema::tablo(tablo);
    const data::Sutun *s = t ? t->sutun(sutun) : nullptr;
    return s ? s->uzunluk : 0;
}

// ---- types -------------------------------------------------------------------------------

QList<AsiTuru> AsiDeposu::turler() const
{
    // Ordered by key, which is also the order in which tumTurleriEkle adds the missing types.
    data::Sorgu s(m_db, QStringLiteral("SELECT asit, asiadi, asiaraligi, asiadedi, aciklama FROM "
                                       "asitur ORDER BY asit"));
    return hepsiniOku(s, [](const data::Sorgu &s) {
        // Interval and count are read with sayisi into AsiTuru's optional fields.
        return AsiTuru{s.deger(0).toInt(), metni(s.deger(1)), sayisi(s.deger(2)),
                       sayisi(s.deger(3)), metni(s.deger(4))};
    });
}

AsiDeposu::Sonuc AsiDeposu::turKaydet(const AsiTuru &girilen, const std::optional<AsiTuru> &okunan)
{
    // Trimming comes before both the empty check and the duplicate search, so " X " is checked and
    // stored as "X".
    AsiTuru yeni = girilen;
    yeni.asiadi = yeni.asiadi.trimmed();
    yeni.aciklama = yeni.aciklama.trimmed();
    // An empty name is refused before any transaction opens, so nothing is rolled back or
    // announced.
    if (yeni.asiadi.isEmpty())
        return Sonuc{false, -1, tr("Aşı adını girmelisiniz!")};
    return islemdeYaz([&](Sonuc &sonuc) {
        // The search is given the type's own key, so saving a type under its current name is not a
        // clash; for a new type the key is -1. The name it returns is quoted in the refusal.
        if (const auto var = data::depo::ayniAdliBaskaSatir(
                m_db, QStringLiteral("asitur"), QStringLiteral("asit"), QStringLiteral("asiadi"),
                yeni.asit, yeni.asiadi, kYer)) {
            sonuc.mesaj = tr("\"%1\" adında bir aşı türü zaten var!").arg(*var);
            return;
        }
        // A negative key marks a type not yet stored; RETURNING yields the new key, and -1 is kept
        // when none came back.
        if (yeni.asit < 0) {
            data::Sorgu s(m_db, QStringLiteral("INSERT INTO asitur (asiadi, asiaraligi, asiadedi, "
                                               "aciklama) VALUES (:ad, :aralik, :adet, :ac) "
                                               "RETURNING asit"));
            s.bagla(QStringLiteral(":ad"), yeni.asiadi)
                .bagla(QStringLiteral(":aralik"), sayiDegeri(yeni.asiaraligi))
                .bagla(QStringLiteral(":adet"), sayiDegeri(yeni.asiadedi))
                .bagla(QStringLiteral(":ac"), metinDegeri(yeni.aciklama))
                .calistir(kYer);
            sonuc.anahtar = data::depo::donenAnahtar(s).value_or(-1);
        } else {
            // With no read copy the entered row is its own baseline, so no column counts as
            // changed.
            const AsiTuru o = okunan.value_or(yeni);
            QList<Degisiklik> d;
            // degistiyse adds a column only when the old and new values differ; the old values are
            // what the optimistic update expects still to be stored.
            degistiyse(d, "asiadi", metinDegeri(o.asiadi), metinDegeri(yeni.asiadi));
            degistiyse(d, "asiaraligi", sayiDegeri(o.asiaraligi), sayiDegeri(yeni.asiaraligi));
            degistiyse(d, "asiadedi", sayiDegeri(o.asiadedi), sayiDegeri(yeni.asiadedi));
            degistiyse(d, "aciklama", metinDegeri(o.aciklama), metinDegeri(yeni.aciklama));
            if (!islemdeDuzelt(sonuc, m_db, QStringLiteral("asitur"), QStringLiteral("asit"),
                               yeni.asit, d))
                return;
            // This runs only after the type row was written in the same transaction, so a refused
            // type update returns above and renames nothing.
            if (o.asiadi != yeni.asiadi) {
                // The log, the cards and the schedule keep naming the type.
                for (const char *tablo : {"asitakip", "asitakip2", "asitakvimi"})
                    data::depo::adiDegistir(m_db, QString::fromLatin1(tablo),
                                            QStringLiteral("asiadi"), o.asiadi, yeni.asiadi, kYer);
            }
        }
    });
}

bool AsiDeposu::turSil(int asit)
{
    return silVeBildir(QStringLiteral("asitur"), QStringLiteral("asit"), asit);
}

// ---- the card ----------------------------------------------------------------------------

QList<KartSatiri> AsiDeposu::kart(const QString &hkodu) const
{
    // The WHERE clause is appended to the shared select; kartOku<data::Sorgu> is passed as a plain
    // function, since hepsiniOku takes any callable.
    data::Sorgu s(m_db, kKartSecimi + QStringLiteral("WHERE hkodu = :kod ORDER BY asid"));
    s.bagla(QStringLiteral(":kod"), hkodu);
    return hepsiniOku(s, kartOku<data::Sorgu>);
}

AsiDeposu::Sonuc AsiDeposu::kartaEkle(const QString &hkodu, const AsiTuru &tur)
{
    return islemdeYaz([&](Sonuc &sonuc) {
        // The check is by type key, not by name: a card row added before a rename still counts,
        // and a row with a null asiturid never matches, because NULL = value is never true.
        data::Sorgu var(m_db, QStringLiteral("SELECT count(*) FROM asitakip2 WHERE hkodu = :kod "
                                             "AND asiturid = :tur"));
        var.bagla(QStringLiteral(":kod"), hkodu).bagla(QStringLiteral(":tur"), tur.asit);
        // Any existing row leaves the message, so islemdeYaz rolls back without announcing.
        if (var.tekDeger(kYer).toInt() > 0) {
            sonuc.mesaj = tr("Bu aşı daha önceden eklenmiş!");
            return;
        }
        // The card row copies the type's name as it is now; asiturid keeps the link to the type.
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO asitakip2 (hkodu, asiadi, asiturid) "
                                           "VALUES (:kod, :ad, :tur) RETURNING asid"));
        s.bagla(QStringLiteral(":kod"), hkodu)
            .bagla(QStringLiteral(":ad"), tur.asiadi)
            .bagla(QStringLiteral(":tur"), tur.asit)
            .calistir(kYer);
        sonuc.anahtar = data::depo::donenAnahtar(s).value_or(-1);
    });
}

int AsiDeposu::tumTurleriEkle(const QString &hkodu)
{
    int eklenen = 0;
    {
        // One transaction covers reading the card's type keys and every insert, and onayla is
        // reached only after the last insert.
        data::Islem islem(m_db, kYer);
        QSet<int> var;
        data::Sorgu s(m_db, QStringLiteral("SELECT asiturid FROM asitakip2 WHERE hkodu = :kod"));
        s.bagla(QStringLiteral(":kod"), hkodu).calistir(kYer);
        while (s.sonraki())
            if (!s.deger(0).isNull())
                var.insert(s.deger(0).toInt());
        // One prepared insert is rebound and run for each missing type.
        data::Sorgu e(m_db, QStringLiteral("INSERT INTO asitakip2 (hkodu, asiadi, asiturid) "
                                           "VALUES (:kod, :ad, :tur)"));
        // turler() runs its own statement on the same connection while the transaction is open.
        for (const AsiTuru &t : turler()) {
            if (var.contains(t.asit))
                continue;
            e.bagla(QStringLiteral(":kod"), hkodu)
                .bagla(QStringLiteral(":ad"), t.asiadi)
                .bagla(QStringLiteral(":tur"), t.asit)
                .calistir(kYer);
            ++eklenen;
        }
        islem.onayla();
    }
    // Announces only when at least one row was added; a card that already holds every type returns
    // 0 silently.
    if (eklenen > 0)
        bildir();
    return eklenen;
}

AsiDeposu::Sonuc AsiDeposu::kartGuncelle(const KartSatiri &okunan, const KartSatiri &yeni)
{
    QList<Degisiklik> d;
    // Only the new value is trimmed before comparing: a stored "12.03" against an entered "12.03 "
    // counts as unchanged, and an entered " 5" is written as "5".
    for (int i = 0; i < KartSatiri::HucreSayisi; ++i)
        degistiyse(d, kHucreSutunlari[i], metinDegeri(okunan.hucreler.at(size_t(i))),
                   metinDegeri(yeni.hucreler.at(size_t(i)).trimmed()));
    degistiyse(d, "aciklama", metinDegeri(okunan.aciklama), metinDegeri(yeni.aciklama));
    // aciklama and "not" are compared and written untrimmed; the patient column is never among the
    // changes.
    degistiyse(d, "not", metinDegeri(okunan.notu), metinDegeri(yeni.notu));
    return data::depo::duzelt(m_db, QStringLiteral("asitakip2"), QStringLiteral("asid"),
                              okunan.asid, d, kYer, [this] { bildir(); });
}

bool AsiDeposu::kartSil(int asid)
{
    return silVeBildir(QStringLiteral("asitakip2"), QStringLiteral("asid"), asid);
}

// ---- the log -----------------------------------------------------------------------------

QList<AsiKaydi> AsiDeposu::kayitlar(const QString &hkodu) const
{
    // Ordered by name, then date, then key, so each vaccine's doses sit together in date order,
    // and rows on the same day fall back to the key.
    data::Sorgu s(m_db, QStringLiteral("SELECT asid, hkodu, asiadi, tarih, aciklama, \"not\" FROM "
                                       "asitakip WHERE hkodu = :kod ORDER BY asiadi, tarih, "
                                       "asid"));
    s.bagla(QStringLiteral(":kod"), hkodu);
    return hepsiniOku(s, kayitOku);
}

AsiDeposu::Sonuc AsiDeposu::kayitEkle(const QString &hkodu, const AsiKaydi &k)
{
    return islemdeYaz([&](Sonuc &sonuc) {
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO asitakip (hkodu, asiadi, tarih, aciklama, "
                                           "\"not\") VALUES (:kod, :ad, :tarih, :ac, :not) "
                                           "RETURNING asid"));
        // The patient comes from the argument, never from k.hkodu; the name is trimmed, and the
        // date is converted by tarihdegeri::yaz.
        s.bagla(QStringLiteral(":kod"), hkodu)
            .bagla(QStringLiteral(":ad"), metinDegeri(k.asiadi.trimmed()))
            .bagla(QStringLiteral(":tarih"), data::tarihdegeri::yaz(k.tarih))
            .bagla(QStringLiteral(":ac"), metinDegeri(k.aciklama))
            .bagla(QStringLiteral(":not"), metinDegeri(k.notu))
            .calistir(kYer);
        sonuc.anahtar = data::depo::donenAnahtar(s).value_or(-1);
    });
}

AsiDeposu::Sonuc AsiDeposu::kayitGuncelle(const AsiKaydi &okunan, const AsiKaydi &yeni)
{
    QList<Degisiklik> d;
    // Only the entered name is trimmed, as in kartGuncelle.
    degistiyse(d, "asiadi", metinDegeri(okunan.asiadi), metinDegeri(yeni.asiadi.trimmed()));
    // An invalid date on either side becomes a null QDate variant, so clearing a date writes a
    // null column, and an invalid-to-invalid pair adds no change.
    if (okunan.tarih != yeni.tarih)
        d << Degisiklik{QStringLiteral("tarih"),
                        okunan.tarih.isValid() ? QVariant(okunan.tarih)
                                               : QVariant(QMetaType::fromType<QDate>()),
                        yeni.tarih.isValid() ? QVariant(yeni.tarih)
                                             : QVariant(QMetaType::fromType<QDate>())};
    degistiyse(d, "aciklama", metinDegeri(okunan.aciklama), metinDegeri(yeni.aciklama));
    degistiyse(d, "not", metinDegeri(okunan.notu), metinDegeri(yeni.notu));
    return data::depo::duzelt(m_db, QStringLiteral("asitakip"), QStringLiteral("asid"), okunan.asid,
                              d, kYer, [this] { bildir(); });
}

bool AsiDeposu::kayitSil(int asid)
{
    return silVeBildir(QStringLiteral("asitakip"), QStringLiteral("asid"), asid);
}

// ---- the schedule ------------------------------------------------------------------------

QList<TakvimSatiri> AsiDeposu::takvim() const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT atid, asiadi, dozadi, vadegun, enerkengun, "
                                       "aralikgun FROM asitakvimi ORDER BY atid"));
    return hepsiniOku(s, [](const data::Sorgu &s) {
        // vadegun and enerkengun are read with toInt, so a null reads as 0; only aralikgun goes
        // through sayisi into an optional.
        return TakvimSatiri{s.deger(0).toInt(), metni(s.deger(1)),  metni(s.deger(2)),
                            s.deger(3).toInt(), s.deger(4).toInt(), sayisi(s.deger(5))};
    });
}

AsiDeposu::Sonuc AsiDeposu::takvimKaydet(const TakvimSatiri &girilen,
                                         const std::optional<TakvimSatiri> &okunan)
{
    // Every check below runs on the trimmed copy and before any transaction opens.
    TakvimSatiri y = girilen;
    y.asiadi = y.asiadi.trimmed();
    y.dozadi = y.dozadi.trimmed();
    if (y.asiadi.isEmpty() || y.dozadi.isEmpty())
        return Sonuc{false, -1, tr("Takvim satırının aşı adını ve dozunu girmelisiniz!")};
    // Negative days are refused; the interval is checked only when one is given.
    if (y.vadeGun < 0 || y.enErkenGun < 0 || (y.aralikGun && *y.aralikGun < 0))
        return Sonuc{false, -1, tr("Yaş ve aralık sıfır ya da pozitif olmalıdır!")};
    // The earliest age may equal the due age but not pass it: earliest 70 with due 60 is refused,
    // while 60 with 60 passes.
    if (y.enErkenGun > y.vadeGun)
        return Sonuc{false, -1, tr("En erken yaş, dozun zamanından sonra olamaz!")};
    return islemdeYaz([&](Sonuc &sonuc) {
        // A negative atid means a new schedule row.
        if (y.atid < 0) {
            data::Sorgu s(m_db, QStringLiteral("INSERT INTO asitakvimi (asiadi, dozadi, vadegun, "
                                               "enerkengun, aralikgun) VALUES (:ad, :doz, :vade, "
                                               ":erken, :aralik) RETURNING atid"));
            s.bagla(QStringLiteral(":ad"), y.asiadi)
                .bagla(QStringLiteral(":doz"), y.dozadi)
                .bagla(QStringLiteral(":vade"), y.vadeGun)
                .bagla(QStringLiteral(":erken"), y.enErkenGun)
                .bagla(QStringLiteral(":aralik"), sayiDegeri(y.aralikGun))
                .calistir(kYer);
            sonuc.anahtar = data::depo::donenAnahtar(s).value_or(-1);
        } else {
            // Without a read copy the entered row is the baseline, so nothing counts as changed.
            const TakvimSatiri o = okunan.value_or(y);
            QList<Degisiklik> d;
            degistiyse(d, "asiadi", metinDegeri(o.asiadi), metinDegeri(y.asiadi));
            degistiyse(d, "dozadi", metinDegeri(o.dozadi), metinDegeri(y.dozadi));
            degistiyse(d, "vadegun", o.vadeGun, y.vadeGun);
            degistiyse(d, "enerkengun", o.enErkenGun, y.enErkenGun);
            degistiyse(d, "aralikgun", sayiDegeri(o.aralikGun), sayiDegeri(y.aralikGun));
            // The return value is not needed here: on a refusal the message is already in sonuc,
            // which makes islemdeYaz roll back.
            islemdeDuzelt(sonuc, m_db, QStringLiteral("asitakvimi"), QStringLiteral("atid"), y.atid,
                          d);
        }
    });
}

bool AsiDeposu::takvimSil(int atid)
{
    return silVeBildir(QStringLiteral("asitakvimi"), QStringLiteral("atid"), atid);
}

// ---- the recall lists --------------------------------------------------------------------

AsiDeposu::CagriVerisi
AsiDeposu::cagriVerisi(const QList<QPair<QDate, QDate>> &dogumAraliklari,
                       const QList<QPair<QDate, QDate>> &kayitAraliklari) const
{
    CagriVerisi v;
    // With no range at all the candidate CTE would be empty, so an empty result returns without
    // touching the engine.
    if (dogumAraliklari.isEmpty() && kayitAraliklari.isEmpty())
        return v;
    // Read by position, without a QVariant kept per value: at 20 years of a practice these
    // are tens of thousands of rows.
    // The children: one indexed range per scheduled age, and the children with a dose given
    // within an interval's reach. The ranges are numbered placeholders, every value bound.
    QStringList kosullar;
    // One OR term per range, with numbered placeholders: two ranges give (dogumtarihi BETWEEN :d0a
    // AND :d0b) OR (dogumtarihi BETWEEN :d1a AND :d1b).
    for (int i = 0; i < dogumAraliklari.size(); ++i)
        kosullar << QStringLiteral("(dogumtarihi BETWEEN :d%1a AND :d%1b)").arg(i);
    QStringList kayitKosullari;
    for (int i = 0; i < kayitAraliklari.size(); ++i)
        kayitKosullari << QStringLiteral("(tarih BETWEEN :k%1a AND :k%1b)").arg(i);
    // The candidates are the birth-date matches, the log-date matches, or their UNION when both
    // kinds of range are given; UNION also drops codes found both ways.
    QString adaylar;
    if (!kosullar.isEmpty())
        adaylar = QStringLiteral("SELECT hasta_kodu AS kod FROM hastasicil WHERE ") +
                  kosullar.join(QStringLiteral(" OR "));
    if (!kayitKosullari.isEmpty()) {
        if (!adaylar.isEmpty())
            adaylar += QStringLiteral(" UNION ");
        adaylar += QStringLiteral("SELECT hkodu AS kod FROM asitakip WHERE ") +
                   kayitKosullari.join(QStringLiteral(" OR "));
    }
    // Each of the three statements below starts with this same CTE, so each one is bound through
    // the same `bagla`.
    const QString aday = QStringLiteral("WITH aday(kod) AS (") + adaylar + QStringLiteral(") ");
    const auto bagla = [&](data::SatirOkuyucu &s) {
        for (int i = 0; i < dogumAraliklari.size(); ++i) {
            s.bagla(QStringLiteral(":d%1a").arg(i),
                    data::tarihdegeri::yaz(dogumAraliklari.at(i).first));
            // The upper bound is bound as 23:59:59 of the last day, so a value carrying a time on
            // that day still falls inside: a range ending on a date keeps a birth stored at 10:00
            // of that date.
            s.bagla(
                QStringLiteral(":d%1b").arg(i),
                data::tarihdegeri::yaz(QDateTime(dogumAraliklari.at(i).second, QTime(23, 59, 59))));
        }
        for (int i = 0; i < kayitAraliklari.size(); ++i) {
            s.bagla(QStringLiteral(":k%1a").arg(i),
                    data::tarihdegeri::yaz(kayitAraliklari.at(i).first));
            s.bagla(
                QStringLiteral(":k%1b").arg(i),
                data::tarihdegeri::yaz(QDateTime(kayitAraliklari.at(i).second, QTime(23, 59, 59))));
        }
    };

    {
        // Reads each candidate's registry row by position through the row reader, leaving out
        // children with no birth date.
        data::SatirOkuyucu s(m_db,
                             aday + QStringLiteral("SELECT h.hasta_kodu, h.adi, h.adi2, h.soyadi, "
                                                   "h.dogumtarihi, h.anne, h.baba, h.evtel, "
                                                   "h.ceptel FROM hastasicil h WHERE "
                                                   "h.hasta_kodu IN (SELECT kod FROM aday) AND "
                                                   "h.dogumtarihi IS NOT NULL"));
        bagla(s);
        s.calistir(kYer);
        QSet<QString> gorulen;
        while (s.sonraki()) {
            CagriHastasi h;
            h.hastaKodu = s.metin(0);
            if (gorulen.contains(h.hastaKodu))
                continue; // the first patient of a number that was given twice
            gorulen.insert(h.hastaKodu);
            h.adi = s.metin(1);
            h.adi2 = s.metin(2);
            h.soyadi = s.metin(3);
            h.dogum = s.gun(4);
            const QString anne = s.metin(5), baba = s.metin(6);
            // With both parents present the result is "anne / baba"; with one missing the
            // concatenation shows the other alone, and with both missing the text is empty.
            h.anneBaba = !anne.isEmpty() && !baba.isEmpty() ? anne + QStringLiteral(" / ") + baba
                                                            : anne + baba;
            h.evtel = s.metin(7);
            h.ceptel = s.metin(8);
            v.hastalar << h;
        }
    }
    {
        // Every log row of every candidate, grouped by protocol number; with no ORDER BY the rows
        // keep the engine's order.
        data::SatirOkuyucu s(m_db,
                             aday + QStringLiteral("SELECT a.asid, a.hkodu, a.asiadi, a.tarih FROM "
                                                   "asitakip a WHERE a.hkodu IN (SELECT kod FROM "
                                                   "aday)"));
        bagla(s);
        s.calistir(kYer);
        while (s.sonraki()) {
            AsiKaydi k;
            // A null key reads as 0.
            k.asid = s.tamsayi(0).value_or(0);
            k.hkodu = s.metin(1);
            k.asiadi = s.metin(2);
            k.tarih = s.gun(3);
            // operator[] creates a patient's list on first use, so the reserve runs once per
            // patient.
            QList<AsiKaydi> &l = v.kayitlar[k.hkodu];
            if (l.isEmpty())
                l.reserve(kKartBoyu);
            l.append(std::move(k));
        }
    }
    {
        // Card rows of all candidates, each list in key order, read by the same kartOku template
        // that kart() uses.
        data::SatirOkuyucu s(m_db,
                             aday + kKartSecimi +
                                 QStringLiteral("WHERE hkodu IN (SELECT kod FROM aday) ORDER BY "
                                                "asid"));
        bagla(s);
        s.calistir(kYer);
        while (s.sonraki()) {
            KartSatiri k = kartOku(s);
            QList<KartSatiri> &l = v.kartlar[k.hkodu];
            if (l.isEmpty())
                l.reserve(kKartBoyu); // a card has a row per vaccine: grown once, not per row
            l.append(std::move(k));
        }
    }
    return v;
}

} // namespace pedivo::vaccination
