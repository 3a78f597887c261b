#pragma once
// The protocol list exported to a spreadsheet file (.xlsx): a header row of the register's
// field names from `hasta_kodu` to `ozgecmis` (every field but the record number), then one
// row per patient of the list as it stands (its search and its order). Numbers are numbers,
// dates real dates shown "dd.mm.yyyy"; the photograph column says "var" for a patient with a
// photograph and stays empty otherwise.

#include "patients/sayfalimodel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace pedivo::patients {

class SicilAktarimi {
    Q_DECLARE_TR_FUNCTIONS(SicilAktarimi)
public:
    // The 44 field names of the header row, in order.
    static QStringList alanlar();

    // Writes the file (owner-only permissions). False, with the system's message in `hata`,
    // when the register cannot be read or the file cannot be written.
    static bool yaz(const QSqlDatabase &db, const ListeSorgusu &sorgu, const QString &yol,
                    QString *hata = nullptr);

    // The file name proposed for a new export, with the date and time in it.
    static QString onerilenDosyaAdi();

    // "Excel açılamadı. Sistem Mesajı: " followed by the system's message.
    static QString hataMesaji(const QString &sistemMesaji);

    // What the photograph column holds for a patient with a photograph.
    static QString resimVarMetni() { return QStringLiteral("var"); }
};

} // namespace pedivo::patients
