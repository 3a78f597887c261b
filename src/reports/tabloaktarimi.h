#pragma once
// Lists exported to a spreadsheet file (.xlsx), one sheet per list: a bold header row of the
// column titles, one row per list row, then the list's totals in bold under an empty row.
// Numbers and money are numbers ("#,##0.00"), dates real dates ("dd.mm.yyyy"), so the
// practice can sum and sort them in its spreadsheet program.

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariant>

namespace pedivo::reports {

struct AktarimSayfasi {
    enum class Tur { Metin, Sayi, Para, Tarih, TarihSaat, Saat };
    struct Sutun {
        QString baslik;
        Tur tur = Tur::Metin;
        double genislik = 14; // in characters
    };

    QString ad; // the sheet's name (at most 31 characters, no []:*?/\)
    QList<Sutun> sutunlar;
    // One value per column: QString; int or double for Sayi; common::Tutar for Para; QDate,
    // QDateTime or QTime. A null value leaves its cell empty.
    QList<QVariantList> satirlar;
    QList<QVariantList> toplamlar;
};

class TabloAktarimi {
    Q_DECLARE_TR_FUNCTIONS(TabloAktarimi)
public:
    // Writes the sheets into `yol` (owner-only permissions); nothing is left behind when it
    // fails, and `hata` then holds the system's words.
    static bool yaz(const QList<AktarimSayfasi> &sayfalar, const QString &yol,
                    QString *hata = nullptr);

    // "<onEk>-yyyyMMdd-HHmm.xlsx".
    static QString onerilenDosyaAdi(const QString &onEk);
};

} // namespace pedivo::reports
