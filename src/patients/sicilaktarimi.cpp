/*
 * Writes the register rows that a list query passes into an .xlsx file through libxlsxwriter. yaz
 * reads the rows with SayfaliModel::satirlariOku, one callback per row, and writes each cell
 * according to the column's kind in the schema. Read errors and write errors are both collected.
 * The workbook is always closed before the outcome is decided, and on any error the file is
 * removed. alanlar gives the single column order that the header row and the selected columns
 * share.
 */
#include "patients/sicilaktarimi.h"

#include "data/sema.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "patients/sayfalimodel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <xlsxwriter.h>

namespace pedivo::patients {

namespace {

// The longest text one cell can hold.
constexpr int kHucreSiniri = 32767;

QString xlsxHatasi(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

QStringList SicilAktarimi::alanlar()
{
    // Every column of the table but its first, in the schema's order; yaz depends on this order
    // matching its selected columns index for index.
    QStringList l = data::sema::tablo(QStringLiteral("hastasicil"))->sutunAdlari();
    l.removeFirst(); // hid
    return l;
}

QString SicilAktarimi::onerilenDosyaAdi()
{
    // The time is kept to the minute, so two exports started within the same minute get the same
    // proposed name.
    return QStringLiteral("ProtokolKayitlari-%1.xlsx")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
}

QString SicilAktarimi::hataMesaji(const QString &sistemMesaji)
{
    // The placeholder is a literal %s replaced as text rather than a QString::arg number, so every
    // translation must keep %s as it is.
    return tr("Excel açılamadı. Sistem Mesajı: %s").replace(QLatin1String("%s"), sistemMesaji);
}

bool SicilAktarimi::yaz(const QSqlDatabase &db, const ListeSorgusu &sorgu, const QString &yol,
                        QString *hata)
{
    const data::Tablo *tablo = data::sema::tablo(QStringLiteral("hastasicil"));
    const QStringList ad = alanlar();
    QStringList secilen;
    // The photograph is selected as its length, 0 when null, so its bytes are never read; the
    // callback only checks whether that length is above zero.
    for (const QString &a : ad)
        secilen << (a == QLatin1String("resim")
                        ? QStringLiteral("CASE WHEN resim IS NULL THEN 0 ELSE length(resim) END")
                        : a);
    {
        // The file must be creatable; the system's own words say why when it is not.
        QFile deneme(yol);
        // Opening for writing creates the file, or empties an existing one, before the workbook
        // exists; the handle closes at the end of the block so libxlsxwriter can open the same
        // path.
        if (!deneme.open(QIODevice::WriteOnly)) {
            if (hata)
                *hata = deneme.errorString();
            return false;
        }
    }
    // Rows are written in order, so the sheet is kept in temporary files, not in memory.
    lxw_workbook_options secenek{};
    secenek.constant_memory = LXW_TRUE;
    const QByteArray dosya = QFile::encodeName(yol);
    lxw_workbook *kitap = workbook_new_opt(dosya.constData(), &secenek);
    if (!kitap) {
        if (hata)
            *hata = tr("Çalışma kitabı oluşturulamadı.");
        return false;
    }
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, "Sayfa1");
    lxw_format *tarihBicimi = workbook_add_format(kitap);
    format_set_num_format(tarihBicimi, "dd.mm.yyyy");

    QString okumaHatasi;
    lxw_error yazmaHatasi = LXW_NO_ERROR;
    // Keeps only the first write error; later calls still run but cannot replace it.
    auto kontrol = [&yazmaHatasi](lxw_error e) {
        if (e != LXW_NO_ERROR && yazmaHatasi == LXW_NO_ERROR)
            yazmaHatasi = e;
    };
    for (int j = 0; j < ad.size(); ++j) {
        kontrol(
            worksheet_write_string(sayfa, 0, lxw_col_t(j), ad.at(j).toUtf8().constData(), nullptr));
        // Date columns are widened to 11 characters for the dd.mm.yyyy format.
        if (tablo->sutun(ad.at(j))->tur == data::SutunTuru::TarihSaat)
            worksheet_set_column(sayfa, lxw_col_t(j), lxw_col_t(j), 11, nullptr);
    }
    try {
        lxw_row_t satir = 0;
        SayfaliModel::satirlariOku(
            db, QStringLiteral("hastasicil"), secilen, sorgu, tr("hasta sicilinin aktarımı"),
            [&](const QVariantList &d) {
                // Raised before writing, so the first patient lands in row 1, right under the
                // header in row 0.
                ++satir;
                for (int j = 0; j < ad.size(); ++j) {
                    const QVariant v = d.at(j);
                    const lxw_col_t sutun = lxw_col_t(j);
                    if (ad.at(j) == QLatin1String("resim")) {
                        if (v.toLongLong() > 0)
                            kontrol(worksheet_write_string(sayfa, satir, sutun,
                                                           resimVarMetni().toUtf8().constData(),
                                                           nullptr));
                        continue;
                    }
                    // An empty stored value leaves the cell blank.
                    if (v.isNull())
                        continue;
                    switch (tablo->sutun(ad.at(j))->tur) {
                    case data::SutunTuru::Ondalik:
                    case data::SutunTuru::Tamsayi:
                    case data::SutunTuru::KisaTamsayi:
                        kontrol(worksheet_write_number(sayfa, satir, sutun, v.toDouble(), nullptr));
                        break;
                    case data::SutunTuru::TarihSaat: {
                        const QDateTime an = data::tarihdegeri::oku(v);
                        // Valid dates from 1900 on are written as real dates in the dd.mm.yyyy
                        // format; an invalid value writes nothing at all.
                        if (an.isValid() && an.date().year() >= 1900) {
                            lxw_datetime t{an.date().year(),   an.date().month(),
                                           an.date().day(),    an.time().hour(),
                                           an.time().minute(), double(an.time().second())};
                            kontrol(worksheet_write_datetime(sayfa, satir, sutun, &t, tarihBicimi));
                        } else if (an.isValid()) {
                            // Before the spreadsheet's first date: the date as text.
                            kontrol(
                                worksheet_write_string(sayfa, satir, sutun,
                                                       an.date()
                                                           .toString(QStringLiteral("dd.MM.yyyy"))
                                                           .toUtf8()
                                                           .constData(),
                                                       nullptr));
                        }
                        break;
                    }
                    default:
                        // Text is cut to kHucreSiniri UTF-16 units before it is turned into UTF-8.
                        kontrol(worksheet_write_string(
                            sayfa, satir, sutun,
                            v.toString().left(kHucreSiniri).toUtf8().constData(), nullptr));
                    }
                }
                // Returning false stops the reader after the first failed write.
                return yazmaHatasi == LXW_NO_ERROR;
            });
    } catch (const data::VeriHatasi &e) {
        okumaHatasi = e.motorMesaji();
    }
    // Closed on every path, so the handle and the temporary files of the constant-memory mode are
    // released even after an error.
    const lxw_error kapanis = workbook_close(kitap);
    QString mesaj;
    // A read error is reported before a write error, and a write error before a close error.
    if (!okumaHatasi.isEmpty())
        mesaj = okumaHatasi;
    else if (yazmaHatasi != LXW_NO_ERROR)
        mesaj = xlsxHatasi(yazmaHatasi);
    else if (kapanis != LXW_NO_ERROR)
        mesaj = xlsxHatasi(kapanis);
    if (!mesaj.isEmpty()) {
        QFile::remove(yol); // no half-written file is left behind
        if (hata)
            *hata = mesaj;
        return false;
    }
    // Only the owner may read and write the finished file.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace pedivo::patients
