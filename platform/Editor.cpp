/*
 * Hands a file to an editor outside this process, or to the installed launcher in its place.
 */
#include "Editor.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {
std::function<void(const QString&)> g_launcher;
}

void openInTextEditor(const QString& path)
{
    if (g_launcher) {
        g_launcher(path);
        return;
    }
#ifdef Q_OS_MACOS
    // The -b option picks the application by bundle identifier, whatever program is the default
    // for the file's type.
    QProcess::startDetached(QStringLiteral("/usr/bin/open"),
                            {QStringLiteral("-b"), QStringLiteral("com.apple.TextEdit"), path});
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

void setEditorLauncher(std::function<void(const QString&)> launcher)
{
    g_launcher = std::move(launcher);
}
} // namespace platform
