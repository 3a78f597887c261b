#pragma once
// A read-only table model over one table that stays quick on a register of 100,000 patients or
// a million appointments: opening it reads only the keys of the passing rows, in order; the
// shown columns are read a page at a time when the view first asks for a row, and only a few
// pages are kept.
//
//     SayfaliModel m(db, "hastasicil", "hid", {{"hasta_kodu", tr("Protokol No")}, ...});
//     m.ac({"adi = :a", {{":a", "Ahmet"}}, "hid ASC"});

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <QVector>

namespace pedivo::patients {

// Which rows, in which order. `kosul` and `siralama` are SQL written by this program from
// fixed names (never a user's text); every value is bound through `degerler`.
struct ListeSorgusu {
    QString kosul; // empty: every row
    QVariantMap degerler;
    QString siralama; // ORDER BY text, e.g. "hid ASC"
};

class SayfaliModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Bicim { Metin, Tarih, Saat, TarihSaat };
    struct Sutun {
        QString alan;
        QString baslik;
        Bicim bicim = Bicim::Metin;
    };

    static constexpr int kSayfaBoyu = 100;

    SayfaliModel(QSqlDatabase db, QString tablo, QString anahtar, QList<Sutun> sutunlar,
                 QObject *parent = nullptr);

    // Reads the keys of the rows `sorgu` passes, in its order. Throws data::VeriHatasi.
    void ac(const ListeSorgusu &sorgu);
    // The same rows again (rows added, changed or deleted elsewhere show up).
    void yenile();
    // Empties the model.
    void kapat();
    bool acik() const { return m_acik; }
    const ListeSorgusu &sorgu() const { return m_sorgu; }

    // The key of a row (-1 outside the list) and the row of a key (-1 when not listed).
    int anahtar(int satir) const;
    int satirBul(int anahtar) const;
    // A shown column's stored value; null when the row was deleted since the list was read.
    QVariant deger(int satir, const QString &alan) const;
    const QList<Sutun> &sutunlar() const { return m_sutunlar; }

    // A column value as the grids show it.
    static QString bicimle(const QVariant &deger, Bicim bicim);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Satir = QVector<QVariant>;
    const Satir *satir(int satir) const;
    void sayfaOku(int sayfa) const;

    QSqlDatabase m_db;
    QString m_tablo;
    QString m_anahtar;
    QList<Sutun> m_sutunlar;
    ListeSorgusu m_sorgu;
    bool m_acik = false;
    QVector<int> m_anahtarlar;
    mutable QHash<int, int> m_konumlar;               // key → row, built on first use
    mutable QHash<int, QHash<int, Satir>> m_sayfalar; // page → key → values
    mutable QList<int> m_sayfaSirasi;                 // pages, least recently read first
};

} // namespace pedivo::patients
