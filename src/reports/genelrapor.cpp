#include "reports/genelrapor.h"

#include "common/tarih.h"
#include "data/sorgu.h"
#include "data/tarihdegeri.h"

#include <QSqlField>
#include <QSqlRecord>

namespace pedivo::reports {

namespace {

using common::Tutar;

const QString kYer = QStringLiteral("genel rapor");
constexpr int kTutulanSayfa = 8;

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::reports::GenelRapor", s);
}

QString kurusu(const QString &sutun)
{
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS BIGINT)").arg(sutun);
}

// The register row of a protocol number: the first one, should the number be given twice.
QString hastaBagi(const QString &kodSutunu)
{
    return QStringLiteral("H.hid = (SELECT MIN(H2.hid) FROM hastasicil H2 WHERE H2.hasta_kodu = "
                          "%1)")
        .arg(kodSutunu);
}

// First name and surname, an empty part leaving the other whole.
QString adSoyad(const QVariant &adi, const QVariant &soyadi)
{
    QStringList l;
    for (const QVariant &v : {adi, soyadi})
        if (const QString s = v.toString().trimmed(); !s.isEmpty())
            l << s;
    return l.join(u' ');
}

// The date bounds and, where the list has one, the doctor condition.
struct Kosul {
    QString metin;
    QVariantMap degerler;
};

Kosul kosulYap(const QString &tarihSutunu, const QString &doktorSutunu, const GenelRaporKosulu &k)
{
    Kosul c;
    c.metin = QStringLiteral("%1 >= :ilk AND %1 < :son").arg(tarihSutunu);
    c.degerler.insert(QStringLiteral(":ilk"), data::tarihdegeri::yaz(k.ilk.startOfDay()));
    c.degerler.insert(QStringLiteral(":son"),
                      data::tarihdegeri::yaz(k.son.addDays(1).startOfDay()));
    if (!doktorSutunu.isEmpty() && k.doktor) {
        c.metin += QStringLiteral(" AND %1 = :doktor").arg(doktorSutunu);
        c.degerler.insert(QStringLiteral(":doktor"), *k.doktor);
    }
    return c;
}

void bagla(data::Sorgu &s, const QVariantMap &degerler)
{
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        s.bagla(it.key(), it.value());
}

QString adiVeyaBelirsiz(const QVariant &v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? tr("(belirtilmemiş)") : s;
}

const QString kMuayeneKosulu =
    QStringLiteral("EXISTS (SELECT 1 FROM hastasicil H WHERE H.hasta_kodu = M.hastakodu)");
const QString kHesapKosulu = QStringLiteral("K.kodu IS NOT NULL AND K.kodu <> ''");
const QString kAsiKosulu =
    QStringLiteral("EXISTS (SELECT 1 FROM hastasicil H WHERE H.hasta_kodu = A.hkodu)");

} // namespace

// ---- one list ---------------------------------------------------------------------------

GenelRaporListesi::GenelRaporListesi(QSqlDatabase db, QString anahtarSql, QString sayfaSql,
                                     QList<Sutun> sutunlar, QObject *parent)
    : QAbstractTableModel(parent), m_db(std::move(db)), m_anahtarSql(std::move(anahtarSql)),
      m_sayfaSql(std::move(sayfaSql)), m_sutunlar(std::move(sutunlar))
{
}

void GenelRaporListesi::ac(const QString &kosul, const QString &siralama,
                           const QVariantMap &degerler)
{
    QVector<int> anahtarlar;
    try {
        data::Sorgu s(m_db, m_anahtarSql.arg(kosul, siralama));
        bagla(s, degerler);
        s.calistir(kYer);
        while (s.sonraki())
            anahtarlar.append(s.deger(0).toInt());
    } catch (...) {
        kapat();
        throw;
    }
    beginResetModel();
    m_acik = true;
    m_anahtarlar = std::move(anahtarlar);
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

void GenelRaporListesi::kapat()
{
    beginResetModel();
    m_acik = false;
    m_anahtarlar.clear();
    m_sayfalar.clear();
    m_sayfaSirasi.clear();
    endResetModel();
}

QHash<int, GenelRaporListesi::Satir> GenelRaporListesi::oku(int ilk, int son) const
{
    QHash<int, Satir> satirlar;
    QStringList yerler;
    for (int i = ilk; i < son; ++i)
        yerler << QStringLiteral(":k%1").arg(i - ilk);
    if (yerler.isEmpty())
        return satirlar;
    data::Sorgu s(m_db, m_sayfaSql.arg(yerler.join(u',')));
    for (int i = ilk; i < son; ++i)
        s.bagla(QStringLiteral(":k%1").arg(i - ilk), m_anahtarlar.at(i));
    s.calistir(kYer);
    const QSqlRecord kayit = s.kayit();
    QHash<QString, int> yer;
    for (int i = 0; i < kayit.count(); ++i)
        yer.insert(kayit.fieldName(i).toLower(), i);
    while (s.sonraki()) {
        Satir r(m_sutunlar.size());
        for (int j = 0; j < m_sutunlar.size(); ++j) {
            const Sutun &c = m_sutunlar.at(j);
            if (c.alan == QLatin1String("adsoyad")) {
                r[j] = adSoyad(s.deger(yer.value(QStringLiteral("adi"))),
                               s.deger(yer.value(QStringLiteral("soyadi"))));
                continue;
            }
            const QVariant v = s.deger(yer.value(c.alan));
            switch (c.bicim) {
            case Bicim::Para:
                r[j] = QVariant::fromValue(Tutar::degerden(v));
                break;
            case Bicim::Tarih:
            case Bicim::TarihSaat:
                r[j] = v.isNull() ? QVariant() : QVariant(data::tarihdegeri::oku(v));
                break;
            case Bicim::Metin:
                r[j] = v.isNull() ? QString() : v.toString();
                break;
            }
        }
        satirlar.insert(s.deger(0).toInt(), r);
    }
    return satirlar;
}

const GenelRaporListesi::Satir *GenelRaporListesi::satir(int satir) const
{
    if (satir < 0 || satir >= m_anahtarlar.size())
        return nullptr;
    const int sayfa = satir / kSayfaBoyu;
    if (!m_sayfalar.contains(sayfa)) {
        try {
            const int ilk = sayfa * kSayfaBoyu;
            m_sayfalar.insert(sayfa, oku(ilk, qMin(ilk + kSayfaBoyu, int(m_anahtarlar.size()))));
        } catch (const std::exception &) {
            return nullptr; // the grid shows an empty row; the next run reports the error
        }
        m_sayfaSirasi.append(sayfa);
        while (m_sayfaSirasi.size() > kTutulanSayfa)
            m_sayfalar.remove(m_sayfaSirasi.takeFirst());
    } else if (m_sayfaSirasi.last() != sayfa) {
        m_sayfaSirasi.removeOne(sayfa);
        m_sayfaSirasi.append(sayfa);
    }
    const auto &s = m_sayfalar[sayfa];
    const auto it = s.constFind(m_anahtarlar.at(satir));
    return it == s.constEnd() ? nullptr : &it.value();
}

QVariant GenelRaporListesi::deger(int satir, int sutun) const
{
    const Satir *r = this->satir(satir);
    return r && sutun >= 0 && sutun < r->size() ? r->at(sutun) : QVariant();
}

QString GenelRaporListesi::bicimle(const QVariant &deger, Bicim bicim)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    switch (bicim) {
    case Bicim::Tarih:
        return common::tarihMetni(deger.toDateTime().date());
    case Bicim::TarihSaat:
        return common::tarihSaatMetni(deger.toDateTime());
    case Bicim::Para:
        return deger.value<Tutar>().metin();
    case Bicim::Metin:
        break;
    }
    return deger.toString();
}

QString GenelRaporListesi::metin(int satir, int sutun) const
{
    if (sutun < 0 || sutun >= m_sutunlar.size())
        return {};
    return bicimle(deger(satir, sutun), m_sutunlar.at(sutun).bicim);
}

QList<QVariantList> GenelRaporListesi::tumSatirlar() const
{
    QList<QVariantList> l;
    l.reserve(m_anahtarlar.size());
    // Larger pages than the grid's: fewer statements for a year's rows.
    constexpr int kParca = 500;
    for (int ilk = 0; ilk < m_anahtarlar.size(); ilk += kParca) {
        const int son = qMin(ilk + kParca, int(m_anahtarlar.size()));
        const QHash<int, Satir> parca = oku(ilk, son);
        for (int i = ilk; i < son; ++i) {
            const auto it = parca.constFind(m_anahtarlar.at(i));
            if (it != parca.constEnd())
                l.append(QVariantList(it->cbegin(), it->cend()));
        }
    }
    return l;
}

int GenelRaporListesi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_anahtarlar.size());
}

int GenelRaporListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant GenelRaporListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Sutun &c = m_sutunlar.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return c.bicim == Bicim::Para ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return metin(index.row(), index.column());
}

QVariant GenelRaporListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_sutunlar.size())
        return m_sutunlar.at(section).baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- the report -------------------------------------------------------------------------

GenelRapor::GenelRapor(QSqlDatabase db, QObject *parent) : QObject(parent), m_db(std::move(db))
{
    using B = GenelRaporListesi::Bicim;
    m_muayeneler = new GenelRaporListesi(
        m_db, QStringLiteral("SELECT M.mid FROM muayene M WHERE %1 ORDER BY %2"),
        QStringLiteral("SELECT M.mid, M.tarih, M.hastakodu, H.adi, H.soyadi, H.evtel, H.ceptel, "
                       "M.sikayetbulgu, M.tani, M.tedavi, M.doktoru FROM muayene M JOIN "
                       "hastasicil H ON ") +
            hastaBagi(QStringLiteral("M.hastakodu")) + QStringLiteral(" WHERE M.mid IN (%1)"),
        {{QStringLiteral("tarih"), tr("Tarih-Saat"), B::TarihSaat, 110},
         {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 100},
         {QStringLiteral("evtel"), tr("Ev Telefonu"), B::Metin, 90},
         {QStringLiteral("sikayetbulgu"), tr("Şikayet"), B::Metin, 170},
         {QStringLiteral("tedavi"), tr("Tedavi"), B::Metin, 190},
         {QStringLiteral("hastakodu"), tr("Protokol No"), B::Metin, 80, false},
         {QStringLiteral("ceptel"), tr("Cep Telefonu"), B::Metin, 90, false},
         {QStringLiteral("tani"), tr("Tanı"), B::Metin, 150, false},
         {QStringLiteral("doktoru"), tr("Doktoru"), B::Metin, 110, false}},
        this);
    m_hesaplar = new GenelRaporListesi(
        m_db, QStringLiteral("SELECT K.kid FROM kasatak K WHERE %1 ORDER BY %2"),
        QStringLiteral("SELECT K.kid, K.tarih, K.kodu, H.adi, H.soyadi, K.islemborcu, K.borc, "
                       "K.doktoru, K.aciklama FROM kasatak K LEFT JOIN hastasicil H ON ") +
            hastaBagi(QStringLiteral("K.kodu")) + QStringLiteral(" WHERE K.kid IN (%1)"),
        {{QStringLiteral("tarih"), tr("Tarih"), B::Tarih, 74},
         {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 110},
         {QStringLiteral("islemborcu"), tr("Borcu"), B::Para, 60},
         {QStringLiteral("borc"), tr("Ödeme"), B::Para, 60},
         {QStringLiteral("kodu"), tr("Protokol No"), B::Metin, 80, false},
         {QStringLiteral("doktoru"), tr("Doktoru"), B::Metin, 110, false},
         {QStringLiteral("aciklama"), tr("Açıklama"), B::Metin, 150, false}},
        this);
    m_asilar = new GenelRaporListesi(
        m_db, QStringLiteral("SELECT A.asid FROM asitakip A WHERE %1 ORDER BY %2"),
        QStringLiteral("SELECT A.asid, A.tarih, A.hkodu, H.adi, H.soyadi, A.asiadi, A.aciklama "
                       "FROM asitakip A JOIN hastasicil H ON ") +
            hastaBagi(QStringLiteral("A.hkodu")) + QStringLiteral(" WHERE A.asid IN (%1)"),
        {{QStringLiteral("tarih"), tr("Tarih"), B::Tarih, 74},
         {QStringLiteral("adsoyad"), tr("Adı Soyadı"), B::Metin, 110},
         {QStringLiteral("asiadi"), tr("Aşı Adı"), B::Metin, 80},
         {QStringLiteral("aciklama"), tr("Açıklama"), B::Metin, 100},
         {QStringLiteral("hkodu"), tr("Protokol No"), B::Metin, 80, false}},
        this);
}

GenelRaporListesi *GenelRapor::liste(Tur t) const
{
    switch (t) {
    case Tur::Muayene:
        return m_muayeneler;
    case Tur::Hesap:
        return m_hesaplar;
    case Tur::Asi:
        break;
    }
    return m_asilar;
}

const std::optional<GenelRaporKosulu> &GenelRapor::kosul(Tur t) const
{
    return m_kosullar[int(t)];
}

void GenelRapor::YapilanMuayene(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Muayene)].reset();
    m_doktorMuayeneleri.clear();
    if (!k.gecerli()) {
        m_muayeneler->kapat();
    } else {
        const Kosul c = kosulYap(QStringLiteral("M.tarih"), QStringLiteral("M.doktoru"), k);
        const QString kosul = c.metin + QStringLiteral(" AND ") + kMuayeneKosulu;
        m_muayeneler->ac(kosul,
                         k.azalan ? QStringLiteral("M.tarih DESC, M.mid DESC")
                                  : QStringLiteral("M.tarih ASC, M.mid ASC"),
                         c.degerler);
        data::Sorgu s(m_db, QStringLiteral("SELECT M.doktoru, COUNT(*) FROM muayene M WHERE %1 "
                                           "GROUP BY M.doktoru ORDER BY M.doktoru")
                                .arg(kosul));
        bagla(s, c.degerler);
        s.calistir(kYer);
        while (s.sonraki())
            m_doktorMuayeneleri.append({adiVeyaBelirsiz(s.deger(0)), s.deger(1).toInt(), {}, {}});
        m_kosullar[int(Tur::Muayene)] = k;
    }
    HesapRaporu(k);
    AsiRapor(k);
}

void GenelRapor::HesapRaporu(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Hesap)].reset();
    m_toplam = {};
    m_doktorHesaplari.clear();
    if (!k.gecerli()) {
        m_hesaplar->kapat();
        return;
    }
    // Every movement by its key: two equal payments of one day are two rows and count twice.
    const Kosul c = kosulYap(QStringLiteral("K.tarih"), QStringLiteral("K.doktoru"), k);
    const QString kosul = c.metin + QStringLiteral(" AND ") + kHesapKosulu;
    m_hesaplar->ac(kosul, QStringLiteral("K.tarih, K.kid"), c.degerler);
    data::Sorgu s(m_db, QStringLiteral("SELECT K.doktoru, COUNT(*), SUM(%1), SUM(%2) FROM kasatak "
                                       "K WHERE %3 GROUP BY K.doktoru ORDER BY K.doktoru")
                            .arg(kurusu(QStringLiteral("K.islemborcu")),
                                 kurusu(QStringLiteral("K.borc")), kosul));
    bagla(s, c.degerler);
    s.calistir(kYer);
    while (s.sonraki()) {
        Sayim y{adiVeyaBelirsiz(s.deger(0)), s.deger(1).toInt(),
                Tutar::kurustan(s.deger(2).toLongLong()), Tutar::kurustan(s.deger(3).toLongLong())};
        m_toplam.islemBorcu += y.borc;
        m_toplam.odeme += y.odeme;
        m_doktorHesaplari.append(y);
    }
    m_kosullar[int(Tur::Hesap)] = k;
}

void GenelRapor::AsiRapor(const GenelRaporKosulu &k)
{
    m_kosullar[int(Tur::Asi)].reset();
    m_asiSayilari.clear();
    if (!k.gecerli()) {
        m_asilar->kapat();
        return;
    }
    // There is no doctor condition: a dose does not record who gave it.
    const Kosul c = kosulYap(QStringLiteral("A.tarih"), QString(), k);
    const QString kosul = c.metin + QStringLiteral(" AND ") + kAsiKosulu;
    m_asilar->ac(kosul, QStringLiteral("A.tarih, A.asid"), c.degerler);
    data::Sorgu s(m_db, QStringLiteral("SELECT A.asiadi, COUNT(*) FROM asitakip A WHERE %1 GROUP "
                                       "BY A.asiadi ORDER BY COUNT(*) DESC, A.asiadi")
                            .arg(kosul));
    bagla(s, c.degerler);
    s.calistir(kYer);
    while (s.sonraki())
        m_asiSayilari.append({adiVeyaBelirsiz(s.deger(0)), s.deger(1).toInt(), {}, {}});
    m_kosullar[int(Tur::Asi)] = k;
}

void GenelRapor::hesapVeAsiKapat()
{
    m_hesaplar->kapat();
    m_asilar->kapat();
    m_kosullar[int(Tur::Hesap)].reset();
    m_kosullar[int(Tur::Asi)].reset();
    m_toplam = {};
    m_doktorHesaplari.clear();
    m_asiSayilari.clear();
}

QString GenelRapor::baslik(Tur t, const GenelRaporKosulu &k)
{
    const QString aralik = common::tarihMetni(k.ilk) + QStringLiteral(" - ") +
                           common::tarihMetni(k.son) + QLatin1Char(' ');
    switch (t) {
    case Tur::Muayene:
        return aralik + tr("Yapılan Muayene Raporu");
    case Tur::Hesap:
        return aralik + tr("Hesap Raporu");
    case Tur::Asi:
        break;
    }
    return aralik + tr("Aşı Raporu");
}

common::RaporTanimi GenelRapor::rapor(Tur t, const QList<YaziSutunu> &sutunlar,
                                      const common::RaporBasligi &firma) const
{
    const QString baslikMetni = t == Tur::Muayene ? tr("Muayene Raporu")
                                : t == Tur::Asi   ? tr("Aşı Raporu")
                                                  : tr("Hesap Raporu");
    common::RaporTanimi r(baslikMetni, firma);
    r.konu = tr("Hesap İşlemleri");
    r.sayfaAltiSol = tr("Vexalo Pedivo");
    const GenelRaporListesi *l = liste(t);
    const std::optional<GenelRaporKosulu> &k = kosul(t);
    if (k) {
        r.ekSatir(tr("Tarih Aralığı"),
                  common::tarihMetni(k->ilk) + QStringLiteral(" - ") + common::tarihMetni(k->son));
        if (k->doktor && t != Tur::Asi)
            r.ekSatir(tr("Doktoru"), *k->doktor);
    }

    // The columns share the paper's width as they share the grid's: widening one on screen
    // widens it on paper and moves the ones right of it. Dates and amounts keep at least the
    // room their values need at the print's size.
    double toplamPiksel = 0;
    for (const YaziSutunu &y : sutunlar)
        toplamPiksel += qMax(1, y.genislik);
    constexpr double kKullanilabilirMm = 186;
    for (const YaziSutunu &y : sutunlar) {
        const GenelRaporListesi::Sutun &c = l->sutunlar().at(y.sutun);
        const double payMm = kKullanilabilirMm * qMax(1, y.genislik) / qMax(1.0, toplamPiksel);
        switch (c.bicim) {
        case GenelRaporListesi::Bicim::Tarih:
            r.sabitSutun(c.baslik, qMax(payMm, 25.0));
            break;
        case GenelRaporListesi::Bicim::TarihSaat:
            r.sabitSutun(c.baslik, qMax(payMm, 38.0));
            break;
        case GenelRaporListesi::Bicim::Para:
            r.sabitSutun(c.baslik, qMax(payMm, 24.0), Qt::AlignRight);
            break;
        case GenelRaporListesi::Bicim::Metin:
            r.sutun(c.baslik, qMax(1, y.genislik)).kaydir = c.alan != QLatin1String("adsoyad");
            break;
        }
    }
    if (k && !sutunlar.isEmpty()) {
        const QList<QVariantList> satirlar = l->tumSatirlar();
        for (const QVariantList &v : satirlar) {
            QStringList m;
            for (const YaziSutunu &y : sutunlar)
                m << GenelRaporListesi::bicimle(v.value(y.sutun), l->sutunlar().at(y.sutun).bicim);
            r.satir(m);
        }
    }
    const int n = l->rowCount();
    switch (t) {
    case Tur::Muayene:
        r.ozet(tr("Toplam Muayene"), QString::number(n));
        for (const Sayim &s : m_doktorMuayeneleri)
            r.ozet(s.ad, QString::number(s.sayi));
        break;
    case Tur::Hesap:
        r.ozet(tr("Hareket Sayısı"), QString::number(n));
        r.ozet(tr("Borç"), m_toplam.islemBorcu.metin());
        r.ozet(tr("Ödeme"), m_toplam.odeme.metin());
        r.ozet(tr("Kalan"), m_toplam.kalan().metin());
        for (const Sayim &s : m_doktorHesaplari)
            r.ozet(tr("%1 (%2 hareket) Borç %3 · Ödeme %4 · Kalan")
                       .arg(s.ad)
                       .arg(s.sayi)
                       .arg(s.borc.metin(), s.odeme.metin()),
                   (s.borc - s.odeme).metin());
        break;
    case Tur::Asi:
        r.ozet(tr("Toplam Aşı"), QString::number(n));
        for (const Sayim &s : m_asiSayilari)
            r.ozet(s.ad, QString::number(s.sayi));
        break;
    }
    return r;
}

QList<AktarimSayfasi> GenelRapor::aktarimSayfalari() const
{
    using T = AktarimSayfasi::Tur;
    QList<AktarimSayfasi> l;
    const auto sayfa = [](const QString &ad, const GenelRaporListesi *liste) {
        AktarimSayfasi s;
        s.ad = ad;
        for (const GenelRaporListesi::Sutun &c : liste->sutunlar()) {
            T tur = T::Metin;
            switch (c.bicim) {
            case GenelRaporListesi::Bicim::Tarih:
                tur = T::Tarih;
                break;
            case GenelRaporListesi::Bicim::TarihSaat:
                tur = T::TarihSaat;
                break;
            case GenelRaporListesi::Bicim::Para:
                tur = T::Para;
                break;
            case GenelRaporListesi::Bicim::Metin:
                break;
            }
            s.sutunlar.append({c.baslik, tur, qBound(8.0, c.genislik / 7.0, 40.0)});
        }
        if (liste->acik())
            s.satirlar = liste->tumSatirlar();
        return s;
    };
    AktarimSayfasi m = sayfa(tr("Muayeneler"), m_muayeneler);
    m.toplamlar.append({tr("Toplam Muayene"), int(m_muayeneler->rowCount())});
    AktarimSayfasi h = sayfa(tr("Hesap Hareketleri"), m_hesaplar);
    h.toplamlar.append({tr("Toplam"), QString(), QVariant::fromValue(m_toplam.islemBorcu),
                        QVariant::fromValue(m_toplam.odeme)});
    h.toplamlar.append({tr("Kalan"), QString(), QVariant::fromValue(m_toplam.kalan())});
    AktarimSayfasi a = sayfa(tr("Aşılar"), m_asilar);
    a.toplamlar.append({tr("Toplam Aşı"), int(m_asilar->rowCount())});

    AktarimSayfasi s;
    s.ad = tr("Sayımlar");
    s.sutunlar = {{tr("Konu"), T::Metin, 18}, {tr("Ad"), T::Metin, 24},
                  {tr("Sayı"), T::Sayi, 10},  {tr("Borç"), T::Para, 14},
                  {tr("Ödeme"), T::Para, 14}, {tr("Kalan"), T::Para, 14}};
    for (const Sayim &y : m_doktorMuayeneleri)
        s.satirlar.append({tr("Muayene"), y.ad, y.sayi});
    for (const Sayim &y : m_doktorHesaplari)
        s.satirlar.append({tr("Hesap"), y.ad, y.sayi, QVariant::fromValue(y.borc),
                           QVariant::fromValue(y.odeme), QVariant::fromValue(y.borc - y.odeme)});
    for (const Sayim &y : m_asiSayilari)
        s.satirlar.append({tr("Aşı"), y.ad, y.sayi});
    l << m << h << a << s;
    return l;
}

} // namespace pedivo::reports
