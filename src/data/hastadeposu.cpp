/*
 * Reads typed protocol numbers into ProtokolNo, maps register rows to and from Hasta values, and
 * reads, inserts, edits and deletes rows of hastasicil. Lookups by protocol number try the exact
 * text first and then fall back to every spelling yazilislari gives. Those spellings are bound
 * into one "hasta_kodu IN (…)" query built by yazilislarIcinde. ekle checks the number and inserts
 * inside one Islem. Every write ends with bildir, which passes the record number to Islem::bildir;
 * inside an open transaction that notice is held until the commit.
 */
#include "data/hastadeposu.h"

#include "common/metin.h"
#include "data/bildirici.h"
#include "data/islem.h"
#include "data/sema.h"
#include "data/sicilimleci.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QSqlField>
#include <algorithm>
#include <stdexcept>

namespace pedivo::data {

namespace {

// The place name that every query and error of this store carries.
const QString kYer = QStringLiteral("hasta sicili");
const QString kTablo = QStringLiteral("hastasicil");

// The typed fields of `Hasta`, by column name.
struct TipliAlan {
    // Column name matched case-insensitively, so a record's field name matches in any case the
    // engine reports.
    const char *sutun;
    QString Hasta::*metin;
};
// Only the QString members are listed here; hid and dogumtarihi have their own branches in deger
// and degerAyarla, and every other column goes to Hasta::alanlar.
constexpr TipliAlan kMetinler[] = {
    {"hasta_kodu", &Hasta::hastaKodu},
    {"adi", &Hasta::adi},
    {"adi2", &Hasta::adi2},
    {"soyadi", &Hasta::soyadi},
    {"cinsiyeti", &Hasta::cinsiyeti},
    {"evtel", &Hasta::evtel},
    {"istel", &Hasta::istel},
    {"ceptel", &Hasta::ceptel},
    {"ozgecmis", &Hasta::ozgecmis},
    {"alerji", &Hasta::alerji},
    {"doktoru", &Hasta::doktoru},
};

// A linear search; nullptr for a column without a typed text member, so the caller falls through
// to the date column or to alanlar.
QString Hasta::*metinAlani(const QString &sutun)
{
    for (const TipliAlan &a : kMetinler)
        if (sutun.compare(QLatin1String(a.sutun), Qt::CaseInsensitive) == 0)
            return a.metin;
    return nullptr;
}

bool tarihSutunu(const QString &sutun)
{
    return sutun.compare(QLatin1String("dogumtarihi"), Qt::CaseInsensitive) == 0;
}

// The schema's definition of hastasicil; its column list drives the insert in ekle and the widths
// given by uzunluk.
const Tablo &tablo()
{
    return *sema::tablo(kTablo);
}

// NULL of the column's type for an empty value, so that both engines store the same thing.
QVariant bosDeger(SutunTuru t)
{
    switch (t) {
    case SutunTuru::Tamsayi:
    case SutunTuru::KisaTamsayi:
    case SutunTuru::OtomatikSayi:
        return QVariant(QMetaType::fromType<int>());
    case SutunTuru::Ondalik:
        return QVariant(QMetaType::fromType<double>());
    case SutunTuru::Ikili:
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        // Text and any type not listed above become a null string.
        return QVariant(QMetaType::fromType<QString>());
    }
}

// The value as bound for column `s`. A date column takes a QDate or the date part of a QDateTime,
// written through tarihdegeri::yaz; an invalid date becomes a text NULL. Any other invalid, null
// or empty-string value becomes a NULL of the column's type, so an empty ceptel "" is stored as
// NULL.
QVariant yazilacak(const Sutun &s, const QVariant &v)
{
    if (s.tur == SutunTuru::TarihSaat) {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? tarihdegeri::yaz(d) : bosDeger(SutunTuru::Metin);
    }
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return bosDeger(s.tur);
    return v;
}

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::HastaDeposu", s);
}

} // namespace

// Zeros are stripped before the digits-only test is applied to the whole text. Example: " 0034 "
// gives yazilan "0034", the loop stops at index 2, and no is "34". For "000" the loop keeps the
// last character, so no is "0". The width test counts only the digits left after the zeros.
ProtokolNo ProtokolNo::oku(const QString &metin)
{
    ProtokolNo p;
    p.yazilan = metin.trimmed();
    if (p.yazilan.isEmpty())
        return p;
    const bool rakamlar = std::all_of(p.yazilan.cbegin(), p.yazilan.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    qsizetype sifirlar = 0;
    while (sifirlar + 1 < p.yazilan.size() && p.yazilan.at(sifirlar) == QLatin1Char('0'))
        ++sifirlar;
    const QString no = p.yazilan.mid(sifirlar);
    if (!rakamlar || no.size() > HastaDeposu::uzunluk(QStringLiteral("hasta_kodu"))) {
        p.durum = Durum::Gecersiz;
        return p;
    }
    p.durum = Durum::Sayi;
    p.no = no;
    return p;
}

// oku refuses a text only when it has a non-digit or is too long, so checking the digits again
// tells the two messages apart.
QString ProtokolNo::mesaj() const
{
    if (durum != Durum::Gecersiz)
        return {};
    const bool rakamlar = std::all_of(yazilan.cbegin(), yazilan.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!rakamlar)
        return tr("Protokol numarası yalnız rakamlardan oluşabilir! %1 kullanılamaz.").arg(yazilan);
    return tr("Protokol numarası en çok %1 rakamdan oluşabilir! %2 kullanılamaz.")
        .arg(HastaDeposu::uzunluk(QStringLiteral("hasta_kodu")))
        .arg(yazilan);
}

// Each part is trimmed and a blank part is skipped, so "Ali", "", "Kaya" gives "Ali Kaya" with one
// blank.
QString Hasta::adSoyad() const
{
    QStringList l;
    for (const QString &p : {adi, adi2, soyadi})
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l.join(QLatin1Char(' '));
}

// A patient not stored reads its hid as an invalid QVariant. alanlar holds its keys in lower case,
// so the name is lower-cased before the lookup.
QVariant Hasta::deger(const QString &sutun) const
{
    if (sutun.compare(QLatin1String("hid"), Qt::CaseInsensitive) == 0)
        return hid < 0 ? QVariant() : QVariant(hid);
    if (QString Hasta::*m = metinAlani(sutun))
        return this->*m;
    if (tarihSutunu(sutun))
        return dogumTarihi;
    return alanlar.value(sutun.toLower());
}

// A null value clears a text member to a null QString. The birth date accepts a QDate or the
// stored form read by tarihdegeri::gunOku. Other columns are keyed in lower case, so rows read
// with any case of column name land under the same key.
void Hasta::degerAyarla(const QString &sutun, const QVariant &deger)
{
    if (sutun.compare(QLatin1String("hid"), Qt::CaseInsensitive) == 0)
        hid = deger.isNull() || !deger.isValid() ? -1 : deger.toInt();
    else if (QString Hasta::*m = metinAlani(sutun))
        this->*m = deger.isNull() ? QString() : deger.toString();
    else if (tarihSutunu(sutun))
        dogumTarihi =
            deger.typeId() == QMetaType::QDate ? deger.toDate() : tarihdegeri::gunOku(deger);
    else
        alanlar.insert(sutun.toLower(), deger);
}

// Each field goes through degerAyarla, so the record's column order and case do not matter.
Hasta Hasta::kayittan(const QSqlRecord &kayit)
{
    Hasta h;
    for (int i = 0; i < kayit.count(); ++i)
        h.degerAyarla(kayit.fieldName(i), kayit.value(i));
    return h;
}

Hasta Hasta::alanlardan(const QVariantHash &alanlar)
{
    Hasta h;
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        h.degerAyarla(it.key(), it.value());
    return h;
}

HastaDeposu::HastaDeposu(QSqlDatabase db, Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

// `sql` must use the placeholder :d; only its first row is read.
std::optional<Hasta> HastaDeposu::tekHasta(const QString &sql, const QVariant &deger) const
{
    Sorgu s(m_db, sql);
    s.bagla(QStringLiteral(":d"), deger).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return Hasta::kayittan(s.kayit());
}

// Only a refused text is tried as an exact stored number. For example "P-15" kept under that text
// turns into Sayi with no "P-15". A blank text stays Bos and is not looked up.
ProtokolNo HastaDeposu::protokolNoOku(const QString &metin) const
{
    ProtokolNo no = ProtokolNo::oku(metin);
    if (no.durum == ProtokolNo::Durum::Gecersiz &&
        Sorgu(m_db, QStringLiteral("SELECT 1 FROM hastasicil WHERE hasta_kodu = :d LIMIT 1"))
            .bagla(QStringLiteral(":d"), no.yazilan)
            .tekDeger(kYer)
            .isValid()) {
        no.durum = ProtokolNo::Durum::Sayi;
        no.no = no.yazilan;
    }
    return no;
}

// The ORDER BY picks the lowest record number when several rows hold the same text.
std::optional<Hasta> HastaDeposu::kodla(const QString &hastaKodu) const
{
    const QString kod = hastaKodu.trimmed();
    if (kod.isEmpty())
        return std::nullopt;
    if (auto h = tekHasta(QStringLiteral("SELECT * FROM hastasicil WHERE hasta_kodu = :d "
                                         "ORDER BY hid LIMIT 1"),
                          kod))
        return h;
    const std::optional<int> hid = ayniSayidaKayitNo(kod);
    return hid ? kayitNosuyla(*hid) : std::nullopt;
}

std::optional<int> HastaDeposu::kodlaKayitNo(const QString &hastaKodu) const
{
    const QString kod = hastaKodu.trimmed();
    if (kod.isEmpty())
        return std::nullopt;
    // min() yields one row even when nothing matches, with a NULL value, which is why the result
    // is tested for null.
    const QVariant hid =
        Sorgu(m_db, QStringLiteral("SELECT min(hid) FROM hastasicil WHERE hasta_kodu = :d"))
            .bagla(QStringLiteral(":d"), kod)
            .tekDeger(kYer);
    if (!hid.isNull() && hid.isValid())
        return hid.toInt();
    return ayniSayidaKayitNo(kod);
}

// The patient kept under another spelling of the number `kod` stands for: without leading
// zeros first, then the first in record order. Each spelling is an exact value, so the lookup
// stays on the index of `hasta_kodu`.
std::optional<int> HastaDeposu::ayniSayidaKayitNo(const QString &kod) const
{
    // Example: kod "034" tries "34", "0034" and so on. A row kept as "34" (no.no) is returned at
    // once; otherwise the lowest record number among the other spellings wins. A non-number gives
    // no spellings and nullopt.
    const ProtokolNo no = ProtokolNo::oku(kod);
    QStringList yazilislar = yazilislari(kod);
    yazilislar.removeAll(kod); // looked up already
    if (yazilislar.isEmpty())
        return std::nullopt;
    Sorgu s = yazilislarIcinde(QStringLiteral("SELECT hid, hasta_kodu FROM hastasicil WHERE "),
                               yazilislar, QStringLiteral(" ORDER BY hid"));
    s.calistir(kYer);
    std::optional<int> ilk;
    while (s.sonraki()) {
        if (s.deger(1).toString() == no.no)
            return s.deger(0).toInt();
        if (!ilk)
            ilk = s.deger(0).toInt();
    }
    return ilk;
}

QStringList HastaDeposu::yazilislari(const QString &kod)
{
    const ProtokolNo no = ProtokolNo::oku(kod);
    if (!no.sayi())
        return {};
    QStringList l{no.yazilan};
    const int genislik = uzunluk(QStringLiteral("hasta_kodu"));
    for (QString s = no.no; s.size() <= genislik; s.prepend(u'0'))
        if (s != no.yazilan)
            l << s;
    return l;
}

Sorgu HastaDeposu::yazilislarIcinde(const QString &bas, const QStringList &yazilislar,
                                    const QString &son) const
{
    QStringList yerler;
    // The placeholders are :y0, :y1 and so on, in the list's order; `bas` must end where a
    // condition can follow.
    for (qsizetype i = 0; i < yazilislar.size(); ++i)
        yerler << QStringLiteral(":y%1").arg(i);
    // Only placeholders go into the text; the spellings are bound.
    Sorgu s(m_db, bas +
                      QStringLiteral("hasta_kodu IN (%1)").arg(yerler.join(QStringLiteral(", "))) +
                      son);
    for (qsizetype i = 0; i < yazilislar.size(); ++i)
        s.bagla(yerler.at(i), yazilislar.at(i));
    return s;
}

std::optional<Hasta> HastaDeposu::kayitNosuyla(int hid) const
{
    return tekHasta(QStringLiteral("SELECT * FROM hastasicil WHERE hid = :d"), hid);
}

std::optional<Hasta> HastaDeposu::adSoyadla(const QString &adi, const QString &soyadi) const
{
    const std::optional<int> hid = SicilImleci::adSoyadlaBul(m_db, adi, soyadi);
    return hid ? kayitNosuyla(*hid) : std::nullopt;
}

// A non-number text is checked only as the exact text. The default haricHid of -1 is the record
// number of a patient not stored, so it excludes no stored row.
std::optional<QString> HastaDeposu::ayniNumara(const QString &hastaKodu, int haricHid) const
{
    const QString kod = hastaKodu.trimmed();
    if (kod.isEmpty())
        return std::nullopt;
    QStringList yazilislar = yazilislari(kod);
    if (yazilislar.isEmpty())
        yazilislar << kod; // a number kept by an older version as it is
    Sorgu s = yazilislarIcinde(QStringLiteral("SELECT hasta_kodu FROM hastasicil WHERE hid <> "
                                              ":haric AND "),
                               yazilislar, QStringLiteral(" ORDER BY hid LIMIT 1"));
    s.bagla(QStringLiteral(":haric"), haricHid);
    const QVariant v = s.tekDeger(kYer);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

bool HastaDeposu::bos() const
{
    // LIMIT 1: only whether any row exists is read.
    Sorgu s(m_db, QStringLiteral("SELECT hid FROM hastasicil LIMIT 1"));
    s.calistir(kYer);
    return !s.sonraki();
}

// The last patient is the highest record number, not the largest protocol number.
std::optional<QString> HastaDeposu::sonrakiNo(QString *sonKod) const
{
    const QVariant son =
        Sorgu(m_db, QStringLiteral("SELECT hasta_kodu FROM hastasicil ORDER BY hid DESC LIMIT 1"))
            .tekDeger(kYer);
    const QString kod = son.isNull() ? QString() : son.toString();
    if (sonKod)
        *sonKod = kod;
    std::optional<QString> no = common::sonrakiProtokolNo(kod);
    // A last number that leads to no protocol number ("1,5" gives "2,5") proposes nothing.
    if (!no || !ProtokolNo::oku(*no).sayi())
        return std::nullopt;
    // A number another workstation gave meanwhile, or one kept with leading zeros, is skipped;
    // a bounded walk, since numbers given by hand can stand anywhere.
    for (int i = 0; no && i < 10000 && kodVar(*no); ++i)
        no = common::sonrakiProtokolNo(*no);
    return no;
}

HastaDeposu::Ekleme HastaDeposu::ekle(const Hasta &yeni, const QByteArray &resim)
{
    // The number is normalised before the insert: "012 " is stored as "12".
    const ProtokolNo no = ProtokolNo::oku(yeni.hastaKodu);
    if (!no.sayi())
        throw VeriHatasi(kYer, no.durum == ProtokolNo::Durum::Bos
                                   ? tr("Yeni hastanın protokol numarası boş olamaz.")
                                   : no.mesaj());
    Hasta hasta = yeni;
    hasta.hastaKodu = no.no;
    QStringList sutunlar, yerler;
    QVariantList degerler;
    // The record-number column is left to the engine. The binary column takes the picture, or a
    // NULL when there is none.
    for (const Sutun &s : tablo().sutunlar) {
        if (s.tur == SutunTuru::OtomatikSayi)
            continue;
        sutunlar << s.ad;
        yerler << u':' + s.ad;
        if (s.tur == SutunTuru::Ikili)
            degerler << (resim.isEmpty() ? bosDeger(s.tur) : QVariant(resim));
        else
            degerler << yazilacak(s, hasta.deger(s.ad));
    }
    Ekleme sonuc;
    try {
        // The number's check and the insert are one transaction, so that two workstations
        // cannot both give it; the unique index stands behind the check on every engine.
        Islem islem(m_db, kYer);
        // Returning here, or at the later early return, destroys islem without onayla, so the
        // transaction rolls back.
        if (kodVar(hasta.hastaKodu)) {
            sonuc.kodAlinmis = true;
            return sonuc;
        }
        // A number stored by another workstation since the check (PostgreSQL does not wait
        // for it in the check above) inserts nothing rather than failing the transaction.
        Sorgu s(m_db,
                QStringLiteral("INSERT INTO hastasicil (%1) VALUES (%2) "
                               "ON CONFLICT (hasta_kodu) DO NOTHING RETURNING hid")
                    .arg(sutunlar.join(QStringLiteral(", ")), yerler.join(QStringLiteral(", "))));
        for (qsizetype i = 0; i < yerler.size(); ++i)
            s.bagla(yerler.at(i), degerler.at(i));
        s.calistir(kYer);
        // No row returned means ON CONFLICT skipped the insert.
        sonuc.hid = s.sonraki() ? s.deger(0).toInt() : -1;
        // Frees the statement's result before the commit.
        s.ham().finish();
        if (sonuc.hid < 0) {
            sonuc.kodAlinmis = true;
            return sonuc;
        }
        // Inside the open transaction, so the notice is held until onayla commits it and is
        // dropped on a rollback.
        bildir(sonuc.hid);
        islem.onayla();
    } catch (const VeriHatasi &) {
        // Another workstation stored the same number between the check and the insert.
        if (kodVar(hasta.hastaKodu)) {
            sonuc.kodAlinmis = true;
            sonuc.hid = -1;
            return sonuc;
        }
        throw;
    }
    return sonuc;
}

IyimserGuncelleme::Sonuc HastaDeposu::guncelle(int hid,
                                               const QList<IyimserGuncelleme::Degisiklik> &d)
{
    const auto sonuc = IyimserGuncelleme::guncelle(m_db, kTablo, QStringLiteral("hid"), hid, d);
    // A refused edit is announced too, so that the lists show the row as it now stands.
    bildir(hid);
    return sonuc;
}

void HastaDeposu::sil(int hid)
{
    // Runs in no transaction of its own; bildir announces at once unless the caller has one open.
    Sorgu(m_db, QStringLiteral("DELETE FROM hastasicil WHERE hid = :hid"))
        .bagla(QStringLiteral(":hid"), hid)
        .calistir(kYer);
    bildir(hid);
}

// 0 for a column the schema does not have.
int HastaDeposu::uzunluk(const QString &sutun)
{
    const Sutun *s = tablo().sutun(sutun);
    return s ? s->uzunluk : 0;
}

// A store from okumaIcin has no notifier and throws here. Because a write calls this before its
// commit, the caller's transaction rolls back. A negative hid is announced with an empty key.
void HastaDeposu::bildir(int hid) const
{
    if (!m_bildirici)
        throw std::logic_error("HastaDeposu::okumaIcin ile kurulan depo yazamaz");
    Islem::bildir(m_db, m_bildirici, Bildirici::Tur::Hasta, hid < 0 ? QVariant() : QVariant(hid));
}

} // namespace pedivo::data
