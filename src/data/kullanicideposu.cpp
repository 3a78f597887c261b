/*
 * Reads and writes the user table sifre and the master password table, turning rows into Satir
 * values and passwords into hashes through sifreozeti. Each write that changes a user calls
 * bildir, which passes a Kullanici notice to Islem::bildir. Islem::bildir delivers the notice at
 * once, or when the surrounding transaction commits. Field edits go through IyimserGuncelleme, so
 * a row another workstation changed since it was read is not overwritten. Deleting a user and
 * setting the master password each run inside their own Islem.
 */
#include "data/kullanicideposu.h"

#include "common/metin.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/sifreozeti.h"
#include "data/sorgu.h"

#include <QCoreApplication>

namespace pedivo::data {

namespace {

const QString kYer = QStringLiteral("kullanıcılar");
// This column order fixes the indexes satirOku reads: index 0 is sid and index 8 is the stored
// hash.
const QString kSutunlar =
    QStringLiteral("sid, kullanici, adi, soyadi, firmaadi, firmaadres, firmatel, firmafax, sifre");

KullaniciDeposu::Satir satirOku(const Sorgu &s)
{
    KullaniciDeposu::Satir r;
    r.sid = s.deger(0).toInt();
    r.kullanici = s.deger(1).toString();
    r.adi = s.deger(2).toString();
    r.soyadi = s.deger(3).toString();
    r.firmaadi = s.deger(4).toString();
    r.firmaadres = s.deger(5).toString();
    r.firmatel = s.deger(6).toString();
    r.firmafax = s.deger(7).toString();
    // Only whether a hash is stored leaves this class; a NULL or empty value reads as no password.
    r.sifreVar = !s.deger(8).toString().isEmpty();
    return r;
}

// Empty text is bound as a typed NULL string rather than as '', so a field left blank is stored as
// NULL.
QVariant bosIseNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

} // namespace

KullaniciDeposu::KullaniciDeposu(QSqlDatabase db, Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

void KullaniciDeposu::bildir() const
{
    Islem::bildir(m_db, m_bildirici, Bildirici::Tur::Kullanici);
}

QList<KullaniciDeposu::Satir> KullaniciDeposu::tumu() const
{
    Sorgu s(m_db, QStringLiteral("SELECT %1 FROM sifre ORDER BY sid").arg(kSutunlar));
    s.calistir(kYer);
    QList<Satir> l;
    while (s.sonraki())
        l << satirOku(s);
    return l;
}

std::optional<KullaniciDeposu::Satir> KullaniciDeposu::satir(int sid) const
{
    Sorgu s(m_db, QStringLiteral("SELECT %1 FROM sifre WHERE sid = :sid").arg(kSutunlar));
    s.bagla(QStringLiteral(":sid"), sid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return satirOku(s);
}

int KullaniciDeposu::sayi() const
{
    return Sorgu(m_db, QStringLiteral("SELECT count(*) FROM sifre")).tekDeger(kYer).toInt();
}

std::optional<KullaniciDeposu::Satir> KullaniciDeposu::onekleBul(const QString &onek) const
{
    // The users are few; the case folding is ours (Turkish i/İ, ı/I), not the engine's.
    const QString aranan = common::trKucuk(onek);
    // Scans every user in sid order and returns the first whose lowered name starts with the
    // lowered prefix.
    for (const Satir &s : tumu())
        if (common::trKucuk(s.kullanici).startsWith(aranan))
            return s;
    return std::nullopt;
}

bool KullaniciDeposu::sifreDogru(int sid, const QString &sifre)
{
    const QString ozet = Sorgu(m_db, QStringLiteral("SELECT sifre FROM sifre WHERE sid = :sid"))
                             .bagla(QStringLiteral(":sid"), sid)
                             .tekDeger(kYer)
                             .toString();
    // A wrong password returns here, before anything is written.
    if (!sifreozeti::dogrula(ozet, sifre))
        return false;
    // Rehashing happens only after a correct password and only for a stored hash that yenilenmeli
    // flags. The WHERE also requires the old hash, so if another workstation changed the password
    // meanwhile, no row is affected and the newer password stays.
    if (!ozet.isEmpty() && sifreozeti::yenilenmeli(ozet)) {
        Sorgu(m_db, QStringLiteral("UPDATE sifre SET sifre = :y WHERE sid = :sid AND sifre = :e"))
            .bagla(QStringLiteral(":y"), sifreozeti::olustur(sifre))
            .bagla(QStringLiteral(":sid"), sid)
            .bagla(QStringLiteral(":e"), ozet)
            .calistir(kYer);
    }
    return true;
}

std::optional<int> KullaniciDeposu::ekle(const Satir &r, const QString &sifre)
{
    if (r.kullanici.isEmpty())
        return std::nullopt;
    Sorgu s(m_db, QStringLiteral("INSERT INTO sifre (kullanici, sifre, adi, soyadi, firmaadi, "
                                 "firmaadres, firmatel, firmafax) VALUES (:k, :s, :a, :sa, :fa, "
                                 ":fad, :ft, :ff)"));
    // An empty password is stored as NULL instead of being hashed.
    s.bagla(QStringLiteral(":k"), r.kullanici)
        .bagla(QStringLiteral(":s"), sifre.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                     : QVariant(sifreozeti::olustur(sifre)))
        .bagla(QStringLiteral(":a"), bosIseNull(r.adi))
        .bagla(QStringLiteral(":sa"), bosIseNull(r.soyadi))
        .bagla(QStringLiteral(":fa"), bosIseNull(r.firmaadi))
        .bagla(QStringLiteral(":fad"), bosIseNull(r.firmaadres))
        .bagla(QStringLiteral(":ft"), bosIseNull(r.firmatel))
        .bagla(QStringLiteral(":ff"), bosIseNull(r.firmafax))
        .calistir(kYer);
    // The new row's number is read back as the largest sid in the table.
    const int sid =
        Sorgu(m_db, QStringLiteral("SELECT max(sid) FROM sifre")).tekDeger(kYer).toInt();
    bildir();
    return sid;
}

QString KullaniciDeposu::guncelle(const Satir &okunan, const Satir &yeni)
{
    using D = IyimserGuncelleme::Degisiklik;
    QList<D> d;
    // Only fields whose text differs become changes. Both sides pass through bosIseNull, so an
    // empty read value becomes an IS NULL condition in IyimserGuncelleme. The password column is
    // never among them.
    auto ekle = [&](const char *sutun, const QString &eski, const QString &yeniDeger) {
        if (eski != yeniDeger)
            d << D{QString::fromLatin1(sutun), bosIseNull(eski), bosIseNull(yeniDeger)};
    };
    ekle("kullanici", okunan.kullanici, yeni.kullanici);
    ekle("adi", okunan.adi, yeni.adi);
    ekle("soyadi", okunan.soyadi, yeni.soyadi);
    ekle("firmaadi", okunan.firmaadi, yeni.firmaadi);
    ekle("firmaadres", okunan.firmaadres, yeni.firmaadres);
    ekle("firmatel", okunan.firmatel, yeni.firmatel);
    ekle("firmafax", okunan.firmafax, yeni.firmafax);
    // When nothing changed there is no write and no notice, and the message is empty.
    if (d.isEmpty())
        return {};
    const auto sonuc = IyimserGuncelleme::guncelle(m_db, QStringLiteral("sifre"),
                                                   QStringLiteral("sid"), okunan.sid, d);
    // A refused write sends no notice; the caller shows the text that mesaj returns.
    if (sonuc.yazildi)
        bildir();
    return sonuc.mesaj();
}

void KullaniciDeposu::sifreDegistir(int sid, const QString &yeniSifre)
{
    // Unlike guncelle, this writes without checking what was read; an empty new password clears
    // the column to NULL.
    Sorgu(m_db, QStringLiteral("UPDATE sifre SET sifre = :s WHERE sid = :sid"))
        .bagla(QStringLiteral(":s"), yeniSifre.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                         : QVariant(sifreozeti::olustur(yeniSifre)))
        .bagla(QStringLiteral(":sid"), sid)
        .calistir(kYer);
    bildir();
}

KullaniciDeposu::SilmeSonucu KullaniciDeposu::sil(int sid)
{
    // The count and the delete in one write transaction: two workstations deleting the
    // last two users at once cannot leave the practice without one.
    Islem islem(m_db, kYer);
    // With fewer than two users, returning here leaves islem without onayla, so its destructor
    // rolls back and the last user is never deleted.
    if (Sorgu(m_db, QStringLiteral("SELECT count(*) FROM sifre")).tekDeger(kYer).toInt() < 2)
        return SilmeSonucu::SonKullanici;
    Sorgu s(m_db, QStringLiteral("DELETE FROM sifre WHERE sid = :sid"));
    s.bagla(QStringLiteral(":sid"), sid).calistir(kYer);
    // An unknown sid affects no row; the transaction still commits, the result is Yok and no
    // notice is sent.
    const bool silindi = s.etkilenen() > 0;
    islem.onayla();
    // If this call runs inside an outer transaction, Islem::bildir holds the notice until that one
    // commits.
    if (silindi)
        bildir();
    return silindi ? SilmeSonucu::Silindi : SilmeSonucu::Yok;
}

bool KullaniciDeposu::masterDogru(const QString &sifre) const
{
    // The first row in the engine's order; the table has no key.
    Sorgu s(m_db, QStringLiteral("SELECT mids FROM master LIMIT 1"));
    const QString ozet = s.tekDeger(kYer).toString();
    return sifreozeti::dogrula(ozet, sifre);
}

void KullaniciDeposu::masterAyarla(const QString &sifre)
{
    Islem islem(m_db, kYer);
    // An empty password is stored as NULL.
    const QVariant deger = sifre.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(sifreozeti::olustur(sifre));
    // The row count decides between INSERT and UPDATE, and both run in the same transaction. The
    // UPDATE has no WHERE, so it rewrites every row of master, including the one masterDogru reads
    // first.
    const int satir =
        Sorgu(m_db, QStringLiteral("SELECT count(*) FROM master")).tekDeger(kYer).toInt();
    if (satir == 0)
        Sorgu(m_db, QStringLiteral("INSERT INTO master (mids) VALUES (:m)"))
            .bagla(QStringLiteral(":m"), deger)
            .calistir(kYer);
    else
        Sorgu(m_db, QStringLiteral("UPDATE master SET mids = :m"))
            .bagla(QStringLiteral(":m"), deger)
            .calistir(kYer);
    islem.onayla();
}

QStringList KullaniciDeposu::doktorAdlari() const
{
    QStringList l;
    // Users who share a full name appear once, at the place of the first of them in sid order.
    for (const Satir &s : tumu()) {
        const QString ad = s.kullaniciBilgisi().tamAdi();
        if (!l.contains(ad))
            l << ad;
    }
    return l;
}

} // namespace pedivo::data
