/*
 * Reads and writes rows of the `randevu` and `bekleyen` tables, choosing the table by
 * `ZiyaretTablosu` and building each statement with that table's fixed name. Edits go through
 * `IyimserGuncelleme` with the values the caller read earlier, so a row that was changed elsewhere
 * is not overwritten. After each insert, edit, state change or delete, `bildir` passes the table
 * kind and key to `Islem::bildir` with the shared `Bildirici`. `gelipBekle` and `acikRandevuyuSil`
 * run their steps inside an `Islem` that is committed only by `onayla`.
 */
#include "data/ziyaretdeposu.h"

#include "data/bildirici.h"
#include "data/islem.h"
#include "data/sema.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QSqlField>

namespace pedivo::data {

namespace {

const QString kYer = QStringLiteral("randevu ve bekleyenler");

// An empty text is bound as a typed null string, so the column stores NULL rather than an empty
// string; any other text is bound as it is.
QVariant bosIseNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// A text cut to its column's length (a name of the register may be longer than the visit's
// copy of it).
QString sigdir(ZiyaretTablosu t, const char *sutun, const QString &metin)
{
    const Tablo *tablo = sema::tablo(ZiyaretDeposu::tabloAdi(t));
    const Sutun *s = tablo ? tablo->sutun(QString::fromLatin1(sutun)) : nullptr;
    // With no such table or column in the schema, or a length of 0 or less, the text passes
    // through whole; with `uzunluk` 20, a 25-character name keeps its first 20 characters.
    return s && s->uzunluk > 0 ? metin.left(s->uzunluk) : metin;
}

} // namespace

ZiyaretDeposu::ZiyaretDeposu(QSqlDatabase db, Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QString ZiyaretDeposu::tabloAdi(ZiyaretTablosu t)
{
    // Any value other than `Randevu` gives "bekleyen", and every statement in this file is built
    // from one of these two names.
    return t == ZiyaretTablosu::Randevu ? QStringLiteral("randevu") : QStringLiteral("bekleyen");
}

std::optional<QSqlRecord> ZiyaretDeposu::oku(ZiyaretTablosu t, int rid) const
{
    // The table name is one of two constants.
    Sorgu s(m_db, QStringLiteral("SELECT * FROM %1 WHERE rid = :rid").arg(tabloAdi(t)));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    const QSqlRecord r = s.kayit();
    // The record is rebuilt with lower-case field names, so callers and `duzelt` can look columns
    // up by lower-case name whatever case the driver reports.
    QSqlRecord k;
    for (int i = 0; i < r.count(); ++i) {
        QSqlField f = r.field(i);
        f.setName(f.name().toLower());
        k.append(f);
    }
    return k;
}

std::optional<QVariant> ZiyaretDeposu::durumu(ZiyaretTablosu t, int rid) const
{
    Sorgu s(m_db, QStringLiteral("SELECT muayenekodu FROM %1 WHERE rid = :rid").arg(tabloAdi(t)));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return s.deger(0);
}

int ZiyaretDeposu::ekle(ZiyaretTablosu t, const Ziyaret &z)
{
    Sorgu s(m_db, QStringLiteral("INSERT INTO %1 (hasta_kodu, hastaadi, hastasoyadi, "
                                 "randevutarihi, randevusaati, kayittarihi, sikayeti, "
                                 "evtelefonu, ceptel, doktoru) VALUES (:kod, :adi, "
                                 ":soyadi, :tarih, :saat, :kayit, :sikayet, :evtel, "
                                 ":ceptel, :doktor) RETURNING rid")
                      .arg(tabloAdi(t)));
    s.bagla(QStringLiteral(":kod"), bosIseNull(z.hastaKodu))
        .bagla(QStringLiteral(":adi"), bosIseNull(sigdir(t, "hastaadi", z.hastaAdi)))
        .bagla(QStringLiteral(":soyadi"), bosIseNull(sigdir(t, "hastasoyadi", z.hastaSoyadi)))
        .bagla(QStringLiteral(":tarih"), tarihdegeri::yaz(z.tarih))
        .bagla(QStringLiteral(":saat"), tarihdegeri::saatYaz(z.saat))
        .bagla(QStringLiteral(":kayit"), tarihdegeri::yaz(z.kayitTarihi))
        .bagla(QStringLiteral(":sikayet"), bosIseNull(sigdir(t, "sikayeti", z.sikayeti)))
        .bagla(QStringLiteral(":evtel"), bosIseNull(z.evTelefonu))
        .bagla(QStringLiteral(":ceptel"), bosIseNull(z.cepTel))
        .bagla(QStringLiteral(":doktor"), bosIseNull(z.doktoru))
        .calistir(kYer);
    // `RETURNING rid` yields one row holding the new key; with no row the result is -1, and
    // `bildir` then announces an empty key.
    const int yeni = s.sonraki() ? s.deger(0).toInt() : -1;
    // Finishing the statement releases its result set before the notice goes out.
    s.ham().finish();
    bildir(t, yeni);
    return yeni;
}

IyimserGuncelleme::Sonuc ZiyaretDeposu::duzelt(ZiyaretTablosu t, int rid, const QSqlRecord &okunan,
                                               const Ziyaret &z)
{
    using D = IyimserGuncelleme::Degisiklik;
    QList<D> d;
    // The stored value is compared as text, and NULL reads as an empty string, so an empty text
    // over a NULL column is not a change; a changed empty text is written as NULL.
    auto metin = [&](const char *sutun, const QString &yeni) {
        const QVariant eski = okunan.value(QLatin1String(sutun));
        if (eski.toString() != yeni)
            d << D{QString::fromLatin1(sutun), eski, bosIseNull(yeni)};
    };
    auto an = [&](const char *sutun, const QDateTime &yeni) {
        const QVariant eski = okunan.value(QLatin1String(sutun));
        if (tarihdegeri::oku(eski) != yeni)
            d << D{QString::fromLatin1(sutun), eski, yeni};
    };
    metin("hasta_kodu", z.hastaKodu);
    metin("hastaadi", sigdir(t, "hastaadi", z.hastaAdi));
    metin("hastasoyadi", sigdir(t, "hastasoyadi", z.hastaSoyadi));
    // The appointment date is compared at 00:00, the time on `saatTarihi`, and the record time
    // without milliseconds, so a value that differs only in a part that is not stored is not
    // listed as a change.
    an("randevutarihi", QDateTime(z.tarih, QTime(0, 0)));
    an("randevusaati", QDateTime(tarihdegeri::saatTarihi(), z.saat));
    an("kayittarihi", QDateTime(z.kayitTarihi.date(),
                                QTime(z.kayitTarihi.time().hour(), z.kayitTarihi.time().minute(),
                                      z.kayitTarihi.time().second())));
    metin("sikayeti", sigdir(t, "sikayeti", z.sikayeti));
    metin("evtelefonu", z.evTelefonu);
    metin("ceptel", z.cepTel);
    metin("doktoru", z.doktoru);
    const auto sonuc =
        IyimserGuncelleme::guncelle(m_db, tabloAdi(t), QStringLiteral("rid"), rid, d);
    // A refused edit is announced too, so that the board shows the row as it now stands.
    bildir(t, rid);
    return sonuc;
}

IyimserGuncelleme::Sonuc ZiyaretDeposu::durumYaz(ZiyaretTablosu t, int rid, const QVariant &okunan,
                                                 const QVariant &yeni)
{
    const auto sonuc = IyimserGuncelleme::guncelle(m_db, tabloAdi(t), QStringLiteral("rid"), rid,
                                                   {{QStringLiteral("muayenekodu"), okunan, yeni}});
    bildir(t, rid);
    return sonuc;
}

IyimserGuncelleme::Sonuc
ZiyaretDeposu::gelipBekle(std::optional<std::pair<int, QSqlRecord>> randevu,
                          std::optional<std::pair<int, QSqlRecord>> bekleyen, const Ziyaret &z)
{
    // One transaction covers both rows, and every early return below leaves before `onayla`, so
    // neither write stays.
    Islem islem(m_db, kYer);
    IyimserGuncelleme::Sonuc sonuc;
    if (randevu) {
        sonuc = durumYaz(ZiyaretTablosu::Randevu, randevu->first,
                         randevu->second.value(QStringLiteral("muayenekodu")), durum::kGeldi);
        if (!sonuc.yazildi)
            return sonuc; // rolled back
    }
    if (bekleyen) {
        sonuc = duzelt(ZiyaretTablosu::Bekleyen, bekleyen->first, bekleyen->second, z);
        if (!sonuc.yazildi)
            return sonuc;
    } else {
        // A new waiting entry has no earlier read to compare against, so it counts as written; its
        // new key is not passed back.
        ekle(ZiyaretTablosu::Bekleyen, z);
        sonuc.yazildi = true;
    }
    islem.onayla();
    return sonuc;
}

bool ZiyaretDeposu::sil(ZiyaretTablosu t, int rid)
{
    Sorgu s(m_db, QStringLiteral("DELETE FROM %1 WHERE rid = :rid").arg(tabloAdi(t)));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    // An affected count of 0 means the row was already gone, yet the notice is still sent.
    const bool silindi = s.etkilenen() > 0;
    bildir(t, rid);
    return silindi;
}

ZiyaretDeposu::AcikSilme ZiyaretDeposu::acikRandevuyuSil(int rid)
{
    Islem islem(m_db, kYer);
    // The open check is part of the DELETE itself, so a row whose state changes after it was read
    // is not removed.
    Sorgu s(m_db, QStringLiteral("DELETE FROM randevu WHERE rid = :rid AND (muayenekodu IS NULL "
                                 "OR muayenekodu < 1)"));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    AcikSilme sonuc = AcikSilme::Silindi;
    // When nothing was deleted, the state is read again inside the same transaction: a missing row
    // gives Yok, kGeldi or kMuayenede gives Geldi, kGerceklesti gives Gerceklesti, and any other
    // value, such as an examination number, gives Muayene.
    if (s.etkilenen() <= 0) {
        const auto d = durumu(ZiyaretTablosu::Randevu, rid);
        if (!d)
            sonuc = AcikSilme::Yok;
        else if (d->toInt() == durum::kGeldi || d->toInt() == durum::kMuayenede)
            sonuc = AcikSilme::Geldi;
        else if (d->toInt() == durum::kGerceklesti)
            sonuc = AcikSilme::Gerceklesti;
        else
            sonuc = AcikSilme::Muayene;
    }
    islem.onayla();
    // Only an actual deletion is announced.
    if (sonuc == AcikSilme::Silindi)
        bildir(ZiyaretTablosu::Randevu, rid);
    return sonuc;
}

void ZiyaretDeposu::bildir(ZiyaretTablosu t, int rid) const
{
    // A negative key, such as the -1 from an insert that returned no row, is sent as an empty
    // QVariant.
    Islem::bildir(m_db, m_bildirici,
                  t == ZiyaretTablosu::Randevu ? Bildirici::Tur::Randevu : Bildirici::Tur::Bekleyen,
                  rid < 0 ? QVariant() : QVariant(rid));
}

} // namespace pedivo::data
