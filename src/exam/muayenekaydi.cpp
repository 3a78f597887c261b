/*
 * Converts between a stored examination row, the texts of the examination fields and the patient
 * header. `kayittan` reads a QSqlRecord by column name and turns SQL nulls into empty texts or
 * nullopt. MuayeneMetinleri turns values into field texts and typed texts back into values, and it
 * tells "nothing typed" apart from "not a valid value". `HastaBasligi::hastadan` builds the header
 * from the register's Hasta values: it joins the names, the parents and the three birth
 * measurements into display texts.
 */
#include "exam/muayenekaydi.h"

#include "common/metin.h"
#include "common/para.h"
#include "common/tarih.h"
#include "data/tarihdegeri.h"

#include <QSqlField>

namespace pedivo::exam {

namespace {

// A column the record lacks gives an invalid QVariant. The readers below then see no value: an
// empty text or nullopt, and 0 for `mid` through toInt.
QVariant alan(const QSqlRecord &r, const char *ad)
{
    // PostgreSQL answers in lower case, SQLite as the column was defined; both are lower case
    // in this schema, but a record may come from anywhere.
    const int i = r.indexOf(QLatin1String(ad));
    return i >= 0 ? r.value(i) : QVariant();
}

std::optional<double> ondalik(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

MuayeneKaydi MuayeneKaydi::kayittan(const QSqlRecord &r)
{
    MuayeneKaydi k;
    k.mid = alan(r, "mid").toInt();
    k.hastakodu = metni(alan(r, "hastakodu"));
    k.tarih = data::tarihdegeri::oku(alan(r, "tarih"));
    k.yas = ondalik(alan(r, "yas"));
    k.boy = ondalik(alan(r, "boy"));
    k.kilo = ondalik(alan(r, "kilo"));
    k.basc = ondalik(alan(r, "basc"));
    k.beslenme = metni(alan(r, "beslenme"));
    k.sikayetbulgu = metni(alan(r, "sikayetbulgu"));
    k.bulgu = metni(alan(r, "bulgu"));
    k.tani = metni(alan(r, "tani"));
    k.tedavi = metni(alan(r, "tedavi"));
    k.not_ = metni(alan(r, "not"));
    // `randevuno` stays nullopt for a null or missing column, while `mid` would read 0.
    if (const QVariant v = alan(r, "randevuno"); !v.isNull() && v.isValid())
        k.randevuno = v.toInt();
    k.doktoru = metni(alan(r, "doktoru"));
    return k;
}

// `yilAyGun` is left empty here.
MuayeneGirdisi MuayeneMetinleri::girdi(const MuayeneKaydi &k)
{
    MuayeneGirdisi g;
    g.tarih = common::tarihSaatMetni(k.tarih);
    g.yas = yasMetni(k.yas);
    g.kilo = olcuMetni(k.kilo);
    g.boy = olcuMetni(k.boy);
    g.basc = olcuMetni(k.basc);
    g.beslenme = k.beslenme;
    g.sikayetbulgu = k.sikayetbulgu;
    g.not_ = k.not_;
    g.bulgu = k.bulgu;
    g.tani = k.tani;
    g.tedavi = k.tedavi;
    return g;
}

QString MuayeneMetinleri::yasMetni(const std::optional<double> &yas)
{
    return yas ? common::paraKutusuMetni(*yas) : QString();
}

QString MuayeneMetinleri::olcuMetni(const std::optional<double> &deger)
{
    return deger ? common::genelSayi(*deger) : QString();
}

// Mask blanks alone, such as "  .  .    -  :  ", contain no digit and mean nothing was typed
// (nullopt). Any digit makes the text count as an attempt, so a failed parse gives an invalid
// QDateTime instead.
std::optional<QDateTime> MuayeneMetinleri::tarihOku(const QString &metin)
{
    bool rakamVar = false;
    for (QChar c : metin)
        rakamVar = rakamVar || c.isDigit();
    if (!rakamVar)
        return std::nullopt;
    // The format demands two-digit day, month, hour and minute fields. A single-digit day, or a
    // day 31 in a 30-day month, fails and yields the invalid value.
    QDateTime an = QDateTime::fromString(metin.trimmed(), QStringLiteral("dd.MM.yyyy-HH:mm"));
    if (!an.isValid() || an.date().year() < 1900)
        return QDateTime();
    return an;
}

// `tamam` is set before the early return, so the caller always reads a defined flag. A box holding
// only blanks counts as empty.
std::optional<double> MuayeneMetinleri::sayiOku(const QString &metin, bool *tamam)
{
    *tamam = true;
    if (metin.trimmed().isEmpty())
        return std::nullopt;
    const auto d = common::sayiyaCevirDene(metin);
    if (!d)
        *tamam = false;
    return d;
}

// Each part is trimmed and blank parts are skipped, so "Ali", " ", "Veli" gives "Ali Veli" with no
// double blank.
QString HastaBasligi::tamAdi() const
{
    QStringList l;
    for (const QString &s : {ilkAdi, adi2, soyadi})
        if (!s.trimmed().isEmpty())
            l << s.trimmed();
    return l.join(QLatin1Char(' '));
}

HastaBasligi HastaBasligi::hastadan(const data::Hasta &h)
{
    HastaBasligi b;
    b.hastaKodu = metni(h.deger(QStringLiteral("hasta_kodu")));
    b.ilkAdi = metni(h.deger(QStringLiteral("adi")));
    b.adi2 = metni(h.deger(QStringLiteral("adi2")));
    // Unlike tamAdi, this neither trims nor checks `ilkAdi`. It only adds the blank when `adi2` is
    // non-empty.
    b.adi = b.adi2.isEmpty() ? b.ilkAdi : b.ilkAdi + QLatin1Char(' ') + b.adi2;
    b.soyadi = metni(h.deger(QStringLiteral("soyadi")));
    const QString anne = metni(h.deger(QStringLiteral("anne")));
    const QString baba = metni(h.deger(QStringLiteral("baba")));
    // Both parents give "anne / baba". With one empty the other stands alone, and with both empty
    // the text is empty.
    b.anneBaba =
        !anne.isEmpty() && !baba.isEmpty() ? anne + QStringLiteral(" / ") + baba : anne + baba;
    b.evTel = metni(h.deger(QStringLiteral("evtel")));
    b.isTel = metni(h.deger(QStringLiteral("istel")));
    b.cepTel = metni(h.deger(QStringLiteral("ceptel")));
    b.dogum = h.dogumTarihi;
    b.dogumTarihi = common::tarihMetni(b.dogum);
    // Each unknown measurement leaves its place empty, so a patient with none recorded shows "//".
    b.dogumBilgisi = MuayeneMetinleri::olcuMetni(ondalik(h.deger(QStringLiteral("dogumkilo")))) +
                     QLatin1Char('/') +
                     MuayeneMetinleri::olcuMetni(ondalik(h.deger(QStringLiteral("dogumboy")))) +
                     QLatin1Char('/') +
                     MuayeneMetinleri::olcuMetni(ondalik(h.deger(QStringLiteral("dogumbas"))));
    b.dogumSekli = metni(h.deger(QStringLiteral("dogumsekli")));
    b.kanGrubu = metni(h.deger(QStringLiteral("kangrubu")));
    b.dogumYeri = metni(h.deger(QStringLiteral("dogumhastahane")));
    b.cinsiyeti = metni(h.deger(QStringLiteral("cinsiyeti")));
    b.alerji = metni(h.deger(QStringLiteral("alerji")));
    b.ozgecmis = metni(h.deger(QStringLiteral("ozgecmis")));
    return b;
}

} // namespace pedivo::exam
