// The import list, drops, the Calculate run, the results and the about panel.
#include "ImporterController.h"

#include "AboutController.h"
#include "ConnectionSecurityText.h"
#include "Alerts.h"
#include "ConnectionSecurity.h"
#include "Editor.h"
#include "ExchangeController.h"
#include "FetchReportsController.h"
#include "ImportListModel.h"
#include "ImportRun.h"
#include "ImportStop.h"
#include "Limits.h"
#include "MiscFunctions.h"
#include "PrefsController.h"
#include "ResultsController.h"
#include "RunPresenter.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "Session.h"
#include "SystemLog.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include <QLocale>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The mark of a report read to its end in this session.
constexpr const char* kImportedMark = "\xe2\x88\x9a";

// How long the status bar says why dropped files were not listed.
constexpr int kNotListedNoteMs = 15000;

QStringList chooseWithDialog(QWidget* parent, bool folder)
{
    static QString lastFolder = QDir::homePath(); // start where the user last looked
    QStringList chosen;
    if (folder) {
        const QString dir = QFileDialog::getExistingDirectory(
            parent, QCoreApplication::translate("ImporterController", "Add Folder"), lastFolder);
        if (!dir.isEmpty()) {
            chosen << dir;
            lastFolder = dir;
        }
    } else {
        chosen = QFileDialog::getOpenFileNames(
            parent, QCoreApplication::translate("ImporterController", "Add Reports"), lastFolder,
            QCoreApplication::translate("ImporterController",
                                        "Reports (*.txt *.TXT *.txt.gz *.TXT.GZ);;All files (*)"));
        if (!chosen.isEmpty())
            lastFolder = QFileInfo(chosen.first()).absolutePath();
    }
    return chosen;
}

} // namespace

FileManager* FileManager::defaultManager()
{
    static FileManager manager;
    return &manager;
}

bool FileManager::forEachReportFile(const QString& path,
                                    const std::function<void(const QString&, qint64)>& onFile) const
{
    const QByteArray encoded = QFile::encodeName(path);
    return ExpandReportPath(encoded.toStdString(), [&onFile](const std::string& file, std::int64_t size) {
        onFile(QFile::decodeName(QByteArray::fromStdString(file)), qint64(size));
    });
}

void ImporterController::AddRow(const QString& path)
{
    if (fManager == nullptr || Data == nullptr || m_calculating)
        return;
    fManager->forEachReportFile(path, [this](const QString& file, qint64 size) {
        Data->appendRow(file, size);
    });
}

void ImporterController::acceptDrop(const QStringList& paths)
{
    platform::systemLog(QStringLiteral("acceptDrop"));
    for (const QString& path : paths)
        platform::systemLog(path);
    addPaths(paths);
}

// Why a file dropped or named on its own is not listed, in the user's language; empty for a
// report file (and for folders, which list the reports they hold).
QString ImporterController::notListedReason(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    switch (KindOfNamedFile(QFile::encodeName(path).constData())) {
    case NamedFileKind::report:
        return {};
    case NamedFileKind::subscription:
        return tr("%1: not a financial report (subscription layout)").arg(info.fileName());
    case NamedFileKind::otherFile:
        break;
    }
    return tr("%1: not a report file (not .txt or .txt.gz)").arg(info.fileName());
}

void ImporterController::addPaths(const QStringList& paths)
{
    QStringList found;
    QStringList notListed;
    if (fManager != nullptr && !m_calculating) {
        for (const QString& path : paths) {
            if (QFileInfo::exists(path))
                found << path;
            // A file named on its own is answered: listed, or said why not.
            if (const QString reason = notListedReason(path); !reason.isEmpty()) {
                notListed << reason;
                continue;
            }
            AddRow(path);
        }
    }
    if (!notListed.isEmpty())
        m_window->statusBar()->showMessage(notListed.join(QStringLiteral("; ")), kNotListedNoteMs);
    rememberRecentPaths(found);
    reloadMyData();
}

void ImporterController::removeSelectedFiles()
{
    if (Data == nullptr || m_calculating)
        return;
    QList<int> rows;
    for (const QModelIndex& index : myTv->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // From the bottom up, so that the rows still to go keep their numbers.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        Data->removeRow(*row);
    reloadMyData();
    // The row after the removed ones is selected, so that Delete can go on down the list.
    const int next = qMin(rows.first(), Data->count() - 1);
    if (next >= 0)
        myTv->selectionModel()->setCurrentIndex(Data->index(next, 0), QItemSelectionModel::ClearAndSelect
                                                                         | QItemSelectionModel::Rows);
}

void ImporterController::ClearTableView()
{
    if (Data == nullptr || m_calculating)
        return;
    Data->clear();
    reloadMyData();
}

void ImporterController::clearFileList()
{
    ClearTableView();
}

void ImporterController::addReports()
{
    addChosenReports(false);
}

void ImporterController::addReportFolder()
{
    addChosenReports(true);
}

void ImporterController::addChosenReports(bool folder)
{
    addPaths(m_reportChooser ? m_reportChooser(m_window.get(), folder) : chooseWithDialog(m_window.get(), folder));
}

bool ImporterController::ensureConnection()
{
    // A connection lost in an earlier run is made again, with the same settings.
    if (!ConnectionLost() || prefs == nullptr)
        return true;
    char errText[kErrorTextBuffer] = "";
    const bool connected = Reconnect(prefs, errText);
    updateStatusBar();
    if (connected)
        return true;
    platform::runAlert(tr("Not connected"),
                       tr("The database could not be reached, so nothing was imported.\n\n%1")
                           .arg(QString::fromUtf8(errText).trimmed()),
                       tr("Ok"));
    return false;
}

void ImporterController::fetchReports()
{
    if (prefs == nullptr || m_calculating)
        return;
    const QStringList fetched = m_fetchCtl->exec(m_window.get(), *prefs);
    if (fetched.isEmpty())
        return;
    if (!takesFiles()) {
        platform::runAlert(tr("Fetch Reports"),
                           tr("The reports were saved but not imported: there is no database to "
                              "import them into.\n\n%1").arg(fetched.join(QLatin1Char('\n'))),
                           tr("Ok"));
        return;
    }
    // Only the fetched reports are imported, with the guard on; the other listed files keep
    // their marks.
    const int first = Data != nullptr ? Data->count() : 0;
    for (const QString& path : fetched)
        AddRow(path);
    reloadMyData();
    if (Data == nullptr || m_calculating || Data->count() == first)
        return;
    QList<int> rows;
    for (int row = first; row < Data->count(); ++row)
        rows << row;
    m_guardThisRun = true;
    runCalculate(true, rows);
    m_guardThisRun = false;
}

void ImporterController::Calculate()
{
    if (Data == nullptr || m_calculating)
        return;
    // A Sales and Trends report imported again replaces its own rows: nothing is stored twice.
    int imported = 0;
    for (int row = 0; row < Data->count(); ++row)
        imported += Data->mark(row) == QString::fromUtf8(kImportedMark) && !Data->salesReport(row) ? 1 : 0;
    // With the re-import guard on (a fetch run, or the setting) nothing is imported twice.
    const bool guarded = m_guardThisRun || (prefs != nullptr && prefs->bSkipImportedReports);
    if (imported > 0 && !guarded) {
        const int choice = platform::runChoice(
            tr("Import the listed reports again?"),
            tr("%n of the listed reports were imported in this session (marked \u221A). Importing "
               "them again stores their revenue a second time. Only Recalculate prices the stored "
               "rows and shows the totals without importing.",
               nullptr, imported),
            {tr("Import Again"), tr("Only Recalculate"), tr("Cancel")}, 1);
        if (choice == 2)
            return;
        if (choice == 1) {
            recalculate();
            return;
        }
    }
    runCalculate(true);
}

void ImporterController::recalculate()
{
    if (Data == nullptr || m_calculating)
        return;
    // Connects first when no connection was made yet.
    if (!hasConnection()) {
        connectToServer();
        if (!hasConnection())
            return;
    }
    runCalculate(false);
}

void ImporterController::runCalculate(bool importFiles, const QList<int>& rows)
{
    m_calculating = true;
    updateRemoveAction();
    if (!ensureConnection()) {
        m_calculating = false;
        updateRemoveAction();
        return;
    }

    RunRequest request;
    request.importFiles = importFiles;
    request.rows = rows;
    if (prefs != nullptr) {
        request.control.transactionPerReport = prefs->bTransactionPerReport != 0;
        request.control.bulkInsert = prefs->bBulkInsert != 0;
        request.control.skipImported = prefs->bSkipImportedReports != 0 || m_guardThisRun;
    }
    request.pricing = &m_sessionPrefs;
    std::array<char, kLogPathBuffer> logPath{};
    buildFileName(logPath.data());
    request.logPath = QFile::decodeName(logPath.data());
    m_runPresenter->run(request);

    if (importFiles && prefsCtl && prefsCtl->bOpenSQLAfterImporting() && logPath[0] != '\0') {
        // The editor reads the file from disk: every statement of the run is there.
        openSQLLog(request.logPath);
    }
    ClearStopRequest();
    m_calculating = false;
    updateStatusBar(); // the connection may have been lost, or made again
    reloadMyData();
    emit revenueChanged();
}

QProgressDialog* ImporterController::progressDialog() const
{
    return m_runPresenter ? m_runPresenter->progressDialog() : nullptr;
}

void ImporterController::FillResult()
{
    if (resultsCtl == nullptr)
        return;
    TotalsTable totals;
    ReadTotals(&totals);
    std::optional<ProductUnits> units;
    if (Result<ProductUnits> read = ReadProductUnits())
        units = std::move(*read);
    showTotals(totals, units);
}

void ImporterController::showTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units)
{
    if (m_runPresenter)
        m_runPresenter->showTotals(totals, units);
}

void ImporterController::onAbout()
{
    if (!aboutPanelCtl)
        aboutPanelCtl = std::make_unique<AboutController>();
    std::array<char, kDescriptionBuffer> description{};
    mysqldebug(description.data());
    description.back() = '\0';
    // After the description: whether the connection is encrypted and the server elsewhere.
    const std::optional<ConnectionSecurity> security = CurrentConnectionSecurity();
    aboutPanelCtl->myShow(QString::fromUtf8(description.data())
                          + (security ? securityLinesText(*security) : QString()));
}
