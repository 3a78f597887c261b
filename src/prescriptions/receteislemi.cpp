/*
 * Fits the generic pending-row model BekleyenSatirModeli to prescription lines. The depo...
 * overrides send reads, appends, corrections and deletions to a ReceteDeposu, and the blank-line
 * and message overrides give the base its prescription wording. The table-model overrides expose
 * the four columns; every edit goes through the base's degistir, and Süre is parsed and
 * range-checked there. rapor builds the printed "REÇETE" from the header data in m_baglam and
 * m_bilgi and from the lines in m_satirlar.
 */
#include "prescriptions/receteislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/tarih.h"

namespace pedivo::prescriptions {

// The model base and the store are built on the same database handle.
ReceteIslemi::ReceteIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                           QObject *parent)
    : ReceteSatirModeli(db, mesajlar, parent), m_depo(db, bildirici)
{
}

QString ReceteIslemi::baslikMetni() const
{
    return exam::BaglamOkuyucu::baslikMetni(m_baglam, m_bilgi);
}

QList<ReceteSatiri> ReceteIslemi::depodanOku(int mid)
{
    return m_depo.satirlar(mid);
}

data::depo::YazmaSonucu ReceteIslemi::depoyaEkle(int mid, const ReceteSatiri &s)
{
    return m_depo.ekle(mid, s);
}

data::depo::SatirYazimi<ReceteSatiri> ReceteIslemi::depodaDuzelt(const ReceteSatiri &okunan,
                                                                 const ReceteSatiri &yeni)
{
    return m_depo.guncelle(okunan, yeni);
}

void ReceteIslemi::depodanSil(int rrid)
{
    m_depo.sil(rrid);
}

// Only a line never stored (rrid < 0) counts here; a stored line whose fields were emptied is not
// treated as a blank new line.
bool ReceteIslemi::bosYeniSatir(const ReceteSatiri &s) const
{
    return s.rrid < 0 && s.bos();
}

QString ReceteIslemi::bosSatirMesaji() const
{
    return tr("Boş satır saklanmaz! Satırı kaldırmak için \"Satır Sil\" düğmesini kullanın.");
}

// Only the three texts are trimmed; the duration is already a parsed number.
void ReceteIslemi::saklamayaHazirla(ReceteSatiri &s) const
{
    s.ilackodu = s.ilackodu.trimmed();
    s.ilacadi = s.ilacadi.trimmed();
    s.not_ = s.not_.trimmed();
}

QString ReceteIslemi::ekrandaYokMesaji() const
{
    return tr("Bu reçetenin muayenesi muayene ekranında artık açık değil; önce muayeneyi "
              "kaydedip reçeteyi yeniden açın.");
}

common::RaporTanimi ReceteIslemi::rapor(const common::Kullanici &kullanici) const
{
    // Heading and patient on top; the practice's name closes the lines, its address and
    // telephone stand at the foot of every page.
    common::RaporTanimi r(tr("REÇETE"), common::RaporBasligi{});
    r.konu = tr("Reçete Takip Kartları");
    r.yazimZamani = QDateTime();
    // The stored examination's date wins; without a loaded examination the date from the context
    // is used, and the age below is reckoned against that date, not today.
    const QDateTime tarih = m_bilgi.muayene ? m_bilgi.muayene->tarih : m_baglam.tarih;
    r.ekSatir(tr("Tarih"), common::tarihMetni(tarih.date()));
    if (m_bilgi.hasta) {
        const exam::HastaBasligi &h = *m_bilgi.hasta;
        r.ekSatir(tr("Hasta Adı Soyadı"), h.tamAdi());
        const common::Yas yas = common::yasHesapla(h.dogum, tarih.date());
        if (yas.bilinir) {
            // The shown months are the months less the borrow, split into years and months: 29
            // months with a borrow of 1 give 28, printed as "2 yıl 4 ay".
            const int aylar = yas.aylar - yas.borc;
            r.ekSatir(tr("Yaş"),
                      tr("%1 yıl %2 ay %3 gün").arg(aylar / 12).arg(aylar % 12).arg(yas.gun));
        }
    }
    if (m_bilgi.sonKilo)
        r.ekSatir(tr("Kilo"), tr("%1 kg").arg(common::genelSayi(*m_bilgi.sonKilo)));
    if (m_bilgi.hasta && !m_bilgi.hasta->alerji.trimmed().isEmpty())
        r.ekSatir(tr("Alerji"), m_bilgi.hasta->alerji.trimmed());
    r.ekSatir(tr("Tanı"), m_bilgi.muayene ? m_bilgi.muayene->tani.trimmed() : QString());

    // The drug code is not printed; name and dosage share the width equally and wrap, while
    // duration gets a fixed width.
    r.sutun(tr("İLAÇ ADI"), 3).kaydir = true;
    r.sutun(tr("DOZ"), 3).kaydir = true;
    r.sabitSutun(tr("SÜRE"), 20, Qt::AlignRight);
    for (const ReceteSatiri &s : m_satirlar) {
        // Lines never stored and blank lines are skipped.
        if (s.bos() || s.rrid < 0)
            continue;
        r.satir({s.ilacadi, s.not_, s.sure ? QString::number(*s.sure) : QString()});
    }
    r.ozet({common::RaporHucresi{kullanici.firmaadi, 0, 3, Qt::AlignRight, true}});
    r.sayfaAltiSol = kullanici.firmaadres;
    // The "Tel:" and "Fax:" labels are printed even when the values are empty.
    r.sayfaAltiSag = tr("Tel: ") + kullanici.firmatel + tr(" Fax: ") + kullanici.firmafax;
    return r;
}

// setData checks input against these limits, and the window hands the same function to its grid;
// Süre falls to 0 as a number column.
int ReceteIslemi::uzunluk(int sutun)
{
    switch (sutun) {
    case IlacKodu:
        return 20;
    case IlacAdi:
        return 25;
    case Doz:
        return 30;
    default:
        return 0;
    }
}

int ReceteIslemi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant ReceteIslemi::data(const QModelIndex &index, int role) const
{
    // A row past the end of m_satirlar gives an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const ReceteSatiri &s = m_satirlar.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case IlacKodu:
            return s.ilackodu;
        case IlacAdi:
            return s.ilacadi;
        case Doz:
            return s.not_;
        case Sure:
            // An unset duration shows as an empty cell, not as 0.
            return s.sure ? QString::number(*s.sure) : QString();
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == Sure)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool ReceteIslemi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString metin = value.toString();
    // The lambda returns false to reject the text; degistir applies it to the row.
    return degistir(index.row(), [&](ReceteSatiri &s) {
        // Every column's text is first checked by sigar against that column's length from uzunluk.
        if (!sigar(metin, uzunluk(index.column())))
            return false;
        switch (index.column()) {
        case IlacKodu:
            s.ilackodu = metin;
            return true;
        case IlacAdi:
            s.ilacadi = metin;
            return true;
        case Doz:
            s.not_ = metin;
            return true;
        case Sure: {
            const QString t = metin.trimmed();
            // Clearing the cell removes the duration rather than storing 0.
            if (t.isEmpty()) {
                s.sure.reset();
                return true;
            }
            bool tamam = false;
            const int sure = t.toInt(&tamam);
            // A failed parse gets the not-a-number message and an integer out of range gets the
            // range message: "abc" fails the parse, while "40000" and "-1" parse but fail the
            // range.
            if (!tamam || sure < 0 || sure > 32767) {
                m_mesajlar.uyari(tamam ? tr("Süre 0 ile 32767 arasında bir tam sayı olmalıdır!")
                                       : common::sayiDegilMesaji(t));
                return false;
            }
            s.sure = sure;
            return true;
        }
        default:
            return false;
        }
    });
}

QVariant ReceteIslemi::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles get nothing, so rows carry no numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case IlacKodu:
        return tr("İlaç Kodu");
    case IlacAdi:
        return tr("İlaç Adı");
    case Doz:
        return tr("Doz");
    case Sure:
        return tr("Süre");
    }
    return {};
}

Qt::ItemFlags ReceteIslemi::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable, Süre included; its input is checked in setData.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace pedivo::prescriptions
