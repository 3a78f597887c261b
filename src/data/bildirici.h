#pragma once
// The one change notifier: after a commit, the store that wrote announces which kind of row
// changed, and every list showing such rows refreshes itself.

#include <QObject>

namespace pedivo::data {

class Bildirici : public QObject {
    Q_OBJECT
public:
    enum class Tur {
        Hasta,
        Randevu,
        Bekleyen,
        Muayene,
        Recete,
        Tetkik,
        Asi,
        CariSatir,
        KasaHareketi,
        GunlukNot,
        Kullanici,
        TumVeriler, // after a restore: everything may have changed
    };
    Q_ENUM(Tur)

    using QObject::QObject;

    void bildir(Tur tur) { emit degisti(tur); }

signals:
    void degisti(pedivo::data::Bildirici::Tur tur);
};

} // namespace pedivo::data
