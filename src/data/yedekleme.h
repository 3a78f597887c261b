#pragma once
// Backups of the clinical data and their restore.
//
// A backup copies each database page by page through the engine's online backup (a consistent
// snapshot even while another workstation writes), checks the copy (the engine's quick check,
// run beside the compression on the second processor core) and deflates it into a temporary
// archive that is synced and renamed into place only when the check passed; only then does the
// daily rotation in Yedek.ini move on.
//
// A restore takes the practice exclusively (it is refused while another copy of the program has
// the practice open), accepts only archives whose entries are the known database names with
// sizes the practice can hold, extracts them into a temporary folder beside `Data/` (stopping as
// soon as an entry gives more than it declares), checks each database against the program's
// schema, writes a safety archive of the present state, closes the connections and swaps the
// files under the engine's exclusive lock. When the practice cannot be opened again afterwards,
// the old files are put back. Whatever happens, the caller learns exactly what the live files
// are now.

#include "data/pratikkilidi.h"
#include "data/sema.h"
#include "data/veritabanihatasi.h"
#include "data/ziparsivi.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pedivo::data {

class Baglantilar;

// The state of the automatic backup in Yedek.ini: the day of the last one and the number of
// the archive written last.
struct YedekDurumu {
    int gun = 1;
    int ay = 1;
    int yil = 2016;
    int kac = 1;

    static YedekDurumu oku(const QString &iniYolu);
    bool yaz(const QString &iniYolu) const;

    // 1 after 5, otherwise one more (a `kac` outside 1–5 goes on from its value).
    int sonrakiNumara() const { return kac == 5 ? 1 : kac + 1; }
};

// A restore that failed, with what it left behind.
class GeriYuklemeHatasi : public VeriHatasi {
public:
    enum class Durum {
        Dokunulmadi, // the live files were never touched
        GeriAlindi,  // they were replaced, could not be opened, and the old ones are back
        Yarim,       // they were replaced and neither the new nor the old ones open
    };
    GeriYuklemeHatasi(Durum durum, const VeriHatasi &neden)
        : VeriHatasi(neden.yer(), neden.motorMesaji(), neden.sorgu()), m_durum(durum)
    {
    }
    Durum durum() const { return m_durum; }

private:
    Durum m_durum;
};

// One kind of file that archives hold: the files of `klasor` whose names match `ad`, stored in
// the archive under their bare names and restored into `klasor`; `dosya` gives the schema they
// must have. New kinds of files are added to Yedekleme::arsivDosyalari().
struct ArsivDosyasi {
    QString klasor;        // relative to the practice folder: "Data"
    QRegularExpression ad; // the whole name: "Pedivo\\.db"
    Dosya dosya;
    QString ornek; // the name shown in messages: "Pedivo.db"
};

class Yedekleme {
public:
    // The files archives hold; an archive entry must match exactly one of them.
    static const QList<ArsivDosyasi> &arsivDosyalari();
    // The kind of an archive entry name; null for a name archives never hold.
    static const ArsivDosyasi *arsivDosyasi(const QString &ad);
    // True for the clinical database (what a restore brings back unless asked for more).
    static bool klinikMi(const QString &ad);

    explicit Yedekleme(QString pratikKlasoru);

    QString yedekKlasoru() const;
    QString iniYolu() const;

    // "Yedek/OtoYedek<n>.zip" of the rotation and "Yedek/OtoYedek<y><m><d>.zip" of a restore
    // (no leading zeros), "Yedek/Muayenehane<yyyyMMdd>.zip" proposed for a backup on request.
    // A second restore on the same day never overwrites the day's first safety archive (it
    // may be the very archive the user wants to go back to): it gets "-2", "-3", ... added.
    QString donusumArsivi(int numara) const;
    QString guvenlikArsivi(const QDate &gun) const;
    QString onerilenArsiv(const QDate &gun) const;

    enum class OtomatikSonuc { Yapildi, BugunYapilmis };
    // The automatic backup at closing: at most once a day, into the next archive of the
    // rotation. Throws VeriHatasi (and leaves Yedek.ini as it was, so the next close tries again).
    OtomatikSonuc otomatikYedek(const QDate &bugun, const ZipArsivi::Ilerleme &ilerleme = {});

    // Archives the databases into `arsiv`, after checking that the disk can hold the copy and
    // the archive. Throws VeriHatasi; no archive (and no temporary file) is left then.
    // `secim` (when given) narrows the archive to the files it accepts (by bare name).
    // A cash file that cannot be copied or fails its check is left out with a note (see
    // uyarilar()): the clinical database is never left without its backup because of one.
    void yedekle(const QString &arsiv, const ZipArsivi::Ilerleme &ilerleme = {},
                 const std::function<bool(const QString &)> &secim = {});
    // What the last backup left out, one Turkish sentence per file.
    const QStringList &uyarilar() const { return m_uyarilar; }

    // Checks an archive without touching the live files: known names, sizes within what the
    // practice can hold. The entries found.
    QStringList arsiviDenetle(const QString &arsiv);

    // Restores `arsiv`: checks it first, writes the safety archive of `bugun` (unless the
    // caller wrote it already), closes `baglantilar`, swaps the files and opens the
    // connections again. Throws GeriYuklemeHatasi, whose state says what the live files are.
    // `geriYuklenecek` chooses the entries put in place (every entry is checked all the same);
    // empty: the clinical database only. `kilit` is the practice's exclusive lock when the
    // caller took it already (before its own questions and file dialog, so that no other copy
    // can open the practice and save in between); otherwise the restore takes it first.
    void geriYukle(const QString &arsiv, Baglantilar &baglantilar, const QDate &bugun,
                   const ZipArsivi::Ilerleme &ilerleme = {}, bool guvenlikArsiviYaz = true,
                   const std::function<bool(const QString &)> &geriYuklenecek = {},
                   const PratikKilidi::Ozel *kilit = nullptr);
    // What the last restore put in place (bare names) and the safety archive it wrote (empty
    // when it wrote none).
    const QStringList &geriYuklenenler() const { return m_geriYuklenenler; }
    const QString &yazilanGuvenlikArsivi() const { return m_guvenlikArsivi; }

    // The largest database a restore accepts: 20 times the live clinical database plus 1 GiB.
    qint64 enBuyukGirdi() const;

    // Checks a database file fully: the engine's integrity check, a schema version this program
    // knows and the program's tables (the kind of file told by its name). Throws VeriHatasi.
    static void veritabaniniDenetle(const QString &yol, const QString &ad);

    // Makes a consistent copy of the database `kaynak` at `hedef` through the engine's online
    // backup, page by page (another connection may write meanwhile). Throws VeriHatasi.
    static void anlikKopya(const QString &kaynak, const QString &hedef,
                           const std::function<void(qint64 yapilan, qint64 toplam)> &ilerleme = {});
    // The copy above, then the engine's quick check of the copy: for a database of any kind.
    // Throws VeriHatasi naming the file.
    static void denetliKopya(const QString &kaynak, const QString &hedef);

private:
    struct CanliDosya {
        QString ad;  // bare name, as in the archive
        QString yol; // the live file
        Dosya dosya;
    };
    QList<CanliDosya> canliDosyalar() const;

    QString m_klasor;
    QStringList m_uyarilar;
    QStringList m_geriYuklenenler;
    QString m_guvenlikArsivi;
};

} // namespace pedivo::data
