#pragma once
// File-system steps that keep a file whole across a crash: a file is replaced by writing a
// temporary file on the same file system, syncing it, renaming it over the old one and syncing
// the folder.

#include <QString>

namespace pedivo::data::dosya {

// fsync of a file or a folder; false when it could not be done.
bool esitle(const QString &yol);

// Renames `gecici` over `hedef` after syncing it, then syncs the folder. Throws VeriHatasi.
void yerlestir(const QString &gecici, const QString &hedef);

// Creates a folder (and its parents) with owner-only permissions. Throws VeriHatasi.
void klasorOlustur(const QString &yol);

// Owner-only permissions for a file (0600).
bool sahibineOzel(const QString &yol);

// True for network file systems (NFS, SMB/CIFS), where SQLite's locking cannot be trusted.
bool agDosyaSistemi(const QString &yol);

} // namespace pedivo::data::dosya
