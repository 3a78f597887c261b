/*
 * Reads and writes the laboratory catalogue in the database: test types in laborana, their
 * withdrawal marks in tetkikkaldirma, their age and sex bands in tetkikaraligi, and the results of
 * each examination in laboratuar. Each write opens a data::Islem, runs its checks inside that
 * transaction, and returns a Sonuc that carries a message without calling onayla when a check
 * refuses the write. When the write succeeds it calls onayla and, after the block closes, notifies
 * through the Bildirici with the Tetkik kind. The read methods run plain queries and return value
 * lists.
 */
#include "lab/tetkikdeposu.h"

#include "common/metin.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

namespace pedivo::lab {

namespace {

// This is the place tag given to every transaction, query and helper call in this file.
const QString kYer = QStringLiteral("tetkik");

using data::depo::degistiyse;
using data::depo::metinDegeri;
using data::depo::metni;

// The column positions follow kAralikSecimi. A null yasalt reads as month 0, and other null
// columns leave their optional empty.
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

// The text ends with a space so that callers can append WHERE and ORDER BY clauses.
const QString kAralikSecimi = QStringLiteral(
    "SELECT aid, lid, cinsiyet, yasalt, yasust, altdeger, ustdeger, birim FROM tetkikaraligi ");

// The results of an examination and the values of a result, in the order of the columns.
const data::depo::SatirTablosu kSonuclar{QStringLiteral("laboratuar"),
                                         QStringLiteral("lids"),
                                         {QStringLiteral("tetkikturu"),
                                          QStringLiteral("tetkiksonucu"),
                                          QStringLiteral("aciklama"), QStringLiteral("detay")}};

// The order of the values must match the column list of kSonuclar.
QVariantList degerleri(const TetkikSonucu &r)
{
    return {metinDegeri(r.tetkikturu), metinDegeri(r.tetkiksonucu), metinDegeri(r.aciklama),
            metinDegeri(r.detay)};
}

// Columns are read by name rather than by position, so this does not depend on the column order of
// the record.
TetkikSonucu sonucOku(const QSqlRecord &k)
{
    return {k.value(QStringLiteral("lids")).toInt(), metni(k.value(QStringLiteral("tetkikturu"))),
            metni(k.value(QStringLiteral("tetkiksonucu"))),
            metni(k.value(QStringLiteral("aciklama"))), metni(k.value(QStringLiteral("detay")))};
}

} // namespace

bool TetkikSonucu::bos() const
{
    // Only the type and the result text decide emptiness; a row with just a note or detail still
    // counts as empty.
    return tetkikturu.trimmed().isEmpty() && tetkiksonucu.trimmed().isEmpty();
}

TetkikDeposu::TetkikDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

void TetkikDeposu::bildir() const
{
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Tetkik);
}

// The notification is sent only when data::depo::sil reports that a row was deleted.
bool TetkikDeposu::silVeBildir(const QString &tablo, const QString &anahtarSutun, int anahtar)
{
    const bool silindi = data::depo::sil(m_db, tablo, anahtarSutun, anahtar, kYer);
    if (silindi)
        bildir();
    return silindi;
}

QList<TetkikTuru> TetkikDeposu::turler() const
{
    // Through the LEFT JOIN, the last field is true when the type has no row in tetkikkaldirma.
    data::Sorgu s(m_db, QStringLiteral("SELECT l.lid, l.tetkikturu, l.normaldegalt, "
                                       "l.normaldegust, l.aciklama, k.lid FROM laborana l LEFT "
                                       "JOIN tetkikkaldirma k ON k.lid = l.lid ORDER BY l.lid"));
    s.calistir(kYer);
    QList<TetkikTuru> l;
    while (s.sonraki())
        l << TetkikTuru{s.deger(0).toInt(), metni(s.deger(1)), metni(s.deger(2)),
                        metni(s.deger(3)),  metni(s.deger(4)), s.deger(5).isNull()};
    return l;
}

QList<TetkikAraligi> TetkikDeposu::araliklar() const
{
    // The order is by test type, then by starting age, then by entry order.
    data::Sorgu s(m_db, kAralikSecimi + QStringLiteral("ORDER BY lid, yasalt, aid"));
    s.calistir(kYer);
    QList<TetkikAraligi> l;
    while (s.sonraki())
        l << aralikOku(s);
    return l;
}

QList<TetkikAraligi> TetkikDeposu::araliklar(int lid) const
{
    data::Sorgu s(m_db, kAralikSecimi + QStringLiteral("WHERE lid = :lid ORDER BY yasalt, aid"));
    s.bagla(QStringLiteral(":lid"), lid).calistir(kYer);
    QList<TetkikAraligi> l;
    while (s.sonraki())
        l << aralikOku(s);
    return l;
}

int TetkikDeposu::kullanimSayisi(const QString &tetkikturu) const
{
    int toplam = 0;
    // Results name their type by its text, not by lid. For each spelling of the name that
    // data::depo::yazimlari returns, this counts the rows holding exactly that text and adds the
    // counts up.
    for (const QString &ad : data::depo::yazimlari(
             m_db, QStringLiteral("laboratuar"), QStringLiteral("tetkikturu"), tetkikturu, kYer)) {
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
    Sonuc sonuc;
    // The name is trimmed before it is checked for emptiness and uniqueness, and before it is
    // stored.
    TetkikTuru yeni = girilen;
    yeni.tetkikturu = yeni.tetkikturu.trimmed();
    if (yeni.tetkikturu.isEmpty()) {
        sonuc.mesaj = tr("Tetkik türünün adını girmelisiniz!");
        return sonuc;
    }
    {
        data::Islem islem(m_db, kYer);
        // Unique by our folding: checked inside the write transaction, so two workstations
        // cannot both add the same name.
        if (const auto var = data::depo::ayniAdliBaskaSatir(
                m_db, QStringLiteral("laborana"), QStringLiteral("lid"),
                QStringLiteral("tetkikturu"), yeni.lid, yeni.tetkikturu, kYer)) {
            sonuc.mesaj = tr("\"%1\" adında bir tetkik türü zaten var!").arg(*var);
            return sonuc;
        }
        // A negative lid means a new type. The new key comes from RETURNING, and it is -1 when no
        // key is returned.
        if (yeni.lid < 0) {
            data::Sorgu s(m_db, QStringLiteral("INSERT INTO laborana (tetkikturu, normaldegalt, "
                                               "normaldegust, aciklama) VALUES (:ad, :alt, :ust, "
                                               ":ac) RETURNING lid"));
            s.bagla(QStringLiteral(":ad"), yeni.tetkikturu)
                .bagla(QStringLiteral(":alt"), metinDegeri(yeni.normaldegalt))
                .bagla(QStringLiteral(":ust"), metinDegeri(yeni.normaldegust))
                .bagla(QStringLiteral(":ac"), metinDegeri(yeni.aciklama))
                .calistir(kYer);
            sonuc.anahtar = data::depo::donenAnahtar(s).value_or(-1);
        } else {
            // When no read row is passed in, the entered values themselves act as the old values.
            // Every comparison below then finds no change.
            const TetkikTuru o = okunan.value_or(yeni);
            // The name stays: the results name the type by it.
            if (o.tetkikturu.trimmed() != yeni.tetkikturu) {
                sonuc.mesaj = tr("Tetkik türünün adı değiştirilemez; başka bir ad için yeni bir "
                                 "tetkik türü ekleyin.");
                return sonuc;
            }
            // Only the fields whose old and new values differ are collected; the name is never
            // among them.
            QList<data::depo::Degisiklik> d;
            degistiyse(d, "normaldegalt", metinDegeri(o.normaldegalt),
                       metinDegeri(yeni.normaldegalt));
            degistiyse(d, "normaldegust", metinDegeri(o.normaldegust),
                       metinDegeri(yeni.normaldegust));
            degistiyse(d, "aciklama", metinDegeri(o.aciklama), metinDegeri(yeni.aciklama));
            const auto g = data::IyimserGuncelleme::guncelle(m_db, QStringLiteral("laborana"),
                                                             QStringLiteral("lid"), yeni.lid, d);
            // When IyimserGuncelleme reports that nothing was written, its message is returned and
            // the transaction is left without onayla.
            if (!g.yazildi) {
                sonuc.mesaj = g.mesaj();
                return sonuc;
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
        data::Islem islem(m_db, kYer);
        // The usage is counted inside the transaction, so a result added in the meantime still
        // blocks the deletion.
        if (const int n = kullanimSayisi(tur.tetkikturu); n > 0) {
            sonuc.mesaj = tr("\"%1\" tetkik türü %2 tetkik sonucunda kullanıldığı için "
                             "silinemez! Yeni tetkik girişlerinde listelenmemesi için "
                             "\"Kullanımdan Kaldır\" düğmesini kullanın.")
                              .arg(tur.tetkikturu)
                              .arg(n);
            return sonuc;
        }
        // The bands and the withdrawal mark are deleted before the type row, so no row that keeps
        // this lid is left behind.
        for (const QString &tablo :
             {QStringLiteral("tetkikaraligi"), QStringLiteral("tetkikkaldirma")})
            data::Sorgu(m_db, QStringLiteral("DELETE FROM %1 WHERE lid = :lid").arg(tablo))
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

TetkikDeposu::Sonuc TetkikDeposu::kullanimDurumuYaz(int lid, bool kullanimda)
{
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        // The type is confirmed to exist first, so a type deleted elsewhere gives a message
        // instead of a silent success.
        data::Sorgu var(m_db, QStringLiteral("SELECT count(*) FROM laborana WHERE lid = :lid"));
        var.bagla(QStringLiteral(":lid"), lid);
        if (var.tekDeger(kYer).toInt() == 0) {
            sonuc.mesaj = tr("Tetkik türü başka bir yerde silinmiş.");
            return sonuc;
        }
        data::Sorgu kaldirilmis(
            m_db, QStringLiteral("SELECT count(*) FROM tetkikkaldirma WHERE lid = :lid"));
        kaldirilmis.bagla(QStringLiteral(":lid"), lid);
        // A type is in use exactly when it has no row in tetkikkaldirma.
        const bool simdiKullanimda = kaldirilmis.tekDeger(kYer).toInt() == 0;
        // A row is written only when the state changes. Asking for the current state still
        // succeeds and still sends the notification.
        if (kullanimda && !simdiKullanimda) {
            data::Sorgu(m_db, QStringLiteral("DELETE FROM tetkikkaldirma WHERE lid = :lid"))
                .bagla(QStringLiteral(":lid"), lid)
                .calistir(kYer);
        } else if (!kullanimda && simdiKullanimda) {
            data::Sorgu(m_db, QStringLiteral("INSERT INTO tetkikkaldirma (lid, tarih) VALUES "
                                             "(:lid, :tarih)"))
                .bagla(QStringLiteral(":lid"), lid)
                .bagla(QStringLiteral(":tarih"),
                       data::tarihdegeri::yaz(QDateTime::currentDateTime()))
                .calistir(kYer);
        }
        islem.onayla();
    }
    sonuc.yazildi = true;
    sonuc.anahtar = lid;
    bildir();
    return sonuc;
}

TetkikDeposu::Sonuc TetkikDeposu::aralikKaydet(const TetkikAraligi &a)
{
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        // The band is checked against the bands stored for its test inside the write transaction,
        // so an overlapping band saved elsewhere in the meantime is also caught.
        const QString neden = TetkikAraliklari::denetle(a, araliklar(a.lid));
        if (!neden.isEmpty()) {
            sonuc.mesaj = neden;
            return sonuc;
        }
        // The sex is stored as the text from cinsiyetMetni, which cinsiyetOku reads back as the
        // same Cinsiyet.
        const QVariant cinsiyet = metinDegeri(TetkikAraliklari::cinsiyetMetni(a.cinsiyet));
        // A negative aid inserts and any other aid updates. The insert selects its lid from
        // laborana, so it writes nothing once the type is gone. The update matches both aid and
        // lid, so it writes nothing once the band or its type is gone.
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
            .bagla(QStringLiteral(":yust"), data::depo::sayiDegeri(a.yasUst))
            .bagla(QStringLiteral(":alt"), data::depo::ondalikDegeri(a.alt))
            .bagla(QStringLiteral(":ust"), data::depo::ondalikDegeri(a.ust))
            .bagla(QStringLiteral(":birim"), metinDegeri(a.birim.trimmed()))
            .bagla(QStringLiteral(":lid"), a.lid);
        // Only the update text contains :aid, so it is bound only in that case.
        if (a.aid >= 0)
            s.bagla(QStringLiteral(":aid"), a.aid);
        s.calistir(kYer);
        const auto anahtar = data::depo::donenAnahtar(s);
        // No returned key means no row was inserted or updated, so the transaction is left without
        // onayla.
        if (!anahtar) {
            sonuc.mesaj = tr("Tetkik türü ya da aralık başka bir yerde silinmiş; aralık "
                             "kaydedilmedi.");
            return sonuc;
        }
        sonuc.anahtar = *anahtar;
        islem.onayla();
    }
    sonuc.yazildi = true;
    bildir();
    return sonuc;
}

bool TetkikDeposu::aralikSil(int aid)
{
    return silVeBildir(QStringLiteral("tetkikaraligi"), QStringLiteral("aid"), aid);
}

QList<TetkikSonucu> TetkikDeposu::sonuclar(int mid) const
{
    // This returns the result rows of examination mid, built with sonucOku.
    return data::depo::satirlariOku(m_db, kSonuclar, mid, kYer, sonucOku);
}

TetkikDeposu::Sonuc TetkikDeposu::sonucEkle(int mid, const TetkikSonucu &r)
{
    // The notification runs as the callback of data::depo::muayeneyeEkle. The message given here
    // is the one returned when the examination row is gone.
    return data::depo::muayeneyeEkle(m_db, kSonuclar, mid, degerleri(r),
                                     tr("Tetkikin muayene kaydı başka bir yerde silinmiş; satır "
                                        "kaydedilmedi."),
                                     kYer, [this](int) { bildir(); });
}

TetkikDeposu::SonucYazimi TetkikDeposu::sonucGuncelle(const TetkikSonucu &okunan,
                                                      const TetkikSonucu &yeni)
{
    // The values read earlier, in okunan, are passed as the old values next to the new ones. The
    // notification runs as the callback of data::depo::satiriDuzelt.
    return data::depo::satiriDuzelt(m_db, kSonuclar, okunan.lids, degerleri(okunan),
                                    degerleri(yeni), sonucOku, kYer, [this] { bildir(); });
}

bool TetkikDeposu::sonucSil(int lids)
{
    return silVeBildir(QStringLiteral("laboratuar"), QStringLiteral("lids"), lids);
}

} // namespace pedivo::lab
