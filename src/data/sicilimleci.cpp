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
    m_kayit = k;
    m_hid = hid;
    emit konumDegisti(m_hid);
    return true;
}

void SicilImleci::bosalt()
{
    const bool degisti = m_hid >= 0;
    m_hid = -1;
    m_kayit = QSqlRecord();
    if (degisti)
        emit konumDegisti(-1);
}

bool SicilImleci::tasi(const QString &sql, const QVariant &deger)
{
    Sorgu s(m_db, sql);
    if (deger.isValid())
        s.bagla(QStringLiteral(":d"), deger);
    const QVariant hid = s.tekDeger(kYer);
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
    return tasi(QStringLiteral("SELECT min(hid) FROM hastasicil WHERE hasta_kodu = :d"), hastaKodu);
}

bool SicilImleci::onekleBul(const QString &onek)
{
    const QString aranan = common::trKucuk(onek);
    // Turkish case folding is ours, not the engine's; only the two needed columns are read.
    Sorgu s(m_db, QStringLiteral("SELECT hid, hasta_kodu FROM hastasicil ORDER BY hid"));
    s.calistir(kYer);
    while (s.sonraki()) {
        if (common::trKucuk(s.deger(1).toString()).startsWith(aranan))
            return yukle(s.deger(0).toInt());
    }
    return false;
}

void SicilImleci::yenile()
{
    if (bos()) {
        ilk();
        return;
    }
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
