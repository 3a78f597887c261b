#include "vaccination/asituruislemi.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "data/veritabanihatasi.h"
#include "vaccination/asiturleriraporu.h"

#include <QSet>

namespace pedivo::vaccination {

using common::Cevap;
using common::Dugmeler;
using common::Simge;

namespace {

QString sayiMetni(const std::optional<int> &n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

// ---- the schedule model ------------------------------------------------------------------

AsiTakvimiModeli::AsiTakvimiModeli(AsiTuruIslemi &islem) : m_islem(islem) {}

int AsiTakvimiModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_islem.m_takvim.size());
}

int AsiTakvimiModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant AsiTakvimiModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_islem.m_takvim.size())
        return {};
    const TakvimSatiri &t = m_islem.m_takvim.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() != Asi && index.column() != Doz)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Asi:
        return t.asiadi;
    case Doz:
        return t.dozadi;
    case Vade:
        return QString::number(t.vadeGun);
    case Yas:
        return AsiTakvimi::yasMetni(t.vadeGun);
    case EnErken:
        return QString::number(t.enErkenGun);
    case Aralik:
        return sayiMetni(t.aralikGun);
    }
    return {};
}

bool AsiTakvimiModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == Yas)
        return false;
    return m_islem.takvimHucresi(index.row(), index.column(), value.toString());
}

QVariant AsiTakvimiModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Asi:
        return AsiTuruIslemi::tr("Aşı Adı");
    case Doz:
        return AsiTuruIslemi::tr("Doz");
    case Vade:
        return AsiTuruIslemi::tr("Zamanı (gün)");
    case Yas:
        return AsiTuruIslemi::tr("Yaş");
    case EnErken:
        return AsiTuruIslemi::tr("En Erken (gün)");
    case Aralik:
        return AsiTuruIslemi::tr("En Az Aralık (gün)");
    }
    return {};
}

Qt::ItemFlags AsiTakvimiModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != Yas)
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- the types ---------------------------------------------------------------------------

AsiTuruIslemi::AsiTuruIslemi(QSqlDatabase db, common::Mesajlar &mesajlar,
                             data::Bildirici &bildirici, QObject *parent)
    : QAbstractTableModel(parent), m_mesajlar(mesajlar), m_depo(std::move(db), bildirici),
      m_takvimModeli(*this)
{
}

void AsiTuruIslemi::oku()
{
    QList<AsiTuru> turler;
    QList<TakvimSatiri> takvim;
    if (!data::dene(m_mesajlar, [&] {
            turler = m_depo.turler();
            takvim = m_depo.takvim();
        }))
        return;
    beginResetModel();
    m_turler = turler;
    m_bekleyen = -1;
    m_okunan.reset();
    endResetModel();
    m_takvimModeli.beginResetModel();
    // The schedule in the order the practice reads it.
    m_takvim = AsiTakvimi(takvim).satirlar();
    m_takvimBekleyen = -1;
    m_takvimOkunan.reset();
    m_takvimModeli.endResetModel();
}

void AsiTuruIslemi::ekle()
{
    if (!sakla())
        return;
    beginInsertRows({}, int(m_turler.size()), int(m_turler.size()));
    m_turler << AsiTuru{};
    endInsertRows();
    m_bekleyen = int(m_turler.size()) - 1;
    m_okunan.reset();
}

bool AsiTuruIslemi::sakla()
{
    if (m_bekleyen < 0)
        return true;
    const AsiTuru t = m_turler.at(m_bekleyen);
    const bool yeni = t.asit < 0;
    if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), Dugmeler::EvetHayir, Simge::Yok) !=
        Cevap::Evet) {
        oku(); // discarded
        return true;
    }
    const int sinir = AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("asiadi"));
    const int acSiniri = AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("aciklama"));
    if (t.asiadi.trimmed().size() > sinir || t.aciklama.trimmed().size() > acSiniri) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!")
                             .arg(t.asiadi.trimmed().size() > sinir ? sinir : acSiniri));
        return false;
    }
    try {
        const auto s = m_depo.turKaydet(t, yeni ? std::nullopt : m_okunan);
        if (!s.yazildi) {
            m_mesajlar.uyari(s.mesaj);
            return false;
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    oku();
    emit degisti();
    return true;
}

void AsiTuruIslemi::sil(int satir)
{
    if (satir < 0 || satir >= m_turler.size())
        return;
    const AsiTuru t = m_turler.at(satir);
    if (t.asit < 0) { // a row not stored yet goes without questions
        oku();
        return;
    }
    if (m_mesajlar.sor(tr("Seçili \"%1\" adlı aşı türü kaydını silmek istediğinize "
                          "eminmisiniz?")
                           .arg(t.asiadi)) == Cevap::Hayir)
        return;
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?")) == Cevap::Evet)
        return;
    data::dene(m_mesajlar, [&] { m_depo.turSil(t.asit); });
    oku();
    emit degisti();
}

void AsiTuruIslemi::takvimSatiriEkle(const QString &asiadi)
{
    if (!takvimSakla())
        return;
    m_takvimModeli.beginInsertRows({}, int(m_takvim.size()), int(m_takvim.size()));
    TakvimSatiri t;
    t.asiadi = asiadi;
    m_takvim << t;
    m_takvimModeli.endInsertRows();
    m_takvimBekleyen = int(m_takvim.size()) - 1;
    m_takvimOkunan.reset();
}

bool AsiTuruIslemi::takvimHucresi(int satir, int sutun, const QString &metin)
{
    if (satir < 0 || satir >= m_takvim.size())
        return false;
    if (m_takvimBekleyen != satir && !takvimSakla())
        return false;
    TakvimSatiri t = m_takvim.at(satir);
    const QString m = metin.trimmed();
    switch (sutun) {
    case AsiTakvimiModeli::Asi:
    case AsiTakvimiModeli::Doz: {
        const int sinir = AsiDeposu::uzunluk(
            QStringLiteral("asitakvimi"),
            sutun == AsiTakvimiModeli::Asi ? QStringLiteral("asiadi") : QStringLiteral("dozadi"));
        if (m.size() > sinir) {
            m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(sinir));
            return false;
        }
        (sutun == AsiTakvimiModeli::Asi ? t.asiadi : t.dozadi) = m;
        break;
    }
    default: {
        std::optional<int> gun;
        if (!m.isEmpty()) {
            gun = AsiTakvimi::yasOku(m);
            if (!gun) {
                m_mesajlar.uyari(tr("\"%1\" bir yaş değil; gün sayısı ya da \"2 ay\", \"13 "
                                    "yaş\" gibi yazın.")
                                     .arg(m));
                return false;
            }
        }
        if (sutun == AsiTakvimiModeli::Aralik)
            t.aralikGun = gun;
        else if (sutun == AsiTakvimiModeli::Vade)
            t.vadeGun = gun.value_or(0);
        else
            t.enErkenGun = gun.value_or(0);
    }
    }
    if (m_takvimBekleyen < 0) {
        m_takvimBekleyen = satir;
        m_takvimOkunan =
            m_takvim.at(satir).atid >= 0 ? std::optional(m_takvim.at(satir)) : std::nullopt;
    }
    m_takvim[satir] = t;
    emit m_takvimModeli.dataChanged(m_takvimModeli.index(satir, 0),
                                    m_takvimModeli.index(satir, AsiTakvimiModeli::SutunSayisi - 1));
    return true;
}

bool AsiTuruIslemi::takvimSakla()
{
    if (m_takvimBekleyen < 0)
        return true;
    const TakvimSatiri t = m_takvim.at(m_takvimBekleyen);
    if (m_mesajlar.sor(tr("İşlenen bilgiler kayıt edilsinmi?"), Dugmeler::EvetHayir, Simge::Yok) !=
        Cevap::Evet) {
        oku();
        return true;
    }
    try {
        const auto s = m_depo.takvimKaydet(t, m_takvimOkunan);
        if (!s.yazildi) {
            m_mesajlar.uyari(s.mesaj);
            return false;
        }
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    oku();
    emit degisti();
    return true;
}

void AsiTuruIslemi::takvimSil(int satir)
{
    if (satir < 0 || satir >= m_takvim.size())
        return;
    const TakvimSatiri t = m_takvim.at(satir);
    if (t.atid < 0) {
        oku();
        return;
    }
    if (m_mesajlar.sor(tr("Seçili \"%1\" takvim satırını silmek istediğinize eminmisiniz?")
                           .arg(AsiTakvimi::dozMetni(t))) == Cevap::Hayir)
        return;
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?")) == Cevap::Evet)
        return;
    data::dene(m_mesajlar, [&] { m_depo.takvimSil(t.atid); });
    oku();
    emit degisti();
}

int AsiTuruIslemi::eksikTurleriEkle()
{
    if (!sakla() || !takvimSakla())
        return 0;
    QSet<QString> var;
    for (const AsiTuru &t : m_turler)
        var.insert(AsiTakvimi::anahtar(t.asiadi));
    // One type per scheduled vaccine without one: its doses and their ages as the description.
    QList<AsiTuru> eklenecek;
    QHash<QString, int> sira;
    QHash<QString, QStringList> yaslar;
    for (const TakvimSatiri &s : m_takvim) {
        const QString k = AsiTakvimi::anahtar(s.asiadi);
        if (var.contains(k))
            continue;
        if (!sira.contains(k)) {
            sira.insert(k, int(eklenecek.size()));
            eklenecek << AsiTuru{-1, s.asiadi, std::nullopt, 0, QString()};
        }
        AsiTuru &t = eklenecek[sira.value(k)];
        t.asiadedi = *t.asiadedi + 1;
        yaslar[k] << AsiTakvimi::yasMetni(s.vadeGun);
    }
    int eklenen = 0;
    data::dene(m_mesajlar, [&] {
        for (AsiTuru &t : eklenecek) {
            t.aciklama =
                yaslar.value(AsiTakvimi::anahtar(t.asiadi))
                    .join(QStringLiteral(", "))
                    .left(AsiDeposu::uzunluk(QStringLiteral("asitur"), QStringLiteral("aciklama")));
            if (m_depo.turKaydet(t).yazildi)
                ++eklenen;
        }
    });
    oku();
    if (eklenen > 0)
        emit degisti();
    return eklenen;
}

common::RaporTanimi AsiTuruIslemi::rapor(const common::Kullanici &k) const
{
    return asiTurleriRaporu(m_depo.veritabani(), common::RaporBasligi{k.firmaadi, k.firmatel,
                                                                      k.firmaadres, k.kullanici});
}

int AsiTuruIslemi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_turler.size());
}

int AsiTuruIslemi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant AsiTuruIslemi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_turler.size())
        return {};
    const AsiTuru &t = m_turler.at(index.row());
    if (role == Qt::TextAlignmentRole && (index.column() == Aralik || index.column() == Adet))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Ad:
        return t.asiadi;
    case Aralik:
        return sayiMetni(t.asiaraligi);
    case Adet:
        return sayiMetni(t.asiadedi);
    case Aciklama:
        return t.aciklama;
    }
    return {};
}

bool AsiTuruIslemi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_turler.size())
        return false;
    const int satir = index.row();
    if (m_bekleyen != satir && !sakla())
        return false;
    if (satir >= m_turler.size())
        return false;
    AsiTuru t = m_turler.at(satir);
    const QString m = value.toString().trimmed();
    if (index.column() == Aralik || index.column() == Adet) {
        std::optional<int> n;
        if (!m.isEmpty()) {
            bool tamam = false;
            const int v = m.toInt(&tamam);
            const int ust = index.column() == Adet ? 32767 : 2147483647;
            if (!tamam || v < 0 || v > ust) {
                m_mesajlar.uyari(common::sayiDegilMesaji(m));
                return false;
            }
            n = v;
        }
        (index.column() == Aralik ? t.asiaraligi : t.asiadedi) = n;
    } else if (index.column() == Ad) {
        t.asiadi = m;
    } else {
        t.aciklama = m;
    }
    if (m_bekleyen < 0) {
        m_bekleyen = satir;
        m_okunan = m_turler.at(satir);
    }
    m_turler[satir] = t;
    emit dataChanged(index, index);
    return true;
}

QVariant AsiTuruIslemi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Ad:
        return tr("Aşı Adı");
    case Aralik:
        return tr("Aşı Aralığı");
    case Adet:
        return tr("Aşı Adedi");
    case Aciklama:
        return tr("Açıklama");
    }
    return {};
}

Qt::ItemFlags AsiTuruIslemi::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

} // namespace pedivo::vaccination
