#include "app/ui/baslangic.h"

#include "accounts/ui/tkasaf.h"
#include "app/girisdenetimi.h"
#include "app/sifrekasasi.h"
#include "app/ui/tilkkurulumf.h"
#include "app/ui/tpassworddlg.h"
#include "app/ui/tsifrelerf.h"
#include "app/ui/tveritabaniayarlarif.h"
#include "app/yedekislemleri.h"
#include "appointments/onburodevri.h"
#include "appointments/ui/trandevuf.h"
#include "cash/ui/kasabolumu.h"
#include "cash/ui/tkasabf.h"
#include "cash/ui/tkasarf.h"
#include "cash/ui/tnakitnedenf.h"
#include "cash/ui/todemesekillif.h"
#include "common/oturum.h"
#include "common/tarih.h"
#include "common/ui/qtmesajlar.h"
#include "common/ui/sunucubeklemepenceresi.h"
#include "common/ui/thazirlaf.h"
#include "common/ui/tyardimf.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/canliyayin.h"
#include "data/kullanicideposu.h"
#include "data/pratikkilidi.h"
#include "data/pratikklasoru.h"
#include "data/semagocu.h"
#include "data/sicilimleci.h"
#include "data/sunucubeklemesi.h"
#include "data/sunucukilidi.h"
#include "data/veritabanihatasi.h"
#include "data/yenidenbaglanma.h"
#include "exam/ui/tfrmmain.h"
#include "frontdesk/guncelleme.h"
#include "frontdesk/ui/hizligiriskutulari.h"
#include "frontdesk/ui/tanamenuf.h"
#include "frontdesk/ui/tguncellemef.h"
#include "growth/buyumeayari.h"
#include "growth/buyumedeposu.h"
#include "growth/ui/tchartf.h"
#include "lab/ui/ttetkikf.h"
#include "lab/ui/ttetkikgirisf.h"
#include "patients/ui/tozluk.h"
#include "patients/ui/tsicrapor.h"
#include "prescriptions/ui/trecetef.h"
#include "reports/ui/traporf.h"
#include "reports/ui/traporgunf.h"
#include "vaccination/ui/tasicagrif.h"
#include "vaccination/ui/tasilarf.h"

#include "common/ui/qtcevirileri.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

namespace pedivo::app {

namespace {
QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::app::Baslangic", s);
}

// Backups and restores of many megabytes show how far they are.
data::ZipArsivi::Ilerleme ilerlemePenceresi(const QString &baslik, qint64 toplam)
{
    constexpr qint64 kSinir = 16LL * 1024 * 1024;
    if (toplam < kSinir)
        return {};
    auto pencere = std::make_shared<QProgressDialog>(baslik, QString(), 0, 1000);
    pencere->setWindowTitle(tr("Vexalo Pedivo"));
    pencere->setMinimumDuration(0);
    pencere->setWindowModality(Qt::ApplicationModal);
    return [pencere](qint64 yapilan, qint64 hepsi) {
        if (hepsi > 0)
            pencere->setValue(int(qMin<qint64>(1000, yapilan * 1000 / hepsi)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
}
} // namespace

Baslangic::Baslangic(QString klasorSecenegi, std::unique_ptr<SifreKasasi> kasa,
                     common::Mesajlar *mesajlar)
    : m_klasorSecenegi(std::move(klasorSecenegi)), m_kasa(std::move(kasa)), m_mesajlar(mesajlar)
{
}

Baslangic::~Baslangic()
{
    data::YenidenBaglanma::setDuyurucu({});
    data::SunucuBeklemesi::setPencere({});
    m_pencereler = {};
    if (m_baglantilar)
        m_baglantilar->kapat();
}

bool Baslangic::basla()
{
    QApplication::setApplicationDisplayName(tr("Vexalo Pedivo"));
    common::qtCevirileriniYukle();
    m_klasor = data::PratikKlasoru::coz(m_klasorSecenegi);
    if (!m_mesajlar) {
        m_qtMesajlar = std::make_unique<common::QtMesajlar>(m_klasor);
        m_mesajlar = m_qtMesajlar.get();
    }
    QStringList uyarilar;
    try {
        data::PratikKlasoru klasor(m_klasor);
        const auto ayar = data::BaglantiAyari::pratikten(m_klasor);
        // Completes the folder, takes the practice lock for the whole run and clears what
        // crashed copies left behind.
        m_kilit = klasor.baslat(ayar, &uyarilar);
        if (!klasor.gecerliYap())
            throw data::VeriHatasi(tr("pratik klasörü"),
                                   tr("Pratik klasörüne geçilemedi: %1").arg(m_klasor));
        // The clinical and the cheque connections open with the login window; the cash
        // connection on first use.
        m_baglantilar = std::make_unique<data::Baglantilar>(ayar);
        m_baglantilar->ac();
        // What bringing the databases up to this version changed that the practice must know.
        uyarilar << data::SemaGocu::notlar();
    } catch (const data::VeriHatasi &e) {
        m_mesajlar->hata(tr("Program başlatılamadı.\n%1").arg(e.motorMesaji()));
        return false;
    }
    for (const QString &u : uyarilar)
        m_mesajlar->uyari(u);

    if (!m_kasa)
        m_kasa = std::make_unique<MasaustuSifreKasasi>(m_klasor);
    m_bildirici = std::make_unique<data::Bildirici>();
    m_canli = std::make_unique<data::CanliYayin>(*m_baglantilar, *m_bildirici);
    m_canli->baslat();
    m_oturum = std::make_unique<common::Oturum>();
    m_sicil = std::make_unique<data::SicilImleci>(m_baglantilar->ana());
    m_oturum->sicilAyarla(m_sicil.get());
    m_kullanicilar = std::make_unique<data::KullaniciDeposu>(m_baglantilar->ana(), *m_bildirici);
    m_giris = std::make_unique<GirisDenetimi>(*m_kullanicilar, *m_mesajlar);
    m_yedek = std::make_unique<YedekIslemleri>(m_klasor, *m_baglantilar, *m_mesajlar, *m_bildirici);
    m_yedek->setIlerleme(ilerlemePenceresi);

    if (!ilkKurulum())
        return false;
    pencereleriOlustur();
    // A late answer of the server shows the wait window with "İptal".
    data::SunucuBeklemesi::setPencere([](const QString &metin, const std::function<bool()> &bitti,
                                         const std::function<void()> &iptal) {
        common::SunucuBeklemePenceresi::bekle(metin, bitti, iptal);
    });
    // A server connection that came back is said on the board's status line; what became of
    // a commit whose answer was lost is a message of its own, once the action is over.
    data::YenidenBaglanma::setDuyurucu([this](const QString &metin, bool onemli) {
        QWidget *pano = m_pencereler.anamenu.get();
        if (!onemli) {
            m_pencereler.anamenu->statusBar()->showMessage(metin, 120000);
            return;
        }
        QTimer::singleShot(0, pano, [this, metin] { m_mesajlar->uyari(metin); });
    });
    if (!m_ilkKullanici.isEmpty())
        m_pencereler.giris->ilkKullanici(m_ilkKullanici);
    m_pencereler.giris->show();
    return true;
}

bool Baslangic::ilkKurulum()
{
    try {
        if (!IlkKurulum::gerekli(*m_kullanicilar))
            return true;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar->hata(e.kullaniciMetni());
        return false;
    }
    TilkKurulumF pencere(*m_kullanicilar, m_baglantilar->ana(), *m_mesajlar);
    if (m_qtMesajlar)
        m_qtMesajlar->setEbeveyn(&pencere);
    const bool tamam = pencere.exec() == QDialog::Accepted;
    if (m_qtMesajlar)
        m_qtMesajlar->setEbeveyn(nullptr);
    if (tamam)
        m_ilkKullanici = pencere.kaydedilenKullanici();
    return tamam;
}

void Baslangic::pencereleriOlustur()
{
    const QString ayarDosyasi = QDir(m_klasor).filePath(QStringLiteral("Ayar.ini"));
    auto &p = m_pencereler;
    // Created in this order, all hidden; the wait and help windows, created later, are handed
    // to the earlier ones as soon as they exist.
    p.giris = std::make_unique<TPasswordDlg>(*m_giris, *m_kasa, ayarDosyasi);
    p.anamenu = std::make_unique<frontdesk::Tanamenuf>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                       *m_bildirici);
    p.muayene = std::make_unique<exam::TfrmMain>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                 *m_bildirici);
    p.recete = std::make_unique<prescriptions::TreceteF>(m_baglantilar->ana(), *m_oturum,
                                                         *m_mesajlar, *m_bildirici);
    p.tetkikGiris = std::make_unique<lab::TtetkikgirisF>(m_baglantilar->ana(), *m_oturum,
                                                         *m_mesajlar, *m_bildirici);
    p.tetkik =
        std::make_unique<lab::TTetkikF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar, *m_bildirici);
    p.asilar = std::make_unique<vaccination::TasilarF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                       *m_bildirici);
    p.asiCagri = std::make_unique<vaccination::TasiCagriF>(m_baglantilar->ana(), *m_oturum,
                                                           *m_mesajlar, *m_bildirici);
    p.sicrapor = std::make_unique<patients::Tsicrapor>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                       *m_bildirici, nullptr, nullptr);
    p.ozluk = std::make_unique<patients::Tozluk>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                 *m_bildirici, nullptr);
    p.sifreler = std::make_unique<TsifrelerF>(*m_kullanicilar, *m_mesajlar);
    p.hazirla = std::make_unique<common::ThazirlaF>();
    p.yardim = std::make_unique<common::TyardimF>(m_klasor);
    m_guncelleme = std::make_unique<frontdesk::Guncelleme>(m_klasor, *m_oturum, *m_mesajlar);
    p.guncelleme = std::make_unique<frontdesk::TguncellemeF>(*m_guncelleme);
    p.anamenu->setYardimcilar(p.hazirla.get(), p.yardim.get());
    p.muayene->setYardimcilar(p.hazirla.get(), p.yardim.get());
    {
        // "Reçete" and "Tetkikler" open their windows on the examination the screen chooses; a
        // window whose examination is still new has the screen store it first.
        exam::TfrmMain *frm = p.muayene.get();
        const auto kaydet = [frm](const exam::MuayeneBaglami &b) {
            return exam::MuayeneBaglami::kaydet(frm->islem(), b);
        };
        p.recete->islem().setMuayeneKaydedici(kaydet);
        p.tetkikGiris->islem().setMuayeneKaydedici(kaydet);
        frm->setReceteAc([r = p.recete.get()](const exam::MuayeneBaglami &b) { r->ac(b); });
        frm->setTetkikAc([t = p.tetkikGiris.get()](const exam::MuayeneBaglami &b) { t->ac(b); });
        // While shown they follow the examination chosen in the same patient's history.
        QObject::connect(frm, &exam::TfrmMain::gecmisSatiriSecildi, p.recete.get(),
                         &prescriptions::TreceteF::izle);
        QObject::connect(frm, &exam::TfrmMain::gecmisSatiriSecildi, p.tetkikGiris.get(),
                         &lab::TtetkikgirisF::izle);
        p.tetkikGiris->setKatalogAc([k = p.tetkik.get()] { k->ac(); });
    }
    p.sicrapor->setYardimcilar(p.yardim.get(), p.hazirla.get());
    p.ozluk->setYardim(p.yardim.get());
    p.chart = std::make_unique<growth::TChartF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                ayarDosyasi, p.yardim.get());

    if (m_qtMesajlar)
        m_qtMesajlar->setEbeveyn(p.giris.get());
    p.giris->setYardim(p.yardim.get());
    p.giris->setKullanicilar(p.sifreler.get());
    p.giris->setGirisSonrasi([this] { girisSonrasi(); });
    // After every press of "Tamam": the payment-method lists of the cash windows.
    p.giris->setHerGiristen([this] {
        m_pencereler.kasaDefteri->OdemeSekliAyarla();
        m_pencereler.hazirla->gizle();
    });
    p.giris->setKapanis([this] { kapanis(); });
    p.sifreler->setYardim(p.yardim.get());

    using G = frontdesk::Tanamenuf::Gezinme;
    QObject::connect(p.anamenu.get(), &frontdesk::Tanamenuf::cikisIstendi, p.giris.get(),
                     [this] { m_pencereler.giris->cikisYap(); });
    QObject::connect(p.anamenu.get(), &frontdesk::Tanamenuf::programKapatIstendi, p.giris.get(),
                     [this] {
                         if (m_giris->durum() != GirisDenetimi::Durum::Kapaniyor)
                             m_pencereler.giris->close();
                     });
    p.randevu = std::make_unique<appointments::TrandevuF>(m_baglantilar->ana(), *m_oturum,
                                                          *m_mesajlar, *m_bildirici);
    p.raporGun = std::make_unique<reports::TraporGunF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                       *m_bildirici);
    onBuroyuBagla();
    asilariBagla();
    hesaplariBagla();
    kasayiBagla();
    randevuVeRaporlariBagla();
    p.anamenu->gezinmeBagla(G::ProgramiGuncelle,
                            [this] { m_pencereler.guncelleme->programiGuncelle(); });
    p.anamenu->gezinmeBagla(G::YedeklemeIslemiYap, [this] { m_yedek->yedeklemeIslemiYap(); });
    // After a restore the notice "everything changed" refreshes every list.
    p.anamenu->gezinmeBagla(G::YedektenGeriYukle, [this] { m_yedek->yedektenGeriYukle(); });
    p.veritabaniAyarlari = std::make_unique<TveritabaniAyarlariF>(
        m_klasor, *m_mesajlar, [this](QString &sifre) { return m_giris->yonetimeGir(sifre); });
    // New settings take effect at the next start: the program closes as its login window does.
    p.veritabaniAyarlari->setYenidenBaslat([this] { m_pencereler.giris->close(); });
    p.anamenu->gezinmeBagla(G::VeritabaniAyarlari,
                            [this] { m_pencereler.veritabaniAyarlari->ac(); });
    p.sifreler->setSecildi(
        [this](int sid, const QString &ad) { m_pencereler.giris->kullaniciSecildi(sid, ad); });
    // Last of all: what is still not wired is a window of a later version, and says so.
    p.anamenu->yerTutuculariKur();
    p.muayene->yerTutuculariKur();
}

void Baslangic::onBuroyuBagla()
{
    auto &p = m_pencereler;
    frontdesk::Tanamenuf *pano = p.anamenu.get();
    patients::Tozluk *kart = p.ozluk.get();
    patients::Tsicrapor *liste = p.sicrapor.get();

    kart->setProtokolListesi(liste);
    // "RKayit": the card stored the patient the front desk asked for; the appointment is
    // saved again.
    kart->setRandevuyaKaydet([pano] { pano->hizliGirisPaneli().randevuyaKaydetButClick(); });
    // "randevu": the chosen patient goes into the quick-entry panel.
    liste->setRandevuyaAktar([pano](const data::Hasta &h) { pano->hastayiPaneleAl(h); });

    exam::TfrmMain *frm = p.muayene.get();
    frm->setProtokolListesiAc([liste](QWidget *bekleyen) {
        liste->bekleyenEkle(bekleyen);
        liste->goster();
    });
    frm->setSicilKartiAc([kart](QWidget *bekleyen) {
        kart->bekleyenEkle(bekleyen);
        kart->goster();
    });
    frm->setSicilKartiYeniKayit([kart, frm](const QString &adi, const QString &soyadi) {
        data::Hasta h;
        h.adi = adi;
        h.soyadi = soyadi;
        kart->bekleyenEkle(frm);
        kart->yeniHastaGoster(h);
    });
    frm->setOnBuroyaDon([pano] {
        pano->setEnabled(true);
        pano->show();
        pano->raise();
    });
    kart->setMuayeneyeDon([frm] { frm->geriDon(); });
    // "Gelişim Grafiği" (F9) shows the growth charts, which give control back as they go.
    growth::TChartF *grafik = p.chart.get();
    frm->setGelisimGrafigiAc([grafik](QDate tarih) { return grafik->goster(tarih); });
    grafik->setMuayeneyeDon([frm] { frm->grafiktenDon(); });
    // The history shows each visit's weight, length and head centiles on the practice's
    // reference, corrected for prematurity.
    const QString ayarDosyasi = QDir(m_klasor).filePath(QStringLiteral("Ayar.ini"));
    frm->islem().gecmis()->setPersentilHesabi(
        [this, ayarDosyasi](const QList<exam::MuayeneKaydi> &satirlar) {
            QList<exam::MuayeneGecmisi::Persentiller> l;
            const data::SicilImleci *sicil = m_oturum->sicil();
            if (!sicil || sicil->bos())
                return l;
            try {
                const growth::BuyumeHastasi h =
                    growth::BuyumeDeposu::okumaIcin(m_baglantilar->ana()).hasta(sicil->kayit());
                QList<growth::Olcum> olcumler;
                for (const exam::MuayeneKaydi &k : satirlar)
                    olcumler << growth::Olcum{k.tarih.date(), k.yas, k.kilo, k.boy, k.basc};
                l = growth::BuyumeHesabi::persentiller(h, olcumler,
                                                       growth::BuyumeAyari::oku(ayarDosyasi));
            } catch (const data::VeriHatasi &) {
                // The history then shows the values alone.
            }
            return l;
        });
    liste->setMuayeneBasla([frm] { frm->geriDon(); });
    QObject::connect(liste, &patients::Tsicrapor::hastaSecildi, frm,
                     [frm](const data::Hasta &, common::Cagiran) {
                         // Every choice resets the examination screen's follow-up inputs,
                         // whoever opened the list.
                         frm->yeniRandevuPaneliniSifirla();
                     });

    frontdesk::OnBuroPencereleri ob;
    ob.muayeneEkrani = [frm](const frontdesk::MuayeneDevri &d) { frm->devral(d); };
    ob.protokolListesi = [liste] { liste->goster(); };
    ob.sicilKartiYeniHasta = [kart](const data::Hasta &h) { kart->yeniHastaGoster(h); };
    ob.yeniProtokolGirisi = [kart] { kart->yeniHastaGirisi(); };
    // "Bak": the appointment list of the typed day.
    ob.randevuListesi = [r = p.randevu.get()](QDate gun) { r->gunIcinAc(gun); };
    pano->setPencereler(ob);
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::MuayeneIslemleri,
                       [frm] { frm->onBurodanAc(); });
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::ProtokolDetay, [this, kart] {
        const common::ThazirlaF::Bekleme bekle(m_pencereler.hazirla.get(),
                                               tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
        m_oturum->ozlukCagiran = common::Cagiran::Yok;
        kart->goster();
    });
}

// The patient accounts and the receivables report: opened from the board and the
// examination screen, handing their conditions to each other.
void Baslangic::hesaplariBagla()
{
    auto &p = m_pencereler;
    p.kasa = std::make_unique<accounts::TkasaF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                *m_bildirici);
    p.rapor = std::make_unique<reports::TraporF>(m_baglantilar->ana(), *m_oturum, *m_mesajlar,
                                                 *m_bildirici);
    accounts::TkasaF *kasa = p.kasa.get();
    reports::TraporF *rapor = p.rapor.get();
    frontdesk::Tanamenuf *pano = p.anamenu.get();
    exam::TfrmMain *frm = p.muayene.get();
    kasa->setHazirlaF(p.hazirla.get());
    kasa->setAyrintiliRapor([rapor](const accounts::AyrintiliRaporDevri &d) {
        rapor->hesaptanAc(d.ilk, d.son, d.protokolNo);
    });
    rapor->setKosulDevri([kasa](QDate ilk, QDate son, bool protokolFiltresi) {
        kasa->raporKosulunuAl(ilk, son, protokolFiltresi);
    });
    kasa->setDoktorListesiniYenile([pano] { pano->doktorlistehazirla(); });
    rapor->setDoktorListesiniYenile([pano] { pano->doktorlistehazirla(); });
    QObject::connect(pano, &frontdesk::Tanamenuf::doktorListesiHazirlandi, kasa,
                     [kasa, rapor](const QStringList &adlar) {
                         kasa->doktorlariDoldur(adlar);
                         rapor->doktorlariDoldur(adlar);
                     });
    frm->setHesapAc([kasa, rapor](const QString &hastaKodu) {
        rapor->doktorFiltresiniKaldir();
        kasa->hastaIcinAc(hastaKodu);
    });
    // The follow-up appointment goes to the doctor chosen at the front desk.
    frm->setOnBuroDoktoru([pano] { return pano->paneliOku().doktor; });
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::ProtokolOdemeDetay,
                       [kasa] { kasa->protokolOdemeDetay(); });
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::KasaCariRaporu, [rapor] { rapor->goster(); });
}

// The appointment list and the general reports: opened from the board, the quick entry and
// the examination screen; "Değiştir" hands an appointment back to the board's panel; the
// general reports mirror the board's doctor filter.
void Baslangic::randevuVeRaporlariBagla()
{
    auto &p = m_pencereler;
    appointments::TrandevuF *randevu = p.randevu.get();
    reports::TraporGunF *raporGun = p.raporGun.get();
    frontdesk::Tanamenuf *pano = p.anamenu.get();
    randevu->setYardimcilar(p.hazirla.get(), p.yardim.get());
    raporGun->setYardimcilar(p.hazirla.get(), p.yardim.get());
    randevu->setOnBuroyaDevret([this, pano](const appointments::RandevuDevri &d) {
        frontdesk::HizliGirisPaneli panel = pano->paneliOku();
        if (!appointments::OnBuroDevri::paneleAl(d, pano->hizliGiris(), panel, *m_mesajlar))
            return false;
        pano->paneliYaz(panel);
        pano->setEnabled(true);
        pano->show();
        pano->raise();
        pano->activateWindow();
        return true;
    });
    using G = frontdesk::Tanamenuf::Gezinme;
    pano->gezinmeBagla(G::Randevular, [randevu] { randevu->ac(); });
    pano->gezinmeBagla(G::GunlukRaporlar, [raporGun] { raporGun->gunlukRaporlar(); });
    p.muayene->setGenelRaporAc([raporGun](QDate tarih) { raporGun->muayenedenAc(tarih); });
    raporGun->setPanoTarihi([pano] { return pano->panoTarihi(); });
    QObject::connect(pano, &frontdesk::Tanamenuf::doktorListesiHazirlandi, randevu,
                     [randevu, raporGun](const QStringList &adlar) {
                         randevu->doktorlariDoldur(adlar);
                         raporGun->doktorlariDoldur(adlar);
                     });
    QObject::connect(pano, &frontdesk::Tanamenuf::panoYenilendi, raporGun,
                     &reports::TraporGunF::panoYenilendi);
    QObject::connect(pano, &frontdesk::Tanamenuf::doktorFiltresiDegisti, raporGun,
                     &reports::TraporGunF::doktorFiltresiniAyarla);
    QObject::connect(pano, &frontdesk::Tanamenuf::doktorSecildi, raporGun,
                     &reports::TraporGunF::doktorSec);
    QObject::connect(raporGun, &reports::TraporGunF::doktorFiltresiDegisti, pano,
                     &frontdesk::Tanamenuf::doktorFiltresiniAyarla);
    QObject::connect(raporGun, &reports::TraporGunF::doktorSecildi, pano,
                     &frontdesk::Tanamenuf::doktorSec);
}

// The vaccination card opens on a patient with the age captions at the opener's date: the
// examination screen's working date (with a new vaccination ready), the board date for the
// board's "Aşı Kartları" and the registry card's "Aşı Kayıt"; the recall lists on the board
// date.
void Baslangic::asilariBagla()
{
    auto &p = m_pencereler;
    vaccination::TasilarF *asilar = p.asilar.get();
    frontdesk::Tanamenuf *pano = p.anamenu.get();
    asilar->setYardim(p.yardim.get());
    p.muayene->setAsiAc(
        [asilar](const QString &kod, QDate tarih) { asilar->ac(kod, tarih, true); });
    const auto sicildeki = [this, asilar, pano] {
        const data::SicilImleci *s = m_oturum->sicil();
        asilar->ac(s && !s->bos() ? s->hastaKodu() : QString(), pano->panoTarihi());
    };
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::AsiKartlari, sicildeki);
    p.ozluk->setAsiKayit(sicildeki);
    vaccination::TasiCagriF *cagri = p.asiCagri.get();
    cagri->setKartAc([asilar](const QString &kod) { asilar->ac(kod, QDate::currentDate()); });
    pano->gezinmeBagla(frontdesk::Tanamenuf::Gezinme::AsiCagriListeleri,
                       [cagri, pano] { cagri->ac(pano->panoTarihi()); });
}

// The cash book: opened from the board's items and the examination screen's "Kasa".
void Baslangic::kasayiBagla()
{
    auto &p = m_pencereler;
    p.kasaDefteri = std::make_unique<cash::KasaBolumu>(*m_baglantilar, *m_oturum, *m_mesajlar,
                                                       *m_bildirici, m_klasor, p.yardim.get());
    cash::KasaBolumu *k = p.kasaDefteri.get();
    using G = frontdesk::Tanamenuf::Gezinme;
    p.anamenu->gezinmeBagla(G::KasaIslemleri, [k] { k->kasaRF()->Ac(); });
    p.anamenu->gezinmeBagla(G::KasaIslemTuruGirisi, [k] { k->nakitnedenF()->ac(); });
    p.anamenu->gezinmeBagla(G::OdemeSekliGirisi, [k] { k->odemesekliF()->ac(); });
    p.muayene->setKasaAc([k] { k->kasaBF()->muayenedenAc(); });
    // A refund in the patient accounts pays out of the cash book by one of its methods.
    p.kasa->setKasa(&k->depo(), &k->odemeSekilleri());
}

void Baslangic::girisSonrasi()
{
    auto &p = m_pencereler;
    p.hazirla->goster(tr("BEKLEYİN DOSYALAR HAZIRLANIYOR..."));
    m_oturum->kullaniciAyarla(m_giris->kullanici());
    // Another copy refused a restore names this user.
    if (m_kilit)
        m_kilit->kullaniciYaz(m_giris->kullanici().tamAdi());
    data::SunucuKilidi::kullaniciYaz(m_giris->kullanici().tamAdi());
    p.anamenu->hazirla();
    // Each login starts the money windows afresh for the user.
    p.kasa->hazirla(p.anamenu->doktorAdlari(), m_oturum->kullanici().tamAdi());
    p.randevu->hazirla(p.anamenu->doktorAdlari(), m_oturum->kullanici().tamAdi());
    p.raporGun->hazirla(p.anamenu->doktorAdlari(), m_oturum->kullanici().tamAdi());
    p.muayene->yeniRandevuPaneliniSifirla();
    p.muayene->odemePaneliniTemizle();
    p.anamenu->showMaximized();
    p.giris->hide();
    p.hazirla->gizle();
}

void Baslangic::kapanis()
{
    // From here on the program ends whatever a window would say: the connections are about to
    // close, so the board no longer asks whether to close (a "Hayır" would leave it on closed
    // connections).
    m_oturum->cikisSerbest = QStringLiteral("tamam");
    m_pencereler.hazirla->gizle();
    m_canli->durdur();
    m_baglantilar->kapat();
    m_yedek->otomatikYedek();
    // A new version staged by "Programı Güncelle" is installed now, when asked for.
    if (m_guncelleme)
        m_guncelleme->kapanistaKur();
}

} // namespace pedivo::app
