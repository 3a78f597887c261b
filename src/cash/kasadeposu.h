#pragma once
// What the cash book reads and writes in the book of the loaded year: the days with movements,
// a day's movements narrowed to a payment method, the balance before a day and within it, and
// the movements themselves with their document images.
//
// Every change keeps the carry-over of the later years right in the same transaction. A change
// or a deletion is written only when the row still holds what was read (another workstation
// may have changed it). A movement whose date moves into another year is moved there, with its
// documents, in one transaction: it is never left behind as a copy.

#include "cash/kasahareketi.h"
#include "cash/kasayillari.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <functional>
#include <optional>

namespace pedivo::data {
class Bildirici;
class Sorgu;
} // namespace pedivo::data

namespace pedivo::cash {

class KasaYillari;

class KasaDeposu {
    Q_DECLARE_TR_FUNCTIONS(KasaDeposu)
public:
    explicit KasaDeposu(KasaYillari &yillar, data::Bildirici &bildirici);

    KasaYillari &yillar() { return m_yillar; }

    // The columns every reading of movements selects, and one such row read.
    static const QString &sutunlar();
    static KasaHareketi satirOku(const data::Sorgu &s);

    // Days with movements, newest first. Throws VeriHatasi.
    QList<QDate> gunler();
    // The movements of a day (`cinsi` empty: of every payment method), in the order entered.
    QList<KasaHareketi> hareketler(QDate gun, const QString &cinsi);
    std::optional<KasaHareketi> hareket(int nid);
    // Money in and out before the day (the day's opening) and on the day.
    KasaToplami gunBasi(QDate gun, const QString &cinsi);
    KasaToplami gunIci(QDate gun, const QString &cinsi);

    struct Sonuc {
        bool yazildi = false;
        int nid = -1;
        QString mesaj; // not written: why
    };
    // Appends a movement to the loaded year's book; its date must lie in that year.
    Sonuc ekle(const KasaHareketi &h);
    // Appends a movement to the book of its own year, whichever year is loaded (the book is
    // made first when missing, `bugun` as for KasaYillari::hazirla), together with writes of
    // the caller in the clinical database: `anaIsi` runs inside the same transaction with the
    // movement's key and a scope whose `anaTablo` names the clinical tables, and gives an
    // empty text to go on or, for the user, why the whole is refused. Both are stored or
    // neither. Throws VeriHatasi.
    using AnaIsi = std::function<QString(const KasaYillari::Kapsam &kapsam, int nid)>;
    Sonuc birlikteEkle(const KasaHareketi &h, QDate bugun, const AnaIsi &anaIsi);
    // Writes the changes of a movement read as `okunan`. When the new date lies in another
    // year, the movement goes into that year's book (which must exist) with its documents.
    Sonuc degistir(const KasaHareketi &okunan, const KasaHareketi &yeni);
    // Deletes a movement with its document images.
    Sonuc sil(const KasaHareketi &okunan);

    // Documents of a movement.
    QList<KasaEvraki> evraklar(int nid);
    QByteArray evrakResmi(int rid);
    Sonuc evrakEkle(int nid, const QString &ad, const QByteArray &resim);
    // `resim` empty: the picture stays as it is.
    Sonuc evrakDegistir(int rid, const QString &ad, const std::optional<QByteArray> &resim);
    bool evrakSil(int rid);

private:
    void bildir(int nid);

    KasaYillari &m_yillar;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::cash
