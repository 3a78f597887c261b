#pragma once
// The rules of the test type catalogue "Tetkik Türü Kartları" without the window: the list of
// types (a read-only table model, retired types in grey), the fields of the current type
// locked except while a type is being added ("Yeni") or corrected ("Düzelt": the values and
// the description, never the name, which stored results refer to), storing with its question,
// discarding, deleting with two questions (refused while results name the type), retiring a
// type from new entries and taking it back, the age and sex bands of the current type, and
// the print "TETKİK TÜRLERİ RAPORU".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/satirlistesimodeli.h"
#include "lab/tetkikdeposu.h"

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::lab {

// A band as typed into the catalogue's band fields.
struct AralikGirdisi {
    Cinsiyet cinsiyet = Cinsiyet::Herhangi;
    QString yasAlt; // months
    QString yasUst; // months; empty: no upper age
    QString alt;
    QString ust;
    QString birim;
};

class TetkikTuruIslemi : public exam::SatirListesiModeli<TetkikTuru> {
    Q_OBJECT
public:
    enum Sutun { Ad, NormalAlt, NormalUst, Aciklama, SutunSayisi };
    enum class Durum { Gezinme, Ekleme, Duzeltme };

    TetkikTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                     QObject *parent = nullptr);

    // The catalogue read again; the current type stays where it can.
    void oku();
    Durum durum() const { return m_durum; }
    bool kilitli() const { return m_durum == Durum::Gezinme; }
    // The name is open only while a type is being added.
    bool adKilitli() const { return m_durum != Durum::Ekleme; }
    const QList<TetkikTuru> &turler() const { return satirlar(); }
    int secili() const { return m_secili; }
    void sec(int satir);
    // What the four fields show: the current type, or the one being added.
    const TetkikTuru &alanlar() const { return m_alanlar; }

    void yeni();                            // "Yeni" (F3)
    void duzelt();                          // "Düzelt"
    bool kaydet(const TetkikTuru &girilen); // "Kaydet" (F2): false when refused or failed
    void vazgec();                          // "Vazgeç" (F6), "Kapat" (F10)
    void sil();                             // "Sil" (F5)
    // "Kullanımdan Kaldır" (after a question) / "Kullanıma Al" for the current type.
    void kullanimDurumunuDegistir();

    // The bands of the current type by age.
    const QList<TetkikAraligi> &araliklar() const { return m_araliklar; }
    // Stores the band fields as a new band (aid -1) or over the band `aid`.
    bool aralikKaydet(int aid, const AralikGirdisi &g);
    void aralikSil(int aid);
    static AralikGirdisi girdi(const TetkikAraligi &a);

    common::RaporTanimi rapor(const common::Kullanici &kullanici) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    // The fields, their lock or the current type changed.
    void alanlarDegisti();
    void araliklarDegisti();

private:
    void araliklariOku();
    void kilitle();

    common::Mesajlar &m_mesajlar;
    TetkikDeposu m_depo;
    QList<TetkikAraligi> m_araliklar;
    int m_secili = -1;
    Durum m_durum = Durum::Gezinme;
    TetkikTuru m_alanlar;
};

} // namespace pedivo::lab
