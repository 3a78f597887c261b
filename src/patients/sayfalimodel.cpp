#include "patients/sayfalimodel.h"

#include "common/metin.h"
#include "common/tarih.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QtDebug>

namespace pedivo::patients {

namespace {
constexpr int kTutulanSayfa = 12;
const QString kYer = QStringLiteral("liste");
} // namespace

SayfaliModel::SayfaliModel(QSqlDatabase db, QString tablo, QString anahtar, QList<Sutun> sutunlar,
                           QObject *parent)
    : QAbstractTableModel(parent), m_db(std::move(db)), m_tablo(std::move(tablo)),
      m_anahtar(std::move(anahtar)), m_sutunlar(std::move(sutunlar))
{
}

void SayfaliModel::ac(const ListeSorgusu &sorgu)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_anahtar, m_tablo);
    if (!sorgu.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + sorgu.kosul;
    if (!sorgu.siralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sorgu.siralama;
    data::Sorgu s(m_db, sql);
    for (auto it = sorgu.degerler.cbegin(); it != sorgu.degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
    s.calistir(kYer);
    QVector<int> anahtarlar;
    while (s.sonraki())
        anahtarlar.append(s.deger(0).toInt());

    beginResetModel();
    m_sorgu = sorgu;
    m_acik = true;
    m_anahtarlar = std::move(anahtarlar);
    m_konumlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

void SayfaliModel::yenile()
{
    if (m_acik)
        ac(m_sorgu);
}

void SayfaliModel::kapat()
{
    beginResetModel();
    m_acik = false;
    m_anahtarlar.clear();
    m_konumlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

int SayfaliModel::anahtar(int satir) const
{
    return satir >= 0 && satir < m_anahtarlar.size() ? m_anahtarlar.at(satir) : -1;
}

int SayfaliModel::satirBul(int anahtar) const
{
    if (m_konumlar.isEmpty() && !m_anahtarlar.isEmpty()) {
        m_konumlar.reserve(m_anahtarlar.size());
        for (int i = 0; i < m_anahtarlar.size(); ++i)
            m_konumlar.insert(m_anahtarlar.at(i), i);
    }
    return m_konumlar.value(anahtar, -1);
}

void SayfaliModel::sayfaOku(int sayfa) const
{
    const int ilk = sayfa * kSayfaBoyu;
    const int son = qMin(ilk + kSayfaBoyu, int(m_anahtarlar.size()));
    QStringList alanlar{m_anahtar};
    for (const Sutun &s : m_sutunlar)
        alanlar << s.alan;
    QStringList yerler;
    for (int i = ilk; i < son; ++i)
        yerler << QStringLiteral(":k%1").arg(i - ilk);

    QHash<int, Satir> satirlar;
    try {
        data::Sorgu s(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                .arg(alanlar.join(QStringLiteral(", ")), m_tablo, m_anahtar,
                                     yerler.join(QStringLiteral(", "))));
        for (int i = ilk; i < son; ++i)
            s.bagla(QStringLiteral(":k%1").arg(i - ilk), m_anahtarlar.at(i));
        s.calistir(kYer);
        while (s.sonraki()) {
            Satir satir(m_sutunlar.size());
            for (int j = 0; j < m_sutunlar.size(); ++j)
                satir[j] = s.deger(j + 1);
            satirlar.insert(s.deger(0).toInt(), satir);
        }
    } catch (const data::VeriHatasi &e) {
        // A grid cannot show a message while it paints; the rows stay empty.
        qWarning("%s", qPrintable(e.kullaniciMetni()));
    }
    m_sayfalar.insert(sayfa, satirlar);
    m_sayfaSirasi.append(sayfa);
    while (m_sayfaSirasi.size() > kTutulanSayfa)
        m_sayfalar.remove(m_sayfaSirasi.takeFirst());
}

const SayfaliModel::Satir *SayfaliModel::satir(int satir) const
{
    if (satir < 0 || satir >= m_anahtarlar.size())
        return nullptr;
    const int sayfa = satir / kSayfaBoyu;
    auto it = m_sayfalar.constFind(sayfa);
    if (it == m_sayfalar.constEnd()) {
        sayfaOku(sayfa);
        it = m_sayfalar.constFind(sayfa);
    } else if (m_sayfaSirasi.last() != sayfa) {
        m_sayfaSirasi.removeOne(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    const auto s = it->constFind(m_anahtarlar.at(satir));
    return s == it->constEnd() ? nullptr : &*s;
}

QVariant SayfaliModel::deger(int satir, const QString &alan) const
{
    for (int j = 0; j < m_sutunlar.size(); ++j) {
        if (m_sutunlar.at(j).alan == alan) {
            const Satir *s = this->satir(satir);
            return s ? s->at(j) : QVariant();
        }
    }
    return {};
}

QString SayfaliModel::bicimle(const QVariant &deger, Bicim bicim)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    switch (bicim) {
    case Bicim::Tarih:
        return common::tarihMetni(data::tarihdegeri::gunOku(deger));
    case Bicim::Saat:
        return common::saatMetni(data::tarihdegeri::saatOku(deger));
    case Bicim::TarihSaat:
        return common::tarihSaatMetni(data::tarihdegeri::oku(deger));
    case Bicim::Metin:
        break;
    }
    if (deger.typeId() == QMetaType::Double)
        return common::genelSayi(deger.toDouble());
    return deger.toString();
}

int SayfaliModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_anahtarlar.size());
}

int SayfaliModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant SayfaliModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Satir *s = satir(index.row());
    if (!s)
        return {};
    return bicimle(s->at(index.column()), m_sutunlar.at(index.column()).bicim);
}

QVariant SayfaliModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_sutunlar.size())
        return m_sutunlar.at(section).baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pedivo::patients
