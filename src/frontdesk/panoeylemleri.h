#pragma once
// The actions of the board's three lists, which move a visit through its states: an
// appointment is loaded into the quick-entry panel, deleted, examined or closed by hand; a
// waiting entry is loaded, deleted, examined or closed by hand; a made examination is looked
// at in the examination screen. Every state change is written only while the row still holds
// the state the board showed, and is announced after its commit.

#include "frontdesk/hizligiris.h"
#include "frontdesk/panodeposu.h"

#include <QObject>

namespace pedivo::frontdesk {

class PanoEylemleri : public QObject {
    Q_OBJECT
public:
    PanoEylemleri(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                  data::Bildirici &bildirici, HizliGiris &hizliGiris, QObject *parent = nullptr);

    void setPencereler(const OnBuroPencereleri &p) { m_pencereler = p; }
    bool muayeneEkraniVar() const { return bool(m_pencereler.muayeneEkrani); }

    // Each returns true when it wrote a row (the board is then refreshed). A null row is an
    // empty list or no row chosen.

    // "Randevuya Geldi", "Randevuyu Değiştir": the appointment and its patient into the
    // panel, the panel then changing that appointment.
    bool randevuyuPaneleAl(const PanoKaydi &randevu, HizliGirisPaneli &p);
    // "Bilgileri Değiştir": the same with a waiting entry.
    bool bekleyeniPaneleAl(const PanoKaydi &bekleyen, HizliGirisPaneli &p);
    // "Randevuyu Sil": two questions; only Yes and then No or Cancel deletes.
    bool randevuyuSil(const PanoKaydi *randevu, HizliGirisPaneli &p);
    // "Beklemeyi Sil".
    bool beklemeyiSil(const PanoKaydi *bekleyen);
    // "Muayene Yap" of the appointment list: the appointment is held while its examination
    // is made, and the examination screen starts one for the patient.
    bool randevudanMuayene(const PanoKaydi *randevu);
    // "Muayene Yap" of the waiting list: the entry goes under examination (drawn bold red)
    // and the examination screen starts one for the patient.
    bool bekleyendenMuayene(const PanoKaydi *bekleyen);
    // "Randevu Gerçekleşti", "Muayene Gerçekleşti": closed by hand.
    bool randevuGerceklesti(const PanoKaydi *randevu);
    bool muayeneGerceklesti(const PanoKaydi *bekleyen);
    // "Muayene İşlemine Bak".
    bool muayeneyeBak(const YapilanMuayeneSatiri *muayene);

    // The appointment held for an examination started from it; a key in the appointment list
    // lets it go.
    bool randevuTutuluyor() const { return m_tutulan.has_value(); }
    void randevuyuBirak();

    static QString secimYokMesaji();
    static QString muayeneEkraniYokMesaji();

private:
    bool paneleAl(const PanoKaydi &k, HizliGirisPaneli &p, bool randevu);
    bool durumYaz(const QString &tablo, const PanoKaydi &k, int durum);
    bool sil(const QString &tablo, int rid);
    bool hastayiKonumla(const QString &hastaKodu);
    void degisiklikGeldi(int tur);

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    HizliGiris &m_hizliGiris;
    OnBuroPencereleri m_pencereler;
    std::optional<int> m_tutulan; // rid of the held appointment
};

} // namespace pedivo::frontdesk
