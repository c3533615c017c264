#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <memory>

class QSettings;
class QWidget;

// What the user arranged and the next start should find again (window places, recent files):
// $XDG_CONFIG_HOME/Corvane/revenue-importer.conf, beside the settings file and apart from it.
std::unique_ptr<QSettings> openWindowState();

// The window manager's frame around window; before its first showing, when there is none yet,
// a generous guess, so that the real one fits too.
QMargins frameMargins(const QWidget* window);

// Where a window's frame goes so that it lies within available: the same size when that fits,
// shrunk to the available size when it does not, and moved in by the least distance.
QRect fitWithin(const QRect& frame, const QRect& available);

// The files and folders last added to the import list, most recent first, at most
// kRecentLimit; the paths given go to the top in their order.
constexpr int kRecentLimit = 8;
QStringList recentPaths();
void rememberRecentPaths(const QStringList& paths);
void clearRecentPaths();

// One watcher for the whole application: each of its windows, known by its object name, shows
// with the geometry it had when it was last hidden (in this run or an earlier one), kept within
// the available screen it lands on, shrunk to fit.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Installs the watcher on the application; later calls do nothing.
    static void install();
    // The object names of the windows it places.
    static const QStringList& placedWindows();
    // Keeps window within its screen now (it also does so on every showing).
    static void fitToScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QObject* parent);
    static void save(QWidget* window);
    static void restore(QWidget* window);
    void saveAll();
};
