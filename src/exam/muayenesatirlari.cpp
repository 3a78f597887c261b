#include "exam/muayenesatirlari.h"

#include "data/veritabanihatasi.h"

#include <QScopedValueRollback>

namespace pedivo::exam {

MuayeneSatirlari::MuayeneSatirlari(QSqlDatabase db, common::Mesajlar &mesajlar, QObject *parent)
    : QAbstractTableModel(parent), m_db(std::move(db)), m_mesajlar(mesajlar)
{
}

bool MuayeneSatirlari::izle(const MuayeneBaglami &secilen)
{
    if (m_muayeneKaydediliyor || !m_baglam.izler(secilen) || !kapatilirken())
        return false;
    ac(secilen);
    return true;
}

bool MuayeneSatirlari::muayeneKayitli()
{
    if (m_baglam.kayitli())
        return true;
    // The screen's history is read again as it stores the examination; the window takes the
    // stored number itself.
    const QScopedValueRollback kaydediliyor(m_muayeneKaydediliyor, true);
    if (!m_baglam.onceKaydet(m_mesajlar, m_kaydedici, ekrandaYokMesaji()))
        return false;
    bilgiyiOku();
    return true;
}

void MuayeneSatirlari::bilgiyiOku()
{
    data::dene(m_mesajlar, [&] { m_bilgi = BaglamOkuyucu::oku(m_db, m_baglam); });
    bilgiOkundu();
    emit baglamDegisti();
}

} // namespace pedivo::exam
