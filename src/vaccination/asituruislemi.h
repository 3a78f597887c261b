#pragma once
// The vaccine-type panel "Aşı Türleri" without the window: the types edited in place ("Aşı
// Adı", "Aşı Aralığı", "Aşı Adedi", "Açıklama"), "Aşı Tür Ekle" appending a row, storing it
// ("Aşı Tür Sakla" or leaving the row) after "İşlenen bilgiler kayıt edilsinmi?", "Aşı Türü
// Sil" after two answers, "Güncelle", and the print "AŞI TÜRLERİ RAPORU". Beside it the
// practice's schedule, one row per scheduled dose, edited the same way.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "vaccination/asideposu.h"

#include <QAbstractTableModel>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::vaccination {

class AsiTuruIslemi;

class AsiTakvimiModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { Asi, Doz, Vade, Yas, EnErken, Aralik, SutunSayisi };
    explicit AsiTakvimiModeli(AsiTuruIslemi &islem);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    friend class AsiTuruIslemi;
    AsiTuruIslemi &m_islem;
};

class AsiTuruIslemi : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { Ad, Aralik, Adet, Aciklama, SutunSayisi };

    AsiTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                  QObject *parent = nullptr);

    // "Güncelle": types and schedule read again (a pending row is dropped).
    void oku();
    const QList<AsiTuru> &turler() const { return m_turler; }
    bool bekliyor() const { return m_bekleyen >= 0; }

    void ekle();         // "Aşı Tür Ekle": a new row at the end; its row
    bool sakla();        // "Aşı Tür Sakla" and leaving the row
    void sil(int satir); // "Aşı Türü Sil"
    bool satirdanCikildi() { return sakla(); }

    // The schedule.
    AsiTakvimiModeli *takvimModeli() { return &m_takvimModeli; }
    const QList<TakvimSatiri> &takvim() const { return m_takvim; }
    void takvimSatiriEkle(const QString &asiadi); // a new dose of that vaccine
    bool takvimSakla();
    void takvimSil(int satir);
    // Adds a type for every scheduled vaccine that has none; how many.
    int eksikTurleriEkle();

    common::RaporTanimi rapor(const common::Kullanici &kullanici) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Types or schedule stored: the window's lists of names and verdicts follow.
    void degisti();

private:
    friend class AsiTakvimiModeli;
    bool takvimHucresi(int satir, int sutun, const QString &metin);

    common::Mesajlar &m_mesajlar;
    AsiDeposu m_depo;
    QList<AsiTuru> m_turler;
    int m_bekleyen = -1;
    std::optional<AsiTuru> m_okunan; // the pending row as read; none for a new row
    QList<TakvimSatiri> m_takvim;
    int m_takvimBekleyen = -1;
    std::optional<TakvimSatiri> m_takvimOkunan;
    AsiTakvimiModeli m_takvimModeli;
};

} // namespace pedivo::vaccination
