#pragma once
// A read-only table model over one table that stays quick on a register of 100,000 patients or
// a million appointments. Two ways of opening:
//  - by keys: opening reads only the keys of the passing rows, in order (any condition and
//    order);
//  - by pages (`ListeSorgusu::sayfali`): the order is one column and the key, and opening only
//    counts the rows (the whole register: the number the engine keeps; a condition
//    "<key> IN (<lookups on the table>)": the keys the lookups give); each page is read from where
//    the page before it ended, through the column's index, so that the first page costs the same on
//    any size of table.
// Either way the shown columns are read a page at a time when the view first asks for a row,
// and only a few pages are kept.
//
//     SayfaliModel m(db, "hastasicil", "hid", {{"hasta_kodu", tr("Protokol No")}, ...});
//     m.ac({"adi = :a", {{":a", "Ahmet"}}, "hid ASC"});

#include "data/satirokuyucu.h"

#include <functional>

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <QVector>

#include <optional>

namespace pedivo::patients {

// Which rows, in which order. `kosul` and `siralama` are SQL written by this program from
// fixed names (never a user's text); every value is bound through `degerler`.
struct ListeSorgusu {
    QString kosul; // empty: every row
    QVariantMap degerler;
    QString siralama; // ORDER BY text, e.g. "hid ASC"
    // Opened by pages: the rows are in the order of `siraSutunu` (a column of the table; empty:
    // the key alone), then the key ascending; `azalan` turns the column's order round, empty
    // values standing first in ascending and last in descending order. `siralama` must then
    // name the same order (prints and exports read it).
    bool sayfali = false;
    QString siraSutunu;
    bool azalan = false;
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

    // The columns `sutunlar` (names or expressions of this program) of every row of `tablo`
    // that `sorgu` passes, in its order, handed to `satir` one row at a time until it returns
    // false: the register's prints and exports read the list's rows this way. Throws
    // data::VeriHatasi.
    static void satirlariOku(const QSqlDatabase &db, const QString &tablo,
                             const QStringList &sutunlar, const ListeSorgusu &sorgu,
                             const QString &yer,
                             const std::function<bool(const QVariantList &)> &satir);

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
    // The first row after `satir` whose record also meets `kosul` (SQL of this program, values
    // bound through `degerler`), else the first such row from the top; -1 when none does.
    int sonrakiBul(const QString &kosul, const QVariantMap &degerler, int satir) const;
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
    // The shown values of a page's rows, kept as the engine gives them (texts as UTF-8, all
    // in one buffer; a server's values as its texts) and turned into a QVariant only when a
    // cell is asked for: a view asks for the rows it shows, not for the whole page.
    class Hucreler {
    public:
        // `degerlerle`: the values come as QVariants (a driver whose handle the reader cannot
        // use).
        explicit Hucreler(int sutunSayisi = 0, bool degerlerle = false)
            : m_sutun(sutunSayisi), m_degerlerle(degerlerle)
        {
        }
        // Appends the row the reader stands on, its columns from `ilkSutun`.
        void ekle(const data::SatirOkuyucu &r, int ilkSutun);
        // Appends row `satir` of another page of the same columns.
        void ekle(const Hucreler &kaynak, int satir);
        // Appends a row deleted since the list was read.
        void silinmisEkle();
        int size() const { return int(m_silinmis.size()); }
        bool silinmis(int satir) const { return m_silinmis.at(satir); }
        QVariant deger(int satir, int sutun) const;
        // The cell as the grid shows it (SayfaliModel::bicimle).
        QString gosterim(int satir, int sutun, Bicim bicim) const;

    private:
        int m_sutun;
        bool m_degerlerle;
        QVector<bool> m_silinmis;
        // Per cell its kind, number and where its bytes stand in m_bayt.
        struct Hucre {
            qint64 sayi = 0; // a whole number, or a real's bits
            quint32 bas = 0; // a text's or blob's bytes in m_bayt
            quint32 uzunluk = 0;
            data::SatirOkuyucu::HamTur tur = data::SatirOkuyucu::HamTur::Bos;
            data::SatirOkuyucu::SunucuTur sunucu = data::SatirOkuyucu::SunucuTur::Yok;
        };
        QVector<Hucre> m_hucreler;
        QByteArray m_bayt;
        QVector<QVariant> m_degerler; // `degerlerle`
    };
    // The rows of one page, in the list's order: key, the order column's value, the columns.
    struct Sayfa {
        QVector<int> anahtarlar;
        QVector<QVariant> siraDegerleri;
        Hucreler satirlar;
    };
    // Where a page read by pages starts: after the row of this key and order value.
    struct Sinir {
        int anahtar;
        QVariant deger;
    };
    Sayfa bosSayfa() const;
    const Sayfa *sayfa(int sayfa) const;
    // The page and the place in it of a row still stored; nullopt otherwise.
    std::optional<std::pair<const Hucreler *, int>> satir(int satir) const;
    void sayfaOku(int sayfa) const;
    Sayfa sayfaliOku(int sayfa) const;
    Sayfa sirayla(const std::optional<Sinir> &sinir, int adet, const QString &ekKosul,
                  const QVariantMap &ekDegerler, bool sutunlarla) const;
    QString secim(bool sutunlarla) const;
    QString tamSiralama() const;
    qint64 say(const QStringList &kosullar, const QVariantMap &degerler) const;
    // The number of rows of a list opened by pages.
    qint64 acilisSayisi() const;
    // The statement of a condition "<key> IN (<statement>)" whose statement gives keys of
    // this table each once; nullopt for any other condition.
    std::optional<QString> anahtarKumesi() const;

    QSqlDatabase m_db;
    QString m_tablo;
    QString m_anahtar;
    QList<Sutun> m_sutunlar;
    ListeSorgusu m_sorgu;
    bool m_acik = false;
    int m_sayi = 0;                       // rows (opened by pages)
    QVector<int> m_anahtarlar;            // every key (opened by keys)
    mutable QHash<int, int> m_konumlar;   // key → row, built on first use
    mutable QHash<int, Sayfa> m_sayfalar; // page → its rows
    mutable QList<int> m_sayfaSirasi;     // pages, least recently read first
    // The page asked for last (the last of m_sayfaSirasi), until the pages change.
    mutable const Sayfa *m_sonSayfa = nullptr;
    mutable int m_sonSayfaNo = -1;
};

} // namespace pedivo::patients
