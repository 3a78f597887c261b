#pragma once
// A list of the practice's own edited in place in a grid: the vaccine types and the schedule.
// At most one row is pending: typed into, or appended by "Ekle". Storing it ("Sakla", leaving
// the row, adding another) asks "İşlenen bilgiler kayıt edilsinmi?": "Evet" stores it (a row
// the store refuses stays pending, to be corrected), "Hayır" reads everything again and the
// typing is gone. A stored row is deleted after two answers, one never stored without any.

#include "common/mesajlar.h"
#include "data/veritabanihatasi.h"
#include "exam/depocevabi.h"
#include "exam/satirlistesimodeli.h"

#include <QCoreApplication>

#include <optional>

namespace pedivo::vaccination {

// `Anahtar` is the row's key in its table, -1 while the row is not stored.
template <class Satir, int Satir::*Anahtar>
class KatalogModeli : public exam::SatirListesiModeli<Satir> {
    using Taban = exam::SatirListesiModeli<Satir>;

public:
    bool bekliyor() const { return m_bekleyen >= 0; }

    // Everything read again; a pending row is dropped.
    virtual void oku() = 0;

    // Stores the pending row after the question. True when no row is pending afterwards.
    bool sakla()
    {
        if (m_bekleyen < 0)
            return true;
        const Satir s = this->m_satirlar.at(m_bekleyen);
        if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), common::Dugmeler::EvetHayir,
                           common::Simge::Yok) != common::Cevap::Evet) {
            oku(); // discarded
            return true;
        }
        if (!saklanabilir(s) ||
            !exam::depo::yazmayiDene(m_mesajlar, [&] { return depoyaYaz(s, m_okunan); }))
            return false;
        oku();
        yazildi();
        return true;
    }

    // The pending row is stored first; then `yeni` is appended as the pending row.
    void yeniSatirEkle(Satir yeni)
    {
        if (!sakla())
            return;
        yeni.*Anahtar = -1;
        this->satirEkle(std::move(yeni));
        m_bekleyen = int(this->m_satirlar.size()) - 1;
        m_okunan.reset();
    }

    void sil(int satir)
    {
        if (satir < 0 || satir >= this->m_satirlar.size())
            return;
        const Satir s = this->m_satirlar.at(satir);
        if (s.*Anahtar < 0) {
            oku();
            return;
        }
        if (m_mesajlar.sor(silmeSorusu(s)) == common::Cevap::Hayir)
            return;
        if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                              "işlemini durdurmak istermisiniz?")) == common::Cevap::Evet)
            return;
        data::dene(m_mesajlar, [&] { depodanSil(s.*Anahtar); });
        oku();
        yazildi();
    }

protected:
    KatalogModeli(common::Mesajlar &mesajlar, QStringList basliklar, QObject *parent = nullptr)
        : Taban(std::move(basliklar), parent), m_mesajlar(mesajlar)
    {
    }

    // The rows as read; none is pending.
    void satirlariKoy(QList<Satir> satirlar)
    {
        this->beginResetModel();
        this->m_satirlar = std::move(satirlar);
        m_bekleyen = -1;
        m_okunan.reset();
        this->endResetModel();
    }

    // Typing into a row: another pending row is stored first, then `degistir` changes the row
    // (false: it refused the text and said why) and the row is pending.
    template <class Degistir> bool satiriDegistir(int satir, Degistir &&degistir)
    {
        if (satir < 0 || satir >= this->m_satirlar.size())
            return false;
        if (m_bekleyen != satir && !sakla())
            return false;
        if (satir >= this->m_satirlar.size()) // read again meanwhile
            return false;
        Satir s = this->m_satirlar.at(satir);
        if (!std::forward<Degistir>(degistir)(s))
            return false;
        if (m_bekleyen < 0) {
            m_bekleyen = satir;
            const Satir &okunan = this->m_satirlar.at(satir);
            m_okunan = okunan.*Anahtar >= 0 ? std::optional<Satir>(okunan) : std::nullopt;
        }
        this->m_satirlar[satir] = s;
        this->satirDegisti(satir);
        return true;
    }

    // Checks once "Evet" was answered; false when the row cannot be stored (said why).
    virtual bool saklanabilir(const Satir &) { return true; }
    // Stores a new row (no `okunan`) or a changed one; throws data::VeriHatasi.
    virtual data::depo::YazmaSonucu depoyaYaz(const Satir &yeni,
                                              const std::optional<Satir> &okunan) = 0;
    // Deletes a stored row; throws data::VeriHatasi.
    virtual void depodanSil(int anahtar) = 0;
    // The first of the two questions before `s` is deleted.
    virtual QString silmeSorusu(const Satir &s) const = 0;
    // A row was stored or deleted (and everything read again).
    virtual void yazildi() = 0;

    static QString tr(const char *metin)
    {
        return QCoreApplication::translate("pedivo::vaccination::KatalogModeli", metin);
    }

    common::Mesajlar &m_mesajlar;

private:
    int m_bekleyen = -1;
    std::optional<Satir> m_okunan; // the pending row as read; none for a new row
};

} // namespace pedivo::vaccination
