#pragma once
// The practice's cash, put together once by the start-up code: the yearly books, the movement
// store, the cash book's rules, the reasons, the payment methods and the six windows, with
// `OdemeSekliAyarla` filling every type box from the payment methods.

#include <QObject>
#include <QString>

#include <memory>

namespace pedivo::common {
class Mesajlar;
class Oturum;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::data {
class Baglantilar;
class Bildirici;
} // namespace pedivo::data

namespace pedivo::cash {

class HareketGirisi;
class KasaDefteri;
class KasaDeposu;
class KasaNedenDeposu;
class KasaYillari;
class OdemeSekilleri;
class TikitarihF;
class TkasaBF;
class TkasaRF;
class TnakitnedenF;
class TodemesekliF;
class TresimkasaF;

class KasaBolumu : public QObject {
    Q_OBJECT
public:
    KasaBolumu(data::Baglantilar &baglantilar, common::Oturum &oturum, common::Mesajlar &mesajlar,
               data::Bildirici &bildirici, const QString &pratikKlasoru,
               common::TyardimF *yardim = nullptr, QObject *parent = nullptr);
    ~KasaBolumu() override;

    // Fills the type boxes of the cash book, the entry window and the report window.
    void OdemeSekliAyarla();

    KasaYillari &yillar() { return *m_yillar; }
    KasaDeposu &depo() { return *m_depo; }
    KasaDefteri &defter() { return *m_defter; }
    HareketGirisi &giris() { return *m_giris; }
    KasaNedenDeposu &nedenler() { return *m_nedenler; }
    OdemeSekilleri &odemeSekilleri() { return *m_odeme; }

    TkasaRF *kasaRF() { return m_kasaRF.get(); }
    TkasaBF *kasaBF() { return m_kasaBF.get(); }
    TnakitnedenF *nakitnedenF() { return m_nakitnedenF.get(); }
    TodemesekliF *odemesekliF() { return m_odemesekliF.get(); }
    TresimkasaF *resimkasaF() { return m_resimkasaF.get(); }
    TikitarihF *ikitarihF() { return m_ikitarihF.get(); }

private:
    std::unique_ptr<KasaYillari> m_yillar;
    std::unique_ptr<KasaDeposu> m_depo;
    std::unique_ptr<KasaDefteri> m_defter;
    std::unique_ptr<HareketGirisi> m_giris;
    std::unique_ptr<KasaNedenDeposu> m_nedenler;
    std::unique_ptr<OdemeSekilleri> m_odeme;
    std::unique_ptr<TresimkasaF> m_resimkasaF;
    std::unique_ptr<TikitarihF> m_ikitarihF;
    std::unique_ptr<TkasaRF> m_kasaRF;
    std::unique_ptr<TnakitnedenF> m_nakitnedenF;
    std::unique_ptr<TkasaBF> m_kasaBF;
    std::unique_ptr<TodemesekliF> m_odemesekliF;
};

} // namespace pedivo::cash
