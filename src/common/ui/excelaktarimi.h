#pragma once
// "Excel'e Aktar" of a list window, the steps around writing the file: the file asked for
// under the last documents folder (".xlsx" added when the name lacks it, the folder
// remembered), written while the wait window shows, then opened with the desktop's program
// for spreadsheets, or the user told where it was saved.

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace pedivo::common {

class Mesajlar;
class ThazirlaF;

class ExcelAktarimi {
    Q_DECLARE_TR_FUNCTIONS(ExcelAktarimi)
public:
    // Writes the list at `yol`; false with the system's words in `hata` when it cannot.
    using Yazici = std::function<bool(const QString &yol, QString *hata)>;
    // The user's message of the system's words.
    using HataMesaji = std::function<QString(const QString &hata)>;

    // False when the user cancelled the dialog or the file could not be written (its message
    // shown: `hataMesaji`'s, else "Excel dosyası yazılamadı. Sistem Mesajı: …").
    static bool aktar(Mesajlar &mesajlar, ThazirlaF *hazirla, const QString &onerilenDosyaAdi,
                      const Yazici &yaz, const HataMesaji &hataMesaji = {});
};

} // namespace pedivo::common
