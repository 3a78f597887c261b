/*
 * Builds the new examination's fields: a top row with the masked date box, the two age boxes and
 * three measurement boxes, a grid of six memos, and at the right a group box for the fee and the
 * payment. oku gathers the boxes into a MuayeneGirdisi and yaz writes one back, touching only
 * boxes whose text differs. The line edits report typing through textEdited, which setText does
 * not emit, while the memos use textChanged, which also fires on programmatic changes, so yaz
 * raises m_yaziliyor to hold those back. The date box's focus loss is turned into tarihtenCikildi
 * by the event filter.
 */
#include "exam/ui/muayenealanlari.h"

#include "common/ui/maskelikutu.h"
#include "common/ui/parakutusufiltresi.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pedivo::exam {

namespace {

QLabel *etiket(const QString &metin, QWidget *kutu)
{
    // The label is created without a parent; adding it to a layout reparents it to this widget,
    // and setBuddy ties the label to its box for keyboard focus.
    auto *l = new QLabel(metin);
    l->setBuddy(kutu);
    return l;
}

void metniKoru(QLineEdit *k, const QString &metin)
{
    // Writing only on a difference leaves a box that already holds the text untouched, so its
    // caret stays where the user left it.
    if (k->text() != metin)
        k->setText(metin);
}

void metniKoru(QPlainTextEdit *k, const QString &metin)
{
    // setPlainText would also reset the caret and clear the undo history, and it emits
    // textChanged, so unchanged memos are skipped.
    if (k->toPlainText() != metin)
        k->setPlainText(metin);
}

} // namespace

MuayeneAlanlari::MuayeneAlanlari(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("muayeneAlanlari"));
    // A number: digits with one decimal comma.
    auto *sayi = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,6}(,[0-9]{0,3})?")), this);

    // One validator owned by this widget serves the age box and the three measurement boxes: up to
    // six digits, then optionally a comma and up to three decimals, so "12,5" and "3" pass but
    // "1234567" and "1.5" do not.
    tarihEdit = kutu(QStringLiteral("tarihEdit"), 128);
    common::maskeUygula(tarihEdit, QStringLiteral("99.99.9999-99:99;_"));
    // Lets eventFilter see this box's focus loss.
    tarihEdit->installEventFilter(this);
    yasEdit = kutu(QStringLiteral("yasEdit"), 64);
    yasEdit->setValidator(sayi);
    yasEdit->setAlignment(Qt::AlignRight);
    yasneedit = kutu(QStringLiteral("yasneedit"), 72);
    // yasneedit is filled only by yaz: it takes no focus, is not toggled by setDuzenlenebilir and
    // reports no typing.
    yasneedit->setReadOnly(true);
    yasneedit->setFocusPolicy(Qt::NoFocus);
    kiloEdit = kutu(QStringLiteral("kiloEdit"), 56);
    boyEdit = kutu(QStringLiteral("boyEdit"), 56);
    bascEdit = kutu(QStringLiteral("bascEdit"), 56);
    for (QLineEdit *k : {kiloEdit, boyEdit, bascEdit}) {
        k->setValidator(sayi);
        k->setAlignment(Qt::AlignRight);
    }

    auto *ust = new QHBoxLayout;
    ust->addWidget(etiket(tr("Tarih-Saat"), tarihEdit));
    ust->addWidget(tarihEdit);
    ust->addSpacing(10);
    ust->addWidget(etiket(tr("Yaş(Ay,Gün)"), yasEdit));
    ust->addWidget(yasEdit);
    ust->addWidget(etiket(tr("(Yıl,Ay,Gün)"), yasneedit));
    ust->addWidget(yasneedit);
    ust->addSpacing(10);
    ust->addWidget(etiket(tr("Kilo/Boy/BÇ"), kiloEdit));
    ust->addWidget(kiloEdit);
    ust->addWidget(boyEdit);
    ust->addWidget(bascEdit);
    ust->addStretch(1);

    beslenmeMemo = memo(QStringLiteral("beslenmeMemo"));
    sikayetMemo = memo(QStringLiteral("sikayetMemo"));
    hikayeMemo = memo(QStringLiteral("hikayeMemo"));
    bulguMemo = memo(QStringLiteral("bulguMemo"));
    taniMemo = memo(QStringLiteral("taniMemo"));
    tedaviMemo = memo(QStringLiteral("tedaviMemo"));
    auto *metinler = new QGridLayout;
    metinler->setVerticalSpacing(2);
    const std::pair<QString, QPlainTextEdit *> alanlar[] = {
        {tr("Beslenme"), beslenmeMemo}, {tr("Şikayet"), sikayetMemo}, {tr("Hikayesi"), hikayeMemo},
        {tr("Bulgu"), bulguMemo},       {tr("Tanı"), taniMemo},       {tr("Tedavi"), tedaviMemo}};
    for (int i = 0; i < 6; ++i) {
        // Label rows are 0 and 2, memo rows 1 and 3, columns i % 3; e.g. i = 4 (Tanı) puts its
        // label at row 2, column 1 and its memo at row 3, column 1.
        metinler->addWidget(etiket(alanlar[i].first, alanlar[i].second), (i / 3) * 2, i % 3);
        metinler->addWidget(alanlar[i].second, (i / 3) * 2 + 1, i % 3);
    }

    // "Alınan Ödemeler": the fee and the payment of the examination, booked by its "Kaydet".
    auto *odeme = new QGroupBox(this);
    odeme->setObjectName(QStringLiteral("alinanOdemelerGrubu"));
    auto *ov = new QGridLayout(odeme);
    auto *baslik = new QLabel(tr("Alınan Ödemeler"), odeme);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    // The payment boxes are left out of oku, yaz, setDuzenlenebilir and duzenlendi; whoever uses
    // the group reads and writes them directly.
    borcuEdit = kutu(QStringLiteral("borcuEdit"), 96);
    odemeEdit = kutu(QStringLiteral("odemeEdit"), 96);
    aciklamaEdit = kutu(QStringLiteral("aciklamaEdit"), 96);
    borcuEdit->setAlignment(Qt::AlignRight);
    odemeEdit->setAlignment(Qt::AlignRight);
    odemeKaydetBut = new QPushButton(tr("Kaydet"), odeme);
    odemeKaydetBut->setObjectName(QStringLiteral("odemeKaydetBut"));
    ov->addWidget(baslik, 0, 0, 1, 2);
    ov->addWidget(etiket(tr("Borcu"), borcuEdit), 1, 0);
    ov->addWidget(borcuEdit, 1, 1);
    ov->addWidget(etiket(tr("Ödeme"), odemeEdit), 2, 0);
    ov->addWidget(odemeEdit, 2, 1);
    ov->addWidget(etiket(tr("Açıklama"), aciklamaEdit), 3, 0);
    ov->addWidget(aciklamaEdit, 3, 1);
    ov->addWidget(odemeKaydetBut, 4, 1);
    // An empty stretching row below the button keeps the panel's rows packed at the top.
    ov->setRowStretch(5, 1);
    // Money boxes: digits and one comma, thousands points as typed; Enter moves on.
    for (QLineEdit *k : {borcuEdit, odemeEdit})
        k->installEventFilter(new common::ParaKutusuFiltresi(k));
    aciklamaEdit->setMaxLength(100);

    auto *sol = new QVBoxLayout;
    sol->setContentsMargins(0, 0, 0, 0);
    sol->addLayout(ust);
    // The memo grid takes the extra height; the top row stays one line high.
    sol->addLayout(metinler, 1);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addLayout(sol, 1);
    h->addWidget(odeme);

    // textEdited fires only on the user's own edits, so these boxes need no m_yaziliyor check.
    for (QLineEdit *k : {tarihEdit, yasEdit, kiloEdit, boyEdit, bascEdit})
        connect(k, &QLineEdit::textEdited, this, &MuayeneAlanlari::duzenlendi);
    for (QPlainTextEdit *m :
         {beslenmeMemo, sikayetMemo, hikayeMemo, bulguMemo, taniMemo, tedaviMemo})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_yaziliyor)
                emit duzenlendi();
        });
}

QLineEdit *MuayeneAlanlari::kutu(const QString &ad, int genislik)
{
    auto *k = new QLineEdit(this);
    k->setObjectName(ad);
    k->setMinimumWidth(genislik);
    // A box may grow 40 pixels past its minimum; e.g. 56 gives 56 to 96.
    k->setMaximumWidth(genislik + 40);
    k->setContextMenuPolicy(Qt::NoContextMenu); // the window's menu
    return k;
}

QPlainTextEdit *MuayeneAlanlari::memo(const QString &ad)
{
    auto *m = new QPlainTextEdit(this);
    m->setObjectName(ad);
    // Tab moves on to the next field instead of inserting a tab character into the memo.
    m->setTabChangesFocus(true);
    m->setMinimumHeight(44);
    m->setContextMenuPolicy(Qt::NoContextMenu);
    return m;
}

MuayeneGirdisi MuayeneAlanlari::oku() const
{
    MuayeneGirdisi g;
    // An empty date box shows only the mask's blanks and separators.
    g.tarih = tarihEdit->text() == QStringLiteral("..-:") ? QString() : tarihEdit->displayText();
    g.yas = yasEdit->text();
    g.yilAyGun = yasneedit->text();
    g.kilo = kiloEdit->text();
    g.boy = boyEdit->text();
    g.basc = bascEdit->text();
    g.beslenme = beslenmeMemo->toPlainText();
    g.sikayetbulgu = sikayetMemo->toPlainText();
    g.not_ = hikayeMemo->toPlainText();
    g.bulgu = bulguMemo->toPlainText();
    g.tani = taniMemo->toPlainText();
    g.tedavi = tedaviMemo->toPlainText();
    return g;
}

void MuayeneAlanlari::yaz(const MuayeneGirdisi &g)
{
    m_yaziliyor = true;
    // Compared through oku so both sides are in the form tarih is read in; setText runs only when
    // the date really differs.
    if (oku().tarih != g.tarih)
        tarihEdit->setText(g.tarih);
    metniKoru(yasEdit, g.yas);
    metniKoru(yasneedit, g.yilAyGun);
    metniKoru(kiloEdit, g.kilo);
    metniKoru(boyEdit, g.boy);
    metniKoru(bascEdit, g.basc);
    metniKoru(beslenmeMemo, g.beslenme);
    metniKoru(sikayetMemo, g.sikayetbulgu);
    metniKoru(hikayeMemo, g.not_);
    metniKoru(bulguMemo, g.bulgu);
    metniKoru(taniMemo, g.tani);
    metniKoru(tedaviMemo, g.tedavi);
    m_yaziliyor = false;
}

void MuayeneAlanlari::setDuzenlenebilir(bool acik)
{
    // Only the boxes that report typing are toggled; yasneedit stays read-only and the payment
    // panel keeps its own state.
    for (QLineEdit *k : {tarihEdit, yasEdit, kiloEdit, boyEdit, bascEdit})
        k->setReadOnly(!acik);
    for (QPlainTextEdit *m :
         {beslenmeMemo, sikayetMemo, hikayeMemo, bulguMemo, taniMemo, tedaviMemo})
        m->setReadOnly(!acik);
}

void MuayeneAlanlari::tariheOdaklan()
{
    tarihEdit->setFocus();
}

bool MuayeneAlanlari::eventFilter(QObject *nesne, QEvent *olay)
{
    // A focus loss caused by a popup opening does not count as leaving the date.
    if (nesne == tarihEdit && olay->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(olay)->reason() != Qt::PopupFocusReason)
        emit tarihtenCikildi();
    // The event is not consumed; the box still gets its focus-out.
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::exam
