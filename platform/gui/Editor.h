#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
// Opens the file in the text editor without waiting for it: TextEdit on macOS; elsewhere the
// desktop's application for the file's type, else its application for plain text (a .sql file
// often has none of its own). The path goes as one argument, never through a shell. False
// when nothing could open it.
bool openInTextEditor(const QString& path);
// Tests see the request instead; pass nullptr to restore the real editor.
void setEditorLauncher(std::function<void(const QString& path)> launcher);

// The desktop entry (such as "org.gnome.TextEditor.desktop") that opens files of the MIME type,
// from the mimeapps.list files and the applications' mimeinfo.cache; empty when none does.
QString defaultApplicationFor(const QString& mimeType);
// The program and arguments of a desktop entry's Exec line for one file; empty when the entry
// cannot be read or has no Exec line.
QStringList desktopEntryCommand(const QString& desktopFile, const QString& path);
} // namespace platform
