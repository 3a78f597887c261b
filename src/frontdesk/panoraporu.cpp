/*
 * Turns the rows a board list holds into a report definition: title and subject chosen by the
 * list's Tur, five columns, and one report row per list row. The footer gets the user's code and
 * the practice telephone, and a closing line carries the list's date.
 */
#include "frontdesk/panoraporu.h"

#include "common/tarih.h"

#include <QLocale>

namespace pedivo::frontdesk {

QString PanoRaporu::listeTarihiMetni(QDate tarih)
{
    if (!tarih.isValid())
        return {};
    // The Turkish locale with MMMM gives the Turkish month name, whatever the program's locale is.
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(tarih, QStringLiteral("d MMMM yyyy"));
}

common::RaporTanimi PanoRaporu::olustur(const PanoListesi &liste,
                                        const common::Kullanici &kullanici)
{
    using Tur = PanoListesi::Tur;
    const Tur tur = liste.tur();

    // The title carries the practice name and address only; the user's code and the
    // telephone go to the page footer.
    common::RaporBasligi firma;
    firma.firmaadi = kullanici.firmaadi;
    firma.firmaadres = kullanici.firmaadres;

    const QString baslik = tur == Tur::Bekleyen  ? tr("BEKLEYEN MUAYENE LİSTESİ")
                           : tur == Tur::Randevu ? tr("GÜNÜN RANDEVULARI LİSTESİ")
                                                 : tr("YAPILAN MUAYENELER LİSTESİ");
    common::RaporTanimi r(baslik, firma);
    r.konu = tur == Tur::Bekleyen  ? tr("Bekleyen Muayeneler")
             : tur == Tur::Randevu ? tr("Günlük Randevular")
                                   : tr("Yapılan Muayeneler");
    r.sayfaAltiSol = kullanici.kullanici;
    r.sayfaAltiSag = kullanici.firmatel;

    // An examination row starts with the patient code and gets the wider first column (22, against
    // 16 for a time).
    r.sabitSutun(tur == Tur::Muayene ? tr("KODU") : tr("SAAT"), tur == Tur::Muayene ? 22 : 16);
    r.sutun(tr("ADI"), 2);
    r.sutun(tr("SOYADI"), 2);
    r.sutun(tr("ŞİKAYETİ"), 4).kaydir = true;
    // This column is filled with each row's home telephone (evtel or evTelefonu).
    r.sabitSutun(tr("TELEFONU"), 36);

    QDate listeTarihi;
    // The date is taken from the first row only; for an examination row, the date part of its
    // date-time is used.
    if (tur == Tur::Muayene) {
        const auto &satirlar = liste.muayeneler();
        if (!satirlar.isEmpty())
            listeTarihi = satirlar.first().tarih.date();
        for (const YapilanMuayeneSatiri &m : satirlar)
            r.satir({m.hastakodu, m.adi, m.soyadi, m.sikayetbulgu, m.evtel});
    } else {
        const auto &kayitlar = liste.kayitlar();
        if (!kayitlar.isEmpty())
            listeTarihi = kayitlar.first().tarih;
        for (const PanoKaydi &k : kayitlar)
            r.satir(
                {common::saatMetni(k.saat), k.hastaAdi, k.hastaSoyadi, k.sikayeti, k.evTelefonu});
    }
    // An empty list leaves the date invalid, so no date line is added.
    if (listeTarihi.isValid())
        r.ekSatir(QString(), listeTarihiMetni(listeTarihi));
    return r;
}

} // namespace pedivo::frontdesk
