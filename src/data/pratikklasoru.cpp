/*
 * Lays out and prepares a practice folder. It resolves the path, checks that the folder is local
 * and either empty or already a practice, and creates whichever folders, SQLite files or
 * PostgreSQL schemas and help texts are missing. It also removes temporary files left by copies
 * that have ended. baslat is the startup path: it checks the existing databases, takes the
 * practice lock, clears leftovers, fills in what is missing and tightens folder permissions, in
 * that order. Whether a leftover's maker is still running comes from PratikKilidi, and a list file
 * in the practice records folders elsewhere where backups put temporary files.
 */
#include "data/pratikklasoru.h"

#include "data/asitakvimiverisi.h"
#include "data/baglantilar.h"
#include "data/buyumeverisi.h"
#include "data/dosyaislemleri.h"
#include "data/islem.h"
#include "data/pratikkilidi.h"
#include "data/semagocu.h"
#include "data/sorgu.h"
#include "data/veritabanidenetimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::PratikKlasoru", s);
}

const QString kSablon = QStringLiteral("Kasa.db");

struct VeritabaniDosyasi {
    Dosya dosya;
    QString goreli;
};

// The cash schema appears twice: once under its own path and once as the Kasa.db template, and
// both are built with that schema.
QList<VeritabaniDosyasi> veritabanlari()
{
    return {{Dosya::Ana, BaglantiAyari::goreliDosya(Dosya::Ana)},
            {Dosya::Kasa, BaglantiAyari::goreliDosya(Dosya::Kasa)},
            {Dosya::CekSenet, BaglantiAyari::goreliDosya(Dosya::CekSenet)},
            // The template copied to make the cash file of a new year.
            {Dosya::Kasa, kSablon}};
}

} // namespace

QStringList PratikKlasoru::yardimDosyalari()
{
    // olustur copies each name from the resource ":/yardim/<name>", so a name listed here without
    // such a resource makes olustur throw.
    return {QStringLiteral("ygiris"), QStringLiteral("yanamenu"), QStringLiteral("ymuayene"),
            QStringLiteral("ysifreler"), QStringLiteral("yprotokol"), QStringLiteral("ygrafik"),
            QStringLiteral("yprotliste"), QStringLiteral("yrandevular"), QStringLiteral("yasikart"),
            QStringLiteral("ykasa"),
            // The windows added later, in the help window's order.
            QStringLiteral("yrecete"), QStringLiteral("ytetkik"), QStringLiteral("yhesap"),
            QStringLiteral("yraporlar"), QStringLiteral("yguncelleme")};
}

QString PratikKlasoru::coz(const QString &secenek)
{
    // Precedence is the given option, then PEDIVO_HOME, then the platform's application data
    // folder. The result is always a cleaned absolute path.
    QString yol = secenek;
    if (yol.isEmpty())
        yol = qEnvironmentVariable("PEDIVO_HOME");
    if (yol.isEmpty())
        yol = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(QDir(yol).absolutePath());
}

PratikKlasoru::PratikKlasoru(QString yol) : m_yol(QDir::cleanPath(QDir(yol).absolutePath())) {}

QString PratikKlasoru::dosya(const QString &goreli) const
{
    return QDir(m_yol).filePath(goreli);
}

QStringList PratikKlasoru::eksikler(const BaglantiAyari &ayar) const
{
    QStringList l;
    // Folders are listed first with a trailing '/', then the database files (SQLite only), then
    // the help files.
    for (const QString &k :
         {QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")})
        if (!QFileInfo(dosya(k)).isDir())
            l << k + QLatin1Char('/');
    if (ayar.motor == Motor::SQLite) {
        for (const auto &v : veritabanlari())
            if (!QFileInfo(dosya(v.goreli)).isFile())
                l << v.goreli;
    }
    for (const QString &y : yardimDosyalari())
        if (!QFileInfo(dosya(y)).isFile())
            l << y;
    return l;
}

void PratikKlasoru::yerelMi() const
{
    if (dosya::agDosyaSistemi(m_yol))
        throw VeriHatasi(tr("pratik klasörü"),
                         tr("Pratik klasörü (%1) bir ağ sürücüsünde. Veritabanı dosyaları ağ "
                            "üzerinden güvenle paylaşılamaz; birden çok bilgisayar için "
                            "PostgreSQL sunucusu kullanın.")
                             .arg(m_yol));
}

bool PratikKlasoru::gecerliYap() const
{
    // Changes the process's working directory, and returns false when the folder cannot be
    // entered.
    return QDir::setCurrent(m_yol);
}

bool PratikKlasoru::uygunMu() const
{
    const QDir d(m_yol);
    // A folder that does not exist yet counts as usable, because olustur makes it.
    if (!d.exists())
        return true;
    QStringList icerik =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The lock and session files of a copy of the program that started here.
    icerik.removeIf([](const QString &ad) { return ad.startsWith(QLatin1String(".pedivo-")); });
    if (icerik.isEmpty())
        return true;
    // One known name is enough. Example: a folder holding only "foto.jpg" is refused, while one
    // holding "foto.jpg" and "Ayar.ini" is accepted.
    for (const QString &ad :
         {QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek"),
          QStringLiteral("Ayar.ini"), QStringLiteral("Yedek.ini")})
        if (icerik.contains(ad))
            return true;
    return false;
}

QStringList PratikKlasoru::olustur(const BaglantiAyari &ayar)
{
    // Refuses before touching anything when the path is on a network drive, is a file, or is a
    // foreign non-empty folder.
    yerelMi();
    if (QFileInfo(m_yol).exists() && !QFileInfo(m_yol).isDir())
        throw VeriHatasi(tr("pratik klasörü"), tr("%1 bir klasör değil, bir dosya.").arg(m_yol));
    if (!uygunMu())
        throw VeriHatasi(tr("pratik klasörü"),
                         tr("%1 boş değil ve bir muayenehane klasörü de değil; içindekilere "
                            "dokunulmadı. Boş ya da yeni bir klasör seçin.")
                             .arg(m_yol));
    QStringList olusanlar;
    // The result lists what was made, relative to the folder: "./" for a new folder, folders with
    // '/', file names, and for PostgreSQL the names of schemas created. Existing files are never
    // overwritten.
    const bool yeniKlasor = !QFileInfo(m_yol).exists();
    dosya::klasorOlustur(m_yol);
    if (yeniKlasor)
        olusanlar << QStringLiteral("./");
    for (const QString &k :
         {QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")}) {
        if (!QFileInfo(dosya(k)).isDir()) {
            dosya::klasorOlustur(dosya(k));
            olusanlar << k + QLatin1Char('/');
        }
    }

    if (ayar.motor == Motor::SQLite) {
        for (const auto &v : veritabanlari()) {
            if (QFileInfo(dosya(v.goreli)).exists())
                continue;
            sqliteOlustur(ayar, v.dosya, v.goreli);
            olusanlar << v.goreli;
        }
    } else {
        // pgOlustur also brings schemas that already exist up to date.
        for (Dosya d : {Dosya::Ana, Dosya::Kasa, Dosya::CekSenet})
            pgOlustur(ayar, d, olusanlar);
    }

    for (const QString &y : yardimDosyalari()) {
        const QString hedef = dosya(y);
        if (QFileInfo(hedef).exists())
            continue;
        QFile kaynak(QStringLiteral(":/yardim/") + y);
        if (!kaynak.open(QIODevice::ReadOnly))
            throw VeriHatasi(tr("yardım dosyaları"), tr("Yardım metni programda yok: %1").arg(y));
        const QByteArray icerik = kaynak.readAll();
        // Each help text is written under a temporary name and then moved into place, so a failed
        // write leaves nothing under the real name.
        const QString gecici = dosya::geciciAd(m_yol, QStringLiteral("yardim"));
        QFile f(gecici);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(icerik) != icerik.size()) {
            f.remove();
            throw VeriHatasi(tr("yardım dosyaları"), tr("Dosya yazılamadı: %1").arg(hedef));
        }
        f.close();
        dosya::sahibineOzel(gecici);
        dosya::yerlestir(gecici, hedef);
        olusanlar << y;
    }
    return olusanlar;
}

std::shared_ptr<PratikKilidi> PratikKlasoru::baslat(const BaglantiAyari &ayar,
                                                    QStringList *uyarilar)
{
    yerelMi();
    if (QFileInfo(m_yol).exists() && !QFileInfo(m_yol).isDir())
        throw VeriHatasi(tr("pratik klasörü"), tr("%1 bir klasör değil, bir dosya.").arg(m_yol));
    if (!uygunMu())
        throw VeriHatasi(tr("pratik klasörü"),
                         tr("%1 boş değil ve bir muayenehane klasörü de değil; içindekilere "
                            "dokunulmadı. Boş ya da yeni bir klasör seçin.")
                             .arg(m_yol));
    // The files in place are checked before anything is added beside them.
    veritabanlariniDenetle(ayar, false);
    dosya::klasorOlustur(m_yol);
    // When the folder cannot be written, no lock is taken, nothing is cleaned or created, and the
    // returned pointer is empty.
    const bool yazilir = dosya::yazilabilir(m_yol);
    std::shared_ptr<PratikKilidi> kilit;
    if (yazilir) {
        // The lock is taken before cleanup and creation, so neither runs while another copy holds
        // the practice exclusively. al waits for such a copy or throws.
        kilit = PratikKilidi::al(m_yol);
        artiklariTemizle();
        olustur(ayar);
        izinleriDuzelt();
    }
    const QString ana = dosya(BaglantiAyari::goreliDosya(Dosya::Ana));
    // For SQLite, a folder, Data folder or main database that cannot be written is accepted only
    // if the main file exists, and then only with a warning. PostgreSQL gets no such check.
    if (ayar.motor == Motor::SQLite &&
        (!yazilir || !dosya::yazilabilir(dosya(QStringLiteral("Data"))) ||
         !dosya::yazilabilir(ana))) {
        if (!QFileInfo(ana).isFile())
            throw VeriHatasi(
                tr("pratik klasörü"),
                tr("Pratik klasörü salt okunur ve içinde veritabanı yok: %1").arg(m_yol));
        if (uyarilar)
            *uyarilar << tr("Muayenehane dosyaları salt okunur (%1): kayıtlar görüntülenebilir ama "
                            "hiçbir değişiklik saklanamaz ve yedek alınamaz. Klasörün yazma iznini "
                            "düzeltip programı yeniden başlatın.")
                             .arg(QFileInfo(ana).absolutePath());
    }
    return kilit;
}

void PratikKlasoru::veritabanlariniDenetle(const BaglantiAyari &ayar, bool butunluk) const
{
    if (ayar.motor != Motor::SQLite)
        return;
    // Missing files are skipped, because olustur makes them afterwards. butunluk chooses the Hizli
    // check instead of Yok.
    for (const auto &v : veritabanlari()) {
        const QString yol = dosya(v.goreli);
        if (!QFileInfo::exists(yol))
            continue;
        try {
            VeritabaniDenetimi::denetle(yol, v.goreli, v.dosya,
                                        butunluk ? VeritabaniDenetimi::Butunluk::Hizli
                                                 : VeritabaniDenetimi::Butunluk::Yok);
        } catch (const VeriHatasi &e) {
            // The error is thrown again with the file's path added to the engine's message.
            throw VeriHatasi(e.yer(), tr("%1\n(dosya: %2)").arg(e.motorMesaji(), yol));
        }
    }
}

namespace {

// The folders outside the practice where backups wrote temporary files, one a line.
const QString kDisKlasorler = QStringLiteral(".pedivo-dis-klasorler");

QStringList disKlasorler(const QString &pratik)
{
    QFile f(QDir(pratik).filePath(kDisKlasorler));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l;
    // Blank lines and relative paths are ignored.
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (const QString y = QString::fromUtf8(satir).trimmed();
            !y.isEmpty() && QDir::isAbsolutePath(y))
            l << y;
    return l;
}

void disKlasorleriYaz(const QString &pratik, const QStringList &l)
{
    const QString yol = QDir(pratik).filePath(kDisKlasorler);
    // An empty list removes the file rather than leaving an empty one. A failed write is not
    // reported.
    if (l.isEmpty()) {
        QFile::remove(yol);
        return;
    }
    QSaveFile f(yol);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(l.join(QLatin1Char('\n')).toUtf8() + '\n');
        f.commit();
    }
}

// In each folder of the list, the temporary files and folders of copies that are gone (only
// names this program makes, never a link followed). A folder stays on the list while it is not
// there (a stick not plugged in) or still holds something of a running copy.
QStringList disKlasorleriTemizle(const QString &pratik)
{
    QStringList silinen, kalan;
    const QStringList l = disKlasorler(pratik);
    for (const QString &klasor : l) {
        const QFileInfo k(klasor);
        // A folder that is not there stays on the list. Something that is there but is not a
        // folder is dropped from it.
        if (!k.exists()) {
            kalan << klasor;
            continue;
        }
        if (!k.isDir())
            continue;
        bool canliVar = false;
        for (const QFileInfo &fi : QDir(klasor).entryInfoList(
                 {QStringLiteral(".pedivo-gecici~*")},
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // Entries without a tag this program can read are left alone.
            const QString etiket = dosya::geciciEtiketi(fi.fileName());
            if (etiket.isEmpty())
                continue;
            if (PratikKilidi::canliMi(pratik, etiket)) {
                canliVar = true;
                continue;
            }
            // A link is removed as a link, and a real folder is removed together with its
            // contents.
            const bool tamam = fi.isDir() && !fi.isSymLink()
                                   ? QDir(fi.absoluteFilePath()).removeRecursively()
                                   : QFile::remove(fi.absoluteFilePath());
            if (tamam)
                silinen << fi.absoluteFilePath();
        }
        if (canliVar)
            kalan << klasor;
    }
    // The list file is rewritten only when the list has changed.
    if (kalan != l)
        disKlasorleriYaz(pratik, kalan);
    return silinen;
}

} // namespace

QStringList PratikKlasoru::artiklariTemizle() const
{
    QStringList silinen;
    // Names of temporary files made before they carried their maker's tag: removed only when
    // no other copy of the program has the practice open.
    const bool yalniz = PratikKilidi::digerleri(m_yol).isEmpty();
    static const QRegularExpression eski(QStringLiteral(
        "^(\\.yedek-.{6}|\\.geriyukle-.{6}|.+\\.zip\\.yaziliyor.*|.+\\.olusturuluyor(-journal)?|"
        ".+\\.deneme(-journal)?|y[a-z]+\\.yeni)$"));
    for (const QString &k :
         {QString(), QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")}) {
        const QDir d(k.isEmpty() ? m_yol : dosya(k));
        for (const QFileInfo &fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
            const QString ad = fi.fileName();
            const QString etiket = dosya::geciciEtiketi(ad);
            bool sil = false;
            // There are three cases. A name carrying a maker's tag is removed when that maker is
            // gone. A session file is removed when its owner is gone; the 15 characters of
            // ".pedivo-oturum~" are cut off to get the tag, and this copy's own tag counts as
            // live. An old-style name is removed only when this copy is alone. The lock and gate
            // files match none of these and stay.
            if (!etiket.isEmpty())
                sil = !PratikKilidi::canliMi(m_yol, etiket);
            else if (ad.startsWith(QLatin1String(".pedivo-oturum~")))
                sil = !PratikKilidi::canliMi(m_yol, ad.mid(15));
            else
                sil = yalniz && eski.match(ad).hasMatch();
            if (!sil)
                continue;
            const bool tamam = fi.isDir() && !fi.isSymLink()
                                   ? QDir(fi.absoluteFilePath()).removeRecursively()
                                   : QFile::remove(fi.absoluteFilePath());
            // Names are reported relative to the practice folder, for example "Data/<name>".
            if (tamam)
                silinen << (k.isEmpty() ? ad : k + QLatin1Char('/') + ad);
        }
    }
    // The recorded folders outside the practice are cleaned last.
    silinen += disKlasorleriTemizle(m_yol);
    return silinen;
}

void PratikKlasoru::disKlasorEkle(const QString &pratik, const QString &klasor)
{
    // Stored as an absolute path, and only once.
    const QString yol = QFileInfo(klasor).absoluteFilePath();
    QStringList l = disKlasorler(pratik);
    if (l.contains(yol))
        return;
    l << yol;
    disKlasorleriYaz(pratik, l);
}

void PratikKlasoru::izinleriDuzelt() const
{
    const auto sahip = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &k :
         {QString(), QStringLiteral("Data"), QStringLiteral("AnaData"), QStringLiteral("Yedek")}) {
        const QString yol = k.isEmpty() ? m_yol : dosya(k);
        const QFileInfo fi(yol);
        // Only a real folder whose permissions include anything beyond the owner's and user's
        // read, write and execute is changed, and then it is set to exactly those.
        if (fi.isDir() && !fi.isSymLink() &&
            (fi.permissions() & ~(sahip | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)))
            QFile::setPermissions(yol, sahip | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }
}

void PratikKlasoru::sqliteOlustur(const BaglantiAyari &ayar, Dosya d, const QString &goreli)
{
    // Built in a temporary file and renamed into place, so a failed creation leaves no
    // half-made database behind.
    const QString hedef = dosya(goreli);
    // The temporary file goes in the target's own folder, so the final move stays on one file
    // system.
    const QString gecici =
        dosya::geciciAd(QFileInfo(hedef).absolutePath(), QStringLiteral("olustur"));
    // A unique connection name, so that removeDatabase affects only this connection.
    const QString ad =
        QStringLiteral("pratik-olustur-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        {
            // The inner scopes end every QSqlDatabase copy before removeDatabase runs, since that
            // call expects no copy of the connection still in use.
            QSqlDatabase db =
                Baglantilar::baglan(ayar, d, ad, QStringLiteral("Kasa"), gecici, true);
            {
                Islem islem(db, tr("veritabanı oluşturma"));
                SemaGocu::olustur(db, d);
                // For the main file, BuyumeVerisi and AsiTakvimiVerisi load their data inside the
                // same Islem, which onayla confirms only after every step has succeeded.
                if (d == Dosya::Ana) {
                    BuyumeVerisi::yukle(db);
                    AsiTakvimiVerisi::yukle(db);
                }
                islem.onayla();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        dosya::sahibineOzel(gecici);
        dosya::yerlestir(gecici, hedef);
    } catch (...) {
        // On failure the connection is closed and dropped, and the temporary file and its journal
        // are removed, before the error is passed on.
        if (QSqlDatabase::contains(ad)) {
            QSqlDatabase::database(ad, false).close();
            QSqlDatabase::removeDatabase(ad);
        }
        QFile::remove(gecici);
        QFile::remove(gecici + QStringLiteral("-journal"));
        throw;
    }
}

void PratikKlasoru::pgOlustur(const BaglantiAyari &ayar, Dosya d, QStringList &olusanlar)
{
    const QString ad =
        QStringLiteral("pratik-olustur-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        {
            QSqlDatabase db = Baglantilar::baglan(ayar, d, ad, QStringLiteral("Kasa"), {}, true);
            // Version 0 means the schema is created from scratch and its name reported. A schema
            // that already has a version is brought up to date instead.
            if (SemaGocu::surum(db) == 0) {
                Islem islem(db, tr("veritabanı oluşturma"));
                SemaGocu::olustur(db, d);
                if (d == Dosya::Ana) {
                    BuyumeVerisi::yukle(db);
                    AsiTakvimiVerisi::yukle(db);
                }
                islem.onayla();
                olusanlar << ayar.semaAdi(d);
            } else {
                SemaGocu::guncelle(db, d);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    } catch (...) {
        // Whatever failed, the connection is dropped before the error is passed on.
        if (QSqlDatabase::contains(ad)) {
            QSqlDatabase::database(ad, false).close();
            QSqlDatabase::removeDatabase(ad);
        }
        throw;
    }
}

} // namespace pedivo::data
