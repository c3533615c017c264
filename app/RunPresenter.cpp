// The window's side of a Calculate run: progress, marks, totals and the problems alert.
#include "RunPresenter.h"

#include "Alerts.h"
#include "ExchangeController.h"
#include "ImportListModel.h"
#include "ImportListText.h"
#include "ImportStop.h"
#include "LeftOutText.h"
#include "ProblemsText.h"
#include "ResultsController.h"
#include "Session.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStringList>
#include <QWidget>

namespace {

// A run shorter than this shows no progress at all.
constexpr int kProgressDelayMs = 500;
// Lists this large take seconds whatever their number of files: show progress at once.
constexpr qint64 kProgressAtOnceBytes = 1024 * 1024;
// The progress dialog's texts and bar change at most this often: a few times a second.
constexpr int kProgressRepaintMs = 250;
// The bar counts thousandths of the listed bytes.
constexpr int kProgressSteps = 1000;

} // namespace

// The progress dialog of one run and where the run is: the file, the rows stored, the bytes
// done. The run is synchronous. Until the dialog shows, user input waits; once it shows it is
// modal, and its Stop button is the one control that takes input.
class RunPresenter::Progress
{
    Q_DECLARE_TR_FUNCTIONS(ImporterController)

public:
    Progress(QWidget* window, QAbstractItemView* listView, int count, qint64 totalBytes)
        : m_dialog(window)
        , m_listView(listView)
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
    }

    QProgressDialog* dialog() { return &m_dialog; }
    int count() const { return m_count; }

    // A file begins: done files of count are done; row is its row in the list.
    void startFile(int done, int row, const QString& path)
    {
        m_done = done;
        m_row = row;
        m_fileName = QFileInfo(path).fileName();
        m_fileBytes = 0;
        m_fileStored = 0;
        update(true);
    }
    // The file ended with stored rows of it in the database.
    void endFile(const QString& path, int stored)
    {
        m_bytesBefore += qMax<qint64>(0, QFileInfo(path).size());
        m_storedBefore += stored;
        m_fileBytes = 0;
        m_fileStored = 0;
    }

    // The reader's account of the file in reading.
    void step(const ImportProgress& step)
    {
        m_fileBytes = step.bytesRead;
        m_fileStored = step.stored;
        update();
    }

    void showPricing(bool importFiles)
    {
        m_pricing = true;
        m_pricingAfterImport = importFiles;
        m_sinceRepaint.invalidate();
        update();
    }

    void close()
    {
        // The dialog starts a timer of its own when it is made, to show itself after its
        // default minimum duration: a run that ended sooner would see it shown over the alert.
        m_dialog.reset();
        m_dialog.hide();
    }

private:
    qint64 bytesDone() const { return m_pricing ? m_totalBytes : m_bytesBefore + m_fileBytes; }

    // "Reading X (2 of 10 files done)", the rows stored and their pace, the time left.
    QString label() const
    {
        if (m_pricing)
            return m_pricingAfterImport ? tr("Pricing the revenue rows\n%1 of %2 files done").arg(m_count).arg(m_count)
                                        : tr("Pricing the revenue rows");
        QStringList lines;
        lines << tr("Reading %1 (%2 of %3 files done)").arg(m_fileName).arg(m_done).arg(m_count);
        const qint64 stored = m_storedBefore + m_fileStored;
        QString rows = tr("Stored: %1 rows").arg(QLocale().toString(stored));
        const qint64 elapsedMs = m_clock.elapsed();
        if (elapsedMs >= kProgressDelayMs)
            rows += QStringLiteral(" \u00b7 ") + tr("%1 rows a second").arg(QLocale().toString(stored * 1000 / elapsedMs));
        lines << rows;
        if (const QString left = timeLeft(elapsedMs, bytesDone(), m_totalBytes); !left.isEmpty())
            lines << left;
        return lines.join(QLatin1Char('\n'));
    }

    // Estimated from the bytes read so far of the listed files' total size.
    static QString timeLeft(qint64 elapsedMs, qint64 done, qint64 total)
    {
        if (done <= 0 || elapsedMs < kProgressDelayMs || done >= total)
            return {};
        const qint64 seconds = elapsedMs * (total - done) / done / 1000 + 1;
        if (seconds < 60)
            return tr("About %1 s left").arg(seconds);
        const qint64 minutes = (seconds + 59) / 60;
        if (minutes < 60)
            return tr("About %1 min left").arg(minutes);
        return tr("About %1 h %2 min left").arg(minutes / 60).arg(minutes % 60);
    }

    // The texts, the bar and the list's scrolling change a few times a second. Events are
    // taken as often, and at each file's start, so that Stop is answered at once; the reader's
    // calls in between cost a clock reading.
    void update(bool fileStart = false)
    {
        const bool due = !m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kProgressRepaintMs;
        if (!due && !fileStart)
            return;
        if (due) {
            if (!StopRequested())
                m_dialog.setLabelText(label());
            m_bar->setValue(m_totalBytes > 0
                                ? int(qMin<qint64>(kProgressSteps, bytesDone() * kProgressSteps / m_totalBytes))
                                : 0);
            if (m_listView != nullptr && m_listView->model() != nullptr && !m_pricing)
                m_listView->scrollTo(m_listView->model()->index(m_row, 0));
            m_sinceRepaint.start();
        }
        if (!m_dialog.isVisible()
            && (m_clock.elapsed() >= kProgressDelayMs || m_totalBytes > kProgressAtOnceBytes))
            m_dialog.show();
        if (m_dialog.isVisible())
            QCoreApplication::processEvents();
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QProgressDialog m_dialog;
    QAbstractItemView* m_listView;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceRepaint; // invalid until the texts were first set
    int m_count;
    qint64 m_totalBytes;
    qint64 m_bytesBefore = 0;  // of the files already done
    qint64 m_storedBefore = 0; // rows stored from them
    qint64 m_fileBytes = 0;    // of the file in reading
    qint64 m_fileStored = 0;
    int m_done = 0;
    int m_row = 0;
    QString m_fileName;
    bool m_pricing = false;
    bool m_pricingAfterImport = false;
};

RunPresenter::RunPresenter(QWidget* window, ImportListModel* list, QAbstractItemView* listView,
                           ResultsController* results, ExchangeController* exchange)
    : m_window(window)
    , m_list(list)
    , m_listView(listView)
    , m_results(results)
    , m_exchange(exchange)
{
}

void RunPresenter::run(const RunRequest& request)
{
    QList<int> rows;
    if (request.importFiles && request.rows.isEmpty()) {
        for (int row = 0; row < m_list->count(); ++row)
            rows << row;
    } else if (request.importFiles) {
        for (int row : request.rows)
            if (row >= 0 && row < m_list->count())
                rows << row;
    }
    qint64 totalBytes = 0;
    for (int row : rows)
        totalBytes += qMax<qint64>(0, QFileInfo(m_list->path(row)).size());

    Progress progress(m_window, m_listView, int(rows.size()), totalBytes);
    m_progressDialog = progress.dialog();
    ImportControl control = request.control;
    control.progress = [&progress](const ImportProgress& step) { progress.step(step); };
    ImportRun run(control);
    importRows(run, rows, progress);
    if (!run.connectionLost())
        priceAndShow(request, progress);
    run.finish();
    m_progressDialog = nullptr;
    progress.close();
    alertProblems(run.problems(), request.logPath);
}

void RunPresenter::importRows(ImportRun& run, const QList<int>& rows, Progress& progress)
{
    qsizetype done = 0;
    for (; done < rows.size() && !run.halted(); ++done) {
        const int row = rows[done];
        const QString path = m_list->path(row);
        progress.startFile(int(done), row, path);
        // The reader takes the path in the file system's encoding, as the command line does.
        const ImportOutcome outcome = run.importReport(QFile::encodeName(path).toStdString());
        m_list->setMark(row, QString::fromStdString(MarkFor(outcome)));
        m_list->setRows(row, rowsCellText(outcome), rowsReasonText(outcome));
        m_list->setSalesReport(row, outcome.salesEstimates);
        progress.endFile(path, outcome.stored);
    }
    // Files after a lost connection or a stop are left unmarked.
    for (; done < rows.size(); ++done) {
        m_list->setMark(rows[done], QStringLiteral(" "));
        m_list->setRows(rows[done], {});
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
