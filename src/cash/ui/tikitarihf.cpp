/*
 * Collects a date range and a payment method for the report the cash book chose. ac records the
 * choice and shows the window, and odemeSekliAyarla and aralikAyarla fill the fields.
 * yazdirButClick reads the books through KasaRaporlari and opens the preview, after which the
 * window hides.
 */
#include "cash/ui/tikitarihf.h"

#include "cash/kasaraporlari.h"
#include "cash/odemesekilleri.h"
#include "common/mesajlar.h"
#include "common/oturum.h"
#include "common/ui/raporonizleme.h"
#include "data/veritabanihatasi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::cash {

TikitarihF::TikitarihF(KasaYillari &yillar, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_yillar(yillar), m_oturum(oturum), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("TikitarihF"));
    setWindowTitle(tr("Vexalo Pedivo"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    dovizBox = new QComboBox(this);
    dovizBox->setObjectName(QStringLiteral("dovizBox"));
    // The range starts as the last 30 days up to today.
    ilkTarihEdit = new QDateEdit(QDate::currentDate().addDays(-30), this);
    ilkTarihEdit->setObjectName(QStringLiteral("ilkTarihEdit"));
    sonTarihEdit = new QDateEdit(QDate::currentDate(), this);
    sonTarihEdit->setObjectName(QStringLiteral("sonTarihEdit"));
    for (QDateEdit *e : {ilkTarihEdit, sonTarihEdit}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
    }
    f->addRow(tr("Kasa İşlem Cinsi"), dovizBox);
    f->addRow(tr("İlk Tarih"), ilkTarihEdit);
    f->addRow(tr("Son Tarih"), sonTarihEdit);
    v->addLayout(f);
    yazdirBut = new QPushButton(tr("İKİ TARİH ARASI RAPORU YAZDIR"), this);
    yazdirBut->setObjectName(QStringLiteral("yazdirBut"));
    v->addWidget(yazdirBut);
    connect(yazdirBut, &QPushButton::clicked, this, &TikitarihF::yazdirButClick);
    // Starts with the built-in methods until the owner passes the file's list.
    odemeSekliAyarla(OdemeSekilleri::yerlesik());
}

void TikitarihF::odemeSekliAyarla(const QStringList &yontemler)
{
    // The current choice is kept when the new list still has it; otherwise the first method is
    // selected. hepsi() is added last each time.
    const QString secili = dovizBox->currentText();
    dovizBox->clear();
    dovizBox->addItems(yontemler);
    dovizBox->addItem(OdemeSekilleri::hepsi());
    const int i = dovizBox->findText(secili);
    dovizBox->setCurrentIndex(i >= 0 ? i : 0);
}

void TikitarihF::aralikAyarla(QDate ilk, QDate son, const QString &cinsi)
{
    ilkTarihEdit->setDate(ilk);
    sonTarihEdit->setDate(son);
    // An empty method means every method and selects the hepsi() entry.
    dovizBox->setCurrentText(cinsi.isEmpty() ? OdemeSekilleri::hepsi() : cinsi);
}

void TikitarihF::ac(const QString &raporSecimi)
{
    m_raporSecimi = raporSecimi;
    show();
    // raise and activateWindow bring the window forward when it is already open.
    raise();
    activateWindow();
}

void TikitarihF::yazdirButClick()
{
    const auto tur = KasaRaporlari::raporTuru(m_raporSecimi);
    // An unknown report choice opens nothing and shows no message.
    if (!tur)
        return;
    KasaRaporlari::Aralik a{
        ilkTarihEdit->date(), sonTarihEdit->date(),
        dovizBox->currentText() == OdemeSekilleri::hepsi() ? QString() : dovizBox->currentText()};
    // A one-day range, with ilk equal to son, is allowed.
    if (a.son < a.ilk) {
        m_mesajlar.uyari(tr("Son tarih ilk tarihten önce olamaz."));
        return;
    }
    KasaRaporlari::AralikVerisi veri;
    // When dene reports a failure, no preview opens and the window stays open.
    if (!data::dene(m_mesajlar, [&] { veri = KasaRaporlari::oku(m_yillar, a); }))
        return;
    const common::Kullanici &k = m_oturum.kullanici();
    auto *o = new common::RaporOnizleme(
        KasaRaporlari::aralik(*tur, a, veri, {k.firmaadi, k.firmatel, k.firmaadres, k.kullanici}),
        m_mesajlar, this);
    o->setObjectName(QStringLiteral("kasaAralikOnizleme"));
    // The preview is parented to this window and deletes itself when closed.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
    hide();
}

} // namespace pedivo::cash
