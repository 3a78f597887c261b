#pragma once
// The lines of one examination as an editable table (the prescription's drugs, the laboratory
// results). At most one line is pending: being typed or corrected. It is stored when the cursor
// leaves it or on "Sakla" (a new one appended to the examination, a corrected one written
// without overwriting someone else's change), dropped by "vazgeç" (a new one removed, a
// corrected one shown as it was read) and asked about when the window closes; a stored line is
// deleted after two answers. A new line that holds nothing is dropped rather than stored; a
// stored one emptied is refused.

#include "common/mesajlar.h"
#include "data/depoyardimi.h"
#include "data/veritabanihatasi.h"
#include "exam/muayenesatirlari.h"

#include <QCoreApplication>
#include <QList>

#include <functional>

namespace pedivo::exam {

// `Anahtar` is the line's key in its table, -1 while the line is not stored. A line knows
// whether it holds nothing worth storing (`bos()`) and compares with `==`.
template <class Satir, int Satir::*Anahtar> class BekleyenSatirModeli : public MuayeneSatirlari {
public:
    const QList<Satir> &satirlar() const { return m_satirlar; }
    // The line being added or corrected (-1: none).
    int bekleyenSatir() const override { return m_bekleyen; }
    bool bekliyor() const { return m_bekleyen >= 0; }

    void ac(const MuayeneBaglami &baglam) override
    {
        beginResetModel();
        m_baglam = baglam;
        m_bekleyen = -1;
        m_satirlar.clear();
        m_bilgi = {};
        data::dene(m_mesajlar, [&] {
            acilirkenOku();
            if (m_baglam.kayitli())
                m_satirlar = depodanOku(m_baglam.mid);
        });
        endResetModel();
        bilgiyiOku();
    }

    // "Ekle": a new examination is stored first after the question (No: nothing is added); the
    // line being typed is stored; a blank line is appended and is the pending one. Its row, or
    // -1.
    int ekle() override
    {
        if (!muayeneKayitli())
            return -1;
        if (!sakla())
            return -1;
        const int satir = int(m_satirlar.size());
        beginInsertRows({}, satir, satir);
        m_satirlar << Satir{};
        endInsertRows();
        m_bekleyen = satir;
        m_okunan = Satir{};
        return satir;
    }

    // "Sakla": stores the pending line. True when no line is pending afterwards.
    bool sakla() override
    {
        if (m_bekleyen < 0)
            return true;
        const int satir = m_bekleyen;
        Satir s = m_satirlar.at(satir);
        const bool yeni = s.*Anahtar < 0;
        if (s.bos()) {
            if (yeni) { // a blank new line is not stored
                m_bekleyen = -1;
                satiriKaldir(satir);
                bosSatirBirakildi(s);
                return true;
            }
            m_mesajlar.uyari(bosSatirMesaji());
            return false;
        }
        saklamayaHazirla(s);
        if (!m_baglam.kayitli())
            return false;
        try {
            if (yeni) {
                const data::depo::YazmaSonucu sonuc = depoyaEkle(m_baglam.mid, s);
                if (!sonuc.yazildi) {
                    m_mesajlar.uyari(sonuc.mesaj);
                    return false;
                }
                s.*Anahtar = sonuc.anahtar;
            } else {
                const data::depo::SatirYazimi<Satir> sonuc = depodaDuzelt(m_okunan, s);
                if (!sonuc.yazildi) {
                    // Changed or deleted elsewhere: the line is no longer pending.
                    m_mesajlar.uyari(sonuc.mesaj);
                    m_bekleyen = -1;
                    duzeltilemedi(satir, sonuc);
                    return true;
                }
            }
        } catch (const data::VeriHatasi &e) {
            m_mesajlar.hata(e.kullaniciMetni());
            return false;
        }
        m_satirlar[satir] = s;
        m_bekleyen = -1;
        satirDegisti(satir);
        return true;
    }

    // The cursor left a line: it is stored when it was pending.
    bool satirdanCikildi(int satir) override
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
    void satirSil(int satir) override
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
    bool kapatilirken() override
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
    BekleyenSatirModeli(QSqlDatabase db, common::Mesajlar &mesajlar, QObject *parent)
        : MuayeneSatirlari(std::move(db), mesajlar, parent)
    {
    }

    // The store's part; each throws data::VeriHatasi.
    // What the window reads besides the lines as it opens (nothing by default).
    virtual void acilirkenOku() {}
    // The lines of a stored examination in the order entered.
    virtual QList<Satir> depodanOku(int mid) = 0;
    // Appends a line to the stored examination `mid`.
    virtual data::depo::YazmaSonucu depoyaEkle(int mid, const Satir &s) = 0;
    // Writes a corrected line; `okunan` is the line as read.
    virtual data::depo::SatirYazimi<Satir> depodaDuzelt(const Satir &okunan, const Satir &yeni) = 0;
    // Deletes a stored line.
    virtual void depodanSil(int anahtar) = 0;

    // The lines' own rules.
    // A line never stored that holds nothing worth asking about.
    virtual bool bosYeniSatir(const Satir &s) const = 0;
    // The warning for a stored line emptied, which is not stored.
    virtual QString bosSatirMesaji() const = 0;
    // A blank new line was dropped rather than stored.
    virtual void bosSatirBirakildi(const Satir &) {}
    // The line as it is stored (texts trimmed, …).
    virtual void saklamayaHazirla(Satir &) const {}
    // A corrected line was changed or deleted elsewhere: shown as it now stands, or removed.
    virtual void duzeltilemedi(int satir, const data::depo::SatirYazimi<Satir> &sonuc)
    {
        if (sonuc.guncel) {
            m_satirlar[satir] = *sonuc.guncel;
            satirDegisti(satir);
        } else {
            satiriKaldir(satir);
        }
    }
    // Whether the lines take typing now.
    virtual bool duzenlenebilir() const { return true; }

    // Changes line `satir` by `is` (false: refused, nothing changes). Another pending line is
    // stored first; the changed line becomes the pending one. False when nothing was changed.
    bool degistir(int satir, const std::function<bool(Satir &)> &is)
    {
        if (!duzenlenebilir() || satir < 0 || satir >= m_satirlar.size())
            return false;
        if (m_bekleyen >= 0 && m_bekleyen != satir) {
            if (!sakla())
                return false;
            if (satir >= m_satirlar.size())
                return false;
        }
        Satir s = m_satirlar.at(satir);
        if (!is(s))
            return false;
        if (s == m_satirlar.at(satir))
            return true;
        if (m_bekleyen != satir) {
            m_okunan = m_satirlar.at(satir);
            m_bekleyen = satir;
        }
        m_satirlar[satir] = s;
        satirDegisti(satir);
        return true;
    }

    // A text longer than its field takes (`uzunluk`, 0: any length) is refused with a warning.
    bool sigar(const QString &metin, int uzunluk)
    {
        if (uzunluk <= 0 || metin.size() <= uzunluk)
            return true;
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(uzunluk));
        return false;
    }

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

    QList<Satir> m_satirlar;
    int m_bekleyen = -1;
    Satir m_okunan; // the pending line as stored (a corrected line)
};

} // namespace pedivo::exam
