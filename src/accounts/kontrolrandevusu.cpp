#include "accounts/kontrolrandevusu.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "data/bildirici.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"

namespace pedivo::accounts {

namespace {

QVariant metinDegeri(const QString &s, int uzunluk)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return t.left(uzunluk);
}

} // namespace

KontrolRandevusu::KontrolRandevusu(QSqlDatabase db, common::Oturum &oturum,
                                   common::Mesajlar &mesajlar, data::Bildirici *bildirici)
    : m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(bildirici)
{
}

QString KontrolRandevusu::soru(const KontrolRandevusuGirdisi &g)
{
    return tr("%1 %2 için %3 tarihi ve %4 saatine randevu kaydı yapılacak eminmisiniz?")
        .arg(g.adi, g.soyadi, g.tarih.toString(QStringLiteral("dd.MM.yyyy")),
             g.saat.toString(QStringLiteral("HH:mm")));
}

bool KontrolRandevusu::sakla(const KontrolRandevusuGirdisi &g, QDate bugun)
{
    if (g.hastaKodu.trimmed().isEmpty()) {
        m_mesajlar.uyari(tr("Randevu için önce bir hasta seçilmelidir!"));
        return false;
    }
    if (!g.tarih.isValid() || !g.saat.isValid()) {
        m_mesajlar.uyari(tr("Randevu tarihi ve saati girilmelidir!"));
        return false;
    }
    if (g.tarih < bugun) {
        m_mesajlar.uyari(tr("Geçmiş bir tarihe randevu verilemez!"));
        return false;
    }
    if (!m_mesajlar.evetMi(soru(g)))
        return false;
    const QString doktor =
        g.onBuroDoktoru.trimmed().isEmpty() ? m_oturum.kullanici().tamAdi() : g.onBuroDoktoru;
    try {
        randevuEkle(m_db, g, doktor, QDateTime::currentDateTime());
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    if (m_bildirici)
        m_bildirici->bildir(data::Bildirici::Tur::Randevu);
    m_mesajlar.bilgi(tr("Kayıt yapıldı."));
    return true;
}

int KontrolRandevusu::randevuEkle(const QSqlDatabase &db, const KontrolRandevusuGirdisi &g,
                                  const QString &doktoru, const QDateTime &kayitTarihi)
{
    data::Sorgu s(db, QStringLiteral("INSERT INTO randevu (hasta_kodu, hastaadi, hastasoyadi, "
                                     "randevutarihi, randevusaati, kayittarihi, sikayeti, "
                                     "doktoru, evtelefonu, ceptel) VALUES (:k, :a, :s, :t, :sa, "
                                     ":kt, :sk, :d, :ev, :cep) RETURNING rid"));
    s.bagla(QStringLiteral(":k"), metinDegeri(g.hastaKodu, 16))
        .bagla(QStringLiteral(":a"), metinDegeri(g.adi, 15))
        .bagla(QStringLiteral(":s"), metinDegeri(g.soyadi, 15))
        .bagla(QStringLiteral(":t"), data::tarihdegeri::yaz(g.tarih))
        .bagla(QStringLiteral(":sa"),
               data::tarihdegeri::saatYaz(QTime(g.saat.hour(), g.saat.minute())))
        .bagla(QStringLiteral(":kt"), data::tarihdegeri::yaz(kayitTarihi))
        .bagla(QStringLiteral(":sk"), metinDegeri(g.sikayet, 40))
        .bagla(QStringLiteral(":d"), metinDegeri(doktoru, 40))
        .bagla(QStringLiteral(":ev"), metinDegeri(g.evTel, 20))
        .bagla(QStringLiteral(":cep"), metinDegeri(g.cepTel, 20))
        .calistir(QStringLiteral("kontrol randevusu"));
    const int rid = s.sonraki() ? s.deger(0).toInt() : -1;
    s.ham().finish();
    return rid;
}

} // namespace pedivo::accounts
