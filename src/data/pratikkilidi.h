#pragma once
// The practice lock: every running copy of the program (and every tool that writes the practice's
// files, such as the demo generator) holds a shared lock on `.pedivo-kilit` in the practice folder
// for as long as it runs, and a session file `.pedivo-oturum~<tag>` saying who it is. An operation
// that swaps the database files (a restore, the demo generator's swap) takes the lock exclusively,
// which is granted only while no other copy has the practice open.
//
// The locks are flock(2) locks: they belong to an open file, vanish with the process that held
// them (also after kill -9), and are not inherited by programs started from this one.

#include <QString>
#include <QStringList>
#include <memory>

namespace pedivo::data {

class PratikKilidi {
public:
    // Takes this process's shared lock on the practice in `klasor` (one per folder and process;
    // a second call gives the same lock). Waits up to `beklemeMs` while another copy holds the
    // practice exclusively. Throws VeriHatasi with a Turkish message.
    static std::shared_ptr<PratikKilidi> al(const QString &klasor, int beklemeMs = 15000);

    ~PratikKilidi();
    PratikKilidi(const PratikKilidi &) = delete;
    PratikKilidi &operator=(const PratikKilidi &) = delete;

    // Writes the logged-in user into the session file, so that others can name them.
    void kullaniciYaz(const QString &kullanici);

    // The exclusive lock, held while the object lives. Refuses (VeriHatasi) while another copy
    // has the practice open, naming its user and workstation where it can; `is` says what
    // would have been done ("Geri yükleme").
    class Ozel {
    public:
        ~Ozel();
        Ozel(const Ozel &) = delete;
        Ozel &operator=(const Ozel &) = delete;

    private:
        friend class PratikKilidi;
        Ozel() = default;
        std::shared_ptr<PratikKilidi> m_paylasilan; // this process's own lock, lowered again
        int m_kapi = -1;
        int m_fd = -1;
    };
    static std::unique_ptr<Ozel> ozel(const QString &klasor, const QString &is);

    // The other copies that have the practice open, one readable line each
    // ("ayse (makine1, süreç 4711, 09:12'den beri)"); empty when there are none.
    static QStringList digerleri(const QString &klasor);

    // This process's tag ("<host>_<pid>"); temporary files carry it in their names.
    static QString etiket();
    // True when the copy of the program tagged `etiket` still has the practice open.
    static bool canliMi(const QString &klasor, const QString &etiket);

    static QString kilitDosyasi(const QString &klasor);
    static QString oturumDosyasi(const QString &klasor, const QString &etiket);

private:
    explicit PratikKilidi(QString klasor);
    void oturumYaz(const QString &kullanici);

    QString m_klasor;
    int m_fd = -1;
    int m_oturumFd = -1;
};

} // namespace pedivo::data
