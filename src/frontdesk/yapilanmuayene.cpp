/*
 * Builds the examination list query for a date range and, optionally, one doctor, binds its
 * values, and turns each row of the examination joined with its register row into a
 * YapilanMuayeneSatiri.
 */
#include "frontdesk/yapilanmuayene.h"

#include "data/satirokuyucu.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

namespace pedivo::frontdesk {

QList<YapilanMuayeneSatiri> YapilanMuayene::calistir(const QSqlDatabase &db,
                                                     const YapilanMuayeneKosulu &kosul)
{
    // From just after the last second of the day before the first date to the first moment of
    // the day after the last date: both days are listed whole.
    const QDateTime bas(kosul.ilkTarih.addDays(-1), QTime(23, 59, 59));
    // For first day D and last day E the bounds are D−1 at 23:59:59 and E+1 at 00:00, and both are
    // compared strictly.
    const QDateTime son(kosul.sonTarih.addDays(1), QTime(0, 0));
    QString sql = QStringLiteral(
        "SELECT m.tarih, m.hastakodu, h.hasta_kodu, h.adi, h.adi2, h.soyadi, h.evtel, "
        "h.ceptel, m.sikayetbulgu, m.tani, m.tedavi, m.doktoru "
        "FROM muayene m JOIN hastasicil h ON m.hastakodu = h.hasta_kodu "
        "WHERE m.tarih > :bas AND m.tarih < :son");
    if (kosul.doktor)
        sql += QStringLiteral(" AND m.doktoru = :doktor");
    // m.mid breaks ties between examinations with the same time, in the same direction as the
    // date.
    sql += kosul.azalan ? QStringLiteral(" ORDER BY m.tarih DESC, m.mid DESC")
                        : QStringLiteral(" ORDER BY m.tarih ASC, m.mid ASC");

    data::SatirOkuyucu s(db, sql);
    s.bagla(QStringLiteral(":bas"), data::tarihdegeri::yaz(bas))
        .bagla(QStringLiteral(":son"), data::tarihdegeri::yaz(son));
    // The doctor is bound only when its clause was added above, so the placeholders and the
    // bindings match.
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
        r.adi2 = s.metin(4);
        r.soyadi = s.metin(5);
        r.evtel = s.metin(6);
        r.ceptel = s.metin(7);
        r.sikayetbulgu = s.metin(8);
        r.tani = s.metin(9);
        r.tedavi = s.metin(10);
        r.doktoru = s.metin(11);
        // Built from the first name and surname only; adi2 is left out, and an empty part still
        // leaves the blank.
        r.adsoyad = r.adi + QLatin1Char(' ') + r.soyadi;
        l << r;
    }
    return l;
}

} // namespace pedivo::frontdesk
