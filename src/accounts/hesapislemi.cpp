/*
 * Drives the accounts window. It lists the examinations of a date range, optionally of one patient
 * number, in a paged model. For the selected row it reads the examination's service charges and
 * the patient's account movements through HesapDeposu. Fees, payments, refunds and deletions go
 * through the store, and then the same row is selected again with m_sonHastaKodu cleared so the
 * patient's movements are read anew. Notifier changes refresh the window the same way, and the
 * reports are built from the rows already held, without querying again.
 */
#include "accounts/hesapislemi.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "data/bildirici.h"
#include "data/hastadeposu.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "patients/sayfalimodel.h"

namespace pedivo::accounts {

using patients::SayfaliModel;

// The examination list's columns are in display order. `not` is quoted because NOT is an SQL
// keyword. Every notifier change is passed on to degisiklikGeldi as an int.
HesapIslemi::HesapIslemi(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                         data::Bildirici &bildirici, QObject *parent)
    : QObject(parent), m_oturum(oturum), m_mesajlar(mesajlar), m_depo(db, bildirici)
{
    using B = SayfaliModel::Bicim;
    m_muayeneler = new SayfaliModel(db, QStringLiteral("muayene"), QStringLiteral("mid"),
                                    {{QStringLiteral("hastakodu"), tr("Protokol")},
                                     {QStringLiteral("doktoru"), tr("Doktoru")},
                                     {QStringLiteral("tarih"), tr("Tarih"), B::Tarih},
                                     {QStringLiteral("sikayetbulgu"), tr("Şikayet")},
                                     {QStringLiteral("bulgu"), tr("Bulgu")},
                                     {QStringLiteral("tani"), tr("Tanı")},
                                     {QStringLiteral("tedavi"), tr("Tedavi")},
                                     {QStringLiteral("\"not\""), tr("Not")}},
                                    this);
    connect(&bildirici, &data::Bildirici::degisti, this,
            [this](data::Bildirici::Tur t) { degisiklikGeldi(int(t)); });
}

HesapIslemi::~HesapIslemi() = default;

bool HesapIslemi::yenile()
{
    // The number as every box reads one: "0100 " is the patient 100, and a text that is no
    // number is refused rather than listing nothing; the list stays as it was.
    const bool protokolle = m_kosul.protokolFiltresi && !m_kosul.protokolNo.trimmed().isEmpty();
    QStringList yazilislar;
    if (protokolle) {
        data::ProtokolNo no;
        if (!data::dene(m_mesajlar, [&] {
                no = data::HastaDeposu::okumaIcin(m_depo.veritabani())
                         .protokolNoOku(m_kosul.protokolNo);
            }))
            return false;
        if (!no.sayi()) {
            m_mesajlar.uyari(no.mesaj());
            return false;
        }
        // The number may be stored in more than one written form, so every form is matched with IN
        // rather than by equality.
        yazilislar = data::HastaDeposu::yazilislari(no.no);
        if (yazilislar.isEmpty())
            yazilislar << no.no; // an older version's number, as kept
    }
    // The condition is copied only once the number has passed, so listeBasligi describes the list
    // that was actually asked for.
    m_listeKosulu = m_kosul;
    patients::ListeSorgusu s;
    s.kosul = QStringLiteral("tarih >= :ilk AND tarih < :son");
    const TarihAraligi aralik{m_kosul.ilk, m_kosul.son};
    s.degerler.insert(QStringLiteral(":ilk"), data::tarihdegeri::yaz(aralik.baslangic()));
    s.degerler.insert(QStringLiteral(":son"), data::tarihdegeri::yaz(aralik.bitis()));
    if (protokolle) {
        QStringList yerler;
        for (const QString &y : yazilislar) {
            // Placeholders are named by position and their values are bound, not spliced. For
            // example, two forms give "hastakodu IN (:kod0, :kod1)" with each form under its own
            // key.
            yerler << QStringLiteral(":kod%1").arg(yerler.size());
            s.degerler.insert(yerler.last(), y);
        }
        s.kosul += QStringLiteral(" AND hastakodu IN (%1)").arg(yerler.join(QStringLiteral(", ")));
    }
    // Newest first, with mid breaking ties between examinations at the same moment, so row 0 is
    // the latest one.
    s.siralama = QStringLiteral("tarih DESC, mid DESC");
    try {
        m_muayeneler->ac(s);
    } catch (const data::VeriHatasi &e) {
        // A failed query leaves the list closed, tells the view and clears the selection, so no
        // examination of a stale list stays selected.
        m_muayeneler->kapat();
        m_mesajlar.hata(e.kullaniciMetni());
        emit muayenelerDegisti();
        muayeneSec(-1);
        return false;
    }
    emit muayenelerDegisti();
    // Clearing the cached patient forces the movements to be read again, even when the first row
    // belongs to the patient shown before.
    m_sonHastaKodu.clear();
    muayeneSec(m_muayeneler->rowCount() > 0 ? 0 : -1);
    return true;
}

QString HesapIslemi::listeBasligi() const
{
    if (!m_muayeneler->acik())
        return tr("Yapılan Muayene Raporu");
    return tr("%1 - %2 Yapılan Muayene Raporu")
        .arg(common::tarihMetni(m_listeKosulu.ilk), common::tarihMetni(m_listeKosulu.son));
}

// Every selection change goes through here: it reads the selected row anew and then tells the view
// that its charge and movement rows changed.
void HesapIslemi::muayeneSec(int satir)
{
    m_seciliSatir = satir;
    seciliyiOku();
    emit satirlarDegisti();
}

void HesapIslemi::seciliyiOku()
{
    // Everything is reset first, so a key below 0 or a failed read leaves no old examination's
    // rows behind.
    m_secili.reset();
    m_cari.clear();
    const int mid = m_muayeneler->anahtar(m_seciliSatir);
    try {
        if (mid >= 0)
            m_secili = m_depo.muayene(mid);
        if (!m_secili) {
            m_hastaAdi.clear();
            m_hareketler.clear();
            m_sonHastaKodu.clear();
            return;
        }
        m_cari = m_depo.cariSatirlari(m_secili->mid);
        // The movements and their totals follow the patient, not each examination.
        if (m_secili->hastakodu != m_sonHastaKodu || m_sonHastaKodu.isEmpty()) {
            m_sonHastaKodu = m_secili->hastakodu;
            const auto h =
                data::HastaDeposu::okumaIcin(m_depo.veritabani()).kodla(m_secili->hastakodu);
            // The label is the protocol number, a space and the name and surname. When the patient
            // has no register row, the name part is empty.
            m_hastaAdi =
                m_secili->hastakodu + u' ' + (h ? h->adi + u' ' + h->soyadi : QString()).trimmed();
            hesabiYenile();
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void HesapIslemi::hesabiYenile()
{
    m_hareketler.clear();
    if (!m_secili)
        return;
    // The doctor filter narrows the movements only while it is switched on. A failed read leaves
    // the list empty, with its message shown by dene.
    data::dene(m_mesajlar, [&] {
        m_hareketler = m_depo.hesapSatirlari(
            m_secili->hastakodu,
            m_kosul.doktorFiltresi ? std::optional<QString>(m_kosul.doktor) : std::nullopt);
    });
}

namespace {

// The amount text is parsed by Tutar::oku, and its own error message is shown when parsing fails.
// Zero and negative amounts are refused with a message naming the field, e.g. "0" for "Ödeme"
// gives "Ödeme sıfırdan büyük olmalıdır!".
std::optional<Tutar> pozitifTutar(const QString &metin, common::Mesajlar &m, const QString &ad)
{
    QString hata;
    const auto t = Tutar::oku(metin, &hata);
    if (!t) {
        m.uyari(hata);
        return std::nullopt;
    }
    if (t->negatif() || t->sifir()) {
        m.uyari(HesapIslemi::tr("%1 sıfırdan büyük olmalıdır!").arg(ad));
        return std::nullopt;
    }
    return t;
}

} // namespace

bool HesapIslemi::islemUcretiEkle(const QString &tutar, const QString &aciklama,
                                  const QString &yapilanIslem)
{
    if (!m_secili) {
        m_mesajlar.uyari(tr("Önce listeden bir muayene seçin."));
        return false;
    }
    const auto t = pozitifTutar(tutar, m_mesajlar, tr("Tutarı"));
    if (!t)
        return false;
    if (!data::dene(m_mesajlar, [&] {
            m_depo.islemUcretiYaz(*m_secili, *t, yapilanIslem.trimmed(), aciklama.trimmed());
        }))
        return false;
    // Re-selecting the same row re-reads its charges, and the cleared cache makes the patient's
    // movements and totals include the new line.
    m_sonHastaKodu.clear();
    muayeneSec(m_seciliSatir);
    return true;
}

bool HesapIslemi::odemeEkle(QDate gun, const QString &tutar, const QString &aciklama)
{
    if (!m_secili) {
        m_mesajlar.uyari(tr("Önce listeden bir muayene seçin."));
        return false;
    }
    const auto t = pozitifTutar(tutar, m_mesajlar, tr("Ödeme"));
    if (!t)
        return false;
    if (!gun.isValid()) {
        m_mesajlar.uyari(tr("Ödeme Tarihi girilmelidir!"));
        return false;
    }
    // Entered now: today it lists below the lines booked so far (the fee it pays among them),
    // on an earlier day below all of that day's lines.
    const QDateTime simdi = QDateTime::currentDateTime();
    // For example, a payment entered today at 14:05:30 is stored at that moment, while one dated
    // yesterday is stored at yesterday 23:59:59.
    const QDateTime an = gun == simdi.date() ? simdi : QDateTime(gun, QTime(23, 59, 59));
    if (!data::dene(m_mesajlar, [&] { m_depo.odemeYaz(*m_secili, an, *t, aciklama.trimmed()); }))
        return false;
    m_sonHastaKodu.clear();
    muayeneSec(m_seciliSatir);
    return true;
}

bool HesapIslemi::iadeEt(const QString &tutar, const QString &odemeSekli, const QString &neden)
{
    if (!m_secili) {
        m_mesajlar.uyari(tr("Önce listeden bir muayene seçin."));
        return false;
    }
    // A refund also writes a movement into the cash book, so without one it is refused before any
    // input is checked.
    if (!m_kasa) {
        m_mesajlar.uyari(tr("Kasa defteri açılamadığı için iade yapılamıyor."));
        return false;
    }
    const auto t = pozitifTutar(tutar, m_mesajlar, tr("İade tutarı"));
    if (!t)
        return false;
    if (odemeSekli.trimmed().isEmpty()) {
        m_mesajlar.uyari(tr("İadenin ödeme şeklini seçmelisiniz!"));
        return false;
    }
    if (neden.trimmed().isEmpty()) {
        m_mesajlar.uyari(tr("İade nedeni girilmelidir!"));
        return false;
    }
    HesapDeposu::Iade iade;
    // A second is the finest the stored form keeps.
    const QDateTime simdi = QDateTime::currentDateTime();
    iade.an = QDateTime(simdi.date(),
                        QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second()));
    iade.tutar = *t;
    iade.odemeSekli = odemeSekli.trimmed();
    iade.neden = neden.trimmed();
    iade.kasaAciklamasi = tr("%1 iadesi: %2").arg(m_hastaAdi, iade.neden);
    HesapDeposu::IadeSonucu sonuc;
    if (!data::dene(m_mesajlar, [&] { sonuc = m_depo.iadeYaz(*m_kasa, *m_secili, iade); }))
        return false;
    // A refund larger than what the patient has paid is not an exception. The store returns
    // yazildi false with the reason, which is shown as a warning.
    if (!sonuc.yazildi) {
        m_mesajlar.uyari(sonuc.mesaj);
        return false;
    }
    m_sonHastaKodu.clear();
    muayeneSec(m_seciliSatir);
    m_mesajlar.bilgi(
        tr("%1 TL iade edildi. Kasa defterine %2 günü \"%3\" olarak kasadan çıkış "
           "yazıldı.")
            .arg(iade.tutar.metin(), common::tarihMetni(iade.an.date()), iade.odemeSekli));
    return true;
}

bool HesapIslemi::cariSatiriSil(int satir)
{
    if (satir < 0 || satir >= m_cari.size())
        return false;
    // Two questions are asked. The second asks whether to stop, so deletion goes ahead only on
    // "yes" to the first and then "no" to the second.
    if (!m_mesajlar.evetMi(tr("Seçili kaydı silmek istediğinize eminmisiniz?")))
        return false;
    if (m_mesajlar.evetMi(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                             "işlemini durdurmak istermisiniz?")))
        return false;
    bool silindi = false;
    data::dene(m_mesajlar, [&] {
        auto sonuc = m_depo.cariSil(m_cari.at(satir).cid);
        // With no twin, the store's message asks whether to delete the row alone, and the second
        // call does so. A missing row or an ambiguous twin is only reported. Declining the
        // question leaves the row as it was.
        if (sonuc.durum == HesapDeposu::Silme::Durum::EsYok && m_mesajlar.evetMi(sonuc.mesaj))
            sonuc = m_depo.cariSil(m_cari.at(satir).cid, true);
        else if (sonuc.durum != HesapDeposu::Silme::Durum::Silindi &&
                 sonuc.durum != HesapDeposu::Silme::Durum::EsYok)
            m_mesajlar.uyari(sonuc.mesaj);
        silindi = sonuc.durum == HesapDeposu::Silme::Durum::Silindi;
    });
    // The window reloads even when nothing was deleted, since the row may already have gone.
    m_sonHastaKodu.clear();
    muayeneSec(m_seciliSatir);
    return silindi;
}

int HesapIslemi::ayrintiSatiri(int hareketSatiri)
{
    if (hareketSatiri < 0 || hareketSatiri >= m_hareketler.size())
        return -1;
    const auto &h = m_hareketler.at(hareketSatiri);
    // A movement without an examination key gives -1, as does one whose examination lies outside
    // the listed date range.
    const int satir = h.muayenekodu ? m_muayeneler->satirBul(*h.muayenekodu) : -1;
    if (satir < 0)
        m_mesajlar.bilgi(tr("Bu hareketin muayenesi listede değil; tarih aralığını genişletip "
                            "sorguyu yenileyin."));
    return satir;
}

QString HesapIslemi::aciklamaMetni(const HesapSatiri &h)
{
    // A refund line shows its reason with a prefix in place of its description.
    return h.iadeMi ? tr("İade: %1").arg(h.iadeNedeni) : h.aciklama;
}

// The payments less the refunds over all of the patient's movements, with no doctor filter. For
// example, 300 paid and 50 refunded gives 250. A failed read gives 0 after the error is shown.
Tutar HesapIslemi::odenen() const
{
    if (!m_secili)
        return {};
    Tutar t;
    data::dene(m_mesajlar, [&] {
        const HesapToplami b = m_depo.bakiye(m_secili->hastakodu);
        t = b.odeme - b.iade;
    });
    return t;
}

void HesapIslemi::degisiklikGeldi(int tur)
{
    using T = data::Bildirici::Tur;
    switch (T(tur)) {
    case T::CariSatir:
    case T::Hasta:
        m_sonHastaKodu.clear();
        muayeneSec(m_seciliSatir);
        break;
    case T::Muayene:
    case T::TumVeriler:
        // A closed list, one never queried or one that failed, is not reopened by a change notice.
        if (m_muayeneler->acik()) {
            // The key is taken before the reload, so the selection follows the same examination to
            // its new row.
            const int mid = m_muayeneler->anahtar(m_seciliSatir);
            try {
                m_muayeneler->yenile();
            } catch (const data::VeriHatasi &) {
                m_muayeneler->kapat();
            }
            emit muayenelerDegisti();
            m_sonHastaKodu.clear();
            // With no key selected before the reload, nothing is selected after it.
            muayeneSec(mid >= 0 ? m_muayeneler->satirBul(mid) : -1);
        }
        break;
    default:
        break;
    }
}

namespace {
// The report header is the user's firm name, phone and address, followed by the user name.
common::RaporBasligi firma(const common::Kullanici &k)
{
    return {k.firmaadi, k.firmatel, k.firmaadres, k.kullanici};
}
} // namespace

// Lists the selected examination's charges and sums their amounts. The payments taken with them
// (`alacak`) are not shown.
common::RaporTanimi HesapIslemi::ucretRaporu() const
{
    common::RaporTanimi r(tr("ÜCRET HESABI RAPORU"), firma(m_oturum.kullanici()));
    r.konu = tr("Hesap İşlemleri");
    if (m_secili) {
        r.ekSatir(tr("HASTA"), m_hastaAdi);
        r.ekSatir(tr("MUAYENE TARİHİ"), common::tarihMetni(m_secili->tarih.date()));
    }
    r.sutun(tr("YAPILAN İŞLEM"), 2);
    r.sutun(tr("TUTARI"), 1.2, Qt::AlignRight);
    r.sutun(tr("AÇIKLAMA"), 3).kaydir = true;
    r.sutun(tr("DOKTORU"), 2);
    Tutar toplam;
    for (const CariSatiri &c : m_cari) {
        r.satir({c.islem, c.borc.metin(), c.aciklama, c.doktoru});
        toplam += c.borc;
    }
    r.ozet(tr("İŞLEM TUTARI"), toplam.metin(), 1);
    return r;
}

common::RaporTanimi HesapIslemi::hesapRaporu() const
{
    // The title uses the patient label of the current selection.
    common::RaporTanimi r(tr("%1 Hesap Raporu").arg(m_hastaAdi), firma(m_oturum.kullanici()));
    r.konu = tr("Hesap İşlemleri");
    r.sabitSutun(tr("TARİH"), 24);
    r.sutun(tr("İŞLEM BORCU"), 1.2, Qt::AlignRight);
    r.sutun(tr("ÖDEME"), 1.2, Qt::AlignRight);
    r.sutun(tr("İADE"), 1.2, Qt::AlignRight);
    r.sutun(tr("AÇIKLAMA"), 3).kaydir = true;
    r.sutun(tr("DOKTORU"), 2);
    // The refund column is filled only on refund lines. Other lines leave it blank, even though
    // their refund amount is 0.
    for (const HesapSatiri &h : m_hareketler)
        r.satir({common::tarihMetni(h.tarih.date()), h.islemBorcu.metin(), h.odeme.metin(),
                 h.iadeMi ? h.iade.metin() : QString(), aciklamaMetni(h), h.doktoru});
    const HesapToplami t = toplam();
    r.ozet(tr("TOPLAM İŞLEM BORÇ"), t.islemBorcu.metin(), 3);
    r.ozet(tr("TOPLAM ÖDEME"), t.odeme.metin(), 3);
    r.ozet(tr("TOPLAM İADE"), t.iade.metin(), 3);
    // What remains owed is charges less payments plus refunds. For example, 500 − 300 + 50 gives
    // 250.
    r.ozet(tr("KALAN BORCU"), t.kalan().metin(), 3);
    return r;
}

} // namespace pedivo::accounts
