#pragma once
// Money: the two display forms with Turkish separators, reading a typed amount, and the key
// rule of the money entry boxes.

#include <QChar>
#include <QString>

#include <optional>

namespace pedivo::common {

// Exact amounts, sums and reading a box's amount with its checks: common/tutar.h (Tutar).

// "#,##0.00": totals (1234567.5 → "1.234.567,50", 0 → "0,00", -1234.5 → "-1.234,50").
QString paraMetni(double tutar);

// "#,###.00": entry boxes after leaving them and amount columns; no zero before the comma
// (0 → ",00", 0.5 → ",50", 1234 → "1.234,00").
QString paraKutusuMetni(double tutar);

// Reads a typed amount the way every number is read (sayiyaCevir): thousands points vanish,
// the comma is the decimal separator, an empty box is 0. Empty (resp. `tamam` false and 0)
// when the text does not form a number, e.g. two commas pasted into a box.
std::optional<double> paraOkuDene(const QString &metin);
double paraOku(const QString &metin, bool *tamam = nullptr);

// Keys of the money box rule besides the characters themselves.
inline constexpr QChar kGeriSilTusu{u'\b'};
inline constexpr QChar kEnterTusu{u'\r'};

// What happens to one key pressed in a money box.
struct ParaTusKarari {
    bool yut = false;            // the key is swallowed; otherwise it takes effect as typed
    bool sonrakiKontrol = false; // the focus moves to the next control (Enter)
    // When set, the box first gets this text with the caret at `yeniImlec`; then the key
    // takes effect there.
    std::optional<QString> yeniMetin;
    int yeniImlec = 0;
};

// The key rule of the money boxes, applied before the key reaches the box. `metin` is the
// box's text, `imlec` the caret position (characters left of it), `tus` the character typed,
// kGeriSilTusu or kEnterTusu.
//  - Enter is swallowed and moves the focus on.
//  - Only digits, "," and Backspace are accepted; into an empty box they go as typed.
//  - Once there is a comma, a second comma is swallowed, and with two decimals typed only
//    Backspace is accepted.
//  - Before a comma, the thousands points are regrouped for the text as it will be after the
//    key, keeping the caret's distance from the end: 123 and "4" give 1.234; 1.234.567 and
//    Backspace give 123.456.
ParaTusKarari odemeEditKeyPress(const QString &metin, int imlec, QChar tus);

} // namespace pedivo::common
