/*
 * Chooses, stores and describes the examination that a prescription or laboratory window works on.
 * sec() reads the examination screen's state through MuayeneIslemi to pick that examination.
 * kaydet() stores the screen's new examination on a window's behalf. onceKaydet() asks the user
 * first and then gets a number through a Kaydedici, such as one that calls kaydet(). BaglamOkuyucu
 * reads from the database what a window shows of the examination and builds its header text.
 */
#include "exam/muayenebaglami.h"

#include "common/mesajlar.h"
#include "common/tarih.h"
#include "data/hastadeposu.h"
#include "exam/muayenedeposu.h"
#include "exam/muayeneislemi.h"

namespace pedivo::exam {

std::optional<MuayeneBaglami> MuayeneBaglami::sec(MuayeneIslemi &islem)
{
    // While the screen is adding or correcting, the fields win over the history row, so a window
    // opened mid-edit gets the examination being typed, even a new one with mid -1.
    if (islem.durum() != MuayeneIslemi::Durum::Gezinme) {
        if (const auto k = islem.alanlardakiKayit())
            return MuayeneBaglami{k->mid, k->hastakodu, k->tarih};
    }
    // In browsing, the history's current row is used; satir() gives null for index -1 or an
    // out-of-range index, and the code falls through.
    if (const MuayeneKaydi *k = islem.gecmis()->satir(islem.gecmisSatiri()))
        return MuayeneBaglami{k->mid, k->hastakodu, k->tarih};
    // Only a stored row in the fields counts here; a new row (mid -1) seen while browsing is not
    // offered.
    if (const auto k = islem.alanlardakiKayit(); k && k->mid >= 0)
        return MuayeneBaglami{k->mid, k->hastakodu, k->tarih};
    return std::nullopt;
}

MuayeneBaglami::KayitSonucu MuayeneBaglami::kaydet(MuayeneIslemi &islem,
                                                   const MuayeneBaglami &baglam)
{
    KayitSonucu sonuc;
    // Already stored: nothing is written and the number is handed back as it is.
    if (baglam.kayitli()) {
        sonuc.mid = baglam.mid;
        return sonuc;
    }
    const auto k = islem.alanlardakiKayit();
    // The screen must still be adding a new examination of this same patient. If the user has
    // moved to another patient, stored it, or opened another row, the window is told that the
    // examination is gone, and nothing else gets stored in its place.
    if (islem.durum() != MuayeneIslemi::Durum::Ekleme || !k || k->mid >= 0 ||
        k->hastakodu != baglam.hastakodu) {
        sonuc.ekrandaYok = true;
        return sonuc;
    }
    // The screen tells the user itself why an examination could not be stored.
    if (!islem.kaydet() || islem.durum() != MuayeneIslemi::Durum::Gezinme)
        return sonuc;
    // After a successful save the screen is browsing with the stored row in its fields; its number
    // is taken only if that row still belongs to this patient.
    const auto kaydedilen = islem.alanlardakiKayit();
    if (kaydedilen && kaydedilen->mid >= 0 && kaydedilen->hastakodu == baglam.hastakodu)
        sonuc.mid = kaydedilen->mid;
    return sonuc;
}

bool MuayeneBaglami::onceKaydet(common::Mesajlar &mesajlar, const Kaydedici &kaydedici,
                                const QString &ekrandaYok)
{
    if (kayitli())
        return true;
    // Only a new examination reaches the question; "No" leaves it unstored and cancels the
    // window's step.
    if (mesajlar.sor(tr("Bu işlemden önce muayene bilgilerini kayıt etmelisiniz! "
                        "Bilgileri şimdi kayıt etmek istermisiniz?"),
                     common::Dugmeler::EvetHayir, common::Simge::Yok) != common::Cevap::Evet)
        return false;
    // Without a kaydedici the result counts as "the screen no longer holds it", so the warning is
    // shown and false is returned.
    const auto sonuc = kaydedici ? kaydedici(*this) : KayitSonucu{{}, true};
    if (sonuc.ekrandaYok)
        mesajlar.uyari(ekrandaYok);
    if (!sonuc.mid)
        return false;
    // The number is kept in this context, so later steps see kayitli() and skip the question.
    mid = *sonuc.mid;
    return true;
}

BaglamBilgisi BaglamOkuyucu::oku(const QSqlDatabase &db, const MuayeneBaglami &baglam)
{
    BaglamBilgisi b;
    const auto depo = MuayeneDeposu::okumaIcin(db);
    // A new examination has no row yet, so only the patient and the weight are read for it.
    if (baglam.kayitli())
        b.muayene = depo.oku(baglam.mid);
    if (const auto h = data::HastaDeposu::okumaIcin(db).kodla(baglam.hastakodu))
        b.hasta = HastaBasligi::hastadan(*h);
    // The newest weight measured up to the examination (its own included).
    const QDateTime sinir =
        b.muayene && b.muayene->tarih.isValid() ? b.muayene->tarih : baglam.tarih;
    // When neither date is valid, no weight is looked up and sonKilo stays empty.
    if (sinir.isValid())
        b.sonKilo = depo.sonKilo(baglam.hastakodu, sinir);
    return b;
}

QString BaglamOkuyucu::baslikMetni(const MuayeneBaglami &baglam, const BaglamBilgisi &bilgi)
{
    // The date of the row as read is preferred over the context's own date whenever the row was
    // found.
    const QDateTime tarih = bilgi.muayene ? bilgi.muayene->tarih : baglam.tarih;
    QString metin = tr("Muayene: %1").arg(common::tarihSaatMetni(tarih));
    if (!baglam.kayitli())
        metin += tr(" (kaydedilmedi)");
    metin += tr("   Protokol No: %1").arg(baglam.hastakodu);
    if (bilgi.hasta)
        metin += QStringLiteral("   ") + bilgi.hasta->tamAdi();
    return metin;
}

} // namespace pedivo::exam
