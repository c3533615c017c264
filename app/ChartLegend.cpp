#include "ChartLegend.h"

#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QStackedBarSeries>

#include <algorithm>

namespace {

// A legend label keeps at least this many characters' width before it is elided.
constexpr int kLegendMinCharacters = 10;
// Side by side along the bottom, at least this many.
constexpr int kLegendMinBesideCharacters = 5;

} // namespace

void ChartLegend::place(QChart* chart, const QStringList& labels, int height)
{
    // Products named "Title (identifier)" soon outgrow one line, even when they are few; down
    // the side only when every one has a row there, else along the bottom, each shortened.
    const QFontMetrics metrics(chart->legend()->font());
    const qsizetype characters = labels.join(QString()).size();
    const bool many = labels.size() > 6 || characters > 80;
    // A row a label, and the chart's title and margins.
    const bool rows = labels.size() * (metrics.height() + 8) + 5 * metrics.height() <= height;
    chart->legend()->setAlignment(many && rows ? Qt::AlignRight : Qt::AlignBottom);
}

void ChartLegend::elide(QChart* chart, const QStringList& labels, int room)
{
    // Names that share a long beginning ("com.example.tides.…") differ at their ends: the
    // middle goes, and the legend's tooltip holds the whole name.
    const QFontMetrics metrics(chart->legend()->font());
    int width = 0;
    if (chart->legend()->alignment() == Qt::AlignBottom && labels.size() > 1) {
        // Side by side: a share of the width each, less its marker. Where that is too little for
        // a few characters the chart drops the names and the markers say nothing: the legend
        // steps aside for the bars, whose tooltips name the product.
        const int share = int(room / labels.size()) - 2 * metrics.height();
        const int least = metrics.averageCharWidth() * kLegendMinBesideCharacters;
        chart->legend()->setVisible(share >= least);
        width = std::max(least, share);
    } else {
        chart->legend()->setVisible(true);
        // The chart gives its legend at most 40% of its width, less its margins and the markers.
        width = std::max(metrics.averageCharWidth() * kLegendMinCharacters, int(room * 0.3) - 2 * metrics.height());
    }
    qsizetype g = 0;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                if (g < labels.size())
                    set->setLabel(metrics.elidedText(labels[g], Qt::ElideMiddle, width));
                ++g;
            }
        } else if (g < labels.size()) {
            series->setName(metrics.elidedText(labels[g++], Qt::ElideMiddle, width));
        }
    }
}

void ChartLegend::connectHover(QChart* chart, const QStringList& labels,
                               const std::function<void(const QString&)>& hover)
{
    const QList<QLegendMarker*> markers = chart->legend()->markers();
    for (qsizetype i = 0; i < markers.size(); ++i) {
        QObject::connect(markers[i], &QLegendMarker::hovered, markers[i], [labels, hover, i](bool state) {
            hover(state && i < labels.size() ? labels[i] : QString());
        });
    }
}
