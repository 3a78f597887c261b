#include "data/sema.h"

#include "data/hastaaramadizini.h"
#include "data/satirsayaci.h"

#include <algorithm>

namespace pedivo::data {

namespace {

using T = SutunTuru;

Sutun oto(const char *ad)
{
    return {QString::fromUtf8(ad), T::OtomatikSayi};
}
Sutun tam(const char *ad)
{
    return {QString::fromUtf8(ad), T::Tamsayi};
}
Sutun kisa(const char *ad)
{
    return {QString::fromUtf8(ad), T::KisaTamsayi};
}
Sutun ond(const char *ad)
{
    return {QString::fromUtf8(ad), T::Ondalik};
}
Sutun met(const char *ad, int n)
{
    return {QString::fromUtf8(ad), T::Metin, n};
}
Sutun uzun(const char *ad)
{
    return {QString::fromUtf8(ad), T::UzunMetin};
}
Sutun tar(const char *ad)
{
    return {QString::fromUtf8(ad), T::TarihSaat};
}
Sutun iki(const char *ad)
{
    return {QString::fromUtf8(ad), T::Ikili};
}

Indeks idx(std::initializer_list<const char *> sutunlar)
{
    Indeks i;
    for (const char *s : sutunlar)
        i.sutunlar << QString::fromUtf8(s);
    return i;
}

// Passwords are stored as argon2id hash strings (about a hundred characters), so the two
// password columns are wider than the sixteen characters a typed password needs.
constexpr int kSifreOzetiUzunlugu = 128;

QList<Tablo> tanimla()
{
    QList<Tablo> t;

    t.append(
        {QStringLiteral("hastasicil"),
         Dosya::Ana,
         {oto("hid"),
          met("hasta_kodu", 16),
          met("adi", 16),
          met("adi2", 16),
          met("soyadi", 16),
          iki("resim"),
          met("cinsiyeti", 7),
          tar("dogumtarihi"),
          ond("tckimlik"),
          ond("dogumkilo"),
          ond("dogumboy"),
          ond("dogumbas"),
          met("dogumsekli", 12),
          met("dogumhastahane", 20),
          met("kangrubu", 12),
          uzun("alerji"),
          met("anne", 16),
          met("annekizlik", 16),
          met("baba", 16),
          met("meslegi", 10),
          met("sosyalguvku", 16),
          ond("sosyalguv"),
          met("evtel", 20),
          met("istel", 20),
          met("ceptel", 20),
          met("fax", 20),
          met("isyeri", 20),
          met("evadresi", 40),
          met("semt", 15),
          met("ilce", 15),
          met("il", 15),
          tam("evpostakodu"),
          met("isadresi", 40),
          met("issemt", 15),
          met("isilce", 15),
          met("isil", 15),
          tam("ispostakodu"),
          met("email", 25),
          met("web", 30),
          met("aciklama1", 40),
          met("aciklama2", 40),
          met("aciklama3", 40),
          met("doktoru", 40),
          uzun("soygecmis"),
          uzun("ozgecmis")},
         {idx({"hasta_kodu"}), idx({"soyadi"}), idx({"adi"}),
          // The vaccination recall lists find the children of an age by their birth date.
          Indeks{{QStringLiteral("dogumtarihi")}, false, 4},
          // A protocol number belongs to one patient, however many workstations register.
          Indeks{{QStringLiteral("hasta_kodu")}, true, 5},
          // The exact search looks every name up in its own index, and the protocol list
          // reads any column's order a page at a time from one (the long history texts
          // excepted).
          Indeks{{QStringLiteral("adi2")}, false, 6}, Indeks{{QStringLiteral("baba")}, false, 6},
          Indeks{{QStringLiteral("anne")}, false, 6},
          Indeks{{QStringLiteral("cinsiyeti")}, false, 6},
          Indeks{{QStringLiteral("dogumsekli")}, false, 6},
          Indeks{{QStringLiteral("dogumhastahane")}, false, 6},
          Indeks{{QStringLiteral("kangrubu")}, false, 6},
          Indeks{{QStringLiteral("meslegi")}, false, 6},
          Indeks{{QStringLiteral("sosyalguvku")}, false, 6},
          Indeks{{QStringLiteral("evtel")}, false, 6}, Indeks{{QStringLiteral("istel")}, false, 6},
          Indeks{{QStringLiteral("ceptel")}, false, 6}}});
    // The protocol list.
    t.last().sayfali = true;

    t.append({QStringLiteral("muayene"),
              Dosya::Ana,
              {oto("mid"), met("hastakodu", 16), tar("tarih"), ond("yas"), ond("boy"), ond("kilo"),
               ond("basc"), uzun("beslenme"), uzun("sikayetbulgu"), uzun("bulgu"), uzun("tani"),
               uzun("tedavi"), uzun("not"), tam("randevuno"), met("doktoru", 40)},
              {idx({"hastakodu", "tarih"}), idx({"tarih"}), idx({"randevuno"})}});

    t.append({QStringLiteral("recete"),
              Dosya::Ana,
              {oto("rrid"), tam("muayeneno"), met("hastakodu", 16), met("ilackodu", 20),
               met("ilacadi", 25), met("ilacfirma", 25), kisa("doz"), kisa("sure"),
               tam("muayenekodu"), met("not", 30)},
              {idx({"muayeneno"}), idx({"hastakodu"})}});

    t.append({QStringLiteral("laborana"),
              Dosya::Ana,
              {oto("lid"), met("tetkikturu", 15), met("normaldegalt", 15), met("normaldegust", 15),
               met("aciklama", 255)},
              {idx({"tetkikturu"})}});

    // Our own: the test types retired from new entries (one row per type, with the moment it
    // was retired). A retired type keeps its name, values and bands for the results that name
    // it; the result entry no longer offers it.
    {
        Tablo kaldirma{QStringLiteral("tetkikkaldirma"),
                       Dosya::Ana,
                       {oto("tkid"), tam("lid"), tar("tarih")},
                       {Indeks{{QStringLiteral("lid")}, true, 10}}};
        kaldirma.surum = 10;
        t.append(kaldirma);
    }

    t.append({QStringLiteral("laboratuar"),
              Dosya::Ana,
              {oto("lids"), tam("muayeneno"), met("hastakodu", 15), met("tetkikturu", 15),
               met("tetkiksonucu", 15), met("aciklama", 100), met("detay", 255)},
              {idx({"muayeneno"}), idx({"hastakodu"}),
               // The catalogue asks which results name a type before a rename or a deletion.
               Indeks{{QStringLiteral("tetkikturu")}, false, 3}}});

    // Our own: normal ranges of a test type by sex (empty: any, "Kız", "Erkek") and age in
    // whole months (yasust empty: no upper age), with their unit.
    {
        Tablo aralik{QStringLiteral("tetkikaraligi"),
                     Dosya::Ana,
                     {oto("aid"), tam("lid"), met("cinsiyet", 5), tam("yasalt"), tam("yasust"),
                      ond("altdeger"), ond("ustdeger"), met("birim", 15)},
                     {idx({"lid"})}};
        aralik.surum = 3;
        t.append(aralik);
    }

    t.append(
        {QStringLiteral("asitur"),
         Dosya::Ana,
         {oto("asit"), met("asiadi", 15), tam("asiaraligi"), kisa("asiadedi"), met("aciklama", 50)},
         {idx({"asiadi"})}});

    t.append({QStringLiteral("asitakip"),
              Dosya::Ana,
              {oto("asid"), met("hkodu", 16), met("asiadi", 15), tar("tarih"), uzun("aciklama"),
               uzun("not")},
              {idx({"hkodu", "asiadi", "tarih"}), idx({"tarih"}),
               // A renamed vaccine type renames the rows that name it.
               Indeks{{QStringLiteral("asiadi")}, false, 4}}});

    t.append({QStringLiteral("asitakip2"),
              Dosya::Ana,
              {oto("asid"), met("hkodu", 16), met("asiadi", 15), met("doz1", 15), met("doz2", 15),
               met("doz3", 15), met("doz4", 15), met("rapel1", 15), met("rapel2", 15), tar("tarih"),
               uzun("aciklama"), uzun("not"), tam("asiturid")},
              {idx({"hkodu", "asiturid"})}});

    // Our own: the practice's vaccination schedule, one row per scheduled dose: the vaccine
    // (by name, as the log rows name it), the dose label, the age at which it is due and the
    // earliest age at which it counts (days), and the shortest interval after the previous
    // dose of the same vaccine (days; empty for a first dose).
    {
        Tablo takvim{QStringLiteral("asitakvimi"),
                     Dosya::Ana,
                     {oto("atid"), met("asiadi", 15), met("dozadi", 15), tam("vadegun"),
                      tam("enerkengun"), tam("aralikgun")},
                     {idx({"asiadi"})}};
        takvim.surum = 4;
        t.append(takvim);
    }

    // The waiting list has the appointment's columns with the time moved up beside the date.
    t.append({QStringLiteral("randevu"),
              Dosya::Ana,
              {oto("rid"), met("hasta_kodu", 16), met("hastaadi", 15), met("hastasoyadi", 15),
               tar("randevutarihi"), tar("kayittarihi"), met("sikayeti", 40), met("not", 40),
               met("doktoru", 40), tam("muayenekodu"), tam("iptalkodu"), tar("randevusaati"),
               met("evtelefonu", 20), met("ceptel", 20)},
              {idx({"randevutarihi", "doktoru"}), idx({"hasta_kodu"}), idx({"muayenekodu"})}});

    t.append({QStringLiteral("bekleyen"),
              Dosya::Ana,
              {oto("rid"), met("hasta_kodu", 16), met("hastaadi", 15), met("hastasoyadi", 15),
               tar("randevutarihi"), tar("randevusaati"), tar("kayittarihi"), met("sikayeti", 40),
               met("not", 40), met("doktoru", 40), tam("muayenekodu"), tam("iptalkodu"),
               met("evtelefonu", 20), met("ceptel", 20)},
              {idx({"randevutarihi", "doktoru"}), idx({"hasta_kodu"})}});

    t.append({QStringLiteral("gunluknot"),
              Dosya::Ana,
              {oto("gid"), tar("tarih"), uzun("not")},
              {idx({"tarih"})}});

    t.append({QStringLiteral("sifre"),
              Dosya::Ana,
              {oto("sid"), met("kullanici", 16), met("sifre", kSifreOzetiUzunlugu), met("adi", 16),
               met("soyadi", 16), met("firmaadi", 50), met("firmaadres", 70), met("firmatel", 20),
               met("firmafax", 20), met("ekle", 1), met("degistir", 1), met("herksesigor", 1),
               met("herkesidegistir", 1), met("baskasirandevuver", 1)},
              {idx({"kullanici"})}});

    t.append({QStringLiteral("master"), Dosya::Ana, {met("mids", kSifreOzetiUzunlugu)}, {}});

    t.append(
        {QStringLiteral("cari"),
         Dosya::Ana,
         {oto("cid"), met("mkodu", 15), met("islem", 20), tar("tarih"), met("islemkodu", 20),
          ond("borc"), ond("iskonto"), ond("alacak"), met("aciklama", 100), met("doktoru", 40)},
         {idx({"mkodu"}), idx({"islemkodu"}), idx({"tarih"})}});

    t.append(
        {QStringLiteral("kasatak"),
         Dosya::Ana,
         {oto("kid"), tar("tarih"), met("kodu", 20), tam("muayenekodu"), met("tahkodu", 20),
          ond("borc"), ond("alacak"), met("aciklama", 100), ond("islemborcu"), ond("kalanisborc"),
          met("doktoru", 40)},
         {idx({"tahkodu"}), idx({"kodu"}), idx({"muayenekodu"}), idx({"tarih"}),
          // A patient's balance is summed from this index alone, without reading the
          // account lines themselves (the receivables report over the patients with a
          // balance sums every patient's lines).
          Indeks{{QStringLiteral("kodu"), QStringLiteral("islemborcu"), QStringLiteral("borc")},
                 false,
                 7}}});

    // Our own: the account lines that are refunds ("İade"), one row per line (`kid`): the
    // reason given, the payment method the money left the till by, and the cash book's
    // movement of it (the year's book and its `nid`). The line itself carries the amount as a
    // negative payment, so that every sum of payments stays right without this table.
    {
        Tablo iade{QStringLiteral("hesapiade"),
                   Dosya::Ana,
                   {oto("iaid"), tam("kid"), met("neden", 100), met("odemesekli", 5),
                    tam("kasayili"), tam("nakitid")},
                   {Indeks{{QStringLiteral("kid")}, true, 9}}};
        iade.surum = 9;
        t.append(iade);
    }

    const QList<Sutun> yuzdelikler = {ond("Sex"), ond("Age"), ond("P3"),  ond("P5"),
                                      ond("P10"), ond("P25"), ond("P50"), ond("P75"),
                                      ond("P90"), ond("P95"), ond("P97")};
    t.append({QStringLiteral("zkilobir"), Dosya::Ana, yuzdelikler, {idx({"Sex", "Age"})}});
    t.append({QStringLiteral("zuzunlukbir"), Dosya::Ana, yuzdelikler, {idx({"Sex", "Age"})}});
    t.append({QStringLiteral("zbas"),
              Dosya::Ana,
              QList<Sutun>{oto("ID")} + yuzdelikler,
              {idx({"Sex", "Age"})}});

    // Our own: a patient's gestational age at birth (weeks and days) and the parents'
    // heights, for the growth charts' corrected age and target height.
    {
        Tablo gelisim{QStringLiteral("gelisimbilgisi"),
                      Dosya::Ana,
                      {oto("gbid"), met("hasta_kodu", 16), kisa("dogumhaftasi"), kisa("dogumgunu"),
                       ond("anneboyu"), ond("bababoyu")},
                      {Indeks{{QStringLiteral("hasta_kodu")}, true, 2}}};
        gelisim.surum = 2;
        t.append(gelisim);
    }

    t.append({QStringLiteral("nakit"),
              Dosya::Kasa,
              {oto("nid"),
               tam("cekid"),
               tam("firmaid"),
               met("firmakodu", 20),
               met("firmaadi", 50),
               tam("bankaid"),
               met("bankakodu", 20),
               met("bankaadi", 50),
               tar("islem_tarihi"),
               tar("islem_vadesi"),
               ond("borc_tutar"),
               ond("alacak_tutar"),
               met("neden", 50),
               met("doviz_cinsi", 5),
               ond("doviz_borc"),
               ond("doviz_alacak"),
               met("hes_dov_cinsi", 5),
               ond("hes_doviz_borc"),
               ond("hes_doviz_alacak"),
               met("aciklama", 200),
               ond("kur_farki"),
               ond("doviz_kuru"),
               ond("fatura_KDV"),
               met("fatura_no", 15),
               met("fatura_seri", 5),
               met("irsaliye_no", 15),
               met("irsaliye_seri", 5)},
              {idx({"islem_tarihi"}), idx({"neden"})}});

    t.append({QStringLiteral("resimnakit"),
              Dosya::Kasa,
              {oto("rid"), tam("cekid"), tam("firmaid"), met("resimadi", 30), met("firmakodu", 20),
               met("firmaadi", 30), tam("cirocekid"), iki("resim"), met("aciklama", 100),
               tam("nakidid"), tam("bordroid")},
              {idx({"nakidid"})}});

    t.append({QStringLiteral("kasaneden"),
              Dosya::CekSenet,
              {oto("kasanedeid"), met("kasanedenine", 30)},
              {idx({"kasanedenine"})}});

    return t;
}

bool ayrilmisKelime(const QString &ad)
{
    // The only column name of the schema that is an SQL keyword on either engine.
    return ad.compare(QLatin1String("not"), Qt::CaseInsensitive) == 0;
}

QString tur(Motor m, const Sutun &s)
{
    const bool pg = m == Motor::PostgreSQL;
    switch (s.tur) {
    case T::OtomatikSayi:
        return pg ? QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case T::Tamsayi:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case T::KisaTamsayi:
        return pg ? QStringLiteral("smallint") : QStringLiteral("INTEGER");
    case T::Ondalik:
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case T::Metin:
        return pg ? QStringLiteral("varchar(%1)").arg(s.uzunluk) : QStringLiteral("TEXT");
    case T::UzunMetin:
        return pg ? QStringLiteral("text") : QStringLiteral("TEXT");
    case T::TarihSaat:
        return pg ? QStringLiteral("timestamp(0) without time zone") : QStringLiteral("TEXT");
    case T::Ikili:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    return {};
}

// SQLite keeps any value in any column; these checks make it refuse what PostgreSQL's types
// refuse, so that a value is accepted or refused alike on both engines.
QString sqliteDenetimi(const Sutun &s, const QString &ad)
{
    switch (s.tur) {
    case T::Metin:
        return QStringLiteral("CHECK (length(%1) <= %2)").arg(ad).arg(s.uzunluk);
    case T::Tamsayi:
        return QStringLiteral("CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(ad);
    case T::KisaTamsayi:
        return QStringLiteral("CHECK (%1 BETWEEN -32768 AND 32767)").arg(ad);
    case T::Ondalik:
        return QStringLiteral("CHECK (typeof(%1) IN ('real', 'integer', 'null'))").arg(ad);
    case T::TarihSaat:
        // The canonical form YYYY-MM-DD HH:MM:SS and nothing else (no "T", no milliseconds).
        return QStringLiteral("CHECK (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] "
                              "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]')")
            .arg(ad);
    default:
        return {};
    }
}

} // namespace

const Sutun *Tablo::sutun(const QString &s) const
{
    for (const Sutun &x : sutunlar)
        if (x.ad.compare(s, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

QStringList Tablo::sutunAdlari() const
{
    QStringList l;
    for (const Sutun &x : sutunlar)
        l << x.ad;
    return l;
}

namespace sema {

const QList<Tablo> &tablolar()
{
    static const QList<Tablo> t = tanimla();
    return t;
}

QList<Tablo> tablolar(Dosya dosya)
{
    QList<Tablo> l;
    for (const Tablo &t : tablolar())
        if (t.dosya == dosya)
            l << t;
    return l;
}

const Tablo *tablo(const QString &ad)
{
    for (const Tablo &t : tablolar())
        if (t.ad.compare(ad, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString motordakiAd(Motor motor, const QString &ad)
{
    return motor == Motor::PostgreSQL ? ad.toLower() : ad;
}

QString tanimlayici(Motor motor, const QString &ad)
{
    const QString a = motordakiAd(motor, ad);
    return ayrilmisKelime(a) ? QLatin1Char('"') + a + QLatin1Char('"') : a;
}

namespace {

QString tabloDdl(Motor motor, const Tablo &t, bool varsaGec = false)
{
    QStringList satirlar;
    for (const Sutun &s : t.sutunlar) {
        const QString ad = tanimlayici(motor, s.ad);
        QString satir = ad + QLatin1Char(' ') + tur(motor, s);
        if (motor == Motor::SQLite) {
            const QString d = sqliteDenetimi(s, ad);
            if (!d.isEmpty())
                satir += QLatin1Char(' ') + d;
        }
        satirlar << satir;
    }
    return QStringLiteral("CREATE TABLE %3%1 (\n  %2\n)")
        .arg(t.ad, satirlar.join(QStringLiteral(",\n  ")),
             varsaGec ? QStringLiteral("IF NOT EXISTS ") : QString());
}

QString indeksAdi(const Tablo &t, const Indeks &i)
{
    QString ad = t.ad;
    for (const QString &s : i.sutunlar)
        ad += QLatin1Char('_') + s.toLower();
    return ad + (i.benzersiz ? QStringLiteral("_uidx") : QStringLiteral("_idx"));
}

// The server's plain indexes of a paged table end with its key (see Tablo::sayfali).
bool anahtarEklenir(Motor motor, const Tablo &t, const Indeks &i)
{
    return motor == Motor::PostgreSQL && t.sayfali && !i.benzersiz && !t.sutunlar.isEmpty() &&
           t.sutunlar.first().tur == SutunTuru::OtomatikSayi &&
           !i.sutunlar.contains(t.sutunlar.first().ad);
}

QString indeksDdl(Motor motor, const Tablo &t, const Indeks &i, bool varsaGec = false)
{
    QStringList sutunlar;
    for (const QString &s : i.sutunlar)
        sutunlar << tanimlayici(motor, s);
    if (anahtarEklenir(motor, t, i))
        sutunlar << tanimlayici(motor, t.sutunlar.first().ad);
    return QStringLiteral("CREATE %1INDEX %5%2 ON %3 (%4)")
        .arg(i.benzersiz ? QStringLiteral("UNIQUE ") : QString(), indeksAdi(t, i), t.ad,
             sutunlar.join(QStringLiteral(", ")),
             varsaGec ? QStringLiteral("IF NOT EXISTS ") : QString());
}

} // namespace

// The register's name index for the step-through search came with version 6, the register's
// kept row count with version 7 on SQLite and 8 on PostgreSQL, the key at the end of a paged
// table's indexes on PostgreSQL with version 8.
constexpr int kAramaDiziniSurumu = 6;
constexpr int kAnahtarliIndeksSurumu = 8;

QStringList ddl(Motor motor, Dosya dosya)
{
    QStringList komutlar;
    for (const Tablo &t : tablolar(dosya)) {
        komutlar << tabloDdl(motor, t);
        for (const Indeks &i : t.indeksler)
            komutlar << indeksDdl(motor, t, i);
    }
    if (dosya == Dosya::Ana)
        komutlar << HastaAramaDizini::ddl(motor) << SatirSayaci::ddl(motor);
    return komutlar;
}

QStringList ddl(Motor motor, Dosya dosya, int surum)
{
    QStringList komutlar;
    for (const Tablo &t : tablolar(dosya)) {
        if (t.surum > surum)
            continue;
        // A table or an index the database already has (made by hand, or by a newer definition
        // of an older version) is left as it is.
        if (t.surum == surum)
            komutlar << tabloDdl(motor, t, true);
        for (const Indeks &i : t.indeksler) {
            if (std::max(i.surum, t.surum) == surum) {
                komutlar << indeksDdl(motor, t, i, true);
            } else if (surum == kAnahtarliIndeksSurumu && std::max(i.surum, t.surum) < surum &&
                       anahtarEklenir(motor, t, i)) {
                // An index of an earlier version is made again with the key at its end.
                komutlar << QStringLiteral("DROP INDEX IF EXISTS %1").arg(indeksAdi(t, i))
                         << indeksDdl(motor, t, i);
            }
        }
    }
    if (dosya == Dosya::Ana && surum == kAramaDiziniSurumu)
        komutlar << HastaAramaDizini::ddl(motor);
    if (dosya == Dosya::Ana && surum == SatirSayaci::surum(motor))
        komutlar << SatirSayaci::ddl(motor);
    return komutlar;
}

QStringList eksikIndeksler(Motor motor, Dosya dosya, int surum)
{
    QStringList komutlar;
    for (const Tablo &t : tablolar(dosya))
        for (const Indeks &i : t.indeksler)
            if (std::max(i.surum, t.surum) <= surum)
                komutlar << indeksDdl(motor, t, i, true);
    return komutlar;
}

bool sutunVar(const QString &tablo, const QString &sutun)
{
    const Tablo *t = sema::tablo(tablo);
    return t && t->sutun(sutun);
}

} // namespace sema
} // namespace pedivo::data
