#pragma once
// The preview of a printed report: one page at a time with zoom and paging, printing through
// the print dialog and saving as PDF. Every print of the program opens here.
//
//     RaporOnizleme onizleme(asiTurleriRaporu(db, oturum.raporBasligi()), mesajlar, this);
//     onizleme.exec();

#include "common/mesajlar.h"
#include "common/raporduzeni.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace pedivo::common {

class RaporOnizleme : public QDialog {
    Q_OBJECT
public:
    RaporOnizleme(const RaporTanimi &tanim, Mesajlar &mesajlar, QWidget *parent = nullptr);

    // "Vexalo Rapor Önizleme - " followed by the topic (no topic: no dash).
    static QString pencereBasligi(const QString &konu);

    const RaporDuzeni &duzen() const { return m_duzen; }
    int sayfa() const { return m_sayfa; }          // 0-based
    double yakinlik() const { return m_yakinlik; } // 1.0: the paper's real size on screen

    void sayfayaGit(int sayfa);
    void ilkSayfa() { sayfayaGit(0); }
    void oncekiSayfa() { sayfayaGit(m_sayfa - 1); }
    void sonrakiSayfa() { sayfayaGit(m_sayfa + 1); }
    void sonSayfa() { sayfayaGit(m_duzen.sayfaSayisi() - 1); }
    void yakinlastir();
    void uzaklastir();
    void sigdir(); // the whole page in the window; follows the window's size until a zoom

    void yazdirButClick();              // the print dialog, then the printer
    bool yaziciyaYaz(QPrinter &yazici); // the pages the printer's range asks for
    void pdfButClick();                 // asks for a file name and writes the PDF

protected:
    void resizeEvent(QResizeEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void yakinlikAyarla(double yakinlik);
    double sigdirmaYakinligi() const;
    void sayfayiGoster();

    RaporDuzeni m_duzen;
    Mesajlar &m_mesajlar;
    int m_sayfa = 0;
    double m_yakinlik = 1.0;
    bool m_sigdir = true;

    QScrollArea *m_sayfaAlani;
    QLabel *m_sayfaResmi;
    QLabel *m_sayfaEtiketi;
    QLabel *m_yakinlikEtiketi;
    QPushButton *m_ilkBut, *m_oncekiBut, *m_sonrakiBut, *m_sonBut;
    QPushButton *m_yakinlastirBut, *m_uzaklastirBut, *m_sigdirBut;
    QPushButton *m_yazdirBut, *m_pdfBut, *m_kapatBut;
};

} // namespace pedivo::common
