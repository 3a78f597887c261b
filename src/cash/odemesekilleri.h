#pragma once
// The payment methods ("Nakit", "Banka", ...): the types of cash movements. The list lives in
// memory for the whole run and in the file OdemeSekli.ods of the practice folder, one method a
// line, lines ended by CR LF. The file is written as UTF-8 into a temporary file that is synced
// and renamed over the old one, so a failed write leaves the old list in place; it is read as
// UTF-8 and, when that fails, as Windows-1254 (the lists of older practices). An empty or
// unreadable file gives the built-in list.

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <optional>

namespace pedivo::cash {

class OdemeSekilleri : public QObject {
    Q_OBJECT
public:
    // The width of `nakit.doviz_cinsi`.
    static constexpr int kEnUzun = 5;
    // The entry of the cash book's type box that stands for every method.
    static QString hepsi();

    static QStringList yerlesik();

    // Reads `dosyaYolu` (when it exists) into the list.
    explicit OdemeSekilleri(QString dosyaYolu, QObject *parent = nullptr);

    const QStringList &liste() const { return m_liste; }
    const QString &dosyaYolu() const { return m_yol; }

    struct Sonuc {
        bool yazildi = false;
        QString mesaj; // for the user; empty when nothing was to be done
    };
    // "EKLE": an empty text does nothing; a method already listed (in any letter case) is
    // refused with "Bu para birimi mevcut!".
    Sonuc ekle(const QString &ad);
    // "Kaydı Sil" of the entry at `sira`.
    Sonuc sil(int sira);

    // The methods of a file; empty when it cannot be read or holds none.
    static std::optional<QStringList> oku(const QString &yol);
    // Writes the list safely. False (and `hata`) when it could not be written; the old file is
    // then untouched.
    static bool yaz(const QString &yol, const QStringList &liste, QString *hata = nullptr);
    // Windows-1254 bytes as text.
    static QString windows1254(const QByteArray &bayt);

signals:
    // The list changed: the type boxes are filled again (OdemeSekliAyarla).
    void degisti();

private:
    Sonuc kaydet(const QStringList &yeni);

    QString m_yol;
    QStringList m_liste;
};

} // namespace pedivo::cash
