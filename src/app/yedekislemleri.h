#pragma once
// The three backup operations as the user meets them: the automatic backup when the program
// closes, "Yedekleme İşlemi Yap" and "Yedekten Geri Yükle" of the board. Questions, file
// dialogs and messages go through Mesajlar; the work is Yedekleme's.

#include "common/mesajlar.h"
#include "data/ziparsivi.h"

#include <QDate>
#include <functional>

namespace pedivo::data {
class Baglantilar;
class Bildirici;
} // namespace pedivo::data

namespace pedivo::app {

class YedekIslemleri {
public:
    // Gives a progress callback for an operation of `toplam` bytes (a progress window for
    // large files), or an empty one.
    using IlerlemeFabrikasi =
        std::function<data::ZipArsivi::Ilerleme(const QString &baslik, qint64 toplam)>;

    YedekIslemleri(QString klasor, data::Baglantilar &baglantilar, common::Mesajlar &mesajlar,
                   data::Bildirici &bildirici);

    void setIlerleme(IlerlemeFabrikasi f) { m_ilerleme = std::move(f); }
    // The day the operations take as today (tests).
    void setBugun(const QDate &gun) { m_bugun = gun; }

    // At closing, after the connections are closed. A failure is said in Turkish; false then.
    bool otomatikYedek();
    // "Yedekleme İşlemi Yap". True when an archive was written.
    bool yedeklemeIslemiYap();
    // "Yedekten Geri Yükle". True when the data were restored.
    bool yedektenGeriYukle();

    static QString geriYuklemeSorusu();

private:
    QDate bugun() const { return m_bugun.isValid() ? m_bugun : QDate::currentDate(); }
    data::ZipArsivi::Ilerleme ilerleme(const QString &baslik) const;
    bool sqliteMi() const;

    QString m_klasor;
    data::Baglantilar &m_baglantilar;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
    IlerlemeFabrikasi m_ilerleme;
    QDate m_bugun;
};

} // namespace pedivo::app
