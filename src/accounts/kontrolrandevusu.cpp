/*
 * Checks and stores the examination screen's follow-up appointment. sakla refuses a missing
 * patient, a missing date or time and a past date, in that order, each with its own warning, and
 * then asks for confirmation. After a Yes it picks the doctor and hands the entry to randevuEkle
 * inside data::dene. randevuEkle builds a data::Ziyaret with the texts trimmed and cut to the
 * widths of the `randevu` table's columns. It then appends that row through a ZiyaretDeposu built
 * on the stored database and notifier.
 */
#include "accounts/kontrolrandevusu.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "data/bildirici.h"
#include "data/sema.h"
#include "data/veritabanihatasi.h"
#include "data/ziyaretdeposu.h"

namespace pedivo::accounts {

KontrolRandevusu::KontrolRandevusu(QSqlDatabase db, common::Oturum &oturum,
                                   common::Mesajlar &mesajlar, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_oturum(oturum), m_mesajlar(mesajlar), m_bildirici(&bildirici)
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
    // The date is compared with `bugun` and not with the clock. With bugun 05.03.2026, an entry
    // for 04.03.2026 is refused and one for 05.03.2026 itself passes.
    if (g.tarih < bugun) {
        m_mesajlar.uyari(tr("Geçmiş bir tarihe randevu verilemez!"));
        return false;
    }
    if (!m_mesajlar.evetMi(soru(g)))
        return false;
    // A blank or all-space front-desk choice falls back to the logged-in user's full name.
    const QString doktor =
        g.onBuroDoktoru.trimmed().isEmpty() ? m_oturum.kullanici().tamAdi() : g.onBuroDoktoru;
    // dene reports a failure through the messages and returns false, so "Kayıt yapıldı." follows
    // only a stored row. The record time is taken at the moment of writing, after the question was
    // answered.
    if (!data::dene(m_mesajlar, [&] { randevuEkle(g, doktor, QDateTime::currentDateTime()); }))
        return false;
    m_mesajlar.bilgi(tr("Kayıt yapıldı."));
    return true;
}

int KontrolRandevusu::randevuEkle(const KontrolRandevusuGirdisi &g, const QString &doktoru,
                                  const QDateTime &kayitTarihi)
{
    data::Ziyaret z;
    z.hastaKodu = g.hastaKodu.trimmed();
    z.hastaAdi = g.adi.trimmed();
    z.hastaSoyadi = g.soyadi.trimmed();
    z.tarih = g.tarih;
    // Seconds and milliseconds are dropped: 10:30:45 is stored as 10:30.
    z.saat = QTime(g.saat.hour(), g.saat.minute());
    z.kayitTarihi = kayitTarihi;
    z.sikayeti = g.sikayet.trimmed();
    // The follow-up appointment cuts every text to its column, the doctor's name included.
    auto sigdir = [](const char *sutun, const QString &metin) {
        // The width comes from the schema. When the table or column is not found, or its length is
        // 0, the text is only trimmed. With a length of 10, "  Dr. Ayşe Yılmaz  " becomes "Dr.
        // Ayşe Y".
        const data::Tablo *t = data::sema::tablo(QStringLiteral("randevu"));
        const data::Sutun *s = t ? t->sutun(QString::fromLatin1(sutun)) : nullptr;
        return s && s->uzunluk > 0 ? metin.trimmed().left(s->uzunluk) : metin.trimmed();
    };
    z.doktoru = sigdir("doktoru", doktoru);
    z.evTelefonu = sigdir("evtelefonu", g.evTel);
    z.cepTel = sigdir("ceptel", g.cepTel);
    return data::ZiyaretDeposu(m_db, *m_bildirici).ekle(data::ZiyaretTablosu::Randevu, z);
}

} // namespace pedivo::accounts
