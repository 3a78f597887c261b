/*
 * Maps prescription lines to the `recete` table through the shared row helpers of data::depo. One
 * table description names the key and the four value columns, and two local functions turn a line
 * into column values and a read record back into a line. Append, correction and deletion each hand
 * a Recete notice to data::Islem::bildir; for deletion, only when a row was removed. Reads send no
 * notice.
 */
#include "prescriptions/recetedeposu.h"

#include "data/bildirici.h"
#include "data/islem.h"

namespace pedivo::prescriptions {

namespace {

const QString kYer = QStringLiteral("reçete");

using data::depo::metinDegeri;
using data::depo::metni;
using data::depo::sayiDegeri;

// The lines of an examination and the values of a line, in the order of the columns.
const data::depo::SatirTablosu kRecete{QStringLiteral("recete"),
                                       QStringLiteral("rrid"),
                                       {QStringLiteral("ilackodu"), QStringLiteral("ilacadi"),
                                        QStringLiteral("not"), QStringLiteral("sure")}};

// The values follow the column list of kRecete (code, name, dosage, duration), so a column added
// there needs its value added here in the same place.
QVariantList degerleri(const ReceteSatiri &r)
{
    return {metinDegeri(r.ilackodu), metinDegeri(r.ilacadi), metinDegeri(r.not_),
            sayiDegeri(r.sure)};
}

// Fields are read by column name, so the order in which the helper selects the columns does not
// matter.
ReceteSatiri satirOku(const QSqlRecord &k)
{
    ReceteSatiri r;
    r.rrid = k.value(QStringLiteral("rrid")).toInt();
    r.ilackodu = metni(k.value(QStringLiteral("ilackodu")));
    r.ilacadi = metni(k.value(QStringLiteral("ilacadi")));
    r.not_ = metni(k.value(QStringLiteral("not")));
    r.sure = data::depo::sayisi(k.value(QStringLiteral("sure")));
    return r;
}

} // namespace

// Whitespace-only texts count as empty, but any set duration keeps the line from being blank: a
// line with only Süre 0 has `sure` set, so `!sure` is false and bos() returns false.
bool ReceteSatiri::bos() const
{
    return ilackodu.trimmed().isEmpty() && ilacadi.trimmed().isEmpty() &&
           not_.trimmed().isEmpty() && !sure;
}

ReceteDeposu::ReceteDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QList<ReceteSatiri> ReceteDeposu::satirlar(int mid) const
{
    return data::depo::satirlariOku(m_db, kRecete, mid, kYer, satirOku);
}

ReceteDeposu::Sonuc ReceteDeposu::ekle(int mid, const ReceteSatiri &satir)
{
    Sonuc sonuc;
    // Sonuc derives from YazmaSonucu here; the cast assigns only that base part from the helper's
    // result, so any member Sonuc adds stays at its default.
    static_cast<data::depo::YazmaSonucu &>(sonuc) = data::depo::muayeneyeEkle(
        m_db, kRecete, mid, degerleri(satir),
        tr("Reçetenin muayene kaydı başka bir yerde silinmiş; satır kaydedilmedi."), kYer,
        [this](int rrid) {
            // The callback receives the new line's key from the helper, and the notice carries it.
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete, rrid);
        });
    return sonuc;
}

ReceteDeposu::Sonuc ReceteDeposu::guncelle(const ReceteSatiri &okunan, const ReceteSatiri &yeni)
{
    // satirOku goes to the helper so that a line changed elsewhere can be read back as it now
    // stands; the notice after a correction carries no key.
    return data::depo::satiriDuzelt(
        m_db, kRecete, okunan.rrid, degerleri(okunan), degerleri(yeni), satirOku, kYer,
        [this] { data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete); });
}

bool ReceteDeposu::sil(int rrid)
{
    // Deletion names the table and key column directly rather than going through kRecete.
    const bool silindi =
        data::depo::sil(m_db, QStringLiteral("recete"), QStringLiteral("rrid"), rrid, kYer);
    if (silindi)
        data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete, rrid);
    return silindi;
}

} // namespace pedivo::prescriptions
