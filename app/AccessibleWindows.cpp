#include "AccessibleWindows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    // Qt asks for each class from the most derived up: a QDialog or QMainWindow is answered
    // before "QWidget" comes up.
    if (className != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installAccessibleWindows()
{
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(windowInterface);
    installed = true;
}
