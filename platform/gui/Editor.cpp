/*
 * Finds a desktop application for a text file and starts it detached. Off macOS, openInTextEditor
 * asks for the file's MIME type, then for plain text: defaultApplicationFor turns a type into a
 * desktop entry's id, desktopFileFor turns the id into a file, and desktopEntryCommand turns that
 * file's Exec line into a program with arguments. iniList reads both the association lists and the
 * entries. The one state kept is g_launcher, which, when set, takes the path instead, and nothing
 * is started.
 */
#include "Editor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {
std::function<void(const QString&)> g_launcher;

// The values of key in [section] of a desktop-style file, split at ';'.
QStringList iniList(const QString& file, const QString& section, const QString& key)
{
    // Reading stops at the first match. A file that cannot be opened, a missing key and an empty
    // value all give an empty list, so callers treat them alike.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == u'[' + section + u']';
            continue;
        }
        if (!inSection)
            continue;
        // The whole name left of the first '=' must match: "Exec[de]=x" is not Exec, and the value
        // may hold further '=' signs.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed().split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

QStringList applicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString desktopFileFor(const QString& id)
{
    // "org.kde.kate.desktop" may also live as applications/org/kde/kate.desktop.
    for (const QString& folder : applicationFolders()) {
        // An id is tried as it stands, then with each hyphen as a folder: "kde-kate.desktop"
        // becomes "kde/kate.desktop". The first folder that has either wins.
        for (const QString& name : {id, QString(id).replace(u'-', u'/')}) {
            const QString file = folder + u'/' + name;
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return {};
}

// A user may have made this application the handler of plain text (report files are .txt): it
// must never be chosen to open its own log.
bool isThisProgram(const QString& desktopFile)
{
    const QStringList command = desktopEntryCommand(desktopFile, QString());
    if (command.isEmpty())
        return false;
    // Exec may name a bare program or a symbolic link; the PATH lookup and the canonical paths let
    // both forms match the running binary.
    const QString program = QStandardPaths::findExecutable(command.first());
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(program).canonicalFilePath() == self;
}

bool runsInTerminal(const QString& desktopFile)
{
    return iniList(desktopFile, QStringLiteral("Desktop Entry"), QStringLiteral("Terminal"))
        .value(0).compare(u"true", Qt::CaseInsensitive) == 0;
}

// Debian's name for the desktop's terminal; an editor such as vim needs one to show itself.
QString terminal()
{
    return QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
}

bool usable(const QString& id)
{
    const QString file = desktopFileFor(id);
    // An entry whose file is gone is passed over, as is a terminal program when no terminal is
    // found; the search then goes on to the next id.
    return !file.isEmpty() && !isThisProgram(file) && (!runsInTerminal(file) || !terminal().isEmpty());
}

// The mimeapps.list files, most important first (the desktop's own list before the common one).
QStringList mimeAppsLists()
{
    QStringList names;
    // "ubuntu:GNOME" gives ubuntu-mimeapps.list and gnome-mimeapps.list, tried in that order
    // before the plain name.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& name : names)
            lists << folder + u'/' + name;
    }
    for (const QString& folder : applicationFolders()) {
        for (const QString& name : names)
            lists << folder + u'/' + name;
    }
    return lists;
}
} // namespace

QString defaultApplicationFor(const QString& mimeType)
{
    const QStringList lists = mimeAppsLists();
    // The sections are the outer loop, so a default in the least important list still beats an
    // added association in the most important one.
    for (const QString& section : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
        for (const QString& list : lists) {
            for (const QString& id : iniList(list, section, mimeType)) {
                if (usable(id))
                    return id;
            }
        }
    }
    for (const QString& folder : applicationFolders()) {
        for (const QString& id : iniList(folder + QStringLiteral("/mimeinfo.cache"),
                                         QStringLiteral("MIME Cache"), mimeType)) {
            if (usable(id))
                return id;
        }
    }
    return {};
}

QStringList desktopEntryCommand(const QString& desktopFile, const QString& path)
{
    QStringList exec = iniList(desktopFile, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
    if (exec.isEmpty())
        return {};
    // The Exec line was split at ';' like a list; it is one command.
    QStringList words = QProcess::splitCommand(exec.join(u';'));
    QStringList command;
    bool fileGiven = false;
    for (const QString& word : words) {
        if (word == u"%f" || word == u"%F") {
            command << path;
            fileGiven = true;
        } else if (word == u"%u" || word == u"%U") {
            command << QUrl::fromLocalFile(path).toString();
            fileGiven = true;
        } else if (word.size() == 2 && word.startsWith(u'%')) {
            continue; // %i, %c, %k and the deprecated codes stand for nothing we pass
        } else {
            command << QString(word).replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    if (!fileGiven)
        command << path;
    return command;
}

bool openInTextEditor(const QString& path)
{
    if (g_launcher) {
        g_launcher(path);
        return true;
    }
#ifdef Q_OS_MACOS
    return QProcess::startDetached(QStringLiteral("/usr/bin/open"),
                                   {QStringLiteral("-b"), QStringLiteral("com.apple.TextEdit"), path});
#else
    const QString ownType = QMimeDatabase().mimeTypeForFile(path).name();
    for (const QString& type : {ownType, QStringLiteral("text/plain")}) {
        const QString id = defaultApplicationFor(type);
        if (id.isEmpty())
            continue;
        const QString entry = desktopFileFor(id);
        QStringList command = desktopEntryCommand(entry, path);
        if (command.isEmpty())
            continue;
        // vim becomes the terminal, -e, vim and the path; usable() has already made sure that a
        // terminal is found.
        if (runsInTerminal(entry))
            command = QStringList{terminal(), QStringLiteral("-e")} + command;
        const QString program = command.takeFirst();
        // A program that could not be started leaves the next type its turn.
        if (QProcess::startDetached(program, command))
            return true;
    }
    return false;
#endif
}

void setEditorLauncher(std::function<void(const QString&)> launcher)
{
    g_launcher = std::move(launcher);
}
} // namespace platform
