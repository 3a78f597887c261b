/*
 * Helpers for the test programs: typing text key by key, optional window pictures, reading a PDF
 * back as text through an external pdftotext, the list of engines to run on, and TestPratigi, a
 * practice built in a temporary folder. Both TestPratigi constructors meet in the one taking a
 * server text. An empty text gives SQLite; a non-empty one gives PostgreSQL with a random schema
 * prefix. Extra connections handed out by ikinciBaglanti are recorded by name. The destructor
 * closes and removes them, drops the PostgreSQL schemas, and then closes the main connections.
 */
#include "testdestek.h"

#include "data/pratikklasoru.h"
#include "data/sorgu.h"

#include <QProcess>
#include <QTest>
#include <QUuid>

namespace pedivo::test {

void yaz(QWidget *kutu, const QString &metin)
{
    // Each character becomes one click whose key code is the code point of its upper-case form,
    // with space mapped to Key_Space. The event's text is the original character, so "ş" arrives
    // as text "ş" with the key code of "Ş".
    for (const QChar c : metin) {
        const auto kod = c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, kutu, kod, QString(c), Qt::NoModifier);
    }
}

void goruntuKaydet(QWidget *pencere, const QString &ad)
{
    const QString klasor = qEnvironmentVariable("PEDIVO_GORUNTU_KLASORU");
    // Without the variable, or without a window, nothing is written, so ordinary runs leave no
    // files behind.
    if (klasor.isEmpty() || !pencere)
        return;
    pencere->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

QString pdfMetni(const QString &pdfYolu)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfYolu, QStringLiteral("-")});
    // Waits up to 60 seconds. A process that fails to start, times out or exits non-zero all give
    // an empty string, which callers read as failure.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<data::Motor> testMotorlari()
{
    QList<data::Motor> l{data::Motor::SQLite};
    // Any non-empty value adds PostgreSQL; the same value is read again by TestPratigi as the
    // server text.
    if (!qEnvironmentVariable("PEDIVO_TEST_PG").isEmpty())
        l << data::Motor::PostgreSQL;
    return l;
}

QString motorAdi(data::Motor m)
{
    // Every engine other than SQLite is named postgresql.
    return m == data::Motor::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

// SQLite passes an empty server text, which the string constructor turns into a SQLite practice.
// PostgreSQL takes its server from PEDIVO_TEST_PG, so with that variable unset it also ends up on
// SQLite.
TestPratigi::TestPratigi(data::Motor motor)
    : TestPratigi(motor == data::Motor::PostgreSQL ? qEnvironmentVariable("PEDIVO_TEST_PG")
                                                   : QString())
{
}

TestPratigi::TestPratigi(const QString &pgMetni)
{
    m_klasor = m_dir.path() + QStringLiteral("/pratik");
    // Twelve characters of a fresh UUID keep runs apart. They prefix the PostgreSQL schemas and
    // suffix the connection names.
    const QString ek = QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (!pgMetni.isEmpty()) {
        m_ayar = data::BaglantiAyari::pgMetninden(pgMetni, m_klasor);
        // Gives schema names that start with "t", e.g. "t" + 12 hex characters + "_", so each
        // practice's schemas differ on a shared server.
        m_ayar.semaOneki = QStringLiteral("t") + ek + QLatin1Char('_');
    } else {
        m_ayar.klasor = m_klasor;
    }
    // The practice folder is created from the same settings before any connection is opened on it.
    data::PratikKlasoru(m_klasor).olustur(m_ayar);
    m_baglantilar = std::make_unique<data::Baglantilar>(m_ayar, QLatin1Char('-') + ek);
    m_baglantilar->ac();
}

QSqlDatabase TestPratigi::ikinciBaglanti(const QString &ad)
{
    // Recorded so the destructor can close and unregister this connection by name.
    m_ekBaglantilar << ad;
    return data::Baglantilar::baglan(m_ayar, data::Dosya::Ana, ad);
}

TestPratigi::~TestPratigi()
{
    // Extra connections are closed and unregistered first, so none is left open on the schemas
    // dropped below.
    for (const QString &ad : m_ekBaglantilar) {
        QSqlDatabase::database(ad, false).close();
        QSqlDatabase::removeDatabase(ad);
    }
    // Each of the three schemas is dropped with CASCADE through the main connection; the results
    // of exec are not checked.
    if (m_ayar.motor == data::Motor::PostgreSQL) {
        const QSqlDatabase db = m_baglantilar->ana();
        for (const QString &sema :
             {m_ayar.semaAdi(data::Dosya::Ana), m_ayar.semaAdi(data::Dosya::Kasa),
              m_ayar.semaAdi(data::Dosya::CekSenet)}) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sema));
        }
    }
    // Closing comes last because the schema drops above still use the main connection.
    m_baglantilar->kapat();
}

} // namespace pedivo::test
