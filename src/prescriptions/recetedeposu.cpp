#include "prescriptions/recetedeposu.h"

#include "data/bildirici.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sorgu.h"
#include "exam/depoyardimi.h"

namespace pedivo::prescriptions {

namespace {

const QString kYer = QStringLiteral("reçete");

using exam::depo::metinDegeri;
using exam::depo::metni;
using exam::depo::sayiDegeri;

ReceteSatiri satirOku(const data::Sorgu &s)
{
    ReceteSatiri r;
    r.rrid = s.deger(0).toInt();
    r.ilackodu = metni(s.deger(1));
    r.ilacadi = metni(s.deger(2));
    r.not_ = metni(s.deger(3));
    if (!s.deger(4).isNull())
        r.sure = s.deger(4).toInt();
    return r;
}

} // namespace

bool ReceteSatiri::bos() const
{
    return ilackodu.trimmed().isEmpty() && ilacadi.trimmed().isEmpty() &&
           not_.trimmed().isEmpty() && !sure;
}

ReceteDeposu::ReceteDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QList<ReceteSatiri> ReceteDeposu::satirlar(int mid) const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT rrid, ilackodu, ilacadi, \"not\", sure FROM recete "
                                       "WHERE muayeneno = :mid ORDER BY rrid"));
    s.bagla(QStringLiteral(":mid"), mid).calistir(kYer);
    QList<ReceteSatiri> l;
    while (s.sonraki())
        l << satirOku(s);
    return l;
}

ReceteDeposu::Sonuc ReceteDeposu::ekle(int mid, const ReceteSatiri &satir)
{
    Sonuc sonuc;
    {
        data::Islem islem(m_db, kYer);
        // The protocol number is the examination's own, read in the same statement.
        data::Sorgu s(m_db, QStringLiteral("INSERT INTO recete (muayeneno, hastakodu, ilackodu, "
                                           "ilacadi, \"not\", sure) SELECT mid, hastakodu, :kod, "
                                           ":ad, :not, :sure FROM muayene WHERE mid = :mid "
                                           "RETURNING rrid"));
        s.bagla(QStringLiteral(":kod"), metinDegeri(satir.ilackodu))
            .bagla(QStringLiteral(":ad"), metinDegeri(satir.ilacadi))
            .bagla(QStringLiteral(":not"), metinDegeri(satir.not_))
            .bagla(QStringLiteral(":sure"), sayiDegeri(satir.sure))
            .bagla(QStringLiteral(":mid"), mid)
            .calistir(kYer);
        const auto rrid = exam::depo::donenAnahtar(s);
        if (!rrid) {
            sonuc.mesaj = tr("Reçetenin muayene kaydı başka bir yerde silinmiş; satır "
                             "kaydedilmedi.");
            return sonuc;
        }
        sonuc.rrid = *rrid;
        islem.onayla();
    }
    sonuc.yazildi = true;
    data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete, sonuc.rrid);
    return sonuc;
}

ReceteDeposu::Sonuc ReceteDeposu::guncelle(const ReceteSatiri &okunan, const ReceteSatiri &yeni)
{
    QList<exam::depo::Degisiklik> d;
    exam::depo::degistiyse(d, "ilackodu", metinDegeri(okunan.ilackodu), metinDegeri(yeni.ilackodu));
    exam::depo::degistiyse(d, "ilacadi", metinDegeri(okunan.ilacadi), metinDegeri(yeni.ilacadi));
    exam::depo::degistiyse(d, "not", metinDegeri(okunan.not_), metinDegeri(yeni.not_));
    exam::depo::degistiyse(d, "sure", sayiDegeri(okunan.sure), sayiDegeri(yeni.sure));
    Sonuc sonuc;
    sonuc.rrid = okunan.rrid;
    const auto g = exam::depo::iyimserYaz(m_db, QStringLiteral("recete"), QStringLiteral("rrid"),
                                          okunan.rrid, d, kYer);
    if (!g.yazildi) {
        sonuc.mesaj = g.mesaj();
        if (!g.silinmis) {
            ReceteSatiri r;
            r.rrid = okunan.rrid;
            r.ilackodu = metni(g.guncel.value(QStringLiteral("ilackodu")));
            r.ilacadi = metni(g.guncel.value(QStringLiteral("ilacadi")));
            r.not_ = metni(g.guncel.value(QStringLiteral("not")));
            if (const QVariant v = g.guncel.value(QStringLiteral("sure")); !v.isNull())
                r.sure = v.toInt();
            sonuc.guncel = r;
        }
        return sonuc;
    }
    sonuc.yazildi = true;
    if (!d.isEmpty())
        data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete);
    return sonuc;
}

bool ReceteDeposu::sil(int rrid)
{
    int silinen = 0;
    {
        data::Islem islem(m_db, kYer);
        data::Sorgu s(m_db, QStringLiteral("DELETE FROM recete WHERE rrid = :rrid"));
        s.bagla(QStringLiteral(":rrid"), rrid).calistir(kYer);
        silinen = s.etkilenen();
        if (silinen > 0)
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Recete, rrid);
        islem.onayla();
    }
    return silinen > 0;
}

} // namespace pedivo::prescriptions
