#pragma once
// The vaccine-type panel "Aşı Türleri" without the window: the types edited in place ("Aşı
// Adı", "Aşı Aralığı", "Aşı Adedi", "Açıklama"), "Aşı Tür Ekle" appending a row, storing it
// ("Aşı Tür Sakla" or leaving the row) after "İşlenen bilgiler kayıt edilsinmi?", "Aşı Türü
// Sil" after two answers, "Güncelle", and the print "AŞI TÜRLERİ RAPORU". Beside it the
// practice's schedule, one row per scheduled dose, edited the same way.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "vaccination/asideposu.h"
#include "vaccination/katalogmodeli.h"

namespace pedivo::vaccination {

class AsiTuruIslemi;

// The practice's schedule, one row per scheduled dose; "Yaş" follows "Zamanı (gün)".
class AsiTakvimiModeli : public KatalogModeli<TakvimSatiri, &TakvimSatiri::atid> {
    Q_OBJECT
public:
    enum Sutun { Asi, Doz, Vade, Yas, EnErken, Aralik, SutunSayisi };
    explicit AsiTakvimiModeli(AsiTuruIslemi &islem);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void oku() override;

private:
    data::depo::YazmaSonucu depoyaYaz(const TakvimSatiri &yeni,
                                      const std::optional<TakvimSatiri> &okunan) override;
    void depodanSil(int atid) override;
    QString silmeSorusu(const TakvimSatiri &t) const override;
    void yazildi() override;

    friend class AsiTuruIslemi;
    AsiTuruIslemi &m_islem;
};

class AsiTuruIslemi : public KatalogModeli<AsiTuru, &AsiTuru::asit> {
    Q_OBJECT
public:
    enum Sutun { Ad, Aralik, Adet, Aciklama, SutunSayisi };

    AsiTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                  QObject *parent = nullptr);

    // "Güncelle": types and schedule read again (a pending row is dropped).
    void oku() override;
    const QList<AsiTuru> &turler() const { return satirlar(); }

    void ekle(); // "Aşı Tür Ekle": a new row at the end
    // "Aşı Tür Sakla" and leaving the row are sakla(); "Aşı Türü Sil" is sil(satir).
    bool satirdanCikildi() { return sakla(); }

    // The schedule.
    AsiTakvimiModeli *takvimModeli() { return &m_takvimModeli; }
    const QList<TakvimSatiri> &takvim() const { return m_takvimModeli.satirlar(); }
    void takvimSatiriEkle(const QString &asiadi); // a new dose of that vaccine
    bool takvimSakla() { return m_takvimModeli.sakla(); }
    void takvimSil(int satir) { m_takvimModeli.sil(satir); }
    // Adds a type for every scheduled vaccine that has none; how many.
    int eksikTurleriEkle();

    common::RaporTanimi rapor(const common::Kullanici &kullanici) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Types or schedule stored: the window's lists of names and verdicts follow.
    void degisti();

private:
    bool saklanabilir(const AsiTuru &t) override;
    data::depo::YazmaSonucu depoyaYaz(const AsiTuru &yeni,
                                      const std::optional<AsiTuru> &okunan) override;
    void depodanSil(int asit) override;
    QString silmeSorusu(const AsiTuru &t) const override;
    void yazildi() override { emit degisti(); }

    friend class AsiTakvimiModeli;
    AsiDeposu m_depo;
    AsiTakvimiModeli m_takvimModeli;
};

} // namespace pedivo::vaccination
