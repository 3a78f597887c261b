#pragma once
// What the examination's stores write alike. An empty text or number is stored as NULL and
// read back as empty. Catalogue names (vaccine types, lab test types) are unique by our Turkish
// folding (trimmed, without regard to case), and rows that carry a name follow its rename. A
// row is edited or deleted under its key in a transaction of its own. Table and column names
// are the store's own constants; they are checked against the schema all the same.

#include "data/iyimserguncelleme.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace pedivo::data {
class Sorgu;
}

namespace pedivo::exam::depo {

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
// `degisince` runs when a change was written (the store tells the others).
YazmaSonucu duzelt(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun,
                   int anahtar, const QList<Degisiklik> &degisiklikler, const QString &yer,
                   const std::function<void()> &degisince = {});

// Deletes the row keyed `anahtar`; false when it was already gone.
bool sil(const QSqlDatabase &db, const QString &tablo, const QString &anahtarSutun, int anahtar,
         const QString &yer);

} // namespace pedivo::exam::depo
