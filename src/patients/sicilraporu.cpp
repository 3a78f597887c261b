#include "patients/sicilraporu.h"

#include "common/tarih.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QCoreApplication>

namespace pedivo::patients {

namespace {

struct SicilRaporu {
    Q_DECLARE_TR_FUNCTIONS(SicilRaporu)
};

QString metni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

common::RaporTanimi sicilKartlariRaporu(const QSqlDatabase &db, const ListeSorgusu &sorgu,
                                        const common::Kullanici &kullanici)
{
    // The title block carries the practice name and address; the user's code and the
    // practice telephone go to the page footer.
    common::RaporBasligi firma;
    firma.firmaadi = kullanici.firmaadi;
    firma.firmaadres = kullanici.firmaadres;
    common::RaporTanimi r(SicilRaporu::tr("HASTA SİCİL KARTLARI RAPORU"), firma);
    r.konu = SicilRaporu::tr("Aşı Takip Kartları");
    r.sayfaAltiSol = kullanici.kullanici;
    r.sayfaAltiSag = kullanici.firmatel;
    r.sabitSutun(SicilRaporu::tr("D. TARİHİ"), 26);
    r.sutun(SicilRaporu::tr("ADI"), 2);
    r.sutun(SicilRaporu::tr("SOYADI"), 2);
    r.sutun(SicilRaporu::tr("ADRESİ"), 4).kaydir = true;
    r.sabitSutun(SicilRaporu::tr("EV TELEFONU"), 34);

    QString sql =
        QStringLiteral("SELECT dogumtarihi, adi, soyadi, evadresi, evtel FROM hastasicil");
    if (!sorgu.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + sorgu.kosul;
    if (!sorgu.siralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sorgu.siralama;
    try {
        data::Sorgu s(db, sql);
        for (auto it = sorgu.degerler.cbegin(); it != sorgu.degerler.cend(); ++it)
            s.bagla(it.key(), it.value());
        s.calistir(SicilRaporu::tr("hasta sicil kartları raporu"));
        while (s.sonraki())
            r.satir({common::tarihMetni(data::tarihdegeri::gunOku(s.deger(0))), metni(s.deger(1)),
                     metni(s.deger(2)), metni(s.deger(3)), metni(s.deger(4))});
    } catch (const data::VeriHatasi &e) {
        throw common::RaporHatasi(e.kullaniciMetni());
    }
    return r;
}

} // namespace pedivo::patients
