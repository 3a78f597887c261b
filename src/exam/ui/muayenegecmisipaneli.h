#pragma once
// "Eski Muayeneler Listesi" on the examination screen: the bar with the list's prints, the
// correction and deletion buttons and the three widening boxes, over the history grid
// (`gecmisGrid`). Long texts wrap in the rows and show whole in the tooltip of the current
// cell; Enter moves along the row.

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace pedivo::exam {

class MuayeneGecmisi;

class MuayeneGecmisiPaneli : public QWidget {
    Q_OBJECT
public:
    // Row heights: at start, and for the widening boxes (none ticked: kDar).
    static constexpr int kIlkYukseklik = 20;
    static constexpr int kDar = 17;

    MuayeneGecmisiPaneli(MuayeneGecmisi *model, QWidget *parent = nullptr);

    QTableView *izgara() const { return gecmisGrid; }
    int satirYuksekligi() const;
    // The current row (-1: none) and choosing one.
    int seciliSatir() const;
    void satirSec(int satir);
    // "Detay", and every move of the pointer over the list: the tooltip becomes the full text
    // of the current cell when it stands in a text column.
    void detay();

    QPushButton *listeYazdir1But, *listeYazdir2But, *buSatiriDuzeltBut, *buSatiriSilBut;
    QCheckBox *genisletCheck, *dahaGenisletCheck, *cokDahaGenisletCheck;

signals:
    void seciliSatirDegisti(int satir);
    // A click on a column title.
    void siralamaIstendi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void genislet(QCheckBox *kutu);

    MuayeneGecmisi *m_model;
    QTableView *gecmisGrid;
};

} // namespace pedivo::exam
