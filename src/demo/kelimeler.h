#pragma once
// The words the demo practice is written with: names, places, complaints and diagnoses,
// medicines, laboratory tests, the childhood vaccination schedule, cash movement kinds.
// Every text fits the column it goes into.

#include <QList>
#include <QString>
#include <QStringList>

namespace pedivo::demo::kelimeler {

// A telephone number as the screens' mask stores it: "(232) 364 12 05".
QString telefon(int alanKodu, int numara);
// The area code of a province's fixed lines.
int alanKodu(const QString &il);

const QStringList &kizAdlari();
const QStringList &erkekAdlari();
const QStringList &kizIkinciAdlari();
const QStringList &erkekIkinciAdlari();
const QStringList &soyadlari();
const QStringList &anneAdlari();
const QStringList &babaAdlari();
const QStringList &meslekler();
const QStringList &dogumYerleri();
const QStringList &sokaklar();
const QStringList &mahalleler();
const QStringList &alerjiler();
const QStringList &soygecmisler();
const QStringList &ozgecmisler();
const QStringList &gunlukNotlar();

struct Ilce {
    QString ad;
    QString il;
    int postaKodu;
    double agirlik;
};
const QList<Ilce> &ilceler();

struct KanGrubu {
    QString ad;
    double agirlik;
};
const QList<KanGrubu> &kanGruplari();

struct SosyalGuvenlik {
    QString ad;
    double agirlik;
};
const QList<SosyalGuvenlik> &sosyalGuvenlikKurumlari();

// A medicine and its dose text by age: under 2 years, 2–7 years, older.
struct Ilac {
    QString ad;
    QString dozBebek;
    QString dozCocuk;
    QString dozBuyuk;
    int sure = 0; // days
};
const QList<Ilac> &ilaclar();

// A laboratory test type and how its results look.
struct Tetkik {
    QString ad;
    QString alt;
    QString ust;
    QString aciklama;
    double ortalama = 0; // numeric results: mean and spread
    double sapma = 0;
    int ondalik = 0;
    QStringList sonuclar; // text results instead of numbers
};
const QList<Tetkik> &tetkikler();

// An illness a child is brought in with: who gets it, when, and how the visit is written up.
struct Hastalik {
    QString tani;
    int yasAlt = 0; // months
    int yasUst = 0;
    double agirlik = 1;
    double kis = 1;      // factor in December–March
    double ilkbahar = 1; // factor in April–June
    QStringList sikayetler;
    QStringList bulgular;
    QString tedavi;
    QString hikaye; // "%1 gündür %2"-style history; %1 days, %2 the complaints
    QList<int> ilaclar;
    QList<int> tetkikler;
    double tetkikOlasiligi = 0;
};
const QList<Hastalik> &hastaliklar();

const QStringList &beslenme(int ayYas);

// The vaccine types and when each dose is due. `hucre` is the card cell: 0–2 doz1–doz3,
// 3–4 rapel1–rapel2.
struct AsiTuru {
    QString ad;
    int aralik = 0;
    int adet = 0;
    QString aciklama;
    bool ozel = false; // bought by the family; not every child gets it
    QString yol;       // how it is given; empty: into the thigh muscle, the arm after 18 months
};
const QList<AsiTuru> &asiTurleri();
struct AsiDozu {
    int tur = 0;
    int hucre = 0;
    int ay = 0;
};
const QList<AsiDozu> &asiTakvimi();

// The ages (months) of the well-child visits; the vaccines are given at them.
const QList<int> &saglamCocukAylari();

// Cash movement kinds (kasaneden), the payment methods (OdemeSekli.ods).
const QStringList &kasaNedenleri();
const QStringList &odemeSekilleri();

// Regular expenses of the practice: kind, description, amount at this year's prices, and the
// day of the month.
struct Gider {
    QString neden;
    QString aciklama;
    double tutar = 0;
    int gun = 1;
    bool kisin = false; // higher in winter (heating)
    bool sabit = false; // set for the year (rent, salaries), not a bill that varies
};
const QList<Gider> &aylikGiderler();
struct AraGider {
    QString neden;
    QString aciklama;
    double tutar = 0;
    double aylikOlasilik = 0;
};
const QList<AraGider> &araGiderler();

} // namespace pedivo::demo::kelimeler
