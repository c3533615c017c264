#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QChart;

// The legends of the Revenue window's charts: where they go, their labels elided to fit, and
// the whole label shown when the mouse is on a marker.
class ChartLegend
{
public:
    // Many products make a legend too long for one line: it goes down the side of a chart
    // height pixels high when they all have a row there.
    static void place(QChart* chart, const QStringList& labels, int height);
    // Gives the series the labels, one each in order, elided in the middle to fit a chart room
    // pixels wide.
    static void elide(QChart* chart, const QStringList& labels, int room);
    // Calls hover with the marker's whole label when the mouse comes onto it, empty when it leaves.
    static void connectHover(QChart* chart, const QStringList& labels,
                             const std::function<void(const QString&)>& hover);
};
