/*
 * Reads and writes what the daily board shows: the day's open appointments and waiting entries
 * from the two tables that share their columns, the examinations of a date range joined with the
 * register, the user list as doctors, and the day's note. Each list is built by one parameterised
 * query, with the board date and optional doctor bound as values and only fixed SQL pieces from
 * this file spliced in. Writing the note needs the notifier: an edit goes through an optimistic
 * update against the text read at entry, while appending re-reads the day inside a transaction so
 * that no day gets two notes. After either kind of write the boards are told about it.
 */
#include "frontdesk/panodeposu.h"

#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/satirokuyucu.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "frontdesk/ziyaretdurumu.h"

#include <stdexcept>

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace pedivo::frontdesk {

namespace {

const QString kYer = QStringLiteral("günlük pano");

QList<YapilanMuayeneSatiri> yapilanMuayeneler(const QSqlDatabase &db,
                                              const YapilanMuayeneKosulu &kosul, bool tumu);
const QString kNotYeri = QStringLiteral("günlük not");

QVariant bosIseNull(const QString &s)
{
    // A typed null rather than an empty text, so an emptied memo stores NULL of string type; any
    // non-empty text is stored as it is.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

} // namespace

PanoDeposu::PanoDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QList<PanoKaydi> PanoDeposu::kayitlar(const QString &tablo, const QString &durumKosulu,
                                      const PanoSuzgeci &s) const
{
    // `tablo` and `durumKosulu` come from this file only; values are bound.
    QString sql = QStringLiteral("SELECT rid, hasta_kodu, hastaadi, hastasoyadi, randevutarihi, "
                                 "randevusaati, kayittarihi, sikayeti, doktoru, evtelefonu, "
                                 "ceptel, muayenekodu FROM %1 WHERE randevutarihi = :gun AND %2")
                      .arg(tablo, durumKosulu);
    // The doctor filter is added only when one is chosen; without it, every doctor's rows for the
    // day are listed.
    if (s.doktor)
        sql += QStringLiteral(" AND doktoru = :doktor");
    // Rows without a time first on both engines, as a time-ordered cursor shows them.
    sql += QStringLiteral(
        " ORDER BY CASE WHEN randevusaati IS NULL THEN 0 ELSE 1 END, randevusaati, rid");
    // Read by position, each date once per distinct value: the board refreshes often.
    data::SatirOkuyucu q(m_db, sql);
    // Only the day is compared, so an entry belongs to the board date whatever its time.
    q.bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(s.gun));
    // Only the waiting condition names `:muayenede`; the appointment condition has no such
    // placeholder, so the value is bound just when the condition text asks for it.
    if (durumKosulu.contains(QLatin1String(":muayenede")))
        q.bagla(QStringLiteral(":muayenede"), durum::kMuayenede);
    if (s.doktor)
        q.bagla(QStringLiteral(":doktor"), *s.doktor);
    q.calistir(kYer);

    QList<PanoKaydi> l;
    while (q.sonraki()) {
        PanoKaydi k;
        // The rid column is read as an optional integer; a missing value becomes 0 here, never the
        // struct's default of -1.
        k.rid = q.tamsayi(0).value_or(0);
        k.hastaKodu = q.metin(1);
        k.hastaAdi = q.metin(2);
        k.hastaSoyadi = q.metin(3);
        k.tarih = q.gun(4);
        k.saat = q.saat(5);
        k.kayitTarihi = q.an(6);
        k.sikayeti = q.metin(7);
        k.doktoru = q.metin(8);
        k.evTelefonu = q.metin(9);
        k.cepTel = q.metin(10);
        // Stays empty when the column is NULL, which is how an open appointment or a plain waiting
        // entry is told apart from one with a state.
        k.muayeneKodu = q.tamsayi(11);
        l << k;
    }
    return l;
}

QList<PanoKaydi> PanoDeposu::bekleyenler(const PanoSuzgeci &s) const
{
    // Entries under examination stay on the waiting list next to those with no state; any other
    // state drops them from the board.
    return kayitlar(QStringLiteral("bekleyen"),
                    QStringLiteral("(muayenekodu IS NULL OR muayenekodu = :muayenede)"), s);
}

QList<PanoKaydi> PanoDeposu::randevular(const PanoSuzgeci &s) const
{
    // Any state at all takes an appointment off the board, under examination included.
    return kayitlar(QStringLiteral("randevu"), QStringLiteral("muayenekodu IS NULL"), s);
}

QList<YapilanMuayeneSatiri> PanoDeposu::muayeneler(const PanoSuzgeci &s, bool azalan) const
{
    YapilanMuayeneKosulu k;
    k.ilkTarih = s.gun;
    k.sonTarih = s.gun;
    k.doktor = s.doktor;
    k.azalan = azalan;
    // `false` leaves out the diagnosis, treatment and second name, so the board never reads those
    // long columns.
    return yapilanMuayeneler(m_db, k, false);
}

QString PanoDeposu::bekleyenBasligi(const std::optional<QString> &doktor)
{
    // The bracket is part of the translated prefix and the doctor's name is appended untranslated,
    // e.g. "GÜNÜN RANDEVULARI (" + name + ")".
    return doktor ? tr("BEKLEYEN MUAYENELER (") + *doktor + QLatin1Char(')')
                  : tr("BEKLEYEN MUAYENELER");
}

QString PanoDeposu::randevuBasligi(const std::optional<QString> &doktor)
{
    return doktor ? tr("GÜNÜN RANDEVULARI (") + *doktor + QLatin1Char(')')
                  : tr("GÜNÜN RANDEVULARI");
}

QList<PanoDeposu::Doktor> PanoDeposu::doktorlar() const
{
    data::Sorgu q(m_db,
                  QStringLiteral("SELECT kullanici, firmaadi, firmatel, adi, soyadi FROM sifre "
                                 "ORDER BY sid"));
    // Rows come in `sid` order; the stable sort below keeps that order among users who share a
    // first name.
    q.calistir(QStringLiteral("doktor listesi"));
    struct Sirali {
        QString adi;
        Doktor d;
    };
    QList<Sirali> l;
    while (q.sonraki()) {
        Doktor d;
        d.kullanici = q.deger(0).toString();
        d.firmaadi = q.deger(1).toString();
        d.firmatel = q.deger(2).toString();
        // The display name joins first name and surname with one blank, even when one of them is
        // empty.
        d.adsoyad = q.deger(3).toString() + QLatin1Char(' ') + q.deger(4).toString();
        // The bare first name is kept beside the row as the sort key, because `adsoyad` would also
        // compare surnames.
        l << Sirali{q.deger(3).toString(), d};
    }
    // By first name in the Turkish alphabet (Ç after C, İ after I), the same on both engines;
    // users of the same first name keep their record order.
    QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(l.begin(), l.end(),
                     [&](const Sirali &a, const Sirali &b) { return c.compare(a.adi, b.adi) < 0; });
    QList<Doktor> sonuc;
    for (const Sirali &s : l)
        sonuc << s.d;
    return sonuc;
}

QString PanoDeposu::notMetni(QDate gun) const
{
    // A day without a note leaves `okunan` invalid, and its `toString()` gives the empty text the
    // memo shows.
    return notaGir(gun).okunan.toString();
}

PanoDeposu::GunlukNot PanoDeposu::notaGir(QDate gun) const
{
    // If several rows exist for the day, the one with the lowest gid counts as the day's note.
    data::Sorgu q(m_db, QStringLiteral("SELECT gid, \"not\" FROM gunluknot WHERE tarih = :gun "
                                       "ORDER BY gid LIMIT 1"));
    q.bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(gun)).calistir(kNotYeri);
    GunlukNot n;
    n.gun = gun;
    if (q.sonraki()) {
        n.gid = q.deger(0).toInt();
        n.okunan = q.deger(1);
    }
    return n;
}

QString PanoDeposu::notuSakla(GunlukNot &not_, const QString &metin)
{
    // Only a store built through `okumaIcin` has no notifier, so this throws before any write is
    // attempted.
    if (!m_bildirici)
        throw std::logic_error("PanoDeposu::okumaIcin ile kurulan depo yazamaz");
    const QVariant yeni = bosIseNull(metin);
    if (not_.gid >= 0) {
        // Unchanged text writes and notifies nothing; an unsaved day with an empty memo never
        // reaches here because its gid is -1.
        if (not_.okunan.toString() == metin)
            return {};
        // Both the text read at entry and the new value are passed, so the update can refuse a row
        // that was changed or deleted elsewhere since.
        const auto sonuc = data::IyimserGuncelleme::guncelle(
            m_db, QStringLiteral("gunluknot"), QStringLiteral("gid"), not_.gid,
            {{QStringLiteral("not"), not_.okunan, yeni}});
        // When refused, the boards are notified so they reload the stored note, and its message is
        // handed back to the caller.
        if (!sonuc.yazildi) {
            // The boards show the note as it now stands.
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::GunlukNot, not_.gid);
            return sonuc.mesaj();
        }
        // The stored value becomes the new expected text, so a second store compares against what
        // this one wrote.
        not_.okunan = yeni;
    } else {
        // The re-read and the insert share one transaction, and it is confirmed only after the
        // insert's gid has been read.
        data::Islem islem(m_db, kNotYeri);
        // One note per day: a note that another workstation stored for the day meanwhile is
        // not doubled.
        const GunlukNot baska = notaGir(not_.gun);
        if (baska.gid >= 0) {
            // `not_` takes on the stored row, so the memo can show that note and a later store
            // edits that row instead of appending one.
            not_ = baska;
            return tr("Bu günün notu siz yazarken başka bir yerde kaydedilmiş. Yazdığınız not "
                      "kaydedilmedi; kaydedilmiş not gösteriliyor.");
        }
        data::Sorgu ekle(m_db, QStringLiteral("INSERT INTO gunluknot (tarih, \"not\") "
                                              "VALUES (:gun, :not) RETURNING gid"));
        ekle.bagla(QStringLiteral(":gun"), data::tarihdegeri::yaz(not_.gun))
            .bagla(QStringLiteral(":not"), yeni)
            .calistir(kNotYeri);
        // A RETURNING query that yields no row is treated as a data error, and the transaction is
        // never confirmed.
        if (!ekle.sonraki())
            throw data::VeriHatasi(kNotYeri, tr("Eklenen notun numarası okunamadı."));
        not_.gid = ekle.deger(0).toInt();
        not_.okunan = yeni;
        // The open result of the RETURNING query is released before the transaction is confirmed.
        ekle.ham().finish();
        islem.onayla();
    }
    // Reached after an edit or an append, each with the gid of the row written.
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::GunlukNot, not_.gid);
    return {};
}

QList<YapilanMuayeneSatiri> YapilanMuayene::calistir(const QSqlDatabase &db,
                                                     const YapilanMuayeneKosulu &kosul)
{
    // Reports read every column, the long texts included.
    return yapilanMuayeneler(db, kosul, true);
}

namespace {

// The examinations of a date range, as the reports show them (`tumu`), or with what the board
// shows and prints alone: the diagnosis, the treatment and the second name, long texts read
// at every refresh of the board, stay empty there.
QList<YapilanMuayeneSatiri> yapilanMuayeneler(const QSqlDatabase &db,
                                              const YapilanMuayeneKosulu &kosul, bool tumu)
{
    // From just after the last second of the day before the first date to the first moment of
    // the day after the last date: both days are listed whole.
    const QDateTime bas(kosul.ilkTarih.addDays(-1), QTime(23, 59, 59));
    // For a single day D, `bas` is D−1 at 23:59:59 and `son` is D+1 at 00:00; with the strict
    // comparisons below, all of D falls inside the range.
    const QDateTime son(kosul.sonTarih.addDays(1), QTime(0, 0));
    QString sql =
        tumu ? QStringLiteral("SELECT m.tarih, m.hastakodu, h.hasta_kodu, h.adi, h.soyadi, "
                              "h.evtel, h.ceptel, m.sikayetbulgu, m.doktoru, h.adi2, m.tani, "
                              "m.tedavi ")
             : QStringLiteral("SELECT m.tarih, m.hastakodu, h.hasta_kodu, h.adi, h.soyadi, "
                              "h.evtel, h.ceptel, m.sikayetbulgu, m.doktoru ");
    sql += QStringLiteral("FROM muayene m JOIN hastasicil h ON m.hastakodu = h.hasta_kodu "
                          "WHERE m.tarih > :bas AND m.tarih < :son");
    // With no doctor given, the examinations of every doctor in the range are listed.
    if (kosul.doktor)
        sql += QStringLiteral(" AND m.doktoru = :doktor");
    // `mid` breaks ties between examinations that carry the same timestamp, so the order stays
    // fixed from one refresh to the next.
    sql += kosul.azalan ? QStringLiteral(" ORDER BY m.tarih DESC, m.mid DESC")
                        : QStringLiteral(" ORDER BY m.tarih ASC, m.mid ASC");

    data::SatirOkuyucu s(db, sql);
    s.bagla(QStringLiteral(":bas"), data::tarihdegeri::yaz(bas))
        .bagla(QStringLiteral(":son"), data::tarihdegeri::yaz(son));
    if (kosul.doktor)
        s.bagla(QStringLiteral(":doktor"), *kosul.doktor);
    s.calistir(QStringLiteral("YapilanMuayene"));

    QList<YapilanMuayeneSatiri> l;
    while (s.sonraki()) {
        YapilanMuayeneSatiri r;
        r.tarih = s.an(0);
        r.hastakodu = s.metin(1);
        r.hasta_kodu = s.metin(2);
        r.adi = s.metin(3);
        r.soyadi = s.metin(4);
        r.evtel = s.metin(5);
        r.ceptel = s.metin(6);
        r.sikayetbulgu = s.metin(7);
        r.doktoru = s.metin(8);
        // Columns 9–11 exist only in the longer select; reading them in the short one would go
        // past its last column.
        if (tumu) {
            r.adi2 = s.metin(9);
            r.tani = s.metin(10);
            r.tedavi = s.metin(11);
        }
        // Space is reserved once and the parts appended, which saves reallocations across the many
        // rows of a refresh.
        r.adsoyad.reserve(r.adi.size() + 1 + r.soyadi.size());
        r.adsoyad.append(r.adi).append(QLatin1Char(' ')).append(r.soyadi);
        l.append(std::move(r));
    }
    return l;
}

} // namespace

} // namespace pedivo::frontdesk
