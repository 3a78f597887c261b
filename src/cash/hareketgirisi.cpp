/*
 * Runs one movement entry at a time for the cash book KasaDefteri: baslat records the state, the
 * movement as read and the boxes as first shown, and every later step compares against these. yeni
 * and degistir first pass the current boxes through birakilabilir, so a pending movement is saved
 * or given up before another one starts. sakla checks the boxes, merges them into the movement as
 * read, settles the year and writes through the book's KasaDeposu, then clears the state and moves
 * the book to the saved day. durumDegisti is emitted whenever a pending movement starts or ends.
 */
#include "cash/hareketgirisi.h"

#include "cash/kasadefteri.h"
#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "common/mesajlar.h"
#include "common/para.h"
#include "data/veritabanihatasi.h"

namespace pedivo::cash {

HareketGirisi::HareketGirisi(KasaDefteri &defter, QObject *parent)
    : QObject(parent), m_defter(defter)
{
}

HareketFormu HareketGirisi::formu(const KasaHareketi &h)
{
    HareketFormu f;
    f.tarih = h.tarih;
    f.cinsi = h.cinsi;
    // A zero amount shows as an empty box, so a stored movement fills only the side it used.
    f.borc = h.borc.sifir() ? QString() : common::paraKutusuMetni(h.borc.sayi());
    f.alacak = h.alacak.sifir() ? QString() : common::paraKutusuMetni(h.alacak.sayi());
    f.aciklama = h.aciklama;
    f.neden = h.neden;
    return f;
}

void HareketGirisi::baslat(Durum durum, const KasaHareketi &okunan, const HareketFormu &ilk)
{
    m_durum = durum;
    m_okunan = okunan;
    // m_ilk is what birakilabilir compares the boxes with to tell whether anything was typed.
    m_ilk = ilk;
    emit durumDegisti();
}

void HareketGirisi::vazgec()
{
    // Already idle: returns without emitting durumDegisti.
    if (m_durum == Durum::Yok)
        return;
    m_durum = Durum::Yok;
    m_okunan = {};
    emit durumDegisti();
}

bool HareketGirisi::birakilabilir(const HareketFormu &simdiki)
{
    if (!bekliyor())
        return true;
    // Boxes unchanged since baslat: the movement is given up without a question.
    if (simdiki == m_ilk) {
        vazgec();
        return true;
    }
    switch (m_defter.mesajlar().sor(tr("İşlenen bilgiler kayıt edilsinmi?"),
                                    common::Dugmeler::EvetHayirIptal)) {
    case common::Cevap::Evet:
        return sakla(simdiki);
    case common::Cevap::Hayir:
        vazgec();
        return true;
    // Cancel, or closing the question box, keeps the movement pending and the window open.
    default:
        return false;
    }
}

std::optional<HareketFormu> HareketGirisi::yeni(const HareketFormu &simdiki, QDate tarih,
                                                const QString &cinsi)
{
    if (!birakilabilir(simdiki))
        return std::nullopt;
    HareketFormu f;
    // An invalid date falls back to the book's today.
    f.tarih = tarih.isValid() ? tarih : m_defter.bugun();
    f.cinsi = cinsi;
    KasaHareketi h;
    h.tarih = f.tarih;
    baslat(Durum::Yeni, h, f);
    return f;
}

std::optional<HareketFormu> HareketGirisi::degistir(const HareketFormu &simdiki,
                                                    const KasaHareketi &h)
{
    if (h.nid < 1)
        return std::nullopt;
    if (h.devir) {
        m_defter.mesajlar().uyari(tr("Devir kaydı değiştirilemez; önceki yılın kapanış "
                                     "bakiyesinden gelir ve o yılın hareketleriyle kendiliğinden "
                                     "güncellenir."));
        return std::nullopt;
    }
    if (!birakilabilir(simdiki))
        return std::nullopt;
    const HareketFormu f = formu(h);
    baslat(Durum::Degistir, h, f);
    return f;
}

bool HareketGirisi::sakla(const HareketFormu &form)
{
    if (!bekliyor())
        return false;
    common::Mesajlar &m = m_defter.mesajlar();
    QString hata;
    // Tutar::oku returns nothing for unreadable text and fills hata with the message shown.
    const auto borc = Tutar::oku(form.borc, &hata);
    if (!borc) {
        m.uyari(hata);
        return false;
    }
    const auto alacak = Tutar::oku(form.alacak, &hata);
    if (!alacak) {
        m.uyari(hata);
        return false;
    }
    if (borc->negatif() || alacak->negatif()) {
        m.uyari(tr("Tutarlar eksi olamaz; kasadan çıkan parayı \"Kasadan Çıkan Tutar\" kutusuna "
                   "yazın."));
        return false;
    }
    // Together with the next check, exactly one amount must be non-zero: borc 100 with alacak
    // empty passes, borc 100 with alacak 50 is refused.
    if (borc->sifir() && alacak->sifir()) {
        m.uyari(tr("Borç veya alacak tutarı girmelisiniz."));
        return false;
    }
    if (!borc->sifir() && !alacak->sifir()) {
        m.uyari(tr("Aynı anda hem borç ve alacak işlemi yapamazsınız. Bir tane işlemi iptal "
                   "ediniz."));
        return false;
    }
    if (!form.tarih.isValid()) {
        m.uyari(tr("İşlem tarihi geçerli değil."));
        return false;
    }
    if (form.cinsi.trimmed().isEmpty()) {
        m.uyari(tr("Kasa işlem cinsini seçmelisiniz."));
        return false;
    }

    // Starting from the movement as read keeps the fields that have no box, such as nid and kur,
    // for a change.
    KasaHareketi h = m_okunan;
    h.tarih = form.tarih;
    h.cinsi = form.cinsi.trimmed();
    h.borc = *borc;
    h.alacak = *alacak;
    h.aciklama = form.aciklama.trimmed();
    h.neden = form.neden.trimmed();
    // A missing rate becomes 1 and a TL movement always gets rate 1; for example borc 250 with kur
    // 0 gives kur 1 and dovizBorc 250.
    if (h.kur == 0 || (h.cinsi == QLatin1String("TL") && h.kur != 1))
        h.kur = 1;
    h.dovizBorc = Tutar::sayidan(h.borc.sayi() * h.kur);
    h.dovizAlacak = Tutar::sayidan(h.alacak.sayi() * h.kur);

    const int yil = h.tarih.year();
    if (yil != m_defter.kasaYili()) {
        // No year is loaded yet (the examination screen's "Kasa"): the current year's book is
        // the one meant, without a question.
        const bool soru = !(m_defter.kasaYili() == 0 && yil == m_defter.bugun().year());
        if (soru &&
            m.sor(tr("Kayıt yılı %1 olacak. Devam etmek istediğinize eminmisiniz?").arg(yil)) !=
                common::Cevap::Evet)
            return false;
    }

    KasaDeposu::Sonuc sonuc;
    try {
        // A new movement, or any save while no year is loaded, is added; only a change with a year
        // loaded goes through degistir.
        if (m_durum == Durum::Yeni || m_defter.kasaYili() == 0) {
            // A failed switch saves nothing: the movement stays pending.
            if (yil != m_defter.kasaYili() && !m_defter.yilaGec(yil))
                return false;
            sonuc = m_defter.depo().ekle(h);
        } else {
            if (yil != m_defter.kasaYili()) {
                // The target year's book is made before the changed movement is written into it.
                m_defter.yillar().hazirla(yil, m_defter.bugun());
            }
            sonuc = m_defter.depo().degistir(m_okunan, h);
            if (sonuc.yazildi && yil != m_defter.kasaYili() && !m_defter.yilaGec(yil)) {
                // Stored in its year; the book shown stays where it was.
                vazgec();
                m_defter.kaydedildi({});
                return true;
            }
        }
    } catch (const data::VeriHatasi &e) {
        // Errors thrown by hazirla, ekle or degistir are shown in the book's wording and leave the
        // movement pending.
        m_defter.hataGoster(e);
        return false;
    }
    if (!sonuc.yazildi) {
        m.uyari(sonuc.mesaj);
        return false;
    }
    h.nid = sonuc.nid;
    // The state is cleared here without vazgec; kaydedildi then reads the days again and selects
    // the saved day when it is listed.
    m_durum = Durum::Yok;
    m_okunan = {};
    emit durumDegisti();
    m_defter.kaydedildi(h.tarih);
    m.bilgi(tr("İşlem başarıyla kayıt edildi"));
    return true;
}

} // namespace pedivo::cash
