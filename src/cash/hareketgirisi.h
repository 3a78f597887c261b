#pragma once
// The rules of the movement entry window "KASA HAREKET İŞLEMİ": a movement is pending from
// "YENİ KASA", "KAYDI DEĞİŞTİR" or "YENİ HAREKET" until "SAKLA" stores it or it is given up.
// Saving checks the amounts, asks before a movement goes into another year than the loaded
// one (and makes that year's book), stores it and brings the cash book to its day. Starting
// another movement or closing the window over a pending one with typed values asks whether to
// save it first.

#include "cash/kasahareketi.h"

#include <QObject>

#include <optional>

namespace pedivo::cash {

class KasaDefteri;

// What the entry window's boxes hold.
struct HareketFormu {
    QDate tarih;
    QString cinsi;
    QString borc;   // "Kasaya Giren Tutar" as typed
    QString alacak; // "Kasadan Çıkan Tutar"
    QString aciklama;
    QString neden;
    bool operator==(const HareketFormu &) const = default;
};

class HareketGirisi : public QObject {
    Q_OBJECT
public:
    enum class Durum { Yok, Yeni, Degistir };

    explicit HareketGirisi(KasaDefteri &defter, QObject *parent = nullptr);

    Durum durum() const { return m_durum; }
    bool bekliyor() const { return m_durum != Durum::Yok; }
    // The movement being changed, as it was read.
    const KasaHareketi &okunan() const { return m_okunan; }

    // The boxes of a stored movement.
    static HareketFormu formu(const KasaHareketi &h);

    // A new movement dated `tarih` of method `cinsi`; `simdiki` is what the boxes hold now, so
    // that a pending movement can be saved or given up first. The boxes to show, or nothing
    // when the user stays with the pending movement.
    std::optional<HareketFormu> yeni(const HareketFormu &simdiki, QDate tarih,
                                     const QString &cinsi);
    // The movement `h` into change; refused for a carry-over.
    std::optional<HareketFormu> degistir(const HareketFormu &simdiki, const KasaHareketi &h);
    // "SAKLA". True when the movement was stored.
    bool sakla(const HareketFormu &form);
    // "VAZGEÇ" and hiding the window: the pending movement is given up.
    void vazgec();
    // Before the window closes over a pending movement with typed values: "İşlenen bilgiler
    // kayıt edilsinmi?" Yes saves (and stays open when that fails), No gives it up, Cancel
    // keeps the window open. True when the window may close.
    bool birakilabilir(const HareketFormu &simdiki);

signals:
    void durumDegisti();

private:
    void baslat(Durum durum, const KasaHareketi &okunan, const HareketFormu &ilk);

    KasaDefteri &m_defter;
    Durum m_durum = Durum::Yok;
    KasaHareketi m_okunan;
    HareketFormu m_ilk;
};

} // namespace pedivo::cash
