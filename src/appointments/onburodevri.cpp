#include "appointments/onburodevri.h"

#include "common/mesajlar.h"
#include "common/tarih.h"

namespace pedivo::appointments {

namespace {

// A box holds something when it shows a letter or a digit; the blanks and literals of an
// empty mask ("  .  .    ", "(   )    ") do not count.
bool dolu(const QString &s)
{
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

} // namespace

bool OnBuroDevri::kaydedilmemisVar(const frontdesk::HizliGirisPaneli &p,
                                   const frontdesk::HizliGiris &giris)
{
    if (giris.randevuDuzenleniyor() || p.durum() != frontdesk::HizliGirisPaneli::Durum::YeniKayit)
        return true;
    for (const QString *k :
         {&p.kisino, &p.adi, &p.adi2, &p.soyadi, &p.evTel, &p.isTel, &p.cepTel, &p.ozgecmis,
          &p.dogumTarihi, &p.rTarihi, &p.rSaati, &p.randevuTel, &p.sikayet})
        if (dolu(*k))
            return true;
    return false;
}

bool OnBuroDevri::paneleAl(const RandevuDevri &d, frontdesk::HizliGiris &giris,
                           frontdesk::HizliGirisPaneli &p, common::Mesajlar &mesajlar)
{
    if (kaydedilmemisVar(p, giris)) {
        if (mesajlar.sor(tr("Yapılan değişiklik kayıt yapılmadan çıkılsınmı?")) !=
            common::Cevap::Evet)
            return false;
        giris.randevuDuzenlemesiBitti();
    }
    p.temizle();
    p.kisino = d.hastaKodu;
    p.adi = d.adi;
    p.adi2 = d.adi2;
    p.soyadi = d.soyadi;
    p.evTel = d.evTel;
    p.isTel = d.isTel;
    p.cepTel = d.cepTel;
    p.dogumTarihi = d.dogumTarihi.isValid() ? common::tarihMetni(d.dogumTarihi) : QString();
    p.rTarihi = common::tarihMetni(d.tarih);
    p.rSaati = d.saat.isValid() ? common::saatMetni(d.saat) : QString();
    p.randevuTel = d.randevuTel;
    p.sikayet = d.sikayet;
    p.doktor = d.doktor;
    // The hidden appointment number; the save then changes this row, and only while it still
    // reads as it does now.
    giris.randevuyuTut(p, d.rid);
    return true;
}

} // namespace pedivo::appointments
