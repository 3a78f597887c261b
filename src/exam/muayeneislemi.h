#pragma once
// The rules of the examination screen without the screen: starting a new examination for the
// current patient (Başla), the fields as texts, storing (Kaydet) and discarding (Vazgeç), the
// unsaved-changes questions, fetching a patient (Getir), the age, and the history list with
// its correction and deletion. The window shows `girdi()` and `baslik()`, passes the user's
// typing in, and opens other windows where an operation says so.

#include "exam/muayenedeposu.h"
#include "exam/muayenegecmisi.h"

#include <QObject>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::exam {

class MuayeneIslemi : public QObject {
    Q_OBJECT
public:
    // What the fields show: a row without pending change, a new examination, or an
    // examination being corrected.
    enum class Durum { Gezinme, Ekleme, Duzenleme };
    // Which pending state the unsaved-changes question asks about: a change only (Getir,
    // "Yeni"), or a change or a row being inserted or edited (the other actions).
    enum class Soru { Degisiklik, Bekleyen };
    // Where "Getir" leads.
    enum class GetirSonucu { Yok, Basla, ProtokolListesi, SicilKarti };

    MuayeneIslemi(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                  data::Bildirici &bildirici, QObject *parent = nullptr);

    Durum durum() const { return m_durum; }
    bool degisti() const { return m_degisti; }
    bool bekliyor() const { return m_degisti || m_durum != Durum::Gezinme; }
    // A row stands in the fields (they take typing only then).
    bool satirVar() const { return m_satir.has_value(); }
    const MuayeneGirdisi &girdi() const { return m_girdi; }
    const HastaBasligi &baslik() const { return m_baslik; }
    // The row in the fields with what is typed into them (for the prints); nullopt when the
    // fields show no row.
    std::optional<MuayeneKaydi> alanlardakiKayit() const;
    // bekleyennoEdit: the waiting entry deleted when the examination is stored.
    std::optional<int> bekleyenNo() const { return m_bekleyenNo; }

    // The working date: the date of a new examination and of the age.
    QDateTime calismaTarihi() const { return m_calismaTarihi; }
    void setCalismaTarihi(const QDateTime &an) { m_calismaTarihi = an; }

    // Başla: a new examination for the register's current patient, the header filled, the
    // age computed for the working date, the history read. False when the register has no
    // current patient.
    bool basla();
    // The user typed into a field: a shown row goes into editing.
    void duzenlendi(const MuayeneGirdisi &g);
    // Leaving "Tarih-Saat": while inserting or editing, the age is computed again for the
    // typed date (not for a row opened for correction that nothing was changed in). False
    // (after the message) when the text is not a date and time.
    bool tarihtenCikildi(const MuayeneGirdisi &g);
    // Kaydet: stores the pending examination with the user's name, links its appointment and
    // deletes its waiting entry, all or nothing. Without an unsaved change nothing happens.
    // False when it was refused or failed; the pending examination then stays as typed.
    bool kaydet();
    // Vazgeç: the pending change is dropped, the history read again, and its current row
    // shown in the fields.
    void vazgec();
    // The question "İşlenen bilgiler kayıt edilmeden çıkılsınmı?" when something is pending;
    // Yes drops it (true), No keeps it (false). True without a question when nothing is.
    bool devamEdilsinMi(Soru soru);
    // The hide rule: "İşlenen bilgiler kayıt edilsinmi?"; Yes stores, No drops. False when
    // the examination could not be stored and is still pending.
    bool gizlenirken();

    // Hand-overs after Başla: the appointment this examination answers (with its state as the
    // front desk read it), or the waiting entry it takes off the list.
    void randevuBagla(int rid, std::optional<int> okunanDurum);
    void bekleyenBagla(int rid);

    // Getir: the patient of the protocol number (read by the register's rule; a text that is
    // not a number is refused with its message), else the first whose names begin with the
    // typed ones. With GetirSonucu::Basla the register stands on the patient; the caller runs
    // Başla behind the wait notice. The protocol list's mark is set when it leads there.
    GetirSonucu getir(const QString &kisino, const QString &adi, const QString &soyadi);
    // "Güncelle": the register read again, standing on its first record.
    void guncelle();

    // The history: read again newest first for the register's current patient; sorted by a
    // title click (the session's switch flips: on ascending, off descending).
    MuayeneGecmisi *gecmis() { return &m_gecmis; }
    void gecmisiYenile();
    void basliktanSirala();
    int gecmisSatiri() const { return m_gecmisSatiri; }
    void setGecmisSatiri(int satir) { m_gecmisSatiri = satir; }
    // "Muayene Sayısı: 12".
    QString sayiMetni() const;
    // "Bu Satırı Düzelt" (with the question) and "Düzelt" (a pending examination is stored
    // first): the history's current examination into the fields for correction.
    bool satiriDuzelt(bool soruyla);
    // "Sil", "Bu Satırı Sil": the history's current examination, after two answers.
    void satiriSil();

signals:
    // The fields, the header or the state changed: the window shows them again.
    void alanlarDegisti();
    // The history was read again; its current row is gecmisSatiri().
    void gecmisDegisti();

private:
    void birak();
    void satiriGoster(const std::optional<MuayeneKaydi> &satir);
    void randevuDurumunuOku();
    std::optional<int> adlaBul(const QString &adi, const QString &soyadi) const;
    void yasiYaz(QDate dogum, QDate tarih);

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    MuayeneDeposu m_depo;
    MuayeneGecmisi m_gecmis;
    int m_gecmisSatiri = -1;
    // The patient whose history was last read in its usual order, while no examination has
    // been written since (by this program or, through the notifier, elsewhere).
    std::optional<QString> m_gecmisGuncel;

    QDateTime m_calismaTarihi = QDateTime::currentDateTime();
    Durum m_durum = Durum::Gezinme;
    bool m_degisti = false;
    std::optional<MuayeneKaydi> m_satir; // as read, or the new row as Başla made it
    MuayeneGirdisi m_girdi;
    HastaBasligi m_baslik;
    QVariant m_randevuOkunan; // `muayenekodu` of the row's appointment as read
    std::optional<int> m_bekleyenNo;
    QString m_bekleyenHastaKodu;
};

} // namespace pedivo::exam
