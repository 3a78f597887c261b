/*
 * Reads and writes the laboratory test types (laborana), their reference ranges (tetkikaraligi)
 * and the results stored against examinations (laboratuar) through data::Sorgu. Each write opens a
 * data::Islem, checks what it must inside it, runs its statements and calls onayla. Only after
 * that does it set yazildi on the Sonuc and call bildir, so other views hear of the Tetkik change.
 * An early return sends back the Sonuc with its mesaj and without yazildi set to true. Type names
 * are compared by katla, both to keep them unique and when results are counted or renamed with
 * their type. Updates of existing rows go through data::IyimserGuncelleme with a list of old and
 * new column values.
 */
#include "exam/tetkikdeposu.h"

#include "common/metin.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sorgu.h"

namespace pedivo::exam {

namespace {

// The place label handed to every Islem and every calistir or tekDeger call in this file.
const QString kYer = QStringLiteral("tetkik");

// An empty string binds as a typed null QString, so a blank field is written as SQL NULL rather
// than an empty text. It is also used for both sides of every old/new pair built here.
QVariant metinDegeri(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// An empty optional binds as a typed null double, the number counterpart of metinDegeri.
QVariant ondalikDegeri(const std::optional<double> &d)
{
    return d ? QVariant(*d) : QVariant(QMetaType::fromType<double>());
}

// The reverse of metinDegeri when reading: a NULL column becomes an empty QString, so a blank
// field read back compares equal to an empty edit.
QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString katla(const QString &ad)
{
    return common::trKatla(ad.trimmed());
}

// Builds one range from a row in the column order of kAralikSecimi. A NULL lower age is read as 0,
// while the upper age, the low value and the high value are only assigned when their column is not
// NULL.
TetkikAraligi aralikOku(const data::Sorgu &s)
{
    TetkikAraligi a;
    a.aid = s.deger(0).toInt();
    a.lid = s.deger(1).toInt();
    a.cinsiyet = TetkikAraliklari::cinsiyetOku(metni(s.deger(2)));
    a.yasAlt = s.deger(3).isNull() ? 0 : s.deger(3).toInt();
    if (!s.deger(4).isNull())
        a.yasUst = s.deger(4).toInt();
    if (!s.deger(5).isNull())
        a.alt = s.deger(5).toDouble();
    if (!s.deger(6).isNull())
        a.ust = s.deger(6).toDouble();
    a.birim = metni(s.deger(7));
    return a;
}

// The shared column list. Callers append their WHERE and ORDER BY, which is why it ends with a
// space, and its column order must stay in step with aralikOku.
const QString kAralikSecimi = QStringLiteral(
    "SELECT aid, lid, cinsiyet, yasalt, yasust, altdeger, ustdeger, birim FROM tetkikaraligi ");

// Lists only the columns whose text differs between the row as read (o) and as edited (y), each
// with its old and new value in metinDegeri form. An unchanged row gives an empty list, which
// sonucGuncelle uses to skip bildir.
QList<data::IyimserGuncelleme::Degisiklik> sonucFarki(const TetkikSonucu &o, const TetkikSonucu &y)
{
    QList<data::IyimserGuncelleme::Degisiklik> d;
    const auto ekle = [&d](const char *sutun, const QString &eski, const QString &yeni) {
        if (eski != yeni)
            d << data::IyimserGuncelleme::Degisiklik{QString::fromLatin1(sutun), metinDegeri(eski),
                                                     metinDegeri(yeni)};
    };
    ekle("tetkikturu", o.tetkikturu, y.tetkikturu);
    ekle("tetkiksonucu", o.tetkiksonucu, y.tetkiksonucu);
    ekle("aciklama", o.aciklama, y.aciklama);
    ekle("detay", o.detay, y.detay);
    return d;
}

} // namespace

// Only the type and the result are looked at, each after trimming. A row with only aciklama or
// detay filled still counts as empty.
bool TetkikSonucu::bos() const
{
    return tetkikturu.trimmed().isEmpty() && tetkiksonucu.trimmed().isEmpty();
}

TetkikDeposu::TetkikDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

// Each caller in this file reaches this only after its Islem has had onayla called.
void TetkikDeposu::bildir() const
{
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Tetkik);
}

QList<TetkikTuru> TetkikDeposu::turler() const
{
    // The whole catalogue, ordered by lid. The normal limits are read and kept as text.
    data::Sorgu s(m_db, QStringLiteral("SELECT lid, tetkikturu, normaldegalt, normaldegust, "
                                       "aciklama FROM laborana ORDER BY lid"));
    s.calistir(kYer);
    QList<TetkikTuru> l;
    while (s.sonraki())
        l << TetkikTuru{s.deger(0).toInt(), metni(s.deger(1)), metni(s.deger(2)), metni(s.deger(3)),
                        metni(s.deger(4))};
    return l;
}

QList<TetkikAraligi> TetkikDeposu::araliklar() const
{
    // Ordered by type, then by lower age, with aid breaking ties.
    data::Sorgu s(m_db, kAralikSecimi + QStringLiteral("ORDER BY lid, yasalt, aid"));
    s.calistir(kYer);
    QList<TetkikAraligi> l;
    while (s.sonraki())
        l << aralikOku(s);
    return l;
}

QList<TetkikAraligi> TetkikDeposu::araliklar(int lid) const
{
    // The ranges of one type. aralikKaydet reads them inside its Islem to check a range against
    // its siblings.
    data::Sorgu s(m_db, kAralikSecimi + QStringLiteral("WHERE lid = :lid ORDER BY yasalt, aid"));
    s.bagla(QStringLiteral(":lid"), lid).calistir(kYer);
    QList<TetkikAraligi> l;
    while (s.sonraki())
        l << aralikOku(s);
    return l;
}

QStringList TetkikDeposu::sonuclardakiAdlar(const QString &ad) const
{
    // The distinct names of the results (an index scan), matched by our own folding.
    data::Sorgu s(m_db, QStringLiteral("SELECT DISTINCT tetkikturu FROM laboratuar WHERE "
                                       "tetkikturu IS NOT NULL"));
    s.calistir(kYer);
    // Folded once, then each distinct stored name is folded and compared. Several stored spellings
    // that share one key are all returned, and a name no result uses gives an empty list.
    const QString aranan = katla(ad);
    QStringList l;
    while (s.sonraki()) {
        const QString v = s.deger(0).toString();
        if (katla(v) == aranan)
            l << v;
    }
    return l;
}

int TetkikDeposu::kullanimSayisi(const QString &tetkikturu) const
{
    int toplam = 0;
    // One COUNT query per stored spelling, summed. A name no result uses gives 0.
    for (const QString &ad : sonuclardakiAdlar(tetkikturu)) {
        data::Sorgu s(m_db,
                      QStringLiteral("SELECT COUNT(*) FROM laboratuar WHERE tetkikturu = :ad"));
        s.bagla(QStringLiteral(":ad"), ad);
        toplam += s.tekDeger(kYer).toInt();
    }
    return toplam;
}

TetkikDeposu::Sonuc TetkikDeposu::turKaydet(const TetkikTuru &girilen,
                                            const std::optional<TetkikTuru> &okunan)
{
    // A type with lid < 0 is added, any other lid is updated. okunan is the row as it was read and
    // supplies the old values for the optimistic update.
    Sonuc sonuc;
    TetkikTuru yeni = girilen;
    yeni.tetkikturu = yeni.tetkikturu.trimmed();
    // The name is trimmed first, and a blank name is refused with a message before any Islem is
    // opened.
    if (yeni.tetkikturu.isEmpty()) {
        sonuc.mesaj = tr("Tetkik türünün adını girmelisiniz!");
        return sonuc;
    }
    {
        data::Islem islem(m_db, kYer);
        // Unique by our folding: checked inside the write transaction, so two workstations
        // cannot both add the same name.
        data::Sorgu adlar(m_db, QStringLiteral("SELECT lid, tetkikturu FROM laborana"));
        adlar.calistir(kYer);
        while (adlar.sonraki()) {
            // The row being saved is skipped by its lid. So saving a type under its own name, or
            // under another spelling with the same key, passes the uniqueness check.
            if (adlar.deger(0).toInt() != yeni.lid &&
                katla(adlar.deger(1).toString()) == katla(yeni.tetkikturu)) {
                sonuc.mesaj =
                    tr("\"%1\" adında bir tetkik türü zaten var!").arg(adlar.deger(1).toString());
                return sonuc;
            }
        }
        // A new type: RETURNING gives the generated lid, which becomes sonuc.anahtar.
        if (yeni.lid < 0) {
            data::Sorgu s(m_db, QStringLiteral("INSERT INTO laborana (tetkikturu, normaldegalt, "
                                               "normaldegust, aciklama) VALUES (:ad, :alt, :ust, "
                                               ":ac) RETURNING lid"));
            s.bagla(QStringLiteral(":ad"), yeni.tetkikturu)
                .bagla(QStringLiteral(":alt"), metinDegeri(yeni.normaldegalt))
                .bagla(QStringLiteral(":ust"), metinDegeri(yeni.normaldegust))
                .bagla(QStringLiteral(":ac"), metinDegeri(yeni.aciklama))
                .calistir(kYer);
            s.sonraki();
            sonuc.anahtar = s.deger(0).toInt();
            // finish tells the driver that no more rows will be fetched from this query, before
            // onayla runs.
            s.ham().finish();
        } else {
            // When okunan is empty, yeni itself is taken as the old row, so no column differs and
            // the list d stays empty.
            const TetkikTuru o = okunan.value_or(yeni);
            QList<data::IyimserGuncelleme::Degisiklik> d;
            const auto ekle = [&d](const char *sutun, const QString &eski, const QString &y) {
                if (eski != y)
                    d << data::IyimserGuncelleme::Degisiklik{QString::fromLatin1(sutun),
                                                             metinDegeri(eski), metinDegeri(y)};
            };
            ekle("tetkikturu", o.tetkikturu, yeni.tetkikturu);
            ekle("normaldegalt", o.normaldegalt, yeni.normaldegalt);
            ekle("normaldegust", o.normaldegust, yeni.normaldegust);
            ekle("aciklama", o.aciklama, yeni.aciklama);
            const auto g = data::IyimserGuncelleme::guncelle(m_db, QStringLiteral("laborana"),
                                                             QStringLiteral("lid"), yeni.lid, d);
            // A refused optimistic update returns its message, and no result is renamed.
            if (!g.yazildi) {
                sonuc.mesaj = g.mesaj();
                return sonuc;
            }
            // The rename runs only when the name text itself changed. The spellings are read
            // inside the same Islem, so, for example, two stored spellings with the old key both
            // take the new name.
            if (o.tetkikturu != yeni.tetkikturu) {
                // The results keep pointing to the type under its new name.
                for (const QString &eski : sonuclardakiAdlar(o.tetkikturu)) {
                    data::Sorgu s(m_db, QStringLiteral("UPDATE laboratuar SET tetkikturu = :yeni "
                                                       "WHERE tetkikturu = :eski"));
                    s.bagla(QStringLiteral(":yeni"), yeni.tetkikturu)
                        .bagla(QStringLiteral(":eski"), eski)
                        .calistir(kYer);
                }
            }
            sonuc.anahtar = yeni.lid;
        }
        islem.onayla();
    }
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

TetkikDeposu::Sonuc TetkikDeposu::turSil(const TetkikTuru &tur)
{
    Sonuc sonuc;
    {
        // The usage count is read inside the Islem, so the delete happens only if no result uses
        // the name, under any spelling with the same key, at that moment.
        data::Islem islem(m_db, kYer);
        if (const int n = kullanimSayisi(tur.tetkikturu); n > 0) {
            sonuc.mesaj = tr("\"%1\" tetkik türü %2 tetkik sonucunda kullanıldığı için "
                             "silinemez!")
                              .arg(tur.tetkikturu)
                              .arg(n);
            return sonuc;
        }
        // The type's ranges are deleted in the same Islem, before the type row itself.
        data::Sorgu(m_db, QStringLiteral("DELETE FROM tetkikaraligi WHERE lid = :lid"))
            .bagla(QStringLiteral(":lid"), tur.lid)
            .calistir(kYer);
        data::Sorgu s(m_db, QStringLiteral("DELETE FROM laborana WHERE lid = :lid"));
        s.bagla(QStringLiteral(":lid"), tur.lid).calistir(kYer);
        islem.onayla();
        sonuc.anahtar = tur.lid;
    }
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

TetkikDeposu::Sonuc TetkikDeposu::aralikKaydet(const TetkikAraligi &a)
{
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        // TetkikAraliklari::denetle checks the range against the type's current ranges. A
        // non-empty reason becomes the message, and nothing is written.
        const QString neden = TetkikAraliklari::denetle(a, araliklar(a.lid));
        if (!neden.isEmpty()) {
            sonuc.mesaj = neden;
            return sonuc;
        }
        const QVariant cinsiyet = metinDegeri(TetkikAraliklari::cinsiyetMetni(a.cinsiyet));
        // A missing upper age binds as a typed null int.
        const QVariant yasUst =
            a.yasUst ? QVariant(*a.yasUst) : QVariant(QMetaType::fromType<int>());
        // The INSERT takes lid from the laborana row, and the UPDATE matches both aid and lid. If
        // the type or the range was deleted meanwhile, no row comes back and the save is reported
        // as not stored.
        data::Sorgu s(
            m_db, a.aid < 0 ? QStringLiteral("INSERT INTO tetkikaraligi (lid, cinsiyet, yasalt, "
                                             "yasust, altdeger, ustdeger, birim) SELECT lid, "
                                             ":cins, :yalt, :yust, :alt, :ust, :birim FROM "
                                             "laborana WHERE lid = :lid RETURNING aid")
                            : QStringLiteral("UPDATE tetkikaraligi SET cinsiyet = :cins, "
                                             "yasalt = :yalt, yasust = :yust, altdeger = "
                                             ":alt, ustdeger = :ust, birim = :birim WHERE aid "
                                             "= :aid AND lid = :lid RETURNING aid"));
        s.bagla(QStringLiteral(":cins"), cinsiyet)
            .bagla(QStringLiteral(":yalt"), a.yasAlt)
            .bagla(QStringLiteral(":yust"), yasUst)
            .bagla(QStringLiteral(":alt"), ondalikDegeri(a.alt))
            .bagla(QStringLiteral(":ust"), ondalikDegeri(a.ust))
            .bagla(QStringLiteral(":birim"), metinDegeri(a.birim.trimmed()))
            .bagla(QStringLiteral(":lid"), a.lid);
        // :aid is bound only for the UPDATE, the only one of the two statements that names it.
        if (a.aid >= 0)
            s.bagla(QStringLiteral(":aid"), a.aid);
        s.calistir(kYer);
        if (!s.sonraki()) {
            sonuc.mesaj = tr("Tetkik türü ya da aralık başka bir yerde silinmiş; aralık "
                             "kaydedilmedi.");
            return sonuc;
        }
        sonuc.anahtar = s.deger(0).toInt();
        s.ham().finish();
        islem.onayla();
    }
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

bool TetkikDeposu::aralikSil(int aid)
{
    int silinen = 0;
    {
        data::Islem islem(m_db, kYer);
        data::Sorgu s(m_db, QStringLiteral("DELETE FROM tetkikaraligi WHERE aid = :aid"));
        s.bagla(QStringLiteral(":aid"), aid).calistir(kYer);
        // The number of rows deleted decides the result. An aid that is already gone returns false
        // and announces nothing.
        silinen = s.etkilenen();
        islem.onayla();
    }
    if (silinen > 0)
        bildir();
    return silinen > 0;
}

QList<TetkikSonucu> TetkikDeposu::sonuclar(int mid) const
{
    // The results of one examination (muayeneno = mid), in lids order.
    data::Sorgu s(m_db, QStringLiteral("SELECT lids, tetkikturu, tetkiksonucu, aciklama, detay "
                                       "FROM laboratuar WHERE muayeneno = :mid ORDER BY lids"));
    s.bagla(QStringLiteral(":mid"), mid).calistir(kYer);
    QList<TetkikSonucu> l;
    while (s.sonraki())
        l << TetkikSonucu{s.deger(0).toInt(), metni(s.deger(1)), metni(s.deger(2)),
                          metni(s.deger(3)), metni(s.deger(4))};
    return l;
}

TetkikDeposu::Sonuc TetkikDeposu::sonucEkle(int mid, const TetkikSonucu &r)
{
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        // The row takes mid and hastakodu from the muayene row. So for an examination deleted
        // elsewhere, nothing is inserted and no lids comes back.
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO laboratuar (muayeneno, hastakodu, "
                                           "tetkikturu, tetkiksonucu, aciklama, detay) SELECT "
                                           "mid, hastakodu, :tur, :sonuc, :ac, :detay FROM "
                                           "muayene WHERE mid = :mid RETURNING lids"));
        s.bagla(QStringLiteral(":tur"), metinDegeri(r.tetkikturu))
            .bagla(QStringLiteral(":sonuc"), metinDegeri(r.tetkiksonucu))
            .bagla(QStringLiteral(":ac"), metinDegeri(r.aciklama))
            .bagla(QStringLiteral(":detay"), metinDegeri(r.detay))
            .bagla(QStringLiteral(":mid"), mid)
            .calistir(kYer);
        if (!s.sonraki()) {
            sonuc.mesaj = tr("Tetkikin muayene kaydı başka bir yerde silinmiş; satır "
                             "kaydedilmedi.");
            return sonuc;
        }
        sonuc.anahtar = s.deger(0).toInt();
        s.ham().finish();
        islem.onayla();
    }
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

TetkikDeposu::Sonuc TetkikDeposu::sonucGuncelle(const TetkikSonucu &okunan,
                                                const TetkikSonucu &yeni)
{
    Sonuc sonuc;
    // anahtar is set to okunan.lids before anything else, so it is filled even when the update is
    // refused.
    sonuc.anahtar = okunan.lids;
    const auto d = sonucFarki(okunan, yeni);
    data::IyimserGuncelleme::Sonuc g;
    {
        data::Islem islem(m_db, kYer);
        g = data::IyimserGuncelleme::guncelle(m_db, QStringLiteral("laboratuar"),
                                              QStringLiteral("lids"), okunan.lids, d);
        // onayla is called whatever guncelle returned; success is judged from g afterwards.
        islem.onayla();
    }
    if (!g.yazildi) {
        sonuc.mesaj = g.mesaj();
        return sonuc;
    }
    sonuc.yazildi = true;
    // An edit that changed no column is reported as written but announces nothing.
    if (!d.isEmpty())
        bildir();
    return sonuc;
}

bool TetkikDeposu::sonucSil(int lids)
{
    int silinen = 0;
    {
        data::Islem islem(m_db, kYer);
        data::Sorgu s(m_db, QStringLiteral("DELETE FROM laboratuar WHERE lids = :lids"));
        s.bagla(QStringLiteral(":lids"), lids).calistir(kYer);
        // As in aralikSil: false and no bildir when no row with this lids was left to delete.
        silinen = s.etkilenen();
        islem.onayla();
    }
    if (silinen > 0)
        bildir();
    return silinen > 0;
}

} // namespace pedivo::exam
