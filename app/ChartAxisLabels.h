#pragma once

#include <QBrush>
#include <QChart>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;

// The labels of a chart's bottom category axis, each whole: as many as fit side by side, every
// step-th from the first, chosen again whenever the plot area changes. The axis keeps its
// categories (the hovers and tests read them) and lays out its own labels, painted clear, so
// that the chart leaves the room; these are drawn over that room.
class ChartAxisLabels
{
public:
    ChartAxisLabels(QChart* chart, QBarCategoryAxis* axis);
    ChartAxisLabels(const ChartAxisLabels&) = delete;
    ChartAxisLabels& operator=(const ChartAxisLabels&) = delete;
    ~ChartAxisLabels();

    // The axis' categories, one a bar or point.
    void setLabels(const QStringList& labels);
    // After a new theme: the labels take its colour.
    void restyle();
    // Places the labels in the chart's plot area as it is now.
    void layOut();

    // Every step-th label shows.
    qsizetype step() const { return m_step; }
    // The labels shown and where, in the chart's coordinates.
    struct Shown
    {
        QString text;
        QRectF rect;
    };
    QList<Shown> shown() const;
    // The colour they are painted in.
    QColor color() const;

private:
    QPointer<QChart> m_chart; // owned by its view, which may go first
    QBarCategoryAxis* m_axis;
    QStringList m_labels;
    QList<QGraphicsSimpleTextItem*> m_items; // children of the chart
    QBrush m_brush;                          // the theme's, for the labels
    qsizetype m_step = 1;
    QMetaObject::Connection m_plotChanged;
};
