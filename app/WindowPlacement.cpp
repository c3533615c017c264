/*
 * Restores a listed window's saved geometry when it is shown, saves it again when it is hidden,
 * and keeps the list of recent paths in the same INI file. An event filter on the application
 * drives this: Show leads to restore, a height correction and fitToScreen, while Hide leads to
 * save. Windows still visible at quit are saved through aboutToQuit. The object name ties it
 * together, since it both selects a window and forms its settings key.
 */
#include "WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {

// Time for the window manager to frame a window just shown.
constexpr int kFramedAfterMs = 200;

// Renaming a window's object name orphans the geometry stored under the old one.
QString geometryKey(const QWidget* window)
{
    return QStringLiteral("windows/%1/geometry").arg(window->objectName());
}

} // namespace

std::unique_ptr<QSettings> openWindowState()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Corvane");
    return std::make_unique<QSettings>(folder + QStringLiteral("/revenue-importer.conf"), QSettings::IniFormat);
}

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // Equal rectangles mean no frame is known yet, so the guess stands in.
    if (frame == inner)
        return QMargins(4, 32, 4, 4);
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QRect fitWithin(const QRect& frame, const QRect& available)
{
    if (!available.isValid())
        return frame;
    // Shrinking comes first: it keeps the upper bound of each clamp below from falling under the
    // lower one, which std::clamp requires.
    QRect placed(frame.topLeft(), frame.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1. With 1920 pixels available from 0, a
    // frame 400 wide at 1800 moves to 1920 - 400 = 1520.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    return placed;
}

QStringList recentPaths()
{
    return openWindowState()->value(QStringLiteral("recent/paths")).toStringList().mid(0, kRecentLimit);
}

void rememberRecentPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QStringList recent;
    // New paths go in before the stored ones, and duplicates keep their first place: adding C, D
    // to A, B, C gives C, D, A, B.
    for (const QString& path : paths) {
        if (!recent.contains(path))
            recent << path;
    }
    for (const QString& path : recentPaths()) {
        if (!recent.contains(path))
            recent << path;
    }
    openWindowState()->setValue(QStringLiteral("recent/paths"), recent.mid(0, kRecentLimit));
}

void clearRecentPaths()
{
    openWindowState()->remove(QStringLiteral("recent"));
}

WindowPlacement::WindowPlacement(QObject* parent)
    : QObject(parent)
{
}

void WindowPlacement::install()
{
    auto* app = qApp;
    if (app == nullptr || app->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* placement = new WindowPlacement(app);
    app->installEventFilter(placement);
    // Quit leaves the windows open: their last places are kept here.
    connect(app, &QCoreApplication::aboutToQuit, placement, &WindowPlacement::saveAll);
}

const QStringList& WindowPlacement::placedWindows()
{
    static const QStringList names{QStringLiteral("MainWindow"), QStringLiteral("ResultsWindow"),
                                   QStringLiteral("RevenueWindow"), QStringLiteral("DailyWindow"),
                                   QStringLiteral("ExchangeRates"),
                                   QStringLiteral("Prefs"), QStringLiteral("About"),
                                   QStringLiteral("fetchReportsDialog")};
    return names;
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Spontaneous events come from the window system, as when a window is minimised, and neither
    // save nor restore anything.
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType() || event->spontaneous())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !placedWindows().contains(window->objectName()))
        return false;
    if (type == QEvent::Hide) {
        save(window);
        return false;
    }
    // Where the user left it wins over where its controller would put it.
    restore(window);
    // A text that grew since (the about box's) still shows whole.
    if (window->hasHeightForWidth()) {
        const int height = window->heightForWidth(window->width());
        if (height > window->height())
            window->resize(window->width(), height);
    }
    fitToScreen(window);
    // The real frame is known only once the window manager has framed the window: check again
    // with it.
    QTimer::singleShot(kFramedAfterMs, window, [window] { fitToScreen(window); });
    // Returning false lets the window still receive the event.
    return false;
}

void WindowPlacement::save(QWidget* window)
{
    openWindowState()->setValue(geometryKey(window), window->saveGeometry());
}

void WindowPlacement::restore(QWidget* window)
{
    // Without a saved entry the window keeps the geometry it already has.
    const QByteArray saved = openWindowState()->value(geometryKey(window)).toByteArray();
    if (!saved.isEmpty())
        window->restoreGeometry(saved);
}

void WindowPlacement::fitToScreen(QWidget* window)
{
    if (window->isMaximized() || window->isFullScreen())
        return;
    const QMargins margins = frameMargins(window);
    const QRect frame = window->geometry().marginsAdded(margins);
    // No screen contains the centre if, say, the monitor it was saved on is gone; the window's own
    // screen then serves.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect placed = fitWithin(frame, screen->availableGeometry());
    // resize() takes the size without the frame, so the margins come off again, whereas move()
    // takes the frame's corner.
    const QSize size = placed.marginsRemoved(margins).size();
    if (size != window->size())
        window->resize(size.expandedTo(window->minimumSize()));
    // A window never placed (nor restored) is left to the window manager, which keeps it on the
    // screen.
    if (placed.topLeft() != frame.topLeft() && window->testAttribute(Qt::WA_Moved))
        window->move(placed.topLeft());
}

void WindowPlacement::saveAll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && placedWindows().contains(window->objectName()))
            save(window);
    }
}
