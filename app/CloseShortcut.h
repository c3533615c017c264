#pragma once

#include <QAction>
#include <QKeySequence>
#include <QWidget>

// The desktop's Close keys (Ctrl+W) close the window, as they do the desktop's other windows.
// The action belongs to the window and acts only while the window is the active one.
inline QAction* addCloseShortcut(QWidget* window)
{
    auto* close = new QAction(window);
    close->setObjectName(QStringLiteral("closeWindowAction"));
    close->setShortcuts(QKeySequence::Close);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    return close;
}
