// Start-up, shutdown, the settings and exchange-rate actions.
#include "ImporterController.h"

#include "AboutController.h"
#include "ExchangeController.h"
#include "ImportListModel.h"
#include "PrefsController.h"
#include "ResultsController.h"
#include "ui_ExchangeRates.h"
#include "ui_MainWindow.h"

FILE* fout = nullptr;

ImporterController::ImporterController(QObject* parent)
    : QObject(parent)
{
}

ImporterController::~ImporterController() = default;

void ImporterController::awakeFromNib() {}
bool ImporterController::initialize() { return false; }
void ImporterController::buildFileName(char* buffer) { buffer[0] = '\0'; }
void ImporterController::reloadMyData() {}
void ImporterController::FillExchangeTableview() {}
void ImporterController::showPrefs() {}
void ImporterController::showMyWindows() {}
void ImporterController::saveCurrencyInDB() {}
void ImporterController::applicationWillTerminate() {}
