/*
 * Checks, decodes and re-encodes cash document pictures with Qt's image reader and writer. denetle
 * is the one gate: dosyadanYukle runs it on a file's bytes and coz runs it again before decoding,
 * so stored bytes meet the same format, byte and pixel limits as loaded ones. jpeg and jpgAdi
 * serve the export.
 */
#include "cash/kasaresmi.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>

namespace pedivo::cash {

namespace {

const QList<QByteArray> &bicimler()
{
    // Compared against the reader's lower-cased format name; both spellings of JPEG are listed.
    static const QList<QByteArray> b{"jpeg", "jpg", "png", "bmp"};
    return b;
}

} // namespace

QString KasaResmi::boyutMesaji(qint64 bayt)
{
    // The Turkish locale writes a decimal comma: 358,410 bytes / 1024 = 350.0098, shown as
    // "350,01".
    const QString kb = QLocale(QLocale::Turkish).toString(double(bayt) / 1024.0, 'f', 2);
    return tr("Resim Boyutu ") + kb + tr(" KB") +
           tr(" 350 KB tan büyük resim yüklemesi yapamazsınız!");
}

QString KasaResmi::denetle(const QByteArray &bayt)
{
    if (bayt.isEmpty())
        return tr("Belgede resim yok.");
    if (bayt.size() > kEnBuyukKB * 1024)
        return boyutMesaji(bayt.size());
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    // The format is sniffed from the content, since the bytes come without a file name.
    okuyucu.setDecideFormatFromContent(true);
    const QByteArray bicim = okuyucu.format().toLower();
    if (!bicimler().contains(bicim))
        return tr("Bu dosya bir JPEG, PNG ya da BMP resmi değil.");
    // The header's size, before a single pixel is decoded.
    const QSize boyut = okuyucu.size();
    if (!boyut.isValid() || boyut.isEmpty())
        return tr("Resmin boyutları okunamadı; dosya bozuk olabilir.");
    if (boyut.width() > kEnBuyukKenar || boyut.height() > kEnBuyukKenar)
        return tr("Resim %1 × %2 piksel; en çok %3 × %3 piksellik resim yüklenebilir.")
            .arg(boyut.width())
            .arg(boyut.height())
            .arg(kEnBuyukKenar);
    return {};
}

std::optional<QByteArray> KasaResmi::dosyadanYukle(const QString &yol, QString *mesaj)
{
    const auto red = [&](const QString &m) -> std::optional<QByteArray> {
        if (mesaj)
            *mesaj = m;
        return std::nullopt;
    };
    const QFileInfo fi(yol);
    if (!fi.isFile())
        return red(tr("Dosya bulunamadı: %1").arg(yol));
    // Kilobytes with a fraction: 358,400 bytes is exactly 350.00 and passes, while 358,401 bytes
    // is refused.
    if (fi.size() / 1024.0 > double(kEnBuyukKB))
        return red(boyutMesaji(fi.size()));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return red(tr("Dosya okunamadı: %1").arg(f.errorString()));
    // One byte over the limit is read, so a file that grew after the size check still fails
    // denetle's size test instead of being cut short.
    const QByteArray bayt = f.read(kEnBuyukKB * 1024 + 1);
    const QString sorun = denetle(bayt);
    if (!sorun.isEmpty())
        return red(sorun);
    return bayt;
}

QImage KasaResmi::coz(const QByteArray &bayt)
{
    if (!denetle(bayt).isEmpty())
        return {};
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    okuyucu.setDecideFormatFromContent(true);
    // 6,000 × 6,000 pixels of 32 bits need more than the reader's default allowance.
    okuyucu.setAllocationLimit(192);
    // Applies the picture's stored orientation, so photos are shown upright.
    okuyucu.setAutoTransform(true);
    return okuyucu.read();
}

QByteArray KasaResmi::jpeg(const QImage &resim)
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, "jpeg");
    // JPEG has no transparency: a transparent PNG goes onto white paper.
    QImage duz(resim.size(), QImage::Format_RGB32);
    duz.fill(Qt::white);
    {
        QPainter p(&duz);
        p.drawImage(0, 0, resim);
    }
    // A failed write gives an empty array rather than a partial file.
    if (!yazici.write(duz))
        return {};
    return bayt;
}

QString KasaResmi::jpgAdi(const QString &secilen)
{
    const QString k = secilen.toLower();
    // "Rapor.JPEG" stays as it is, while "Rapor.png" becomes "Rapor.png.jpg".
    if (k.endsWith(QLatin1String(".jpg")) || k.endsWith(QLatin1String(".jpeg")))
        return secilen;
    return secilen + QStringLiteral(".jpg");
}

} // namespace pedivo::cash
