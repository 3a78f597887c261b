/*
 * Builds the refund dialog and forwards its three boxes to HesapIslemi::iadeEt. The dialog itself
 * checks nothing. All refusals and their messages come from iadeEt, and the dialog closes only
 * when that call succeeds. hazirla must run before each opening: it fills the patient name and the
 * amount paid from the shared HesapIslemi, empties the boxes and reloads the payment methods. A
 * single instance can therefore be reused for every refund.
 */
#include "accounts/ui/tiadef.h"

#include "accounts/hesapislemi.h"
#include "common/ui/parakutusufiltresi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::accounts {

TiadeF::TiadeF(HesapIslemi &islem, QWidget *parent) : QDialog(parent), m_islem(islem)
{
    setObjectName(QStringLiteral("TiadeF"));
    setWindowTitle(tr("Vexalo Pedivo - İade"));
    // A Turkish locale for the dialog's widgets, matching the accounts window.
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Window modal: while the dialog is open it blocks the accounts window but not the rest of the
    // application.
    setWindowModality(Qt::WindowModal);

    auto *v = new QVBoxLayout(this);
    hastaLabel = new QLabel(this);
    hastaLabel->setObjectName(QStringLiteral("iadeHastaLabel"));
    QFont kalin = hastaLabel->font();
    kalin.setBold(true);
    hastaLabel->setFont(kalin);
    odenenLabel = new QLabel(this);
    odenenLabel->setObjectName(QStringLiteral("iadeOdenenLabel"));
    v->addWidget(hastaLabel);
    v->addWidget(odenenLabel);

    auto *form = new QFormLayout;
    tutarEdit = new QLineEdit(this);
    tutarEdit->setObjectName(QStringLiteral("iadeTutarEdit"));
    tutarEdit->setAlignment(Qt::AlignRight);
    // The filter is parented to the amount box, so it is destroyed with the box.
    tutarEdit->installEventFilter(new common::ParaKutusuFiltresi(tutarEdit));
    odemeSekliBox = new QComboBox(this);
    odemeSekliBox->setObjectName(QStringLiteral("iadeOdemeSekliBox"));
    nedenEdit = new QLineEdit(this);
    nedenEdit->setObjectName(QStringLiteral("iadeNedeniEdit"));
    // The reason box is limited to the stored reason length, so a typed reason is never cut on
    // writing.
    nedenEdit->setMaxLength(HesapDeposu::kIadeNedeniUzunlugu);
    nedenEdit->setMinimumWidth(320);
    form->addRow(tr("İade Tutarı"), tutarEdit);
    form->addRow(tr("Ödeme Şekli"), odemeSekliBox);
    form->addRow(tr("İade nedeni"), nedenEdit);
    v->addLayout(form);
    auto *not_ = new QLabel(tr("İade edilen tutar hastanın hesabında ödemesinden düşülür ve kasa "
                               "defterine bugünün tarihiyle seçilen ödeme şekliyle kasadan çıkış "
                               "olarak yazılır."),
                            this);
    not_->setWordWrap(true);
    v->addWidget(not_);

    auto *d = new QHBoxLayout;
    d->addStretch(1);
    kaydetBut = new QPushButton(tr("Kaydet"), this);
    kaydetBut->setObjectName(QStringLiteral("iadeKaydetBut"));
    // Neither button is a default, so Enter in a box presses neither of them.
    kaydetBut->setAutoDefault(false);
    vazgecBut = new QPushButton(tr("Vazgeç"), this);
    vazgecBut->setObjectName(QStringLiteral("iadeVazgecBut"));
    vazgecBut->setAutoDefault(false);
    d->addWidget(kaydetBut);
    d->addWidget(vazgecBut);
    v->addLayout(d);

    connect(kaydetBut, &QPushButton::clicked, this, &TiadeF::kaydetButClick);
    // Vazgeç only rejects; nothing has been written at that point.
    connect(vazgecBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TiadeF::hazirla(const QStringList &odemeSekilleri)
{
    hastaLabel->setText(m_islem.hastaAdi());
    // The amount paid is read from HesapIslemi at each preparation, so earlier refunds are already
    // subtracted when the dialog opens again.
    odenenLabel->setText(
        tr("Hastanın ödediği (önceki iadeler düşülmüş): %1 TL").arg(m_islem.odenen().metin()));
    tutarEdit->clear();
    nedenEdit->clear();
    odemeSekliBox->clear();
    odemeSekliBox->addItems(odemeSekilleri);
    // An empty method list leaves no current item. currentText is then empty and iadeEt refuses
    // the refund.
    odemeSekliBox->setCurrentIndex(odemeSekilleri.isEmpty() ? -1 : 0);
    tutarEdit->setFocus();
}

void TiadeF::kaydetButClick()
{
    // The dialog closes only on success. On a refusal, iadeEt has already shown its message and
    // the boxes keep what was typed.
    if (m_islem.iadeEt(tutarEdit->text(), odemeSekliBox->currentText(), nedenEdit->text()))
        accept();
}

} // namespace pedivo::accounts
