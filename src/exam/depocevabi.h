#pragma once
// A store's answer to a write reaching the user: a write the store refused shows its reason
// as a warning, a data error its one message (the store's transaction rolled back).

#include "common/mesajlar.h"
#include "data/depoyardimi.h"
#include "data/veritabanihatasi.h"

#include <utility>

namespace pedivo::exam::depo {

// Runs `yaz` (a store's write giving its YazmaSonucu). True when it was written.
template <typename Yaz> bool yazmayiDene(common::Mesajlar &mesajlar, Yaz &&yaz)
{
    try {
        const data::depo::YazmaSonucu sonuc = std::forward<Yaz>(yaz)();
        if (!sonuc.yazildi) {
            mesajlar.uyari(sonuc.mesaj);
            return false;
        }
        return true;
    } catch (const data::VeriHatasi &e) {
        mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

} // namespace pedivo::exam::depo
