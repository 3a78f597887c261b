/*
 * Builds and reopens the appointment panel's rows in a SayfaliModel over the randevu table.
 * sorgu() turns the panel's choice into a condition and an order without touching the database, so
 * it can be evaluated for any moment. uygula() remembers the choice and opens the model as of the
 * current time, and yenile() repeats that remembered choice only while the model is open.
 */
#include "patients/randevupaneli.h"

#include "data/tarihdegeri.h"

namespace pedivo::patients {

RandevuPaneli::RandevuPaneli(QSqlDatabase db, QObject *parent)
    : QObject(parent), m_model(db, QStringLiteral("randevu"), QStringLiteral("rid"), sutunlar())
{
}

QList<SayfaliModel::Sutun> RandevuPaneli::sutunlar()
{
    using B = SayfaliModel::Bicim;
    return {
        {QStringLiteral("hastaadi"), tr("Adı")},
        {QStringLiteral("hastasoyadi"), tr("Soyadı")},
        {QStringLiteral("randevutarihi"), tr("Randevu Tarihi"), B::Tarih},
        {QStringLiteral("randevusaati"), tr("Saati"), B::Saat},
        {QStringLiteral("kayittarihi"), tr("Kayit Tarihi"), B::TarihSaat},
        {QStringLiteral("sikayeti"), tr("Şikayeti")},
        {QStringLiteral("evtelefonu"), tr("Ev Telefonu")},
        {QStringLiteral("ceptel"), tr("Cep Telefonu")},
    };
}

ListeSorgusu RandevuPaneli::sorgu(Secim secim, const QString &hastaKodu, const QDateTime &simdi)
{
    ListeSorgusu s;
    // Date order as stored; appointments of one day by their time.
    s.siralama = QStringLiteral("randevutarihi ASC NULLS FIRST, randevusaati ASC, rid ASC");
    // With no option chosen the condition stays empty: every appointment, linked or not, past or
    // future, in the order above.
    if (secim == Secim::Yok)
        return s;
    s.kosul =
        QStringLiteral("(muayenekodu IS NULL OR muayenekodu < 1) AND randevutarihi >= :sinir");
    // The limit is one day before `simdi`, written in the stored date form so the engine compares
    // stored values; called at 14:00 on a day, it lets through stored dates at or after 14:00 of
    // the day before.
    s.degerler.insert(QStringLiteral(":sinir"), data::tarihdegeri::yaz(simdi.addDays(-1)));
    if (secim == Secim::BuHasta) {
        s.kosul += QStringLiteral(" AND hasta_kodu = :kod");
        s.degerler.insert(QStringLiteral(":kod"), hastaKodu);
    }
    return s;
}

void RandevuPaneli::uygula(Secim secim, const QString &hastaKodu)
{
    // The choice and the code are kept so yenile() can rebuild the same rule with a fresh `simdi`.
    m_secim = secim;
    m_hastaKodu = hastaKodu;
    m_model.ac(sorgu(secim, hastaKodu, QDateTime::currentDateTime()));
}

void RandevuPaneli::yenile()
{
    if (m_model.acik())
        uygula(m_secim, m_hastaKodu);
}

} // namespace pedivo::patients
