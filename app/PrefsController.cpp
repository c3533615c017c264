#include "PrefsController.h"

#include "ui_Prefs.h"

#include <QDialog>

_TPrefs myPrefs;

PrefsController::PrefsController(QObject* parent)
    : QObject(parent)
{
}

PrefsController::~PrefsController() = default;

_TPrefs* PrefsController::initialize()
{
    Defaults(&myPrefs);
    ReadPrefs(&myPrefs);
    return &myPrefs;
}

signed char PrefsController::bOpenSQLAfterImporting() const
{
    return myPrefs.bOpenSQLAfterImporting;
}

void PrefsController::myShow() {}
void PrefsController::setDialogValuesFromPrefs() {}
bool PrefsController::getDialogValuesAndPutInPrefs() { return true; }
void PrefsController::closeOnESC() {}
void PrefsController::closeOnOK() {}
