/*
 * Loads Qt's Turkish base translation once per process. The static pointer remembers a success, so
 * later calls return true without loading again, while a failed load is retried on the next call.
 */
#include "common/ui/qtcevirileri.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pedivo::common {

bool qtCevirileriniYukle()
{
    static QTranslator *ceviri = nullptr;
    if (ceviri)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    ceviri = t;
    return true;
}

} // namespace pedivo::common
