// Document pictures: the size limit at its edge, a picture whose header claims a huge size is
// refused before anything is decoded, only pictures are taken, and the export's name.

#include "cash/kasaresmi.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace pedivo;
using cash::KasaResmi;

namespace {

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG uses for each chunk.
// The expression 0u − (c & 1u) gives all ones when the low bit is set and zero otherwise, so the
// polynomial is XORed in without a branch.
quint32 crc32(const QByteArray &b)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Writes a real 4×4 PNG, then rewrites the width and height fields of its IHDR chunk at bytes 16
// and 20.
QByteArray png(int en, int boy)
{
    QImage r(4, 4, QImage::Format_RGB32);
    r.fill(Qt::red);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    r.save(&t, "PNG");
    // The header says another size; the pixels stay a few bytes.
    qToBigEndian<quint32>(quint32(en), b.data() + 16);
    qToBigEndian<quint32>(quint32(boy), b.data() + 20);
    // Bytes 12 to 28 are the chunk type and its 13 data bytes; their CRC at byte 29 is recomputed
    // so the chunk stays valid and only the claimed size differs from the pixels.
    qToBigEndian<quint32>(crc32(b.mid(12, 17)), b.data() + 29);
    return b;
}

// QFile closes on destruction at the end of this function, so the bytes are on disk before the
// caller uses the returned path.
QString dosya(const QTemporaryDir &d, const QString &ad, const QByteArray &b)
{
    QFile f(d.filePath(ad));
    f.open(QIODevice::WriteOnly);
    f.write(b);
    return f.fileName();
}

} // namespace

class KasaResmiTesti : public QObject {
    Q_OBJECT

private slots:
    void boyutSiniri()
    {
        QTemporaryDir d;
        // A JPEG padded to exactly 350 KB is taken; one byte more is refused.
        QImage r(64, 64, QImage::Format_RGB32);
        r.fill(Qt::blue);
        QByteArray jpg = KasaResmi::jpeg(r);
        // 358400 = 350 × 1024 bytes, exactly the limit.
        jpg.append(QByteArray(358400 - jpg.size(), '\0'));
        QString mesaj;
        QVERIFY(KasaResmi::dosyadanYukle(dosya(d, QStringLiteral("a.jpg"), jpg), &mesaj));
        // 358401 bytes is 350.0009 KB, shown rounded as "350,00 KB" in the refusal message.
        jpg.append('\0');
        QVERIFY(!KasaResmi::dosyadanYukle(dosya(d, QStringLiteral("b.jpg"), jpg), &mesaj));
        QCOMPARE(mesaj, QStringLiteral("Resim Boyutu 350,00 KB 350 KB tan büyük resim yüklemesi "
                                       "yapamazsınız!"));
    }

    // Each row gives the bytes and a fragment expected in the problem text; an empty fragment
    // means the bytes must pass.
    void dosyalar_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("sorun");
        QImage r(30, 20, QImage::Format_RGB32);
        r.fill(Qt::green);
        QByteArray bmp;
        QBuffer t(&bmp);
        t.open(QIODevice::WriteOnly);
        r.save(&t, "BMP");
        QTest::newRow("BMP") << bmp << QString();
        // 6000 in both directions passes and 6001 in one direction is refused, so the limit holds
        // per side, whatever the other side is.
        QTest::newRow("PNG 6000×6000") << png(6000, 6000) << QString();
        QTest::newRow("PNG 6001 wide") << png(6001, 10) << QStringLiteral("6001 × 10 piksel");
        // A height this large must be refused from the header alone with an "okunamadı" message.
        QTest::newRow("PNG 2³¹ tall") << png(10, 0x7FFFFFFF) << QStringLiteral("okunamadı");
        // Bytes that are no picture at all give a message naming the accepted formats.
        QTest::newRow("text") << QByteArray("Bu bir makbuz değil") << QStringLiteral("JPEG, PNG");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("resim yok");
    }
    void dosyalar()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(QString, sorun);
        const QString s = KasaResmi::denetle(bayt);
        if (sorun.isEmpty())
            QVERIFY2(s.isEmpty(), qPrintable(s));
        else
            QVERIFY2(s.contains(sorun), qPrintable(s));
        // Refused bytes never reach the decoder: no picture, no crash.
        if (!sorun.isEmpty())
            QVERIFY(KasaResmi::coz(bayt).isNull());
    }

    void disaAktarmaAdi_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("ad");
        QTest::newRow("no extension") << "/tmp/makbuz"
                                      << "/tmp/makbuz.jpg";
        QTest::newRow(".jpg") << "/tmp/makbuz.jpg"
                              << "/tmp/makbuz.jpg";
        QTest::newRow(".JPG") << "/tmp/makbuz.JPG"
                              << "/tmp/makbuz.JPG";
        QTest::newRow(".jpeg") << "/tmp/makbuz.Jpeg"
                               << "/tmp/makbuz.Jpeg";
        // Only the final suffix counts: ".png" at the end gets ".jpg" appended even though ".jpg"
        // appears earlier in the name.
        QTest::newRow(".jpg inside") << "/tmp/a.jpg.png"
                                     << "/tmp/a.jpg.png.jpg";
    }
    // The suffix check ignores case, and ".jpeg" counts as well as ".jpg"; both keep the chosen
    // name as typed.
    void disaAktarmaAdi()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, ad);
        QCOMPARE(KasaResmi::jpgAdi(secilen), ad);
    }

    // JPEG has no alpha channel, so a fully transparent picture must come back close to white.
    void saydamResimBeyazaYazilir()
    {
        QImage r(8, 8, QImage::Format_ARGB32);
        r.fill(Qt::transparent);
        const QImage j = QImage::fromData(KasaResmi::jpeg(r), "JPEG");
        QVERIFY(!j.isNull());
        // qGray above 240 of 255 allows for small changes from JPEG compression.
        QVERIFY(qGray(j.pixel(4, 4)) > 240);
    }
};

QTEST_GUILESS_MAIN(KasaResmiTesti)
#include "tst_kasaresmi.moc"
