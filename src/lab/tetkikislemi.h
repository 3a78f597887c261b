#pragma once
// The rules of the result entry without the window: the results of one examination (the one
// the window was opened for, then the one chosen in the same patient's history), as a table
// model ("Tetkik Türü", "Tetkik Alt", "Tetkik Üst",
// "Birim", "Tetkik Sonucu", "L/H", "Açıklama") with the detail text of each row. The normal
// range shown beside a result is the band of its test that applies to the child's age and sex
// on the examination's day, or the catalogue's free-text values for a test without bands; a
// numeric result outside the band is marked "L" or "H". Adding a row ("Yeni Tetkik Ekle",
// only to a stored examination), storing ("Sakla", leaving the row, closing), discarding
// ("Girişten Vazgeç"), deleting after two answers, and the print "LABORATUAR".

#include "common/oturum.h"
#include "common/raportanimi.h"
#include "exam/bekleyensatirmodeli.h"
#include "lab/tetkikdeposu.h"

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::lab {

using TetkikSatirModeli = exam::BekleyenSatirModeli<TetkikSonucu, &TetkikSonucu::lids>;

class TetkikIslemi : public TetkikSatirModeli {
    Q_OBJECT
public:
    enum Sutun { Tur, Alt, Ust, Birim, Sonuc, Isaret, Aciklama, SutunSayisi };

    TetkikIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                 QObject *parent = nullptr);

    // The window opens on an examination: its results, the catalogue and the
    // child's age and sex on the examination's day are read.
    void ac(const exam::MuayeneBaglami &baglam) override;
    // The catalogue changed elsewhere: names, normal values and bands read again.
    void turleriOku();
    // The names offered for a new result: the types in use (a stored result keeps its own).
    QStringList turAdlari() const;

    // The child on the examination's day: whole months (none when the birth date is
    // unknown), sex, and "2 yıl 3 ay 5 gün".
    std::optional<int> yasAy() const { return m_yasAy; }
    Cinsiyet cinsiyet() const { return m_cinsiyet; }
    QString yasMetni() const;

    // The grid and the detail field take typing only after "Yeni Tetkik Ekle".
    bool duzenlenebilir() const override { return m_duzenlenebilir; }
    // "Girişten Vazgeç" is vazgec(); a pending row is stored by sakla() or on leaving it.

    // The band for a test name, for this child; and the normal values shown for it.
    std::optional<TetkikAraligi> aralik(const QString &tetkikturu) const;
    QString altDeger(const QString &tetkikturu) const;
    QString ustDeger(const QString &tetkikturu) const;
    QString isaret(const TetkikSonucu &s) const;

    // "Yeni Tetkik Ekle" / "Giriş": a new examination is stored first after the question (No:
    // nothing happens); the row being typed is stored; a row is appended. Its row, or -1.
    int ekle() override;
    // "Yeni Tetkik Türü Ekle": a new examination is offered for storing first; false on No.
    bool turEklemedenOnce();

    QString detay(int satir) const;
    bool setDetay(int satir, const QString &metin);

    common::RaporTanimi rapor(const common::Kullanici &kullanici) const override;

    static int uzunluk(int sutun); // the longest text of an editable column

    // QAbstractTableModel
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void duzenlenebilirDegisti(bool);

private:
    void acilirkenOku() override;
    QList<TetkikSonucu> depodanOku(int mid) override;
    data::depo::YazmaSonucu depoyaEkle(int mid, const TetkikSonucu &s) override;
    data::depo::SatirYazimi<TetkikSonucu> depodaDuzelt(const TetkikSonucu &okunan,
                                                       const TetkikSonucu &yeni) override;
    void depodanSil(int lids) override;
    bool bosYeniSatir(const TetkikSonucu &s) const override;
    QString bosSatirMesaji() const override;
    void bosSatirBirakildi(const TetkikSonucu &s) override;
    void saklamayaHazirla(TetkikSonucu &s) const override;
    void duzeltilemedi(int satir, const data::depo::SatirYazimi<TetkikSonucu> &sonuc) override;
    QString ekrandaYokMesaji() const override;
    void bilgiOkundu() override;
    const TetkikTuru *tur(const QString &ad) const;

    TetkikDeposu m_depo;
    std::optional<int> m_yasAy;
    Cinsiyet m_cinsiyet = Cinsiyet::Herhangi;
    QList<TetkikTuru> m_turler;
    QList<TetkikAraligi> m_araliklar;
    bool m_duzenlenebilir = false;
};

} // namespace pedivo::lab
