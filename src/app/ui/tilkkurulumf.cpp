/*
 * A dialog for the first start of a practice. It builds labelled boxes for the practice details,
 * the first user and the master password. On Kaydet, bilgi() gathers the boxes,
 * IlkKurulum::denetle checks them and IlkKurulum::kaydet stores them through the user store and
 * the database connection. A failed check or a failed store leaves the dialog open. A success
 * keeps the stored user code in m_kaydedilen, empties the password boxes and accepts the dialog,
 * so the caller reads kaydedilenKullanici() once the dialog is accepted.
 */
#include "app/ui/tilkkurulumf.h"

#include "common/ui/ilkharfbuyutfiltresi.h"
#include "data/veritabanihatasi.h"

#include "common/ui/maskelikutu.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::app {

// Each box is parented to the dialog, so Qt deletes it with the dialog. uzunluk caps what can be
// typed, for example 16 for the user code and 64 for a password, and sifre switches the box to
// masked echo.
QLineEdit *TilkKurulumF::kutu(const char *ad, int uzunluk, bool sifre)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    if (sifre)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

TilkKurulumF::TilkKurulumF(data::KullaniciDeposu &kullanicilar, QSqlDatabase db,
                           common::Mesajlar &mesajlar, QWidget *parent)
    : QDialog(parent), m_kullanicilar(kullanicilar), m_db(std::move(db)), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("ilkKurulumF"));
    setWindowTitle(tr("Vexalo Pedivo - Yeni Muayenehane"));

    m_firmaadi = kutu("firmaadiEdit", 50);
    m_firmaadres = kutu("firmaadresEdit", 70);
    m_firmatel = kutu("firmatelEdit", 20);
    // The mask follows Qt's input-mask syntax: each 9 asks for a digit, so ten digits fill it, and
    // ";_" shows unfilled places as underscores.
    common::maskeUygula(m_firmatel, QStringLiteral("(999) 999 99 99;_"));
    m_kullanici = kutu("kullaniciEdit", 16);
    m_adi = kutu("adiEdit", 16);
    m_soyadi = kutu("soyadiEdit", 16);
    m_sifre = kutu("sifreEdit", 64, true);
    m_sifreTekrar = kutu("sifreTekrarEdit", 64, true);
    m_master = kutu("masterEdit", 64, true);
    m_masterTekrar = kutu("masterTekrarEdit", 64, true);
    // Each filter object is parented to its own box, so it is deleted with that box; the
    // telephone, user code and password boxes get no filter.
    for (QLineEdit *e : {m_firmaadi, m_firmaadres, m_adi, m_soyadi})
        e->installEventFilter(new common::IlkHarfBuyutFiltresi(e));

    auto *aciklama = new QLabel(
        tr("Bu muayenehane ilk kez açılıyor. Raporların başında yazacak muayenehane bilgilerini, "
           "ilk kullanıcıyı ve kullanıcı işlemlerini koruyan master şifreyi girin. Şifreleri "
           "yalnız siz bileceksiniz; program hiçbir yerde açık olarak saklamaz."),
        this);
    aciklama->setWordWrap(true);

    auto *firma = new QGroupBox(tr("Muayenehane"), this);
    auto *f1 = new QFormLayout(firma);
    f1->addRow(tr("Muayenehane Adı"), m_firmaadi);
    f1->addRow(tr("Adresi"), m_firmaadres);
    f1->addRow(tr("Telefonu"), m_firmatel);
    auto *kullanici = new QGroupBox(tr("İlk Kullanıcı (Doktor)"), this);
    auto *f2 = new QFormLayout(kullanici);
    f2->addRow(tr("Kullanıcı Kodu"), m_kullanici);
    f2->addRow(tr("Adı"), m_adi);
    f2->addRow(tr("Soyadı"), m_soyadi);
    f2->addRow(tr("Şifre"), m_sifre);
    f2->addRow(tr("Şifre (tekrar)"), m_sifreTekrar);
    auto *master = new QGroupBox(tr("Master Şifre"), this);
    auto *f3 = new QFormLayout(master);
    f3->addRow(tr("Master Şifre"), m_master);
    f3->addRow(tr("Master Şifre (tekrar)"), m_masterTekrar);

    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *kaydet = dugmeler->addButton(tr("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydet->setObjectName(QStringLiteral("kaydetBut"));
    QPushButton *vazgec = dugmeler->addButton(tr("Vazgeç"), QDialogButtonBox::RejectRole);
    vazgec->setObjectName(QStringLiteral("vazgecBut"));
    // Kaydet goes to kaydetButClick and not straight to accept, so the dialog closes only when
    // that method succeeds; Vazgeç rejects at once and stores nothing.
    connect(kaydet, &QPushButton::clicked, this, &TilkKurulumF::kaydetButClick);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(aciklama);
    duzen->addWidget(firma);
    duzen->addWidget(kullanici);
    duzen->addWidget(master);
    duzen->addWidget(dugmeler);
    setMinimumWidth(520);
}

// Copies the raw, untrimmed text of every box, both entries of each password included; nothing
// here compares the repeated entries.
IlkKurulumBilgisi TilkKurulumF::bilgi() const
{
    IlkKurulumBilgisi b;
    b.firmaadi = m_firmaadi->text();
    b.firmaadres = m_firmaadres->text();
    b.firmatel = m_firmatel->text();
    b.kullanici = m_kullanici->text();
    b.adi = m_adi->text();
    b.soyadi = m_soyadi->text();
    b.sifre = m_sifre->text();
    b.sifreTekrar = m_sifreTekrar->text();
    b.master = m_master->text();
    b.masterTekrar = m_masterTekrar->text();
    return b;
}

void TilkKurulumF::kaydetButClick()
{
    const IlkKurulumBilgisi b = bilgi();
    // An empty string from denetle means the input passed; any other text is shown as a warning
    // and nothing is stored.
    const QString hata = IlkKurulum::denetle(b);
    if (!hata.isEmpty()) {
        m_mesajlar.uyari(hata);
        return;
    }
    // The stored code is collected in a local and copied to m_kaydedilen only after dene reports
    // success, so a failure midway leaves kaydedilenKullanici() empty. If satir finds no row for
    // the returned sid, the code stays empty but the dialog is still accepted.
    QString kaydedilen;
    if (!data::dene(m_mesajlar, [&] {
            const int sid = IlkKurulum::kaydet(m_kullanicilar, m_db, b);
            if (const auto s = m_kullanicilar.satir(sid))
                kaydedilen = s->kullanici;
        }))
        return;
    m_kaydedilen = kaydedilen;
    // The passwords are wiped from their boxes before closing; the practice and name fields keep
    // their text.
    for (QLineEdit *e : {m_sifre, m_sifreTekrar, m_master, m_masterTekrar})
        e->clear();
    accept();
}

} // namespace pedivo::app
