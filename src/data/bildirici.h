#pragma once
// The one change notifier: after a commit, the store that wrote announces which kind of row
// changed, and every list showing such rows refreshes itself.

#include <QObject>
#include <QVariant>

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

    // Stores announce through Islem::bildir, which holds a notice back until the transaction
    // that wrote the row commits.
    void bildir(Tur tur, const QVariant &anahtar = {})
    {
        emit satirDegisti(tur, anahtar);
        emit degisti(tur);
    }

signals:
    void degisti(pedivo::data::Bildirici::Tur tur);
    // The same notice with the row's key (`rid`, `mid`, `hid`, …) where the store knows it, so
    // that a window can skip a refresh that does not concern it. An invalid key: any row.
    void satirDegisti(pedivo::data::Bildirici::Tur tur, const QVariant &anahtar);
};

} // namespace pedivo::data
