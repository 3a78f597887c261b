/*
 * The login window. It is a plain top-level widget with a bar of user-management buttons, name and
 * password boxes, two tick boxes and Tamam. Login checks go to GirisDenetimi, the remembered name
 * and ticks go through GirisHafizasi in m_ayarDosyasi, and a remembered password goes through
 * SifreKasasi. User management opens TsifrelerF behind the master password, and that window hands
 * a chosen user back through kullaniciSecildi as a grant: the password box stays empty but shows
 * dots, and any edit voids the grant. Outside callbacks run after a login, after every Tamam, and
 * once on closing, which ends the application.
 */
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
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace pedivo::app {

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
    // All three bar entries lead to the same kullaniciYonetimi call; they differ only in caption
    // and object name.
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
    // The help window is optional: without setYardim the button does nothing.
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
    // The first edit of either box voids a grant handed over by the users window. The
    // password box is empty while the grant stands, so what was typed or pasted is all it holds.
    for (QLineEdit *e : {m_kullan, m_password})
        connect(e, &QLineEdit::textEdited, this, &TPasswordDlg::hibeyiBirak);
    // Both boxes are filtered by this widget, so Enter, Backspace and Delete are handled in
    // eventFilter before QLineEdit sees them, and a first focus can open the user tables.
    m_kullan->installEventFilter(this);
    m_password->installEventFilter(this);

    QString neden;
    // When the keychain can't be used, the remember box is disabled and its tooltip gives the
    // reason; hafizayiUygula checks isEnabled, so it never ticks a disabled box.
    if (!m_kasa.kullanilabilir(&neden)) {
        m_checkBox2->setEnabled(false);
        m_checkBox2->setToolTip(neden);
    }
    hafizayiUygula();

    // The window is sized to its minimum and centred on the screen's free area. With a free area
    // centred at (960, 520) and a 520x230 window whose rect().center() is (259, 114), the top-left
    // goes to (701, 406). Without a primary screen the window keeps Qt's default place.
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

// Applies the remembered name and ticks. A password is fetched from the keychain only with the
// remember box ticked and a name known, and an empty answer leaves the password box untouched.
void TPasswordDlg::hafizayiUygula()
{
    const GirisHafizasi h = GirisHafizasi::oku(m_ayarDosyasi);
    m_checkBox1->setChecked(h.sifreGizlenmesin);
    m_checkBox2->setChecked(h.sifreyiHatirla && m_checkBox2->isEnabled());
    // setChecked emits toggled only when the state changes, so the echo mode is set here by hand.
    sifreGizlemeyiUygula();
    if (!h.kullaniciAdi.isEmpty())
        m_kullan->setText(h.kullaniciAdi);
    if (m_checkBox2->isChecked() && !h.kullaniciAdi.isEmpty()) {
        const QString s = m_kasa.oku(h.kullaniciAdi);
        if (!s.isEmpty())
            m_password->setText(s);
    }
}

// Stores the name and both ticks but never the password. It runs after every Tamam, whether the
// login succeeded or not.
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
    // While a grant stands the password box stays empty and shows a row of mask dots in the
    // colour of typed text, as a filled box would look.
    QPalette renkler = m_password->palette();
    if (var) {
        m_password->clear();
        const QChar nokta(
            style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, m_password));
        m_password->setPlaceholderText(QString(8, nokta));
        // The dots are placeholder text, painted in the colour of typed text so they look like a
        // filled box.
        renkler.setColor(QPalette::PlaceholderText, renkler.color(QPalette::Text));
    } else {
        m_password->setPlaceholderText({});
        // Taking the application's placeholder colour again undoes the text-coloured dots.
        renkler.setColor(QPalette::PlaceholderText,
                         QApplication::palette(m_password).color(QPalette::PlaceholderText));
    }
    m_password->setPalette(renkler);
    // The echo mode depends on whether a grant stands, so it is redone after every change here.
    sifreGizlemeyiUygula();
}

void TPasswordDlg::hibeyiBirak()
{
    // Without a grant this returns at once, so ordinary typing costs only this check.
    if (!m_denetim.hibeVar())
        return;
    m_denetim.hibeyiBoz();
    hibeGoster(false);
}

void TPasswordDlg::OKBtnClick()
{
    // tamam takes the name and password by reference and may change them; the name it leaves is
    // written back to the box.
    QString ad = m_kullan->text();
    QString sifre = m_password->text();
    // Whether a grant was in force is read before tamam runs, so the branches below follow the
    // state at the moment Tamam was pressed.
    const bool hibeIle = m_denetim.hibeVar();
    const auto sonuc = m_denetim.tamam(ad, sifre);
    m_kullan->setText(ad);
    // Closing runs closeEvent, which runs the closing sequence and quits, so no callbacks or
    // memory writes follow.
    if (sonuc == GirisDenetimi::Sonuc::ProgramiKapat) {
        close();
        return;
    }
    if (sonuc == GirisDenetimi::Sonuc::Basarisiz) {
        // On failure the box gets back whatever tamam left in sifre, and any grant display is
        // removed.
        m_password->setText(sifre);
        hibeGoster(false);
    } else {
        // After a login by grant the box is emptied. The keychain is touched only for a password
        // typed by hand: it is written when the box is ticked and the user has a password, and
        // deleted when the box is unticked. A ticked box for a user without a password leaves the
        // keychain as it is.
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
    // m_herGiristen runs after both failure and success, and then the name and ticks are saved.
    if (m_herGiristen)
        m_herGiristen();
    hafizayiYaz();
}

void TPasswordDlg::kullaniciYonetimi()
{
    // A grant is not the master password: its box is empty.
    QString sifre = m_password->text();
    // yonetimeGir may rewrite sifre. On refusal the text goes back into the box, any grant is
    // voided and its dots are removed.
    if (!m_denetim.yonetimeGir(sifre)) {
        m_password->setText(sifre);
        m_denetim.hibeyiBoz();
        hibeGoster(false);
        return;
    }
    // Without a users window, a passed check opens nothing. Otherwise this window stays disabled
    // until kullaniciSecildi enables it again.
    if (!m_kullanicilar)
        return;
    setEnabled(false);
    m_kullanicilar->goster();
}

void TPasswordDlg::kullaniciSecildi(int sid, const QString &kullanici)
{
    setEnabled(true);
    m_kullan->setText(kullanici);
    // The given name replaces the box's text even when no stored user came back. A negative sid
    // gives no grant and only empties the password box; a stored sid registers the grant and shows
    // it as dots.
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
    m_password->clear();
    hibeGoster(false);
    // Together, show, raise and activateWindow bring the window back in front with keyboard focus.
    show();
    raise();
    activateWindow();
}

void TPasswordDlg::ilkKullanici(const QString &kullanici)
{
    // Only the name is handed over; the password box is emptied and focused so the password is
    // typed afresh.
    m_kullan->setText(kullanici);
    m_password->clear();
    m_password->setFocus();
}

bool TPasswordDlg::eventFilter(QObject *nesne, QEvent *olay)
{
    // A focus on either box asks the users window to load its tables. tablolariAc loads only until
    // a load succeeds, so later focus events cost nothing.
    if (olay->type() == QEvent::FocusIn && m_kullanicilar)
        m_kullanicilar->tablolariAc();
    if (olay->type() == QEvent::KeyPress) {
        const auto *t = static_cast<QKeyEvent *>(olay);
        // Deleting the dots of a grant is an edit too, though the box holds nothing to delete.
        if (nesne == m_password && m_denetim.hibeVar() &&
            (t->key() == Qt::Key_Backspace || t->key() == Qt::Key_Delete)) {
            hibeyiBirak();
            return true;
        }
        // Enter in the name box moves to the next field, and in the password box it presses Tamam.
        // Returning true keeps the box from handling the key as well.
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
    // m_kapaniyor lets the closing sequence run only once, even if close events repeat. The event
    // is always accepted.
    if (!m_kapaniyor) {
        m_kapaniyor = true;
        m_denetim.kapaniyor();
        if (m_kapanis)
            m_kapanis();
    }
    olay->accept();
    // The program ends here, the connections already closed: the closing has switched the
    // board's question off (a "Hayır" there would leave it on closed connections).
    QApplication::quit();
}

} // namespace pedivo::app
