#pragma once
// What the whole program shares while it runs: the logged-in user, the caller marks of the
// registry card and the protocol list, the account-writing flag, the closing mark, the sort
// switches and the current patient (the register cursor).

#include <QObject>
#include <QString>

namespace pedivo::data {
class SicilImleci;
}

namespace pedivo::common {

// The logged-in user's row of `sifre`: the user is also a doctor, and the practice fields
// head every printed report.
struct Kullanici {
    int sid = -1;
    QString kullanici;
    QString adi;
    QString soyadi;
    QString firmaadi;
    QString firmaadres;
    QString firmatel;
    QString firmafax;

    bool gecerli() const { return sid >= 0; }
    // The doctor name written into every `doktoru` column: first name, a blank, surname.
    QString tamAdi() const { return adi + QLatin1Char(' ') + soyadi; }
};

// Who opened the registry card or the protocol list.
enum class Cagiran {
    Yok,
    Randevu, // the front desk's quick entry: the chosen patient goes into its boxes
    Muayene, // the examination screen: it starts for the patient when the window closes
    RKayit,  // the front desk's "Randevuya Kaydet", run again after a new patient is stored
};

class Oturum : public QObject {
    Q_OBJECT
public:
    explicit Oturum(QObject *parent = nullptr) : QObject(parent) {}

    const Kullanici &kullanici() const { return m_kullanici; }
    void kullaniciAyarla(const Kullanici &k)
    {
        m_kullanici = k;
        emit kullaniciDegisti();
    }

    // The current patient; set once by the start-up code.
    data::SicilImleci *sicil() const { return m_sicil; }
    void sicilAyarla(data::SicilImleci *s) { m_sicil = s; }

    // Who opened the registry card and the protocol list: the opened window hands its result
    // back there.
    Cagiran ozlukCagiran = Cagiran::Yok;
    Cagiran sicrapCagiran = Cagiran::Yok;
    // "tamam" switches the closing question off.
    QString cikisSerbest;
    // Sort direction switches shared by the lists that sort by a click.
    bool siraYonu = false;
    bool muayeneSiraYonu = false;

signals:
    void kullaniciDegisti();

private:
    Kullanici m_kullanici;
    data::SicilImleci *m_sicil = nullptr;
};

} // namespace pedivo::common
