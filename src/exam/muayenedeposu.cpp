/*
 * Reads and writes rows of the muayene table through the data layer's query helpers. Reads go
 * through SatirOkuyucu by column position, which ties kKayitSutunlari and okunanKayit() to the
 * same order. kaydet() either inserts a new row or applies an optimistic update of only the
 * columns that changed (walking kSutunlar and comparing with ayni()). It then links the
 * appointment and deletes the waiting entry, all inside one data::Islem. Notifications pass
 * through data::Islem::bildir before onayla(). A store built by okumaIcin() has no notifier, and
 * yazabilirMi() stops every write through it.
 */
#include "exam/muayenedeposu.h"

#include "data/bildirici.h"
#include "data/hastadeposu.h"
#include "data/islem.h"
#include "data/iyimserguncelleme.h"
#include "data/satirokuyucu.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <stdexcept>

namespace pedivo::exam {

namespace {

// The place name passed to every query run and transaction here and to the VeriHatasi thrown by
// kaydet().
const QString kYer = QStringLiteral("muayene");

// An empty text is bound as a typed NULL, so emptying a field clears the column, and ayni() treats
// an empty text and a missing one alike.
QVariant metinDegeri(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// nullopt becomes a NULL of type double, so the bound parameter keeps its type.
QVariant sayiDegeri(const std::optional<double> &d)
{
    return d ? QVariant(*d) : QVariant(QMetaType::fromType<double>());
}

QVariant tamsayiDegeri(const std::optional<int> &i)
{
    return i ? QVariant(*i) : QVariant(QMetaType::fromType<int>());
}

// The columns an edit may change, with the value of each for a row.
struct Sutun {
    const char *ad;
    QVariant (*deger)(const MuayeneKaydi &);
};

const Sutun kSutunlar[] = {
    {"hastakodu", [](const MuayeneKaydi &k) { return metinDegeri(k.hastakodu); }},
    {"tarih",
     [](const MuayeneKaydi &k) {
         // An invalid date becomes a typed NULL; for the INSERT, kaydet() rebinds tarih through
         // tarihdegeri::yaz.
         return k.tarih.isValid() ? QVariant(k.tarih) : QVariant(QMetaType::fromType<QDateTime>());
     }},
    {"yas", [](const MuayeneKaydi &k) { return sayiDegeri(k.yas); }},
    {"boy", [](const MuayeneKaydi &k) { return sayiDegeri(k.boy); }},
    {"kilo", [](const MuayeneKaydi &k) { return sayiDegeri(k.kilo); }},
    {"basc", [](const MuayeneKaydi &k) { return sayiDegeri(k.basc); }},
    {"beslenme", [](const MuayeneKaydi &k) { return metinDegeri(k.beslenme); }},
    {"sikayetbulgu", [](const MuayeneKaydi &k) { return metinDegeri(k.sikayetbulgu); }},
    {"bulgu", [](const MuayeneKaydi &k) { return metinDegeri(k.bulgu); }},
    {"tani", [](const MuayeneKaydi &k) { return metinDegeri(k.tani); }},
    {"tedavi", [](const MuayeneKaydi &k) { return metinDegeri(k.tedavi); }},
    {"not", [](const MuayeneKaydi &k) { return metinDegeri(k.not_); }},
    {"randevuno", [](const MuayeneKaydi &k) { return tamsayiDegeri(k.randevuno); }},
    {"doktoru", [](const MuayeneKaydi &k) { return metinDegeri(k.doktoru); }},
};

// The columns of an examination as the lists read them, in the order okunanKayit() takes.
const QString kKayitSutunlari =
    QStringLiteral("mid, hastakodu, tarih, yas, boy, kilo, basc, beslenme, sikayetbulgu, bulgu, "
                   "tani, tedavi, \"not\", randevuno, doktoru");

// Positions follow kKayitSutunlari: 0 is mid, 2 tarih, 12 "not", 14 doktoru. A NULL mid becomes
// -1, the mark of an unstored examination.
MuayeneKaydi okunanKayit(const data::SatirOkuyucu &r)
{
    MuayeneKaydi k;
    k.mid = r.tamsayi(0).value_or(-1);
    k.hastakodu = r.metin(1);
    k.tarih = r.an(2);
    k.yas = r.ondalik(3);
    k.boy = r.ondalik(4);
    k.kilo = r.ondalik(5);
    k.basc = r.ondalik(6);
    k.beslenme = r.metin(7);
    k.sikayetbulgu = r.metin(8);
    k.bulgu = r.metin(9);
    k.tani = r.metin(10);
    k.tedavi = r.metin(11);
    k.not_ = r.metin(12);
    k.randevuno = r.tamsayi(13);
    k.doktoru = r.metin(14);
    return k;
}

// Decides whether a column counts as changed. A NULL equals only another NULL. Doubles go through
// qFuzzyCompare on 1 plus each value, so tiny rounding is not an edit and 0 against 0 still
// matches (qFuzzyCompare(1, 1)). For example, 12.4 read back equals 12.4 typed.
bool ayni(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // If either side is a date, both are read through tarihdegeri::oku, so a date is compared with
    // the other value in one form whatever their variant types.
    if (a.metaType().id() == QMetaType::QDateTime || b.metaType().id() == QMetaType::QDateTime)
        return data::tarihdegeri::oku(a) == data::tarihdegeri::oku(b);
    if (a.metaType().id() == QMetaType::Double || b.metaType().id() == QMetaType::Double)
        return qFuzzyCompare(1 + a.toDouble(), 1 + b.toDouble());
    // Other values compare as text; for example, randevuno 5 as an int equals "5".
    return a.toString() == b.toString();
}

} // namespace

MuayeneDeposu::MuayeneDeposu(QSqlDatabase db, data::Bildirici &bildirici)
    : m_db(std::move(db)), m_bildirici(&bildirici)
{
}

QList<MuayeneKaydi> MuayeneDeposu::gecmis(const QString &hastaKodu, bool artan) const
{
    // Bound to the indexed (hastakodu, tarih): a patient with hundreds of examinations is
    // read in one short range scan, whatever the size of the table.
    // Read by position, without a record per row: the history is read at every start of an
    // examination.
    data::SatirOkuyucu s(
        m_db, QStringLiteral("SELECT %1 FROM muayene WHERE hastakodu = :kod "
                             "ORDER BY tarih %2, mid %2")
                  .arg(kKayitSutunlari, artan ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    // The direction applies to both tarih and mid, so examinations that share a time keep a fixed
    // order either way.
    s.bagla(QStringLiteral(":kod"), hastaKodu).calistir(kYer);
    QList<MuayeneKaydi> l;
    while (s.sonraki())
        l << okunanKayit(s);
    return l;
}

// Gives nullopt when no row has this number, for example one deleted elsewhere.
std::optional<MuayeneKaydi> MuayeneDeposu::oku(int mid) const
{
    data::SatirOkuyucu s(
        m_db, QStringLiteral("SELECT %1 FROM muayene WHERE mid = :mid").arg(kKayitSutunlari));
    s.bagla(QStringLiteral(":mid"), mid).calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return okunanKayit(s);
}

std::optional<double> MuayeneDeposu::sonKilo(const QString &hastaKodu, const QDateTime &sinir) const
{
    // The limit is bound in the form tarihdegeri::yaz writes, the same form kaydet() stores tarih
    // in. Rows without a weight are skipped, so a visit without weighing does not hide an older
    // weight. Ties on time go to the higher mid.
    data::Sorgu s(m_db, QStringLiteral("SELECT kilo FROM muayene WHERE hastakodu = :kod AND "
                                       "tarih <= :tarih AND kilo IS NOT NULL ORDER BY tarih "
                                       "DESC, mid DESC LIMIT 1"));
    s.bagla(QStringLiteral(":kod"), hastaKodu)
        .bagla(QStringLiteral(":tarih"), data::tarihdegeri::yaz(sinir))
        .calistir(kYer);
    if (!s.sonraki())
        return std::nullopt;
    return s.deger(0).toDouble();
}

// Every writing method calls this first; a read-only store fails with std::logic_error before any
// transaction is opened.
void MuayeneDeposu::yazabilirMi() const
{
    if (!m_bildirici)
        throw std::logic_error("MuayeneDeposu::okumaIcin ile kurulan depo yazamaz");
}

QDate MuayeneDeposu::dogumTarihi(const QString &hastaKodu) const
{
    const auto h = data::HastaDeposu::okumaIcin(m_db).kodla(hastaKodu);
    // A code missing from the register gives a null QDate.
    return h ? h->dogumTarihi : QDate();
}

std::optional<QVariant> MuayeneDeposu::randevuDurumu(int rid) const
{
    data::Sorgu s(m_db, QStringLiteral("SELECT muayenekodu FROM randevu WHERE rid = :rid"));
    s.bagla(QStringLiteral(":rid"), rid).calistir(kYer);
    // A missing appointment row gives nullopt, while a row not yet linked gives a present but null
    // QVariant.
    if (!s.sonraki())
        return std::nullopt;
    return s.deger(0);
}

MuayeneDeposu::Sonuc MuayeneDeposu::kaydet(const Kayit &k)
{
    // Every write below runs inside one data::Islem. If an exception is thrown, or the optimistic
    // update returns early, onayla() is never reached.
    yazabilirMi();
    Sonuc sonuc;
    bool randevuYazildi = false;
    bool bekleyenSilindi = false;
    {
        data::Islem islem(m_db, kYer);
        // A mid below zero means a new examination: every column in kSutunlar is inserted, and
        // RETURNING gives the new number.
        if (k.yeni.mid < 0) {
            data::Sorgu ekle(
                m_db, QStringLiteral("INSERT INTO muayene (hastakodu, tarih, yas, boy, kilo, "
                                     "basc, beslenme, sikayetbulgu, bulgu, tani, tedavi, \"not\", "
                                     "randevuno, doktoru) VALUES (:hastakodu, :tarih, :yas, "
                                     ":boy, :kilo, :basc, :beslenme, :sikayetbulgu, :bulgu, "
                                     ":tani, :tedavi, :not, :randevuno, :doktoru) RETURNING mid"));
            for (const Sutun &s : kSutunlar) {
                QVariant v = s.deger(k.yeni);
                // tarih is rebound in the stored form from tarihdegeri::yaz, the same form
                // sonKilo() binds its limit in.
                if (QLatin1String(s.ad) == QLatin1String("tarih"))
                    v = data::tarihdegeri::yaz(k.yeni.tarih);
                ekle.bagla(QLatin1Char(':') + QLatin1String(s.ad), v);
            }
            ekle.calistir(kYer);
            if (!ekle.sonraki())
                throw data::VeriHatasi(kYer, tr("Eklenen muayenenin numarası okunamadı."));
            sonuc.mid = ekle.deger(0).toInt();
            // The RETURNING statement is finished so that it is no longer active when the
            // appointment and waiting-entry statements run on the same connection.
            ekle.ham().finish();
        } else {
            // Only the columns that differ from what was read, each on the condition that it
            // still holds that value.
            QList<data::IyimserGuncelleme::Degisiklik> d;
            // Without the row as read, each column is compared with itself, so no change is
            // listed.
            const MuayeneKaydi okunan = k.okunan.value_or(k.yeni);
            for (const Sutun &s : kSutunlar) {
                const QVariant eski = s.deger(okunan);
                const QVariant yeni = s.deger(k.yeni);
                // Example: only kilo goes from 12.4 to 12.6, so d holds the single change {kilo,
                // 12.4, 12.6}.
                if (!ayni(eski, yeni))
                    d << data::IyimserGuncelleme::Degisiklik{QString::fromLatin1(s.ad), eski, yeni};
            }
            const auto g = data::IyimserGuncelleme::guncelle(m_db, QStringLiteral("muayene"),
                                                             QStringLiteral("mid"), k.yeni.mid, d);
            if (!g.yazildi) {
                sonuc.mesaj = g.mesaj();
                sonuc.satirSilinmis = g.silinmis;
                return sonuc; // rolled back: nothing of the save is stored
            }
            sonuc.mid = k.yeni.mid;
        }

        // The link is written unless the appointment already held this number when it was read.
        // Example: a read value of 57 with sonuc.mid 57 skips the write. A NULL read value with
        // mid 57 asks for muayenekodu to go from NULL to 57.
        if (k.randevuNo && *k.randevuNo > 0 &&
            !(!k.randevuOkunan.isNull() && k.randevuOkunan.toInt() == sonuc.mid)) {
            const auto g = data::IyimserGuncelleme::guncelle(
                m_db, QStringLiteral("randevu"), QStringLiteral("rid"), *k.randevuNo,
                {{QStringLiteral("muayenekodu"), k.randevuOkunan, sonuc.mid}});
            randevuYazildi = g.yazildi;
            // A deleted appointment is simply not linked; one changed elsewhere is left as it
            // is, and the user is told.
            if (!g.yazildi && !g.silinmis)
                sonuc.randevuUyarisi =
                    tr("Muayene kaydedildi; ancak randevu kaydı bu arada başka bir yerde "
                       "değiştirildiği için muayeneye bağlanmadı.");
        }
        if (k.bekleyenNo && *k.bekleyenNo > 0) {
            data::Sorgu sil(m_db, QStringLiteral("DELETE FROM bekleyen WHERE rid = :rid"));
            sil.bagla(QStringLiteral(":rid"), *k.bekleyenNo).calistir(kYer);
            // Only an actual deletion is announced; a waiting entry that is already gone is not an
            // error.
            bekleyenSilindi = sil.etkilenen() > 0;
        }
        // The examination kind is announced on each successful save; the appointment and waiting
        // kinds only when their rows were written.
        data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Muayene, sonuc.mid);
        if (randevuYazildi)
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Randevu, *k.randevuNo);
        if (bekleyenSilindi)
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Bekleyen, *k.bekleyenNo);
        islem.onayla();
    }
    // Reached only after onayla(); any exception above skips it.
    sonuc.yazildi = true;
    return sonuc;
}

// Returns false when no row had this number, and an announcement is made only for an actual
// deletion.
bool MuayeneDeposu::sil(int mid)
{
    yazabilirMi();
    int silinen = 0;
    {
        data::Islem islem(m_db, kYer);
        data::Sorgu s(m_db, QStringLiteral("DELETE FROM muayene WHERE mid = :mid"));
        s.bagla(QStringLiteral(":mid"), mid).calistir(kYer);
        silinen = s.etkilenen();
        if (silinen > 0)
            data::Islem::bildir(m_db, m_bildirici, data::Bildirici::Tur::Muayene, mid);
        islem.onayla();
    }
    return silinen > 0;
}

} // namespace pedivo::exam
