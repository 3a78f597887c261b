#pragma once
// The practice folder: everything a practice keeps beside its program. `Data/`, `AnaData/`,
// `Yedek/`, `Ayar.ini`, `Yedek.ini`, the help files and the cash template resolve against it.

#include "data/baglantiayari.h"

#include <QString>
#include <QStringList>

namespace pedivo::data {

class PratikKlasoru {
public:
    // The help files every practice folder holds, in the help window's order.
    static QStringList yardimDosyalari();

    // --data-dir, else $PEDIVO_HOME, else the user's application-data folder; always absolute.
    static QString coz(const QString &secenek);

    explicit PratikKlasoru(QString yol);

    const QString &yol() const { return m_yol; }
    QString dosya(const QString &goreli) const;

    // The items of a complete folder that are missing (relative names); empty when complete.
    QStringList eksikler(const BaglantiAyari &ayar) const;
    bool tamamMi(const BaglantiAyari &ayar) const { return eksikler(ayar).isEmpty(); }

    // Creates whatever is missing: folders, databases with their tables and the growth
    // reference rows, the cash template, the help files, all for the owner only. A complete
    // folder is left exactly as it is. Returns what was created. Throws VeriHatasi.
    QStringList olustur(const BaglantiAyari &ayar);

    // Refuses a folder on a network file system (VeriHatasi with a Turkish message).
    void yerelMi() const;

    // Makes the folder the current folder of the process.
    bool gecerliYap() const;

private:
    void sqliteOlustur(const BaglantiAyari &ayar, Dosya dosya, const QString &goreli);
    void pgOlustur(const BaglantiAyari &ayar, Dosya dosya, QStringList &olusanlar);

    QString m_yol;
};

} // namespace pedivo::data
