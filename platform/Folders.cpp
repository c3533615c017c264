/*
 * Finds the Documents folder, falling back to one under the home folder when the system names
 * none.
 */
#include "Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Documents");
    QDir().mkpath(folder);
    return folder;
}
} // namespace platform
