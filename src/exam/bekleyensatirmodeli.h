#pragma once
// The lines of one examination as an editable table (the prescription's drugs, the laboratory
// results). At most one line is pending: being typed or corrected. It is stored when the cursor
// leaves it, dropped by "vazgeç" (a new one removed, a corrected one shown as it was read) and
// asked about when the window closes; a stored line is deleted after two answers.

#include "common/mesajlar.h"
#include "data/veritabanihatasi.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QList>

namespace pedivo::exam {

// `Anahtar` is the line's key in its table, -1 while the line is not stored.
template <class Satir, int Satir::*Anahtar> class BekleyenSatirModeli : public QAbstractTableModel {
public:
    const QList<Satir> &satirlar() const { return m_satirlar; }
    // The line being added or corrected (-1: none).
    int bekleyenSatir() const { return m_bekleyen; }
    bool bekliyor() const { return m_bekleyen >= 0; }

    // "Sakla": stores the pending line. True when no line is pending afterwards.
    virtual bool sakla() = 0;

    // The cursor left a line: it is stored when it was pending.
    bool satirdanCikildi(int satir)
    {
        if (satir < 0 || satir != m_bekleyen)
            return true;
        return sakla();
    }

    // The pending line is dropped (a new one removed, a corrected one shown as stored).
    void vazgec()
    {
        if (m_bekleyen < 0)
            return;
        const int satir = m_bekleyen;
        m_bekleyen = -1;
        if (m_satirlar.at(satir).*Anahtar < 0) {
            satiriKaldir(satir);
        } else {
            m_satirlar[satir] = m_okunan;
            satirDegisti(satir);
        }
    }

    // "Satır Sil": two answers, then the line is deleted by its key. A line not stored yet is
    // simply removed; no line does nothing.
    void satirSil(int satir)
    {
        if (satir < 0 || satir >= m_satirlar.size())
            return;
        const int anahtar = m_satirlar.at(satir).*Anahtar;
        if (anahtar < 0) { // typed but never stored
            if (m_bekleyen == satir)
                m_bekleyen = -1;
            satiriKaldir(satir);
            return;
        }
        if (m_mesajlar.sor(tr("Seçili kaydı silmek istediğinize eminmisiniz?"),
                           common::Dugmeler::EvetHayir, common::Simge::Yok) != common::Cevap::Evet)
            return;
        if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                              "işlemini durdurmak istermisiniz?")) != common::Cevap::Hayir)
            return;
        if (!data::dene(m_mesajlar, [&] { depodanSil(anahtar); }))
            return;
        if (m_bekleyen == satir)
            m_bekleyen = -1;
        else if (m_bekleyen > satir)
            --m_bekleyen;
        satiriKaldir(satir);
    }

    // Closing the window: a pending line is asked about ("Yes" stores, "No" drops); a new
    // line with nothing in it is dropped without a question. False when it could not be
    // stored and the window should stay.
    bool kapatilirken()
    {
        if (m_bekleyen < 0)
            return true;
        if (bosYeniSatir(m_satirlar.at(m_bekleyen))) {
            vazgec();
            return true;
        }
        if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), common::Dugmeler::EvetHayir,
                           common::Simge::Yok) == common::Cevap::Evet)
            return sakla();
        vazgec();
        return true;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_satirlar.size());
    }

protected:
    BekleyenSatirModeli(common::Mesajlar &mesajlar, QObject *parent)
        : QAbstractTableModel(parent), m_mesajlar(mesajlar)
    {
    }

    // Deletes a stored line; throws data::VeriHatasi.
    virtual void depodanSil(int anahtar) = 0;
    // A line never stored that holds nothing worth asking about.
    virtual bool bosYeniSatir(const Satir &s) const = 0;

    void satiriKaldir(int satir)
    {
        beginRemoveRows({}, satir, satir);
        m_satirlar.removeAt(satir);
        endRemoveRows();
    }
    void satirDegisti(int satir)
    {
        emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    }

    static QString tr(const char *metin)
    {
        return QCoreApplication::translate("pedivo::exam::BekleyenSatirModeli", metin);
    }

    common::Mesajlar &m_mesajlar;
    QList<Satir> m_satirlar;
    int m_bekleyen = -1;
    Satir m_okunan; // the pending line as stored (a corrected line)
};

} // namespace pedivo::exam
