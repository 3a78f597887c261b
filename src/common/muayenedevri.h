#pragma once
// What a board action hands the examination screen ("Muayene Yap", "Muayene İşlemine Bak"):
// the board fills it in, the examination screen takes it over with TfrmMain::devral.

#include <QString>

#include <optional>

namespace pedivo::common {

struct MuayeneDevri {
    enum class Kaynak {
        Randevu,        // a new examination answering the appointment `rid`
        Bekleyen,       // a new examination of the waiting entry `rid`
        YapilanMuayene, // the patient's examinations looked at (Getir, then Vazgeç)
    };
    Kaynak kaynak = Kaynak::Randevu;
    QString hastaKodu;
    int rid = 0;
    // The appointment's state (`muayenekodu`) as the board read it; the examination's save
    // links the appointment only while it still holds this value.
    std::optional<int> randevuDurumu;
};

} // namespace pedivo::common
