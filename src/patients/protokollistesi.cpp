#include "patients/protokollistesi.h"

#include "common/metin.h"
#include "common/oturum.h"
#include "data/hastaaramadizini.h"

namespace pedivo::patients {

namespace {

const QString kYer = QStringLiteral("protokol listesi");

QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

ProtokolListesi::ProtokolListesi(QSqlDatabase db, common::Oturum &oturum, QObject *parent)
    : QObject(parent), m_db(db), m_oturum(oturum),
      m_model(db, QStringLiteral("hastasicil"), QStringLiteral("hid"), izgaraSutunlari())
{
}

QList<SayfaliModel::Sutun> ProtokolListesi::izgaraSutunlari()
{
    using B = SayfaliModel::Bicim;
    return {
        {QStringLiteral("hasta_kodu"), tr("Protokol No")},
        {QStringLiteral("adi"), tr("Adı")},
        {QStringLiteral("soyadi"), tr("Soyadı")},
        {QStringLiteral("cinsiyeti"), tr("Cinsiyeti")},
        {QStringLiteral("dogumtarihi"), tr("Doğum Tarihi"), B::Tarih},
        {QStringLiteral("dogumsekli"), tr("Doğum Şekli")},
        {QStringLiteral("dogumhastahane"), tr("Doğum Hastahane")},
        {QStringLiteral("kangrubu"), tr("Kan Grubu")},
        {QStringLiteral("anne"), tr("Anne Adı")},
        {QStringLiteral("baba"), tr("Baba Adı")},
        {QStringLiteral("meslegi"), tr("Mesleği")},
        {QStringLiteral("sosyalguvku"), tr("Sosyal Güv.Kur.")},
        {QStringLiteral("evtel"), tr("Ev Telefonu")},
        {QStringLiteral("istel"), tr("İş Telefonu")},
        {QStringLiteral("ceptel"), tr("Cep Telefonu")},
        {QStringLiteral("ozgecmis"), tr("Özgeçmiş")},
        {QStringLiteral("soygecmis"), tr("Soygeçmiş")},
    };
}

ListeSorgusu ProtokolListesi::sorgu() const
{
    ListeSorgusu s;
    if (m_filtreAcik) {
        const auto k = data::HastaAramaDizini::tamEslesen(m_filtreMetni);
        s.kosul = k.sql;
        s.degerler = k.degerler;
    }
    // Opened a page at a time along the order's index.
    s.sayfali = true;
    s.siraSutunu = m_siraAlani;
    s.azalan = m_siraYonu == QLatin1String("DESC");
    if (m_siraAlani.isEmpty()) {
        s.siralama = temelSiralama();
    } else {
        // Empty values first in ascending order and last in descending order, on both
        // engines; rows with equal values stay in record-number order.
        s.siralama = QStringLiteral("%1 %2 %3, hid ASC")
                         .arg(m_siraAlani, m_siraYonu,
                              m_siraYonu == QLatin1String("ASC") ? QStringLiteral("NULLS FIRST")
                                                                 : QStringLiteral("NULLS LAST"));
    }
    return s;
}

void ProtokolListesi::uygula()
{
    m_model.ac(sorgu());
}

void ProtokolListesi::ac()
{
    if (!m_model.acik())
        uygula();
}

void ProtokolListesi::kapat()
{
    m_filtreAcik = false;
    m_model.kapat();
}

void ProtokolListesi::filtreyiKapat()
{
    const bool degisti = m_filtreAcik;
    m_filtreAcik = false;
    if (m_model.acik() && degisti)
        uygula();
}

void ProtokolListesi::eskikod()
{
    m_filtreAcik = false;
    m_siraAlani.clear();
    m_siraYonu.clear();
    if (m_model.acik())
        uygula();
}

void ProtokolListesi::yenile()
{
    if (m_model.acik())
        uygula();
}

void ProtokolListesi::ara(const QString &metin)
{
    m_filtreAcik = true;
    m_filtreMetni = metin;
    uygula();
}

bool ProtokolListesi::sirala(int sutun)
{
    const auto sutunlar = izgaraSutunlari();
    if (sutun < 0 || sutun >= sutunlar.size())
        return false;
    return sirala(sutunlar.at(sutun).alan);
}

bool ProtokolListesi::sirala(const QString &alan)
{
    bool listede = false;
    for (const SayfaliModel::Sutun &s : izgaraSutunlari())
        listede = listede || s.alan == alan;
    if (!listede)
        return false;
    // The session keeps whether the last sort was ascending: the next click turns it round.
    const bool artan = !m_oturum.siraYonu;
    m_oturum.siraYonu = artan;
    m_siraAlani = alan;
    m_siraYonu = artan ? QStringLiteral("ASC") : QStringLiteral("DESC");
    uygula();
    return true;
}

int ProtokolListesi::siraylaAra(const QString &metin, int seciliSatir)
{
    if (m_filtreAcik || !m_model.acik()) {
        m_filtreAcik = false;
        uygula();
        seciliSatir = 0;
    }
    const int n = m_model.rowCount();
    if (n == 0)
        return -1;
    seciliSatir = qBound(0, seciliSatir, n - 1);
    if (metin.isEmpty())
        return seciliSatir;

    // Of the matching rows, the first one after the selected row wins, else the first one
    // from the top (at most the selected row).
    const QString aranan = common::trKucuk(metin);
    if (aranan.size() >= data::HastaAramaDizini::kEnKisa) {
        // The register's name index names the matching patients; the list finds the first of
        // them after the selected row along its own order.
        const auto k = data::HastaAramaDizini::iceren(m_db, aranan);
        const int satir = m_model.sonrakiBul(k.sql, k.degerler, seciliSatir);
        return satir >= 0 ? satir : seciliSatir;
    }
    // One or two letters are in most names: the names are read in the list's order, which is
    // the order of its rows, until the first match after the selected row.
    ListeSorgusu sirali;
    sirali.siralama = sorgu().siralama;
    int satir = 0;
    int bulunan = -1, bastanEslesme = -1;
    const QChar bosluk = u' ';
    SayfaliModel::satirlariOku(
        m_db, QStringLiteral("hastasicil"),
        {QStringLiteral("adi"), QStringLiteral("soyadi"), QStringLiteral("adi2")}, sirali, kYer,
        [&](const QVariantList &d) {
            const QString adlar = common::trKucuk(metni(d.at(0))) + bosluk +
                                  common::trKucuk(metni(d.at(1))) + bosluk +
                                  common::trKucuk(metni(d.at(2)));
            if (adlar.contains(aranan)) {
                if (satir > seciliSatir) {
                    bulunan = satir;
                    return false;
                }
                if (bastanEslesme < 0)
                    bastanEslesme = satir;
            }
            return ++satir < n;
        });
    if (bulunan >= 0)
        return bulunan;
    return bastanEslesme >= 0 ? bastanEslesme : seciliSatir;
}

data::Hasta ProtokolListesi::hasta(int hid) const
{
    return data::HastaDeposu::okumaIcin(m_db).kayitNosuyla(hid).value_or(data::Hasta());
}

} // namespace pedivo::patients
