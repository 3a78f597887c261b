#pragma once
// What a printed report says: the practice block, the heading, the columns and the lines.
// Every print of the program fills one of these and hands it to `RaporDuzeni` (pagination,
// painting, PDF) or to the preview window.
//
//     RaporTanimi r(tr("AŞI TÜRLERİ RAPORU"), oturum.raporBasligi());
//     r.konu = tr("Aşı Takip Kartları");
//     r.sabitSutun(tr("SN"), 12, Qt::AlignRight);
//     r.sutun(tr("AÇIKLAMA"), 3).kaydir = true;
//     r.satir({QString::number(sn), aciklama});
//     r.ozet(tr("TOPLAM"), toplamMetni);

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace pedivo::common {

// The practice block at the head of every report, taken from the logged-in user's `sifre` row.
struct RaporBasligi {
    QString firmaadi;
    QString firmatel;
    QString firmaadres;
    QString kullanici;
};

enum class SayfaYonu { Dikey, Yatay };

struct RaporSutunu {
    QString baslik;     // "\n" puts the title on two lines ("İŞLEM\nCİNSİ")
    double oran = 1;    // share of the width left over by the fixed columns
    double sabitMm = 0; // > 0: fixed width in millimetres, `oran` is then ignored
    Qt::Alignment hiza = Qt::AlignLeft;
    bool kaydir = false; // long texts wrap onto more lines; otherwise they are cut with "…"
};

// One cell of a line. Data lines fill one cell per column; bands (group lines, summary)
// place their cells over a run of columns.
struct RaporHucresi {
    QString metin;           // "\n" starts a new line inside the cell
    int sutun = 0;           // first column covered
    int kapsam = 1;          // number of columns covered
    Qt::Alignment hiza = {}; // empty: the column's alignment
    bool kalin = false;
};

struct RaporSatiri {
    enum class Tur {
        Veri,     // a data line; every other one is shaded
        GrupBasi, // bold, never left alone at the foot of a page
        GrupSonu, // bold
        Ozet      // closing band: bold, a rule above the first one, kept together
    };
    Tur tur = Tur::Veri;
    QList<RaporHucresi> hucreler;
};

struct RaporEkSatiri {
    QString etiket;
    QString deger;
};

struct RaporTanimi {
    RaporTanimi() = default;
    RaporTanimi(const QString &baslik, const RaporBasligi &firma, SayfaYonu yon = SayfaYonu::Dikey);

    QString konu;   // topic of the preview window's title; empty: no topic
    QString baslik; // heading under the practice block
    RaporBasligi firma;
    QDateTime yazimZamani = QDateTime::currentDateTime(); // printed as "dd.MM.yyyy HH:mm"
    SayfaYonu yon = SayfaYonu::Dikey;
    double yaziBoyu = 10;             // points, for column titles and lines
    double enAzSatirYuksekligiMm = 0; // 0: a line is as high as its text
    bool golgeli = true;              // data lines 1, 3, 5, ... on light grey
    QList<RaporEkSatiri> ekSatirlar;  // "PROTOKOL : 123" under the heading (first page);
                                      // an empty label prints the value alone
    QString sayfaAltiSol;             // optional texts beside "Sayfa N / M"
    QString sayfaAltiSag;
    QList<RaporSutunu> sutunlar; // no columns: no page header

    // The returned reference is valid until the next column is added.
    RaporSutunu &sutun(const QString &baslik, double oran = 1, Qt::Alignment hiza = Qt::AlignLeft);
    RaporSutunu &sabitSutun(const QString &baslik, double mm, Qt::Alignment hiza = Qt::AlignLeft);

    void ekSatir(const QString &etiket, const QString &deger);

    // A data line, one text per column. Returns its running number (1, 2, ...).
    int satir(const QStringList &metinler);
    void grupBasi(const QString &metin); // one text over the whole width
    void grupBasi(const QList<RaporHucresi> &hucreler);
    void grupSonu(const QList<RaporHucresi> &hucreler);
    void ozet(const QList<RaporHucresi> &hucreler);
    // A summary line "etiket    deger": the value in column `degerSutunu` (-1: the last one),
    // the label right-aligned over the columns before it.
    void ozet(const QString &etiket, const QString &deger, int degerSutunu = -1);

    const QList<RaporSatiri> &satirlar() const { return m_satirlar; }
    int veriSatiriSayisi() const { return m_veriSayisi; }

private:
    void bantEkle(RaporSatiri::Tur tur, const QList<RaporHucresi> &hucreler);

    QList<RaporSatiri> m_satirlar;
    int m_veriSayisi = 0;
};

// A report could not be prepared (for example its query failed); the text is for the user.
class RaporHatasi : public std::runtime_error {
public:
    explicit RaporHatasi(const QString &metin)
        : std::runtime_error(metin.toStdString()), m_metin(metin)
    {
    }
    const QString &metin() const { return m_metin; }

private:
    QString m_metin;
};

} // namespace pedivo::common
