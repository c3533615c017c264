#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QChartView;
class QWidget;

// The Revenue window's exports: the file dialog that asks for a name, a chart drawn as SVG or
// as an image, and bytes written whole.
class ChartExport
{
    Q_DECLARE_TR_FUNCTIONS(RevenueController)

public:
    // The save dialog, in the folder last saved to (the documents folder at first); the
    // extension of the chosen type is added when the name has none. Empty when cancelled.
    static QString chooseFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                              const QString& filters);
    // Writes bytes to path whole; false with the reason in *error.
    static bool saveBytes(const QString& path, const QByteArray& bytes, QString* error);
    // The view's chart as SVG when path ends in .svg, else as an image of the type it ends in
    // (PNG when none), written to path; false with the reason in *error.
    static bool saveChart(QChartView* view, const QString& path, QString* error);
};
