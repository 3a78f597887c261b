#pragma once
// The user's PostgreSQL password file, where libpq finds the password of a server connection
// so that it never stands in Ayar.ini: the file PGPASSFILE names, else ~/.pgpass. Each line is
// "host:port:database:user:password"; ':' and '\' inside a field are written as "\:" and "\\".
// libpq ignores the file unless only its owner can read it, so it is always written 0600.

#include <QString>
#include <optional>

namespace pedivo::data {

class PgPassDosyasi {
public:
    // PGPASSFILE when set, else ~/.pgpass.
    static QString varsayilanYol();

    // One field escaped as libpq reads it.
    static QString kacir(const QString &alan);

    // Stores the password of exactly this server, port, database and user: the line of these
    // four is replaced in place, or a new line goes before the first line that would otherwise
    // answer for them (a line with '*'), else at the end. Every other line stays as it was.
    // An empty password removes the line. The file is replaced atomically (temporary file in
    // the same folder, synced, renamed) and is the owner's only. Throws VeriHatasi.
    static void yaz(const QString &sunucu, int port, const QString &veritabani,
                    const QString &kullanici, const QString &sifre,
                    const QString &yol = varsayilanYol());

    // The password stored for exactly these four fields, if any.
    static std::optional<QString> oku(const QString &sunucu, int port, const QString &veritabani,
                                      const QString &kullanici,
                                      const QString &yol = varsayilanYol());
};

} // namespace pedivo::data
