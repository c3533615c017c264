#pragma once

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

// Helpers for tests that drive the desktop application's controllers offscreen.
namespace apptest {

// Runs action on the modal window once one is up. A failed check inside action must not
// leave the window open, or the test would hang in its modal loop.
inline void whenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*tries < 2000)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr)
            return;
        action(modal);
        if (QTest::currentTestFailed() && modal->isVisible())
            modal->close();
    });
    timer->start(5);
}


// Points HOME (and with it the Documents folder of the SQL log) and the settings file at
// folders of the test's own. Call before anything asks for a standard location.
inline void useHome(const QString& home)
{
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("CORVANE_CONF", QFile::encodeName(home + QStringLiteral("/Corvane.conf")));
}

// A settings file for the local server that makes start-up create both tables afresh. A test
// that starts the application again over the same tables passes afresh = false: the switches
// would otherwise ask before dropping rows.
inline bool writeSettings(bool openSqlAfterImporting, bool afresh = true)
{
    QFile file(qEnvironmentVariable("CORVANE_CONF"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(afresh ? "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                      : "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n");
    file.write(openSqlAfterImporting ? "bOpenSQLAfterImporting=1\n" : "bOpenSQLAfterImporting=0\n");
    file.write("serverName=localhost\nuserName=root\n");
    return true;
}

// Drags the data over the list's viewport and drops it at pos, as a file manager would;
// returns whether the list took the drop.
inline bool dropOn(QTableView* view, QMimeData* data, QPoint pos = {})
{
    QWidget* viewport = view->viewport();
    if (pos.isNull())
        pos = viewport->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

inline QMimeData* fileNames(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

inline QMimeData* plainText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

inline bool writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

} // namespace apptest
