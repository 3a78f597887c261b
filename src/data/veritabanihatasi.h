#pragma once
// The one error type of the data layer: the statement, the engine's own message and where it
// happened. Windows show it as one Turkish message.

#include "common/mesajlar.h"

#include <QSqlError>
#include <QString>
#include <stdexcept>
#include <utility>

namespace pedivo::data {

class VeriHatasi : public std::runtime_error {
public:
    VeriHatasi(QString yer, QString motorMesaji, QString sorgu = {});
    static VeriHatasi sorgudan(const QString &yer, const QSqlError &hata, const QString &sorgu);
    // An error whose whole user text is `metin` (a Turkish sentence that says itself what was
    // stored and what was not); the engine's own text, if any, goes to the log.
    static VeriHatasi kullaniciya(const QString &yer, const QString &metin,
                                  const QString &motorMesaji = {}, const QString &sorgu = {});

    const QString &yer() const { return m_yer; }
    const QString &motorMesaji() const { return m_motorMesaji; }
    // The engine's own words before they were put into Turkish: for telling kinds of failure
    // apart (a refused password from a server that cannot be reached), never for showing.
    const QString &ozgunMesaj() const { return m_ozgunMesaj; }
    const QString &sorgu() const { return m_sorgu; }

    // What the user is shown: a Turkish sentence with the engine's message.
    QString kullaniciMetni() const;

    // The messages of the database engines and their drivers in Turkish: every known English
    // phrase of SQLite, QtSql's drivers, PostgreSQL and the integrity check inside `metin` is
    // replaced by its Turkish sentence (a long integrity-check report is summed up). Every
    // VeriHatasi does this to its engine message; the original text goes to the log.
    static QString turkcelestir(const QString &metin);

private:
    QString m_yer;
    QString m_motorMesaji;
    QString m_ozgunMesaj;
    QString m_sorgu;
    bool m_tamMetin = false;
};

// Runs `is`; a data error reaches the user as its one message and the call gives false (what
// `is` had not done stays undone: the store's transaction rolled back).
template <typename Is> bool dene(common::Mesajlar &mesajlar, Is &&is)
{
    try {
        std::forward<Is>(is)();
        return true;
    } catch (const VeriHatasi &e) {
        mesajlar.hata(e.kullaniciMetni());
        return false;
    }
}

} // namespace pedivo::data
