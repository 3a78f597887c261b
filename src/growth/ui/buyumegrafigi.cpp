/*
 * Draws one growth chart with Qt Charts and reports what lies under the pointer. ciz first removes
 * everything left from the previous drawing (series, axes, curve-name labels and the note). It
 * then builds both axes with ekseniKur, adds nine centile series per reference part, the optional
 * target-height bar and the patient's line and markers, all attached to the same two axes. The
 * curve names and the note are loose scene items, so etiketleriYerlestir places them again from
 * stored data points whenever the plot area changes. degerAt and yakinNokta map widget pixels back
 * to chart values, or to a point of m_veri kept from the last ciz.
 */
#include "growth/ui/buyumegrafigi.h"

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>

namespace pedivo::growth {

namespace {

// The curves from the outside in: P3/P97, P5/P95, P10/P90, P25/P75, P50.
QColor egriRengi(int i)
{
    static const QColor renkler[] = {QColor(196, 64, 64), QColor(214, 128, 40),
                                     QColor(170, 150, 30), QColor(60, 140, 70), QColor(20, 90, 40)};
    // Folds the curve index 0–8 onto the five colours so mirrored curves match: i=1 (P5) and i=7
    // (P95) both give colour 1, and i=4 (P50) gives 4; i must stay within 0–8.
    return renkler[std::min(i, 8 - i)];
}

void ekseniKur(QValueAxis *a, const BuyumeGrafigi::Eksen &e, const QColor &renk, bool kucuk)
{
    a->setRange(e.min, e.max);
    // Ticks are anchored at the axis minimum, so min 2 with step 3 gives ticks at 2, 5, 8 and so
    // on instead of at multiples of 3.
    a->setTickType(QValueAxis::TicksDynamic);
    a->setTickAnchor(e.min);
    a->setTickInterval(e.adim);
    a->setMinorTickCount(e.kucukAdim);
    // The decimals become a printf format: basamak 2 gives "%.2f".
    a->setLabelFormat(e.basamak > 0 ? QStringLiteral("%.%1f").arg(e.basamak)
                                    : QStringLiteral("%.0f"));
    a->setTitleText(e.baslik);
    QPen cizgi(renk);
    cizgi.setWidth(kucuk ? 1 : 2);
    a->setLinePen(cizgi);
    a->setGridLineColor(renk.lighter(150));
    a->setMinorGridLineColor(renk.lighter(175));
    a->setLabelsColor(renk.darker(150));
    a->setTitleBrush(renk.darker(150));
    QFont f = a->labelsFont();
    f.setPointSizeF(kucuk ? 6.5 : 8);
    a->setLabelsFont(f);
}

} // namespace

// Mouse tracking makes mouseMoveEvent fire without a pressed button, which the read-out needs.
BuyumeGrafigi::BuyumeGrafigi(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->setBackgroundRoundness(0);
    // A resize or a new axis range moves the plot area, so the loose labels must be placed again.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { etiketleriYerlestir(); });
}

void BuyumeGrafigi::ciz(const Veri &v)
{
    // The copy serves veri() and yakinNokta, which index m_veri.hasta.
    m_veri = v;
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes())
        c->removeAxis(a), delete a;
    // The labels are children of the chart, but they are deleted here so the chart and m_etiketler
    // never disagree.
    for (auto &e : m_etiketler)
        delete e.first;
    m_etiketler.clear();
    delete m_not;
    m_not = nullptr;

    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    ekseniKur(x, v.x, v.renk, v.kucuk);
    ekseniKur(y, v.y, v.renk, v.kucuk);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    c->setTitle(v.baslik);
    QFont tf = c->titleFont();
    tf.setBold(true);
    tf.setPointSizeF(v.kucuk ? 8 : 11);
    c->setTitleFont(tf);
    c->setTitleBrush(v.renk.darker(130));

    auto ekle = [&](QAbstractSeries *s) {
        c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    };
    // Counts only this drawing's centile series; they are added before every other series.
    m_yuzdelikSerisi = 0;
    for (int b = 0; b < v.egriler.size(); ++b) {
        const EgriBolumu &e = v.egriler.at(b);
        // Index i follows Lms::kYuzdelikler and e.yuzdelikler, from P3 up to P97.
        for (int i = 0; i < 9; ++i) {
            auto *s = new QLineSeries;
            s->setName(QStringLiteral("P%1").arg(Lms::kYuzdelikler[i]));
            QPen kalem(egriRengi(i));
            // P50 (i 4) is 3 px wide and the others are 2 px; both are halved in the small chart.
            kalem.setWidthF((i == 4 ? 3.0 : 2.0) * (v.kucuk ? 0.5 : 1.0));
            s->setPen(kalem);
            s->append(e.yuzdelikler[i]);
            ekle(s);
            ++m_yuzdelikSerisi;
            // The names at the right end of the curves that reach into the view.
            // (P5 and P95 run too close to P3 and P97 to carry a name of their own.)
            if (!v.kucuk && i != 1 && i != 7 && !e.yuzdelikler[i].isEmpty()) {
                QPointF son;
                bool var = false;
                // The label is anchored at the last point that still lies on the x axis; the 1e-9
                // keeps a point that sits exactly at the maximum despite rounding.
                for (const QPointF &p : e.yuzdelikler[i])
                    if (p.x() <= v.x.max + 1e-9) {
                        son = p;
                        var = true;
                    }
                // A curve that the next part continues inside the view is named only at the later
                // part: this holds when no next part exists, when its curve is empty, or when it
                // starts beyond the axis.
                const bool sonBolum = b == v.egriler.size() - 1 ||
                                      v.egriler.at(b + 1).yuzdelikler[i].isEmpty() ||
                                      v.egriler.at(b + 1).yuzdelikler[i].first().x() > v.x.max;
                if (var && sonBolum) {
                    auto *t = new QGraphicsSimpleTextItem(s->name(), c);
                    QFont f = t->font();
                    f.setPointSizeF(7);
                    t->setFont(f);
                    t->setBrush(egriRengi(i).darker(120));
                    m_etiketler.append({t, son});
                }
            }
        }
    }

    // The target height is a vertical bar from alt to ust at hedefX, with a square marker at orta.
    if (v.hedef) {
        auto *bar = new QLineSeries;
        bar->setName(tr("Hedef boy"));
        QPen kalem(QColor(30, 60, 160));
        kalem.setWidth(3);
        bar->setPen(kalem);
        bar->append(v.hedefX, v.hedef->alt);
        bar->append(v.hedefX, v.hedef->ust);
        ekle(bar);
        auto *orta = new QScatterSeries;
        orta->setName(tr("Hedef boy"));
        orta->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        orta->setMarkerSize(10);
        orta->setColor(QColor(30, 60, 160));
        orta->append(v.hedefX, v.hedef->orta);
        ekle(orta);
    }

    // The patient's series are added last, so they are drawn above the curves; the same points
    // feed both the line and the markers.
    m_hasta = new QLineSeries;
    m_hasta->setName(tr("Hasta"));
    QPen kirmizi(Qt::red);
    kirmizi.setWidthF(v.kucuk ? 2 : 3);
    m_hasta->setPen(kirmizi);
    m_hasta->append(v.hasta);
    ekle(m_hasta);
    m_noktalar = new QScatterSeries;
    m_noktalar->setName(tr("Hasta"));
    m_noktalar->setMarkerSize(v.kucuk ? 5 : 8);
    m_noktalar->setColor(Qt::red);
    m_noktalar->setBorderColor(Qt::darkRed);
    m_noktalar->append(v.hasta);
    ekle(m_noktalar);

    if (!v.not_.isEmpty()) {
        m_not = new QGraphicsSimpleTextItem(v.not_, c);
        QFont f = m_not->font();
        f.setBold(true);
        f.setPointSizeF(v.kucuk ? 7 : 9);
        m_not->setFont(f);
        m_not->setBrush(QColor(150, 30, 30));
    }
    // Placed at once, because plotAreaChanged does not fire when the area stays the same.
    etiketleriYerlestir();
}

void BuyumeGrafigi::etiketleriYerlestir()
{
    QChart *c = chart();
    const QRectF alan = c->plotArea();
    for (auto &[t, p] : m_etiketler) {
        QPointF yer = c->mapToPosition(p);
        // The label starts 2 px right of its anchor but is pulled left so that it ends at the
        // plot's right edge.
        yer.rx() = std::min(yer.x() + 2, alan.right() - t->boundingRect().width());
        yer.ry() -= t->boundingRect().height() / 2;
        t->setPos(yer);
        // A label shows only when its position, moved 6 px down, lies inside the plot area widened
        // by 2 px to each side and by 6 px above and below.
        t->setVisible(alan.adjusted(-2, -6, 2, 6).contains(yer + QPointF(0, 6)));
    }
    if (m_not)
        m_not->setPos(alan.left() + (alan.width() - m_not->boundingRect().width()) / 2,
                      alan.top() + alan.height() * 0.45);
}

std::optional<QPointF> BuyumeGrafigi::degerAt(QPoint p) const
{
    // Widget point to scene to chart coordinates, because plotArea and mapToValue work in chart
    // coordinates.
    const QPointF sahne = mapToScene(p);
    const QPointF grafik = chart()->mapFromScene(sahne);
    if (!chart()->plotArea().contains(grafik))
        return std::nullopt;
    return chart()->mapToValue(grafik);
}

std::optional<int> BuyumeGrafigi::yakinNokta(QPoint p, double yaricap) const
{
    const QPointF grafik = chart()->mapFromScene(mapToScene(p));
    std::optional<int> en;
    // Starting at the radius means only points within it count; with <, a tie goes to the later
    // point. The index refers to the drawn points in m_veri.hasta.
    double enYakin = yaricap;
    for (int i = 0; i < m_veri.hasta.size(); ++i) {
        const QPointF n = chart()->mapToPosition(m_veri.hasta.at(i));
        const double d = std::hypot(n.x() - grafik.x(), n.y() - grafik.y());
        if (d <= enYakin) {
            enYakin = d;
            en = i;
        }
    }
    return en;
}

void BuyumeGrafigi::mouseMoveEvent(QMouseEvent *olay)
{
    QChartView::mouseMoveEvent(olay);
    const QPoint p = olay->position().toPoint();
    if (const auto d = degerAt(p))
        emit okundu(*d, p);
    else
        emit ayrildi();
}

void BuyumeGrafigi::leaveEvent(QEvent *olay)
{
    QChartView::leaveEvent(olay);
    // Leaving the widget clears the read-out just as leaving the plot area does.
    emit ayrildi();
}

} // namespace pedivo::growth
