/*
 * Runs the save dialog, fixes the extension and remembers the folder. It then writes under the
 * wait window and either opens the file or says where it was saved. The caller supplies only the
 * writer and, if it wants, the error wording.
 */
#include "common/ui/excelaktarimi.h"

#include "common/mesajlar.h"
#include "common/sonklasor.h"
#include "common/ui/thazirlaf.h"

#include <QDir>
#include <QFileInfo>

namespace pedivo::common {

bool ExcelAktarimi::aktar(Mesajlar &mesajlar, ThazirlaF *hazirla, const QString &onerilenDosyaAdi,
                          const Yazici &yaz, const HataMesaji &hataMesaji)
{
    const QString onerilen = QDir(sonKlasor(DosyaTuru::Belge)).filePath(onerilenDosyaAdi);
    QString yol = mesajlar.dosyaKaydet(tr("Excel Dosyası Olarak Kaydet"), onerilen,
                                       tr("Excel Dosyası (*.xlsx)"));
    if (yol.isEmpty())
        return false;
    // The check ignores case, so "Liste.XLSX" keeps its name, while "Liste" becomes "Liste.xlsx"
    // and "Liste.csv" becomes "Liste.csv.xlsx".
    if (QFileInfo(yol).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        yol += QStringLiteral(".xlsx");
    sonKlasoruHatirla(DosyaTuru::Belge, yol);
    QString hata;
    bool yazildi = false;
    {
        // The scope limits the wait object to the write itself, so it is gone before any message
        // is shown.
        const ThazirlaF::Bekleme bekle(hazirla, tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        yazildi = yaz(yol, &hata);
    }
    if (!yazildi) {
        mesajlar.hata(hataMesaji ? hataMesaji(hata)
                                 : tr("Excel dosyası yazılamadı. Sistem Mesajı: %1").arg(hata));
        return false;
    }
    if (!mesajlar.masaustundeAc(yol, &hata))
        mesajlar.bilgi(tr("Dosya kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
    return true;
}

} // namespace pedivo::common
