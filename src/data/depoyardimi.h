#pragma once
// What the examination's stores write alike. An empty text or number is stored as NULL and
// read back as empty. Catalogue names (vaccine types, lab test types) are unique by our Turkish
// folding (trimmed, without regard to case), and rows that carry a name follow its rename. A
// row is edited or deleted under its key in a transaction of its own. The lines of an
// examination (the prescription's drugs, the laboratory results) are read in the order they
// were entered and appended with their examination's own protocol number. Table and column
// names are the store's own constants; they are checked against the schema all the same.

#include "data/iyimserguncelleme.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace pedivo::data {
class Sorgu;
}

namespace pedivo::data::depo {

// A store's answer to a write.
struct YazmaSonucu {
    bool yazildi = false;
    int anahtar = -1;
    QString mesaj; // not written: why, for the user
};

QVariant metinDegeri(const QString &s);
QString metni(const QVariant &v);
QVariant sayiDegeri(const std::optional<int> &n);
std::optional<int> sayisi(const QVariant &v);
QVariant ondalikDegeri(const std::optional<double> &d);

using Degisiklik = data::IyimserGuncelleme::Degisiklik;
// Adds the column to the edit when its value changed.
void degistiyse(QList<Degisiklik> &d, const char *sutun, const QVariant &okunan,
                const QVariant &yeni);

// The name as another row of `tablo` spells it when that row has `ad` by our folding (the row
// keyed `anahtar` itself aside), or nothing. Asked inside the write transaction, so that two
// workstations cannot both store the same name.
std::optional<QString> ayniAdliBaskaSatir(const QSqlDatabase &db, const QString &tablo,
                                          const QString &anahtarSutun, const QString &adSutunu,
                                          int anahtar, const QString &ad, const QString &yer);

// The distinct spellings in `sutun` of `tablo` that fold to `ad`.
QStringList yazimlari(const QSqlDatabase &db, const QString &tablo, const QString &sutun,
                      const QString &ad, const QString &yer);

// Renames every spelling of `eskiAd` in `sutun` of `tablo` to `yeniAd`.
void adiDegistir(const QSqlDatabase &db, const QString &tablo, const QString &sutun,
                 const QString &eskiAd, const QString &yeniAd, const QString &yer);

// The key a run INSERT ... RETURNING gave, or nothing when it wrote no row (the row it takes
// its values from was gone). The statement is finished afterwards.
std::optional<int> donenAnahtar(data::Sorgu &s);

// Writes the changed columns of the row keyed `anahtar` when they still hold what was read.
data::IyimserGuncelleme::Sonuc iyimserYaz(const QSqlDatabase &db, const QString &tablo,
                                          const QString &anahtarSutun, int anahtar,
                                          const QList<Degisiklik> &degisiklikler,
                                          const QString &yer);

// The same as a store's answer: written (nothing to write counts as written), or why not.
// `degisince` runs when a change was written (the store tells the others); `degismis` is handed
// the row as it now stands when it was changed elsewhere.
YazmaSonucu duzelt(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun,
                   int anahtar, const QList<Degisiklik> &degisiklikler, const QString &yer,
                   const std::function<void()> &degisince = {},
                   const std::function<void(const QSqlRecord &)> &degismis = {});

// Deletes the row keyed `anahtar`; false when it was already gone.
bool sil(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun, int anahtar,
         const QString &yer);

// A table of the lines of an examination (`recete`, `laboratuar`): each row carries its
// examination's number (`muayeneno`) and protocol number (`hastakodu`), its key, and the
// columns a line is made of, in the order the store gives their values.
struct SatirTablosu {
    QString tablo;
    QString anahtarSutun;
    QStringList sutunlar;
};

// A store's answer to writing a line: a corrected line that was changed elsewhere comes back as
// it now stands (nothing when it was deleted).
template <class Satir> struct SatirYazimi : YazmaSonucu {
    std::optional<Satir> guncel;
};

// The rows of the examination `mid` in the order entered (by key), each handed to `satir` with
// its key and columns by name.
void satirlariOku(const QSqlDatabase &db, const SatirTablosu &t, int mid, const QString &yer,
                  const std::function<void(const QSqlRecord &)> &satir);

template <class Satir>
QList<Satir> satirlariOku(const QSqlDatabase &db, const SatirTablosu &t, int mid,
                          const QString &yer, Satir (*oku)(const QSqlRecord &))
{
    QList<Satir> l;
    satirlariOku(db, t, mid, yer, [&](const QSqlRecord &k) { l << oku(k); });
    return l;
}

// Appends a line with `degerler` (in the order of the columns) to the stored examination `mid`,
// with the number and protocol number read from its `muayene` row in the same statement, in a
// transaction of its own. When the examination no longer exists nothing is written and
// `muayeneYok` is the answer's message. `yazilinca` runs after the commit with the new key.
YazmaSonucu muayeneyeEkle(const QSqlDatabase &db, const SatirTablosu &t, int mid,
                          const QVariantList &degerler, const QString &muayeneYok,
                          const QString &yer, const std::function<void(int)> &yazilinca);

// The columns whose values (in the order of the columns) differ.
QList<Degisiklik> farklar(const SatirTablosu &t, const QVariantList &okunan,
                          const QVariantList &yeni);

// Corrects the line keyed `anahtar` from the values read to the new ones as `duzelt` does; a
// line changed elsewhere comes back as it now stands, made by `oku`.
template <class Satir>
SatirYazimi<Satir> satiriDuzelt(const QSqlDatabase &db, const SatirTablosu &t, int anahtar,
                                const QVariantList &okunan, const QVariantList &yeni,
                                Satir (*oku)(const QSqlRecord &), const QString &yer,
                                const std::function<void()> &degisince)
{
    SatirYazimi<Satir> sonuc;
    static_cast<YazmaSonucu &>(sonuc) =
        duzelt(db, t.tablo, t.anahtarSutun, anahtar, farklar(t, okunan, yeni), yer, degisince,
               [&](const QSqlRecord &k) { sonuc.guncel = oku(k); });
    return sonuc;
}

} // namespace pedivo::data::depo
