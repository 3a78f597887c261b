#pragma once
// The receivables report of the reporting screen: the patients' account movements (`kasatak`)
// with their patients' names, each movement's charge, payment, refund and remainder, the
// totals of the listed movements and the grand totals of the whole table. The list stays quick over
// half a million movements: opening reads only the keys of the passing rows, the shown columns are
// read a page at a time, and every sum is made by the engine in kuruş.

#include "accounts/hesapdeposu.h"
#include "common/raportanimi.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

#include <optional>

namespace pedivo::reports {

using accounts::HesapToplami;
using common::Tutar;
// "Protokol No", the date pickers and "Doktor adına göre filtrele", each with its "Evet", and
// the balance choice.
using accounts::AlacakKosulu;

class AlacakRaporu : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun {
        Tarih,
        Protokol,
        Adi,
        Adi2,
        Soyadi,
        Borcu,
        Odeme,
        Iade,
        Kalan,
        Doktoru,
        SutunSayisi
    };
    static constexpr int kSayfaBoyu = 200;

    explicit AlacakRaporu(QSqlDatabase db, QObject *parent = nullptr);

    // Runs the report: the rows by date, the totals of the rows and the grand totals (the
    // whole table under the date and balance conditions only). Throws data::VeriHatasi.
    void calistir(const AlacakKosulu &k);
    void kapat();
    bool acik() const { return m_acik; }
    const AlacakKosulu &kosul() const { return m_kosul; }

    const HesapToplami &toplam() const { return m_toplam; }
    const HesapToplami &genelToplam() const { return m_genelToplam; }

    int kid(int satir) const
    {
        return satir >= 0 && satir < m_anahtarlar.size() ? m_anahtarlar.at(satir) : -1;
    }

    // The printed list "AYRINTILI TAHSİLAT RAPORU".
    common::RaporTanimi rapor(const common::RaporBasligi &firma) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    using Satir = accounts::AlacakSatiri;
    // One listed row (read with its page); nullptr when the movement is gone.
    const Satir *satir(int satir) const;

private:
    void sayfaOku(int sayfa) const;

    accounts::HesapDeposu m_depo;
    AlacakKosulu m_kosul;
    bool m_acik = false;
    QList<int> m_anahtarlar;
    HesapToplami m_toplam;
    HesapToplami m_genelToplam;
    mutable QHash<int, QHash<int, Satir>> m_sayfalar;
    mutable QList<int> m_sayfaSirasi;
};

} // namespace pedivo::reports
