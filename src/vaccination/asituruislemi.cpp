/*
 * Two grid models share one store: the vaccine types (AsiTuruIslemi) and the schedule
 * (AsiTakvimiModeli). AsiTuruIslemi owns the store and the schedule model, and the schedule model
 * reaches back through m_islem for the store and for reading. The pending-row handling of both
 * comes from KatalogModeli. setData edits a copy through satiriDegistir, and sakla asks the
 * question, calls depoyaYaz, reads again and calls yazildi. Either model's yazildi emits
 * AsiTuruIslemi::degisti. oku always refills both grids together, so a pending row in either one
 * is dropped.
 */
#include "vaccination/asituruislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "data/veritabanihatasi.h"
#include "vaccination/asiturleriraporu.h"

#include <QSet>

namespace pedivo::vaccination {

namespace {

// An absent number shows as an empty cell rather than 0.
QString sayiMetni(const std::optional<int> &n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

// ---- the schedule model ------------------------------------------------------------------

AsiTakvimiModeli::AsiTakvimiModeli(AsiTuruIslemi &islem)
    : KatalogModeli(islem.m_mesajlar,
                    {AsiTuruIslemi::tr("Aşı Adı"), AsiTuruIslemi::tr("Doz"),
                     AsiTuruIslemi::tr("Zamanı (gün)"), AsiTuruIslemi::tr("Yaş"),
                     AsiTuruIslemi::tr("En Erken (gün)"), AsiTuruIslemi::tr("En Az Aralık (gün)")}),
      m_islem(islem)
{
}

void AsiTakvimiModeli::oku()
{
    // Reads types and schedule together, which drops a pending row in the types grid as well.
    m_islem.oku();
}

QVariant AsiTakvimiModeli::data(const QModelIndex &index, int role) const
{
    const TakvimSatiri *t = satir(index);
    if (!t)
        return {};
    // Only the name and dose columns keep the default alignment; the day and age columns are
    // right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() != Asi && index.column() != Doz)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Asi:
        return t->asiadi;
    case Doz:
        return t->dozadi;
    case Vade:
        return QString::number(t->vadeGun);
    case Yas:
        // Derived from the same vadeGun as the "Zamanı (gün)" column, so it has no value of its
        // own; setData and flags refuse edits to it.
        return AsiTakvimi::yasMetni(t->vadeGun);
    case EnErken:
        return QString::number(t->enErkenGun);
    case Aralik:
        return sayiMetni(t->aralikGun);
    }
    return {};
}

bool AsiTakvimiModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == Yas)
        return false;
    const int sutun = index.column();
    // Blanks around the typed text are removed before any check or store.
    const QString m = value.toString().trimmed();
    return satiriDegistir(index.row(), [&](TakvimSatiri &t) {
        if (sutun == Asi || sutun == Doz) {
            // The limit is the column's length in `asitakvimi`. Over-long text is refused with a
            // warning, and because the lambda returns false the row is neither changed nor made
            // pending.
            const int sinir = AsiDeposu::uzunluk(QStringLiteral("asitakvimi"),
                                                 sutun == Asi ? QStringLiteral("asiadi")
                                                              : QStringLiteral("dozadi"));
            if (m.size() > sinir) {
                m_mesajlar.uyari(
                    AsiTuruIslemi::tr("Bu alana en fazla %1 karakter girilebilir!").arg(sinir));
                return false;
            }
            (sutun == Asi ? t.asiadi : t.dozadi) = m;
            return true;
        }
        // Empty text clears the value. The interval becomes absent, while the due and earliest
        // ages fall back to 0, which is the day of birth.
        std::optional<int> gun;
        if (!m.isEmpty()) {
            // Accepts days or months and years. For example, "2 ay" in the due column gives 2 ×
            // 30.4375 = 60.875, which is stored as 61.
            gun = AsiTakvimi::yasOku(m);
            if (!gun) {
                m_mesajlar.uyari(AsiTuruIslemi::tr("\"%1\" bir yaş değil; gün sayısı ya da "
                                                   "\"2 ay\", \"13 yaş\" gibi yazın.")
                                     .arg(m));
                return false;
            }
        }
        if (sutun == Aralik)
            t.aralikGun = gun;
        else if (sutun == Vade)
            t.vadeGun = gun.value_or(0);
        else
            t.enErkenGun = gun.value_or(0);
        return true;
    });
}

Qt::ItemFlags AsiTakvimiModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Every column except the derived age can be edited.
    if (index.isValid() && index.column() != Yas)
        f |= Qt::ItemIsEditable;
    return f;
}

data::depo::YazmaSonucu AsiTakvimiModeli::depoyaYaz(const TakvimSatiri &yeni,
                                                    const std::optional<TakvimSatiri> &okunan)
{
    // `okunan` is the row as it was read, and it is absent for a new row; the store gets both so
    // it can insert or update.
    return m_islem.m_depo.takvimKaydet(yeni, okunan);
}

void AsiTakvimiModeli::depodanSil(int atid)
{
    m_islem.m_depo.takvimSil(atid);
}

QString AsiTakvimiModeli::silmeSorusu(const TakvimSatiri &t) const
{
    return AsiTuruIslemi::tr("Seçili \"%1\" takvim satırını silmek istediğinize eminmisiniz?")
        .arg(AsiTakvimi::dozMetni(t));
}

void AsiTakvimiModeli::yazildi()
{
    // A stored or deleted schedule row is announced through the type panel's signal, so the
    // window's verdicts follow.
    emit m_islem.degisti();
}

// ---- the types ---------------------------------------------------------------------------

AsiTuruIslemi::AsiTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar,
                             data::Bildirici &bildirici, QObject *parent)
    : KatalogModeli(mesajlar, {tr("Aşı Adı"), tr("Aşı Aralığı"), tr("Aşı Adedi"), tr("Açıklama")},
                    parent),
      m_depo(std::move(db), bildirici), m_takvimModeli(*this)
{
}

void AsiTuruIslemi::oku()
{
    QList<AsiTuru> turler;
    QList<TakvimSatiri> takvim;
    // Both tables are read in one attempt. If either read fails, the method returns before
    // anything is replaced, and both grids keep their rows.
    if (!data::dene(m_mesajlar, [&] {
            turler = m_depo.turler();
            takvim = m_depo.takvim();
        }))
        return;
    satirlariKoy(turler);
    // The schedule in the order the practice reads it.
    m_takvimModeli.satirlariKoy(AsiTakvimi(takvim).satirlar());
}

void AsiTuruIslemi::ekle()
{
    // yeniSatirEkle first stores a pending row; if that row is refused, no new row is appended.
    yeniSatirEkle(AsiTuru{});
}

bool AsiTuruIslemi::saklanabilir(const AsiTuru &t)
{
    const int sinir = AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("asiadi"));
    const int acSiniri = AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("aciklama"));
    // Lengths are compared after trimming. The warning names the name's limit when the name is too
    // long, otherwise the description's limit.
    if (t.asiadi.trimmed().size() > sinir || t.aciklama.trimmed().size() > acSiniri) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!")
                             .arg(t.asiadi.trimmed().size() > sinir ? sinir : acSiniri));
        return false;
    }
    return true;
}

data::depo::YazmaSonucu AsiTuruIslemi::depoyaYaz(const AsiTuru &yeni,
                                                 const std::optional<AsiTuru> &okunan)
{
    return m_depo.turKaydet(yeni, okunan);
}

void AsiTuruIslemi::depodanSil(int asit)
{
    m_depo.turSil(asit);
}

QString AsiTuruIslemi::silmeSorusu(const AsiTuru &t) const
{
    return tr("Seçili \"%1\" adlı aşı türü kaydını silmek istediğinize eminmisiniz?").arg(t.asiadi);
}

// The new dose carries only the vaccine name. The TakvimSatiri defaults give due age 0, earliest
// age 0 and no interval.
void AsiTuruIslemi::takvimSatiriEkle(const QString &asiadi)
{
    TakvimSatiri t;
    t.asiadi = asiadi;
    m_takvimModeli.yeniSatirEkle(t);
}

int AsiTuruIslemi::eksikTurleriEkle()
{
    // Pending rows in both grids are settled first. If either is refused and stays pending,
    // nothing is added and 0 is returned.
    if (!sakla() || !takvimSakla())
        return 0;
    // Types are matched by anahtar(), so a type "Su Çiçeği" covers schedule rows written
    // "suçiçeği".
    QSet<QString> var;
    for (const AsiTuru &t : turler())
        var.insert(AsiTakvimi::anahtar(t.asiadi));
    // One type per scheduled vaccine without one: its doses and their ages as the description.
    QList<AsiTuru> eklenecek;
    // `sira` maps a key to its place in `eklenecek`, which keeps the new types in the order their
    // vaccines first appear in the schedule.
    QHash<QString, int> sira;
    QHash<QString, QStringList> yaslar;
    for (const TakvimSatiri &s : takvim()) {
        const QString k = AsiTakvimi::anahtar(s.asiadi);
        if (var.contains(k))
            continue;
        if (!sira.contains(k)) {
            sira.insert(k, int(eklenecek.size()));
            // The count starts at 0 so it can be dereferenced below. The name is spelled as in the
            // vaccine's first schedule row.
            eklenecek << AsiTuru{-1, s.asiadi, std::nullopt, 0, QString()};
        }
        AsiTuru &t = eklenecek[sira.value(k)];
        // Counts the scheduled doses. For example, three rows of a vaccine without a type give
        // asiadedi 3.
        t.asiadedi = *t.asiadedi + 1;
        yaslar[k] << AsiTakvimi::yasMetni(s.vadeGun);
    }
    int eklenen = 0;
    // All writes run in one attempt. An error stops the types not yet written, and those already
    // stored still count in `eklenen`.
    data::dene(m_mesajlar, [&] {
        for (AsiTuru &t : eklenecek) {
            // The description is the due ages in schedule order, joined by ", " and cut to the
            // length of the `aciklama` column.
            t.aciklama =
                yaslar.value(AsiTakvimi::anahtar(t.asiadi))
                    .join(QStringLiteral(", "))
                    .left(AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("aciklama")));
            // The call has no `okunan` argument, so each type is stored as a new row. Only writes
            // that the store reports as done are counted.
            if (m_depo.turKaydet(t).yazildi)
                ++eklenen;
        }
    });
    // Always reads again, but signals a change only when at least one type was added.
    oku();
    if (eklenen > 0)
        emit degisti();
    return eklenen;
}

common::RaporTanimi AsiTuruIslemi::rapor(const common::Kullanici &k) const
{
    // The report reads from the store's own database. Its heading carries the user's practice
    // name, phone, address and user name.
    return asiTurleriRaporu(m_depo.veritabani(), common::RaporBasligi{k.firmaadi, k.firmatel,
                                                                      k.firmaadres, k.kullanici});
}

QVariant AsiTuruIslemi::data(const QModelIndex &index, int role) const
{
    const AsiTuru *t = satir(index);
    if (!t)
        return {};
    // Only the interval and count columns are right-aligned.
    if (role == Qt::TextAlignmentRole && (index.column() == Aralik || index.column() == Adet))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Ad:
        return t->asiadi;
    case Aralik:
        return sayiMetni(t->asiaraligi);
    case Adet:
        return sayiMetni(t->asiadedi);
    case Aciklama:
        return t->aciklama;
    }
    return {};
}

bool AsiTuruIslemi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int sutun = index.column();
    const QString m = value.toString().trimmed();
    return satiriDegistir(index.row(), [&](AsiTuru &t) {
        if (sutun == Aralik || sutun == Adet) {
            std::optional<int> n;
            if (!m.isEmpty()) {
                bool tamam = false;
                // An empty cell clears the number. Otherwise the text must be a whole number from
                // 0 up to 32767 for the count, or up to 2147483647 for the interval. Anything else
                // is refused with a warning.
                const int v = m.toInt(&tamam);
                const int ust = sutun == Adet ? 32767 : 2147483647;
                if (!tamam || v < 0 || v > ust) {
                    m_mesajlar.uyari(common::sayiDegilMesaji(m));
                    return false;
                }
                n = v;
            }
            (sutun == Aralik ? t.asiaraligi : t.asiadedi) = n;
        } else if (sutun == Ad) {
            // Names and descriptions are not length-checked here; saklanabilir checks them when
            // the row is stored.
            t.asiadi = m;
        } else {
            t.aciklama = m;
        }
        return true;
    });
}

Qt::ItemFlags AsiTuruIslemi::flags(const QModelIndex &index) const
{
    // Every valid cell is editable.
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

} // namespace pedivo::vaccination
