#pragma once
// The folder a file dialog proposes: the one last used for the same kind of file in this run,
// else the user's folder for that kind (Documents, Pictures). Never the practice folder.

#include <QStandardPaths>
#include <QString>

namespace pedivo::common {

enum class DosyaTuru {
    Belge, // exports, PDFs: the Documents folder
    Resim, // pictures to load: the Pictures folder
};

QString sonKlasor(DosyaTuru tur);

// Remembers the folder of `dosyaYolu` for the next dialog of that kind.
void sonKlasoruHatirla(DosyaTuru tur, const QString &dosyaYolu);

} // namespace pedivo::common
