#pragma once
// The examination screen's follow-up appointment panel "Yeni Randevu": an open appointment
// (`randevu`) for the patient on the screen, listed on the board of its day. The question,
// the checks and the row written.

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::data {
class Bildirici;
}

namespace pedivo::accounts {

struct KontrolRandevusuGirdisi {
    // The patient as the screen's header shows it.
    QString hastaKodu;
    QString adi; // first name, with the second name when there is one
    QString soyadi;
    QString evTel;
    QString cepTel;
    // The panel.
    QDate tarih;
    QTime saat;
    QString sikayet;
    // The doctor chosen in the front desk's appointment entry; empty: the examining doctor.
    QString onBuroDoktoru;
};

class KontrolRandevusu {
    Q_DECLARE_TR_FUNCTIONS(KontrolRandevusu)
public:
    KontrolRandevusu(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                     data::Bildirici &bildirici);

    // "Randevuyu Sakla": refuses a screen without a patient and a past date; asks "… için
    // 05.03.2026 tarihi ve 10:30 saatine randevu kaydı yapılacak eminmisiniz?"; on Yes
    // appends the appointment and says "Kayıt yapıldı.". True when stored (the panel is
    // reset). `bugun` is the day a date before which is past.
    bool sakla(const KontrolRandevusuGirdisi &g, QDate bugun = QDate::currentDate());

    static QString soru(const KontrolRandevusuGirdisi &g);

    // The appointment row itself, through the visit store (the date at 00:00, the time on
    // 30.12.1899, the texts trimmed and cut to their columns, the telephones only when given).
    // Returns the new `rid`. Throws data::VeriHatasi.
    int randevuEkle(const KontrolRandevusuGirdisi &g, const QString &doktoru,
                    const QDateTime &kayitTarihi);

private:
    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    data::Bildirici *m_bildirici;
};

} // namespace pedivo::accounts
