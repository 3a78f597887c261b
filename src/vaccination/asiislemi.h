#pragma once
// The rules of the vaccination window "Aşı Takip Kartları" without the window. The window
// works on the patient it was opened for: the card, the log list, the schedule's verdicts and
// the age captions all belong to that patient and change together only when the window is
// opened for another one; a row stored here always carries that patient's number.
//
// - "Kartlı Takip": the card rows (one per vaccine type) with their dose and booster cells,
//   edited in place and stored when the grid leaves the row; "Aşı Türü Ekle", "Tüm Aşı
//   Türlerini Ekle", "Aşı Sil" after two answers; each cell coloured by the schedule.
// - "Standart Takip": the log list; the entry ("Aşı Ekle", "Değiştir") stored by "Kaydet"
//   after its question, with a vaccine and a date that is neither in the future nor before
//   the birth; the description and note carried over to the next entry; "Aşı Sil".
// - The five log prints and the card print.

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/satirlistesimodeli.h"
#include "vaccination/asideposu.h"
#include "vaccination/asitakvimi.h"

#include <functional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::vaccination {

struct AsiHastasi {
    QString hastaKodu;
    QString adi;
    QString adi2;
    QString soyadi;
    QString cinsiyeti;
    QDate dogum;

    bool bos() const { return hastaKodu.isEmpty(); }
    QString tamAdi() const; // "Ali Can Veli"
};

class AsiIslemi;

// "Yapılan Aşılar" of the card tab: "Aşı Adı" (read-only), "Doz 1" … "Rapel 2" (editable).
class AsiKartiModeli : public exam::SatirListesiModeli<KartSatiri> {
    Q_OBJECT
public:
    enum Sutun { Ad, Doz1, Doz2, Doz3, Rapel1, Rapel2, SutunSayisi };
    explicit AsiKartiModeli(AsiIslemi &islem);
    static int hucre(int sutun); // KartSatiri::Hucre of a column, -1 for "Aşı Adı"

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    friend class AsiIslemi;
    AsiIslemi &m_islem;
};

// "Yapılan Aşılar" of the log tab: "Aşı Adı", "Tarih", "Açıklama", "Not" (read-only).
class AsiListesiModeli : public exam::SatirListesiModeli<AsiKaydi> {
    Q_OBJECT
public:
    enum Sutun { Ad, Tarih, Aciklama, Not, SutunSayisi };
    AsiListesiModeli();
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    friend class AsiIslemi;
};

// The schedule's verdict on each scheduled dose of the child: "Aşı", "Doz", "Zamanı",
// "Durum", "Yapıldığı Tarih" and the remark written in its card cell ("Kart Notu"), coloured
// by the verdict.
class DozDurumuModeli : public exam::SatirListesiModeli<DozSonucu> {
    Q_OBJECT
public:
    enum Sutun { Asi, Doz, Vade, Durum, Yapildigi, KartNotu, SutunSayisi };
    DozDurumuModeli();
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    friend class AsiIslemi;
};

class AsiIslemi : public QObject {
    Q_OBJECT
public:
    enum class Yazdirma { TumAsilar, SeciliAsi, SeciliTekAsi, GirisYapilanAsi, TumAsilar2 };

    AsiIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
              QObject *parent = nullptr);

    AsiDeposu &depo() { return m_depo; }

    // The patient of the register with this number, or an empty one.
    static AsiHastasi hastaOku(const QSqlDatabase &db, const QString &hastaKodu);

    // Opens on a patient, the age captions computed at `tarih` (the opener's date). A pending
    // change of the patient shown before is settled first ("İşlenen bilgiler kayıt
    // edilsinmi?"). False when the patient is not in the register.
    bool ac(const QString &hastaKodu, QDate tarih);
    const AsiHastasi &hasta() const { return m_hasta; }
    QDate yasTarihi() const { return m_tarih; }
    // "14 Ay 5 Gün" at the opener's date; empty without a birth date or before the birth.
    QString yasMetni() const;
    // "Bugün": the day the schedule is judged on (today each time the window is shown).
    QDate bugun() const { return m_bugun; }
    void setBugun(QDate gun);

    // Everything read again for the same patient (a change notice, "Güncelle").
    void oku();
    void turleriOku();
    void takvimiOku();
    const QList<AsiTuru> &turler() const { return m_turler; }
    QStringList turAdlari() const;
    const AsiTakvimi &takvim() const { return m_takvim; }

    // ---- the card
    AsiKartiModeli *kartModeli() { return &m_kartModeli; }
    DozDurumuModeli *dozModeli() { return &m_dozModeli; }
    const QList<KartSatiri> &kart() const { return m_kartModeli.satirlar(); }
    const QList<DozSonucu> &dozlar() const { return m_dozModeli.satirlar(); }
    // The verdict on a card cell (its dose), when the schedule has one.
    const DozSonucu *dozu(int kartSatiri, int hucre) const;
    QString gecikenOzeti() const { return AsiTakvimi::gecikenOzeti(dozlar()); }

    void turuKartaEkle(int turSirasi); // "Aşı Türü Ekle"
    void tumTurleriEkle();             // "Tüm Aşı Türlerini Ekle"
    void kartSatiriniSil(int satir);   // "Aşı Sil"
    bool setKartHucresi(int satir, int hucre, const QString &metin);
    bool setKartMetinleri(int satir, const QString &aciklama, const QString &notu);
    bool kartBekliyor() const { return m_kartBekleyen >= 0; }
    // The grid leaves the row: the pending row is stored. False when it could not be.
    bool kartSatirindanCikildi();

    // ---- the log
    AsiListesiModeli *listeModeli() { return &m_listeModeli; }
    const QList<AsiKaydi> &liste() const { return m_listeModeli.satirlar(); }
    void listeyiOku(); // "Güncelle"

    // The entry fields: the row being added or changed, if any.
    bool girisAcik() const { return m_giris.has_value(); }
    bool girisYeni() const { return m_giris && m_giris->asid < 0; }
    const AsiKaydi &giris() const;
    void setGiris(const AsiKaydi &k); // what the entry fields hold now
    bool girisDegisti() const;
    bool ayniAciklama() const { return m_ayniAciklama; }
    void setAyniAciklama(bool b) { m_ayniAciklama = b; }

    void yeniKayit();               // "Aşı Ekle", and the examination screen's opening
    bool kaydet();                  // "Kaydet" (F6)
    void vazgec();                  // "Vazgeç" (F8)
    void degistir(int listeSatiri); // "Değiştir"
    void kayitSil(int listeSatiri); // "Aşı Sil" of the list bar

    // Closing or opening another patient: pending rows are offered for storing. False when
    // a row should be stored but could not be (the window stays).
    bool bekleyenleriSonuclandir();

    // ---- prints
    common::RaporTanimi kartRaporu(const common::Kullanici &k) const;
    // Nothing (no print) on an empty list or without a row to print.
    std::optional<common::RaporTanimi> kayitRaporu(Yazdirma secenek, int listeSatiri,
                                                   const common::Kullanici &k) const;

    // The verdicts of one patient on a day, for the examination screen's header.
    static QString gecikenOzeti(const QSqlDatabase &db, const QString &hastaKodu, QDate dogum,
                                QDate gun);

signals:
    void hastaDegisti();
    void girisDegistirildi(); // the entry fields are to show giris()
    void turlerDegisti();

private:
    void kartiOku();
    // The pending card row: another one is stored first; `degistir` changes the row.
    bool kartSatiriniDegistir(int satir, const std::function<void(KartSatiri &)> &degistir);
    void dozlariHesapla();
    common::RaporTanimi baslikli(const QString &baslik, const common::Kullanici &k) const;
    bool tarihDenetle(const AsiKaydi &k);

    common::Mesajlar &m_mesajlar;
    AsiDeposu m_depo;
    AsiHastasi m_hasta;
    QDate m_tarih;
    QDate m_bugun = QDate::currentDate();
    QList<AsiTuru> m_turler;
    AsiTakvimi m_takvim;
    int m_kartBekleyen = -1;
    KartSatiri m_kartOkunan;
    std::optional<AsiKaydi> m_giris;
    AsiKaydi m_girisIlk;    // the entry as it was begun
    AsiKaydi m_girisOkunan; // the stored row being changed, as read
    bool m_ayniAciklama = true;
    QString m_sonAciklama, m_sonNot;

    AsiKartiModeli m_kartModeli;
    AsiListesiModeli m_listeModeli;
    DozDurumuModeli m_dozModeli;
};

} // namespace pedivo::vaccination
