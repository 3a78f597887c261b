/*
 * Writes an edited row only if each changed column still holds the value the window read, and
 * otherwise reports why it was not written. guncelle checks the table and columns against the
 * schema and builds one UPDATE whose WHERE adds one condition per change to the key condition. It
 * binds the key, the new values and the read values, and when nothing is affected it reads the row
 * again to tell a deleted row from a changed one. Sonuc carries the outcome and mesaj turns a
 * refused write into text; baglanacak puts date values into the stored date form before binding.
 */
#include "data/iyimserguncelleme.h"

#include "data/sema.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QCoreApplication>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::IyimserGuncelleme", s);
}

// For a date-time column, a QDate or QDateTime goes straight to tarihdegeri::yaz, and any other
// non-null value is first read with tarihdegeri::oku, so every bound date passes through the same
// writer. Nulls and non-date columns pass through unchanged.
QVariant baglanacak(const Sutun &s, const QVariant &v)
{
    if (s.tur == SutunTuru::TarihSaat && !v.isNull()) {
        if (v.metaType().id() == QMetaType::QDate)
            return tarihdegeri::yaz(v.toDate());
        if (v.metaType().id() == QMetaType::QDateTime)
            return tarihdegeri::yaz(v.toDateTime());
        return tarihdegeri::yaz(tarihdegeri::oku(v));
    }
    return v;
}

} // namespace

QString IyimserGuncelleme::Sonuc::mesaj() const
{
    if (yazildi)
        return {};
    if (silinmis)
        return tr("Bu kayıt siz düzenlerken başka bir yerde silinmiş. Değişikliğiniz "
                  "kaydedilmedi.");
    // The lists follow the change, but a box the user typed into keeps the typed text: the
    // message promises nothing about what the screen shows.
    return tr("Bu kayıt siz düzenlerken başka bir yerde değiştirilmiş. Değişikliğiniz "
              "kaydedilmedi; kaydı yeniden açıp güncel haline göre düzeltin.");
}

IyimserGuncelleme::Sonuc IyimserGuncelleme::guncelle(const QSqlDatabase &db, const QString &tablo,
                                                     const QString &anahtarSutun,
                                                     const QVariant &anahtar,
                                                     const QList<Degisiklik> &degisiklikler)
{
    const QString yer = tr("%1 kaydını güncelleme").arg(tablo);
    const Tablo *t = sema::tablo(tablo);
    // Table and column names are spliced into the SQL text rather than bound, so the key column
    // here and each changed column below must exist in the schema table.
    if (!t || !t->sutun(anahtarSutun))
        throw VeriHatasi(yer, tr("Bilinmeyen tablo ya da sütun: %1.%2").arg(tablo, anahtarSutun));
    const Motor m = Lehce::motor(db);
    Sonuc sonuc;
    // An empty change list touches nothing and counts as written, so the caller sees success and
    // an empty message.
    if (degisiklikler.isEmpty()) {
        sonuc.yazildi = true;
        return sonuc;
    }

    QStringList atamalar;
    QStringList kosullar{sema::tanimlayici(m, anahtarSutun) + QStringLiteral(" = :anahtar")};
    for (int i = 0; i < degisiklikler.size(); ++i) {
        const Sutun *s = t->sutun(degisiklikler.at(i).sutun);
        if (!s)
            throw VeriHatasi(yer,
                             tr("Bilinmeyen sütun: %1.%2").arg(tablo, degisiklikler.at(i).sutun));
        const QString ad = sema::tanimlayici(m, s->ad);
        atamalar << QStringLiteral("%1 = :y%2").arg(ad).arg(i);
        // A read NULL needs IS NULL, because "= :e" against NULL is never true and such a row
        // could never be written. Only non-null read values get an :e parameter, matching the
        // binding loop below. Example: adi read as "Ali" and soyadi read as NULL give "SET adi =
        // :y0, soyadi = :y1 WHERE sid = :anahtar AND adi = :e0 AND soyadi IS NULL".
        if (degisiklikler.at(i).okunan.isNull())
            kosullar << QStringLiteral("%1 IS NULL").arg(ad);
        else
            kosullar << QStringLiteral("%1 = :e%2").arg(ad).arg(i);
    }
    Sorgu g(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(t->ad, atamalar.join(QStringLiteral(", ")),
                         kosullar.join(QStringLiteral(" AND "))));
    g.bagla(QStringLiteral(":anahtar"), anahtar);
    for (int i = 0; i < degisiklikler.size(); ++i) {
        const Sutun *s = t->sutun(degisiklikler.at(i).sutun);
        g.bagla(QStringLiteral(":y%1").arg(i), baglanacak(*s, degisiklikler.at(i).yeni));
        if (!degisiklikler.at(i).okunan.isNull())
            g.bagla(QStringLiteral(":e%1").arg(i), baglanacak(*s, degisiklikler.at(i).okunan));
    }
    g.calistir(yer);
    // One or more affected rows means the read values still matched. Zero means the key is gone or
    // some column differs, and the SELECT below tells these two cases apart.
    if (g.etkilenen() > 0) {
        sonuc.yazildi = true;
        return sonuc;
    }

    Sorgu oku(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :anahtar")
                      .arg(t->ad, sema::tanimlayici(m, anahtarSutun)));
    oku.bagla(QStringLiteral(":anahtar"), anahtar).calistir(yer);
    // A row still found under the key was changed elsewhere, and its current values go back in
    // guncel; no row means it was deleted.
    if (oku.sonraki())
        sonuc.guncel = oku.kayit();
    else
        sonuc.silinmis = true;
    return sonuc;
}

} // namespace pedivo::data
