#include "ResultsController.h"

#include "ui_ResultsWindow.h"

#include <QWidget>

ResultsController::ResultsController(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ResultsController::~ResultsController() = default;
void ResultsController::awakeFromNib() {}
void ResultsController::AddFromString(const QString&) {}
void ResultsController::reloadMyData() {}
void ResultsController::ClearTableView() {}
int ResultsController::rowCount(const QModelIndex&) const { return 0; }
int ResultsController::columnCount(const QModelIndex&) const { return 3; }
QVariant ResultsController::data(const QModelIndex&, int) const { return {}; }
QVariant ResultsController::headerData(int, Qt::Orientation, int) const { return {}; }
