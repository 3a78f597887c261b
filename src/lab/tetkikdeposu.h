#pragma once
// What the laboratory windows read and write: the test type catalogue (`laborana`) with the
// age and sex bands of each type (`tetkikaraligi`) and the types retired from new entries
// (`tetkikkaldirma`), and the results (`laboratuar`) of one examination. Test names are unique
// (trimmed, without regard to Turkish case) and never change once stored, so a stored result
// keeps the name it was entered with; a type that results name cannot be deleted, only
// retired.

#include "data/depoyardimi.h"
#include "lab/tetkikaraligi.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::lab {

struct TetkikTuru {
    int lid = -1; // -1: not stored yet
    QString tetkikturu;
    QString normaldegalt;
    QString normaldegust;
    QString aciklama;
    bool kullanimda = true; // false: retired, not offered for new results

    bool operator==(const TetkikTuru &) const = default;
};

struct TetkikSonucu {
    int lids = -1; // -1: not stored yet
    QString tetkikturu;
    QString tetkiksonucu;
    QString aciklama;
    QString detay;

    // Neither a test name nor a value: such a row is not stored.
    bool bos() const;
    bool operator==(const TetkikSonucu &) const = default;
};

class TetkikDeposu {
    Q_DECLARE_TR_FUNCTIONS(TetkikDeposu)
public:
    explicit TetkikDeposu(QSqlDatabase db, data::Bildirici &bildirici);

    // Every call throws data::VeriHatasi when the engine refuses.

    // The catalogue by number; the bands of every type (by type, then by age).
    QList<TetkikTuru> turler() const;
    QList<TetkikAraligi> araliklar() const;
    QList<TetkikAraligi> araliklar(int lid) const;

    using Sonuc = data::depo::YazmaSonucu;
    // Stores a new type (lid -1) or a corrected one; `okunan` is the type as read. A name
    // another type has (trimmed, Turkish case ignored) is refused, and so is another name for
    // a stored type.
    Sonuc turKaydet(const TetkikTuru &yeni, const std::optional<TetkikTuru> &okunan = {});
    // Refused while results name the type; deletes its bands with it.
    Sonuc turSil(const TetkikTuru &tur);
    // Retires a type from new entries (`kullanimda` false) or takes it back into use; its
    // results, name and bands stay as they are.
    Sonuc kullanimDurumuYaz(int lid, bool kullanimda);
    // The results that name a type (trimmed, Turkish case ignored).
    int kullanimSayisi(const QString &tetkikturu) const;

    // Stores a band (checked against the type's other bands) or deletes one.
    Sonuc aralikKaydet(const TetkikAraligi &a);
    bool aralikSil(int aid);

    // The results of an examination in the order entered.
    QList<TetkikSonucu> sonuclar(int mid) const;
    // Appends a result to a stored examination with that `muayene` row's protocol number.
    Sonuc sonucEkle(int mid, const TetkikSonucu &s);
    // Writes the columns that differ from `okunan`, each on the condition that it still holds
    // the value read.
    using SonucYazimi = data::depo::SatirYazimi<TetkikSonucu>;
    SonucYazimi sonucGuncelle(const TetkikSonucu &okunan, const TetkikSonucu &yeni);
    bool sonucSil(int lids);

private:
    void bildir() const;
    // Deletes the row keyed `anahtar`; the others hear of it. False when it was already gone.
    bool silVeBildir(const QString &tablo, const QString &anahtarSutun, int anahtar);

    QSqlDatabase m_db;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::lab
