/*
 * Presents one examination's results as an editable table on top of BekleyenSatirModeli, which
 * owns the rows, the pending row and the store-or-discard flow and calls back into the overrides
 * here. On opening, the catalogue and every band are read into memory by acilirKenOku. Once the
 * patient is known, bilgiOkundu works out the child's age in months and sex on the examination's
 * day. Each Alt, Ust, Birim and L/H cell is then computed on demand by finding the type by name
 * and picking its band for that age and sex. Reads and writes go through TetkikDeposu. Editing
 * stays off until ekle() first succeeds.
 */
#include "lab/tetkikislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/tarih.h"
#include "data/veritabanihatasi.h"

#include <QColor>
#include <QFont>

namespace pedivo::lab {

TetkikIslemi::TetkikIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                           QObject *parent)
    : TetkikSatirModeli(db, mesajlar, parent), m_depo(db, bildirici)
{
}

void TetkikIslemi::ac(const exam::MuayeneBaglami &baglam)
{
    // Editing is turned off before the base opens the examination, so rows read for a new context
    // come up read-only until a row is added.
    m_duzenlenebilir = false;
    TetkikSatirModeli::ac(baglam);
    emit duzenlenebilirDegisti(false);
}

void TetkikIslemi::acilirkenOku()
{
    m_turler = m_depo.turler();
    m_araliklar = m_depo.araliklar();
}

void TetkikIslemi::bilgiOkundu()
{
    // Reset first, so a missing patient leaves no age and any sex, and bands are then chosen
    // without them.
    m_yasAy.reset();
    m_cinsiyet = Cinsiyet::Herhangi;
    if (m_bilgi.hasta) {
        // The stored examination's date when there is one, otherwise the date the window was
        // opened with.
        const QDateTime tarih = m_bilgi.muayene ? m_bilgi.muayene->tarih : m_baglam.tarih;
        const common::Yas yas = common::yasHesapla(m_bilgi.hasta->dogum, tarih.date());
        if (yas.bilinir)
            m_yasAy = yas.aylar - yas.borc;
        m_cinsiyet = TetkikAraliklari::cinsiyetOku(m_bilgi.hasta->cinsiyeti);
    }
    // Age and sex feed every computed column, so the whole grid is signalled; an empty list is
    // skipped because index(-1, …) would be invalid.
    if (!m_satirlar.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, SutunSayisi - 1));
}

void TetkikIslemi::turleriOku()
{
    // A failed catalogue read is reported by dene and leaves rows, types and bands as they were.
    if (!data::dene(m_mesajlar, [&] { acilirkenOku(); }))
        return;
    // Renamed types renamed the stored results too: those are read again, the row being
    // typed stays as it is.
    if (m_baglam.kayitli()) {
        try {
            const QList<TetkikSonucu> kayitli = m_depo.sonuclar(m_baglam.mid);
            // Rows are matched by lids; a stored row the store no longer returns keeps its old
            // contents, and the pending row keeps what was typed.
            for (int i = 0; i < m_satirlar.size(); ++i) {
                if (i == m_bekleyen)
                    continue;
                for (const TetkikSonucu &k : kayitli)
                    if (k.lids == m_satirlar.at(i).lids)
                        m_satirlar[i] = k;
            }
        } catch (const data::VeriHatasi &e) {
            // The catalogue is already replaced at this point, so the grid is still refreshed
            // below.
            m_mesajlar.hata(e.kullaniciMetni());
        }
    }
    if (!m_satirlar.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, SutunSayisi - 1));
}

QStringList TetkikIslemi::turAdlari() const
{
    // Retired types are left out; a stored row naming one still shows its bands through tur().
    QStringList l;
    for (const TetkikTuru &t : m_turler)
        if (t.kullanimda)
            l << t.tetkikturu;
    return l;
}

QString TetkikIslemi::yasMetni() const
{
    if (!m_yasAy || !m_bilgi.hasta)
        return {};
    const QDateTime tarih = m_bilgi.muayene ? m_bilgi.muayene->tarih : m_baglam.tarih;
    const common::Yas yas = common::yasHesapla(m_bilgi.hasta->dogum, tarih.date());
    // Years and months come from m_yasAy, days from a fresh yasHesapla; for example m_yasAy 27
    // with gun 5 gives "2 yıl 3 ay 5 gün".
    return tr("%1 yıl %2 ay %3 gün").arg(*m_yasAy / 12).arg(*m_yasAy % 12).arg(yas.gun);
}

const TetkikTuru *TetkikIslemi::tur(const QString &ad) const
{
    // Both sides are trimmed and folded with trKatla, so " hemoglobin" matches "Hemoglobin"; a
    // blank name matches nothing, and the first match wins.
    const QString k = common::trKatla(ad.trimmed());
    if (k.isEmpty())
        return nullptr;
    for (const TetkikTuru &t : m_turler)
        if (common::trKatla(t.tetkikturu.trimmed()) == k)
            return &t;
    return nullptr;
}

std::optional<TetkikAraligi> TetkikIslemi::aralik(const QString &tetkikturu) const
{
    const TetkikTuru *t = tur(tetkikturu);
    if (!t)
        return std::nullopt;
    QList<TetkikAraligi> l;
    for (const TetkikAraligi &a : m_araliklar)
        if (a.lid == t->lid)
            l << a;
    // An unknown name gives no band; otherwise sec chooses among that type's bands using the
    // child's sex and age, and an empty age is passed as it is.
    return TetkikAraliklari::sec(l, m_cinsiyet, m_yasAy);
}

QString TetkikIslemi::altDeger(const QString &tetkikturu) const
{
    // A band that applies wins; with none, the catalogue's free text is used, and an unknown name
    // gives empty text.
    if (const auto a = aralik(tetkikturu))
        return TetkikAraliklari::degerMetni(a->alt);
    const TetkikTuru *t = tur(tetkikturu);
    return t ? t->normaldegalt : QString();
}

QString TetkikIslemi::ustDeger(const QString &tetkikturu) const
{
    if (const auto a = aralik(tetkikturu))
        return TetkikAraliklari::degerMetni(a->ust);
    const TetkikTuru *t = tur(tetkikturu);
    return t ? t->normaldegust : QString();
}

QString TetkikIslemi::isaret(const TetkikSonucu &s) const
{
    // With no band, an empty range is passed, so the mark depends on isaret's handling of that
    // case.
    return TetkikAraliklari::isaret(s.tetkiksonucu, aralik(s.tetkikturu));
}

QList<TetkikSonucu> TetkikIslemi::depodanOku(int mid)
{
    return m_depo.sonuclar(mid);
}

data::depo::YazmaSonucu TetkikIslemi::depoyaEkle(int mid, const TetkikSonucu &s)
{
    return m_depo.sonucEkle(mid, s);
}

data::depo::SatirYazimi<TetkikSonucu> TetkikIslemi::depodaDuzelt(const TetkikSonucu &okunan,
                                                                 const TetkikSonucu &yeni)
{
    return m_depo.sonucGuncelle(okunan, yeni);
}

void TetkikIslemi::depodanSil(int lids)
{
    // The bool from sonucSil is not used here.
    m_depo.sonucSil(lids);
}

bool TetkikIslemi::bosYeniSatir(const TetkikSonucu &s) const
{
    // bos() looks only at name and value, so description and detail must be blank too before a new
    // row counts as empty.
    return s.lids < 0 && s.bos() && s.aciklama.trimmed().isEmpty() && s.detay.trimmed().isEmpty();
}

QString TetkikIslemi::bosSatirMesaji() const
{
    return tr("Tetkik türü ve sonucu boş bırakılamaz! Satırı kaldırmak için \"Satır Sil\" "
              "düğmesini kullanın.");
}

void TetkikIslemi::bosSatirBirakildi(const TetkikSonucu &s)
{
    // Neither a test nor a value: what else was typed is not stored either.
    if (!s.aciklama.trimmed().isEmpty() || !s.detay.trimmed().isEmpty())
        m_mesajlar.uyari(tr("Tetkik türü ve sonucu girilmemiş satır saklanmadı."));
}

// Runs before storing: a value with no name, such as "5", is stored under the translated "Boş".
void TetkikIslemi::saklamayaHazirla(TetkikSonucu &s) const
{
    s.tetkikturu = s.tetkikturu.trimmed();
    s.tetkiksonucu = s.tetkiksonucu.trimmed();
    if (s.tetkikturu.isEmpty())
        s.tetkikturu = tr("Boş");
}

void TetkikIslemi::duzeltilemedi(int, const data::depo::SatirYazimi<TetkikSonucu> &)
{
    // Changed or deleted elsewhere: the examination's results as they now stand.
    const QList<TetkikSonucu> guncel = m_depo.sonuclar(m_baglam.mid);
    beginResetModel();
    m_satirlar = guncel;
    endResetModel();
}

QString TetkikIslemi::ekrandaYokMesaji() const
{
    return tr("Bu tetkiklerin muayenesi muayene ekranında artık açık değil; önce muayeneyi "
              "kaydedip tetkikleri yeniden açın.");
}

bool TetkikIslemi::turEklemedenOnce()
{
    return muayeneKayitli();
}

int TetkikIslemi::ekle()
{
    // The base returns the new row or -1. Only the first success switches editing on, so the
    // signal fires once per opening.
    const int satir = TetkikSatirModeli::ekle();
    if (satir >= 0 && !m_duzenlenebilir) {
        m_duzenlenebilir = true;
        emit duzenlenebilirDegisti(true);
    }
    return satir;
}

QString TetkikIslemi::detay(int satir) const
{
    // An out-of-range row gives empty text rather than failing.
    return satir >= 0 && satir < m_satirlar.size() ? m_satirlar.at(satir).detay : QString();
}

bool TetkikIslemi::setDetay(int satir, const QString &metin)
{
    // Text that sigar refuses for the 255 limit leaves the row unchanged and returns false.
    if (!sigar(metin, 255))
        return false;
    return degistir(satir, [&metin](TetkikSonucu &s) {
        s.detay = metin;
        return true;
    });
}

common::RaporTanimi TetkikIslemi::rapor(const common::Kullanici &kullanici) const
{
    common::RaporTanimi r(tr("LABORATUAR"),
                          common::RaporBasligi{kullanici.firmaadi, kullanici.firmatel,
                                               kullanici.firmaadres, kullanici.kullanici});
    r.konu = tr("Laboratuar Takip Kartları");
    if (m_bilgi.hasta) {
        if (!m_bilgi.hasta->adi2.trimmed().isEmpty())
            r.ekSatir(QString(), m_bilgi.hasta->adi2.trimmed());
        r.ekSatir(tr("ADI"), m_bilgi.hasta->ilkAdi);
        r.ekSatir(tr("SOYADI"), m_bilgi.hasta->soyadi);
    }
    r.ekSatir(tr("PROTOKOL"), m_baglam.hastakodu);
    const QDateTime tarih = m_bilgi.muayene ? m_bilgi.muayene->tarih : m_baglam.tarih;
    r.ekSatir(tr("MUAYENE TARİHİ"), common::tarihSaatMetni(tarih));
    // The age line appears only when the birth date gave an age, and sex is appended only when
    // cinsiyetMetni has text for it.
    if (m_yasAy) {
        QString yas = yasMetni();
        if (const QString c = TetkikAraliklari::cinsiyetMetni(m_cinsiyet); !c.isEmpty())
            yas += QStringLiteral(", ") + c;
        r.ekSatir(tr("YAŞ"), yas);
    }
    r.sutun(tr("TETKİK TÜRÜ"), 3);
    r.sabitSutun(tr("ALT DEĞER"), 27, Qt::AlignRight);
    r.sabitSutun(tr("ÜST DEĞER"), 27, Qt::AlignRight);
    r.sabitSutun(tr("SONUÇ"), 34, Qt::AlignRight);
    r.sutun(tr("AÇIKLAMA"), 4).kaydir = true;
    bool isaretVar = false;
    // Only stored rows with a name or value are printed, so a row still being typed is left out.
    for (const TetkikSonucu &s : m_satirlar) {
        if (s.lids < 0 || s.bos())
            continue;
        const auto a = aralik(s.tetkikturu);
        QString alt = altDeger(s.tetkikturu), ust = ustDeger(s.tetkikturu);
        QString sonuc = s.tetkiksonucu;
        // The band's unit and the mark are joined onto the value, for example "12 g/dL  H".
        if (a && !a->birim.isEmpty())
            sonuc += QLatin1Char(' ') + a->birim;
        if (const QString i = isaret(s); !i.isEmpty()) {
            sonuc += QStringLiteral("  ") + i;
            isaretVar = true;
        }
        r.satir({s.tetkikturu, alt, ust, sonuc, s.aciklama});
    }
    // The legend is added only when at least one printed row was marked.
    if (isaretVar)
        r.ozet({common::RaporHucresi{tr("L: normalin altında, H: normalin üstünde (çocuğun yaşına "
                                        "ve cinsiyetine göre)"),
                                     0, SutunSayisi, Qt::AlignLeft, false}});
    return r;
}

int TetkikIslemi::uzunluk(int sutun)
{
    // Computed columns get 0; setData refuses them anyway after the length check.
    switch (sutun) {
    case Tur:
    case Sonuc:
        return 15;
    case Aciklama:
        return 100;
    default:
        return 0;
    }
}

int TetkikIslemi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant TetkikIslemi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const TetkikSonucu &s = m_satirlar.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Tur:
            return s.tetkikturu;
        case Alt:
            // Computed on each call, so a change of age, sex or catalogue shows without touching
            // the rows.
            return altDeger(s.tetkikturu);
        case Ust:
            return ustDeger(s.tetkikturu);
        case Birim: {
            const auto a = aralik(s.tetkikturu);
            return a ? a->birim : QString();
        }
        case Sonuc:
            return s.tetkiksonucu;
        case Isaret:
            return isaret(s);
        case Aciklama:
            return s.aciklama;
        }
    }
    // The value and its mark are shown in red only when the value falls outside the chosen band.
    if (role == Qt::ForegroundRole && (index.column() == Sonuc || index.column() == Isaret) &&
        !isaret(s).isEmpty())
        return QColor(Qt::red);
    if (role == Qt::FontRole && index.column() == Isaret) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole && index.column() == Isaret)
        return int(Qt::AlignCenter);
    // The tooltip describes the band's ages and sex; a catalogue fallback has no band, so it has
    // no tooltip.
    if (role == Qt::ToolTipRole && (index.column() == Alt || index.column() == Ust)) {
        if (const auto a = aralik(s.tetkikturu)) {
            const QString c = TetkikAraliklari::cinsiyetMetni(a->cinsiyet);
            return tr("Normal aralık: %1%2")
                .arg(TetkikAraliklari::yasMetni(*a),
                     c.isEmpty() ? QString() : QStringLiteral(", ") + c);
        }
    }
    return {};
}

bool TetkikIslemi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString metin = value.toString();
    // The length check comes before the column check, and the length comes from uzunluk.
    if (!sigar(metin, uzunluk(index.column())))
        return false;
    // A pointer to the member picks the field to write, so one degistir call serves all three
    // editable columns.
    QString TetkikSonucu::*alan = nullptr;
    switch (index.column()) {
    case Tur:
        alan = &TetkikSonucu::tetkikturu;
        break;
    case Sonuc:
        alan = &TetkikSonucu::tetkiksonucu;
        break;
    case Aciklama:
        alan = &TetkikSonucu::aciklama;
        break;
    default:
        return false;
    }
    return degistir(index.row(), [&](TetkikSonucu &s) {
        s.*alan = metin;
        return true;
    });
}

QVariant TetkikIslemi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Tur:
        return tr("Tetkik Türü");
    case Alt:
        return tr("Tetkik Alt");
    case Ust:
        return tr("Tetkik Üst");
    case Birim:
        return tr("Birim");
    case Sonuc:
        return tr("Tetkik Sonucu");
    case Isaret:
        return tr("L/H");
    case Aciklama:
        return tr("Açıklama");
    }
    return {};
}

Qt::ItemFlags TetkikIslemi::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only name, value and description become editable, and only after ekle() has succeeded once.
    if (m_duzenlenebilir &&
        (index.column() == Tur || index.column() == Sonuc || index.column() == Aciklama))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace pedivo::lab
