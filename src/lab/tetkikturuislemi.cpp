/*
 * Edits the test type catalogue as a list model, with a form in three states: Gezinme to browse,
 * Ekleme to add and Duzeltme to correct. m_alanlar holds the form's fields and m_secili the
 * selected row. The selected type's bands sit in m_araliklar and are read again whenever the
 * selection or catalogue changes. Every change goes to TetkikDeposu after the user's confirmations
 * and is followed by a reload. Listeners hear of changes through alanlarDegisti and
 * araliklarDegisti.
 */
#include "lab/tetkikturuislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "data/veritabanihatasi.h"
#include "exam/depocevabi.h"

#include <QColor>

namespace pedivo::lab {

using common::Cevap;
using common::Dugmeler;
using common::Simge;

TetkikTuruIslemi::TetkikTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar,
                                   data::Bildirici &bildirici, QObject *parent)
    : SatirListesiModeli(
          {tr("Tetkik Türü"), tr("Normal Değer Alt"), tr("Normal Değer Üst"), tr("Açıklama")},
          parent),
      m_mesajlar(mesajlar), m_depo(db, bildirici)
{
}

void TetkikTuruIslemi::oku()
{
    // The selected type's lid is kept so the same type is selected after the reload; if it is
    // gone, the first row is selected.
    const int lid =
        m_secili >= 0 && m_secili < m_satirlar.size() ? m_satirlar.at(m_secili).lid : -1;
    QList<TetkikTuru> turler;
    if (!data::dene(m_mesajlar, [&] { turler = m_depo.turler(); }))
        return;
    beginResetModel();
    m_satirlar = turler;
    m_secili = m_satirlar.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (m_satirlar.at(i).lid == lid)
            m_secili = i;
    endResetModel();
    // The form is refreshed only while browsing, so an add or correction in progress keeps what
    // was typed.
    if (m_durum == Durum::Gezinme)
        m_alanlar = m_secili >= 0 ? m_satirlar.at(m_secili) : TetkikTuru{};
    araliklariOku();
    emit alanlarDegisti();
}

void TetkikTuruIslemi::sec(int satir)
{
    // The selection is fixed while adding or correcting, so the form cannot switch to another type
    // mid-edit.
    if (m_durum != Durum::Gezinme || satir == m_secili || satir < 0 || satir >= m_satirlar.size())
        return;
    m_secili = satir;
    m_alanlar = m_satirlar.at(satir);
    araliklariOku();
    emit alanlarDegisti();
}

void TetkikTuruIslemi::araliklariOku()
{
    // Cleared first, so a failed read or an empty selection leaves no bands rather than stale
    // ones.
    m_araliklar.clear();
    data::dene(m_mesajlar, [&] {
        if (m_secili >= 0)
            m_araliklar = m_depo.araliklar(m_satirlar.at(m_secili).lid);
    });
    emit araliklarDegisti();
}

void TetkikTuruIslemi::kilitle()
{
    m_durum = Durum::Gezinme;
    // Returning to browsing throws away the form's edits and shows the selected row again.
    m_alanlar =
        m_secili >= 0 && m_secili < m_satirlar.size() ? m_satirlar.at(m_secili) : TetkikTuru{};
    emit alanlarDegisti();
}

void TetkikTuruIslemi::yeni()
{
    m_durum = Durum::Ekleme;
    m_alanlar = TetkikTuru{};
    emit alanlarDegisti();
}

void TetkikTuruIslemi::duzelt()
{
    if (m_secili < 0)
        return;
    // The name stays locked: stored results keep pointing to the type by it.
    m_durum = Durum::Duzeltme;
    m_alanlar = m_satirlar.at(m_secili);
    emit alanlarDegisti();
}

bool TetkikTuruIslemi::kaydet(const TetkikTuru &girilen)
{
    // The confirmation comes first, so a No returns false in every state.
    if (m_mesajlar.sor(tr("Bilgileri kayıt etmek istediğinize eminmisiniz?"), Dugmeler::EvetHayir,
                       Simge::Yok) != Cevap::Evet)
        return false;
    if (m_durum == Durum::Gezinme)
        return true; // nothing is being added or corrected
    TetkikTuru t = girilen;
    for (QString *s : {&t.tetkikturu, &t.normaldegalt, &t.normaldegust, &t.aciklama})
        *s = s->trimmed();
    std::optional<TetkikTuru> okunan;
    // A correction takes lid, name and use flag from the row as read, so a typed name is ignored.
    // okunan lets the store check that the row has not changed.
    if (m_durum == Durum::Duzeltme && m_secili >= 0) {
        okunan = m_satirlar.at(m_secili);
        t.lid = okunan->lid;
        t.tetkikturu = okunan->tetkikturu.trimmed();
        t.kullanimda = okunan->kullanimda;
    } else {
        t.lid = -1;
    }
    TetkikDeposu::Sonuc sonuc;
    if (!data::dene(m_mesajlar, [&] { sonuc = m_depo.turKaydet(t, okunan); }))
        return false;
    // On refusal the form keeps the trimmed input and the add or correct state stays, so the user
    // can amend it.
    if (!sonuc.yazildi) {
        m_mesajlar.uyari(sonuc.mesaj);
        m_alanlar = t;
        return false;
    }
    m_durum = Durum::Gezinme;
    beginResetModel();
    data::dene(m_mesajlar, [&] { m_satirlar = m_depo.turler(); });
    // The stored row is found by the key the store returned; if it is not in the list, nothing is
    // selected.
    m_secili = -1;
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (m_satirlar.at(i).lid == sonuc.anahtar)
            m_secili = i;
    endResetModel();
    kilitle();
    araliklariOku();
    return true;
}

void TetkikTuruIslemi::vazgec()
{
    kilitle();
}

void TetkikTuruIslemi::sil()
{
    if (m_secili < 0 || m_durum == Durum::Ekleme)
        return;
    const TetkikTuru t = m_satirlar.at(m_secili);
    // Deleting needs Yes, then No to the second question, which asks whether to stop.
    if (m_mesajlar.sor(tr("Bilgileri silmek istediğinize eminmisiniz?")) != Cevap::Evet)
        return;
    if (m_mesajlar.sor(tr("Silme işlemi ile birlikte daha önceki kayıtlaraulaşmanız mümkün "
                          "olmayacaktır. Silme işlemini kesmek istermisiniz?")) == Cevap::Evet)
        return;
    // The outcome is not checked; the catalogue is read again either way.
    exam::depo::yazmayiDene(m_mesajlar, [&] { return m_depo.turSil(t); });
    m_durum = Durum::Gezinme;
    oku();
}

void TetkikTuruIslemi::kullanimDurumunuDegistir()
{
    if (m_secili < 0 || m_durum != Durum::Gezinme)
        return;
    const TetkikTuru t = m_satirlar.at(m_secili);
    // Only retiring asks for confirmation; bringing a type back into use is done at once.
    if (t.kullanimda &&
        m_mesajlar.sor(tr("\"%1\" yeni tetkik girişlerinde listelenmeyecek; kayıtlı sonuçlar "
                          "olduğu gibi kalır. Kullanımdan kaldırılsın mı?")
                           .arg(t.tetkikturu.trimmed()),
                       Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet)
        return;
    exam::depo::yazmayiDene(m_mesajlar,
                            [&] { return m_depo.kullanimDurumuYaz(t.lid, !t.kullanimda); });
    oku();
}

AralikGirdisi TetkikTuruIslemi::girdi(const TetkikAraligi &a)
{
    AralikGirdisi g;
    g.cinsiyet = a.cinsiyet;
    g.yasAlt = QString::number(a.yasAlt);
    // An open upper age is shown as empty text.
    g.yasUst = a.yasUst ? QString::number(*a.yasUst) : QString();
    g.alt = TetkikAraliklari::degerMetni(a.alt);
    g.ust = TetkikAraliklari::degerMetni(a.ust);
    g.birim = a.birim;
    return g;
}

bool TetkikTuruIslemi::aralikKaydet(int aid, const AralikGirdisi &g)
{
    // Bands hang on a stored type's lid, so there is none to use while adding or with no
    // selection.
    if (m_secili < 0 || m_durum == Durum::Ekleme) {
        m_mesajlar.uyari(tr("Önce tetkik türünü kaydetmelisiniz!"));
        return false;
    }
    TetkikAraligi a;
    a.aid = aid;
    a.lid = m_satirlar.at(m_secili).lid;
    a.cinsiyet = g.cinsiyet;
    a.birim = g.birim.trimmed();
    // Empty text leaves the age unset and succeeds; text that is not a whole number, or is
    // negative, is warned about and refused.
    const auto ay = [this](const QString &metin, std::optional<int> &sonuc) {
        const QString t = metin.trimmed();
        if (t.isEmpty())
            return true;
        bool tamam = false;
        const int n = t.toInt(&tamam);
        if (!tamam || n < 0) {
            m_mesajlar.uyari(tr("Yaş, ay olarak sıfır ya da pozitif bir tam sayı olmalıdır!"));
            return false;
        }
        sonuc = n;
        return true;
    };
    std::optional<int> yasAlt;
    if (!ay(g.yasAlt, yasAlt) || !ay(g.yasUst, a.yasUst))
        return false;
    // An empty lower age becomes 0 and an empty upper one stays open; for example "" and "24" give
    // 0 to 24 months.
    a.yasAlt = yasAlt.value_or(0);
    // Empty limits stay unset; any other text must parse with TetkikAraliklari::sayi, or it is
    // warned about and refused.
    const auto sinir = [this](const QString &metin, std::optional<double> &sonuc) {
        if (metin.trimmed().isEmpty())
            return true;
        sonuc = TetkikAraliklari::sayi(metin);
        if (!sonuc) {
            m_mesajlar.uyari(common::sayiDegilMesaji(metin.trimmed()));
            return false;
        }
        return true;
    };
    if (!sinir(g.alt, a.alt) || !sinir(g.ust, a.ust))
        return false;
    if (a.birim.size() > 15) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(15));
        return false;
    }
    // The store checks the band against the type's other bands; bands are re-read only after a
    // successful write.
    if (!exam::depo::yazmayiDene(m_mesajlar, [&] { return m_depo.aralikKaydet(a); }))
        return false;
    araliklariOku();
    return true;
}

void TetkikTuruIslemi::aralikSil(int aid)
{
    // A negative aid means no band is chosen.
    if (aid < 0)
        return;
    if (m_mesajlar.sor(tr("Seçili aralığı silmek istediğinize eminmisiniz?"), Dugmeler::EvetHayir,
                       Simge::Yok) != Cevap::Evet)
        return;
    // Here the question asks whether to stop, so only No goes on to delete.
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?")) != Cevap::Hayir)
        return;
    // The bool from aralikSil is not used; the list is re-read either way.
    data::dene(m_mesajlar, [&] { m_depo.aralikSil(aid); });
    araliklariOku();
}

common::RaporTanimi TetkikTuruIslemi::rapor(const common::Kullanici &kullanici) const
{
    common::RaporTanimi r(tr("TETKİK TÜRLERİ RAPORU"),
                          common::RaporBasligi{kullanici.firmaadi, kullanici.firmatel,
                                               kullanici.firmaadres, kullanici.kullanici});
    r.konu = tr("Tetkik Türü Kartları");
    // The "SIRA NO" column prints each type's lid, not its position in the list.
    r.sabitSutun(tr("SIRA NO"), 22, Qt::AlignRight);
    r.sutun(tr("TETKİK TÜRÜ"), 3);
    r.sabitSutun(tr("TETKİK ALT\nDEĞER"), 26, Qt::AlignRight);
    r.sabitSutun(tr("TETKİK ÜST\nDEĞER"), 26, Qt::AlignRight);
    r.sutun(tr("AÇIKLAMA"), 5).kaydir = true;
    for (const TetkikTuru &t : m_satirlar)
        r.satir({QString::number(t.lid), t.tetkikturu, t.normaldegalt, t.normaldegust, t.aciklama});
    return r;
}

QVariant TetkikTuruIslemi::data(const QModelIndex &index, int role) const
{
    const TetkikTuru *t = satir(index);
    if (!t)
        return {};
    // Retired types stay listed, grey with an explanatory tooltip; apart from those two roles,
    // only DisplayRole gets data.
    if (!t->kullanimda && role == Qt::ForegroundRole)
        return QColor(Qt::gray);
    if (!t->kullanimda && role == Qt::ToolTipRole)
        return tr("Kullanımdan kaldırıldı: yeni tetkik girişlerinde listelenmez.");
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Ad:
        return t->tetkikturu;
    case NormalAlt:
        return t->normaldegalt;
    case NormalUst:
        return t->normaldegust;
    case Aciklama:
        return t->aciklama;
    }
    return {};
}

} // namespace pedivo::lab
