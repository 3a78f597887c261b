#pragma once
// Qt's own dialogs (file, print, colour) speak Turkish whatever the machine's locale is.

namespace pedivo::common {

// Installs Qt's Turkish translations of its standard dialogs into the running application.
// Returns false when the translation files are not installed (the dialogs then stay English).
bool qtCevirileriniYukle();

} // namespace pedivo::common
