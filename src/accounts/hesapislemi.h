#pragma once
// The rules of the patient accounts window without the window: the examinations of a date
// range (optionally of one protocol number), the selected examination's service charges, its
// patient's account movements with their totals, the extra charge, the payment, deleting a
// charge, and the two prints. The window shows the lists and passes the user's actions in.

#include "accounts/hesapdeposu.h"
#include "common/raportanimi.h"

#include <QObject>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::patients {
class SayfaliModel;
}

namespace pedivo::accounts {

// The header's conditions.
struct HesapKosulu {
    QDate ilk = QDate::currentDate().addDays(-30);
    QDate son = QDate::currentDate();
    QString protokolNo;
    bool protokolFiltresi = false; // "Evet"
    QString doktor;
    bool doktorFiltresi = false; // "Doktor adına göre"
};

class HesapIslemi : public QObject {
    Q_OBJECT
public:
    HesapIslemi(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                data::Bildirici &bildirici, QObject *parent = nullptr);
    ~HesapIslemi() override;

    HesapKosulu &kosul() { return m_kosul; }
    const HesapKosulu &kosul() const { return m_kosul; }

    // The examination list (read lazily; newest first).
    patients::SayfaliModel *muayeneler() const { return m_muayeneler; }
    // "Sorguyu Yenile": the examinations of [İlk Tarih 00:00, Son Tarih + 1 day 00:00), of the
    // protocol number when its "Evet" is ticked; the first one becomes the selected one.
    bool yenile();
    // "12.03.2026 - 11.04.2026 Yapılan Muayene Raporu".
    QString listeBasligi() const;

    // The selected examination (its row in the list; -1 none) with its patient's name.
    void muayeneSec(int satir);
    int seciliSatir() const { return m_seciliSatir; }
    const std::optional<HesapMuayenesi> &secili() const { return m_secili; }
    // "100 Ali Veli": protocol number, first name, surname.
    const QString &hastaAdi() const { return m_hastaAdi; }
    const QList<CariSatiri> &cariSatirlari() const { return m_cari; }
    const QList<HesapSatiri> &hesapSatirlari() const { return m_hareketler; }
    HesapToplami toplam() const { return HesapDeposu::topla(m_hareketler); }
    // "Tekrar Topla": the movements and their totals read again.
    void hesabiYenile();

    // "İşlem Ücreti Ekle" and "Ödeme Ekle" on the selected examination. False (after a
    // message) when refused; the boxes are then kept as typed.
    bool islemUcretiEkle(const QString &tutar, const QString &aciklama,
                         const QString &yapilanIslem);
    // The payment carries the moment it was entered: now when "Ödeme Tarihi" is today, the
    // end of that day for another day (it was entered after that day's lines).
    bool odemeEkle(QDate gun, const QString &tutar, const QString &aciklama);
    // "İade": money given back to the selected examination's patient now, by a payment
    // method, with a reason; the cash book gets the movement out of the till. False (after a
    // message) when refused: no reason, no payment method, an amount not above 0 or above what
    // the patient has paid, no cash book.
    bool iadeEt(const QString &tutar, const QString &odemeSekli, const QString &neden);
    // What the selected examination's patient has paid less what was given back: the most a
    // refund may be.
    Tutar odenen() const;
    // A line's description as the lists and prints show it: a refund with its whole reason.
    static QString aciklamaMetni(const HesapSatiri &h);
    // The cash book refunds are paid out of; without one "İade" is refused.
    void setKasa(cash::KasaDeposu *kasa) { m_kasa = kasa; }
    bool kasaVar() const { return m_kasa != nullptr; }
    // "Bu Satırı Sil": the service line and its account movement, after the two questions.
    bool cariSatiriSil(int satir);
    // "Ayrıntı Göster": the row of the movement's examination in the list; -1 (after a
    // message) when the list does not hold it.
    int ayrintiSatiri(int hareketSatiri);

    // The two prints ("Vexalo Rapor Önizleme - Hesap İşlemleri").
    common::RaporTanimi ucretRaporu() const;
    common::RaporTanimi hesapRaporu() const;

    HesapDeposu &depo() { return m_depo; }

signals:
    void muayenelerDegisti();
    // The selected examination, its service lines or its patient's movements changed.
    void satirlarDegisti();

private:
    void seciliyiOku();
    void degisiklikGeldi(int tur);

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    HesapDeposu m_depo;
    HesapKosulu m_kosul;
    HesapKosulu m_listeKosulu; // of the last reload
    patients::SayfaliModel *m_muayeneler;
    int m_seciliSatir = -1;
    std::optional<HesapMuayenesi> m_secili;
    QString m_hastaAdi;
    QString m_sonHastaKodu; // whose movements are listed
    QList<CariSatiri> m_cari;
    QList<HesapSatiri> m_hareketler;
    cash::KasaDeposu *m_kasa = nullptr;
};

} // namespace pedivo::accounts
