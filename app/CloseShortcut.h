#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

// The desktop's Close keys (Ctrl+W) and Escape close the window, as they do the desktop's other
// windows. The action belongs to the window and acts only while the window is the active one; a
// cell editor or an open popup takes Escape first, so Escape there only leaves the editor.
inline QAction* addCloseShortcut(QWidget* window)
{
    auto* close = new QAction(window);
    close->setObjectName(QStringLiteral("closeWindowAction"));
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.append(QKeySequence(Qt::Key_Escape));
    close->setShortcuts(keys);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    return close;
}
