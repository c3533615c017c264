#pragma once

#include <QColor>

#include <cstddef>

class QPalette;

// The colours of the Revenue window's series: one per series, none repeated among the most a
// chart draws, and grey for "Other". Lighter on a dark chart.
class ChartPalette
{
public:
    // The colour of the series at index; "Other" is grey.
    static QColor seriesColor(std::size_t index, bool other, bool dark);
    // Whether charts on a widget of this palette go dark.
    static bool isDark(const QPalette& palette);
};
