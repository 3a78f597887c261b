/*
 * Builds the payment-method window: a line edit with an add button above a list whose context menu
 * and Delete key remove the current row. The window never edits the list itself. Adding and
 * deleting only call OdemeSekilleri, and the list is refilled from the store whenever it emits
 * degisti. A refused change is reported only when the store returns a message.
 */
#include "cash/ui/todemesekillif.h"

#include "cash/odemesekilleri.h"
#include "common/mesajlar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::cash {

TodemesekliF::TodemesekliF(OdemeSekilleri &odeme, common::Mesajlar &mesajlar, QWidget *parent)
    : QWidget(parent, Qt::Window), m_odeme(odeme), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("TodemesekliF"));
    setWindowTitle(tr("Ödeme Şekilleri"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(tr("Ödeme Şekli"), this));
    odemeEdit = new QLineEdit(this);
    odemeEdit->setObjectName(QStringLiteral("odemeEdit"));
    // Caps the typed text at the store's kEnUzun length.
    odemeEdit->setMaxLength(OdemeSekilleri::kEnUzun);
    h->addWidget(odemeEdit, 1);
    ekleBut = new QPushButton(tr("EKLE"), this);
    ekleBut->setObjectName(QStringLiteral("ekleBut"));
    h->addWidget(ekleBut);
    v->addLayout(h);
    odemeList = new QListWidget(this);
    odemeList->setObjectName(QStringLiteral("odemeList"));
    odemeList->setContextMenuPolicy(Qt::ActionsContextMenu);
    silEylemi = new QAction(tr("Kaydı Sil"), odemeList);
    silEylemi->setObjectName(QStringLiteral("kaydiSilItem"));
    silEylemi->setShortcut(QKeySequence(Qt::Key_Delete));
    // Delete fires only while focus is in the list, so pressing Delete in the edit box still edits
    // text instead of removing a record.
    silEylemi->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    odemeList->addAction(silEylemi);
    v->addWidget(odemeList, 1);
    resize(300, 360);

    connect(ekleBut, &QPushButton::clicked, this, &TodemesekliF::ekleButClick);
    connect(odemeEdit, &QLineEdit::returnPressed, this, &TodemesekliF::ekleButClick);
    connect(silEylemi, &QAction::triggered, this, &TodemesekliF::kaydiSilClick);
    // The store's signal does the refilling, which is why ekleButClick and kaydiSilClick never
    // call listele themselves.
    connect(&m_odeme, &OdemeSekilleri::degisti, this, &TodemesekliF::listele);
    listele();
}

void TodemesekliF::ac()
{
    listele();
    show();
    raise();
    activateWindow();
}

void TodemesekliF::listele()
{
    odemeList->clear();
    odemeList->addItems(m_odeme.liste());
}

void TodemesekliF::ekleButClick()
{
    // On success the box is cleared for the next entry. A refusal keeps the typed text so it can
    // be corrected, and a refusal with an empty message shows nothing.
    const auto s = m_odeme.ekle(odemeEdit->text());
    if (s.yazildi)
        odemeEdit->clear();
    else if (!s.mesaj.isEmpty())
        m_mesajlar.uyari(s.mesaj);
}

void TodemesekliF::kaydiSilClick()
{
    // currentRow is -1 when no item is current. The row is passed straight to sil because listele
    // fills the list in the same order as m_odeme.liste().
    const int sira = odemeList->currentRow();
    if (sira < 0)
        return;
    if (!m_mesajlar.evetMi(tr("Kaydı silmek istediğinize eminmisiniz?")))
        return;
    const auto s = m_odeme.sil(sira);
    if (!s.yazildi && !s.mesaj.isEmpty())
        m_mesajlar.uyari(s.mesaj);
}

} // namespace pedivo::cash
