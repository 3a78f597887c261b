/*
 * Stands in for the message and file dialogs. Each answer, chosen path and desktop result is taken
 * from what the test set beforehand, and each call is appended to one log. The query methods then
 * filter that log. Questions take their answers from one queue in the order asked. Both file
 * dialogs share a second queue of paths. The desktop-open result is set once and kept until
 * changed.
 */
#pragma once
// The scripted message boxes for tests and for non-interactive runs: answers come from a
// queue, every text shown is recorded. A question with no scripted answer left is a test
// fault, reported through `beklenmeyenSorular`, and is answered "Hayır"/"İptal" so that
// nothing is changed by accident.

#include "common/mesajlar.h"

#include <QList>
#include <QQueue>

namespace pedivo::common {

class SenaryoMesajlar : public Mesajlar {
public:
    // One log entry per dialog call. Entries that are not messages leave the icon at none and the
    // buttons at OK.
    struct Kayit {
        enum Tur { Mesaj, Soru, DosyaAc, DosyaKaydet, MasaustuAc } tur;
        QString metin;
        QString baslik;
        Simge simge = Simge::Yok;
        Dugmeler dugmeler = Dugmeler::Tamam;
    };

    // Script.
    void cevapla(Cevap c) { m_cevaplar.enqueue(c); }
    void cevapla(std::initializer_list<Cevap> liste)
    {
        for (Cevap c : liste)
            m_cevaplar.enqueue(c);
    }
    void dosyaSec(const QString &yol) { m_dosyalar.enqueue(yol); }
    void masaustuSonucu(bool basarili, const QString &hata = {})
    {
        m_masaustuBasarili = basarili;
        m_masaustuHatasi = hata;
    }

    // What happened.
    const QList<Kayit> &kayitlar() const { return m_kayitlar; }
    // Only messages and questions count here; file dialogs and opened paths are left out.
    QStringList metinler() const
    {
        QStringList l;
        for (const auto &k : m_kayitlar)
            if (k.tur == Kayit::Mesaj || k.tur == Kayit::Soru)
                l << k.metin;
        return l;
    }
    // value() with index -1 gives an empty string when nothing was shown.
    QString sonMetin() const { return metinler().value(metinler().size() - 1); }
    QStringList acilanlar() const
    {
        QStringList l;
        for (const auto &k : m_kayitlar)
            if (k.tur == Kayit::MasaustuAc)
                l << k.metin;
        return l;
    }
    int kalanCevap() const { return int(m_cevaplar.size()); }
    int beklenmeyenSorular() const { return m_beklenmeyen; }
    // Only the log, both queues and the unexpected-question count are reset; the scripted desktop
    // result stays as it was.
    void temizle()
    {
        m_kayitlar.clear();
        m_cevaplar.clear();
        m_dosyalar.clear();
        m_beklenmeyen = 0;
    }

    // Mesajlar
    void goster(const QString &metin, Simge simge, const QString &baslik) override
    {
        m_kayitlar.append({Kayit::Mesaj, metin, baslik, simge, Dugmeler::Tamam});
    }
    Cevap sor(const QString &metin, Dugmeler dugmeler, Simge simge, const QString &baslik) override
    {
        m_kayitlar.append({Kayit::Soru, metin, baslik, simge, dugmeler});
        if (m_cevaplar.isEmpty()) {
            ++m_beklenmeyen;
            // With nothing scripted, a three-button question gets İptal and any other question
            // gets Hayır. So an unscripted question counts as declining.
            return dugmeler == Dugmeler::EvetHayirIptal ? Cevap::Iptal : Cevap::Hayir;
        }
        return m_cevaplar.dequeue();
    }
    QString dosyaAc(const QString &baslik, const QString &, const QString &) override
    {
        // The title is logged as both text and title; the filter and directory arguments are not
        // recorded.
        m_kayitlar.append({Kayit::DosyaAc, baslik, baslik});
        // An empty queue gives an empty path, which the caller receives as no file chosen.
        return m_dosyalar.isEmpty() ? QString() : m_dosyalar.dequeue();
    }
    QString dosyaKaydet(const QString &baslik, const QString &onerilen, const QString &) override
    {
        // The proposed file name is logged as the text.
        m_kayitlar.append({Kayit::DosyaKaydet, onerilen, baslik});
        return m_dosyalar.isEmpty() ? QString() : m_dosyalar.dequeue();
    }
    bool masaustundeAc(const QString &yol, QString *hata) override
    {
        m_kayitlar.append({Kayit::MasaustuAc, yol, {}});
        // The error text is written only when the result is a failure and the caller passed
        // somewhere to put it.
        if (!m_masaustuBasarili && hata)
            *hata = m_masaustuHatasi;
        return m_masaustuBasarili;
    }

private:
    QList<Kayit> m_kayitlar;
    QQueue<Cevap> m_cevaplar;
    QQueue<QString> m_dosyalar;
    int m_beklenmeyen = 0;
    bool m_masaustuBasarili = true;
    QString m_masaustuHatasi;
};

} // namespace pedivo::common
