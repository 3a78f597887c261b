/*
 * Proposes a starting folder for file dialogs. It prefers the folder remembered for that kind in
 * this run, then the standard folder for that kind, then the home folder. Each candidate must
 * exist as a directory.
 */
#include "common/sonklasor.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace pedivo::common {

namespace {

QHash<int, QString> &hatirlananlar()
{
    // A function-local static lives for the whole run and is keyed by the kind's integer value.
    static QHash<int, QString> h;
    return h;
}

} // namespace

QString sonKlasor(DosyaTuru tur)
{
    const QString son = hatirlananlar().value(int(tur));
    // A remembered folder removed since is skipped and the standard folder is used instead.
    if (!son.isEmpty() && QFileInfo(son).isDir())
        return son;
    const auto yer = tur == DosyaTuru::Resim ? QStandardPaths::PicturesLocation
                                             : QStandardPaths::DocumentsLocation;
    const QString klasor = QStandardPaths::writableLocation(yer);
    if (!klasor.isEmpty() && QFileInfo(klasor).isDir())
        return klasor;
    return QDir::homePath();
}

void sonKlasoruHatirla(DosyaTuru tur, const QString &dosyaYolu)
{
    // An empty path, as from a cancelled dialog, leaves the remembered folder unchanged; otherwise
    // the file's folder is kept.
    if (!dosyaYolu.isEmpty())
        hatirlananlar().insert(int(tur), QFileInfo(dosyaYolu).absolutePath());
}

} // namespace pedivo::common
