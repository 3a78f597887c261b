/*
 * Ties the daily-note memo to PanoDeposu. Focus entering the memo takes the day's note for writing
 * through notaGir, and focus leaving or Sakla stores it through birak. m_not holds the taken note
 * between the two calls.
 */
#include "frontdesk/ui/gunluknotkutusu.h"

#include "common/mesajlar.h"
#include "data/veritabanihatasi.h"

#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pedivo::frontdesk {

GunlukNotKutusu::GunlukNotKutusu(PanoDeposu &depo, common::Mesajlar &mesajlar, QWidget *parent)
    : QWidget(parent), m_depo(depo), m_mesajlar(mesajlar)
{
    setObjectName(QStringLiteral("gunlukNotKutusu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    JvDotNetDBMemo5 = new QPlainTextEdit(this);
    JvDotNetDBMemo5->setObjectName(QStringLiteral("JvDotNetDBMemo5"));
    JvDotNetDBMemo5->installEventFilter(this);
    saklaBut = new QPushButton(tr("Sakla"), this);
    saklaBut->setObjectName(QStringLiteral("saklaBut"));
    v->addWidget(JvDotNetDBMemo5, 1);
    v->addWidget(saklaBut, 0, Qt::AlignRight);
    connect(saklaBut, &QPushButton::clicked, this, &GunlukNotKutusu::saklaButClick);
}

void GunlukNotKutusu::goster(QDate gun)
{
    m_gun = gun;
    // While a note is taken, the typed text stays and only the day changes.
    if (!m_not)
        JvDotNetDBMemo5->setPlainText(m_depo.notMetni(gun));
}

void GunlukNotKutusu::notaGir()
{
    // A second focus-in while writing, or no day shown yet, takes nothing.
    if (m_not || !m_gun.isValid())
        return;
    try {
        m_not = m_depo.notaGir(m_gun);
        const QString okunan = m_not->okunan.toString();
        // The text read when the note is taken replaces the memo only when it differs, so
        // unchanged text keeps its cursor.
        if (JvDotNetDBMemo5->toPlainText() != okunan)
            JvDotNetDBMemo5->setPlainText(okunan);
    } catch (const data::VeriHatasi &e) {
        m_not.reset();
        m_mesajlar.hata(e.kullaniciMetni());
    }
}

void GunlukNotKutusu::birak()
{
    if (!m_not)
        return;
    PanoDeposu::GunlukNot n = *m_not;
    // Cleared before storing, so a focus-out during the store, such as one from a message box,
    // finds no note and stores nothing twice.
    m_not.reset();
    data::dene(m_mesajlar, [&] {
        const QString mesaj = m_depo.notuSakla(n, JvDotNetDBMemo5->toPlainText());
        if (!mesaj.isEmpty()) {
            m_mesajlar.uyari(mesaj);
            JvDotNetDBMemo5->setPlainText(m_depo.notMetni(n.gun));
        }
    });
}

void GunlukNotKutusu::saklaButClick()
{
    birak();
}

bool GunlukNotKutusu::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == JvDotNetDBMemo5) {
        // Focus in takes the note. Focus out stores it, unless the focus went to a popup such as
        // the memo's context menu.
        if (olay->type() == QEvent::FocusIn)
            notaGir();
        else if (olay->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent *>(olay)->reason() != Qt::PopupFocusReason)
            birak();
    }
    // Nothing is filtered out; the memo still receives its focus events.
    return QWidget::eventFilter(nesne, olay);
}

} // namespace pedivo::frontdesk
