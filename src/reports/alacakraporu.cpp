#include "reports/alacakraporu.h"

#include "common/tarih.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>

namespace pedivo::reports {

namespace {

const QString kYer = QStringLiteral("alacak raporu");
constexpr int kTutulanSayfa = 8;

QString kurusu(const QString &sutun)
{
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS BIGINT)").arg(sutun);
}

} // namespace

AlacakRaporu::AlacakRaporu(QSqlDatabase db, QObject *parent)
    : QAbstractTableModel(parent), m_db(std::move(db))
{
}

QString AlacakRaporu::kosulMetni(bool genel) const
{
    QStringList k{QStringLiteral("K.kodu IS NOT NULL AND K.kodu <> ''")};
    if (!genel && m_kosul.protokolNo)
        k << QStringLiteral("K.kodu = :kod");
    if (m_kosul.tarih)
        k << QStringLiteral("K.tarih >= :ilk AND K.tarih < :son");
    if (!genel && m_kosul.doktor)
        k << QStringLiteral("K.doktoru = :doktor");
    // A patient's balance is all charges less all payments, whatever the other conditions.
    if (m_kosul.sadeceBakiyeli)
        k << QStringLiteral("K.kodu IN (SELECT kodu FROM kasatak WHERE kodu IS NOT NULL GROUP BY "
                            "kodu HAVING SUM(%1) <> SUM(%2))")
                 .arg(kurusu(QStringLiteral("islemborcu")), kurusu(QStringLiteral("borc")));
    return k.join(QStringLiteral(" AND "));
}

void AlacakRaporu::bagla(data::Sorgu &s, bool genel) const
{
    if (!genel && m_kosul.protokolNo)
        s.bagla(QStringLiteral(":kod"), *m_kosul.protokolNo);
    if (m_kosul.tarih) {
        s.bagla(QStringLiteral(":ilk"), data::tarihdegeri::yaz(m_kosul.tarih->baslangic()));
        s.bagla(QStringLiteral(":son"), data::tarihdegeri::yaz(m_kosul.tarih->bitis()));
    }
    if (!genel && m_kosul.doktor)
        s.bagla(QStringLiteral(":doktor"), *m_kosul.doktor);
}

void AlacakRaporu::calistir(const AlacakKosulu &k)
{
    const AlacakKosulu onceki = m_kosul;
    m_kosul = k;
    try {
        data::Sorgu s(m_db, QStringLiteral("SELECT K.kid FROM kasatak K WHERE %1 ORDER BY "
                                           "K.tarih, K.kid")
                                .arg(kosulMetni(false)));
        bagla(s, false);
        s.calistir(kYer);
        QVector<int> anahtarlar;
        while (s.sonraki())
            anahtarlar.append(s.deger(0).toInt());

        auto topla = [this](bool genel) {
            data::Sorgu t(m_db, QStringLiteral("SELECT SUM(%1), SUM(%2) FROM kasatak K WHERE %3")
                                    .arg(kurusu(QStringLiteral("K.islemborcu")),
                                         kurusu(QStringLiteral("K.borc")), kosulMetni(genel)));
            bagla(t, genel);
            t.calistir(kYer);
            HesapToplami h;
            if (t.sonraki()) {
                h.islemBorcu = Tutar::kurustan(t.deger(0).toLongLong());
                h.odeme = Tutar::kurustan(t.deger(1).toLongLong());
            }
            return h;
        };
        const HesapToplami toplam = topla(false);
        const HesapToplami genel = topla(true);

        beginResetModel();
        m_acik = true;
        m_anahtarlar = std::move(anahtarlar);
        m_toplam = toplam;
        m_genelToplam = genel;
        m_sayfalar.clear();
        m_sayfaSirasi.clear();
        endResetModel();
    } catch (...) {
        m_kosul = onceki;
        kapat();
        throw;
    }
}

void AlacakRaporu::kapat()
{
    beginResetModel();
    m_acik = false;
    m_anahtarlar.clear();
    m_toplam = {};
    m_genelToplam = {};
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

void AlacakRaporu::sayfaOku(int sayfa) const
{
    const int bas = sayfa * kSayfaBoyu;
    const int son = qMin(bas + kSayfaBoyu, int(m_anahtarlar.size()));
    QStringList yerler;
    for (int i = bas; i < son; ++i)
        yerler << QStringLiteral(":k%1").arg(i - bas);
    QHash<int, Satir> satirlar;
    if (!yerler.isEmpty()) {
        // The patient's names from the first register row of the number, if there is one.
        data::Sorgu s(m_db,
                      QStringLiteral("SELECT K.kid, K.tarih, K.kodu, H.adi, H.adi2, H.soyadi, "
                                     "K.doktoru, K.islemborcu, K.borc, K.muayenekodu FROM kasatak "
                                     "K LEFT JOIN hastasicil H ON H.hid = (SELECT MIN(H2.hid) "
                                     "FROM hastasicil H2 WHERE H2.hasta_kodu = K.kodu) WHERE "
                                     "K.kid IN (%1)")
                          .arg(yerler.join(u',')));
        for (int i = bas; i < son; ++i)
            s.bagla(QStringLiteral(":k%1").arg(i - bas), m_anahtarlar.at(i));
        s.calistir(kYer);
        while (s.sonraki()) {
            Satir r;
            r.tarih = data::tarihdegeri::oku(s.deger(1));
            r.hastaKodu = s.deger(2).toString();
            r.adi = s.deger(3).toString();
            r.adi2 = s.deger(4).toString();
            r.soyadi = s.deger(5).toString();
            r.doktoru = s.deger(6).toString();
            r.borcu = Tutar::degerden(s.deger(7));
            r.odeme = Tutar::degerden(s.deger(8));
            if (!s.deger(9).isNull())
                r.muayenekodu = s.deger(9).toInt();
            satirlar.insert(s.deger(0).toInt(), r);
        }
    }
    m_sayfalar.insert(sayfa, satirlar);
    m_sayfaSirasi.removeAll(sayfa);
    m_sayfaSirasi.append(sayfa);
    while (m_sayfaSirasi.size() > kTutulanSayfa)
        m_sayfalar.remove(m_sayfaSirasi.takeFirst());
}

const AlacakRaporu::Satir *AlacakRaporu::satir(int satir) const
{
    if (satir < 0 || satir >= m_anahtarlar.size())
        return nullptr;
    const int sayfa = satir / kSayfaBoyu;
    if (!m_sayfalar.contains(sayfa)) {
        try {
            sayfaOku(sayfa);
        } catch (const std::exception &) {
            return nullptr; // the grid shows an empty row; the next run reports the error
        }
    } else {
        m_sayfaSirasi.removeAll(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    const auto &s = m_sayfalar[sayfa];
    const auto it = s.constFind(m_anahtarlar.at(satir));
    return it == s.constEnd() ? nullptr : &it.value();
}

int AlacakRaporu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_anahtarlar.size());
}

int AlacakRaporu::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant AlacakRaporu::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return c >= Borcu && c <= Kalan ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ForegroundRole)
        return {};
    const Satir *r = satir(index.row());
    if (!r)
        return {};
    if (role == Qt::ForegroundRole)
        return c == Kalan && (r->borcu - r->odeme).negatif() ? QVariant(QBrush(QColor(0, 110, 0)))
                                                             : QVariant();
    switch (c) {
    case Tarih:
        return common::tarihMetni(r->tarih.date());
    case Protokol:
        return r->hastaKodu;
    case Adi:
        return r->adi;
    case Adi2:
        return r->adi2;
    case Soyadi:
        return r->soyadi;
    case Borcu:
        return r->borcu.metin();
    case Odeme:
        return r->odeme.metin();
    case Kalan:
        return (r->borcu - r->odeme).metin();
    case Doktoru:
        return r->doktoru;
    default:
        return {};
    }
}

QVariant AlacakRaporu::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Tarih:
        return tr("Tarih");
    case Protokol:
        return tr("Protokol");
    case Adi:
        return tr("Adı");
    case Adi2:
        return tr("2.Adı");
    case Soyadi:
        return tr("Soyadı");
    case Borcu:
        return tr("Borcu");
    case Odeme:
        return tr("Ödeme");
    case Kalan:
        return tr("Kalan");
    case Doktoru:
        return tr("Doktoru");
    default:
        return {};
    }
}

common::RaporTanimi AlacakRaporu::rapor(const common::RaporBasligi &firma) const
{
    common::RaporTanimi r(tr("AYRINTILI TAHSİLAT RAPORU"), firma);
    r.konu = tr("Hesap İşlemleri");
    r.sabitSutun(tr("TARİH"), 24);
    r.sutun(tr("ADI SOYADI"), 3);
    r.sutun(tr("BORCU"), 1.3, Qt::AlignRight);
    r.sutun(tr("ÖDEME"), 1.3, Qt::AlignRight);
    r.sutun(tr("KALAN"), 1.3, Qt::AlignRight);
    for (int i = 0; i < rowCount(); ++i) {
        const Satir *s = satir(i);
        if (!s)
            continue;
        const QString ad = QStringList{s->adi, s->adi2, s->soyadi}
                               .filter(QRegularExpression(QStringLiteral("\\S")))
                               .join(u' ');
        r.satir({common::tarihMetni(s->tarih.date()), ad, s->borcu.metin(), s->odeme.metin(),
                 (s->borcu - s->odeme).metin()});
    }
    r.ozet(tr("Toplam Borç"), m_toplam.islemBorcu.metin(), 4);
    r.ozet(tr("Toplam Ödeme"), m_toplam.odeme.metin(), 4);
    r.ozet(tr("Toplam Kalan"), m_toplam.kalan().metin(), 4);
    return r;
}

} // namespace pedivo::reports
