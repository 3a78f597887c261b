#pragma once
// One growth chart: the nine centile curves of each reference part (P50 thicker, each curve
// named at its right end), the patient's measurements as a red line with a marker on every
// point, the target height as a bar, axes and title in the colour of the child's sex. The
// value under the pointer is reported as the pointer moves.

#include "growth/buyumehesabi.h"
#include "growth/egriler.h"

#include <QChartView>
#include <QColor>
#include <optional>

class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;

namespace pedivo::growth {

class BuyumeGrafigi : public QChartView {
    Q_OBJECT
public:
    struct Eksen {
        double min = 0;
        double max = 36;
        double adim = 3;
        int kucukAdim = 0;
        QString baslik;
        int basamak = 0; // decimals of the labels (and of the read-out)
    };
    struct Veri {
        QString baslik;
        QColor renk;
        QList<EgriBolumu> egriler;
        QList<QPointF> hasta; // the measurements drawn (implausible ones are not)
        std::optional<HedefBoy> hedef;
        double hedefX = 240;
        QString not_; // shown in the plot (no curves for an unknown sex, …)
        Eksen x;
        Eksen y;
        bool kucuk = false; // the head chart inside the weight chart
    };

    explicit BuyumeGrafigi(QWidget *parent = nullptr);

    void ciz(const Veri &v);
    const Veri &veri() const { return m_veri; }
    // The value at a point of the widget; nullopt outside the plot area.
    std::optional<QPointF> degerAt(QPoint p) const;
    // The patient's point nearest to a widget point, within `yaricap` pixels.
    std::optional<int> yakinNokta(QPoint p, double yaricap = 8) const;

    QLineSeries *hastaSerisi() const { return m_hasta; }
    QScatterSeries *hastaNoktalari() const { return m_noktalar; }
    int yuzdelikSerisiSayisi() const { return m_yuzdelikSerisi; }

signals:
    void okundu(QPointF deger, QPoint konum);
    void ayrildi();

protected:
    void mouseMoveEvent(QMouseEvent *olay) override;
    void leaveEvent(QEvent *olay) override;

private:
    void etiketleriYerlestir();

    Veri m_veri;
    QLineSeries *m_hasta = nullptr;
    QScatterSeries *m_noktalar = nullptr;
    int m_yuzdelikSerisi = 0;
    QList<QPair<QGraphicsSimpleTextItem *, QPointF>> m_etiketler;
    QGraphicsSimpleTextItem *m_not = nullptr;
};

} // namespace pedivo::growth
