/*
 * Asks for a file name and writes a chart or ready bytes to it. saveChart draws into memory first
 * and passes the result to saveBytes, so a failed image leaves the file at path untouched. On
 * failure both put the reason in *error, which must not be null.
 */
#include "ChartExport.h"

#include "Folders.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

QString ChartExport::chooseFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                                const QString& filters)
{
    // Static, so the folder lasts from one call to the next; a cancelled dialog returns before it
    // is changed.
    static QString folder = platform::documentsFolder();
    QString selected;
    QString path = QFileDialog::getSaveFileName(parent, caption, folder + QLatin1Char('/') + suggestedName,
                                                filters, &selected);
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).suffix().isEmpty()) {
        // "PNG image (*.png)": the extension of the type chosen.
        const qsizetype star = selected.indexOf(QLatin1String("*."));
        // Keeps the first pattern alone: "JPEG image (*.jpg *.jpeg)" gives ".jpg".
        if (star >= 0)
            path += selected.mid(star + 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
    }
    folder = QFileInfo(path).absolutePath();
    return path;
}

bool ChartExport::saveBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool ChartExport::saveChart(QChartView* view, const QString& path, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(view->chart()->title());
        QPainter painter(&svg);
        view->render(&painter);
        // The generator completes its document when painting ends, which must come before the
        // buffer is read.
        painter.end();
    } else {
        // A missing suffix, or one Qt cannot write, falls back to PNG data; path itself stays as
        // given.
        const QByteArray format = QImageWriter::supportedImageFormats().contains(suffix.toLatin1())
                                      ? suffix.toLatin1()
                                      : QByteArray("png");
        if (!view->grab().save(&buffer, format.constData())) {
            *error = tr("Cannot draw the chart as %1.").arg(QString::fromLatin1(format.toUpper()));
            return false;
        }
    }
    return saveBytes(path, buffer.data(), error);
}
