#include "data/satirokuyucu.h"

#include "data/lehce.h"
#include "data/tarihdegeri.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace pedivo::data {

namespace {

// Two or four digits at `bas` of a stored text; -1 when one is not a digit.
int sayi(const QByteArray &t, int bas, int uzunluk)
{
    int n = 0;
    for (int i = bas; i < bas + uzunluk; ++i) {
        const char c = t.at(i);
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The stored form "YYYY-MM-DD HH:MM:SS" read by position.
bool kaliptaMi(const QByteArray &t)
{
    return t.size() == 19 && t.at(4) == '-' && t.at(7) == '-' && t.at(10) == ' ' &&
           t.at(13) == ':' && t.at(16) == ':';
}

} // namespace

SatirOkuyucu::SatirOkuyucu(const QSqlDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
{
    if (Lehce::motor(db) != Motor::SQLite) {
        m_sorgu = std::make_unique<Sorgu>(db, sql);
        return;
    }
    const QVariant h = db.driver()->handle();
    sqlite3 *baglanti = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
                            ? *static_cast<sqlite3 *const *>(h.constData())
                            : nullptr;
    if (!baglanti)
        throw VeriHatasi(QStringLiteral("hazırlık"), QStringLiteral("no SQLite handle"), sql);
    const QByteArray metin = sql.toUtf8();
    if (sqlite3_prepare_v2(baglanti, metin.constData(), int(metin.size()), &m_st, nullptr) !=
        SQLITE_OK) {
        const QString hata = QString::fromUtf8(sqlite3_errmsg(baglanti));
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw VeriHatasi(QStringLiteral("hazırlık"), hata, sql);
    }
}

SatirOkuyucu::~SatirOkuyucu()
{
    if (m_st)
        sqlite3_finalize(m_st);
}

SatirOkuyucu &SatirOkuyucu::bagla(const QString &yerTutucu, const QVariant &deger)
{
    m_degerler.append({yerTutucu, deger});
    if (m_sorgu) {
        m_sorgu->bagla(yerTutucu, deger);
        return *this;
    }
    const int i = sqlite3_bind_parameter_index(m_st, yerTutucu.toUtf8().constData());
    if (i == 0)
        return *this;
    if (deger.isNull() || !deger.isValid()) {
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    switch (deger.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_st, i, deger.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_st, i, deger.toDouble());
        break;
    default: {
        const QByteArray t = deger.toString().toUtf8();
        sqlite3_bind_text(m_st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
    return *this;
}

SatirOkuyucu &SatirOkuyucu::calistir(const QString &yer)
{
    m_yer = yer;
    if (m_sorgu) {
        m_sorgu->calistir(yer);
        return *this;
    }
    sorguyuKaydet({m_sql, m_degerler});
    return *this;
}

bool SatirOkuyucu::sonraki()
{
    if (m_sorgu)
        return m_sorgu->sonraki();
    const int r = sqlite3_step(m_st);
    if (r == SQLITE_ROW)
        return true;
    if (r != SQLITE_DONE)
        throw VeriHatasi(m_yer, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st))), m_sql);
    return false;
}

QVariant SatirOkuyucu::deger(int i) const
{
    if (m_sorgu)
        return m_sorgu->deger(i);
    const Ham h = *ham(i);
    return degerOlarak(h.tur, h.bayt, h.tamsayi, h.ondalik);
}

std::optional<SatirOkuyucu::Ham> SatirOkuyucu::ham(int i) const
{
    if (m_sorgu)
        return std::nullopt;
    Ham h;
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER:
        h.tur = HamTur::Tamsayi;
        h.tamsayi = sqlite3_column_int64(m_st, i);
        break;
    case SQLITE_FLOAT:
        h.tur = HamTur::Ondalik;
        h.ondalik = sqlite3_column_double(m_st, i);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB: {
        h.tur = HamTur::Ikili;
        const void *b = sqlite3_column_blob(m_st, i);
        h.bayt =
            QByteArrayView(static_cast<const char *>(b), b ? sqlite3_column_bytes(m_st, i) : 0);
        break;
    }
    default: {
        h.tur = HamTur::Metin;
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
        h.bayt = QByteArrayView(t, t ? sqlite3_column_bytes(m_st, i) : 0);
    }
    }
    return h;
}

QVariant SatirOkuyucu::degerOlarak(HamTur tur, QByteArrayView bayt, qint64 tamsayi, double ondalik)
{
    switch (tur) {
    case HamTur::Tamsayi:
        return qlonglong(tamsayi);
    case HamTur::Ondalik:
        return ondalik;
    case HamTur::Bos:
        return QVariant(QMetaType::fromType<QString>());
    case HamTur::Ikili:
        return bayt.toByteArray();
    case HamTur::Metin:
        break;
    }
    return QString::fromUtf8(bayt);
}

bool SatirOkuyucu::bos(int i) const
{
    if (m_sorgu)
        return m_sorgu->deger(i).isNull();
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

QString SatirOkuyucu::metin(int i) const
{
    if (m_sorgu) {
        const QVariant v = m_sorgu->deger(i);
        return v.isNull() ? QString() : v.toString();
    }
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, i)) : QString();
}

std::optional<int> SatirOkuyucu::tamsayi(int i) const
{
    if (bos(i))
        return std::nullopt;
    if (m_sorgu)
        return m_sorgu->deger(i).toInt();
    return sqlite3_column_int(m_st, i);
}

std::optional<double> SatirOkuyucu::ondalik(int i) const
{
    if (bos(i))
        return std::nullopt;
    if (m_sorgu)
        return m_sorgu->deger(i).toDouble();
    return sqlite3_column_double(m_st, i);
}

QByteArray SatirOkuyucu::metinBaytlari(int i) const
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return t ? QByteArray::fromRawData(t, sqlite3_column_bytes(m_st, i)) : QByteArray();
}

QDate SatirOkuyucu::gun(int i) const
{
    if (m_sorgu)
        return tarihdegeri::gunOku(m_sorgu->deger(i));
    const QByteArray t = metinBaytlari(i);
    if (kaliptaMi(t))
        return QDate(sayi(t, 0, 4), sayi(t, 5, 2), sayi(t, 8, 2));
    return t.isEmpty() ? QDate() : anOku(i).date();
}

QTime SatirOkuyucu::saat(int i) const
{
    if (m_sorgu)
        return tarihdegeri::saatOku(m_sorgu->deger(i));
    const QByteArray t = metinBaytlari(i);
    if (kaliptaMi(t))
        return QTime(sayi(t, 11, 2), sayi(t, 14, 2), sayi(t, 17, 2));
    return t.isEmpty() ? QTime() : anOku(i).time();
}

QDateTime SatirOkuyucu::an(int i) const
{
    if (m_sorgu)
        return tarihdegeri::oku(m_sorgu->deger(i));
    return anOku(i);
}

QDateTime SatirOkuyucu::anOku(int i) const
{
    const QByteArray t = metinBaytlari(i);
    if (t.isEmpty())
        return {};
    // A local date and time looks the time zone up; each distinct text is looked up once.
    auto it = m_anlar.constFind(t);
    if (it != m_anlar.constEnd())
        return *it;
    // The stored form is read by position, without a text in between.
    QDateTime an;
    if (kaliptaMi(t)) {
        const QDate gun(sayi(t, 0, 4), sayi(t, 5, 2), sayi(t, 8, 2));
        const QTime saat(sayi(t, 11, 2), sayi(t, 14, 2), sayi(t, 17, 2));
        if (gun.isValid() && saat.isValid())
            an = QDateTime(gun, saat);
    }
    if (!an.isValid())
        an = tarihdegeri::oku(QString::fromUtf8(t));
    return *m_anlar.insert(QByteArray(t.constData(), t.size()), an);
}

} // namespace pedivo::data
