#pragma once
// The reasons of cash movements (`kasaneden` in the cheque database): listed, added, renamed
// and deleted. A movement keeps the reason's text itself, so renaming or deleting a reason
// leaves the movements that carry it as they are.

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace pedivo::cash {

struct KasaNedeni {
    int id = -1; // kasanedeid
    QString ad;  // kasanedenine
};

class KasaNedenDeposu : public QObject {
    Q_OBJECT
public:
    static constexpr int kEnUzun = 30;

    explicit KasaNedenDeposu(QSqlDatabase db, QObject *parent = nullptr);

    // In the order entered. Throws VeriHatasi.
    QList<KasaNedeni> liste() const;

    struct Sonuc {
        bool yazildi = false;
        QString mesaj; // not written: why (empty for an empty text, which does nothing)
    };
    Sonuc ekle(const QString &ad);
    // Renames a reason still named `eski`.
    Sonuc yenidenAdlandir(int id, const QString &eski, const QString &yeni);
    bool sil(int id);

signals:
    void degisti();

private:
    QSqlDatabase m_db;
};

} // namespace pedivo::cash
