/*
 * Keeps the practice's payment methods. The constructor reads the list file once and falls back to
 * the built-in list. ekle and sil build a new list, and kaydet writes it with yaz before it
 * replaces the list in memory and emits degisti. oku and yaz are static and work on any path.
 */
#include "cash/odemesekilleri.h"

#include "common/metin.h"
#include "data/dosyaislemleri.h"
#include "data/veritabanihatasi.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pedivo::cash {

QString OdemeSekilleri::hepsi()
{
    return tr("Hepsi");
}

QStringList OdemeSekilleri::yerlesik()
{
    return {tr("Nakit"), tr("Banka"), tr("Kart"), tr("Çek"), tr("Senet"), tr("Diğer")};
}

// m_liste is initialised from m_yol, which works because m_yol is declared first. A missing,
// unreadable, oversized or empty file gives the built-in list.
OdemeSekilleri::OdemeSekilleri(QString dosyaYolu, QObject *parent)
    : QObject(parent), m_yol(std::move(dosyaYolu)), m_liste(oku(m_yol).value_or(yerlesik()))
{
}

QString OdemeSekilleri::windows1254(const QByteArray &bayt)
{
    // Latin-1 but for the Turkish letters and the typographic marks of 0x80–0x9F.
    static const char16_t ust[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};
    QString s;
    s.reserve(bayt.size());
    // Each byte gives one character. Bytes below 0x80, and from 0xA0 up apart from the six listed,
    // keep their own value; bytes 0x80–0x9F are looked up in the table.
    for (const char c : bayt) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = b;
        if (b >= 0x80 && b < 0xA0)
            u = ust[b - 0x80];
        else if (b == 0xD0)
            u = 0x011E; // Ğ
        else if (b == 0xDD)
            u = 0x0130; // İ
        else if (b == 0xDE)
            u = 0x015E; // Ş
        else if (b == 0xF0)
            u = 0x011F; // ğ
        else if (b == 0xFD)
            u = 0x0131; // ı
        else if (b == 0xFE)
            u = 0x015F; // ş
        s.append(QChar(u));
    }
    return s;
}

std::optional<QStringList> OdemeSekilleri::oku(const QString &yol)
{
    QFile f(yol);
    // A list file is a few lines; anything large is not one.
    if (!QFileInfo(yol).isFile() || QFileInfo(yol).size() > 64 * 1024 ||
        !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bayt = f.readAll();
    // A stateless decoder reports any malformed byte through hasError, so a single Windows-1254
    // letter anywhere makes the whole file decode as Windows-1254.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = utf8.decode(bayt);
    if (utf8.hasError())
        metin = windows1254(bayt);
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    QStringList l;
    for (QString satir : metin.split(QLatin1Char('\n'))) {
        // Splitting on LF and trimming also removes the CR of CR LF endings. For example, "Havale"
        // (6 characters) is longer than kEnUzun and is skipped, a line equal to hepsi() is
        // skipped, and a second "Kart" is dropped while the first is kept.
        satir = satir.trimmed();
        if (satir.isEmpty() || satir.size() > kEnUzun ||
            common::trBuyuk(satir) == common::trBuyuk(hepsi()))
            continue;
        bool var = false;
        for (const QString &s : std::as_const(l))
            var = var || common::trBuyuk(s) == common::trBuyuk(satir);
        if (!var)
            l << satir;
    }
    // A file with no usable line counts as no file, so the caller uses the built-in list.
    if (l.isEmpty())
        return std::nullopt;
    return l;
}

bool OdemeSekilleri::yaz(const QString &yol, const QStringList &liste, QString *hata)
{
    QByteArray icerik;
    for (const QString &s : liste)
        icerik += s.toUtf8() + "\r\n";
    const QString gecici =
        data::dosya::geciciAd(QFileInfo(yol).absolutePath(), QStringLiteral("odemesekli"));
    QFile f(gecici);
    bool tamam = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                 f.write(icerik) == icerik.size() && f.flush();
    f.close();
    if (tamam) {
        data::dosya::sahibineOzel(gecici);
        try {
            data::dosya::yerlestir(gecici, yol);
        } catch (const data::VeriHatasi &e) {
            tamam = false;
            if (hata)
                *hata = e.motorMesaji();
        }
    } else if (hata) {
        *hata = f.errorString();
    }
    if (!tamam)
        QFile::remove(gecici);
    return tamam;
}

OdemeSekilleri::Sonuc OdemeSekilleri::kaydet(const QStringList &yeni)
{
    QString hata;
    if (!yaz(m_yol, yeni, &hata))
        return {false, tr("Ödeme şekilleri dosyaya yazılamadı; liste değişmedi.\n%1").arg(hata)};
    // The list in memory changes only after the file was written, so memory and file agree.
    m_liste = yeni;
    emit degisti();
    return {true, {}};
}

OdemeSekilleri::Sonuc OdemeSekilleri::ekle(const QString &ad)
{
    const QString metin = ad.trimmed();
    if (metin.isEmpty())
        return {};
    if (metin.size() > kEnUzun)
        return {false, tr("Ödeme şekli en çok %1 karakter olabilir.").arg(kEnUzun)};
    // hepsi() is the type box's entry for every method, so a method of that name could not be told
    // apart from it.
    if (common::trBuyuk(metin) == common::trBuyuk(hepsi()))
        return {false, tr("\"%1\" bütün ödeme şekillerini birlikte gösterir; ödeme şekli olarak "
                          "eklenemez.")
                           .arg(hepsi())};
    for (const QString &s : std::as_const(m_liste)) {
        if (common::trBuyuk(s) == common::trBuyuk(metin)) {
            emit degisti();
            return {false, tr("Bu para birimi mevcut!")};
        }
    }
    return kaydet(m_liste + QStringList{metin});
}

OdemeSekilleri::Sonuc OdemeSekilleri::sil(int sira)
{
    if (sira < 0 || sira >= m_liste.size())
        return {};
    QStringList yeni = m_liste;
    yeni.removeAt(sira);
    // An empty list is refused; oku would read an empty file as no list and bring back the
    // built-in one.
    if (yeni.isEmpty())
        return {false, tr("Son ödeme şekli silinemez; kasa hareketlerinin bir türü olmalı.")};
    return kaydet(yeni);
}

} // namespace pedivo::cash
