/*
 * Reads the growth curve tables, a patient's measured examinations and the patient's
 * gelisimbilgisi row, and writes that row back. Queries carry kYer or their own label for
 * data::Sorgu. hasta builds a BuyumeHastasi from a register record and fetches its gelisimbilgisi
 * row with a further query, so the database must be usable then. A store made by okumaIcin has no
 * notifier, and dogumBilgisiYaz refuses to write through it.
 */
#include "growth/buyumedeposu.h"

#include "data/bildirici.h"
#include "data/islem.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

namespace pedivo::growth {

namespace {

const QString kYer = QStringLiteral("gelişim bilgileri");

std::optional<double> ondalik(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool tamam = false;
    const double d = v.toDouble(&tamam);
    return tamam ? std::optional(d) : std::nullopt;
}

QVariant bosOndalik(const std::optional<double> &d)
{
    // A NULL typed as double rather than an untyped invalid QVariant.
    return d ? QVariant(*d) : QVariant(QMetaType::fromType<double>());
}

} // namespace

BuyumeDeposu::BuyumeDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QList<data::BuyumeSatiri> BuyumeDeposu::egriSatirlari(Olcu olcu, int cinsiyet) const
{
    QString tablo;
    switch (olcu) {
    case Olcu::Kilo:
        tablo = QStringLiteral("zkilobir");
        break;
    case Olcu::Boy:
        tablo = QStringLiteral("zuzunlukbir");
        break;
    case Olcu::Bas:
        tablo = QStringLiteral("zbas");
        break;
    // Vki and BoyaGoreKilo have no table here and give an empty list.
    default:
        return {};
    }
    // The table name is one of our own constants.
    data::Sorgu s(m_db, QStringLiteral("SELECT Age, P3, P5, P10, P25, P50, P75, P90, P95, P97 "
                                       "FROM %1 WHERE Sex = :s ORDER BY Age")
                            .arg(tablo));
    s.bagla(QStringLiteral(":s"), double(cinsiyet)).calistir(QStringLiteral("büyüme eğrileri"));
    QList<data::BuyumeSatiri> l;
    while (s.sonraki()) {
        data::BuyumeSatiri r;
        r.cinsiyet = cinsiyet;
        r.yas = s.deger(0).toDouble();
        // Columns 1 to 9 are P3 through P97 in the order of the SELECT, filling yuzdelikler[0] to
        // [8].
        for (int i = 0; i < 9; ++i)
            r.yuzdelikler[i] = s.deger(i + 1).toDouble();
        l << r;
    }
    return l;
}

QList<Olcum> BuyumeDeposu::olcumler(const QString &hastaKodu) const
{
    // Rows with none of the three measures are left out; the newest come first.
    data::Sorgu s(m_db, QStringLiteral("SELECT tarih, yas, kilo, boy, basc FROM muayene WHERE "
                                       "hastakodu = :k AND (kilo IS NOT NULL OR boy IS NOT NULL "
                                       "OR basc IS NOT NULL) ORDER BY tarih DESC"));
    s.bagla(QStringLiteral(":k"), hastaKodu).calistir(kYer);
    QList<Olcum> l;
    while (s.sonraki()) {
        Olcum o;
        o.tarih = data::tarihdegeri::gunOku(s.deger(0));
        o.yas = ondalik(s.deger(1));
        o.kilo = ondalik(s.deger(2));
        o.boy = ondalik(s.deger(3));
        o.basc = ondalik(s.deger(4));
        l << o;
    }
    return l;
}

DogumBilgisi BuyumeDeposu::dogumBilgisi(const QString &hastaKodu) const
{
    DogumBilgisi b;
    if (hastaKodu.isEmpty())
        return b;
    data::Sorgu s(m_db, QStringLiteral("SELECT dogumhaftasi, dogumgunu, anneboyu, bababoyu FROM "
                                       "gelisimbilgisi WHERE hasta_kodu = :k"));
    s.bagla(QStringLiteral(":k"), hastaKodu).calistir(kYer);
    if (!s.sonraki())
        return b;
    // A stored week is truncated to an int. The day is read only when there is a week, so a day
    // without a week comes back as 0, which matches denetle's rule.
    if (const auto h = ondalik(s.deger(0)))
        b.hafta = int(*h);
    b.gun = b.hafta ? s.deger(1).toInt() : 0;
    b.anneBoyu = ondalik(s.deger(2));
    b.babaBoyu = ondalik(s.deger(3));
    return b;
}

void BuyumeDeposu::dogumBilgisiYaz(const QString &hastaKodu, const DogumBilgisi &b)
{
    if (hastaKodu.isEmpty())
        return;
    // Checked before the transaction opens, so a read-only store touches nothing.
    if (!m_bildirici)
        throw std::logic_error("BuyumeDeposu::okumaIcin ile kurulan depo yazamaz");
    // Delete and insert run in one transaction: the row is replaced whole, and an empty
    // DogumBilgisi only deletes it.
    data::Islem islem(m_db, kYer);
    data::Sorgu(m_db, QStringLiteral("DELETE FROM gelisimbilgisi WHERE hasta_kodu = :k"))
        .bagla(QStringLiteral(":k"), hastaKodu)
        .calistir(kYer);
    if (!b.bos()) {
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO gelisimbilgisi (hasta_kodu, dogumhaftasi, "
                                           "dogumgunu, anneboyu, bababoyu) VALUES (:k, :h, :g, "
                                           ":a, :b)"));
        s.bagla(QStringLiteral(":k"), hastaKodu)
            .bagla(QStringLiteral(":h"),
                   b.hafta ? QVariant(*b.hafta) : QVariant(QMetaType::fromType<int>()))
            .bagla(QStringLiteral(":g"),
                   b.hafta ? QVariant(b.gun) : QVariant(QMetaType::fromType<int>()))
            .bagla(QStringLiteral(":a"), bosOndalik(b.anneBoyu))
            .bagla(QStringLiteral(":b"), bosOndalik(b.babaBoyu))
            .calistir(kYer);
    }
    // The notification is issued inside the transaction, before onayla commits; a throw from any
    // query above leaves before both.
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Hasta);
    islem.onayla();
}

BuyumeHastasi BuyumeDeposu::hasta(const QSqlRecord &r) const
{
    auto deger = [&](const char *ad) { return r.value(QString::fromLatin1(ad)); };
    BuyumeHastasi h;
    h.hastaKodu = deger("hasta_kodu").toString();
    QStringList adlar;
    // Empty or blank name parts are skipped, so "A", "", "B" gives "A B" without a double blank.
    for (const char *ad : {"adi", "adi2", "soyadi"}) {
        const QString a = deger(ad).toString().trimmed();
        if (!a.isEmpty())
            adlar << a;
    }
    h.adiSoyadi = adlar.join(QLatin1Char(' '));
    h.dogumTarihi = data::tarihdegeri::gunOku(deger("dogumtarihi"));
    h.cinsiyeti = deger("cinsiyeti").toString();
    h.dogumKilo = ondalik(deger("dogumkilo"));
    h.dogumBoy = ondalik(deger("dogumboy"));
    h.dogumBas = ondalik(deger("dogumbas"));
    // A further query for each call.
    h.dogum = dogumBilgisi(h.hastaKodu);
    return h;
}

QString BuyumeDeposu::denetle(const DogumBilgisi &b)
{
    // Checks run in this order and the first failing one's message is returned; week 36 with day 7
    // fails the first.
    if (b.hafta && (*b.hafta < 22 || *b.hafta > 44 || b.gun < 0 || b.gun > 6))
        return tr("Doğum haftası 22 ile 44 hafta, günü 0 ile 6 arasında olmalıdır!");
    if (!b.hafta && b.gun != 0)
        return tr("Doğum haftasını girmeden günü giremezsiniz!");
    // Each parent's height is checked only when it is present.
    for (const auto &boy : {b.anneBoyu, b.babaBoyu})
        if (boy && (*boy < 100 || *boy > 230))
            return tr("Anne ve baba boyu santimetre olarak 100 ile 230 arasında olmalıdır!");
    return {};
}

} // namespace pedivo::growth
