#pragma once
// The login memory in Ayar.ini, section [kullan]: the last user name and the two check boxes.
// The password itself never goes into the file; a remembered password lives in the desktop's
// keychain (SifreKasasi).

#include <QString>

namespace pedivo::app {

struct GirisHafizasi {
    QString kullaniciAdi;          // kullan_Text
    bool sifreGizlenmesin = false; // CheckBox1_Checked
    bool sifreyiHatirla = false;   // CheckBox2_Checked

    // A missing file or key reads as empty, both boxes cleared.
    static GirisHafizasi oku(const QString &ayarDosyasi);
    // Writes the three keys, and removes a password an older version may have left there.
    bool yaz(const QString &ayarDosyasi) const;
};

} // namespace pedivo::app
