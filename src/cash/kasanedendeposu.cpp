/*
 * Keeps the list of cash-movement reasons in the `kasaneden` table of the database given to the
 * constructor. Each write, successful or not, emits degisti so that lists of the reasons can be
 * read again.
 */
#include "cash/kasanedendeposu.h"

#include "data/islem.h"
#include "data/sorgu.h"

namespace pedivo::cash {

namespace {
const QString kYer = QStringLiteral("kasa işlem türü");
}

KasaNedenDeposu::KasaNedenDeposu(QSqlDatabase db, QObject *parent)
    : QObject(parent), m_db(std::move(db))
{
}

QList<KasaNedeni> KasaNedenDeposu::liste() const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT kasanedeid, kasanedenine FROM kasaneden ORDER BY "
                                       "kasanedeid"));
    s.calistir(kYer);
    QList<KasaNedeni> l;
    while (s.sonraki())
        l.append({s.deger(0).toInt(), s.deger(1).toString()});
    return l;
}

// The text is trimmed first. An empty result returns a default Sonuc (not written, no message) and
// touches nothing. The length limit applies after trimming, so 31 characters are refused.
KasaNedenDeposu::Sonuc KasaNedenDeposu::ekle(const QString &ad)
{
    const QString metin = ad.trimmed();
    if (metin.isEmpty())
        return {};
    if (metin.size() > kEnUzun)
        return {false, tr("İşlem türü en çok %1 karakter olabilir.").arg(kEnUzun)};
    data::Sorgu(m_db, QStringLiteral("INSERT INTO kasaneden (kasanedenine) VALUES (:ad)"))
        .bagla(QStringLiteral(":ad"), metin)
        .calistir(kYer);
    emit degisti();
    return {true, {}};
}

KasaNedenDeposu::Sonuc KasaNedenDeposu::yenidenAdlandir(int id, const QString &eski,
                                                        const QString &yeni)
{
    const QString metin = yeni.trimmed();
    if (metin.isEmpty())
        return {false, tr("İşlem türü boş bırakılamaz.")};
    if (metin.size() > kEnUzun)
        return {false, tr("İşlem türü en çok %1 karakter olabilir.").arg(kEnUzun)};
    // An unchanged name counts as success and writes nothing.
    if (metin == eski)
        return {true, {}};
    // Matching the old name as well as the id means a reason that was renamed or deleted elsewhere
    // affects 0 rows.
    const int n =
        data::Sorgu(m_db, QStringLiteral("UPDATE kasaneden SET kasanedenine = :yeni "
                                         "WHERE kasanedeid = :id AND kasanedenine = :eski"))
            .bagla(QStringLiteral(":yeni"), metin)
            .bagla(QStringLiteral(":id"), id)
            .bagla(QStringLiteral(":eski"), eski)
            .calistir(kYer)
            .etkilenen();
    // Emitted before the result is checked, so a failure also refreshes the list to what is stored
    // now.
    emit degisti();
    if (n != 1)
        return {false, tr("Bu işlem türü başka bir yerde değiştirilmiş ya da silinmiş; "
                          "değişikliğiniz kaydedilmedi.")};
    return {true, {}};
}

// Returns true only when exactly one row was deleted.
bool KasaNedenDeposu::sil(int id)
{
    const bool silindi =
        data::Sorgu(m_db, QStringLiteral("DELETE FROM kasaneden WHERE kasanedeid = :id"))
            .bagla(QStringLiteral(":id"), id)
            .calistir(kYer)
            .etkilenen() == 1;
    emit degisti();
    return silindi;
}

} // namespace pedivo::cash
