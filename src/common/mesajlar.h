#pragma once
// Every message box, question, file dialog and "open with the desktop's program" of the
// program goes through this interface. Windows get the real implementation (dialogs with
// Turkish buttons); tests get a scripted one that answers from a list and records every text.

#include <QString>
#include <QStringList>

namespace pedivo::common {

enum class Simge { Yok, Bilgi, Uyari, Hata, Soru };

enum class Cevap { Evet, Hayir, Iptal, Tamam };

enum class Dugmeler { Tamam, EvetHayir, EvetHayirIptal };

inline const QString kProgramBasligi = QStringLiteral("Vexalo Pedivo");

class Mesajlar {
public:
    virtual ~Mesajlar() = default;

    // A message with an "Tamam" button.
    virtual void goster(const QString &metin, Simge simge = Simge::Bilgi,
                        const QString &baslik = kProgramBasligi) = 0;

    // A question; the answer is one of the buttons offered.
    virtual Cevap sor(const QString &metin, Dugmeler dugmeler = Dugmeler::EvetHayir,
                      Simge simge = Simge::Soru, const QString &baslik = kProgramBasligi) = 0;

    // File dialogs: empty result when the user cancels. `filtre` is a Qt name filter
    // ("Yedek (*.zip)").
    virtual QString dosyaAc(const QString &baslik, const QString &klasor,
                            const QString &filtre) = 0;
    virtual QString dosyaKaydet(const QString &baslik, const QString &onerilenYol,
                                const QString &filtre) = 0;

    // Opens a file or an address with the desktop's associated program.
    // Returns false (and fills `hata`) when the desktop could not start one.
    virtual bool masaustundeAc(const QString &yolVeyaAdres, QString *hata = nullptr) = 0;

    // Shorthands used throughout the program.
    void bilgi(const QString &metin) { goster(metin, Simge::Bilgi); }
    void uyari(const QString &metin) { goster(metin, Simge::Uyari); }
    void hata(const QString &metin) { goster(metin, Simge::Hata); }
    bool evetMi(const QString &metin, Simge simge = Simge::Soru)
    {
        return sor(metin, Dugmeler::EvetHayir, simge) == Cevap::Evet;
    }
};

} // namespace pedivo::common
