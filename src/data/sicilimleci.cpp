/*
 * Moves the current-patient cursor through the register by asking the engine for one neighbouring
 * hid (the min or max above or below the current one) and then reading just that row. Each move
 * goes through tasi, which runs the one-value query, and then yukle, which reads the row,
 * lower-cases its column names, drops the cached Hasta and emits konumDegisti. A move that finds
 * nothing leaves every member as it was. hasta() builds the Hasta from the stored record lazily
 * and keeps it until the next yukle or bosalt.
 */
#include "data/sicilimleci.h"

#include "common/metin.h"
#include "data/sorgu.h"

#include <QSqlField>

namespace pedivo::data {

namespace {
const QString kYer = QStringLiteral("hasta sicili");
}

SicilImleci::SicilImleci(QSqlDatabase db, QObject *parent) : QObject(parent), m_db(std::move(db)) {}

bool SicilImleci::yukle(int hid)
{
    Sorgu s(m_db, QStringLiteral("SELECT * FROM hastasicil WHERE hid = :hid"));
    s.bagla(QStringLiteral(":hid"), hid).calistir(kYer);
    if (!s.sonraki())
        return false;
    // Column names in lower case, whichever engine answered.
    const QSqlRecord r = s.kayit();
    QSqlRecord k;
    for (int i = 0; i < r.count(); ++i) {
        QSqlField f = r.field(i);
        f.setName(f.name().toLower());
        k.append(f);
    }
    // The record is replaced and the cached patient dropped before the signal is sent, so slots
    // that call deger() or hasta() already see the new row.
    m_kayit = k;
    m_hasta.reset();
    m_hid = hid;
    emit konumDegisti(m_hid);
    return true;
}

const Hasta &SicilImleci::hasta() const
{
    if (!m_hasta)
        m_hasta = Hasta::kayittan(m_kayit);
    return *m_hasta;
}

void SicilImleci::bosalt()
{
    // Only a cursor that held a row signals, so emptying an empty cursor emits nothing.
    const bool degisti = m_hid >= 0;
    m_hid = -1;
    m_kayit = QSqlRecord();
    m_hasta.reset();
    if (degisti)
        emit konumDegisti(-1);
}

bool SicilImleci::tasi(const QString &sql, const QVariant &deger)
{
    Sorgu s(m_db, sql);
    if (deger.isValid())
        s.bagla(QStringLiteral(":d"), deger);
    const QVariant hid = s.tekDeger(kYer);
    // An aggregate over no rows (an empty register, or no hid past the current one) still yields
    // one row holding NULL; both that and no row at all count as no move, so the cursor stays put.
    if (!hid.isValid() || hid.isNull())
        return false;
    return yukle(hid.toInt());
}

bool SicilImleci::ilk()
{
    return tasi(QStringLiteral("SELECT min(hid) FROM hastasicil"), {});
}

bool SicilImleci::son()
{
    return tasi(QStringLiteral("SELECT max(hid) FROM hastasicil"), {});
}

bool SicilImleci::sonraki()
{
    // An empty cursor has no hid to step from, so next starts at the first row and previous at the
    // last.
    if (bos())
        return ilk();
    return tasi(QStringLiteral("SELECT min(hid) FROM hastasicil WHERE hid > :d"), m_hid);
}

bool SicilImleci::onceki()
{
    if (bos())
        return son();
    return tasi(QStringLiteral("SELECT max(hid) FROM hastasicil WHERE hid < :d"), m_hid);
}

bool SicilImleci::git(int hid)
{
    return yukle(hid);
}

bool SicilImleci::bul(const QString &hastaKodu)
{
    const std::optional<int> hid = HastaDeposu::okumaIcin(m_db).kodlaKayitNo(hastaKodu);
    // An unknown number, or a row deleted between the lookup and the read, both give false.
    return hid && yukle(*hid);
}

bool SicilImleci::onekleBul(const QString &onek)
{
    const QString aranan = common::trKucuk(onek);
    // Turkish case folding is ours, not the engine's; only the two needed columns are read.
    Sorgu s(m_db, QStringLiteral("SELECT hid, hasta_kodu FROM hastasicil ORDER BY hid"));
    s.calistir(kYer);
    // Reads the two columns of the whole register in hid order and stops at the first match; with
    // no match every row is read.
    while (s.sonraki()) {
        if (common::trKucuk(s.deger(1).toString()).startsWith(aranan))
            return yukle(s.deger(0).toInt());
    }
    return false;
}

std::optional<int> SicilImleci::adSoyadlaBul(const QSqlDatabase &db, const QString &adi,
                                             const QString &soyadi)
{
    // The prefix length is capped at three letters: for adi "Ay" substr(adi, 1, 2) is compared
    // with the bound spellings, for "Ayşe" substr(adi, 1, 3).
    constexpr int kHarf = 3;
    const QStringList adlar = common::trOnekYazilislari(adi, kHarf);
    const QStringList soyadlar = common::trOnekYazilislari(soyadi, kHarf);
    QStringList adYer, soyadYer;
    for (int i = 0; i < adlar.size(); ++i)
        adYer << QStringLiteral(":a%1").arg(i);
    for (int i = 0; i < soyadlar.size(); ++i)
        soyadYer << QStringLiteral(":s%1").arg(i);
    // Only placeholders and our own numbers go into the text; the names are bound.
    Sorgu s(db, QStringLiteral("SELECT hid, adi, soyadi FROM hastasicil WHERE "
                               "substr(adi, 1, %1) IN (%2) AND substr(soyadi, 1, %3) "
                               "IN (%4) ORDER BY hid")
                    .arg(qMin(kHarf, int(adi.size())))
                    .arg(adYer.join(QStringLiteral(", ")))
                    .arg(qMin(kHarf, int(soyadi.size())))
                    .arg(soyadYer.join(QStringLiteral(", "))));
    for (int i = 0; i < adlar.size(); ++i)
        s.bagla(adYer.at(i), adlar.at(i));
    for (int i = 0; i < soyadlar.size(); ++i)
        s.bagla(soyadYer.at(i), soyadlar.at(i));
    s.calistir(kYer);
    // The engine matched only the first letters; folding both sides here checks the whole typed
    // prefixes, and the first row in hid order that passes both is returned.
    const QString aranAd = common::trKatla(adi);
    const QString aranSoyad = common::trKatla(soyadi);
    while (s.sonraki())
        if (common::trKatla(s.deger(1).toString()).startsWith(aranAd) &&
            common::trKatla(s.deger(2).toString()).startsWith(aranSoyad))
            return s.deger(0).toInt();
    return std::nullopt;
}

void SicilImleci::yenile()
{
    if (bos()) {
        ilk();
        return;
    }
    // A failed yukle leaves m_hid unchanged, so the old hid is kept for the fallbacks: the same
    // row, then the next higher hid, then the next lower, and only an empty register empties the
    // cursor.
    const int eski = m_hid;
    if (yukle(eski))
        return;
    if (tasi(QStringLiteral("SELECT min(hid) FROM hastasicil WHERE hid > :d"), eski))
        return;
    if (tasi(QStringLiteral("SELECT max(hid) FROM hastasicil WHERE hid < :d"), eski))
        return;
    bosalt();
}

} // namespace pedivo::data
