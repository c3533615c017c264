/*
 * Draws a category axis' labels as text items of its own, while the axis' labels keep their room
 * but are painted transparent. setLabels makes one item a category, restyle gives the items the
 * theme's colour and the axis' font, and layOut shows every m_step-th and positions it, after new
 * labels and on each plot area change. m_items and m_labels run in parallel, so one index serves
 * both.
 */
#include "ChartAxisLabels.h"

#include "ChartData.h"

#include <QBarCategoryAxis>
#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>

#include <algorithm>

namespace {

// Between the plot area and the labels, as the axis leaves it.
constexpr qreal kPadding = 5;

} // namespace

ChartAxisLabels::ChartAxisLabels(QChart* chart, QBarCategoryAxis* axis) : m_chart(chart), m_axis(axis)
{
    m_axis->setLabelsAngle(0);
    restyle();
    m_plotChanged = QObject::connect(m_chart, &QChart::plotAreaChanged, m_chart, [this] { layOut(); });
}

ChartAxisLabels::~ChartAxisLabels()
{
    // The chart may outlive this or go first (its view is the window's); its items go with it.
    if (m_chart.isNull())
        return;
    // The lambda holds this, so while the chart lives on the connection must go before the object
    // does.
    QObject::disconnect(m_plotChanged);
    qDeleteAll(m_items);
}

void ChartAxisLabels::setLabels(const QStringList& labels)
{
    m_labels = labels;
    m_axis->clear();
    m_axis->append(labels);
    m_axis->setVisible(!labels.isEmpty());
    qDeleteAll(m_items);
    m_items.clear();
    for (const QString& label : labels) {
        auto* item = new QGraphicsSimpleTextItem(label, m_chart);
        item->setVisible(false);
        m_items << item;
    }
    // layOut measures the items' rectangles, so their font must be set first.
    restyle();
    layOut();
}

void ChartAxisLabels::restyle()
{
    // A theme gives the axis labels their colour: taken for these, the axis' own go clear.
    if (m_axis->labelsBrush().color().alpha() != 0) {
        // Taken only while the axis has a visible colour: a second call without a new theme would
        // otherwise copy the transparent brush, and the labels would vanish.
        m_brush = m_axis->labelsBrush();
        m_axis->setLabelsBrush(QBrush(Qt::transparent));
    }
    for (QGraphicsSimpleTextItem* item : m_items) {
        item->setBrush(m_brush);
        item->setFont(m_axis->labelsFont());
        item->setZValue(m_chart->zValue() + 10);
    }
}

void ChartAxisLabels::layOut()
{
    const QRectF plot = m_chart->plotArea();
    const qsizetype count = m_labels.size();
    if (count == 0 || plot.width() <= 0 || !m_axis->isVisible()) {
        for (QGraphicsSimpleTextItem* item : m_items)
            item->setVisible(false);
        return;
    }
    const QFontMetricsF metrics(m_axis->labelsFont());
    qreal widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    m_step = qsizetype(LabelStep(plot.width(), std::size_t(count), widest, metrics.averageCharWidth() * 1.5));
    const qreal category = plot.width() / qreal(count);
    const qreal chartWidth = m_chart->size().width();
    for (qsizetype i = 0; i < count; ++i) {
        QGraphicsSimpleTextItem* item = m_items[i];
        const bool show = i % m_step == 0;
        item->setVisible(show);
        if (!show)
            continue;
        const qreal width = item->boundingRect().width();
        // Centred on its category: with a plot from 50 to 650 and 12 categories of 50 each, a
        // first label 30 wide starts at 50 + 25 - 15 = 60.
        qreal x = plot.left() + (qreal(i) + 0.5) * category - width / 2;
        // A label wider than its category could stick out at either end, so it is held inside the
        // chart. The inner max keeps the upper bound from falling below 0, which std::clamp does
        // not allow.
        x = std::clamp(x, 0.0, std::max(0.0, chartWidth - width));
        item->setPos(x, plot.bottom() + kPadding);
    }
}

QList<ChartAxisLabels::Shown> ChartAxisLabels::shown() const
{
    QList<Shown> shown;
    for (const QGraphicsSimpleTextItem* item : m_items) {
        if (item->isVisible())
            shown.append({item->text(), item->mapRectToParent(item->boundingRect())});
    }
    return shown;
}

QColor ChartAxisLabels::color() const
{
    return m_brush.color();
}
