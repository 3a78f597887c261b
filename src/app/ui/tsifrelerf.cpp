/*
 * A top-level users window that shows every stored user in an editable grid, backed by m_satirlar
 * with one Satir per row. Each Satir keeps the row as read from the store, a typed new password
 * and a changed flag. Edits mark a row through hucreDegisti. satirKaydet stores the row when the
 * cursor leaves it, on Kaydet, or before a new row is added, and hucrelerden rebuilds the record
 * from the cells. m_dolduruluyor is raised whenever the code itself fills or removes cells, so
 * those changes are not taken for edits. Tamam hides the window and hands the selected user's sid
 * and code to m_secildi.
 */
#include "app/ui/tsifrelerf.h"

#include "common/ui/tyardimf.h"
#include "data/veritabanihatasi.h"

#include "common/telefon.h"
#include "common/ui/maskelikutu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pedivo::app {

namespace {

// Six copies of one fixed character stand in the password column for any user who has a password,
// whatever its length.
const QString kGizliSifre = QString(6, QChar(0x2022));
// The same telephone mask as the first-start dialog uses, applied to the telephone and fax
// editors.
const QString kMaske = QStringLiteral("(999) 999 99 99;_");

// Editors of the grid: text limits of the columns, the telephone mask, and a password cell
// that starts empty and never shows what is stored.
class SifreDelegesi : public QStyledItemDelegate {
public:
    // `ilerle` moves the grid's cursor on (false) or back (true) after Enter / Shift+Enter.
    SifreDelegesi(std::function<void(bool)> ilerle, QObject *parent)
        : QStyledItemDelegate(parent), m_ilerle(std::move(ilerle))
    {
    }

    // Qt installs the delegate as filter on each editor it creates. Enter commits the editor's
    // text, closes it and then moves the cursor, backwards with Shift. NoHint leaves the move to
    // m_ilerle rather than to Qt's own editing hints.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        auto *editor = qobject_cast<QWidget *>(nesne);
        if (editor && olay->type() == QEvent::KeyPress) {
            const auto *t = static_cast<QKeyEvent *>(olay);
            if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
                // The typed text goes into the cell, then the cursor moves along the row.
                const bool geri = t->modifiers() & Qt::ShiftModifier;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_ilerle(geri);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(nesne, olay);
    }

    // The column decides the editor: a masked password of up to 64 characters, masked telephone
    // and fax, a practice name of 50, an address of 70, and 16 for every other column.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        switch (index.column()) {
        case TsifrelerF::Sifre:
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(64);
            break;
        case TsifrelerF::Telefon:
        case TsifrelerF::Fax:
            common::maskeUygula(e, kMaske);
            break;
        case TsifrelerF::FirmaAdi:
            e->setMaxLength(50);
            break;
        case TsifrelerF::FirmaAdres:
            e->setMaxLength(70);
            break;
        default:
            e->setMaxLength(16);
        }
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        // The password editor always starts empty. Telephone cells keep their bare digits in
        // UserRole, so the editor starts from those rather than from the formatted display text.
        if (index.column() == TsifrelerF::Sifre)
            e->clear();
        else if (index.column() == TsifrelerF::Telefon || index.column() == TsifrelerF::Fax)
            e->setText(index.data(Qt::UserRole).toString());
        else
            e->setText(index.data().toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        if (index.column() == TsifrelerF::Sifre) {
            if (e->text().isEmpty())
                return; // nothing typed: the password stays as it is
            // Each setData here raises cellChanged. After the first call, hucreDegisti moves the
            // password into the row and empties UserRole; the second call then only shows the
            // dots.
            model->setData(index, e->text(), Qt::UserRole);
            model->setData(index, kGizliSifre);
        } else if (index.column() == TsifrelerF::Telefon || index.column() == TsifrelerF::Fax) {
            // The digits go to UserRole and the display is rebuilt from them, so the stored value
            // never holds the mask's placeholders.
            const QString r = TsifrelerF::telefonRakamlari(e->text());
            model->setData(index, r, Qt::UserRole);
            model->setData(index, TsifrelerF::telefonMaskeli(r));
        } else {
            model->setData(index, e->text());
        }
    }

private:
    std::function<void(bool)> m_ilerle;
};

} // namespace

// This is static, so the delegate, which holds no TsifrelerF object, can call it.
QString TsifrelerF::telefonRakamlari(const QString &maskeli)
{
    return common::telefonRakamlari(maskeli);
}

QString TsifrelerF::telefonMaskeli(const QString &rakamlar)
{
    return common::telefonMetni(rakamlar);
}

// CustomizeWindowHint with only the title hint leaves no close button, so the window is left
// through Tamam; it also stays on top of the program's other windows.
TsifrelerF::TsifrelerF(data::KullaniciDeposu &kullanicilar, common::Mesajlar &mesajlar,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_kullanicilar(kullanicilar), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("sifrelerF"));
    setWindowTitle(tr("Vexalo Şifreler"));

    m_izgara = new QTableWidget(0, SutunSayisi, this);
    m_izgara->setObjectName(QStringLiteral("sifreGrid"));
    m_izgara->setHorizontalHeaderLabels({tr("Kullanıcı Kodu"), tr("Şifresi"), tr("Adı"),
                                         tr("Soyadı"), tr("Firma Adı"), tr("Firma Adresi"),
                                         tr("Telefon"), tr("Firma Fax")});
    m_izgara->setItemDelegate(new SifreDelegesi([this](bool geri) { ilerle(geri); }, m_izgara));
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    m_izgara->verticalHeader()->setDefaultSectionSize(24);
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    // There is one width per column, in column order; the loop reads SutunSayisi entries, so the
    // array must have at least that many.
    const int genislik[] = {110, 90, 110, 110, 170, 220, 120, 120};
    for (int i = 0; i < SutunSayisi; ++i)
        m_izgara->setColumnWidth(i, genislik[i]);
    // The grid's own filter handles Enter when no editor is open.
    m_izgara->installEventFilter(this);

    auto dugme = [this](const QString &baslik, const char *ad) {
        auto *b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        return b;
    };
    QPushButton *yeni = dugme(tr("Yeni Kayıt"), "yeniKayitBut");
    QPushButton *kaydet = dugme(tr("Kaydet"), "kaydetBut");
    QPushButton *sil = dugme(tr("Sil"), "silBut");
    QPushButton *master = dugme(tr("Master Şifreyi Değiştir"), "masterBut");
    QPushButton *tamam = dugme(tr("Tamam"), "tamamBut");
    auto *yardimBut = new QPushButton(this);
    yardimBut->setObjectName(QStringLiteral("yardimBut"));
    yardimBut->setText(QStringLiteral("?"));
    yardimBut->setFixedWidth(32);
    yardimBut->setToolTip(tr("Yardım"));

    m_masterEdit = new QLineEdit(this);
    m_masterEdit->setObjectName(QStringLiteral("masterEdit"));
    m_masterEdit->setEchoMode(QLineEdit::Password);
    m_masterEdit->setMaxLength(64);
    m_masterEdit->setPlaceholderText(tr("değiştirmek için yeni master şifreyi yazın"));

    auto *alt = new QHBoxLayout;
    alt->addWidget(yeni);
    alt->addWidget(kaydet);
    alt->addWidget(sil);
    alt->addSpacing(24);
    alt->addWidget(new QLabel(tr("Master Şifre"), this));
    alt->addWidget(m_masterEdit, 1);
    alt->addWidget(master);
    alt->addSpacing(24);
    alt->addWidget(yardimBut);
    alt->addWidget(tamam);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(m_izgara, 1);
    duzen->addLayout(alt);
    resize(1120, 380);

    connect(yeni, &QPushButton::clicked, this, &TsifrelerF::yeniKayitButClick);
    connect(kaydet, &QPushButton::clicked, this, &TsifrelerF::kaydetButClick);
    connect(sil, &QPushButton::clicked, this, &TsifrelerF::silButClick);
    connect(master, &QPushButton::clicked, this, &TsifrelerF::masterButClick);
    connect(tamam, &QPushButton::clicked, this, &TsifrelerF::tamamButClick);
    connect(yardimBut, &QPushButton::clicked, this, [this] {
        if (m_yardim)
            m_yardim->goster(QStringLiteral("ysifreler"));
    });
    // Only an edit by the user sets the flag; clear() in code raises no textEdited.
    connect(m_masterEdit, &QLineEdit::textEdited, this, [this] { m_masterDegisti = true; });
    connect(m_izgara, &QTableWidget::cellChanged, this, &TsifrelerF::hucreDegisti);
    // Leaving a changed row stores it, as moving off a row of a table always has.
    connect(m_izgara, &QTableWidget::currentCellChanged, this,
            [this](int satir, int, int onceki, int) {
                // Nothing happens while the code refills the grid, on a move within one row, or
                // when there was no previous row.
                if (m_dolduruluyor || onceki == satir || onceki < 0 || onceki >= m_satirlar.size())
                    return;
                if (m_satirlar.at(onceki).degisti)
                    QTimer::singleShot(0, this, [this, onceki] {
                        if (onceki < m_satirlar.size() && m_satirlar.at(onceki).degisti)
                            satirKaydet(onceki);
                    });
            });
}

void TsifrelerF::tablolariAc()
{
    // m_acik becomes true only after a successful load, so a failed load is tried again on the
    // next call.
    if (!m_acik)
        yukle();
}

void TsifrelerF::goster()
{
    tablolariAc();
    // rect() is the current size, 1120x380 unless resized, so the window's centre lands on the
    // free area's centre.
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    m_izgara->setFocus();
}

void TsifrelerF::yukle()
{
    // The list is emptied first, so after a failed read the grid shows no rows. m_acik is set
    // inside the guarded block after the rows, so it stays false if reading fails.
    m_satirlar.clear();
    data::dene(m_mesajlar, [&] {
        for (const auto &s : m_kullanicilar.tumu())
            m_satirlar.append({s, std::nullopt, false});
        m_acik = true;
    });
    // New items raise cellChanged, and the raised flag makes hucreDegisti ignore them.
    m_dolduruluyor = true;
    m_izgara->setRowCount(int(m_satirlar.size()));
    for (int i = 0; i < m_satirlar.size(); ++i)
        satiriGoster(i);
    m_dolduruluyor = false;
    m_masterEdit->clear();
    m_masterDegisti = false;
    // The cursor goes to the first cell only when none is current, so a reload keeps the current
    // row.
    if (!m_satirlar.isEmpty() && m_izgara->currentRow() < 0)
        m_izgara->setCurrentCell(0, 0);
}

void TsifrelerF::satiriGoster(int satir)
{
    // The previous flag value is restored, not cleared, so a call made during a fill leaves the
    // flag raised for the caller.
    const bool once = m_dolduruluyor;
    m_dolduruluyor = true;
    const auto &s = m_satirlar.at(satir).okunan;
    // Cells are built from the row as read, never from typed changes. The password cell shows dots
    // only if a password exists, and the telephone and fax cells show formatted text with the
    // digits in UserRole.
    const QString degerler[SutunSayisi] = {s.kullanici,
                                           s.sifreVar ? kGizliSifre : QString(),
                                           s.adi,
                                           s.soyadi,
                                           s.firmaadi,
                                           s.firmaadres,
                                           telefonMaskeli(s.firmatel),
                                           telefonMaskeli(s.firmafax)};
    for (int c = 0; c < SutunSayisi; ++c) {
        auto *h = new QTableWidgetItem(degerler[c]);
        if (c == Telefon)
            h->setData(Qt::UserRole, s.firmatel);
        if (c == Fax)
            h->setData(Qt::UserRole, s.firmafax);
        m_izgara->setItem(satir, c, h);
    }
    m_dolduruluyor = once;
}

void TsifrelerF::hucreDegisti(int satir, int sutun)
{
    if (m_dolduruluyor || satir < 0 || satir >= m_satirlar.size())
        return;
    Satir &s = m_satirlar[satir];
    // Only a password the delegate put into UserRole counts. The display change that follows finds
    // UserRole empty and only marks the row.
    if (sutun == Sifre) {
        QTableWidgetItem *h = m_izgara->item(satir, Sifre);
        const QString yeni = h ? h->data(Qt::UserRole).toString() : QString();
        if (!yeni.isEmpty()) {
            s.yeniSifre = yeni;
            // The typed password leaves the grid at once; only the row keeps it until stored.
            m_dolduruluyor = true;
            // Emptying UserRole raises cellChanged again, so the flag is raised around it.
            h->setData(Qt::UserRole, QVariant());
            m_dolduruluyor = false;
        }
    }
    s.degisti = true;
}

data::KullaniciDeposu::Satir TsifrelerF::hucrelerden(int satir) const
{
    auto metin = [&](int c) {
        const QTableWidgetItem *h = m_izgara->item(satir, c);
        return h ? h->text() : QString();
    };
    auto rakam = [&](int c) {
        const QTableWidgetItem *h = m_izgara->item(satir, c);
        return h ? h->data(Qt::UserRole).toString() : QString();
    };
    // The record starts from the row as read, so fields without a column, such as sid and
    // sifreVar, carry over. Text columns are trimmed and telephone columns give their digits. The
    // password is not part of it: it travels separately in yeniSifre.
    data::KullaniciDeposu::Satir r = m_satirlar.at(satir).okunan;
    r.kullanici = metin(Kullanici).trimmed();
    r.adi = metin(Adi).trimmed();
    r.soyadi = metin(Soyadi).trimmed();
    r.firmaadi = metin(FirmaAdi).trimmed();
    r.firmaadres = metin(FirmaAdres).trimmed();
    r.firmatel = rakam(Telefon);
    r.firmafax = rakam(Fax);
    return r;
}

void TsifrelerF::satiriBirak(int satir)
{
    // A row never stored, with sid below zero, is removed from both the list and the grid. A
    // stored row drops its changes and typed password and is redrawn from the read copy.
    if (m_satirlar.at(satir).okunan.sid < 0) {
        m_dolduruluyor = true;
        m_satirlar.removeAt(satir);
        m_izgara->removeRow(satir);
        m_dolduruluyor = false;
        return;
    }
    m_satirlar[satir].degisti = false;
    m_satirlar[satir].yeniSifre.reset();
    satiriGoster(satir);
}

bool TsifrelerF::satirKaydet(int satir)
{
    // Out-of-range and unchanged rows count as done. false comes back only when the store refused
    // or failed, which keeps yeniKayitButClick on the row.
    if (satir < 0 || satir >= m_satirlar.size() || !m_satirlar.at(satir).degisti)
        return true;
    const auto yeni = hucrelerden(satir);
    // A user without a name is never stored: the row's changes are dropped.
    if (yeni.kullanici.isEmpty()) {
        satiriBirak(satir);
        return true;
    }
    Satir &s = m_satirlar[satir];
    try {
        if (s.okunan.sid < 0) {
            // A new user is added with the typed password, or an empty string if none was typed,
            // then read back so the row holds its stored sid and values.
            const auto sid = m_kullanicilar.ekle(yeni, s.yeniSifre.value_or(QString()));
            s.okunan = *m_kullanicilar.satir(*sid);
        } else {
            // A non-empty text means guncelle refused the change. The row is then reset to what
            // the store now holds, or removed if the user is gone, and false is returned.
            const QString engel = m_kullanicilar.guncelle(s.okunan, yeni);
            if (!engel.isEmpty()) {
                m_mesajlar.uyari(engel);
                const auto guncel = m_kullanicilar.satir(s.okunan.sid);
                if (guncel) {
                    s.okunan = *guncel;
                    s.degisti = false;
                    s.yeniSifre.reset();
                    satiriGoster(satir);
                } else {
                    m_dolduruluyor = true;
                    m_satirlar.removeAt(satir);
                    m_izgara->removeRow(satir);
                    m_dolduruluyor = false;
                }
                return false;
            }
            // The password is changed after the other fields, and only when one was typed.
            if (s.yeniSifre)
                m_kullanicilar.sifreDegistir(s.okunan.sid, *s.yeniSifre);
            s.okunan = *m_kullanicilar.satir(s.okunan.sid);
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    s.degisti = false;
    s.yeniSifre.reset();
    satiriGoster(satir);
    return true;
}

bool TsifrelerF::degisiklikVar() const
{
    if (m_masterDegisti)
        return true;
    for (const Satir &s : m_satirlar)
        if (s.degisti)
            return true;
    return false;
}

void TsifrelerF::yeniKayitButClick()
{
    const int once = m_izgara->currentRow();
    if (once >= 0 && !satirKaydet(once))
        return;
    // The current row is stored first, and if that fails no row is added. The row is added and the
    // cursor placed while the flag is raised, so leaving the previous row does not start another
    // store.
    m_satirlar.append(Satir{});
    const int satir = int(m_satirlar.size()) - 1;
    m_dolduruluyor = true;
    m_izgara->setRowCount(satir + 1);
    satiriGoster(satir);
    m_izgara->setCurrentCell(satir, Kullanici);
    m_dolduruluyor = false;
    m_izgara->setFocus();
    m_izgara->editItem(m_izgara->item(satir, Kullanici));
}

void TsifrelerF::kaydetButClick()
{
    // With no current row, currentRow is -1 and satirKaydet does nothing.
    satirKaydet(m_izgara->currentRow());
}

void TsifrelerF::silButClick()
{
    const int satir = m_izgara->currentRow();
    if (satir < 0)
        return;
    // A row never stored is only dropped. When the store reports SonKullanici, the only user is
    // kept and the row stays.
    if (m_satirlar.at(satir).okunan.sid < 0) {
        satiriBirak(satir);
        return;
    }
    try {
        const auto sonuc = m_kullanicilar.sil(m_satirlar.at(satir).okunan.sid);
        if (sonuc == data::KullaniciDeposu::SilmeSonucu::SonKullanici) {
            m_mesajlar.bilgi(tr("Eğer tek şifre mevcut ise silemezsiniz!"));
            return;
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return;
    }
    m_dolduruluyor = true;
    m_satirlar.removeAt(satir);
    m_izgara->removeRow(satir);
    m_dolduruluyor = false;
}

void TsifrelerF::masterButClick()
{
    // This does nothing unless the master box was edited. A No answer still clears the box and the
    // flag, so the typed master password is dropped; a failed store keeps both, so it can be tried
    // again.
    if (!m_masterDegisti)
        return;
    if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), common::Dugmeler::EvetHayir,
                       common::Simge::Soru) == common::Cevap::Evet) {
        if (!data::dene(m_mesajlar, [&] { m_kullanicilar.masterAyarla(m_masterEdit->text()); }))
            return;
    }
    m_masterEdit->clear();
    m_masterDegisti = false;
}

void TsifrelerF::tamamButClick()
{
    if (degisiklikVar()) {
        if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilmeden çıkılsınmı?"),
                           common::Dugmeler::EvetHayir, common::Simge::Soru) != common::Cevap::Evet)
            return;
        // Yes leaves without storing: what was typed is dropped.
        const int secili = m_izgara->currentRow();
        const int sid =
            secili >= 0 && secili < m_satirlar.size() ? m_satirlar.at(secili).okunan.sid : -1;
        yukle();
        for (int i = 0; i < m_satirlar.size(); ++i)
            if (m_satirlar.at(i).okunan.sid == sid)
                m_izgara->setCurrentCell(i, 0);
    }
    const int satir = m_izgara->currentRow();
    int sid = -1;
    QString ad;
    // Only a stored row yields a user. With no row, or with a new row, m_secildi gets sid -1 and
    // an empty name, and it runs after the window is hidden.
    if (satir >= 0 && satir < m_satirlar.size() && m_satirlar.at(satir).okunan.sid >= 0) {
        sid = m_satirlar.at(satir).okunan.sid;
        ad = m_satirlar.at(satir).okunan.kullanici;
    }
    hide();
    if (m_secildi)
        m_secildi(sid, ad);
}

// Moves one cell in reading order and wraps at the row's edges, but never past the first or last
// row. With 8 columns, forward from row 2 column 7 gives row 3 column 0, and backward from row 0
// column 0 gives row 0 column 7. Forward from the last cell returns to column 0 of the last row.
void TsifrelerF::ilerle(bool geri)
{
    const int satirSayisi = m_izgara->rowCount();
    if (satirSayisi == 0)
        return;
    int satir = qMax(0, m_izgara->currentRow());
    int sutun = qMax(0, m_izgara->currentColumn());
    if (geri) {
        if (--sutun < 0) {
            sutun = SutunSayisi - 1;
            satir = qMax(0, satir - 1);
        }
    } else if (++sutun >= SutunSayisi) {
        sutun = 0;
        satir = qMin(satirSayisi - 1, satir + 1);
    }
    m_izgara->setCurrentCell(satir, sutun);
}

bool TsifrelerF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const auto *t = static_cast<QKeyEvent *>(olay);
        if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
            // Enter on the grid itself, with no editor open, moves the cursor the same way; keys
            // inside an open editor reach the delegate's filter instead.
            if (nesne == m_izgara) {
                ilerle(t->modifiers() & Qt::ShiftModifier);
                return true;
            }
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::app
