// The import list, drops, the Calculate run, the results and the about panel.
#include "ImporterController.h"

#include "AboutController.h"
#include "Editor.h"
#include "ImportListModel.h"
#include "Limits.h"
#include "MiscFunctions.h"
#include "PrefsController.h"
#include "ResultsController.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>
#include <QProgressDialog>

#include <array>

namespace {

const QString kMarkRead = QStringLiteral("\u221A");      // √
const QString kMarkNotRead = QStringLiteral("\u2204");   // ∄

// A run shorter than this shows no progress at all.
constexpr int kProgressDelayMs = 500;
// Lists this large take seconds whatever their number of files: show progress at once.
constexpr qint64 kProgressAtOnceBytes = 1024 * 1024;

// The path as the report reader takes it; nothing when it has no ASCII form.
QByteArray asciiPath(const QString& path)
{
    for (const QChar c : path) {
        if (c.unicode() > 0x7F)
            return {};
    }
    return path.toLatin1();
}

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
            QStringLiteral("Reports (*.txt *.TXT);;All files (*)"));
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
    for (const QString& path : paths) {
        platform::systemLog(path);
        AddRow(path);
    }
    reloadMyData();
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
    const QStringList paths = m_reportChooser ? m_reportChooser(m_window.get(), folder)
                                              : chooseWithDialog(m_window.get(), folder);
    for (const QString& path : paths)
        AddRow(path);
    reloadMyData();
}

void ImporterController::Calculate()
{
    if (Data == nullptr || m_calculating)
        return;
    m_calculating = true;

    const int count = Data->count();
    qint64 totalBytes = 0;
    for (int row = 0; row < count; ++row)
        totalBytes += qMax<qint64>(0, QFileInfo(Data->path(row)).size());

    // The run is synchronous: the dialog is painted between files, but user input waits until
    // the run is over (QProgressDialog::setValue would take it, so the bar is set directly).
    QProgressDialog progress(m_window.get());
    progress.setWindowTitle(tr("Calculate"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(kProgressDelayMs);
    auto* bar = new QProgressBar(&progress);
    bar->setRange(0, count);
    bar->setValue(0);
    progress.setBar(bar);
    progress.setMinimumWidth(420);
    QElapsedTimer clock;
    clock.start();
    const auto showProgress = [&](const QString& label, int done) {
        progress.setLabelText(label);
        bar->setValue(done);
        if (!progress.isVisible()
            && (clock.elapsed() >= kProgressDelayMs || totalBytes > kProgressAtOnceBytes))
            progress.show();
        if (progress.isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    for (int row = 0; row < count; ++row) {
        const QString path = Data->path(row);
        showProgress(tr("Reading %1\n%2 of %3 files done")
                         .arg(QFileInfo(path).fileName())
                         .arg(row)
                         .arg(count),
                     row);
        const QByteArray ascii = asciiPath(path);
        const bool read = !ascii.isEmpty() && AddLines(ascii.constData()) == 1;
        Data->setMark(row, read ? kMarkRead : kMarkNotRead);
    }
    showProgress(tr("Pricing the revenue rows\n%1 of %2 files done").arg(count).arg(count), count);

    UpdateExchangeRates();
    FillResult();
    progress.hide();

    if (prefsCtl && prefsCtl->bOpenSQLAfterImporting()) {
        // The editor reads the file from disk: every statement of the run must be there.
        FlushSQLLog();
        std::array<char, kLogPathBuffer> path{};
        buildFileName(path.data());
        if (path[0] != '\0')
            platform::openInTextEditor(QFile::decodeName(path.data()));
    }
    m_calculating = false;
    emit revenueChanged();
}

void ImporterController::FillResult()
{
    if (resultsCtl == nullptr)
        return;
    std::array<char, kTotalsBuffer> totals{};
    getTotalfromDB(totals.data());
    totals.back() = '\0';
    resultsCtl->AddFromString(QString::fromUtf8(totals.data()));
    if (QWidget* window = resultsCtl->window()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void ImporterController::onAbout()
{
    if (!aboutPanelCtl)
        aboutPanelCtl = std::make_unique<AboutController>();
    std::array<char, kDescriptionBuffer> description{};
    mysqldebug(description.data());
    description.back() = '\0';
    aboutPanelCtl->myShow(QString::fromUtf8(description.data()));
}
