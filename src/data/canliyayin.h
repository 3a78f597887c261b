#pragma once
// Live lists across workstations: what one workstation stores, the others' boards show within
// a second or two without "GÜNCELLE".
//
// PostgreSQL: every change notice given through Islem::bildir also goes to the server as a
// NOTIFY on the practice's channel, inside the transaction that wrote the row (the server
// delivers it only when that transaction commits; a rollback drops it). Notices that a store
// gives straight to the Bildirici after its commit go out right then. A connection of its own
// LISTENs on the channel and turns what the other workstations sent into notices of the same
// kind and key; they are given to the local lists only, never sent on again. The payload is
// {"t": kind, "k": key, "g": sender}; a workstation ignores what it sent itself. A dropped
// listening connection is opened again quietly on a timer, and the lists then read again once,
// as notices may have been missed meanwhile.
//
// SQLite (several program windows on one machine): the clinical connection's data_version is
// read on a timer; when another connection committed since the last look, the board's kinds
// of rows are announced (key: any row).

#include "data/baglantiayari.h"
#include "data/bildirici.h"

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QTimer>

class QSocketNotifier;
struct pg_conn;

namespace pedivo::data {

class Baglantilar;

class CanliYayin : public QObject {
    Q_OBJECT
public:
    CanliYayin(Baglantilar &baglantilar, Bildirici &bildirici, QObject *parent = nullptr);
    ~CanliYayin() override;

    // Starts listening (PostgreSQL) or looking at the database (SQLite).
    void baslat();
    void durdur();

    // The NOTIFY channel of a practice on a server: one per schema prefix.
    static QString kanalAdi(const BaglantiAyari &ayar);
    // This copy of the program, as its notices name it.
    const QString &gonderen() const { return m_gonderen; }

    // PostgreSQL: the listening connection is up and LISTENs.
    bool dinliyor() const { return m_durum == Durum::Dinliyor; }
    // How often the SQLite database is looked at, and how soon a dropped listener tries again
    // (milliseconds).
    void setYoklamaAraligi(int ms) { m_yoklama.setInterval(ms); }
    void setYenidenBaglanmaAraligi(int ms) { m_yenidenBaglan.setInterval(ms); }

    // The kinds of rows announced when another connection changed an SQLite database.
    static QList<Bildirici::Tur> panoTurleri();

signals:
    // The listening connection took up (again) its LISTEN; for tests and the status line.
    void dinlemeBasladi();

private:
    enum class Durum { Kapali, Baglaniyor, Dinliyor };

    bool agaGonder(const QSqlDatabase &db, Bildirici::Tur tur, const QVariant &anahtar);
    void yerelBildirim(Bildirici::Tur tur, const QVariant &anahtar);
    bool bizimMi(const QSqlDatabase &db) const;

    // PostgreSQL listener.
    void baglanmayaBasla();
    void baglantiIlerle();
    void okunabilir();
    void bildirimleriAl();
    void baglantiKoptu();
    void kapat();
    void gelenleriDagit();

    // SQLite.
    void surumuYokla();

    Baglantilar &m_baglantilar;
    Bildirici &m_bildirici;
    QString m_gonderen;
    QString m_kanal;
    bool m_sunucu = false;
    bool m_aliniyor = false; // giving a received notice to the local lists

    pg_conn *m_pg = nullptr;
    QSocketNotifier *m_okuma = nullptr;
    Durum m_durum = Durum::Kapali;
    bool m_dinlemeIstendi = false;
    bool m_dahaOnceDinledi = false;
    qint64 m_baglanmaBasi = 0;
    int m_beklenen = 0; // what the connection waits for (libpq's polling state)
    QTimer m_yenidenBaglan;
    QTimer m_baglantiAdimi;
    QTimer m_dagitim;
    QList<QPair<Bildirici::Tur, QVariant>> m_gelenler;

    QTimer m_yoklama;
    qint64 m_sonSurum = -1;
    int m_yenidenBaglanmaDinleyicisi = 0;
};

} // namespace pedivo::data
