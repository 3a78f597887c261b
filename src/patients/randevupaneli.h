#pragma once
// The appointment panel "RANDEVU LİSTELERİ" of the registry card and of the protocol list
// (`randrapQuery`): appointments in date order, narrowed by the panel's radio group.

#include "patients/sayfalimodel.h"

#include <QDateTime>
#include <QObject>

namespace pedivo::patients {

class RandevuPaneli : public QObject {
    Q_OBJECT
public:
    enum class Secim {
        Yok,     // neither option chosen: every appointment
        BuHasta, // "Bu Hastaya Ait Randevular Göster"
        Tumu,    // "Tüm Randevular Göster"
    };

    explicit RandevuPaneli(QSqlDatabase db, QObject *parent = nullptr);

    static QList<SayfaliModel::Sutun> sutunlar();

    // The rule: with an option chosen, an appointment passes when no examination is linked to
    // it (`muayenekodu` empty or below 1) and its date is not earlier than `simdi` minus one
    // day; "Bu Hastaya..." also needs its protocol number to equal `hastaKodu`.
    static ListeSorgusu sorgu(Secim secim, const QString &hastaKodu, const QDateTime &simdi);

    // A click on an option (or "Yenile"): the panel reopened under the rule, as of now.
    // Throws data::VeriHatasi.
    void uygula(Secim secim, const QString &hastaKodu);
    // The same rule again, as of now, when the panel is open (appointments changed).
    void yenile();
    void kapat() { m_model.kapat(); }

    SayfaliModel *model() { return &m_model; }
    Secim secim() const { return m_secim; }

private:
    SayfaliModel m_model;
    Secim m_secim = Secim::Yok;
    QString m_hastaKodu;
};

} // namespace pedivo::patients
