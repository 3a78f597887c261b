#pragma once
// Telephone numbers: stored as typed into the masked boxes or as bare digits, shown and printed
// the way the boxes show them, "(212) 555 01 01".

#include <QString>

namespace pedivo::common {

// The box's mask (Qt's mask syntax), the same in every window.
QString telefonMaskesi();

// The digits of a number, whatever else it holds.
QString telefonRakamlari(const QString &metin);

// The number as the mask shows it: "(212) 555 01 01". A leading trunk 0 of an eleven-digit
// number is dropped; a number of another length keeps its digits in the mask's groups as far as
// they go and the rest after them. Empty for a text without digits.
QString telefonMetni(const QString &metin);

} // namespace pedivo::common
