#pragma once

#include <QString>

#include <functional>

namespace platform {
// Opens the file in the text editor without waiting for it: TextEdit on macOS, the desktop's
// handler for the file elsewhere. The path goes as one argument, never through a shell.
void openInTextEditor(const QString& path);
// Tests see the request instead; pass nullptr to restore the real editor.
void setEditorLauncher(std::function<void(const QString& path)> launcher);
} // namespace platform
