#pragma once
// A statement on a server never freezes the program's window for longer than its time-out.
//
// libpq waits for the server's answer inside its own call. On a server connection of the
// program that call runs on a helper thread of its own while the window's thread waits: a
// quick answer is taken at once; when the answer is late the wait window is shown (when the
// program set one) with "İptal", and the window keeps painting. İptal, or the practice's
// statement time-out passing without a word from the server, asks the server to cancel the
// statement (PQcancel, from a thread of its own, as a frozen server does not answer that
// either); when the server still says nothing the connection is given up. The statement then
// fails, its transaction with it: nothing of it is stored, the user is told so in Turkish, and
// the next action opens a new connection (YenidenBaglanma). A COMMIT given up so is looked up
// on the server afterwards (Islem).
//
// Only one statement runs at a time: the window's thread waits for it, and while it waits no
// timer or socket of the program's own runs (they run again afterwards), so no other
// statement reaches the same connection in between.

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace pedivo::data {

class SunucuBeklemesi {
public:
    // Runs `is`, a blocking call of libpq on `db` (QtSql's or our own) that gives whether the
    // statement succeeded, as above, and gives its result. A connection that is not a
    // server's runs it directly. A statement that failed because it was given up (time-out or
    // İptal) throws VeriHatasi with the Turkish sentence of it.
    static bool calistir(const QSqlDatabase &db, const QString &yer,
                         const std::function<bool()> &is);

    // The statement time-out of the connection `baglantiAdi` (seconds, the server's own): the
    // program gives a statement up a second after it, when the server said nothing at all.
    static void setZamanAsimi(const QString &baglantiAdi, int saniye);

    // The wait window: shown with `metin` until `bitti()` gives true (call it every few tens
    // of milliseconds: it also watches the time-out); its "İptal" calls `iptal()`. The window
    // returns when bitti() is true. Unset: the thread simply waits (tests, the command line).
    using Pencere = std::function<void(const QString &metin, const std::function<bool()> &bitti,
                                       const std::function<void()> &iptal)>;
    static void setPencere(Pencere pencere);

    // How long an answer may take before the wait window shows (milliseconds).
    static constexpr int kPencereGecikmesi = 400;
};

} // namespace pedivo::data
