/*
 * Holds the cash book's view state: the loaded year, its days, the chosen day and payment-method
 * filter, and that day's movements with its opening and in-day balances, all read from KasaDeposu.
 * yilaGec prepares and loads a year's book through KasaYillari, yenile reads its days again, and
 * gununVerileriniOku fills the day's data from m_gun and m_tur. Each change ends in degisti so
 * views read again; database errors are caught by dene and shown through Mesajlar.
 */
#include "cash/kasadefteri.h"

#include "cash/kasadeposu.h"
#include "cash/kasayillari.h"
#include "cash/odemesekilleri.h"
#include "common/mesajlar.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"

namespace pedivo::cash {

KasaDefteri::KasaDefteri(KasaYillari &yillar, KasaDeposu &depo, common::Mesajlar &mesajlar,
                         data::Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_yillar(yillar), m_depo(depo), m_mesajlar(mesajlar)
{
    // With no year loaded (m_kasaYili 0) there is nothing to read again.
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        // After a restore the books may be other ones.
        if (t == data::Bildirici::Tur::TumVeriler && m_kasaYili > 0)
            yenile(m_gun);
    });
}

void KasaDefteri::hataGoster(const data::VeriHatasi &e)
{
    // Our own refusals carry their Turkish text; the engine's failures get the common wording.
    m_mesajlar.hata(e.sorgu().isEmpty() ? e.motorMesaji() : e.kullaniciMetni());
}

bool KasaDefteri::dene(const std::function<void()> &is)
{
    try {
        is();
        return true;
    } catch (const data::VeriHatasi &e) {
        hataGoster(e);
        return false;
    }
}

bool KasaDefteri::yilaGec(int yil)
{
    const bool tamam = dene([&] {
        // The year's book is prepared first, then loaded; if either throws, m_kasaYili stays as it
        // was and false is returned.
        m_yillar.hazirla(yil, bugun());
        m_yillar.yukle(yil);
    });
    if (!tamam)
        return false;
    m_kasaYili = yil;
    // yilDegisti goes out before the days are read; yenile without a date selects the newest day.
    emit yilDegisti(yil);
    yenile();
    return true;
}

bool KasaDefteri::ac()
{
    const int yil = bugun().year();
    // Opening always shows today's year; a year already loaded keeps its chosen day.
    if (m_kasaYili != yil)
        return yilaGec(yil);
    yenile(m_gun);
    return true;
}

void KasaDefteri::gununVerileriniOku()
{
    // The old day's data is cleared first, so a failed or skipped read leaves empty lists rather
    // than another day's.
    m_hareketler.clear();
    m_gunBasi = {};
    m_gunIci = {};
    if (!m_gun.isValid() || m_kasaYili == 0)
        return;
    dene([&] {
        m_hareketler = m_depo.hareketler(m_gun, m_tur);
        m_gunBasi = m_depo.gunBasi(m_gun, m_tur);
        m_gunIci = m_depo.gunIci(m_gun, m_tur);
    });
}

void KasaDefteri::turSec(const QString &tur)
{
    // The all-methods entry becomes an empty filter.
    m_tur = tur == OdemeSekilleri::hepsi() ? QString() : tur;
    gununVerileriniOku();
    emit degisti();
}

void KasaDefteri::gunSec(QDate gun)
{
    m_gun = gun;
    gununVerileriniOku();
    emit degisti();
}

void KasaDefteri::yenile(QDate secilecek)
{
    m_gunler.clear();
    if (m_kasaYili > 0)
        dene([&] { m_gunler = m_depo.gunler(); });
    // A date not among the days is not kept; the newest day is taken instead, or none when the
    // year has no days.
    if (secilecek.isValid() && m_gunler.contains(secilecek))
        m_gun = secilecek;
    else
        m_gun = m_gunler.isEmpty() ? QDate() : m_gunler.first();
    gununVerileriniOku();
    emit degisti();
}

bool KasaDefteri::git(QDate tarih)
{
    if (!tarih.isValid())
        return false;
    const bool yilDegisti = tarih.year() != m_kasaYili;
    if (yilDegisti && !yilaGec(tarih.year()))
        return false;
    // True only when the date itself has movements; every other path returns false.
    if (m_gunler.contains(tarih)) {
        gunSec(tarih);
        return true;
    }
    if (m_gunler.isEmpty())
        return false;
    // The days are newest first.
    const QDate ilkGun = m_gunler.last();
    if (tarih < ilkGun) {
        gunSec(ilkGun);
        m_mesajlar.bilgi(
            tr("%1 tarihinde kasa hareketi yok: %2 yılının kasası %3 tarihinde başlıyor.")
                .arg(common::tarihMetni(tarih))
                .arg(m_kasaYili)
                .arg(common::tarihMetni(ilkGun)));
        return false;
    }
    // Another year's book opens on the first day after the date rather than on its newest.
    if (yilDegisti) {
        // Walking the newest-first list in reverse visits the oldest day first, so the first later
        // day wins: days 10.03, 05.03, 01.03 and a date of 03.03 give 05.03. Within the same year,
        // or with no later day, the day already chosen stays.
        for (auto it = m_gunler.crbegin(); it != m_gunler.crend(); ++it)
            if (*it > tarih) {
                gunSec(*it);
                break;
            }
    }
    return false;
}

void KasaDefteri::kaydedildi(QDate gun)
{
    // An invalid date keeps the current day.
    yenile(gun.isValid() ? gun : m_gun);
}

bool KasaDefteri::sil(const KasaHareketi &h)
{
    if (h.nid < 1)
        return false;
    if (m_mesajlar.sor(tr("Kaydı silmek istediğinize eminmisiniz?")) != common::Cevap::Evet)
        return false;
    // The second question asks whether to stop, so only No goes on with the delete.
    if (m_mesajlar.sor(tr("Kasa hareketi belgeleriyle birlikte silinecek.\nSilme işlemini "
                          "durdurmak istermisiniz?")) != common::Cevap::Hayir)
        return false;
    KasaDeposu::Sonuc s;
    if (!dene([&] { s = m_depo.sil(h); }))
        return false;
    if (!s.yazildi)
        m_mesajlar.uyari(s.mesaj);
    // The day stays listed until the days are read again; its movements and balances follow.
    gununVerileriniOku();
    emit degisti();
    return s.yazildi;
}

} // namespace pedivo::cash
