#pragma once
// The one place that creates the connections, the stores, the change notifier and the
// windows, and wires them together. Windows are created once, hidden, in a fixed order, and
// live until the program ends.

#include <QString>
#include <memory>

namespace pedivo::common {
class Oturum;
class QtMesajlar;
class ThazirlaF;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::data {
class Baglantilar;
class Bildirici;
class SicilImleci;
} // namespace pedivo::data

namespace pedivo::app {

// The program's windows, in the order they are created.
struct Pencereler {
    std::unique_ptr<common::ThazirlaF> hazirla;
    std::unique_ptr<common::TyardimF> yardim;
};

class Baslangic {
public:
    explicit Baslangic(QString klasorSecenegi);
    ~Baslangic();

    // Resolves and, where parts are missing, completes the practice folder, makes it current,
    // opens the connections and creates the windows. On failure the user is told why in
    // Turkish and false comes back.
    bool basla();

    Pencereler &pencereler() { return m_pencereler; }

private:
    void pencereleriOlustur();

    QString m_klasorSecenegi;
    QString m_klasor;
    std::unique_ptr<common::QtMesajlar> m_mesajlar;
    std::unique_ptr<data::Baglantilar> m_baglantilar;
    std::unique_ptr<data::Bildirici> m_bildirici;
    std::unique_ptr<common::Oturum> m_oturum;
    std::unique_ptr<data::SicilImleci> m_sicil;
    Pencereler m_pencereler;
};

} // namespace pedivo::app
