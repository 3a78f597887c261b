#pragma once
// Dates and ages: the age of a child at an examination, the checks of the typed date and
// time boxes, and the fixed date texts of the program (never the locale's short date).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace pedivo::common {

// The age between a birth date B and an examination date E, from their day, month and year
// numbers only:
//   gun   = day(E) − day(B); when negative the days of the month before E's month are
//           added (December's 31 for January) and one month is borrowed;
//   aylar = (month(E) − month(B)) + 12 × (year(E) − year(B)), before the borrow;
//   yil, ay: the years and months of the years-months-days text; a birthday month that has
//           not yet been passed counts as twelve months ("2,12,5", not "3,0,5").
// A birth day later than the length of the month before E's month counts as that month's
// last day, so a child born on 31 January is 1 month 1 day old on 1 March.
struct Yas {
    bool bilinir = false; // false without a birth or examination date: the age is unknown
    int aylar = 0;
    int borc = 0;
    int gun = 0;
    int yil = 0;
    int ay = 0;

    // Whole months plus days / 100, as stored in `muayene.yas` (14 months 5 days: 14.05).
    double yasAyGun() const { return aylar - borc + gun / 100.0; }
    // "2,12,5"; empty when the age is unknown.
    QString yilAyGunMetni() const;
    // "14 Ay 5 Gün" (months after the borrow); empty when the age is unknown.
    QString ayGunMetni() const;
};

Yas yasHesapla(QDate dogum, QDate muayene);

// Result of checking a typed date or time box.
struct KutuDenetimi {
    enum class Durum {
        Bos,      // nothing typed: no message, the box is left alone
        Gecerli,  // the box gets `duzeltilmisMetin`
        Gecersiz, // show `mesaj`, empty the box, abandon the action in progress
    };
    Durum durum = Durum::Bos;
    QString duzeltilmisMetin;
    QString mesaj;
};

// Checks a date box. `metin` is the box's text by position — day at 1–2, month at 4–5,
// year at 7–10 — as an input-masked line edit shows it (displayText(), unfilled places
// being the mask's blank: "5_.3_.24__"). A short day or month gets a leading zero, a year of
// 1, 2 or 3 digits becomes 200x, 20xx or 1xxx; a day outside 1–31, a month outside 1–12 or
// a year outside 1905–2999 is refused with '"gg.aa.yyyy" tarih girişiniz uygun değil!'.
// A day the month does not have (31.02.2019) passes here; metindenTarih refuses it. A text
// whose digits and commas form no number (a pasted "1,2,3") is refused with sayiDegilMesaji.
KutuDenetimi tarihKutusunuDenetle(const QString &metin);

// Checks a time box (hour at 1–2, minutes at 4–5). "00:00" and an empty box are empty;
// an hour outside 1–23 (so 00:01–00:59 too) or minutes above 59 are refused with
// '"ss:dd" saat girişiniz uygun değil!'.
KutuDenetimi saatKutusunuDenetle(const QString &metin);

// '"05.13.2019" tarih girişiniz uygun değil!' and '"25:00" saat girişiniz uygun değil!': the
// messages for a date or a time the user typed that cannot be taken.
QString tarihUygunDegilMesaji(const QString &metin);
QString saatUygunDegilMesaji(const QString &metin);

// The date of a "gg.aa.yyyy" text (positions 1–2, 4–5, 7–10); a null QDate when these do
// not form a real calendar date.
QDate metindenTarih(const QString &metin);
inline bool tarihGecerli(const QString &metin)
{
    return metindenTarih(metin).isValid();
}

// Fixed texts: "07.03.2019", "07.03.2019-14:05", "14:05"; empty for a null value.
QString tarihMetni(QDate tarih);
QString tarihSaatMetni(const QDateTime &an);
QString saatMetni(QTime saat);

// Year, month and day without leading zeros ("2019-3-7"), as date literals are written.
QString yalinTarihMetni(QDate tarih);

} // namespace pedivo::common
