#pragma once
// The open appointments of a date range, optionally of one doctor: the list of the window
// "Vexalo Pedivo - Randevular". An appointment is open while no examination, arrival or
// closing is recorded on it (`muayenekodu` empty or below 1). The list deletes whole
// appointments (only while they are still open), prints and exports them, and gives one back
// to the front desk to be changed; it changes no field itself.

#include "common/raportanimi.h"
#include "patients/sayfalimodel.h"

#include <QCoreApplication>
#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::appointments {

// The query's conditions: "İlk Tarihi", "Son Tarihi" and, with "Doktoru Filtrele", the
// doctor (whole value, letter case counts).
struct RandevuKosulu {
    QDate ilk;
    QDate son;
    std::optional<QString> doktor;
};

// One appointment as the front desk's panel takes it over ("Değiştir"): the patient's data
// from the register, or the appointment's own for a person given it without a number.
struct RandevuDevri {
    int rid = -1;
    bool kayitli = false; // the patient was found in the register
    QString hastaKodu;
    QString adi;
    QString adi2;
    QString soyadi;
    QString evTel;
    QString isTel;
    QString cepTel;
    QDate dogumTarihi;
    QDate tarih;
    QTime saat;
    QString randevuTel; // the appointment's own telephone
    QString sikayet;
    QString doktor;
};

class RandevuListesi : public QObject {
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum Sutun {
        Adi,
        Soyadi,
        RandevuTarihi,
        Saati,
        KayitTarihi,
        Sikayeti,
        Not,
        Doktoru,
        EvTelefonu,
        CepTelefonu,
        SutunSayisi
    };

    RandevuListesi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                   QObject *parent = nullptr);

    patients::SayfaliModel *model() const { return m_model; }

    // "Yeniden Sorgula": the open appointments of the range, by date and time. A start after
    // the end is refused with a message. False (after the message) when nothing was listed.
    bool sorgula(const RandevuKosulu &k);
    // The last query again (after a change elsewhere); nothing before the first query.
    void yenile();
    bool acik() const { return m_model->acik(); }
    const std::optional<RandevuKosulu> &kosul() const { return m_kosul; }

    // "Randevu Sil": two questions; only Yes and then No deletes, by key and only while the
    // appointment is still open. True when a row was deleted.
    bool sil(int satir);
    // "Değiştir": the appointment as it is stored now, with its patient; nullopt (after a
    // message) when the list is empty, the appointment is no longer open or its protocol
    // number finds no patient in the register ("Bu kodla kayıtlı protokol bulunamadı! ").
    // An appointment given without a number goes over with its own name and telephones.
    std::optional<RandevuDevri> devir(int satir);

    // "RANDEVU LİSTESİ" of the rows of the last query. Throws data::VeriHatasi.
    common::RaporTanimi rapor(const common::RaporBasligi &firma) const;
    // The rows of the last query as a spreadsheet; false with the reason in `hata`.
    bool xlsxYaz(const QString &yol, QString *hata = nullptr) const;

    static QString tarihSirasiMesaji();
    static QString bosListeMesaji();

private:
    struct Satir;
    QList<Satir> tumSatirlar() const;

    QSqlDatabase m_db;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    patients::SayfaliModel *m_model;
    std::optional<RandevuKosulu> m_kosul;
};

} // namespace pedivo::appointments
