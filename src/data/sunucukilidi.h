#pragma once
// The practice lock of a practice on a PostgreSQL server: the server's form of PratikKilidi.
//
// Every running copy of the program holds a shared session-level advisory lock of the practice
// (keyed by its schema prefix) on a session of its own for as long as it is connected, and says
// who it is in that session's application_name (user, workstation, process). A restore takes the
// lock exclusively on the same session: granted only while no other copy is connected, so that
// nothing can commit between its safety archive and the swap; a copy started meanwhile waits.
//
// The lock vanishes with the session (a program killed, a connection lost, a server restart);
// al() takes it again on a new session when the old one is gone.

#include "data/baglantiayari.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

namespace pedivo::data {

class SunucuKilidi {
public:
    // This process's shared hold on the practice of `ayar` (one per server, database, schema
    // prefix and process; a second call gives the same one, on a new session when the old one
    // was lost). Waits up to `beklemeMs` while another copy holds the practice exclusively.
    // Throws VeriHatasi with a Turkish message.
    static std::shared_ptr<SunucuKilidi> al(const BaglantiAyari &ayar, int beklemeMs = 15000);

    ~SunucuKilidi();
    SunucuKilidi(const SunucuKilidi &) = delete;
    SunucuKilidi &operator=(const SunucuKilidi &) = delete;

    // Writes the logged-in user into every session of this process, so that others can name
    // them.
    static void kullaniciYaz(const QString &kullanici);

    // The exclusive lock, held while the object lives, on this process's own session. Refuses
    // (VeriHatasi) while another copy is connected to the practice, naming its user and
    // workstation; `is` says what would have been done ("Geri yükleme").
    class Ozel {
    public:
        ~Ozel();
        Ozel(const Ozel &) = delete;
        Ozel &operator=(const Ozel &) = delete;

    private:
        friend class SunucuKilidi;
        Ozel() = default;
        std::shared_ptr<SunucuKilidi> m_kilit;
    };
    static std::unique_ptr<Ozel> ozel(const BaglantiAyari &ayar, const QString &is,
                                      int beklemeMs = 3000);

    // The other copies connected to the practice, one readable line each
    // ("ayse (makine1, süreç 4711, 09:12'den beri)"); empty when there are none.
    QStringList digerleri();

private:
    explicit SunucuKilidi(BaglantiAyari ayar);
    void oturumAc(int beklemeMs);
    bool canliMi();
    void adYaz();

    BaglantiAyari m_ayar;
    QString m_baglantiAdi;
    QString m_kullanici;
};

} // namespace pedivo::data
