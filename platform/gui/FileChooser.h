#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {
// Asks, modally, for an existing file to open; startPath is the file or folder shown first.
// Returns the chosen file's path, or an empty text when the user cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                         const QString& filter);
// Tests answer the file chooser without a window; pass nullptr to restore the real one.
using FileChooserAnswerer = std::function<QString(const QString& title, const QString& startPath)>;
void setFileChooserAnswerer(FileChooserAnswerer answerer);
} // namespace platform
