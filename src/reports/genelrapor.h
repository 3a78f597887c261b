#pragma once
// The general reports over a date range: the examinations made, the patients' account
// movements (charges, payments, refunds) with their totals, and the vaccinations given; the first
// two optionally of one doctor. Beside the lists: the examinations per doctor, the movements per
// doctor and the doses per vaccine. The lists stay quick over a year of a busy practice: running
// one reads only the keys of its rows, the shown columns are read a page at a time, and every count
// and sum is made by the engine (money in kuruş).
//
// One date rule for every list and total: from the first day 00:00 up to, not including, the
// day after the last day.

#include "accounts/hesapdeposu.h"
#include "common/raportanimi.h"
#include "reports/genelrapordeposu.h"
#include "reports/tabloaktarimi.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QVector>

#include <optional>

namespace pedivo::reports {

// One list of the report: read-only, its keys in order, its rows a page at a time.
class GenelRaporListesi : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Bicim { Metin, Tarih, TarihSaat, Para };
    struct Sutun {
        QString alan;   // the column's name in the store's page ("adsoyad": adi and soyadi)
        QString baslik; // its title on screen and on paper
        Bicim bicim = Bicim::Metin;
        int genislik = 100;  // width on screen in pixels
        bool gorunur = true; // shown in the grid; every column goes to the spreadsheet
    };
    static constexpr int kSayfaBoyu = 200;

    GenelRaporListesi(const GenelRaporDeposu &depo, GenelRaporDeposu::Liste liste,
                      QList<Sutun> sutunlar, QObject *parent = nullptr);

    // Reads the keys of the rows passing the condition. Throws data::VeriHatasi.
    void ac(const GenelRaporKosulu &k);
    void kapat();
    bool acik() const { return m_acik; }

    const QList<Sutun> &sutunlar() const { return m_sutunlar; }
    int anahtar(int satir) const { return m_anahtarlar.value(satir, -1); }
    // A cell's value (Tutar for money, QDateTime for dates); null when the row is gone.
    QVariant deger(int satir, int sutun) const;
    QString metin(int satir, int sutun) const;
    static QString bicimle(const QVariant &deger, Bicim bicim);
    // Every row in order (print, export). Throws data::VeriHatasi.
    QList<QVariantList> tumSatirlar() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Satir = QVector<QVariant>;
    QHash<int, Satir> oku(int ilk, int son) const;
    const Satir *satir(int satir) const;

    const GenelRaporDeposu &m_depo;
    GenelRaporDeposu::Liste m_liste;
    QList<Sutun> m_sutunlar;
    bool m_acik = false;
    QList<int> m_anahtarlar;
    mutable QHash<int, QHash<int, Satir>> m_sayfalar;
    mutable QList<int> m_sayfaSirasi;
};

class GenelRapor : public QObject {
    Q_OBJECT
public:
    enum class Tur { Muayene, Asi, Hesap };
    // A count of the range: examinations per doctor, movements per doctor (with their sums of
    // charges, payments and refunds), doses per vaccine.
    struct Sayim {
        QString ad;
        int sayi = 0;
        common::Tutar borc;
        common::Tutar odeme;
        common::Tutar iade;
    };
    // A column as the grid shows it: which one, and how wide it is now.
    struct YaziSutunu {
        int sutun = 0;
        int genislik = 100;
    };

    explicit GenelRapor(QSqlDatabase db, QObject *parent = nullptr);

    GenelRaporListesi *muayeneler() const { return m_muayeneler; }
    GenelRaporListesi *hesaplar() const { return m_hesaplar; }
    GenelRaporListesi *asilar() const { return m_asilar; }
    GenelRaporListesi *liste(Tur t) const;

    // Each rebuilds its list; YapilanMuayene then runs HesapRaporu and AsiRapor. A condition
    // whose start is after its end lists nothing (the window refuses it first). Throw
    // data::VeriHatasi, leaving the list closed.
    void YapilanMuayene(const GenelRaporKosulu &k);
    void HesapRaporu(const GenelRaporKosulu &k);
    void AsiRapor(const GenelRaporKosulu &k);
    // The account and vaccination lists emptied (the window is hidden).
    void hesapVeAsiKapat();

    // What each list was last run with; nullopt while it is closed.
    const std::optional<GenelRaporKosulu> &kosul(Tur t) const;

    const accounts::HesapToplami &toplam() const { return m_toplam; }
    const QList<Sayim> &doktorMuayeneleri() const { return m_doktorMuayeneleri; }
    const QList<Sayim> &doktorHesaplari() const { return m_doktorHesaplari; }
    const QList<Sayim> &asiSayilari() const { return m_asiSayilari; }

    // "05.03.2024 - 05.04.2024 Yapılan Muayene Raporu", "... Hesap Raporu", "... Aşı Raporu".
    static QString baslik(Tur t, const GenelRaporKosulu &k);

    // The print of one list: its columns in the order and widths given (those of the grid),
    // every row, the totals and the counts of the range. Throws data::VeriHatasi.
    common::RaporTanimi rapor(Tur t, const QList<YaziSutunu> &sutunlar,
                              const common::RaporBasligi &firma) const;
    // The three lists and the counts as spreadsheet sheets. Throws data::VeriHatasi.
    QList<AktarimSayfasi> aktarimSayfalari() const;

private:
    GenelRaporDeposu m_depo;
    GenelRaporListesi *m_muayeneler;
    GenelRaporListesi *m_hesaplar;
    GenelRaporListesi *m_asilar;
    std::optional<GenelRaporKosulu> m_kosullar[3];
    accounts::HesapToplami m_toplam;
    QList<Sayim> m_doktorMuayeneleri;
    QList<Sayim> m_doktorHesaplari;
    QList<Sayim> m_asiSayilari;
};

} // namespace pedivo::reports
