#pragma once
// The one place that creates the connections, the stores, the change notifier and the
// windows, and wires them together. Windows are created once, hidden, in a fixed order, and
// live until the program ends; the login window is the main window.

#include "app/sifrekasasi.h"

#include <QString>
#include <memory>

namespace pedivo::accounts {
class TkasaF;
}

namespace pedivo::cash {
class KasaBolumu;
}

namespace pedivo::reports {
class TraporF;
class TraporGunF;
} // namespace pedivo::reports

namespace pedivo::appointments {
class TrandevuF;
}

namespace pedivo::common {
class Mesajlar;
class Oturum;
class QtMesajlar;
class ThazirlaF;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::data {
class Baglantilar;
class Bildirici;
class CanliYayin;
class KullaniciDeposu;
class PratikKilidi;
class SicilImleci;
} // namespace pedivo::data

namespace pedivo::frontdesk {
class Guncelleme;
class Tanamenuf;
class TguncellemeF;
} // namespace pedivo::frontdesk

namespace pedivo::exam {
class TfrmMain;
}

namespace pedivo::prescriptions {
class TreceteF;
}

namespace pedivo::lab {
class TTetkikF;
class TtetkikgirisF;
} // namespace pedivo::lab

namespace pedivo::vaccination {
class TasilarF;
class TasiCagriF;
} // namespace pedivo::vaccination

namespace pedivo::growth {
class TChartF;
}

namespace pedivo::patients {
class Tozluk;
class Tsicrapor;
} // namespace pedivo::patients

namespace pedivo::app {

class GirisDenetimi;
class YedekIslemleri;
class TPasswordDlg;
class TsifrelerF;
class TveritabaniAyarlariF;

// The program's windows, in the order they are created.
struct Pencereler {
    std::unique_ptr<TPasswordDlg> giris;
    std::unique_ptr<frontdesk::Tanamenuf> anamenu;
    std::unique_ptr<exam::TfrmMain> muayene;
    std::unique_ptr<prescriptions::TreceteF> recete;
    std::unique_ptr<lab::TtetkikgirisF> tetkikGiris;
    std::unique_ptr<lab::TTetkikF> tetkik;
    std::unique_ptr<vaccination::TasilarF> asilar;
    std::unique_ptr<vaccination::TasiCagriF> asiCagri;
    std::unique_ptr<patients::Tsicrapor> sicrapor;
    std::unique_ptr<patients::Tozluk> ozluk;
    std::unique_ptr<growth::TChartF> chart;
    std::unique_ptr<accounts::TkasaF> kasa;
    std::unique_ptr<reports::TraporF> rapor;
    std::unique_ptr<TsifrelerF> sifreler;
    std::unique_ptr<common::ThazirlaF> hazirla;
    std::unique_ptr<common::TyardimF> yardim;
    std::unique_ptr<frontdesk::TguncellemeF> guncelleme;
    std::unique_ptr<appointments::TrandevuF> randevu;
    std::unique_ptr<reports::TraporGunF> raporGun;
    // The cash book with its entry, reasons, payment methods, documents and reports.
    std::unique_ptr<cash::KasaBolumu> kasaDefteri;
    // "Veritabanı Ayarları", behind the master password.
    std::unique_ptr<TveritabaniAyarlariF> veritabaniAyarlari;
};

class Baslangic {
public:
    // `kasa` and `mesajlar` replace the desktop keychain and the message boxes (tests);
    // null: the desktop's own.
    explicit Baslangic(QString klasorSecenegi, std::unique_ptr<SifreKasasi> kasa = nullptr,
                       common::Mesajlar *mesajlar = nullptr);
    ~Baslangic();

    // Resolves and, where parts are missing, completes the practice folder, makes it current,
    // opens the connections, runs the first start of a practice without users, creates the
    // windows and shows the login window. On failure the user is told why in Turkish and
    // false comes back.
    bool basla();

    Pencereler &pencereler() { return m_pencereler; }
    common::Oturum &oturum() { return *m_oturum; }
    data::Baglantilar &baglantilar() { return *m_baglantilar; }
    data::KullaniciDeposu &kullanicilar() { return *m_kullanicilar; }
    GirisDenetimi &girisDenetimi() { return *m_giris; }
    YedekIslemleri &yedek() { return *m_yedek; }
    const QString &klasor() const { return m_klasor; }

    // After a successful login: the wait window, the board prepared and shown, the login
    // window hidden.
    void girisSonrasi();
    // The closing sequence of the login window: connections closed in order, then the
    // automatic backup.
    void kapanis();

private:
    bool ilkKurulum();
    void pencereleriOlustur();
    void onBuroyuBagla();
    void asilariBagla();
    void hesaplariBagla();
    void kasayiBagla();
    void randevuVeRaporlariBagla();

    QString m_klasorSecenegi;
    QString m_klasor;
    std::unique_ptr<SifreKasasi> m_kasa;
    std::unique_ptr<common::QtMesajlar> m_qtMesajlar;
    common::Mesajlar *m_mesajlar = nullptr;
    // This run's hold on the practice folder; released last.
    std::shared_ptr<data::PratikKilidi> m_kilit;
    std::unique_ptr<data::Baglantilar> m_baglantilar;
    std::unique_ptr<data::Bildirici> m_bildirici;
    // Carries the other workstations' changes into m_bildirici (and ours to them).
    std::unique_ptr<data::CanliYayin> m_canli;
    std::unique_ptr<common::Oturum> m_oturum;
    std::unique_ptr<data::SicilImleci> m_sicil;
    std::unique_ptr<data::KullaniciDeposu> m_kullanicilar;
    std::unique_ptr<GirisDenetimi> m_giris;
    std::unique_ptr<YedekIslemleri> m_yedek;
    std::unique_ptr<frontdesk::Guncelleme> m_guncelleme;
    Pencereler m_pencereler;
    // The user the first start of the practice created, for the login window to open on.
    QString m_ilkKullanici;
};

} // namespace pedivo::app
