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

// Temporary files and folders carry a recognisable name with the tag of the process that made
// them: "<klasor>/.pedivo-gecici~<tag>~<tur>~<random>". The start-up removes those whose
// process is gone (PratikKlasoru::artiklariTemizle).
QString geciciAd(const QString &klasor, const QString &tur);
// The same as a QTemporaryDir/QTemporaryFile template (ends in XXXXXX).
QString geciciKalip(const QString &klasor, const QString &tur);
// The tag of a temporary name made by geciciAd; empty for any other name.
QString geciciEtiketi(const QString &dosyaAdi);

// Bytes free for this user on the file system holding `yol` (or its nearest existing parent);
// -1 when unknown.
qint64 bosAlan(const QString &yol);
// Refuses (VeriHatasi) when the file system of `yol` has less than `gereken` bytes free;
// `is` names the operation in the message ("Yedekleme").
void alanDenetle(const QString &yol, qint64 gereken, const QString &is);
// True when both paths (or their nearest existing parents) are on one file system.
bool ayniDosyaSistemi(const QString &a, const QString &b);
// "1,5 GB", "320 MB", "12 KB"; `ekBasamak` more decimals ("320,4 MB").
QString boyutMetni(qint64 bayt, int ekBasamak = 0);
// The size of `bayt` with as many decimals as it takes to differ from `diger`'s ("7,3 MB
// gerekli, 7,1 MB boş", never "7 MB gerekli, 7 MB boş").
QString boyutMetniFarkli(qint64 bayt, qint64 diger);

// False when the file or folder cannot be written: a read-only mount or no write permission.
bool yazilabilir(const QString &yol);

// True for network file systems (NFS, SMB/CIFS), where SQLite's locking cannot be trusted.
bool agDosyaSistemi(const QString &yol);

} // namespace pedivo::data::dosya
