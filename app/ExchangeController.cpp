#include "ExchangeController.h"

ExchangeController::ExchangeController(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ExchangeController::awakeFromNib(QTableView*, QLabel*, QPushButton*) {}
void ExchangeController::setVisibleBtnsAndMsg(bool) {}
double ExchangeController::floatForCurrency(const char*) const { return 0.0; }
void ExchangeController::AddRow(const char*, double, const char*) {}
QString ExchangeController::quoteUrl(const QString&) { return {}; }
int ExchangeController::rowCount(const QModelIndex&) const { return 0; }
int ExchangeController::columnCount(const QModelIndex&) const { return 3; }
QVariant ExchangeController::data(const QModelIndex&, int) const { return {}; }
QVariant ExchangeController::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags ExchangeController::flags(const QModelIndex&) const { return {}; }
bool ExchangeController::setData(const QModelIndex&, const QVariant&, int) { return false; }
void ExchangeController::doubleClick2() {}
