#include "prescriptions/receteislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/tarih.h"
#include "data/veritabanihatasi.h"

#include <QScopedValueRollback>

namespace pedivo::prescriptions {

ReceteIslemi::ReceteIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                           QObject *parent)
    : ReceteSatirModeli(mesajlar, parent), m_db(db), m_depo(db, bildirici)
{
}

void ReceteIslemi::ac(const exam::MuayeneBaglami &baglam)
{
    beginResetModel();
    m_baglam = baglam;
    m_bekleyen = -1;
    m_satirlar.clear();
    m_bilgi = {};
    data::dene(m_mesajlar, [&] {
        if (m_baglam.kayitli())
            m_satirlar = m_depo.satirlar(m_baglam.mid);
    });
    endResetModel();
    bilgiyiOku();
}

void ReceteIslemi::bilgiyiOku()
{
    data::dene(m_mesajlar, [&] { m_bilgi = exam::BaglamOkuyucu::oku(m_db, m_baglam); });
    emit baglamDegisti();
}

QString ReceteIslemi::baslikMetni() const
{
    return exam::BaglamOkuyucu::baslikMetni(m_baglam, m_bilgi);
}

void ReceteIslemi::depodanSil(int rrid)
{
    m_depo.sil(rrid);
}

bool ReceteIslemi::bosYeniSatir(const ReceteSatiri &s) const
{
    return s.rrid < 0 && s.bos();
}

bool ReceteIslemi::izle(const exam::MuayeneBaglami &secilen)
{
    if (m_muayeneKaydediliyor || !m_baglam.izler(secilen) || !kapatilirken())
        return false;
    ac(secilen);
    return true;
}

bool ReceteIslemi::muayeneKayitli()
{
    if (m_baglam.kayitli())
        return true;
    // The screen's history is read again as it stores the examination; the window takes the
    // stored number itself.
    const QScopedValueRollback kaydediliyor(m_muayeneKaydediliyor, true);
    if (!m_baglam.onceKaydet(m_mesajlar, m_kaydedici,
                             tr("Bu reçetenin muayenesi muayene ekranında artık açık değil; önce "
                                "muayeneyi kaydedip reçeteyi yeniden açın.")))
        return false;
    bilgiyiOku();
    return true;
}

int ReceteIslemi::ekle()
{
    if (!muayeneKayitli())
        return -1;
    if (!sakla())
        return -1;
    const int satir = int(m_satirlar.size());
    beginInsertRows({}, satir, satir);
    m_satirlar << ReceteSatiri{};
    endInsertRows();
    m_bekleyen = satir;
    m_okunan = ReceteSatiri{};
    return satir;
}

bool ReceteIslemi::sakla()
{
    if (m_bekleyen < 0)
        return true;
    const int satir = m_bekleyen;
    ReceteSatiri s = m_satirlar.at(satir);
    s.ilackodu = s.ilackodu.trimmed();
    s.ilacadi = s.ilacadi.trimmed();
    s.not_ = s.not_.trimmed();
    if (s.bos()) {
        if (s.rrid < 0) { // a blank new line is not stored
            m_bekleyen = -1;
            satiriKaldir(satir);
            return true;
        }
        m_mesajlar.uyari(tr("Boş satır saklanmaz! Satırı kaldırmak için \"Satır Sil\" "
                            "düğmesini kullanın."));
        return false;
    }
    if (!m_baglam.kayitli())
        return false;
    try {
        const ReceteDeposu::Sonuc sonuc =
            s.rrid < 0 ? m_depo.ekle(m_baglam.mid, s) : m_depo.guncelle(m_okunan, s);
        if (!sonuc.yazildi) {
            m_mesajlar.uyari(sonuc.mesaj);
            if (s.rrid >= 0) {
                // Changed or deleted elsewhere: the line as it now stands, or gone.
                m_bekleyen = -1;
                if (sonuc.guncel) {
                    m_satirlar[satir] = *sonuc.guncel;
                    satirDegisti(satir);
                } else {
                    satiriKaldir(satir);
                }
                return true;
            }
            return false;
        }
        s.rrid = sonuc.rrid;
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    m_satirlar[satir] = s;
    m_bekleyen = -1;
    satirDegisti(satir);
    return true;
}

common::RaporTanimi ReceteIslemi::rapor(const common::Kullanici &kullanici) const
{
    // Heading and patient on top; the practice's name closes the lines, its address and
    // telephone stand at the foot of every page.
    common::RaporTanimi r(tr("REÇETE"), common::RaporBasligi{});
    r.konu = tr("Reçete Takip Kartları");
    r.yazimZamani = QDateTime();
    const QDateTime tarih = m_bilgi.muayene ? m_bilgi.muayene->tarih : m_baglam.tarih;
    r.ekSatir(tr("Tarih"), common::tarihMetni(tarih.date()));
    if (m_bilgi.hasta) {
        const exam::HastaBasligi &h = *m_bilgi.hasta;
        r.ekSatir(tr("Hasta Adı Soyadı"), h.tamAdi());
        const common::Yas yas = common::yasHesapla(h.dogum, tarih.date());
        if (yas.bilinir) {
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

    r.sutun(tr("İLAÇ ADI"), 3).kaydir = true;
    r.sutun(tr("DOZ"), 3).kaydir = true;
    r.sabitSutun(tr("SÜRE"), 20, Qt::AlignRight);
    for (const ReceteSatiri &s : m_satirlar) {
        if (s.bos() || s.rrid < 0)
            continue;
        r.satir({s.ilacadi, s.not_, s.sure ? QString::number(*s.sure) : QString()});
    }
    r.ozet({common::RaporHucresi{kullanici.firmaadi, 0, 3, Qt::AlignRight, true}});
    r.sayfaAltiSol = kullanici.firmaadres;
    r.sayfaAltiSag = tr("Tel: ") + kullanici.firmatel + tr(" Fax: ") + kullanici.firmafax;
    return r;
}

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
            return s.sure ? QString::number(*s.sure) : QString();
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == Sure)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool ReceteIslemi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_satirlar.size())
        return false;
    const int satir = index.row();
    if (m_bekleyen >= 0 && m_bekleyen != satir && !sakla())
        return false;
    if (satir >= m_satirlar.size())
        return false;
    ReceteSatiri s = m_satirlar.at(satir);
    const QString metin = value.toString();
    if (const int n = uzunluk(index.column()); n > 0 && metin.size() > n) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(n));
        return false;
    }
    switch (index.column()) {
    case IlacKodu:
        s.ilackodu = metin;
        break;
    case IlacAdi:
        s.ilacadi = metin;
        break;
    case Doz:
        s.not_ = metin;
        break;
    case Sure: {
        const QString t = metin.trimmed();
        if (t.isEmpty()) {
            s.sure.reset();
            break;
        }
        bool tamam = false;
        const int sure = t.toInt(&tamam);
        if (!tamam || sure < 0 || sure > 32767) {
            m_mesajlar.uyari(tamam ? tr("Süre 0 ile 32767 arasında bir tam sayı olmalıdır!")
                                   : common::sayiDegilMesaji(t));
            return false;
        }
        s.sure = sure;
        break;
    }
    default:
        return false;
    }
    if (s == m_satirlar.at(satir))
        return true;
    if (m_bekleyen != satir) {
        m_okunan = m_satirlar.at(satir);
        m_bekleyen = satir;
    }
    m_satirlar[satir] = s;
    emit dataChanged(index, index);
    return true;
}

QVariant ReceteIslemi::headerData(int section, Qt::Orientation orientation, int role) const
{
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
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace pedivo::prescriptions
