#include "DialogScroll.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

void ScrollWhenTooTall(QDialog* dialog, QObject* buttons, const QString& scrollName)
{
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    QLayout* dialogLayout = dialog->layout();
    for (int i = 0; i < dialogLayout->count();) {
        QLayoutItem* item = dialogLayout->itemAt(i);
        if (item->widget() == buttons || item->layout() == buttons) {
            ++i;
            continue;
        }
        // Moved whole, so that the widgets follow into the scrolled body.
        QLayoutItem* taken = dialogLayout->takeAt(i);
        if (QWidget* widget = taken->widget()) {
            delete taken;
            bodyLayout->addWidget(widget);
        } else if (QLayout* layout = taken->layout()) {
            layout->setParent(nullptr);
            bodyLayout->addLayout(layout);
        } else {
            bodyLayout->addItem(taken);
        }
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    static_cast<QBoxLayout*>(dialogLayout)->insertWidget(0, scroll);
    QSize wanted = body->sizeHint();
    if (const QScreen* screen = dialog->screen(); screen != nullptr) {
        // Room for the buttons, the margins and the window's frame.
        const QSize room = screen->availableGeometry().size() - QSize(40, 120);
        if (wanted.height() > room.height())
            wanted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
        wanted = wanted.boundedTo(room);
    }
    scroll->setMinimumSize(wanted);
}
