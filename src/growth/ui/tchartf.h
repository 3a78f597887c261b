#pragma once
// "Vexalo Pedivo - Grafikler": the current patient's weight and length charts side by side,
// the head circumference chart inside the weight chart, and the further views BMI for age and
// weight for length/height; the centile and z-score of the value under the pointer and of
// every measurement (the table under the charts); the reference the practice chose; the five
// age views; one landscape page printed or saved as PDF. The maths lives in the growth core;
// this window draws.
//
// The start-up code creates it once, hidden. The examination screen opens it with `goster`
// and is told through `setMuayeneyeDon` when this window goes, however it goes.

#include "growth/buyumedeposu.h"
#include "growth/buyumeyasi.h"
#include "growth/olcumtablosu.h"
#include "growth/ui/buyumegrafigi.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace pedivo::common {
class Mesajlar;
class Oturum;
class TyardimF;
} // namespace pedivo::common

namespace pedivo::growth {

class TChartF : public QWidget {
    Q_OBJECT
public:
    enum class Sayfa { KiloBoy, Vki, BoyaGoreKilo };

    TChartF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
            QString ayarDosyasi, common::TyardimF *yardim = nullptr, QWidget *parent = nullptr);

    void setYardim(common::TyardimF *yardim) { m_yardim = yardim; }
    void setMuayeneyeDon(std::function<void()> f) { m_muayeneyeDon = std::move(f); }

    // Shows the window centred and builds the charts for the register's current patient at
    // the working date. False, after a message and without showing, when there is no patient
    // or no birth date.
    bool goster(QDate calismaTarihi);
    // Builds the charts (the same without showing); false as above.
    bool ciz(QDate calismaTarihi);

    // Handlers.
    void boyutDegistirButClick(); // F5: the remembered next view, then the one after it
    void basCevresiButClick();    // "Baş Çevresi Gizle" / "Baş Çevresi Göster"
    void yazdirButClick();        // F4: the print dialog, then one landscape page
    void pdfButClick();           // the same page as a PDF file
    void kapatButClick();         // F10
    void yardimButClick();
    void sayfaSec(Sayfa s);

    // Draws the page onto a printer or a PDF; false (after the message) when it fails.
    bool yaziciyaYaz(QPrinter &yazici);
    bool pdfYaz(const QString &yol);

    int gorunum() const { return m_gorunum; }
    int sonrakiGorunum() const { return m_sonrakiGorunum; }
    const BuyumeSonucu &sonuc() const { return m_tablo.sonuc(); }
    BuyumeGrafigi *grafik(Olcu o) const;
    QString baslikMetni(int satir) const; // the three header texts, 0–2
    static QColor cinsiyetRengi(int cinsiyet);

protected:
    void hideEvent(QHideEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void gorunumUygula(int ay);
    void yeniden();
    BuyumeGrafigi::Veri veri(Olcu o, bool yazdirma = false) const;
    void okundu(Olcu o, QPointF deger, QPoint konum);
    void basGrafiginiYerlestir();
    void sayfaCiz(QPainter &p, const QRectF &sayfa);
    QList<int> cizilenler(Olcu o) const;

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    QString m_ayarDosyasi;
    common::TyardimF *m_yardim;
    std::function<void()> m_muayeneyeDon;
    BuyumeDeposu m_depo;
    OlcumTablosu m_tablo;

    BuyumeHastasi m_hasta;
    QString m_adiSoyadi; // the register's `adi` and `soyadi`
    QDate m_calismaTarihi;
    QList<data::BuyumeSatiri> m_cdc[3]; // the practice's weight, length and head rows
    int m_gorunum = 36;
    int m_sonrakiGorunum = 36;
    bool m_basGorunur = true;

    QLabel *adiLabel, *dTarihiLabel, *mTarihiLabel, *kaynakLabel, *bilgiLabel, *noktaLabel;
    QPushButton *boyutDegistirBut, *basCevresiBut, *yazdirBut, *pdfBut, *yardimBut, *kapatBut;
    QPushButton *kiloBoyBut, *vkiBut, *boyaGoreKiloBut;
    QButtonGroup *m_sayfalar;
    QComboBox *referansCombo;
    QStackedWidget *grafikYigini;
    BuyumeGrafigi *kiloGrafik, *boyGrafik, *basGrafik, *vkiGrafik, *boyaGoreKiloGrafik;
    QLineEdit *kiloOkuEdit, *kiloAyEdit, *kiloPersentilEdit;
    QLineEdit *boyOkuEdit, *boyAyEdit, *boyPersentilEdit;
    QLineEdit *vkiOkuEdit, *vkiAyEdit, *vkiPersentilEdit;
    QLineEdit *bgkOkuEdit, *bgkBoyEdit, *bgkPersentilEdit;
    QTableView *olcumGrid;
    QMenu *m_menu;
};

} // namespace pedivo::growth
