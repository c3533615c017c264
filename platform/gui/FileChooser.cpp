/*
 * Asks the installed answerer for a path, giving it neither parent nor filter; without one, Qt's
 * own file dialog runs and its answer is returned.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace platform {
namespace {
FileChooserAnswerer g_answerer;
}

QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                         const QString& filter)
{
    if (g_answerer)
        return g_answerer(title, startPath);
    return QFileDialog::getOpenFileName(parent, title, startPath, filter);
}

void setFileChooserAnswerer(FileChooserAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
} // namespace platform
