/*
 * Writes the export sheets with libxlsxwriter. It first proves through QFile that the path can be
 * written, then opens a constant-memory workbook, creates its formats once and writes each sheet's
 * header, rows and totals cell by cell. The cell kind is chosen from each QVariant's type. Every
 * write result passes through `kontrol`, which keeps only the first error; after one, no new sheet
 * is started and the data rows stop. The workbook is still closed, and the file is then removed.
 * On success the file is left readable and writable by its owner only.
 */
#include "reports/tabloaktarimi.h"

#include "common/tutar.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

namespace pedivo::reports {

namespace {

// The longest text one cell can hold.
constexpr int kHucreSiniri = 32767;

// The text is cut to `kHucreSiniri` QChar units before encoding.
QByteArray utf8(const QString &s)
{
    return s.left(kHucreSiniri).toUtf8();
}

QString sayfaAdi(const QString &ad, int sira)
{
    QString s = ad;
    for (QChar &c : s)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'-';
    s = s.left(31).trimmed();
    return s.isEmpty() ? QStringLiteral("Sayfa%1").arg(sira + 1) : s;
}

} // namespace

// Minute resolution: two calls within the same minute with the same prefix give the same name.
QString TabloAktarimi::onerilenDosyaAdi(const QString &onEk)
{
    return QStringLiteral("%1-%2.xlsx")
        .arg(onEk, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
}

bool TabloAktarimi::yaz(const QList<AktarimSayfasi> &sayfalar, const QString &yol, QString *hata)
{
    {
        // The file must be creatable; the system's own words say why when it is not.
        QFile deneme(yol);
        // Opening creates or truncates the file. The QFile closes at the end of the block, before
        // libxlsxwriter opens the same path.
        if (!deneme.open(QIODevice::WriteOnly)) {
            if (hata)
                *hata = deneme.errorString();
            return false;
        }
    }
    lxw_workbook_options secenek{};
    // In constant-memory mode rows are flushed as they are written, so each sheet must be written
    // in increasing row order; `satir` only ever grows.
    secenek.constant_memory = LXW_TRUE;
    const QByteArray dosya = QFile::encodeName(yol);
    lxw_workbook *kitap = workbook_new_opt(dosya.constData(), &secenek);
    // Removes the empty file the check above created.
    if (!kitap) {
        QFile::remove(yol);
        if (hata)
            *hata = tr("Çalışma kitabı oluşturulamadı.");
        return false;
    }
    lxw_format *baslik = workbook_add_format(kitap);
    format_set_bold(baslik);
    lxw_format *kalin = workbook_add_format(kitap);
    format_set_bold(kalin);
    lxw_format *para = workbook_add_format(kitap);
    format_set_num_format(para, "#,##0.00");
    lxw_format *kalinPara = workbook_add_format(kitap);
    format_set_num_format(kalinPara, "#,##0.00");
    format_set_bold(kalinPara);
    lxw_format *tarih = workbook_add_format(kitap);
    format_set_num_format(tarih, "dd.mm.yyyy");
    lxw_format *tarihSaat = workbook_add_format(kitap);
    format_set_num_format(tarihSaat, "dd.mm.yyyy hh:mm");
    lxw_format *saat = workbook_add_format(kitap);
    format_set_num_format(saat, "hh:mm");

    // Holds the first failing write's code; later errors are dropped so the message names the
    // first cause.
    lxw_error yazmaHatasi = LXW_NO_ERROR;
    auto kontrol = [&yazmaHatasi](lxw_error e) {
        if (e != LXW_NO_ERROR && yazmaHatasi == LXW_NO_ERROR)
            yazmaHatasi = e;
    };

    for (int si = 0; si < sayfalar.size() && yazmaHatasi == LXW_NO_ERROR; ++si) {
        const AktarimSayfasi &s = sayfalar.at(si);
        const QByteArray ad = sayfaAdi(s.ad, si).toUtf8();
        lxw_worksheet *sayfa = workbook_add_worksheet(kitap, ad.constData());
        if (!sayfa) {
            // A null sheet is recorded as a duplicate name. This happens, for example, when two
            // lists clean to the same name.
            kontrol(LXW_ERROR_SHEETNAME_ALREADY_USED);
            break;
        }
        // Row 0 holds the bold titles, and each column gets the width from its Sutun.
        for (int j = 0; j < s.sutunlar.size(); ++j) {
            kontrol(worksheet_set_column(sayfa, lxw_col_t(j), lxw_col_t(j),
                                         s.sutunlar.at(j).genislik, nullptr));
            kontrol(worksheet_write_string(sayfa, 0, lxw_col_t(j),
                                           utf8(s.sutunlar.at(j).baslik).constData(), baslik));
        }
        // Pre-incremented in `satirYaz`, so the first data row is 1.
        lxw_row_t satir = 0;
        auto satirYaz = [&](const QVariantList &degerler, bool toplam) {
            ++satir;
            // Values beyond the column count are dropped; missing ones leave their cells empty.
            for (int j = 0; j < degerler.size() && j < s.sutunlar.size(); ++j) {
                const QVariant &v = degerler.at(j);
                const lxw_col_t c = lxw_col_t(j);
                if (v.isNull() || !v.isValid())
                    continue;
                // The exact type check keeps other types that merely convert to Tutar out of the
                // money format.
                if (v.canConvert<common::Tutar>() &&
                    v.metaType() == QMetaType::fromType<common::Tutar>()) {
                    kontrol(worksheet_write_number(sayfa, satir, c, v.value<common::Tutar>().sayi(),
                                                   toplam ? kalinPara : para));
                    continue;
                }
                // Ints, long longs and doubles become numbers; any other type, bool included, is
                // written as its text.
                switch (v.metaType().id()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::Double:
                    kontrol(worksheet_write_number(sayfa, satir, c, v.toDouble(),
                                                   toplam ? kalin : nullptr));
                    break;
                case QMetaType::QDate:
                case QMetaType::QDateTime:
                case QMetaType::QTime: {
                    // A QTime gets a fixed date only so it can share the validity check below.
                    const QDateTime an = v.metaType().id() == QMetaType::QTime
                                             ? QDateTime(QDate(1899, 12, 31), v.toTime())
                                             : v.toDateTime();
                    const bool yalnizSaat = v.metaType().id() == QMetaType::QTime;
                    if (!an.isValid())
                        break;
                    // 06:00 gives 21600000 / 86400000 = 0.25.
                    if (yalnizSaat) {
                        // A time of day is a fraction of a day.
                        kontrol(worksheet_write_number(
                            sayfa, satir, c, an.time().msecsSinceStartOfDay() / 86400000.0, saat));
                    } else if (an.date().year() >= 1900) {
                        // Milliseconds are dropped; only whole seconds are written.
                        lxw_datetime t{an.date().year(),   an.date().month(),
                                       an.date().day(),    an.time().hour(),
                                       an.time().minute(), double(an.time().second())};
                        // A QDate, read as midnight, gets the date-only format; a QDateTime shows
                        // its time as well.
                        kontrol(worksheet_write_datetime(
                            sayfa, satir, c, &t,
                            v.metaType().id() == QMetaType::QDate ? tarih : tarihSaat));
                    } else {
                        kontrol(worksheet_write_string(
                            sayfa, satir, c,
                            an.date().toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData(),
                            nullptr));
                    }
                    break;
                }
                default:
                    kontrol(worksheet_write_string(sayfa, satir, c, utf8(v.toString()).constData(),
                                                   toplam ? kalin : nullptr));
                }
            }
        };
        for (const QVariantList &r : s.satirlar) {
            if (yazmaHatasi != LXW_NO_ERROR)
                break;
            satirYaz(r, false);
        }
        if (!s.toplamlar.isEmpty())
            ++satir; // an empty row before the totals
        for (const QVariantList &r : s.toplamlar)
            satirYaz(r, true);
    }
    // Closing always runs, even after an error, so the workbook is released.
    const lxw_error kapanis = workbook_close(kitap);
    QString mesaj;
    // A write error is reported before a close error.
    if (yazmaHatasi != LXW_NO_ERROR)
        mesaj = QString::fromUtf8(lxw_strerror(yazmaHatasi));
    else if (kapanis != LXW_NO_ERROR)
        mesaj = QString::fromUtf8(lxw_strerror(kapanis));
    if (!mesaj.isEmpty()) {
        QFile::remove(yol);
        if (hata)
            *hata = mesaj;
        return false;
    }
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace pedivo::reports
