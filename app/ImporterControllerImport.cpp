// The import list, drops, the Calculate run, the results and the about panel.
#include "ImporterController.h"

#include "AboutController.h"
#include "ImportListModel.h"
#include "ResultsController.h"

FileManager* FileManager::defaultManager()
{
    static FileManager manager;
    return &manager;
}

bool FileManager::forEachReportFile(const QString&, const std::function<void(const QString&, qint64)>&) const
{
    return false;
}

void ImporterController::AddRow(const QString&) {}
void ImporterController::ClearTableView() {}
void ImporterController::FillResult() {}
void ImporterController::onAbout() {}
void ImporterController::clearFileList() {}
void ImporterController::Calculate() {}
void ImporterController::addReports() {}
void ImporterController::acceptDrop(const QStringList&) {}
