#pragma once
// Text helpers of the whole program: Turkish letter case, reading numbers out of free text,
// the "general number" form, the next protocol number and the capital-initials typing rule.

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace pedivo::common {

// Turkish upper- and lower-casing of a whole text. Blanks at both ends are trimmed first.
// "i" ↔ "İ", "ı" ↔ "I", ç ğ ö ş ü ↔ Ç Ğ Ö Ş Ü, the other ASCII letters as usual;
// every other character (â, é, digits, signs) stays as it is.
QString trBuyuk(const QString &metin);
QString trKucuk(const QString &metin);

// The Turkish capital of one letter as the typing rules use it ("i" gives "İ", "ı" gives
// "I"); any character without such a capital comes back unchanged.
QChar trBuyukHarf(QChar harf);

// Reads a number out of free text: a "+" or "-" survives only as the very first character,
// every digit and every decimal comma survive in their order, everything else is dropped
// ("P-15" reads 15, "A12B3" 123, "1.234,50" 1234.5, a date box "05.03.2024" 5032024, a
// telephone box its digits). Nothing kept reads 0. When the kept characters do not form a
// number ("1,2,3", a lone sign, a lone comma) the result is empty.
std::optional<double> sayiyaCevirDene(const QString &metin);

// The same with 0 for a text that does not form a number; `tamam` (when given) says
// whether the text formed one.
double sayiyaCevir(const QString &metin, bool *tamam = nullptr);

// The message shown when a text does not form a number.
QString sayiDegilMesaji(const QString &metin);

// A number as a "general number": no thousands separator, no trailing zeros, decimal comma,
// 15 significant digits (41 → "41", 123.5 → "123,5"); beyond those digits it switches to
// the exponent form "1,5E20".
QString genelSayi(double sayi);

// The protocol number that follows `sonKod`, the number of the last patient: its numeric
// part (read as sayiyaCevir reads) plus one, as a general number. "" → "1", "41" → "42",
// "00099" → "100", "P-15" → "16", "A12B3" → "124". Empty when `sonKod` does not form a
// number; the caller then shows sayiDegilMesaji(sonKod) and begins no new record.
std::optional<QString> sonrakiProtokolNo(const QString &sonKod);

// The capital-initials rule of name and text boxes: a letter typed at the start of the text
// or right after a blank becomes its Turkish capital; any other character, and a letter
// typed elsewhere in a word, stays as typed. `solundakiMetin` is the text left of the caret
// (only its last character matters).
QChar ilkHarfBuyut(QChar yazilan, const QString &solundakiMetin);

// The text with every letter folded under the Turkish case rules ("I" → "ı", "İ" → "i"),
// untrimmed: for comparing names without regard to case.
QString trKatla(const QString &metin);

// Every spelling of the first `n` letters of `onek` that folds to the same text
// ("ış" → ış, ıŞ, Iş, IŞ): lets an engine narrow rows by an exact prefix before our own
// folding decides.
QStringList trOnekYazilislari(const QString &onek, int n);

} // namespace pedivo::common
