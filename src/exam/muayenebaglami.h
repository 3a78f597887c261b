#pragma once
// The examination a prescription or laboratory window works on. The window takes it when it
// opens; while it is shown it follows the examination chosen in the history of the same
// patient, never another patient's (moving the screen or the register to another patient
// changes nothing for it). A new examination not stored yet has no number; lines are added to
// it only after it has been stored.

#include "exam/muayenekaydi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::exam {

class MuayeneIslemi;

struct MuayeneBaglami {
    int mid = -1; // -1: the examination screen's new examination, not stored yet
    QString hastakodu;
    QDateTime tarih;

    bool kayitli() const { return mid >= 0; }
    // Whether a window on this examination follows `secilen`, chosen in the history: another
    // stored examination of the same patient.
    bool izler(const MuayeneBaglami &secilen) const
    {
        return secilen.kayitli() && secilen.mid != mid && secilen.hastakodu == hastakodu;
    }

    // The examination the screen's "Reçete" and "Tetkikler" open: the one in the fields while
    // it is being added or corrected, otherwise the history list's current row (or the stored
    // row in the fields when the list has none). Nothing when there is no examination.
    static std::optional<MuayeneBaglami> sec(MuayeneIslemi &islem);
    // The "store it first" answer of a window whose examination is still new: the screen's
    // Kaydet when the screen still holds a new examination of the same patient.
    struct KayitSonucu {
        std::optional<int> mid;  // the stored examination's number
        bool ekrandaYok = false; // the screen no longer holds that examination
    };
    static KayitSonucu kaydet(MuayeneIslemi &islem, const MuayeneBaglami &baglam);

    // How a window has its new examination stored (the examination screen's Kaydet).
    using Kaydedici = std::function<KayitSonucu(const MuayeneBaglami &)>;
    // A window's step before its first line: a new examination is stored first after the
    // question, through `kaydedici`; `ekrandaYok` is the window's warning when the screen no
    // longer holds it. True when the examination is stored (its number set here).
    bool onceKaydet(common::Mesajlar &mesajlar, const Kaydedici &kaydedici,
                    const QString &ekrandaYok);

private:
    Q_DECLARE_TR_FUNCTIONS(MuayeneBaglami)
};

// What the windows show and print of their examination: the examination row (when stored),
// the patient from the register, and the last weight measured up to the examination's date.
struct BaglamBilgisi {
    std::optional<MuayeneKaydi> muayene;
    std::optional<HastaBasligi> hasta;
    std::optional<double> sonKilo;
};

class BaglamOkuyucu {
    Q_DECLARE_TR_FUNCTIONS(BaglamOkuyucu)
public:
    // Throws data::VeriHatasi.
    static BaglamBilgisi oku(const QSqlDatabase &db, const MuayeneBaglami &baglam);
    // "12.03.2024-10:15 · Protokol No 100 · Ali Can Veli": the examination in a window's
    // header.
    static QString baslikMetni(const MuayeneBaglami &baglam, const BaglamBilgisi &bilgi);
};

} // namespace pedivo::exam
