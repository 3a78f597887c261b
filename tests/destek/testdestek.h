#pragma once
// Shared fixtures of the test programs.

#include "data/baglantilar.h"
#include "data/bildirici.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace pedivo::test {

// A notifier nobody else listens to, for stores and windows a test drives on their own.
inline data::Bildirici &sessizBildirici()
{
    static data::Bildirici b;
    return b;
}

// Types a text key by key, Turkish letters included (QTest::keyClicks passes Latin-1 only,
// so "ş", "ğ", "ı" and "İ" would be lost).
void yaz(QWidget *kutu, const QString &metin);

// Saves a picture of a window into $PEDIVO_GORUNTU_KLASORU (when set) as <ad>.png, so the
// windows can be looked at after an offscreen run.
void goruntuKaydet(QWidget *pencere, const QString &ad);

// Reads a rendered PDF back as text (pdftotext -layout); empty on failure.
QString pdfMetni(const QString &pdfYolu);

// The engines the data-layer tests run on: SQLite always, PostgreSQL when PEDIVO_TEST_PG
// names a server ("host=… port=… dbname=… user=… password=…").
QList<data::Motor> testMotorlari();
QString motorAdi(data::Motor m);

// A complete practice in a temporary folder, on the engine asked for, with its connections
// open. PostgreSQL practices get schemas of their own, dropped at the end.
class TestPratigi {
public:
    explicit TestPratigi(data::Motor motor = data::Motor::SQLite);
    // A PostgreSQL practice on the server `pgMetni` names (as PEDIVO_TEST_PG would).
    explicit TestPratigi(const QString &pgMetni);
    ~TestPratigi();

    const QString &klasor() const { return m_klasor; }
    const data::BaglantiAyari &ayar() const { return m_ayar; }
    data::Baglantilar &baglantilar() { return *m_baglantilar; }
    QSqlDatabase ana() const { return m_baglantilar->ana(); }

    // A second, independent connection to the clinical database (another workstation).
    QSqlDatabase ikinciBaglanti(const QString &ad);

private:
    QTemporaryDir m_dir;
    QString m_klasor;
    data::BaglantiAyari m_ayar;
    std::unique_ptr<data::Baglantilar> m_baglantilar;
    QStringList m_ekBaglantilar;
};

} // namespace pedivo::test
