// The window's side of a Calculate run: progress, marks, totals and the problems alert.
#include "RunPresenter.h"

#include "Alerts.h"
#include "ExchangeController.h"
#include "ImportListModel.h"
#include "ImportStop.h"
#include "LeftOutText.h"
#include "ProblemsText.h"
#include "ResultsController.h"
#include "Session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

namespace {

// A run shorter than this shows no progress at all.
constexpr int kProgressDelayMs = 500;
// Lists this large take seconds whatever their number of files: show progress at once.
constexpr qint64 kProgressAtOnceBytes = 1024 * 1024;
// The progress dialog is repainted this often during a file.
constexpr int kProgressRepaintMs = 200;
// The bar counts thousandths of the listed bytes.
constexpr int kProgressSteps = 1000;

// The Rows cell: the rows stored, "5 of 7" when the server refused some.
QString rowsCell(const ImportOutcome& outcome)
{
    if (!outcome.opened)
        return {};
    if (!outcome.refusal.empty())
        return QObject::tr("not imported");
    if (outcome.skipped)
        return QObject::tr("already imported");
    if (outcome.cut || outcome.rejected == 0)
        return QLocale().toString(outcome.stored);
    return QObject::tr("%1 of %2").arg(QLocale().toString(outcome.stored),
                                       QLocale().toString(outcome.dataLines));
}

QString rowsToolTip(const ImportOutcome& outcome)
{
    if (!outcome.opened)
        return QString::fromStdString(outcome.openError);
    QString tip = QString::fromStdString(RowsText(outcome));
    if (!outcome.firstError.empty())
        tip += QLatin1Char('\n') + QString::fromStdString(outcome.firstError);
    return tip;
}

QString timeLeft(qint64 elapsedMs, qint64 done, qint64 total)
{
    if (done <= 0 || elapsedMs < 1000 || done >= total)
        return {};
    const qint64 seconds = elapsedMs * (total - done) / done / 1000;
    if (seconds < 60)
        return QObject::tr("about %1 s left").arg(seconds + 1);
    return QObject::tr("about %1 min left").arg(seconds / 60 + 1);
}

} // namespace

// The progress dialog of one run and where the run is: the file, its row, the bytes done.
// The run is synchronous. Until the dialog shows, user input waits; once it shows it is
// modal, and its Stop button is the one control that takes input.
class RunPresenter::Progress
{
    Q_DECLARE_TR_FUNCTIONS(ImporterController)

public:
    Progress(QWidget* window, int count, qint64 totalBytes)
        : m_dialog(window)
        , m_count(count)
        , m_totalBytes(totalBytes)
    {
        m_dialog.setWindowTitle(tr("Calculate"));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setCancelButtonText(tr("Stop"));
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumDuration(kProgressDelayMs);
        m_bar = new QProgressBar(&m_dialog);
        m_bar->setRange(0, kProgressSteps);
        m_bar->setValue(0);
        m_dialog.setBar(m_bar);
        m_dialog.setMinimumWidth(460);
        QObject::connect(&m_dialog, &QProgressDialog::canceled, &m_dialog, [this] {
            RequestStop();
            m_dialog.setLabelText(tr("Stopping after the row in flight…"));
        });
        m_clock.start();
        m_sinceRepaint.start();
    }

    QProgressDialog* dialog() { return &m_dialog; }
    int count() const { return m_count; }

    void show(const QString& label, qint64 bytesDone)
    {
        if (!StopRequested())
            m_dialog.setLabelText(label);
        m_bar->setValue(m_totalBytes > 0
                            ? int(qMin<qint64>(kProgressSteps, bytesDone * kProgressSteps / m_totalBytes))
                            : 0);
        if (!m_dialog.isVisible()
            && (m_clock.elapsed() >= kProgressDelayMs || m_totalBytes > kProgressAtOnceBytes))
            m_dialog.show();
        if (m_dialog.isVisible())
            QCoreApplication::processEvents();
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceRepaint.restart();
    }

    // A file begins: row files of count are done.
    void startFile(int row, const QString& path)
    {
        m_row = row;
        m_fileName = QFileInfo(path).fileName();
        show(tr("Reading %1\n%2 of %3 files done").arg(m_fileName).arg(row).arg(m_count), m_bytesBefore);
    }
    void endFile(const QString& path) { m_bytesBefore += qMax<qint64>(0, QFileInfo(path).size()); }

    // The reader's account of the file in reading, shown when the last is old enough.
    void step(const ImportProgress& step)
    {
        if (m_sinceRepaint.elapsed() < kProgressRepaintMs)
            return;
        const qint64 done = m_bytesBefore + step.bytesRead;
        QString label = tr("Reading %1: %2 rows\n%3 of %4 files done")
                            .arg(m_fileName, QLocale().toString(step.stored))
                            .arg(m_row)
                            .arg(m_count);
        const QString left = timeLeft(m_clock.elapsed(), done, m_totalBytes);
        if (!left.isEmpty())
            label += QStringLiteral(", ") + left;
        show(label, done);
    }

    void showPricing(bool importFiles)
    {
        show(importFiles ? tr("Pricing the revenue rows\n%1 of %2 files done").arg(m_count).arg(m_count)
                         : tr("Pricing the revenue rows"),
             m_totalBytes);
    }

    void close()
    {
        // The dialog starts a timer of its own when it is made, to show itself after its
        // default minimum duration: a run that ended sooner would see it shown over the alert.
        m_dialog.reset();
        m_dialog.hide();
    }

private:
    QProgressDialog m_dialog;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceRepaint;
    int m_count;
    qint64 m_totalBytes;
    qint64 m_bytesBefore = 0; // of the files already done
    int m_row = 0;
    QString m_fileName;
};

RunPresenter::RunPresenter(QWidget* window, ImportListModel* list, ResultsController* results,
                           ExchangeController* exchange)
    : m_window(window)
    , m_list(list)
    , m_results(results)
    , m_exchange(exchange)
{
}

void RunPresenter::run(const RunRequest& request)
{
    const int count = request.importFiles ? m_list->count() : 0;
    qint64 totalBytes = 0;
    for (int row = 0; row < count; ++row)
        totalBytes += qMax<qint64>(0, QFileInfo(m_list->path(row)).size());

    Progress progress(m_window, count, totalBytes);
    m_progressDialog = progress.dialog();
    ImportControl control = request.control;
    control.progress = [&progress](const ImportProgress& step) { progress.step(step); };
    ImportRun run(control);
    importRows(run, progress);
    if (!run.connectionLost())
        priceAndShow(request, progress);
    run.finish();
    m_progressDialog = nullptr;
    progress.close();
    alertProblems(run.problems(), request.logPath);
}

void RunPresenter::importRows(ImportRun& run, Progress& progress)
{
    const int count = progress.count();
    int row = 0;
    for (; row < count && !run.halted(); ++row) {
        const QString path = m_list->path(row);
        progress.startFile(row, path);
        // The reader takes the path in the file system's encoding, as the command line does.
        const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
        m_list->setMark(row, QString::fromStdString(MarkFor(outcome)));
        m_list->setRows(row, rowsCell(outcome), rowsToolTip(outcome));
        progress.endFile(path);
    }
    // Files after a lost connection or a stop are left unmarked.
    for (; row < count; ++row) {
        m_list->setMark(row, QStringLiteral(" "));
        m_list->setRows(row, {});
    }
}

void RunPresenter::priceAndShow(const RunRequest& request, Progress& progress)
{
    progress.showPricing(request.importFiles);
    const RunEnd end = FinishRun(request.pricing);
    const QString unpricedNote = unpricedNoteText(end.unpriced);
    std::optional<ProductUnits> units;
    if (Result<ProductUnits> read = ReadProductUnits())
        units = std::move(*read);
    showTotals(end.totals, units);
    if (m_results)
        m_results->setNote(unpricedNote);
    // A report may have brought a currency the panel does not list yet.
    if (m_exchange != nullptr && (m_exchange->rowCount() > 0 || m_exchange->monthlyPricing()))
        m_exchange->addOtherCurrencyRows();
}

void RunPresenter::showTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units)
{
    if (m_results == nullptr)
        return;
    m_results->AddTotals(totals, units);
    m_results->showBeside(m_window);
}

void RunPresenter::alertProblems(const RunProblems& problems, const QString& logPath)
{
    const QString text = problemsText(problems, logPath);
    if (text.isEmpty())
        return;
    platform::runAlert(tr("Import problems"), text, tr("Ok"));
    // The alert gave the main window the focus: the run's totals come to the front again.
    if (QWidget* results = m_results ? m_results->window() : nullptr; results && results->isVisible()) {
        results->raise();
        results->activateWindow();
    }
}
