#include "app/ui/tpassworddlg.h"

#include "app/sifrekasasi.h"
#include "app/ui/tsifrelerf.h"
#include "common/ui/tyardimf.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace pedivo::app {

namespace {

// The characters a user typed into the grant's filler: the box's text without the part of the
// filler that is still standing before and after the cursor.
QString dolgudanKalan(const QString &dolgu, const QString &yeni)
{
    qsizetype bas = 0;
    while (bas < dolgu.size() && bas < yeni.size() && dolgu[bas] == yeni[bas])
        ++bas;
    qsizetype son = 0;
    while (son < dolgu.size() - bas && son < yeni.size() - bas &&
           dolgu[dolgu.size() - 1 - son] == yeni[yeni.size() - 1 - son])
        ++son;
    return yeni.mid(bas, yeni.size() - bas - son);
}

} // namespace

TPasswordDlg::TPasswordDlg(GirisDenetimi &denetim, SifreKasasi &kasa, QString ayarDosyasi,
                           QWidget *parent)
    : QWidget(parent), m_denetim(denetim), m_kasa(kasa), m_ayarDosyasi(std::move(ayarDosyasi))
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(tr("Vexalo Şifre Girişi"));

    auto *bar = new QGroupBox(tr("Şifreyi Gir"), this);
    bar->setObjectName(QStringLiteral("sifreBar"));
    auto *barDuzen = new QVBoxLayout(bar);
    const struct {
        const char *ad;
        QString baslik;
    } ogeler[] = {{"yeniKullaniciBut", tr("Yeni Kullanıcı")},
                  {"sifreDegistirBut", tr("Şifre Değiştir")},
                  {"listedenSecBut", tr("Listeden Seç")}};
    for (const auto &o : ogeler) {
        auto *b = new QPushButton(o.baslik, bar);
        b->setObjectName(QString::fromLatin1(o.ad));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        connect(b, &QPushButton::clicked, this, &TPasswordDlg::kullaniciYonetimi);
        barDuzen->addWidget(b);
    }
    barDuzen->addStretch();

    auto *yardimBut = new QPushButton(this);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setText(QStringLiteral("?"));
    yardimBut->setFixedWidth(32);
    yardimBut->setToolTip(tr("Yardım"));
    connect(yardimBut, &QPushButton::clicked, this, [this] {
        if (m_yardim)
            m_yardim->goster(QStringLiteral("ygiris"));
    });

    m_kullan = new QLineEdit(this);
    m_kullan->setObjectName(QStringLiteral("kullan"));
    m_kullan->setMaxLength(16);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_okBtn = new QPushButton(tr("Tamam"), this);
    m_okBtn->setObjectName(QStringLiteral("OKBtn"));
    m_okBtn->setDefault(true);
    m_checkBox1 = new QCheckBox(tr("Şifre Gizlenmesin"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox2 = new QCheckBox(tr("Şifreyi Hafızaya Al"), this);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_ekleBut = new QPushButton(tr("Kullanıcı Ekle"), this);
    m_ekleBut->setObjectName(QStringLiteral("JvXPButton1"));

    auto *form = new QFormLayout;
    form->addRow(tr("Kullanıcı Adı"), m_kullan);
    form->addRow(tr("Şifre"), m_password);
    auto *kutular = new QVBoxLayout;
    kutular->addWidget(m_checkBox1);
    kutular->addWidget(m_checkBox2);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(m_ekleBut);
    dugmeler->addStretch();
    dugmeler->addWidget(m_okBtn);
    auto *sag = new QVBoxLayout;
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    ust->addWidget(yardimBut);
    sag->addLayout(ust);
    sag->addLayout(form);
    sag->addLayout(kutular);
    sag->addStretch();
    sag->addLayout(dugmeler);
    auto *duzen = new QHBoxLayout(this);
    duzen->addWidget(bar);
    duzen->addLayout(sag, 1);
    setMinimumSize(520, 230);

    connect(m_okBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(m_ekleBut, &QPushButton::clicked, this, &TPasswordDlg::kullaniciYonetimi);
    connect(m_checkBox1, &QCheckBox::toggled, this, &TPasswordDlg::sifreGizlemeyiUygula);
    // Typing into either box voids a grant handed over by the users window.
    for (QLineEdit *e : {m_kullan, m_password})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString &yeni) {
            if (!m_denetim.hibeVar())
                return;
            m_denetim.hibeyiBoz();
            if (e == m_password) {
                // What was typed into the filler stays; the filler itself goes.
                const QString yazilan = dolgudanKalan(m_dolgu, yeni);
                m_password->setText(yazilan);
                m_password->setCursorPosition(yazilan.size());
            }
            m_dolgu.clear();
            hibeGoster(false);
        });
    m_kullan->installEventFilter(this);
    m_password->installEventFilter(this);

    QString neden;
    if (!m_kasa.kullanilabilir(&neden)) {
        m_checkBox2->setEnabled(false);
        m_checkBox2->setToolTip(neden);
    }
    hafizayiUygula();

    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        resize(minimumSize());
        move(ekran->availableGeometry().center() - rect().center());
    }
}

QString TPasswordDlg::kullaniciAdi() const
{
    return m_kullan->text();
}

QString TPasswordDlg::sifre() const
{
    return m_password->text();
}

void TPasswordDlg::hafizayiUygula()
{
    const GirisHafizasi h = GirisHafizasi::oku(m_ayarDosyasi);
    m_checkBox1->setChecked(h.sifreGizlenmesin);
    m_checkBox2->setChecked(h.sifreyiHatirla && m_checkBox2->isEnabled());
    sifreGizlemeyiUygula();
    if (!h.kullaniciAdi.isEmpty())
        m_kullan->setText(h.kullaniciAdi);
    if (m_checkBox2->isChecked() && !h.kullaniciAdi.isEmpty()) {
        const QString s = m_kasa.oku(h.kullaniciAdi);
        if (!s.isEmpty())
            m_password->setText(s);
    }
}

void TPasswordDlg::hafizayiYaz()
{
    GirisHafizasi h;
    h.kullaniciAdi = m_kullan->text();
    h.sifreGizlenmesin = m_checkBox1->isChecked();
    h.sifreyiHatirla = m_checkBox2->isChecked();
    h.yaz(m_ayarDosyasi);
}

void TPasswordDlg::sifreGizlemeyiUygula()
{
    // A grant is never shown in clear: it is no password.
    const bool acik = m_checkBox1->isChecked() && !m_denetim.hibeVar();
    m_password->setEchoMode(acik ? QLineEdit::Normal : QLineEdit::Password);
}

void TPasswordDlg::hibeGoster(bool var)
{
    if (var) {
        // A filled, masked box that stands for the grant; its characters mean nothing.
        QString dolgu;
        for (int i = 0; i < 8; ++i)
            dolgu += QChar(u'a' + QRandomGenerator::system()->bounded(26));
        m_dolgu = dolgu;
        m_password->setText(dolgu);
    }
    sifreGizlemeyiUygula();
}

void TPasswordDlg::OKBtnClick()
{
    QString ad = m_kullan->text();
    QString sifre = m_password->text();
    const bool hibeIle = m_denetim.hibeVar();
    const auto sonuc = m_denetim.tamam(ad, sifre);
    m_kullan->setText(ad);
    if (sonuc == GirisDenetimi::Sonuc::ProgramiKapat) {
        close();
        return;
    }
    if (sonuc == GirisDenetimi::Sonuc::Basarisiz) {
        m_password->setText(sifre);
        hibeGoster(false);
    } else {
        if (hibeIle)
            m_password->clear();
        hibeGoster(false);
        if (!hibeIle) {
            // The keychain keeps the password of a user who has one, while the box is ticked.
            if (m_checkBox2->isChecked() && m_denetim.sifreliKullanici())
                m_kasa.yaz(ad, sifre);
            else if (!m_checkBox2->isChecked())
                m_kasa.sil(ad);
        }
        if (m_girisSonrasi)
            m_girisSonrasi();
    }
    if (m_herGiristen)
        m_herGiristen();
    hafizayiYaz();
}

void TPasswordDlg::kullaniciYonetimi()
{
    QString sifre = m_password->text();
    if (m_denetim.hibeVar()) {
        // A grant is not the master password.
        sifre.clear();
    }
    if (!m_denetim.yonetimeGir(sifre)) {
        m_password->setText(sifre);
        m_denetim.hibeyiBoz();
        hibeGoster(false);
        return;
    }
    if (!m_kullanicilar)
        return;
    setEnabled(false);
    m_kullanicilar->goster();
}

void TPasswordDlg::kullaniciSecildi(int sid, const QString &kullanici)
{
    setEnabled(true);
    m_kullan->setText(kullanici);
    if (sid >= 0) {
        m_denetim.hibeVer(sid, kullanici);
        hibeGoster(true);
    } else {
        m_password->clear();
    }
    m_password->setFocus();
}

void TPasswordDlg::cikisYap()
{
    // The next user types a password of their own; the remembered name stays.
    m_denetim.hibeyiBoz();
    m_dolgu.clear();
    m_password->clear();
    hibeGoster(false);
    show();
    raise();
    activateWindow();
}

bool TPasswordDlg::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::FocusIn && m_kullanicilar)
        m_kullanicilar->tablolariAc();
    if (olay->type() == QEvent::KeyPress) {
        const auto *t = static_cast<QKeyEvent *>(olay);
        if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
            if (nesne == m_password)
                OKBtnClick();
            else
                focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void TPasswordDlg::closeEvent(QCloseEvent *olay)
{
    if (!m_kapaniyor) {
        m_kapaniyor = true;
        m_denetim.kapaniyor();
        if (m_kapanis)
            m_kapanis();
    }
    olay->accept();
    QApplication::quit();
}

} // namespace pedivo::app
