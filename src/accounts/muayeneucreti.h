#pragma once
// The examination screen's charge-and-payment panel "Alınan Ödemeler": the fee and the amount
// paid, checked and booked to the examination they belong to as one `cari` row and its
// `kasatak` twin.

#include "accounts/hesapdeposu.h"

#include <functional>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::accounts {

// What the panel's boxes hold.
struct UcretGirdisi {
    QString borcu;    // "Borcu": the fee
    QString odeme;    // "Ödeme": paid now
    QString aciklama; // "Açıklama"
};

// The examination a fee is booked to. `mid` -1: the screen has no examination to book to.
struct UcretMuayenesi {
    int mid = -1;
    QString hastaKodu;
};

class MuayeneUcreti {
    Q_DECLARE_TR_FUNCTIONS(MuayeneUcreti)
public:
    MuayeneUcreti(HesapDeposu &depo, common::Oturum &oturum, common::Mesajlar &mesajlar);

    // "Kaydet": the amounts are checked first (a text that is no amount, a negative amount,
    // or both amounts 0 are refused with a message); then `muayene` gives the examination,
    // storing a pending new one first when the user agrees (nullopt: the user declined or
    // it could not be stored, and nothing is booked). A payment without a fee is booked, as
    // money taken towards the patient's account. True when booked: the panel is cleared.
    bool kaydet(const UcretGirdisi &g,
                const std::function<std::optional<UcretMuayenesi>()> &muayene);

    static QString muayeneYokMesaji();
    static QString muayeneKaydedilsinMiSorusu();

private:
    HesapDeposu &m_depo;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
};

} // namespace pedivo::accounts
