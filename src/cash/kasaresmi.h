#pragma once
// The pictures of cash documents: what a loaded file must be (JPEG, PNG or BMP of at most
// 350 KB and 6,000 × 6,000 pixels, the size read from the file's header before anything is
// decoded), decoding a stored picture under the same limits, the JPEG of an export and the
// name an export is written under.

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <optional>

namespace pedivo::cash {

class KasaResmi {
    Q_DECLARE_TR_FUNCTIONS(KasaResmi)
public:
    static constexpr qint64 kEnBuyukKB = 350;
    static constexpr int kEnBuyukKenar = 6000;

    // The bytes of a picture file to store; empty with `mesaj` when it is refused.
    static std::optional<QByteArray> dosyadanYukle(const QString &yol, QString *mesaj);
    // Checks stored or loaded bytes without decoding them. Empty when they are a picture the
    // window may show, otherwise the reason.
    static QString denetle(const QByteArray &bayt);
    // The picture; a null image when the bytes are refused or do not decode.
    static QImage coz(const QByteArray &bayt);
    // The picture as a JPEG file's bytes.
    static QByteArray jpeg(const QImage &resim);
    // The export's file name: ".jpg" is added unless the name ends in .jpg or .jpeg (any case).
    static QString jpgAdi(const QString &secilen);
    // "Resim Boyutu 350,01 KB 350 KB tan büyük resim yüklemesi yapamazsınız!"
    static QString boyutMesaji(qint64 bayt);
};

} // namespace pedivo::cash
