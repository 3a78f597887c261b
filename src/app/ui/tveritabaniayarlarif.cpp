/*
 * Builds the database-settings window as a two-page stack: page 0 is a lock asking for the master
 * password, and page 1 holds the engine choice, the server form, a result label and the action
 * buttons. ac() always returns to the lock, and masterButClick moves to page 1 only after
 * m_masterGecer accepts, filling the form from m_islem.oku(). Handlers read the boxes into a
 * VeritabaniFormu with formuOku and hand it to the VeritabaniAyarlari member, which does the
 * checks and messaging. sonuc() hides the window and calls the restart callback only for
 * YenidenBaslatilmali, while kutulariAyarla keeps the enabled boxes in step with the engine and
 * TLS choice.
 */
#include "app/ui/tveritabaniayarlarif.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pedivo::app {

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression and later found by name with Qt's findChild.
template <typename T> T *adli(T *w, const char *ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

} // namespace

// Qt::Window makes this a top-level window even when a parent is given. m_islem gets the same
// Mesajlar, so the window and the rules report through one message interface.
TveritabaniAyarlariF::TveritabaniAyarlariF(QString klasor, common::Mesajlar &mesajlar,
                                           std::function<bool(QString &)> masterGecer,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_mesajlar(mesajlar), m_masterGecer(std::move(masterGecer)),
      m_islem(std::move(klasor), mesajlar)
{
    setObjectName(QStringLiteral("TveritabaniAyarlariF"));
    setWindowTitle(tr("Vexalo Pedivo - Veritabanı Ayarları"));
    auto *dis = new QVBoxLayout(this);
    m_sayfalar = adli(new QStackedWidget(this), "sayfalar");
    dis->addWidget(m_sayfalar);

    // The lock: the master password first.
    auto *kilit = new QWidget;
    {
        auto *l = new QVBoxLayout(kilit);
        l->addStretch();
        auto *aciklama = new QLabel(tr("Veritabanı ayarlarını değiştirmek için master şifreyi "
                                       "girin."));
        aciklama->setWordWrap(true);
        l->addWidget(aciklama);
        auto *satir = new QHBoxLayout;
        satir->addWidget(new QLabel(tr("Master Şifre")));
        m_masterEdit = adli(new QLineEdit, "masterEdit");
        m_masterEdit->setEchoMode(QLineEdit::Password);
        satir->addWidget(m_masterEdit, 1);
        auto *masterBut = adli(new QPushButton(tr("Tamam")), "masterBut");
        satir->addWidget(masterBut);
        l->addLayout(satir);
        l->addStretch();
        connect(masterBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::masterButClick);
        connect(m_masterEdit, &QLineEdit::returnPressed, this,
                &TveritabaniAyarlariF::masterButClick);
    }
    // The lock is added first and so is index 0, the page a QStackedWidget shows by default and
    // the one ac() returns to; the settings page added below becomes index 1.
    m_sayfalar->addWidget(kilit);

    auto *ayar = new QWidget;
    auto *al = new QVBoxLayout(ayar);
    auto *motorKutusu = new QGroupBox(tr("Verilerin yeri"));
    auto *ml = new QVBoxLayout(motorKutusu);
    m_sqliteRadio = adli(new QRadioButton(tr("Bu bilgisayarda, muayenehane klasöründe (SQLite)")),
                         "sqliteRadio");
    m_pgRadio =
        adli(new QRadioButton(tr("PostgreSQL sunucusunda (birden çok bilgisayar)")), "pgRadio");
    ml->addWidget(m_sqliteRadio);
    ml->addWidget(m_pgRadio);
    m_motorLabel = adli(new QLabel, "motorLabel");
    m_motorLabel->setWordWrap(true);
    ml->addWidget(m_motorLabel);
    al->addWidget(motorKutusu);

    auto *sunucuKutusu = adli(new QGroupBox(tr("Sunucu")), "sunucuKutusu");
    auto *form = new QFormLayout(sunucuKutusu);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_sunucuEdit = adli(new QLineEdit, "sunucuEdit");
    m_portSpin = adli(new QSpinBox, "portSpin");
    // 1..65535 is the whole TCP port range; 5432 is PostgreSQL's usual port and only shows until
    // formuYaz writes the stored value.
    m_portSpin->setRange(1, 65535);
    m_portSpin->setValue(5432);
    m_portSpin->setMaximumWidth(120);
    m_veritabaniEdit = adli(new QLineEdit, "veritabaniEdit");
    m_kullaniciEdit = adli(new QLineEdit, "kullaniciEdit");
    m_sifreEdit = adli(new QLineEdit, "sifreEdit");
    m_sifreEdit->setEchoMode(QLineEdit::Password);
    // formuYaz always clears this box, so a stored server password is never shown; leaving it
    // empty makes sifreyiSakla skip writing a password.
    m_sifreEdit->setPlaceholderText(tr("boş bırakılırsa kayıtlı şifre kullanılır"));
    m_semaOnekiEdit = adli(new QLineEdit, "semaOnekiEdit");
    m_semaOnekiEdit->setPlaceholderText(tr("bir veritabanında tek muayenehane varsa boş"));
    m_tlsCombo = adli(new QComboBox, "tlsCombo");
    // Each entry carries its mode string as item data; formuOku sends that data, not the
    // translated label, and kutulariAyarla compares it with "verify-full".
    m_tlsCombo->addItem(tr("Şifresiz (disable)"), QStringLiteral("disable"));
    m_tlsCombo->addItem(tr("Şifreli (require)"), QStringLiteral("require"));
    m_tlsCombo->addItem(tr("Şifreli, sertifika denetimli (verify-full)"),
                        QStringLiteral("verify-full"));
    m_sertifikaEdit = adli(new QLineEdit, "sertifikaEdit");
    m_sertifikaBut = adli(new QPushButton(tr("Seç...")), "sertifikaBut");
    auto *sertifika = new QHBoxLayout;
    sertifika->addWidget(m_sertifikaEdit, 1);
    sertifika->addWidget(m_sertifikaBut);
    form->addRow(tr("Sunucu"), m_sunucuEdit);
    form->addRow(tr("Port"), m_portSpin);
    form->addRow(tr("Veritabanı"), m_veritabaniEdit);
    form->addRow(tr("Kullanıcı"), m_kullaniciEdit);
    form->addRow(tr("Şifre"), m_sifreEdit);
    form->addRow(tr("Şema Öneki"), m_semaOnekiEdit);
    form->addRow(tr("TLS"), m_tlsCombo);
    form->addRow(tr("Sertifika (CA)"), sertifika);
    al->addWidget(sunucuKutusu);

    m_sonucLabel = adli(new QLabel, "sonucLabel");
    m_sonucLabel->setWordWrap(true);
    m_sonucLabel->setMinimumHeight(48);
    al->addWidget(m_sonucLabel);
    // On a large window the boxes keep their height and the room goes below them.
    al->addStretch(1);

    auto *dugmeler = new QHBoxLayout;
    m_denemeBut = adli(new QPushButton(tr("Bağlantıyı Dene")), "denemeBut");
    m_tasiBut = adli(new QPushButton(tr("Verileri Sunucuya Taşı")), "tasiBut");
    auto *kaydetBut = adli(new QPushButton(tr("Kaydet")), "kaydetBut");
    auto *kapatBut = adli(new QPushButton(tr("Kapat")), "kapatBut");
    dugmeler->addWidget(m_denemeBut);
    dugmeler->addWidget(m_tasiBut);
    dugmeler->addStretch();
    dugmeler->addWidget(kaydetBut);
    dugmeler->addWidget(kapatBut);
    al->addLayout(dugmeler);
    m_sayfalar->addWidget(ayar);

    // Radio buttons sharing a parent are auto-exclusive, so checking either one toggles
    // m_sqliteRadio and this single connection covers both.
    connect(m_sqliteRadio, &QRadioButton::toggled, this, &TveritabaniAyarlariF::kutulariAyarla);
    // The new index is dropped; kutulariAyarla rereads the combo's current data itself.
    connect(m_tlsCombo, &QComboBox::currentIndexChanged, this,
            &TveritabaniAyarlariF::kutulariAyarla);
    connect(m_sertifikaBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::sertifikaButClick);
    connect(m_denemeBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::denemeButClick);
    connect(m_tasiBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::tasiButClick);
    connect(kaydetBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::kaydetButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TveritabaniAyarlariF::kapatButClick);
    resize(620, 560);
}

// Clears both password boxes and the last result on every opening so nothing typed in an earlier
// visit remains, then shows the lock page in front with focus in the master box.
void TveritabaniAyarlariF::ac()
{
    m_masterEdit->clear();
    m_sifreEdit->clear();
    m_sonucLabel->clear();
    m_sayfalar->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    m_masterEdit->setFocus();
}

// The password is passed by reference so m_masterGecer can change it (the header says it clears a
// wrong one), and whatever it leaves is written back to the box. With no callback set, gecti is
// false and the window stays locked. On success the engine label describes the engine the program
// was started with, not the radio now checked.
void TveritabaniAyarlariF::masterButClick()
{
    QString sifre = m_masterEdit->text();
    const bool gecti = m_masterGecer && m_masterGecer(sifre);
    m_masterEdit->setText(sifre);
    if (!gecti)
        return;
    m_masterEdit->clear();
    formuYaz(m_islem.oku());
    m_motorLabel->setText(m_islem.calisanMotor() == data::Motor::SQLite
                              ? tr("Program şu anda muayenehane klasöründeki dosyalarla "
                                   "çalışıyor.")
                              : tr("Program şu anda PostgreSQL sunucusundaki verilerle "
                                   "çalışıyor."));
    m_sayfalar->setCurrentIndex(1);
    m_sunucuEdit->setFocus();
}

// Copies the boxes as typed; trimming, and dropping the certificate unless the mode is
// verify-full, happen later in VeritabaniAyarlari::ayara.
VeritabaniFormu TveritabaniAyarlariF::formuOku() const
{
    VeritabaniFormu f;
    f.motor = m_pgRadio->isChecked() ? data::Motor::PostgreSQL : data::Motor::SQLite;
    f.sunucu = m_sunucuEdit->text();
    f.port = m_portSpin->value();
    f.veritabani = m_veritabaniEdit->text();
    f.kullanici = m_kullaniciEdit->text();
    f.sifre = m_sifreEdit->text();
    f.semaOneki = m_semaOnekiEdit->text();
    f.tlsKipi = m_tlsCombo->currentData().toString();
    f.tlsSertifikasi = m_sertifikaEdit->text();
    return f;
}

// Checking a radio that was unchecked fires toggled and so kutulariAyarla; the explicit call at
// the end covers a radio that was already checked, where no signal fires.
void TveritabaniAyarlariF::formuYaz(const VeritabaniFormu &f)
{
    (f.motor == data::Motor::PostgreSQL ? m_pgRadio : m_sqliteRadio)->setChecked(true);
    m_sunucuEdit->setText(f.sunucu);
    m_portSpin->setValue(f.port);
    m_veritabaniEdit->setText(f.veritabani);
    m_kullaniciEdit->setText(f.kullanici);
    m_sifreEdit->clear();
    m_semaOnekiEdit->setText(f.semaOneki);
    const int i = m_tlsCombo->findData(f.tlsKipi);
    // An empty or unknown stored mode gives -1 and falls back to index 1, "require", the same
    // default VeritabaniFormu uses.
    m_tlsCombo->setCurrentIndex(i >= 0 ? i : 1);
    m_sertifikaEdit->setText(f.tlsSertifikasi);
    kutulariAyarla();
}

// With SQLite chosen, every server box and the try button are greyed. The certificate path and its
// button are enabled only for PostgreSQL with verify-full; for example PostgreSQL with "require"
// leaves them disabled.
void TveritabaniAyarlariF::kutulariAyarla()
{
    const bool pg = m_pgRadio->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_sunucuEdit, m_portSpin, m_veritabaniEdit,
                                                       m_kullaniciEdit, m_sifreEdit,
                                                       m_semaOnekiEdit, m_tlsCombo, m_denemeBut})
        w->setEnabled(pg);
    const bool sertifika =
        pg && m_tlsCombo->currentData().toString() == QLatin1String("verify-full");
    m_sertifikaEdit->setEnabled(sertifika);
    m_sertifikaBut->setEnabled(sertifika);
    // Only a practice that runs on its files has files to move.
    m_tasiBut->setEnabled(pg && m_islem.calisanMotor() == data::Motor::SQLite);
}

// Green when tamamMi(), red for every other result; denemeButClick clears the style while it
// waits.
void TveritabaniAyarlariF::sonucuGoster(const data::SinamaSonucu &s)
{
    m_sonucLabel->setText(s.metin);
    m_sonucLabel->setStyleSheet(s.tamamMi() ? QStringLiteral("color: #1b6e20;")
                                            : QStringLiteral("color: #b71c1c;"));
}

// The test runs on the GUI thread and blocks, so the waiting text is painted at once with
// repaint() and pending non-input events are processed before the call. User input is not handled
// during that pass. VeritabaniAyarlari::dene also shows its own message box.
void TveritabaniAyarlariF::denemeButClick()
{
    m_sonucLabel->setText(tr("Sunucu deneniyor..."));
    m_sonucLabel->setStyleSheet({});
    m_sonucLabel->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sonucuGoster(m_islem.dene(formuOku()));
}

// Degismedi leaves the window open on its current page. YenidenBaslatilmali hides it first and
// then calls m_yenidenBaslat, which the header says ends the program.
void TveritabaniAyarlariF::sonuc(VeritabaniAyarlari::Sonuc s)
{
    if (s != VeritabaniAyarlari::Sonuc::YenidenBaslatilmali)
        return;
    hide();
    if (m_yenidenBaslat)
        m_yenidenBaslat();
}

void TveritabaniAyarlariF::kaydetButClick()
{
    sonuc(m_islem.kaydet(formuOku()));
}

// The progress dialog is created on the first progress callback, so a move that stops before
// copying never shows one. Progress is scaled to 0..1000 and capped at 999: 250 of 1000 rows gives
// 250, and done equal to total gives 999, so the dialog never reaches its maximum, where
// QProgressDialog by default resets itself. toplam > 0 guards the division, and the callback
// returns false once "Durdur" is pressed.
void TveritabaniAyarlariF::tasiButClick()
{
    std::unique_ptr<QProgressDialog> pencere;
    const auto ilerleme = [&](const QString &adim, qint64 yapilan, qint64 toplam) {
        if (!pencere) {
            pencere = std::make_unique<QProgressDialog>(adim, tr("Durdur"), 0, 1000, this);
            pencere->setObjectName(QStringLiteral("tasimaIlerleme"));
            pencere->setWindowTitle(tr("Verileri Sunucuya Taşı"));
            pencere->setWindowModality(Qt::WindowModal);
            pencere->setMinimumDuration(0);
            pencere->setMinimumWidth(460);
        }
        pencere->setLabelText(adim);
        if (toplam > 0)
            pencere->setValue(int(qMin<qint64>(999, yapilan * 1000 / toplam)));
        QCoreApplication::processEvents();
        return !pencere->wasCanceled();
    };
    const auto s = m_islem.tasi(formuOku(), ilerleme);
    // The dialog is destroyed before sonuc(), so the restart path never leaves it on screen.
    pencere.reset();
    sonuc(s);
}

// The dialog starts from the path already typed; a cancelled dialog returns an empty path, which
// keeps the old value.
void TveritabaniAyarlariF::sertifikaButClick()
{
    const QString yol = m_mesajlar.dosyaAc(tr("Sunucunun sertifika yetkilisi (CA) dosyası"),
                                           m_sertifikaEdit->text(),
                                           tr("Sertifika (*.crt *.pem);;Tüm dosyalar (*)"));
    if (!yol.isEmpty())
        m_sertifikaEdit->setText(yol);
}

// Only hides the window; nothing is saved, and the next ac() clears the passwords and locks it
// again.
void TveritabaniAyarlariF::kapatButClick()
{
    hide();
}

} // namespace pedivo::app
