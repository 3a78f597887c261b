/*
 * Builds two group boxes for the examination screen. The first is the read-only patient header:
 * twelve titled line edits, two memo boxes and a hidden line for late vaccines. The second is the
 * new-appointment panel with a date, a time, a complaint and a save button. The header is filled
 * through yaz and gecikenAsiYaz, while the panel exposes its widgets and sifirla resets them.
 */
#include "exam/ui/hastabasligikutusu.h"

#include "common/ui/ilkharfbuyutfiltresi.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace pedivo::exam {

HastaBasligiKutusu::HastaBasligiKutusu(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("hastaBasligi"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    // Each entry holds a title, the address of the member pointer to fill and the object name.
    // This order must match kutular(), whose order yaz relies on when it pairs boxes with texts.
    const std::tuple<QString, QLineEdit **, const char *> metinler[] = {
        {tr("Adı"), &adiEdit, "adiEdit"},
        {tr("Adı Soyadı"), &soyadiEdit, "soyadiEdit"},
        {tr("Anne-Baba"), &anneBabaEdit, "anneBabaEdit"},
        {tr("Ev Telefonu"), &evTelEdit, "evTelEdit"},
        {tr("İş Telefonu"), &isTelEdit, "isTelEdit"},
        {tr("Cep Telefonu"), &cepTelEdit, "cepTelEdit"},
        {tr("Doğum Tarihi"), &dogumTarihiEdit, "dogumTarihiEdit"},
        {tr("DK/Boy/BÇ"), &dogumBilgisiEdit, "dogumBilgisiEdit"},
        {tr("Doğum Şekli"), &dogumSekliEdit, "dogumSekliEdit"},
        {tr("Kan Grubu"), &kanGrubuEdit, "kanGrubuEdit"},
        {tr("D. Yeri"), &dogumYeriEdit, "dogumYeriEdit"},
        {tr("Cinsiyeti"), &cinsiyetiEdit, "cinsiyetiEdit"}};
    // The twelve boxes fill a grid of three rows. Entry i goes to row i % 3, with its label in
    // column (i / 3) * 2 and its box in the next column. For example, entry 7 lands in row 1, with
    // its label in column 4 and its box in column 5. The boxes thus use columns 0 to 7, leaving
    // columns 8 and 9 for the memos.
    for (int i = 0; i < 12; ++i) {
        const auto &[baslik, kutu, ad] = metinler[i];
        auto *k = new QLineEdit(this);
        k->setObjectName(QString::fromLatin1(ad));
        k->setReadOnly(true);
        k->setContextMenuPolicy(Qt::NoContextMenu); // the window's menu
        k->installEventFilter(new common::IlkHarfBuyutFiltresi(k));
        *kutu = k;
        g->addWidget(new QLabel(baslik, this), i % 3, (i / 3) * 2);
        g->addWidget(k, i % 3, (i / 3) * 2 + 1);
        // Only the box columns stretch, so the titles keep their natural width.
        g->setColumnStretch((i / 3) * 2 + 1, 1);
    }
    // Both memos are read-only with the window's menu and a fixed height of 58 pixels. Each spans
    // rows 1 and 2 under its title in row 0.
    auto memo = [this](const QString &ad) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(ad);
        m->setReadOnly(true);
        m->setContextMenuPolicy(Qt::NoContextMenu);
        m->setFixedHeight(58);
        return m;
    };
    alerjiMemo = memo(QStringLiteral("alerjiMemo"));
    ozgecmisMemo = memo(QStringLiteral("ozgecmisMemo"));
    g->addWidget(new QLabel(tr("Alerji"), this), 0, 8);
    g->addWidget(alerjiMemo, 1, 8, 2, 1);
    g->addWidget(new QLabel(tr("Özgeçmiş"), this), 0, 9);
    g->addWidget(ozgecmisMemo, 1, 9, 2, 1);
    g->setColumnStretch(8, 1);
    g->setColumnStretch(9, 1);
    // The late-vaccine line sits on row 3 across all ten columns, below the boxes. It starts
    // hidden until gecikenAsiYaz gives it a text.
    gecikenAsiLabel = new QLabel(this);
    gecikenAsiLabel->setObjectName(QStringLiteral("gecikenAsiLabel"));
    gecikenAsiLabel->setStyleSheet(QStringLiteral("color: #a01010; font-weight: bold;"));
    gecikenAsiLabel->hide();
    g->addWidget(gecikenAsiLabel, 3, 0, 1, 10);
    // Telephones and dates whole.
    const int tel = fontMetrics().horizontalAdvance(QStringLiteral("(000) 000 00 00")) + 14;
    for (QLineEdit *k : {evTelEdit, isTelEdit, cepTelEdit})
        k->setMinimumWidth(tel);
    dogumTarihiEdit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) +
                                     14);
}

QList<QLineEdit *> HastaBasligiKutusu::kutular() const
{
    return {adiEdit,        soyadiEdit,   anneBabaEdit,    evTelEdit,
            isTelEdit,      cepTelEdit,   dogumTarihiEdit, dogumBilgisiEdit,
            dogumSekliEdit, kanGrubuEdit, dogumYeriEdit,   cinsiyetiEdit};
}

void HastaBasligiKutusu::yaz(const HastaBasligi &b)
{
    // The texts are listed in the same order as kutular(), so index i pairs each text with its
    // box.
    const QString metinler[] = {b.adi,        b.soyadi,   b.anneBaba,    b.evTel,
                                b.isTel,      b.cepTel,   b.dogumTarihi, b.dogumBilgisi,
                                b.dogumSekli, b.kanGrubu, b.dogumYeri,   b.cinsiyeti};
    const QList<QLineEdit *> l = kutular();
    // Only boxes whose text differs are set, so a box whose text is already right is not touched
    // at all.
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i)->text() != metinler[i])
            l.at(i)->setText(metinler[i]);
    // The multi-line texts are replaced whole.
    alerjiMemo->setPlainText(b.alerji);
    ozgecmisMemo->setPlainText(b.ozgecmis);
}

void HastaBasligiKutusu::gecikenAsiYaz(const QString &metin)
{
    // An empty text hides the line; any other text shows it.
    gecikenAsiLabel->setText(metin);
    gecikenAsiLabel->setVisible(!metin.isEmpty());
}

YeniRandevuKutusu::YeniRandevuKutusu(QWidget *parent) : QGroupBox(tr("Yeni Randevu"), parent)
{
    setObjectName(QStringLiteral("yeniRandevuGrubu"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(2);
    // Row 0 holds the date, shown as day.month.year with a calendar popup, and the 24-hour time.
    // Row 1 holds the complaint, limited to 40 characters and spanning two columns, followed by
    // the save button.
    auto *tarih = DateTimePicker1 = new QDateEdit(this);
    tarih->setObjectName(QStringLiteral("DateTimePicker1"));
    tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih->setCalendarPopup(true);
    auto *saat = DateTimePicker2 = new QTimeEdit(this);
    saat->setObjectName(QStringLiteral("DateTimePicker2"));
    saat->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *sikayet = JvDotNetEdit1 = new QLineEdit(this);
    sikayet->setObjectName(QStringLiteral("JvDotNetEdit1"));
    sikayet->setMaxLength(40);
    auto *sakla = randevuyuSaklaBut = new QPushButton(tr("Randevuyu Sakla"), this);
    sakla->setObjectName(QStringLiteral("randevuyuSaklaBut"));
    g->addWidget(new QLabel(tr("R.Tarihi"), this), 0, 0);
    g->addWidget(tarih, 0, 1);
    g->addWidget(new QLabel(tr("R.Saati"), this), 0, 2);
    g->addWidget(saat, 0, 3);
    g->addWidget(new QLabel(tr("Şikayeti"), this), 1, 0);
    g->addWidget(sikayet, 1, 1, 1, 2);
    g->addWidget(sakla, 1, 3);
    // Called last, so a new panel starts on today's date and the current time with an empty
    // complaint.
    sifirla();
}

void YeniRandevuKutusu::sifirla()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setTime(QTime::currentTime());
    JvDotNetEdit1->clear();
}

} // namespace pedivo::exam
