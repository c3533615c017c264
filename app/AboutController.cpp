#include "AboutController.h"

#include "ui_About.h"

#include <QWidget>

AboutController::AboutController(QObject* parent)
    : QObject(parent)
{
}

AboutController::~AboutController() = default;
void AboutController::myShow(const QString&) {}
QString AboutController::text() const { return {}; }
void AboutController::onClose() {}
