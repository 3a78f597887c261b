#pragma once
// "Değiştir" of the appointment list: the appointment goes into the front desk's quick-entry
// panel, which then changes that appointment ("Randevuya Kaydet" stores it). Whatever the
// panel held and had not saved is let go only when the user agrees.

#include "appointments/randevulistesi.h"
#include "frontdesk/hizligiris.h"

#include <QCoreApplication>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::appointments {

class OnBuroDevri {
    Q_DECLARE_TR_FUNCTIONS(OnBuroDevri)
public:
    // The panel holds something not saved: an appointment or waiting entry being changed, the
    // board's appointment held for an examination, or anything typed.
    static bool kaydedilmemisVar(const frontdesk::HizliGirisPaneli &p,
                                 const frontdesk::HizliGiris &giris);

    // Asks "Yapılan değişiklik kayıt yapılmadan çıkılsınmı?" when the panel holds something
    // not saved; on Yes (or with nothing pending) fills the panel from `d` and makes it change
    // appointment `d.rid`. False when the user keeps what the panel held.
    static bool paneleAl(const RandevuDevri &d, frontdesk::HizliGiris &giris,
                         frontdesk::HizliGirisPaneli &p, common::Mesajlar &mesajlar);
};

} // namespace pedivo::appointments
