/*
 * Serves the board's three lists to Qt views from static column tables: each column pairs a title,
 * marked for translation in PanoListesi's context, with a function that turns one row into text. A
 * model is fixed to one Tur at construction. The waiting and appointment lists hold PanoKaydi rows
 * and the examination list YapilanMuayeneSatiri rows, and each setter replaces its rows whole with
 * a model reset. data() derives text, tooltip, background, colour and font from the row and the
 * Tur, and no cell is editable.
 */
#include "frontdesk/panolistesi.h"

#include "common/tarih.h"
#include "frontdesk/ziyaretdurumu.h"

#include <QColor>
#include <QFont>

#include <iterator>
#include <span>

namespace pedivo::frontdesk {

namespace {

// A column of a list: its title (translated as PanoListesi's) and the text of a row in it.
template <typename Satir> struct Sutun {
    // Kept untranslated here and passed to tr() in headerData; QT_TRANSLATE_NOOP only marks it
    // under PanoListesi's context so that tr() finds its translation.
    const char *baslik;
    // A plain function pointer, so the captureless lambdas of the tables convert to it and the
    // tables can be constexpr.
    QString (*metin)(const Satir &);
};
using KayitSutunu = Sutun<PanoKaydi>;

// The waiting entries and the appointments show the same patient, complaint, doctor and
// telephone columns; they differ in their dates.
QString saati(const PanoKaydi &k)
{
    return common::saatMetni(k.saat);
}
constexpr KayitSutunu kAdi{QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Adı"),
                           [](const PanoKaydi &k) { return k.hastaAdi; }};
constexpr KayitSutunu kSoyadi{QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Soyadı"),
                              [](const PanoKaydi &k) { return k.hastaSoyadi; }};
constexpr KayitSutunu kSikayeti{QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Şikayeti"),
                                [](const PanoKaydi &k) { return k.sikayeti; }};
constexpr KayitSutunu kDoktoru{QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Doktoru"),
                               [](const PanoKaydi &k) { return k.doktoru; }};
constexpr KayitSutunu kEvTelefonu{
    QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Ev Telefonu"),
    [](const PanoKaydi &k) { return k.evTelefonu; }};
constexpr KayitSutunu kCepTelefonu{
    QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Cep Telefonu"),
    [](const PanoKaydi &k) { return k.cepTel; }};

// Seven columns; index 2 is the arrival time.
constexpr KayitSutunu kBekleyenSutunlari[] = {
    kAdi,
    kSoyadi,
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Geliş Saati"), saati},
    kSikayeti,
    kDoktoru,
    kEvTelefonu,
    kCepTelefonu};
// Nine columns; index 2, the appointment date, is the one gizliSutunlar hides.
constexpr KayitSutunu kRandevuSutunlari[] = {
    kAdi,
    kSoyadi,
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Rand. Tarihi"),
     [](const PanoKaydi &k) { return common::tarihMetni(k.tarih); }},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Saati"), saati},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Kayıt Tarihi"),
     [](const PanoKaydi &k) { return common::tarihMetni(k.kayitTarihi.date()); }},
    kSikayeti,
    kDoktoru,
    kEvTelefonu,
    kCepTelefonu};
constexpr Sutun<YapilanMuayeneSatiri> kMuayeneSutunlari[] = {
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Tarih ve Saat"),
     [](const YapilanMuayeneSatiri &m) { return common::tarihSaatMetni(m.tarih); }},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Adı Soyadı"),
     [](const YapilanMuayeneSatiri &m) { return m.adsoyad; }},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Ev Telefonu"),
     [](const YapilanMuayeneSatiri &m) { return m.evtel; }},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Cep Telefonu"),
     [](const YapilanMuayeneSatiri &m) { return m.ceptel; }},
    {QT_TRANSLATE_NOOP("pedivo::frontdesk::PanoListesi", "Doktoru"),
     [](const YapilanMuayeneSatiri &m) { return m.doktoru; }}};

// The column table of a PanoKaydi list. Callers handle Tur::Muayene before calling, since for it
// this returns the appointment columns.
std::span<const KayitSutunu> kayitSutunlari(PanoListesi::Tur tur)
{
    if (tur == PanoListesi::Tur::Bekleyen)
        return kBekleyenSutunlari;
    return kRandevuSutunlari;
}

} // namespace

PanoListesi::PanoListesi(Tur tur, QObject *parent) : QAbstractTableModel(parent), m_tur(tur) {}

QList<int> PanoListesi::gizliSutunlar() const
{
    // Only the appointment list hides a column: index 2, "Rand. Tarihi" in kRandevuSutunlari.
    return m_tur == Tur::Randevu ? QList<int>{2} : QList<int>{};
}

void PanoListesi::setKayitlar(const QList<PanoKaydi> &kayitlar)
{
    // A reset rather than row inserts, because the whole list is replaced; attached views re-read
    // every row.
    beginResetModel();
    m_kayitlar = kayitlar;
    // Each setter empties the other list, so only the list matching this model's Tur holds rows.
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
    // A valid parent would be a child of a cell, which a flat table does not have, so it gets no
    // rows.
    return int(m_tur == Tur::Muayene ? m_muayeneler.size() : m_kayitlar.size());
}

int PanoListesi::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_tur == Tur::Muayene ? std::size(kMuayeneSutunlari) : kayitSutunlari(m_tur).size());
}

QVariant PanoListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section outside the table gives an empty header instead of reading past the array.
    if (section < 0 || section >= columnCount())
        return {};
    return tr(m_tur == Tur::Muayene ? kMuayeneSutunlari[section].baslik
                                    : kayitSutunlari(m_tur)[section].baslik);
}

QString PanoListesi::metin(int satir, int sutun) const
{
    if (m_tur == Tur::Muayene)
        return kMuayeneSutunlari[sutun].metin(m_muayeneler.at(satir));
    return kayitSutunlari(m_tur)[sutun].metin(m_kayitlar.at(satir));
}

QVariant PanoListesi::data(const QModelIndex &index, int role) const
{
    // These bounds let metin() index the tables and lists without checks of its own.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip repeats the cell text, so a cut-off name or complaint can be read in full.
        return metin(index.row(), index.column());
    case Qt::BackgroundRole:
        // Counted from 1: odd rows light yellow, even rows white.
        if (m_tur != Tur::Bekleyen)
            return index.row() % 2 == 0 ? tekSatirRengi() : QColor(Qt::white);
        return {};
    case Qt::ForegroundRole:
        // A waiting entry whose muayeneKodu is durum::kMuayenede, one under examination, is red
        // here and bold under FontRole.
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
    // Selectable but without ItemIsEditable, so the grid never opens an editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace pedivo::frontdesk
