#pragma once
// The real message boxes and file dialogs: Qt dialogs with Turkish buttons. After every file
// dialog the practice folder is made the current folder again, as every relative path of the
// program is read against it.

#include "common/mesajlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

namespace pedivo::common {

class QtMesajlar : public Mesajlar {
    Q_DECLARE_TR_FUNCTIONS(QtMesajlar)
public:
    explicit QtMesajlar(const QString &pratikKlasoru = QDir::currentPath(),
                        QWidget *ebeveyn = nullptr);

    // The window the dialogs are centred on and modal to (none: the active window).
    void setEbeveyn(QWidget *ebeveyn) { m_ebeveyn = ebeveyn; }
    QWidget *ebeveyn() const;
    QString pratikKlasoru() const { return m_klasor; }

    // Same defaults as the interface, for callers that hold this class itself.
    void goster(const QString &metin, Simge simge = Simge::Bilgi,
                const QString &baslik = kProgramBasligi) override;
    Cevap sor(const QString &metin, Dugmeler dugmeler = Dugmeler::EvetHayir,
              Simge simge = Simge::Soru, const QString &baslik = kProgramBasligi) override;
    QString dosyaAc(const QString &baslik, const QString &klasor, const QString &filtre) override;
    QString dosyaKaydet(const QString &baslik, const QString &onerilenYol,
                        const QString &filtre) override;
    bool masaustundeAc(const QString &yolVeyaAdres, QString *hata = nullptr) override;

private:
    QString m_klasor;
    QPointer<QWidget> m_ebeveyn;
};

} // namespace pedivo::common
