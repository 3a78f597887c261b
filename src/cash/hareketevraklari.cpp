/*
 * Keeps the document state of one cash movement: the movement, its stored documents read through
 * KasaDeposu, the selected one's stored picture, and at most one pending new document with its
 * loaded picture. Each reload goes through listele, which drops anything pending and reselects a
 * row, so sakla, resmiDegistir and sil all leave a fresh list behind. A pending document and a
 * stored selection exclude each other, since yeni sets m_rid to -1 and sec clears m_yeni. Store
 * failures are reported through Mesajlar and end the call with false.
 */
#include "cash/hareketevraklari.h"

#include "cash/kasadeposu.h"
#include "common/mesajlar.h"
#include "data/veritabanihatasi.h"

namespace pedivo::cash {

HareketEvraklari::HareketEvraklari(KasaDeposu &depo, common::Mesajlar &mesajlar)
    : m_depo(depo), m_mesajlar(mesajlar)
{
}

int HareketEvraklari::seciliSatir() const
{
    if (m_yeni)
        return -1;
    for (int i = 0; i < m_evraklar.size(); ++i)
        if (m_evraklar.at(i).rid == m_rid)
            return i;
    return -1;
}

const KasaEvraki *HareketEvraklari::secili() const
{
    const int i = seciliSatir();
    return i < 0 ? nullptr : &m_evraklar.at(i);
}

QByteArray HareketEvraklari::resim() const
{
    if (m_yeni)
        return m_yuklenen.value_or(QByteArray());
    return m_seciliResim;
}

void HareketEvraklari::hareketeGec(const KasaHareketi &h, const QString &ad)
{
    // Two movements without an nid (< 1) are not taken as the same one, so they fall through and
    // the lists are reset.
    if (h.nid == m_hareket.nid && h.nid >= 1) {
        // The same movement, perhaps changed: its header follows, what is pending stays.
        m_hareket = h;
        return;
    }
    // The question comes before m_hareket is replaced, so sakla stores the picture with the
    // movement it was loaded for; on No, or when storing fails, listele drops it.
    if (m_yeni && m_yuklenen && hareketVar() &&
        m_mesajlar.evetMi(tr("Yüklenen evrak saklanmadı. Saklansınmı?")))
        sakla(ad);
    m_hareket = h;
    listele();
}

void HareketEvraklari::listele(int secilecekRid)
{
    m_evraklar.clear();
    m_yeni = false;
    m_yuklenen.reset();
    if (hareketVar())
        data::dene(m_mesajlar, [&] { m_evraklar = m_depo.evraklar(m_hareket.nid); });
    // The document whose rid equals secilecekRid is chosen, else the first row, else -1 for an
    // empty list; with the default -1 no stored rid matches, so a plain reload lands on the first
    // document.
    int satir = m_evraklar.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_evraklar.size(); ++i)
        if (m_evraklar.at(i).rid == secilecekRid)
            satir = i;
    sec(satir);
}

void HareketEvraklari::sec(int satir)
{
    m_yeni = false;
    m_yuklenen.reset();
    m_seciliResim.clear();
    // An out-of-range row, including -1, clears the selection; a stored picture is read only for a
    // real rid.
    m_rid = satir >= 0 && satir < m_evraklar.size() ? m_evraklar.at(satir).rid : -1;
    if (m_rid > 0)
        data::dene(m_mesajlar, [&] { m_seciliResim = m_depo.evrakResmi(m_rid); });
}

void HareketEvraklari::yeni()
{
    if (!hareketVar())
        return;
    m_rid = -1;
    m_seciliResim.clear();
    m_yeni = true;
    m_yuklenen.reset();
}

bool HareketEvraklari::yuklemeyeBasla()
{
    if (!hareketVar())
        return false;
    // A picture is never loaded over a stored document: it starts a new one.
    if (!m_yeni)
        yeni();
    return true;
}

void HareketEvraklari::yuklendi(const QByteArray &bayt)
{
    // Bytes that arrive while no new document is pending are dropped.
    if (m_yeni)
        m_yuklenen = bayt;
}

bool HareketEvraklari::degisiklikVar(const QString &ad) const
{
    // A pending document counts as a change even before a picture is loaded, so sakla warns about
    // the missing picture instead of returning quietly.
    if (m_yeni)
        return true;
    const KasaEvraki *e = secili();
    return e && e->ad != ad.trimmed();
}

bool HareketEvraklari::sakla(const QString &ad)
{
    if (!hareketVar() || !degisiklikVar(ad))
        return false;
    if (m_yeni && !m_yuklenen) {
        m_mesajlar.uyari(tr("Önce \"Evrak Yükle\" ile evrakın resmini yükleyin."));
        return false;
    }
    KasaDeposu::Sonuc s;
    const bool tamam = data::dene(m_mesajlar, [&] {
        // A new document is added with its loaded picture; a stored one only gets its trimmed
        // name, with no picture passed.
        s = m_yeni ? m_depo.evrakEkle(m_hareket.nid, ad.trimmed(), *m_yuklenen)
                   : m_depo.evrakDegistir(m_rid, ad.trimmed(), std::nullopt);
    });
    if (!tamam)
        return false;
    if (!s.yazildi) {
        m_mesajlar.uyari(s.mesaj);
        return false;
    }
    // Reloading with the returned nid selects the stored record, and nothing is pending any more.
    listele(s.nid);
    return true;
}

bool HareketEvraklari::resmiDegistirmeyiSor()
{
    const KasaEvraki *e = secili();
    if (!e)
        return false;
    return m_mesajlar.sor(tr("\"%1\" evrakının kayıtlı resmi yenisiyle değiştirilecek.\n"
                             "Devam edilsinmi?")
                              .arg(e->ad)) == common::Cevap::Evet;
}

bool HareketEvraklari::resmiDegistir(const QByteArray &bayt)
{
    const KasaEvraki *e = secili();
    if (!e)
        return false;
    // The rid and name are copied out because listele replaces m_evraklar, which e points into.
    const int rid = e->rid;
    const QString ad = e->ad;
    KasaDeposu::Sonuc s;
    if (!data::dene(m_mesajlar, [&] { s = m_depo.evrakDegistir(rid, ad, bayt); }))
        return false;
    if (!s.yazildi) {
        m_mesajlar.uyari(s.mesaj);
        // On a refused write the list is read again and the first document is selected.
        listele();
        return false;
    }
    listele(rid);
    return true;
}

bool HareketEvraklari::sil()
{
    const KasaEvraki *e = secili();
    if (!e)
        return false;
    // Only Yes deletes; No and Cancel both keep the document.
    if (m_mesajlar.sor(tr("Bu kayıt silinecek.\n\rDevam edilsinmi?"),
                       common::Dugmeler::EvetHayirIptal) != common::Cevap::Evet)
        return false;
    const int rid = e->rid;
    bool silindi = false;
    data::dene(m_mesajlar, [&] { silindi = m_depo.evrakSil(rid); });
    // The list is read again whether or not the delete went through, and the first document is
    // selected.
    listele();
    return silindi;
}

void HareketEvraklari::birak()
{
    m_hareket = {};
    m_evraklar.clear();
    sec(-1);
}

} // namespace pedivo::cash
