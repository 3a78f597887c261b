/*
 * Builds the catalogue window's widgets and drives a TetkikTuruIslemi that holds the list, the
 * current type, the lock state and the bands. Buttons and F-key actions only forward to that
 * object. Its alanlarDegisti and araliklarDegisti signals come back to alanlariGoster and
 * araliklariGoster, which repaint the fields, the locks and the button states. A row chosen in the
 * list goes to the object through sec, and its choice is pushed back into the list with the
 * selection signals blocked. The band fields keep the aid of the band they show in m_seciliAralik,
 * and aralikKaydet and aralikSil act on it.
 */
#include "lab/ui/ttetkikf.h"

#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/enterileilerleme.h"
#include "common/ui/raporonizleme.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pedivo::lab {

// m_islem is built in the initializer list, before any widget, because the list view takes it as
// its model and several lambdas below reach it.
TTetkikF::TTetkikF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici, QWidget *parent)
    : QWidget(parent, Qt::Window), m_oturum(oturum), m_mesajlar(mesajlar),
      m_islem(db, mesajlar, bildirici)
{
    setObjectName(QStringLiteral("TTetkikF"));
    setWindowTitle(tr("Vexalo Pedivo - Tetkik Türü Kartları"));
    // Child widgets inherit this locale unless they set their own.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(1000, 640);

    auto *v = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *alanlar = new QGroupBox(this);
    alanlar->setObjectName(QStringLiteral("tetkikAlanlari"));
    auto *form = new QGridLayout(alanlar);
    // Each type field gets a length cap: 15 characters for the name and the two normal values, 255
    // for the description.
    const auto kutu = [alanlar](const QString &ad, int uzunluk) {
        auto *k = new QLineEdit(alanlar);
        k->setObjectName(ad);
        k->setMaxLength(uzunluk);
        return k;
    };
    tetkikturuEdit = kutu(QStringLiteral("tetkikturuEdit"), 15);
    normaldegaltEdit = kutu(QStringLiteral("normaldegaltEdit"), 15);
    normaldegustEdit = kutu(QStringLiteral("normaldegustEdit"), 15);
    aciklamaEdit = kutu(QStringLiteral("aciklamaEdit"), 255);
    form->addWidget(new QLabel(tr("Tetkik Türü"), alanlar), 0, 0);
    form->addWidget(tetkikturuEdit, 0, 1);
    // Stays empty except while the current type is retired; alanlariGoster sets its text.
    kaldirmaLabel = new QLabel(alanlar);
    kaldirmaLabel->setObjectName(QStringLiteral("kaldirmaLabel"));
    kaldirmaLabel->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; font-style: italic; }"));
    form->addWidget(kaldirmaLabel, 0, 2, 1, 2);
    form->addWidget(new QLabel(tr("Normal Değer Alt"), alanlar), 1, 0);
    form->addWidget(normaldegaltEdit, 1, 1);
    form->addWidget(new QLabel(tr("Normal Değer Üst"), alanlar), 1, 2);
    form->addWidget(normaldegustEdit, 1, 3);
    form->addWidget(new QLabel(tr("Açıklama"), alanlar), 2, 0);
    form->addWidget(aciklamaEdit, 2, 1, 1, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    ust->addWidget(alanlar, 1);

    auto *dugmeler = new QGridLayout;
    const auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        b->setMinimumWidth(96);
        return b;
    };
    yeniBut = dugme(tr("Yeni"), QStringLiteral("yeniBut"));
    kaydetBut = dugme(tr("Kaydet"), QStringLiteral("kaydetBut"));
    silBut = dugme(tr("Sil"), QStringLiteral("silBut"));
    duzeltBut = dugme(tr("Düzelt"), QStringLiteral("duzeltBut"));
    vazgecBut = dugme(tr("Vazgeç"), QStringLiteral("vazgecBut"));
    kapatBut = dugme(tr("Kapat"), QStringLiteral("kapatBut"));
    yazdirBut = dugme(tr("Yazdır - Önizleme"), QStringLiteral("yazdirBut"));
    kullanimdanKaldirBut = dugme(tr("Kullanımdan Kaldır"), QStringLiteral("kullanimdanKaldirBut"));
    kullanimdanKaldirBut->setToolTip(tr("Seçili tetkik türü yeni tetkik girişlerinde "
                                        "listelenmez; kayıtlı sonuçlar olduğu gibi kalır."));
    dugmeler->addWidget(yeniBut, 0, 0);
    dugmeler->addWidget(kaydetBut, 0, 1);
    dugmeler->addWidget(silBut, 0, 2);
    dugmeler->addWidget(duzeltBut, 1, 0);
    dugmeler->addWidget(vazgecBut, 1, 1);
    dugmeler->addWidget(kapatBut, 1, 2);
    dugmeler->addWidget(kullanimdanKaldirBut, 2, 0, 1, 3);
    dugmeler->addWidget(yazdirBut, 3, 0, 1, 3);
    ust->addLayout(dugmeler);
    v->addLayout(ust);

    tetkikGrid = new QTableView(this);
    tetkikGrid->setObjectName(QStringLiteral("tetkikGrid"));
    tetkikGrid->setModel(&m_islem);
    // The list is never edited in place; a change of its current row is sent to m_islem.sec,
    // further down.
    tetkikGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tetkikGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    tetkikGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With tab navigation off, Tab leaves the list for the next control instead of stepping
    // through cells.
    tetkikGrid->setTabKeyNavigation(false);
    tetkikGrid->verticalHeader()->setDefaultSectionSize(22);
    tetkikGrid->verticalHeader()->setVisible(false);
    tetkikGrid->setColumnWidth(TetkikTuruIslemi::Ad, 140);
    tetkikGrid->setColumnWidth(TetkikTuruIslemi::NormalAlt, 140);
    tetkikGrid->setColumnWidth(TetkikTuruIslemi::NormalUst, 140);
    tetkikGrid->setColumnWidth(TetkikTuruIslemi::Aciklama, 500);
    tetkikGrid->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter take Enter in the list and move one column to the right.
    tetkikGrid->installEventFilter(this);
    v->addWidget(tetkikGrid, 3);

    // The normal ranges of the current type by age and sex.
    auto *aralik = new QGroupBox(tr("Yaşa ve Cinsiyete Göre Normal Aralıklar"), this);
    aralik->setObjectName(QStringLiteral("aralikKutusu"));
    auto *ah = new QHBoxLayout(aralik);
    // The six columns match the six cells that araliklariGoster builds for each band.
    aralikGrid = new QTableWidget(0, 6, aralik);
    aralikGrid->setObjectName(QStringLiteral("aralikGrid"));
    aralikGrid->setHorizontalHeaderLabels({tr("Cinsiyet"), tr("Yaş Başı (Ay)"), tr("Yaş Sonu (Ay)"),
                                           tr("Alt Değer"), tr("Üst Değer"), tr("Birim")});
    aralikGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aralikGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    aralikGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    aralikGrid->verticalHeader()->setVisible(false);
    aralikGrid->verticalHeader()->setDefaultSectionSize(22);
    aralikGrid->horizontalHeader()->setStretchLastSection(true);
    // Only the first five columns get a fixed width; the sixth, Birim, stretches as the last
    // section.
    for (int i = 0; i < 5; ++i)
        aralikGrid->setColumnWidth(i, 96);
    ah->addWidget(aralikGrid, 3);

    auto *af = new QFormLayout;
    cinsiyetCombo = new QComboBox(aralik);
    cinsiyetCombo->setObjectName(QStringLiteral("cinsiyetCombo"));
    // Each item's data holds the Cinsiyet value as an int. aralikAlanlariniGoster looks the item
    // up by that value, and aralikKaydetButClick casts it back.
    cinsiyetCombo->addItem(tr("Hepsi"), int(Cinsiyet::Herhangi));
    cinsiyetCombo->addItem(tr("Kız"), int(Cinsiyet::Kiz));
    cinsiyetCombo->addItem(tr("Erkek"), int(Cinsiyet::Erkek));
    const auto aralikKutusu = [aralik](const QString &ad, int uzunluk) {
        auto *k = new QLineEdit(aralik);
        k->setObjectName(ad);
        k->setMaxLength(uzunluk);
        return k;
    };
    // Four characters allow ages up to 9999 months.
    yasAltEdit = aralikKutusu(QStringLiteral("yasAltEdit"), 4);
    yasUstEdit = aralikKutusu(QStringLiteral("yasUstEdit"), 4);
    yasUstEdit->setPlaceholderText(tr("boş: üst sınır yok"));
    altDegerEdit = aralikKutusu(QStringLiteral("altDegerEdit"), 15);
    ustDegerEdit = aralikKutusu(QStringLiteral("ustDegerEdit"), 15);
    birimEdit = aralikKutusu(QStringLiteral("birimEdit"), 15);
    af->addRow(tr("Cinsiyet"), cinsiyetCombo);
    af->addRow(tr("Yaş Başı (Ay)"), yasAltEdit);
    af->addRow(tr("Yaş Sonu (Ay)"), yasUstEdit);
    af->addRow(tr("Alt Değer"), altDegerEdit);
    af->addRow(tr("Üst Değer"), ustDegerEdit);
    af->addRow(tr("Birim"), birimEdit);
    auto *ab = new QHBoxLayout;
    yeniAralikBut = new QPushButton(tr("Yeni Aralık"), aralik);
    yeniAralikBut->setObjectName(QStringLiteral("yeniAralikBut"));
    aralikKaydetBut = new QPushButton(tr("Aralığı Kaydet"), aralik);
    aralikKaydetBut->setObjectName(QStringLiteral("aralikKaydetBut"));
    aralikSilBut = new QPushButton(tr("Aralığı Sil"), aralik);
    aralikSilBut->setObjectName(QStringLiteral("aralikSilBut"));
    ab->addWidget(yeniAralikBut);
    ab->addWidget(aralikKaydetBut);
    ab->addWidget(aralikSilBut);
    af->addRow(ab);
    ah->addLayout(af, 2);
    v->addWidget(aralik, 2);

    // The keys, in the window's pop-up menu.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("tetkikPopup"));
    // Each action is added to the window with a window-wide shortcut, so its F key works from any
    // child. It is also added to the pop-up menu, and it calls the same handler as the matching
    // button.
    const auto eylem = [this](const QString &metin, const QString &ad, Qt::Key tus,
                              void (TTetkikF::*is)()) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, is);
        addAction(a);
        m_popup->addAction(a);
    };
    eylem(tr("Kaydet      "), QStringLiteral("kaydetEylemi"), Qt::Key_F2,
          &TTetkikF::kaydetButClick);
    eylem(tr("Yeni     "), QStringLiteral("yeniEylemi"), Qt::Key_F3, &TTetkikF::yeniButClick);
    eylem(tr("Yazdır"), QStringLiteral("yazdirEylemi"), Qt::Key_F4, &TTetkikF::yazdirButClick);
    eylem(tr("Sil        "), QStringLiteral("silEylemi"), Qt::Key_F5, &TTetkikF::silButClick);
    eylem(tr("Vazgeç"), QStringLiteral("vazgecEylemi"), Qt::Key_F6, &TTetkikF::vazgecButClick);
    eylem(tr("Kapat       "), QStringLiteral("kapatEylemi"), Qt::Key_F10, &TTetkikF::kapatButClick);

    connect(yeniBut, &QPushButton::clicked, this, &TTetkikF::yeniButClick);
    connect(kaydetBut, &QPushButton::clicked, this, &TTetkikF::kaydetButClick);
    connect(silBut, &QPushButton::clicked, this, &TTetkikF::silButClick);
    connect(duzeltBut, &QPushButton::clicked, this, &TTetkikF::duzeltButClick);
    connect(kullanimdanKaldirBut, &QPushButton::clicked, this,
            &TTetkikF::kullanimdanKaldirButClick);
    connect(vazgecBut, &QPushButton::clicked, this, &TTetkikF::vazgecButClick);
    connect(kapatBut, &QPushButton::clicked, this, &TTetkikF::kapatButClick);
    connect(yazdirBut, &QPushButton::clicked, this, &TTetkikF::yazdirButClick);
    connect(yeniAralikBut, &QPushButton::clicked, this, &TTetkikF::yeniAralikButClick);
    connect(aralikKaydetBut, &QPushButton::clicked, this, &TTetkikF::aralikKaydetButClick);
    connect(aralikSilBut, &QPushButton::clicked, this, &TTetkikF::aralikSilButClick);
    connect(&m_islem, &TetkikTuruIslemi::alanlarDegisti, this, &TTetkikF::alanlariGoster);
    connect(&m_islem, &TetkikTuruIslemi::araliklarDegisti, this, &TTetkikF::araliklariGoster);
    // Invalid indexes, as when the selection is cleared, are ignored so the model keeps its
    // current type.
    connect(tetkikGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &simdi) {
                if (simdi.isValid())
                    m_islem.sec(simdi.row());
            });
    // Only the new current row is used; -1 clears the band fields.
    connect(aralikGrid, &QTableWidget::currentCellChanged, this,
            [this](int satir) { aralikAlanlariniGoster(satir); });
    // Enter moves to the next control in the fields.
    for (QLineEdit *k : findChildren<QLineEdit *>())
        k->installEventFilter(this);
    // First paint from the object's starting state; the catalogue itself is read only in ac.
    alanlariGoster();
}

void TTetkikF::ac()
{
    // Reads the catalogue before showing, so each opening shows current data; raise and
    // activateWindow bring an already open window to the front.
    m_islem.oku();
    show();
    raise();
    activateWindow();
}

void TTetkikF::alanlariGoster()
{
    const TetkikTuru &t = m_islem.alanlar();
    tetkikturuEdit->setText(t.tetkikturu);
    normaldegaltEdit->setText(t.normaldegalt);
    normaldegustEdit->setText(t.normaldegust);
    aciklamaEdit->setText(t.aciklama);
    // Browsing locks the value fields. The name has its own lock, open only while adding, so it
    // stays read-only during Düzelt.
    const bool kilitli = m_islem.kilitli();
    for (QLineEdit *k : {normaldegaltEdit, normaldegustEdit, aciklamaEdit})
        k->setReadOnly(kilitli);
    tetkikturuEdit->setReadOnly(m_islem.adKilitli());
    // The list is disabled while adding or correcting, so the current type cannot change under a
    // pending edit.
    tetkikGrid->setEnabled(kilitli);
    const bool secili = m_islem.secili() >= 0;
    duzeltBut->setEnabled(kilitli && secili);
    silBut->setEnabled(kilitli && secili);
    kullanimdanKaldirBut->setEnabled(kilitli && secili);
    // secili is tested first and adding is excluded, so turler().at() is indexed only for a real
    // current type. Example: secili -1 gives false and at() is never called. While adding, the
    // retired label stays empty even if the previous type was retired.
    const bool kaldirilmis = secili && m_islem.durum() != TetkikTuruIslemi::Durum::Ekleme &&
                             !m_islem.turler().at(m_islem.secili()).kullanimda;
    kullanimdanKaldirBut->setText(kaldirilmis ? tr("Kullanıma Al") : tr("Kullanımdan Kaldır"));
    kaldirmaLabel->setText(kaldirilmis ? tr("Kullanımdan kaldırıldı: yeni tetkik girişlerinde "
                                            "listelenmez.")
                                       : QString());
    // Moves the list to the object's current type. Blocking the selection model keeps
    // currentRowChanged from calling sec again.
    if (kilitli && secili && tetkikGrid->currentIndex().row() != m_islem.secili()) {
        const QSignalBlocker b(tetkikGrid->selectionModel());
        tetkikGrid->setCurrentIndex(m_islem.index(m_islem.secili(), 0));
    }
    // While adding, focus goes to the name; while correcting, it goes to the lower normal value
    // because the name is locked.
    if (!kilitli)
        (m_islem.adKilitli() ? normaldegaltEdit : tetkikturuEdit)->setFocus();
    // Band controls need a current type and are off while a type is being added, when the fields
    // show the new type. They stay on while correcting.
    for (QWidget *w : std::initializer_list<QWidget *>{
             aralikGrid, cinsiyetCombo, yasAltEdit, yasUstEdit, altDegerEdit, ustDegerEdit,
             birimEdit, yeniAralikBut, aralikKaydetBut, aralikSilBut})
        w->setEnabled(secili && m_islem.durum() != TetkikTuruIslemi::Durum::Ekleme);
}

void TTetkikF::araliklariGoster()
{
    const QList<TetkikAraligi> &l = m_islem.araliklar();
    // Rebuilds every row from the object's list; setItem replaces and deletes any item already in
    // a cell.
    aralikGrid->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        const TetkikAraligi &a = l.at(i);
        const QString cinsiyet = TetkikAraliklari::cinsiyetMetni(a.cinsiyet);
        // An empty sex text is shown as "Hepsi". A band without an upper age shows an empty cell:
        // yasAlt 12 with no yasUst shows "12" and "".
        const QStringList hucreler{cinsiyet.isEmpty() ? tr("Hepsi") : cinsiyet,
                                   QString::number(a.yasAlt),
                                   a.yasUst ? QString::number(*a.yasUst) : QString(),
                                   TetkikAraliklari::degerMetni(a.alt),
                                   TetkikAraliklari::degerMetni(a.ust),
                                   a.birim};
        for (int s = 0; s < hucreler.size(); ++s) {
            auto *h = new QTableWidgetItem(hucreler.at(s));
            // Columns 1 to 4 hold numbers and are right-aligned; sex and unit stay left.
            if (s >= 1 && s <= 4)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            aralikGrid->setItem(i, s, h);
        }
    }
    // After a rebuild the fields are cleared and m_seciliAralik becomes -1, so the next "Aralığı
    // Kaydet" adds a new band. The current cell is cleared with the signals blocked so the fields
    // are not filled again.
    aralikAlanlariniGoster(-1);
    const QSignalBlocker b(aralikGrid);
    aralikGrid->setCurrentCell(-1, -1);
}

void TTetkikF::aralikAlanlariniGoster(int satir)
{
    const QList<TetkikAraligi> &l = m_islem.araliklar();
    // Any row outside the list, such as -1, gives empty fields and aid -1.
    const bool var = satir >= 0 && satir < l.size();
    m_seciliAralik = var ? l.at(satir).aid : -1;
    const AralikGirdisi g = var ? TetkikTuruIslemi::girdi(l.at(satir)) : AralikGirdisi{};
    // An empty entry holds Cinsiyet::Herhangi, which selects "Hepsi".
    cinsiyetCombo->setCurrentIndex(cinsiyetCombo->findData(int(g.cinsiyet)));
    yasAltEdit->setText(var ? g.yasAlt : QString());
    yasUstEdit->setText(g.yasUst);
    altDegerEdit->setText(g.alt);
    ustDegerEdit->setText(g.ust);
    birimEdit->setText(g.birim);
}

TetkikTuru TTetkikF::alanlariOku() const
{
    // Takes the four fields as typed; any check is left to kaydet.
    TetkikTuru t;
    t.tetkikturu = tetkikturuEdit->text();
    t.normaldegalt = normaldegaltEdit->text();
    t.normaldegust = normaldegustEdit->text();
    t.aciklama = aciklamaEdit->text();
    return t;
}

void TTetkikF::yeniButClick()
{
    m_islem.yeni();
}

void TTetkikF::kaydetButClick()
{
    // The fields are read when the click or the F2 key comes, so F2 stores what is typed even
    // while focus is still in a field.
    m_islem.kaydet(alanlariOku());
}

void TTetkikF::silButClick()
{
    m_islem.sil();
}

void TTetkikF::duzeltButClick()
{
    m_islem.duzelt();
}

void TTetkikF::kullanimdanKaldirButClick()
{
    m_islem.kullanimDurumunuDegistir();
}

void TTetkikF::vazgecButClick()
{
    m_islem.vazgec();
}

void TTetkikF::kapatButClick()
{
    // Goes through closeEvent, like the window's own close button.
    close();
}

void TTetkikF::closeEvent(QCloseEvent *olay)
{
    // The pending change is discarded, the fields locked.
    m_islem.vazgec();
    olay->accept();
}

void TTetkikF::yazdirButClick()
{
    // The report is built for the session's current user. The preview is a child of this window
    // and deletes itself when closed.
    auto *o = new common::RaporOnizleme(m_islem.rapor(m_oturum.kullanici()), m_mesajlar, this);
    o->setObjectName(QStringLiteral("tetkikTurleriOnizleme"));
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void TTetkikF::yeniAralikButClick()
{
    // Clears the band selection silently and then the fields, leaving m_seciliAralik at -1, so
    // saving adds a band instead of overwriting one.
    const QSignalBlocker b(aralikGrid);
    aralikGrid->setCurrentCell(-1, -1);
    aralikGrid->clearSelection();
    aralikAlanlariniGoster(-1);
    yasAltEdit->setFocus();
}

void TTetkikF::aralikKaydetButClick()
{
    AralikGirdisi g;
    // Turns the combo's int data back into a Cinsiyet.
    g.cinsiyet = Cinsiyet(cinsiyetCombo->currentData().toInt());
    g.yasAlt = yasAltEdit->text();
    g.yasUst = yasUstEdit->text();
    g.alt = altDegerEdit->text();
    g.ust = ustDegerEdit->text();
    g.birim = birimEdit->text();
    // The aid decides whether a new band is added (-1) or the shown band is overwritten.
    m_islem.aralikKaydet(m_seciliAralik, g);
}

void TTetkikF::aralikSilButClick()
{
    // Acts on the band whose aid is shown in the fields, which is -1 when none is chosen.
    m_islem.aralikSil(m_seciliAralik);
}

void TTetkikF::contextMenuEvent(QContextMenuEvent *olay)
{
    // Right-clicks that children do not consume open the menu with the F-key actions.
    m_popup->popup(olay->globalPos());
}

bool TTetkikF::eventFilter(QObject *nesne, QEvent *olay)
{
    // Only Enter presses, as common::enterBasildi reports them, are taken; every other event goes
    // on as usual.
    if (!common::enterBasildi(olay))
        return QWidget::eventFilter(nesne, olay);
    if (nesne == tetkikGrid) {
        // The next column of the list, from the last to the first.
        const QModelIndex i = tetkikGrid->currentIndex();
        if (i.isValid())
            tetkikGrid->setCurrentIndex(
                m_islem.index(i.row(), (i.column() + 1) % TetkikTuruIslemi::SutunSayisi));
        return true;
    }
    // In the line edits, Enter moves focus to the next control; the event is consumed either way.
    common::sonrakiKutuya(this);
    return true;
}

} // namespace pedivo::lab
