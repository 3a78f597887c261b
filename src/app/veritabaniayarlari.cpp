/*
 * Holds the rules behind the database-settings window, without widgets: it turns the form into a
 * data::BaglantiAyari, tests the server, stores a typed password in the pgpass file and writes the
 * engine choice for the practice folder. m_calisan is read once at construction and stands for
 * what the program was started with. kaydet compares against it to decide whether a restart is
 * needed, and tasi refuses unless it is SQLite. Outcomes reach the user through Mesajlar, and
 * kaydet and tasi return a Sonuc that the window uses to decide on restarting.
 */
#include "app/veritabaniayarlari.h"

#include "data/pgpassdosyasi.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>

namespace pedivo::app {

namespace {
// A free tr using VeritabaniAyarlari's context, since that class is not a QObject; strings here
// translate under that class name.
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::VeritabaniAyarlari", s);
}

// Appended to the success message by both kaydet and tasi whenever they return
// YenidenBaslatilmali.
QString yenidenAc()
{
    return tr("Yeni ayarlar program yeniden açıldığında geçerli olur; program şimdi kapanacak. "
              "Programı yeniden açın.");
}
} // namespace

// m_calisan is built from m_klasor, which works only because m_klasor is declared, and so
// initialised, before it.
VeritabaniAyarlari::VeritabaniAyarlari(QString klasor, common::Mesajlar &mesajlar)
    : m_klasor(std::move(klasor)), m_mesajlar(mesajlar),
      m_calisan(data::BaglantiAyari::pratikten(m_klasor))
{
}

// The server fields come from sunucuAyari and the engine from pratikten, so the form shows the
// stored server even while SQLite is selected. An empty stored TLS mode keeps the form's default
// "require".
VeritabaniFormu VeritabaniAyarlari::oku() const
{
    const data::BaglantiAyari s = data::BaglantiAyari::sunucuAyari(m_klasor);
    VeritabaniFormu f;
    f.motor = data::BaglantiAyari::pratikten(m_klasor).motor;
    f.sunucu = s.sunucu;
    f.port = s.port;
    f.veritabani = s.veritabani;
    f.kullanici = s.kullanici;
    f.semaOneki = s.semaOneki;
    if (!s.tlsKipi.isEmpty())
        f.tlsKipi = s.tlsKipi;
    f.tlsSertifikasi = s.tlsSertifikasi;
    return f;
}

// Trims every text field except the password, which stays exactly as typed. The certificate path
// survives only for verify-full: "require" with a path gives an empty tlsSertifikasi.
data::BaglantiAyari VeritabaniAyarlari::ayara(const VeritabaniFormu &f, const QString &klasor)
{
    data::BaglantiAyari a;
    a.klasor = klasor;
    a.motor = f.motor;
    a.sunucu = f.sunucu.trimmed();
    a.port = f.port;
    a.veritabani = f.veritabani.trimmed();
    a.kullanici = f.kullanici.trimmed();
    a.sifre = f.sifre;
    a.semaOneki = f.semaOneki.trimmed();
    a.tlsKipi = f.tlsKipi;
    a.tlsSertifikasi =
        f.tlsKipi == QLatin1String("verify-full") ? f.tlsSertifikasi.trimmed() : QString();
    return a;
}

// The server's own reply is added only to failures. Success is shown as information, SemaYok as a
// warning and anything else as an error. The unchanged result is returned, so the window's label
// shows s.metin without the server's reply.
data::SinamaSonucu VeritabaniAyarlari::dene(const VeritabaniFormu &f)
{
    const data::SinamaSonucu s = data::BaglantiSinamasi::dene(ayara(f, m_klasor));
    QString metin = s.metin;
    if (!s.tamamMi() && !s.motorMetni.isEmpty())
        metin += QStringLiteral("\n\n") + tr("Sunucunun yanıtı: %1").arg(s.motorMetni);
    if (s.tamamMi())
        m_mesajlar.bilgi(metin);
    else if (s.tur == data::SinamaSonucu::Tur::SemaYok)
        m_mesajlar.uyari(metin);
    else
        m_mesajlar.hata(metin);
    return s;
}

// An empty password means keep the stored one: nothing is written and the result is true. The
// entry uses the trimmed server, port, database and user from ayara, while the password goes in
// untrimmed.
bool VeritabaniAyarlari::sifreyiSakla(const VeritabaniFormu &f)
{
    if (f.sifre.isEmpty())
        return true;
    const data::BaglantiAyari a = ayara(f, m_klasor);
    try {
        data::PgPassDosyasi::yaz(a.sunucu, a.port, a.veritabani, a.kullanici, f.sifre);
        return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(
            tr("Şifre kaydedilemedi; ayarlar değiştirilmedi.\n%1").arg(e.motorMesaji()));
        return false;
    }
}

// Two SQLite settings always count as the same. For PostgreSQL every connection field except the
// password must match, so saving only a new password returns Degismedi.
bool VeritabaniAyarlari::ayniMi(const data::BaglantiAyari &a) const
{
    const data::BaglantiAyari &c = m_calisan;
    if (a.motor != c.motor)
        return false;
    if (a.motor == data::Motor::SQLite)
        return true;
    return a.sunucu == c.sunucu && a.port == c.port && a.veritabani == c.veritabani &&
           a.kullanici == c.kullanici && a.semaOneki == c.semaOneki && a.tlsKipi == c.tlsKipi &&
           a.tlsSertifikasi == c.tlsSertifikasi;
}

// For PostgreSQL the server is tested first. Missing settings stop with a warning, while SemaYok
// and other failures are each asked about. The password is stored before the settings file, so a
// failed password write leaves the settings unchanged.
VeritabaniAyarlari::Sonuc VeritabaniAyarlari::kaydet(const VeritabaniFormu &f)
{
    const data::BaglantiAyari a = ayara(f, m_klasor);
    if (a.motor == data::Motor::PostgreSQL) {
        const data::SinamaSonucu s = data::BaglantiSinamasi::dene(a);
        using T = data::SinamaSonucu::Tur;
        if (s.tur == T::EksikAyar) {
            m_mesajlar.uyari(s.metin);
            return Sonuc::Degismedi;
        }
        if (s.tur == T::SemaYok) {
            if (!m_mesajlar.evetMi(
                    tr("Sunucuda bu muayenehanenin verileri yok; program açıldığında sunucuda "
                       "boş bir muayenehane oluşturulacak. Buradaki verileri taşımak için "
                       "\"Verileri Sunucuya Taşı\"yı kullanın.\n\nYine de kaydedilsin mi?"),
                    common::Simge::Uyari))
                return Sonuc::Degismedi;
        } else if (!s.tamamMi()) {
            QString metin = s.metin;
            if (!s.motorMetni.isEmpty())
                metin += QStringLiteral("\n\n") + tr("Sunucunun yanıtı: %1").arg(s.motorMetni);
            if (!m_mesajlar.evetMi(metin + QStringLiteral("\n\n") +
                                       tr("Program bu ayarlarla açılamayabilir. Yine de "
                                          "kaydedilsin mi?"),
                                   common::Simge::Uyari))
                return Sonuc::Degismedi;
        }
        if (!sifreyiSakla(f))
            return Sonuc::Degismedi;
    }
    try {
        data::BaglantiAyari yazilacak = a;
        // The password never goes into the settings file; it lives only in the pgpass entry
        // written above.
        yazilacak.sifre.clear();
        if (a.motor == data::Motor::SQLite) {
            // The server's settings stay for later; only the engine changes.
            yazilacak = data::BaglantiAyari::sunucuAyari(m_klasor);
            yazilacak.motor = data::Motor::SQLite;
        }
        data::BaglantiAyari::pratigeYaz(yazilacak);
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Ayarlar kaydedilemedi.\n%1").arg(e.motorMesaji()));
        return Sonuc::Degismedi;
    }
    // Compared with what the program runs on, not with the previous file: saving PostgreSQL while
    // running on SQLite returns YenidenBaslatilmali, and saving back the running settings returns
    // Degismedi.
    if (ayniMi(a)) {
        m_mesajlar.bilgi(tr("Ayarlar kaydedildi."));
        return Sonuc::Degismedi;
    }
    m_mesajlar.bilgi(tr("Ayarlar kaydedildi.") + QLatin1Char(' ') + yenidenAc());
    return Sonuc::YenidenBaslatilmali;
}

// Works only while the program runs on SQLite. The form is forced to PostgreSQL, so the move uses
// the server boxes whichever radio is checked. Both Tamam and SemaYok pass the test. The user is
// then asked, the password stored, and the copy run with the window's progress callback.
VeritabaniAyarlari::Sonuc VeritabaniAyarlari::tasi(const VeritabaniFormu &f,
                                                   const data::SunucuyaTasima::Ilerleme &ilerleme)
{
    if (m_calisan.motor != data::Motor::SQLite) {
        m_mesajlar.uyari(tr("Bu muayenehane zaten sunucuda çalışıyor; taşınacak dosya yok."));
        return Sonuc::Degismedi;
    }
    VeritabaniFormu sunucu = f;
    sunucu.motor = data::Motor::PostgreSQL;
    const data::BaglantiAyari a = ayara(sunucu, m_klasor);
    const data::SinamaSonucu s = data::BaglantiSinamasi::dene(a);
    using T = data::SinamaSonucu::Tur;
    if (s.tur != T::Tamam && s.tur != T::SemaYok) {
        QString metin = s.metin;
        if (!s.motorMetni.isEmpty())
            metin += QStringLiteral("\n\n") + tr("Sunucunun yanıtı: %1").arg(s.motorMetni);
        m_mesajlar.hata(tr("Veriler taşınmadı.") + QLatin1Char(' ') + metin);
        return Sonuc::Degismedi;
    }
    if (!m_mesajlar.evetMi(tr("Bu muayenehanenin bütün verileri (hastalar, muayeneler, "
                              "randevular, kasa defterleri) %1 sunucusundaki \"%2\" "
                              "veritabanına kopyalanacak ve program bundan sonra sunucudaki "
                              "verilerle çalışacak. Buradaki dosyalar olduğu gibi kalır.\n\n"
                              "Taşıma sırasında başka bilgisayarlarda ve pencerelerde program "
                              "kapalı olmalı. Devam edilsin mi?")
                               .arg(a.sunucu, a.veritabani)))
        return Sonuc::Degismedi;
    if (!sifreyiSakla(sunucu))
        return Sonuc::Degismedi;
    try {
        const data::TasimaSonucu t =
            data::SunucuyaTasima::tasi(m_klasor, a, ilerleme, [this](const data::YarimTasima &y) {
                return m_mesajlar.evetMi(y.aciklama() + QStringLiteral("\n\n") +
                                             tr("Devam edilsin mi?"),
                                         common::Simge::Uyari);
            });
        m_mesajlar.bilgi(tr("Veriler sunucuya taşındı: %1 şema, %2 tablo, %3 satır; her "
                            "tablonun satır sayısı ve sağlama toplamı dosyadakiyle aynı.")
                             .arg(t.semalar.size())
                             .arg(t.tablolar.size())
                             .arg(t.satir) +
                         QLatin1Char(' ') + yenidenAc());
        return Sonuc::YenidenBaslatilmali;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(tr("Veriler sunucuya taşınamadı; muayenehane dosyalarla çalışmaya devam "
                           "ediyor.\n%1")
                            .arg(e.motorMesaji()));
        return Sonuc::Degismedi;
    }
}

} // namespace pedivo::app
