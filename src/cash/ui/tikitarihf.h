#pragma once
// The date-range window of the cash reports ("Vexalo Pedivo"): the first and last day and the
// payment method of the report the cash book chose; its button reads the books of the range
// and opens the preview.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::cash {

class KasaYillari;

class TikitarihF : public QWidget {
    Q_OBJECT
public:
    TikitarihF(KasaYillari &yillar, common::Oturum &oturum, common::Mesajlar &mesajlar,
               QWidget *parent = nullptr);

    // `raporSecimi` ("ikitariharasi", ...) and the window shown.
    void ac(const QString &raporSecimi);
    const QString &raporSecimi() const { return m_raporSecimi; }
    void odemeSekliAyarla(const QStringList &yontemler);

    void aralikAyarla(QDate ilk, QDate son, const QString &cinsi = {});
    // "İKİ TARİH ARASI RAPORU YAZDIR".
    void yazdirButClick();

private:
    KasaYillari &m_yillar;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    QString m_raporSecimi;

    QComboBox *dovizBox;
    QDateEdit *ilkTarihEdit;
    QDateEdit *sonTarihEdit;
    QPushButton *yazdirBut;
};

} // namespace pedivo::cash
