/*
 * Presents a table's rows to Qt views a page at a time, reading only the pages a view asks for.
 * ac() either just counts the rows (paged mode, where each page continues the list's order from
 * the last row of the page before, or is reached by offset) or reads every key in order at once
 * and later fetches each page's columns by those keys. Pages live in a cache of at most twelve,
 * dropped least recently used first, and hold their cells in Hucreler, either as QVariants or as
 * raw engine values in one byte buffer. satirBul() and sonrakiBul() locate rows by counting and
 * keyed lookups without reading the pages between.
 */
#include "patients/sayfalimodel.h"

#include "common/metin.h"
#include "common/tarih.h"
#include "data/lehce.h"
#include "data/satirokuyucu.h"
#include "data/satirsayaci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QtDebug>

#include <cstring>

namespace pedivo::patients {

namespace {
// At most this many pages stay read; sayfaOku drops the least recently used beyond it.
constexpr int kTutulanSayfa = 12;
const QString kYer = QStringLiteral("liste");

// The one number a count statement gives, through the row reader (one round trip on a server).
qint64 sayiOku(const QSqlDatabase &db, const QString &sql, const QVariantMap &degerler)
{
    data::SatirOkuyucu s(db, sql);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.calistir(kYer);
    // A statement that yields no row counts as 0.
    return s.sonraki() ? s.deger(0).toLongLong() : 0;
}
} // namespace

// Appends one row read by `r`, its cells being the reader's columns from `ilkSutun` on; with raw
// storage each cell's bytes go to the end of the shared buffer and the cell keeps their offset and
// length.
void SayfaliModel::Hucreler::ekle(const data::SatirOkuyucu &r, int ilkSutun)
{
    if (m_silinmis.isEmpty()) {
        // A page is a hundred rows: room for them at once.
        m_silinmis.reserve(kSayfaBoyu);
        if (!m_degerlerle) {
            m_hucreler.reserve(qsizetype(kSayfaBoyu) * m_sutun);
            m_bayt.reserve(qsizetype(kSayfaBoyu) * m_sutun * 12);
        }
    }
    m_silinmis.append(false);
    for (int j = 0; j < m_sutun; ++j) {
        if (m_degerlerle) {
            m_degerler.append(r.deger(ilkSutun + j));
            continue;
        }
        const data::SatirOkuyucu::Ham h = *r.ham(ilkSutun + j);
        // The offset is taken before the bytes are appended, so it points where they will start;
        // offsets and lengths are held as 32-bit numbers.
        Hucre c{h.tamsayi, quint32(m_bayt.size()), quint32(h.bayt.size()), h.tur, h.sunucu};
        // A decimal's bits are stored in the integer field, so a cell has one number field
        // whatever its kind; deger() copies them back the same way.
        if (h.tur == data::SatirOkuyucu::HamTur::Ondalik)
            std::memcpy(&c.sayi, &h.ondalik, sizeof(double));
        if (!h.bayt.isEmpty()) {
            m_bayt.resize(m_bayt.size() + h.bayt.size());
            std::memcpy(m_bayt.data() + c.bas, h.bayt.data(), size_t(h.bayt.size()));
        }
        m_hucreler.append(c);
    }
}

// Copies row `satir` of `kaynak` as this one's next row, deleted flag included; raw cells get
// their bytes copied into this buffer and their offset moved to where they now start, since the
// old offsets point into the source's buffer.
void SayfaliModel::Hucreler::ekle(const Hucreler &kaynak, int satir)
{
    m_silinmis.append(kaynak.m_silinmis.at(satir));
    const qsizetype ilk = qsizetype(satir) * m_sutun;
    if (m_degerlerle) {
        m_degerler.append(kaynak.m_degerler.mid(ilk, m_sutun));
        return;
    }
    for (qsizetype j = ilk; j < ilk + m_sutun; ++j) {
        Hucre c = kaynak.m_hucreler.at(j);
        const quint32 bas = c.bas;
        c.bas = quint32(m_bayt.size());
        m_bayt.append(kaynak.m_bayt.constData() + bas, c.uzunluk);
        m_hucreler.append(c);
    }
}

// Display text of one cell under a column format.
QString SayfaliModel::Hucreler::gosterim(int satir, int sutun, Bicim bicim) const
{
    if (!m_degerlerle) {
        // Straight from the engine's bytes, without a QVariant in between: what bicimle()
        // makes of the same value.
        using T = data::SatirOkuyucu::HamTur;
        using S = data::SatirOkuyucu::SunucuTur;
        const Hucre &c = m_hucreler.at(qsizetype(satir) * m_sutun + sutun);
        switch (c.tur) {
        case T::Bos:
            return {};
        // Integers under a date, time or date-time format also go to bicimle().
        case T::Tamsayi:
            // A server's truth value is written as a word.
            if (bicim == Bicim::Metin && c.sunucu != S::Mantiksal)
                return QString::number(c.sayi);
            break;
        case T::Metin: {
            // The engine's text of a date or time is shown as one in the stored form; a
            // server's other kinds (a date alone, a time) are read as the driver reads them.
            const bool metin = c.sunucu == S::Yok || c.sunucu == S::Metin;
            const QByteArrayView t(m_bayt.constData() + c.bas, c.uzunluk);
            if (bicim == Bicim::Metin) {
                if (metin)
                    return QString::fromUtf8(t);
                break;
            }
            if (!metin && c.sunucu != S::An)
                break;
            // The stored date-time form must give both a valid day and a valid time; any text that
            // does not is left to bicimle().
            const auto p = data::tarihdegeri::kaliptan(t);
            if (!p || !p->gun.isValid() || !p->saat.isValid())
                break;
            if (bicim == Bicim::Tarih)
                return common::tarihMetni(p->gun);
            if (bicim == Bicim::Saat)
                return common::saatMetni(p->saat);
            return common::tarihSaatMetni(QDateTime(p->gun, p->saat));
        }
        // Decimals and binary values are formatted only through the QVariant path.
        case T::Ondalik:
        case T::Ikili:
            break;
        }
    }
    // Every cell of variant storage, and every raw cell not returned above, is formatted by
    // bicimle().
    return bicimle(deger(satir, sutun), bicim);
}

// Adds a placeholder row for a key whose record was not returned, keeping later rows at their
// positions; satir() reports it as absent.
void SayfaliModel::Hucreler::silinmisEkle()
{
    m_silinmis.append(true);
    // The row keeps its place, with empty cells.
    if (m_degerlerle)
        m_degerler.append(QVector<QVariant>(m_sutun));
    else
        m_hucreler.append(QVector<Hucre>(m_sutun, Hucre{}));
}

// Rebuilds the reader's raw value from the stored cell and converts it with the reader's own
// conversion.
QVariant SayfaliModel::Hucreler::deger(int satir, int sutun) const
{
    const qsizetype i = qsizetype(satir) * m_sutun + sutun;
    if (m_degerlerle)
        return m_degerler.at(i);
    const Hucre &c = m_hucreler.at(i);
    data::SatirOkuyucu::Ham h{c.tur, c.sunucu,
                              QByteArrayView(m_bayt.constData() + c.bas, c.uzunluk), c.sayi, 0};
    // Undoes the bit copy made in ekle(): for a decimal the integer field carries the double's
    // bits.
    std::memcpy(&h.ondalik, &c.sayi, sizeof(double));
    return data::SatirOkuyucu::degerOlarak(h);
}

SayfaliModel::SayfaliModel(QSqlDatabase db, QString tablo, QString anahtar, QList<Sutun> sutunlar,
                           QObject *parent)
    : QAbstractTableModel(parent), m_db(std::move(db)), m_tablo(std::move(tablo)),
      m_anahtar(std::move(anahtar)), m_sutunlar(std::move(sutunlar))
{
}

// Opens the list for `sorgu` and resets the views; a failing statement throws before the reset,
// leaving the model as it was.
void SayfaliModel::ac(const ListeSorgusu &sorgu)
{
    QVector<int> anahtarlar;
    int sayi = 0;
    if (sorgu.sayfali) {
        // say() reads the condition from the model's own query.
        const ListeSorgusu onceki = std::exchange(m_sorgu, sorgu);
        // On failure the previous query is put back, so a model that stays open keeps counting and
        // paging with its old condition.
        try {
            sayi = int(acilisSayisi());
        } catch (...) {
            m_sorgu = onceki;
            throw;
        }
    } else {
        // Non-paged mode reads every key in list order now; pages later fetch their columns by
        // these keys.
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_anahtar, m_tablo);
        if (!sorgu.kosul.isEmpty())
            sql += QStringLiteral(" WHERE ") + sorgu.kosul;
        if (!sorgu.siralama.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + sorgu.siralama;
        data::SatirOkuyucu s(m_db, sql);
        for (auto it = sorgu.degerler.cbegin(); it != sorgu.degerler.cend(); ++it)
            s.bagla(it.key(), it.value());
        s.calistir(kYer);
        while (s.sonraki())
            anahtarlar.append(s.tamsayi(0).value_or(0));
        sayi = int(anahtarlar.size());
    }

    // All cached pages, positions and the page shortcut are dropped, as they belong to the old
    // query.
    beginResetModel();
    m_sorgu = sorgu;
    m_acik = true;
    m_sayi = sayi;
    m_anahtarlar = std::move(anahtarlar);
    m_konumlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    m_sonSayfa = nullptr;
    endResetModel();
}

void SayfaliModel::yenile()
{
    if (m_acik)
        ac(m_sorgu);
}

// Closes with no rows and no cache; anahtar() and satir() then report nothing, as every row is out
// of range.
void SayfaliModel::kapat()
{
    beginResetModel();
    m_acik = false;
    m_sayi = 0;
    m_anahtarlar.clear();
    m_konumlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    m_sonSayfa = nullptr;
    endResetModel();
}

// Key of a view row, reading its page when needed; -1 outside the list or past the rows a page
// actually got.
int SayfaliModel::anahtar(int satir) const
{
    if (satir < 0 || satir >= m_sayi)
        return -1;
    if (!m_sorgu.sayfali)
        return m_anahtarlar.at(satir);
    const Sayfa *s = sayfa(satir / kSayfaBoyu);
    const int i = satir % kSayfaBoyu;
    return i < s->anahtarlar.size() ? s->anahtarlar.at(i) : -1;
}

// Counts the list's rows that also meet `kosullar`, all joined with AND; `degerler` are added to
// the query's values, replacing any of the same name.
qint64 SayfaliModel::say(const QStringList &kosullar, const QVariantMap &degerler) const
{
    QStringList l;
    if (!m_sorgu.kosul.isEmpty())
        l << QLatin1Char('(') + m_sorgu.kosul + QLatin1Char(')');
    l << kosullar;
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(m_tablo);
    if (!l.isEmpty())
        sql += QStringLiteral(" WHERE ") + l.join(QStringLiteral(" AND "));
    QVariantMap hepsi = m_sorgu.degerler;
    hepsi.insert(degerler);
    return sayiOku(m_db, sql, hepsi);
}

// Returns the inner statement when the condition has the shape described below, so its keys can be
// counted directly, else nullopt; for `hid IN (SELECT hid FROM hastasicil WHERE adi = :a UNION
// SELECT hid FROM hastasicil WHERE soyadi = :a)` it returns the text between the outer
// parentheses.
std::optional<QString> SayfaliModel::anahtarKumesi() const
{
    // "<key> IN (<statement>)", the statement a lookup on this table alone or a UNION of
    // such lookups: each yields keys of this table's rows, each key once.
    const QString &k = m_sorgu.kosul;
    const QString bas = m_anahtar + QStringLiteral(" IN (");
    if (!k.startsWith(bas) || !k.endsWith(QLatin1Char(')')))
        return std::nullopt;
    const QString ic = k.mid(bas.size(), k.size() - bas.size() - 1);
    const QString arama = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(m_anahtar, m_tablo);
    // A part with a parenthesis may hide a subquery or a join; "UNION ALL" leaves a part
    // starting with "ALL", which is not a lookup either.
    for (const QString &parca : ic.split(QStringLiteral(" UNION ")))
        if (!parca.startsWith(arama) || parca.contains(QLatin1Char('(')) ||
            parca.contains(QLatin1Char(')')))
            return std::nullopt;
    return ic;
}

// The row count ac() uses for a paged list.
qint64 SayfaliModel::acilisSayisi() const
{
    // The whole table: the number the engine keeps, where it keeps one.
    if (m_sorgu.kosul.isEmpty()) {
        if (const auto n = data::SatirSayaci::sayi(m_db, m_tablo))
            return *n;
        return say({}, {});
    }
    // Rows named by lookups: the keys the lookups give are counted, without seeking each row.
    if (const auto kume = anahtarKumesi())
        return sayiOku(m_db, QStringLiteral("SELECT count(*) FROM (%1) AS k").arg(*kume),
                       m_sorgu.degerler);
    return say({}, {});
}

// Position of the row with key `anahtar` in the list; -1 when it is not in it.
int SayfaliModel::satirBul(int anahtar) const
{
    if (!m_sorgu.sayfali) {
        // Non-paged mode builds the key-to-position map on first use; ac() and kapat() clear it.
        if (m_konumlar.isEmpty() && !m_anahtarlar.isEmpty()) {
            m_konumlar.reserve(m_anahtarlar.size());
            for (int i = 0; i < m_anahtarlar.size(); ++i)
                m_konumlar.insert(m_anahtarlar.at(i), i);
        }
        return m_konumlar.value(anahtar, -1);
    }
    if (!m_acik)
        return -1;
    // A row of a page read already.
    for (auto it = m_sayfalar.cbegin(); it != m_sayfalar.cend(); ++it)
        if (const int i = int(it->anahtarlar.indexOf(anahtar)); i >= 0)
            return it.key() * kSayfaBoyu + i;
    // Otherwise the rows before it are counted, each part on an index.
    const QString &c = m_sorgu.siraSutunu;
    // The row's own order value is fetched first, which also checks that it passes the list's
    // condition; no row means -1.
    const QString k = QStringLiteral("%1 = :bul_k").arg(m_anahtar);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.isEmpty() ? m_anahtar : c, m_tablo, k);
    if (!m_sorgu.kosul.isEmpty())
        sql += QStringLiteral(" AND (") + m_sorgu.kosul + QLatin1Char(')');
    data::Sorgu s(m_db, sql);
    for (auto it = m_sorgu.degerler.cbegin(); it != m_sorgu.degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.bagla(QStringLiteral(":bul_k"), anahtar).calistir(kYer);
    if (!s.sonraki())
        return -1;
    const QVariant v = s.deger(0);
    // The statement is finished before the counting queries run on the same connection.
    s.ham().finish();
    const QVariantMap k1{{QStringLiteral(":bul_k"), anahtar}};
    const QVariantMap d{{QStringLiteral(":bul_k"), anahtar}, {QStringLiteral(":bul_v"), v}};
    const QString onceki = QStringLiteral("%1 < :bul_k").arg(m_anahtar);
    // Without an order column the list is in key order, so the position is the number of listed
    // keys below this one.
    if (c.isEmpty())
        return int(say({onceki}, k1));
    qint64 n = 0;
    // The counts follow tamSiralama(): in an ascending list with 3 empty values, 10 values below
    // `v` and 2 equal values with smaller keys, the row stands at position 15.
    if (v.isNull()) {
        // Empty values stand first ascending, last descending.
        if (m_sorgu.azalan)
            n += say({c + QStringLiteral(" IS NOT NULL")}, {});
        n += say({c + QStringLiteral(" IS NULL"), onceki}, k1);
    } else {
        if (!m_sorgu.azalan)
            n += say({c + QStringLiteral(" IS NULL")}, {});
        n += say({c + (m_sorgu.azalan ? QStringLiteral(" > :bul_v") : QStringLiteral(" < :bul_v"))},
                 {{QStringLiteral(":bul_v"), v}});
        n += say({c + QStringLiteral(" = :bul_v"), onceki}, d);
    }
    return int(n);
}

// Row of the first listed record meeting `kosul` after row `satir`, wrapping to the top and so
// reaching `satir` itself last; -1 when none matches or the list is closed or empty.
int SayfaliModel::sonrakiBul(const QString &kosul, const QVariantMap &degerler, int satir) const
{
    if (!m_acik || m_sayi == 0)
        return -1;
    if (m_sorgu.sayfali) {
        // In paged mode the boundary is the selected row's key and order value; a `satir` outside
        // the list, or past its page's rows, searches from the top.
        std::optional<Sinir> sinir;
        if (satir >= 0 && satir < m_sayi) {
            const Sayfa *s = sayfa(satir / kSayfaBoyu);
            const int i = satir % kSayfaBoyu;
            if (i < s->anahtarlar.size())
                sinir = Sinir{s->anahtarlar.at(i), s->siraDegerleri.at(i)};
        }
        // One matching row after the boundary in list order; with none, the search is repeated
        // from the top.
        Sayfa bulunan = sirayla(sinir, 1, kosul, degerler, false);
        if (bulunan.anahtarlar.isEmpty() && sinir)
            bulunan = sirayla(std::nullopt, 1, kosul, degerler, false);
        // satirBul() turns the found key into a position, from a cached page or by counting.
        return bulunan.anahtarlar.isEmpty() ? -1 : satirBul(bulunan.anahtarlar.first());
    }
    // Non-paged mode fetches every matching listed key and picks, by position, the nearest after
    // `satir`, else the first at or before it.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (%3)").arg(m_anahtar, m_tablo, kosul);
    if (!m_sorgu.kosul.isEmpty())
        sql += QStringLiteral(" AND (") + m_sorgu.kosul + QLatin1Char(')');
    data::Sorgu s(m_db, sql);
    for (auto it = m_sorgu.degerler.cbegin(); it != m_sorgu.degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.calistir(kYer);
    int sonraki = -1, bastan = -1;
    while (s.sonraki()) {
        const int r = satirBul(s.deger(0).toInt());
        if (r < 0)
            continue; // added after the list was read
        if (r > satir) {
            if (sonraki < 0 || r < sonraki)
                sonraki = r;
        } else if (bastan < 0 || r < bastan) {
            bastan = r;
        }
    }
    return sonraki >= 0 ? sonraki : bastan;
}

// Select list of the paged reads: key first, then the order column (the key again when there is
// none), then the grid's columns, so cells start at index 2.
QString SayfaliModel::secim(bool sutunlarla) const
{
    QStringList alanlar{m_anahtar};
    alanlar << (m_sorgu.siraSutunu.isEmpty() ? m_anahtar : m_sorgu.siraSutunu);
    if (sutunlarla)
        for (const Sutun &s : m_sutunlar)
            alanlar << s.alan;
    return alanlar.join(QStringLiteral(", "));
}

// The list's complete order as one ORDER BY, for reads by offset; it gives the same sequence as
// sirayla()'s parts read one after another.
QString SayfaliModel::tamSiralama() const
{
    const QString &c = m_sorgu.siraSutunu;
    if (c.isEmpty())
        return m_anahtar + QStringLiteral(" ASC");
    return m_sorgu.azalan ? QStringLiteral("%1 DESC NULLS LAST, %2 ASC").arg(c, m_anahtar)
                          : QStringLiteral("%1 ASC NULLS FIRST, %2 ASC").arg(c, m_anahtar);
}

// Reads up to `adet` rows of the list in its order, starting after `sinir` (from the top when
// absent) and restricted also by `ekKosul`; with `sutunlarla` the cells are read too, otherwise
// only keys and order values.
SayfaliModel::Sayfa SayfaliModel::sirayla(const std::optional<Sinir> &sinir, int adet,
                                          const QString &ekKosul, const QVariantMap &ekDegerler,
                                          bool sutunlarla) const
{
    // The list's order in parts that each read on one index: with an order column, the rows
    // without a value and those with one; within each part, from the row after `sinir`.
    struct Parca {
        QString kosul;
        QString siralama;
        bool bos; // the rows without a value
    };
    const QString &c = m_sorgu.siraSutunu;
    QList<Parca> parcalar;
    if (c.isEmpty()) {
        parcalar << Parca{QString(), m_anahtar + QStringLiteral(" ASC"), false};
    } else {
        const Parca bos{c + QStringLiteral(" IS NULL"), m_anahtar + QStringLiteral(" ASC"), true};
        const Parca dolu{
            c + QStringLiteral(" IS NOT NULL"),
            QStringLiteral("%1 %2, %3 ASC")
                .arg(c, m_sorgu.azalan ? QStringLiteral("DESC") : QStringLiteral("ASC"), m_anahtar),
            false};
        // Ascending lists put empty values first, descending lists last, as tamSiralama() does.
        parcalar = m_sorgu.azalan ? QList<Parca>{dolu, bos} : QList<Parca>{bos, dolu};
    }
    Sayfa sonuc = bosSayfa();
    bool sinirdan = sinir.has_value();
    for (const Parca &p : parcalar) {
        // Later parts fill only what earlier ones left, each with a LIMIT of the remaining count.
        if (sonuc.anahtarlar.size() >= adet)
            break;
        QStringList kosullar;
        QVariantMap degerler = m_sorgu.degerler;
        if (!m_sorgu.kosul.isEmpty())
            kosullar << QLatin1Char('(') + m_sorgu.kosul + QLatin1Char(')');
        if (!p.kosul.isEmpty())
            kosullar << p.kosul;
        if (!ekKosul.isEmpty()) {
            kosullar << QLatin1Char('(') + ekKosul + QLatin1Char(')');
            degerler.insert(ekDegerler);
        }
        if (sinirdan) {
            // The part the boundary row stands in: the rows after it; the parts before it are
            // passed over.
            const bool sinirBos = !c.isEmpty() && sinir->deger.isNull();
            if (!c.isEmpty() && sinirBos != p.bos)
                continue;
            degerler.insert(QStringLiteral(":sinir_k"), sinir->anahtar);
            // Within the empty part, and without an order column, rows run in key order, so
            // "after" means a larger key.
            if (c.isEmpty() || sinirBos) {
                kosullar << QStringLiteral("%1 > :sinir_k").arg(m_anahtar);
            } else {
                // Within the valued part: rows past the boundary value in the list's direction, or
                // equal to it with a larger key; ascending with boundary value 7 and key 30 yields
                // value 7 with keys above 30, then values above 7.
                degerler.insert(QStringLiteral(":sinir_v"), sinir->deger);
                kosullar
                    << (m_sorgu.azalan
                            ? QStringLiteral("%1 <= :sinir_v AND (%1 < :sinir_v OR %2 > :sinir_k)")
                            : QStringLiteral("%1 >= :sinir_v AND (%1 > :sinir_v OR %2 > :sinir_k)"))
                           .arg(c, m_anahtar);
            }
            // Only the boundary's part is limited; later parts are read from their start.
            sinirdan = false;
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(secim(sutunlarla), m_tablo);
        if (!kosullar.isEmpty())
            sql += QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY %1 LIMIT %2")
                   .arg(p.siralama)
                   .arg(adet - sonuc.anahtarlar.size());
        data::SatirOkuyucu s(m_db, sql);
        for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
            s.bagla(it.key(), it.value());
        s.calistir(kYer);
        while (s.sonraki()) {
            // A NULL key is stored as -1.
            sonuc.anahtarlar << s.tamsayi(0).value_or(-1);
            sonuc.siraDegerleri << s.deger(1);
            if (sutunlarla) {
                sonuc.satirlar.ekle(s, 2);
            }
        }
    }
    return sonuc;
}

// Reads page `sayfa` with its cells; with 100-row pages and 250 rows, page 2 asks for 50 rows.
SayfaliModel::Sayfa SayfaliModel::sayfaliOku(int sayfa) const
{
    const int adet = qMin(kSayfaBoyu, m_sayi - sayfa * kSayfaBoyu);
    if (sayfa == 0)
        return sirayla(std::nullopt, adet, {}, {}, true);
    // From the last row of the page before, when it was read; else by position.
    if (auto onceki = m_sayfalar.constFind(sayfa - 1);
        onceki != m_sayfalar.constEnd() && !onceki->anahtarlar.isEmpty())
        return sirayla(Sinir{onceki->anahtarlar.last(), onceki->siraDegerleri.last()}, adet, {}, {},
                       true);
    // Without the page before, the rows are reached by offset in the full order.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(secim(true), m_tablo);
    if (!m_sorgu.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_sorgu.kosul;
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2 OFFSET %3")
               .arg(tamSiralama())
               .arg(adet)
               .arg(qint64(sayfa) * kSayfaBoyu);
    data::SatirOkuyucu s(m_db, sql);
    for (auto it = m_sorgu.degerler.cbegin(); it != m_sorgu.degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.calistir(kYer);
    Sayfa sonuc = bosSayfa();
    while (s.sonraki()) {
        sonuc.anahtarlar << s.tamsayi(0).value_or(-1);
        sonuc.siraDegerleri << s.deger(1);
        sonuc.satirlar.ekle(s, 2);
    }
    return sonuc;
}

// An empty page whose cells are raw when the reader gives raw values on this database, QVariants
// otherwise.
SayfaliModel::Sayfa SayfaliModel::bosSayfa() const
{
    return Sayfa{{}, {}, Hucreler(int(m_sutunlar.size()), !data::SatirOkuyucu::hamVerir(m_db))};
}

// Reads a page into the cache, evicting the least recently used beyond kTutulanSayfa.
void SayfaliModel::sayfaOku(int sayfa) const
{
    Sayfa okunan = bosSayfa();
    try {
        if (m_sorgu.sayfali) {
            okunan = sayfaliOku(sayfa);
        } else {
            // Non-paged: this page's keys are bound as :k0, :k1 and so on, and their rows are
            // fetched in one statement.
            const int ilk = sayfa * kSayfaBoyu;
            const int son = qMin(ilk + kSayfaBoyu, int(m_anahtarlar.size()));
            QStringList alanlar{m_anahtar};
            for (const Sutun &s : m_sutunlar)
                alanlar << s.alan;
            QStringList yerler;
            for (int i = ilk; i < son; ++i)
                yerler << QStringLiteral(":k%1").arg(i - ilk);
            data::SatirOkuyucu s(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                           .arg(alanlar.join(QStringLiteral(", ")), m_tablo,
                                                m_anahtar, yerler.join(QStringLiteral(", "))));
            for (int i = ilk; i < son; ++i)
                s.bagla(QStringLiteral(":k%1").arg(i - ilk), m_anahtarlar.at(i));
            s.calistir(kYer);
            // The rows come in the engine's order; they are put in the list's.
            Hucreler gelen = bosSayfa().satirlar;
            QHash<int, int> yerleri; // key → row of `gelen`
            while (s.sonraki()) {
                yerleri.insert(s.tamsayi(0).value_or(-1), gelen.size());
                gelen.ekle(s, 1);
            }
            for (int i = ilk; i < son; ++i) {
                okunan.anahtarlar << m_anahtarlar.at(i);
                // Non-paged pages keep no order values, as sirayla() is not used in this mode.
                okunan.siraDegerleri << QVariant();
                // A key the statement did not return keeps its position as a deleted row.
                if (const int r = yerleri.value(m_anahtarlar.at(i), -1); r >= 0)
                    okunan.satirlar.ekle(gelen, r);
                else
                    okunan.satirlar.silinmisEkle();
            }
        }
    } catch (const data::VeriHatasi &e) {
        // A grid cannot show a message while it paints; the rows stay empty.
        qWarning("%s", qPrintable(e.kullaniciMetni()));
    }
    // The page shortcut is dropped, as inserting and evicting may move or free the page it points
    // to; a failed read still stores its empty page, so its rows show empty until it is evicted or
    // the list reopened.
    m_sonSayfa = nullptr;
    m_sayfalar.insert(sayfa, std::move(okunan));
    m_sayfaSirasi.append(sayfa);
    // The page just added is last in the recency order, so the eviction does not take it.
    while (m_sayfaSirasi.size() > kTutulanSayfa)
        m_sayfalar.remove(m_sayfaSirasi.takeFirst());
}

// Cached page `sayfa`, read if needed; the pointer holds only until the next page read, which may
// evict or move it.
const SayfaliModel::Sayfa *SayfaliModel::sayfa(int sayfa) const
{
    // A view asks for the cells of one page one after another.
    if (m_sonSayfa && m_sonSayfaNo == sayfa)
        return m_sonSayfa;
    auto it = m_sayfalar.constFind(sayfa);
    if (it == m_sayfalar.constEnd()) {
        sayfaOku(sayfa);
        it = m_sayfalar.constFind(sayfa);
    } else if (m_sayfaSirasi.last() != sayfa) {
        m_sayfaSirasi.removeOne(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    m_sonSayfaNo = sayfa;
    m_sonSayfa = &*it;
    return m_sonSayfa;
}

// The page's cells and index for a view row; nullopt outside the list, past the rows the page got,
// or for a deleted row.
std::optional<std::pair<const SayfaliModel::Hucreler *, int>> SayfaliModel::satir(int satir) const
{
    if (satir < 0 || satir >= m_sayi)
        return std::nullopt;
    const Sayfa *s = sayfa(satir / kSayfaBoyu);
    const int i = satir % kSayfaBoyu;
    if (i >= s->satirlar.size() || s->satirlar.silinmis(i))
        return std::nullopt;
    return std::pair{&s->satirlar, i};
}

// Value of field `alan` in a row; an empty QVariant for a field that is not a grid column or for
// an absent row.
QVariant SayfaliModel::deger(int satir, const QString &alan) const
{
    for (int j = 0; j < m_sutunlar.size(); ++j) {
        if (m_sutunlar.at(j).alan == alan) {
            const auto s = this->satir(satir);
            return s ? s->first->deger(s->second, j) : QVariant();
        }
    }
    return {};
}

// Text for a value under a column format: empty for null or invalid values, dates and times
// through tarihdegeri and the common forms, doubles through genelSayi, anything else as the
// QVariant's text.
QString SayfaliModel::bicimle(const QVariant &deger, Bicim bicim)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    switch (bicim) {
    case Bicim::Tarih:
        return common::tarihMetni(data::tarihdegeri::gunOku(deger));
    case Bicim::Saat:
        return common::saatMetni(data::tarihdegeri::saatOku(deger));
    case Bicim::TarihSaat:
        return common::tarihSaatMetni(data::tarihdegeri::oku(deger));
    case Bicim::Metin:
        break;
    }
    if (deger.typeId() == QMetaType::Double)
        return common::genelSayi(deger.toDouble());
    return deger.toString();
}

int SayfaliModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sayi;
}

int SayfaliModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant SayfaliModel::data(const QModelIndex &index, int role) const
{
    // Display and tooltip get the same text; other roles get nothing.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto s = satir(index.row());
    if (!s)
        return {};
    return s->first->gosterim(s->second, index.column(), m_sutunlar.at(index.column()).bicim);
}

QVariant SayfaliModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_sutunlar.size())
        return m_sutunlar.at(section).baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Reads every row of `sutunlar` from `tablo` under `sorgu`'s condition and order, outside any
// model and without paging, handing each row to `satir`; reading stops when `satir` returns false,
// and `sayfali` and the order column of `sorgu` play no part.
void SayfaliModel::satirlariOku(const QSqlDatabase &db, const QString &tablo,
                                const QStringList &sutunlar, const ListeSorgusu &sorgu,
                                const QString &yer,
                                const std::function<bool(const QVariantList &)> &satir)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(sutunlar.join(QStringLiteral(", ")), tablo); // our own table name
    if (!sorgu.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + sorgu.kosul;
    if (!sorgu.siralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sorgu.siralama;
    data::Sorgu s(db, sql);
    for (auto it = sorgu.degerler.cbegin(); it != sorgu.degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.calistir(yer);
    QVariantList degerler;
    while (s.sonraki()) {
        // One list is reused for every row, so `satir` has to copy whatever it keeps.
        degerler.clear();
        for (int j = 0; j < sutunlar.size(); ++j)
            degerler << s.deger(j);
        if (!satir(degerler))
            return;
    }
}

} // namespace pedivo::patients
