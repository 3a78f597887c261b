#include "frontdesk/panolistesi.h"

#include "common/tarih.h"
#include "frontdesk/ziyaretdurumu.h"

#include <QColor>
#include <QFont>

namespace pedivo::frontdesk {

PanoListesi::PanoListesi(Tur tur, QObject *parent) : QAbstractTableModel(parent), m_tur(tur) {}

QList<int> PanoListesi::gizliSutunlar() const
{
    return m_tur == Tur::Randevu ? QList<int>{2} : QList<int>{};
}

void PanoListesi::setKayitlar(const QList<PanoKaydi> &kayitlar)
{
    beginResetModel();
    m_kayitlar = kayitlar;
    m_muayeneler.clear();
    endResetModel();
}

void PanoListesi::setMuayeneler(const QList<YapilanMuayeneSatiri> &satirlar)
{
    beginResetModel();
    m_muayeneler = satirlar;
    m_kayitlar.clear();
    endResetModel();
}

void PanoListesi::temizle()
{
    beginResetModel();
    m_kayitlar.clear();
    m_muayeneler.clear();
    endResetModel();
}

int PanoListesi::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_tur == Tur::Muayene ? m_muayeneler.size() : m_kayitlar.size());
}

int PanoListesi::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    switch (m_tur) {
    case Tur::Bekleyen:
        return 7;
    case Tur::Randevu:
        return 9;
    case Tur::Muayene:
        return 5;
    }
    return 0;
}

QVariant PanoListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const bekleyen[] = {QT_TR_NOOP("Adı"),         QT_TR_NOOP("Soyadı"),
                                           QT_TR_NOOP("Geliş Saati"), QT_TR_NOOP("Şikayeti"),
                                           QT_TR_NOOP("Doktoru"),     QT_TR_NOOP("Ev Telefonu"),
                                           QT_TR_NOOP("Cep Telefonu")};
    static const char *const randevu[] = {
        QT_TR_NOOP("Adı"),     QT_TR_NOOP("Soyadı"),       QT_TR_NOOP("Rand. Tarihi"),
        QT_TR_NOOP("Saati"),   QT_TR_NOOP("Kayıt Tarihi"), QT_TR_NOOP("Şikayeti"),
        QT_TR_NOOP("Doktoru"), QT_TR_NOOP("Ev Telefonu"),  QT_TR_NOOP("Cep Telefonu")};
    static const char *const muayene[] = {QT_TR_NOOP("Tarih ve Saat"), QT_TR_NOOP("Adı Soyadı"),
                                          QT_TR_NOOP("Ev Telefonu"), QT_TR_NOOP("Cep Telefonu"),
                                          QT_TR_NOOP("Doktoru")};
    if (section < 0 || section >= columnCount())
        return {};
    const char *const *basliklar = m_tur == Tur::Bekleyen  ? bekleyen
                                   : m_tur == Tur::Randevu ? randevu
                                                           : muayene;
    return tr(basliklar[section]);
}

QString PanoListesi::metin(int satir, int sutun) const
{
    if (m_tur == Tur::Muayene) {
        const YapilanMuayeneSatiri &m = m_muayeneler.at(satir);
        switch (sutun) {
        case 0:
            return common::tarihSaatMetni(m.tarih);
        case 1:
            return m.adsoyad;
        case 2:
            return m.evtel;
        case 3:
            return m.ceptel;
        case 4:
            return m.doktoru;
        }
        return {};
    }
    const PanoKaydi &k = m_kayitlar.at(satir);
    if (m_tur == Tur::Bekleyen) {
        switch (sutun) {
        case 0:
            return k.hastaAdi;
        case 1:
            return k.hastaSoyadi;
        case 2:
            return common::saatMetni(k.saat);
        case 3:
            return k.sikayeti;
        case 4:
            return k.doktoru;
        case 5:
            return k.evTelefonu;
        case 6:
            return k.cepTel;
        }
        return {};
    }
    switch (sutun) {
    case 0:
        return k.hastaAdi;
    case 1:
        return k.hastaSoyadi;
    case 2:
        return common::tarihMetni(k.tarih);
    case 3:
        return common::saatMetni(k.saat);
    case 4:
        return common::tarihMetni(k.kayitTarihi.date());
    case 5:
        return k.sikayeti;
    case 6:
        return k.doktoru;
    case 7:
        return k.evTelefonu;
    case 8:
        return k.cepTel;
    }
    return {};
}

QVariant PanoListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return metin(index.row(), index.column());
    case Qt::BackgroundRole:
        // Counted from 1: odd rows light yellow, even rows white.
        if (m_tur != Tur::Bekleyen)
            return index.row() % 2 == 0 ? tekSatirRengi() : QColor(Qt::white);
        return {};
    case Qt::ForegroundRole:
        if (m_tur == Tur::Bekleyen && m_kayitlar.at(index.row()).muayeneKodu == durum::kMuayenede)
            return QColor(Qt::red);
        return {};
    case Qt::FontRole:
        if (m_tur == Tur::Bekleyen && m_kayitlar.at(index.row()).muayeneKodu == durum::kMuayenede) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    return {};
}

Qt::ItemFlags PanoListesi::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace pedivo::frontdesk
